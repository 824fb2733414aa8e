#pragma once
#include "data/Conexao.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace zenta {

// Many rows into one declared table through a statement prepared once: the generator's way of
// writing hundreds of thousands of rows inside the caller's transaction, on any database.
// Values are converted and texts cut to their width as a cursor would store them.
class InsercaoLote {
public:
    // Fields separated by ';'; each must be declared for the table.
    InsercaoLote(Conexao& conexao, const QString& tabela, const QString& campos);
    void insere(const QVariantList& valores);
    qint64 inseridas() const { return inseridas_; }

private:
    Conexao& conexao_;
    QString tabela_;
    QList<DefCampo> campos_;
    std::unique_ptr<Comando> comando_;
    qint64 inseridas_ = 0;
};

}  // namespace zenta

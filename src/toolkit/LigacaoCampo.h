#pragma once
#include "data/ConjuntoDados.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace zenta {

// What every data-aware control shares: the field of a dataset it is bound to (by name, since a
// dataset recreates its fields when reopened), when to show the value again and when the user
// may change it.
class LigacaoCampo : public QObject {
    Q_OBJECT
public:
    explicit LigacaoCampo(QObject* pai = nullptr);

    void liga(ConjuntoDados* conjunto, const QString& nomeCampo);
    ConjuntoDados* conjunto() const { return conjunto_; }
    const QString& nomeCampo() const { return nomeCampo_; }
    // nullptr when unbound, closed or the dataset has no such field
    Campo* campo() const;
    // The dataset is editing, inserting or taking a search key.
    bool podeEscrever() const;
    // Writes a value the user gave; the control is not told to show it again.
    void escreve(const QVariant& valor);

signals:
    void mostrar();
    void modoMudou(bool somenteLeitura);

private:
    void registroMudou();
    void campoMudou(int indice);
    void estadoMudou();

    QPointer<ConjuntoDados> conjunto_;
    QString nomeCampo_;
    bool escrevendo_ = false;
    QList<QMetaObject::Connection> conexoes_;
};

}  // namespace zenta

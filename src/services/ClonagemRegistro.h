#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace zenta {

class Conexao;
class Tabela;

// Copying one record of a registry into the same table of another company of the installation.
// The record is named by its key fields and their values as texts; the key fields are the table's
// first fields, in the same order.
class ClonagemRegistro {
public:
    enum class Resultado { Inserido, Atualizado, Mantido, NaoCopiado };

    // A condition with its values bound, never spliced.
    struct Condicao {
        QString sql;
        QVariantList valores;
    };

    ClonagemRegistro(const QString& nomeTabela, const QStringList& camposChave, const QStringList& valoresChave);

    // The key condition over an open table: each key field compared by the kind of the table's
    // field at the same position. A number or a date with its value; a text with its value, or,
    // when the value is empty, with blank (a blank key text may be stored null or empty); an
    // auto-increment field adds nothing.
    Condicao condicao(Tabela& tabela) const;

    // Copies the record of the current company into the table of the company whose data lives
    // in `diretorioDestino`: inserted when its key is absent there; when present, the user is
    // asked "O registro ja existe na base de destino. Deseja atualizar?" and Yes overwrites
    // that row. Auto-increment fields are never copied.
    Resultado copiaPara(const QString& diretorioDestino);

    // The destination company remembered for the rest of the run (its code in the company list).
    static QString& empresaLembrada();
    // The data directory of a company of the installation's list; nothing when it is not there.
    static std::optional<QString> diretorioDaEmpresa(const QString& codigo);

private:
    // The bookmark of the row matching the key, when there is one.
    std::optional<QVariantList> procura(Tabela& tabela) const;
    static void copiaCampos(Tabela& origem, Tabela& destino);

    QString nomeTabela_;
    QStringList campos_;
    QStringList valores_;
};

}  // namespace zenta

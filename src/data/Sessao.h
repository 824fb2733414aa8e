#pragma once
#include "data/Conexao.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>

namespace zenta {

// The table engine's session: the alias "Norvex" read from norvex.ini in the installation
// directory, and the connections opened through it. Rebinding the alias closes every open
// dataset; datasets opened afterwards use the new directory.
class Sessao : public QObject {
    Q_OBJECT
public:
    static Sessao& global();

    // $ZENTA32_INSTALACAO, else /var/lib/zenta32 (the command line may override it).
    QString diretorioInstalacao() const;
    void defineDiretorioInstalacao(const QString& dir);

    // Alias parameters: first entry "PATH=" + directory (also DRIVER=POSTGRES, HOST, ...)
    QStringList parametrosAlias(const QString& alias = QStringLiteral("Norvex"));
    void substituiParametrosAlias(const QStringList& parametros, const QString& alias = QStringLiteral("Norvex"));
    // Binds the alias to a directory (the company's) and reopens the connections. The data root
    // stays the one the alias had before the first binding.
    void ligaAlias(const QString& diretorio);
    void reabreConexoes();
    // Root of the data directories (the "drive" of the alias path): RAIZ of norvex.ini, else the
    // parent of PATH.
    QString raizDados();
    // A company directory ("Norvex\Loja0") under the data root; ".." or a drive or server of
    // its own would leave the root and is refused.
    static QString diretorioSobRaiz(const QString& raiz, const QString& diretorio);
    bool postgres();

    // "Norvex" (any case) or a directory path; opened once and shared.
    std::shared_ptr<Conexao> conexao(const QString& aliasOuDiretorio = QStringLiteral("Norvex"));
    // Whether a company directory already has its database; opening a connection would create it.
    bool baseExiste(const QString& diretorio);
    // The installation's company list ("Empresa.db").
    std::shared_ptr<Conexao> conexaoInstalacao();
    ConfigBanco configPara(const QString& diretorio);
    // PostgreSQL: the schema of a company directory (relative to the data root), given once and
    // kept in the installation's schema. Reserved names are refused.
    QString esquemaDoDiretorio(const QString& relativo);

    // Drops the record locks of dead sessions from every open database.
    void limpaTravasAbandonadas();

    void fechaTudo();  // drops every connection (tests, end of run)

signals:
    void aliasReligado();

private:
    Sessao() = default;
    void leIni();
    ConfigBanco configBase(const QString& diretorio);

    bool lido_ = false;
    QString instalacao_;
    QStringList parametros_;
    QHash<QString, std::shared_ptr<Conexao>> conexoes_;  // by descriptive key
};

}  // namespace zenta

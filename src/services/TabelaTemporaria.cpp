/*
 * Hands out one shared SQLite connection for work tables and rebuilds a table on it, dropping any
 * previous table of the same name before creating the new one.
 */
#include "services/TabelaTemporaria.h"

#include "data/Conexao.h"
#include "data/Tabela.h"
#include "core/PastasUsuario.h"

#include <QDir>

namespace zenta {

std::shared_ptr<Conexao> conexaoTabelasTemporarias()
{
    // Kept open for the run; a different per-user folder (tests) opens its own file.
    static std::shared_ptr<Conexao> conexao;
    const QString pasta = arquivoUsuario(QStringLiteral("TmpDb"));
    QDir().mkpath(pasta);
    // Both paths are cleaned first, so "a/b/" and "a/b" count as one folder and do not reopen the
    // file.
    if (!conexao || QDir::cleanPath(conexao->config().diretorio) != QDir::cleanPath(pasta)) {
        ConfigBanco c;
        c.driver = ConfigBanco::Driver::Sqlite;
        c.diretorio = pasta;
        c.arquivo = QStringLiteral("TmpDb.sqlite");
        conexao = Conexao::abre(c);
    }
    return conexao;
}

void CriaTabelaTemporaria(const QString& nomeArquivo, Tabela& tabela)
{
    auto conexao = conexaoTabelasTemporarias();
    tabela.fecha();
    tabela.defineConexao(conexao);
    tabela.defineNome(nomeArquivo);
    if (tabela.existe())
        tabela.apaga();
    tabela.cria();
}

}  // namespace zenta

/*
 * Binds the process to a large demo installation, generating it first if its norvex.ini is absent,
 * then sets the global session's directory before company and branch are bound.
 */
#include "bench/DemoGrande.h"

#include "bench/Comum.h"
#include "data/Sessao.h"

#include "GeradorDemo.h"
#include "LigacaoEmpresa.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace zenta::bench {

void abreDemoGrande(const QString& dir, const QString& conninfoPostgres)
{
    if (dir.isEmpty())
        throw std::runtime_error("informe --instalacao DIR");
    // The ini file alone decides: when it exists, nothing is generated and conninfoPostgres goes
    // unused.
    if (!QFile::exists(QDir(dir).filePath(QStringLiteral("norvex.ini")))) {
        OpcoesDemo opcoes;
        opcoes.diretorio = dir;
        opcoes.grande = true;
        opcoes.conninfoPostgres = conninfoPostgres;
        progresso(QStringLiteral("criando a demonstração grande em %1...").arg(dir));
        progresso(QStringLiteral("criada em %1 s").arg(segundos([&] { criaDemo(opcoes); }), 0, 'f', 1));
    }
    Sessao::global().defineDiretorioInstalacao(dir);
    LinhaComando linha;
    linha.empresa = QStringLiteral("0");
    ligaEmpresaCli(linha);
    ligaFilialCli(1);
}

}  // namespace zenta::bench

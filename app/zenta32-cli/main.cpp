#include "ComandosCli.h"
#include "LinhaComando.h"

#include "data/Erros.h"
#include "data/Sessao.h"

#include <QCoreApplication>

#include <exception>

using namespace zenta;

int main(int argc, char* argv[])
{
    QCoreApplication aplicacao(argc, argv);
    // Same per-user data folder as the desktop program.
    QCoreApplication::setApplicationName(QStringLiteral("ZENTA32"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTA32_VERSAO));

    const LinhaComando linha = LinhaComando::interpreta(aplicacao.arguments().mid(1));
    if (linha.ajuda) {
        saidaCli(textoUsoCli());
        return SaidaSucesso;
    }
    if (!linha.erro.isEmpty()) {
        mensagemCli(linha.erro + QLatin1Char('\n') + textoUsoCli());
        return SaidaUsoErrado;
    }
    const ComandoCli* comando = procuraComandoCli(linha.comando);
    if (!comando) {
        mensagemCli(QStringLiteral("Comando desconhecido: %1\n").arg(linha.comando) + textoUsoCli());
        return SaidaUsoErrado;
    }

    if (!linha.instalacao.isEmpty())
        Sessao::global().defineDiretorioInstalacao(linha.instalacao);
    try {
        return comando->executa(linha);
    } catch (const ErroBanco& erro) {
        mensagemCli(erro.mensagem());
    } catch (const std::exception& erro) {
        mensagemCli(QString::fromLocal8Bit(erro.what()));
    }
    return SaidaFalha;
}

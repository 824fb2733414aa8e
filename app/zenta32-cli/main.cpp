#include "ComandosCli.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication aplicacao(argc, argv);
    // Same per-user data folder as the desktop program.
    QCoreApplication::setApplicationName(QStringLiteral("ZENTA32"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTA32_VERSAO));
    return zenta::executaLinhaComando(aplicacao.arguments().mid(1));
}

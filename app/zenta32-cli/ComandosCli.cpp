#include "ComandosCli.h"

#include "data/Conexao.h"
#include "data/Sessao.h"

#include <QTextStream>

#include <cstdio>

namespace zenta {

namespace {

// Commands that take no arguments of their own refuse stray ones instead of ignoring them.
bool semArgumentos(const LinhaComando& linha)
{
    if (linha.argumentos.isEmpty())
        return true;
    mensagemCli(QStringLiteral("Argumento inesperado para %1: %2\n").arg(linha.comando, linha.argumentos.first())
                + textoUsoCli());
    return false;
}

int versao(const LinhaComando& linha)
{
    if (!semArgumentos(linha))
        return SaidaUsoErrado;
    saidaCli(QStringLiteral("ZENTA32 %1").arg(QStringLiteral(ZENTA32_VERSAO)));
    return SaidaSucesso;
}

int tabelas(const LinhaComando& linha)
{
    if (!semArgumentos(linha))
        return SaidaUsoErrado;
    for (const QString& nome : Sessao::global().conexao()->tabelas())
        saidaCli(nome);
    return SaidaSucesso;
}

}  // namespace

const QList<ComandoCli>& comandosCli()
{
    static const QList<ComandoCli> lista = {
        {QStringLiteral("versao"), QStringLiteral("mostra a versão do programa"), versao},
        {QStringLiteral("tabelas"), QStringLiteral("lista as tabelas do banco atual do alias Norvex"), tabelas},
    };
    return lista;
}

const ComandoCli* procuraComandoCli(const QString& nome)
{
    for (const ComandoCli& comando : comandosCli())
        if (comando.nome == nome)
            return &comando;
    return nullptr;
}

QString textoUsoCli()
{
    QString texto = QStringLiteral(
        "Uso: zenta32-cli [--instalacao DIR] [--empresa CODIGO] [--filial N] COMANDO [opções]\n"
        "\n"
        "Comandos:\n");
    for (const ComandoCli& comando : comandosCli())
        texto += QStringLiteral("  %1  %2\n").arg(comando.nome, -12).arg(comando.resumo);
    return texto;
}

void mensagemCli(const QString& texto)
{
    QTextStream(stderr) << texto << Qt::endl;
}

void saidaCli(const QString& texto)
{
    QTextStream(stdout) << texto << Qt::endl;
}

}  // namespace zenta

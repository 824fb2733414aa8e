#include "SenhasCli.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "TerminalCli.h"
#include "data/Tabela.h"
#include "services/Senhas.h"

#include <QStringList>

namespace zenta {

namespace {

struct OrigemSenha {
    QStringList variaveis;  // the first one set wins, even when empty
    bool entradaPadrao = false;
    QString pergunta;
    QString comoInformar;
};

QString pedeSenha(const OrigemSenha& origem)
{
    for (const QString& variavel : origem.variaveis)
        if (qEnvironmentVariableIsSet(variavel.toLatin1().constData()))
            return qEnvironmentVariable(variavel.toLatin1().constData());
    const bool terminal = entradaEhTerminal();
    if (!terminal && !origem.entradaPadrao)
        throw ErroCli(origem.comoInformar, SaidaFalha);
    const auto senha = terminal ? leSenhaUmaVezCli(origem.pergunta) : leLinhaEntradaCli();
    if (!senha)
        throw ErroCli(terminal ? QStringLiteral("Nenhuma senha digitada.")
                               : QStringLiteral("Nenhuma senha lida da entrada padrão."),
                      SaidaFalha);
    return *senha;
}

}  // namespace

QString senhaEmpresaCli(const LinhaComando& linha, int loja)
{
    return pedeSenha({
        {QStringLiteral("ZENTA32_SENHA_EMPRESA")},
        linha.senhaEmpresaStdin,
        QStringLiteral("Senha da empresa %1: ").arg(loja),
        QStringLiteral("A empresa %1 tem senha: informe-a em ZENTA32_SENHA_EMPRESA ou, com --senha-empresa-stdin, "
                       "numa linha da entrada padrão.")
            .arg(loja),
    });
}

QString senhaOperacaoCli(const LinhaComando& linha, int operacao)
{
    const QString daOperacao = QStringLiteral("ZENTA32_SENHA_OPERACAO_%1").arg(operacao);
    return pedeSenha({
        {daOperacao, QStringLiteral("ZENTA32_SENHA_OPERACAO")},
        linha.senhaOperacaoStdin,
        QStringLiteral("Senha da operação %1: ").arg(operacao),
        QStringLiteral("A operação %1 tem senha: informe-a em %2 ou ZENTA32_SENHA_OPERACAO ou, com "
                       "--senha-operacao-stdin, numa linha da entrada padrão.")
            .arg(operacao)
            .arg(daOperacao),
    });
}

QString senhaGravadaOperacaoCli(int operacao)
{
    Tabela acesso(QStringLiteral("Acesso.db"));
    acesso.abre();
    return acesso.localiza(QStringLiteral("Codigo"), {operacao}) ? acesso.campo(QStringLiteral("Conteudo")).comoTexto().trimmed()
                                                                  : QString();
}

void exigeOperacaoCli(const LinhaComando& linha, int operacao)
{
    const QString atual = senhaGravadaOperacaoCli(operacao);
    if (atual.isEmpty())
        return;
    if (!confereSenha(atual, senhaOperacaoCli(linha, operacao), TipoSenha::Operacao))
        throw ErroCli(QStringLiteral("Senha invalida"), SaidaFalha);
}

QString senhaAtualUsuarioCli(const QString& codigo)
{
    // Users have no variable of their own: the terminal or standard input always can answer.
    return pedeSenha({{}, true, QStringLiteral("Senha atual do usuário %1: ").arg(codigo), QString()});
}

}  // namespace zenta

/*
 * Obtains the passwords a command needs and checks protected operations against Acesso.db. Each
 * request is described by an OrigemSenha and answered by pedeSenha, from the environment first and
 * then from the terminal or standard input. exigeOperacaoCli chains the stored password, the typed
 * one, the user where the operation asks for one, and the log entry. Standard input gives one line
 * per request, so the order of the calls is the order in which the lines must arrive.
 */
#include "SenhasCli.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "TerminalCli.h"
#include "data/Tabela.h"
#include "services/LogOperacao.h"
#include "services/Senhas.h"

#include <QDate>

#include <QStringList>

namespace zenta {

namespace {

struct OrigemSenha {
    QStringList variaveis;  // the first one set wins, even when empty
    bool entradaPadrao = false;
    QString pergunta;
    QString comoInformar;
    bool eco = false;  // a user's code, not a secret
};

QString pedeSenha(const OrigemSenha& origem)
{
    for (const QString& variavel : origem.variaveis)
        if (qEnvironmentVariableIsSet(variavel.toLatin1().constData()))
            return qEnvironmentVariable(variavel.toLatin1().constData());
    const bool terminal = entradaEhTerminal();
    // The standard input flag counts only without a terminal. Piped input is left unread unless
    // the user chose it, so it is not taken for a password by mistake.
    if (!terminal && !origem.entradaPadrao)
        throw ErroCli(origem.comoInformar, SaidaFalha);
    if (terminal && origem.eco)
        perguntaCli(origem.pergunta);
    // leSenhaUmaVezCli prints its own question, which is why only the echoed case asks separately
    // above.
    const auto senha = terminal && !origem.eco ? leSenhaUmaVezCli(origem.pergunta) : leLinhaEntradaCli();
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
    // The variable with the number comes first: for operation 7, ZENTA32_SENHA_OPERACAO_7 wins
    // over the general one.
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

// A missing row and a blank Conteudo both give an empty string, so callers cannot tell them apart.
QString senhaGravadaOperacaoCli(int operacao)
{
    Tabela acesso(QStringLiteral("Acesso.db"));
    acesso.abre();
    return acesso.localiza(QStringLiteral("Codigo"), {operacao}) ? acesso.campo(QStringLiteral("Conteudo")).comoTexto().trimmed()
                                                                  : QString();
}

void exigeOperacaoCli(const LinhaComando& linha, int operacao)
{
    Tabela acesso(QStringLiteral("Acesso.db"));
    acesso.abre();
    if (!acesso.localiza(QStringLiteral("Codigo"), {operacao}))
        return;
    const QString atual = acesso.campo(QStringLiteral("Conteudo")).comoTexto().trimmed();
    // Without a stored password the operation is open: the user is not asked for and nothing is
    // logged.
    if (atual.isEmpty())
        return;
    if (!confereSenha(atual, senhaOperacaoCli(linha, operacao), TipoSenha::Operacao))
        throw ErroCli(QStringLiteral("Senha invalida"), SaidaFalha);
    if (!operacaoIdentificaUsuario(acesso))
        return;

    // The operation also asks who runs it, as the password window does, and logs it.
    const QString comoInformar = QStringLiteral(
        "A operação %1 pede o usuário: informe-o em ZENTA32_USUARIO e a senha em ZENTA32_SENHA_USUARIO ou, com "
        "--senha-operacao-stdin, cada um numa linha da entrada padrão.")
                                     .arg(operacao);
    // With no variable set, piped input must hold three lines in this order: the operation's
    // password, the user, the user's password. The final true keeps the echo on while the user's
    // code is typed.
    const QString usuario = pedeSenha({{QStringLiteral("ZENTA32_USUARIO")}, linha.senhaOperacaoStdin,
                                       QStringLiteral("Usuário: "), comoInformar, true});
    const QString senha = pedeSenha({{QStringLiteral("ZENTA32_SENHA_USUARIO")}, linha.senhaOperacaoStdin,
                                     QStringLiteral("Senha do usuário %1: ").arg(usuario), comoInformar});
    Tabela usuarios(QStringLiteral("Usuarios.db"));
    // A value here is the text of the refusal. The log below is reached only once the user is
    // accepted.
    if (const auto recusa = confereUsuario(usuarios, usuario, senha))
        throw ErroCli(*recusa, SaidaFalha);
    Tabela log;
    abreLogOperacao(log, QDate::currentDate());
    gravaLogOperacao(log, acesso, usuario);
}

QString senhaAtualUsuarioCli(const QString& codigo)
{
    // Users have no variable of their own: the terminal or standard input always can answer.
    return pedeSenha({{}, true, QStringLiteral("Senha atual do usuário %1: ").arg(codigo), QString()});
}

}  // namespace zenta

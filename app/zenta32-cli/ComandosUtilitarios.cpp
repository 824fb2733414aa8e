/*
 * Changes the stored passwords of operations, users and companies, and fills list 6 with cost
 * after a confirmation. comandoSenha picks one of three functions by its first word, and each
 * follows the same path: check the arguments, read the stored hash, demand the current password if
 * there is one, ask for the new one, then write its hash inside a transaction. Every refusal
 * leaves as an ErroCli carrying the text and exit status, so a normal return means the work was
 * done. Prompts come before the transaction opens, and that order must be kept.
 */
#include "ComandosUtilitarios.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "SenhasCli.h"
#include "TerminalCli.h"

#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/CustoLista6.h"
#include "services/Senhas.h"
#include "services/EscolhaEmpresa.h"

#include <functional>

namespace zenta {

namespace {

// The usage text follows the specific complaint, and the status differs from SaidaFalha so that a
// script can tell a badly typed command from a refused one.
ErroCli usoErrado(const QString& texto)
{
    return ErroCli(texto + QLatin1Char('\n') + textoUsoCli(), SaidaUsoErrado);
}

// Checks only that a company was named on the command line, not that it exists. The commands that
// work on the company's own tables call it before touching them.
void exigeEmpresa(const LinhaComando& linha)
{
    if (linha.empresa.isEmpty())
        throw usoErrado(QStringLiteral("Informe a empresa com --empresa CODIGO."));
}

// A password that is set is changed only by who knows it: not having it refuses as a wrong one does.
void exigeSenhaAtual(const std::function<QString()>& pede, const std::function<bool(const QString&)>& confere,
                     const QString& recusa)
{
    // If pede cannot obtain a password, its ErroCli is thrown again with the refusal on the first
    // line and the cause on the second. The status becomes SaidaFalha whatever it was before.
    QString atual;
    try {
        atual = pede();
    } catch (const ErroCli& erro) {
        throw ErroCli(recusa + QLatin1Char('\n') + erro.mensagem(), SaidaFalha);
    }
    if (!confere(atual))
        throw ErroCli(recusa, SaidaFalha);
}

// Sets, replaces or clears the password of one operation. A number without a row gets a new one,
// unless the new password is blank.
int senhaOperacao(const LinhaComando& linha, const QString& numero)
{
    exigeEmpresa(linha);
    bool ok = false;
    // "12a" fails the conversion, while "0" and "-3" convert and are stopped by the range test.
    const int operacao = numero.toInt(&ok);
    if (!ok || operacao <= 0)
        throw usoErrado(QStringLiteral("Número de operação inválido: %1").arg(numero));

    // Asked before the transaction opens: nobody holds the table while a password is typed.
    const QString atual = senhaGravadaOperacaoCli(operacao);
    Tabela acesso(QStringLiteral("Acesso.db"));
    if (!atual.isEmpty())
        exigeSenhaAtual([&] { return senhaOperacaoCli(linha, operacao); },
                        [&](const QString& s) { return confereSenha(atual, s, TipoSenha::Operacao); },
                        QStringLiteral("Senha invalida"));
    const QString senha = leSenhaCli(QStringLiteral("Nova senha da operação %1: ").arg(operacao));

    Conexao& conexao = *Sessao::global().conexao();
    Transacao transacao(conexao);
    acesso.abre();
    const bool existe = acesso.localiza(QStringLiteral("Codigo"), {operacao});
    // A blank password is what leaves an operation unprotected; the row keeps its description.
    if (senha.trimmed().isEmpty()) {
        // With no row there is nothing to clear and none is created, yet the command still
        // succeeds because the operation ends up without a password.
        if (existe) {
            acesso.edita();
            acesso.campo(QStringLiteral("Conteudo")).limpa();
            acesso.grava();
        }
        acesso.fecha();
        transacao.confirma();
        mensagemCli(QStringLiteral("Operação %1 sem senha.").arg(operacao));
        return SaidaSucesso;
    }
    if (existe) {
        acesso.edita();
    } else {
        acesso.insere();
        acesso.campo(QStringLiteral("Codigo")) = operacao;
    }
    // The TipoSenha given here has to be the one confereSenha receives above, or the stored
    // password could not be checked the next time.
    acesso.campo(QStringLiteral("Conteudo")) = hashSenha(senha, TipoSenha::Operacao);
    acesso.grava();
    acesso.fecha();
    transacao.confirma();
    mensagemCli(QStringLiteral("Senha da operação %1 gravada.").arg(operacao));
    return SaidaSucesso;
}

// Creates a user or changes an existing one. A new password is asked for even when only the level
// is meant to change, and nivel empty means no level was given.
int senhaUsuario(const LinhaComando& linha, const QString& codigo, const QString& nivel)
{
    exigeEmpresa(linha);
    // The field holds six characters: a longer code would be cut into another user's.
    if (codigo.isEmpty() || codigo.size() > 6)
        throw usoErrado(QStringLiteral("Código de usuário inválido: %1 (até 6 caracteres)").arg(codigo));
    if (!nivel.isEmpty() && nivel != QLatin1String("ADM") && nivel != QLatin1String("SUP")
        && nivel != QLatin1String("USU"))
        throw usoErrado(QStringLiteral("Nível inválido: %1 (ADM, SUP ou USU)").arg(nivel));

    Tabela usuarios(QStringLiteral("Usuarios.db"));
    usuarios.abre();
    // An unknown user and a user with no stored password both give an empty string, so neither is
    // asked for a current password.
    const QString atual =
        usuarios.procuraChave({codigo}) ? usuarios.campo(QStringLiteral("Senha")).comoTexto() : QString();
    usuarios.fecha();
    if (!atual.isEmpty())
        exigeSenhaAtual([&] { return senhaAtualUsuarioCli(codigo); },
                        [&](const QString& s) { return confereSenha(atual, s, TipoSenha::Usuario); },
                        QStringLiteral("A senha do usuário é inválida!"));
    const QString senha = leSenhaCli(QStringLiteral("Nova senha do usuário %1: ").arg(codigo));
    if (senha.isEmpty())
        throw ErroCli(QStringLiteral("A senha do usuário não pode ser vazia."), SaidaFalha);

    Conexao& conexao = *Sessao::global().conexao();
    Transacao transacao(conexao);
    usuarios.abre();
    // Looked up again inside the transaction: the row may have appeared or gone while passwords
    // were typed, so the first search cannot choose between edit and insert.
    const bool existe = usuarios.procuraChave({codigo});
    if (existe) {
        usuarios.edita();
    } else {
        usuarios.insere();
        usuarios.campo(QStringLiteral("Codigo")) = codigo;
        usuarios.campo(QStringLiteral("Nivel")) = QStringLiteral("USU");
    }
    usuarios.campo(QStringLiteral("Senha")) = hashSenha(senha, TipoSenha::Usuario);
    // Comes after the insert branch so that an explicit level replaces the default USU. An
    // existing user without --nivel keeps the level already in the row.
    if (!nivel.isEmpty())
        usuarios.campo(QStringLiteral("Nivel")) = nivel;
    usuarios.grava();
    // Read back while the table is still open, so the message shows the level really kept, even
    // when none was typed.
    const QString nivelFinal = usuarios.campo(QStringLiteral("Nivel")).comoTexto();
    usuarios.fecha();
    transacao.confirma();
    mensagemCli(QStringLiteral("Usuário %1 (%2) %3.").arg(codigo, nivelFinal,
                                                          existe ? QStringLiteral("alterado") : QStringLiteral("incluído")));
    return SaidaSucesso;
}

// The company list is the installation's: no company needs to be bound for it.
int senhaEmpresa(const LinhaComando& linha, const QString& codigo)
{
    // Zero is a valid store number here, unlike an operation number, so only a failed conversion
    // is refused.
    bool ok = false;
    const int loja = codigo.trimmed().toInt(&ok);
    if (!ok)
        throw usoErrado(QStringLiteral("Código de empresa inválido: %1").arg(codigo));
    auto conexao = Sessao::global().conexaoInstalacao();
    if (!escolhaEmpresa::listaExiste())
        throw ErroCli(QStringLiteral("Lista de empresas não encontrada em %1.")
                          .arg(Sessao::global().diretorioInstalacao()),
                      SaidaFalha);
    Tabela empresas(QStringLiteral("Empresa.db"));
    empresas.defineConexao(conexao);
    empresas.abre();
    bool achou = false;
    LinhaEmpresa empresa;
    // Same rule as the binding: the store number, or the code for rows from before the upgrade.
    for (empresas.primeiro(); !empresas.fim() && !achou;) {
        // The cursor advances only when the row does not match. It must stay on the company found,
        // because the edit further down works on the current row.
        empresa = escolhaEmpresa::leLinha(empresas);
        achou = empresa.loja == loja;
        if (!achou)
            empresas.proximo();
    }
    if (!achou)
        throw ErroCli(QStringLiteral("Empresa %1 não cadastrada.").arg(loja), SaidaFalha);
    if (!empresa.senha.isEmpty())
        exigeSenhaAtual([&] { return senhaEmpresaCli(linha, loja); },
                        [&](const QString& s) { return escolhaEmpresa::senhaConfere(empresa, s); },
                        QStringLiteral("Senha invalida"));
    const QString senha = leSenhaCli(QStringLiteral("Nova senha da empresa %1: ").arg(loja));

    Transacao transacao(*conexao);
    // Edits the row where the search stopped, so nothing between the search and this call may move
    // the cursor of empresas.
    empresas.edita();
    // An empty password is what leaves a company unprotected.
    if (senha.isEmpty())
        empresas.campo(QStringLiteral("PWD")).limpa();
    else
        empresas.campo(QStringLiteral("PWD")) = hashSenha(senha, TipoSenha::Empresa);
    empresas.grava();
    empresas.fecha();
    transacao.confirma();
    mensagemCli(senha.isEmpty() ? QStringLiteral("Empresa %1 sem senha.").arg(loja)
                                : QStringLiteral("Senha da empresa %1 gravada.").arg(loja));
    return SaidaSucesso;
}

}  // namespace

// Reads the kind and its target, then hands over to the matching function. Only usuario takes
// options, so its arguments are parsed apart.
int comandoSenha(const LinhaComando& linha)
{
    const QStringList& a = linha.argumentos;
    if (a.size() < 2)
        throw usoErrado(QStringLiteral("Uso: senha operacao N | usuario CODIGO [--nivel ADM|SUP|USU] | empresa CODIGO"));
    const QString& tipo = a.at(0);
    const QString& alvo = a.at(1);
    if (tipo == QLatin1String("usuario")) {
        QString nivel;
        for (int i = 2; i < a.size(); ++i) {
            // Both "--nivel sup" and "--nivel=sup" give SUP: the first form consumes the next
            // argument, the second drops the 8 characters of the prefix. A final --nivel with no
            // value falls through to the error, and a repeated option keeps the last value.
            if (a.at(i) == QLatin1String("--nivel") && i + 1 < a.size())
                nivel = a.at(++i).toUpper();
            else if (a.at(i).startsWith(QLatin1String("--nivel=")))
                nivel = a.at(i).mid(8).toUpper();
            else
                throw usoErrado(QStringLiteral("Argumento inesperado para senha usuario: %1").arg(a.at(i)));
        }
        return senhaUsuario(linha, alvo, nivel);
    }
    // Tested before the kind is recognised, so an unknown kind with a third word is reported for
    // the extra word.
    if (a.size() > 2)
        throw usoErrado(QStringLiteral("Argumento inesperado para senha %1: %2").arg(tipo, a.at(2)));
    if (tipo == QLatin1String("operacao"))
        return senhaOperacao(linha, alvo);
    if (tipo == QLatin1String("empresa"))
        return senhaEmpresa(linha, alvo);
    throw usoErrado(QStringLiteral("Tipo de senha desconhecido: %1 (operacao, usuario ou empresa)").arg(tipo));
}

// Unknown arguments are refused before anything else, so a mistyped --sim never reaches the
// question or the update.
int comandoGravaCustoLista6(const LinhaComando& linha)
{
    bool sim = false;
    for (const QString& arg : linha.argumentos) {
        if (arg == QLatin1String("--sim"))
            sim = true;
        else
            throw usoErrado(QStringLiteral("Argumento inesperado para grava-custo-lista6: %1").arg(arg));
    }
    exigeEmpresa(linha);
    if (!sim) {
        // Without a terminal nobody could answer the question, so a script has to state its
        // consent with --sim.
        if (!entradaEhTerminal())
            throw ErroCli(QStringLiteral("Sem terminal para confirmar a atualização: use --sim."), SaidaFalha);
        if (!confirmaCli(QStringLiteral("Confirma atualização ?")))
            throw ErroCli(QStringLiteral("Atualização cancelada."), SaidaFalha);
    }
    gravaCustoNaLista6();
    mensagemCli(QStringLiteral("Processo de atualização finalizado"));
    return SaidaSucesso;
}

}  // namespace zenta

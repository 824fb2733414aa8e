/*
 * Decides whether an operation may go ahead by asking for its password and, when the form shows
 * the user panel, for a user's credentials as well. PedeSenhaAcesso wraps the check so that the
 * log details in the context last for one request only.
 */
#include "shell/SenhaAcesso.h"

#include "data/TDMFilial.h"
#include "data/Tabela.h"
#include "services/LogOperacao.h"
#include "services/Senhas.h"
#include "shell/CatalogoJanelas.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "shell/JanelasShell.h"
#include "shell/ModulosDados.h"
#include "shell/TFormSenha.h"

#include <QLineEdit>

namespace zenta {

namespace {

TFormSenha& formSenha()
{
    // Registration must come first: obtem returns nullptr for an unknown class, and the result is
    // dereferenced.
    registraJanelasShell();
    return *qobject_cast<TFormSenha*>(catalogoJanelas::obtem(QStringLiteral("TFormSenha")));
}

bool confere(int operacao, Tabela& acesso)
{
    if (!acesso.ativo())
        acesso.abre();
    else
        acesso.atualiza();  // another workstation may have changed the passwords
    // An operation with no row, or with blank content, has no password and goes ahead without a
    // prompt.
    if (!acesso.localiza(QStringLiteral("Codigo"), {operacao}))
        return true;
    const QString conteudo = acesso.campo(QStringLiteral("Conteudo")).comoTexto().trimmed();
    if (conteudo.isEmpty())
        return true;

    TFormSenha& form = formSenha();
    form.defineOperacao(&acesso);
    form.setWindowTitle(QStringLiteral("Entre com a senha ") + QString::number(operacao));
    if (dialogos().modal(form) != Resposta::Ok)
        return false;

    if (!confereSenha(conteudo, form.EdSenha->text(), TipoSenha::Operacao)) {
        dialogos().erro(QStringLiteral("Senha invalida"));
        return false;
    }
    // isHidden() reports the panel's own state; isVisible() would be false here anyway, as the
    // dialog has closed.
    if (form.Panel1->isHidden())
        return true;

    if (const auto recusa = confereUsuario(*form.tbUsu, form.edUsuario->text(), form.edSenhaUsu->text())) {
        dialogos().mostra(*recusa);
        return false;
    }
    gravaLogOperacao(*form.tbLog, acesso, form.edUsuario->text());
    return true;
}

}  // namespace

bool PedeSenhaAcesso(int operacao)
{
    Contexto& c = contexto();
    // The destructor clears the fields on every way out, refusals and exceptions included, and
    // only after confere has written the log.
    struct Limpa {
        Contexto& c;
        ~Limpa()
        {
            c.LogOperacao.clear();
            c.LogTabela.clear();
            c.LogRegistro.clear();
        }
    } limpa{c};
    return confere(operacao, *modulo<TDMFilial>().TAcesso);
}

}  // namespace zenta

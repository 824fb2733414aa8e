#include "shell/SenhaAcesso.h"

#include "data/TDMFilial.h"
#include "data/Tabela.h"
#include "services/Senhas.h"
#include "shell/CatalogoJanelas.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "shell/JanelasShell.h"
#include "shell/ModulosDados.h"
#include "shell/TFormSenha.h"

#include <QDateTime>
#include <QLineEdit>

namespace zenta {

namespace {

TFormSenha& formSenha()
{
    registraJanelasShell();
    return *qobject_cast<TFormSenha*>(catalogoJanelas::obtem(QStringLiteral("TFormSenha")));
}

bool confere(int operacao, Tabela& acesso)
{
    if (!acesso.ativo())
        acesso.abre();
    else
        acesso.atualiza();  // another workstation may have changed the passwords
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
    if (form.Panel1->isHidden())
        return true;

    Tabela& usuarios = *form.tbUsu;
    const QString codigo = form.edUsuario->text();
    if (!usuarios.procuraChave({codigo})) {
        dialogos().mostra(QStringLiteral("Usuário não cadastrado!"));
        return false;
    }
    if (!confereSenha(usuarios.campo(QStringLiteral("Senha")).comoTexto(), form.edSenhaUsu->text(), TipoSenha::Usuario)) {
        dialogos().mostra(QStringLiteral("A senha do usuário é inválida!"));
        return false;
    }
    Contexto& c = contexto();
    c.UsuarioAtual = usuarios.campo(QStringLiteral("Codigo")).comoTexto();
    c.NivelUsuario = usuarios.campo(QStringLiteral("Nivel")).comoTexto();

    Tabela& log = *form.tbLog;
    log.insere();
    log.campo(QStringLiteral("DataHora")) = QVariant(QDateTime::currentDateTime());
    log.campo(QStringLiteral("Tabela")) = c.LogTabela;
    log.campo(QStringLiteral("Acesso")) = acesso.campo(QStringLiteral("Descricao")).comoTexto();
    log.campo(QStringLiteral("Registro")) = c.LogRegistro;
    log.campo(QStringLiteral("Operacao")) = c.LogOperacao;
    log.campo(QStringLiteral("Usuario")) = codigo;
    log.grava();
    log.fecha();
    return true;
}

}  // namespace

bool PedeSenhaAcesso(int operacao)
{
    Contexto& c = contexto();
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

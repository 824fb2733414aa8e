/*
 * Numbers, dates, posts and deletes the markup models of a branch through the caller's table
 * cursor, and writes a system-log line for each change. novoMarkup or editaMarkup puts the cursor
 * into insert or edit, the caller fills the fields, and gravaMarkup posts and logs. The log text
 * is read from the cursor's current row, which sets the order of logging and writing.
 */
#include "products/Markup.h"

#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/LogSistema.h"

namespace zenta::produtos {

namespace {

void logMarkup(QChar acao, Tabela& markup)
{
    const Contexto& ctx = contexto();
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, ctx.FilialAtual, JanelaLogMarkup, QString(acao), ctx.UsuarioAtual,
                    QString(),
                    textoLogMarkup(acao, markup.campo(QStringLiteral("Codigo_Markup")).comoInteiro(),
                                   markup.campo(QStringLiteral("Descricao")).comoTexto()));
}

}  // namespace

qint64 proximoCodigoMarkup(Conexao& c, int filial)
{
    // MAX over no rows is null, which converts to 0 and gives code 1.
    return c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT MAX([Codigo_Markup]) FROM {MARKUP} WHERE [Filial] = ?")),
                        {filial})
               .toLongLong()
           + 1;
}

void novoMarkup(Tabela& markup, int filial, const QDate& hoje)
{
    // Nothing is reserved here: two users can receive the same code until one of them posts.
    const qint64 codigo = proximoCodigoMarkup(markup.conexao(), filial);
    markup.insere();
    markup.campo(QStringLiteral("Filial")) = filial;
    markup.campo(QStringLiteral("Codigo_Markup")) = QVariant(codigo);
    markup.campo(QStringLiteral("DtCadastro")) = hoje;
    markup.campo(QStringLiteral("DtManutencao")) = hoje;
}

void editaMarkup(Tabela& markup, const QDate& hoje)
{
    markup.edita();
    markup.campo(QStringLiteral("DtManutencao")) = hoje;
}

void gravaMarkup(Tabela& markup, QChar operacao)
{
    const QString descricao = markup.campo(QStringLiteral("Descricao")).comoTexto();
    // Assigned only when the case differs, so an upper-case description is not written again.
    if (descricao != descricao.toUpper())
        markup.campo(QStringLiteral("Descricao")) = descricao.toUpper();
    markup.grava();
    logMarkup(operacao == QLatin1Char('I') ? QLatin1Char('I') : QLatin1Char('E'), markup);
}

void excluiMarkup(Tabela& markup)
{
    // Logged first, because the code and description come from the row about to go.
    logMarkup(QLatin1Char('X'), markup);
    markup.exclui();
}

QString textoLogMarkup(QChar acao, qint64 codigo, const QString& descricao)
{
    const QString tipo = acao == QLatin1Char('I')   ? QStringLiteral("Inclusão")
                         : acao == QLatin1Char('E') ? QStringLiteral("Edição")
                                                    : QStringLiteral("Exclusão");
    // The description is substituted last, so a "%1" typed in it stays as text.
    return QStringLiteral("%1 de Markup  |Codigo %2 |Descrição %3").arg(tipo).arg(codigo).arg(descricao);
}

}  // namespace zenta::produtos

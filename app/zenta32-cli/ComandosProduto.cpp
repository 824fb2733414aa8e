/*
 * Drives the product registry and the markup registry from the command line. comandoProduto sends
 * regiao and tamanho to handlers of their own; for the other actions it reads the options, asks
 * for password 23, answers the queries, and then opens the branch's products for the actions that
 * write. Including, altering and cloning meet in one save step that applies the typed fields,
 * saves or cancels, and reports the copy to each store. Region, size and markup rows share one
 * routine that converts values by column type. Usage errors are separated from failures by exit
 * code, and database errors are rethrown as ErroCli.
 */
#include "ComandosProduto.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "ProgressoCli.h"
#include "SenhasCli.h"
#include "TerminalCli.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "products/CadastroProduto.h"
#include "products/CopiaProduto.h"
#include "products/Markup.h"
#include "products/PaginasProduto.h"
#include "products/ImpostosTamanhos.h"
#include "products/Precos.h"
#include "services/Parametros.h"
#include "products/RegrasProduto.h"

#include <QDate>

#include <algorithm>

namespace zenta {

namespace {

const QString Uso = QStringLiteral(
    "\nUso: zenta32-cli --empresa CODIGO produto proximo-codigo [--situacao ativos|inativos|todos]\n"
    "     zenta32-cli --empresa CODIGO produto inclui [--codigo N] CAMPO=VALOR ...\n"
    "     zenta32-cli --empresa CODIGO produto altera --produto N [CAMPO=VALOR ...]\n"
    "     zenta32-cli --empresa CODIGO produto exclui --produto N --motivo TEXTO [--sim]\n"
    "     zenta32-cli --empresa CODIGO produto info --produto N\n"
    "     zenta32-cli --empresa CODIGO produto regiao --produto N (--inclui R [CAMPO=VALOR ...] | --altera R "
    "CAMPO=VALOR ... | --exclui R --sim)\n"
    "     zenta32-cli --empresa CODIGO produto tamanho --produto N (--inclui T [CAMPO=VALOR ...] | --exclui T --sim)\n"
    "     zenta32-cli --empresa CODIGO produto distribui --produto N [--inclusao]\n"
    "     zenta32-cli --empresa CODIGO produto clona --produto N [CAMPO=VALOR ...] [--sim]\n"
    "     zenta32-cli --empresa CODIGO produto entradas --produto N [--desde DD/MM/AAAA]\n"
    "     zenta32-cli --empresa CODIGO produto log-descricao --produto N\n"
    "     zenta32-cli --empresa CODIGO produto observacao --produto N (--inclui TEXTO | --exclui SEQ --sim)\n"
    "     zenta32-cli --empresa CODIGO produto pesquisa --nome TEXTO");

const QString NaoPermitida = QStringLiteral("Operação não permitida nesta empresa para este usuário.");

ErroCli usoErrado(const QString& texto)
{
    return ErroCli(texto + Uso, SaidaUsoErrado);
}

// Codes must be positive whole numbers; an empty text, "12a", 0 and -3 all end as wrong usage.
qint64 codigoDe(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        throw usoErrado(QStringLiteral("Código de produto inválido: %1").arg(texto));
    return n;
}

// Parsed arguments of the product actions other than regiao and tamanho, which use OpcoesLinha.
struct Opcoes {
    // Keys keep their leading dashes. An option given twice keeps its last value, whereas a
    // repeated field stays twice in campos and is applied twice, the later value last.
    QHash<QString, QString> valores;           // --opção valor
    QList<QPair<QString, QString>> campos;    // CAMPO=VALOR, in the order given
    bool sim = false;
    bool inclusao = false;
};

// The fields a user may give: ESTPROMA's, by their declared names in any case, except the key and
// what the save derives.
QString campoDeclarado(const QString& nome)
{
    // Tested before the declared columns, so that these names get their own message instead of
    // being accepted as ordinary fields.
    static const QStringList proibidos{QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("Nivel6"),
                                       QStringLiteral("GRADE")};
    for (const QString& p : proibidos)
        if (p.compare(nome, Qt::CaseInsensitive) == 0)
            throw usoErrado(QStringLiteral("O campo %1 não pode ser informado.").arg(nome));
    // Returns the declared spelling, not the typed one. aplicaCampos depends on it, because it
    // compares names such as RefFornec and Nivel5 case-sensitively.
    for (const DefCampo& c : tabelaDeclarada(QStringLiteral("ESTPROMA"))->campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c.nome;
    throw usoErrado(QStringLiteral("Campo desconhecido: %1").arg(nome));
}

// Reads everything after the action. `aceitas` holds the options this action knows, and
// `comCampos` says whether CAMPO=VALOR is allowed as well. Whatever fits neither is a usage error,
// so a misspelled option is never silently dropped.
Opcoes leOpcoes(const LinhaComando& linha, const QStringList& aceitas, bool comCampos)
{
    Opcoes o;
    // Starts at 1 because argument 0 is the action itself.
    for (int i = 1; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        if (arg == QLatin1String("--sim") && aceitas.contains(arg)) {
            o.sim = true;
        } else if (arg == QLatin1String("--inclusao") && aceitas.contains(arg)) {
            o.inclusao = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            // A --sim or --inclusao that the action does not accept also lands here and is
            // refused. Because this test comes before the one for "=", "--x=1" is treated as an
            // unknown option and not as a field.
            if (!aceitas.contains(arg) || i + 1 >= linha.argumentos.size())
                throw usoErrado(QStringLiteral("Argumento inesperado para produto: %1").arg(arg));
            // The next argument is taken as the value whatever it looks like, so a reason or note
            // may begin with dashes or contain "=".
            o.valores.insert(arg, linha.argumentos.at(++i));
        } else if (comCampos && arg.contains(QLatin1Char('='))) {
            o.campos.append({campoDeclarado(arg.section(QLatin1Char('='), 0, 0)), arg.section(QLatin1Char('='), 1)});
        } else {
            throw usoErrado(QStringLiteral("Argumento inesperado para produto: %1").arg(arg));
        }
    }
    return o;
}

// The branch's products, as the registry opens them.
std::unique_ptr<Tabela> abreProdutos()
{
    // The caller owns the table. The branch filter is set before opening, so the rows seen from
    // the start are those of the current branch.
    auto t = std::make_unique<Tabela>(QStringLiteral("ESTPROMA"));
    t->defineFiltro(QStringLiteral("Filial = %1").arg(contexto().FilialAtual));
    t->defineFiltrado(true);
    t->abre();
    return t;
}

// The fields typed, each as its box takes it when left (a price box applies its rule); the
// reference goes to the reference box. `listasLivres` is false where the window gives no way to
// change the price lists.
void aplicaCampos(Tabela& produto, const QList<QPair<QString, QString>>& campos, QString& referencia,
                  bool listasLivres = true)
{
    Contexto& ctx = contexto();
    Conexao& c = produto.conexao();
    for (const auto& [campo, valor] : campos) {
        // The prefix test would also catch LISTAPRECO, which is not one of the locked lists, hence
        // the exception. With lists locked, LISTA2=10 ends the command while LISTAPRECO=10 goes
        // on.
        if (!listasLivres && campo.startsWith(QLatin1String("LISTA"), Qt::CaseInsensitive)
            && campo.compare(QLatin1String("LISTAPRECO"), Qt::CaseInsensitive) != 0)
            throw ErroCli(produtos::ListasBloqueadas, SaidaFalha);
        // The reference is not written to the row here. It travels back through the parameter, is
        // checked for duplicates at the end, and is then given to the save.
        if (campo.compare(QLatin1String("REFERENCIA"), Qt::CaseInsensitive) == 0) {
            referencia = valor;
            continue;
        }
        // Caught here only to put the column name in front of the message; the handler in
        // comandoProduto would give the bare text.
        try {
            // An empty value, as in "MARCA=", clears the column instead of assigning an empty
            // text.
            if (valor.isEmpty())
                produto.campo(campo).limpa();
            else
                produto.campo(campo) = valor;
        } catch (const ErroBanco& e) {
            throw ErroCli(QStringLiteral("%1: %2").arg(campo, e.mensagem()), SaidaFalha);
        }
        // The typed price is already in the row when lePrecos reads it. The rule then changes the
        // set in memory and gravaPrecos puts it back, so a later price field starts from what the
        // earlier ones produced. The order typed therefore affects the result.
        if (const auto regra = produtos::campoPrecoDaColuna(campo)) {
            produtos::Precos p = produtos::lePrecos(produto);
            // List 1 as leaving it on "Lista de Preço": lists 2-6 from the branch's percentages.
            if (*regra == produtos::CampoPreco::Lista1)
                produtos::listasDaLista1(p, produtos::percentuaisDaFilial(c, ctx.FilialAtual), ctx.ModeloNotaFiscal);
            else
                produtos::aoDeixar(*regra, ctx.ModeloNotaFiscal, p);
            produtos::gravaPrecos(produto, p);
        }
        // In these two installations the supplier's reference also becomes the product's
        // reference. If REFERENCIA is typed as well, whichever comes later on the command line
        // wins.
        if (campo == QLatin1String("RefFornec") && (ctx.ModeloNotaFiscal == 167 || ctx.ModeloNotaFiscal == 182))
            referencia = valor;
        // Choosing Nivel5 may also set the brand. A MARCA typed before it is replaced in that
        // case, while one typed after it stands.
        if (campo == QLatin1String("Nivel5"))
            if (const auto marca = produtos::marcaDoNivel5(c, ctx.FilialAtual, ctx.ModeloNotaFiscal, valor))
                produto.campo(QStringLiteral("MARCA")) = *marca;
    }
    // The duplicate check waits until the loop has ended, because either REFERENCIA or RefFornec
    // may still change the reference. A refusal is thrown, and the caller then cancels the edit.
    const qint64 codigo = produto.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    // This branch parameter is handed to the check to say whether products may share a reference.
    // Installation 90 is exempt whatever the check answers.
    const bool permite = LeParametroLogico(Sessao::global().conexao(), QString::number(ctx.FilialAtual),
                                           QStringLiteral("PermiteCadProdMesmaRef"));
    if (produtos::referenciaRepetida(c, ctx.FilialAtual, codigo, referencia, ctx.ModeloNotaFiscal, permite)
        && ctx.ModeloNotaFiscal != 90)
        throw ErroCli(produtos::ReferenciaRepetida, SaidaFalha);
}

QString numero(Moeda v)
{
    return formataNumero(v.comoReal(), 4, true);
}

// One line per store on stderr; a store that failed fails the command (the local save stands).
SaidaCli relataCopias(const produtos::ResultadoCopia& copia)
{
    // Store 7 is shown as "07". Carriage returns in the failure text become spaces to keep it on
    // its line. That text is inserted last, so a "%1" inside it is not taken for a placeholder.
    for (const produtos::CopiaLoja& l : copia.lojas)
        mensagemCli(l.copiado ? QStringLiteral("Loja %1: copiado").arg(l.numero, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("Loja %1: falhou - %2")
                                    .arg(l.numero, 2, 10, QLatin1Char('0'))
                                    .arg(QString(l.mensagem).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    // The exit code is decided after every store has been listed, so one failure does not hide the
    // results of the others.
    return copia.falhou() ? SaidaFalha : SaidaSucesso;
}

// "produto regiao" and "produto tamanho": one row of the product's fiscal regions or sizes.
struct OpcoesLinha {
    // Zero means "not given", which leOpcoesLinha refuses before it returns.
    qint64 produto = 0;
    QString acao;   // --inclui, --altera, --exclui
    QString chave;  // the region or the size
    // Each value travels with its column definition, because aplicaCamposLinha needs the type to
    // choose between number and text.
    QList<QPair<DefCampo, QString>> campos;
    bool sim = false;
};

// Shared by regiao and tamanho: `tabela` decides which columns are known and `acoes` which action
// flags exist. What it returns always has a product and exactly one action with its key.
OpcoesLinha leOpcoesLinha(const LinhaComando& linha, const QString& tabela, const QStringList& acoes)
{
    OpcoesLinha o;
    const QStringList& a = linha.argumentos;
    for (int i = 1; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        if (arg == QLatin1String("--sim")) {
            o.sim = true;
        } else if (arg == QLatin1String("--produto") && i + 1 < a.size()) {
            // A code that is malformed or not positive ends here as wrong usage, before any
            // password is asked.
            o.produto = codigoDe(a.at(++i));
        } else if (acoes.contains(arg) && i + 1 < a.size() && o.acao.isEmpty()) {
            // Only the first action flag matches. In "--inclui A --exclui B" the second flag finds
            // the action already set and falls through to the unexpected-argument error.
            o.acao = arg;
            o.chave = a.at(++i);
        } else if (arg.contains(QLatin1Char('='))) {
            const QString nome = arg.section(QLatin1Char('='), 0, 0);
            const DefCampo* achado = nullptr;
            for (const DefCampo& c : tabelaDeclarada(tabela)->campos)
                if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                    achado = &c;
            // The key columns come from the branch, --produto and the action's own value, so
            // typing one as a field is refused. "TAMANHO=G" is reported as an unknown field even
            // though the column exists.
            for (const char* chave : {"Filial", "Cod_Reduz", "REGIAOFISC", "TAMANHO"})
                if (nome.compare(QLatin1String(chave), Qt::CaseInsensitive) == 0)
                    achado = nullptr;
            if (!achado)
                throw usoErrado(QStringLiteral("Campo desconhecido: %1").arg(nome));
            o.campos.append({*achado, arg.section(QLatin1Char('='), 1)});
        } else {
            throw usoErrado(QStringLiteral("Argumento inesperado para produto %1: %2").arg(a.first(), arg));
        }
    }
    if (o.produto == 0)
        throw usoErrado(QStringLiteral("Informe o produto com --produto N."));
    if (o.acao.isEmpty())
        throw usoErrado(QStringLiteral("Informe a ação: %1.").arg(acoes.join(QStringLiteral(", "))));
    return o;
}

// The values typed, numbers with either decimal mark.
void aplicaCamposLinha(Tabela& t, const QList<QPair<DefCampo, QString>>& campos)
{
    // The column type decides the conversion. A value of spaces only clears the column, even a
    // text one; any other text is stored untrimmed. A bad number throws after earlier fields may
    // already be in the row, so callers run this inside an edit that they cancel on any exception.
    for (const auto& [def, texto] : campos) {
        if (texto.trimmed().isEmpty()) {
            t.campo(def.nome).limpa();
        } else if (tipoNumerico(def.tipo)) {
            bool ok = false;
            const double v = leNumero(texto.trimmed(), &ok);
            if (!ok)
                throw ErroCli(QStringLiteral("%1: número inválido: %2").arg(def.nome, texto), SaidaUsoErrado);
            t.campo(def.nome) = v;
        } else {
            t.campo(def.nome) = texto;
        }
    }
}

bool confirmaLinha(bool sim, const QString& pergunta)
{
    return confirmaExclusaoCli(sim, pergunta);
}

// Works on one fiscal region row of the product. Passwords 23 and 165 are asked before the table
// is opened, and 58 only when typed values are about to be posted.
int comandoRegiao(const LinhaComando& linha)
{
    const OpcoesLinha o = leOpcoesLinha(linha, QStringLiteral("ALIQBASE"),
                                        {QStringLiteral("--inclui"), QStringLiteral("--altera"), QStringLiteral("--exclui")});
    // Altering without any field would change nothing, so it is refused before the passwords.
    // Including a region without fields is allowed.
    if (o.acao == QLatin1String("--altera") && o.campos.isEmpty())
        throw usoErrado(QStringLiteral("Informe os campos da região fiscal como CAMPO=VALOR."));
    exigeOperacaoCli(linha, 23);
    exigeOperacaoCli(linha, 165);
    const int filial = contexto().FilialAtual;
    try {
        // The filter fixes branch and product, so the search below needs only the region.
        Tabela aliqbase(QStringLiteral("ALIQBASE"));
        aliqbase.defineFiltro(QStringLiteral("Filial = %1 and Cod_Reduz = %2").arg(filial).arg(o.produto));
        aliqbase.defineFiltrado(true);
        aliqbase.abre();
        if (o.acao == QLatin1String("--inclui")) {
            if (!produtos::incluiRegiao(aliqbase, filial, o.produto, o.chave))
                return SaidaFalha;
            // A bare include is finished at this point. With fields it goes on to the edit below,
            // which works on the row just included and asks password 58.
            if (o.campos.isEmpty())
                return SaidaSucesso;
        } else if (!aliqbase.localiza(QStringLiteral("REGIAOFISC"), {o.chave})) {
            throw ErroCli(QStringLiteral("Região fiscal %1 não cadastrada para o produto.").arg(o.chave), SaidaFalha);
        }
        if (o.acao == QLatin1String("--exclui")) {
            if (!confirmaLinha(o.sim, QStringLiteral("Confirma eliminação desta regiao fiscal ?")))
                return SaidaFalha;
            aliqbase.exclui();
            return SaidaSucesso;
        }
        // "OK" of the panel: the values, then password 58 before the post.
        aliqbase.edita();
        // Catches everything, so a bad number, a refused password and a database error all leave
        // edit mode before the original exception continues. A database error then reaches the
        // outer handler and becomes an ErroCli.
        try {
            aplicaCamposLinha(aliqbase, o.campos);
            exigeOperacaoCli(linha, 58);
            aliqbase.grava();
        } catch (...) {
            aliqbase.cancela();
            throw;
        }
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

// Includes or removes one size of the product. There is no --altera here: fields can be given only
// along with an include.
int comandoTamanho(const LinhaComando& linha)
{
    const OpcoesLinha o = leOpcoesLinha(linha, QStringLiteral("TAMANHO"), {QStringLiteral("--inclui"), QStringLiteral("--exclui")});
    exigeOperacaoCli(linha, 23);
    const int filial = contexto().FilialAtual;
    try {
        Tabela tamanho(QStringLiteral("TAMANHO"));
        // With branch and product fixed by the filter, the column TAMANHO, named like its table,
        // is enough to find the row.
        tamanho.defineFiltro(QStringLiteral("Filial = %1 and Cod_Reduz = %2").arg(filial).arg(o.produto));
        tamanho.defineFiltrado(true);
        tamanho.abre();
        if (o.acao == QLatin1String("--exclui")) {
            if (!tamanho.localiza(QStringLiteral("TAMANHO"), {o.chave}))
                throw ErroCli(QStringLiteral("Tamanho %1 não cadastrado para o produto.").arg(o.chave), SaidaFalha);
            if (!confirmaLinha(o.sim, QStringLiteral("Confirma eliminação deste tamanho ?")))
                return SaidaFalha;
            tamanho.exclui();
            return SaidaSucesso;
        }
        if (!produtos::incluiTamanho(tamanho, filial, o.produto, o.chave))
            return SaidaFalha;
        // The edit is opened only when fields were typed. As for regions, any failure cancels it
        // before being rethrown.
        if (!o.campos.isEmpty()) {
            tamanho.edita();
            try {
                aplicaCamposLinha(tamanho, o.campos);
                tamanho.grava();
            } catch (...) {
                tamanho.cancela();
                throw;
            }
        }
        // The size is read back from the row and not from the typed text, so the catalogue gets it
        // in its stored form. Without a catalogue code the command ends with the failure code.
        const std::optional<produtos::CodigoCatalogo> codigo =
            produtos::catalogaTamanho(tamanho.conexao(), tamanho.campo(QStringLiteral("TAMANHO")).comoTexto());
        if (!codigo)
            return SaidaFalha;
        saidaCli(QStringLiteral("Tamanho %1: código %2 do catálogo").arg(o.chave).arg(codigo->codigo));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

}  // namespace

// Checks run from cheap to costly: action and company, options, password 23, then the database.
// Queries return before the product table is opened. The writing actions continue on one shared
// table and CadastroProduto, and exclui, the last one left, needs no test of its own at the end.
int comandoProduto(const LinhaComando& linha)
{
    if (linha.argumentos.isEmpty())
        throw usoErrado(QStringLiteral("Informe a ação: proximo-codigo, inclui, altera, exclui, info, regiao, tamanho, "
                                       "distribui, clona, entradas, log-descricao, observacao ou pesquisa."));
    if (linha.empresa.isEmpty())
        throw usoErrado(QStringLiteral("Informe a empresa com --empresa CODIGO."));
    // regiao and tamanho leave here because their arguments have another shape, with an action
    // flag that carries the row's key. They also ask for their own passwords.
    const QString acao = linha.argumentos.first();
    if (acao == QLatin1String("regiao"))
        return comandoRegiao(linha);
    if (acao == QLatin1String("tamanho"))
        return comandoTamanho(linha);
    // Each action names the options it accepts, and the last argument says whether it takes
    // CAMPO=VALOR: only inclui, altera and clona do. A new action needs its entry here, or it is
    // refused as unknown.
    Opcoes o;
    if (acao == QLatin1String("proximo-codigo"))
        o = leOpcoes(linha, {QStringLiteral("--situacao")}, false);
    else if (acao == QLatin1String("inclui"))
        o = leOpcoes(linha, {QStringLiteral("--codigo")}, true);
    else if (acao == QLatin1String("altera"))
        o = leOpcoes(linha, {QStringLiteral("--produto")}, true);
    else if (acao == QLatin1String("exclui"))
        o = leOpcoes(linha, {QStringLiteral("--produto"), QStringLiteral("--motivo"), QStringLiteral("--sim")}, false);
    else if (acao == QLatin1String("info") || acao == QLatin1String("log-descricao"))
        o = leOpcoes(linha, {QStringLiteral("--produto")}, false);
    else if (acao == QLatin1String("distribui"))
        o = leOpcoes(linha, {QStringLiteral("--produto"), QStringLiteral("--inclusao")}, false);
    else if (acao == QLatin1String("clona"))
        o = leOpcoes(linha, {QStringLiteral("--produto"), QStringLiteral("--sim")}, true);
    else if (acao == QLatin1String("entradas"))
        o = leOpcoes(linha, {QStringLiteral("--produto"), QStringLiteral("--desde")}, false);
    else if (acao == QLatin1String("pesquisa"))
        o = leOpcoes(linha, {QStringLiteral("--nome")}, false);
    else if (acao == QLatin1String("observacao"))
        o = leOpcoes(linha, {QStringLiteral("--produto"), QStringLiteral("--inclui"), QStringLiteral("--exclui"),
                             QStringLiteral("--sim")},
                     false);
    else
        throw usoErrado(QStringLiteral("Ação desconhecida: %1").arg(acao));
    // The three actions listed are the ones that work without an existing product. The others can
    // read --produto later without testing for it.
    if (acao != QLatin1String("proximo-codigo") && acao != QLatin1String("inclui") && acao != QLatin1String("pesquisa")
        && !o.valores.contains(QStringLiteral("--produto")))
        throw usoErrado(QStringLiteral("Informe o produto com --produto N."));
    if (acao == QLatin1String("exclui") && !o.valores.contains(QStringLiteral("--motivo")))
        throw usoErrado(QStringLiteral("Informe o motivo com --motivo TEXTO."));
    // Comparing the two answers for equality refuses both cases at once: neither option given, or
    // both together.
    if (acao == QLatin1String("observacao")
        && o.valores.contains(QStringLiteral("--inclui")) == o.valores.contains(QStringLiteral("--exclui")))
        throw usoErrado(QStringLiteral("Informe --inclui TEXTO ou --exclui SEQ."));
    if (acao == QLatin1String("pesquisa") && o.valores.value(QStringLiteral("--nome")).isEmpty())
        throw ErroCli(QStringLiteral("Informe o texto da pesquisa com --nome TEXTO."), SaidaFalha);
    // Stays an invalid date when --desde is missing; the entradas action then fills in the
    // installation's default.
    QDate desde;
    if (acao == QLatin1String("entradas") && o.valores.contains(QStringLiteral("--desde"))) {
        desde = leData(o.valores.value(QStringLiteral("--desde")));
        if (!desde.isValid())
            throw usoErrado(QStringLiteral("'%1' não é uma data válida").arg(o.valores.value(QStringLiteral("--desde"))));
    }

    Contexto& ctx = contexto();
    const int filial = ctx.FilialAtual;
    // The registry's own password. Installation 8 keeps the window open without it, "Incluir"
    // disabled: the command refuses only what the window would.
    bool semSenha23 = false;
    // In installation 8 a refused password is remembered instead of ending the command, except for
    // inclui. There "info" still answers, while clona, distribui and observacao are stopped
    // further down by the flag. In any other installation the refusal is rethrown.
    try {
        exigeOperacaoCli(linha, 23);
    } catch (const ErroCli&) {
        if (ctx.ModeloNotaFiscal != 8 || acao == QLatin1String("inclui"))
            throw;
        semSenha23 = true;
    }
    const produtos::Acessos pode = produtos::acessos(ctx.ModeloNotaFiscal, ctx.EmpresaMatriz, ctx.NivelUsuario,
                                                     ctx.UsaProdutoUnico, ctx.EmpresaAtual);
    Conexao& c = *Sessao::global().conexao();
    // The registry expects a yes-or-no answer, but a refused password leaves exigeOperacaoCli as
    // an exception. Returning at all therefore means yes.
    const auto pedeSenha = [&linha](int operacao) {
        exigeOperacaoCli(linha, operacao);
        return true;
    };

    try {
        if (acao == QLatin1String("proximo-codigo")) {
            // With no --situacao the suggestion is made for active products; any word other than
            // the three known ones is wrong usage.
            const QString s = o.valores.value(QStringLiteral("--situacao"), QStringLiteral("ativos"));
            produtos::Situacao situacao = produtos::Situacao::Ativos;
            if (s == QLatin1String("inativos"))
                situacao = produtos::Situacao::Inativos;
            else if (s == QLatin1String("todos"))
                situacao = produtos::Situacao::Todos;
            else if (s != QLatin1String("ativos"))
                throw usoErrado(QStringLiteral("Situação inválida: %1").arg(s));
            // Only installation 123 uses the central connection; elsewhere the suggestion receives
            // a null pointer. The shared pointer is held in a variable so that the connection
            // outlives the call that borrows it.
            std::shared_ptr<Conexao> central = ctx.ModeloNotaFiscal == 123 ? produtos::conexaoCentral() : nullptr;
            saidaCli(QString::number(produtos::sugereCodigo(c, filial, ctx.ModeloNotaFiscal, situacao, central.get())));
            return SaidaSucesso;
        }
        if (acao == QLatin1String("info")) {
            const produtos::InfoAdicional i =
                produtos::infoAdicional(c, filial, codigoDe(o.valores.value(QStringLiteral("--produto"))), QDate::currentDate());
            saidaCli(QStringLiteral("Estoque Fisico: %1\nSaldo Ped Aberto: %2\nEstoque Minimo: %3\nPonto de Encomenda: %4\n"
                                    "Preço de Compra: %5\nUlt Custo: %6")
                         .arg(numero(i.estoqueFisico), numero(i.saldoPedAberto), numero(i.estoqueMinimo),
                              numero(i.pontoEncomenda), numero(i.precoCompra), numero(i.ultCusto)));
            return SaidaSucesso;
        }

        if (acao == QLatin1String("entradas")) {
            const qint64 codigo = codigoDe(o.valores.value(QStringLiteral("--produto")));
            if (!o.valores.contains(QStringLiteral("--desde")))
                desde = produtos::desdePadrao(ctx.ModeloNotaFiscal, QDate::currentDate());
            // This mask hides the function numero inside the block, so the quantity and both money
            // columns go through formataMascara.
            const QString numero = QStringLiteral("###,###,##0.00");
            QStringList linhas{QStringLiteral("Codigo\tNome\tNota\tEntrada\tQuantidade\tCusto\tPreço")};
            // The cells are joined with tabs in the order of the header, so a column added to one
            // must be added to the other.
            for (const produtos::LinhaEntrada& l : produtos::leEntradas(c, filial, codigo, desde))
                linhas << QStringList{QString::number(l.codigo), l.nome, QString::number(l.nota),
                                      l.entrada.toString(QStringLiteral("dd/MM/yy")), formataMascara(numero, l.quantidade),
                                      formataMascara(numero, l.custo.comoReal()), formataMascara(numero, l.preco.comoReal())}
                              .join(QLatin1Char('\t'));
            saidaCli(linhas.join(QLatin1Char('\n')));
            return SaidaSucesso;
        }
        if (acao == QLatin1String("pesquisa")) {
            const QString texto = o.valores.value(QStringLiteral("--nome"));
            QStringList linhas{QStringLiteral("Filial\tCodigo\tDescrição\tUnidade")};
            // Name and unit are filled by one call with two arguments. A product name containing
            // "%4" is thus printed as it is and not replaced by the unit.
            for (const produtos::ProdutoPesquisado& p : produtos::pesquisaAvancada(c, texto))
                linhas << QStringLiteral("%1\t%2\t%3\t%4").arg(p.filial).arg(p.codigo).arg(p.nome, p.unidade);
            saidaCli(linhas.join(QLatin1Char('\n')));
            return SaidaSucesso;
        }
        if (acao == QLatin1String("log-descricao")) {
            const qint64 codigo = codigoDe(o.valores.value(QStringLiteral("--produto")));
            QStringList linhas{QStringLiteral("Data Altera\tDescrição Anterior")};
            for (const produtos::LinhaLogDescricao& l : produtos::leLogDescricao(c, filial, codigo))
                linhas << formataData(l.data) + QLatin1Char('\t') + l.descricao;
            saidaCli(linhas.join(QLatin1Char('\n')));
            return SaidaSucesso;
        }
        // The rest writes: not in the read-only registry of installation 8.
        if (semSenha23 && acao != QLatin1String("altera") && acao != QLatin1String("exclui"))
            throw ErroCli(NaoPermitida, SaidaFalha);

        // Owns the table that t, the registry object and the save lambda all refer to, so it has
        // to be declared before them and stay alive until the command ends.
        auto produtosDaFilial = abreProdutos();
        Tabela& t = *produtosDaFilial;
        produtos::CadastroProduto cadastro(t, pedeSenha);
        ProgressoCli progresso;
        // The registry announces its steps as window captions. Its resting caption means the work
        // is over and closes the progress display; any other text is shown as a step.
        const auto legenda = [&progresso](const QString& texto) {
            if (texto == produtos::LegendaCadastro)
                progresso.termina();
            else
                progresso.etapa(texto);
        };
        cadastro.aoMudarLegenda = legenda;
        // The fields typed, then "Gravar"; a refusal leaves the product as it was (an include gone).
        const auto gravaComCampos = [&](qint64 codigo, QString referencia, bool listasLivres = true) {
            // The caller must already have put the registry into include or alter mode. Both a
            // refused save and an exception cancel that mode. `referencia` is a copy because
            // aplicaCampos overwrites it with what was typed. After a successful save the exit
            // code comes from the copy to the stores, so it can be a failure even though "gravado"
            // was printed.
            try {
                aplicaCampos(t, o.campos, referencia, listasLivres);
                if (!cadastro.grava(referencia)) {
                    cadastro.cancela();
                    return SaidaFalha;
                }
            } catch (...) {
                cadastro.cancela();
                throw;
            }
            mensagemCli(QStringLiteral("Produto %1 gravado").arg(codigo));
            return relataCopias(cadastro.ultimaCopia());
        };
        // Needs both the user's right to include and password 23. The second test repeats, for
        // this action, what the password step above already enforces.
        if (acao == QLatin1String("inclui")) {
            if (!pode.incluir || semSenha23)
                throw ErroCli(NaoPermitida, SaidaFalha);
            std::shared_ptr<Conexao> central = ctx.ModeloNotaFiscal == 123 ? produtos::conexaoCentral() : nullptr;
            // A typed code is used as it is. Otherwise the suggestion is the one "proximo-codigo"
            // prints for active products.
            const qint64 codigo = o.valores.contains(QStringLiteral("--codigo"))
                                      ? codigoDe(o.valores.value(QStringLiteral("--codigo")))
                                      : produtos::sugereCodigo(c, filial, ctx.ModeloNotaFiscal, produtos::Situacao::Ativos,
                                                               central.get());
            if (!cadastro.inclui(codigo))
                return SaidaFalha;
            // A new product starts with an empty reference, so it has one only if REFERENCIA is
            // typed, or RefFornec in the installations that copy it.
            return gravaComCampos(codigo, QString(), !produtos::listasBloqueadas(ctx.ModeloNotaFiscal, ctx.NomeSistema));
        }

        // What an alteration leaves of the price lists: 193 reaches them only with operation 196.
        const auto listasLivresNaAlteracao = [&] {
            // A refused password 196 is only reported here, not thrown. The flag then stays false,
            // and listasBloqueadasNaAlteracao decides whether aplicaCampos may touch the lists.
            // The password is asked only in installation 193 and only when a list was typed, so
            // LISTAPRECO alone does not prompt.
            bool senha196 = false;
            const bool temListas = std::any_of(o.campos.begin(), o.campos.end(), [](const auto& c) {
                return c.first.startsWith(QLatin1String("LISTA"), Qt::CaseInsensitive)
                    && c.first.compare(QLatin1String("LISTAPRECO"), Qt::CaseInsensitive) != 0;
            });
            if (ctx.ModeloNotaFiscal == 193 && temListas) {
                try {
                    exigeOperacaoCli(linha, 196);
                    senha196 = true;
                } catch (const ErroCli& e) {
                    mensagemCli(e.mensagem());
                }
            }
            return !produtos::listasBloqueadasNaAlteracao(ctx.ModeloNotaFiscal, ctx.NomeSistema, senha196, ctx.NivelUsuario);
        };
        const qint64 codigo = codigoDe(o.valores.value(QStringLiteral("--produto")));
        // Handled before the product search below, because the copy is made by clonaProduto on the
        // connection and not from the current row of t.
        if (acao == QLatin1String("clona")) {
            // As the window: the product row posted under the next code, then its alteration.
            if (!confirmaExclusaoCli(o.sim, produtos::PerguntaClonar))
                return SaidaFalha;
            std::optional<qint64> novo;
            // Caught separately to put the cloning message in front of the database text. An empty
            // result is a different case: there was no product to copy.
            try {
                novo = produtos::clonaProduto(c, filial, codigo, QDate::currentDate());
            } catch (const ErroBanco& e) {
                throw ErroCli(produtos::ErroClonar + e.mensagem(), SaidaFalha);
            }
            if (!novo)
                throw ErroCli(produtos::ProdutoNaoPosicionado, SaidaFalha);
            // Printed before the alteration starts, so the user learns the new code even if a
            // typed field is refused afterwards.
            saidaCli(QStringLiteral("Produto clonado: %1").arg(*novo));
            // The clone was written without going through t, so the table is read again before the
            // new key is searched. The alteration starts only if the row was found, since it works
            // on the current row.
            t.atualiza();
            if (!t.procuraChave({filial, QVariant(*novo)}) || !cadastro.altera())
                return SaidaFalha;
            // Ended as an alteration, with what an alteration allows.
            return gravaComCampos(*novo, t.campo(QStringLiteral("REFERENCIA")).comoTexto(), listasLivresNaAlteracao());
        }
        // Positions t on the product for the actions that follow; altera and exclui then work on
        // this current row.
        if (!t.procuraChave({filial, codigo}))
            throw ErroCli(QStringLiteral("Produto %1 não cadastrado na filial.").arg(codigo), SaidaFalha);
        if (acao == QLatin1String("distribui")) {
            // It rewrites the product in every store, as a save does.
            if (!pode.alterar)
                throw ErroCli(NaoPermitida, SaidaFalha);
            // By default the copy is sent to the stores as an alteration; --inclusao turns the
            // flag around. No field is applied and no local save is made here.
            const produtos::ResultadoCopia copia = produtos::copiaProdutoLojas(c, codigo, !o.inclusao, legenda);
            progresso.termina();
            return relataCopias(copia);
        }
        if (acao == QLatin1String("observacao")) {
            // Filtered to this product, so that Sequencia alone identifies a note when one is
            // removed.
            Tabela obs(QStringLiteral("OBSEPROD"));
            obs.defineFiltro(QStringLiteral("Filial = %1 and Cod_Reduz = %2").arg(filial).arg(codigo));
            obs.defineFiltrado(true);
            obs.abre();
            if (o.valores.contains(QStringLiteral("--inclui"))) {
                produtos::novaObservacao(obs, filial, codigo);
                // novaObservacao has already opened the new row, so any failure while filling or
                // saving it has to cancel that row before going on.
                try {
                    obs.campo(QStringLiteral("Observacao")) = o.valores.value(QStringLiteral("--inclui"));
                    obs.grava();
                } catch (...) {
                    obs.cancela();
                    throw;
                }
                // The number is read from the saved row because the user never types it; it is the
                // value a later --exclui needs.
                saidaCli(QStringLiteral("Sequencia %1").arg(obs.campo(QStringLiteral("Sequencia")).comoInteiro()));
                return SaidaSucesso;
            }
            bool ok = false;
            // Text that is not a number and a number not found give the same message. The search
            // runs only when the text parsed, and it also positions the row that exclui removes.
            const int sequencia = o.valores.value(QStringLiteral("--exclui")).trimmed().toInt(&ok);
            if (!ok || !obs.localiza(QStringLiteral("Sequencia"), {sequencia}))
                throw ErroCli(QStringLiteral("Observação %1 não cadastrada para o produto.")
                                  .arg(o.valores.value(QStringLiteral("--exclui"))),
                              SaidaFalha);
            if (!confirmaExclusaoCli(o.sim, produtos::PerguntaExcluirObservacao))
                return SaidaFalha;
            obs.exclui();
            return SaidaSucesso;
        }
        if (acao == QLatin1String("altera")) {
            if (!pode.alterar)
                throw ErroCli(NaoPermitida, SaidaFalha);
            if (!cadastro.altera())
                return SaidaFalha;
            // Starts from the stored reference, so an alteration that does not mention REFERENCIA
            // saves the product with the one it already had.
            return gravaComCampos(codigo, t.campo(QStringLiteral("REFERENCIA")).comoTexto(), listasLivresNaAlteracao());
        }

        // exclui
        if (!produtos::excluirPermitido(Sessao::global().conexao(), filial, ctx.ModeloNotaFiscal, ctx.NomeEmpresa))
            throw ErroCli(QStringLiteral("Exclusão de produtos não permitida nesta empresa."), SaidaFalha);
        const bool sim = o.sim;
        const QString motivo = o.valores.value(QStringLiteral("--motivo"));
        // The registry asks its questions through two callbacks: one confirms, with --sim passed
        // along to the confirmation helper, and the other supplies the reason. The reason always
        // has a value because --motivo was required at the start. A false result gives the failure
        // code.
        const bool excluido = cadastro.exclui(
            [sim](const QString& pergunta) { return confirmaExclusaoCli(sim, pergunta); },
            [motivo] { return std::optional<QString>(motivo); });
        return excluido ? SaidaSucesso : SaidaFalha;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Includes, alters or removes one markup model of the branch. Arguments are checked completely
// before password 23 is asked. The chosen row is then located, or a new one opened, and the typed
// fields are applied and saved through the markup functions.
int comandoMarkup(const LinhaComando& linha)
{
    static const QString UsoMarkup = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO markup inclui CAMPO=VALOR ...\n"
        "     zenta32-cli --empresa CODIGO markup altera --codigo N CAMPO=VALOR ...\n"
        "     zenta32-cli --empresa CODIGO markup exclui --codigo N --sim");
    // A builder of its own, since usoErrado would add the usage text of the product command.
    const auto erroUso = [](const QString& texto) { return ErroCli(texto + UsoMarkup, SaidaUsoErrado); };
    if (linha.argumentos.isEmpty())
        throw erroUso(QStringLiteral("Informe a ação: inclui, altera ou exclui."));
    if (linha.empresa.isEmpty())
        throw erroUso(QStringLiteral("Informe a empresa com --empresa CODIGO."));
    const QString acao = linha.argumentos.first();
    if (acao != QLatin1String("inclui") && acao != QLatin1String("altera") && acao != QLatin1String("exclui"))
        throw erroUso(QStringLiteral("Ação desconhecida: %1").arg(acao));
    qint64 codigo = 0;
    bool sim = false;
    QList<QPair<DefCampo, QString>> campos;
    const QStringList& a = linha.argumentos;
    for (int i = 1; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        // Options depend on the action: --sim goes only with exclui, --codigo with altera and
        // exclui, and fields with inclui and altera. Any other combination reaches the final else
        // and is refused.
        if (arg == QLatin1String("--sim") && acao == QLatin1String("exclui")) {
            sim = true;
        } else if (arg == QLatin1String("--codigo") && acao != QLatin1String("inclui") && i + 1 < a.size()) {
            bool ok = false;
            codigo = a.at(++i).trimmed().toLongLong(&ok);
            if (!ok || codigo <= 0)
                throw erroUso(QStringLiteral("Código de markup inválido: %1").arg(a.at(i)));
        } else if (arg.contains(QLatin1Char('=')) && acao != QLatin1String("exclui")) {
            const QString nome = arg.section(QLatin1Char('='), 0, 0);
            // The key and the dates are the registry's own.
            for (const char* proprio : {"Filial", "Codigo_Markup", "DtCadastro", "DtManutencao"})
                if (nome.compare(QLatin1String(proprio), Qt::CaseInsensitive) == 0)
                    throw erroUso(QStringLiteral("O campo %1 não pode ser informado.").arg(nome));
            // The whole definition is kept, not just the name, because the column type later
            // decides how the text is converted.
            const DefCampo* achado = nullptr;
            for (const DefCampo& c : tabelaDeclarada(QStringLiteral("MARKUP"))->campos)
                if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                    achado = &c;
            if (!achado)
                throw erroUso(QStringLiteral("Campo desconhecido: %1").arg(nome));
            campos.append({*achado, arg.section(QLatin1Char('='), 1)});
        } else {
            throw erroUso(QStringLiteral("Argumento inesperado para markup %1: %2").arg(acao, arg));
        }
    }
    // Zero marks a missing --codigo, as the scan accepts only positive codes.
    if (acao != QLatin1String("inclui") && codigo == 0)
        throw erroUso(QStringLiteral("Informe o modelo com --codigo N."));
    // The registry's own password: the markup registry is reached from it.
    exigeOperacaoCli(linha, 23);
    const int filial = contexto().FilialAtual;
    try {
        Tabela markup(QStringLiteral("MARKUP"));
        markup.defineFiltro(QStringLiteral("Filial = %1").arg(filial));
        markup.defineFiltrado(true);
        markup.abre();
        // The search happens inside the branch filter, so a model of another branch is not found.
        // It also leaves the table on the row that the removal or the edit below works on.
        if (acao != QLatin1String("inclui") && !markup.localiza(QStringLiteral("Codigo_Markup"), {QVariant(codigo)}))
            throw ErroCli(QStringLiteral("Markup %1 não cadastrado na filial.").arg(codigo), SaidaFalha);
        if (acao == QLatin1String("exclui")) {
            if (!confirmaExclusaoCli(sim, produtos::PerguntaExcluirMarkup))
                return SaidaFalha;
            produtos::excluiMarkup(markup);
            return SaidaSucesso;
        }
        // Both calls receive today's date, because the date columns cannot be typed. Either one
        // leaves the row open for the fields applied next.
        if (acao == QLatin1String("inclui"))
            produtos::novoMarkup(markup, filial, QDate::currentDate());
        else
            produtos::editaMarkup(markup, QDate::currentDate());
        try {
            aplicaCamposLinha(markup, campos);
            produtos::gravaMarkup(markup, acao == QLatin1String("inclui") ? QLatin1Char('I') : QLatin1Char('A'));
        } catch (...) {
            // The edit is cancelled only if the table is still in it, and the original exception
            // then continues unchanged.
            if (markup.editando())
                markup.cancela();
            throw;
        }
        // The code is read from the row because an include never receives it on the command line.
        saidaCli(QStringLiteral("Markup %1 gravado").arg(markup.campo(QStringLiteral("Codigo_Markup")).comoInteiro()));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

}  // namespace zenta

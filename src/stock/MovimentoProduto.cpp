/*
 * Builds and runs the query for the movement lines of a branch's products. The Origens table
 * drives it all: the grid columns, the fields that can order the rows, the select list and the
 * kind of each result come from its entries. sqlMovimento turns the filter into one SqlMovimento,
 * whose FROM, conditions and bound values serve both the rows and the totals, so the two cover the
 * same lines. Callers build that first, then hand it to totaisMovimento, defineMovimento,
 * imprimeMovimento or percorreMovimento. The last two open a query of their own and do not depend
 * on the position of another one.
 */
#include "stock/MovimentoProduto.h"

#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/SqlLocal.h"
#include "print/RelatorioPadronizado.h"
#include "services/ArquivoIni.h"
#include "services/ArquivoLayoutColunas.h"

#include <QDir>

#include <cmath>

namespace zenta::estoque {

namespace {

// Result columns: where each comes from in the statement, and its width on screen.
struct Origem {
    // Name of the result column, also compared without regard to case when an order field is
    // looked up.
    const char* campo;
    const char* titulo;
    int largura;
    const char* tabela;  // whose declared field gives the kind; null: computed
    // SQL text of the column. When a table is given it must be an alias and one bracketed name,
    // because defCampo cuts the declared field's name out of it.
    const char* expressao;
};
// Money arithmetic: each part in ten-thousandths, as the money type holds it, so sums are exact.
#define ZENTA_TOTAL_ITEM                                                                                  \
    "(ROUND(COALESCE(i.[BT_ICMS], 0) * 10000) + ROUND(COALESCE(i.[BI_ICMS], 0) * 10000) + "             \
    "ROUND(COALESCE(i.[BO_ICMS], 0) * 10000))"
// The order here is the order of the select list, the grid and the cells handed out by
// percorreMovimento. Adding or removing an entry also makes colunasRelatorioMovimento pass over
// saved grid layouts, as their column count no longer matches.
const Origem Origens[] = {
    {"Filial", "Filial", 42, "NOTAI", "i.[Filial]"},
    {"Num_Nota", "Nota", 60, "NOTAI", "i.[Num_Nota]"},
    {"Tipo_Nota", "Tipo Nf", 48, "NOTAI", "i.[Tipo_Nota]"},
    {"Cod_Clifor", "Cliente", 60, "NOTAI", "i.[Cod_Clifor]"},
    {"NOME", "Nome", 240, "CLIFOR", "c.[NOME]"},
    {"DT_ENTRADA", "Dt Entrada", 72, "NOTAI", "i.[DT_ENTRADA]"},
    {"DT_EMISSAO", "Dt Emissão", 72, "NOTAS", "n.[Dt_Emissao]"},
    {"Cod_Reduz", "Produto", 60, "NOTAI", "i.[Cod_Reduz]"},
    {"DESCR_PROD", "Descrição", 360, "NOTAI", "i.[DESCR_PROD]"},
    {"TAMANHO", "Tamanho", 54, "NOTAI", "i.[TAMANHO]"},
    {"QUANTIDADE", "Qtd", 60, "NOTAI", "i.[QUANTIDADE]"},
    {"PRECO_UNIT", "Preco Unit", 72, "NOTAI", "i.[PRECO_UNIT]"},
    {"Est_Hist", "Historico", 60, "NOTAS", "n.[Est_Hist]"},
    {"DESCR_HIST", "Desc. Historico", 180, "HISTEST", "h.[DESCR_HIST]"},
    {"Calc_TOTALITEM", "Total Item", 78, nullptr, ZENTA_TOTAL_ITEM " / 10000.0"},
    {"REFERENCIA", "Referência", 120, "ESTPROMA", "e.[REFERENCIA]"},
    {"RefFornec", "Ref. Fornecedor", 120, "ESTPROMA", "e.[RefFornec]"},
    {"MARCA", "Marca", 90, "ESTPROMA", "e.[MARCA]"},
};
// The line's key after the order field, so equal values keep one order and every row has a place.
const char* const ChaveLinha[] = {"i.[Filial]", "i.[Num_Nota]", "i.[Tipo_Nota]", "i.[Cod_Clifor]", "i.[DT_ENTRADA]",
                                  "i.[Num_Item]"};

// Gives the result column its kind and size from the declared table field, except for the two long
// texts and the computed column.
DefCampo defCampo(const Origem& o)
{
    // The query's own widths for the two long texts.
    if (QLatin1String(o.campo) == QLatin1String("NOME"))
        return DefCampo{QLatin1String(o.campo), TipoCampo::Texto, 40};
    if (QLatin1String(o.campo) == QLatin1String("DESCR_PROD"))
        return DefCampo{QLatin1String(o.campo), TipoCampo::Texto, 60};
    if (!o.tabela)
        return DefCampo{QLatin1String(o.campo), TipoCampo::Moeda, 0};
    const DefTabela* t = tabelaDeclarada(QLatin1String(o.tabela));
    const QString expressao = QLatin1String(o.expressao);
    // Takes what stands between the bracket and the last character: "n.[Dt_Emissao]" becomes
    // "Dt_Emissao".
    const QString nome = expressao.mid(expressao.indexOf(QLatin1Char('[')) + 1).chopped(1);
    const DefCampo* d = t ? t->campo(nome) : nullptr;
    // A table or field without a declaration falls back to text of size 0 instead of failing.
    DefCampo r = d ? *d : DefCampo{QString(), TipoCampo::Texto, 0};
    // The result keeps its own name, which may differ from the declared one, as DT_EMISSAO does
    // from Dt_Emissao.
    r.nome = QLatin1String(o.campo);
    return r;
}

// A list of any length as one bound value: the statement never grows with it.
QString condicaoLista(const Conexao& c, const QString& coluna)
{
    // PostgreSQL compares with an array parameter; the other branch unpacks a JSON array through
    // json_each. valorLista must write the matching form.
    if (c.ehPostgres())
        return coluna + QStringLiteral(" = ANY (CAST(? AS bigint[]))");
    return coluna + QStringLiteral(" IN (SELECT value FROM json_each(?))");
}

QVariant valorLista(const Conexao& c, const QList<qint64>& codigos)
{
    QStringList textos;
    textos.reserve(codigos.size());
    for (qint64 n : codigos)
        textos << QString::number(n);
    // Codes 12 and 15 become {12,15} for PostgreSQL and [12,15] otherwise. An empty list gives an
    // empty array, which matches no row.
    const QString corpo = textos.join(QLatin1Char(','));
    return c.ehPostgres() ? QStringLiteral("{%1}").arg(corpo) : QStringLiteral("[%1]").arg(corpo);
}

}  // namespace

const QList<ColunaMovimento>& colunasMovimento()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const QList<ColunaMovimento> r = [] {
        QList<ColunaMovimento> l;
        for (const Origem& o : Origens)
            l.append(ColunaMovimento{o.campo, o.titulo, o.largura});
        return l;
    }();
    return r;
}

ColunasGrade colunasPadraoMovimento()
{
    ColunasGrade r;
    for (const Origem& o : Origens)
        r << ColunaGrade{QLatin1String(o.campo), QString::fromUtf8(o.titulo), o.largura, true, {}};
    return r;
}

ColunasGrade colunasRelatorioMovimento()
{
    // A saved report layout is returned as it is; the filter on visible columns below applies only
    // to the grid's layout.
    if (auto salvas = relatorioPadronizadoSalvo(NomeJanelaMovimento))
        return *salvas;
    ColunasGrade colunas = colunasPadraoMovimento();
    const QString arquivoGrade = ArquivoLayoutColunas::arquivoDoNome(QStringLiteral("ini"), NomeGradeMovimento,
                                                                     QStringLiteral(".ini"));
    // The grid keeps a saved layout only while it still fits its columns.
    if (auto grade = arquivoGrade.isEmpty() ? std::nullopt : ArquivoLayoutColunas::le(arquivoGrade);
        grade && grade->size() == colunas.size())
        colunas = *grade;
    ColunasGrade visiveis;
    for (const ColunaGrade& c : std::as_const(colunas))
        if (c.visivel)
            visiveis << c;
    return visiveis;
}

bool ordenavel(const QString& campo)
{
    // The computed column is in the table, so it has to be refused before the search below would
    // accept it.
    if (campo.compare(QLatin1String("Calc_TOTALITEM"), Qt::CaseInsensitive) == 0)
        return false;
    for (const Origem& o : Origens)
        if (campo.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Empty pieces are skipped, so "12, 15,,20" gives 12, 15 and 20. Reading stops at the first piece
// that is no whole number; the codes before it stay in the result, so callers must look at erro
// first.
ListaCodigos leListaCodigos(const QString& texto)
{
    ListaCodigos r;
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        if (p.isEmpty())
            continue;
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        if (!ok) {
            r.erro = QStringLiteral("'%1' não é um valor inteiro válido").arg(p);
            return r;
        }
        r.codigos << n;
    }
    return r;
}

// Each condition with a placeholder is appended together with its values, in the same order. Keep
// the pairs together, since the values are bound by position.
SqlMovimento sqlMovimento(const Conexao& c, const FiltroMovimento& f)
{
    SqlMovimento r;
    QStringList condicoes{QStringLiteral("i.[Filial] = ?")};
    r.valores << f.filial;
    // Both ends of the range are included. A single valid date sets no condition.
    if (f.de.isValid() && f.ate.isValid()) {
        condicoes << QStringLiteral("i.[DT_ENTRADA] BETWEEN ? AND ?");
        r.valores << f.de.toString(Qt::ISODate) << f.ate.toString(Qt::ISODate);
    }
    for (const auto& [texto, coluna] : {std::pair{&f.historicos, "n.[Est_Hist]"}, std::pair{&f.produtos, "i.[Cod_Reduz]"},
                                        std::pair{&f.clientes, "i.[Cod_Clifor]"}}) {
        // A blank list means no condition, not an empty one.
        if (texto->trimmed().isEmpty())
            continue;
        const ListaCodigos lista = leListaCodigos(*texto);
        if (lista.erro)
            throw ErroBanco(*lista.erro);
        condicoes << condicaoLista(c, QLatin1String(coluna));
        r.valores << valorLista(c, lista.codigos);
    }
    // These texts are compared whole and untrimmed, so a lone space counts as a filter.
    for (const auto& [texto, coluna] : {std::pair{&f.referencia, "e.[REFERENCIA]"}, std::pair{&f.refFornecedor, "e.[RefFornec]"},
                                        std::pair{&f.marca, "e.[MARCA]"}})
        if (!texto->isEmpty()) {
            condicoes << QLatin1String(coluna) + QStringLiteral(" = ?");
            r.valores << *texto;
        }
    // The joins are inner ones: a line without its invoice, customer, product or history row
    // appears neither in the rows nor in the totals.
    r.de = QStringLiteral(
        "FROM {NOTAI} i"
        " JOIN {NOTAS} n ON n.[Filial] = i.[Filial] AND n.[Num_Nota] = i.[Num_Nota] AND n.[Tipo_Nota] = i.[Tipo_Nota]"
        " AND n.[Cod_Clifor] = i.[Cod_Clifor] AND n.[DT_ENTRADA] = i.[DT_ENTRADA]"
        " JOIN {CLIFOR} c ON c.[Filial] = i.[Filial] AND c.[Cod_Clifor] = i.[Cod_Clifor]"
        " JOIN {ESTPROMA} e ON e.[Filial] = i.[Filial] AND e.[Cod_Reduz] = i.[Cod_Reduz]"
        " JOIN {HISTEST} h ON h.[Est_Hist] = n.[Est_Hist]");
    r.onde = condicoes.join(QStringLiteral(" AND "));
    // The entry date stays in force when the requested field is unknown or computed.
    QString ordem = QStringLiteral("i.[DT_ENTRADA]");
    for (const Origem& o : Origens) {
        r.colunas.append({QLatin1String(o.campo), QLatin1String(o.expressao), defCampo(o).tipo, defCampo(o).tamanho});
        // "Total Item" is computed after the query: it leaves the order as it was.
        if (o.tabela && f.ordem.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            ordem = QLatin1String(o.expressao);
    }
    r.ordem << ordem;
    for (const char* k : ChaveLinha)
        r.ordem << QLatin1String(k);
    // Quantities are summed in ten-thousandths, like the values, so 1.5 enters the sum as 15000.
    // COALESCE gives 0 when no line matches.
    r.totais = QStringLiteral("SELECT COALESCE(SUM(ROUND(i.[QUANTIDADE] * 10000)), 0), COALESCE(SUM(" ZENTA_TOTAL_ITEM
                              "), 0) ")
               + r.de + QStringLiteral(" WHERE ") + r.onde;
    return r;
}

void defineMovimento(ConsultaOrdenada& consulta, const SqlMovimento& sql)
{
    consulta.define(sql.colunas, sql.de, sql.onde, sql.valores, sql.ordem);
}

TotaisMovimento totaisMovimento(Conexao& c, const SqlMovimento& sql)
{
    TotaisMovimento t;
    // Takes the same values as the rows, as the totals statement repeats their FROM and WHERE and
    // adds no placeholder.
    auto cmd = c.prepara(sqlDoPrograma(c, sql.totais));
    cmd->ligaTodos(sql.valores);
    if (cmd->proximo()) {
        // The quantity sum is brought back from ten-thousandths: 12345000 becomes 1234.5.
        t.quantidade = cmd->valor(0).toDouble() / 10000.0;
        // The value sum is already in the unit of the money type, so it is rounded to a whole
        // number and not divided.
        t.valor = Moeda::deUnidades(qint64(std::llround(cmd->valor(1).toDouble())));
    }
    return t;
}

QString textoQuantidade(double quantidade)
{
    return QStringLiteral("Quantidade : ") + formataNumero(quantidade, 2, true);
}

QString textoValor(Moeda valor)
{
    return QStringLiteral("Valor : R$ ") + formataNumero(valor.comoReal(), 2, true);
}

QString enderecoAjudaMovimento(const QString& diretorioInstalacao)
{
    QString base = LeValorIni(QDir(diretorioInstalacao).filePath(QStringLiteral("norvex.ini")), QStringLiteral("Ajuda"),
                              QStringLiteral("URL"))
                       .trimmed();
    // An empty base must leave here, or the code below would build a path without an address.
    if (base.isEmpty())
        return {};
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("Help/Faturamento/Hlp_") + NomeJanelaMovimento + QStringLiteral(".html");
}

void imprimeMovimento(const std::shared_ptr<Conexao>& c, const SqlMovimento& sql, const ColunasGrade& colunas)
{
    // A separate query lets the report move through the rows without disturbing a query that a
    // window has open.
    ConsultaOrdenada consulta;
    consulta.defineConexao(c);
    defineMovimento(consulta, sql);
    consulta.abre();
    imprimeRelatorioPadronizado(TituloRelatorioMovimento, consulta, colunas);
}

void percorreMovimento(const std::shared_ptr<Conexao>& c, const SqlMovimento& sql,
                       const std::function<void(const QStringList&)>& linha)
{
    ConsultaOrdenada consulta;
    consulta.defineConexao(c);
    defineMovimento(consulta, sql);
    consulta.abre();
    const int n = consulta.quantidadeCampos();
    for (; !consulta.fim(); consulta.proximo()) {
        // A new list for each row, so the receiver may keep the one it is given.
        QStringList celulas;
        celulas.reserve(n);
        for (int i = 0; i < n; ++i)
            celulas << textoExibido(consulta.campo(i).valor(), consulta.campo(i).tipo());
        linha(celulas);
    }
}

}  // namespace zenta::estoque

/*
 * Composes three fixed-pitch printouts cell by cell in the print engine's page buffer: a sheet for
 * each formula, a sheet of labels and a cost report of samples. Each has a function that sets the
 * page state in the shared Contexto, to be called before the one that prints, and the report goes
 * on reading and moving that state as it writes. The formula list, its range and the password
 * check supply the run of formulas for the sheets. Lookups of a single row go through Leitura,
 * prepared once and run again for each key.
 */
#include "formulas/ImpressosFormula.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/SqlLocal.h"
#include "print/Impressao.h"
#include "services/Validacao.h"

#include <QHash>

#include <algorithm>
#include <QRegularExpression>

namespace zenta::impressosFormula {

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A null number counts as zero, so sums and costs go on without it.
double real(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A stored date as the sheets show it.
QString data(const QVariant& v)
{
    // The first ten characters are the ISO date, so a time stored after them is ignored.
    return formataData(QDate::fromString(texto(v).left(10), Qt::ISODate));
}

// One corner, 78 signs and one corner make the 80 columns of the page.
QString moldura(QChar canto)
{
    return canto + QString(78, QLatin1Char('=')) + canto;
}

// One prepared read of a single row, left reset so no snapshot is held.
class Leitura {
public:
    Leitura(Conexao& c, const QString& sql) : cmd_(c.prepara(sqlDoPrograma(c, sql))) {}

    // The row's values, or nothing.
    std::optional<QVariantList> le(const QVariantList& chave, int colunas)
    {
        cmd_->reinicia();
        cmd_->ligaTodos(chave);
        std::optional<QVariantList> r;
        if (cmd_->proximo()) {
            // The values are copied out here because the reset below gives up the row.
            r.emplace();
            for (int i = 0; i < colunas; ++i)
                r->append(cmd_->valor(i));
        }
        cmd_->reinicia();
        return r;
    }

    // For a query of several rows. The caller then does the resets itself, before binding and
    // after the last row.
    Comando& comando() { return *cmd_; }

private:
    std::unique_ptr<Comando> cmd_;
};

// Page number, page length and width of a report; the current line too when given.
void estadoPagina(int pagina, int linhas, int colunas, std::optional<int> linhaAtual = std::nullopt)
{
    Contexto& ctx = contexto();
    ctx.PaginaAtual = pagina;
    ctx.LinhasPagina = linhas;
    ctx.ColunasPagina = colunas;
    // When no line is given the shared one stays as it was; the formula sheet counts its lines in
    // a variable of its own.
    if (linhaAtual)
        ctx.LinhaAtual = *linhaAtual;
}

}  // namespace

QString sqlListaFormulas()
{
    return QStringLiteral("SELECT FILIAL, FORMULA, COD_CLIFOR, COD_REDUZ, COR, DATACAD FROM \"FORMULA.DB\" ORDER BY FORMULA");
}

// Runs the same query that sqlListaFormulas gives out, so rows and order agree with it; only the
// first two columns are kept.
QList<FormulaDaLista> listaFormulas(Conexao& c)
{
    QList<FormulaDaLista> r;
    auto cmd = c.prepara(traduzSqlLocal(sqlListaFormulas(), c).sql);
    while (cmd->proximo())
        r.append({int(cmd->valor(0).toLongLong()), texto(cmd->valor(1))});
    return r;
}

// The list must be in code order, and the start row must itself lie in the range, or the result is
// empty. Codes compare as text: "100" lies between "10" and "20", while a range from "9" to "10"
// holds nothing. The branch is not compared, so equal codes of several branches all enter.
QList<FormulaDaLista> formulasDaFaixa(const QList<FormulaDaLista>& lista, int inicio, const QString& inicial,
                                      const QString& final)
{
    QList<FormulaDaLista> r;
    // A negative start, such as the -1 of no selected row, begins at the first formula.
    for (qsizetype i = qMax(0, inicio); i < lista.size(); ++i) {
        const QString& codigo = lista.at(i).formula;
        if (codigo < inicial || codigo > final)
            break;
        r.append(lista.at(i));
    }
    return r;
}

// Each formula is looked up in its own branch, and the first protected one ends the search. A null
// or zero `Senha`, or a formula no longer there, counts as unprotected.
bool algumaProtegida(Conexao& c, const QList<FormulaDaLista>& formulas)
{
    Leitura senha(c, QStringLiteral("SELECT [Senha] FROM {FORMULA} WHERE [Filial] = ? AND [Formula] = ?"));
    for (const FormulaDaLista& f : formulas) {
        const auto linha = senha.le({f.filial, f.formula}, 1);
        if (linha && !linha->at(0).isNull() && linha->at(0).toLongLong() != 0)
            return true;
    }
    return false;
}

void preparaFolhaFormula()
{
    estadoPagina(1, 33, 80);
}

void imprimeFolhasFormula(Conexao& c, const QList<FormulaDaLista>& formulas)
{
    // This branch keys products and components only. The header, the items and the customer are
    // read with the formula's own branch, which can be another one.
    const int filial = contexto().FilialAtual;
    Leitura cabecalho(c, QStringLiteral("SELECT [DATACAD], [Cod_Clifor], [Cod_Reduz], [COR], [CodResp], [CodMatizador], "
                                        "[Observacao] FROM {FORMULA} WHERE [Filial] = ? AND [Formula] = ?"));
    Leitura cliente(c, QStringLiteral("SELECT [Nome] FROM {CLIFOR} WHERE [Filial] = ? AND [Cod_Clifor] = ?"));
    Leitura produto(c, QStringLiteral("SELECT [NOME1], [Nivel2], [Classe], [UNID_PAD] FROM {ESTPROMA} "
                                      "WHERE [Filial] = ? AND [Cod_Reduz] = ?"));
    Leitura tecnico(c, QStringLiteral("SELECT [Nome] FROM {RESPTEC} WHERE [Codigo] = ?"));
    Leitura matizador(c, QStringLiteral("SELECT [Nome] FROM {MATIZADOR} WHERE [Codigo] = ?"));
    Leitura itens(c, QStringLiteral("SELECT [Componente], [QUANTIDADE], [Percentual] FROM {FORMULAI} "
                                    "WHERE [Filial] = ? AND [Formula] = ? ORDER BY [OrdComp]"));
    // A missing technician, customer or tinter leaves the name blank and the sheet is still
    // printed, unlike a missing product.
    const auto nome = [](Leitura& leitura, const QVariantList& chave) {
        const auto r = leitura.le(chave, 1);
        return r ? texto(r->at(0)) : QString();
    };

    for (const FormulaDaLista& f : formulas) {
        // The indexes used on `cab` below follow the order of the SELECT, from 0 for DATACAD to 6
        // for Observacao; a column added in the middle would shift them. A formula without a row
        // is skipped without a message.
        const auto cab = cabecalho.le({f.filial, f.formula}, 7);
        if (!cab)
            continue;
        // Looked up before the page is cleared, so a skipped formula sends no page.
        const auto prod = produto.le({filial, cab->at(2)}, 4);
        if (!prod) {
            dialogos().mostra(QStringLiteral("Produto nao cadastrado"));
            continue;
        }
        LimpaPagina();
        const QString dataCad = data(cab->at(0));
        EscreveNaPagina(1, 1, moldura(QLatin1Char('+')));
        EscreveNaPagina(2, 1, QStringLiteral("| FORMULA"));
        EscreveNaPagina(2, 40, QStringLiteral("Data:"));
        EscreveNaPagina(2, 69, dataCad);
        EscreveNaPagina(2, 80, QStringLiteral("|"));
        EscreveNaPagina(3, 1, QStringLiteral("|"));
        EscreveNaPagina(3, 2, QString(78, QLatin1Char('=')));
        EscreveNaPagina(3, 80, QStringLiteral("|"));
        EscreveNaPagina(4, 1, QStringLiteral("| Formula...: ") + f.formula);
        EscreveNaPagina(4, 60, QStringLiteral("Resp.: ") + nome(tecnico, {cab->at(4)}));
        EscreveNaPagina(4, 80, QStringLiteral("|"));
        EscreveNaPagina(5, 1, QStringLiteral("| Dt.Formula: ") + dataCad);
        EscreveNaPagina(5, 60, QStringLiteral("Cor..: ") + texto(cab->at(3)));
        EscreveNaPagina(5, 80, QStringLiteral("|"));
        EscreveNaPagina(6, 1, QStringLiteral("| Cliente...: ") + formata(QStringLiteral("%6.6d"), cab->at(1).toLongLong())
                                  + QStringLiteral(" - ") + nome(cliente, {f.filial, cab->at(1)}));
        EscreveNaPagina(6, 80, QStringLiteral("|"));
        EscreveNaPagina(7, 1, QStringLiteral("| Produto...: ") + formata(QStringLiteral("%6.6d"), cab->at(2).toLongLong())
                                  + QStringLiteral(" - ") + texto(prod->at(0)));
        EscreveNaPagina(7, 80, QStringLiteral("|"));
        EscreveNaPagina(8, 1, QStringLiteral("| Gr/Classe.: ") + formata(QStringLiteral("%2.2d"), texto(prod->at(1)).toInt())
                                  + QStringLiteral(" / ") + texto(prod->at(2)));
        EscreveNaPagina(8, 60, QStringLiteral("Matiz: ") + nome(matizador, {cab->at(5)}));
        EscreveNaPagina(8, 80, QStringLiteral("|"));
        EscreveNaPagina(9, 1, moldura(QLatin1Char('|')));
        EscreveNaPagina(10, 1, QStringLiteral("|"));
        EscreveNaPagina(10, 2, QStringLiteral("GR."));
        EscreveNaPagina(10, 5, QStringLiteral("ITEM"));
        EscreveNaPagina(10, 17, QStringLiteral("QUANT"));
        EscreveNaPagina(10, 23, QStringLiteral("UN."));
        EscreveNaPagina(10, 28, QStringLiteral("DESCRICAO DOS PRODUTOS"));
        EscreveNaPagina(10, 76, QStringLiteral("PERC"));
        EscreveNaPagina(10, 80, QStringLiteral("|"));
        EscreveNaPagina(11, 1, moldura(QLatin1Char('+')));

        struct Item {
            QVariant componente;
            double quantidade, percentual;
        };
        // The items are all read and the command reset before any component is looked up, so the
        // item query is not left open while a message is shown.
        QList<Item> lidos;
        Comando& cmd = itens.comando();
        cmd.reinicia();
        cmd.ligaTodos({f.filial, f.formula});
        while (cmd.proximo())
            lidos.append({cmd.valor(0), real(cmd.valor(1)), real(cmd.valor(2))});
        cmd.reinicia();

        int linha = 11;
        double total = 0;
        for (const Item& item : std::as_const(lidos)) {
            const auto comp = produto.le({filial, item.componente}, 4);
            if (!comp) {
                dialogos().mostra(QStringLiteral("Componente nao cadastrado"));
                continue;
            }
            ++linha;
            EscreveNaPagina(linha, 2, formata(QStringLiteral("%2.2d"), texto(comp->at(1)).toInt()));
            EscreveNaPagina(linha, 5, formata(QStringLiteral("%5.5d"), item.componente.toLongLong()));
            EscreveNaPagina(linha, 12, formata(QStringLiteral("%9.6n"), item.quantidade));
            EscreveNaPagina(linha, 23, texto(comp->at(3)));
            // Cut to 45 characters, the name ends at column 72, clear of the percentage at 74.
            EscreveNaPagina(linha, 28, texto(comp->at(0)).left(45));
            EscreveNaPagina(linha, 74, formata(QStringLiteral("%6.2n"), item.percentual));
            // Only printed items count, so a missing component's quantity is not in the total
            // weight.
            total += item.quantidade;
        }
        linha += 2;
        EscreveNaPagina(linha, 1, QStringLiteral("Observ. Da Formula:"));
        // The pair comes first in the pattern so that "\r\n" is one break and not two.
        static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
        const QString observacao = texto(cab->at(6));
        if (!observacao.isEmpty()) {
            for (const QString& linhaNota : observacao.split(quebra)) {
                qsizetype inicio = 0;
                // Cuts a note line into pieces of 80 columns: 170 characters take three lines, of
                // 80, 80 and 10. The test comes last so that an empty line still prints as a blank
                // one.
                do {
                    EscreveNaPagina(++linha, 1, linhaNota.mid(inicio, 80));
                    inicio += 80;
                } while (inicio < linhaNota.size());
            }
        }
        EscreveNaPagina(31, 2, QStringLiteral("PESO TOTAL: ") + formata(QStringLiteral("%9.3n"), total));
        DescarregaPagina();
    }
}

// Half the text's length is taken from 9 to get the margin on each side. "AZUL" gets 7 and 7,
// which makes 18, and two blanks complete the 20. "TINTA" also gets 7 and 7, which makes 21 with
// the blanks, and the format cuts it to 20. From 18 characters on there is no margin, and a text
// longer than 20 loses its end.
QString linhaEtiqueta(const QString& texto)
{
    const int margem = 9 - int(texto.size()) / 2;
    const QString espacos(qMax(0, margem), QLatin1Char(' '));
    const QString celula = formata(QStringLiteral("%-20.20s"), espacos + texto + espacos + QStringLiteral("  "));
    return celula.repeated(4);
}

void preparaEtiquetas()
{
    estadoPagina(1, 37, 80, 99);
}

void imprimeEtiquetas(const QString& linha1, const QString& linha2)
{
    comSaidaAberta([&] {
        LimpaPagina();
        const QString primeira = linhaEtiqueta(linha1);
        const QString segunda = linhaEtiqueta(linha2);
        // The steps between labels are 9, 10 and 9 lines, so a fixed step cannot replace the list.
        // The last second line falls on 36, within the page's 37.
        for (int linha : {7, 16, 26, 35}) {
            EscreveNaPagina(linha, 1, primeira);
            EscreveNaPagina(linha + 1, 1, segunda);
        }
        DescarregaPagina();
    });
}

// Does not fall back on another day's rate, as taxaDolar does. No row gives nothing, but a row
// with a null value gives a rate of zero.
std::optional<double> taxaDolarDoDia(Conexao& c, const QDate& dia)
{
    Leitura valor(c, QStringLiteral("SELECT [VALOR] FROM {VALORES} WHERE [Cod_Moeda] = ? AND [DATA] = ?"));
    const auto r = valor.le({1, paraArmazenar(dia, TipoCampo::Data)}, 1);
    if (!r)
        return std::nullopt;
    return real(r->at(0));
}

void preparaAmostrasParaCias()
{
    estadoPagina(0, 66, 80, 99);
}

TotalAmostras imprimeAmostrasParaCias(Conexao& c, const QDate& de, const QDate& ate, double taxa,
                                      const std::function<void(qint64, qint64)>& andamento)
{
    Contexto& ctx = contexto();
    const int filial = ctx.FilialAtual;
    const qint64 produtos = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA}"))).toLongLong();

    // The period's formulas of the branch with their customer's trade name and quantity, in the
    // order the products are walked.
    struct Amostra {
        QString formula;
        QString fantasia;
        double quantidade = 0;
    };
    // Grouped by product, so that the walk over the products below finds each one's samples
    // without a query of its own. The hash keeps no product order: that comes from the walk, while
    // the order inside each list comes from this query.
    QHash<qint64, QList<Amostra>> amostras;
    {
        // Both end dates are included. A formula without items has a null sum and counts as
        // quantity zero; one without a registered customer has an empty trade name and is dropped
        // later by the "*" test.
        auto cmd = c.prepara(sqlDoPrograma(
            c, QStringLiteral("SELECT f.[Cod_Reduz], f.[Formula], c.[FANTASIA], (SELECT SUM(i.[QUANTIDADE]) FROM {FORMULAI} i "
                              "WHERE i.[Filial] = f.[Filial] AND i.[Formula] = f.[Formula]) FROM {FORMULA} f "
                              "LEFT JOIN {CLIFOR} c ON c.[Filial] = f.[Filial] AND c.[Cod_Clifor] = f.[Cod_Clifor] "
                              "WHERE f.[Filial] = ? AND f.[DataAmostra] BETWEEN ? AND ? ORDER BY f.[Cod_Reduz], f.[Formula]")));
        cmd->ligaTodos({filial, paraArmazenar(de, TipoCampo::Data), paraArmazenar(ate, TipoCampo::Data)});
        while (cmd->proximo())
            amostras[cmd->valor(0).toLongLong()].append({texto(cmd->valor(1)), texto(cmd->valor(2)), real(cmd->valor(3))});
    }

    TotalAmostras r;
    if (andamento)
        andamento(0, produtos);
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Cod_Reduz], [NOME1], [LISTA6] FROM {ESTPROMA} "
                                                         "WHERE [Filial] = ? ORDER BY [Cod_Reduz]")));
    cmd->ligaTodos({filial});
    cmd->lePorPartes(1000);
    qint64 posicao = 0;
    while (cmd->proximo()) {
        ++posicao;
        // Reported before the test below, so products without samples also move the progress.
        if (andamento)
            andamento(posicao, produtos);
        const auto doProduto = amostras.constFind(cmd->valor(0).toLongLong());
        if (doProduto == amostras.constEnd())
            continue;
        const QString nomeProduto = texto(cmd->valor(1));
        const double lista6 = real(cmd->valor(2));
        for (const Amostra& a : *doProduto) {
            if (!a.fantasia.startsWith(QLatin1Char('*')))
                continue;
            // The page sent has LinhasPagina lines: a longer page chosen in the options would
            // leave rows composed past its end and never printed.
            const int linhas = ctx.LinhasPorPagina > 0 ? std::min(ctx.LinhasPorPagina, ctx.LinhasPagina) : ctx.LinhasPagina;
            // With 66 lines the last sample row is 62. The lines kept free leave room for the
            // total, which goes on the line after the last sample.
            if (++ctx.LinhaAtual > linhas - 4) {
                CabecalhoPadrao(QStringLiteral("RELATORIO DE AMOSTRAS PARA AS CIAS"), QString());
                // The column titles go on from the line CabecalhoPadrao leaves in LinhaAtual; the
                // last increment below puts it on the row of the sample at hand.
                ++ctx.LinhaAtual;
                EscreveNaPagina(ctx.LinhaAtual, 1, QStringLiteral("DESCRICAO DO PRODUTO"));
                EscreveNaPagina(ctx.LinhaAtual, 42, QStringLiteral("FORMULA"));
                EscreveNaPagina(ctx.LinhaAtual, 54, QStringLiteral("QUANTID."));
                EscreveNaPagina(ctx.LinhaAtual, 64, QStringLiteral("CUSTO U$"));
                EscreveNaPagina(ctx.LinhaAtual, 73, QStringLiteral("CUSTO R$"));
                ++ctx.LinhaAtual;
                EscreveNaPagina(ctx.LinhaAtual, 1, QString(ctx.ColunasPagina, QLatin1Char('-')));
                ++ctx.LinhaAtual;
            }
            // LISTA6 is taken per thousand of quantity: 12.34 with a quantity of 300 gives 3.702,
            // rounded to 3.70. The local amount starts from that rounded value, so at a rate of 5
            // it is 18.50 and not 18.51, and the two printed columns agree.
            const double u = Arredonda(2, lista6 / 1000.0 * a.quantidade);
            const double reais = Arredonda(2, u * taxa);
            EscreveNaPagina(ctx.LinhaAtual, 1, nomeProduto);
            EscreveNaPagina(ctx.LinhaAtual, 42, a.formula);
            EscreveNaPagina(ctx.LinhaAtual, 53, formata(QStringLiteral("%8.2n"), a.quantidade));
            EscreveNaPagina(ctx.LinhaAtual, 64, formata(QStringLiteral("%8.2n"), u));
            EscreveNaPagina(ctx.LinhaAtual, 73, formata(QStringLiteral("%8.2n"), reais));
            // Adds the rounded amounts, so the total matches the sum of the printed column.
            r.total += Moeda::deReal(reais);
            ++r.linhas;
        }
    }
    ++ctx.LinhaAtual;
    // One column wider to the left than the rows above, so that both end at column 80.
    EscreveNaPagina(ctx.LinhaAtual, 72, formata(QStringLiteral("%9.2n"), r.total.comoReal()));
    DescarregaPagina();
    return r;
}

}  // namespace zenta::impressosFormula

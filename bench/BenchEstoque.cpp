// zenta32-bench-estoque: the stock engine revaluing every month of a big demo beside raw SQL
// reading the same lines in the same order and writing the same columns of the same rows; the
// raw-material write-off of the busiest month beside raw SQL writing the same documents.
#include "bench/Comum.h"
#include "bench/DemoGrande.h"
#include "bench/MedidaMovimento.h"
#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "products/RegrasProduto.h"
#include "stock/BaixaMateriaPrima.h"
#include "stock/SaldoEstoque.h"


#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace zenta;
using namespace zenta::bench;

namespace {

// Fills a statement's text: {T0}, {T1} become the tables as the connection writes them, and {0},
// {1} the quoted columns, both by position in the lists. The ? marks stay for ligaTodos, so values
// never enter the text.
QString sql(Conexao& c, QString texto, const QStringList& tabelas, const QStringList& colunas)
{
    for (int i = 0; i < tabelas.size(); ++i)
        texto.replace(QStringLiteral("{T%1}").arg(i), c.tabelaSql(tabelas.at(i)));
    // The closing brace is part of the searched text, so replacing {1} leaves {10} to {15} alone,
    // which the long line query below depends on.
    for (int i = 0; i < colunas.size(); ++i)
        texto.replace(QStringLiteral("{%1}").arg(i), c.ident(colunas.at(i)));
    return texto;
}

// The months come out as yyyymm text, oldest first. The callers revalue in this order because each
// month opens with the balance of the month before it.
QStringList mesesDoMovimento(Conexao& c, int filial)
{
    QStringList r;
    auto cmd = c.prepara(sql(c, QStringLiteral("SELECT DISTINCT {0} FROM {T0} WHERE {1} = ? ORDER BY {0}"), {"NOTAI"},
                             {"ANO_MES", "Filial"}));
    cmd->ligaTodos({filial});
    while (cmd->proximo())
        r << cmd->valor(0).toString();
    return r;
}

// Every product, size and depot moved in a month gets its balance row, as the product registry
// does when it opens a product; not timed.
void criaSaldosQueFaltam(Conexao& c, int filial)
{
    Transacao unidade(c);
    // The columns {8} and {9} are the line's month and size, copied into the balance's {1} and
    // {3}. A null size is stored as '' and compared as '', so lines with null and with empty size
    // share one row. NOT EXISTS leaves existing balances untouched, and a second run inserts
    // nothing.
    c.executa(sql(c, QStringLiteral("INSERT INTO {T0} ({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}) "
                                    "SELECT DISTINCT l.{0}, l.{8}, l.{2}, COALESCE(l.{9}, ''), l.{4}, 0, 0, 0 FROM {T1} l "
                                    "WHERE l.{0} = ? AND NOT EXISTS (SELECT 1 FROM {T0} s WHERE s.{0} = l.{0} "
                                    "AND s.{1} = l.{8} AND s.{2} = l.{2} AND COALESCE(s.{3}, '') = COALESCE(l.{9}, '') "
                                    "AND s.{4} = l.{4})"),
                  {"SLDPR", "NOTAI"},
                  {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico", "Financeiro", "Dolar", "ANO_MES",
                   "TAMANHO"}),
              {filial});
    unidade.confirma();
}

// The raw side: per product's month, in one transaction, the rows' month-before balances, their
// lines with the header's history in the same order, and the same columns written back.
using Valores = QHash<QString, QPair<double, double>>;

// Identifies a line within one branch. The branch is left out of the key, so a map built with it
// must hold a single branch, as fotografa's does. Both users feed it the same five columns of
// NOTAI, so the texts agree.
QString chaveLinha(const QVariant& nota, const QVariant& tipo, const QVariant& cliFor, const QVariant& data, const QVariant& item)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(nota.toString(), tipo.toString(), cliFor.toString(), data.toString(),
                                                 item.toString());
}

// The engine's results, to be written again by the raw side over stale values: a value written
// over an identical one costs the database nothing, which would flatter the raw side.
Valores fotografa(Conexao& c, int filial)
{
    // Takes the cost and average of each line of the branch, in all months at once. It has to run
    // after the engine and before the averages are made stale again, or the raw side would write
    // back the stale figures.
    Valores r;
    auto cmd = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2}, {3}, {4}, {5}, {6} FROM {T0} WHERE {7} = ?"), {"NOTAI"},
                             {"Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "VLR_CUSTO", "VLR_MEDIO", "Filial"}));
    cmd->ligaTodos({filial});
    while (cmd->proximo())
        r.insert(chaveLinha(cmd->valor(0), cmd->valor(1), cmd->valor(2), cmd->valor(3), cmd->valor(4)),
                 {cmd->valor(5).toDouble(), cmd->valor(6).toDouble()});
    return r;
}

// Returns the number of lines read, not of lines written. The month's balance rows are listed
// first; then each product gets its own transaction, in which every size and depot has its
// balances read, its lines read and both written back.
qint64 revalorizaDireto(Conexao& c, int filial, const QString& anoMes, const QString& anterior,
                        const QHash<qint64, int>& historicos, const Valores& valores)
{
    qint64 linhas = 0;
    // One entry per product with its sizes and depots. Rows 7/A/1, 7/B/1 and 9/''/1 give two
    // entries: product 7 with two pairs and product 9 with one.
    QList<QPair<qint64, QList<QPair<QString, qint64>>>> produtos;
    {
        // The list is read whole and the statement closed with this block, before the first update
        // of the same table.
        auto cmd = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2} FROM {T0} WHERE {3} = ? AND {4} = ? "
                                                   "ORDER BY {0}, COALESCE({1}, ''), {2}"),
                                 {"SLDPR"}, {"Cod_Reduz", "Tamanho", "Cod_Deposi", "Filial", "Ano_Mes"}));
        cmd->ligaTodos({filial, anoMes});
        while (cmd->proximo()) {
            const qint64 codigo = cmd->valor(0).toLongLong();
            // Comparing with the last entry alone is enough because the query is ordered by
            // product; without that order a product could be split over several transactions.
            if (produtos.isEmpty() || produtos.constLast().first != codigo)
                produtos.append(qMakePair(codigo, QList<QPair<QString, qint64>>()));
            produtos.last().second.append({cmd->valor(1).toString(), cmd->valor(2).toLongLong()});
        }
    }
    // COALESCE on both sides lets a null size match an empty one, which a plain = would not do.
    auto saldo = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2} FROM {T0} WHERE {3} = ? AND {4} = ? AND {5} = ? "
                                                 "AND COALESCE({6}, '') = COALESCE(?, '') AND {7} = ?"),
                               {"SLDPR"},
                               {"Medio", "Fisico", "Fisico2", "Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi"}));
    // The LEFT JOIN keeps lines whose header does not exist: they still count as read, and their
    // history, column 10, comes back null. The sort goes by date, then by document and item.
    auto leLinhas = c.prepara(sql(
        c,
        QStringLiteral("SELECT l.{0}, l.{1}, l.{2}, l.{3}, l.{4}, l.{5}, l.{6}, l.{7}, l.{8}, l.{9}, n.{10} FROM {T0} l "
                       "LEFT JOIN {T1} n ON n.{11} = l.{11} AND n.{0} = l.{0} AND n.{1} = l.{1} AND n.{2} = l.{2} "
                       "AND n.{3} = l.{3} WHERE l.{11} = ? AND l.{12} = ? AND l.{13} = ? "
                       "AND COALESCE(l.{14}, '') = COALESCE(?, '') AND l.{15} = ? ORDER BY l.{3}, l.{0}, l.{1}, l.{2}, l.{4}"),
        {"NOTAI", "NOTAS"},
        {"Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "QUANTIDADE", "Quantidade2", "CUSTO_INF",
         "VLR_CUSTO", "VLR_MEDIO", "Est_Hist", "Filial", "ANO_MES", "Cod_Reduz", "TAMANHO", "Cod_Deposi"}));
    // The two new values are bound first, then the branch and the five parts of the line's key;
    // the lists put into escritas follow this order.
    auto gravaLinha = c.prepara(sql(c, QStringLiteral("UPDATE {T0} SET {0} = ?, {1} = ? WHERE {2} = ? AND {3} = ? AND {4} = ? "
                                                      "AND {5} = ? AND {6} = ? AND {7} = ?"),
                                    {"NOTAI"},
                                    {"VLR_CUSTO", "VLR_MEDIO", "Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA",
                                     "Num_Item"}));
    auto gravaSaldo = c.prepara(sql(c, QStringLiteral("UPDATE {T0} SET {0} = ?, {1} = ?, {2} = ? WHERE {3} = ? AND {4} = ? "
                                                      "AND {5} = ? AND COALESCE({6}, '') = COALESCE(?, '') AND {7} = ?"),
                                    {"SLDPR"},
                                    {"Medio", "Fisico", "Fisico2", "Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi"}));
    // Setting the column to itself keeps its value while the database still finds and writes the
    // row, so the raw side pays for this write without working out an average.
    auto gravaCusto = c.prepara(sql(c, QStringLiteral("UPDATE {T0} SET {0} = {0} WHERE {1} = ? AND {2} = ?"), {"ESTPROMA"},
                                    {"CustoMedio", "Filial", "Cod_Reduz"}));
    // Runs a prepared statement again: reset, bind, then step to the end. The reset comes first
    // because the statement still holds the previous execution.
    const auto roda = [](Comando& cmd, const QVariantList& valores) {
        cmd.reinicia();
        cmd.ligaTodos(valores);
        while (cmd.proximo()) {
        }
    };
    // One transaction per product, so all of its sizes and depots are confirmed together.
    for (const auto& [codigo, saldos] : produtos) {
        Transacao unidade(c);
        for (const auto& [tamanho, deposito] : saldos) {
            // The month before opens the row (read as the engine reads it); the row's own values
            // are what goes back.
            double medio = 0, fisico = 0, fisico2 = 0;
            // The later month overwrites the earlier one, so the three variables end with the
            // month's own balance. If the month before has no row, that read changes nothing.
            for (const QString& mes : {anterior, anoMes}) {
                saldo->reinicia();
                saldo->ligaTodos({filial, mes, codigo, tamanho, deposito});
                if (saldo->proximo()) {
                    medio = saldo->valor(0).toDouble();
                    fisico = saldo->valor(1).toDouble();
                    fisico2 = saldo->valor(2).toDouble();
                }
                // Only one row is asked for, so the statement may not have reached its end; the
                // reset finishes the read before gravaSaldo updates the same table.
                saldo->reinicia();
            }
            leLinhas->reinicia();
            leLinhas->ligaTodos({filial, anoMes, codigo, tamanho, deposito});
            // The updates are gathered here and run after the read loop, so NOTAI is not changed
            // while leLinhas is still walking through it.
            QList<QVariantList> escritas;
            while (leLinhas->proximo()) {
                // Counted before the filters below, so skipped lines are included. medeRevaloriza
                // compares this total with the engine's.
                ++linhas;
                // No header, or a header without a history: the line is read but not written.
                if (leLinhas->valor(10).isNull())
                    continue;
                // A history code that is not in the table falls back to 50 and is therefore
                // skipped by the next test.
                const int p = historicos.value(leLinhas->valor(10).toLongLong(), 50);
                if (p == 49 || p == 50)
                    continue;
                // value() would give a pair of zeros for an unknown key. The keys were taken from
                // the same lines, and only VLR_MEDIO was changed since, so each lookup finds its
                // pair.
                const auto v = valores.value(chaveLinha(leLinhas->valor(0), leLinhas->valor(1), leLinhas->valor(2),
                                                        leLinhas->valor(3), leLinhas->valor(4)));
                escritas.append({v.first, v.second, filial, leLinhas->valor(0), leLinhas->valor(1), leLinhas->valor(2),
                                 leLinhas->valor(3), leLinhas->valor(4)});
            }
            for (const QVariantList& e : escritas)
                roda(*gravaLinha, e);
            // Runs once for each balance row, even when no line of it was written. The tail of the
            // list is the row's key, in the order of gravaSaldo's placeholders.
            roda(*gravaSaldo, {medio, fisico, fisico2, filial, anoMes, codigo, tamanho, deposito});
            roda(*gravaCusto, {filial, codigo});
        }
        unidade.confirma();
    }
    return linhas;
}

double soma(Conexao& c, const char* coluna, const char* tabela, int filial)
{
    return c.valorUnico(sql(c, QStringLiteral("SELECT SUM({0}) FROM {T0} WHERE {1} = ?"), {QString::fromLatin1(tabela)},
                            {QString::fromLatin1(coluna), "Filial"}),
                        {filial})
        .toDouble();
}

// History that marks the sales: the engine gets it as a parameter and baixaDireta filters the
// headers by it.
constexpr int kVendas = 51;
// History given to the write-off documents, on both sides.
constexpr int kBaixa = 52;
// Supplier code of the engine's documents. removeDocumentos deletes all type 3 documents of this
// code and the next, so neither may belong to a supplier whose documents should stay.
constexpr int kFornecedorMotor = 999001;
// A second code lets the raw side's documents stand beside the engine's for the same sales, so the
// two sets can be counted apart.
constexpr int kFornecedorDireto = 999002;

// The month with the most sales invoices, as its first and last days.
std::pair<QDate, QDate> mesDeMaisVendas(Conexao& c, int filial)
{
    // The second sort column settles ties: of two months with the same count, the earlier one
    // wins. Invoice numbers are counted once per month, however many lines they have.
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [ANO_MES], COUNT(DISTINCT [Num_Nota]) FROM {NOTAI} "
                                                         "WHERE [Filial] = ? AND [Tipo_Nota] = 1 GROUP BY [ANO_MES] "
                                                         "ORDER BY 2 DESC, 1")));
    cmd->ligaTodos({filial});
    // Without this check the first day would be built from an empty result.
    if (!cmd->proximo())
        throw std::runtime_error("a demonstração não tem vendas");
    // The month "202402" becomes "20240201", hence 2024-02-01; a month later less one day gives
    // 2024-02-29, so month lengths and leap years need no table.
    const QDate inicio = QDate::fromString(cmd->valor(0).toString() + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

// The raw side of the write-off: the branch's formulas and names read once, then per sales invoice
// of the history, in one transaction, its lines read, the earlier document deleted and the new
// header and lines inserted through prepared statements.
qint64 baixaDireta(Conexao& c, int filial, const QDate& de, const QDate& ate, int fornecedor)
{
    // Formula code to its components and percentages, in component order.
    QHash<QString, QList<QPair<qint64, double>>> formulas;
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT f.[Formula], i.[Componente], i.[Percentual] FROM {FORMULA} f "
                                                             "LEFT JOIN {FORMULAI} i ON i.[Filial] = f.[Filial] AND "
                                                             "i.[Formula] = f.[Formula] WHERE f.[Filial] = ? "
                                                             "ORDER BY f.[Formula], i.[OrdComp]")));
        cmd->ligaTodos({filial});
        while (cmd->proximo()) {
            // The subscript creates the entry even when the joined item is null, so a formula
            // without items is known with an empty list and yields no lines.
            auto& itens = formulas[cmd->valor(0).toString()];
            if (!cmd->valor(1).isNull())
                itens.append({cmd->valor(1).toLongLong(), cmd->valor(2).toDouble()});
        }
    }
    // A component that is missing here gets a null description in the new line, since value()
    // returns an empty QVariant.
    QHash<qint64, QVariant> nomes;
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Cod_Reduz], [Nome1] FROM {ESTPROMA} WHERE [Filial] = ?")));
        cmd->ligaTodos({filial});
        while (cmd->proximo())
            nomes.insert(cmd->valor(0).toLongLong(), cmd->valor(1));
    }
    struct Cabecalho {
        QVariant nota, cliFor, data;
    };
    // The headers are all read before the first document is written, since the loop below inserts
    // into the same NOTAS table.
    QList<Cabecalho> cabecalhos;
    {
        // BETWEEN takes in both the first and the last day. The dates go through paraArmazenar so
        // that they are compared in the stored form.
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Num_Nota], [Cod_Clifor], [DT_ENTRADA] FROM {NOTAS} "
                                                             "WHERE [Filial] = ? AND [Tipo_Nota] = 1 AND [DT_ENTRADA] "
                                                             "BETWEEN ? AND ? AND [Est_Hist] = ? ORDER BY [Num_Nota]")));
        cmd->ligaTodos({filial, paraArmazenar(de, TipoCampo::Data), paraArmazenar(ate, TipoCampo::Data), kVendas});
        while (cmd->proximo())
            cabecalhos.append({cmd->valor(0), cmd->valor(1), cmd->valor(2)});
    }
    // The item order of the sale decides the order, and so the numbering, of the lines written
    // from it.
    auto linhas = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [DT_ENTRADA], [FORMULA], [QUANTIDADE] FROM {NOTAI} WHERE "
                                                            "[Filial] = ? AND [Num_Nota] = ? AND [Tipo_Nota] = 1 AND "
                                                            "[Cod_Clifor] = ? AND [DT_ENTRADA] = ? ORDER BY [Num_Item]")));
    // The document type is fixed at 3 in the text, so the sale itself, which is type 1, cannot be
    // hit even though the number and date are the same.
    auto apagaLinhas = c.prepara(sqlDoPrograma(c, QStringLiteral("DELETE FROM {NOTAI} WHERE [Filial] = ? AND [Num_Nota] = ? "
                                                                 "AND [Tipo_Nota] = 3 AND [Cod_Clifor] = ? AND [DT_ENTRADA] = ?")));
    auto apagaCabecalho = c.prepara(sqlDoPrograma(c, QStringLiteral("DELETE FROM {NOTAS} WHERE [Filial] = ? AND [Num_Nota] = ? "
                                                                    "AND [Tipo_Nota] = 3 AND [Cod_Clifor] = ? AND "
                                                                    "[DT_ENTRADA] = ?")));
    auto insereCabecalho = c.prepara(sqlDoPrograma(
        c, QStringLiteral("INSERT INTO {NOTAS} ([Filial], [Num_Nota], [Tipo_Nota], [Cod_Clifor], [DT_ENTRADA], [Est_Hist], "
                          "[SISTEMA], [DT_LANCAM], [DT_EMISSAO], [OBSERVACAO]) VALUES (?, ?, 3, ?, ?, ?, 'E', ?, ?, "
                          "'BAIXA MATERIA PRIMA')")));
    // Type, Parametro and depot are constants in the text; the first four placeholders are the
    // document's key, as in the deletes and the header's insert.
    auto insereLinha = c.prepara(sqlDoPrograma(
        c, QStringLiteral("INSERT INTO {NOTAI} ([Filial], [Num_Nota], [Tipo_Nota], [Cod_Clifor], [DT_ENTRADA], [Num_Item], "
                          "[Cod_Reduz], [DESCR_PROD], [QUANTIDADE], [Parametro], [Cod_Deposi], [DT_LANCAM], [ANO_MES]) "
                          "VALUES (?, ?, 3, ?, ?, ?, ?, ?, ?, 51, 1, ?, ?)")));
    const auto roda = [](Comando& cmd, const QVariantList& valores) {
        cmd.reinicia();
        cmd.ligaTodos(valores);
        while (cmd.proximo()) {
        }
    };
    // Taken once, so a run that passes midnight still stamps one date on all its documents.
    const QVariant hoje = paraArmazenar(QDate::currentDate(), TipoCampo::Data);
    qint64 escritas = 0;
    // Each sale is a transaction of its own: its old document goes and its new one comes in the
    // same commit.
    for (const Cabecalho& cab : cabecalhos) {
        Transacao unidade(c);
        // The sale's lines are copied out before anything is written, because the deletes and
        // inserts below work on the same table.
        QList<QVariantList> vendas;
        linhas->reinicia();
        linhas->ligaTodos({filial, cab.nota, cab.cliFor, cab.data});
        while (linhas->proximo())
            vendas.append({linhas->valor(0), linhas->valor(1), linhas->valor(2)});
        linhas->reinicia();
        // The sale's number and date are kept and its customer is replaced by the given supplier.
        // The order is that of the first four placeholders in all four writing statements.
        const QVariantList chave{filial, cab.nota, fornecedor, cab.data};
        roda(*apagaLinhas, chave);
        roda(*apagaCabecalho, chave);
        // The header is written even if no line of the sale has a known formula; such a document
        // has no lines.
        roda(*insereCabecalho, chave + QVariantList{kBaixa, hoje, cab.data});
        // The number runs on across the sold lines: two of them with three components each give
        // items 1 to 3 and 4 to 6 of one document.
        int item = 1;
        for (const QVariantList& v : vendas) {
            // A sold line whose formula is empty or unknown consumes nothing and adds no line.
            const auto f = formulas.constFind(v.at(1).toString());
            if (f == formulas.constEnd())
                continue;
            // A stored date of 2024-03-15 is cut to 2024-03 and, without the dash, becomes the
            // month 202403.
            const QString anoMes = v.at(0).toString().left(7).remove(QLatin1Char('-'));
            for (const auto& [componente, percentual] : *f) {
                // The percentage applies to the quantity sold: 12.5 percent of 200 writes 25.
                roda(*insereLinha, chave + QVariantList{item++, componente, nomes.value(componente),
                                                        percentual * v.at(2).toDouble() / 100.0, hoje, anoMes});
                ++escritas;
            }
        }
        unidade.confirma();
    }
    return escritas;
}

// Lines and quantity of a supplier's write-off documents.
std::pair<qint64, double> documentos(Conexao& c, int filial, int fornecedor)
{
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT COUNT(*), SUM([QUANTIDADE]) FROM {NOTAI} WHERE [Filial] = ? "
                                                         "AND [Tipo_Nota] = 3 AND [Cod_Clifor] = ?")));
    cmd->ligaTodos({filial, fornecedor});
    // An aggregate without GROUP BY returns one row even when nothing matches: the count is then 0
    // and the null sum converts to 0.
    cmd->proximo();
    return {cmd->valor(0).toLongLong(), cmd->valor(1).toDouble()};
}

void removeDocumentos(Conexao& c, int filial, int fornecedor)
{
    Transacao unidade(c);
    // The lines and the headers go in one transaction. The %1 is filled first, leaving {NOTAI} or
    // {NOTAS} for sqlDoPrograma to resolve.
    for (const char* tabela : {"NOTAI", "NOTAS"})
        c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ? AND [Tipo_Nota] = 3 AND [Cod_Clifor] = ?")
                                       .arg(QLatin1String(tabela))),
                  {filial, fornecedor});
    unidade.confirma();
}

// Runs the engine, the raw side and the engine again over one month, then counts both sets of
// documents, removes them and only after that compares.
void medeBaixa(Conexao& c, int filial)
{
    const auto [de, ate] = mesDeMaisVendas(c, filial);
    // Leftovers of an interrupted run would turn the first timing into a replacement and enter the
    // counts.
    for (int fornecedor : {kFornecedorMotor, kFornecedorDireto})
        removeDocumentos(c, filial, fornecedor);
    // SQLite only: the log is moved into the database file and emptied, so the timed run does not
    // start with pages left by the steps before it.
    if (!c.ehPostgres())
        c.executa(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    progresso(QStringLiteral("baixa de %1 a %2...").arg(de.toString(Qt::ISODate), ate.toString(Qt::ISODate)));
    estoque::ParametrosBaixa p;
    p.dataInicial = de;
    p.dataFinal = ate;
    p.historicoVenda = kVendas;
    p.historicoBaixa = kBaixa;
    p.fornecedor = kFornecedorMotor;
    estoque::ResultadoBaixa r;
    const double nosso = segundos([&] { r = estoque::baixaMateriaPrima(c, p); });
    qint64 diretas = 0;
    const double direto = segundos([&] { diretas = baixaDireta(c, filial, de, ate, kFornecedorDireto); });
    // Again over the documents just written: what a second run of the month costs.
    estoque::ResultadoBaixa de_novo;
    const double substitui = segundos([&] { de_novo = estoque::baixaMateriaPrima(c, p); });

    // Read after the second engine run, so a count equal to r.linhas also shows that the run
    // replaced its documents and did not add to them.
    const auto motor = documentos(c, filial, kFornecedorMotor);
    const auto raw = documentos(c, filial, kFornecedorDireto);
    // The removal comes before the comparison, which may throw: the demo is left without these
    // documents even when the sides differ.
    for (int fornecedor : {kFornecedorMotor, kFornecedorDireto})
        removeDocumentos(c, filial, fornecedor);
    // Line counts must match exactly. The quantities may differ by one millionth of the raw total,
    // so 50000 allows 0.05; totals below 1 are held to 0.000001, which absorbs sums added in
    // another order.
    if (r.desfeitas != 0 || de_novo.linhas != r.linhas || motor.first != r.linhas || raw.first != diretas
        || motor.first != raw.first || qAbs(motor.second - raw.second) > 1e-6 * qMax(1.0, qAbs(raw.second)))
        throw std::runtime_error(QStringLiteral("os dois lados gravaram documentos diferentes (%1 x %2 linhas, %3 x %4)")
                                     .arg(motor.first)
                                     .arg(raw.first)
                                     .arg(motor.second, 0, 'f', 4)
                                     .arg(raw.second, 0, 'f', 4)
                                     .toStdString());
    std::printf("baixa: motor %.2f s (%d notas, %lld linhas, %.0f linhas/s), SQL direto %.2f s (%.0f linhas/s)\n", nosso,
                r.notas, static_cast<long long>(r.linhas), double(r.linhas) / nosso, direto, double(diretas) / direto);
    // Raw time over engine time: 4 s against 2 s prints 2.00, so more than 1 means the engine was
    // faster.
    std::printf("ratio baixa %.2f\n", direto / nosso);
    std::printf("baixa de novo (substituindo): motor %.2f s (%.0f linhas/s)\n", substitui, double(r.linhas) / substitui);
}

// The product registry's movement check for products without lines (codes past the last one):
// the check beside raw SQL making the same seeks, prepared once, in the same run.
void medeVerificaMovimento(Conexao& c)
{
    // The highest code over all branches; an empty table gives null and so 0. The codes tried run
    // from this one plus 1 to plus 2000, and the warm-up uses the next one after them.
    const qint64 ultimo = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT MAX([Cod_Reduz]) FROM {NOTAI}"))).toLongLong();
    constexpr int vezes = 2000;
    // The first use brings the table's indexes up to its declaration: not part of a check.
    produtos::temMovimento(c, ultimo + vezes + 1);
    progresso(QStringLiteral("movimento-cadastro: %1 produtos sem linhas...").arg(vezes));
    int achados = 0;
    const double nosso = segundos([&] {
        for (int i = 1; i <= vezes; ++i)
            achados += produtos::temMovimento(c, ultimo + i) ? 1 : 0;
    });
    // Steps from one branch to the next one that has lines, so the product lookup always gets a
    // branch to seek with.
    auto proxima = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT MIN([Filial]) FROM {NOTAI} WHERE [Filial] > ?")));
    auto linha = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT 1 FROM {NOTAI} WHERE [Filial] = ? AND [Cod_Reduz] = ? LIMIT 1")));
    int diretos = 0;
    const double direto = segundos([&] {
        for (int i = 1; i <= vezes; ++i) {
            // Lower than any 32-bit branch number, so the first step finds the lowest branch.
            qint64 filial = std::numeric_limits<qint32>::min();
            // With lines in branches 1 and 2 a product costs five seeks: branch 1 and its product,
            // branch 2 and its product, then the step that finds no further branch.
            for (;;) {
                proxima->reinicia();
                proxima->ligaTodos({filial});
                // MIN over no rows still returns a row, holding null; that null is what normally
                // ends the loop.
                if (!proxima->proximo() || proxima->valor(0).isNull())
                    break;
                filial = proxima->valor(0).toLongLong();
                linha->reinicia();
                linha->ligaTodos({filial, ultimo + i});
                if (linha->proximo()) {
                    ++diretos;
                    break;
                }
            }
        }
    });
    // A hit on either side would mean that the code had lines and the loops stopped early, so the
    // times would not be those of a full check.
    if (achados != 0 || diretos != 0)
        throw std::runtime_error("um produto sem linhas teve movimento");
    // Seconds for all the products become microseconds for one: 0.1 s over 2000 is 50 us.
    std::printf("movimento-cadastro: verificação %.1f us por produto, SQL direto %.1f us\n", nosso / vezes * 1e6,
                direto / vezes * 1e6);
    std::printf("ratio movimento-cadastro %.2f\n", direto / nosso);
}

// Times the engine twice, over stale and then over settled averages, keeps its results, makes the
// averages stale again and has the raw side write those results back. Line counts and column sums
// must agree before a time is printed.
void medeRevaloriza(Conexao& c, int filial)
{
    const QStringList meses = mesesDoMovimento(c, filial);
    progresso(QStringLiteral("%1 meses; criando os saldos que faltam...").arg(meses.size()));
    criaSaldosQueFaltam(c, filial);
    // Every run starts from lines whose averages are stale, so the engine writes each line it
    // values, as the raw side does. A stale value stored in the same room as the new one: a
    // zero takes none in the file, and filling it in would move rows, which is not what is
    // measured here.
    c.executa(sql(c, QStringLiteral("UPDATE {T0} SET {0} = 0.5 WHERE {1} = ?"), {"NOTAI"}, {"VLR_MEDIO", "Filial"}), {filial});
    if (!c.ehPostgres())
        c.executa(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    qint64 linhas = 0;
    const double nosso = segundos([&] {
        for (const QString& anoMes : meses) {
            // The engine is given the month first: 202403 is passed as 032024.
            const estoque::Recalculo r = estoque::RecalculaSaldoCustoMedio(
                c, anoMes.mid(4, 2) + anoMes.left(4), 0, std::numeric_limits<int>::max());
            linhas += r.linhas;
        }
    });
    // Again, with every value already right: what a month costs when little moved since.
    const double repetido = segundos([&] {
        for (const QString& anoMes : meses)
            estoque::RecalculaSaldoCustoMedio(c, anoMes.mid(4, 2) + anoMes.left(4), 0, std::numeric_limits<int>::max());
    });
    // Both sums are kept before the raw side writes the same columns; they are what its result is
    // checked against.
    const double medio = soma(c, "Medio", "SLDPR", filial);
    const double custo = soma(c, "VLR_CUSTO", "NOTAI", filial);

    // Loaded outside the timing and handed to every month's call, which only looks histories up in
    // memory.
    QHash<qint64, int> historicos;
    {
        auto cmd = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1} FROM {T0}"), {"HISTEST"}, {"Est_Hist", "Param_Hist"}));
        while (cmd->proximo())
            historicos.insert(cmd->valor(0).toLongLong(), int(cmd->valor(1).toLongLong()));
    }
    // Must come before the next statement, which overwrites the averages that are saved here.
    const Valores valores = fotografa(c, filial);
    c.executa(sql(c, QStringLiteral("UPDATE {T0} SET {0} = 0.5 WHERE {1} = ?"), {"NOTAI"}, {"VLR_MEDIO", "Filial"}), {filial});
    // Gives the raw side the same emptied log that the engine started with.
    if (!c.ehPostgres())
        c.executa(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    qint64 linhasDiretas = 0;
    const double direto = segundos([&] {
        for (const QString& anoMes : meses)
            linhasDiretas += revalorizaDireto(c, filial, anoMes, estoque::periodoAnterior(anoMes), historicos, valores);
    });
    // Different line totals would make the lines per second and the ratio compare unequal work.
    if (linhasDiretas != linhas)
        throw std::runtime_error(QStringLiteral("os dois lados leram linhas diferentes (%1 x %2)")
                                     .arg(linhas)
                                     .arg(linhasDiretas)
                                     .toStdString());
    if (qAbs(soma(c, "Medio", "SLDPR", filial) - medio) > 0.01 || qAbs(soma(c, "VLR_CUSTO", "NOTAI", filial) - custo) > 0.01)
        throw std::runtime_error("os dois lados gravaram valores diferentes");
    std::printf("revaloriza: motor %.2f s (%.0f linhas/s), SQL direto %.2f s (%lld linhas, %lld meses)\n", nosso,
                double(linhas) / nosso, direto, static_cast<long long>(linhas), static_cast<long long>(meses.size()));
    std::printf("ratio revaloriza %.2f\n", direto / nosso);
    // The repeated run goes over the same months, so its rate uses the line count of the first
    // one.
    std::printf("revaloriza sem mudanças: motor %.2f s (%.0f linhas/s)\n", repetido, double(linhas) / repetido);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Revalorização do estoque e baixa de matéria-prima: o programa x SQL direto"));
    p.addHelpOption();
    p.addOption({QStringLiteral("instalacao"), QStringLiteral("Instalação de demonstração \"grande\" (criada se vazia)."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("Banco PostgreSQL da instalação criada (conninfo)."),
                 QStringLiteral("CONNINFO")});
    // The one list of names: it supplies the default, the help text and the check below. A new
    // measure needs its name here as well as its call.
    const QStringList todas{QStringLiteral("revaloriza"), QStringLiteral("baixa"), QStringLiteral("movimento-cadastro"),
                            QStringLiteral("movimento"), QStringLiteral("ficha"), QStringLiteral("entradas")};
    p.addOption({QStringLiteral("medidas"), QStringLiteral("Medidas: %1 (padrão todas).").arg(todas.join(QStringLiteral(", "))),
                 QStringLiteral("LISTA"), todas.join(QLatin1Char(','))});
    // Ends the program by itself for --help and for unknown options.
    p.process(app);
    try {
        // Checked before the installation is opened, so a mistyped name fails before a big demo
        // may have to be created. An empty list splits into one empty name and is refused too.
        for (const QString& medida : p.value(QStringLiteral("medidas")).split(QLatin1Char(',')))
            if (!todas.contains(medida))
                throw std::runtime_error(QStringLiteral("medida desconhecida: %1 (há %2)")
                                             .arg(medida, todas.join(QStringLiteral(", ")))
                                             .toStdString());
        abreDemoGrande(p.value(QStringLiteral("instalacao")), p.value(QStringLiteral("postgres")));
        const int filial = contexto().FilialAtual;
        // The shared pointer is held to the end of the block, so the reference c stays valid; some
        // measures take the pointer itself.
        std::shared_ptr<Conexao> con = Sessao::global().conexao();
        Conexao& c = *con;
        const QStringList medidas = p.value(QStringLiteral("medidas")).split(QLatin1Char(','));
        // The measures run in the order written here, whatever their order in the option.
        if (medidas.contains(QLatin1String("revaloriza")))
            medeRevaloriza(c, filial);
        if (medidas.contains(QLatin1String("baixa")))
            medeBaixa(c, filial);
        if (medidas.contains(QLatin1String("movimento-cadastro")))
            medeVerificaMovimento(c);
        if (medidas.contains(QLatin1String("movimento")))
            medeConsultaMovimento(con, filial);
        if (medidas.contains(QLatin1String("ficha")))
            medeFicha(con, filial);
        if (medidas.contains(QLatin1String("entradas")))
            medeEntradas(c, filial);
    } catch (const std::exception& e) {
        // Errors and disagreements between the two sides both end here, with exit code 1, so a
        // script can tell a failed run from a measured one.
        std::fprintf(stderr, "zenta32-bench-estoque: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Times three tasks of the stock program, namely the movement query, a product's stock card and
 * the list of a product's entries, against plain SQL on the same connection. Each keeps the best
 * round of both sides, throws if the sides disagree on what they read, and then prints a ratio
 * through imprime. The card and the entries pick the product with the most lines, so the load is
 * the heaviest the branch offers. The card measure also changes the branch's processing date for
 * its duration and puts it back on leaving.
 */
#include "bench/MedidaMovimento.h"

#include "bench/Comum.h"
#include "core/Contexto.h"
#include "data/ConsultaOrdenada.h"
#include "data/Layouts.h"
#include "data/SqlLocal.h"
#include "products/PaginasProduto.h"
#include "stock/FichaEstoque.h"
#include "stock/MovimentoProduto.h"
#include "stock/SaldoEstoque.h"
#include "toolkit/ModeloGrade.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <cstdio>
#include <stdexcept>

namespace zenta::bench {

namespace {

constexpr int kTela = 40;  // rows the window shows
// A base figure: the movement query runs 3 rounds, the entries 9 and the card 30.
constexpr int kRodadas = 3;

// What each side read, to check they read the same rows.
struct Lido {
    qint64 linhas = 0;
    qint64 somaNotas = 0;
    // Equal row counts could hide different rows, so the note numbers are summed too.
    bool operator==(const Lido& o) const { return linhas == o.linhas && somaNotas == o.somaNotas; }
};

// Rows of the grid as the view paints them: every column's text.
Lido leTela(ModeloGrade& m, int primeira, int quantas)
{
    Lido l;
    // The range is cut at rowCount(), so asking for one row at rowCount() - 1 reads just the last
    // row.
    for (int n = primeira; n < primeira + quantas && n < m.rowCount(); ++n) {
        for (int col = 0; col < m.columnCount(); ++col)
            m.data(m.index(n, col));
        l.somaNotas += m.valor(n, QStringLiteral("Num_Nota")).toLongLong();
        ++l.linhas;
    }
    return l;
}

// The raw side: the statement's rows read value by value.
Lido leDireto(Conexao& c, const QString& sql, const QVariantList& valores)
{
    Lido l;
    auto cmd = c.prepara(sql);
    cmd->ligaTodos(valores);
    const int colunas = cmd->colunas();
    while (cmd->proximo()) {
        // The values are thrown away, but fetching them keeps the cost of reading every column in
        // the raw time.
        for (int i = 0; i < colunas; ++i)
            cmd->valor(i);
        // The sum takes the second column, so a statement compared through somaNotas must select
        // the note number there. One-column statements, such as the processing dates, skip it;
        // callers that use only linhas may have anything in that place.
        if (colunas > 1)
            l.somaNotas += cmd->valor(1).toLongLong();
        ++l.linhas;
    }
    return l;
}

// The raw statements of a query: the totals, and its rows in order (descending for the end).
struct Direto {
    // All three statements run with the same valores, so each must take the same parameters in the
    // same order.
    QString totais, linhas, ultima;
    QVariantList valores;
};
Direto direto(Conexao& c, const estoque::SqlMovimento& s)
{
    QStringList colunas, ordem, inversa;
    for (const auto& col : s.colunas)
        colunas << col.expressao;
    // Each order term is translated once and kept in both directions. The ORDER BY is then
    // appended outside sqlDoPrograma, so the terms are not translated a second time.
    for (const QString& o : s.ordem) {
        const QString e = sqlDoPrograma(c, o);
        ordem << e + c.direcaoOrdem(false);
        inversa << e + c.direcaoOrdem(true);
    }
    const QString base = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(' ') + s.de
                         + QStringLiteral(" WHERE ") + s.onde;
    // The last row is fetched as the first of the reversed order: for notes 1 to 5, descending
    // with LIMIT 1 gives 5 without reading the others. This matches the grid's last row only if
    // the order terms leave no ties.
    return {sqlDoPrograma(c, s.totais),
            sqlDoPrograma(c, base) + QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "))
                + QStringLiteral(" LIMIT %1").arg(kTela),
            sqlDoPrograma(c, base) + QStringLiteral(" ORDER BY ") + inversa.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 1"),
            s.valores};
}

// The ratio here is raw time over program time, the inverse of medeGrade: 0.020 s raw against
// 0.040 s in the program prints 0.50, and higher is better.
void imprime(const char* nome, double nosso, double raw, const QString& detalhe)
{
    std::printf("%s: programa %.3f s, SQL direto %.3f s%s\n", nome, nosso, raw, qPrintable(detalhe));
    std::printf("ratio %s %.2f\n", nome, raw / nosso);
    std::fflush(stdout);
}

}  // namespace

void medeConsultaMovimento(const std::shared_ptr<Conexao>& conexao, int filial)
{
    // Created before any work so that the peak it reports at the end covers the whole measure.
    const PicoMemoriaPropria memoria;
    Conexao& c = *conexao;
    // The indexes mean the same in all these arrays and in nomes below: 0 the query in date order,
    // 1 the last row, 2 the query in name order.
    double melhor[3] = {1e300, 1e300, 1e300}, melhorDireto[3] = {1e300, 1e300, 1e300};
    Lido nossos[3], diretos[3];
    qint64 linhas = 0;
    double contagem = 0;
    for (int rodada = 1; rodada <= kRodadas; ++rodada) {
        progresso(QStringLiteral("movimento, rodada %1...").arg(rodada));
        // The order is left at its default for the first query, while the raw side asks for
        // DT_ENTRADA explicitly. The two must mean the same order, or the first screens differ and
        // the check throws.
        estoque::FiltroMovimento f;
        f.filial = filial;
        ConsultaOrdenada q;
        q.defineConexao(conexao);
        ModeloGrade m;
        m.defineColunas(estoque::colunasPadraoMovimento());
        // The model is attached once, before the query has any SQL; the lambda below closes,
        // redefines and reopens the same query under it.
        m.defineConjunto(&q);
        // "Consultar", as the window runs it: the totals, the query opened, the first screen.
        const auto consulta = [&] {
            const estoque::SqlMovimento sql = estoque::sqlMovimento(c, f);
            estoque::totaisMovimento(c, sql);
            // On the second call of a round the query is still open with the previous SQL, so it
            // is closed before being redefined.
            q.fecha();
            estoque::defineMovimento(q, sql);
            q.abre();
            return leTela(m, 0, kTela);
        };
        melhor[0] = std::min(melhor[0], segundos([&] { nossos[0] = consulta(); }));
        // The last row can only be asked for once the count is complete. This wait is reported
        // apart and stays out of the three timings.
        contagem = aguarda([&] { return m.contagemCompleta(); });
        linhas = m.rowCount();
        melhor[1] = std::min(melhor[1], segundos([&] { nossos[1] = leTela(m, m.rowCount() - 1, 1); }));
        // The lambda holds f by reference, so this change alone makes the next call run in name
        // order.
        f.ordem = QStringLiteral("NOME");
        melhor[2] = std::min(melhor[2], segundos([&] { nossos[2] = consulta(); }));
        // Background work of this round ends before the raw side runs.
        aguarda([&] { return m.contagemCompleta(); });
        m.defineConjunto(nullptr);

        f.ordem = QStringLiteral("DT_ENTRADA");
        // The raw SQL is built before the clock starts, whereas the program's time includes
        // building its own.
        const Direto porData = direto(c, estoque::sqlMovimento(c, f));
        f.ordem = QStringLiteral("NOME");
        const Direto porNome = direto(c, estoque::sqlMovimento(c, f));
        melhorDireto[0] = std::min(melhorDireto[0], segundos([&] {
                                       // The totals are read and dropped, to match the
                                       // totaisMovimento call in the program's query.
                                       c.valorUnico(porData.totais, porData.valores);
                                       diretos[0] = leDireto(c, porData.linhas, porData.valores);
                                   }));
        // Compared with the grid's jump to its last row, which also reads a single row.
        melhorDireto[1] = std::min(melhorDireto[1], segundos([&] { diretos[1] = leDireto(c, porData.ultima, porData.valores); }));
        melhorDireto[2] = std::min(melhorDireto[2], segundos([&] {
                                       c.valorUnico(porNome.totais, porNome.valores);
                                       diretos[2] = leDireto(c, porNome.linhas, porNome.valores);
                                   }));
    }
    const char* nomes[] = {"movimento-consulta", "movimento-ultima", "movimento-nome"};
    for (int i = 0; i < 3; ++i) {
        // The check uses the rows of the last round and comes before any figure of this step is
        // printed.
        if (!(nossos[i] == diretos[i]))
            throw std::runtime_error(QStringLiteral("%1: os dois lados leram linhas diferentes (%2 x %3)")
                                         .arg(QLatin1String(nomes[i]))
                                         .arg(nossos[i].linhas)
                                         .arg(diretos[i].linhas)
                                         .toStdString());
        // Only the first step carries the row count and the background time; both are from the
        // last round.
        imprime(nomes[i], melhor[i], melhorDireto[i],
                i == 0 ? QStringLiteral(" (%1 linhas; contagem em segundo plano %2 s)").arg(linhas).arg(contagem, 0, 'f', 2)
                       : QString());
    }
    std::printf("pico de memória própria (RssAnon): %lld kB; VmHWM, com as páginas mapeadas do banco: %s\n",
                static_cast<long long>(memoria.kb()), qPrintable(picoMemoria()));
}

void medeFicha(const std::shared_ptr<Conexao>& conexao, int filial)
{
    const PicoMemoriaPropria memoria;
    Conexao& c = *conexao;
    // Demos made before the order tables existed get them empty.
    for (const char* tabela : {"PDCPI", "PDCPS"})
        c.ajustaTabela(*tabelaDeclarada(QLatin1String(tabela)));
    qint64 produto = 0;
    QString anoMes;
    {
        // Picks the product and month with the most lines. Ties go to the lowest product and then
        // the earliest month, so repeated runs on the same data measure the same card.
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Cod_Reduz], [ANO_MES], COUNT(*) FROM {NOTAI} WHERE [Filial] = ? "
                                                             "GROUP BY [Cod_Reduz], [ANO_MES] ORDER BY COUNT(*) DESC, "
                                                             "[Cod_Reduz], [ANO_MES] LIMIT 1")));
        cmd->ligaTodos({filial});
        if (!cmd->proximo())
            throw std::runtime_error("ficha: a filial não tem movimento");
        produto = cmd->valor(0).toLongLong();
        anoMes = cmd->valor(1).toString();
    }
    // The month's stored figures: a processing date after it keeps the card from recalculating.
    const QVariant processamento = c.valorUnico(
        sqlDoPrograma(c, QStringLiteral("SELECT [DataProces] FROM {FILIAL} WHERE [Filial] = ?")), {filial});
    c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {FILIAL} SET [DataProces] = ? WHERE [Filial] = ?")),
              {QDate(9999, 12, 1).toString(Qt::ISODate), filial});
    // The guard runs on a normal return and also when an exception unwinds, such as the row
    // mismatch further down. It is set after the update, so a failed update leaves nothing to
    // restore.
    const auto restaura = qScopeGuard([&] {
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {FILIAL} SET [DataProces] = ? WHERE [Filial] = ?")),
                  {processamento, filial});
    });

    estoque::ParametrosFicha p;
    p.filial = filial;
    p.modelo = contexto().ModeloNotaFiscal;
    p.produto = produto;
    // Turns year and month round for the card: 202403 becomes 032024. The raw statements keep
    // using anoMes as stored.
    p.mesAno = anoMes.mid(4, 2) + anoMes.left(4);
    p.depositoInicial = p.depositoFinal = 0;  // every depot
    progresso(QStringLiteral("ficha: produto %1, %2...").arg(produto).arg(p.mesAno));

    // The processing dates the card checks first, where the installation keeps them.
    QStringList datas{sqlDoPrograma(c, QStringLiteral("SELECT [DataProces] FROM {FILIAL} WHERE [Filial] = ?"))};
    // The second date is read only where its table exists. Both statements take the branch as
    // their one parameter, so the loop below can run them alike.
    if (c.tabelaExiste(QStringLiteral("ESTOQCFG")))
        datas << sqlDoPrograma(c, QStringLiteral("SELECT [Data] FROM {ESTOQCFG} WHERE [Filial] = ?"));
    double melhor = 1e300, melhorDireto = 1e300;
    qint64 nossas = 0, diretas = 0;
    // A card takes milliseconds: the best of many rounds.
    for (int rodada = 1; rodada <= 10 * kRodadas; ++rodada) {
        melhor = std::min(melhor, segundos([&] {
                              estoque::FichaEstoque ficha(conexao, p);
                              if (!ficha.inicia())
                                  throw std::runtime_error("ficha: mês sem acesso");
                              // Reset inside the timed call because it runs in each round;
                              // otherwise the sum would grow with the rounds and no longer match
                              // diretas.
                              nossas = 0;
                              // The card hands over its lines page by page, and the sizes are
                              // added until it reports the end.
                              while (!ficha.terminou())
                                  nossas += ficha.proximaPagina().size();
                              // Part of the timed work, with the PDCPI statement as its
                              // counterpart on the raw side.
                              ficha.pedidosEmAberto();
                          }));
        // Repeats the card's reads as plain statements: processing dates, cost lists, the balance
        // of the previous period, the month's lines and the orders. Only the month's lines are
        // counted. Unlike in the movement measure, building the SQL text is inside the timing
        // here.
        melhorDireto = std::min(melhorDireto, segundos([&] {
            const QString anterior = estoque::periodoAnterior(anoMes);
            for (const QString& data : datas)
                leDireto(c, data, {filial});
            leDireto(c, sqlDoPrograma(c, QStringLiteral("SELECT [LISTA1], [LISTA2], [LISTA3], [LISTA4], [LISTA5], [LISTA6], "
                                                        "[ULTIMOCUST] FROM {ESTPROMA} WHERE [Filial] = ? AND [Cod_Reduz] = ?")),
                     {filial, produto});
            leDireto(c, sqlDoPrograma(c, QStringLiteral("SELECT SUM([Fisico]), SUM([Fisico2]), SUM([Medio]) FROM {SLDPR} WHERE "
                                                        "[Filial] = ? AND [Ano_Mes] = ? AND [Cod_Reduz] = ?")),
                     {filial, anterior, produto});
            // The joins are LEFT, so a line without its note, history or client still counts.
            // COALESCE sorts a missing size together with the empty one.
            diretas = leDireto(c, sqlDoPrograma(c, QStringLiteral(
                "SELECT i.[DT_ENTRADA], i.[Num_Nota], i.[Tipo_Nota], i.[Cod_Clifor], i.[QUANTIDADE], i.[Quantidade2], "
                "i.[VLR_MEDIO], i.[BT_ICMS], i.[BI_ICMS], i.[BO_ICMS], n.[Filial], n.[Est_Hist], h.[Param_Hist], c.[NOME], "
                "n.[COMPLNATOP] FROM {NOTAI} i "
                "LEFT JOIN {NOTAS} n ON n.[Filial] = i.[Filial] AND n.[Num_Nota] = i.[Num_Nota] AND n.[Tipo_Nota] = i.[Tipo_Nota] "
                "AND n.[Cod_Clifor] = i.[Cod_Clifor] AND n.[DT_ENTRADA] = i.[DT_ENTRADA] "
                "LEFT JOIN {HISTEST} h ON h.[Est_Hist] = n.[Est_Hist] "
                "LEFT JOIN {CLIFOR} c ON c.[Filial] = i.[Filial] AND c.[Cod_Clifor] = i.[Cod_Clifor] "
                "WHERE i.[Filial] = ? AND i.[ANO_MES] = ? AND i.[Cod_Reduz] = ? ORDER BY COALESCE(i.[TAMANHO], ''), "
                "i.[Cod_Deposi], i.[DT_ENTRADA], i.[Num_Nota], i.[Tipo_Nota], i.[Cod_Clifor], i.[Num_Item]")),
                                 {filial, anoMes, produto})
                         .linhas;
            leDireto(c, sqlDoPrograma(c, QStringLiteral(
                "SELECT i.[SISTEMA], s.[Tipo], i.[QUANTIDADE], i.[QT_ENTREGE], i.[QT_CANCELA] FROM {PDCPI} i "
                "LEFT JOIN {PDCPS} s ON s.[Filial] = i.[Filial] AND s.[SISTEMA] = i.[SISTEMA] AND s.[Num_PdCp] = i.[Num_Pdcp] "
                "AND s.[Cod_Clifor] = i.[Cod_Clifor] WHERE i.[Filial] = ? AND i.[Cod_Reduz] = ?")),
                     {filial, produto});
        }));
    }
    // Only the number of lines is compared here, not which notes they belong to.
    if (nossas != diretas)
        throw std::runtime_error(QStringLiteral("ficha: os dois lados leram linhas diferentes (%1 x %2)").arg(nossas).arg(diretas).toStdString());
    imprime("ficha", melhor, melhorDireto, QStringLiteral(" (produto %1, %2, %3 linhas)").arg(produto).arg(p.mesAno).arg(nossas));
    std::printf("pico de memória própria (RssAnon): %lld kB; VmHWM, com as páginas mapeadas do banco: %s\n",
                static_cast<long long>(memoria.kb()), qPrintable(picoMemoria()));
}

void medeEntradas(Conexao& c, int filial)
{
    qint64 produto = 0;
    QDate desde;
    {
        // Takes the product with the most lines together with its oldest entry date, so the date
        // filter used later keeps its whole history. Ties go to the lowest product.
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Cod_Reduz], COUNT(*), MIN([DT_ENTRADA]) FROM {NOTAI} "
                                                             "WHERE [Filial] = ? GROUP BY [Cod_Reduz] ORDER BY COUNT(*) DESC, "
                                                             "[Cod_Reduz] LIMIT 1")));
        cmd->ligaTodos({filial});
        if (!cmd->proximo())
            throw std::runtime_error("entradas: a filial não tem movimento");
        produto = cmd->valor(0).toLongLong();
        // Keeps the date part only: 2024-03-07 00:00:00 is cut to 2024-03-07 before parsing.
        desde = QDate::fromString(cmd->valor(2).toString().left(10), Qt::ISODate);
    }
    progresso(QStringLiteral("entradas: produto %1 desde %2...").arg(produto).arg(desde.toString(Qt::ISODate)));
    // The inner join and Est_Hist = 1 drop lines without a matching note or with another history,
    // while the LEFT join keeps those whose client is not found. The order is newest first.
    const QString direto = sqlDoPrograma(
        c, QStringLiteral("SELECT i.[Cod_Clifor], f.[NOME], i.[Num_Nota], i.[DT_ENTRADA], i.[QUANTIDADE], i.[VLR_CUSTO], "
                          "i.[BT_ICMS], i.[BI_ICMS], i.[BO_ICMS] FROM {NOTAI} i"
                          " JOIN {NOTAS} n ON n.[Filial] = i.[Filial] AND n.[Num_Nota] = i.[Num_Nota] AND "
                          "n.[Tipo_Nota] = i.[Tipo_Nota] AND n.[Cod_Clifor] = i.[Cod_Clifor] AND n.[DT_ENTRADA] = i.[DT_ENTRADA]"
                          " LEFT JOIN {CLIFOR} f ON f.[Filial] = i.[Filial] AND f.[Cod_Clifor] = i.[Cod_Clifor]"
                          " WHERE i.[Filial] = ? AND i.[Cod_Reduz] = ? AND i.[DT_ENTRADA] >= ? AND n.[Est_Hist] = 1"
                          " ORDER BY i.[DT_ENTRADA] DESC, i.[Num_Nota] DESC, i.[Tipo_Nota] DESC, i.[Cod_Clifor] DESC,"
                          " i.[Num_Item] DESC"));
    // The product's lines alone, backwards on the same index: what the page reads before joining.
    const QString soLinhas = sqlDoPrograma(
        c, QStringLiteral("SELECT i.[Cod_Clifor], i.[Num_Nota], i.[DT_ENTRADA], i.[QUANTIDADE], i.[VLR_CUSTO], i.[BT_ICMS], "
                          "i.[BI_ICMS], i.[BO_ICMS] FROM {NOTAI} i WHERE i.[Filial] = ? AND i.[Cod_Reduz] = ? AND "
                          "i.[DT_ENTRADA] >= ? ORDER BY i.[DT_ENTRADA] DESC, i.[Num_Nota] DESC, i.[Tipo_Nota] DESC, "
                          "i.[Cod_Clifor] DESC, i.[Num_Item] DESC"));
    // Both statements have the same three parameters in the same order, so one list serves them.
    // The date goes as ISO text.
    const QVariantList valores{filial, produto, desde.toString(Qt::ISODate)};
    double melhor = 1e300, melhorDireto = 1e300, melhorLinhas = 1e300;
    qint64 nossas = 0, diretas = 0, lidas = 0;
    for (int rodada = 1; rodada <= 3 * kRodadas; ++rodada) {
        melhor = std::min(melhor, segundos([&] { nossas = produtos::leEntradas(c, filial, produto, desde).size(); }));
        melhorDireto = std::min(melhorDireto, segundos([&] { diretas = leDireto(c, direto, valores).linhas; }));
        // This count is not checked against the other two: it includes the lines that the join and
        // the history filter leave out.
        melhorLinhas = std::min(melhorLinhas, segundos([&] { lidas = leDireto(c, soLinhas, valores).linhas; }));
    }
    if (nossas != diretas)
        throw std::runtime_error(
            QStringLiteral("entradas: os dois lados leram linhas diferentes (%1 x %2)").arg(nossas).arg(diretas).toStdString());
    // Shows how many of the product's lines passed the filter, for example 180 of 200.
    imprime("entradas", melhor, melhorDireto, QStringLiteral(" (produto %1, %2 de %3 linhas)").arg(produto).arg(nossas).arg(lidas));
    // The same program time is set against reading the lines alone, so this ratio also carries the
    // cost of the joins. It is informative only and has no row check.
    imprime("entradas-so-linhas", melhor, melhorLinhas, QString());
}

}  // namespace zenta::bench

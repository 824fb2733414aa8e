// The stock balance engine on the dialect chosen by ZENTA32_DIALETO: a month's physical balance,
// the recomputation of balances, line costs and average cost, and the store rules it needs.
#include "core/DialogosColetados.h"
#include "data/BancoTeste.h"

#include "core/Contexto.h"
#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "stock/SaldoEstoque.h"

#include <QCoreApplication>
#include <QTest>

using namespace zenta;
using namespace zenta::estoque;
using zenta::teste::BancoTeste;
using zenta::teste::DialogosColetados;

namespace {

// Default product and customer of the rows below. The customer code also shows up in the expected
// warnings, as the third part of 9999-1-8801-20/03/2024.
constexpr int kProduto = 500;
constexpr int kCliente = 8801;

// Histories: purchase, the running-average entry, transfer in, neutral, sale.
constexpr int kCompra = 1, kMedia = 2, kTransferencia = 49, kNeutro = 50, kVenda = 60;

}  // namespace

// Each test writes opening balances, products and invoices straight into the tables, runs the
// stock functions and reads the results back by SQL. Two entry points are compared: atualiza()
// rebuilds the physical balance of one product, depot and month, and RecalculaSaldoCustoMedio goes
// over a range of products and also writes line costs, the balance's value and the product's
// average cost. They take the month differently: yyyyMM for the first ("202403"), MMyyyy for the
// second ("032024").
class TesteSaldoEstoque : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;

    // Dereferences banco_, so it is valid from init() until cleanup() and not outside a running
    // test.
    Conexao& con() { return *banco_->conexao(); }

    // Posts one row through a Tabela opened just for it, so no cursor stays open between the setup
    // and the code under test. Fields not named in the list are not assigned; several tests rely
    // on that, for example to leave Tamanho or Est_Hist out.
    void insere(const char* tabela, const QList<QPair<QString, QVariant>>& campos)
    {
        Tabela t;
        t.defineConexao(banco_->conexao());
        t.defineNome(QString::fromLatin1(tabela));
        t.abre();
        t.insere();
        for (const auto& [nome, valor] : campos)
            t.campo(nome) = valor;
        t.grava();
    }

    // An invoice of one line; the header is left out when estHist is 0.
    void movimento(int numero, const QDate& data, int estHist, double quantidade, double vlrCusto = 0, int deposito = 1,
                   double quantidade2 = 0, int produto = kProduto)
    {
        // Header and line repeat the same branch, number, type, customer and date, which is what
        // ties them together. With estHist 0 the line is left without a header, as
        // notaSemCabecalho needs.
        if (estHist)
            insere("NOTAS", {{"Filial", 1}, {"Num_Nota", numero}, {"Tipo_Nota", 1}, {"Cod_Clifor", kCliente},
                             {"DT_ENTRADA", data}, {"Est_Hist", estHist}});
        // ANO_MES is derived from the entry date, 2024-03-05 giving 202403, so a line always falls
        // in the month of its own date. VLR_CUSTO is the cost of the whole line, not of a unit.
        // VLR_MEDIO starts at 1.23 as a marker: a line that still reads 1.23 after a run was not
        // valued by it.
        insere("NOTAI", {{"Filial", 1}, {"Num_Nota", numero}, {"Tipo_Nota", 1}, {"Cod_Clifor", kCliente},
                         {"DT_ENTRADA", data}, {"Num_Item", 1}, {"Cod_Reduz", produto}, {"Cod_Deposi", deposito},
                         {"ANO_MES", data.toString(QStringLiteral("yyyyMM"))}, {"QUANTIDADE", quantidade},
                         {"Quantidade2", quantidade2}, {"VLR_CUSTO", vlrCusto}, {"VLR_MEDIO", 1.23}});
    }

    // Medio holds the value of the whole balance and not a unit cost: 10 units with Medio 50.00
    // are worth 5.00 each. Tamanho is not set, so the row stands for the product without a size.
    void saldo(const QString& anoMes, double fisico, double medio, int deposito = 1, int produto = kProduto)
    {
        insere("SLDPR", {{"Filial", 1}, {"Ano_Mes", anoMes}, {"Cod_Reduz", produto}, {"Cod_Deposi", deposito},
                         {"Fisico", fisico}, {"Medio", medio}});
    }

    // Both costs here are per unit, unlike Medio in SLDPR. The recalculation reads them to value
    // an entry that brings no cost of its own, and writes CustoMedio back.
    void produto(double ultimoCusto, double custoMedio, int codigo = kProduto)
    {
        insere("ESTPROMA", {{"Filial", 1}, {"Cod_Reduz", codigo}, {"Nome1", QStringLiteral("TINTA")},
                            {"ULTIMOCUST", ultimoCusto}, {"CustoMedio", custoMedio}});
    }

    QVariant valor(const QString& sqlLocal)
    {
        Consulta q(sqlLocal);
        q.defineConexao(banco_->conexao());
        q.abre();
        return q.vazio() ? QVariant() : q.campo(0).valor();
    }

    // Tamanho is not part of the filter, so the caller must have a single row for the month,
    // product and depot. The two texts go in with one arg() call, which fills %1 and %2 together,
    // and the numbers then take %3 and %4.
    double saldoCampo(const char* campo, const QString& anoMes, int deposito = 1, int codigo = kProduto)
    {
        return valor(QStringLiteral("SELECT %1 FROM \"SLDPR.DB\" WHERE Filial = 1 AND Ano_Mes = '%2' AND Cod_Reduz = %3 "
                                    "AND Cod_Deposi = %4")
                         .arg(QLatin1String(campo), anoMes)
                         .arg(codigo)
                         .arg(deposito))
            .toDouble();
    }

    // Looks the line up by invoice number alone, so numbers must not repeat within a test and the
    // invoice should have one line.
    double linhaCampo(const char* campo, int numero)
    {
        return valor(QStringLiteral("SELECT %1 FROM \"NOTAI.DB\" WHERE Num_Nota = %2").arg(QLatin1String(campo)).arg(numero))
            .toDouble();
    }

    double custoMedio(int codigo = kProduto)
    {
        return valor(QStringLiteral("SELECT CustoMedio FROM \"ESTPROMA.DB\" WHERE Cod_Reduz = %1").arg(codigo)).toDouble();
    }

    // Hands AtualizaSaldoProduto an open SLDPR table positioned on no particular record, with a
    // blank size. The row of the month need not exist beforehand: several tests call this first
    // and then find it there.
    void atualiza(const QString& anoMes, int codigo = kProduto, int deposito = 1)
    {
        Tabela saldos;
        saldos.defineConexao(banco_->conexao());
        saldos.defineNome(QStringLiteral("SLDPR"));
        saldos.abre();
        AtualizaSaldoProduto(anoMes, codigo, QString(), deposito, saldos);
    }

private slots:
    // QtTest calls this before every test function and before every data row, so each one starts
    // from a new database and nothing carries over.
    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        for (const DefTabela& def : tabelasMovimento() + tabelasProdutos())
            con().criaTabela(def);
        // The context is global to the process, and some tests change ModeloNotaFiscal in it.
        // Without the reset, the rules of one installation would leak into the next test. The
        // branch must be 1 because every row inserted here belongs to branch 1.
        contexto().limpa();
        contexto().FilialAtual = 1;
        // HISTEST maps the history of an invoice to the parameter that tells how it moves stock.
        // Code and parameter differ for the purchase (1 maps to 10) and agree for the others, so
        // code that mixed up the two would fail on purchases.
        for (auto [hist, param] : {std::pair{kCompra, 10}, std::pair{kMedia, 2}, std::pair{kTransferencia, 49},
                                   std::pair{kNeutro, 50}, std::pair{kVenda, 60}})
            insere("HISTEST", {{"Est_Hist", hist}, {"Param_Hist", param}});
    }

    // Drops the database after each test, even a failed one, since QtTest runs cleanup() in both
    // cases.
    void cleanup() { banco_.reset(); }

    void periodoAnteriorVoltaUmMes_data()
    {
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("anterior");
        // January has to step back a year as well: 200801 gives 200712, where plain subtraction
        // would give 200800.
        QTest::newRow("janeiro") << "200801" << "200712";
        QTest::newRow("março") << "202403" << "202402";
        QTest::newRow("dezembro") << "202412" << "202411";
    }

    void periodoAnteriorVoltaUmMes()
    {
        QFETCH(QString, periodo);
        QFETCH(QString, anterior);
        QCOMPARE(periodoAnterior(periodo), anterior);
    }

    // A month with a purchase, a transfer in, a sale dated after the purchase but numbered before
    // it, and a neutral line: the moving average follows the dates.
    void mesDeUmProduto()
    {
        // The product's own costs, 4.00 and 1.00, match none of the results below, so a value
        // taken from them instead of from the balance would show.
        produto(4.00, 1.00);
        saldo(QStringLiteral("202402"), 10, 50.00);
        movimento(7001, QDate(2024, 3, 5), kCompra, 20, 120.00);
        movimento(300, QDate(2024, 3, 10), kTransferencia, 2);
        movimento(150, QDate(2024, 3, 20), kVenda, 15);
        movimento(400, QDate(2024, 3, 25), kNeutro, 3);

        atualiza(QStringLiteral("202403"));
        // The physical balance counts the transfer but not the neutral line: 10 + 20 + 2 - 15 =
        // 17.
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), 17.0);
        QCOMPARE(saldoCampo("Financeiro", QStringLiteral("202403")), 0.0);

        const Recalculo r = RecalculaSaldoCustoMedio(con(), QStringLiteral("032024"), kProduto, kProduto);
        QCOMPARE(r.saldos, 1);
        // The recalculation leaves the transfer out as well and overwrites the row with 10 + 20 -
        // 15 = 15.
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), 15.0);
        // Opening value 50 plus purchase 120 makes 170 for 30 units. The sale of 15 takes half,
        // 85, and leaves 85. In number order, sale 150 would come before purchase 7001 and meet
        // just the opening 10 units.
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403")), 85.0);
        QCOMPARE(linhaCampo("VLR_CUSTO", 150), 85.0);
        // 170 / 30 rounded to four places. The purchase line also gets the average that holds
        // after it, 5.6667, and not its own unit price of 6.00.
        QCOMPARE(linhaCampo("VLR_MEDIO", 150), 5.6667);
        QCOMPARE(linhaCampo("VLR_MEDIO", 7001), 5.6667);
        QCOMPARE(custoMedio(), 5.6667);
        // The transfer and the neutral line keep what they had.
        QCOMPARE(linhaCampo("VLR_MEDIO", 300), 1.23);
        QCOMPARE(linhaCampo("VLR_MEDIO", 400), 1.23);
        QCOMPARE(linhaCampo("VLR_CUSTO", 300), 0.0);
    }

    // History 2 into an empty month takes the product's last cost, then the running average; an
    // exit of the whole stock takes the whole value; the average cost comes from depot 1 alone.
    void entradaPelaMediaESaidaDeTodoOEstoque()
    {
        produto(3.00, 7.00);
        saldo(QStringLiteral("202403"), 0, 0);
        // The 1.5 is a second quantity that no later line takes out, yet Fisico2 is expected to be
        // zero once the stock is gone.
        movimento(1, QDate(2024, 3, 1), kMedia, 10, 0, 1, 1.5);
        movimento(2, QDate(2024, 3, 2), kMedia, 6);
        movimento(3, QDate(2024, 3, 3), kVenda, 4);
        movimento(4, QDate(2024, 3, 4), kVenda, 12);
        // Depot 2 has a balance row and a purchase of its own, worth 5.00 a unit, to show that
        // depots are valued apart from each other.
        saldo(QStringLiteral("202403"), 0, 0, 2);
        movimento(5, QDate(2024, 3, 5), kCompra, 5, 25.00, 2);

        RecalculaSaldoCustoMedio(con(), QStringLiteral("032024"), kProduto, kProduto);
        // The month opens empty, so 10 units at the last cost of 3.00 make 30.00. The next 6
        // follow the running average, 30 / 10 = 3.00, and make 18.00.
        QCOMPARE(linhaCampo("VLR_CUSTO", 1), 30.0);
        QCOMPARE(linhaCampo("VLR_CUSTO", 2), 18.0);
        QCOMPARE(linhaCampo("VLR_MEDIO", 2), 3.0);
        // 16 units are now worth 48.00: the sale of 4 takes 12.00, and the sale of 12 takes the
        // remaining 36.00, which leaves quantity and value both at zero.
        QCOMPARE(linhaCampo("VLR_CUSTO", 3), 12.0);
        QCOMPARE(linhaCampo("VLR_CUSTO", 4), 36.0);
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), 0.0);
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403")), 0.0);
        QCOMPARE(saldoCampo("Fisico2", QStringLiteral("202403")), 0.0);
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403"), 2), 5.0);
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403"), 2), 25.0);
        // Depot 1 ends empty and has no average to give, so the product keeps its 7.00. Depot 2's
        // 5.00 must not replace it.
        QCOMPARE(custoMedio(), 7.0);
    }

    // With no last cost the entry is valued at the product's average cost.
    void entradaPelaMediaSemUltimoCusto()
    {
        produto(0, 2.50);
        saldo(QStringLiteral("202403"), 0, 0);
        movimento(1, QDate(2024, 3, 1), kMedia, 4);
        RecalculaSaldoCustoMedio(con(), QStringLiteral("032024"), kProduto, kProduto);
        // 4 units at the average cost of 2.50 make 10.00, and 10.00 / 4 gives the same 2.50 back
        // to the product.
        QCOMPARE(linhaCampo("VLR_CUSTO", 1), 10.0);
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403")), 10.0);
        QCOMPARE(custoMedio(), 2.5);
    }

    // Crosses the year: the opening balance of January has to come from 200312's counterpart for
    // this year, 202312, and not from a month 00 of 2024.
    void janeiroPartindoDeDezembro()
    {
        saldo(QStringLiteral("202312"), 8, 16.00);
        movimento(1, QDate(2024, 1, 10), kCompra, 2, 6.00);
        atualiza(QStringLiteral("202401"));
        // 8 units carried over plus 2 bought. The product has no ESTPROMA row yet, which shows
        // that the physical balance does not need one.
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202401")), 10.0);
        produto(0, 0);
        RecalculaSaldoCustoMedio(con(), QStringLiteral("012024"), kProduto, kProduto);
        // 16.00 carried over plus 6.00 bought is 22.00, and 22.00 / 10 units gives the average of
        // 2.2.
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202401")), 22.0);
        QCOMPARE(custoMedio(), 2.2);
    }

    // A product without a month before and without lines still gets its month's row, all zero.
    void mesSemAnteriorNemLinhas()
    {
        atualiza(QStringLiteral("202405"));
        // The count is needed because saldoCampo() gives 0.0 for a missing row too.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM \"SLDPR.DB\" WHERE Ano_Mes = '202405'")).toInt(), 1);
        for (const char* campo : {"Fisico", "Fisico2", "Financeiro", "Dolar"})
            QCOMPARE(saldoCampo(campo, QStringLiteral("202405")), 0.0);
        // A second call finds the row (its blank size included) instead of trying to double it.
        DialogosColetados dialogos;
        // The row is keyed by a blank size. If the search missed it, the insert would collide with
        // the existing key, and a message or a second row would betray it.
        atualiza(QStringLiteral("202405"));
        QCOMPARE(dialogos.textos(), QStringList{});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM \"SLDPR.DB\" WHERE Ano_Mes = '202405'")).toInt(), 1);
    }

    // A line whose invoice header is missing is named and left out; the run goes on.
    void notaSemCabecalho()
    {
        produto(0, 0);
        saldo(QStringLiteral("202403"), 0, 0);
        // History 0 writes the line without its header. It is dated before the good invoice, so
        // the run has to get past it to reach the other one.
        movimento(9999, QDate(2024, 3, 20), 0, 5, 10.00);
        movimento(1, QDate(2024, 3, 21), kCompra, 2, 8.00);
        atualiza(QStringLiteral("202403"));
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), 2.0);
        // The collector is made after atualiza(), so the list below holds the messages of the
        // recalculation alone.
        DialogosColetados dialogos;
        RecalculaSaldoCustoMedio(con(), QStringLiteral("032024"), kProduto, kProduto);
        QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Nota nao cadastrada:9999-1-8801-20/03/2024")});
        // The 5 units and 10.00 of the line without a header are in neither result: 2 units, worth
        // 8.00.
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403")), 8.0);
    }

    void periodosFechados_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<bool>("fechado");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("121 até 12/2004") << 121 << "122004" << true << QStringList{"Periodo indisponível"};
        QTest::newRow("121 depois") << 121 << "012005" << false << QStringList{};
        QTest::newRow("74 até 12/2003, calado") << 74 << "122003" << true << QStringList{};
        QTest::newRow("131 até 12/2003, calado") << 131 << "112003" << true << QStringList{};
        QTest::newRow("131 depois") << 131 << "012004" << false << QStringList{};
    }

    void periodosFechados()
    {
        QFETCH(int, modelo);
        QFETCH(QString, periodo);
        QFETCH(bool, fechado);
        QFETCH(QStringList, mensagens);
        contexto().ModeloNotaFiscal = modelo;
        // Turns the MMyyyy of the call into the yyyyMM of the table: 122004 becomes 200412.
        const QString anoMes = periodo.mid(2) + periodo.left(2);
        saldo(anoMes, 99, 99);
        DialogosColetados dialogos;
        const Recalculo r = RecalculaSaldoCustoMedio(con(), periodo, kProduto, kProduto);
        QCOMPARE(r.encerrado, fechado);
        QCOMPARE(dialogos.textos(), mensagens);
        // The 99 shows which way the run went. A closed period returns early and keeps it; an open
        // one is computed again from no earlier month and no lines, and gets 0.
        QCOMPARE(saldoCampo("Fisico", anoMes), fechado ? 99.0 : 0.0);
    }

    // Lines whose invoice names no history, or one HISTEST lacks, stay out of the balance; each
    // such invoice is named once per run, however many lines it has.
    void linhasSemHistoricoSaoAvisadas()
    {
        produto(1, 1);
        movimento(1, QDate(2024, 3, 1), kCompra, 10);
        movimento(2, QDate(2024, 3, 2), 77, 4);  // history 77 is not in HISTEST
        // A second line of invoice 2, written directly because movimento() makes one line per
        // invoice. It checks that the warning comes once for the invoice and not once for each
        // line.
        insere("NOTAI", {{"Filial", 1}, {"Num_Nota", 2}, {"Tipo_Nota", 1}, {"Cod_Clifor", kCliente},
                         {"DT_ENTRADA", QDate(2024, 3, 2)}, {"Num_Item", 2}, {"Cod_Reduz", kProduto}, {"Cod_Deposi", 1},
                         {"ANO_MES", QStringLiteral("202403")}, {"QUANTIDADE", 5.0}});
        insere("NOTAS", {{"Filial", 1}, {"Num_Nota", 3}, {"Tipo_Nota", 1}, {"Cod_Clifor", kCliente},
                         {"DT_ENTRADA", QDate(2024, 3, 3)}});  // no history at all
        insere("NOTAI", {{"Filial", 1}, {"Num_Nota", 3}, {"Tipo_Nota", 1}, {"Cod_Clifor", kCliente},
                         {"DT_ENTRADA", QDate(2024, 3, 3)}, {"Num_Item", 1}, {"Cod_Reduz", kProduto}, {"Cod_Deposi", 1},
                         {"ANO_MES", QStringLiteral("202403")}, {"QUANTIDADE", 2.0}});
        // The invoice is named by number, type, customer and date. The warnings come in the order
        // of the invoices.
        const QStringList avisos{QStringLiteral("Histórico 77 não cadastrado, nota fora do saldo:2-1-8801-02/03/2024"),
                                 QStringLiteral("Nota sem histórico, fora do saldo:3-1-8801-03/03/2024")};
        {
            DialogosColetados dialogos;
            atualiza(QStringLiteral("202403"));
            QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), 10.0);
            QCOMPARE(dialogos.textos(), avisos);
        }
        {
            // A new collector for the second run: the warnings are expected again, so having given
            // them once must not silence them for later runs.
            DialogosColetados dialogos;
            RecalculaSaldoCustoMedio(con(), QStringLiteral("032024"), kProduto, kProduto);
            QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), 10.0);
            QCOMPARE(dialogos.textos(), avisos);
        }
    }

    // Installation rules of the monthly balance: lines before 2004 left out (131), and the
    // negative balance named (73).
    void regrasDaInstalacaoNoSaldo()
    {
        contexto().ModeloNotaFiscal = 73;
        // A sale with no opening balance drives the stock below zero. The balance keeps all four
        // decimals, while the message rounds to two and shows -983,67.
        movimento(1, QDate(2024, 3, 1), kVenda, 983.6667);
        DialogosColetados dialogos;
        atualiza(QStringLiteral("202403"));
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("202403")), -983.6667);
        // Every number a user reads has the decimal comma.
        QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Produto sem saldo:      -983,67")});

        contexto().ModeloNotaFiscal = 131;
        movimento(2, QDate(2003, 12, 30), kCompra, 7);
        movimento(3, QDate(2003, 12, 31), kCompra, 1);
        atualiza(QStringLiteral("200312"));
        // Both purchases are in December 2003 and just the 7 units of the 30th are left out: the
        // line of the 31st still counts, which fixes the exact limit of the rule.
        QCOMPARE(saldoCampo("Fisico", QStringLiteral("200312")), 1.0);
    }

    void percentualMarkup_data()
    {
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("percentual");
        // The percentage is taken over the cost: (12 - 10) / 10 is 20 %, and (10 - 3) / 3 is
        // 233,3333 %. A zero cost gives 0 instead of a division by zero, and a zero price gives 0
        // too, not -100 %.
        QTest::newRow("20 %") << "12,00" << "10,00" << "20,0000";
        QTest::newRow("dízima") << "10,00" << "3,00" << "233,3333";
        QTest::newRow("custo zero") << "10,00" << "0" << "0,0000";
        QTest::newRow("preço zero") << "0" << "3,00" << "0,0000";
        QTest::newRow("abaixo do custo") << "8,00" << "10,00" << "-20,0000";
    }

    void percentualMarkup()
    {
        QFETCH(QString, preco);
        QFETCH(QString, custo);
        QFETCH(QString, percentual);
        // deTexto returns something that may be empty and is dereferenced unchecked, so every
        // price and cost in the data rows must be a readable number.
        QCOMPARE(PercentualMarkup(*Moeda::deTexto(preco), *Moeda::deTexto(custo)).comoTexto(4), percentual);
    }

    // A product another workstation holds ends the run: the products before it are saved, it is
    // left as it was.
    void produtoPresoTerminaORecalculo()
    {
        produto(0, 0, 100);
        produto(0, 0, 200);
        for (int codigo : {100, 200}) {
            saldo(QStringLiteral("202403"), 0, 0, 1, codigo);
            // The product code serves as the invoice number too, so linhaCampo(..., 200) below
            // reads the line of product 200.
            movimento(codigo, QDate(2024, 3, 2), kCompra, 2, 10.00, 1, 0, codigo);
        }
        // The lock must belong to a second session: edita() on the balance row of product 200
        // holds it against the session that runs the recalculation. The key is given in the order
        // branch, month, product, size, depot.
        auto outra = banco_->outraSessao();
        Tabela presa;
        presa.defineConexao(outra);
        presa.defineNome(QStringLiteral("SLDPR"));
        presa.abre();
        QVERIFY(presa.procuraChave({1, QStringLiteral("202403"), 200, QString(), 1}));
        presa.edita();
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado,
                                 RecalculaSaldoCustoMedio(con(), QStringLiteral("032024"), 100, 200));
        // Product 100 was finished before the run met the lock: 10.00 for 2 units, average 5.00.
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403"), 1, 100), 10.0);
        QCOMPARE(custoMedio(100), 5.0);
        QCOMPARE(saldoCampo("Medio", QStringLiteral("202403"), 1, 200), 0.0);
        // The line still has its 1.23 marker and both costs are 0, so nothing of product 200 was
        // half written.
        QCOMPARE(linhaCampo("VLR_MEDIO", 200), 1.23);
        QCOMPARE(custoMedio(200), 0.0);
        // Ends the edit, and with it the hold on the row, before the second session goes away.
        presa.cancela();
    }

    // Two balance rows of one month, product, blank size and depot: the second is refused.
    void linhaDeSaldoSemTamanhoNaoSeRepete()
    {
        saldo(QStringLiteral("202403"), 1, 1);
        try {
            saldo(QStringLiteral("202403"), 2, 2);
            // Reached when the second insert goes through; QFAIL records the failure and leaves
            // the function.
            QFAIL("segunda linha aceita");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Key violation."));
        }
        // Another size is another row.
        insere("SLDPR", {{"Filial", 1}, {"Ano_Mes", QStringLiteral("202403")}, {"Cod_Reduz", kProduto},
                         {"Tamanho", QStringLiteral("G")}, {"Cod_Deposi", 1}});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM \"SLDPR.DB\"")).toInt(), 2);
    }

    // A company made before "AnoMes" took the entry date gets the index made again.
    void indiceMudadoEFeitoDeNovo()
    {
        // Builds the old state: the table is made again from the declared layout, with the last
        // field taken off the "AnoMes" index. This works as long as DT_ENTRADA is the last field
        // of that index.
        con().apagaTabela(QStringLiteral("NOTAI"));
        DefTabela antiga = *tabelaDeclarada(QStringLiteral("NOTAI"));
        for (DefIndice& i : antiga.indices)
            if (i.nome == QLatin1String("AnoMes"))
                i.campos.removeLast();
        con().criaTabela(antiga);
        // The call under test: it finds NOTAI already there with a different index and has to
        // bring that index up to the declaration.
        criaTabelasDeclaradas(con());
        const auto layout = con().layout(QStringLiteral("NOTAI"));
        QVERIFY(layout);
        QCOMPARE(layout->indice(QStringLiteral("AnoMes"))->campos.last(), QStringLiteral("DT_ENTRADA"));
        // The layout could be right while the index in the database is still the old one, so the
        // rest reads the definition back from the database itself.
        const QString fisico = nomeFisico(QStringLiteral("NOTAI"));
        const QString nome = fisico + QStringLiteral("__anomes");
        QString qualificado = con().tabelaSql(fisico);
        // The index name takes the place of the table name in the qualified name, which keeps any
        // schema in front of it. The last occurrence is replaced because the schema part could
        // contain the same text.
        qualificado.replace(qualificado.lastIndexOf(con().ident(fisico)), con().ident(fisico).size(), con().ident(nome));
        const QString definicao =
            con().ehPostgres()
                ? con().valorUnico(QStringLiteral("SELECT pg_get_indexdef(?::regclass)"), {qualificado}).toString()
                : con().valorUnico(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {nome}).toString();
        // The field name is looked for without regard to case, as the two databases need not write
        // it alike.
        QVERIFY2(definicao.contains(QLatin1String("dt_entrada"), Qt::CaseInsensitive), qPrintable(definicao));
    }
};

int main(int argc, char** argv)
{
    // Runs before the test object exists, and so before the first BancoTeste is made.
    teste::pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteSaldoEstoque t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_saldo_estoque.moc"

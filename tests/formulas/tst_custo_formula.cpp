// Formula and product costs in local money: rounding, the rate of the day and the factors.
#include "formulas/BancoFormulas.h"
#include "data/Tabela.h"
#include "formulas/CustoFormula.h"

#include <QtTest>

using namespace zenta;
using namespace zenta::teste;

namespace {

// Shortens amounts in the tests. Only for text that parses, since the result is dereferenced at
// once; decimals take a comma, as in "1,5".
Moeda m(const char* texto)
{
    return *Moeda::deTexto(QString::fromLatin1(texto));
}

}  // namespace

// Rounding, product, formula and item values are tested on plain numbers; the rate of the day and
// the formula with items read rows from the database.
class TesteCustoFormula : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoFormulas> banco_;

    // Writes to the current test's database, so it can be called only after init().
    void linha(const char* tabela, const QStringList& campos, const QVariantList& valores)
    {
        banco_->linha(tabela, campos, valores);
    }

    // One rate of a currency on a given day, in local money.
    void taxa(int moeda, const QDate& dia, double valor)
    {
        linha("VALORES", {QStringLiteral("Cod_Moeda"), QStringLiteral("DATA"), QStringLiteral("VALOR")}, {moeda, dia, valor});
    }

private slots:
    // Also runs before each data row, so the rates written for one row of taxaDoDia cannot decide
    // the next.
    void init()
    {
        banco_ = std::make_unique<BancoFormulas>();
    }

    void cleanup() { banco_.reset(); }

    // Halves go away from zero, on both sides: 53,505 becomes 53,51, where rounding to the even
    // cent would give 53,50, and -0,005 becomes -0,01.
    void centavos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("meio centavo sobe") << "0,005" << "0,01";
        QTest::newRow("abaixo do meio") << "0,0049" << "0,00";
        QTest::newRow("par também sobe") << "53,505" << "53,51";
        QTest::newRow("negativo como o módulo") << "-0,005" << "-0,01";
        QTest::newRow("exato") << "107" << "107,00";
    }

    void centavos()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(arredondaCentavos(*Moeda::deTexto(valor)).comoTexto(2), esperado);
    }

    // Rate 5.0000 and cost 10.00: 53.50, and 107.00 under factor 2.
    void custoDoProduto()
    {
        // The price is the rounded cost times each factor: 53,50 × 1,5 = 80,25. A factor of zero
        // gives a price of zero.
        const CustoEmReais c = custoProduto(m("10"), m("5"), {m("2"), m("1,5"), Moeda(), Moeda(), Moeda()});
        QCOMPARE(c.custoReais, m("53,5"));
        QCOMPARE(c.precos[0], m("107"));
        QCOMPARE(c.precos[1], m("80,25"));
        QCOMPARE(c.precos[2], Moeda());
    }

    // Items worth 10.00 at rate 5.0000: 53.50 + 0.30.
    void custoDaFormulaPeloTotal()
    {
        // The 0,30 is added before the factor is applied: 53,80 × 2 = 107,60, not 107,00 + 0,30.
        const CustoEmReais c = custoFormula(m("10"), m("5"), {m("2"), Moeda(), Moeda(), Moeda(), Moeda()});
        QCOMPARE(c.custoReais, m("53,8"));
        QCOMPARE(c.precos[0], m("107,6"));
    }

    // The percentage of the component's cost, rounded to cents: 3,33 × 33,33% = 1,109889, which
    // becomes 1,11.
    void valorDoItem()
    {
        QCOMPARE(valorItem(m("20"), 50), m("10"));
        QCOMPARE(valorItem(m("3,33"), 33.33), m("1,11"));
        QCOMPARE(valorItem(Moeda(), 40), Moeda());
    }

    // Today's rate comes first, then the nearest later one, and only then the latest of the past.
    // In the second row tomorrow wins although there is a rate from three days ago.
    void taxaDoDia_data()
    {
        QTest::addColumn<QList<int>>("dias");  // days from today of currency 1's rates
        QTest::addColumn<int>("escolhido");     // -99: none
        QTest::newRow("a de hoje") << QList<int>{-3, 0, 2} << 0;
        QTest::newRow("a seguinte") << QList<int>{-3, 1, 4} << 1;
        QTest::newRow("só antigas: a mais recente") << QList<int>{-9, -3} << -3;
        QTest::newRow("nenhuma da moeda 1") << QList<int>{} << -99;
    }

    void taxaDoDia()
    {
        QFETCH(QList<int>, dias);
        QFETCH(int, escolhido);
        const QDate hoje = QDate::currentDate();
        // Each rate carries its day in its value, 6.0 for tomorrow and 2.0 for three days ago, so
        // the value alone shows which row was picked.
        for (int d : dias)
            taxa(1, hoje.addDays(d), 5.0 + d);
        // Another currency's rate of today never counts.
        taxa(2, hoje, 99.0);
        const auto t = taxaDolar(*banco_->conexao(), hoje);
        if (escolhido == -99) {
            QVERIFY(!t);
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->data, hoje.addDays(escolhido));
        QCOMPARE(t->valor, Moeda::deReal(5.0 + escolhido));
    }

    void formulaComItens()
    {
        linha("PCPCFG", {QStringLiteral("Filial"), QStringLiteral("Fator1")}, {1, 2.0});
        linha("ESTPROMA", {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("LISTA6")}, {1, 100, 10.0});
        linha("ESTPROMA", {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("LISTA6")}, {1, 101, 0.0});
        // The same product in another branch costs something else.
        linha("ESTPROMA", {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("LISTA6")}, {2, 101, 50.0});
        // Two halves of different products: 50% of 10.00 gives 5.00, and 50% of a zero cost gives
        // nothing.
        for (const auto& [ord, comp, perc] : {std::tuple{1, 100, 50.0}, std::tuple{2, 101, 50.0}})
            linha("FORMULAI",
                  {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("OrdComp"), QStringLiteral("Componente"),
                   QStringLiteral("Percentual")},
                  {1, QStringLiteral("7"), ord, comp, perc});
        const FatoresCusto fatores = fatoresDaFilial(*banco_->conexao(), 1);
        QCOMPARE(fatores[0], m("2"));
        const CustoDaFormula c = custoDaFormula(*banco_->conexao(), 1, QStringLiteral("7"), m("5"), fatores);
        QCOMPARE(c.itens.size(), 2);
        QCOMPARE(c.itens[0].valor, m("5"));
        QCOMPARE(c.valorTotal, m("5"));
        // The second item has no cost in branch 1 and is reported here. Had branch 2's cost of
        // 50.0 been read, the list would be empty and the total 30 instead of 5.
        QCOMPARE(c.zerados, QVector<int>{2});
        QCOMPARE(c.emReais.custoReais, m("27,05"));  // R2(25 × 1.07) + 0.30
        QCOMPARE(c.emReais.precos[0], m("54,1"));
    }
};

// No window is opened here, so a QCoreApplication is enough.
int main(int argc, char** argv)
{
    pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteCustoFormula teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_custo_formula.moc"

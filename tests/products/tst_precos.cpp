// The price rules of the product registry: lists from list 1, the "Estatísticos" rules of each
// installation, installation 81's ladder, 121's price per kilo, the cuts and the roundings.
#include "core/Moeda.h"
#include "products/Precos.h"

#include <QCoreApplication>
#include <QTest>

using namespace zenta;
using produtos::CampoPreco;
using produtos::Precos;

namespace {

// Values written as in C ("12.349"), exact to the money type's places.
Moeda m(const QString& texto)
{
    return Moeda::deReal(texto.toDouble());
}

}  // namespace

// Lets QtTest carry the enum in its data table; addColumn and QFETCH need the type registered as a
// metatype.
Q_DECLARE_METATYPE(CampoPreco)

class TestePrecos : public QObject {
    Q_OBJECT

private slots:
    void cortesEArredondamentos_data()
    {
        // The amounts travel as text and become money in the test itself, so the input and the
        // expected value go through the same conversion.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("cortado");
        QTest::addColumn<QString>("arredondado");
        QTest::newRow("varejo") << "12.349" << "12.3400" << "12.3500";
        // A half goes up when rounding, 12.625 to 12.63, while the cut drops it to 12.62.
        QTest::newRow("meio sobe") << "12.625" << "12.6200" << "12.6300";
        // The cut goes toward zero, so -1.239 becomes -1.23 and not -1.24; rounding gives -1.24.
        QTest::newRow("negativo") << "-1.2390" << "-1.2300" << "-1.2400";
        QTest::newRow("exato") << "3.1" << "3.1000" << "3.1000";
    }

    void cortesEArredondamentos()
    {
        QFETCH(QString, valor);
        QFETCH(QString, cortado);
        QFETCH(QString, arredondado);
        const Moeda v = m(valor);
        QCOMPARE(produtos::t2(v), m(cortado));
        QCOMPARE(produtos::a2(v), m(arredondado));
    }

    // A branch percentage of 0 leaves its list alone; 47 cuts the results.
    void listasDaLista1()
    {
        // A new Precos starts with its prices at zero, which the check on list 5 relies on.
        Precos p;
        p.l(1) = m(QStringLiteral("10"));
        p.l(3) = m(QStringLiteral("7"));
        // The five percentages belong to lists 2 to 6 in order. From 10, they give 11 (10%), 12
        // (20%) and 10.50 (5%); list 3 keeps its 7 and list 5 its 0.
        produtos::listasDaLista1(p, {10, 0, 20, 0, 5}, 0);
        QCOMPARE(p.l(2), m(QStringLiteral("11.0000")));
        QCOMPARE(p.l(3), m(QStringLiteral("7.0000")));
        QCOMPARE(p.l(4), m(QStringLiteral("12.0000")));
        QCOMPARE(p.l(5), m(QStringLiteral("0.0000")));
        QCOMPARE(p.l(6), m(QStringLiteral("10.5000")));

        Precos q;
        q.l(1) = m(QStringLiteral("10"));
        produtos::listasDaLista1(q, {3.333, 0, 0, 0, 0}, 47);
        QCOMPARE(q.l(2), m(QStringLiteral("10.3300")));  // 10.3333 cut
        // Reuses q: list 2 is worked out afresh from list 1, so the value cut for 47 has no
        // effect, and 10 × 1.03333 keeps its four places.
        produtos::listasDaLista1(q, {3.333, 0, 0, 0, 0}, 0);
        QCOMPARE(q.l(2), m(QStringLiteral("10.3333")));
    }

    void estatisticos_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<CampoPreco>("campo");
        QTest::addColumn<QStringList>("antes");   // LISTA1, LISTA2, LISTA6, LISTA7, ULTIMOCUST, CustoIntermediario
        QTest::addColumn<QStringList>("depois");  // LISTA1, LISTA2, LISTA6, LISTA7
        // Price 15, last cost 12 and intermediate cost 10: the two costs differ so that the markup
        // shows which of them a rule used.
        const QStringList base{"15", "0", "0", "0", "12", "10"};
        // 15 over the intermediate cost 10 is a markup of 50%; the last cost would have given 25%.
        QTest::newRow("150 preço: markup sobre o custo intermediário")
            << 150 << CampoPreco::Lista1 << base << QStringList{"15", "0", "50", "0"};
        // The same figures over the last cost: 15 / 12 = 1.25, a markup of 25%.
        QTest::newRow("160 preço: markup sobre o último custo")
            << 160 << CampoPreco::Lista1 << base << QStringList{"15", "0", "25", "0"};
        // A zero cost cannot be divided by; the markup is set to 0 and the old 9 does not stay.
        QTest::newRow("160 custo zero: markup zero")
            << 160 << CampoPreco::Lista1 << QStringList{"15", "0", "9", "0", "0", "0"} << QStringList{"15", "0", "0", "0"};
        // A new cost of 10 recalculates both prices from their own markups: 10 + 50% = 15 and 10 +
        // 20% = 12.
        QTest::newRow("160 último custo: as duas listas")
            << 160 << CampoPreco::UltimoCusto << QStringList{"1", "1", "50", "20", "10", "0"}
            << QStringList{"15", "12", "50", "20"};
        // 10 + 30% = 13 goes to list 2; list 1 stays as it was.
        QTest::newRow("160 mark up 2") << 160 << CampoPreco::Markup2 << QStringList{"1", "1", "0", "30", "10", "0"}
                                       << QStringList{"1", "13", "0", "30"};
        // The way back from the row above: 13 over the cost 10 restores the markup of 30%.
        QTest::newRow("160 preço venda 2") << 160 << CampoPreco::PrecoVenda2 << QStringList{"1", "13", "0", "0", "10", "0"}
                                           << QStringList{"1", "13", "0", "30"};
        // 3.333 × 1.10 = 3.6663 gives 3.67; a cut without rounding first would give 3.66.
        QTest::newRow("170 markup: preço cortado do arredondado")
            << 170 << CampoPreco::Markup << QStringList{"0", "0", "10", "0", "3.333", "0"}
            << QStringList{"3.67", "0", "10", "0"};
        // 10 / 3 is a markup of 233.333…%, stored as 233.33.
        QTest::newRow("175 preço: markup arredondado")
            << 175 << CampoPreco::Lista1 << QStringList{"10", "0", "0", "0", "3", "0"}
            << QStringList{"10", "0", "233.33", "0"};
        // The same product as in the 170 row, 3.6663, is kept here with its four places.
        QTest::newRow("171 custo: sem corte") << 171 << CampoPreco::Custo << QStringList{"0", "0", "10", "0", "3.333", "0"}
                                              << QStringList{"3.6663", "0", "10", "0"};
        QTest::newRow("outra instalação: nada") << 0 << CampoPreco::Markup << QStringList{"1", "2", "10", "4", "3", "0"}
                                                << QStringList{"1", "2", "10", "4"};
    }

    void estatisticos()
    {
        QFETCH(int, modelo);
        QFETCH(CampoPreco, campo);
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        Precos p;
        // The texts fill lists 1, 2, 6 and 7, not 1 to 4. List 6 holds the markup of list 1, and
        // list 7 that of list 2.
        p.l(1) = m(antes[0]);
        p.l(2) = m(antes[1]);
        p.l(6) = m(antes[2]);
        p.l(7) = m(antes[3]);
        p.ultimoCusto = m(antes[4]);
        p.custoIntermediario = m(antes[5]);
        // Changes p in place. The four lists are compared afterwards, including those a rule
        // should leave alone, so a stray write also fails the test.
        produtos::aoDeixar(campo, modelo, p);
        QCOMPARE(p.l(1), m(depois[0]));
        QCOMPARE(p.l(2), m(depois[1]));
        QCOMPARE(p.l(6), m(depois[2]));
        QCOMPARE(p.l(7), m(depois[3]));
    }

    void escada81_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("antigo");
        QTest::addColumn<QStringList>("listas");  // 1 to 4
        // 10 + 30% = 13 beats the old 12. From 13 come 12.35 (× 0.95), 16.25 (× 1.25) and 15.4375,
        // rounded to 15.44.
        QTest::newRow("markup sobe o preço") << "30" << "10" << "12" << QStringList{"13", "12.35", "16.25", "15.44"};
        // 10 + 10% = 11 is below the old 12, so list 1 stays and the other lists follow 12, not
        // 11.
        QTest::newRow("markup menor não baixa") << "10" << "10" << "12" << QStringList{"12", "11.4", "15", "14.25"};
        QTest::newRow("custo menor não baixa") << "30" << "5" << "12" << QStringList{"12", "11.4", "15", "14.25"};
        // List 3 is 12.625, rounded to 12.63. List 4 comes from the unrounded value, 12.625 × 0.95
        // = 11.99375, hence 11.99; starting from 12.63 it would be 12.00.
        QTest::newRow("meio centavo sobe") << "0" << "10.1" << "0" << QStringList{"10.1", "9.6", "12.63", "11.99"};
    }

    // Installation 81: list 1 never goes down; lists 2 to 4 follow it, each rounded half up.
    void escada81()
    {
        QFETCH(QString, markup);
        QFETCH(QString, custo);
        QFETCH(QString, antigo);
        QFETCH(QStringList, listas);
        // Leaving the markup or the last cost must lead to the same four prices, so each row is
        // run for both.
        for (CampoPreco campo : {CampoPreco::Markup, CampoPreco::UltimoCusto}) {
            Precos p;
            p.l(6) = m(markup);
            p.ultimoCusto = m(custo);
            p.l(1) = m(antigo);
            produtos::aoDeixar(campo, 81, p);
            for (int n = 1; n <= 4; ++n)
                QCOMPARE(p.l(n), m(listas[n - 1]));
        }
    }

    // 121: "Pr.KG" × "Fator preço" into list 2, rounded; a factor of 0 changes nothing.
    void precoPorQuilo()
    {
        Precos p;
        p.ct = m(QStringLiteral("2.5"));
        p.densidade = m(QStringLiteral("1.25"));
        p.l(2) = m(QStringLiteral("1"));
        // The factor is filled in, so the list stays at 1 purely because the installation is not
        // 121.
        produtos::aoDeixar(CampoPreco::PrKg, 0, p);
        QCOMPARE(p.l(2), m(QStringLiteral("1")));
        // 2.5 × 1.25 = 3.125, rounded to 3.13.
        produtos::aoDeixar(CampoPreco::FatorPreco, 121, p);
        QCOMPARE(p.l(2), m(QStringLiteral("3.13")));
        p.densidade = Moeda();
        // List 2 is set back to 1 so that an untouched price differs from both the earlier 3.13
        // and a product of zero.
        p.l(2) = m(QStringLiteral("1"));
        produtos::aoDeixar(CampoPreco::PrKg, 121, p);
        QCOMPARE(p.l(2), m(QStringLiteral("1")));
    }

    void bloqueio_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<bool>("senha196");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("bloqueado");
        QTest::addColumn<bool>("naInclusao");
        // The one row in which the lists are blocked on inclusion as well, and being ADM does not
        // lift it.
        QTest::newRow("102 no PCP") << 102 << "PCP" << false << "ADM" << true << true;
        QTest::newRow("102 noutro módulo") << 102 << "FAT" << false << "ADM" << false << false;
        // Blocked even with the password flag set and for ADM, unlike 193, where that flag
        // decides.
        QTest::newRow("177") << 177 << "PCP" << true << "ADM" << true << false;
        QTest::newRow("193 sem 196") << 193 << "PCP" << false << "ADM" << true << false;
        QTest::newRow("193 com 196") << 193 << "PCP" << true << "ADM" << false << false;
        // For 170 the user's level decides: USU is blocked and SUP is not, with everything else
        // equal.
        QTest::newRow("170 usuário") << 170 << "PCP" << true << "USU" << true << false;
        QTest::newRow("170 supervisor") << 170 << "PCP" << true << "SUP" << false << false;
        QTest::newRow("outra") << 0 << "PCP" << false << "USU" << false << false;
    }

    void bloqueio()
    {
        QFETCH(int, modelo);
        QFETCH(QString, sistema);
        QFETCH(bool, senha196);
        QFETCH(QString, nivel);
        QFETCH(bool, bloqueado);
        QFETCH(bool, naInclusao);
        QCOMPARE(produtos::listasBloqueadasNaAlteracao(modelo, sistema, senha196, nivel), bloqueado);
        // The rule for inclusion takes neither the password flag nor the level.
        QCOMPARE(produtos::listasBloqueadas(modelo, sistema), naInclusao);
    }
};

// Written by hand instead of using a QtTest macro: the application object must exist before the
// tests run, and qExec's result becomes the exit code, non-zero when a test fails.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestePrecos t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_precos.moc"

// The money type: exact sums, products and quotients to the nearest 1/10 000 with ties to even,
// Brazilian text both ways, and overflow refused instead of wrapped.
#include "core/ErroMoeda.h"
#include "core/Moeda.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace zenta;

namespace {

// Limits of the count of 1/10 000 that a Moeda holds, so the largest amount is
// 922.337.203.685.477,5807. The negative side reaches one unit further.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Builds an amount from Brazilian text for the tests below. Malformed text ends the run through
// qFatal, so a mistyped test value cannot slip into a comparison.
Moeda m(const char* texto)
{
    const auto r = Moeda::deTexto(QString::fromUtf8(texto));
    if (!r)
        qFatal("valor de teste inválido: %s", texto);
    return *r;
}

}  // namespace

// Results are compared as whole counts of 1/10 000 wherever possible, which leaves no room for
// floating-point tolerance. Two kinds of refusal are kept apart: malformed text gives an empty
// optional, while a well-formed value or a result that does not fit throws ErroMoeda.
class TesteMoeda : public QObject {
    Q_OBJECT

private slots:
    void deTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qint64>("unidades");
        QTest::newRow("milhar e quatro casas") << "1.234,5678" << true << qint64(12345678);
        QTest::newRow("sem milhar") << "1234,56" << true << qint64(12345600);
        QTest::newRow("inteiro") << "12" << true << qint64(120000);
        QTest::newRow("negativo") << "-0,5" << true << qint64(-5000);
        QTest::newRow("sinal mais e espacos") << " +7,25 " << true << qint64(72500);
        QTest::newRow("so decimais") << ",5" << true << qint64(5000);
        // A fifth decimal rounds to the nearest, ties to even.
        QTest::newRow("empate para zero") << "0,00005" << true << qint64(0);
        // This is 1.5 units, midway between 1 and 2, and goes to the even 2. The next row is 2.5
        // units and also ends at 2.
        QTest::newRow("empate sobe ao par") << "0,00015" << true << qint64(2);
        QTest::newRow("empate fica no par") << "0,00025" << true << qint64(2);
        // Digits after the fifth decimal still count: 2.50001 units is past the tie and goes up,
        // so reading may not stop at the fifth.
        QTest::newRow("acima do empate") << "0,000250001" << true << qint64(3);
        QTest::newRow("abaixo do empate") << "0,000149999" << true << qint64(1);
        QTest::newRow("empate negativo") << "-0,00015" << true << qint64(-2);
        QTest::newRow("maximo") << "922.337.203.685.477,5807" << true << kMax;
        // The magnitude here is one more than kMax, so reading the digits as a positive qint64 and
        // negating afterwards would overflow on a valid amount.
        QTest::newRow("minimo") << "-922.337.203.685.477,5808" << true << kMin;
        QTest::newRow("grupo curto") << "1.23,4" << false << qint64(0);
        QTest::newRow("ponto decimal") << "12.5" << false << qint64(0);
        // Once a dot appears, the first group may have one to three digits and each later one
        // exactly three. The same digits without dots would be accepted.
        QTest::newRow("primeiro grupo longo") << "1234.567" << false << qint64(0);
        QTest::newRow("grupo longo no meio") << "1.2345.678" << false << qint64(0);
        QTest::newRow("ponto no inicio") << ".123" << false << qint64(0);
        QTest::newRow("duas virgulas") << "1,2,3" << false << qint64(0);
        QTest::newRow("vazio") << "" << false << qint64(0);
        QTest::newRow("so sinal") << "-" << false << qint64(0);
        QTest::newRow("letras") << "12a" << false << qint64(0);
    }
    void deTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(qint64, unidades);
        const auto r = Moeda::deTexto(texto);
        QCOMPARE(r.has_value(), valido);
        // An empty optional may not be dereferenced, so units are compared only for valid rows.
        if (valido)
            QCOMPARE(r->unidades(), unidades);
    }

    // The first text is one unit past kMax. The second fits until its fifth decimal rounds 5808,6
    // units up to 5809, one past kMin, so the range has to be checked after rounding.
    void deTextoForaDaFaixa()
    {
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deTexto(QStringLiteral("922.337.203.685.477,5808")));
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deTexto(QStringLiteral("-922.337.203.685.477,58086")));
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deTexto(QStringLiteral("100000000000000000000")));
    }

    void deReal_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("unidades");
        QTest::newRow("exato") << 2.5 << qint64(25000);
        QTest::newRow("decimal usual") << 1234.5678 << qint64(12345678);
        // The decimal the double was written from decides the tie.
        QTest::newRow("empate sobe ao par") << 0.00015 << qint64(2);
        QTest::newRow("empate fica no par") << 0.00025 << qint64(2);
        // Scaled, this is -12345.5 units; the even neighbour is -12346. The next row, 12344.5
        // units, goes down to 12344, so ties follow parity and not the sign.
        QTest::newRow("empate negativo") << -1.23455 << qint64(-12346);
        QTest::newRow("empate par") << 1.23445 << qint64(12344);
        // One tenth of a unit, which rounds to nothing. A value this small, like the 1.5e10 row,
        // is often written with an exponent when a double becomes text.
        QTest::newRow("pequeno") << 1e-5 << qint64(0);
        QTest::newRow("expoente") << 1.5e10 << qint64(150000000000000);
        QTest::newRow("zero negativo") << -0.0 << qint64(0);
    }
    void deReal()
    {
        QFETCH(double, valor);
        QFETCH(qint64, unidades);
        QCOMPARE(Moeda::deReal(valor).unidades(), unidades);
    }

    void deRealInvalido()
    {
        // 1e15 would need 1e19 units, above the limit of about 9.22e18. The 9e14 below needs 9e18
        // and still fits.
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deReal(1e15));
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deReal(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deReal(-std::numeric_limits<double>::infinity()));
        QCOMPARE(Moeda::deReal(9e14).unidades(), qint64(9000000000000000000));
    }

    void deInteiro()
    {
        QCOMPARE(Moeda::deInteiro(-42).unidades(), qint64(-420000));
        // The largest whole amount: times 10 000 it is 9223372036854770000, and one more would
        // pass kMax.
        QCOMPARE(Moeda::deInteiro(922337203685477).unidades(), qint64(9223372036854770000));
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, Moeda::deInteiro(922337203685478));
    }

    void comoTexto_data()
    {
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("milhar") << qint64(12345678) << 2 << "1.234,57";
        QTest::newRow("zeros a direita") << qint64(12345000) << 2 << "1.234,50";
        QTest::newRow("abaixo do meio") << qint64(12345) << 2 << "1,23";
        // 12350 units are 1,2350, midway between 1,23 and 1,24, and 4 is the even digit. The next
        // row, 1,2250, stays at 1,22 by the same rule.
        QTest::newRow("empate sobe ao par") << qint64(12350) << 2 << "1,24";
        QTest::newRow("empate fica no par") << qint64(12250) << 2 << "1,22";
        QTest::newRow("quatro casas negativo") << qint64(-12345678) << 4 << "-1.234,5678";
        QTest::newRow("inteiro empate par") << qint64(25000) << 0 << "2";
        QTest::newRow("inteiro empate impar") << qint64(35000) << 0 << "4";
        // -0,0049 rounds to zero, and the minus goes with it.
        QTest::newRow("negativo vira zero") << qint64(-49) << 2 << "0,00";
        QTest::newRow("milhares sem casas") << qint64(1000000000) << 0 << "100.000";
        QTest::newRow("maximo") << kMax << 4 << "922.337.203.685.477,5807";
        // Negating kMin does not fit in a qint64, so its digits cannot be obtained by simply
        // flipping the sign.
        QTest::newRow("minimo") << kMin << 4 << "-922.337.203.685.477,5808";
        QTest::newRow("minimo arredondado") << kMin << 2 << "-922.337.203.685.477,58";
    }
    void comoTexto()
    {
        QFETCH(qint64, unidades);
        QFETCH(int, casas);
        QFETCH(QString, texto);
        QCOMPARE(Moeda::deUnidades(unidades).comoTexto(casas), texto);
    }

    // Four decimals show every unit, so writing and reading back must give the same count,
    // including at both limits. With fewer decimals the trip would lose units.
    void textoIdaEVolta()
    {
        for (const qint64 u : {qint64(0), qint64(1), qint64(-1), qint64(99999999), kMax, kMin}) {
            const auto m = Moeda::deUnidades(u);
            QCOMPARE(Moeda::deTexto(m.comoTexto(4))->unidades(), u);
        }
    }

    void arredondada_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("abaixo") << "1,2345" << 2 << "1,23";
        QTest::newRow("empate sobe ao par") << "1,235" << 2 << "1,24";
        QTest::newRow("empate fica no par") << "1,225" << 2 << "1,22";
        QTest::newRow("empate negativo") << "-1,235" << 2 << "-1,24";
        QTest::newRow("inteiro") << "2,5" << 0 << "2";
        // Four places is the full resolution of the type, so rounding there is the identity.
        QTest::newRow("quatro casas nada muda") << "1,2345" << 4 << "1,2345";
    }
    void arredondada()
    {
        QFETCH(QString, valor);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        const Moeda r = Moeda::deTexto(valor)->arredondada(casas);
        QCOMPARE(r, *Moeda::deTexto(esperado));
    }

    void somasExatas()
    {
        // A tenth added ten times is exactly one, where doubles drift.
        Moeda soma;
        double somaReal = 0;
        for (int i = 0; i < 10; ++i) {
            soma += m("0,1");
            somaReal += 0.1;
        }
        // Guards the premise: ten additions of 0.1 in double give 0.9999999999999999. Without that
        // drift the exact sum below would prove little.
        QVERIFY(somaReal != 1.0);
        QCOMPARE(soma, m("1"));

        // This is 9000000000000000001 units, beyond the 53 bits a double holds exactly. Passing
        // through floating point would lose the final unit, and the difference would not be 3.
        const Moeda grande = m("900.000.000.000.000,0001");
        QCOMPARE((grande + m("0,0003") - grande).unidades(), qint64(3));
        QCOMPARE(m("10") - m("10,0001"), m("-0,0001"));
    }

    void produto_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << "1,5" << "1,5" << "2,25";
        QTest::newRow("empate para zero") << "0,0001" << "0,5" << "0";
        // Three units times 0,5 is 1.5 units, a tie that goes to 2. The rows with 0,51 and 0,49
        // give 1.53 and 1.47, falling just either side of it.
        QTest::newRow("empate sobe ao par") << "0,0003" << "0,5" << "0,0002";
        QTest::newRow("empate negativo") << "-0,0003" << "0,5" << "-0,0002";
        QTest::newRow("dois negativos") << "-0,0003" << "-0,5" << "0,0002";
        QTest::newRow("acima do meio") << "0,0003" << "0,51" << "0,0002";
        QTest::newRow("abaixo do meio") << "0,0003" << "0,49" << "0,0001";
        // The exact product is 123.469,13477891; rounding happens once, on all eight decimals.
        QTest::newRow("oito casas intermediarias") << "123.456,7891" << "1,0001" << "123.469,1348";
        // The intermediate exceeds 64 bits; the result does not.
        QTest::newRow("intermediario largo") << "900.000.000.000,0000" << "1.000,0000" << "900.000.000.000.000";
    }
    void produto()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, esperado);
        const Moeda x = *Moeda::deTexto(a), y = *Moeda::deTexto(b);
        QCOMPARE(x * y, *Moeda::deTexto(esperado));
        // Swapping the factors must not change the rounding.
        QCOMPARE(y * x, *Moeda::deTexto(esperado));
    }

    void quociente_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("um terco") << "1" << "3" << "0,3333";
        QTest::newRow("dois tercos") << "2" << "3" << "0,6667";
        QTest::newRow("negativo") << "-2" << "3" << "-0,6667";
        QTest::newRow("divisor negativo") << "2" << "-3" << "-0,6667";
        QTest::newRow("exato") << "10" << "4" << "2,5";
        QTest::newRow("empate para zero") << "0,0001" << "2" << "0";
        QTest::newRow("empate sobe ao par") << "0,0003" << "2" << "0,0002";
        // -2.5 units go to the even -2, where rounding away from zero would give -3.
        QTest::newRow("empate negativo fica no par") << "-0,0005" << "2" << "-0,0002";
        QTest::newRow("dois negativos") << "-2" << "-3" << "0,6667";
        // The sign of the divisor must not shift the tie: 3 units over -2 is -1.5, which goes to
        // -2 just as it does with the minus on the dividend.
        QTest::newRow("empate com divisor negativo") << "0,0003" << "-2" << "-0,0002";
        QTest::newRow("empate com dois negativos") << "-0,0003" << "-2" << "0,0002";
        // a × 10 000 exceeds 64 bits before the division brings it back.
        QTest::newRow("intermediario largo") << "400.000.000.000.000" << "0,5" << "800.000.000.000.000";
    }
    void quociente()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, esperado);
        QCOMPARE(*Moeda::deTexto(a) / *Moeda::deTexto(b), *Moeda::deTexto(esperado));
    }

    // Here the other operand is a plain integer, a count rather than an amount. Ties still go to
    // even: 5 units halved are 2.5 and give 2, while 7 units halved are 3.5 and give 4.
    void porQuantidade()
    {
        QCOMPARE(m("0,3333") * 3, m("0,9999"));
        QCOMPARE(m("1") / 3, m("0,3333"));
        QCOMPARE(m("0,0005") / 2, m("0,0002"));
        QCOMPARE(m("0,0007") / 2, m("0,0004"));
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, m("1") / 0);
    }

    void estouro()
    {
        const Moeda maximo = Moeda::deUnidades(kMax), minimo = Moeda::deUnidades(kMin);
        const Moeda ultimo = Moeda::deUnidades(1);
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, maximo + ultimo);
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, minimo - ultimo);
        // The opposite of kMin would be kMax plus one.
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, -minimo);
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, maximo * 2);
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, m("1.000.000.000.000") * m("1.000.000"));
        // Dividing by a half doubles the amount, so division can overflow as well.
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, maximo / m("0,5"));
        // A default-constructed Moeda is zero, so this is a division by zero, reported with the
        // same exception type.
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, m("1") / Moeda());
        // Rounding can overflow too: ,5807 rounds up to 922.337.203.685.478, whose unit count is
        // above kMax.
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, maximo.arredondada(0));
        QCOMPARE(-maximo + maximo, Moeda());

        // A refused operation leaves the value as it was.
        Moeda v = maximo;
        // The compound operators must compute and check before storing. The comparison after each
        // refusal shows that v still holds the maximum.
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, v += ultimo);
        QCOMPARE(v, maximo);
        QVERIFY_THROWS_EXCEPTION(ErroMoeda, v *= m("2"));
        QCOMPARE(v, maximo);
    }

    void comparacaoEConversao()
    {
        // A single unit is enough to order two amounts.
        QVERIFY(m("-0,0001") < Moeda());
        QVERIFY(m("1,5") > m("1,4999"));
        QVERIFY(m("2") == Moeda::deInteiro(2));
        QVERIFY(Moeda().zero());
        // QCOMPARE allows doubles a tiny relative difference, so these two lines check the value
        // and not its exact bits.
        QCOMPARE(m("1.234,5678").comoReal(), 1234.5678);
        QCOMPARE(m("-0,0001").comoReal(), -0.0001);
    }
};

QTEST_GUILESS_MAIN(TesteMoeda)
#include "tst_moeda.moc"

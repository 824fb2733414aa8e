// One reading of typed Brazilian numbers: money, the formats and the fields agree on every text.
#include "core/Moeda.h"
#include "core/NumeroBrasileiro.h"
#include "data/Campo.h"
#include "data/Erros.h"

#include <QTest>

using namespace zenta;

// Feeds the same texts to leNumero, Moeda::deTexto and Campo::normaliza, so that a value typed in
// one place cannot be read differently in another. A second table assigns doubles to a money field
// and a real field and compares what each keeps.
class TesteNumeroBrasileiro : public QObject {
    Q_OBJECT

private slots:
    void mesmaLeituraEmTodaParte_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qint64>("unidades");  // of 1/10 000, when valid
        QTest::newRow("milhar e decimais") << QStringLiteral("1.234,56") << true << qint64(12345600);
        QTest::newRow("decimal") << QStringLiteral("12,5") << true << qint64(125000);
        QTest::newRow("inteiro sem pontos") << QStringLiteral("1234") << true << qint64(12340000);
        QTest::newRow("negativo com espaços") << QStringLiteral("  -0,5 ") << true << qint64(-5000);
        QTest::newRow("só decimais") << QStringLiteral(",25") << true << qint64(2500);
        QTest::newRow("vários milhares") << QStringLiteral("1.234.567") << true << qint64(12345670000);
        QTest::newRow("ponto decimal") << QStringLiteral("12.5") << false << qint64(0);
        QTest::newRow("grupo curto") << QStringLiteral("1.23,4") << false << qint64(0);
        QTest::newRow("primeiro grupo longo") << QStringLiteral("1234.567") << false << qint64(0);
        QTest::newRow("duas vírgulas") << QStringLiteral("1,2,3") << false << qint64(0);
        QTest::newRow("letras") << QStringLiteral("12a") << false << qint64(0);
        QTest::newRow("só sinal") << QStringLiteral("-") << false << qint64(0);
    }

    // Each reader refuses in its own way: leNumero clears ok, deTexto returns an empty optional
    // and a field throws ErroBanco. All three must agree on every row, for a money field and a
    // real field alike.
    void mesmaLeituraEmTodaParte()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(qint64, unidades);
        bool ok = false;
        const double numero = leNumero(texto, &ok);
        QCOMPARE(ok, valido);
        const auto moeda = Moeda::deTexto(texto);
        QCOMPARE(moeda.has_value(), valido);
        const Campo preco(nullptr, 0, DefCampo{QStringLiteral("Preco"), TipoCampo::Moeda, 0});
        const Campo quantidade(nullptr, 0, DefCampo{QStringLiteral("Quantidade"), TipoCampo::Real, 0});
        // A refused text has no value to compare, and dereferencing moeda further down would be
        // undefined.
        if (!valido) {
            QVERIFY_THROWS_EXCEPTION(ErroBanco, preco.normaliza(texto));
            QVERIFY_THROWS_EXCEPTION(ErroBanco, quantidade.normaliza(texto));
            return;
        }
        QCOMPARE(moeda->unidades(), unidades);
        // The expected double comes from the whole unit count: 12345600 units over 10000 is
        // 1234.56.
        QCOMPARE(numero, double(unidades) / 10000.0);
        QCOMPARE(preco.normaliza(texto).toDouble(), numero);
        QCOMPARE(quantidade.normaliza(texto).toDouble(), numero);
    }

    void campoMonetarioGuardaQuatroCasas_data()
    {
        QTest::addColumn<double>("atribuido");
        QTest::addColumn<qint64>("unidades");
        // 12345.6 units, rounded to 12346.
        QTest::newRow("cinco casas, arredonda para cima") << 1.23456 << qint64(12346);
        QTest::newRow("empate para o par") << 0.00005 << qint64(0);
        // In binary this sum is 0.30000000000000004; the money field keeps exactly 3000 units.
        QTest::newRow("soma de binários") << 0.1 + 0.2 << qint64(3000);
        // -25000.5 units is a tie, and -25000 is the even side.
        QTest::newRow("negativo") << -2.50005 << qint64(-25000);
    }

    void campoMonetarioGuardaQuatroCasas()
    {
        QFETCH(double, atribuido);
        QFETCH(qint64, unidades);
        const Campo preco(nullptr, 0, DefCampo{QStringLiteral("Preco"), TipoCampo::Moeda, 0});
        const double guardado = preco.normaliza(atribuido).toDouble();
        QCOMPARE(Moeda::deReal(guardado).unidades(), unidades);
        // The stored double must also match the one Moeda gives for that count, so no trace of the
        // extra digits stays in the field.
        QCOMPARE(guardado, Moeda::deUnidades(unidades).comoReal());
        const Campo real(nullptr, 0, DefCampo{QStringLiteral("Quantidade"), TipoCampo::Real, 0});
        QCOMPARE(real.normaliza(atribuido).toDouble(), atribuido);  // quantities keep every digit
    }
};

QTEST_GUILESS_MAIN(TesteNumeroBrasileiro)
#include "tst_numero_brasileiro.moc"

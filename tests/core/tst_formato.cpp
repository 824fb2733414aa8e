/*
 * Checks the text that formata and formataFixo build from printf-style patterns and from number or
 * date masks, and the values that leData and leNumero read back from typed text. Most tests are
 * table-driven: a slot ending in _data declares columns and rows, and Qt Test runs the slot of the
 * same name once per row. Expected texts use Brazilian conventions, a comma for decimals and dots
 * between thousands. Formatting failures surface as std::invalid_argument, unreadable dates as an
 * invalid QDate and unreadable numbers through a flag.
 */
#include "core/Formato.h"

#include <QLocale>
#include <QTest>

using namespace zenta;

class TesteFormato : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot once before the tests. US English swaps the roles of comma and dot,
    // so a helper that fell back on the default locale would write 1,234.50 and fail the rows.
    void initTestCase()
    {
        // The helper must not depend on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void formatos_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        // Taking a QVariant lets one table mix integers, doubles, texts, dates and a null, each
        // reaching formata with the type its row gave.
        auto caso = [](const char* nome, const char* formato, const QVariant& v, const QString& esperado) {
            QTest::newRow(nome) << QString::fromUtf8(formato) << v << esperado;
        };
        caso("n milhares", "%10.2n", 1234.5, QStringLiteral("  1.234,50"));
        caso("n negativo arredonda", "%10.2n", -1234.567, QStringLiteral(" -1.234,57"));
        // Width is a minimum: twelve characters come out whole under a width of ten.
        caso("n estoura largura", "%10.2n", 1234567.891, QStringLiteral("1.234.567,89"));
        // A tie moves away from zero here, whereas Moeda::comoTexto takes ties to even.
        caso("n meio para cima", "%10.2n", 0.005, QStringLiteral("      0,01"));
        // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
        // 1,00. The decimal as written must decide the tie.
        caso("n valor gravado 1,005", "%10.2n", 1.005, QStringLiteral("      1,01"));
        // The sign is judged after rounding, so no "-0,00" appears.
        caso("n negativo vira zero", "%10.2n", -0.004, QStringLiteral("      0,00"));
        caso("n inteiro", "%10.2n", 7, QStringLiteral("      7,00"));
        caso("n texto", "%10.2n", QStringLiteral("1.234,5"), QStringLiteral("  1.234,50"));
        caso("9.3n", "%9.3n", 123.4567, QStringLiteral("  123,457"));
        caso("9.3n milhares", "%9.3n", 1234.5678, QStringLiteral("1.234,568"));
        // The tie carries through every nine and adds a digit and a second thousands dot.
        caso("9.3n vai ao milhao", "%9.3n", -999999.9995, QStringLiteral("-1.000.000,000"));
        caso("6.6d", "%6.6d", 42, QStringLiteral("000042"));
        // Precision counts digits and not the sign, so six digits plus the minus make seven
        // characters.
        caso("6.6d negativo", "%6.6d", -42, QStringLiteral("-000042"));
        caso("6.6d estoura", "%6.6d", 1234567, QStringLiteral("1234567"));
        caso("6.6d real arredonda", "%6.6d", 12.5, QStringLiteral("000013"));
        caso("2.2d", "%2.2d", 5, QStringLiteral("05"));
        caso("2.2d estoura", "%2.2d", 123, QStringLiteral("123"));
        caso("12.4f", "%12.4f", 1234.5, QStringLiteral("   1234,5000"));
        caso("12.4f negativo pequeno", "%12.4f", -0.00005, QStringLiteral("     -0,0001"));
        caso("12.4f estoura sem milhares", "%12.4f", 1234567890.0, QStringLiteral("1234567890,0000"));
        // Without a precision the result has two decimals, not the six of C's printf.
        caso("f sem precisao", "%f", 2.5, QStringLiteral("2,50"));
        // The minus pads on the right. Width counts characters, not UTF-8 bytes: fourteen
        // characters take six spaces.
        caso("s justificado", "%-20.20s", QStringLiteral("Tinta Acrílica"), QStringLiteral("Tinta Acrílica      "));
        caso("s cortado", "%-20.20s", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        caso("s a direita", "%8s", QStringLiteral("abc"), QStringLiteral("     abc"));
        caso("s data", "%s", QDate(2024, 1, 2), QStringLiteral("02/01/2024"));
        caso("texto em volta", "Pedido %6.6d.", 123, QStringLiteral("Pedido 000123."));
        // 45.4 rounds to 45, padded to three places; the doubled percent sign prints one.
        caso("porcento", "%3.0n%%", 45.4, QStringLiteral(" 45%"));
        caso("hexadecimal", "%x", 255, QStringLiteral("FF"));
        caso("mascara simples", "##0.00", 1234.5, QStringLiteral("1234,50"));
        caso("mascara zero a esquerda", "##0.00", 0.5, QStringLiteral("0,50"));
        caso("mascara negativa", "##0.00", -3.456, QStringLiteral("-3,46"));
        caso("mascara zero", "##0.00", 0.0, QStringLiteral("0,00"));
        caso("mascara milhares", "###,##0.0000", 1234567.12345, QStringLiteral("1.234.567,1235"));
        caso("mascara milhares negativa", "###,##0.0000", -1234.5, QStringLiteral("-1.234,5000"));
        caso("mascara milhares pequena", "###,##0.0000", 12.3, QStringLiteral("12,3000"));
        // A # after the decimal point shows a digit only when needed; the next row shows the comma
        // going too when no decimals remain.
        caso("mascara opcional", "#,##0.##", 1234.5, QStringLiteral("1.234,5"));
        caso("mascara opcional inteira", "#,##0.##", 1234.0, QStringLiteral("1.234"));
        // Sections apply to positive, negative and zero values in that order. The negative one
        // supplies its own marks, so no minus is added.
        caso("mascara secoes", "0.00;(0.00);zero", -2.0, QStringLiteral("(2,00)"));
        // The value is not zero, but it rounds to 0.00 in the first section, and that selects the
        // third.
        caso("mascara secao zero", "0.00;(0.00);zero", 0.001, QStringLiteral("zero"));
        caso("mascara com texto", "R$ #,##0.00", 1500.0, QStringLiteral("R$ 1.500,00"));
        // A null gives empty text, distinct from the 0,00 of a real zero.
        caso("mascara nula", "##0.00", QVariant(), QString());
        caso("data", "dd/mm/yyyy", QDate(2024, 3, 5), QStringLiteral("05/03/2024"));
        caso("data invalida", "dd/mm/yyyy", QDate(), QString());
        caso("mes e ano", "mmyyyy", QDate(2023, 12, 31), QStringLiteral("122023"));
        // Minutes are nn, because mm is the month.
        caso("data e hora", "dd/mm/yy hh:nn:ss", QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)),
             QStringLiteral("29/02/24 08:05:09"));
    }
    void formatos()
    {
        QFETCH(QString, formato);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        QCOMPARE(formata(formato, valor), esperado);
    }

    // The money fast path writes what the printf form writes: rounding half away from zero,
    // no minus on a value that rounds to zero, widths, and values past fifteen digits.
    void formataFixoIgualAoPrintf()
    {
        // Counts of 1/10 000: 50 is 0,0050, which becomes 0,01 at two decimals, while 49 becomes
        // 0,00.
        const QList<qint64> unidades{0, 1, -1, 4, 5, -5, 49, 50, -50, 51, 499, 500, -500, 5000, 12345, -12345, 99995,
                                     767'000, 9'999'999'950, 123'456'789'012'345, -987'654'321'098'765,
                                     100'000'000'000'005};
        for (qint64 u : unidades)
            for (int casas = 0; casas <= 4; ++casas) {
                const Moeda v = Moeda::deUnidades(u);
                // QString::arg also sees %12 as a place marker but fills the lowest-numbered one,
                // %1. With casas at 2 the pattern becomes %12.2f, its width intact.
                const QString formato = QStringLiteral("%12.%1f").arg(casas);
                QCOMPARE(formataFixo(v, 12, casas), formata(formato, v.comoReal()));
            }
    }

    void formatoInvalido()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, formata(QStringLiteral("%5.2q"), 1));
    }

    void leituraDatas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("completa") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("curta") << "5/3/2024" << QDate(2024, 3, 5);
        QTest::newRow("ano 2 digitos") << "05/03/24" << QDate(2024, 3, 5);
        // Two-digit years fall in either century: 24 reads as 2024 and 98 as 1998.
        QTest::newRow("ano 2 digitos antigo") << "05/03/98" << QDate(1998, 3, 5);
        QTest::newRow("sem barras") << "05032024" << QDate(2024, 3, 5);
        QTest::newRow("dia invalido") << "31/02/2024" << QDate();
        // An edit mask left blank counts as no date.
        QTest::newRow("mascara vazia") << "  /  /    " << QDate();
        QTest::newRow("texto") << "amanha" << QDate();
        QTest::newRow("americana") << "2024-03-05" << QDate();
    }
    void leituraDatas()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, esperada);
        QCOMPARE(leData(texto), esperada);
        // Writing the date back gives the full form even for short input: 5/3/2024 returns as
        // 05/03/2024.
        if (esperada.isValid())
            QCOMPARE(formataData(leData(texto)), esperada.toString(QStringLiteral("dd/MM/yyyy")));
    }

    void leituraNumeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("esperado");
        QTest::newRow("milhares") << "1.234,56" << true << 1234.56;
        QTest::newRow("sem milhares") << "1234,56" << true << 1234.56;
        QTest::newRow("negativo") << "-1.234.567,5" << true << -1234567.5;
        QTest::newRow("inteiro") << " 42 " << true << 42.0;
        QTest::newRow("so decimais") << ",5" << true << 0.5;
        // A dot only separates groups of three digits, so 12.5 is refused rather than read as 125
        // or as twelve and a half.
        QTest::newRow("ponto decimal") << "12.5" << false << 0.0;
        QTest::newRow("grupo errado") << "1.23,4" << false << 0.0;
        QTest::newRow("vazio") << "" << false << 0.0;
        QTest::newRow("texto") << "abc" << false << 0.0;
    }
    void leituraNumeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, esperado);
        // Starting from the opposite of the expected flag makes the test fail if leNumero leaves
        // ok untouched.
        bool ok = !valido;
        QCOMPARE(leNumero(texto, &ok), esperado);
        QCOMPARE(ok, valido);
    }
};

QTEST_GUILESS_MAIN(TesteFormato)
#include "tst_formato.moc"

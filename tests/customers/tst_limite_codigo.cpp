// The code-range dialog: the ranges in "%6d", the installation's labels, the next code of the
// kind chosen, nothing chosen each time it shows.
#include "customers/FaixasCodigo.h"
#include "customers/janelas/TLimiteCodigo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zenta;

// Drives the range dialog the way a user does: preenche hands it the ranges and the installation's
// number, show displays it, and clicks on its button group choose a kind. The checks read the
// dialog's labels, editor and buttons directly. Each test builds its own dialog, so no choice
// carries over between them.
class TesteLimiteCodigo : public QObject {
    Q_OBJECT

    static QList<clientes::Faixa> faixas()
    {
        // Each entry gives kind, short name, first code, last code and last code used; the 2050 of
        // "For" is what makes 2051 the next supplier code.
        return {{1, QStringLiteral("Cli"), 1, 2500, 119},     {2, QStringLiteral("Ven"), 30000, 30010, 0},
                {3, QStringLiteral("For"), 2000, 2999, 2050}, {4, QStringLiteral("Tra"), 0, 0, 0},
                {5, QStringLiteral("Ban"), 0, 0, 0},          {6, QStringLiteral("Div"), 900000, 949999, 900000}};
    }

private slots:
    void mostraEEscolhe()
    {
        TLimiteCodigo d;
        d.preenche(faixas(), 0);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Intervalo de Codigos"));
        QCOMPARE(d.lbDe[0]->text(), QStringLiteral("     1"));
        QCOMPARE(d.lbA[2]->text(), QStringLiteral("  2999"));
        QCOMPARE(d.lbUltimo[5]->text(), QStringLiteral("900000"));
        QVERIFY(d.edProximo->text().isEmpty());
        // Button ids are the kinds, counted from 1, while the label arrays count from 0: suppliers
        // are button(3) but lbA[2].
        d.tipos->button(3)->click();  // "Fornecedores"
        QCOMPARE(d.tipos->button(3)->text(), QStringLiteral("Fornecedores"));
        QCOMPARE(d.edProximo->text(), QStringLiteral("2051"));
        // The same dialog is shown again without another preenche, so showing alone has to clear
        // the choice.
        d.hide();
        d.show();
        QVERIFY(d.edProximo->text().isEmpty());
        QVERIFY(!d.tipos->checkedButton());
    }

    void rotulosDaInstalacao()
    {
        TLimiteCodigo d;
        d.preenche(faixas(), 97);
        QCOMPARE(d.tipos->button(2)->text(), QStringLiteral("Vistoriadores"));
        QCOMPARE(d.tipos->button(6)->text(), QStringLiteral("Corretoras"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TesteLimiteCodigo t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_limite_codigo.moc"

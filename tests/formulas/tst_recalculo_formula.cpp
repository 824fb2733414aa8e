// The shares of a formula's items: rounding, the remainder, and the unit that writes them.
#include "core/DialogosColetados.h"
#include "data/BancoTeste.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "formulas/RecalculoFormula.h"

#include <QtTest>

#include <numeric>

using namespace zenta;
using namespace zenta::teste;

// Checks how the total quantity of a formula is split into percentage shares, first as plain
// arithmetic and then as stored rows. rateiaFormula is called directly with lists of quantities,
// while recalculaFormula, gravaItemFormula and excluiItemFormula run against tables created anew
// for each test. Two of the stored cases let a second session hold an item row, to see that a
// write given up leaves the earlier shares in place. An empty optional means the operation was
// given up, whereas 0.0 is a valid total.
Q_DECLARE_METATYPE(QVector<double>)

class TesteRecalculoFormula : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;

    // Stores a formula of branch 1 with one item per quantity. QtdTotal and the shares are left
    // unset and read back as 0, so a test can tell a recomputed formula from an untouched one.
    void formula(const QString& codigo, const QVector<double>& quantidades)
    {
        Tabela f;
        f.defineConexao(banco_->conexao());
        f.defineNome(QStringLiteral("FORMULA"));
        f.abre();
        f.insere();
        f.campo(QStringLiteral("Filial")) = 1;
        f.campo(QStringLiteral("Formula")) = codigo;
        f.grava();
        Tabela i;
        i.defineConexao(banco_->conexao());
        i.defineNome(QStringLiteral("FORMULAI"));
        i.abre();
        for (int n = 0; n < quantidades.size(); ++n) {
            i.insere();
            i.campo(QStringLiteral("Filial")) = 1;
            i.campo(QStringLiteral("Formula")) = codigo;
            // The order number starts at 1 and is the last part of the item key, after branch and
            // formula code; the tests find item 3 with {1, "9", 3}.
            i.campo(QStringLiteral("OrdComp")) = n + 1;
            i.campo(QStringLiteral("Componente")) = 100 + n;
            i.campo(QStringLiteral("QUANTIDADE")) = quantidades[n];
            i.grava();
        }
    }

    QVector<double> percentuais(const QString& codigo)
    {
        QVector<double> r;
        for (const ItemFormula& item : itensDaFormula(*banco_->conexao(), 1, codigo))
            r << item.percentual;
        return r;
    }

    double qtdTotal(const QString& codigo)
    {
        Tabela f;
        f.defineConexao(banco_->conexao());
        f.defineNome(QStringLiteral("FORMULA"));
        f.abre();
        // A formula that is not found gives -1, which cannot be confused with a stored total of 0.
        return f.procuraChave({1, codigo}) ? f.campo(QStringLiteral("QtdTotal")).comoReal() : -1;
    }

private slots:
    void init()
    {
        // Qt Test runs this before each test function and each data row, so formula codes can be
        // reused without rows left by an earlier case.
        banco_ = std::make_unique<BancoTeste>();
        for (const DefTabela& def : tabelasFormulas())
            banco_->conexao()->criaTabela(def);
    }

    void cleanup() { banco_.reset(); }

    void rateio_data()
    {
        QTest::addColumn<QVector<double>>("quantidades");
        QTest::addColumn<QVector<double>>("esperado");
        QTest::addColumn<double>("total");
        // Each share is 100/3 rounded to 33.33; three of them make 99.99, and the missing 0.01
        // goes to the last, giving 33.34.
        QTest::newRow("três iguais: o último leva o resto") << QVector<double>{1, 1, 1}
                                                             << QVector<double>{33.33, 33.33, 33.34} << 3.0;
        QTest::newRow("dois e um") << QVector<double>{2, 1} << QVector<double>{66.67, 33.33} << 3.0;
        QTest::newRow("decimais") << QVector<double>{0.5, 0.25, 0.25} << QVector<double>{50, 25, 25} << 1.0;
        // Here rounding goes up: six times 16.67 is 100.02, so the last share gives back 0.02 and
        // becomes 16.65.
        QTest::newRow("resto negativo vai ao último") << QVector<double>{1, 1, 1, 1, 1, 1} << QVector<double>{16.67, 16.67, 16.67, 16.67, 16.67, 16.65} << 6.0;
        QTest::newRow("sem itens") << QVector<double>{} << QVector<double>{} << 0.0;
        // No share can be given: nothing is divided by zero.
        QTest::newRow("todas as quantidades zero") << QVector<double>{0, 0, 0} << QVector<double>{0, 0, 0} << 0.0;
    }

    void rateio()
    {
        QFETCH(QVector<double>, quantidades);
        QFETCH(QVector<double>, esperado);
        QFETCH(double, total);
        const RateioFormula r = rateiaFormula(quantidades);
        QCOMPARE(r.percentuais, esperado);
        QCOMPARE(r.total, total);
    }

    // 150 shares rounded up leave -0.50 for a last item whose own share rounds to 0.00: it
    // would turn negative, so the largest share takes it.
    void restoQueDeixariaOUltimoNegativo()
    {
        // The total is 150.0001, so each of the 150 equal shares rounds from 0.6667 to 0.67 and
        // together they make 100.50. The first of these equal shares absorbs the excess: 0.67 -
        // 0.50 = 0.17.
        QVector<double> q(150, 1.0);
        q << 0.0001;
        const RateioFormula r = rateiaFormula(q);
        QCOMPARE(r.percentuais.constLast(), 0.0);
        QCOMPARE(r.percentuais.constFirst(), 0.17);
        QCOMPARE(r.percentuais.at(1), 0.67);
        const double soma = std::accumulate(r.percentuais.cbegin(), r.percentuais.cend(), 0.0);
        // The sum is compared in whole hundredths, so the binary error gathered over 151 additions
        // does not matter.
        QCOMPARE(qRound(soma * 100), 10000);
        for (double p : r.percentuais)
            QVERIFY(p >= 0);
    }

    void gravaPercentuaisETotal()
    {
        formula(QStringLiteral("7"), {1, 1, 1});
        // If this formula were recomputed by mistake, its single item would get 100 instead of
        // staying at 0.
        formula(QStringLiteral("70"), {5});
        QCOMPARE(recalculaFormula(banco_->conexao(), 1, QStringLiteral("7")), std::optional<double>(3.0));
        QCOMPARE(percentuais(QStringLiteral("7")), (QVector<double>{33.33, 33.33, 33.34}));
        QCOMPARE(qtdTotal(QStringLiteral("7")), 3.0);
        // Another formula whose code starts the same is not touched.
        QCOMPARE(percentuais(QStringLiteral("70")), QVector<double>{0});
    }

    void ultimoItemExcluido()
    {
        formula(QStringLiteral("8"), {2});
        QVERIFY(recalculaFormula(banco_->conexao(), 1, QStringLiteral("8")));
        QCOMPARE(qtdTotal(QStringLiteral("8")), 2.0);
        // The statement has no filter, which is enough because formula 8 is the only one with
        // items here. The formula row itself stays, so the recompute must bring its total from 2
        // down to 0.
        banco_->conexao()->executa(QStringLiteral("DELETE FROM %1").arg(banco_->conexao()->tabelaSql(QStringLiteral("FORMULAI"))));
        QCOMPARE(recalculaFormula(banco_->conexao(), 1, QStringLiteral("8")), std::optional<double>(0.0));
        QCOMPARE(qtdTotal(QStringLiteral("8")), 0.0);
        QVERIFY(percentuais(QStringLiteral("8")).isEmpty());
    }

    // An item held by another workstation: the user gives up and no item changes, not even the
    // ones written before it.
    void itemBloqueadoNaoGravaNada()
    {
        formula(QStringLiteral("9"), {1, 1, 1});
        auto outra = banco_->outraSessao();
        Tabela t;
        t.defineConexao(outra);
        t.defineNome(QStringLiteral("FORMULAI"));
        t.abre();
        // The held item is the last of three, so the recompute can already have written the first
        // two when it meets the lock.
        QVERIFY(t.procuraChave({1, QStringLiteral("9"), 3}));
        t.edita();
        DialogosColetados dialogos;
        dialogos.resposta = Resposta::Cancelar;
        // Giving up is reported as an empty optional, not as an exception or a total of 0.
        QCOMPARE(recalculaFormula(banco_->conexao(), 1, QStringLiteral("9")), std::nullopt);
        QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Existe outro usuário alterando este registro")});
        QCOMPARE(percentuais(QStringLiteral("9")), (QVector<double>{0, 0, 0}));
        QCOMPARE(qtdTotal(QStringLiteral("9")), 0.0);
        t.cancela();
    }

    // A new item whose shares cannot be written is not kept either: never items not summing 100.
    void itemNovoSaiComOsPercentuais()
    {
        // Two equal items give 50 and 50, the state that must survive the refused insertion below.
        formula(QStringLiteral("11"), {1, 1});
        QVERIFY(recalculaFormula(banco_->conexao(), 1, QStringLiteral("11")));
        auto outra = banco_->outraSessao();
        Tabela presa;
        presa.defineConexao(outra);
        presa.defineNome(QStringLiteral("FORMULAI"));
        presa.abre();
        QVERIFY(presa.procuraChave({1, QStringLiteral("11"), 1}));
        presa.edita();
        Tabela itens;
        itens.defineConexao(banco_->conexao());
        itens.defineNome(QStringLiteral("FORMULAI"));
        itens.abre();
        itens.insere();
        itens.campo(QStringLiteral("Filial")) = 1;
        itens.campo(QStringLiteral("Formula")) = QStringLiteral("11");
        itens.campo(QStringLiteral("OrdComp")) = 3;
        itens.campo(QStringLiteral("Componente")) = 300;
        // With this item the total would be 4 and the shares 25, 25 and 50. Item 1 is held by the
        // other session, so its change from 50 to 25 cannot be written.
        itens.campo(QStringLiteral("QUANTIDADE")) = 2.0;
        {
            DialogosColetados dialogos;
            dialogos.resposta = Resposta::Cancelar;
            QCOMPARE(gravaItemFormula(itens, 1, QStringLiteral("11")), std::nullopt);
        }
        // Two values in the list also prove that the third item was not stored.
        QCOMPARE(percentuais(QStringLiteral("11")), (QVector<double>{50, 50}));
        presa.cancela();
        itens.atualiza();
        QVERIFY(itens.procuraChave({1, QStringLiteral("11"), 2}));
        itens.exclui();
        // Deleting an item and its recompute together.
        QCOMPARE(recalculaFormula(banco_->conexao(), 1, QStringLiteral("11")), std::optional<double>(1.0));
        QVERIFY(itens.procuraChave({1, QStringLiteral("11"), 1}));
        // The row to delete is the one itens stands on, hence the search just before. It is the
        // last item, so the new total is 0.0 and not an empty optional.
        QCOMPARE(excluiItemFormula(itens, 1, QStringLiteral("11")), std::optional<double>(0.0));
        QVERIFY(percentuais(QStringLiteral("11")).isEmpty());
    }

    void formulaInexistente()
    {
        // A missing formula row raises an error, unlike a formula without items, which gives 0.0.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, recalculaFormula(banco_->conexao(), 1, QStringLiteral("404")));
    }
};

int main(int argc, char** argv)
{
    pulaSemCluster();
    // No widget is created in these tests, so an application object without a GUI is enough.
    QCoreApplication app(argc, argv);
    TesteRecalculoFormula teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_recalculo_formula.moc"

// Component substitution over every branch and the cost correction of one branch.
#include "formulas/BancoFormulas.h"
#include "data/Erros.h"
#include "data/Tabela.h"
#include "formulas/SubstituicaoCusto.h"

#include <QtTest>

using namespace zenta;
using namespace zenta::teste;

// Checks component substitution and cost correction against a database filled row by row through
// small insert helpers. The database tests write just the products, formulas and items they need,
// call the function under test on that connection, then read the tables back with SQL or a key
// lookup. Items are tied to formulas by branch and formula code, and to products by branch and
// component code, so the numbers given to the helpers have to agree.
class TesteSubstituicaoCusto : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoFormulas> banco_;

    void linha(const char* tabela, const QStringList& campos, const QVariantList& valores)
    {
        banco_->linha(tabela, campos, valores);
    }

    // Percentual is the same 12.5 in each row because no check here depends on it; the expected
    // costs come from the quantity.
    void item(int filial, const char* formula, int ord, int componente, double quantidade)
    {
        linha("FORMULAI",
              {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("OrdComp"), QStringLiteral("Componente"),
               QStringLiteral("QUANTIDADE"), QStringLiteral("Percentual")},
              {filial, QString::fromLatin1(formula), ord, componente, quantidade, 12.5});
    }

    void formula(int filial, const char* codigo, double ultimoCusto)
    {
        linha("FORMULA", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("UltimoCusto")},
              {filial, QString::fromLatin1(codigo), ultimoCusto});
    }

    void produto(int filial, int codigo, double custo)
    {
        linha("ESTPROMA", {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("ULTIMOCUST")},
              {filial, codigo, custo});
    }

    qint64 valor(const QString& sql, const QVariantList& valores = {})
    {
        return banco_->conexao()->valorUnico(sql, valores).toLongLong();
    }

    QString sqlItens() { return banco_->conexao()->tabelaSql(QStringLiteral("FORMULAI")); }

    // Looks the formula up by its key, branch then code. A missing row gives -1, which none of the
    // checks expect, so it can't pass for a stored cost of zero.
    Moeda ultimoCusto(int filial, const char* codigo)
    {
        Tabela t;
        t.defineConexao(banco_->conexao());
        t.defineNome(QStringLiteral("FORMULA"));
        t.abre();
        return t.procuraChave({filial, QString::fromLatin1(codigo)}) ? t.campo(QStringLiteral("UltimoCusto")).comoMoeda()
                                                                     : Moeda::deInteiro(-1);
    }

private slots:
    void init()
    {
        banco_ = std::make_unique<BancoFormulas>();
    }

    // Drops the database before the next init(). Otherwise the assignment there would build the
    // new BancoFormulas while the old one still existed.
    void cleanup() { banco_.reset(); }

    void mensagensNaOrdem_data()
    {
        QTest::addColumn<int>("origem");
        QTest::addColumn<int>("destino");
        QTest::addColumn<bool>("origemExiste");
        QTest::addColumn<bool>("destinoExiste");
        QTest::addColumn<QString>("mensagem");
        // Rows run by precedence. Here all four conditions fail, yet only the first message may
        // come back; likewise 5 and 6 both unregistered report the origin.
        QTest::newRow("origem zero antes de tudo") << 0 << 0 << false << false << "Componente Origem inválido!";
        QTest::newRow("destino zero") << 5 << 0 << false << false << "Componente Destino inválido!";
        QTest::newRow("origem não cadastrada") << 5 << 6 << false << false << "Componente Origem não cadastrado!";
        QTest::newRow("destino não cadastrado") << 5 << 6 << true << false << "Componente Destino não cadastrado!";
        QTest::newRow("pode substituir") << 5 << 6 << true << true << QString();
    }

    void mensagensNaOrdem()
    {
        QFETCH(int, origem);
        QFETCH(int, destino);
        QFETCH(bool, origemExiste);
        QFETCH(bool, destinoExiste);
        QFETCH(QString, mensagem);
        QCOMPARE(motivoNaoSubstitui(origem, destino, origemExiste, destinoExiste), mensagem);
    }

    void substituiEmTodasAsFiliais()
    {
        // Product 100 exists in branch 2 alone and still counts as registered, since the lookup
        // takes no branch.
        produto(2, 100, 1);
        QVERIFY(produtoCadastrado(*banco_->conexao(), 100));
        QVERIFY(!produtoCadastrado(*banco_->conexao(), 101));
        item(1, "1", 1, 100, 2);
        item(1, "1", 2, 200, 3);  // already holds the destination: both items stay
        item(1, "2", 1, 100, 4);
        item(2, "1", 1, 100, 5);
        item(2, "1", 2, 300, 6);
        // Three items carry 100, two in branch 1 and one in branch 2. With the item that already
        // had 200 that makes four on the destination, and 300 is left alone.
        QCOMPARE(substituiComponente(*banco_->conexao(), 100, 200), 3);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(sqlItens(), banco_->conexao()->ident(QStringLiteral("Componente")));
        QCOMPARE(valor(sql, {100}), 0);
        QCOMPARE(valor(sql, {200}), 4);
        QCOMPARE(valor(sql, {300}), 1);
        // Quantities are left as they were.
        QCOMPARE(valor(QStringLiteral("SELECT SUM(%2) FROM %1").arg(sqlItens(), banco_->conexao()->ident(QStringLiteral("QUANTIDADE")))), 20);
    }

    // An item held by another workstation stops the run before anything is changed.
    void itemBloqueadoNaoMudaNada()
    {
        // The held item is the middle one by key. A run that changed rows in that order as it
        // locked them would already have switched formula 1, and the count at the end would be 2,
        // not 3.
        item(1, "1", 1, 100, 2);
        item(1, "2", 1, 100, 4);
        item(1, "3", 1, 100, 4);
        auto outra = banco_->outraSessao();
        Tabela t;
        t.defineConexao(outra);
        t.defineNome(QStringLiteral("FORMULAI"));
        t.abre();
        QVERIFY(t.procuraChave({1, QStringLiteral("2"), 1}));
        t.edita();
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, substituiComponente(*banco_->conexao(), 100, 200));
        t.cancela();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 100").arg(sqlItens(), banco_->conexao()->ident(QStringLiteral("Componente")))), 3);
    }

    void correcaoDeCusto()
    {
        // Formula 1 comes to 2 x 1.5 + 1 x 0.3333 = 3.3333. Product 100 costs 1000 in branch 2, so
        // a lookup that ignored the branch would show in the result.
        produto(1, 100, 1.5);
        produto(1, 101, 0.3333);
        produto(1, 102, 0);
        produto(2, 100, 1000);
        formula(1, "1", 0);
        item(1, "1", 1, 100, 2);
        item(1, "1", 2, 101, 1);
        formula(1, "2", 7.77);  // only components without cost: keeps its value
        item(1, "2", 1, 102, 5);
        formula(1, "3", 0);  // a component the branch does not have adds nothing
        item(1, "3", 1, 999, 1);
        item(1, "3", 2, 100, 1);
        formula(2, "1", 1.23);  // another branch: untouched
        item(2, "1", 1, 100, 1);
        // Each call is packed into one number, tens for the formulas done and units for the total:
        // 13, 23, 33 means one call per formula, three in all.
        QList<qint64> progresso;
        const CorrecaoCusto r = corrigeCustoFormulas(*banco_->conexao(), 1, [&](qint64 feitas, qint64 total) {
            progresso << feitas * 10 + total;
        });
        // Formula 2 is visited but not counted as corrected, because its only component costs 0.
        QCOMPARE(r.formulas, 3);
        QCOMPARE(r.corrigidas, 2);
        QCOMPARE(r.semProduto, QList<int>{999});
        QCOMPARE(progresso, (QList<qint64>{13, 23, 33}));
        QCOMPARE(ultimoCusto(1, "1"), *Moeda::deTexto(QStringLiteral("3,3333")));
        QCOMPARE(ultimoCusto(1, "2"), *Moeda::deTexto(QStringLiteral("7,77")));
        QCOMPARE(ultimoCusto(1, "3"), *Moeda::deTexto(QStringLiteral("1,5")));
        QCOMPARE(ultimoCusto(2, "1"), *Moeda::deTexto(QStringLiteral("1,23")));
    }

    // Tinter doses carry five decimals and more: the product is taken to four places, never the
    // quantity before it.
    void correcaoComDosesFinas_data()
    {
        QTest::addColumn<double>("quantidade1");
        QTest::addColumn<double>("custo1");
        QTest::addColumn<double>("quantidade2");
        QTest::addColumn<double>("custo2");
        QTest::addColumn<QString>("esperado");
        // 1.23456 x 1000 = 1234.56 and 0.00005 x 100 = 0.005, together 1234.565. Rounding the
        // quantity first would make it 1.2346 and the first part 1234.6.
        QTest::newRow("cinco casas") << 1.23456 << 1000.0 << 0.00005 << 100.0 << QStringLiteral("1234,565");
        QTest::newRow("seis casas") << 0.000125 << 12.0 << 2.0 << 0.5 << QStringLiteral("1,0015");
        // 0.00001 x 3 = 0.00003 vanishes at four places, which leaves 1 x 2 = 2.
        QTest::newRow("produto abaixo da quarta casa") << 0.00001 << 3.0 << 1.0 << 2.0 << QStringLiteral("2");
    }

    void correcaoComDosesFinas()
    {
        QFETCH(double, quantidade1);
        QFETCH(double, custo1);
        QFETCH(double, quantidade2);
        QFETCH(double, custo2);
        QFETCH(QString, esperado);
        produto(1, 100, custo1);
        produto(1, 101, custo2);
        formula(1, "1", 0);
        item(1, "1", 1, 100, quantidade1);
        item(1, "1", 2, 101, quantidade2);
        corrigeCustoFormulas(*banco_->conexao(), 1, {});
        QCOMPARE(ultimoCusto(1, "1"), *Moeda::deTexto(esperado));
    }
};

int main(int argc, char** argv)
{
    pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteSubstituicaoCusto teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_substituicao_custo.moc"

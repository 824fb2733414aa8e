// The customer search dialogs' logic: each order's list and incremental search over the branch's
// customers, and the advanced search by a piece of the name.
#include "shell/InstalacaoTeste.h"

#include "customers/PesquisaCliente.h"
#include "data/ConsultaOrdenada.h"
#include "data/Sessao.h"

#include <QTest>

using namespace zenta;
using teste::insereLinha;
using clientes::OrdemPesquisa;

// Loads four customers before each test and checks which of them each way of searching finds.
// defineListaPesquisa sets up the list for an order, primeiroDaPesquisa looks for the first match
// through the connection, and posicionaNaOrdem uses that result to place the list on the row, so
// both must follow the same order. The metatype declaration lets the orders travel through the
// QTest data tables.
Q_DECLARE_METATYPE(clientes::OrdemPesquisa)

class TestePesquisaCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;

    Conexao& conexao() { return *Sessao::global().conexao(); }

    static void cliente(int filial, qint64 codigo, const QString& nome, const QString& fone, const QString& cidade,
                        const QString& bairro, const QString& endereco)
    {
        // Names and values pair up by position, so the two lists must change together.
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "TELEFONE1", "CIDADE", "BAIRRO", "ENDERECO"},
                    {filial, codigo, nome, fone, cidade, bairro, endereco});
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        // The company has to exist before customers can be written to it.
        inst_->empresaComFilialUm();
        cliente(1, 7, QStringLiteral("ZULU TINTAS"), QStringLiteral("33334444"), QStringLiteral("CANOAS"),
                QStringLiteral("CENTRO"), QStringLiteral("RUA B"));
        cliente(1, 12, QStringLiteral("alfa 50% desconto"), QStringLiteral("51999"), QStringLiteral("PORTO ALEGRE"),
                QStringLiteral("MOINHOS"), QStringLiteral("AV BRASIL"));
        cliente(1, 120, QStringLiteral("ALFA 505 COMERCIO"), QStringLiteral("5133"), QStringLiteral("canoas"),
                QStringLiteral("Niteroi"), QStringLiteral("RUA A"));
        // The branch 2 row resembles the others in name, phone and city, so a query that forgets
        // the branch counts 4 rows or finds 125.
        cliente(2, 125, QStringLiteral("ALFA DA OUTRA FILIAL"), QStringLiteral("5100"), QStringLiteral("CANOAS"),
                QStringLiteral("CENTRO"), QStringLiteral("RUA A"));
    }

    void pesquisaIncremental_data()
    {
        QTest::addColumn<OrdemPesquisa>("ordem");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("codigo");  // 0: none
        // Both 12 and 120 begin with "12"; the first in code order is expected.
        QTest::newRow("codigo comeca") << OrdemPesquisa::Codigo << "12" << qint64(12);
        QTest::newRow("codigo 125 e de outra filial") << OrdemPesquisa::Codigo << "125" << qint64(0);
        QTest::newRow("codigo com letras") << OrdemPesquisa::Codigo << "1a" << qint64(0);
        // Both "alfa 50% desconto" and "ALFA 505 COMERCIO" match, since matching ignores case. The
        // order does not: uppercase sorts first, so 120 wins. Without regard to case "%" would
        // sort before "5" and give 12.
        QTest::newRow("nome sem caixa") << OrdemPesquisa::Nome << "alfa 5" << qint64(120);
        // The percent sign is an ordinary character here. As a wildcard it would also match "ALFA
        // 505 COMERCIO", which comes first, and the answer would be 120.
        QTest::newRow("nome com porcento") << OrdemPesquisa::Nome << "ALFA 50%" << qint64(12);
        // "5133" sorts before "51999", so 120 comes first; the "5100" of branch 2 would precede
        // both.
        QTest::newRow("fone") << OrdemPesquisa::Fone << "51" << qint64(120);
        QTest::newRow("cidade sem caixa") << OrdemPesquisa::Cidade << "canoas" << qint64(7);
        QTest::newRow("bairro") << OrdemPesquisa::Bairro << "nit" << qint64(120);
        // "RUA A" of 120 sorts before "RUA B" of 7, whatever their codes.
        QTest::newRow("endereco") << OrdemPesquisa::Endereco << "rua" << qint64(120);
        QTest::newRow("nada") << OrdemPesquisa::Nome << "XYZ" << qint64(0);
    }

    // The first row of the order beginning with the text, found in the list the dialog shows.
    void pesquisaIncremental()
    {
        QFETCH(OrdemPesquisa, ordem);
        QFETCH(QString, texto);
        QFETCH(qint64, codigo);
        ConsultaOrdenada q;
        clientes::defineListaPesquisa(q, 1, ordem);
        q.abre();
        QCOMPARE(q.contaRegistros(), 3);  // the branch's customers only
        const auto achado = clientes::primeiroDaPesquisa(conexao(), 1, ordem, texto);
        QCOMPARE(achado.has_value(), codigo != 0);
        // With no match expected there is no row to place the list on.
        if (!achado)
            return;
        QVERIFY(q.posicionaNaOrdem(*achado));
        QCOMPARE(q.campo(QStringLiteral("COD_CLIFOR")).comoInteiro(), codigo);
    }

    // The list's order: by city then name, blanks of case apart.
    void ordemPorCidade()
    {
        ConsultaOrdenada q;
        clientes::defineListaPesquisa(q, 1, OrdemPesquisa::Cidade);
        q.abre();
        QStringList codigos;
        // Walks the whole list, because the sequence of the rows is what is under test.
        for (q.primeiro(); !q.fim(); q.proximo())
            codigos << q.campo(QStringLiteral("COD_CLIFOR")).comoTexto();
        QCOMPARE(codigos, (QStringList{"7", "12", "120"}));  // "CANOAS", "PORTO ALEGRE", "canoas"
    }

    // Containment taken literally and ignoring case, in the branch only.
    void pesquisaAvancada()
    {
        QStringList r;
        // Only "alfa 50% desconto" holds the literal text; with a wildcard "505" would match too.
        for (const auto& c : clientes::pesquisaAvancadaClientes(conexao(), 1, QStringLiteral("50%")))
            r << QString::number(c.codigo);
        QCOMPARE(r, QStringList{"12"});
        r.clear();
        for (const auto& c : clientes::pesquisaAvancadaClientes(conexao(), 1, QStringLiteral("alfa")))
            r << QString::number(c.codigo);
        // 12 comes before 120 here, the reverse of their places in the list by name; 125 stays out
        // as it belongs to branch 2.
        QCOMPARE(r, (QStringList{"12", "120"}));
        ConsultaOrdenada q;
        // The same kind of search, this time defined as a list to browse instead of returned as
        // values.
        clientes::definePesquisaAvancada(q, 1, QStringLiteral("tintas"));
        q.abre();
        QCOMPARE(q.contaRegistros(), 1);
        QCOMPARE(q.campo(QStringLiteral("NOME")).comoTexto(), QStringLiteral("ZULU TINTAS"));
    }
};

QTEST_GUILESS_MAIN(TestePesquisaCliente)
#include "tst_pesquisa_cliente.moc"

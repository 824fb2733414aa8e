// Balances per product: sizes as columns (ascending, ten at most, "Qtd" without sizes), a row per
// store and depot with its colour, conditional shipments beside each size, other stores through
// their own databases, and the command.
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "stock/SaldosPorProduto.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// The one product of these tests; the sizes, balances and shipments below all belong to it.
constexpr int kProduto = 500;

// Registers a size for the product. The registered sizes decide the columns of the result, not the
// sizes found in the balances.
void tamanho(const char* t)
{
    insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, kProduto, QLatin1String(t)});
}

// The month is fixed at 202403, the same one that pedido() asks for. An empty text for t gives a
// balance without a size.
void saldo(int deposito, const char* t, double fisico)
{
    insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico"},
                {1, QStringLiteral("202403"), kProduto, QLatin1String(t), deposito, fisico});
}

// A conditional shipment line (history 54) of a depot and size.
void remessa(int numero, int deposito, const char* t, double quantidade, const QVariant& codVenda = {}, int hist = 54)
{
    // Header and line share this date as part of their key. A codVenda left out is stored as null,
    // which counts as not yet sold.
    const QDate d(2024, 3, 2);
    insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"}, {1, numero, 1, 9, d, hist});
    insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz", "Cod_Deposi",
                          "TAMANHO", "QUANTIDADE", "COD_VENDA"},
                {1, numero, 1, 9, d, 1, kProduto, deposito, QLatin1String(t), quantidade, codVenda});
}

// Shows an empty cell as "-", so a test can tell a cell without a balance from one whose balance
// is zero.
QString celula(const std::optional<Moeda>& v)
{
    return v ? QString::number(v->comoReal()) : QStringLiteral("-");
}

}  // namespace

// One installation serves all the tests, and init() asks it for a company folder before each one.
// The tests write through insereLinha and query through the global session, so both must be on the
// company that init() has just set up.
class TesteSaldosProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Folder of the current test's company; linhaDeComando() needs it to register that company for
    // the program it starts.
    QString dir_;

    // The smallest request: a single store, with no colour or size filter. The month is typed as
    // 03/2024, while the balances are stored under 202403.
    estoque::PedidoSaldos pedido() const
    {
        estoque::PedidoSaldos p;
        p.filial = 1;
        p.empresaAtual = 1;
        p.produto = kProduto;
        p.mesAno = QStringLiteral("03/2024");
        return p;
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // The context outlives each test, so the installation model is set back to 0 here.
        contexto().ModeloNotaFiscal = 0;
    }

    // Sizes in ascending order; a balance of another size goes nowhere; each depot its own row,
    // named by its colour when CORES has it; shipments not yet sold beside their size.
    void tamanhosCoresERemessas()
    {
        for (const char* t : {"P", "G", "M"})
            tamanho(t);
        insereLinha("CORES", {"Codigo", "Descricao"}, {1, QStringLiteral("AZUL")});
        saldo(1, "G", 5);
        saldo(1, "M", 3);
        saldo(1, "XG", 2);
        saldo(2, "P", 4);
        // The two unsold shipments of size G add up to 3, one with a null COD_VENDA and the other
        // with an empty one. The 7 marked "S" stay out.
        remessa(10, 1, "G", 1);
        remessa(11, 1, "G", 2, QStringLiteral(""));
        remessa(12, 1, "G", 7, QStringLiteral("S"));  // already sold
        remessa(13, 3, "P", 1, {}, 55);               // a depot without balance: a row of its own
        remessa(14, 1, "M", 9, {}, 60);               // not a shipment history
        const estoque::SaldosProduto r = estoque::consultaSaldos(*Sessao::global().conexao(), pedido());
        // The order is that of the text, G, M, P, and not from small to large. The cell indexes
        // below follow it: 0 is G, 1 is M, 2 is P.
        QCOMPARE(r.titulos, (QStringList{"G", "M", "P"}));
        QCOMPARE(r.linhas.size(), 3);
        QCOMPARE(r.linhas.at(0).cor, QStringLiteral("AZUL (1)"));
        QCOMPARE(r.linhas.at(0).loja, 1);
        QCOMPARE(celula(r.linhas.at(0).fisico[0]), QStringLiteral("5"));
        QCOMPARE(celula(r.linhas.at(0).fisico[1]), QStringLiteral("3"));
        // Depot 1 has no P, so the cell is empty and not 0. Its XG balance has no column and
        // appears in no cell.
        QCOMPARE(celula(r.linhas.at(0).fisico[2]), QStringLiteral("-"));
        QCOMPARE(celula(r.linhas.at(0).condicional[0]), QStringLiteral("3"));
        QCOMPARE(celula(r.linhas.at(0).condicional[1]), QStringLiteral("-"));
        // Depot 2 has no record in CORES, so its colour stays blank.
        QCOMPARE(r.linhas.at(1).cor, QString());
        QCOMPARE(celula(r.linhas.at(1).fisico[2]), QStringLiteral("4"));
        QCOMPARE(r.linhas.at(2).deposito, 3);
        QCOMPARE(celula(r.linhas.at(2).condicional[2]), QStringLiteral("1"));
        QVERIFY(!r.falha);
    }

    void semTamanhosEDoze()
    {
        saldo(1, "", 6);
        estoque::SaldosProduto r = estoque::consultaSaldos(*Sessao::global().conexao(), pedido());
        QCOMPARE(r.titulos, QStringList{"Qtd"});
        QCOMPARE(celula(r.linhas.at(0).fisico[0]), QStringLiteral("6"));
        // The zero padding makes text order agree with number order; without it T10 would sort
        // before T2. Twelve sizes are registered and the ten columns end at T10.
        for (int i = 1; i <= 12; ++i)
            tamanho(qPrintable(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'))));
        saldo(1, "T12", 2);
        r = estoque::consultaSaldos(*Sessao::global().conexao(), pedido());
        QCOMPARE(r.titulos.size(), 10);
        QCOMPARE(r.titulos.last(), QStringLiteral("T10"));
        // The row is still there, but its two balances, one without a size and one of T12, belong
        // to none of the ten columns, so each cell is empty.
        for (const auto& v : r.linhas.at(0).fisico)
            QVERIFY(!v);
    }

    // Other stores through their databases: one read, then a missing one stops the query with
    // its message and creates nothing; the rows already read stay.
    void outrasLojas()
    {
        saldo(1, "", 6);
        const QString loja2 = QStringLiteral("NORVEX\\QUELTA\\LOJA02");
        {
            // The table lives in its own block so that it is closed before the query opens the
            // same database.
            auto t = inst_->tabela(loja2, QStringLiteral("SLDPR"));
            t->insere();
            t->campo(QStringLiteral("Filial")) = 1;
            t->campo(QStringLiteral("Ano_Mes")) = QStringLiteral("202403");
            t->campo(QStringLiteral("Cod_Reduz")) = kProduto;
            t->campo(QStringLiteral("Cod_Deposi")) = 1;
            t->campo(QStringLiteral("Fisico")) = 8.0;
            t->grava();
        }
        estoque::PedidoSaldos p = pedido();
        p.modelo = 167;
        p.todasLojas = true;
        const estoque::SaldosProduto r = estoque::consultaSaldos(*Sessao::global().conexao(), p);
        // Store 2 was found and read, so the query stops at store 3. The message names the store
        // and the path it looked for.
        QCOMPARE(r.falha.value_or(QString()),
                 QStringLiteral("Banco de dados da loja 3 não encontrado: NORVEX\\QUELTA\\LOJA03"));
        QCOMPARE(r.linhas.size(), 1);  // store 2's balance has no size of the product: left out
        // Opening a database could create it, so this checks that the failed search left no folder
        // or file that counts as one.
        QVERIFY(!Sessao::global().baseExiste(inst_->caminho(QStringLiteral("NORVEX\\QUELTA\\LOJA03"))));
        // For the same model 51 the offer depends on the user's group: refused to USU, given to
        // SUP.
        QVERIFY(!estoque::ofereceTodasLojas(51, QStringLiteral("USU")));
        QVERIFY(estoque::ofereceTodasLojas(51, QStringLiteral("SUP")));
    }

    void linhaDeComando()
    {
        tamanho("M");
        saldo(1, "M", 2.5);
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // The program runs as another process on the same databases, so this one closes its
        // connections first.
        Sessao::global().fechaTudo();
        // Runs the command with the fixed arguments plus the extra ones. The month is given as
        // 032024 here, without the slash that pedido() uses.
        const auto roda = [&](const QStringList& extra) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1"), QStringLiteral("saldos-produto"), QStringLiteral("--produto"),
                                                 QString::number(kProduto), QStringLiteral("--mes"), QStringLiteral("032024")}
                                         + extra,
                                     {});
        };
        teste::ExecucaoCli e = roda({});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // Tab-separated output: blank colour, store 1, 2,5 with the decimal comma, no shipment, no
        // store name.
        QCOMPARE(e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"Cor\tLj.\tM\tCon\tNome Loja", "\t1\t2,5\t\t"}));
        e = roda({QStringLiteral("--todas-lojas")});
        QCOMPARE(e.codigo, 1);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteSaldosProduto t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_saldos_produto.moc"

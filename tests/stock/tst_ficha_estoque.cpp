// The stock card: opening, the month's lines with the running balance in date order, eleven to a
// page, the closing value, the open orders, closed months and the stored figures of a month
// before the processing date; and its command.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "stock/FichaEstoque.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

constexpr int kProduto = 500;
constexpr int kCliente = 8801;
// The balance goes up with kCompra and kTransferencia, goes down with kVenda and stays put with
// kNeutro. init() links each code to its parameter in HISTEST.
constexpr int kCompra = 1, kTransferencia = 49, kNeutro = 50, kVenda = 60;

// An invoice of one line; the header is left out when estHist is 0.
void movimento(int numero, const QDate& data, int estHist, double quantidade, double vlrCusto = 0, int deposito = 1,
               double quantidade2 = 0, double icms = 0)
{
    // With no header the line below is still inserted, which produces the orphan
    // depositosESemCabecalho() needs.
    if (estHist)
        insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"},
                    {1, numero, 1, kCliente, data, estHist});
    // VLR_MEDIO gets a fixed 1.23, unlike the average a recalculation gives, so a test can tell
    // which one was used. A positive icms is split over the two base columns: 1150 is stored as
    // 150 and 1000.
    insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz", "Cod_Deposi",
                          "ANO_MES", "QUANTIDADE", "Quantidade2", "VLR_CUSTO", "VLR_MEDIO", "BT_ICMS", "BI_ICMS"},
                {1, numero, 1, kCliente, data, 1, kProduto, deposito, data.toString(QStringLiteral("yyyyMM")), quantidade,
                 quantidade2, vlrCusto, 1.23, icms > 0 ? 150.0 : 0.0, icms > 0 ? icms - 150.0 : 0.0});
}

}  // namespace

// Each test adds its own movements to the company init() provides; most take the month built by
// mes(), whose figures explain the balances and averages expected below.
class TesteFichaEstoque : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QString dir_;

    // The month is written as MMyyyy without a separator. Tests change their own copy for other
    // depots, units or months.
    estoque::ParametrosFicha parametros() const
    {
        estoque::ParametrosFicha p;
        p.filial = 1;
        p.produto = kProduto;
        p.mesAno = QStringLiteral("032024");
        return p;
    }

    // The month of the engine's own test: opening 10 / 50.00, a purchase, a transfer in, a sale
    // and a neutral line.
    static void mes()
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "LISTA1", "ULTIMOCUST"}, {1, kProduto, QStringLiteral("TINTA"), 8.0, 4.0});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, kCliente, QStringLiteral("FORNECEDOR")});
        // The opening is the balance of the month before: 10 in the first unit, 4 in the second,
        // at a value of 50.00.
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico", "Fisico2", "Medio"},
                    {1, QStringLiteral("202402"), kProduto, 1, 10.0, 4.0, 50.0});
        // The month's own row, as the postings left it: the recalculation works on existing rows.
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico"},
                    {1, QStringLiteral("202403"), kProduto, 1, 17.0});
        // Brings quantity to 30 and value to 170.00, hence an average of 5.6667, which the later
        // transfer and sale leave unchanged.
        movimento(7001, QDate(2024, 3, 5), kCompra, 20, 120.00, 1, 8);
        movimento(300, QDate(2024, 3, 10), kTransferencia, 2);
        // The ICMS base of 1150 over 15 units gives the unit price of 76.67.
        movimento(150, QDate(2024, 3, 20), kVenda, 15, 0, 1, 6, 1150.0);
        movimento(400, QDate(2024, 3, 25), kNeutro, 3);
    }

    // Reads the card to its end, where an empty page stops the loop. Tests call it after inicia()
    // and before asking for closing figures; paginas, when given, receives the size of each page.
    static QList<estoque::LinhaFicha> todas(estoque::FichaEstoque& f, QList<int>* paginas = nullptr)
    {
        QList<estoque::LinhaFicha> r;
        for (QList<estoque::LinhaFicha> p = f.proximaPagina(); !p.isEmpty(); p = f.proximaPagina()) {
            if (paginas)
                *paginas << int(p.size());
            r += p;
        }
        return r;
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // The context is global, so a value left by another test would carry over without this.
        contexto().ModeloNotaFiscal = 0;
        // The purchase code 1 maps to parameter 10; the other three codes equal their parameters.
        for (auto [hist, param] : {std::pair{kCompra, 10}, std::pair{kTransferencia, 49}, std::pair{kNeutro, 50},
                                   std::pair{kVenda, 60}})
            insereLinha("HISTEST", {"Est_Hist", "Param_Hist"}, {hist, param});
    }

    // Balances 30, 32, 17, 17; the sale's unit price from its ICMS bases; the closing value at the
    // last average the engine gave (the neutral line carries none).
    void mesRecalculado()
    {
        mes();
        teste::DialogosColetados d;
        estoque::FichaEstoque f(Sessao::global().conexao(), parametros());
        QVERIFY(f.inicia());
        QVERIFY(f.recalculado());
        QCOMPARE(f.quantidadeAnterior(), Moeda::deInteiro(10));
        QCOMPARE(f.valorAnterior(), Moeda::deInteiro(50));
        const QList<estoque::LinhaFicha> l = todas(f);
        QCOMPARE(l.size(), 4);
        QStringList saldos, notas;
        for (const auto& x : l) {
            // The card pads its figures, so the blanks are removed before comparing.
            saldos << x.saldo.trimmed();
            notas << x.nota;
        }
        QCOMPARE(notas, (QStringList{"7001", "300", "150", "400"}));
        // 10 + 20 = 30, + 2 = 32, - 15 = 17, and the neutral line leaves 17.
        QCOMPARE(saldos, (QStringList{"30,0000", "32,0000", "17,0000", "17,0000"}));
        QCOMPARE(l.at(0).dia, QStringLiteral("05"));
        QCOMPARE(l.at(0).cliente, QStringLiteral("8801 FORNECEDOR"));
        QCOMPARE(l.at(2).precoUnitario.trimmed(), QStringLiteral("76,67"));
        QCOMPARE(l.at(2).custoMedio.trimmed(), QStringLiteral("5,6667"));
        // 17 times the average already rounded to 5.6667 gives 96.3339; with the unrounded 170 /
        // 30 it would be 96.3333.
        QCOMPARE(f.valorFinal(), Moeda::deReal(96.3339));
        QCOMPARE(f.quantidadeFinal(), Moeda::deInteiro(17));
        QVERIFY(d.caixas.isEmpty());
    }

    // "Quant 2": the opening and the line quantities shown in the second unit, the balance built in
    // the first.
    void quantidade2()
    {
        mes();
        estoque::ParametrosFicha p = parametros();
        p.quant2 = true;
        estoque::FichaEstoque f(Sessao::global().conexao(), p);
        QVERIFY(f.inicia());
        // Fisico2 of the previous month, where the first unit would give 10.
        QCOMPARE(f.quantidadeAnterior(), Moeda::deInteiro(4));
        const QList<estoque::LinhaFicha> l = todas(f);
        QCOMPARE(l.at(0).quantidade.trimmed(), QStringLiteral("8,0000"));
        QCOMPARE(l.at(0).saldo.trimmed(), QStringLiteral("30,0000"));  // from the first unit: 10 + 20
    }

    // Depots 1-2: the depot-2 group after depot 1's, as the month's index walks them; a missing
    // header warns and moves nothing.
    void depositosESemCabecalho()
    {
        mes();
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico", "Medio"},
                    {1, QStringLiteral("202402"), kProduto, 2, 5.0, 10.0});
        // Dated before most of depot 1's lines, so listing it last shows that the depot ranks
        // above the date.
        movimento(500, QDate(2024, 3, 6), kCompra, 1, 0, 2);
        movimento(600, QDate(2024, 3, 7), 0, 4);
        teste::DialogosColetados d;
        estoque::ParametrosFicha p = parametros();
        p.depositoFinal = 2;
        estoque::FichaEstoque f(Sessao::global().conexao(), p);
        QVERIFY(f.inicia());
        // Both depots add to the opening: 10 + 5.
        QCOMPARE(f.quantidadeAnterior(), Moeda::deInteiro(15));
        const QList<estoque::LinhaFicha> l = todas(f);
        QStringList notas, saldos;
        for (const auto& x : l) {
            notas << x.nota;
            saldos << x.saldo.trimmed();
        }
        QCOMPARE(notas, (QStringList{"7001", "600", "300", "150", "400", "500"}));
        // From 15: + 20 = 35, nothing for 600, + 2 = 37, - 15 = 22, nothing for the neutral line,
        // and + 1 from depot 2 = 23.
        QCOMPARE(saldos, (QStringList{"35,0000", "35,0000", "37,0000", "22,0000", "22,0000", "23,0000"}));
        // Only the last two messages are compared; earlier ones would not fail the test.
        QCOMPARE(d.textos().mid(d.textos().size() - 2),
                 (QStringList{"Nota nao cadastrada: 600-1 8801 07/03/2024", "Saldo incorreto"}));
    }

    // Twenty-three lines: pages of 11, 11 and 1; the eleventh balance of a page with 3 decimals.
    void paginas()
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {1, kProduto, QStringLiteral("TINTA")});
        // One unit a day from 1 to 23 March with no opening balance, so the balance on each line
        // equals its position.
        for (int i = 0; i < 23; ++i)
            movimento(1000 + i, QDate(2024, 3, 1 + i), kCompra, 1);
        estoque::FichaEstoque f(Sessao::global().conexao(), parametros());
        QVERIFY(f.inicia());
        QList<int> paginas;
        const QList<estoque::LinhaFicha> l = todas(f, &paginas);
        QCOMPARE(paginas, (QList<int>{11, 11, 1}));
        // Index 10 is the last line of the first page and has three decimals; index 11 opens the
        // second page and is back to four.
        QCOMPARE(l.at(10).saldo.trimmed(), QStringLiteral("11,000"));
        QCOMPARE(l.at(11).saldo.trimmed(), QStringLiteral("12,0000"));
    }

    // A closed month says so; a month before the processing date keeps its stored figures.
    void mesesFechados()
    {
        mes();
        teste::DialogosColetados d;
        estoque::ParametrosFicha p = parametros();
        p.modelo = 160;
        p.mesAno = QStringLiteral("122007");
        // Here inicia() returns false, so there is no card to read.
        QVERIFY(!estoque::FichaEstoque(Sessao::global().conexao(), p).inicia());
        QCOMPARE(d.textos(), QStringList{"Periodo Sem Acesso"});
        d.caixas.clear();
        Conexao& c = *Sessao::global().conexao();
        // A processing date in June puts March 2024 before it. In contrast to the closed month,
        // the card still opens, with a warning and without recalculating.
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {FILIAL} SET [DataProces] = ?")), {QStringLiteral("2024-06-01")});
        estoque::FichaEstoque f(Sessao::global().conexao(), parametros());
        QVERIFY(f.inicia());
        QVERIFY(!f.recalculado());
        QCOMPARE(d.textos(), QStringList{"Lancamento menor que a data de processamento"});
        todas(f);
        // The quantity is still 17, but it is valued at the 1.23 stored by movimento(), giving
        // 20.91 instead of 96.3339.
        QCOMPARE(f.valorFinal(), Moeda::deReal(17 * 1.23));  // the lines' stored average
    }

    // Open orders: max(0, ordered − delivered − cancelled) per line, by side and type.
    void pedidosEmAberto()
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {1, kProduto, QStringLiteral("TINTA")});
        // Writes one order with a single line, header and line sharing branch, side, number and
        // customer. The first argument is the side: 0 for orders from customers, 1 for purchases.
        const auto pedido = [](const char* sistema, int numero, const char* tipo, double qt, double entregue, double cancelado) {
            insereLinha("PDCPS", {"Filial", "SISTEMA", "Num_PdCp", "Cod_Clifor", "Tipo"},
                        {1, QLatin1String(sistema), numero, kCliente, QLatin1String(tipo)});
            insereLinha("PDCPI", {"Filial", "SISTEMA", "Num_Pdcp", "Cod_Clifor", "Num_Item", "Cod_Reduz", "QUANTIDADE",
                                  "QT_ENTREGE", "QT_CANCELA"},
                        {1, QLatin1String(sistema), numero, kCliente, 1, kProduto, qt, entregue, cancelado});
        };
        pedido("0", 1, "VAL", 10, 3, 0);
        pedido("0", 2, "RES", 5, 6, 0);   // over-delivered: 0
        pedido("0", 3, "PED", 4, 0, 1);
        pedido("1", 4, "CMP", 7, 2, 0);
        estoque::FichaEstoque f(Sessao::global().conexao(), parametros());
        QVERIFY(f.inicia());
        todas(f);
        auto p = f.pedidosEmAberto();
        // The VAL order counts twice: its 10 - 3 = 7 alone under vales, and again under pedidos
        // with 0 from RES and 4 - 1 = 3 from PED, making 10. The purchase leaves 7 - 2 = 5.
        QCOMPARE(p.vales, Moeda::deInteiro(7));
        QCOMPARE(p.pedidos, Moeda::deInteiro(10));
        QCOMPARE(p.compras, Moeda::deInteiro(5));
        estoque::ParametrosFicha dez = parametros();
        dez.modelo = 10;
        estoque::FichaEstoque g(Sessao::global().conexao(), dez);
        QVERIFY(g.inicia());
        // With modelo 10 the same orders leave this figure at its default value.
        QCOMPARE(g.pedidosEmAberto().pedidos, Moeda());
    }

    void linhaDeComando()
    {
        mes();
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // Releases the connections held here before another process opens the same company.
        Sessao::global().fechaTudo();
        const teste::ExecucaoCli e = teste::executaCli(
            QStringLiteral(ZENTA32_CLI),
            {QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"), QStringLiteral("1"),
             QStringLiteral("ficha-estoque"), QStringLiteral("--produto"), QString::number(kProduto), QStringLiteral("--mes"),
             QStringLiteral("03/2024")},
            {});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // Skipping empty parts drops the piece after the final line break, and blank lines too, so
        // the indexes below count only lines with text.
        const QStringList l = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(l.at(0), QStringLiteral("Anterior\t50,0000\t10,0000"));
        // The sale of the recalculated month, with the same average, balance and unit price that
        // mesRecalculado() expects from the class.
        QCOMPARE(l.at(4), QStringLiteral("20\t150\t8801 FORNECEDOR\t60\t15,0000\t5,6667\t17,0000\t76,67"));
        QCOMPARE(l.at(6), QStringLiteral("Final\t96,3339\t17,0000"));
        // mes() creates no orders, so the figure is zero, yet the line is still printed.
        QCOMPARE(l.at(7), QStringLiteral("Vales\t0,0000"));
    }
};

int main(int argc, char** argv)
{
    // No window is opened in these tests, so the application object without widgets is enough.
    QCoreApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteFichaEstoque t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ficha_estoque.moc"

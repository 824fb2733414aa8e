// The stock card windows: the opening function picks the installation's variant; "Iniciar"
// shows a page and waits for "Proximo" while lines remain; the closing figures after the last.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/Sessao.h"
#include "stock/janelas/TFoFichadeEstoque.h"
#include "stock/janelas/TfoConsSaldosPorProduto.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

// Drives the stock card and balance windows against a real test installation, clicking their
// buttons and reading the widgets back. Before a test, init refills the company with 23 one-unit
// entries of product 500 in depot 1, one a day from 1 March 2024, and the expected page sizes and
// balances follow from those figures. Balance rows, colours and a second product are added by the
// tests that need them. Windows come from the opening functions, and a cast to the expected class
// proves which one was opened.
class TesteFichaJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QTemporaryDir usuario_;

    // Counts rows by the text of their first column, because the grid can hold blank rows, so
    // rowCount alone would not tell how many lines a page shows. A cell without an item counts as
    // blank.
    static int linhasPreenchidas(QTableWidget* t)
    {
        int n = 0;
        for (int i = 0; i < t->rowCount(); ++i)
            if (t->item(i, 0) && !t->item(i, 0)->text().isEmpty())
                ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        // Per-user files go to a temporary folder, which keeps the run away from the settings of
        // whoever starts it and is deleted with the test object.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }

    // Qt Test calls this before every test function, so one test's rows and variant choice do not
    // reach the next.
    void init()
    {
        inst_->empresaComFilialUm();
        // segundaVariante sets this to 51; resetting it here keeps the other tests on the first
        // variant whatever the order they run in.
        contexto().ModeloNotaFiscal = 0;
        insereLinha("HISTEST", {"Est_Hist", "Param_Hist"}, {1, 10});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {1, 500, QStringLiteral("TINTA")});
        // 23 lines are two full pages of 11 and one line over, which makes paginasComProximo pass
        // through a first, a middle and a last page.
        for (int i = 0; i < 23; ++i) {
            const QDate d(2024, 3, 1 + i);
            insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"}, {1, 1000 + i, 1, 7, d, 1});
            // The item repeats the note's branch, number, type, party and date, the columns the
            // two tables have in common. Every quantity is 1, so the running balance equals the
            // number of lines so far.
            insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                                  "Cod_Deposi", "ANO_MES", "QUANTIDADE"},
                        {1, 1000 + i, 1, 7, d, 1, 500, 1, QStringLiteral("202403"), 1.0});
        }
    }

    void paginasComProximo()
    {
        RoteiroTeste roteiro;
        // QPointer turns null when the window is destroyed, which lets the end of the test see
        // that closing also deleted it.
        QPointer<QWidget> aberta = abreFichaEstoque(500, QStringLiteral("032024"));
        auto* j = qobject_cast<TFoFichadeEstoque*>(aberta.data());
        QVERIFY(j);
        QCOMPARE(j->objectName(), QStringLiteral("TFoFichadeEstoque"));
        QCOMPARE(j->edMesAno->text(), QStringLiteral("03/2024"));
        j->btIniciar->click();
        QCOMPARE(linhasPreenchidas(j->grdFicha), 11);
        QVERIFY(j->btProximo->isEnabled());
        // While pages remain, only "Proximo" can go on: starting again and closing are both
        // blocked until the last page is out.
        QVERIFY(!j->btIniciar->isEnabled());
        QVERIFY(!j->btFechar->isEnabled());
        // The final quantity stays empty until the last page, so a half-shown card cannot be taken
        // for a finished one.
        QVERIFY(j->edQuantFinal->text().isEmpty());
        // Row index 10 is the eleventh line, and eleven entries of 1 give a balance of 11,000.
        QCOMPARE(j->grdFicha->item(10, 6)->text().trimmed(), QStringLiteral("11,000"));
        j->btProximo->click();
        QCOMPARE(linhasPreenchidas(j->grdFicha), 11);
        j->btProximo->click();
        // 23 - 11 - 11 leaves one line. The rows of the page before must be blanked, or the count
        // would still be 11.
        QCOMPARE(linhasPreenchidas(j->grdFicha), 1);
        QVERIFY(!j->btProximo->isEnabled());
        QVERIFY(j->btFechar->isEnabled());
        QCOMPARE(j->edQuantFinal->text().trimmed(), QStringLiteral("23,0000"));
        QCOMPARE(j->edVales->text().trimmed(), QStringLiteral("0,0000"));
        j->btFechar->click();
        // Deletion on close is deferred to the event loop, so the check has to keep processing
        // events until the pointer clears.
        QTRY_VERIFY(!aberta);
    }

    // The depot range a card ran with is offered again next time.
    void depositosLembrados()
    {
        RoteiroTeste roteiro;
        {
            TFoFichadeEstoque j;
            // The window lives on the stack. Left on, the attribute would make a close delete an
            // object that was never allocated with new.
            j.setAttribute(Qt::WA_DeleteOnClose, false);
            j.defineProduto(500);
            j.edDepositoInicial->setText(QStringLiteral("2"));
            j.edDepositoFinal->setText(QStringLiteral("3"));
            j.btIniciar->click();
            QCOMPARE(linhasPreenchidas(j.grdFicha), 0);  // every line is in depot 1
        }
        // The first window is already destroyed here, so the range shown must come from what was
        // stored, not from a live window.
        TFoFichadeEstoque outra;
        outra.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(outra.edDepositoInicial->text(), QStringLiteral("2"));
        QCOMPARE(outra.edDepositoFinal->text(), QStringLiteral("3"));
    }

    // Balances per product: OK fills the user's work table; sizes title their columns; "Ocultar
    // tamanhos" keeps the first.
    void saldosPorProduto()
    {
        insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, 500, QStringLiteral("M")});
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico"},
                    {1, QStringLiteral("202403"), 500, QStringLiteral("M"), 1, 2.5});
        RoteiroTeste roteiro;
        QPointer<QWidget> aberta = abreSaldosProduto(500);
        auto* j = qobject_cast<TfoConsSaldosPorProduto*>(aberta.data());
        QVERIFY(j);
        // isVisibleTo asks whether the box itself is hidden inside its window, and so does not
        // depend on the window being on screen.
        QVERIFY(!j->ckTodasLojas->isVisibleTo(j));
        j->edMesAno->setText(QStringLiteral("03/2024"));
        j->btOK->click();
        QCOMPARE(j->grdSaldos->modelo().rowCount(), 1);
        // The field is named by position, Tamanho1, while its title is the size's own name, "M",
        // as the title checks below show.
        QCOMPARE(j->grdSaldos->modelo().valor(0, QStringLiteral("Tamanho1")).toDouble(), 2.5);
        QStringList titulos;
        for (const ColunaGrade& c : j->grdSaldos->modelo().colunasVisiveis())
            titulos << c.titulo;
        QCOMPARE(titulos.first(), QStringLiteral("Cor"));
        QCOMPARE(titulos.at(2), QStringLiteral("M"));
        QCOMPARE(titulos.last(), QStringLiteral("Nome Loja"));
        // Both boxes act on the visible columns at once, without another click on OK: the colour
        // column goes and one size column is left.
        j->ckOcultaTamanhos->setChecked(true);
        j->ckOcultaCor->setChecked(true);
        titulos.clear();
        for (const ColunaGrade& c : j->grdSaldos->modelo().colunasVisiveis())
            titulos << c.titulo;
        QCOMPARE(titulos, (QStringList{"Lj.", "M", "Nome Loja"}));
        j->close();
        QTRY_VERIFY(!aberta);
    }

    // The grid follows the work table's index (Cor, Loja): depots without a colour name first,
    // then the colours by name, whatever the depots' order.
    void saldosNaOrdemDaCor()
    {
        insereLinha("CORES", {"Codigo", "Descricao"}, {3, QStringLiteral("VERMELHO")});
        insereLinha("CORES", {"Codigo", "Descricao"}, {7, QStringLiteral("AZUL")});
        // A depot's colour is the one with the same code, so 3 is VERMELHO, 7 is AZUL and 2 has
        // none. By depot the rows would run 2, 3, 7; by name they run 2, 7, 3.
        for (const auto& [deposito, fisico] : {std::pair{2, 1.0}, std::pair{3, 3.0}, std::pair{7, 7.0}})
            insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico"},
                        {1, QStringLiteral("202403"), 500, QString(), deposito, fisico});
        RoteiroTeste roteiro;
        QPointer<QWidget> aberta = abreSaldosProduto(500);
        auto* j = qobject_cast<TfoConsSaldosPorProduto*>(aberta.data());
        QVERIFY(j);
        j->edMesAno->setText(QStringLiteral("03/2024"));
        j->btOK->click();
        QStringList cores;
        for (int i = 0; i < j->grdSaldos->modelo().rowCount(); ++i)
            cores << j->grdSaldos->modelo().valor(i, QStringLiteral("Cor")).toString() + QLatin1Char('=')
                         + j->grdSaldos->modelo().valor(i, QStringLiteral("Tamanho1")).toString();
        QCOMPARE(cores, (QStringList{"=1", "AZUL (7)=7", "VERMELHO (3)=3"}));
        j->close();
        QTRY_VERIFY(!aberta);
    }

    // Two users' queries never touch each other's rows: each fills the work table of its own
    // per-user folder, and the company's database holds no rows of theirs.
    void saldosDeDoisUsuarios()
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {1, 600, QStringLiteral("VERNIZ")});
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico"},
                    {1, QStringLiteral("202403"), 500, QString(), 1, 2.5});
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico"},
                    {1, QStringLiteral("202403"), 600, QString(), 4, 9.0});
        RoteiroTeste roteiro;
        QTemporaryDir outroUsuario;
        // Kept so that the first folder can be put back before the assertions, since a failing one
        // leaves the function at once and later tests would inherit the second user's folder.
        const QByteArray primeiro = qgetenv("ZENTA32_USER_DIR");
        const auto consulta = [](qint64 produto) {
            auto* j = qobject_cast<TfoConsSaldosPorProduto*>(abreSaldosProduto(produto));
            j->edMesAno->setText(QStringLiteral("03/2024"));
            j->btOK->click();
            return QPointer<TfoConsSaldosPorProduto>(j);
        };
        // Closing and reopening the table reads the stored rows again, so the first window would
        // show anything the second query had written over. Each row becomes depot=balance, as in
        // "1=2,5".
        const auto linhas = [](TfoConsSaldosPorProduto* j) {
            j->TMP019->fecha();
            j->TMP019->abre();
            QStringList r;
            for (j->TMP019->primeiro(); !j->TMP019->fim(); j->TMP019->proximo())
                r << j->TMP019->campo(QStringLiteral("Codigo")).comoTexto() + QLatin1Char('=')
                         + j->TMP019->campo(QStringLiteral("Tamanho1")).comoTexto();
            return r;
        };
        QPointer<TfoConsSaldosPorProduto> a = consulta(500);
        // The switch falls between the two queries while the first window stays open, so both
        // users' tables exist at the same time.
        qputenv("ZENTA32_USER_DIR", outroUsuario.path().toLocal8Bit());
        QPointer<TfoConsSaldosPorProduto> b = consulta(600);
        qputenv("ZENTA32_USER_DIR", primeiro);
        QVERIFY(a && b);
        QCOMPARE(linhas(a), QStringList{"1=2,5"});
        QCOMPARE(linhas(b), QStringList{"4=9"});
        Conexao& empresa = *Sessao::global().conexao();
        // The company need not have this table at all; if it does, it must be empty.
        if (empresa.tabelaExiste(QStringLiteral("TMP019")))
            QCOMPARE(empresa.valorUnico(QStringLiteral("SELECT COUNT(*) FROM ") + empresa.tabelaSql(QStringLiteral("TMP019"))).toInt(), 0);
        a->close();
        b->close();
    }

    // Installation 51 opens the second variant, with its colour list.
    void segundaVariante()
    {
        contexto().ModeloNotaFiscal = 51;
        insereLinha("CORES", {"Codigo", "Descricao"}, {7, QStringLiteral("AZUL")});
        RoteiroTeste roteiro;
        QPointer<QWidget> aberta = abreFichaEstoque(500, QStringLiteral("032024"));
        auto* j = qobject_cast<TfoConsFichaEstoque2*>(aberta.data());
        QVERIFY(j);
        // Entry 0 stands for all colours, and codes are padded to three digits, so 7 is listed as
        // 007.
        QCOMPARE(j->cbCor->itemText(0), QStringLiteral("000 - TODAS"));
        QCOMPARE(j->cbCor->itemText(1), QStringLiteral("007 - AZUL"));
        QVERIFY(!j->ckQuant2->isVisibleTo(j));
        // Choosing a colour narrows the card to the depot with its code. All 23 entries are in
        // depot 1, so the card ends at once with no lines and a zero balance.
        j->cbCor->setCurrentIndex(1);  // depot 7: nothing moved there
        j->btIniciar->click();
        QCOMPARE(linhasPreenchidas(j->grdFicha), 0);
        QCOMPARE(j->edQuantFinal->text().trimmed(), QStringLiteral("0,0000"));
        j->close();
    }
};

int main(int argc, char** argv)
{
    // Widgets need the application object first. The value of qExec becomes the exit code, zero
    // when no test failed.
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteFichaJanela t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ficha_janela.moc"

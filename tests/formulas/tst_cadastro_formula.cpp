// The formula registration window, driven as a user would, over a company of a test installation.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "formulas/CadastroFormula.h"
#include "formulas/RecalculoFormula.h"
#include "formulas/janelas/JanelasFormulas.h"
#include "formulas/janelas/TfoCadFormula.h"
#include "formulas/janelas/TfoConsCusto.h"
#include "formulas/janelas/TfoCorrigeCustoFormula.h"
#include "formulas/janelas/TfoRelRotuloFormula.h"
#include "formulas/janelas/TfoSubstComponentes.h"
#include "shell/CatalogoJanelas.h"
#include "shell/TMenuPcp.h"
#include "shell/TFormSenha.h"
#include "toolkit/AplicacaoZenta.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTest>

using namespace zenta;

namespace {

// Builds the scripted answer for a password dialog. The closure keeps its own copy of the password
// because it runs later, when the dialog is already up. The cast is unchecked, so queue it only
// where the next modal dialog is a TFormSenha. It answers Ok for a wrong password too: the window
// under test has to judge the text.
DialogosRoteiro::Preenche digitaSenha(const QString& senha)
{
    return [senha](QDialog& dlg) {
        QTest::keyClicks(static_cast<TFormSenha&>(dlg).EdSenha, senha);
        return Resposta::Ok;
    };
}

}  // namespace

// The tests click and type in real windows, then check both the widgets and the rows in the
// database. Message boxes and password dialogs open while click() or show() is still running, so
// each answer is queued in a RoteiroTeste before the action that raises the box. Many tests also
// write fields straight into the table behind a grid, which is the same record the window is
// editing.
class TesteCadastroFormula : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Company in use by the current test, set again by init().
    QString dir_;

    // Asked of the session at each call and not kept in a field, because init() sets up a company
    // again before each test.
    std::shared_ptr<Conexao> conexao() { return Sessao::global().conexao(); }

    // Fields and values are paired by position, so both lists need the same length and order.
    void linha(const char* tabela, const QStringList& campos, const QVariantList& valores)
    {
        teste::insereLinha(tabela, campos, valores);
    }

    // Last formula number recorded for branch 1. A null value reads as 0, which is also what the
    // counter shows once the first number has been given back.
    int ultimaFormula()
    {
        return conexao()->valorUnico(QStringLiteral("SELECT %2 FROM %1 WHERE %3 = 1")
                                         .arg(conexao()->tabelaSql(QStringLiteral("PCPCFG")),
                                              conexao()->ident(QStringLiteral("UltimaFormula")),
                                              conexao()->ident(QStringLiteral("Filial"))))
            .toInt();
    }

    // Counts the rows of the whole table, with no filter by branch, so rows that a test adds for
    // another branch count too.
    qint64 conta(const char* tabela)
    {
        return conexao()->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(conexao()->tabelaSql(QString::fromLatin1(tabela))))
            .toLongLong();
    }

    // A new formula in the window; its code.
    QString novaFormula(TfoCadFormula& j)
    {
        // The click runs the whole inclusion before it returns, so the code can be read at once.
        // When the number is refused no formula is opened, which is why numeroExistenteRecusado
        // clicks the button itself for that step.
        j.btIncluir->click();
        return j.edRef->text();
    }

private slots:
    // Runs once for the whole class; the installation is shared and only the company is set up per
    // test.
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    // Qt Test calls this before each test and also before each row of a data-driven test.
    // Expectations such as "the first formula gets 1" or "FORMULAI holds one row" count on a
    // company with no formulas, so a formula row added here would change many of them.
    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // These two passwords are the ones the dialogs are answered with: 107 for altering a
        // protected formula and for opening the cost window, 119 for deleting.
        inst_->acesso(dir_, 107, QStringLiteral("formula"), QStringLiteral("Alterar formula"));
        inst_->acesso(dir_, 119, QStringLiteral("exclui"), QStringLiteral("Excluir formula"));
        linha("RESPTEC", {QStringLiteral("Codigo"), QStringLiteral("Nome")}, {1, QStringLiteral("JOAO")});
        linha("CLIFOR.DB", {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor"), QStringLiteral("Nome")},
              {1, 10, QStringLiteral("CLIENTE DEZ")});
        // Second customer, with a code that clientesDoUsoInternoFicamFora expects to be left out
        // of the customer list.
        linha("CLIFOR.DB", {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor"), QStringLiteral("Nome")},
              {1, 950001, QStringLiteral("USO INTERNO")});
        // The group comes from an integer division: 1001 and 1002 get "G1", 5001 gets "G5". The
        // names, the groups and the count of three products are checked by later tests.
        for (int p : {1001, 1002, 5001})
            linha("ESTPROMA.DB", {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"),
                                  QStringLiteral("Situacao"), QStringLiteral("Nivel2")},
                  {1, p, QStringLiteral("PRODUTO %1").arg(p), QStringLiteral("1"), QStringLiteral("G%1").arg(p / 1000)});
    }

    // Including a formula stores it at once: the row and the counter are already in the database
    // while the window is still in mode 'I'. The list tab is hidden meanwhile, so the user can
    // leave the record only by saving or cancelling.
    void primeiraFormulaRecebeUm()
    {
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.PageControl1->currentWidget(), j.TabLista);
        QCOMPARE(novaFormula(j), QStringLiteral("1"));
        QCOMPARE(j.modo(), QLatin1Char('I'));
        QCOMPARE(j.PageControl1->currentWidget(), j.TabFormula);
        QVERIFY(!j.PageControl1->isTabVisible(0));
        QCOMPARE(ultimaFormula(), 1);
        QCOMPARE(conta("FORMULA"), 1);
    }

    // A number already used (a formula typed in by other means) is not reused; the counter stays.
    void numeroExistenteRecusado()
    {
        // Takes number 1 without touching the counter, so the window's first attempt runs into it.
        linha("FORMULA", {QStringLiteral("Filial"), QStringLiteral("Formula")}, {1, QStringLiteral("1")});
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        j.btIncluir->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Formula já existe"));
        QCOMPARE(j.PageControl1->currentWidget(), j.TabLista);
        // A null QChar is the mode of a window that is neither including nor altering.
        QCOMPARE(j.modo(), QChar());
        // The refused attempt still moves the counter from 0 to 1, which lets the next click get 2
        // instead of failing on 1 again. Cancelling that formula then takes the counter from 2
        // back to 1, not to 0.
        QCOMPARE(ultimaFormula(), 1);
        QCOMPARE(novaFormula(j), QStringLiteral("2"));
        j.btCancelar->click();
        QCOMPARE(ultimaFormula(), 1);
    }

    // Follows one formula from inclusion to the printed label: three items, two refused saves, the
    // accepted save, the label window and finally what the grids and the table hold.
    void itensRecalculadosEGravacao()
    {
        // Needed before the save, since the label window is looked up by class name in the
        // catalogue afterwards.
        registraJanelasFormulas();
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        const QString codigo = novaFormula(j);
        for (int componente : {1001, 1002, 5001}) {
            j.btIncluirItem->click();
            // The table is fetched from the grid's model, so the values go into the item that
            // btIncluirItem has just opened. Without that click there would be no item in edit to
            // receive them.
            Tabela& itens = static_cast<Tabela&>(*j.DBGridItens->modelo().conjunto());
            itens.campo(QStringLiteral("Componente")) = componente;
            itens.campo(QStringLiteral("QUANTIDADE")) = 1.0;
            j.btGravarItem->click();
            QVERIFY(!j.editandoItem());
        }
        // Three equal quantities are a third each. Rounded to two places that gives 33.33 three
        // times, or 99.99, so the last item takes the missing 0.01 and the percentages add up to
        // 100.
        QVector<double> percentuais;
        for (const ItemFormula& i : itensDaFormula(*conexao(), 1, codigo))
            percentuais << i.percentual;
        QCOMPARE(percentuais, (QVector<double>{33.33, 33.33, 33.34}));

        // The declared item count and the technician are checked before saving.
        RoteiroTeste roteiro;
        // At this point both rules are broken: three items against an empty declared total, and no
        // technician. The message shows that the count is checked first.
        roteiro.responde(Resposta::Ok);
        j.btGravar->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Total de itens não fecha"));
        QCOMPARE(j.PageControl1->currentWidget(), j.TabFormula);
        // Typed through the keyboard, so the value reaches the window by the same events as a
        // user's input.
        j.edTotalItens->setFocus();
        QTest::keyClicks(j.edTotalItens, QStringLiteral("3"));
        roteiro.responde(Resposta::Ok);
        j.btGravar->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Resp.Técnico em branco"));
        Tabela& formula = static_cast<Tabela&>(*j.DBGrid1->modelo().conjunto());
        // With the technician filled in, both rules hold and the next click saves without any box.
        formula.campo(QStringLiteral("CodResp")) = 1;
        j.btGravar->click();
        QCOMPARE(j.PageControl1->currentWidget(), j.TabLista);
        // The sample label of the formula saved comes up on it, search and grid disabled, and goes
        // away after its label.
        QPointer<TfoRelRotuloFormula> rotulo =
            qobject_cast<TfoRelRotuloFormula*>(catalogoJanelas::existente(QStringLiteral("TfoRelRotuloFormula")));
        // QPointer becomes null when the window is destroyed, which is how the test later sees
        // that the label window has gone and not just been hidden.
        QVERIFY(rotulo);
        QTRY_VERIFY(rotulo->isVisible());
        QCOMPARE(rotulo->modo(), 1);
        QCOMPARE(rotulo->edFormula->text(), codigo);
        QVERIFY(!rotulo->edFormula->isEnabled() && !rotulo->DBGrid1->isEnabled());
        QCOMPARE(rotulo->edFabricacao->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(rotulo->QFormulas->campo(QStringLiteral("Formula")).comoTexto(), codigo);
        rotulo->BtnImprimir->click();
        // The window may be destroyed only when the event loop runs again, so the check waits
        // instead of testing at once.
        QTRY_VERIFY(!rotulo);
        // The grids show the looked-up names of rows that are not the current one too.
        ModeloGrade& lista = j.DBGrid1->modelo();
        // Rows and columns of the model count from 0: this is the technician's name in the first
        // formula. Below, row 2 is the third item, product 5001, with its name in column 5 and its
        // group in column 1.
        QCOMPARE(lista.data(lista.index(0, 7)).toString(), QStringLiteral("JOAO"));
        ModeloGrade& itensGrade = j.DBGridItens->modelo();
        QCOMPARE(itensGrade.data(itensGrade.index(2, 5)).toString(), QStringLiteral("PRODUTO 5001"));
        QCOMPARE(itensGrade.data(itensGrade.index(2, 1)).toString(), QStringLiteral("G5"));
        // Three items of 1.0 each add up to 3.0. The query has no filter and relies on this being
        // the only formula in the table.
        QCOMPARE(conexao()->valorUnico(QStringLiteral("SELECT %2 FROM %1").arg(conexao()->tabelaSql(QStringLiteral("FORMULA")),
                                                                              conexao()->ident(QStringLiteral("QtdTotal"))))
                     .toDouble(),
                 3.0);
    }

    // The repeated component is caught on leaving the component field, before any attempt to save
    // the item.
    void componenteRepetidoRecusado()
    {
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        novaFormula(j);
        Tabela& itens = static_cast<Tabela&>(*j.DBGridItens->modelo().conjunto());
        j.btIncluirItem->click();
        itens.campo(QStringLiteral("Componente")) = 1001;
        itens.campo(QStringLiteral("QUANTIDADE")) = 2.0;
        j.btGravarItem->click();
        j.btIncluirItem->click();
        itens.campo(QStringLiteral("Componente")) = 1001;
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        // Moving the focus away from the combo is what triggers the check, so the answer to the
        // box has to be queued before these two lines.
        j.cbComponente->setFocus();
        j.edQuantidade->setFocus();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Componente já cadastrado!"));
        // The refusal leaves the item open for correction. Cancelling it then drops only the
        // second item, and the first one, already stored, remains as the single row.
        QVERIFY(j.editandoItem());
        j.btCancelarItem->click();
        QCOMPARE(conta("FORMULAI"), 1);
    }

    // The number goes back only when nobody took a later one meanwhile.
    void cancelarDevolveONumero_data()
    {
        QTest::addColumn<bool>("outraEstacao");
        QTest::newRow("ninguém tomou outro número") << false;
        QTest::newRow("outra estação tomou o seguinte") << true;
    }

    // Cancelling must remove the formula and also the item already stored for it, whatever happens
    // to the number.
    void cancelarDevolveONumero()
    {
        QFETCH(bool, outraEstacao);
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(novaFormula(j), QStringLiteral("1"));
        j.btIncluirItem->click();
        Tabela& itens = static_cast<Tabela&>(*j.DBGridItens->modelo().conjunto());
        itens.campo(QStringLiteral("Componente")) = 1001;
        itens.campo(QStringLiteral("QUANTIDADE")) = 2.0;
        j.btGravarItem->click();
        // Plays another station that took number 2 while this window held 1. Setting the counter
        // back to 0 on cancel would then hand out numbers already in use, so 2 has to stay; with
        // no other station it returns to 0.
        if (outraEstacao)
            Sessao::global().conexao()->executa(QStringLiteral("UPDATE %1 SET %2 = 2")
                                                    .arg(conexao()->tabelaSql(QStringLiteral("PCPCFG")),
                                                         conexao()->ident(QStringLiteral("UltimaFormula"))));
        j.btCancelar->click();
        QCOMPARE(j.PageControl1->currentWidget(), j.TabLista);
        QCOMPARE(conta("FORMULA"), 0);
        QCOMPARE(conta("FORMULAI"), 0);
        QCOMPARE(ultimaFormula(), outraEstacao ? 2 : 0);
    }

    // The password is asked only for a formula whose flag is set. The unprotected row leaves the
    // password empty because no dialog is expected to read it.
    void senhas_data()
    {
        QTest::addColumn<bool>("protegida");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("altera");
        QTest::newRow("sem senha não pergunta") << false << QString() << true;
        QTest::newRow("protegida com a senha 107") << true << QStringLiteral("formula") << true;
        QTest::newRow("protegida, senha errada") << true << QStringLiteral("errada") << false;
    }

    void senhas()
    {
        // Each case starts from one stored formula, tries to alter it and then deletes it, so the
        // deletion is tested after both an accepted and a refused alteration.
        QFETCH(bool, protegida);
        QFETCH(QString, senha);
        QFETCH(bool, altera);
        linha("FORMULA", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("Senha")},
              {1, QStringLiteral("5"), protegida});
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        {
            // The script lives only for this step, so its answers cannot be confused with those of
            // the deletion below. A wrong password brings up a second box, which needs an answer
            // of its own.
            RoteiroTeste roteiro;
            if (protegida) {
                roteiro.respondeModal(digitaSenha(senha));
                if (!altera)
                    roteiro.responde(Resposta::Ok);  // "Senha invalida"
            }
            j.btAlterar->click();
        }
        // Mode 'A' is reached only when the password was accepted or not needed. The open edit is
        // then cancelled so that the deletion starts from the list.
        QCOMPARE(j.modo() == QLatin1Char('A'), altera);
        if (altera)
            j.btCancelar->click();
        // Deleting always asks for 119, whatever the formula's flag says.
        {
            RoteiroTeste roteiro;
            // Two answers are needed in this order: the password, then Sim to the confirmation.
            roteiro.respondeModal(digitaSenha(QStringLiteral("exclui")));
            roteiro.responde(Resposta::Sim);
            j.btExcluir->click();
        }
        QCOMPARE(conta("FORMULA"), 0);
    }

    // Installation 162 classifies each new formula in the third product level, by its colour.
    void composto162GravaNivel3()
    {
        // Set before the window is built, since the colour label is expected to read "Composto" as
        // soon as it is shown.
        contexto().ModeloNotaFiscal = 162;
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.lbCor->text(), QStringLiteral("Composto"));
        const QString codigo = novaFormula(j);
        Tabela& formula = static_cast<Tabela&>(*j.DBGrid1->modelo().conjunto());
        // No item is added and no total is typed: zero against zero passes the count check, so the
        // technician is the only field still required.
        formula.campo(QStringLiteral("CodResp")) = 1;
        formula.campo(QStringLiteral("COR")) = QStringLiteral("AZUL CELESTE");
        j.btGravar->click();
        QCOMPARE(j.PageControl1->currentWidget(), j.TabLista);
        Tabela niveis(QStringLiteral("ESTNIV3"));
        niveis.abre();
        // The key is the branch followed by the level code, a text of four digits padded with
        // zeros. The first formula of an empty company gives "0001", and its colour becomes the
        // description.
        QVERIFY(niveis.procuraChave({1, QStringLiteral("0001")}));
        QCOMPARE(niveis.campo(QStringLiteral("Descric3")).comoTexto(), QStringLiteral("AZUL CELESTE"));
        QCOMPARE(codigo, QStringLiteral("1"));
    }

    // The classification row is part of the formula's save: when it cannot be written, the
    // formula is not saved either and stays in edit with what was typed.
    void composto162FalhaDesfazTudo()
    {
        contexto().ModeloNotaFiscal = 162;
        // Takes the key that the save is going to need, branch 1 with "0001", so writing the
        // classification fails on a duplicate.
        linha("ESTNIV3", {QStringLiteral("Filial"), QStringLiteral("Nivel3"), QStringLiteral("Descric3")},
              {1, QStringLiteral("0001"), QStringLiteral("JA EXISTE")});
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(novaFormula(j), QStringLiteral("1"));
        Tabela& formula = static_cast<Tabela&>(*j.DBGrid1->modelo().conjunto());
        formula.campo(QStringLiteral("CodResp")) = 1;
        formula.campo(QStringLiteral("COR")) = QStringLiteral("AZUL CELESTE");
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        j.btGravar->click();
        // The error names FORMULA and not ESTNIV3, although the clash is in the latter, because
        // the failure comes out as one of the formula's own save.
        QVERIFY2(roteiro.ultima().texto.contains(QStringLiteral("Tabela : FORMULA")), qPrintable(roteiro.ultima().texto));
        // Reads the colour from the database each time it is called, apart from the edit buffer.
        // The checks below compare the two: the stored row must lack the new colour while the
        // record in edit still has it.
        const auto corGravada = [&] {
            return conexao()->valorUnico(sqlDoPrograma(*conexao(), QStringLiteral("SELECT [COR] FROM {FORMULA} WHERE [Formula] = '1'")));
        };
        QVERIFY(corGravada().toString() != QLatin1String("AZUL CELESTE"));
        QVERIFY(formula.editando());
        QCOMPARE(formula.campo(QStringLiteral("COR")).comoTexto(), QStringLiteral("AZUL CELESTE"));
        QVERIFY(j.PageControl1->currentWidget() != j.TabLista);

        // With the clash removed, a second click on the same open record must be enough, with
        // nothing typed again. One row in ESTNIV3 shows that the failed attempt left nothing
        // behind.
        conexao()->executa(sqlDoPrograma(*conexao(), QStringLiteral("DELETE FROM {ESTNIV3}")));
        j.btGravar->click();
        QCOMPARE(corGravada().toString(), QStringLiteral("AZUL CELESTE"));
        QCOMPARE(conta("ESTNIV3"), 1);
        QCOMPARE(j.PageControl1->currentWidget(), j.TabLista);
    }

    // A customer or product code is a whole number: anything else is refused and the list stays.
    void pesquisaPorClienteSoNumeros()
    {
        // Formula 1 gets customer 10 and formula 2 gets customer 20, so that a search between the
        // two codes has a single right answer.
        for (const char* f : {"1", "2"})
            linha("FORMULA", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("Cod_Clifor")},
                  {1, QString::fromLatin1(f), QString::fromLatin1(f).toInt() * 10});
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.cbOrdem->setCurrentIndex(1);
        // Changing the index from code does not emit activated(), which Qt keeps for choices made
        // by the user, so the test emits it to have the window switch its search order.
        emit j.cbOrdem->activated(1);
        QVERIFY(j.edPesquisa->text().isEmpty());
        Tabela& formula = static_cast<Tabela&>(*j.DBGrid1->modelo().conjunto());
        // There is no customer 15, and the search stops at the next higher code, 20, which is
        // formula 2.
        QTest::keyClicks(j.edPesquisa, QStringLiteral("15"));
        QCOMPARE(formula.campo(QStringLiteral("Formula")).comoTexto(), QStringLiteral("2"));
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        QTest::keyClicks(j.edPesquisa, QStringLiteral("x"));
        // The letter raises an error box and the list stays on formula 2, the row found by the
        // last valid text.
        QCOMPARE(roteiro.ultima().tipo, TipoMensagem::Erro);
        QCOMPARE(formula.campo(QStringLiteral("Formula")).comoTexto(), QStringLiteral("2"));
    }

    // Enter on the quantity acts as a move to the next step, so a user can confirm the item with a
    // second key.
    void enterNaQuantidadeVaiParaGravar()
    {
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // Keyboard focus exists only in the active window; without this hasFocus() could stay
        // false.
        j.activateWindow();
        novaFormula(j);
        j.btIncluirItem->click();
        j.edQuantidade->setFocus();
        QTest::keyClick(j.edQuantidade, Qt::Key_Return);
        QTRY_VERIFY(j.btGravarItem->hasFocus());
        // Enter only moves the focus: the item is still being edited.
        QVERIFY(j.editandoItem());
        j.btCancelarItem->click();
        j.btCancelar->click();
    }

    // A product registered while the window is open shows when the drop-down opens.
    void listaDeProdutosRelidaAoAbrir()
    {
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        novaFormula(j);
        // The three products of init(). The one inserted next goes straight to the database, so
        // the open window is not told about it.
        QCOMPARE(j.cbProduto->count(), 3);
        linha("ESTPROMA.DB", {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"),
                              QStringLiteral("Situacao")},
              {1, 5002, QStringLiteral("PRODUTO NOVO"), QStringLiteral("1")});
        // Opening the list is what reads the products again, taking the count from 3 to 4.
        j.cbProduto->showPopup();
        QCOMPARE(j.cbProduto->count(), 4);
        j.cbProduto->hidePopup();
        j.btCancelar->click();
    }

    // Only customer 10 may be offered; 950001, also registered in init(), must not appear.
    void clientesDoUsoInternoFicamFora()
    {
        TfoCadFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        novaFormula(j);
        QStringList textos;
        for (int i = 0; i < j.cbCliente->count(); ++i)
            textos << j.cbCliente->itemText(i);
        // The entry joins name, an empty middle part and code, hence the two dashes with nothing
        // between them. Comparing the whole list also proves that there is no second entry.
        QCOMPARE(textos, QStringList{QStringLiteral("CLIENTE DEZ -  - 10")});
        j.btCancelar->click();
    }

    // Each entry of the main menu shows its window, created when missing, without waiting.
    void menuAbreAsJanelas()
    {
        // The menu finds its windows by class name, so they have to be registered before an entry
        // is triggered.
        registraJanelasFormulas();
        TMenuPcp menu;
        const QList<QPair<QString, QString>> entradas{
            {QStringLiteral("Substitui Componentes Fórmulas"), QStringLiteral("TfoSubstComponentes")},
            {QStringLiteral("Custos"), QStringLiteral("TfoConsCusto")},
            {QStringLiteral("Corrige Custo Formula"), QStringLiteral("TfoCorrigeCustoFormula")},
            {QStringLiteral("Formulas"), QStringLiteral("TfoCadFormula")},
            {QStringLiteral("Fatores"), QStringLiteral("TfoCadFatores")},
            {QStringLiteral("Moedas"), QStringLiteral("TFoCadastroMoedas")},
            {QStringLiteral("Valores"), QStringLiteral("TFoCadastroValores")},
            {QStringLiteral("Responsável"), QStringLiteral("TfoCadResptec")},
            {QStringLiteral("Embalagens"), QStringLiteral("TfoCadEmbalagem")},
            {QStringLiteral("Matizadores"), QStringLiteral("TFoCadMatizador")},
            {QStringLiteral("Parametrização"), QStringLiteral("TfoParametrizacao")}};
        // The cost window closes itself when there is no rate, as consultaDeCustosSemTaxa shows,
        // and would then fail the visibility check.
        linha("VALORES", {QStringLiteral("Cod_Moeda"), QStringLiteral("DATA"), QStringLiteral("VALOR")},
              {1, QDate::currentDate(), 5.0});
        RoteiroTeste roteiro;  // no box may come up
        for (const auto& [texto, classe] : entradas) {
            // The table does not say which menu holds an entry, so the three are tried in turn and
            // the first match is used.
            QAction* acao = menu.entrada(QStringLiteral("Cadastros"), texto);
            for (const char* outro : {"Utilitarios", "Consulta"})
                if (!acao)
                    acao = menu.entrada(QString::fromLatin1(outro), texto);
            QVERIFY2(acao, qPrintable(texto));
            QVERIFY2(acao->isEnabled(), qPrintable(texto));
            // The only window of the list that asks for a password; its answer must be waiting
            // before the trigger.
            if (classe == QLatin1String("TfoConsCusto"))
                roteiro.respondeModal(digitaSenha(QStringLiteral("formula")));
            acao->trigger();
            // Looked up right after the trigger: the window must exist by then, while becoming
            // visible may take a turn of the event loop. Being non-modal is what lets the menu go
            // on without waiting.
            QWidget* janela = catalogoJanelas::existente(classe);
            QVERIFY2(janela, qPrintable(classe));
            QTRY_VERIFY2(janela->isVisible(), qPrintable(classe));
            QVERIFY(!janela->isModal());
            janela->close();
            delete janela;  // not left for after the application object is gone
        }
    }

    // A code checked once and then changed to one that does not exist is caught at OK.
    void substituicaoPelaJanela()
    {
        // The item belongs to branch 2 and is still expected to change at the end, so the
        // replacement is not limited to branch 1.
        linha("FORMULAI", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("OrdComp"),
                           QStringLiteral("Componente")},
              {2, QStringLiteral("1"), 1, 1001});
        TfoSubstComponentes j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.activateWindow();
        // Types a code over the old one and moves the focus on, because the product name is looked
        // up when the field is left.
        const auto digita = [&](QLineEdit* campo, const QString& codigo) {
            campo->setFocus();
            campo->selectAll();
            QTest::keyClicks(campo, codigo);
            j.BtnOK->setFocus();  // leaves the field as a click on OK would
        };
        digita(j.EdOrigem, QStringLiteral("1001"));
        QCOMPARE(j.LbNomeOrigem->text(), QStringLiteral("PRODUTO 1001"));
        // An unknown code must clear the name left by 1001, so the window never shows a product
        // that does not match the code.
        digita(j.EdOrigem, QStringLiteral("777"));
        QVERIFY(j.LbNomeOrigem->text().isEmpty());
        digita(j.EdDestino, QStringLiteral("1002"));
        {
            RoteiroTeste roteiro;
            roteiro.responde(Resposta::Ok);
            // The origin is checked again at OK and refused before any confirmation is asked; the
            // item keeps its component.
            j.BtnOK->click();
            QCOMPARE(roteiro.ultima().texto, QStringLiteral("Componente Origem não cadastrado!"));
        }
        digita(j.EdOrigem, QStringLiteral("1001"));
        {
            RoteiroTeste roteiro;
            roteiro.responde(Resposta::Sim);
            j.BtnOK->click();
            QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma a substituição dos componentes?"));
        }
        QCOMPARE(conexao()->valorUnico(QStringLiteral("SELECT %2 FROM %1").arg(conexao()->tabelaSql(QStringLiteral("FORMULAI")),
                                                                              conexao()->ident(QStringLiteral("Componente"))))
                     .toInt(),
                 1002);
        // After a replacement the window is cleared, ready for the next pair of codes.
        QVERIFY(j.EdOrigem->text().isEmpty() && j.LbNomeDestino->text().isEmpty());
    }

    // The formula's cost is worked out again from the last cost of its components: 2.0 units at
    // 1.25 give 2.5.
    void correcaoPelaJanela()
    {
        linha("FORMULA", {QStringLiteral("Filial"), QStringLiteral("Formula")}, {1, QStringLiteral("3")});
        linha("FORMULAI", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("OrdComp"),
                           QStringLiteral("Componente"), QStringLiteral("QUANTIDADE")},
              {1, QStringLiteral("3"), 1, 1001, 2.0});
        // Sets the cost of all three products; only 1001 is used by the formula.
        conexao()->executa(QStringLiteral("UPDATE %1 SET %2 = 1.25").arg(conexao()->tabelaSql(QStringLiteral("ESTPROMA")),
                                                                       conexao()->ident(QStringLiteral("ULTIMOCUST"))));
        TfoCorrigeCustoFormula j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QVERIFY(j.processa());
        // There is a single formula with a single item, so the progress must end at 1 of 1.
        QCOMPARE(j.Progresso->maximum(), 1);
        QCOMPARE(j.Progresso->value(), 1);
        QCOMPARE(conexao()->valorUnico(QStringLiteral("SELECT %2 FROM %1").arg(conexao()->tabelaSql(QStringLiteral("FORMULA")),
                                                                              conexao()->ident(QStringLiteral("UltimoCusto"))))
                     .toDouble(),
                 2.5);
    }

    // Rate 5 and cost 10: 53,50 and 107,00 under factor 2; a formula of that product alone adds 0,30.
    void consultaDeCustos()
    {
        linha("VALORES", {QStringLiteral("Cod_Moeda"), QStringLiteral("DATA"), QStringLiteral("VALOR")},
              {1, QDate::currentDate().addDays(-1), 5.0});
        // Only the first factor is given, and it is what turns the cost of 53,50 into the price of
        // 107,00.
        linha("PCPCFG", {QStringLiteral("Filial"), QStringLiteral("Fator1")}, {1, 2.0});
        conexao()->executa(QStringLiteral("UPDATE %1 SET %2 = 10").arg(conexao()->tabelaSql(QStringLiteral("ESTPROMA")),
                                                                      conexao()->ident(QStringLiteral("LISTA6"))));
        linha("FORMULA", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("Cod_Reduz")},
              {1, QStringLiteral("8"), 5001});
        linha("FORMULAI", {QStringLiteral("Filial"), QStringLiteral("Formula"), QStringLiteral("OrdComp"),
                           QStringLiteral("Componente"), QStringLiteral("Percentual")},
              {1, QStringLiteral("8"), 1, 1001, 100.0});
        TfoConsCusto j;
        {
            RoteiroTeste roteiro;
            // The password is asked while the window is being shown, so the answer is queued
            // before show().
            roteiro.respondeModal(digitaSenha(QStringLiteral("formula")));
            j.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // There is no rate for today, so yesterday's is used and its own date is displayed.
        QCOMPARE(j.lbDataDolar->text(), formataData(QDate::currentDate().addDays(-1)));
        QCOMPARE(j.cbProduto->currentText(), QStringLiteral("PRODUTO 1001"));
        QCOMPARE(j.lbCustoReais->text(), QStringLiteral("53,50"));
        QCOMPARE(j.lbPreco[0]->text(), QStringLiteral("107,00"));
        QCOMPARE(j.lbNomeProdutoFormula->text(), QStringLiteral("PRODUTO 5001"));
        // The formula is 100% product 1001, so its items are worth the product's 10,00. In local
        // money that is 10 × 5 × 1.07 = 53,50, plus 0,30 = 53,80.
        QCOMPARE(j.lbValorTotal->text(), QStringLiteral("10,00"));
        QCOMPARE(j.lbCustoReaisFormula->text(), QStringLiteral("53,80"));

        // A typed rate changes the formula side only, never stored.
        j.activateWindow();
        j.edDolar->setFocus();
        j.edDolar->selectAll();
        QTest::keyClicks(j.edDolar, QStringLiteral("4"));
        QCOMPARE(j.lbDataDolar->text(), QStringLiteral("Digitado"));
        // Leaving the rate field applies the typed value: 10 × 4 × 1.07 = 42,80, plus 0,30 =
        // 43,10. The product side keeps 53,50, from the stored rate.
        j.edBusca->setFocus();
        QCOMPARE(j.lbCustoReaisFormula->text(), QStringLiteral("43,10"));
        QCOMPARE(j.lbCustoReais->text(), QStringLiteral("53,50"));

        {
            RoteiroTeste roteiro;
            roteiro.responde(Resposta::Ok);
            j.edBusca->setText(QStringLiteral("99"));
            QTest::keyClick(j.edBusca, Qt::Key_Return);
            QCOMPARE(roteiro.ultima().texto, QStringLiteral("Formula não cadastrada"));
        }
        // Correcting the product's cost reaches the formula's items.
        j.btAlterar->click();
        // The same button starts the edit and saves it, and its text tells which of the two the
        // next click does.
        QCOMPARE(j.btAlterar->text(), QStringLiteral("Gravar"));
        j.edCusto->setText(QStringLiteral("20"));
        j.btAlterar->click();
        QCOMPARE(j.btAlterar->text(), QStringLiteral("Alterar"));
        // The item is 100% of the product, so its new cost of 20 becomes the total. The failed
        // search for 99 has therefore left the earlier formula in place.
        QCOMPARE(j.lbValorTotal->text(), QStringLiteral("20,00"));
    }

    // With no rate the window cannot work: after the password it shows the message and closes.
    // Both answers are queued before show(), in the order in which the boxes come up, and the
    // closing is awaited because it may follow later.
    void consultaDeCustosSemTaxa()
    {
        TfoConsCusto j;
        RoteiroTeste roteiro;
        roteiro.respondeModal(digitaSenha(QStringLiteral("formula")));
        roteiro.responde(Resposta::Ok);
        j.show();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Valor do dolar não cadastrado"));
        QTRY_VERIFY(!j.isVisible());
    }

    // An empty reason means the formula may be saved. Customer and product are required only under
    // model 102: the fourth row leaves both at 0 under model 0 and passes. In the last row zero
    // items match a declared zero, so only the technician is missing.
    void regrasDeGravacao_data()
    {
        QTest::addColumn<int>("itens");
        QTest::addColumn<int>("totalItens");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("produto");
        QTest::addColumn<int>("resp");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("contagem") << 2 << 3 << 0 << 1 << 1 << 1 << QStringLiteral("Total de itens não fecha");
        QTest::newRow("cliente em 102") << 1 << 1 << 102 << 0 << 1 << 1 << QStringLiteral("Cliente em branco");
        QTest::newRow("produto em 102") << 1 << 1 << 102 << 1 << 0 << 1 << QStringLiteral("Produto em branco");
        QTest::newRow("cliente fora de 102") << 1 << 1 << 0 << 0 << 0 << 1 << QString();
        QTest::newRow("responsável") << 0 << 0 << 0 << 0 << 0 << 0 << QStringLiteral("Resp.Técnico em branco");
    }

    // Calls the rule directly, with no window or box, so each case can be set up by numbers alone.
    void regrasDeGravacao()
    {
        QFETCH(int, itens);
        QFETCH(int, totalItens);
        QFETCH(int, modelo);
        QFETCH(int, cliente);
        QFETCH(int, produto);
        QFETCH(int, resp);
        QFETCH(QString, motivo);
        QCOMPARE(motivoNaoGravaFormula(itens, totalItens, modelo, cliente, produto, resp), motivo);
    }
};

// The test object is declared after the application and so is destroyed before it, which releases
// the installation while the application still exists. The result of qExec is the exit code, not
// zero when a test fails.
int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    AplicacaoZenta app(argc, argv);
    TesteCadastroFormula teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastro_formula.moc"

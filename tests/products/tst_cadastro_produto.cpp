// The product registry window driven as a user would: its password, the list and its situation,
// include, alter, the duplicate reference and the return to the list.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "core/Moeda.h"
#include "data/Consulta.h"
#include "data/ConsultaOrdenada.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/janelas/JanelasProdutos.h"
#include "products/janelas/TFoCadImpostoImportacaoPorOrigem.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "products/janelas/TFoCadProduto.h"
#include "products/janelas/TfoLogDescricaoProduto.h"
#include "products/janelas/TfoCadMarkup.h"
#include "products/janelas/TfoPesqAvancadaProdutos.h"
#include "products/janelas/TfoRecebeObsFornProd.h"
#include "products/RegrasProduto.h"
#include "shell/CatalogoJanelas.h"
#include "shell/TMenuPcp.h"
#include "shell/TFormSenha.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFocusEvent>
#include <QInputDialog>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Builds a script step that types the password and answers OK. The text is captured by value
// because the step runs later, and the cast is unchecked, so queue it just where the next dialog
// is a password prompt.
DialogosRoteiro::Preenche digitaSenha(const QString& senha)
{
    return [senha](QDialog& d) {
        QTest::keyClicks(static_cast<TFormSenha&>(d).EdSenha, senha);
        return Resposta::Ok;
    };
}

// Hidden pages still count in count() and keep their index, so isTabVisible() is what tells the
// pages the user can see.
QStringList paginasVisiveis(QTabWidget* p)
{
    QStringList r;
    for (int i = 0; i < p->count(); ++i)
        if (p->isTabVisible(i))
            r << p->tabText(i);
    return r;
}

// The codes are sorted as text, so the result says which products are listed and nothing about
// their order on screen.
QStringList codigosDaLista(GradeDados* g)
{
    QStringList r;
    for (int i = 0; i < g->modelo().rowCount(); ++i)
        r << g->modelo().valor(i, QStringLiteral("Cod_Reduz")).toString();
    r.sort();
    return r;
}

}  // namespace

// Each test starts from a company rebuilt by init() with products 10 and 20 in branch 1. The tests
// work the real window, script its dialogs through a RoteiroTeste and check the outcome both in
// the window and, through valor(), in the database.
class TesteCadastroProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Directory of the current test's company, set by init() and needed by tests that register
    // further passwords with acesso().
    QString dir_;
    QTemporaryDir usuario_;

    // Inserts an active product of branch 1 named after its code, such as "PRODUTO 10". Without a
    // reference the column is stored as NULL, not as blank text, which
    // referenciaRepetidaECancelar() checks at the end.
    static void produto(int codigo, const QString& referencia = {})
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "SITUACAO", "UNID_PAD", "CONVERSAO", "SIT_TRIBUT",
                                 "TipoItemSped", "REFERENCIA"},
                    {1, codigo, QStringLiteral("PRODUTO %1").arg(codigo), QStringLiteral("1"), QStringLiteral("KG"), 1.0,
                     QStringLiteral("0"), QStringLiteral("04"), referencia.isEmpty() ? QVariant() : QVariant(referencia)});
    }

    // Reads a single value straight from the database, so a test sees what was really stored and
    // not what the window's table still holds in memory. Table names go in braces and columns in
    // brackets, for sqlDoPrograma() to translate for the connection.
    QVariant valor(const QString& texto)
    {
        Conexao& c = *Sessao::global().conexao();
        return c.valorUnico(sqlDoPrograma(c, texto));
    }

    // The window shown and past its first paint, password 23 given when `senha` is set.
    std::unique_ptr<TFoCadProduto> abre(RoteiroTeste& roteiro, const QString& senha = {})
    {
        auto j = std::make_unique<TFoCadProduto>();
        // The unique_ptr owns the window. With delete-on-close left on, closing it would destroy
        // it a first time and the pointer a second.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        // The prompt comes up with the first paint, so its answer has to be queued before show().
        if (!senha.isEmpty())
            roteiro.respondeModal(digitaSenha(senha));
        j->show();
        // Callers check for null right after the call, since the wait can run out without the
        // window being shown.
        if (!QTest::qWaitForWindowExposed(j.get()))
            return nullptr;
        // Two rounds, so that work posted while the first is being handled also gets its turn
        // before the test looks at the window.
        QApplication::processEvents();
        QApplication::processEvents();
        return j;
    }

private slots:
    void initTestCase()
    {
        // Set before the installation is created, so that the user directory is the temporary one
        // from the start.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }

    void init()
    {
        // A new company for each test and data row: codes, counts and passwords left by one do not
        // reach the next.
        dir_ = inst_->empresaComFilialUm();
        // Many tests switch the installation number to get another behaviour; this returns it to 0
        // for the next one.
        contexto().ModeloNotaFiscal = 0;
        // Tests depend on these two: 20 being the highest code makes 21 the next one offered, and
        // 10 holds the reference that a second product may not repeat.
        produto(10, QStringLiteral("REF-10"));
        produto(20);
        inst_->acesso(dir_, 23, QStringLiteral("produto"), QStringLiteral("Cadastro de produtos"));
    }

    void senha23_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("recusada fecha") << 0 << true;
        QTest::newRow("8 fica só para ler") << 8 << false;
    }

    // Password 23 refused closes the window; installation 8 keeps it open without "Incluir".
    void senha23()
    {
        QFETCH(int, modelo);
        QFETCH(bool, fecha);
        contexto().ModeloNotaFiscal = modelo;
        RoteiroTeste roteiro;
        // Refuses the prompt. abre() can only queue a correct password, so this test builds the
        // window by itself.
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        auto j = std::make_unique<TFoCadProduto>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        // The prompt depends on the first paint, which happens in the event loop, so the test
        // waits for the box instead of checking at once.
        QTRY_COMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(roteiro.ultima().titulo, QStringLiteral("Entre com a senha 23"));
        // With installation 0 the window must disappear, with 8 it must stay; the buttons are then
        // checked just in the second case.
        QTRY_COMPARE(j->isVisible(), !fecha);
        if (!fecha) {
            QVERIFY(!j->btIncluir->isEnabled());
            QVERIFY(j->btAlterar->isEnabled());
        }
    }

    // The main menu's "Produtos" opens the registry on its list; closing releases it.
    void menuAbreOCadastro()
    {
        // The windows are registered in the catalogue before the menu is used, so that "Produtos"
        // has something to open.
        registraJanelasProdutos();
        TMenuPcp menu;
        QAction* produtos = menu.entrada(QStringLiteral("Cadastros"), QStringLiteral("Produtos"));
        QVERIFY(produtos && produtos->isEnabled());
        RoteiroTeste roteiro;
        roteiro.respondeModal(digitaSenha(QStringLiteral("produto")));
        produtos->trigger();
        // This window belongs to the catalogue, not to the test. The QPointer turns null when the
        // window is deleted, which is how the last check sees that closing released it.
        QPointer<QWidget> janela = catalogoJanelas::existente(QStringLiteral("TFoCadProduto"));
        QVERIFY(janela);
        QTRY_VERIFY(janela->isVisible());
        auto* cadastro = qobject_cast<TFoCadProduto*>(janela.data());
        QVERIFY(cadastro);
        QCOMPARE(paginasVisiveis(cadastro->PageControl1), QStringList{"Lista"});
        QTRY_COMPARE(roteiro.caixas().size(), 1);  // password 23 on the first paint
        janela->close();
        QTRY_VERIFY(!janela);
    }

    // Only "Lista" while browsing; the list is the branch's active products.
    void abreNaLista()
    {
        // Product 30 is inserted active, then set to situation '0' below, so each filter gives a
        // different list.
        produto(30);
        Sessao::global().conexao()->executa(sqlDoPrograma(*Sessao::global().conexao(),
                                                          QStringLiteral("UPDATE {ESTPROMA} SET [SITUACAO] = '0' WHERE [Cod_Reduz] = 30")));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QCOMPARE(paginasVisiveis(j->PageControl1), QStringList{"Lista"});
        QCOMPARE(codigosDaLista(j->DBGrid1), (QStringList{"10", "20"}));
        // setCurrentIndex() does not emit activated(), which Qt sends just for a user's choice, so
        // the signal is emitted by hand. Position 1 lists the inactive products and 2 lists them
        // all; the window opens on the active ones.
        j->cbSituacao->setCurrentIndex(1);
        emit j->cbSituacao->activated(1);
        QCOMPARE(codigosDaLista(j->DBGrid1), QStringList{"30"});
        j->cbSituacao->setCurrentIndex(2);
        emit j->cbSituacao->activated(2);
        QCOMPARE(codigosDaLista(j->DBGrid1), (QStringList{"10", "20", "30"}));
    }

    // Include through the window: the code offered, the record pages, the save and the list again.
    void incluiPelaJanela()
    {
        // Password 58 is asked when saving; it is registered here because init() registers 23
        // alone.
        inst_->acesso(dir_, 58, QStringLiteral("grava"), QStringLiteral("Gravar produto"));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        // Cancel changes nothing; OK takes the code offered (the last active product + 1).
        QString oferecido;
        // The first attempt reads the code offered and cancels. The step must not use the window
        // after the dialog has closed, so the text is copied out to a local.
        roteiro.respondeModal([&oferecido](QDialog& d) {
            oferecido = static_cast<QInputDialog&>(d).textValue();
            return Resposta::Cancelar;
        });
        j->btIncluir->click();
        QCOMPARE(oferecido, QStringLiteral("21"));
        // A null character is the browsing state; 'I', 'A' and 'C' stand for include, alter and
        // consult in these tests.
        QCOMPARE(j->modo(), QChar());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA}")).toLongLong(), 2);
        QString titulo;
        // The second attempt leaves the offered code as it is and accepts it.
        roteiro.respondeModal([&titulo](QDialog& d) {
            titulo = d.windowTitle();
            return Resposta::Ok;
        });
        j->btIncluir->click();
        QCOMPARE(titulo, QStringLiteral("Incluir Novo"));
        QCOMPARE(j->modo(), QChar('I'));
        QVERIFY(!paginasVisiveis(j->PageControl1).contains(QStringLiteral("Lista")));
        QVERIFY(paginasVisiveis(j->PageControl1).contains(QStringLiteral("Principal")));
        QVERIFY(j->btGravar->isEnabled() && !j->btIncluir->isEnabled());
        // campos maps a column name to its editor, so the name is typed into the real field.
        auto* nome = qobject_cast<QLineEdit*>(j->campos.value(QStringLiteral("NOME1")));
        QTest::keyClicks(nome, QStringLiteral("TINTA NOVA"));
        // Typing alone does not leave the field, so the signal that ends the edit is emitted by
        // hand.
        emit nome->editingFinished();
        // These two columns are set in the table itself, without going through their editors.
        j->TEstProma->campo(QStringLiteral("UNID_PAD")) = QStringLiteral("LT");
        j->TEstProma->campo(QStringLiteral("TipoItemSped")) = QStringLiteral("04");
        // Must be queued before the click, since the save asks for the password while btGravar is
        // being handled.
        roteiro.respondeModal(digitaSenha(QStringLiteral("grava")));
        j->btGravar->click();
        QCOMPARE(j->modo(), QChar());
        QCOMPARE(paginasVisiveis(j->PageControl1), QStringList{"Lista"});
        QCOMPARE(valor(QStringLiteral("SELECT [NOME1] FROM {ESTPROMA} WHERE [Cod_Reduz] = 21")).toString(),
                 QStringLiteral("TINTA NOVA"));
        // After the save the table stays on the new product, not on the one that was current
        // before the include.
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 21);
    }

    // "Cancelar" of an include removes the new row whatever order the list is in.
    void incluirECancelar()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        // The order by name matters here: the new row has no name yet, so the removal has to find
        // it by something other than its place in the list.
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Nome"));
        roteiro.respondeModal([](QDialog&) { return Resposta::Ok; });
        j->btIncluir->click();
        QCOMPARE(j->modo(), QChar('I'));
        // The row is in the database as soon as the code is accepted, before any save. That is why
        // cancelling an include has to delete it and not merely drop the edit.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA} WHERE [Cod_Reduz] = 21")).toLongLong(), 1);
        j->btCancelar->click();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA} WHERE [Cod_Reduz] = 21")).toLongLong(), 0);
        QCOMPARE(codigosDaLista(j->DBGrid1), (QStringList{"10", "20"}));
    }

    // Where this user may not include or alter, the buttons stay off after any return to the list.
    void acessoRestritoPersiste()
    {
        // Installation 167, head office and user level "USU" together take away include and alter.
        contexto().ModeloNotaFiscal = 167;
        contexto().EmpresaMatriz = true;
        contexto().NivelUsuario = QStringLiteral("USU");
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(!j->btIncluir->isEnabled() && !j->btAlterar->isEnabled());
        // Consulting and cancelling goes through the return to the list, the moment at which the
        // buttons are set again and could be turned back on by mistake.
        j->btConsultar->click();
        j->btCancelar->click();
        QVERIFY(!j->btIncluir->isEnabled() && !j->btAlterar->isEnabled());
        QVERIFY(j->btConsultar->isEnabled());
        // init() itself sets just ModeloNotaFiscal, so the other two values are put back here for
        // the tests that follow.
        contexto().EmpresaMatriz = false;
        contexto().NivelUsuario.clear();
    }

    // With "Ativos", a product deactivated by a save leaves the list.
    void desativadoSaiDaLista()
    {
        inst_->acesso(dir_, 58, QString(), QStringLiteral("Gravar produto"));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        // The values follow the order of the columns in the key: branch 1, product 20.
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));
        // Changed in the table under edit; the product must stay listed until the save and be gone
        // after it.
        j->TEstProma->campo(QStringLiteral("SITUACAO")) = QStringLiteral("0");
        j->btGravar->click();
        QCOMPARE(j->modo(), QChar());
        QCOMPARE(codigosDaLista(j->DBGrid1), QStringList{"10"});
    }

    // The panel under the list: open, it shows the current product's figures; closed, its header.
    void painelDeInformacoes()
    {
        // The figures are written to the database before the window opens, so it reads them with
        // the product.
        Conexao& c = *Sessao::global().conexao();
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {ESTPROMA} SET [QTD_MIN] = 7.5, [ULTIMOCUST] = 2.25 "
                                                  "WHERE [Cod_Reduz] = 10")));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        QVERIFY(!j->grdInfo->isVisible());
        // 18 is the height of the closed panel, showing just its header; opened it grows to 80 and
        // shows the grid.
        QCOMPARE(j->pnInfo->height(), 18);
        j->btInfo->click();
        QVERIFY(j->grdInfo->isVisible());
        QCOMPARE(j->pnInfo->height(), 80);
        QCOMPARE(j->JvInfoAddItem->campo(QStringLiteral("EstqMinimo")).comoMoeda(), Moeda::deReal(7.5));
        QCOMPARE(j->JvInfoAddItem->campo(QStringLiteral("UltCusto")).comoMoeda(), Moeda::deReal(2.25));
        // Column 5 is the last cost; its header is the short text shown to the user, not the field
        // name.
        QCOMPARE(j->grdInfo->modelo().headerData(5, Qt::Horizontal).toString(), QStringLiteral("Ult Custo"));
        j->btInfo->click();
        QCOMPARE(j->pnInfo->height(), 18);
    }

    // "Codigo" order: typing a code goes to it; "Nome" order, to the nearest name.
    void ordensEPesquisa()
    {
        // Product 5 makes the two orders differ. By name, compared as text, the list runs PRODUTO
        // 10, PRODUTO 20, PRODUTO 5; by code it runs 5, 10, 20.
        produto(5);
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Nome"));
        // The signal is emitted by hand to stand for the user's choice. It carries the order's
        // name, which the window also shows as the label of the search box.
        emit j->cbOrdem->textActivated(QStringLiteral("Codigo"));
        QCOMPARE(j->lbPesquisa->text(), QStringLiteral("Codigo"));
        QTest::keyClicks(j->edPesquisa, QStringLiteral("20"));
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 20);
        emit j->cbOrdem->textActivated(QStringLiteral("Nome"));
        // Changing the order empties the search box, since a code typed there means nothing in an
        // order by name.
        QCOMPARE(j->edPesquisa->text(), QString());
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 20);  // the product stays current
        // "PRODUTO 1" is no full name; the first one from there on is PRODUTO 10.
        QTest::keyClicks(j->edPesquisa, QStringLiteral("PRODUTO 1"));
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 10);
    }

    // Consult shows the record without editing it: only "Cancelar" is usable.
    void consultaSoLeitura()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        j->btConsultar->click();
        QCOMPARE(j->modo(), QChar('C'));
        // Mode 'C' loads the record pages without putting the table in edit, so there is nothing
        // to save or undo.
        QVERIFY(!j->TEstProma->editando());
        QCOMPARE(j->edReferencia->text(), QStringLiteral("REF-10"));
        // Even "Fechar" is off: the way out of a consultation is "Cancelar", which returns to the
        // list.
        for (QPushButton* b : {j->btIncluir, j->btAlterar, j->btExcluir, j->btGravar, j->btFechar})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(j->btCancelar->isEnabled());
        j->btCancelar->click();
        QCOMPARE(paginasVisiveis(j->PageControl1), QStringList{"Lista"});
    }

    // "Excluir" only where the company allows it; the question, the reason, then the rows.
    void exclusaoPelaJanela()
    {
        {
            // The first window opens without the company parameter. The block destroys it and its
            // script before the parameter is inserted and a second window is opened.
            RoteiroTeste roteiro;
            auto j = abre(roteiro, QStringLiteral("produto"));
            QVERIFY(j);
            QVERIFY(!j->btExcluir->isVisible());
        }
        insereLinha("ParametrosEmpresa", {"Filial", "NomeParametro", "ValorBoolean"},
                    {1, QStringLiteral("PermiteExcluirProdutos"), true});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->btExcluir->isVisible());
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        // The answers are queued in the order the deletion asks for them: the question, the
        // reason, the final message. The reason has 17 characters, above the minimum of 10 the
        // question announces.
        roteiro.responde(Resposta::Sim);
        roteiro.respondeEntrada(QStringLiteral("produto duplicado"));
        roteiro.responde(Resposta::Ok);
        j->btExcluir->click();
        // The first text belongs to the password prompt of the opening, so it is skipped.
        QCOMPARE(roteiro.textos().mid(1), (QStringList{"Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da "
                                                "exclusão com no mínimo 10 caracteres...",
                                                "Motivo :", "Produto excluido com sucesso!!!"}));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA} WHERE [Cod_Reduz] = 20")).toLongLong(), 0);
        QCOMPARE(codigosDaLista(j->DBGrid1), QStringList{"10"});
    }

    // A reference another product holds is refused when saving; "Cancelar" then leaves the row
    // as it was.
    // The price-list page: the branch's list names, and list 1 recomputing lists 2-6 when left;
    // list 1 of "Principal" asks 196 at alteration, and a refusal sends the focus on.
    void precosNaJanela()
    {
        // Just list 2 gets a name in the branch, so its label reads "ATACADO" while list 3 falls
        // back to "Lista 3".
        insereLinha("NOMLISTA", {"Filial", "Lista", "Descricao"}, {1, QStringLiteral("2"), QStringLiteral("ATACADO")});
        inst_->acesso(dir_, 196, QStringLiteral("precos"), QStringLiteral("Lista 1"));
        // List 2 is set at 10 percent over list 1. This is done before the window opens, so the
        // value is there when it loads the branch.
        Sessao::global().conexao()->executa(sqlDoPrograma(*Sessao::global().conexao(),
                                                          QStringLiteral("UPDATE {FILIAL} SET [PERCENT_L2] = 10")));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbLPLISTA2"))->text(), QStringLiteral("ATACADO"));
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbLPLISTA3"))->text(), QStringLiteral("Lista 3"));
        // Focus events reach the fields just when the window is active, and this test is about
        // entering and leaving fields.
        j->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.get()));
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        j->btAlterar->click();
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Lista de Preço")));
        auto* lista1 = qobject_cast<QLineEdit*>(j->campos.value(QStringLiteral("LP.LISTA1")));
        lista1->setFocus();
        // Selecting the old value makes the typed digits replace it instead of being added to it.
        lista1->selectAll();
        QTest::keyClicks(lista1, QStringLiteral("10"));
        // Moving the focus away is what triggers the calculation: 10 plus 10 percent gives 11 in
        // LISTA2.
        j->campos.value(QStringLiteral("LP.LISTA2"))->setFocus();
        QCOMPARE(j->TEstProma->campo(QStringLiteral("LISTA2")).comoMoeda(), Moeda::deReal(11));

        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Principal")));
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        auto* principal = qobject_cast<QLineEdit*>(j->campos.value(QStringLiteral("LISTA1")));
        // The field starts read-only and entering it asks for password 196. The refusal queued
        // above leaves it locked.
        QVERIFY(principal->isReadOnly());
        principal->setFocus();
        QCOMPARE(roteiro.ultima().titulo, QStringLiteral("Entre com a senha 196"));
        // The focus may move on after the prompt closes, so the check waits for it to reach the
        // next field, RefFornec.
        QTRY_COMPARE(j->focusWidget(), j->campos.value(QStringLiteral("RefFornec")));
        QVERIFY(principal->isReadOnly());
        j->btCancelar->click();
    }

    // "Preços" (132): opening it creates the product's row; the build-up gives the product open in
    // the registry its last cost, F12 puts a margin into retail and list 1, kept by the save.
    void paginaDePrecos()
    {
        contexto().ModeloNotaFiscal = 132;
        // Just the first margin has a factor. With a purchase price of 100 it gives 100 / 0.5 =
        // 200, and the margins left without one raise the message expected below.
        insereLinha("MARGENS", {"Margem1"}, {0.5});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        j->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.get()));
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        j->btAlterar->click();
        QVERIFY(paginasVisiveis(j->PageControl1).contains(QStringLiteral("Preços")));
        // Showing the page is enough to create the product's row in PRECOS, described by the
        // product's name, as the next check confirms.
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Preços")));
        QCOMPARE(valor(QStringLiteral("SELECT [Descricao] FROM {PRECOS} WHERE [Cod_Reduz] = 20")).toString(),
                 QStringLiteral("PRODUTO 20"));
        QLineEdit* compra = j->edPreco.value(QStringLiteral("PrecoCompra"));
        compra->setFocus();
        compra->selectAll();
        QTest::keyClicks(compra, QStringLiteral("100"));
        roteiro.responde(Resposta::Ok);  // margins 2-7 have no factor to divide by
        // Return is what sets off the calculation, so the answer to its message has to be queued
        // before the key.
        QTest::keyClick(compra, Qt::Key_Return);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Fator de margem zerado, margem não recalculada!"));
        QCOMPARE(valor(QStringLiteral("SELECT [Margem1] FROM {PRECOS} WHERE [Cod_Reduz] = 20")).toDouble(), 200.0);
        // The purchase price also reaches the product open in the registry, as its last cost,
        // before anything is saved there.
        QCOMPARE(j->TEstProma->campo(QStringLiteral("ULTIMOCUST")).comoMoeda(), Moeda::deInteiro(100));
        // The column is looked up by field name, so the test does not depend on where Margem1
        // stands in the grid.
        const int coluna = [&] {
            for (int i = 0; i < j->grdPrecos->modelo().columnCount(); ++i)
                if (j->grdPrecos->modelo().campoDaColuna(i) == QLatin1String("Margem1"))
                    return i;
            return -1;
        }();
        j->grdPrecos->setFocus();
        // F12 uses the margin under the cursor, so the row is kept and just the column changes.
        j->grdPrecos->setCurrentIndex(j->grdPrecos->modelo().index(j->grdPrecos->currentIndex().row(), coluna));
        QTest::keyClick(j->grdPrecos, Qt::Key_F12);
        QCOMPARE(j->TEstProma->campo(QStringLiteral("LISTA1")).comoMoeda(), Moeda::deInteiro(200));
        // Saving the prices returns to "Principal" with the product still under alteration; its
        // own save comes next.
        j->btGravarPrecos->click();
        QCOMPARE(j->PageControl1->currentWidget(), j->paginas.value(QStringLiteral("Principal")));
        j->btGravar->click();
        QCOMPARE(j->modo(), QChar());
        // The three values in the database come from one price of 100: list 1 and retail at 200,
        // and the last cost at 100.
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA1] FROM {ESTPROMA} WHERE [Cod_Reduz] = 20")).toDouble(), 200.0);
        QCOMPARE(valor(QStringLiteral("SELECT [ULTIMOCUST] FROM {ESTPROMA} WHERE [Cod_Reduz] = 20")).toDouble(), 100.0);
        QCOMPARE(valor(QStringLiteral("SELECT [PrecoVarejo] FROM {PRECOS} WHERE [Cod_Reduz] = 20")).toDouble(), 200.0);
    }

    // "Região Fiscal" waits for 165; a region's "OK" asks 58. "Tamanho" catalogues a new size.
    // The import duty window lists its errors before saving.
    void regiaoTamanhoEImportacao()
    {
        // Two passwords, asked at different moments: 165 on entering the page, 58 on confirming a
        // region.
        inst_->acesso(dir_, 165, QStringLiteral("regiao"), QStringLiteral("Região fiscal"));
        inst_->acesso(dir_, 58, QStringLiteral("grava"), QStringLiteral("Gravar produto"));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        j->btAlterar->click();
        // Changing the page raises the prompt inside setCurrentWidget(), so the answer is queued
        // before it.
        roteiro.respondeModal(digitaSenha(QStringLiteral("regiao")));
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Região Fiscal")));
        QVERIFY(j->btIncluirRegiao->isEnabled());
        // Region "12" is refused with a message and the panel stays closed; "1" is accepted below
        // and opens it.
        roteiro.respondeModal([](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(QStringLiteral("12"));
            return Resposta::Ok;
        });
        roteiro.responde(Resposta::Ok);
        j->btIncluirRegiao->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Codigo de Região Fiscal Invalida"));
        roteiro.respondeModal([](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(QStringLiteral("1"));
            return Resposta::Ok;
        });
        j->btIncluirRegiao->click();
        // isVisibleTo() asks whether the panel is shown within the window, whatever the state of
        // the window on the desktop.
        QVERIFY(j->pnRegiao->isVisibleTo(j.get()));
        j->TAliqBase->campo(QStringLiteral("ALIQUOTA")) = 18.0;
        // The region is stored at its own "OK", which asks for 58, without waiting for the
        // product's save.
        roteiro.respondeModal(digitaSenha(QStringLiteral("grava")));
        j->btOKRegiao->click();
        QVERIFY(!j->pnRegiao->isVisibleTo(j.get()));
        QCOMPARE(valor(QStringLiteral("SELECT [ALIQUOTA] FROM {ALIQBASE} WHERE [REGIAOFISC] = '1'")).toDouble(), 18.0);

        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Tamanho")));
        roteiro.respondeModal([](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(QStringLiteral("P"));
            return Resposta::Ok;
        });
        j->btIncluirTamanho->click();
        QVERIFY(j->pnTamanho->isVisibleTo(j.get()));
        j->btOKTamanho->click();
        // The catalogue had no sizes, so "P" receives code 1.
        QCOMPARE(valor(QStringLiteral("SELECT [Codigo] FROM {TAMANHOS} WHERE [Tamanho] = 'P'")).toInt(), 1);

        // Works the import duty window from inside: it includes a row with just the percentage,
        // tries to save, and cancels once the errors have been listed.
        roteiro.respondeModal([&](QDialog& d) {
            auto& imp = static_cast<TFoCadImpostoImportacaoPorOrigem&>(d);
            imp.btIncluir->click();
            imp.edPercentual->setText(QStringLiteral("12"));
            // setText() does not emit textEdited(), which Qt sends just for a user's typing, so
            // the signal is emitted by hand.
            emit imp.edPercentual->textEdited(QStringLiteral("12"));
            imp.btGravar->click();
            imp.btCancelar->click();
            return Resposta::Ok;
        });
        // Answers the error list raised inside the window above, so it follows that window's step
        // in the queue.
        roteiro.responde(Resposta::Ok);
        j->findChild<QPushButton*>(QStringLiteral("btImpImportacao"))->click();
        // The message gathers the missing fields into one text, separated by carriage returns,
        // instead of stopping at the first.
        QVERIFY(roteiro.ultima().texto.contains(QStringLiteral("\r Codigo do Pais em branco\r Nome do Pais em branco")));
        j->btCancelar->click();
        // No answer is left over, so each dialog the script expected did appear.
        QCOMPARE(roteiro.pendentes(), 0);
    }

    // 95's price prompt is asked again until it is given once; 193 reaches its hidden price-list
    // page through "Preços" with 196, and leaving the page hides it again.
    void senhasDePreco()
    {
        // Password 142 guards the price prompt of installation 95, and 196 the hidden page of
        // installation 193.
        inst_->acesso(dir_, 142, QStringLiteral("preco"), QStringLiteral("Preços"));
        inst_->acesso(dir_, 196, QStringLiteral("lista"), QStringLiteral("Lista 1"));
        contexto().ModeloNotaFiscal = 95;
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        // Refusing does not stop the alteration, but neither does it count as given: the next
        // alteration asks again.
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));  // goes on whatever the answer
        j->btCancelar->click();
        roteiro.respondeModal(digitaSenha(QStringLiteral("preco")));
        j->btAlterar->click();
        j->btCancelar->click();
        // The number of boxes before the third alteration; an unchanged number after it proves
        // that no prompt appeared.
        const qsizetype caixas = roteiro.caixas().size();
        j->btAlterar->click();
        QCOMPARE(roteiro.caixas().size(), caixas);  // given once: not asked again
        j->btCancelar->click();

        // Changed with the window open: the next alteration already follows the rules of
        // installation 193.
        contexto().ModeloNotaFiscal = 193;
        j->btAlterar->click();
        QVERIFY(!paginasVisiveis(j->PageControl1).contains(QStringLiteral("Lista de Preço")));
        // The button is the way into the hidden page. The right password both shows it and makes
        // it current.
        roteiro.respondeModal(digitaSenha(QStringLiteral("lista")));
        j->findChild<QPushButton*>(QStringLiteral("btPrecos"))->click();
        QCOMPARE(j->PageControl1->currentWidget(), j->paginas.value(QStringLiteral("Lista de Preço")));
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Principal")));
        QVERIFY(!paginasVisiveis(j->PageControl1).contains(QStringLiteral("Lista de Preço")));
        j->btCancelar->click();
        QCOMPARE(roteiro.pendentes(), 0);
    }

    // Product 20 is given REF-10, which init() stored on product 10. The refused save keeps the
    // window in alteration, so the user can correct the reference or give up.
    void referenciaRepetidaECancelar()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        j->btAlterar->click();
        // A second change, valid by itself, shows that the refused save stores nothing and that
        // cancelling undoes the whole edit.
        j->TEstProma->campo(QStringLiteral("NOME1")) = QStringLiteral("OUTRO NOME");
        j->edReferencia->setText(QStringLiteral("REF-10"));
        roteiro.responde(Resposta::Ok);
        j->btGravar->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Referencia ja cadastrada"));
        QCOMPARE(j->modo(), QChar('A'));
        j->btCancelar->click();
        QCOMPARE(j->modo(), QChar());
        QCOMPARE(valor(QStringLiteral("SELECT [NOME1] FROM {ESTPROMA} WHERE [Cod_Reduz] = 20")).toString(),
                 QStringLiteral("PRODUTO 20"));
        // produto() stored no reference for 20, so the column must still be NULL.
        QVERIFY(valor(QStringLiteral("SELECT [REFERENCIA] FROM {ESTPROMA} WHERE [Cod_Reduz] = 20")).isNull());
    }
    // "Clonar Produto": the question, the copy under the next code shown in the list, then its
    // alteration with "Cancelar" disabled so that it ends with "Gravar".
    void clonarPelaJanela()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        // Drops the record of the opening's password prompt, so the texts compared below begin
        // with the clone question.
        roteiro.limpa();
        roteiro.responde(Resposta::Sim).responde(Resposta::Ok);
        j->acClonar->trigger();
        QCOMPARE(roteiro.textos(), (QStringList{"Tem certeza que deseja clonar o registro selecionado?",
                                                "Registro clonado com sucesso! Clique em GRAVAR na próxima tela para concluir!"}));
        QCOMPARE(j->modo(), QChar('A'));
        // The copy takes the highest code plus one, 20 + 1 = 21, and the table is already placed
        // on it.
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 21);
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Codigo"));
        QVERIFY(!j->btCancelar->isEnabled());
        QVERIFY(j->btGravar->isEnabled());
        // The copy is in the database before "Gravar", with the reference taken over from product
        // 10. That fits "Cancelar" being disabled: the alteration works on a row that already
        // exists.
        QCOMPARE(valor(QStringLiteral("SELECT [REFERENCIA] FROM {ESTPROMA} WHERE [Cod_Reduz] = 21")).toString(),
                 QStringLiteral("REF-10"));
    }

    // Installation numbers and the class of stock card each one opens; 51 and 277 share the second
    // card.
    void fichaPorInstalacao_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("classe");
        QTest::newRow("primeira") << 0 << "zenta::TFoFichadeEstoque";
        QTest::newRow("51 segunda") << 51 << "zenta::TfoConsFichaEstoque2";
        QTest::newRow("277 segunda") << 277 << "zenta::TfoConsFichaEstoque2";
    }

    // The stock card of the installation, on the product and this month.
    void fichaPorInstalacao()
    {
        QFETCH(int, modelo);
        QFETCH(QString, classe);
        contexto().ModeloNotaFiscal = modelo;
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 20}));
        j->acFicha->trigger();
        QWidget* ficha = nullptr;
        // The card is not held by the registry window, so it is searched among the top-level
        // windows. inherits() also accepts derived classes, so this finds either card and the
        // class name below tells which one opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("zenta::TFoFichadeEstoque"))
                ficha = w;
        QVERIFY(ficha);
        QCOMPARE(QString::fromLatin1(ficha->metaObject()->className()), classe);
        QCOMPARE(ficha->findChild<QLineEdit*>(QStringLiteral("edCodigo"))->text(), QStringLiteral("20"));
        QCOMPARE(ficha->findChild<QLineEdit*>(QStringLiteral("edMesAno"))->text(),
                 QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
        ficha->close();
        // The pointer is only compared with the list and never followed, because the card may
        // already have been destroyed.
        QTRY_VERIFY(!QApplication::topLevelWidgets().contains(ficha));
    }

    // The movement query and the description log open modally on the product.
    void consultasModais()
    {
        // Stores one earlier description for product 10, so the log opened below has exactly one
        // row to show.
        produtos::registraDescricaoAnterior(*Sessao::global().conexao(), 1, 10, QStringLiteral("NOME VELHO"),
                                            QDate(2026, 2, 3));
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        QString produto, cliente;
        // The movement query should open with the product filled in and the client blank; both are
        // copied out because they are checked after the dialog is gone.
        roteiro.respondeModal([&](QDialog& d) {
            produto = d.findChild<QLineEdit*>(QStringLiteral("edProduto"))->text();
            cliente = d.findChild<QLineEdit*>(QStringLiteral("edCliente"))->text();
            return Resposta::Cancelar;
        });
        j->acMovimento->trigger();
        QCOMPARE(produto, QStringLiteral("10"));
        QCOMPARE(cliente, QString());

        QStringList visto;
        roteiro.respondeModal([&](QDialog& d) {
            auto* log = qobject_cast<TfoLogDescricaoProduto*>(&d);
            if (!log)
                return Resposta::Cancelar;
            // Gathered into one list in the order compared below: title, heading, width, the two
            // column headers, the old description and the number of rows.
            visto << d.windowTitle() << log->lbTitulo->text() << QString::number(d.width())
                  << log->grdLog->modelo().headerData(0, Qt::Horizontal).toString()
                  << log->grdLog->modelo().headerData(1, Qt::Horizontal).toString()
                  << log->grdLog->modelo().valor(0, QStringLiteral("Descricao")).toString()
                  << QString::number(log->grdLog->modelo().rowCount());
            return Resposta::Cancelar;
        });
        j->acLogDescricao->trigger();
        QCOMPARE(visto, (QStringList{"Produto : 10 - PRODUTO 10", "Log de Alteração da Descrição do Produto :", "545",
                                     "Data Altera", "Descrição Anterior", "NOME VELHO", "1"}));
    }

    // "Entradas" during an alteration: the invoices since "Desde"; an empty "Desde" shows none.
    // "Observações": the next line number and the buttons of each state.
    void entradasEObservacoes()
    {
        // One purchase invoice dated today, with its item below: 4 units at a total cost of 10.
        insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"},
                    {1, 7, 1, 500, QDate::currentDate(), 1});
        insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                              "QUANTIDADE", "VLR_CUSTO"},
                    {1, 7, 1, 500, QDate::currentDate(), 1, 10, 4.0, 10.0});
        // The highest note number of product 10 is 4, so the next note must receive 5.
        insereLinha("OBSEPROD", {"Filial", "Cod_Reduz", "Sequencia", "Observacao"}, {1, 10, 4, QStringLiteral("ANTIGA")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));
        // "Desde" starts 30 days before today, so the invoice dated today falls inside the period.
        QCOMPARE(j->edDesde->text(), QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Entradas")));
        QCOMPARE(j->grdEntradas->modelo().rowCount(), 1);
        // Column 5 is the unit cost: 10 / 4 = 2.5, shown as "2,50".
        QCOMPARE(j->grdEntradas->modelo().data(j->grdEntradas->modelo().index(0, 5)).toString(), QStringLiteral("2,50"));
        j->edDesde->clear();
        j->btPesquisar->click();
        QCOMPARE(j->grdEntradas->modelo().rowCount(), 0);
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Observações")));
        QVERIFY(!j->QEntradas->ativo());  // the rows go with their page
        QVERIFY(j->btIncluirObs->isEnabled());
        QVERIFY(!j->btGravarObs->isEnabled());
        QVERIFY(!j->edObservacao->isEnabled());
        // Including swaps the state of the page: the new line gets its number, the grid and
        // "Incluir" are locked and the text box opens. Saving swaps it back.
        j->btIncluirObs->click();
        QCOMPARE(j->tbObs->campo(QStringLiteral("Sequencia")).comoInteiro(), 5);
        QVERIFY(!j->btIncluirObs->isEnabled());
        QVERIFY(!j->grdObs->isEnabled());
        QVERIFY(j->edObservacao->isEnabled());
        QTest::keyClicks(j->edObservacao, QStringLiteral("NOVA LINHA"));
        j->btGravarObs->click();
        QVERIFY(j->btIncluirObs->isEnabled());
        QCOMPARE(valor(QStringLiteral("SELECT [Observacao] FROM {OBSEPROD} WHERE [Sequencia] = 5")).toString(),
                 QStringLiteral("NOVA LINHA"));
        roteiro.responde(Resposta::Sim);
        j->btExcluirObs->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma exclusão do registro?"));
        // One note was there, one was added and one deleted, so a single row remains.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {OBSEPROD}")).toInt(), 1);
    }

    // Restoring the list's columns closes the window, its layout not saved.
    void restauraColunasFecha()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        // The notice is shown while the action is being handled, so its answer is queued first.
        roteiro.responde(Resposta::Ok);
        j->acRestauraColunas->trigger();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        // The window may close after the action returns, so the test waits for it.
        QTRY_VERIFY(!j->isVisible());
    }
    // Installation 95's "Pesquisa": every branch's products, entering a box orders by it, typing
    // finds the first that begins with the text, a double-click places the list on that code.
    void pesquisaRapida95()
    {
        contexto().ModeloNotaFiscal = 95;
        // Product 5 is in branch 2 and is the one row with a NOME3, which makes it easy to follow
        // as the order changes.
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "NOME3"}, {2, 5, QStringLiteral("ALFA"), QStringLiteral("z")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(paginasVisiveis(j->PageControl1).contains(QStringLiteral("Pesquisa")));
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Pesquisa")));
        // Three rows: 10 and 20 from branch 1 plus 5 from branch 2.
        QCOMPARE(j->grdPesquisa->modelo().rowCount(), 3);
        QCOMPARE(j->grdPesquisa->modelo().valor(2, QStringLiteral("NOME3")).toString(), QStringLiteral("z"));
        // Text left in another box; entering the NOME1 box has to clear it.
        j->edPesqNome3->setText(QStringLiteral("sobra"));
        // A direct event stands for the mouse entering the box, without depending on the window
        // being active.
        QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(j->edPesqNome1, &entra);
        QVERIFY(j->edPesqNome3->text().isEmpty());
        // ALFA was the last row before; ordered by NOME1 it comes first.
        QCOMPARE(j->grdPesquisa->modelo().valor(0, QStringLiteral("NOME1")).toString(), QStringLiteral("ALFA"));
        // Lower case typing still finds "PRODUTO 20".
        QTest::keyClicks(j->edPesqNome1, QStringLiteral("produto 2"));
        QCOMPARE(j->qrProd->campo(QStringLiteral("COD_REDUZ")).comoInteiro(), 20);
        // The row clicked, not the one the search found.
        emit j->grdPesquisa->doubleClicked(j->grdPesquisa->modelo().index(1, 0));
        // In name order the rows are ALFA, PRODUTO 10 and PRODUTO 20, so the double-clicked row 1
        // is product 10. The search had stopped at 20, which shows that the clicked row decides.
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Codigo"));
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 10);
    }
    // "$" opens the markup registry over every branch's models, while the product's choice lists
    // this branch's. A code another user took refuses "Gravar" and leaves the edit usable;
    // "Cancelar" ends it. A code search that is not a number leaves the grid where it was.
    void markupPelaJanela()
    {
        // Branch 1 has code 1, branch 2 has codes 1 and 2. The repeated numbers let the test tell
        // a filter by branch from a search by code alone.
        insereLinha("MARKUP", {"Filial", "Codigo_Markup", "Descricao"}, {1, 1, QStringLiteral("VAREJO")});
        insereLinha("MARKUP", {"Filial", "Codigo_Markup", "Descricao"}, {2, 1, QStringLiteral("DA FILIAL DOIS")});
        insereLinha("MARKUP", {"Filial", "Codigo_Markup", "Descricao"}, {2, 2, QStringLiteral("OUTRA DA DOIS")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));
        j->cbMarkup->recarregaLista();
        QStringList escolhas;
        // Blank entries of the choice are skipped, which leaves the real markups.
        for (int i = 0; i < j->cbMarkup->count(); ++i)
            if (!j->cbMarkup->itemText(i).trimmed().isEmpty())
                escolhas << j->cbMarkup->itemText(i);
        QCOMPARE(escolhas, QStringList{"1 - VAREJO"});
        QCOMPARE(j->btMarkup->toolTip(), QStringLiteral("Acesso ao Cadastro de Markup"));

        QStringList visto;
        // Clears the password prompt from the record, so the texts compared at the end are exactly
        // those of the markup window and its messages.
        roteiro.limpa();
        roteiro.respondeModal([&](QDialog& d) {
            auto* m = qobject_cast<TfoCadMarkup*>(&d);
            if (!m)
                return Resposta::Cancelar;
            // isVisible() is false for the children of a window that is not shown, and the checks
            // on the buttons below depend on it.
            d.show();
            visto << d.windowTitle() << QString::number(m->grdMarkup->modelo().rowCount());
            // The grid lists 3 markups from both branches, but the new code is 2, the next one in
            // branch 1 alone; counting both branches would give 3.
            m->btIncluir->click();
            visto << m->tbMarkup->campo(QStringLiteral("Codigo_Markup")).comoTexto()
                  << m->tbMarkup->campo(QStringLiteral("DtCadastro")).comoData().toString(Qt::ISODate);
            // Typed in lower case and stored in upper case, as "ATACADO".
            QTest::keyClicks(m->campos.value(QStringLiteral("Descricao")), QStringLiteral("atacado"));
            visto << m->tbMarkup->campo(QStringLiteral("Descricao")).comoTexto();
            // Plays the other user: the row is inserted after code 2 was offered and before it is
            // saved, so the save below runs into the key.
            insereLinha("MARKUP", {"Filial", "Codigo_Markup", "Descricao"}, {1, 2, QStringLiteral("DO OUTRO USUARIO")});
            m->btGravar->click();
            // Three "1" entries are expected: save still shown, panel still enabled, table still
            // in edit, so the user can go on after the refusal.
            visto << QString::number(m->btGravar->isVisible()) << QString::number(m->pnEdicao->isEnabled())
                  << QString::number(m->tbMarkup->editando());
            m->btCancelar->click();
            visto << QString::number(m->btGravar->isVisible()) << QString::number(m->btIncluir->isVisible());
            // Branch and code together identify the row, since the code alone repeats between
            // branches.
            const QString antes = m->tbMarkup->campo(QStringLiteral("Filial")).comoTexto() + QLatin1Char('/')
                                  + m->tbMarkup->campo(QStringLiteral("Codigo_Markup")).comoTexto();
            m->edCodigo->setText(QStringLiteral("abc"));
            m->btLocaliza->click();
            visto << QString::number(antes == m->tbMarkup->campo(QStringLiteral("Filial")).comoTexto() + QLatin1Char('/')
                                                  + m->tbMarkup->campo(QStringLiteral("Codigo_Markup")).comoTexto());
            // Code 2 exists in both branches; the description read next shows that the search went
            // to the one in branch 1.
            m->edCodigo->setText(QStringLiteral("2"));
            m->btLocaliza->click();
            visto << m->tbMarkup->campo(QStringLiteral("Descricao")).comoTexto();
            d.close();
            return Resposta::Cancelar;
        });
        // Two messages are raised while the markup window is open: the key violation and the
        // invalid number.
        roteiro.responde(Resposta::Ok).responde(Resposta::Ok);
        j->btMarkup->click();
        QCOMPARE(visto, (QStringList{"Cadastro e Consulta de Markup :", "3", "2", QDate::currentDate().toString(Qt::ISODate),
                                     "ATACADO", "1", "1", "1", "0", "1", "1", "DO OUTRO USUARIO"}));
        QCOMPARE(roteiro.textos(), (QStringList{"TfoCadMarkup", "Key violation.", "'abc' não é um valor inteiro válido"}));
        // Three inserted at the start plus the other user's row; the cancelled include left
        // nothing.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {MARKUP}")).toInt(), 4);
    }

    // "Pesquisa Avançada": a fragment found in another branch lists it; choosing it places the list
    // on the same code here, a code this branch lacks and "Fechar" leave it where it was.
    void pesquisaAvancadaPelaJanela()
    {
        registraJanelasProdutos();
        // Both matches for "especial" are in branch 2. Code 20 also exists in branch 1, code 99
        // does not, which gives one choice that moves the list and one that cannot.
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "UNID_PAD"}, {2, 20, QStringLiteral("ESPECIAL AZUL"), QStringLiteral("GL")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "UNID_PAD"}, {2, 99, QStringLiteral("ESPECIAL SO NA DOIS"), QStringLiteral("GL")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->btPesquisaAvancada->isEnabled());
        // Opens the advanced search with "especial", double-clicks the given row and returns the
        // code on which the registry's list ends up.
        const auto escolhe = [&](int linha) {
            roteiro.respondeModal([linha](QDialog& d) {
                auto* p = qobject_cast<TfoPesqAvancadaProdutos*>(&d);
                // Anything but the two expected matches closes the search without a choice, which
                // the checks on the resulting code then expose.
                if (!p || p->grdPesquisa->modelo().rowCount() != 2)
                    return Resposta::Cancelar;
                if (linha < 0) {
                    p->btFechar->click();
                    return Resposta::Cancelar;
                }
                emit p->grdPesquisa->doubleClicked(p->grdPesquisa->modelo().index(linha, 0));
                return Resposta::Ok;
            });
            j->edPesquisa->setText(QStringLiteral("especial"));
            j->btPesquisaAvancada->click();
            return j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro();
        };
        // The list is placed on 10 before the search, so ending on 20 can only come from the
        // choice.
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        QCOMPARE(escolhe(0), 20);
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Codigo"));
        QCOMPARE(TfoPesqAvancadaProdutos::codigoEscolhido, 20);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        QCOMPARE(escolhe(1), 10);  // 99 is not a product of this branch
        // The chosen code is kept even when this branch does not have it; just the move in the
        // list is left out.
        QCOMPARE(TfoPesqAvancadaProdutos::codigoEscolhido, 99);
        QCOMPARE(escolhe(0), 20);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        // "Fechar": the list stays on its product, not on the code chosen before, in its order.
        j->cbOrdem->setCurrentText(QStringLiteral("Nome"));
        // Setting the combo box text in code does not emit textActivated(), so the order is
        // applied by emitting it.
        emit j->cbOrdem->textActivated(QStringLiteral("Nome"));
        j->edPesquisa->setText(QStringLiteral("especial"));
        // The code kept from the last choice is 20, so standing on 10 makes it visible if "Fechar"
        // were to reuse it.
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        roteiro.respondeModal([](QDialog& d) {
            auto* p = qobject_cast<TfoPesqAvancadaProdutos*>(&d);
            if (p)
                p->btFechar->click();
            return Resposta::Cancelar;
        });
        j->btPesquisaAvancada->click();
        QCOMPARE(j->TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), 10);
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Nome"));
    }

    // Installation 95: a double-click on a supplier creates the product's missing notes row and
    // opens it; "Cancelar" keeps the empty row and drops what was typed, "Gravar" posts.
    void observacoesDosFornecedores95()
    {
        contexto().ModeloNotaFiscal = 95;
        inst_->acesso(dir_, 142, QStringLiteral("preco"), QStringLiteral("Preços"));
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 500, QStringLiteral("FORNECEDOR A")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro, QStringLiteral("produto"));
        QVERIFY(j);
        QVERIFY(j->TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {1, 10}));
        // Installation 95 asks for the price password at each alteration until it has been given,
        // so this answer must be queued before the click.
        roteiro.respondeModal(digitaSenha(QStringLiteral("preco")));
        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));
        auto* fornecedor = j->findChild<QComboBox*>(QStringLiteral("cbFornecedor1"));
        QVERIFY(fornecedor);
        // Double-clicks the supplier, types into the first note and leaves by the chosen button.
        // It returns how many rows the product had while the dialog was open, or -1 if the dialog
        // did not appear.
        const auto duploClique = [&](const QString& texto, bool grava) {
            int linhas = -1;
            roteiro.respondeModal([&](QDialog& d) {
                auto* o = qobject_cast<TfoRecebeObsFornProd*>(&d);
                if (!o)
                    return Resposta::Cancelar;
                // Counted with the dialog still open: the row is already there, so it is created
                // on opening and not by "Gravar".
                linhas = valor(QStringLiteral("SELECT COUNT(*) FROM {OBSFORNPROD} WHERE [Cod_Reduz] = 10")).toInt();
                QTest::keyClicks(o->edObs[0], texto);
                (grava ? o->btGravar : o->btCancelar)->click();
                return grava ? Resposta::Ok : Resposta::Cancelar;
            });
            QTest::mouseDClick(fornecedor, Qt::LeftButton);
            // Objects marked with deleteLater() wait for an event loop; this destroys them now, so
            // nothing from this dialog is left when the next double-click comes.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return linhas;
        };
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {OBSFORNPROD}")).toInt(), 0);
        QCOMPARE(duploClique(QStringLiteral("DESCARTADA"), false), 1);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {OBSFORNPROD} WHERE [Cod_Reduz] = 10")).toInt(), 1);
        // The row survives the cancel with its first note still NULL, so the typed text never
        // reached it.
        QVERIFY(valor(QStringLiteral("SELECT [ObsForn1] FROM {OBSFORNPROD} WHERE [Cod_Reduz] = 10")).isNull());
        // A single press opens the supplier list as usual.
        QTest::mouseClick(fornecedor, Qt::LeftButton);
        // The list may open a moment after the press, so the test waits for it. It is then closed
        // so that it does not receive the next double-click.
        QTRY_VERIFY(fornecedor->view()->isVisible());
        fornecedor->hidePopup();
        // Still one row: the second opening uses the one created before instead of adding another.
        QCOMPARE(duploClique(QStringLiteral("ENTREGA RAPIDA"), true), 1);
        QCOMPARE(valor(QStringLiteral("SELECT [ObsForn1] FROM {OBSFORNPROD} WHERE [Cod_Reduz] = 10")).toString(),
                 QStringLiteral("ENTREGA RAPIDA"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Called after the application object exists and before the test object is created, ahead of
    // the first use of the database.
    zenta::teste::pulaSemCluster();
    TesteCadastroProduto t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cadastro_produto.moc"

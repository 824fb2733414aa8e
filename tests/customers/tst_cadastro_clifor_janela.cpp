// The customer registry window driven as a user would: its password, the list, the buttons of
// each mode, include through the code-range dialog, alteration with the concept password, the
// CPF/CNPJ check on leaving its editor and the reset of the grid's columns.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "customers/janelas/JanelasClientes.h"
#include "customers/janelas/TFoCadastroCliFor.h"
#include "data/ConsultaOrdenada.h"
#include "customers/janelas/TfoInfCadastrais.h"
#include "customers/janelas/TFoRelCadCliFor.h"
#include "customers/janelas/TfoRelClientesPorCidade.h"
#include "print/MotorImpressao.h"
#include "print/janelas/TfoTipoImpr.h"
#include "customers/janelas/TfoLogAlteracaoCliente.h"
#include "customers/janelas/TfoPesquisaCliFor.h"
#include "customers/janelas/TFoCadEmailsClifor.h"
#include "customers/janelas/TfoCadEnderecos.h"
#include "customers/janelas/TfoConsultaCnpj.h"
#include "services/ArquivoIni.h"
#include "toolkit/AbreEndereco.h"
#include "toolkit/EditDados.h"
#include "customers/janelas/TLimiteCodigo.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"
#include "shell/CatalogoJanelas.h"
#include "shell/TFormSenha.h"
#include "shell/TMenuPcp.h"
#include "toolkit/GradeDados.h"
#include "toolkit/GrupoRadioDados.h"
#include "toolkit/TFoSelecaoMultipla.h"
#include "services/LogSistema.h"
#include "data/Consulta.h"
#include "toolkit/ModeloGrade.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFocusEvent>
#include <QFile>
#include <QCheckBox>
#include <QRadioButton>
#include <QListWidget>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Builds a reply for the password box, to be queued before the action that opens it. The password
// is captured by value, as the reply runs after this function has returned. The cast is unchecked:
// the reply must meet a TFormSenha, so replies have to be queued in the order in which the window
// opens its boxes.
DialogosRoteiro::Preenche digitaSenha(const QString& senha)
{
    return [senha](QDialog& d) {
        QTest::keyClicks(static_cast<TFormSenha&>(d).EdSenha, senha);
        return Resposta::Ok;
    };
}

// The same kind of reply for the plain input box that asks for a customer code. It sets the text
// in one go instead of key by key, and it too casts unchecked, so it must be queued for the moment
// that box is the next to open.
DialogosRoteiro::Preenche digitaCodigo(const QString& codigo)
{
    return [codigo](QDialog& d) {
        static_cast<QInputDialog&>(d).setTextValue(codigo);
        return Resposta::Ok;
    };
}

// The user moving into or out of a box.
void foco(QWidget* w, QEvent::Type tipo)
{
    // sendEvent delivers at once, so the window's focus handler has finished when this returns.
    // The real keyboard focus does not move: a later check of hasFocus() or focusWidget()
    // therefore sees a move made by the window itself, not by this helper.
    QFocusEvent e(tipo, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &e);
}

// On the round mark, as the user clicks a choice.
void clicaOpcao(QWidget* opcao)
{
    // Six pixels from the left edge and half way down: an option 20 pixels high is clicked at (6,
    // 10). The middle of a wide option could fall to the right of its mark and caption, where a
    // radio button ignores the click.
    QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
}

// Counts what the children's grid shows, not what the database holds; filhos() pairs it with a
// COUNT(*) query so that a grid left stale after a save is noticed.
int QFilhosLinhas(TFoCadastroCliFor& j)
{
    return j.grdFilhos->modelo().rowCount();
}

QStringList paginasVisiveis(QTabWidget* p)
{
    // count() includes the hidden tabs, hence the test of each one. The captions come out in tab
    // order, so a comparison fails on a changed order as well as on a missing page.
    QStringList r;
    for (int i = 0; i < p->count(); ++i)
        if (p->isTabVisible(i))
            r << p->tabText(i);
    return r;
}

// Enabled buttons in the bar's order.
QStringList habilitados(TFoCadastroCliFor& j)
{
    QStringList r;
    // The order is the one written here and not read from the layout. A button in a disabled
    // parent counts as disabled too, and the result holds captions, so a changed caption changes
    // what the tests must expect.
    for (QPushButton* b : {j.btIncluir, j.btAlterar, j.btExcluir, j.btGravar, j.btCancelar, j.btFechar, j.btConsultar,
                           j.btImprimir})
        if (b->isEnabled())
            r << b->text();
    return r;
}

}  // namespace

// Qt Test runs init() before each test slot, so a test starts from the same rows and adds its own.
// The usual course is to queue the replies in a RoteiroTeste, open the window with abre() or
// alteraDez(), act on its widgets, then compare the widgets, the table fields and the stored rows.
// Replies come before the action because a modal box holds the click that opened it until it is
// answered. Being declared in a .cpp file, the class needs the .moc include at the end.
class TesteCadastroCliforJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Directory of the company in use, replaced by init() before each test. It is kept as a member
    // because some tests register a further operation in it, such as 136 or 103.
    QString dir_;
    // Must last as long as the tests run, since initTestCase() puts its path in the environment;
    // the directory is deleted together with this object.
    QTemporaryDir usuario_;

    // Reads a single value straight from the connection, past the window's own tables. It thus
    // shows what has been stored, while a field of dm() may still hold an unsaved edit. The text
    // uses the program's {TABLE} and [FIELD] marks, which sqlDoPrograma turns into SQL for this
    // connection.
    QVariant valor(const QString& texto)
    {
        Conexao& c = *Sessao::global().conexao();
        return c.valorUnico(sqlDoPrograma(c, texto));
    }

    // The window shown and past its first paint, password 14 given.
    std::unique_ptr<TFoCadastroCliFor> abre(RoteiroTeste& roteiro)
    {
        auto j = std::make_unique<TFoCadastroCliFor>();
        // The unique_ptr owns the window. With delete-on-close left on, closing it would delete it
        // once and the pointer a second time; it also lets a test look at the window after it has
        // closed.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        // Queued before show(), because it is the showing that leads to the password box.
        roteiro.respondeModal(digitaSenha(QStringLiteral("clientes")));
        j->show();
        if (!QTest::qWaitForWindowExposed(j.get()))
            return nullptr;
        // At most 100 turns of 20 ms, about two seconds, for the password reply to be used. qWait
        // keeps the event loop running, which the box needs in order to open.
        for (int i = 0; i < 100 && roteiro.pendentes() > 0; ++i)
            QTest::qWait(20);
        // Active again after the password box, as the user finds it.
        j->activateWindow();
        (void)QTest::qWaitForWindowActive(j.get());
        // A reply still pending means that the password was not asked for in time. The null result
        // makes the caller's QVERIFY stop the test there, before it touches a window in the wrong
        // state.
        return roteiro.pendentes() == 0 ? std::move(j) : nullptr;
    }

    // Customer 10 open for alteration on one of its pages.
    std::unique_ptr<TFoCadastroCliFor> alteraDez(RoteiroTeste& roteiro, const QString& pagina)
    {
        auto j = abre(roteiro);
        // The key has two parts, branch and code, so the values must follow the order of the field
        // names: branch 1, customer 10.
        if (!j || !j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10}))
            return nullptr;
        // The click returns with the alteration under way or not begun, and modo() tells which.
        // The page is chosen afterwards because, outside of editing, the list is the one page on
        // show.
        j->btAlterar->click();
        if (j->modo() != QLatin1Char('A'))
            return nullptr;
        // The pages are found by caption, the same text that paginasVisiveis() returns, accents
        // included.
        j->PageControl1->setCurrentWidget(j->paginas.value(pagina));
        return j;
    }

private slots:
    void initTestCase()
    {
        // Set before the installation is created, so that code reading the variable during the
        // set-up already finds the temporary directory.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }

    void init()
    {
        // A new company for each test, and also for each data row of senha14, so rows written by
        // one test do not reach the next.
        dir_ = inst_->empresaComFilialUm();
        // The context is shared by the whole process and tests change it: filhos() sets model 39,
        // vendedorPorGrupo() 10, dadosComplementares() 121. Without this reset the result would
        // depend on the order of the tests.
        contexto().ModeloNotaFiscal = 0;
        contexto().SistemaAtual = QStringLiteral("0");
        // Customers use codes 1 to 1999 with 119 as the last given, suppliers 2000 to 2999 with
        // 2050. The next supplier is therefore 2051, the code incluiPelaJanela() expects.
        insereLinha("LIMITCOD", {"Filial", "Cod_IniCli", "Cod_FimCli", "UltCod_Cli", "Cod_IniFor", "Cod_FimFor", "UltCod_For"},
                    {1, 1, 1999, 119, 2000, 2999, 2050});
        // The two customers are opposites on purpose. By code 10 (BETA) comes first, by name 20
        // (ALFA) does, so a list shows which order it is in; and with one active and one inactive,
        // a filter by situation leaves a single row.
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Tipo", "Ativo", "Cod_Pais", "Cod_Conc"},
                    {1, 10, QStringLiteral("BETA"), 1, true, QStringLiteral("1058"), 1});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Tipo", "Ativo", "Cod_Pais"},
                    {1, 20, QStringLiteral("ALFA"), 1, false, QStringLiteral("1058")});
        // Customer 10 has concept 1; its text BOM is what the refused change of concept quotes as
        // "1-BOM".
        insereLinha("CONCEITO", {"Cod_Conc", "DESC_CONC"}, {1, QStringLiteral("BOM")});
        insereLinha("CONCEITO", {"Cod_Conc", "DESC_CONC"}, {2, QStringLiteral("RUIM")});
        // The operations most tests need: 14 opens the window, 41 saves an alteration, 215 changes
        // the concept. The passwords differ, so the word given to digitaSenha() shows which
        // operation a reply is meant for.
        inst_->acesso(dir_, 14, QStringLiteral("clientes"), QStringLiteral("Cadastro de clientes"));
        inst_->acesso(dir_, 41, QStringLiteral("grava"), QStringLiteral("Gravar cliente"));
        inst_->acesso(dir_, 215, QStringLiteral("conceito"), QStringLiteral("Conceito"));
    }

    void senha14_data()
    {
        // Two cases: with model 0 the box appears and its refusal closes the window; with model
        // 144 no box appears and the window stays.
        QTest::addColumn<int>("modelo");
        QTest::addColumn<bool>("pede");
        QTest::newRow("recusada fecha") << 0 << true;
        QTest::newRow("144 não pede") << 144 << false;
    }

    void senha14()
    {
        QFETCH(int, modelo);
        QFETCH(bool, pede);
        contexto().ModeloNotaFiscal = modelo;
        RoteiroTeste roteiro;
        // The reply is queued only for the case that asks.
        if (pede)
            roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        auto j = std::make_unique<TFoCadastroCliFor>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        if (pede) {
            // The box comes up some time after show(), from the event loop, so its arrival is
            // waited for and not tested at once.
            QTRY_COMPARE(roteiro.caixas().size(), 1);
            QCOMPARE(roteiro.ultima().titulo, QStringLiteral("Entre com a senha 14"));
        }
        QTRY_COMPARE(j->isVisible(), !pede);
        // With model 144 the window is visible from the start, so the line above passes
        // immediately. This pause gives an unwanted box time to appear before the count is taken:
        // 0 for model 144, still 1 for the refused password.
        QTest::qWait(50);
        QCOMPARE(roteiro.caixas().size(), pede ? 1 : 0);
    }

    // "Cadastros" -> "Clientes / Fornecedores" opens the registry on its list, by name.
    void menuAbreOCadastro()
    {
        // The registration comes before the menu is built: the entry has to be enabled, and the
        // window it opens is then looked up in the catalogue by its class name.
        registraJanelasClientes();
        TMenuPcp menu;
        QAction* entrada = menu.entrada(QStringLiteral("Cadastros"), QStringLiteral("Clientes / Fornecedores"));
        QVERIFY(entrada && entrada->isEnabled());
        RoteiroTeste roteiro;
        roteiro.respondeModal(digitaSenha(QStringLiteral("clientes")));
        entrada->trigger();
        // This window belongs to the program, not to the test. The QPointer turns null when the
        // window is deleted, which is how the end of the test learns that closing it also
        // destroyed it.
        QPointer<QWidget> janela = catalogoJanelas::existente(QStringLiteral("TFoCadastroCliFor"));
        QVERIFY(janela);
        QTRY_VERIFY(janela->isVisible());
        auto* cadastro = qobject_cast<TFoCadastroCliFor*>(janela.data());
        QCOMPARE(paginasVisiveis(cadastro->PageControl1), QStringList{"Lista"});
        QCOMPARE(cadastro->windowTitle(), QStringLiteral("Cadastro de clientes"));
        QCOMPARE(cadastro->lbPesquisa->text(), QStringLiteral("Nome"));
        QCOMPARE(cadastro->DBGrid1->modelo().rowCount(), 2);
        // ALFA has the higher code, 20, so finding it in the first row proves the order by name.
        // Two rows also show that the inactive customer is listed at the start.
        QCOMPARE(cadastro->DBGrid1->modelo().valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("ALFA"));
        QCOMPARE(habilitados(*cadastro), (QStringList{"Incluir", "Alterar", "Excluir", "Fechar", "Consultar", "Imprimir"}));
        // The password box belongs to the event loop, so the checks above do not rely on it having
        // been answered; it must be gone before the window is closed.
        QTRY_COMPARE(roteiro.caixas().size(), 1);
        janela->close();
        QTRY_VERIFY(!janela);
    }

    // The situation box filters the list; the code order searches the nearest code.
    void situacaoEOrdem()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        // Setting the index from code does not send activated(), which Qt keeps for a choice made
        // by the user. The test therefore sends the signal itself. Index 0 leaves BETA, the active
        // customer.
        j->cbSituacao->setCurrentIndex(0);
        emit j->cbSituacao->activated(0);
        QCOMPARE(j->DBGrid1->modelo().rowCount(), 1);
        QCOMPARE(j->DBGrid1->modelo().valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("BETA"));
        // Index 2 lets the inactive customer in again; without it the search for a code below
        // could not reach customer 20.
        j->cbSituacao->setCurrentIndex(2);
        emit j->cbSituacao->activated(2);
        // The order is named "Codigo" without the accent while the caption it produces is
        // "Código": two separate texts, not to be made alike in one place alone.
        emit j->cbOrdem->textActivated(QStringLiteral("Codigo"));
        QCOMPARE(j->lbPesquisa->text(), QStringLiteral("Código"));
        // There is no customer 15. With the codes 10 and 20 in the list, the search stops on the
        // next one up, 20.
        QTest::keyClicks(j->edPesquisa, QStringLiteral("15"));
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro(), 20);
        // The letter is refused while its key is still being handled, so the reply must be waiting
        // beforehand. The box goes back to "15", the last text that was a number.
        roteiro.responde(Resposta::Ok);
        QTest::keyClicks(j->edPesquisa, QStringLiteral("x"));
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Codigo invalido"));
        QCOMPARE(j->edPesquisa->text(), QStringLiteral("15"));
    }

    // Include: a too long code opens the range dialog, suppliers propose their next code; the
    // record pages and buttons of editing; the save returns to the list.
    void incluiPelaJanela()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        // The first of two replies, used in this order by the one click on "Incluir": seven digits
        // typed as the code lead to the range dialog, where the second reply chooses the kind of
        // customer.
        roteiro.respondeModal(digitaCodigo(QStringLiteral("1234567")));
        roteiro.respondeModal([](QDialog& d) {
            auto& faixas = static_cast<TLimiteCodigo&>(d);
            // The choice is made by its id in the button group, not by its place on the screen. Id
            // 3 is the supplier range here, as the code 2051 below confirms.
            faixas.tipos->button(3)->click();
            return Resposta::Ok;
        });
        j->btIncluir->click();
        QCOMPARE(j->modo(), QChar('I'));
        // The last supplier code in LIMITCOD is 2050, so the proposal is 2050 + 1.
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro(), 2051);
        // "Crédito" is absent from an include; alteraComConceito() finds it during an alteration.
        QCOMPARE(paginasVisiveis(j->PageControl1),
                 (QStringList{"Endereço", "Dados Complementares", "Observações", "Pessoas"}));
        QCOMPARE(habilitados(*j), (QStringList{"Gravar", "Cancelar"}));
        // livres holds the editors by field name. The name is typed key by key as the user would,
        // the country is simply set.
        QTest::keyClicks(j->livres.value(QStringLiteral("NOME")), QStringLiteral("FORNECEDOR NOVO"));
        j->livres.value(QStringLiteral("Cod_Pais"))->setText(QStringLiteral("1058"));
        // No password is queued for this save, whereas the alterations queue the one for operation
        // 41.
        j->btGravar->click();
        // A null QChar is the state with no record open; 'I' stands for include and 'A' for
        // alteration.
        QCOMPARE(j->modo(), QChar());
        QCOMPARE(paginasVisiveis(j->PageControl1), QStringList{"Lista"});
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toString(),
                 QStringLiteral("FORNECEDOR NOVO"));
        // The test does not fill this field: the "1" follows from the supplier range chosen above.
        // The expected text is the same one that logETrocaDeSistema() uses for suppliers.
        QCOMPARE(valor(QStringLiteral("SELECT [Sistema] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toString(), "1");
        // The comparison minds the case: after a save the title has a capital C in "Clientes",
        // while menuAbreOCadastro() expects a small one on opening.
        QCOMPARE(j->windowTitle(), QStringLiteral("Cadastro de Clientes"));
        QCOMPARE(roteiro.pendentes(), 0);
    }

    // Alteration: "Crédito" is offered; a refused 215 keeps the old concept with its message and
    // the save goes on after 41. Consult enables only "Cancelar".
    void alteraComConceito()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        // Consulting fills the same editors as an alteration, so the name can be read there, but
        // leaves no button that would save.
        j->btConsultar->click();
        QCOMPARE(habilitados(*j), QStringList{"Cancelar"});
        QCOMPARE(j->livres.value(QStringLiteral("NOME"))->text(), QStringLiteral("BETA"));
        j->btCancelar->click();
        QCOMPARE(habilitados(*j), (QStringList{"Incluir", "Alterar", "Excluir", "Fechar", "Consultar", "Imprimir"}));

        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));
        QVERIFY(paginasVisiveis(j->PageControl1).contains(QStringLiteral("Crédito")));
        // Written into the table field directly, which is possible because the alteration has put
        // the row in edit. The save must then notice that the concept went from 1 to 2.
        j->dm().TClifor->campo(QStringLiteral("Cod_Conc")) = 2;
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });  // 215
        roteiro.responde(Resposta::Ok);                                       // its message
        roteiro.respondeModal(digitaSenha(QStringLiteral("grava")));          // 41
        // One click uses the three replies in turn: the refused box for 215, the message about the
        // concept, and the password for 41. If the window asked in another order, the replies
        // would meet the wrong boxes.
        j->btGravar->click();
        QCOMPARE(roteiro.pendentes(), 0);
        QVERIFY(roteiro.textos().contains(QStringLiteral("Atenção : como você não digitou a senha para alterar conceito, este "
                                                         "permanece igual a :\r\r1-BOM")));
        QCOMPARE(j->modo(), QChar());
        // The refusal undoes the change of concept but does not stop the save, so the stored row
        // must show 1 and not 2.
        QCOMPARE(valor(QStringLiteral("SELECT [Cod_Conc] FROM {CLIFOR} WHERE [Cod_Clifor] = 10")).toInt(), 1);
    }

    // Leaving the CPF/CNPJ editor checks the number; a duplicate brings the focus back.
    void cgcAoSair()
    {
        // Given to customer 20 before the window opens. The number has correct check digits: the
        // weighted sum 102 leaves 3 when divided by 11, giving 8, and 120 leaves 10, giving 1. A
        // complaint can therefore come from the duplicate alone.
        Sessao::global().conexao()->executa(sqlDoPrograma(*Sessao::global().conexao(),
                                                          QStringLiteral("UPDATE {CLIFOR} SET [CGC] = '11222333000181' "
                                                                         "WHERE [Cod_Clifor] = 20")));
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        j->btAlterar->click();
        // More than one editor can stand for the same field, which is why values() is used and one
        // of them picked. The loop further down checks that what was typed in this one reached the
        // others.
        QLineEdit* cgc = j->livres.values(QStringLiteral("CGC")).constLast();
        // Real focus this time, not the foco() helper, since the test goes on to check that the
        // focus really returns.
        cgc->setFocus();
        QTest::keyClicks(cgc, QStringLiteral("11222333000181"));
        roteiro.responde(Resposta::Ok);
        // Moving on to the name is what sets off the check, and the message opens during this
        // call, so its reply is queued just above.
        j->livres.value(QStringLiteral("NOME"))->setFocus();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("CNPJ ja cadastrado no cliente: 20"));
        for (QLineEdit* outro : j->livres.values(QStringLiteral("CGC")))
            QCOMPARE(outro->text(), QStringLiteral("11222333000181"));
        // Waited for, because the focus may be given back only after the move to the name has been
        // completed.
        QTRY_VERIFY(cgc->hasFocus());
        j->btCancelar->click();
        QCOMPARE(j->modo(), QChar());
    }

    // The address page's look-ups: "!" writes the municipality code while altering, "W" opens the
    // state's page, "?" with a CPF opens nothing; the e-mail entry and "+ Endereços" open their
    // windows on the current customer.
    void consultasDoEndereco()
    {
        // The state is stored with its number, 43, and the municipality code 4318705 begins with
        // the same two digits, which ties the two tables together.
        insereLinha("UF", {"SgUF", "coUF"}, {QStringLiteral("RS"), QStringLiteral("43")});
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("4318705"), QStringLiteral("SAO LEOPOLDO")});
        // The address is looked up by state: the key ends in RS, the state typed on the page. It
        // is written before the window opens.
        GravaValorIni(QDir(Sessao::global().diretorioInstalacao()).filePath(QStringLiteral("norvex.ini")),
                      QStringLiteral("ConsultasCadastro"), QStringLiteral("SINTEGRA_RS"), QStringLiteral("https://sintegra.exemplo/rs"));
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        auto* municipio = j->findChild<QPushButton*>(QStringLiteral("btMunicipio"));
        QVERIFY(municipio);
        j->livres.value(QStringLiteral("CIDADE"))->setText(QStringLiteral("SAO LEOPOLDO"));
        j->livres.value(QStringLiteral("ESTADO"))->setText(QStringLiteral("RS"));
        municipio->click();  // not including or altering: nothing
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("CodMunicipio")).comoTexto(), QString());
        j->btAlterar->click();
        // Small letters on purpose: the table holds the names in capitals, so the look-up has to
        // find them whatever the case.
        j->livres.value(QStringLiteral("CIDADE"))->setText(QStringLiteral("sao leopoldo"));
        j->livres.value(QStringLiteral("ESTADO"))->setText(QStringLiteral("rs"));
        municipio->click();
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("CodMunicipio")).comoTexto(), QStringLiteral("4318705"));
        QList<QUrl> abertos;
        // Addresses are collected in a list in place of opening a browser. The replacement refers
        // to a local variable, so it is taken away right after the click; left in place, it would
        // outlive the list it writes to.
        defineAbridorEnderecos([&abertos](const QUrl& u) { abertos << u; });
        j->findChild<QPushButton*>(QStringLiteral("btSintegra"))->click();
        defineAbridorEnderecos({});
        QCOMPARE(abertos, QList<QUrl>{QUrl(QStringLiteral("https://sintegra.exemplo/rs"))});
        // Eleven digits make a CPF, fourteen a CNPJ. No reply is queued, as this click must open
        // no box.
        j->livres.value(QStringLiteral("CGC"))->setText(QStringLiteral("12345678901"));
        j->findChild<QPushButton*>(QStringLiteral("btConsultaCnpj"))->click();  // a CPF: no window

        // "Marcar no Cliente" fills the editors; the row takes them only when it is saved.
        for (QLineEdit* e : j->livres.values(QStringLiteral("CGC")))
            e->setText(QStringLiteral("11222333000181"));
        bool marcarVisivel = false;
        roteiro.respondeModal([&marcarVisivel](QDialog& d) {
            auto& c = dynamic_cast<TfoConsultaCnpj&>(d);
            // isVisibleTo() asks whether the button would show inside its dialog, and so does not
            // depend on the dialog itself being on the screen at this moment.
            marcarVisivel = c.btMarcar->isVisibleTo(&c);
            // The pasted text goes in pairs, a caption on one line and its value on the next.
            // "Preencher" reads the pairs and "Marcar" passes them to the registry behind the
            // dialog.
            c.mmDados->setPlainText(QStringLiteral("NÚMERO DE INSCRIÇÃO\n11.222.333/0001-81\nNOME EMPRESARIAL\nTINTAS BOAS LTDA\n"
                                                   "NÚMERO\n77B\nUF\nRS"));
            c.btPreencher->click();
            c.btMarcar->click();
            // The dialog ends as cancelled, yet the editors keep what was marked: the marking took
            // effect at its own click.
            return Resposta::Cancelar;
        });
        j->findChild<QPushButton*>(QStringLiteral("btConsultaCnpj"))->click();
        QVERIFY(marcarVisivel);
        QCOMPARE(j->livres.value(QStringLiteral("NOME"))->text(), QStringLiteral("TINTAS BOAS LTDA"));
        QCOMPARE(j->livres.value(QStringLiteral("ESTADO"))->text(), QStringLiteral("RS"));
        // The pasted number was "77B"; the field is numeric and keeps the leading digits, 77.
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("NUMERO")).comoInteiro(), 77);
        // Read from the database between the marking and the save: the editors already show the
        // new name and the row still has the old one.
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 10")).toString(), QStringLiteral("BETA"));
        roteiro.respondeModal(digitaSenha(QStringLiteral("grava")));  // 41
        j->btGravar->click();
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 10")).toString(),
                 QStringLiteral("TINTAS BOAS LTDA"));

        // One address for each of the two customers. If the e-mail window failed to filter by
        // customer, it would count 2 rows and the text below would not be "1:10".
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Email"}, {1, 10, 1, QStringLiteral("a@b.com")});
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Email"}, {1, 20, 1, QStringLiteral("c@d.com")});
        QString cliente;
        roteiro.respondeModal([&cliente](QDialog& d) {
            auto& emails = dynamic_cast<TFoCadEmailsClifor&>(d);
            cliente = QString::number(emails.grdEmails->modelo().rowCount()) + QLatin1Char(':') + emails.edCliente->text();
            return Resposta::Cancelar;
        });
        // The action returns after the dialog has closed, so cliente is already filled when it is
        // compared.
        j->acEmails->trigger();
        QCOMPARE(cliente, QStringLiteral("1:10"));
        roteiro.respondeModal([&cliente](QDialog& d) {
            auto& enderecos = dynamic_cast<TfoCadEnderecos&>(d);
            // The registry's customer is placed once the window is up.
            for (int i = 0; i < 100 && enderecos.edCodigo->text().isEmpty(); ++i)
                QTest::qWait(20);
            // The name is the one saved a few lines above, which shows that the address window
            // reads the stored row of the customer.
            cliente = enderecos.edCodigo->text() + QLatin1Char(':') + enderecos.TClientes->campo(QStringLiteral("NOME")).comoTexto();
            return Resposta::Cancelar;
        });
        j->findChild<QPushButton*>(QStringLiteral("btEnderecos"))->click();
        QCOMPARE(roteiro.pendentes(), 0);
        QCOMPARE(cliente, QStringLiteral("10:TINTAS BOAS LTDA"));
    }

    // The reset of the grid's columns says so and closes the window.
    void restauraColunas()
    {
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        roteiro.responde(Resposta::Ok);
        // The message is answered inside this call and the window closes before it returns. The
        // object itself survives, because abre() switched off its deletion on closing, so
        // isVisible() can still be asked.
        j->acRestauraColunas->trigger();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        QVERIFY(!j->isVisible());
    }
    // "Consulta Dados Cadastrais" opens the credit information on this customer of this branch;
    // "Consultar" shows its figures, the balance over the limit in red; "<<< Voltar" goes back.
    void informacoesCadastrais()
    {
        registraJanelasClientes();
        Conexao& c = *Sessao::global().conexao();
        // No WHERE: both customers get side "0" and a credit limit of 50.
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Sistema] = '0', [LIMITCRED] = 50")));
        // The same code 10 in branch 2 with another name. A window that looked for the code alone
        // could stop on this row; the checks of FILIAL and of the name would then fail.
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Sistema"}, {2, 10, QStringLiteral("BETA DA DOIS"), QStringLiteral("0")});
        // The dates are counted from today, so the title stays ten days overdue whenever the test
        // is run.
        const QDate hoje = QDate::currentDate();
        insereLinha("DUPLICAT", {"Filial", "SISTEMA", "Cod_Clifor", "DUPLICATA", "DATA_ENT", "VALOR", "DATA_VEN", "TIPO_VCTO"},
                    {1, QStringLiteral("0"), 10, QStringLiteral("1"), hoje.addDays(-20), 100.0, hoje.addDays(-10),
                     QStringLiteral("N")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        // Set to the other side beforehand, so that the "0" checked after the action proves that
        // the action changed it.
        contexto().SistemaAtual = QStringLiteral("1");
        j->acInfCadastrais->trigger();
        QCOMPARE(contexto().SistemaAtual, QStringLiteral("0"));
        // Null if the catalogue has no such window, which the QVERIFY catches; the pointer also
        // turns null later on, when the window is deleted.
        QPointer<TfoInfCadastrais> credito = qobject_cast<TfoInfCadastrais*>(catalogoJanelas::existente(QStringLiteral("TfoInfCadastrais")));
        QVERIFY(credito);
        QVERIFY(credito->isVisible());
        QCOMPARE(credito->windowTitle(), QStringLiteral("Norvex : Informações Cadastrais de Clientes"));
        QCOMPARE(credito->edPesquisar->text(), QStringLiteral("10"));
        QCOMPARE(credito->qrClientes->campo(QStringLiteral("FILIAL")).comoInteiro(), 1);
        QCOMPARE(credito->qrClientes->campo(QStringLiteral("COD_CLIFOR")).comoInteiro(), 10);
        // The results are on page 1 and the list on page 0, and just one of them shows at a time:
        // "Consultar" and "Voltar" swap them.
        credito->btConsultar->click();
        QVERIFY(credito->paginas->isTabVisible(1));
        QVERIFY(!credito->paginas->isTabVisible(0));
        QCOMPARE(credito->valores.value(QStringLiteral("Nome"))->text(), QStringLiteral("BETA"));
        QCOMPARE(credito->valores.value(QStringLiteral("Tít. em Aberto"))->text(), QStringLiteral("1"));
        // Limit 50 less the open title of 100 gives -50, shown with a decimal comma. Being
        // negative is what brings the red style checked next.
        QCOMPARE(credito->valores.value(QStringLiteral("Saldo Limite"))->text(), QStringLiteral("-50,00"));
        QVERIFY(credito->valores.value(QStringLiteral("Saldo Limite"))->styleSheet().contains(QStringLiteral("red")));
        credito->btVoltar->click();
        QVERIFY(credito->paginas->isTabVisible(0));
        // The search places the list on another customer: that one is consulted.
        credito->edPesquisar->clear();
        QTest::keyClicks(credito->edPesquisar, QStringLiteral("20"));
        credito->btConsultar->click();
        QCOMPARE(credito->valores.value(QStringLiteral("Nome"))->text(), QStringLiteral("ALFA"));
        credito->btVoltar->click();
        // A partly typed date is refused and nothing is consulted.
        credito->edDataInicial->setText(QStringLiteral("31/02/2024"));
        // The form of the date is complete but February has no 31st. The reply is for the message,
        // and the list page must still be the one on show.
        roteiro.responde(Resposta::Ok);
        credito->btConsultar->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("'31/02/2024' não é uma data válida"));
        QVERIFY(credito->paginas->isTabVisible(0));
        credito->close();
        // A window from the catalogue is deleted when it closes, but only once the event loop runs
        // again, hence the wait.
        QTRY_VERIFY(!credito);
    }
    // Order "Fone": entering the search box opens the customer search; the code chosen comes back
    // in the box, the order back to "Codigo". "Pesquisa Avançada" finds a piece of the name.
    void pesquisasDoCadastro()
    {
        registraJanelasClientes();
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        QString titulo;
        roteiro.respondeModal([&](QDialog& d) {
            // A checked cast: if another box opens, it is cancelled and titulo stays empty, so the
            // comparison below fails with a plain message and nothing is cast wrongly.
            auto* p = qobject_cast<TfoPesquisaCliFor*>(&d);
            if (!p)
                return Resposta::Cancelar;
            d.show();
            titulo = d.windowTitle() + QLatin1Char('|') + p->cbOrdem->currentText();
            // Small letters, and only the start of ALFA; "OK" then takes the customer the search
            // stopped on, code 20.
            QTest::keyClicks(p->edPesquisa, QStringLiteral("alf"));
            p->btOK->click();
            return Resposta::Ok;
        });
        // Changing the text from code does not send textActivated(), so the box is set and the
        // signal sent separately.
        j->cbOrdem->setCurrentText(QStringLiteral("Fone"));
        emit j->cbOrdem->textActivated(QStringLiteral("Fone"));
        // The box may already hold the focus after the window opens. It is cleared first so that
        // the event sent next is a true entry, the moment at which the order "Fone" opens the
        // search.
        j->edPesquisa->clearFocus();
        QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(j->edPesquisa, &entra);
        QTRY_COMPARE(roteiro.pendentes(), 0);
        QCOMPARE(titulo, QStringLiteral("Pesquisa de Clientes / Fornecedores|NOME"));
        QCOMPARE(j->cbOrdem->currentText(), QStringLiteral("Codigo"));
        QCOMPARE(j->edPesquisa->text(), QStringLiteral("20"));
        // The registry started on customer 10, so standing on 20 shows that the choice moved the
        // list as well as filling the box.
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro(), 20);

        // Both situations are let in, so that it is the piece of the name, not the filter, that
        // reduces the result to one row.
        j->cbSituacao->setCurrentIndex(2);
        emit j->cbSituacao->activated(2);
        roteiro.respondeModal([&](QDialog& d) {
            auto* p = qobject_cast<TfoPesqAvancadaClifor*>(&d);
            // "et" stands in the middle of BETA and nowhere in ALFA, so one row is expected. With
            // any other count the dialog is cancelled, the list stays on customer 20 and the last
            // check fails.
            if (!p || p->grdPesquisa->modelo().rowCount() != 1)
                return Resposta::Cancelar;
            emit p->grdPesquisa->doubleClicked(p->grdPesquisa->modelo().index(0, 0));
            return Resposta::Ok;
        });
        j->edPesquisa->setText(QStringLiteral("et"));
        j->btPesquisaAvancada->click();
        QCOMPARE(roteiro.pendentes(), 0);
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro(), 10);
    }
    // The change-log viewer of the current customer, and the change of side: "2" refused, "1" posted.
    void logETrocaDeSistema()
    {
        // A logged change that kept the former name, to be told apart from the present name BETA
        // in the window's title.
        insereLinha("SPED_ALTERACLIFOR", {"Filial", "Cod_Clifor", "Dt_Altera", "Nome"},
                    {1, 10, QDate(2026, 1, 2), QStringLiteral("BETA ANTIGO")});
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        QStringList visto;
        roteiro.respondeModal([&](QDialog& d) {
            auto* log = qobject_cast<TfoLogAlteracaoCliente*>(&d);
            if (!log)
                return Resposta::Cancelar;
            // Title, heading, number of rows, caption of the second column and logged name are
            // gathered here and compared outside. The check is made after the dialog has ended,
            // when a failure can leave the test in the normal way.
            visto << d.windowTitle() << log->lbTitulo->text() << QString::number(log->grdLog->modelo().rowCount())
                  << log->grdLog->modelo().headerData(1, Qt::Horizontal).toString()
                  << log->grdLog->modelo().valor(0, QStringLiteral("Nome")).toString();
            return Resposta::Cancelar;
        });
        j->acLogAlteracao->trigger();
        QCOMPARE(visto, (QStringList{"Cliente : 10 - BETA", "Log de Alteração de Clientes e Fornecedores :", "1",
                                     "Nome Anterior", "BETA ANTIGO"}));

        // Forgets the boxes recorded so far, so that value(0) below is the question of the change
        // of side.
        roteiro.limpa();
        // Three replies for one action: yes to the question, "2" as the new side, and OK to the
        // message refusing it.
        roteiro.responde(Resposta::Sim).respondeEntrada(QStringLiteral("2")).responde(Resposta::Ok);
        j->acTrocaSistema->trigger();
        QCOMPARE(roteiro.textos().value(0), QStringLiteral("Tem certeza que desja alterar o sistema deste registro?\r\r"
                                                            "Informe : \r0 para CLIENTES\r1 para FORNECEDORES"));
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Sistema incorreto"));
        roteiro.responde(Resposta::Sim).respondeEntrada(QStringLiteral("1"));
        j->acTrocaSistema->trigger();
        QCOMPARE(valor(QStringLiteral("SELECT [Sistema] FROM {CLIFOR} WHERE [Cod_Clifor] = 10")).toString(), QStringLiteral("1"));
        // Not being in edit shows that the change was posted by the action itself, without a save
        // by the user.
        QVERIFY(!j->dm().TClifor->editando());
    }
    // "Relatórios" → "Cadastro - Completo": the report window, its confirmation and print options,
    // the customers in code order in the viewing file; printing closes it.
    void relatorioCompleto()
    {
        registraJanelasClientes();
        MotorImpressao& motor = motorImpressao();
        // The print engine is shared by the whole process, so what an earlier report left behind
        // is cleared. The function that opens the finished file is replaced by an empty one, so no
        // viewer starts during the tests.
        motor.reinicia();
        motor.abreArquivo = [](const QString&) {};
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        contexto().SistemaAtual = QStringLiteral("1");
        j->acRelatorioCompleto->trigger();
        QCOMPARE(contexto().SistemaAtual, QStringLiteral("0"));
        QPointer<TFoRelCadCliFor> relatorio =
            qobject_cast<TFoRelCadCliFor*>(catalogoJanelas::existente(QStringLiteral("TFoRelCadCliFor")));
        QVERIFY(relatorio);
        QCOMPARE(relatorio->edNomeFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZ"));
        // Choosing the order by code closes the name range, so the code range is the one that
        // limits the report.
        relatorio->rbCodigo->setChecked(true);
        QVERIFY(!relatorio->edNomeInicial->isEnabled());
        // With 15 as the last code, customer 10 is printed and 20 is left out.
        relatorio->edCodigoFinal->setText(QStringLiteral("15"));
        roteiro.limpa();
        // This report confirms first and asks for the print options afterwards;
        // relatorioPorCidade() does it the other way round, and its replies are queued
        // accordingly.
        roteiro.responde(Resposta::Sim);
        roteiro.respondeModal([](QDialog& d) {
            auto& t = dynamic_cast<TfoTipoImpr&>(d);
            // The entry is found by its text, so the test does not depend on the order of the
            // choices in the box.
            t.ComboBox1->setCurrentIndex(t.ComboBox1->findText(TfoTipoImpr::Visualizar));
            t.MaskEdit1->setText(QStringLiteral("066"));
            t.Button1->click();
            return Resposta::Ok;
        });
        relatorio->btImprimir->click();
        QCOMPARE(roteiro.textos().value(0), QStringLiteral("Confirma Emissao"));
        // The window goes away by itself after printing. The file is read after that, when the
        // report is finished.
        QTRY_VERIFY(!relatorio);
        QFile f(contexto().ArquivoImpressao);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QVERIFY(texto.contains("RELATORIO DE CLIENTES"));
        // Codes are printed with six digits at the start of a line, so 10 appears as 000010.
        QVERIFY(texto.contains("\r\n000010 BETA"));
        QVERIFY(!texto.contains("000020"));  // past "Codigo final"
    }
    // "Relatórios" → "Por Cidade": the city filter behind ">>" (adding once, moving on), the print
    // options before the confirmation, only the chosen city in the file; printing closes it.
    void relatorioPorCidade()
    {
        registraJanelasClientes();
        Conexao& c = *Sessao::global().conexao();
        // Both customers are made active, 20 having been created inactive, and each gets a city of
        // its own. That leaves the city as the one difference that can decide who is printed.
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [CIDADE] = 'CANOAS', [ESTADO] = 'RS', [Ativo] = 1 "
                                                  "WHERE [Cod_Clifor] = 10")));
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [CIDADE] = 'ESTEIO', [ESTADO] = 'RS', [Ativo] = 1 "
                                                  "WHERE [Cod_Clifor] = 20")));
        MotorImpressao& motor = motorImpressao();
        motor.reinicia();
        motor.abreArquivo = [](const QString&) {};
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->acRelatorioCidade->trigger();
        QPointer<TfoRelClientesPorCidade> r =
            qobject_cast<TfoRelClientesPorCidade*>(catalogoJanelas::existente(QStringLiteral("TfoRelClientesPorCidade")));
        QVERIFY(r);
        QTRY_VERIFY(r->isVisible());
        // The filter is part of the same window, which widens from 355 to 845 when it is opened;
        // the button's caption and hint turn round with it.
        QCOMPARE(r->width(), 355);
        r->btFiltro->click();
        QCOMPARE(r->width(), 845);
        QCOMPARE(r->btFiltro->text(), QStringLiteral("<<"));
        QCOMPARE(r->btFiltro->toolTip(), QStringLiteral("Oculta filtro por cidades"));
        QCOMPARE(r->lsCidades->count(), 2);
        // Typing a few letters moves the selection to the city that begins with them, whatever the
        // case. "Adiciona" then takes the selected city.
        QTest::keyClicks(r->edLocalizar, QStringLiteral("est"));
        QCOMPARE(r->lsCidades->currentItem()->text(), QStringLiteral("ESTEIO"));
        r->btAdiciona->click();
        r->btAdiciona->click();  // already there: once
        QCOMPARE(r->lsSelecionadas->count(), 1);
        roteiro.limpa();
        roteiro.respondeModal([](QDialog& d) {
            auto& t = dynamic_cast<TfoTipoImpr&>(d);
            t.ComboBox1->setCurrentIndex(t.ComboBox1->findText(TfoTipoImpr::Visualizar));
            t.MaskEdit1->setText(QStringLiteral("066"));
            t.Button1->click();
            return Resposta::Ok;
        });
        roteiro.responde(Resposta::Sim);
        r->btOk->click();
        // The record holds the class name of a dialog and the text of a message, in the order they
        // appeared, so this one comparison also proves that the options came before the
        // confirmation.
        QCOMPARE(roteiro.textos(), (QStringList{"TfoTipoImpr", "Confirma Emissao"}));
        QTRY_VERIFY(!r);
        QFile f(contexto().ArquivoImpressao);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QVERIFY(texto.contains("CIDADE: ESTEIO / RS"));
        QVERIFY(texto.contains("000020 ALFA"));
        QVERIFY(!texto.contains("CANOAS"));
    }
    // The credit limit: a new one needs operation 136, refused it goes back; given, it is capped.
    void limiteDeCredito()
    {
        // Registered here because no other test uses operation 136. The starting limit of 100 is
        // the value a refusal must bring back.
        inst_->acesso(dir_, 136, QStringLiteral("limite"), QStringLiteral("Limite"));
        Conexao& c = *Sessao::global().conexao();
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [LIMITCRED] = 100")));
        RoteiroTeste roteiro;
        auto j = abre(roteiro);
        QVERIFY(j);
        j->dm().TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {1, 10});
        j->btAlterar->click();
        QCOMPARE(j->modo(), QChar('A'));
        QWidget* limite = j->campos.value(QStringLiteral("LIMITCRED"));
        QVERIFY(limite);
        // One visit to the limit's editor: enter, change the value, leave, then read what was
        // kept. The entry has to come before the change, while the field still has the old limit.
        // The new value goes straight into the field, and the events are sent, not caused by a
        // real move of the focus.
        const auto sai = [&] {
            QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(limite, &entra);
            j->dm().TClifor->campo(QStringLiteral("LIMITCRED")) = 1500000000.0;
            QFocusEvent sai(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(limite, &sai);
            return j->dm().TClifor->campo(QStringLiteral("LIMITCRED")).comoReal();
        };
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        // Refused, the 1,500,000,000 gives way to the former 100, so the second visit starts from
        // the same value as the first.
        QCOMPARE(sai(), 100.0);
        roteiro.respondeModal(digitaSenha(QStringLiteral("limite")));
        // With the password the new limit is accepted but cut down to 999,999,999.99, the highest
        // value kept.
        QCOMPARE(sai(), 999999999.99);
        QCOMPARE(roteiro.pendentes(), 0);
        j->btCancelar->click();
    }
    // The municipality drop-down from the state box, the country typed as a number, F1 on the
    // e-mail.
    void paginaEndereco()
    {
        insereLinha("UF", {"SgUF", "coUF"}, {QStringLiteral("RS"), QStringLiteral("43")});
        // Two codes begin with 43, the number of RS, and one with 35. They are entered out of
        // alphabetical order, so the drop-down's own sorting can be seen.
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("4314902"), QStringLiteral("PORTO ALEGRE")});
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("4313409"), QStringLiteral("NOVO HAMBURGO")});
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("3550308"), QStringLiteral("SAO PAULO")});
        insereLinha("PAISES", {"CODIGO", "NOME"}, {QStringLiteral("0132"), QStringLiteral("AFEGANISTAO")});
        insereLinha("PAISES", {"CODIGO", "NOME"}, {QStringLiteral("1058"), QStringLiteral("BRASIL")});
        RoteiroTeste roteiro;
        auto j = alteraDez(roteiro, QStringLiteral("Endereço"));
        QVERIFY(j);
        QWidget* codigo = j->campos.value(QStringLiteral("CodMunicipio"));
        QLineEdit* estado = j->livres.value(QStringLiteral("ESTADO"));
        // XX is not in the table of states, so a double click has nothing to offer and the box
        // stays hidden.
        estado->setText(QStringLiteral("XX"));
        QTest::mouseDClick(codigo, Qt::LeftButton);
        QVERIFY(!j->cbMunicipios->isVisible());
        estado->setText(QStringLiteral("rs"));
        QTest::mouseDClick(codigo, Qt::LeftButton);
        QVERIFY(j->cbMunicipios->isVisible());
        // Only the two municipalities of code 43 are offered, NOVO HAMBURGO first; the one
        // starting with 35 is left out.
        QCOMPARE(j->cbMunicipios->count(), 2);
        QCOMPARE(j->cbMunicipios->maxVisibleItems(), 15);
        QCOMPARE(j->cbMunicipios->itemText(0), QStringLiteral("NOVO HAMBURGO - 4313409"));
        j->cbMunicipios->setCurrentIndex(1);
        // Closing the list is what completes the choice: the box hides again and the code of entry
        // 1, PORTO ALEGRE, is in the field.
        j->cbMunicipios->hidePopup();
        QVERIFY(!j->cbMunicipios->isVisible());
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("CodMunicipio")).comoTexto(), QStringLiteral("4314902"));

        QLineEdit* pais = j->livres.value(QStringLiteral("Cod_Pais"));
        auto* lookup = qobject_cast<QComboBox*>(j->campos.value(QStringLiteral("cbPais")));
        // Country codes are stored as four characters, so the typed 132 has to be completed to
        // 0132 before the drop-down can find it.
        pais->setText(QStringLiteral("132"));
        foco(pais, QEvent::FocusOut);
        QCOMPARE(lookup->currentData().toString(), QStringLiteral("0132"));

        roteiro.responde(Resposta::Ok);
        QTest::keyClick(j->livres.value(QStringLiteral("E_Mail")), Qt::Key_F1);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Endereco eletronico para correspondencia\rpela internet"));
        QCOMPARE(roteiro.ultima().tipo, TipoMensagem::Informacao);
        j->btCancelar->click();
    }

    // The complementary page: the term's days, "-", the registration date, the ICMS transfer's
    // log line, the stamps and installation 121's salesman password.
    void dadosComplementares()
    {
        // Term 3 has three due days and seven unused places. The label is expected to show the ten
        // of them, zeros included.
        insereLinha("VENCTO", {"Filial", "Vct_Codigo", "VCT_VENC1", "VCT_VENC2", "VCT_VENC3", "VCT_VENC4", "VCT_VENC5",
                               "VCT_VENC6", "VCT_VENC7", "VCT_VENC8", "VCT_VENC9", "VCT_VENC10"},
                    {1, 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0});
        // Two stamps more than the ten that may be chosen, with codes of one and two digits.
        for (int c = 1; c <= 12; ++c)
            insereLinha("CARIMBO", {"Car_Codigo", "CAR_DESC1"}, {c, QStringLiteral("CARIMBO %1").arg(c)});
        Conexao& c = *Sessao::global().conexao();
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Vct_Codigo] = 3, [Cod_Vend1] = 7, [Transf_ICMS] = 2, "
                                                  "[CGC] = '12345678000199'")));
        RoteiroTeste roteiro;
        auto j = alteraDez(roteiro, QStringLiteral("Dados Complementares"));
        QVERIFY(j);
        QCOMPARE(j->findChild<QLineEdit*>(QStringLiteral("edNomeComplementar"))->text(), QStringLiteral("BETA"));
        // "Num. On Line" is only for 123: neither its box nor its caption shows.
        QList<QLabel*> rotulos;
        // The caption has no name of its own and is found through its buddy, the editor it belongs
        // to. isHidden() tells that a widget was hidden itself, whereas isVisible() would also be
        // false because of a hidden page.
        for (QLabel* l : j->findChildren<QLabel*>())
            if (l->buddy() == j->campos.value(QStringLiteral("NumOnLine")))
                rotulos << l;
        QCOMPARE(rotulos.size(), 1);
        QVERIFY(rotulos[0]->isHidden() && j->campos.value(QStringLiteral("NumOnLine"))->isHidden());
        // A press alone, without a release, is enough to bring the days up to date. It may also
        // open the drop-down, which is closed again so that it does not catch the clicks that
        // follow.
        QTest::mousePress(j->campos.value(QStringLiteral("CondPagto")), Qt::LeftButton);
        QApplication::processEvents();
        if (auto* caixa = qobject_cast<QComboBox*>(j->campos.value(QStringLiteral("CondPagto"))))
            caixa->hidePopup();
        QCOMPARE(j->lbDiasPagto->text(), QStringLiteral("30/60/90/0/0/0/0/0/0/0"));
        QCOMPARE(j->campos.value(QStringLiteral("CondPagto"))->width(), 80);

        j->findChild<QPushButton*>(QStringLiteral("btLimpaVendedor"))->click();
        QVERIFY(j->dm().TClifor->campo(QStringLiteral("Cod_Vend1")).nulo());

        QLineEdit* cadastro = j->livres.value(QStringLiteral("DATA_CAD"));
        // No such day, so leaving the editor must bring the message and then the focus back.
        // foco() does not move the focus, so hasFocus() is the window's own doing.
        cadastro->setText(QStringLiteral("31/02/2020"));
        roteiro.responde(Resposta::Ok);
        foco(cadastro, QEvent::FocusOut);
        QVERIFY(roteiro.ultima().texto.startsWith(QStringLiteral("Data Invalida:")));
        QTRY_VERIFY(cadastro->hasFocus());
        // A valid date is put in before going on, because no further reply is queued for a
        // complaint about this editor.
        cadastro->setText(QStringLiteral("28/02/2020"));
        foco(cadastro, QEvent::FocusOut);

        auto* transf = qobject_cast<QLineEdit*>(j->campos.value(QStringLiteral("Transf_ICMS")));
        foco(transf, QEvent::FocusIn);
        // The texts before and after are read from the editor, so the expected log line does not
        // depend on how the number is formatted. Only the last character is replaced by 5.
        const QString antes = transf->text();
        QTest::keyClick(transf, Qt::Key_End);
        QTest::keyClick(transf, Qt::Key_Backspace);
        QTest::keyClicks(transf, QStringLiteral("5"));
        const QString depois = transf->text();
        QVERIFY(antes != depois);
        foco(transf, QEvent::FocusOut);
        // Leaving again without a change writes nothing more.
        foco(transf, QEvent::FocusIn);
        foco(transf, QEvent::FocusOut);
        // The log's table is named after the date, so the one for today is opened. Of its lines
        // only those with action "E" are gathered.
        Tabela log(nomeLogSistema(QDate::currentDate()));
        log.abre();
        QStringList linhas;
        for (log.primeiro(); !log.fim(); log.proximo())
            if (log.campo(QStringLiteral("Acao")).comoTexto() == QLatin1String("E"))
                linhas << log.campo(QStringLiteral("Janela")).comoTexto() + QLatin1Char('|') + log.campo(QStringLiteral("Log")).comoTexto();
        // Comparing the whole list checks two things: the exact text of the line, with the
        // customer's code, name and number, and that the second visit without a change added no
        // other line.
        QCOMPARE(linhas, QStringList{QStringLiteral("FoCadastroCliFor|Alterou % de Transf. de Icms de ") + antes
                                     + QStringLiteral(" para ") + depois + QStringLiteral("| 10 |BETA Cgc 12345678000199")});

        // At most ten stamps, their codes joined by commas.
        roteiro.respondeModal([](QDialog& d) {
            // A cast to a reference throws if another dialog has opened. The stamps are looked for
            // by code, since their rows depend on the list's order.
            auto& s = dynamic_cast<TFoSelecaoMultipla&>(d);
            ModeloGrade& m = s.DbgLista->modelo();
            for (const char* codigo : {"2", "11"})
                for (int i = 0; i < m.rowCount(); ++i)
                    if (m.valor(i, QStringLiteral("Codigo")).toString() == QLatin1String(codigo)) {
                        s.DbgLista->setCurrentIndex(m.index(i, 1));
                        QTest::mouseClick(s.BtnSel, Qt::LeftButton);
                    }
            // Two buttons with nearly the same name: BtnSel, above, adds the selected row, while
            // Btn_sel ends the dialog with the choice made. respostaModal() then passes on the
            // result the dialog gave itself.
            QTest::mouseClick(s.Btn_sel, Qt::LeftButton);
            return respostaModal(s.result());
        });
        QTest::mouseDClick(j->campos.value(QStringLiteral("CodCarimbosAdiNFE")), Qt::LeftButton);
        QCOMPARE(roteiro.pendentes(), 0);
        QCOMPARE(j->dm().TClifor->campo(QStringLiteral("CodCarimbosAdiNFE")).comoTexto(), QStringLiteral("2,11"));
        j->btCancelar->click();

        // 121: entering the second salesman asks 103; refused, the salesman box stays shut.
        contexto().ModeloNotaFiscal = 121;
        inst_->acesso(dir_, 103, QStringLiteral("vendedor"), QStringLiteral("Vendedor"));
        j->btAlterar->click();
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Dados Complementares")));
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        // Entering the second salesman's editor asks for the password that guards the first one.
        // The box may open after the event has returned, hence the wait for the reply to be used.
        foco(j->campos.value(QStringLiteral("Cod_Vend2")), QEvent::FocusIn);
        QTRY_COMPARE(roteiro.pendentes(), 0);
        QVERIFY(!j->campos.value(QStringLiteral("Cod_Vend1"))->isEnabled());
        QCOMPARE(j->dm().TVendedor->nomeIndice(), QStringLiteral("Nome"));
        roteiro.respondeModal(digitaSenha(QStringLiteral("vendedor")));
        // Another editor that asks the same question: given the password this time, it opens the
        // salesman box that the refusal had closed.
        foco(j->campos.value(QStringLiteral("Cod_RamoAtiv")), QEvent::FocusIn);
        QTRY_COMPARE(roteiro.pendentes(), 0);
        QVERIFY(j->campos.value(QStringLiteral("Cod_Vend1"))->isEnabled());
        j->btCancelar->click();
    }

    // The credit page shows the concept's texts and the term's days; the personal pages copy the
    // name, and an owned home has no rent.
    void creditoEPessoais()
    {
        Conexao& c = *Sessao::global().conexao();
        // Concept 1 is the one customer 10 has. Its discounts 2.5 and 1 are shown with two
        // decimals and a comma, as 2,50 and 1,00.
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CONCEITO} SET [MSG_TELA] = 'PAGA EM DIA', [DESC_NF] = 2.5, "
                                                  "[DESC_DUPL] = 1 WHERE [Cod_Conc] = 1")));
        // The branch's flag for personal data, set before the window is opened; the personal pages
        // are used further down.
        c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {FILIAL} SET [DADOSPESSO] = 'S'")));
        RoteiroTeste roteiro;
        auto j = alteraDez(roteiro, QStringLiteral("Crédito"));
        QVERIFY(j);
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbMensagemTela"))->text(), QStringLiteral("PAGA EM DIA"));
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbDescontoNF"))->text(), QStringLiteral("2,50"));
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbDescontoDuplicata"))->text(), QStringLiteral("1,00"));

        // The name is changed in the editor and not saved. The heading of the personal page must
        // therefore copy it from the editor when the page is entered, not from the stored row.
        j->livres.value(QStringLiteral("NOME"))->setText(QStringLiteral("BETA NOVO"));
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Dados Pessoais")));
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbNomeDadosPessoais"))->text(), QStringLiteral("BETA NOVO"));
        Tabela& pessoais = *j->dm().TCliFor2;
        QVERIFY(pessoais.editando());
        auto* casa = j->findChild<GrupoRadioDados*>(QStringLiteral("rgCASA"));
        // Option 1 stores "A" and opens the rent's editor. Option 0 stores "P", sets a rent
        // already given back to zero and closes the editor, so the 800 put in between does not
        // stay behind.
        clicaOpcao(casa->opcao(1));
        QCOMPARE(pessoais.campo(QStringLiteral("CASA")).comoTexto(), QStringLiteral("A"));
        QVERIFY(j->findChild<QWidget*>(QStringLiteral("edVlrAluga"))->isEnabled());
        pessoais.campo(QStringLiteral("VlrAluga")) = 800.0;
        clicaOpcao(casa->opcao(0));
        QCOMPARE(pessoais.campo(QStringLiteral("CASA")).comoTexto(), QStringLiteral("P"));
        QCOMPARE(pessoais.campo(QStringLiteral("VlrAluga")).comoReal(), 0.0);
        QVERIFY(!j->findChild<QWidget*>(QStringLiteral("edVlrAluga"))->isEnabled());
        auto* sexo = j->findChild<GrupoRadioDados*>(QStringLiteral("rgSexo"));
        clicaOpcao(sexo->opcao(1));
        QCOMPARE(pessoais.campo(QStringLiteral("Sexo")).comoTexto(), QStringLiteral("F"));
        // Choosing the sex sends the user on to the date of birth. The move is waited for, as it
        // may follow the click.
        QTRY_COMPARE(QApplication::focusWidget(), j->findChild<QWidget*>(QStringLiteral("edDATANASC")));
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Dados Pess.Adicionais")));
        QCOMPARE(j->findChild<QLabel*>(QStringLiteral("lbNomeDadosPessAdicionais"))->text(), QStringLiteral("BETA NOVO"));
        QTRY_COMPARE(QApplication::focusWidget(), j->findChild<QWidget*>(QStringLiteral("edPARENTE")));
        j->btCancelar->click();
    }

    // Installation 39's children: the include written at once and taken away by its cancel, the
    // parish's defaults, the flags kept from the dates, the deletion.
    void filhos()
    {
        contexto().ModeloNotaFiscal = 39;
        RoteiroTeste roteiro;
        auto j = alteraDez(roteiro, QStringLiteral("Civil"));
        QVERIFY(j);
        Conexao& c = *Sessao::global().conexao();
        // Counts the stored children of customer 10, so it also sees a row that was written before
        // its own "Gravar".
        const auto filhos = [&] {
            return c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT COUNT(*) FROM {FILHOS} WHERE [Cod_Clifor] = 10"))).toInt();
        };
        QVERIFY(!j->pcFilhos->isTabVisible(1));
        // The row is in the database as soon as the include begins, with number 1, and before
        // anything is typed. Cancelling an include must therefore delete it, which brings the
        // count back to 0.
        j->btFilhoIncluir->click();
        QCOMPARE(filhos(), 1);
        QCOMPARE(j->dm().TFilhos->campo(QStringLiteral("Numero")).comoInteiro(), 1);
        QCOMPARE(j->pcFilhos->tabText(j->pcFilhos->currentIndex()), QStringLiteral("Cadastro"));
        QVERIFY(!j->pcFilhos->isTabVisible(0));
        j->btFilhoCancelar->click();
        QCOMPARE(filhos(), 0);
        QVERIFY(j->pcFilhos->isTabVisible(0));

        j->btFilhoIncluir->click();
        Tabela& f = *j->dm().TFilhos;
        f.campo(QStringLiteral("NOME")) = QStringLiteral("PEDRO");
        auto* batismo = j->pcFilhos->findChild<QWidget*>(QStringLiteral("edFilhoBT_DATA"));
        // Entering the date of baptism proposes the place and the church, before any date has been
        // given.
        foco(batismo, QEvent::FocusIn);
        QCOMPARE(f.campo(QStringLiteral("BT_LOCAL")).comoTexto(), QStringLiteral("Novo Hamburgo"));
        QCOMPARE(f.campo(QStringLiteral("BT_IGREJA")).comoTexto(), QStringLiteral("Sagrada Família"));
        f.campo(QStringLiteral("BT_DATA")) = QDate(2020, 5, 1);
        j->btFilhoGravar->click();
        QCOMPARE(QFilhosLinhas(*j), 1);
        // The flag and the place are joined in one value: "S", derived from the date when saving,
        // followed by the place proposed above.
        QCOMPARE(valor(QStringLiteral("SELECT [BATISMO] || [BT_LOCAL] FROM {FILHOS} WHERE [Cod_Clifor] = 10")).toString(),
                 QStringLiteral("SNovo Hamburgo"));
        j->btFilhoAlterar->click();
        QVERIFY(f.editando());
        // Without a date the save takes back both: the flag becomes a blank, not null, and the
        // place becomes null.
        f.campo(QStringLiteral("BT_DATA")).limpa();
        j->btFilhoGravar->click();
        QVERIFY(!f.editando());
        QCOMPARE(valor(QStringLiteral("SELECT [BATISMO] FROM {FILHOS} WHERE [Cod_Clifor] = 10")).toString(), QStringLiteral(" "));
        QVERIFY(valor(QStringLiteral("SELECT [BT_LOCAL] FROM {FILHOS} WHERE [Cod_Clifor] = 10")).isNull());
        // The next child is numbered after it; the cancel of an alteration keeps the child.
        j->btFilhoIncluir->click();
        QCOMPARE(f.campo(QStringLiteral("Numero")).comoInteiro(), 2);
        j->btFilhoGravar->click();
        j->btFilhoAlterar->click();
        // Here the row existed before the alteration, so the cancel drops the changes alone; the
        // count stays at 2.
        j->btFilhoCancelar->click();
        QCOMPARE(filhos(), 2);
        roteiro.responde(Resposta::Sim);
        j->btFilhoExcluir->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma exclusao do registro"));
        QCOMPARE(filhos(), 1);
        j->btCancelar->click();
    }

    // Salesmen per product group (installation 10): include by a typed code, a row gone
    // meanwhile, the deletion.
    void vendedorPorGrupo()
    {
        contexto().ModeloNotaFiscal = 10;
        insereLinha("ESTNIV2", {"Filial", "Nivel2", "Descric2"}, {1, QStringLiteral("TIN"), QStringLiteral("TINTAS")});
        insereLinha("ESTNIV2", {"Filial", "Nivel2", "Descric2"}, {1, QStringLiteral("VER"), QStringLiteral("VERNIZES")});
        insereLinha("VENDEDOR", {"Filial", "Cod_Vende", "NOME_VENDE"}, {1, 5, QStringLiteral("JOAO")});
        insereLinha("VENDEDOR", {"Filial", "Cod_Vende", "NOME_VENDE"}, {1, 6, QStringLiteral("MARIA")});
        // One link is there from the start: group TIN with salesman 5. The grid must show the
        // names of both, which come from the other two tables.
        insereLinha("CLPRVEND", {"Filial", "Cod_Clifor", "Nivel2", "Cod_Vende"}, {1, 10, QStringLiteral("TIN"), 5});
        RoteiroTeste roteiro;
        auto j = alteraDez(roteiro, QStringLiteral("Grupo produto"));
        QVERIFY(j);
        QCOMPARE(j->grdClprVend->modelo().rowCount(), 1);
        QCOMPARE(j->grdClprVend->modelo().valor(0, QStringLiteral("Descric2")).toString(), QStringLiteral("TINTAS"));
        QCOMPARE(j->grdClprVend->modelo().valor(0, QStringLiteral("NOME_VENDE")).toString(), QStringLiteral("JOAO"));
        QVERIFY(!j->pnGrupoProduto->isVisible());

        j->btGrupoIncluir->click();
        QVERIFY(j->pnGrupoProduto->isVisible());
        QVERIFY(!j->btGrupoIncluir->isEnabled() && j->btGrupoGravar->isEnabled());
        // The group is put in the field directly and the salesman typed as a code, 6, in its own
        // box; the save has to bring the two together in one row.
        j->dm().TClprVend->campo(QStringLiteral("Nivel2")) = QStringLiteral("VER");
        QTest::keyClicks(j->edVendedorGrupo, QStringLiteral("6"));
        j->btGrupoGravar->click();
        QVERIFY(!j->pnGrupoProduto->isVisible());
        QCOMPARE(valor(QStringLiteral("SELECT [Cod_Vende] FROM {CLPRVEND} WHERE [Nivel2] = 'VER'")).toInt(), 6);
        QCOMPARE(j->grdClprVend->modelo().rowCount(), 2);

        // Another workstation removed the selected row.
        Conexao& c = *Sessao::global().conexao();
        // The list stands on TIN while that row is deleted by a direct command, so the grid still
        // offers a row that is no longer stored.
        j->dm().QClprVend->primeiro();
        c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {CLPRVEND} WHERE [Nivel2] = 'TIN'")));
        roteiro.responde(Resposta::Ok);
        j->btGrupoAlterar->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Registro não cadastrado"));
        // The failed alteration also refreshes the grid, which now has VER alone. The next click
        // on "Alterar" finds that row, with salesman 6.
        QCOMPARE(j->grdClprVend->modelo().rowCount(), 1);
        QVERIFY(!j->pnGrupoProduto->isVisible());

        j->btGrupoAlterar->click();
        QCOMPARE(j->edVendedorGrupo->text(), QStringLiteral("6"));
        j->btGrupoCancelar->click();
        roteiro.responde(Resposta::Sim);
        j->btGrupoExcluir->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma eliminação deste registro ?"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLPRVEND}")).toInt(), 0);
        QCOMPARE(j->grdClprVend->modelo().rowCount(), 0);
        // A row left in edit as the window closes is dropped.
        j->btGrupoIncluir->click();
        j->dm().TClprVend->campo(QStringLiteral("Nivel2")) = QStringLiteral("TIN");
        // Closing with an include half done must neither save the row nor leave the table in edit,
        // and the table is empty as it was after the deletion.
        j->close();
        QVERIFY(!j->dm().TClprVend->editando());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLPRVEND}")).toInt(), 0);
    }

    // Contact persons: the fourth after three, saved; the deletion asks first.
    void pessoas()
    {
        // Sequences 1 to 3 are taken, so the include must propose 4.
        for (int s = 1; s <= 3; ++s)
            insereLinha("CTTCLIFO", {"Filial", "Cod_CliFor", "Sequencia", "Nome"}, {1, 10, s, QStringLiteral("P%1").arg(s)});
        RoteiroTeste roteiro;
        auto j = alteraDez(roteiro, QStringLiteral("Pessoas"));
        QVERIFY(j);
        auto* painel = j->findChild<QWidget*>(QStringLiteral("pnPessoas"));
        // The panel accepts input only while a contact is being included or altered; saving closes
        // it again.
        QVERIFY(!painel->isEnabled());
        j->btPessoaIncluir->click();
        QVERIFY(painel->isEnabled());
        QCOMPARE(j->TCttClifo->campo(QStringLiteral("Sequencia")).comoInteiro(), 4);
        QTRY_COMPARE(QApplication::focusWidget(), painel->findChild<QWidget*>(QStringLiteral("edContatoNome")));
        QTest::keyClicks(painel->findChild<QLineEdit*>(QStringLiteral("edContatoNome")), QStringLiteral("ANA"));
        j->btPessoaGravar->click();
        QVERIFY(!painel->isEnabled());
        QCOMPARE(valor(QStringLiteral("SELECT [Nome] FROM {CTTCLIFO} WHERE [Sequencia] = 4")).toString(), QStringLiteral("ANA"));
        // Answered no first, and the count stays at 4; the same click answered yes brings it to 3.
        roteiro.responde(Resposta::Nao);
        j->btPessoaExcluir->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma exclusão do registro"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CTTCLIFO}")).toInt(), 4);
        roteiro.responde(Resposta::Sim);
        j->btPessoaExcluir->click();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CTTCLIFO}")).toInt(), 3);
        // A contact half typed when the customer is cancelled is not kept; one pending when the
        // customer is saved is saved with it.
        j->btPessoaIncluir->click();
        QTest::keyClicks(painel->findChild<QLineEdit*>(QStringLiteral("edContatoNome")), QStringLiteral("ZE"));
        j->btCancelar->click();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CTTCLIFO}")).toInt(), 3);
        QVERIFY(!j->TCttClifo->editando());
        j->btAlterar->click();
        j->PageControl1->setCurrentWidget(j->paginas.value(QStringLiteral("Pessoas")));
        j->btPessoaIncluir->click();
        QTest::keyClicks(painel->findChild<QLineEdit*>(QStringLiteral("edContatoNome")), QStringLiteral("LU"));
        // The save of the customer asks for operation 41 as usual, and the contact still open in
        // its panel is stored by that same save.
        roteiro.respondeModal(digitaSenha(QStringLiteral("grava")));
        j->btGravar->click();
        QCOMPARE(j->modo(), QChar());
        // Sequence 4 is given again, since ANA, who had it, was deleted and the contact typed
        // before the cancel was not stored.
        QCOMPARE(valor(QStringLiteral("SELECT [Nome] FROM {CTTCLIFO} WHERE [Sequencia] = 4")).toString(), QStringLiteral("LU"));
    }
};

int main(int argc, char** argv)
{
    // Created first because widgets need an application object, and destroyed last because locals
    // go in reverse order, after the test object and the windows it may still hold.
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteCadastroCliforJanela t;
    // qExec runs the slots in the order they are declared and returns the number of failures, so
    // the program ends with 0 when none failed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cadastro_clifor_janela.moc"

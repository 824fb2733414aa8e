// The company window, the branch menu and the main menu, driven headless over a test installation.
#include "InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/TDMFilial.h"
#include "services/ArquivoIni.h"
#include "shell/CatalogoJanelas.h"
#include "toolkit/GradeDados.h"
#include "core/Contexto.h"
#include "shell/JanelasShell.h"
#include "shell/ModulosDados.h"
#include "core/PastasUsuario.h"
#include "shell/TMenuFilial.h"
#include "shell/TMenuPcp.h"
#include "shell/TfoMenuEmpresa.h"
#include "shell/TfoSenhaEmpresa.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zenta;
using teste::EmpresaTeste;

namespace {

// Counts the close events a window accepted.
class ObservaFechamento : public QObject {
public:
    // The filter is in place from construction on, so a close delivered earlier goes uncounted.
    // The tests therefore create the observer right after opening the window, before the event
    // loop has had a turn. Qt drops the filter when either object dies, which makes a local
    // variable enough.
    explicit ObservaFechamento(QWidget* w) { w->installEventFilter(this); }
    int fechamentos = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The count rises when the event arrives, before the window's own handler runs. Returning
        // false afterwards leaves the close to that handler, so observing changes nothing in what
        // the window does.
        if (e->type() == QEvent::Close)
            ++fechamentos;
        return false;
    }
};

TMenuFilial* menuFilial()
{
    // The catalogue is asked at each call and no pointer is kept, because the menus are destroyed
    // and created again within a test. The result is null while there is no such window, so
    // callers test it before asking isVisible().
    return qobject_cast<TMenuFilial*>(catalogoJanelas::existente(QStringLiteral("TMenuFilial")));
}

TMenuPcp* menuPcp()
{
    return qobject_cast<TMenuPcp*>(catalogoJanelas::existente(QStringLiteral("TMenuPcp")));
}

// Builds the step that RoteiroTeste runs on the company's password dialog. The text and the answer
// are captured by value, since the step runs later, when the arguments of this call are long gone.
DialogosRoteiro::Preenche digitaSenha(const QString& senha, Resposta resposta = Resposta::Ok)
{
    return [senha, resposta](QDialog& d) {
        // The cast is not checked at run time, so this step may be queued only where the next
        // modal dialog is a TfoSenhaEmpresa.
        auto& dlg = static_cast<TfoSenhaEmpresa&>(d);
        dlg.EdSenha->setText(senha);
        // For Ok the Return key goes through the dialog's own handling of the field. For another
        // answer the text is typed but not entered, and just the answer is handed back.
        if (resposta == Resposta::Ok)
            QTest::keyClick(dlg.EdSenha, Qt::Key_Return);
        return resposta;
    };
}

}  // namespace

// Each test starts from an emptied context and a new installation, fills in companies and
// branches, and opens the company window. The event loop then carries it to the list, to the
// branch menu or to its close, which is why results are awaited with the QTRY macros. Answers to
// dialogs are queued in a RoteiroTeste before the action that raises them. Context, session,
// window catalogue and data modules are shared by the whole process, so what a test changes there
// has to be undone.
class TesteJanelasEmpresa : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(pastaUsuario_.isValid());
        // Set before the first call of arquivoUsuario(), so that Login.ini of this run lives in
        // the temporary directory and not among the files of the user running the tests.
        qputenv("ZENTA32_USER_DIR", pastaUsuario_.path().toLocal8Bit());
        registraJanelasShell();
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }
    void init()
    {
        // The context is global and would carry the company, branch and arguments of the previous
        // test over. A test that needs arguments sets them after this point and before it opens
        // the window.
        contexto().limpa();
        // A Login.ini left behind would preselect a company in the next test. When there is no
        // file, remove() just returns false, which is the usual case.
        QFile::remove(arquivoUsuario(QStringLiteral("Login.ini")));
        inst_->nova();
    }
    void cleanup()
    {
        // The windows go in the reverse of the order in which they open: main menu, branch menu,
        // company window. A test that never got as far as the main menu passes null here, and
        // deleting null does nothing.
        for (const char* nome : {"TMenuPcp", "TMenuFilial", "TfoMenuEmpresa"})
            delete catalogoJanelas::existente(QString::fromLatin1(nome));
        // Gives pending events, deferred deletions included, one turn while the data module's
        // tables are still as the windows left them.
        QTest::qWait(0);
        TDMFilial& dm = modulo<TDMFilial>();
        // The module outlives the windows and the test. Its tables are closed here so that the
        // next test does not start with tables still open on the previous installation.
        for (Tabela* t : dm.findChildren<Tabela*>())
            t->fecha();
    }
    void cleanupTestCase()
    {
        inst_.reset();
    }

    void umaEmpresaConfirmaSozinhaEFimDoMenuFilialEncerra();
    void variasEmpresasFicamNaListaComAUltimaEscolhida();
    void grupos_data();
    void grupos();
    void osExecConfirmaSemPerguntar_data();
    void osExecConfirmaSemPerguntar();
    void maisDe50Empresas();
    void senhaDaEmpresa_data();
    void senhaDaEmpresa();
    void listaAntigaGanhaLojaDoCodigo();
    void semListaAbreMenuNoDiretorioConfigurado();
    void empresaAtualAoOferecerALista_data();
    void empresaAtualAoOferecerALista();
    void argumentoMantemAJanela_data();
    void argumentoMantemAJanela();
    void matrizPeloDiretorioDaEmpresa_data();
    void matrizPeloDiretorioDaEmpresa();
    void semRaizNoIniOutraEmpresaNoSeuDiretorio();
    void duploCliqueNaGradeConfirma();
    void listaSemAsColunasNovas();
    void leValorIni_data();
    void leValorIni();

    void okPreencheAFilialEAbreOMenuPrincipal();
    void sairPerguntaENaoMantemOMenu();
    void okProcuraAFilialPeloNome_data();
    void okProcuraAFilialPeloNome();
    void sairFechaAsJanelasDeTrabalhoEAsTabelas();

    void menuPrincipalTemTodasAsEntradas();
    void entradaDeJanelaRegistradaAbreAJanela();
    void gravaCustoNaLista6();
    void gravaCustoNaLista6ComErroNaoDizFinalizado();
    void produtosAbreNaPaginaLista();
    void baixaEstoquePedeSenha101();

private:
    TfoMenuEmpresa* abreJanelaEmpresa()
    {
        auto* j = qobject_cast<TfoMenuEmpresa*>(catalogoJanelas::obtem(QStringLiteral("TfoMenuEmpresa")));
        // With an interval of 0 the window's start runs as soon as the event loop does. Nothing of
        // it has happened when this method returns, so a test can still attach an observer or
        // check the initial size before it waits.
        j->Timer1->setInterval(0);
        j->show();
        return j;
    }
    // Company 1 with two branches: the usual start.
    QString empresaComDuasFiliais()
    {
        const QString dir = inst_->diretorio(QStringLiteral("Loja1"));
        inst_->empresa({1, QStringLiteral("Tintas Norte"), dir});
        // The branches differ on purpose: 55 against 164, and the path and the true flag are given
        // for the first one only. A test that picks branch 2 can thus tell whether the values it
        // finds came from the chosen row.
        inst_->filial(dir, 1, QStringLiteral("NORTE MATRIZ"), 55, QStringLiteral("C:\\IMP"), true);
        inst_->filial(dir, 2, QStringLiteral("NORTE DEPOSITO"), 164);
        return dir;
    }
    // Reaches the main menu through the company window and the branch menu.
    TMenuPcp* chegaAoMenuPrincipal()
    {
        // A single company is confirmed without a click, so the way to the main menu needs only
        // "OK" in the branch menu. The first branch is the one chosen, and the data lies in
        // directory Loja1.
        empresaComDuasFiliais();
        abreJanelaEmpresa();
        // The QTRY macros leave the function with a plain return on failure, which does not
        // compile in a function that returns a value. Hence qWaitFor() and a null result, which
        // callers check with QVERIFY.
        if (!QTest::qWaitFor([] { return menuFilial() && menuFilial()->isVisible(); }, 10000))
            return nullptr;
        QTest::mouseClick(menuFilial()->BotaoOK, Qt::LeftButton);
        // The click opens the main menu before it returns, so no further wait is needed. If "OK"
        // was refused this is null.
        return menuPcp();
    }

    QTemporaryDir pastaUsuario_;
    std::unique_ptr<teste::InstalacaoTeste> inst_;
};

void TesteJanelasEmpresa::umaEmpresaConfirmaSozinhaEFimDoMenuFilialEncerra()
{
    RoteiroTeste roteiro;
    const QString dir = empresaComDuasFiliais();
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    ObservaFechamento fechou(j);
    QCOMPARE(j->windowTitle(), QStringLiteral("Seleção da Empresa"));
    QCOMPARE(j->size(), QSize(443, 318));

    // A lone company is confirmed by the window itself. It stays left of the screen all the while
    // and is then hidden, which the checks below tell from a list that was shown and then
    // answered.
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QVERIFY(j->isHidden());
    QVERIFY(j->x() < 0);  // the list was never offered
    QCOMPARE(j->Tag, 1);
    const Contexto& c = contexto();
    QCOMPARE(c.EmpresaAtual, 1);
    // The name is upper-cased in NomeEmpresa only: "Tintas Norte" becomes "TINTAS NORTE" there,
    // while ListaEmpresas and Login.ini keep it as written. The ini value has to match the list's
    // spelling, since the next start looks the company up by it.
    QCOMPARE(c.NomeEmpresa, QStringLiteral("TINTAS NORTE"));
    QCOMPARE(c.QuantidadeEmpresas, 1);
    QCOMPARE(c.ListaEmpresas[0].Loja, QStringLiteral("01"));
    QCOMPARE(c.ListaEmpresas[0].Nome, QStringLiteral("Tintas Norte"));
    // The slot after the last company has to stay empty.
    QVERIFY(c.ListaEmpresas[1].Loja.isEmpty());
    QCOMPARE(c.DiretorioEmpresa, inst_->caminho(dir));
    // The alias must point to the company's full path, as the branch menu opened next reads its
    // branches through it.
    QVERIFY(Sessao::global().parametrosAlias().contains(QStringLiteral("PATH=") + inst_->caminho(dir)));
    QCOMPARE(LeValorIni(arquivoUsuario(QStringLiteral("Login.ini")), QStringLiteral("BaseDadosUltLogin"),
                        QStringLiteral("Base")),
             QStringLiteral("Tintas Norte"));

    TMenuFilial* filial = menuFilial();
    QCOMPARE(filial->windowTitle(), QStringLiteral("Menu Empresa"));
    QCOMPARE(filial->windowModality(), Qt::ApplicationModal);
    QCOMPARE(filial->ComboBox1->count(), 2);
    QCOMPARE(filial->ComboBox1->currentText(), QStringLiteral("NORTE MATRIZ"));

    // The answer is queued before the click, because the question is asked and answered inside it.
    // By the next line the dialog is over and its text can be read.
    roteiro.responde(Resposta::Sim);
    QTest::mouseClick(filial->BotaoSair, Qt::LeftButton);
    QCOMPARE(roteiro.ultima().texto, QStringLiteral("Deseja encerrar do programa?"));
    // The menu is destroyed by the event loop and not by the click itself, so its disappearance
    // has to be awaited.
    QTRY_VERIFY(!menuFilial());
    // Shown again, the window finds the single company already confirmed and ends the program.
    QTRY_COMPARE(fechou.fechamentos, 1);
    QVERIFY(!j->isVisible());
    QVERIFY(!j->TEmpresa->ativo());
}

void TesteJanelasEmpresa::variasEmpresasFicamNaListaComAUltimaEscolhida()
{
    RoteiroTeste roteiro;
    // All three companies carry group 1, so no group is asked for and the script holds no answer
    // for such a question. In grupos() two different groups bring it up.
    for (int i = 1; i <= 3; ++i)
        inst_->empresa({i, QStringLiteral("Empresa %1").arg(i), inst_->diretorio(QStringLiteral("Loja%1").arg(i)), 1});
    GravaValorIni(arquivoUsuario(QStringLiteral("Login.ini")), QStringLiteral("BaseDadosUltLogin"),
                  QStringLiteral("Base"), QStringLiteral("Empresa 2"));
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_COMPARE(j->x(), TfoMenuEmpresa::EsquerdaVisivel);
    QVERIFY(j->isVisible());
    QCOMPARE(j->quantidadeEmpresas(), 3);
    QTRY_COMPARE(j->TEmpresa->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("Empresa 2"));
    // Rows count from 0, so "Empresa 2" is row 1. Table and grid are checked separately because
    // moving the table's cursor must also move the grid's current row.
    QTRY_COMPARE(j->DBGrid1->currentIndex().row(), 1);
    QVERIFY(!menuFilial() || !menuFilial()->isVisible());
    QCOMPARE(j->DBGrid1->model()->rowCount(), 3);
    // The code column shows three digits with leading zeros: company 1 appears as 001.
    QCOMPARE(j->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("001"));
    QCOMPARE(j->DBGrid1->columnWidth(0), 42);
    QCOMPARE(j->DBGrid1->columnWidth(1), 343);

    // Choosing another one with the keyboard: Enter on the list moves to "OK", Enter there confirms.
    // The choice is remembered for the next start.
    inst_->filial(inst_->diretorio(QStringLiteral("Loja3")), 1, QStringLiteral("TERCEIRA"));
    // hasFocus() is true only in the active window, and a headless run has no user to activate it.
    // Without this line the focus check further down could fail although the focus moved
    // correctly.
    QApplication::setActiveWindow(j);
    j->DBGrid1->setFocus();
    QTest::keyClick(j->DBGrid1, Qt::Key_Down);
    // Down moves from row 1 to row 2, and the table follows the grid: its current record is now
    // company 3. That record is the one "OK" will confirm.
    QCOMPARE(j->TEmpresa->campo(QStringLiteral("Codigo")).comoInteiro(), 3);
    QTest::keyClick(j->DBGrid1, Qt::Key_Return);
    QVERIFY(j->Button1->hasFocus());
    // Enter on the list must not confirm by itself; it only hands the focus to the button.
    QVERIFY(!menuFilial() || !menuFilial()->isVisible());
    QTest::keyClick(j->Button1, Qt::Key_Return);
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().EmpresaAtual, 3);
    QCOMPARE(contexto().QuantidadeEmpresas, 3);
    // Tag was 1 after the lone company confirmed itself, and leaving the branch menu then ended
    // the program. Here the user chose from the list, Tag stays 0, and leaving the branch menu
    // returns to the list.
    QCOMPARE(j->Tag, 0);
    QCOMPARE(LeValorIni(arquivoUsuario(QStringLiteral("Login.ini")), QStringLiteral("BaseDadosUltLogin"),
                        QStringLiteral("Base")),
             QStringLiteral("Empresa 3"));

    // Leaving the branch menu brings the list back.
    roteiro.responde(Resposta::Sim);
    menuFilial()->close();
    QTRY_VERIFY(!menuFilial());
    QTRY_VERIFY(j->isVisible() && j->x() == TfoMenuEmpresa::EsquerdaVisivel);
}

void TesteJanelasEmpresa::grupos_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("resultado");  // 0 program ends, 1 list shown, 2 the company confirmed

    // A group that is not found gives two messages, one after the other, before the window closes.
    // The same two are expected for an empty answer, for the unknown group 7 and for letters.
    const QStringList negado{QStringLiteral("Grupo não cadastrado"), QStringLiteral("Acesso negado")};
    QTest::newRow("vazio") << QString() << negado << 0;
    QTest::newRow("grupo inexistente") << QStringLiteral("7") << negado << 0;
    QTest::newRow("letras viram -1") << QStringLiteral("abc") << negado << 0;
    // Text that passes the range check but is no number is refused before any filter is written.
    QTest::newRow("filtro injetado") << QStringLiteral("1 or Grupo <> 1") << QStringList{QStringLiteral("Acesso negado")}
                                     << 0;
    // Two of the companies set up in grupos() belong to group 1, so a choice is left and the list
    // appears. Group 2 has one, which is confirmed at once as if it were the only company of the
    // installation.
    QTest::newRow("grupo de duas") << QStringLiteral("1") << QStringList() << 1;
    QTest::newRow("grupo de uma") << QStringLiteral("2") << QStringList() << 2;
}

void TesteJanelasEmpresa::grupos()
{
    QFETCH(QString, resposta);
    QFETCH(QStringList, mensagens);
    QFETCH(int, resultado);

    // Codes 1 and 2 are in group 1, code 3 is in group 2. Only the directory of company 3 gets a
    // branch, because only the answer "2" leads on to the branch menu.
    inst_->empresa({1, QStringLiteral("Um A"), inst_->diretorio(QStringLiteral("A1")), 1});
    inst_->empresa({2, QStringLiteral("Um B"), inst_->diretorio(QStringLiteral("B1")), 1});
    inst_->empresa({3, QStringLiteral("Dois A"), inst_->diretorio(QStringLiteral("A2")), 2});
    inst_->filial(inst_->diretorio(QStringLiteral("A2")), 1, QStringLiteral("DOIS"));

    RoteiroTeste roteiro;
    roteiro.respondeEntrada(resposta);
    // One Ok is queued for each expected message. When pendentes() reaches 0, the group question
    // and all of those messages have been answered.
    for (int i = 0; i < mensagens.size(); ++i)
        roteiro.responde(Resposta::Ok);
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    ObservaFechamento fechou(j);
    QTRY_VERIFY(roteiro.pendentes() == 0);
    QCOMPARE(roteiro.caixas().first().titulo, QStringLiteral("Grupo"));
    QCOMPARE(roteiro.caixas().first().texto, QStringLiteral("Codigo"));
    // The first text is the question for the group itself, so it is skipped before the comparison
    // with the expected messages.
    QStringList vistas = roteiro.textos().mid(1);
    QCOMPARE(vistas, mensagens);
    switch (resultado) {
    case 0:
        QTRY_COMPARE(fechou.fechamentos, 1);
        QTRY_VERIFY(!j->isVisible());
        break;
    case 1:
        QTRY_COMPARE(j->x(), TfoMenuEmpresa::EsquerdaVisivel);
        QCOMPARE(j->quantidadeEmpresas(), 2);
        break;
    default:
        QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
        QCOMPARE(contexto().EmpresaAtual, 3);
        // The count covers the companies left by the group filter: one here, although the table
        // holds three.
        QCOMPARE(contexto().QuantidadeEmpresas, 1);
        break;
    }
}

void TesteJanelasEmpresa::osExecConfirmaSemPerguntar_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("esperada");
    // The blanks around the 2 show that the code is trimmed before it is looked up. An unknown
    // code such as 99 is no error: the first company is taken.
    QTest::newRow("codigo existente") << QStringLiteral(" 2 ") << 2;
    QTest::newRow("codigo inexistente: a primeira") << QStringLiteral("99") << 1;
}

void TesteJanelasEmpresa::osExecConfirmaSemPerguntar()
{
    QFETCH(QString, codigo);
    QFETCH(int, esperada);
    for (int i = 1; i <= 3; ++i) {
        const QString dir = inst_->diretorio(QStringLiteral("Loja%1").arg(i));
        inst_->empresa({i, QStringLiteral("Empresa %1").arg(i), dir});
        inst_->filial(dir, 1, QStringLiteral("FILIAL %1").arg(i));
    }
    RoteiroTeste roteiro;
    // Has to be set before the window opens. Without Os_Exec the three companies would bring up
    // the list and the test would wait for a choice nobody makes.
    contexto().Argumentos = {QStringLiteral("Os_Exec"), codigo};
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    ObservaFechamento fechou(j);
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().EmpresaAtual, esperada);
    // Each company's branch carries the company's number in its name, so the text shown proves
    // that the alias was bound to the right directory and not only that the code was set.
    QCOMPARE(menuFilial()->ComboBox1->currentText(), QStringLiteral("FILIAL %1").arg(esperada));
    QVERIFY(!j->isHidden());  // with an argument the window stays (off the screen)
    QVERIFY(j->x() < 0);

    // The run was for that company: leaving its branch menu ends the program.
    roteiro.responde(Resposta::Sim);
    menuFilial()->close();
    QTRY_COMPARE(fechou.fechamentos, 1);
    QVERIFY(!j->isVisible());
}

void TesteJanelasEmpresa::maisDe50Empresas()
{
    // All 55 companies share one directory, so a single branch table serves whichever of them is
    // confirmed.
    for (int i = 1; i <= 55; ++i)
        inst_->empresa({i, QStringLiteral("Empresa %1").arg(i), QStringLiteral("Norvex\\Comum")});
    inst_->filial(QStringLiteral("Norvex\\Comum"), 1, QStringLiteral("COMUM"));
    RoteiroTeste roteiro;
    contexto().Argumentos = {QStringLiteral("Os_Exec"), QStringLiteral("7")};
    abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    const Contexto& c = contexto();
    QCOMPARE(c.EmpresaAtual, 7);
    // The count covers all 55 companies, while the list is read here only up to index 49. The
    // codes run from 1 without a gap, so index 49 holds company 50.
    QCOMPARE(c.QuantidadeEmpresas, 55);
    QCOMPARE(c.ListaEmpresas[0].Loja, QStringLiteral("01"));
    QCOMPARE(c.ListaEmpresas[49].Loja, QStringLiteral("50"));
    QCOMPARE(c.ListaEmpresas[49].Nome, QStringLiteral("Empresa 50"));
    QCOMPARE(c.ListaEmpresas[49].Diretorio, QStringLiteral("Norvex\\Comum"));
}

void TesteJanelasEmpresa::senhaDaEmpresa_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("certa") << QStringLiteral("Segredo 1") << false << true;
    // Letter case counts in the company password: the stored one begins with a capital S.
    QTest::newRow("caixa diferente") << QStringLiteral("segredo 1") << false << false;
    QTest::newRow("vazia") << QString() << false << false;
    // The correct password is typed and then cancelled, so the refusal can only come from the
    // cancel and not from a wrong text.
    QTest::newRow("cancelada") << QStringLiteral("Segredo 1") << true << false;
}

void TesteJanelasEmpresa::senhaDaEmpresa()
{
    QFETCH(QString, digitada);
    QFETCH(bool, cancela);
    QFETCH(bool, aceita);
    const QString dir = inst_->diretorio(QStringLiteral("Loja5"));
    EmpresaTeste e{5, QStringLiteral("Protegida"), dir};
    e.senha = QStringLiteral("Segredo 1");
    inst_->empresa(e);
    inst_->filial(dir, 1, QStringLiteral("UNICA"));

    RoteiroTeste roteiro;
    // The password step comes first and the box with the refusal second. The order of these calls
    // is the order in which the dialogs are answered.
    roteiro.respondeModal(digitaSenha(digitada, cancela ? Resposta::Cancelar : Resposta::Ok));
    if (!aceita)
        roteiro.responde(Resposta::Ok);
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    ObservaFechamento fechou(j);
    QTRY_COMPARE(roteiro.pendentes(), 0);
    QCOMPARE(roteiro.caixas().first().titulo, QStringLiteral("Verificação de Senha"));
    if (aceita) {
        QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
        QCOMPARE(contexto().EmpresaAtual, 5);
    } else {
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Senha invalida"));
        QTRY_COMPARE(fechou.fechamentos, 1);
        QVERIFY(!menuFilial() || !menuFilial()->isVisible());
        // A refusal binds nothing: the current company is still the 0 that init() left. Company 5
        // is used so that a bound code could not be mistaken for that.
        QCOMPARE(contexto().EmpresaAtual, 0);
    }
}

void TesteJanelasEmpresa::listaAntigaGanhaLojaDoCodigo()
{
    // Rows written without a store number (an older program) get their code; the directory of a
    // head office sets EmpresaMatriz, and store 0 gives DiretorioLojaZero.
    inst_->empresa({0, QStringLiteral("Zero"), inst_->diretorio(QStringLiteral("Loja0")), 0, {}, 0});
    // No store number is given for this company, so after the start LOJA must equal its code, 4.
    // The company before it has an explicit 0, which must stay 0 and not be taken for a missing
    // number.
    inst_->empresa({4, QStringLiteral("Matriz SP"), inst_->diretorio(QStringLiteral("Matriz"))});
    inst_->filial(inst_->diretorio(QStringLiteral("Matriz")), 1, QStringLiteral("SP"));
    RoteiroTeste roteiro;
    contexto().Argumentos = {QStringLiteral("Os_Exec"), QStringLiteral("4")};
    abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());

    Consulta q(QStringLiteral("SELECT Codigo, LOJA FROM \"Empresa.db\" ORDER BY Codigo"));
    // The company list belongs to the installation, not to the company the alias now points to, so
    // the query needs the installation's connection. With the order by code, store 0 is read first
    // and company 4 second.
    q.defineConexao(Sessao::global().conexaoInstalacao());
    q.abre();
    QCOMPARE(q.campo(QStringLiteral("LOJA")).comoInteiro(), 0);
    q.proximo();
    QCOMPARE(q.campo(QStringLiteral("LOJA")).comoInteiro(), 4);
    const Contexto& c = contexto();
    QCOMPARE(c.EmpresaAtual, 4);
    QVERIFY(c.EmpresaMatriz);
    // Compared with the directory as it stands in the list. DiretorioEmpresa, in other tests, is
    // compared with the full path that caminho() gives.
    QCOMPARE(c.DiretorioLojaZero, inst_->diretorio(QStringLiteral("Loja0")));
}

void TesteJanelasEmpresa::semListaAbreMenuNoDiretorioConfigurado()
{
    // A fresh installation without a company list: nothing to bind, the branch menu opens on the
    // directory the alias was configured with.
    {
        Tabela lista(QStringLiteral("Empresa.db"));
        lista.defineConexao(Sessao::global().conexaoInstalacao());
        // Dropped only if it is there. The inner block ends the table object before the session is
        // closed below.
        if (lista.existe())
            lista.apaga();
    }
    Sessao::global().fechaTudo();
    const QString configurado = inst_->raiz() + QStringLiteral("/Configurado");
    inst_->filial(QStringLiteral("Configurado"), 1, QStringLiteral("CONFIGURADA"));
    RoteiroTeste roteiro;
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QVERIFY(!j->EmpresaDbAberta);
    // With no list there is no company to bind: the code stays 0 even though a branch menu is open
    // and working.
    QCOMPARE(contexto().EmpresaAtual, 0);
    QVERIFY(Sessao::global().parametrosAlias().contains(QStringLiteral("PATH=") + configurado));
    QCOMPARE(menuFilial()->ComboBox1->currentText(), QStringLiteral("CONFIGURADA"));
}

void TesteJanelasEmpresa::empresaAtualAoOferecerALista_data()
{
    QTest::addColumn<QString>("ultima");  // Login.ini; empty: no file
    QTest::addColumn<int>("atual");
    QTest::newRow("sem Login.ini: a primeira") << QString() << 1;
    QTest::newRow("a ultima escolhida") << QStringLiteral("Empresa 3") << 3;
    // A name in Login.ini that no longer matches a company is ignored and the grid stays on the
    // first row, just as without a file.
    QTest::newRow("nome que nao existe mais: a primeira") << QStringLiteral("Empresa 9") << 1;
}

void TesteJanelasEmpresa::empresaAtualAoOferecerALista()
{
    QFETCH(QString, ultima);
    QFETCH(int, atual);
    for (int i = 1; i <= 3; ++i) {
        const QString dir = inst_->diretorio(QStringLiteral("Loja%1").arg(i));
        inst_->empresa({i, QStringLiteral("Empresa %1").arg(i), dir, 4});
        inst_->filial(dir, 1, QStringLiteral("FILIAL %1").arg(i));
    }
    // For an empty value nothing is written, and since init() removed the file, the window really
    // finds none.
    if (!ultima.isEmpty())
        GravaValorIni(arquivoUsuario(QStringLiteral("Login.ini")), QStringLiteral("BaseDadosUltLogin"),
                      QStringLiteral("Base"), ultima);
    RoteiroTeste roteiro;
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_COMPARE(j->x(), TfoMenuEmpresa::EsquerdaVisivel);
    // The codes start at 1 and the rows at 0, so company 3 is expected in row 2.
    QTRY_COMPARE(j->DBGrid1->currentIndex().row(), atual - 1);
    // "OK" confirms the company the grid shows.
    QTest::mouseClick(j->Button1, Qt::LeftButton);
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().EmpresaAtual, atual);
    QCOMPARE(menuFilial()->ComboBox1->currentText(), QStringLiteral("FILIAL %1").arg(atual));
}

void TesteJanelasEmpresa::argumentoMantemAJanela_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("escondida");
    QTest::newRow("sem argumentos") << QStringList() << true;
    // Only the first argument decides: when it is empty, the start counts as one without
    // arguments, even though a second one follows.
    QTest::newRow("primeiro argumento vazio") << QStringList{QString(), QStringLiteral("x")} << true;
    QTest::newRow("outro argumento") << QStringList{QStringLiteral("Outro")} << false;
}

void TesteJanelasEmpresa::argumentoMantemAJanela()
{
    QFETCH(QStringList, argumentos);
    QFETCH(bool, escondida);
    empresaComDuasFiliais();
    RoteiroTeste roteiro;
    contexto().Argumentos = argumentos;
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    // Hidden and off the screen are different states. In every row of the data the window is left
    // of the screen, but only a start without an argument also hides it.
    QCOMPARE(j->isHidden(), escondida);
    QVERIFY(j->x() < 0);
    QCOMPARE(contexto().EmpresaAtual, 1);
}

void TesteJanelasEmpresa::matrizPeloDiretorioDaEmpresa_data()
{
    QTest::addColumn<QString>("diretorio");
    QTest::addColumn<bool>("matriz");
    // The data root is named "SedeMatriz": only the company's own directory counts.
    QTest::newRow("loja") << QStringLiteral("Loja1") << false;
    QTest::newRow("matriz") << QStringLiteral("Matriz") << true;
    // The test for a head office ignores case and accepts more text after the word, so "matriz_rs"
    // counts.
    QTest::newRow("matriz em minusculas") << QStringLiteral("matriz_rs") << true;
}

void TesteJanelasEmpresa::matrizPeloDiretorioDaEmpresa()
{
    QFETCH(QString, diretorio);
    QFETCH(bool, matriz);
    // Replaces the installation made by init() with one whose root carries the word "Matriz". It
    // has to come before diretorio() and the companies, which belong to the installation in force.
    inst_->nova(QStringLiteral("SedeMatriz"));
    const QString dir = inst_->diretorio(diretorio);
    inst_->empresa({1, QStringLiteral("Unica"), dir});
    inst_->filial(dir, 1, QStringLiteral("UNICA"));
    RoteiroTeste roteiro;
    abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().DiretorioEmpresa, inst_->caminho(dir));
    QCOMPARE(contexto().EmpresaMatriz, matriz);
}

void TesteJanelasEmpresa::semRaizNoIniOutraEmpresaNoSeuDiretorio()
{
    // norvex.ini without RAIZ: the data root is the parent of the configured path, and stays so after
    // a company was bound, when the user goes back to the list and chooses another one.
    inst_->nova(QStringLiteral("raiz"), false);
    // Two companies without a group, so the list is offered and a second choice is possible after
    // the first one was bound.
    for (int i = 1; i <= 2; ++i) {
        const QString dir = inst_->diretorio(QStringLiteral("Loja%1").arg(i));
        inst_->empresa({i, QStringLiteral("Empresa %1").arg(i), dir});
        inst_->filial(dir, 1, QStringLiteral("FILIAL %1").arg(i));
    }
    RoteiroTeste roteiro;
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_COMPARE(j->x(), TfoMenuEmpresa::EsquerdaVisivel);
    QTest::mouseClick(j->Button1, Qt::LeftButton);
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().DiretorioEmpresa, inst_->caminho(inst_->diretorio(QStringLiteral("Loja1"))));

    roteiro.responde(Resposta::Sim);
    menuFilial()->close();
    QTRY_VERIFY(!menuFilial());
    QTRY_VERIFY(j->isVisible() && j->x() == TfoMenuEmpresa::EsquerdaVisivel);
    // The list is read again when the window comes back. Searching before the table is open and
    // filled could miss company 2.
    QTRY_VERIFY(j->TEmpresa->ativo() && !j->TEmpresa->vazio());
    // Moves the table directly instead of clicking a row, then calls the button's handler. What
    // matters here is the directory bound by the second confirmation: Loja2 beside Loja1 under the
    // same root, not below the directory bound first.
    QVERIFY(j->TEmpresa->localiza(QStringLiteral("Codigo"), {2}));
    j->Button1Click();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().DiretorioEmpresa, inst_->caminho(inst_->diretorio(QStringLiteral("Loja2"))));
    QCOMPARE(menuFilial()->ComboBox1->currentText(), QStringLiteral("FILIAL 2"));
}

void TesteJanelasEmpresa::duploCliqueNaGradeConfirma()
{
    for (int i = 1; i <= 3; ++i) {
        const QString dir = inst_->diretorio(QStringLiteral("Loja%1").arg(i));
        inst_->empresa({i, QStringLiteral("Empresa %1").arg(i), dir});
        inst_->filial(dir, 1, QStringLiteral("FILIAL %1").arg(i));
    }
    RoteiroTeste roteiro;
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_COMPARE(j->x(), TfoMenuEmpresa::EsquerdaVisivel);
    // Until the view has laid out its rows the rectangle is empty and its centre would hit
    // nothing. Row 2, column 1 is the name of the third company.
    QTRY_VERIFY(j->DBGrid1->visualRect(j->DBGrid1->model()->index(2, 1)).height() > 0);
    const QRect linha = j->DBGrid1->visualRect(j->DBGrid1->model()->index(2, 1));
    // The first click makes the row current and the double click confirms it, as with a real
    // mouse. Both go to the viewport, because visualRect() gives coordinates of the viewport and
    // not of the grid.
    QTest::mouseClick(j->DBGrid1->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(j->DBGrid1->viewport(), Qt::LeftButton, {}, linha.center());
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(contexto().EmpresaAtual, 3);
}

void TesteJanelasEmpresa::listaSemAsColunasNovas()
{
    // A list of an older version: no store number and none of the flags. It is brought up to date
    // and the store number comes from the code.
    auto inst = Sessao::global().conexaoInstalacao();
    {
        Tabela lista(QStringLiteral("Empresa.db"));
        lista.defineConexao(inst);
        if (lista.existe())
            lista.apaga();
    }
    const QString dir = inst_->diretorio(QStringLiteral("Antiga"));
    // Only five columns are created. LOJA and the flags queried at the end of the test are left
    // out, so they exist afterwards only if the start added them.
    inst->executa(QStringLiteral("CREATE TABLE %1 (%2 INTEGER, %3 TEXT, %4 TEXT, %5 TEXT, %6 DOUBLE PRECISION)")
                      .arg(inst->tabelaSql(QStringLiteral("EMPRESA")), inst->ident(QStringLiteral("Codigo")),
                           inst->ident(QStringLiteral("Nome")), inst->ident(QStringLiteral("Diretorio")),
                           inst->ident(QStringLiteral("PWD")), inst->ident(QStringLiteral("Grupo"))));
    // Code 7 is also the number expected in LOJA. The password is empty and the group 0, so
    // neither question comes up and the lone company confirms itself.
    inst->executa(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(inst->tabelaSql(QStringLiteral("EMPRESA"))),
                  {7, QStringLiteral("Antiga"), dir, QString(), 0});
    inst_->filial(dir, 1, QStringLiteral("VELHA"));
    // Everything is closed so that the window opens the table afresh. The connection held in inst
    // is not used after this; the query below asks the session for it again.
    Sessao::global().fechaTudo();

    RoteiroTeste roteiro;
    abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    const Contexto& c = contexto();
    QCOMPARE(c.EmpresaAtual, 7);
    // Flags that the old list did not have must read as false.
    QVERIFY(!c.UsaClienteUnico);
    QVERIFY(!c.UsaProdutoUnico);
    QCOMPARE(c.DiretorioEmpresa, inst_->caminho(dir));
    // Naming the four columns is a check in itself: the query could not be opened if one of them
    // were still missing.
    Consulta q(QStringLiteral("SELECT LOJA, MULTIEMPRESAS, CLIENTEUNICO, PRODUTOUNICO FROM \"Empresa.db\""));
    q.defineConexao(Sessao::global().conexaoInstalacao());
    q.abre();
    QCOMPARE(q.campo(QStringLiteral("LOJA")).comoInteiro(), 7);
}

void TesteJanelasEmpresa::leValorIni_data()
{
    QTest::addColumn<QByteArray>("conteudo");  // null: no file
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("esperado");
    // Base occurs in two sections, with the wrong one first, so a reader that ignores sections
    // would return "Errada". The blanks around the equals sign and at the end of the line must not
    // reach the value.
    const QByteArray login = "[Outra]\nBase=Errada\n\n[BaseDadosUltLogin]\nUsuario=ANA\nBase = Tintas Norte \n";
    QTest::newRow("sem arquivo") << QByteArray() << "BaseDadosUltLogin" << "Base" << QString();
    QTest::newRow("valor sem brancos em volta") << login << "BaseDadosUltLogin" << "Base" << "Tintas Norte";
    QTest::newRow("outra secao") << login << "Outra" << "Base" << "Errada";
    QTest::newRow("nomes sem caixa") << login << "basedadosultlogin" << "BASE" << "Tintas Norte";
    QTest::newRow("sem a secao") << QByteArray("[Outra]\nBase=Errada\n") << "BaseDadosUltLogin" << "Base" << QString();
    // Base exists, but only in the section that follows. The search has to stop at the next header
    // instead of running on to the X.
    QTest::newRow("sem a chave") << QByteArray("[BaseDadosUltLogin]\nUsuario=ANA\n[Outra]\nBase=X\n")
                                 << "BaseDadosUltLogin" << "Base" << QString();
    // The carriage return before the line feed must not end up in the value.
    QTest::newRow("linhas de windows") << QByteArray("[BaseDadosUltLogin]\r\nBase=Loja Sul\r\n") << "BaseDadosUltLogin"
                                       << "Base" << "Loja Sul";
    QTest::newRow("acentos") << QByteArray("[BaseDadosUltLogin]\nBase=Comércio São João\n") << "BaseDadosUltLogin"
                             << "Base" << "Comércio São João";
}

void TesteJanelasEmpresa::leValorIni()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, esperado);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Login.ini"));
    // A null array stands for "no file", which differs from an empty one. The inner block closes
    // the file, so its content is on disk before it is read.
    if (!conteudo.isNull()) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QCOMPARE(LeValorIni(arquivo, secao, chave), esperado);
}

void TesteJanelasEmpresa::okPreencheAFilialEAbreOMenuPrincipal()
{
    RoteiroTeste roteiro;
    empresaComDuasFiliais();
    abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    TMenuFilial* filial = menuFilial();
    filial->ComboBox1->setCurrentIndex(1);
    QTest::keyClick(filial->ComboBox1, Qt::Key_Return);  // "OK" is the default button

    const Contexto& c = contexto();
    QCOMPARE(c.FilialAtual, 2);
    QCOMPARE(c.NomeFilial, QStringLiteral("NORTE DEPOSITO"));
    // 164 belongs to branch 2; 55 here would mean that the first row was used although the second
    // was selected.
    QCOMPARE(c.ModeloNotaFiscal, 164);
    QVERIFY(!c.ImpressaoViaTS);
    QCOMPARE(c.NomeSistema, QStringLiteral("PCP"));
    QCOMPARE(c.ModuloAtual, QStringLiteral("PCP"));
    QCOMPARE(c.CodigoCompactacao, QString(QChar(18)));
    QCOMPARE(c.TipoImpressao, QLatin1Char('T'));
    // Once "OK" has fixed the branch, the list is locked. It stays so when the main menu closes,
    // which the second half of the test relies on.
    QVERIFY(!filial->ComboBox1->isEnabled());
    QVERIFY(filial->isHidden());
    TMenuPcp* pcp = menuPcp();
    QVERIFY(pcp && pcp->isVisible());
    QCOMPARE(pcp->windowTitle(), QStringLiteral("Planejamento e Controle da Produção"));
    QCOMPARE(pcp->pos(), QPoint(0, 0));
    QCOMPARE(pcp->width(), 800);
    // Without a close button in its title bar, the main menu is left through its "Sair" entry, as
    // done below.
    QVERIFY(!(pcp->windowFlags() & Qt::WindowCloseButtonHint));

    // Closing the main menu gives back the branch menu with the same branch; OK opens a new menu.
    QPointer<TMenuPcp> primeiro(pcp);
    pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Sair"))->trigger();
    // The guarded pointer becomes null only when this very menu is destroyed. menuPcp() alone
    // could not tell it from a new one.
    QTRY_VERIFY(!primeiro);
    QVERIFY(filial->isVisible());
    QVERIFY(!filial->ComboBox1->isEnabled());
    QCOMPARE(filial->ComboBox1->currentText(), QStringLiteral("NORTE DEPOSITO"));
    QTest::mouseClick(filial->BotaoOK, Qt::LeftButton);
    QVERIFY(menuPcp() && menuPcp()->isVisible());
    QCOMPARE(contexto().FilialAtual, 2);
}

void TesteJanelasEmpresa::sairPerguntaENaoMantemOMenu()
{
    RoteiroTeste roteiro;
    empresaComDuasFiliais();
    TfoMenuEmpresa* j = abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    roteiro.responde(Resposta::Nao);
    QTest::mouseClick(menuFilial()->BotaoSair, Qt::LeftButton);
    QCOMPARE(roteiro.ultima().texto, QStringLiteral("Deseja encerrar do programa?"));
    // Whatever the answer set going is delivered before the menu is looked at.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // That nothing happens cannot be awaited: QTRY_VERIFY would pass on its first look. So the
    // events are run first and the state is checked once, after them.
    QVERIFY(menuFilial() && menuFilial()->isVisible());
    QVERIFY(j->isHidden());
}

void TesteJanelasEmpresa::okProcuraAFilialPeloNome_data()
{
    QTest::addColumn<QString>("nomeNaTabela");  // the branch's name once the list was filled
    QTest::addColumn<bool>("abre");
    QTest::newRow("mesmo nome") << QStringLiteral("NORTE MATRIZ") << true;
    QTest::newRow("outra caixa") << QStringLiteral("Norte Matriz") << true;
    QTest::newRow("renomeada por outra estacao") << QStringLiteral("NORTE SEDE") << false;
}

void TesteJanelasEmpresa::okProcuraAFilialPeloNome()
{
    QFETCH(QString, nomeNaTabela);
    QFETCH(bool, abre);
    RoteiroTeste roteiro;
    const QString dir = empresaComDuasFiliais();
    abreJanelaEmpresa();
    QTRY_VERIFY(menuFilial() && menuFilial()->isVisible());
    QCOMPARE(menuFilial()->ComboBox1->currentText(), QStringLiteral("NORTE MATRIZ"));
    {
        // The row is changed through a table object of its own after the list box was filled, as
        // another station would do it. The box still shows "NORTE MATRIZ" when "OK" is clicked.
        auto filiais = inst_->tabela(dir, QStringLiteral("Filial.DB"));
        QVERIFY(filiais->localiza(QStringLiteral("Filial"), {1}));
        filiais->edita();
        filiais->campo(QStringLiteral("NOME")) = nomeNaTabela;
        filiais->grava();
    }
    QTest::mouseClick(menuFilial()->BotaoOK, Qt::LeftButton);
    // "OK" looks the branch up again by the name shown, ignoring case. "Norte Matriz" is found;
    // "NORTE SEDE" is not, so no main menu opens, the list stays open for another choice and
    // FilialAtual stays 0.
    QCOMPARE(menuPcp() != nullptr, abre);
    QCOMPARE(menuFilial()->ComboBox1->isEnabled(), !abre);
    QCOMPARE(contexto().FilialAtual, abre ? 1 : 0);
    if (abre)
        QCOMPARE(contexto().NomeFilial, nomeNaTabela);
}

void TesteJanelasEmpresa::sairFechaAsJanelasDeTrabalhoEAsTabelas()
{
    RoteiroTeste roteiro;
    // A plain widget takes the place of the real window. It is registered before the main menu is
    // created, because entries without a registered window are offered disabled.
    catalogoJanelas::registra(QStringLiteral("TfoCadEmbalagem"), [] { return new QWidget; });
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Embalagens"))->trigger();
    QPointer<QWidget> embalagens = catalogoJanelas::existente(QStringLiteral("TfoCadEmbalagem"));
    QVERIFY(embalagens && embalagens->isVisible());

    // The working windows outlive the main menu ...
    pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Sair"))->trigger();
    QTRY_VERIFY(!menuPcp());
    QVERIFY(menuFilial()->isVisible());
    QVERIFY(embalagens->isVisible());

    // ... and leaving the branch menu closes them and its tables.
    roteiro.responde(Resposta::Sim);
    QTest::mouseClick(menuFilial()->BotaoSair, Qt::LeftButton);
    // Leaving may destroy the window or only hide it, and both are accepted. The guarded pointer
    // makes the test possible either way, and the delete further down harmless if the window is
    // already gone.
    QVERIFY(!embalagens || !embalagens->isVisible());
    TDMFilial& dm = modulo<TDMFilial>();
    for (Tabela* t : {dm.TAcesso, dm.TCreCfg, dm.TEscriCfg, dm.TLimitCod, dm.TEstoqCfg, dm.TFilial})
        QVERIFY2(!t->ativo(), qPrintable(t->objectName()));
    delete embalagens.data();
    catalogoJanelas::registra(QStringLiteral("TfoCadEmbalagem"), {});
}

void TesteJanelasEmpresa::menuPrincipalTemTodasAsEntradas()
{
    RoteiroTeste roteiro;
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    // The comparison covers the order as well as the names, so a new or moved entry has to be
    // changed here too.
    QCOMPARE(pcp->menus(), (QStringList{"Cadastros", "Movimento", "Consulta", "Relatorios", "Utilitarios"}));
    QCOMPARE(pcp->entradas(QStringLiteral("Cadastros")),
             (QStringList{"Clientes / Fornecedores", "Embalagens", "Fatores", "Formulas", "Moedas", "Produtos",
                          "Responsável", "Valores", "Matizadores", "Parametrização", "Sair"}));
    QCOMPARE(pcp->entradas(QStringLiteral("Movimento")), QStringList{"Ordem de Serviço"});
    QCOMPARE(pcp->entradas(QStringLiteral("Consulta")), (QStringList{"Custos", "Formulas"}));
    QCOMPARE(pcp->entradas(QStringLiteral("Relatorios")),
             (QStringList{"Amostras para cias", "Formulas", "Rótulos de Amostra", "Etiquetas", "Ficha de Segurança"}));
    QCOMPARE(pcp->entradas(QStringLiteral("Utilitarios")),
             (QStringList{"Grava Custo na Lista 6", "Baixa Estoque Materia Prima", "Substitui Componentes Fórmulas",
                          "Corrige Custo Formula", "Atualização do Custo Medio"}));
    // Windows the program does not have yet are offered disabled.
    QVERIFY(!pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Formulas"))->isEnabled());
    // "Sair" and "Grava Custo na Lista 6" do their work themselves and open no registered window,
    // so they are enabled even though the catalogue has nothing for them.
    QVERIFY(pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Sair"))->isEnabled());
    QVERIFY(pcp->entrada(QStringLiteral("Utilitarios"), QStringLiteral("Grava Custo na Lista 6"))->isEnabled());
}

void TesteJanelasEmpresa::entradaDeJanelaRegistradaAbreAJanela()
{
    RoteiroTeste roteiro;
    int criadas = 0;
    // The function refers to a local counter, so the registration must not survive this test; the
    // last line takes it back. Used later, it would write to a variable that no longer exists.
    catalogoJanelas::registra(QStringLiteral("TfoCadEmbalagem"), [&criadas] {
        ++criadas;
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Cadastro de Embalagens"));
        return w;
    });
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    QAction* embalagens = pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Embalagens"));
    QVERIFY(embalagens->isEnabled());
    embalagens->trigger();
    QWidget* janela = catalogoJanelas::existente(QStringLiteral("TfoCadEmbalagem"));
    QVERIFY(janela && janela->isVisible());
    // Opened again, the same window comes back; once released, a new one is created.
    embalagens->trigger();
    QCOMPARE(criadas, 1);
    delete janela;
    embalagens->trigger();
    QCOMPARE(criadas, 2);
    delete catalogoJanelas::existente(QStringLiteral("TfoCadEmbalagem"));
    catalogoJanelas::registra(QStringLiteral("TfoCadEmbalagem"), {});
}

void TesteJanelasEmpresa::gravaCustoNaLista6()
{
    RoteiroTeste roteiro;
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    {
        Tabela produtos(QStringLiteral("ESTPROMA.DB"));
        produtos.abre();
        // Three products, each with its Lista6 and its UltimoCust. Only the second has a price,
        // 3.0, and its cost of 9.0 differs, so overwriting would show.
        const QList<QPair<QVariant, double>> linhas{{QVariant(), 12.5}, {QVariant(3.0), 9.0}, {QVariant(), 7.25}};
        int codigo = 0;
        for (const auto& [lista6, ultimo] : linhas) {
            produtos.insere();
            produtos.campo(QStringLiteral("Filial")) = 1;
            produtos.campo(QStringLiteral("Cod_Reduz")) = ++codigo;
            // A product without a price leaves the field untouched and so null. Writing 0 would
            // make it a price and the update would pass it by.
            if (lista6.isValid())
                produtos.campo(QStringLiteral("Lista6")) = lista6.toDouble();
            produtos.campo(QStringLiteral("UltimoCust")) = ultimo;
            produtos.grava();
        }
    }
    auto lista6 = [] {
        QList<QVariant> r;
        Consulta q(QStringLiteral("SELECT Lista6 FROM Estproma ORDER BY Cod_Reduz"));
        q.abre();
        // Null is kept as an invalid value and not read as 0, so the comparisons can tell an empty
        // price from a price of zero.
        for (q.primeiro(); !q.fim(); q.proximo())
            r << (q.campo(QStringLiteral("Lista6")).nulo() ? QVariant() : QVariant(q.campo(QStringLiteral("Lista6")).comoReal()));
        return r;
    };
    const QList<QVariant> antes = lista6();
    QAction* custo = pcp->entrada(QStringLiteral("Utilitarios"), QStringLiteral("Grava Custo na Lista 6"));

    // Answering "no" must leave the table as it was, and no closing message may follow the
    // question.
    roteiro.responde(Resposta::Nao);
    custo->trigger();
    QCOMPARE(roteiro.textos(), QStringList{"Confirma atualização ?"});
    QCOMPARE(lista6(), antes);

    // The script collects the texts of all dialogs so far. Without this the question from the
    // first attempt would be part of the next comparison.
    roteiro.limpa();
    roteiro.responde(Resposta::Sim).responde(Resposta::Ok);
    custo->trigger();
    QCOMPARE(roteiro.textos(), (QStringList{"Confirma atualização ?", "Processo de atualização finalizado"}));
    const QList<QVariant> depois = lista6();
    // Products 1 and 3 had no price and take their cost, 12.5 and 7.25. Product 2 keeps its 3.0.
    QCOMPARE(depois, (QList<QVariant>{12.5, 3.0, 7.25}));

    // Only empty prices are filled: a second run finds nothing to change.
    Consulta mudaCusto(QStringLiteral("UPDATE Estproma SET UltimoCust = 99"));
    mudaCusto.executa();
    roteiro.responde(Resposta::Sim).responde(Resposta::Ok);
    custo->trigger();
    // All costs are 99 by now, so any price written in this run would differ from the earlier
    // result.
    QCOMPARE(lista6(), depois);
}

void TesteJanelasEmpresa::gravaCustoNaLista6ComErroNaoDizFinalizado()
{
    RoteiroTeste roteiro;
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    // The product table is gone: the error reaches the program's error box, not the success text.
    {
        Tabela produtos(QStringLiteral("ESTPROMA.DB"));
        produtos.abre();
    }
    Sessao::global().conexao()->executa(QStringLiteral("DROP TABLE ") + Sessao::global().conexao()->tabelaSql(QStringLiteral("ESTPROMA")));
    roteiro.responde(Resposta::Sim);
    QAction* custo = pcp->entrada(QStringLiteral("Utilitarios"), QStringLiteral("Grava Custo na Lista 6"));
    bool falhou = false;
    // The action is triggered directly and not through the event loop, so the exception travels up
    // to this test, where it can be caught.
    try {
        custo->trigger();
    } catch (const std::exception&) {
        falhou = true;
    }
    QVERIFY(falhou);
    // Only the question may have been shown; the success text would be a second entry.
    QCOMPARE(roteiro.textos(), QStringList{"Confirma atualização ?"});
}

void TesteJanelasEmpresa::produtosAbreNaPaginaLista()
{
    RoteiroTeste roteiro;
    const QStringList paginas{"Lista", "Principal", "Secundário", "Estatísticos", "Lista de Preço", "Região Fiscal", "Tamanho"};
    catalogoJanelas::registra(QStringLiteral("TFoCadProduto"), [paginas] {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Cadastro de Produtos"));
        auto* abas = new QTabWidget(w);
        abas->setObjectName(QStringLiteral("PageControl1"));
        for (const QString& p : paginas)
            abas->addTab(new QWidget, p);
        // The window starts on the second page with all its pages visible, so a menu entry that
        // merely opened it would fail the check below.
        abas->setCurrentIndex(1);
        return w;
    });
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    QAction* produtos = pcp->entrada(QStringLiteral("Cadastros"), QStringLiteral("Produtos"));
    QVERIFY(produtos->isEnabled());
    // Returns the titles of the visible pages and that of the current one. It looks the window up
    // at each call and needs it to exist, so it is called only after the entry was triggered.
    auto visiveis = [] {
        auto* abas = catalogoJanelas::existente(QStringLiteral("TFoCadProduto"))->findChild<QTabWidget*>();
        QStringList r;
        for (int i = 0; i < abas->count(); ++i)
            if (abas->isTabVisible(i))
                r << abas->tabText(i);
        return qMakePair(r, abas->tabText(abas->currentIndex()));
    };
    produtos->trigger();
    QWidget* janela = catalogoJanelas::existente(QStringLiteral("TFoCadProduto"));
    QVERIFY(janela && janela->isVisible());
    QCOMPARE(visiveis(), qMakePair(QStringList{"Lista"}, QStringLiteral("Lista")));

    // A product was opened (the registry shows its pages); the menu brings the list page back.
    auto* abas = janela->findChild<QTabWidget*>();
    for (int i = 0; i < abas->count(); ++i)
        abas->setTabVisible(i, true);
    abas->setCurrentIndex(3);
    produtos->trigger();
    // The entry reuses the open window and resets its pages; it does not create a second one.
    QCOMPARE(catalogoJanelas::existente(QStringLiteral("TFoCadProduto")), janela);
    QCOMPARE(visiveis(), qMakePair(QStringList{"Lista"}, QStringLiteral("Lista")));
    delete janela;
    catalogoJanelas::registra(QStringLiteral("TFoCadProduto"), {});
}

void TesteJanelasEmpresa::baixaEstoquePedeSenha101()
{
    RoteiroTeste roteiro;
    catalogoJanelas::registra(QStringLiteral("TfoBaixaEstoqueMatPrima"), [] {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Baixa Estoque Materia Prima"));
        return w;
    });
    TMenuPcp* pcp = chegaAoMenuPrincipal();
    QVERIFY(pcp);
    // The password is added after the main menu is reached, because the company and its directory
    // Loja1 are only set up on the way there.
    inst_->acesso(inst_->diretorio(QStringLiteral("Loja1")), 101, QStringLiteral("baixa"), QStringLiteral("Baixa de estoque"));
    QAction* baixa = pcp->entrada(QStringLiteral("Utilitarios"), QStringLiteral("Baixa Estoque Materia Prima"));
    QVERIFY(baixa->isEnabled());

    roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
    baixa->trigger();
    QCOMPARE(roteiro.ultima().titulo, QStringLiteral("Entre com a senha 101"));
    // The password is asked before the window is created. After a cancel the catalogue must hold
    // no window at all, not even a hidden one.
    QVERIFY(!catalogoJanelas::existente(QStringLiteral("TfoBaixaEstoqueMatPrima")));

    roteiro.respondeModal([](QDialog& d) {
        // Given as "baixa" above and typed as "BAIXA": for this password letter case does not
        // matter, unlike the company password in senhaDaEmpresa().
        d.findChild<QLineEdit*>(QStringLiteral("EdSenha"))->setText(QStringLiteral("BAIXA"));
        return Resposta::Ok;
    });
    baixa->trigger();
    QWidget* janela = catalogoJanelas::existente(QStringLiteral("TfoBaixaEstoqueMatPrima"));
    QVERIFY(janela && janela->isVisible());
    delete janela;
    catalogoJanelas::registra(QStringLiteral("TfoBaixaEstoqueMatPrima"), {});
}

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    // Created before the test object and so destroyed after it, as the widgets the tests open need
    // a living application.
    QApplication app(argc, argv);
    TesteJanelasEmpresa t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_janelas_empresa.moc"

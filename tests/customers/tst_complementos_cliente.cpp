// A customer's e-mail addresses and further addresses: the next numbers, the customer-kind copy
// into the registry row, the windows driven as a user would, the colour list of the measurements,
// and the commands.
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "customers/ComplementosCliente.h"
#include "customers/janelas/TFoCadEmailsClifor.h"
#include "customers/janelas/TfoCadEnderecos.h"
#include "customers/janelas/TFoCadastroCliFor_MedidasConfec.h"
#include "customers/TalaoMedidas.h"
#include "toolkit/MemoDados.h"
#include "toolkit/CaixaMarcacaoDados.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/TFoSelecaoMultipla.h"
#include "toolkit/ModeloGrade.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// The table is opened anew on each call, so the answer comes from the database and not from a
// window's buffer. The key is branch 1 plus the customer. The marker text keeps a customer that is
// not there apart from one whose e-mail is empty.
QString emailDoCliente(qint64 cliente)
{
    Tabela t(QStringLiteral("CLIFOR"));
    t.abre();
    return t.procuraChave({1, cliente}) ? t.campo(QStringLiteral("E_Mail")).comoTexto() : QStringLiteral("<sem cliente>");
}

// Gives one "Ordem:Tipo" string per e-mail row of the customer, so "5:2" is Ordem 5 with Tipo 2.
// Only Cliente is compared, not Filial, and the strings come in the order in which the table is
// walked, which the list comparisons below depend on.
QStringList ordens(qint64 cliente)
{
    Tabela t(QStringLiteral("NFE_EMAIL_CLIENTES"));
    t.abre();
    QStringList r;
    for (t.primeiro(); !t.fim(); t.proximo())
        if (t.campo(QStringLiteral("Cliente")).comoInteiroLongo() == cliente)
            r << t.campo(QStringLiteral("Ordem")).comoTexto() + QLatin1Char(':') + t.campo(QStringLiteral("Tipo")).comoTexto();
    return r;
}

// The windows show one page at a time by hiding the other tabs. Comparing the whole list of
// visible titles therefore proves both that the right page is up and that the others are hidden.
QStringList visiveis(QTabWidget* p)
{
    QStringList r;
    for (int i = 0; i < p->count(); ++i)
        if (p->isTabVisible(i))
            r << p->tabText(i);
    return r;
}

}  // namespace

// The installation is made once and shared by the tests, while the company and its rows are set up
// again before each one. QTest runs the private slots in the order declared and feeds a test from
// the slot with the same name plus "_data".
class TesteComplementosCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Folder of the company made for the running test. It is replaced in init(), so nothing should
    // keep it from one test to the next.
    QString dir_;

private slots:
    // QTest calls this once, ahead of the first init(), which already needs inst_.
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    // Runs before each test and before each data row of a test. The registry it leaves is what the
    // tests count on: 10 without an e-mail, 20 with one, 30 of kind F, and 40 in branch 2, which
    // work on branch 1 must not reach. The tests also expect to find no e-mail, address or
    // measurement rows from an earlier one.
    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Sistema"}, {1, 10, QStringLiteral("ZECA"), QStringLiteral("C")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Sistema", "E_Mail"},
                    {1, 20, QStringLiteral("ANA"), QStringLiteral("C"), QStringLiteral("ana@velho.com")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Sistema"}, {1, 30, QStringLiteral("FORNECEDORA"), QStringLiteral("F")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {2, 40, QStringLiteral("OUTRA FILIAL")});
    }

    void proximosNumeros()
    {
        Conexao& c = *Sessao::global().conexao();
        // With no rows for the customer the numbering starts at 1.
        QCOMPARE(clientes::proximaOrdemEmail(c, 1, 10), 1);
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Tipo"}, {1, 10, 1, QStringLiteral("1")});
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Tipo"}, {1, 10, 5, QStringLiteral("1")});
        // A higher number under another customer, which must not count. For customer 10 the
        // highest is 5, so the next is 5 + 1 = 6 and not 10.
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Tipo"}, {1, 20, 9, QStringLiteral("1")});
        QCOMPARE(clientes::proximaOrdemEmail(c, 1, 10), 6);  // free numbers below are not reused
        QCOMPARE(clientes::proximoCodigoEndereco(c, 1, 10), 1);
        insereLinha("ENDERECO", {"Filial", "Cod_Clifor", "Codigo"}, {1, 10, 1});
        insereLinha("ENDERECO", {"Filial", "Cod_Clifor", "Codigo"}, {1, 10, 2});
        // Same customer code in branch 2. If the branch were ignored the next code would be 8
        // instead of 3.
        insereLinha("ENDERECO", {"Filial", "Cod_Clifor", "Codigo"}, {2, 10, 7});
        QCOMPARE(clientes::proximoCodigoEndereco(c, 1, 10), 3);
        // Names go through tabelaSql and ident so that they are written as the connection needs
        // them. Of the codes 1 and 2 in branch 1 only 1 is left, so the next is 1 + 1 = 2.
        c.executa(QStringLiteral("DELETE FROM %1 WHERE %2 = 2").arg(c.tabelaSql(QStringLiteral("ENDERECO")), c.ident(QStringLiteral("Codigo"))));
        QCOMPARE(clientes::proximoCodigoEndereco(c, 1, 10), 2);  // the highest, once deleted, is given again
    }

    void cores_data()
    {
        QTest::addColumn<QString>("cores");
        QTest::addColumn<QString>("cor");
        QTest::addColumn<QString>("resta");
        // Both the repeated entry and the one with blanks around it go, so entries are compared
        // trimmed and removal does not stop at the first match.
        QTest::newRow("todas as iguais") << "AZUL\nPRETO\nAZUL\n AZUL " << "AZUL" << "PRETO";
        // Here the blanks are in the colour asked for. Only the exact "AZUL" in the middle goes;
        // the other two stay in their order, with a single line break between them.
        QTest::newRow("caixa diferente fica") << "Azul\nAZUL\nazul" << " AZUL " << "Azul\nazul";
        QTest::newRow("ausente") << "AZUL" << "VERDE" << "AZUL";
    }

    // removeCor hands back the new list and works on plain text, so these cases need no window or
    // table.
    void cores()
    {
        QFETCH(QString, cores);
        QFETCH(QString, cor);
        QFETCH(QString, resta);
        QCOMPARE(clientes::removeCor(cores, cor), resta);
    }

    void adicionaCor()
    {
        // The first colour goes in trimmed and without a line break before it. A later one is
        // joined by a single line break, with none at the end.
        QCOMPARE(clientes::adicionaCor(QString(), QStringLiteral(" AZUL ")), QStringLiteral("AZUL"));
        QCOMPARE(clientes::adicionaCor(QStringLiteral("AZUL"), QStringLiteral("PRETO")), QStringLiteral("AZUL\nPRETO"));
    }

    // The e-mail window: include with the next Ordem, no kind refused, a customer-kind address
    // filling the registry's empty e-mail only, alteration and delete.
    void janelaEmails()
    {
        // The window receives a pointer to this table and works on the row it stands on. The table
        // must be on the customer before the window is built, and must outlive it.
        Tabela clifor(QStringLiteral("CLIFOR"));
        clifor.abre();
        QVERIFY(clifor.procuraChave({1, 10}));
        // Ordem 5 on a customer with no lower numbers makes the next one 6, which a plain count of
        // rows would give as 2.
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Tipo", "Email"},
                    {1, 10, 5, QStringLiteral("2"), QStringLiteral("vendas@zeca.com")});
        // A row of another customer; if the window did not filter, the grid would show two rows.
        insereLinha("NFE_EMAIL_CLIENTES", {"Filial", "Cliente", "Ordem", "Tipo"}, {1, 20, 1, QStringLiteral("1")});
        // Message boxes are answered from a script. The answer has to be queued before the click
        // that opens the box, because the box is handled inside that click, and the texts shown
        // are kept for the checks.
        RoteiroTeste roteiro;
        TFoCadEmailsClifor j(&clifor);
        j.show();
        QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro de Emails de Clientes e Fornecedores :"));
        QCOMPARE(j.size(), QSize(801, 348));
        QCOMPARE(visiveis(j.paginas), QStringList{"Consulta"});
        QCOMPARE(j.grdEmails->modelo().rowCount(), 1);  // this customer's rows only
        QVERIFY(!j.edNome->isEnabled());

        j.btIncluir->click();
        QCOMPARE(visiveis(j.paginas), QStringList{"Cadastro"});
        QCOMPARE(j.maiorOrdem(), 5);
        QCOMPARE(j.edOrdem->text(), QStringLiteral("6"));
        QCOMPARE(j.edCliente->text(), QStringLiteral("10"));
        QVERIFY(!j.edCliente->isEnabled());
        // Focus can only be relied on in an active window, and some platforms never activate a
        // test window, so an inactive one passes.
        QVERIFY(j.cbTipo->hasFocus() || !j.isActiveWindow());
        QTest::keyClicks(j.edEmail, QStringLiteral("zeca@zeca.com"));
        roteiro.responde(Resposta::Ok);
        j.btGravar->click();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("Selecione o tipo de cadastro..."));
        // The refused record was not written, and the page stays on "Cadastro", so the typed
        // address can still be saved once a kind is chosen.
        QCOMPARE(ordens(10), QStringList{"5:2"});
        QCOMPARE(visiveis(j.paginas), QStringList{"Cadastro"});

        j.cbTipo->setCurrentIndex(0);
        // Qt sends activated() only when a user picks an item, not for setCurrentIndex(), so the
        // test sends it itself.
        emit j.cbTipo->activated(0);
        roteiro.responde(Resposta::Ok);
        j.btGravar->click();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("O email também foi adicionado ao cadastro do cliente!!!"));
        QCOMPARE(ordens(10), (QStringList{"5:2", "6:0"}));
        // Customer 10 had no e-mail in the registry, so the address of kind 0 is copied there as
        // well as into its own row "6:0".
        QCOMPARE(emailDoCliente(10), QStringLiteral("zeca@zeca.com"));
        QCOMPARE(visiveis(j.paginas), QStringList{"Consulta"});

        // A second customer-kind address leaves the registry's alone, without a message.
        const int caixas = roteiro.caixas().size();
        j.btIncluir->click();
        j.cbTipo->setCurrentIndex(0);
        emit j.cbTipo->activated(0);
        QTest::keyClicks(j.edEmail, QStringLiteral("outro@zeca.com"));
        j.btGravar->click();
        // No answer was queued for this save, and the number of boxes must not have grown. The
        // address itself is still stored, as "7:0".
        QCOMPARE(roteiro.caixas().size(), caixas);
        QCOMPARE(emailDoCliente(10), QStringLiteral("zeca@zeca.com"));
        QCOMPARE(ordens(10), (QStringList{"5:2", "6:0", "7:0"}));

        // Deleting asks first; with "Sim" the three rows become two.
        roteiro.responde(Resposta::Sim);
        j.btExcluir->click();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("Confirma exclusao do registro"));
        QCOMPARE(ordens(10).size(), 2);
        j.btFechar->click();
    }

    // Two separate reasons not to copy: the registry already holds an address, or the new one is
    // too long for it.
    void emailNaoCopiado_data()
    {
        QTest::addColumn<qint64>("cliente");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("fica");
        // The cast is needed because QTest wants the exact type declared for the column, and a
        // plain 20 would be an int.
        QTest::newRow("cliente já tem e-mail") << qint64(20) << "novo@ana.com" << "ana@velho.com";
        // 61 characters are refused outright rather than cut. The expected empty text also proves
        // that the customer was found, since emailDoCliente gives a marker otherwise.
        QTest::newRow("longo demais para o cadastro") << qint64(10) << QString(61, QLatin1Char('a')) << "";
    }

    void emailNaoCopiado()
    {
        QFETCH(qint64, cliente);
        QFETCH(QString, email);
        QFETCH(QString, fica);
        // The false result alone is not enough; the stored e-mail is read back to show that
        // nothing was written.
        QVERIFY(!clientes::copiaEmailParaCliente(Sessao::global().conexao(), 1, cliente, email));
        QCOMPARE(emailDoCliente(cliente), fica);
    }

    // The address window in mode 1: the list by code on the registry's customer, suppliers listed,
    // an address included with the next code, a non-number refused.
    void janelaEnderecos()
    {
        // The only address has code 4, so an inclusion for this customer must get 5.
        insereLinha("ENDERECO", {"Filial", "Cod_Clifor", "Codigo", "Endereco"}, {1, 30, 4, QStringLiteral("RUA A")});
        RoteiroTeste roteiro;
        TfoCadEnderecos j;
        j.defineModo1(30);
        j.show();
        // show() only asks for the window; the test waits until it is really displayed before
        // driving its fields and focus.
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro de Endereços"));
        QCOMPARE(j.ordemLista(), TfoCadEnderecos::OrdemLista::Codigo);
        QCOMPARE(j.edCodigo->text(), QStringLiteral("30"));
        QCOMPARE(j.TClientes->campo(QStringLiteral("NOME")).comoTexto(), QStringLiteral("FORNECEDORA"));
        // Codes 10, 20 and 30. Code 40 belongs to branch 2 and stays out.
        QCOMPARE(j.grdClientes->modelo().rowCount(), 3);  // customers and the supplier of branch 1

        // Setting the text triggers the check at once, so the answer to its message must already
        // be queued.
        roteiro.responde(Resposta::Ok);
        j.edCodigo->setText(QStringLiteral("2x"));
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("'2x' não é um número inteiro válido."));
        // After the refused text the list stays on the row it was on.
        QCOMPARE(j.TClientes->campo(QStringLiteral("Cod_Clifor")).comoInteiro(), 30);

        j.btOK->click();
        QCOMPARE(visiveis(j.paginas), QStringList{"Endereços"});
        QCOMPARE(j.grdEnderecos->modelo().rowCount(), 1);
        QVERIFY(!j.gbEditores->isEnabled());
        j.btIncluir->click();
        QVERIFY(j.gbEditores->isEnabled());
        // During an inclusion the editors open and the grid is locked, so the user cannot move to
        // another row halfway. Saving turns the editors off again.
        QVERIFY(!j.grdEnderecos->isEnabled());
        QCOMPARE(j.TEnderecos->campo(QStringLiteral("Codigo")).comoInteiro(), 5);
        QTest::keyClicks(j.edEndereco, QStringLiteral("OBRA NOVA"));
        j.btGravar->click();
        QVERIFY(!j.gbEditores->isEnabled());
        QCOMPARE(j.grdEnderecos->modelo().rowCount(), 2);

        // The popup copies the address into another company's table, asking which one every time.
        const QString outra = inst_->diretorio(QStringLiteral("Loja2"));
        // The copy needs two registered companies: 1 is the folder under test, 2 the one that
        // receives the address.
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->empresa(teste::EmpresaTeste(2, QStringLiteral("Loja2"), outra));
        // A table on the second company's own folder, so the result is checked apart from what the
        // window shows.
        std::unique_ptr<Tabela> destino = inst_->tabela(outra, QStringLiteral("ENDERECO"));
        // Goes back to code 4, "RUA A", since the row just included is code 5 and the check below
        // looks for 4.
        j.TEnderecos->primeiro();
        // Runs when the selection dialog opens. The cast to a reference throws if another kind of
        // dialog appears, so a wrong window cannot pass unnoticed.
        roteiro.respondeModal([](QDialog& d) {
            auto& s = dynamic_cast<TFoSelecaoMultipla&>(d);
            ModeloGrade& m = s.DbgLista->modelo();
            // The company is looked for by its code and not by a fixed row, so the order of the
            // list does not matter.
            for (int i = 0; i < m.rowCount(); ++i)
                if (m.valor(i, QStringLiteral("Codigo")).toString() == QLatin1String("2")) {
                    s.DbgLista->setCurrentIndex(m.index(i, 1));
                    QTest::mouseClick(s.BtnSel, Qt::LeftButton);
                }
            // BtnSel and Btn_sel are two different buttons: the first is pressed on the row found,
            // the second once at the end, before the dialog's result is read.
            QTest::mouseClick(s.Btn_sel, Qt::LeftButton);
            return respostaModal(s.result());
        });
        j.acClonar->trigger();
        // Nothing left in the script proves that the dialog really opened; without this an action
        // that did nothing would go on to the next step.
        QCOMPARE(roteiro.pendentes(), 0);
        // Asked again the next time, though a company was chosen: here the user gives up.
        roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
        roteiro.responde(Resposta::Ok);  // "Você deve selecionar ao menos um registro !"
        j.acClonar->trigger();
        // Both answers were used, the dialog's and the message's, so the company was asked for
        // again and not remembered.
        QCOMPARE(roteiro.pendentes(), 0);
        // The table was opened before the copy, so it is reopened to read the rows written since.
        // Branch, customer and code are the same in the destination.
        destino->fecha();
        destino->abre();
        QVERIFY(destino->procuraChave({1, 30, 4}));
        QCOMPARE(destino->campo(QStringLiteral("Endereco")).comoTexto(), QStringLiteral("RUA A"));

        j.btVoltar->click();
        QCOMPARE(visiveis(j.paginas), QStringList{"Clientes"});
        // Entering the name field is what changes the list from code order to name order; the
        // search that follows depends on it.
        j.edNome->setFocus();
        QCOMPARE(j.ordemLista(), TfoCadEnderecos::OrdemLista::Nome);
        // Two small letters are enough to reach "ANA".
        QTest::keyClicks(j.edNome, QStringLiteral("an"));
        QCOMPARE(j.TClientes->campo(QStringLiteral("NOME")).comoTexto(), QStringLiteral("ANA"));
        j.btFechar->click();
    }

    // The measurement window edits from the start: a customer without rows gets a new one, and
    // "Cancelar" leaves none; colours "+" and "-"; "Gravar" writes and closes.
    void janelaMedidas()
    {
        Tabela clifor(QStringLiteral("CLIFOR"));
        clifor.abre();
        QVERIFY(clifor.procuraChave({1, 10}));
        // Counts the stored rows with SQL on the connection and not through the window's table, so
        // a row still being inserted and not yet written is not mistaken for a saved one.
        const auto linhas = [] {
            return Sessao::global().conexao()->valorUnico(QStringLiteral("SELECT COUNT(*) FROM ")
                                                          + Sessao::global().conexao()->tabelaSql(QStringLiteral("CLIFOR_MEDIDASCONFEC")))
                .toInt();
        };
        // The only colour on file, so index 0 of the window's colour list is "AZUL".
        insereLinha("CORES", {"Codigo", "Descricao"}, {1, QStringLiteral("AZUL")});
        RoteiroTeste roteiro;
        {
            TFoCadastroCliFor_MedidasConfec j(&clifor);
            QCOMPARE(j.windowTitle(), QStringLiteral("Norvex - Cadastro de Medidas P/ Confecção :"));
            QCOMPARE(j.TMedidas->estado(), ConjuntoDados::Estado::Inserindo);
            // The block ends right after this, so the window is destroyed before the rows are
            // counted and a late write on closing would show.
            j.btCancelar->click();
        }
        QCOMPARE(linhas(), 0);
        {
            TFoCadastroCliFor_MedidasConfec j(&clifor);
            j.show();
            j.cbCores->setEditText(QStringLiteral("  "));
            j.btMenosCor->click();  // no colour: nothing changes
            QCOMPARE(j.TMedidas->campo(QStringLiteral("Cores")).comoTexto(), QString());
            j.cbCores->setCurrentIndex(0);
            j.btMaisCor->click();
            // Pressed twice on purpose: the same colour may be in the list more than once, and a
            // single "-" must later take out both.
            j.btMaisCor->click();
            j.cbCores->setEditText(QStringLiteral("azul"));
            j.btMenosCor->click();  // case counts: nothing goes
            QCOMPARE(j.TMedidas->campo(QStringLiteral("Cores")).comoTexto(), QStringLiteral("AZUL\nAZUL"));
            // The blank in front is trimmed before comparing, so this matches where "azul" did
            // not.
            j.cbCores->setEditText(QStringLiteral(" AZUL"));
            j.btMenosCor->click();
            QCOMPARE(j.TMedidas->campo(QStringLiteral("Cores")).comoTexto(), QString());
            // Typed with a decimal comma, as the user would, and read back below as the number
            // 98.5.
            QTest::keyClicks(j.editores.value(QStringLiteral("Jqt_Peito")), QStringLiteral("98,5"));
            // The caption and the field have opposite senses: one click on "Embarque a Pagar" in
            // the new row is stored as "N" in EmbarquePago.
            j.marcas.value(QStringLiteral("Embarque a Pagar"))->click();
            j.btGravar->click();
        }
        QCOMPARE(linhas(), 1);
        Tabela medidas(QStringLiteral("CLIFOR_MEDIDASCONFEC"));
        medidas.abre();
        QCOMPARE(medidas.campo(QStringLiteral("Cod_clifor")).comoInteiro(), 10);
        QCOMPARE(medidas.campo(QStringLiteral("Jqt_Peito")).comoReal(), 98.5);
        QCOMPARE(medidas.campo(QStringLiteral("EmbarquePago")).comoTexto(), QStringLiteral("N"));

        // Moving to another row writes the row left and edits the one reached.
        insereLinha("CLIFOR_MEDIDASCONFEC", {"Filial", "Cod_clifor", "Numero"}, {1, 10, 2});
        {
            TFoCadastroCliFor_MedidasConfec j(&clifor);
            j.show();
            QCOMPARE(j.grdMedidas->modelo().rowCount(), 2);
            QTest::keyClicks(j.editores.value(QStringLiteral("Jqt_Barriga")), QStringLiteral("80"));
            // No save button is pressed here. Changing the current row in the grid is what writes
            // the 80 typed in the first row, and the second is then already in edit state.
            j.grdMedidas->setCurrentIndex(j.grdMedidas->modelo().index(1, 0));
            QCOMPARE(j.TMedidas->campo(QStringLiteral("Numero")).comoInteiro(), 2);
            QCOMPARE(j.TMedidas->estado(), ConjuntoDados::Estado::Editando);
            // Cancelling now drops only what is pending on the second row; the first was written
            // on the move, so its 80 must survive.
            j.btCancelar->click();
        }
        medidas.fecha();
        medidas.abre();
        QCOMPARE(medidas.campo(QStringLiteral("Jqt_Barriga")).comoReal(), 80.0);
    }

    // Three rows print three pages with their texts; a missing picture leaves only its place.
    void talaoPdf()
    {
        // The text of the PDF can only be read back with this outside tool, so the test is skipped
        // where it is not installed.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente (poppler-utils)");
        insereLinha("VENDEDOR", {"Filial", "Cod_Vende", "NOME_VENDE"}, {1, 7, QStringLiteral("RITA")});
        // Jqt_Peito becomes 91, 92 and 93, so each page has its own number to look for; the first
        // prints as "91,00".
        for (int i = 1; i <= 3; ++i)
            insereLinha("CLIFOR_MEDIDASCONFEC",
                        {"Filial", "Cod_clifor", "Numero", "Jqt_Referencia", "Jqt_Peito", "Jqt_GolaStrech", "Embarque_Vendedor",
                         "Cores"},
                        {1, 10, i, QStringLiteral("REF%1").arg(i), 90.0 + i, QStringLiteral("S"), 7, QStringLiteral("PRETO")});
        const QList<clientes::TalaoMedidas> t = clientes::leTaloes(*Sessao::global().conexao(), 1, 10, clientes::Peca::Jaqueta);
        QCOMPARE(t.size(), 3);
        // The row stores only the code 7; the name comes from VENDEDOR.
        QCOMPARE(t.at(0).vendedor, QStringLiteral("7 - RITA"));
        QCOMPARE(t.at(2).referencia, QStringLiteral("REF3"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("talao.pdf"));
        // The picture's path is given but no file exists there yet, so this first PDF must come
        // out complete and without images.
        clientes::gravaPdfTaloes(pdf, t, clientes::Peca::Jaqueta, dir.filePath(QStringLiteral("ImgJqt_Med_Clifor.jpg")));
        QProcess p;
        // The last "-" sends the text to standard output, so no second file is needed.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        // The layout option pads with blanks and line breaks; simplified() reduces these to single
        // blanks so that the phrases below can be found.
        const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        // The heading appears once per sheet, so three times means three pages.
        QCOMPARE(texto.count(QStringLiteral("Couro Corte")), 3);
        QVERIFY(texto.contains(QStringLiteral("Ref : REF2")));
        QVERIFY(texto.contains(QStringLiteral("91,00")));
        QVERIFY(texto.contains(QStringLiteral("Couro Corte")));
        QVERIFY(texto.contains(QStringLiteral("Revisão")));
        QVERIFY(texto.contains(QStringLiteral("Cliente : 10 - ZECA")));
        // Jqt_GolaStrech was stored as "S" and is printed as a word.
        QVERIFY(texto.contains(QStringLiteral("Sim")));
        // With the picture in place every page carries it.
        QImage figura(40, 40, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        // Saved under the same path the first PDF was given, so the file's presence is the only
        // difference between the two.
        QVERIFY(figura.save(dir.filePath(QStringLiteral("ImgJqt_Med_Clifor.jpg"))));
        const QString comFigura = dir.filePath(QStringLiteral("com.pdf"));
        clientes::gravaPdfTaloes(comFigura, t, clientes::Peca::Jaqueta, dir.filePath(QStringLiteral("ImgJqt_Med_Clifor.jpg")));
        // With no images only the heading remains and 2 - 2 = 0. If the tool printed nothing the
        // result would be -2, so a failed run cannot pass for a PDF without pictures.
        const auto imagens = [](const QString& arquivo) {
            const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
            QProcess lista;
            lista.start(pdfimages, {QStringLiteral("-list"), arquivo});
            lista.waitForFinished(30000);
            // Two heading lines, then one line per image.
            return int(QString::fromUtf8(lista.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
        };
        QCOMPARE(imagens(comFigura), 3);
        QCOMPARE(imagens(pdf), 0);
        // No rows: nothing to print.
        QVERIFY(clientes::leTaloes(*Sessao::global().conexao(), 1, 20, clientes::Peca::Calca).isEmpty());
    }

    void linhaDeComando()
    {
        // The commands choose the company by number, so the test's folder is registered as company
        // 1 first.
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // The commands run in a process of their own, so this one closes its connections before
        // each group of runs and attaches the folder again when it needs to read or insert.
        Sessao::global().fechaTudo();
        // Puts the installation and company options in front of the arguments that change from one
        // run to the next.
        const auto roda = [&](const QStringList& args) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1")}
                                         + args);
        };
        teste::ExecucaoCli e = roda({"cliente-email", "--cliente", "10", "--tipo", "0", "--nome", "Zeca", "--email", "z@z.com"});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // The Ordem given to the new row is all that goes to standard output; the message about
        // the registry goes to the error output.
        QCOMPARE(e.saida.trimmed(), QStringLiteral("1"));
        QVERIFY(e.erro.contains(QStringLiteral("O email também foi adicionado ao cadastro do cliente!!!")));
        // Without --tipo the command is refused with the same message as the window.
        e = roda({"cliente-email", "--cliente", "10", "--nome", "Zeca", "--email", "y@z.com"});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(QStringLiteral("Selecione o tipo de cadastro...")));
        e = roda({"cliente-email", "--cliente", "10", "--tipo", "3", "--email", "c@z.com"});
        // The refused run used up no number: after 1 comes 2.
        QCOMPARE(e.saida.trimmed(), QStringLiteral("2"));
        e = roda({"cliente-endereco", "--cliente", "30", "--endereco", "RUA B", "--numero", "12", "--uf", "RS"});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("1"));
        // Customer 40 exists, but in branch 2, so the address is refused.
        e = roda({"cliente-endereco", "--cliente", "40", "--endereco", "RUA C"});  // another branch's
        QCOMPARE(e.codigo, 1);
        Sessao::global().fechaTudo();
        // Attaches the company's folder again; the helpers below read through the session of this
        // process.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(emailDoCliente(10), QStringLiteral("z@z.com"));
        // Kind 3 is stored in its own row but does not reach the registry, which still has the
        // address of the first run.
        QCOMPARE(ordens(10), (QStringList{"1:0", "2:3"}));
        Sessao::global().fechaTudo();
        const QString pdf = QDir(QFileInfo(inst_->raiz()).path()).filePath(QStringLiteral("medidas.pdf"));
        // A customer without measurements is an error here, with exit code 1, and not an empty
        // PDF.
        e = roda({"ficha-medidas", "--cliente", "20", "--peca", "calca", "--saida", pdf});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(QStringLiteral("Nenhuma medida cadastrada para o cliente.")));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        insereLinha("CLIFOR_MEDIDASCONFEC", {"Filial", "Cod_clifor", "Calca_Cintura"}, {1, 20, 80.0});
        // The row just inserted is left to the command, so the session is closed again before it
        // runs.
        Sessao::global().fechaTudo();
        e = roda({"ficha-medidas", "--cliente", "20", "--peca", "calca", "--saida", pdf});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a PDF not
        // written and an empty one.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget is built. The value returned by qExec
    // becomes the exit code, and it is 0 only if no test failed.
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteComplementosCliente t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_complementos_cliente.moc"

// The service orders window, driven as a user would, over a company of a test installation.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/Consulta.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "formulas/janelas/TfoMovOrdemServico.h"
#include "toolkit/AplicacaoZenta.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zenta;

namespace {

// Sends real keystrokes instead of calling setText, which does not emit textEdited, so the window
// reacts as it does to a user. The old text is selected and erased first, or the new one would be
// added to it.
void digita(QLineEdit* edit, const QString& texto)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
}

// setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so the
// signal is sent by hand. When the text is not found, QVERIFY2 leaves only this helper: the
// failure is recorded, but the calling test goes on.
void escolhe(ComboPesquisaDados* combo, const QString& texto)
{
    const int i = combo->findText(texto, Qt::MatchStartsWith);
    QVERIFY2(i >= 0, qPrintable(texto));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

}  // namespace

// Every test starts from the orders that init() inserts and drives a window of its own. Results
// are checked twice where it matters: in the window's grid, and in the tables through separate
// queries, so a change that stays on screen without being saved is noticed.
class TesteOrdemServico : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;

    std::shared_ptr<Conexao> conexao() { return Sessao::global().conexao(); }

    void linha(const char* tabela, const QStringList& campos, const QVariantList& valores)
    {
        teste::insereLinha(tabela, campos, valores);
    }

    // Customer, programme and date are the same for all orders; the tests tell them apart by
    // number, item, sales order and product. Programme 5 is what alterarGravaOPrograma replaces.
    void ordem(int filial, int numero, int item, int pedido, int produto)
    {
        linha("OS", {"Filial", "NumOrdServ", "Item", "Pedido", "Cod_Clifor", "Cod_Reduz", "Num_Progr", "DT_PRODUCA"},
              {filial, numero, item, pedido, 10, produto, 5, QDate(2026, 12, 1)});
    }

    // A component is stored under the order number without an item, so the items of one number
    // share their components.
    void componente(int filial, int numero, int ordComp, int produto)
    {
        linha("OSI", {"Filial", "NumOrdServ", "OrdComp", "Componente", "QUANTIDADE"}, {filial, numero, ordComp, produto, 1.5});
    }

    // "NumOrdServ/Item" of each OS row of a branch, or of each OSI row as "NumOrdServ/OrdComp".
    QStringList chaves(const char* tabela, int filial, const char* segundo)
    {
        // Table and column names cannot be query parameters, so they are put into the text; the
        // two-argument arg() fills both places of %1 at once. The sort is by number and then by
        // second key, which lets callers compare with a fixed list.
        Consulta q(QStringLiteral("SELECT NumOrdServ, %1 FROM \"%2.DB\" WHERE Filial = :F ORDER BY NumOrdServ, %1")
                       .arg(QLatin1String(segundo), QLatin1String(tabela)));
        q.defineParametro(QStringLiteral("F"), filial);
        q.abre();
        QStringList r;
        for (q.primeiro(); !q.fim(); q.proximo())
            r << QStringLiteral("%1/%2").arg(q.campo(0).comoInteiro()).arg(q.campo(1).comoInteiro());
        return r;
    }

    // Reads the first row that meets the condition. With no such row it returns an invalid
    // QVariant, whose toInt() is 0, so an expected value of 0 would not prove that the row exists.
    QVariant valor(const char* tabela, const char* campo, const QString& condicao)
    {
        Consulta q(QStringLiteral("SELECT %1 FROM \"%2.DB\" WHERE %3").arg(QLatin1String(campo), QLatin1String(tabela), condicao));
        q.abre();
        return q.vazio() ? QVariant() : q.campo(0).valor();
    }

    static QStringList coluna(TfoMovOrdemServico& j, const QString& campo)
    {
        ModeloGrade& m = j.DBGrid1->modelo();
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.valor(i, campo).toString();
        return r;
    }

    // Puts the list on an order and presses Alterar.
    static void altera(TfoMovOrdemServico& j, int numero, int item)
    {
        ModeloGrade& m = j.DBGrid1->modelo();
        // If the order is not in the grid the current row stays where it was, and the two
        // comparisons below catch it before Alterar is pressed on the wrong order. They also
        // confirm that QOS follows the grid.
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.valor(i, QStringLiteral("NumOrdServ")).toInt() == numero && m.valor(i, QStringLiteral("Item")).toInt() == item)
                j.DBGrid1->setCurrentIndex(m.index(i, 0));
        QCOMPARE(j.QOS->campo(QStringLiteral("NumOrdServ")).comoInteiro(), numero);
        QCOMPARE(j.QOS->campo(QStringLiteral("Item")).comoInteiro(), item);
        j.btAlterar->click();
    }

    // Being in the list means that its tab is the only one visible, so the user cannot reach the
    // order's pages without opening an order.
    static bool naLista(TfoMovOrdemServico& j)
    {
        return j.PageControl1->isTabVisible(0) && !j.PageControl1->isTabVisible(1) && !j.PageControl1->isTabVisible(2)
            && j.PageControl1->currentWidget() == j.TabLista;
    }

    // The reverse state: the list is hidden while an order is open, which keeps the user from
    // changing rows in the middle of an edit.
    static bool naOrdem(TfoMovOrdemServico& j)
    {
        return !j.PageControl1->isTabVisible(0) && j.PageControl1->isTabVisible(1) && j.PageControl1->isTabVisible(2)
            && j.PageControl1->currentWidget() == j.TabOrdem;
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        inst_->empresaComFilialUm();
        for (int filial : {1, 2})
            linha("CLIFOR", {"Filial", "Cod_Clifor", "Nome"}, {filial, 10, QStringLiteral("CLIENTE DEZ %1").arg(filial)});
        for (int p : {1001, 1002, 2001})
            linha("ESTPROMA", {"Filial", "Cod_Reduz", "Nome1"}, {1, p, QStringLiteral("PRODUTO %1").arg(p)});
        // Branch 2 repeats product 1001 under another name and, below, order 300 with a component,
        // so a query or deletion that forgets the branch gives a visibly wrong result.
        linha("ESTPROMA", {"Filial", "Cod_Reduz", "Nome1"}, {2, 1001, QStringLiteral("OUTRA FILIAL")});
        linha("APLICA", {"Cod_Aplica", "DESC_APLIC"}, {3, QStringLiteral("PINTURA")});
        // The sales orders run against the order numbers: 200 has 10, 300 has 20 and 100 has 30.
        // The two ways of sorting thus give different lists, 100, 200, 300, 300 and 200, 300, 300,
        // 100.
        ordem(1, 300, 1, 20, 1001);
        ordem(1, 300, 2, 20, 1002);
        ordem(1, 100, 1, 30, 1001);
        ordem(1, 200, 1, 10, 1002);
        ordem(2, 300, 1, 20, 1001);
        componente(1, 300, 1, 2001);
        componente(1, 300, 2, 1002);
        componente(1, 100, 1, 2001);
        componente(2, 300, 1, 2001);
    }

    // Installation 95 lists and searches by order number; the others by sales order and item.
    void listaEPesquisaPelaInstalacao_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("achada");  // NumOrdServ/Item of the row the search lands on
        // The same key "3" lands on different rows: by service order it matches 300, by sales
        // order it matches 30, which belongs to order 100. In the last row "2" matches sales order
        // 20, shared by two items, and the first item is taken.
        QTest::newRow("por ordem de serviço (95)")
            << 95 << "O.Serv." << QStringList{"100", "200", "300", "300"} << "3" << "300/1";
        QTest::newRow("por pedido") << 0 << "Pedido" << QStringList{"200", "300", "300", "100"} << "3" << "100/1";
        QTest::newRow("pedido pelo começo do número") << 0 << "Pedido" << QStringList{"200", "300", "300", "100"} << "2"
                                                      << "300/1";
    }

    void listaEPesquisaPelaInstalacao()
    {
        QFETCH(int, modelo);
        QFETCH(QString, rotulo);
        QFETCH(QStringList, numeros);
        QFETCH(QString, digitado);
        QFETCH(QString, achada);
        contexto().ModeloNotaFiscal = modelo;
        TfoMovOrdemServico j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QVERIFY(naLista(j));
        QCOMPARE(j.lbPesquisa->text(), rotulo);
        // The other branch's order 300 is not listed; the product's name comes with each order.
        QCOMPARE(coluna(j, QStringLiteral("NumOrdServ")), numeros);
        // The first row of the list is order 100 with product 1001, or order 200 with product
        // 1002, depending on the sorting.
        QCOMPARE(coluna(j, QStringLiteral("NOME1")).first(), modelo == 95 ? QStringLiteral("PRODUTO 1001")
                                                                           : QStringLiteral("PRODUTO 1002"));

        // An old search text is emptied when the field receives focus, so a new search starts
        // clean. The wait is there because the focus event may arrive later.
        j.edPesquisa->setText(QStringLiteral("velho"));
        j.edPesquisa->setFocus();
        QTRY_VERIFY(j.edPesquisa->text().isEmpty());
        QTest::keyClicks(j.edPesquisa, digitado);
        QCOMPARE(QStringLiteral("%1/%2")
                     .arg(j.QOS->campo(QStringLiteral("NumOrdServ")).comoInteiro())
                     .arg(j.QOS->campo(QStringLiteral("Item")).comoInteiro()),
                 achada);
        // The grid's current row and the query's record must move together, since the buttons act
        // on the record while the user looks at the grid.
        QCOMPARE(j.DBGrid1->currentIndex().row(), j.QOS->numeroRegistro());
        // Nothing starts with it: the list stays where it was.
        QTest::keyClicks(j.edPesquisa, QStringLiteral("9"));
        // The field now holds the earlier digit and the 9, for example "39", which no number in
        // use starts with.
        QCOMPARE(j.QOS->campo(QStringLiteral("NumOrdServ")).comoInteiro(), achada.section(QLatin1Char('/'), 0, 0).toInt());
    }

    // An order goes with every component of its number, even those the number's other items use.
    void excluirLevaOsComponentesDoNumero()
    {
        TfoMovOrdemServico j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        ModeloGrade& m = j.DBGrid1->modelo();
        j.DBGrid1->setCurrentIndex(m.index(1, 0));  // 300/1 (by sales order)
        QCOMPARE(j.QOS->campo(QStringLiteral("NumOrdServ")).comoInteiro(), 300);

        RoteiroTeste roteiro;
        // Refused first: the question must appear and no row may go, and the same button is then
        // pressed again and accepted.
        roteiro.responde(Resposta::Nao);
        j.btExcluir->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma exclusao da OS"));
        QCOMPARE(chaves("OS", 1, "Item"), (QStringList{"100/1", "200/1", "300/1", "300/2"}));

        roteiro.responde(Resposta::Sim);
        j.btExcluir->click();
        QCOMPARE(chaves("OS", 1, "Item"), (QStringList{"100/1", "200/1", "300/2"}));
        // Both components of 300 are gone although item 300/2 still exists, because components
        // belong to the number. Order 100 keeps its own, and the next two checks show branch 2
        // untouched.
        QCOMPARE(chaves("OSI", 1, "OrdComp"), QStringList{"100/1"});
        QCOMPARE(chaves("OS", 2, "Item"), QStringList{"300/1"});
        QCOMPARE(chaves("OSI", 2, "OrdComp"), QStringList{"300/1"});
        // The grid has been read again after the deletion and keeps its sorting by sales order.
        QCOMPARE(coluna(j, QStringLiteral("NumOrdServ")), (QStringList{"200", "300", "100"}));
    }

    void alterarGravaOPrograma()
    {
        TfoMovOrdemServico j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        altera(j, 200, 1);
        QVERIFY(naOrdem(j));
        QCOMPARE(j.edNumero->text(), QStringLiteral("200"));
        QVERIFY(j.edNumero->isReadOnly());
        QCOMPARE(j.edPedido->text(), QStringLiteral("10"));
        QVERIFY(j.edPedido->isReadOnly());
        // Customer 10 exists in both branches; the final 1 in the name shows that the one of
        // branch 1 was found.
        QCOMPARE(j.cbCliente->currentText(), QStringLiteral("CLIENTE DEZ 1"));
        QVERIFY(!j.cbCliente->isEnabled());
        // The component fields stay closed until a component is being added or changed, even with
        // the order itself in edit.
        QVERIFY(!j.pnComponente->isEnabled());

        digita(j.edPrograma, QStringLiteral("77"));
        j.btGravar->click();
        QVERIFY(naLista(j));
        QCOMPARE(valor("OS", "Num_Progr", QStringLiteral("Filial = 1 AND NumOrdServ = 200")).toInt(), 77);
        // After saving, the list is back on the same order and already shows the new programme,
        // without the user having to look for it.
        QCOMPARE(j.QOS->campo(QStringLiteral("NumOrdServ")).comoInteiro(), 200);
        QCOMPARE(j.QOS->campo(QStringLiteral("Num_Progr")).comoInteiro(), 77);

        // Cancelar leaves the order as it was.
        altera(j, 200, 1);
        digita(j.edPrograma, QStringLiteral("99"));
        j.btCancelar->click();
        QVERIFY(naLista(j));
        QCOMPARE(valor("OS", "Num_Progr", QStringLiteral("Filial = 1 AND NumOrdServ = 200")).toInt(), 77);
    }

    void incluirComponenteRecusaNumeroInvalidoOuRepetido_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tipo");  // of the box shown; -1 none
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("texto") << "abc" << int(TipoMensagem::Erro) << "Codigo do Componente invalido";
        QTest::newRow("decimal") << "1,5" << int(TipoMensagem::Erro) << "Codigo do Componente invalido";
        // A whole number, yet refused as invalid and not stored in some shortened form.
        QTest::newRow("grande demais") << "70000" << int(TipoMensagem::Erro) << "Codigo do Componente invalido";
        // Number 2 is taken because the test opens order 300, whose components are 1 and 2. This
        // answer is an information box, while the three rows above give an error.
        QTest::newRow("já existe") << "2" << int(TipoMensagem::Informacao) << "Componente ja existe";
        QTest::newRow("caixa cancelada") << "" << -1 << "";
    }

    void incluirComponenteRecusaNumeroInvalidoOuRepetido()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        TfoMovOrdemServico j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // Item 2 is opened although the components were inserted without any item; the repeated
        // number is still found, as they are looked up by order number.
        altera(j, 300, 2);
        RoteiroTeste roteiro;
        roteiro.respondeEntrada(digitado);
        // The cancelled input brings no second box, so no answer is queued for it.
        if (tipo >= 0)
            roteiro.responde(Resposta::Ok);
        j.btIncluirComp->click();
        QCOMPARE(roteiro.caixas().first().titulo, QStringLiteral("Incluir Novo"));
        QCOMPARE(roteiro.caixas().first().texto, QStringLiteral("Ordem do Componente"));
        QCOMPARE(roteiro.caixas().size(), tipo >= 0 ? 2 : 1);
        if (tipo >= 0) {
            QCOMPARE(int(roteiro.ultima().tipo), tipo);
            QCOMPARE(roteiro.ultima().texto, mensagem);
        }
        // After every refusal the window has to be as before the click: no component in edit, the
        // grid usable, the table out of edit mode and no new row stored.
        QVERIFY(!j.editandoComponente());
        QVERIFY(j.DBGridComp->isEnabled());
        QVERIFY(!j.TOSI->editando());
        QCOMPARE(chaves("OSI", 1, "OrdComp"), (QStringList{"100/1", "300/1", "300/2"}));
    }

    void componentesDaOrdem()
    {
        TfoMovOrdemServico j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        altera(j, 100, 1);
        QCOMPARE(j.DBGridComp->modelo().rowCount(), 1);

        RoteiroTeste roteiro;
        roteiro.respondeEntrada(QStringLiteral("7"));
        j.btIncluirComp->click();
        QVERIFY(j.editandoComponente());
        QVERIFY(j.pnComponente->isEnabled());
        // The casts give the list elements one common type, without which the braces could not be
        // deduced. The grid and the three buttons are locked so that no second component can be
        // started while one is open.
        for (QWidget* w : {static_cast<QWidget*>(j.DBGridComp), static_cast<QWidget*>(j.btIncluirComp),
                           static_cast<QWidget*>(j.btAlterarComp), static_cast<QWidget*>(j.btExcluirComp)})
            QVERIFY(!w->isEnabled());
        QCOMPARE(j.edOrdem->text(), QStringLiteral("7"));
        escolhe(j.cbComponente, QStringLiteral("PRODUTO 1002"));
        // Typed with a decimal comma and stored as the number 2.5. The application chosen next by
        // its description is stored as its code, 3.
        digita(j.edQuantidade, QStringLiteral("2,5"));
        escolhe(j.cbAplicacao, QStringLiteral("PINTURA"));
        digita(j.edObserv, QStringLiteral("LOTE NOVO"));
        j.btGravarComp->click();
        QVERIFY(!j.editandoComponente());
        QVERIFY(j.DBGridComp->isEnabled());
        const QString novo = QStringLiteral("Filial = 1 AND NumOrdServ = 100 AND OrdComp = 7");
        QCOMPARE(valor("OSI", "Componente", novo).toInt(), 1002);
        QCOMPARE(valor("OSI", "QUANTIDADE", novo).toDouble(), 2.5);
        QCOMPARE(valor("OSI", "Aplicacao", novo).toInt(), 3);
        QCOMPARE(valor("OSI", "OBSERV", novo).toString(), QStringLiteral("LOTE NOVO"));
        QCOMPARE(j.DBGridComp->modelo().rowCount(), 2);

        // Alterar, then Cancelar of the component: nothing changes.
        QVERIFY(j.TOSI->localiza(QStringLiteral("OrdComp"), {7}));
        j.btAlterarComp->click();
        QVERIFY(j.editandoComponente());
        digita(j.edQuantidade, QStringLiteral("9"));
        j.btCancelarComp->click();
        QVERIFY(!j.editandoComponente());
        QCOMPARE(valor("OSI", "QUANTIDADE", novo).toDouble(), 2.5);

        // A component still in edit is saved with its order, not dropped.
        QCOMPARE(j.TOSI->campo(QStringLiteral("OrdComp")).comoInteiro(), 7);
        j.btAlterarComp->click();
        digita(j.edQuantidade, QStringLiteral("4"));
        // The order's own save button is pressed with the component still open, and the quantity
        // of 4 must reach the table all the same.
        j.btGravar->click();
        QVERIFY(naLista(j));
        QCOMPARE(valor("OSI", "QUANTIDADE", novo).toDouble(), 4.0);

        // Excluir asks first.
        altera(j, 100, 1);
        QVERIFY(j.TOSI->localiza(QStringLiteral("OrdComp"), {7}));
        roteiro.responde(Resposta::Nao);
        j.btExcluirComp->click();
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma eliminação deste componente ?"));
        QCOMPARE(j.DBGridComp->modelo().rowCount(), 2);
        roteiro.responde(Resposta::Sim);
        j.btExcluirComp->click();
        // The row is already gone from the table here, before the order is saved or cancelled:
        // deleting a component does not wait for the order's save button.
        QCOMPARE(chaves("OSI", 1, "OrdComp"), (QStringList{"100/1", "300/1", "300/2"}));
        j.btCancelar->click();
        QVERIFY(naLista(j));
    }

    // Another workstation holds the order: giving up leaves it in the list, unchanged.
    void ordemPresaEmOutraEstacao()
    {
        Tabela outra(QStringLiteral("OS"));
        // A second connection with the same settings plays the other workstation; through the
        // shared connection the edit would belong to the same session as the window.
        outra.defineConexao(Conexao::abre(conexao()->config()));
        outra.abre();
        // The key is branch, order number and item. The record stays held from edita() until the
        // cancela() at the end of the test.
        QVERIFY(outra.procuraChave({1, 200, 1}));
        outra.edita();

        TfoMovOrdemServico j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        RoteiroTeste roteiro;
        // Queued before altera(), because the message comes up during the click on Alterar that
        // the helper makes.
        roteiro.responde(Resposta::Cancelar);
        altera(j, 200, 1);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Existe outro usuário alterando este registro"));
        QVERIFY(naLista(j));
        // The window's own table must not remain in edit after giving up, or the order would look
        // open while the list is shown.
        QVERIFY(!j.TOS->editando());
        outra.cancela();
    }
};

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    // The application object must exist before the tests create any window, so it comes ahead of
    // the test object and qExec, whose result becomes the exit code.
    AplicacaoZenta app(argc, argv);
    TesteOrdemServico teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_ordem_servico.moc"

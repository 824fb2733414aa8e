/*
 * Checks the data-bound controls against real tables in a temporary database. A test binds a
 * control to a field, drives it with keys or clicks, and compares what it shows with what the
 * record holds. Controls accept input while the table is in edit or insert; grava() or cancela()
 * ends that and makes them read the record again. Controls point at tables owned by the test
 * class, so they are locals of the test functions and are gone before cleanup() destroys the
 * tables.
 */
#include "toolkit/RoteiroTeste.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "data/Tabela.h"
#include "toolkit/AplicacaoZenta.h"
#include "toolkit/CaixaMarcacaoDados.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/MemoDados.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zenta;

namespace {

// One field for each kind of control. The length of 10 on Nome is what the edit must enforce while
// typing; the 0 on the other fields goes with types that have no length to give.
DefTabela layoutProduto()
{
    DefTabela d;
    d.nome = QStringLiteral("PRODUTO");
    d.campos = {{QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},   {QStringLiteral("Nome"), TipoCampo::Texto, 10},
                {QStringLiteral("Preco"), TipoCampo::Moeda, 0},      {QStringLiteral("Validade"), TipoCampo::Data, 0},
                {QStringLiteral("Ativo"), TipoCampo::Logico, 0},     {QStringLiteral("Obs"), TipoCampo::Memo, 0},
                {QStringLiteral("Grupo"), TipoCampo::Inteiro, 0}};
    d.chave = {QStringLiteral("Codigo")};
    return d;
}

// The source of the lookup combo: Codigo is what gets stored in the product's Grupo, and Descricao
// is what the user reads beside it.
DefTabela layoutGrupo()
{
    DefTabela d;
    d.nome = QStringLiteral("GRUPO");
    d.campos = {{QStringLiteral("Codigo"), TipoCampo::Inteiro, 0}, {QStringLiteral("Descricao"), TipoCampo::Texto, 20}};
    d.chave = {QStringLiteral("Codigo")};
    return d;
}

}  // namespace

// The members are destroyed in the reverse of their order here: tables first, then the connection,
// then the folder that holds the database. Changing the order would remove the folder under an
// open connection.
class TesteControlesDados : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::shared_ptr<Conexao> conexao_;
    std::unique_ptr<Tabela> produtos_, grupos_;

    // The database lasts for the whole run, so a table left by the test before is dropped and made
    // again. Connection, name and layout have to be set before existe() and cria() can use them.
    // The table comes back open and belongs to the caller.
    std::unique_ptr<Tabela> criaTabela(const DefTabela& def)
    {
        auto t = std::make_unique<Tabela>();
        t->defineConexao(conexao_);
        t->defineNome(def.nome);
        t->defineLayout(def);
        if (t->existe())
            t->apaga();
        t->cria();
        t->abre();
        return t;
    }

    // Values follow from the code so that tests can predict them: product 1 is valid until
    // 06/03/2024 and active, product 2 until 07/03/2024 and inactive. Obs is left unset, which the
    // memo test starts from.
    void produto(int codigo, const QString& nome, double preco, int grupo)
    {
        produtos_->insere();
        produtos_->campo(QStringLiteral("Codigo")) = codigo;
        produtos_->campo(QStringLiteral("Nome")) = nome;
        produtos_->campo(QStringLiteral("Preco")) = preco;
        produtos_->campo(QStringLiteral("Validade")) = QDate(2024, 3, 5).addDays(codigo);
        produtos_->campo(QStringLiteral("Ativo")) = codigo % 2 == 1;
        produtos_->campo(QStringLiteral("Grupo")) = grupo;
        produtos_->grava();
    }

private slots:
    // One connection for all the tests; an invalid temporary folder fails the run here instead of
    // in each test.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        ConfigBanco cfg;
        cfg.diretorio = dir_.path();
        conexao_ = Conexao::abre(cfg);
    }

    void init()
    {
        produtos_ = criaTabela(layoutProduto());
        grupos_ = criaTabela(layoutGrupo());
        // The last group posted, 2, stays the current record of grupos_. The combo test relies on
        // this to show that filling the list does not move its source.
        for (auto [codigo, descricao] : {std::pair{1, "Tintas"}, std::pair{2, "Solventes"}}) {
            grupos_->insere();
            grupos_->campo(QStringLiteral("Codigo")) = codigo;
            grupos_->campo(QStringLiteral("Descricao")) = descricao;
            grupos_->grava();
        }
        // The groups are crossed on purpose, product 1 in group 2 and product 2 in group 1, so a
        // combo that went by position instead of key would show the wrong entry.
        produto(1, QStringLiteral("Tinta"), 1234.5, 2);
        produto(2, QStringLiteral("Verniz"), 10.0, 1);
        // Posting leaves the table on product 2; the tests expect to start on product 1.
        produtos_->primeiro();
    }

    // Closes both tables while the connection stays open for the next test.
    void cleanup()
    {
        produtos_.reset();
        grupos_.reset();
    }

    // The edit is read-only while the table is just browsing, and takes both its length limit and
    // its accessible name from the field.
    void editMostraEscreveESegueORegistro()
    {
        EditDados e;
        e.defineCampo(produtos_.get(), QStringLiteral("Nome"));
        QCOMPARE(e.text(), QStringLiteral("Tinta"));
        QVERIFY(e.isReadOnly());
        QCOMPARE(e.maxLength(), 10);
        QCOMPARE(e.accessibleName(), QStringLiteral("Nome"));

        produtos_->edita();
        QVERIFY(!e.isReadOnly());
        e.selectAll();
        // The 20 typed characters are cut at the 10 of the field. The value is in the record
        // before grava(), so the edit writes as the user types and does not wait to lose focus.
        QTest::keyClicks(&e, QStringLiteral("Tinta Acrilica Fosca"));
        QCOMPARE(e.text(), QStringLiteral("Tinta Acri"));
        QCOMPARE(produtos_->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("Tinta Acri"));
        produtos_->grava();
        QVERIFY(e.isReadOnly());

        produtos_->proximo();
        QCOMPARE(e.text(), QStringLiteral("Verniz"));
        produtos_->primeiro();
        QCOMPARE(e.text(), QStringLiteral("Tinta Acri"));

        produtos_->edita();
        e.selectAll();
        QTest::keyClicks(&e, QStringLiteral("Outro"));
        // Cancelling has to bring back the stored name in the edit as well as in the record,
        // although "Outro" had been written to the field.
        produtos_->cancela();
        QCOMPARE(e.text(), QStringLiteral("Tinta Acri"));
    }

    void editNumericoComFormato()
    {
        EditDados e;
        e.defineCampo(produtos_.get(), QStringLiteral("Preco"));
        // The format applies while browsing: 1234.5 becomes 1.234,50, padded on the left to 10
        // characters. While editing, the plain value is shown, without padding or thousands point.
        e.defineFormato(QStringLiteral("%10.2n"));
        QCOMPARE(e.text(), QStringLiteral("  1.234,50"));
        produtos_->edita();
        QCOMPARE(e.text(), QStringLiteral("1234,5"));
        e.selectAll();
        // The typed text may hold the thousands point, which is dropped on reading: 2.500,75 is
        // stored as 2500.75.
        QTest::keyClicks(&e, QStringLiteral("2.500,75"));
        QCOMPARE(produtos_->campo(QStringLiteral("Preco")).comoReal(), 2500.75);

        RoteiroTeste roteiro;
        // The answer must be queued before the box opens, because the script fails the test on a
        // box it does not expect.
        roteiro.responde(Resposta::Ok);
        e.selectAll();
        QTest::keyClicks(&e, QStringLiteral("12x"));
        // The edit is not shown and cannot lose the focus, so the signal that starts the check is
        // sent by hand.
        emit e.editingFinished();
        QCOMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("'12x' não é um valor válido"));
        QCOMPARE(int(roteiro.ultima().tipo), int(TipoMensagem::Erro));
        // The half-typed "12" was written; the edit reads the field again.
        QCOMPARE(e.text(), QStringLiteral("12"));
        // Back to browsing, the format applies again: 12,00 padded to 10 characters.
        produtos_->grava();
        QCOMPARE(e.text(), QStringLiteral("     12,00"));
    }

    // The field starts at 5 March 2024 plus 1 day, the date of product 1.
    void editDataComMascara()
    {
        EditDataDados e;
        e.defineCampo(produtos_.get(), QStringLiteral("Validade"));
        QCOMPARE(e.text(), QStringLiteral("06/03/2024"));
        produtos_->edita();
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Backspace);
        // An empty mask clears the field to null instead of keeping the old date.
        QVERIFY(produtos_->campo(QStringLiteral("Validade")).nulo());
        // Puts the cursor on the first position of the mask, so the digits fill it from the day
        // on.
        e.home(false);
        QTest::keyClicks(&e, QStringLiteral("1010202"));
        // Seven of the eight digits are no date yet, so the field stays null. The eighth completes
        // 10/10/2025 and writes it.
        QVERIFY(produtos_->campo(QStringLiteral("Validade")).nulo());
        QTest::keyClicks(&e, QStringLiteral("5"));
        QCOMPARE(produtos_->campo(QStringLiteral("Validade")).comoData(), QDate(2025, 10, 10));
        produtos_->grava();
        QCOMPARE(e.text(), QStringLiteral("10/10/2025"));
    }

    // Outside an edit the box is disabled, yet it still follows the record: product 1 is checked
    // and product 2 is not. The click goes to the field at once, before the post.
    void caixaDeMarcacao()
    {
        CaixaMarcacaoDados c(QStringLiteral("Ativo"));
        c.defineCampo(produtos_.get(), QStringLiteral("Ativo"));
        QVERIFY(c.isChecked());
        QVERIFY(!c.isEnabled());
        produtos_->proximo();
        QVERIFY(!c.isChecked());
        produtos_->edita();
        QVERIFY(c.isEnabled());
        c.click();
        QVERIFY(produtos_->campo(QStringLiteral("Ativo")).comoLogico());
        produtos_->grava();
        QVERIFY(c.isChecked());
        QVERIFY(!c.isEnabled());
    }

    // A field never filled in reads as empty text. Moving to product 2 and back makes the memo
    // load the text from the table, so the line break is shown to survive storage.
    void memo()
    {
        MemoDados m;
        m.defineCampo(produtos_.get(), QStringLiteral("Obs"));
        QVERIFY(m.isReadOnly());
        QCOMPARE(m.toPlainText(), QString());
        produtos_->edita();
        QTest::keyClicks(&m, QStringLiteral("linha 1"));
        QTest::keyClick(&m, Qt::Key_Return);
        QTest::keyClicks(&m, QStringLiteral("linha 2"));
        produtos_->grava();
        produtos_->proximo();
        QCOMPARE(m.toPlainText(), QString());
        produtos_->primeiro();
        QCOMPARE(m.toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    }

    void comboDePesquisa()
    {
        ComboPesquisaDados c;
        // The list has to know its key field and its shown fields. The shown ones are joined with
        // " - ", as in 2 - Solventes.
        c.defineLista(grupos_.get(), QStringLiteral("Codigo"), QStringLiteral("Codigo;Descricao"));
        c.defineCampo(produtos_.get(), QStringLiteral("Grupo"));
        QCOMPARE(c.count(), 2);
        QCOMPARE(c.currentText(), QStringLiteral("2 - Solventes"));
        QVERIFY(!c.isEnabled());
        produtos_->proximo();
        QCOMPARE(c.currentText(), QStringLiteral("1 - Tintas"));
        produtos_->primeiro();
        produtos_->edita();
        QVERIFY(c.isEnabled());
        // The current entry is the second one, so Up selects the first, and its key, 1, goes into
        // the field without a post.
        QTest::keyClick(&c, Qt::Key_Up);
        QCOMPARE(produtos_->campo(QStringLiteral("Grupo")).comoInteiro(), 1);
        produtos_->grava();
        QCOMPARE(c.currentText(), QStringLiteral("1 - Tintas"));
        // The list source keeps its current record.
        QCOMPARE(grupos_->campo(QStringLiteral("Codigo")).comoInteiro(), 2);
    }

    // A big source is read a part at a time: typing reads the list again from the typed key.
    void comboDePesquisaGrande()
    {
        grupos_->defineIndice(QString());
        // Adds groups 3 to 40, for 40 in all; 40 is the last one posted and so the current record
        // of grupos_ checked at the end.
        for (int codigo = 3; codigo <= 40; ++codigo) {
            grupos_->insere();
            grupos_->campo(QStringLiteral("Codigo")) = codigo;
            grupos_->campo(QStringLiteral("Descricao")) = QStringLiteral("Grupo %1").arg(codigo);
            grupos_->grava();
        }
        produtos_->primeiro();
        produtos_->edita();
        // Group 33 lies far outside the first five entries, which forces the combo to fetch the
        // bound record's own entry separately.
        produtos_->campo(QStringLiteral("Grupo")) = 33;
        produtos_->grava();

        ComboPesquisaDados c;
        // Set before defineLista(), which reads the list and decides by this limit whether it is
        // partial.
        c.limiteLista = 5;
        c.defineLista(grupos_.get(), QStringLiteral("Codigo"), QStringLiteral("Codigo;Descricao"));
        c.defineCampo(produtos_.get(), QStringLiteral("Grupo"));
        QVERIFY(c.listaParcial());
        QVERIFY(c.isEditable());
        // The first entries, and the bound record's own although it lies beyond them.
        QCOMPARE(c.count(), 6);
        QCOMPARE(c.currentText(), QStringLiteral("33 - Grupo 33"));
        produtos_->proximo();
        QCOMPARE(c.currentText(), QStringLiteral("1 - Tintas"));

        produtos_->edita();
        c.show();
        // The keys go to the combo's line edit, so the window must really be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.lineEdit()->clear();
        QTest::keyClicks(c.lineEdit(), QStringLiteral("27"));
        // The record's own entry stays on top.
        QTRY_COMPARE(c.itemText(1), QStringLiteral("27 - Grupo 27"));
        QCOMPARE(c.itemText(0), QStringLiteral("1 - Tintas"));
        QCOMPARE(c.count(), 6);
        QCOMPARE(c.itemText(5), QStringLiteral("31 - Grupo 31"));
        QCOMPARE(c.lineEdit()->text(), QStringLiteral("27"));
        c.hidePopup();
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the test emits it. Index 3 is 29: own entry, 27, 28, 29.
        c.setCurrentIndex(3);
        emit c.activated(3);
        QCOMPARE(produtos_->campo(QStringLiteral("Grupo")).comoInteiro(), 29);
        produtos_->grava();
        QCOMPARE(c.currentText(), QStringLiteral("29 - Grupo 29"));
        // The list source keeps its current record.
        QCOMPARE(grupos_->campo(QStringLiteral("Codigo")).comoInteiro(), 40);
    }

    void gradeLeSoOQueEstaNaTela()
    {
        // Together with the two products from init() this makes 1000 rows, where row n holds
        // product n + 1.
        for (int i = 3; i <= 1000; ++i)
            produto(i, QStringLiteral("P%1").arg(i), i * 1.5, 1);
        GradeDados g;
        // Set before the table is bound, so that the first read already uses blocks of 50 rows.
        g.modelo().tamanhoBloco = 50;
        g.defineConjunto(produtos_.get());
        g.defineColunas({{QStringLiteral("Codigo"), QStringLiteral("Código"), 60, true, QStringLiteral("%6.6d")},
                         {QStringLiteral("Obs"), {}, 0, false, {}},
                         {QStringLiteral("Nome"), {}, 0, true, {}},
                         {QStringLiteral("Preco"), QStringLiteral("Preço"), 0, true, QStringLiteral("%10.2n")},
                         {QStringLiteral("Validade"), QStringLiteral("Validade"), 0, true, {}}});
        ModeloGrade& m = g.modelo();
        // The row count may arrive after the grid is bound, so the test waits for it.
        QTRY_COMPARE(m.rowCount(), 1000);
        QCOMPARE(m.columnCount(), 4);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(g.columnWidth(0), 60);

        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Showing the grid needs a single block for the rows in view. Counting blocks is how the
        // test proves that the 1000 rows are not all loaded.
        QCOMPARE(m.blocosLidos(), 1);
        // Row 999 is far from the first block and causes the second read. The next two cells are
        // in that same block, so the count stays at 2.
        QCOMPARE(m.data(m.index(999, 0)).toString(), QStringLiteral("001000"));
        QCOMPARE(m.data(m.index(999, 2)).toString(), QStringLiteral("  1.500,00"));
        // Row 998 is product 999: 5 March 2024 plus 999 days is 29 November 2026.
        QCOMPARE(m.data(m.index(998, 3)).toString(), QStringLiteral("29/11/2026"));
        QCOMPARE(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(m.blocosLidos(), 2);
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("Tinta"));
        // Row 0 still comes from the first block, so reading the end of the table did not throw
        // the start away.
        QCOMPARE(m.blocosLidos(), 2);

        // Moving the grid moves the table; a posted change shows in the grid.
        g.setCurrentIndex(m.index(10, 1));
        QCOMPARE(produtos_->campo(QStringLiteral("Codigo")).comoInteiro(), 11);
        produtos_->edita();
        produtos_->campo(QStringLiteral("Nome")) = QStringLiteral("Mudado");
        produtos_->grava();
        QCOMPARE(m.data(m.index(10, 1)).toString(), QStringLiteral("Mudado"));

        // A post or cancel reads the rows again: the grid stays on the record, and focusing it
        // does not move the record to the first row.
        for (bool cancela : {false, true}) {
            // Runs once with a post and once with a cancel, as each makes the grid read its rows
            // again.
            produtos_->edita();
            produtos_->campo(QStringLiteral("Nome")) = QStringLiteral("Outro");
            cancela ? produtos_->cancela() : produtos_->grava();
            QCOMPARE(g.currentIndex().row(), 10);
            g.clearFocus();
            // A view that gains focus without a current cell selects its first one, which would
            // move the table to product 1. Still being on product 11 shows that the grid kept its
            // current row.
            g.setFocus();
            QCOMPARE(produtos_->campo(QStringLiteral("Codigo")).comoInteiro(), 11);
        }
    }

    void gradeTitulosEMarcacao()
    {
        GradeDados g;
        g.defineConjunto(produtos_.get());
        g.defineColunas({{QStringLiteral("Codigo"), {}, 0, true, {}}, {QStringLiteral("Nome"), {}, 0, true, {}}});
        g.resize(400, 200);
        g.show();
        QSignalSpy titulos(&g, &GradeDados::tituloClicado);
        QHeaderView* h = g.horizontalHeader();
        // The click is aimed at the viewport of the header, 5 pixels inside the second section,
        // since mouse events of a header arrive there. The signal carries the field name even
        // though no title was given.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(titulos.size(), 1);
        QCOMPARE(titulos.at(0).at(0).toString(), QStringLiteral("Nome"));

        ModeloGrade& m = g.modelo();
        m.defineMarcacao(true);
        QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
        // Marks product 2 through the model, as a click on its check box would. Space then toggles
        // the current row, product 1, taking the count to 2 and back to 1.
        QVERIFY(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(m.data(m.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        g.setCurrentIndex(m.index(0, 0));
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(m.marcadas().size(), 2);
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(m.marcadas().size(), 1);
        QCOMPARE(m.marcadas().first().first().toInt(), 2);
        // Marks follow keys, not row numbers: a row inserted before keeps them on the right record.
        produto(0, QStringLiteral("Primeiro"), 1.0, 1);
        QVERIFY(m.marcada(2));
        QVERIFY(!m.marcada(1));
    }

    // A model can sit on a query as well as on a table. With no columns defined it shows the
    // fields of the select, here in descending order, so row 0 is product 2.
    void gradeSobreConsulta()
    {
        Consulta q(QStringLiteral("select P.Codigo, P.Nome from \"PRODUTO.DB\" P order by P.Codigo desc"));
        q.defineConexao(conexao_);
        q.abre();
        q.proximo();
        // The query is left on its second record, so a model that moved it while reading cells and
        // did not put it back would change this number.
        const int antes = q.numeroRegistro();
        ModeloGrade m;
        m.defineConjunto(&q);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("Verniz"));
        QCOMPARE(m.data(m.index(1, 0)).toString(), QStringLiteral("1"));
        QCOMPARE(q.numeroRegistro(), antes);
        // The one call here that is meant to move the query: row 0 becomes its current record.
        QVERIFY(m.posicionaConjunto(0));
        QCOMPARE(q.campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("Verniz"));
    }
};

int main(int argc, char** argv)
{
    // Widgets need an application object with a user interface before the first one is built, so
    // this main makes one instead of a QCoreApplication.
    AplicacaoZenta app(argc, argv);
    TesteControlesDados teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_controles_dados.moc"

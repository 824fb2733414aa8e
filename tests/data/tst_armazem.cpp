// The table store on the dialect chosen by ZENTA32_DIALETO: cursors, keys, filters, locks, SQL.
#include "core/Moeda.h"
#include "data/BancoTeste.h"
#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <iostream>
#include <thread>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Layout that init() creates for the tests. Its details matter elsewhere: the key is Filial then
// Codigo, Nome holds 10 characters, and the tests expect the index on Nome to ignore case.
DefTabela layoutProdutos()
{
    DefTabela d;
    d.nome = QStringLiteral("Produtos.DB");
    d.campos = {{QStringLiteral("Filial"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Nome"), TipoCampo::Texto, 10},
                {QStringLiteral("Preco"), TipoCampo::Moeda, 0},
                {QStringLiteral("Cadastro"), TipoCampo::Data, 0},
                {QStringLiteral("Ativo"), TipoCampo::Logico, 0}};
    d.chave = {QStringLiteral("Filial"), QStringLiteral("Codigo")};
    d.indices = {{QStringLiteral("Nome"), {QStringLiteral("Nome")}, false, true}};
    return d;
}

// Inserts and posts one row, leaving Cadastro and Ativo unassigned. An invalid QVariant as nome
// stores a blank name, which is how the tests make null rows.
void insereProduto(Tabela& t, int filial, int codigo, const QVariant& nome, double preco = 0)
{
    t.insere();
    t.campo(QStringLiteral("Filial")) = filial;
    t.campo(QStringLiteral("Codigo")) = codigo;
    t.campo(QStringLiteral("Nome")) = nome;
    t.campo(QStringLiteral("Preco")) = preco;
    t.grava();
}

// Collects one field as text over a full walk, in the order walked. Both loops test the end flag
// before reading, so they count on fim() and inicio() turning true when a step goes past the last
// or first row, not on reaching it. The cursor is left at that end, so a caller that reads a field
// afterwards must reposition first.
QStringList percorre(Tabela& t, const QString& campo, bool paraTras = false)
{
    QStringList r;
    if (paraTras) {
        for (t.ultimo(); !t.inicio(); t.anterior())
            r << t.campo(campo).comoTexto();
    } else {
        for (t.primeiro(); !t.fim(); t.proximo())
            r << t.campo(campo).comoTexto();
    }
    return r;
}

}  // namespace

// QtTest runs init() before and cleanup() after each test function, and again for each row of its
// _data slot, so a test may change or delete rows freely without affecting the next one.
class TesteArmazem : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;
    // Declared after banco_ so that it is also destroyed before it if the object goes away without
    // cleanup().
    std::unique_ptr<Tabela> produtos_;

    // Replaces produtos_ with a newly opened cursor on the first row in key order. The previous
    // Tabela is destroyed, so a reference from an earlier call must not be used after calling this
    // again. The table name is spelled differently from the one in the layout, so each call also
    // checks that case does not matter.
    Tabela& abreProdutos()
    {
        produtos_ = std::make_unique<Tabela>(QStringLiteral("PRODUTOS.db"));
        produtos_->defineConexao(banco_->conexao());
        produtos_->abre();
        return *produtos_;
    }

private slots:
    // Builds the five rows that the expected values below rest on. In key order the names are Azul
    // (1/1), verde (1/2), Amarelo (1/5), Branco (2/1) and blank (2/3). By the Nome index they are
    // blank, Amarelo, Azul, Branco, verde. Adding or changing a row here shifts counts and
    // positions in many tests.
    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        Tabela t(QStringLiteral("Produtos.DB"));
        t.defineConexao(banco_->conexao());
        QVERIFY(!t.existe());
        // cria() takes its columns, key and indexes from this layout, so it has to be set first.
        t.defineLayout(layoutProdutos());
        t.cria();
        QVERIFY(t.existe());
        t.abre();
        insereProduto(t, 1, 1, QStringLiteral("Azul"), 10.5);
        insereProduto(t, 1, 2, QStringLiteral("verde"), 2);
        insereProduto(t, 1, 5, QStringLiteral("Amarelo"), 3);
        insereProduto(t, 2, 1, QStringLiteral("Branco"), 4);
        // The blank name sits in the last row by key but the first by Nome, so the two orders
        // start on different rows.
        insereProduto(t, 2, 3, QVariant(), 5);
    }

    // The cursor is released first, while its schema or directory still exists; destroying the
    // fixture then removes the database. QtTest calls this after a failed test too.
    void cleanup()
    {
        produtos_.reset();
        banco_.reset();
    }

    // Each row gives an index, a search key, the kind of search, whether an exact search should
    // succeed, and the name expected under the cursor afterwards.
    void buscaPorChave_data()
    {
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QVariantList>("chave");
        QTest::addColumn<bool>("exata");
        QTest::addColumn<bool>("achou");
        QTest::addColumn<QString>("nome");  // record afterwards

        QTest::newRow("exata completa") << "" << QVariantList{1, 2} << true << true << "verde";
        QTest::newRow("exata ausente fica onde estava") << "" << QVariantList{1, 3} << true << false << "Azul";
        QTest::newRow("exata parcial: primeiro da filial") << "" << QVariantList{2} << true << true << "Branco";
        // There is no 1/3, so the search stops at the next greater key, 1/5.
        QTest::newRow("mais proxima entre dois") << "" << QVariantList{1, 3} << false << true << "Amarelo";
        // Filial 1 ends at 5, so the next key after 1/9 is 2/1.
        QTest::newRow("mais proxima salta de filial") << "" << QVariantList{1, 9} << false << true << "Branco";
        // No key is at or after 3/0, so the cursor goes to the last row, 2/3, whose name is blank.
        QTest::newRow("mais proxima depois do fim vai ao ultimo") << "" << QVariantList{3, 0} << false << true << "";
        QTest::newRow("indice sem caixa, exata") << "nome" << QVariantList{"VERDE"} << true << true << "verde";
        // In the order blank, Amarelo, Azul, Branco, verde, the first name not below "b" is
        // Branco. The index name is also given in another case.
        QTest::newRow("indice sem caixa, mais proxima") << "NOME" << QVariantList{"b"} << false << true << "Branco";
    }

    // Runs from the first row of the chosen order, so a failed exact search can be told apart from
    // one that moved the cursor.
    void buscaPorChave()
    {
        QFETCH(QString, indice);
        QFETCH(QVariantList, chave);
        QFETCH(bool, exata);
        QFETCH(bool, achou);
        QFETCH(QString, nome);
        Tabela& t = abreProdutos();
        t.defineIndice(indice);
        t.primeiro();
        // The first row is Azul in key order only; by Nome it is the blank one.
        if (indice.isEmpty())
            QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Azul"));
        if (exata) {
            QCOMPARE(t.procuraChave(chave), achou);
        } else {
            // The column achou is not checked for the nearest search; its outcome is judged by the
            // row it lands on.
            t.procuraMaisProxima(chave);
        }
        // Skips just one case, an exact miss on a secondary index, because the row it would stay
        // on depends on that index.
        if (!exata || achou || indice.isEmpty())
            QCOMPARE(t.campo("Nome").comoTexto(), nome);
    }

    // In key mode the field assignments build a search key instead of changing the current row,
    // and vaiParaChave() then looks for it.
    void modoChaveComCamposChave()
    {
        Tabela& t = abreProdutos();
        t.entraModoChave();
        t.campo("Filial") = 1;
        t.campo("Codigo") = 5;
        QVERIFY(t.vaiParaChave());
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Amarelo"));
        t.entraModoChave();
        t.campo("Filial") = 2;
        t.campo("Codigo") = 99;
        // With one key field compared, the Codigo of 99 is ignored and the search for Filial 2
        // lands on its first row, 2/1. With the full key it would have found nothing.
        t.camposChave = 1;  // partial key on the leading field only
        QVERIFY(t.vaiParaChave());
        QCOMPARE(t.campo("Codigo").comoInteiro(), 1);
        QCOMPARE(t.campo("Filial").comoInteiro(), 2);
    }

    // Compares the index walk with an order worked out independently: the rows come from a query
    // and are sorted here by lower-case name, Filial and Codigo. Names repeat every 13 codes, so
    // 3/2 and 3/15 are both N02 and must come out in key order. Codes divisible by 7 are blank and
    // join 2/3 at the front.
    void percorreNosDoisSentidosComBrancos()
    {
        Tabela& t = abreProdutos();
        // Enough rows to cross several pages, with blanks and repeated names in a secondary index.
        for (int i = 0; i < 150; ++i)
            insereProduto(t, 3, i, i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("N%1").arg(i % 13, 2, 10, QLatin1Char('0'))));
        t.defineIndice(QStringLiteral("Nome"));
        QStringList esperado;
        {
            Consulta q(QStringLiteral("select Filial, Codigo, Nome from \"Produtos.db\" order by Filial, Codigo"));
            q.defineConexao(banco_->conexao());
            q.abre();
            QList<std::tuple<QString, int, int>> linhas;
            for (; !q.fim(); q.proximo())
                linhas << std::make_tuple(q.campo("Nome").comoTexto().toLower(), q.campo("Filial").comoInteiro(),
                                          q.campo("Codigo").comoInteiro());
            std::sort(linhas.begin(), linhas.end());  // blanks ("") first, ties by key
            for (const auto& l : linhas)
                esperado << QStringLiteral("%1/%2").arg(std::get<1>(l)).arg(std::get<2>(l));
        }
        // Five rows from init() plus the 150 added here.
        QCOMPARE(t.contaRegistros(), qint64(155));
        QStringList frente, tras;
        for (t.primeiro(); !t.fim(); t.proximo())
            frente << QStringLiteral("%1/%2").arg(t.campo("Filial").comoInteiro()).arg(t.campo("Codigo").comoInteiro());
        // Prepending turns the backward walk into forward order, so one expected list serves both
        // directions. A row skipped or repeated where one page meets the next shows up as a
        // difference.
        for (t.ultimo(); !t.inicio(); t.anterior())
            tras.prepend(QStringLiteral("%1/%2").arg(t.campo("Filial").comoInteiro()).arg(t.campo("Codigo").comoInteiro()));
        QCOMPARE(frente, esperado);
        QCOMPARE(tras, esperado);
    }

    // With no rows, both end flags are true at once, and edita() must throw because there is no
    // current record to edit.
    void tabelaVaziaTemFimEInicio()
    {
        Tabela& t = abreProdutos();
        t.esvazia();
        QVERIFY(t.vazio());
        QVERIFY(t.fim());
        QVERIFY(t.inicio());
        QCOMPARE(t.contaRegistros(), qint64(0));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.edita());
    }

    void localiza_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("semCaixa");
        QTest::addColumn<bool>("parcial");
        QTest::addColumn<int>("codigo");  // 0 = not found
        QTest::newRow("exato") << "verde" << false << false << 2;
        QTest::newRow("caixa diferente sem opcao") << "VERDE" << false << false << 0;
        QTest::newRow("caixa diferente sem caixa") << "VERDE" << true << false << 2;
        QTest::newRow("parcial") << "Ama" << false << true << 5;
        // No name starts with the two characters "A%", so nothing matches. If the percent sign
        // reached a LIKE pattern as a wildcard, Azul and Amarelo would be found.
        QTest::newRow("parcial com curinga literal") << "A%" << false << true << 0;
    }

    void localiza()
    {
        QFETCH(QString, valor);
        QFETCH(bool, semCaixa);
        QFETCH(bool, parcial);
        QFETCH(int, codigo);
        Tabela& t = abreProdutos();
        // Starts on the last row, 2/3, so a hit such as verde at 1/2 proves that the search covers
        // rows before the cursor. It also makes Codigo 3 the sign that a miss left the cursor
        // alone.
        t.ultimo();
        QCOMPARE(t.localiza(QStringLiteral("Nome"), {valor}, semCaixa, parcial), codigo != 0);
        if (codigo)
            QCOMPARE(t.campo("Codigo").comoInteiro(), codigo);
        else
            QCOMPARE(t.campo("Codigo").comoInteiro(), 3);  // not moved
    }

    // The expected names are in key order and include the O'Brien row, 1/9, that filtro() adds
    // before filtering.
    void filtro_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("filial") << "Filial = 1" << QStringList{"Azul", "verde", "Amarelo", "O'Brien"};
        QTest::newRow("e, numero") << "Filial = 1 and Codigo > 1" << QStringList{"verde", "Amarelo", "O'Brien"};
        QTest::newRow("aspas no valor") << "Filial = 1 and Nome = 'O''Brien'" << QStringList{"O'Brien"};
        // The doubled quote keeps the whole text inside one literal, which no name equals. If the
        // literal ended at that quote, the "or 1=1" would let all rows through.
        QTest::newRow("injecao nao passa") << "Nome = 'x'' or 1=1 --'" << QStringList{};
        // Comparing with an empty string must also match a null name, here the row 2/3.
        QTest::newRow("branco e nulo") << "Nome = ''" << QStringList{""};
        QTest::newRow("prefixo com asterisco") << "Nome = 'A*'" << QStringList{"Azul", "Amarelo"};
        // The parentheses leave just 2/3. Without them "and" would bind first and 1/2, verde,
        // would also appear.
        QTest::newRow("ou com parenteses") << "(Codigo = 2 or Codigo = 3) and Filial <> 1" << QStringList{""};
    }

    // The text set by defineFiltro() takes effect once defineFiltrado(true) is called. The walk
    // and the count must agree under the filter, and turning it off brings back all six rows.
    void filtro()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, nomes);
        Tabela& t = abreProdutos();
        insereProduto(t, 1, 9, QStringLiteral("O'Brien"));
        t.defineFiltro(filtro);
        t.defineFiltrado(true);
        QCOMPARE(percorre(t, QStringLiteral("Nome")), nomes);
        QCOMPARE(t.contaRegistros(), qint64(nomes.size()));
        t.defineFiltrado(false);
        QCOMPARE(t.contaRegistros(), qint64(6));
    }

    // An unknown field in the filter is reported when the filter is switched on, not when its text
    // is set.
    void filtroInvalido()
    {
        Tabela& t = abreProdutos();
        t.defineFiltro(QStringLiteral("Inexistente = 1"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.defineFiltrado(true));
    }

    // The detail cursor shows the rows whose Filial and Codigo equal those of the master's current
    // row, so moving the master changes what the detail sees without any call on the detail
    // itself.
    void mestreDetalhe()
    {
        DefTabela itens;
        itens.nome = QStringLiteral("Itens");
        itens.campos = {{QStringLiteral("Filial"), TipoCampo::Inteiro, 0},
                        {QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},
                        {QStringLiteral("Item"), TipoCampo::InteiroCurto, 0},
                        {QStringLiteral("Obs"), TipoCampo::Texto, 20}};
        itens.chave = {QStringLiteral("Filial"), QStringLiteral("Codigo"), QStringLiteral("Item")};
        banco_->conexao()->criaTabela(itens);
        Tabela& mestre = abreProdutos();
        Tabela detalhe(QStringLiteral("ITENS.DB"));
        detalhe.defineConexao(banco_->conexao());
        // The detail receives a plain pointer to the master. Here the master belongs to produtos_,
        // which cleanup() releases after this local has gone.
        detalhe.defineMestre(&mestre, QStringLiteral("Filial;Codigo"));
        detalhe.abre();
        QVERIFY(detalhe.vazio());
        // Inserting details of the current master (1/1), then of 1/2.
        for (int i = 1; i <= 3; ++i) {
            detalhe.insere();
            detalhe.campo("Filial") = 1;
            detalhe.campo("Codigo") = 1;
            detalhe.campo("Item") = i;
            detalhe.grava();
        }
        // The master moves from 1/1 to 1/2, which has no items yet, so the three rows just
        // inserted drop out of view.
        mestre.proximo();
        QVERIFY(detalhe.vazio());
        detalhe.insere();  // the link fields come from the master
        QCOMPARE(detalhe.campo("Filial").comoInteiro(), 1);
        QCOMPARE(detalhe.campo("Codigo").comoInteiro(), 2);
        detalhe.campo("Item") = 1;
        detalhe.grava();
        QCOMPARE(detalhe.contaRegistros(), qint64(1));
        mestre.primeiro();
        QCOMPARE(detalhe.contaRegistros(), qint64(3));
        QCOMPARE(percorre(detalhe, QStringLiteral("Item")), (QStringList{"1", "2", "3"}));
    }

    // Changing the index changes what comes next, not the current row. From Amarelo (1/5) the next
    // by Nome is Azul (1/1); back on the primary key, the next after 1/1 is verde (1/2).
    void trocaDeIndiceMantemORegistro()
    {
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({1, 5}));
        t.defineIndice(QStringLiteral("nome"));
        QCOMPARE(t.nomeIndice(), QStringLiteral("nome"));
        QCOMPARE(t.campo("Codigo").comoInteiro(), 5);
        t.proximo();
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Azul"));
        t.defineIndice(QString());
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Azul"));
        t.proximo();
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("verde"));
        // A failed index change must leave the cursor usable and on the same row.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.defineIndice(QStringLiteral("Inexistente")));
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("verde"));
    }

    // The 13 letters are cut to the 10 of the layout when stored, without an error. The writing
    // cursor must already show the cut value, so that it agrees with what another session reads.
    void textoCortadoNaLargura()
    {
        Tabela& t = abreProdutos();
        insereProduto(t, 9, 1, QStringLiteral("REPRESENTANTE"));
        QVERIFY(t.procuraChave({9, 1}));
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("REPRESENTA"));
        // Read back by another session, from the database itself.
        Tabela outra(QStringLiteral("Produtos"));
        outra.defineConexao(banco_->outraSessao());
        outra.abre();
        QVERIFY(outra.procuraChave({9, 1}));
        QCOMPARE(outra.campo("Nome").comoTexto(), QStringLiteral("REPRESENTA"));
    }

    // Text assigned to a field is parsed in Brazilian form: a dot for thousands, a comma for
    // decimals, and day before month. A field left unassigned, such as Nome here, reads back as
    // null.
    void tiposLidosDeVolta()
    {
        Tabela& t = abreProdutos();
        t.insere();
        t.campo("Filial") = 7;
        t.campo("Codigo") = 1;
        t.campo("Preco") = QStringLiteral("1.234,56");
        t.campo("Cadastro") = QStringLiteral("31/12/2026");
        t.campo("Ativo") = true;
        t.grava();
        QCOMPARE(t.campo("Preco").comoReal(), 1234.56);
        QCOMPARE(t.campo("Cadastro").comoData(), QDate(2026, 12, 31));
        QCOMPARE(t.campo("Cadastro").comoTexto(), QStringLiteral("31/12/2026"));
        QCOMPARE(t.campo("Ativo").comoLogico(), true);
        QVERIFY(t.campo("Nome").nulo());
        t.edita();
        // The invalid date is refused at the assignment, before any grava(). The edit is still
        // open, so it has to be cancelled.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.campo("Cadastro") = QStringLiteral("32/13/2026"));
        t.cancela();
    }

    // A refused grava() must lose nothing: the state stays Inserindo or Editando and the typed
    // values remain, so the key can be corrected and posted again. Here the insert fails as 1/2
    // and succeeds as 1/3.
    void chaveDuplicadaMantemValores()
    {
        Tabela& t = abreProdutos();
        t.insere();
        t.campo("Filial") = 1;
        t.campo("Codigo") = 2;
        t.campo("Nome") = QStringLiteral("Repetido");
        try {
            t.grava();
            QFAIL("gravou uma chave repetida");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Key violation."));
        }
        QCOMPARE(t.estado(), ConjuntoDados::Estado::Inserindo);
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Repetido"));
        t.campo("Codigo") = 3;
        t.grava();
        QCOMPARE(t.estado(), ConjuntoDados::Estado::Navegando);
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Repetido"));
        // Changing a key onto an existing one in edit is the same violation.
        t.edita();
        // 1/3 becomes 1/5, which belongs to Amarelo. After cancela() the code is 3 again.
        t.campo("Codigo") = 5;
        QVERIFY_THROWS_EXCEPTION(ErroChaveDuplicada, t.grava());
        QCOMPARE(t.estado(), ConjuntoDados::Estado::Editando);
        t.cancela();
        QCOMPARE(t.campo("Codigo").comoInteiro(), 3);
    }

    // The other session already stands on 1/1 with the old name. Once grava() has returned, a mere
    // atualiza() there must show the new one, so the write cannot be left waiting in an open
    // transaction.
    void gravadoVistoPorOutraSessaoNaHora()
    {
        Tabela& t = abreProdutos();
        Tabela outra(QStringLiteral("Produtos"));
        outra.defineConexao(banco_->outraSessao());
        outra.abre();
        QVERIFY(outra.procuraChave({1, 1}));
        t.edita();
        t.campo("Nome") = QStringLiteral("Anil");
        t.grava();
        outra.atualiza();
        QCOMPARE(outra.campo("Nome").comoTexto(), QStringLiteral("Anil"));
    }

    // After 1/2 is deleted the cursor stands on the next key, 1/5, so a loop that deletes rows
    // must not also call proximo() or it would skip one.
    void exclusaoPosicionaNoSeguinte()
    {
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({1, 2}));
        t.exclui();
        QCOMPARE(t.campo("Codigo").comoInteiro(), 5);
        QCOMPARE(t.contaRegistros(), qint64(4));
        QVERIFY(!t.procuraChave({1, 2}));
    }

    // Reading a subset of fields makes the rows partial. Key fields come along even when not
    // requested, since Codigo can be read below, but the table refuses to edit, insert or delete
    // until whole rows are read again.
    void camposLidosSoOsPedidos()
    {
        abreProdutos();
        const QStringList completos = percorre(*produtos_, QStringLiteral("Nome"));
        // The list of fields is changed while the table is closed and applies from the next
        // abre().
        produtos_->fecha();
        produtos_->defineCamposLidos(QStringLiteral("Nome; Cadastro"));
        produtos_->abre();
        // The same walk, both ways and on another index, with the key fields at hand.
        QCOMPARE(percorre(*produtos_, QStringLiteral("Nome")), completos);
        QCOMPARE(percorre(*produtos_, QStringLiteral("Codigo"), true), (QStringList{"3", "1", "5", "2", "1"}));
        produtos_->defineIndice(QStringLiteral("Nome"));
        QCOMPARE(percorre(*produtos_, QStringLiteral("Nome")).first(), QString());
        // The walk left the cursor past the end; the checks below need a current row, so that the
        // refusals come from the partial read.
        produtos_->primeiro();
        // A field that was not read throws instead of passing for null or zero.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, produtos_->campo(QStringLiteral("Preco")).comoReal());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, produtos_->edita());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, produtos_->insere());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, produtos_->exclui());
        QCOMPARE(produtos_->contaRegistros(), qint64(5));
        produtos_->fecha();
        // An unknown name is accepted here and reported by abre(), which must leave the table
        // closed.
        produtos_->defineCamposLidos(QStringLiteral("Inexistente"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, produtos_->abre());
        QVERIFY(!produtos_->ativo());
        // Back to whole rows: everything is read and written again.
        produtos_->defineCamposLidos(QString());
        // The index is reset as well, because the price 10.5 belongs to Azul, first by key but not
        // by Nome.
        produtos_->defineIndice(QString());
        produtos_->abre();
        QCOMPARE(produtos_->campo(QStringLiteral("Preco")).comoReal(), 10.5);
        produtos_->edita();
        produtos_->cancela();
    }

    // Values that show a loss of precision: all four decimals in use, a fraction with no exact
    // binary form, and a large negative amount.
    void dinheiroLidoDeVoltaIgual_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("quatro casas") << QStringLiteral("1.234,5678");
        QTest::newRow("centavos") << QStringLiteral("0,1");
        QTest::newRow("negativo") << QStringLiteral("-99.999.999,9999");
    }

    void dinheiroLidoDeVoltaIgual()
    {
        QFETCH(QString, texto);
        // The result is dereferenced unchecked, so each text in the data slot must be a valid
        // amount.
        const Moeda valor = *Moeda::deTexto(texto);
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({1, 2}));
        t.edita();
        t.campo(QStringLiteral("Preco")).defineMoeda(valor);
        t.grava();
        Tabela outra(QStringLiteral("Produtos"));
        outra.defineConexao(banco_->outraSessao());
        outra.abre();
        QVERIFY(outra.procuraChave({1, 2}));
        QCOMPARE(outra.campo(QStringLiteral("Preco")).comoMoeda(), valor);
        // One unit of Moeda is 0,0001. For 1.234,5678 both sides must give 1.234,5679, which
        // checks that the value read back also adds up exactly.
        QCOMPARE(outra.campo(QStringLiteral("Preco")).comoMoeda() + Moeda::deTexto(QStringLiteral("0,0001")).value(),
                 valor + Moeda::deUnidades(1));
    }

    // edita() takes the lock on the current record and cancela() gives it back. While it is held,
    // another session can neither edit nor delete that record, though it can still read it and
    // edit its neighbour, 1/2.
    void travaDeOutraSessao()
    {
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({1, 1}));
        Tabela outra(QStringLiteral("Produtos"));
        outra.defineConexao(banco_->outraSessao());
        outra.abre();
        QVERIFY(outra.procuraChave({1, 1}));
        t.edita();
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra.edita());
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra.exclui());
        // Another record is free.
        outra.proximo();
        outra.edita();
        outra.cancela();
        outra.anterior();
        t.cancela();
        outra.edita();
        QCOMPARE(outra.estado(), ConjuntoDados::Estado::Editando);
        outra.cancela();
    }

    // A second process running this same program takes the lock on 1/1 and is killed, so none of
    // its cleanup code runs. The lock must disappear with the process. If a check fails before the
    // kill, the destructor of QProcess ends the child.
    void travaDeProcessoMortoNaoBloqueia()
    {
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({1, 1}));
        QProcess filho;
        // Forwards the child's errors to the console but keeps its standard output readable here,
        // where "pronto" is awaited.
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // alvo() is the schema or the directory, depending on the dialect. The dialect itself
        // reaches the child through the inherited environment.
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--segura-trava"), banco_->alvo()});
        QVERIFY(filho.waitForStarted());
        QVERIFY(filho.waitForReadyRead(15000));
        QCOMPARE(filho.readLine().trimmed(), QByteArray("pronto"));
        // Proves that the lock was really held; otherwise the later success would mean nothing.
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, t.edita());
        ::kill(pid_t(filho.processId()), SIGKILL);
        QVERIFY(filho.waitForFinished(5000));
        // The server may take a moment to notice the dead session.
        bool editou = false;
        // At most 50 attempts with 100 ms between them, about 5 seconds. Any other exception ends
        // the test at once.
        for (int i = 0; i < 50 && !editou; ++i) {
            try {
                t.edita();
                editou = true;
            } catch (const ErroRegistroBloqueado&) {
                QTest::qWait(100);
            }
        }
        QVERIFY(editou);
        t.cancela();
    }

    // Consulta takes SQL written for the old table names and runs it on either database: quoted
    // names with an extension, Substring with FROM and FOR, and parameter names containing a
    // hyphen, so :P-FIL is one name and not a subtraction.
    void sqlLocal()
    {
        abreProdutos();
        Consulta q(QStringLiteral(
            "select P.Codigo, Upper(P.Nome) as Maiusculo, Substring(P.Nome FROM 1 FOR 3) as Inicio "
            "from \"Produtos.DB\" P where P.Filial = :P-FIL and P.Nome <> :Nome order by P.Codigo"));
        q.defineConexao(banco_->conexao());
        q.defineParametro(QStringLiteral("P-FIL"), 1);
        // The parameter name is matched without regard to case. The value must be passed as data:
        // no name equals it, so the three rows of Filial 1 remain. Pasted into the text, its "or"
        // would also bring in rows of Filial 2.
        q.defineParametro(QStringLiteral("nome"), QStringLiteral("x' or '1'='1"));
        q.abre();
        QStringList r;
        for (; !q.fim(); q.proximo())
            r << q.campo("Maiusculo").comoTexto() + QLatin1Char('/') + q.campo("inicio").comoTexto();
        QCOMPARE(r, (QStringList{"AZUL/Azu", "VERDE/ver", "AMARELO/Ama"}));
        q.fecha();

        // Upper() knows accented letters on both databases; a column named like it is left alone.
        Tabela& p = abreProdutos();
        insereProduto(p, 4, 1, QStringLiteral("ação lâmp"), 1);
        // The space before the parenthesis is deliberate: the call must still be recognised as
        // Upper. The accented pattern then has to match the lower-case name just inserted.
        Consulta acento(QStringLiteral("select Upper (Nome) as M from \"Produtos.db\" where Upper(Nome) like :V"));
        acento.defineConexao(banco_->conexao());
        acento.defineParametro(QStringLiteral("V"), QStringLiteral("AÇÃO LÂ%"));
        acento.abre();
        QCOMPARE(acento.contaRegistros(), qint64(1));
        QCOMPARE(acento.campo("M").comoTexto(), QStringLiteral("AÇÃO LÂMP"));
        acento.fecha();

        Consulta u(QStringLiteral("update \"PRODUTOS.DB\" set Nome = :Novo where Filial = :P-FIL and Codigo = :Cod"));
        u.defineConexao(banco_->conexao());
        u.defineParametro(QStringLiteral("Novo"), QStringLiteral("d'Água"));
        u.defineParametro(QStringLiteral("P-FIL"), 2);
        u.defineParametro(QStringLiteral("Cod"), 1);
        // executa() returns the number of rows changed, here just 2/1.
        QCOMPARE(u.executa(), qint64(1));
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({2, 1}));
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("d'Água"));

        Consulta semValor(QStringLiteral("select * from \"Produtos.db\" where Filial = :CodFil"));
        semValor.defineConexao(banco_->conexao());
        // A parameter left without a value is an error on opening, not a silent comparison with
        // null that would return no rows.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, semValor.abre());
    }

    // A bookmark is a list of values that stays usable after the cursor moves. Once its row is
    // deleted, going to it returns false instead of settling on a neighbour.
    void marcadores()
    {
        Tabela& t = abreProdutos();
        QVERIFY(t.procuraChave({1, 5}));
        const QVariantList m = t.marcador();
        t.primeiro();
        QVERIFY(t.vaiParaMarcador(m));
        QCOMPARE(t.campo("Nome").comoTexto(), QStringLiteral("Amarelo"));
        t.exclui();
        QVERIFY(!t.vaiParaMarcador(m));
    }

    // Covers two kinds of field that exist in the cursor but not in the table: one computed by a
    // callback and one fetched from another table through a matching code.
    void camposCalculadosEDePesquisa()
    {
        DefTabela grupos;
        grupos.nome = QStringLiteral("Grupos");
        grupos.campos = {{QStringLiteral("Codigo"), TipoCampo::Inteiro, 0}, {QStringLiteral("Descricao"), TipoCampo::Texto, 20}};
        grupos.chave = {QStringLiteral("Codigo")};
        banco_->conexao()->criaTabela(grupos);
        Tabela g(QStringLiteral("Grupos"));
        g.defineConexao(banco_->conexao());
        g.abre();
        g.insere();
        g.campo("Codigo") = 2;
        g.campo("Descricao") = QStringLiteral("Tintas");
        g.grava();

        auto t = std::make_unique<Tabela>(QStringLiteral("Produtos"));
        t->defineConexao(banco_->conexao());
        t->adicionaCampoCalculado({QStringLiteral("PrecoDobro"), TipoCampo::Real, 0});
        // Finds the row of Grupos whose Codigo equals the product's Codigo and shows its
        // Descricao. The cursor g is passed by address and must outlive t; being declared earlier,
        // it is destroyed later.
        t->adicionaCampoPesquisa({QStringLiteral("NomeGrupo"), TipoCampo::Texto, 20}, &g, QStringLiteral("Codigo"),
                                 QStringLiteral("Codigo"), QStringLiteral("Descricao"));
        // Runs for each row the cursor shows: 10.5 gives 21 on 1/1, and 2 gives 4 on 1/2.
        t->aoCalcular = [](ConjuntoDados& d) { d.campo("PrecoDobro") = d.campo("Preco").comoReal() * 2; };
        t->abre();
        QCOMPARE(t->campo("PrecoDobro").comoReal(), 21.0);
        QVERIFY(t->campo("NomeGrupo").nulo());  // code 1: no group 1
        t->proximo();
        QCOMPARE(t->campo("PrecoDobro").comoReal(), 4.0);
        QCOMPARE(t->campo("NomeGrupo").comoTexto(), QStringLiteral("Tintas"));
        // Recomputed while editing, never stored.
        t->edita();
        t->campo("Preco") = 5.0;
        // The assignment to Preco alone triggers the new calculation, before grava().
        QCOMPARE(t->campo("PrecoDobro").comoReal(), 10.0);
        t->grava();
        QVERIFY(!banco_->conexao()->layout(QStringLiteral("Produtos"))->campo(QStringLiteral("PrecoDobro")));
    }

    // esvazia() removes the rows and keeps the table, while apaga() removes the table itself and
    // closes the cursor, so a later abre() has nothing to open.
    void tabelaApagadaEEsvaziada()
    {
        Tabela& t = abreProdutos();
        t.esvazia();
        QCOMPARE(t.contaRegistros(), qint64(0));
        t.apaga();
        QVERIFY(!t.ativo());
        QVERIFY(!t.existe());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.abre());
    }

    // Writes 70 rows whose contents are a function of their code, then checks them walking forward
    // and backward, so a value read into the wrong row or a stale buffer is noticed.
    void valoresLidosIguaisNosDoisSentidos()
    {
        DefTabela d;
        d.nome = QStringLiteral("Variados");
        d.campos = {{QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},
                    {QStringLiteral("Texto"), TipoCampo::Texto, 30},
                    {QStringLiteral("Obs"), TipoCampo::Memo, 0},
                    {QStringLiteral("Dados"), TipoCampo::Binario, 0},
                    {QStringLiteral("Valor"), TipoCampo::Real, 0},
                    {QStringLiteral("Quando"), TipoCampo::DataHora, 0}};
        d.chave = {QStringLiteral("Codigo")};
        banco_->conexao()->criaTabela(d);
        Tabela t(QStringLiteral("Variados"));
        t.defineConexao(banco_->conexao());
        t.abre();
        // Gives the contents for a code, with blanks at different intervals. Code 12 has no Texto,
        // Obs or Dados. Code 7 has all of them: two lines in Obs, 28 bytes in Dados and 8 January
        // at 07:30:15. The length 4 is explicit because the bytes include a zero, which would
        // otherwise end the string.
        auto esperado = [](int i) {
            return std::make_tuple(i % 3 == 0 ? QString() : QStringLiteral("Ação nº %1").arg(i),
                                   i % 4 == 0 ? QString() : QString(QStringLiteral("linha\n")).repeated(i % 5),
                                   i % 2 == 0 ? QByteArray() : QByteArray("a\0b\xff", 4).repeated(i),
                                   i * 0.1, QDateTime(QDate(2026, 1, 1 + i % 28), QTime(i % 24, 30, 15)));
        };
        for (int i = 1; i <= 70; ++i) {
            const auto [texto, obs, dados, valor, quando] = esperado(i);
            t.insere();
            t.campo("Codigo") = i;
            t.campo("Texto") = texto;
            t.campo("Obs") = obs;
            t.campo("Dados").define(dados);
            t.campo("Valor") = valor;
            t.campo("Quando").define(quando);
            t.grava();
        }
        // Reads the code from the row itself and works out again what that row should hold. Empty
        // text and empty binary data are expected to read back as null.
        auto confere = [&](Tabela& tab) {
            const int i = tab.campo("Codigo").comoInteiro();
            const auto [texto, obs, dados, valor, quando] = esperado(i);
            QCOMPARE(tab.campo("Texto").comoTexto(), texto);
            QCOMPARE(tab.campo("Texto").nulo(), texto.isEmpty());
            QCOMPARE(tab.campo("Obs").comoTexto(), obs);
            QCOMPARE(tab.campo("Dados").valor().toByteArray(), dados);
            QCOMPARE(tab.campo("Dados").nulo(), dados.isEmpty());
            QCOMPARE(tab.campo("Valor").comoReal(), valor);
            QCOMPARE(tab.campo("Quando").comoDataHora(), quando);
        };
        int n = 0;
        for (t.primeiro(); !t.fim(); t.proximo(), ++n) {
            confere(t);
            // A failed QCOMPARE inside the lambda returns from the lambda only, so the loop has to
            // look for the failure and stop.
            if (QTest::currentTestFailed())
                return;
        }
        // The contents of each row could be right with rows missing or repeated; the count rules
        // that out.
        QCOMPARE(n, 70);
        n = 0;
        for (t.ultimo(); !t.inicio(); t.anterior(), ++n) {
            confere(t);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(n, 70);
        // Edit then cancel gives back what was stored; edit then post keeps the new values.
        QVERIFY(t.procuraChave({7}));
        t.edita();
        t.campo("Texto") = QStringLiteral("outro");
        t.campo("Dados").define(QByteArray());
        t.cancela();
        confere(t);
        t.edita();
        t.campo("Obs").limpa();
        t.grava();
        // Reads the row again, so that the null comes from the database and not from the edit
        // buffer.
        t.atualiza();
        QVERIFY(t.campo("Obs").nulo());
        QCOMPARE(t.campo("Texto").comoTexto(), QStringLiteral("Ação nº 7"));
    }

    // The first ALTER TABLE adds the column and the second throws because it is already there. The
    // table is opened after that, so the cursor knows the new column, and the five rows are still
    // present.
    void alterTableIgnoraColunaExistente()
    {
        Consulta a(QStringLiteral("ALTER TABLE \"Produtos.db\" ADD Observacao CHAR(30)"));
        a.defineConexao(banco_->conexao());
        a.executa();
        QVERIFY_THROWS_EXCEPTION(ErroBanco, a.executa());  // the caller ignores "column exists"
        Tabela& t = abreProdutos();
        QCOMPARE(t.contaRegistros(), qint64(5));
        QVERIFY(t.procuraChave({1, 1}));
        t.edita();
        t.campo("Observacao") = QStringLiteral("nova coluna com texto longo demais para caber");
        t.grava();
        // The 45 characters assigned are cut to the 30 of CHAR(30), so the width declared in the
        // ALTER applies just like one from a layout.
        QCOMPARE(t.campo("Observacao").comoTexto().size(), 30);
    }
};

// Child mode of travaDeProcessoMortoNaoBloqueia: holds the lock of Produtos 1/1 until killed.
static int seguraTrava(const QString& alvo)
{
    Tabela t(QStringLiteral("Produtos"));
    // Rebuilds the configuration from the schema or directory received from the parent, so both
    // processes use the same database.
    t.defineConexao(Conexao::abre(teste::configDoAlvo(alvo)));
    t.abre();
    // Exits without printing "pronto", which makes the parent's wait for output fail.
    if (!t.procuraChave({1, 1}))
        return 1;
    t.edita();
    // Printed after edita(), so the parent reads it with the lock already held. The flush by
    // std::endl is needed: output to a pipe is buffered and this process does not end by itself.
    std::cout << "pronto" << std::endl;
    // Stays here so that t and its connection live on and keep the lock.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Written out instead of using a QtTest macro because the same executable also serves as the child
// process.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Checked before QtTest sees the arguments, since it would reject this option. Other arguments
    // go on to qExec() unchanged.
    if (argc == 3 && QByteArray(argv[1]) == "--segura-trava")
        return seguraTrava(QString::fromLocal8Bit(argv[2]));
    // Ends the process before any test would try to connect to a PostgreSQL server that was not
    // configured.
    teste::pulaSemCluster();
    TesteArmazem t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_armazem.moc"

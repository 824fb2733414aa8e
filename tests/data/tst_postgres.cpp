// What only the PostgreSQL dialect can get wrong: placeholders and parameter types, advisory
// record locks between sessions, duplicate keys, and walking order identical to SQLite's.
#include "data/BancoTeste.h"
#include "data/ConexaoPostgres.h"
#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Layout with a key of two fields and two further indexes. The tests reach this table as "Itens",
// "Itens.DB" and "ITENS.db", and all of them must lead to the same one.
DefTabela layoutItens()
{
    DefTabela d;
    d.nome = QStringLiteral("Itens.DB");
    d.campos = {{QStringLiteral("Filial"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Grupo"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Nome"), TipoCampo::Texto, 12},
                {QStringLiteral("Foto"), TipoCampo::Binario, 0}};
    d.chave = {QStringLiteral("Filial"), QStringLiteral("Codigo")};
    // Rows can tie in these indexes: 2/993 and 2/909 both have group 1 and the name Azul. The
    // walks are compared row by row, so both dialects have to settle such ties in the same way.
    d.indices = {{QStringLiteral("GrupoNome"), {QStringLiteral("Grupo"), QStringLiteral("Nome")}, false, false},
                 {QStringLiteral("NomeSemCaixa"), {QStringLiteral("Nome")}, false, true}};
    return d;
}

// Enough rows to cross several pages of the cursor, with blanks in the indexed fields, names that
// differ only in case, and names whose byte order differs from a dictionary order.
void preencheItens(const std::shared_ptr<Conexao>& c)
{
    // The layout is handed over before cria, which builds the table from it; the later cursors in
    // this file open the table without giving a layout.
    Tabela t(QStringLiteral("Itens"));
    t.defineConexao(c);
    t.defineLayout(layoutItens());
    t.cria();
    t.abre();
    static const QStringList nomes{QStringLiteral("azul"), QStringLiteral("Azul"), QStringLiteral("AZUL"),
                                   QStringLiteral("b"),    QStringLiteral("_x"),   QStringLiteral("Zeta"),
                                   QStringLiteral("água"), QStringLiteral("Água"), QStringLiteral("a b"),
                                   QStringLiteral("10"),   QStringLiteral("9"),    QString()};
    // The keys run from 1/1000 (i = 0) and 2/993 (i = 1) down to 2/517 (i = 69). Codes fall as
    // rows are added, so order of entry cannot pass for key order. Other tests rely on 1/1000 and
    // 2/993 being there.
    for (int i = 0; i < 70; ++i) {
        t.insere();
        t.campo(QStringLiteral("Filial")) = 1 + i % 2;
        t.campo(QStringLiteral("Codigo")) = 1000 - i * 7;
        // Every fifth row has no group, 14 of the 70; the others get 0, 1 or 2.
        t.campo(QStringLiteral("Grupo")) = i % 5 == 0 ? QVariant() : QVariant(i % 3);
        t.campo(QStringLiteral("Nome")) = nomes[i % nomes.size()];
        t.grava();
    }
}

// Returns the rows in forward order whichever way it walks, because the backward walk puts each
// row in front of the earlier ones. The two results can then be compared directly.
QStringList percorre(const std::shared_ptr<Conexao>& c, const QString& indice, bool paraTras)
{
    Tabela t(QStringLiteral("ITENS.db"));
    t.defineConexao(c);
    t.defineIndice(indice);
    t.abre();
    QStringList r;
    // Writes the key as text, such as 1/1000. The key is unique, so a row met twice shows up as a
    // repeated entry.
    auto linha = [&] {
        return QStringLiteral("%1/%2").arg(t.campo(QStringLiteral("Filial")).comoInteiro()).arg(
            t.campo(QStringLiteral("Codigo")).comoInteiro());
    };
    if (paraTras) {
        // Relies on inicio() turning true only after anterior() has tried to pass the first row.
        // Were it true on the first row itself, that row would be missing from the result.
        for (t.ultimo(); !t.inicio(); t.anterior())
            r.prepend(linha());
    } else {
        for (t.primeiro(); !t.fim(); t.proximo())
            r << linha();
    }
    return r;
}

}  // namespace

// The placeholder numbering is text work: tested without a server.
class TesteMarcadoresPostgres : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a statement, its rewritten form and the number of placeholders found. Apart
    // from the rewritten parts, the text must come back unchanged, spaces and comments included.
    void numeraMarcadores_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("quantidade");
        QTest::newRow("simples") << "a = ? AND b > ?" << "a = $1 AND b > $2" << 2;
        // A question mark inside a literal is data: it stays as it is and uses up no number, so
        // the next placeholder is still $1.
        QTest::newRow("texto com interrogacao") << "x = '?' AND y = ?" << "x = '?' AND y = $1" << 1;
        // The doubled quote does not end the literal. Taking it for the end would turn the
        // question mark after it into a placeholder.
        QTest::newRow("aspas dobradas") << "x = 'it''s ?' OR y = ?" << "x = 'it''s ?' OR y = $1" << 1;
        QTest::newRow("identificador") << "SELECT \"a?\" FROM t WHERE b = ?" << "SELECT \"a?\" FROM t WHERE b = $1" << 1;
        QTest::newRow("comentarios") << "-- ?\nSELECT /* ? */ ?" << "-- ?\nSELECT /* ? */ $1" << 1;
        // With IS NULL the server has nothing to infer a type from, so this placeholder gets an
        // explicit cast. The second one takes its type from x and stays bare.
        QTest::newRow("is null tipado") << "(? IS NULL OR x = ?)" << "($1::text IS NULL OR x = $2)" << 2;
        QTest::newRow("is not null") << "?  is not null" << "$1::text  is not null" << 1;
        // The test for IS NULL must look at whole words: ISNULL_X merely starts in a similar way
        // and gets no cast.
        QTest::newRow("palavra parecida") << "? ISNULL_X" << "$1 ISNULL_X" << 1;
        // In the SQL this is a single backslash between quotes. It must not be read as escaping
        // the closing quote, or the literal would never end.
        QTest::newRow("escape") << "x LIKE ? ESCAPE '\\'" << "x LIKE $1 ESCAPE '\\'" << 1;
        // The function is recognized in any letter case and with a space before the parenthesis,
        // and calls go to a function in the session's temporary schema instead.
        QTest::newRow("upper") << "Upper (a) LIKE ?" << "pg_temp.zenta_upper (a) LIKE $1" << 1;
        // Five uses that must stay untouched: a plain column, a name qualified by x, a quoted
        // identifier, text in a literal and a longer word.
        QTest::newRow("upper so como funcao") << "SELECT upper, x.upper(b), \"upper\"(c), 'upper(' FROM uppers"
                                             << "SELECT upper, x.upper(b), \"upper\"(c), 'upper(' FROM uppers" << 0;
    }

    void numeraMarcadores()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        QFETCH(int, quantidade);
        // Starts at -1 so that a function that never writes the count cannot pass, not even in the
        // row that expects 0.
        int n = -1;
        QCOMPARE(ConexaoPostgres::numeraMarcadores(sql, &n), esperado);
        QCOMPARE(n, quantidade);
    }

};

// These tests need a server, and main starts them only when a connection string is set. Each gets
// its own BancoTeste, and those about locks open a second session beside it.
class TestePostgres : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;

    // For calls made directly on the connection. Tables and queries are given the shared pointer
    // from banco_ instead.
    Conexao& con() { return *banco_->conexao(); }

private slots:
    // Also runs before each data row, which lets the tests below create tables such as t or grande
    // again every time.
    void init() { banco_ = std::make_unique<BancoTeste>(); }
    void cleanup() { banco_.reset(); }

    // Parameters sent untyped must get their type from the statement, also where the server
    // alone could not tell it, and inside a transaction (where a failed statement aborts it).
    void tiposDosParametros_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QVariant>("esperado");
        // The table holds the codes 3 and 7, so the result is 7 + 1 = 8.
        QTest::newRow("maximo mais um") << "SELECT COALESCE(MAX(Codigo), 0) + 1 FROM t" << QVariantList{}
                                        << QVariant(qint64(8));
        QTest::newRow("limit") << "SELECT Codigo FROM t ORDER BY Codigo LIMIT ?" << QVariantList{qint64(1)}
                               << QVariant(qint64(3));
        // Compares whole rows. Under the "C" collation "50% off" sorts before "Beta" and "beta"
        // after it, so only code 7 is left.
        QTest::newRow("linha maior") << "SELECT Codigo FROM t WHERE (Nome, Codigo) > (?, ?) ORDER BY Nome, Codigo LIMIT 1"
                                     << QVariantList{QStringLiteral("Beta"), qint64(0)} << QVariant(qint64(7));
        // The bound text is 50\%%: the first percent sign is escaped and stands for itself, the
        // second is the wildcard. It matches "50% off", code 3.
        QTest::newRow("like com escape") << "SELECT Codigo FROM t WHERE Nome LIKE ? ESCAPE '\\'"
                                         << QVariantList{QStringLiteral("50\\%%")} << QVariant(qint64(3));
        // The same value is bound twice, and its two uses may be typed differently. With 7 the
        // first test is false and one row matches; with nulls, in the next row, the first test
        // holds for both rows.
        QTest::newRow("is null com valor") << "SELECT COUNT(*) FROM t WHERE (? IS NULL OR Codigo = ?)"
                                           << QVariantList{qint64(7), qint64(7)} << QVariant(qint64(1));
        QTest::newRow("is null sem valor") << "SELECT COUNT(*) FROM t WHERE (? IS NULL OR Codigo = ?)"
                                           << QVariantList{QVariant(), QVariant()} << QVariant(qint64(2));
        QTest::newRow("sem caixa") << "SELECT Codigo FROM t WHERE lower(Nome) = lower(?::text)"
                                   << QVariantList{QStringLiteral("BETA")} << QVariant(qint64(7));
        // Nothing in this statement hints at a type, and the value must still come back as text.
        QTest::newRow("valor solto") << "SELECT ?" << QVariantList{QStringLiteral("x")} << QVariant(QStringLiteral("x"));
        // A double has to be accepted against an integer column when its value is whole.
        QTest::newRow("real inteiro") << "SELECT Codigo FROM t WHERE Codigo = ?" << QVariantList{7.0}
                                      << QVariant(qint64(7));
        // Ativo is an integer column, so the logical value must arrive as 1, which one of the two
        // rows holds.
        QTest::newRow("logico") << "SELECT COUNT(*) FROM t WHERE Ativo = ?" << QVariantList{true} << QVariant(qint64(1));
        QTest::newRow("real lido") << "SELECT Preco FROM t WHERE Codigo = ?" << QVariantList{qint64(3)}
                                   << QVariant(0.1);
    }

    void tiposDosParametros()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QVariant, esperado);
        // The "C" collation compares names byte by byte, so the expected rows do not depend on the
        // locale of the server.
        con().executa(QStringLiteral("CREATE TABLE t (Codigo INTEGER, Nome TEXT COLLATE \"C\", Preco DOUBLE PRECISION, "
                                     "Ativo INTEGER)"));
        con().executa(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
                      {qint64(3), QStringLiteral("50% off"), 0.1, qint64(0), qint64(7), QStringLiteral("beta"), 2.5,
                       qint64(1)});
        for (bool emTransacao : {true, false}) {
            // Both passes share the code below. The first stays inside the transaction; the second
            // confirms it at once and so runs outside one.
            Transacao t(con());
            if (!emTransacao)
                t.confirma();
            // Twice: the second run goes through the named prepared statement.
            for (int vez = 0; vez < 2; ++vez) {
                // Only one row is read from the command each time, so binding new values must also
                // make a command ready that was not read to its end.
                auto& cmd = con().comandoEmCache(sql);
                cmd.ligaTodos(valores);
                QVERIFY(cmd.proximo());
                QCOMPARE(cmd.valor(0), esperado);
            }
        }
    }

    void valoresLidosDeVolta()
    {
        QByteArray bytes;
        // All byte values, among them zero, the quote and the backslash, which would suffer if the
        // data were treated as plain text.
        for (int i = 0; i < 256; ++i)
            bytes += char(i);
        // One column for each kind of result. Integers of every width come back as 64-bit numbers,
        // a logical value as 1, numeric as a double, and dates and times as text. The half second
        // of the time is dropped: 07:08:09.5 reads as 07:08:09.
        auto cmd = con().prepara(QStringLiteral(
            "SELECT ?::bytea, 9000000000::bigint, 2::smallint, true, 1.25::numeric, DATE '2024-02-29', "
            "TIME '07:08:09.5', TIMESTAMP '2024-02-29 07:08:09', 'é'::varchar, NULL"));
        cmd->liga(0, bytes);
        QVERIFY(cmd->proximo());
        QCOMPARE(cmd->colunas(), 10);
        QCOMPARE(cmd->valor(0), QVariant(bytes));
        QCOMPARE(cmd->valor(1), QVariant(qint64(9000000000)));
        QCOMPARE(cmd->valor(2), QVariant(qint64(2)));
        QCOMPARE(cmd->valor(3), QVariant(qint64(1)));
        QCOMPARE(cmd->valor(4), QVariant(1.25));
        QCOMPARE(cmd->valor(5), QVariant(QStringLiteral("2024-02-29")));
        QCOMPARE(cmd->valor(6), QVariant(QStringLiteral("07:08:09")));
        QCOMPARE(cmd->valor(7), QVariant(QStringLiteral("2024-02-29 07:08:09")));
        QCOMPARE(cmd->valor(8), QVariant(QStringLiteral("é")));
        QVERIFY(cmd->valor(9).isNull());
        QVERIFY(!cmd->proximo());
    }

    void chaveDuplicada()
    {
        preencheItens(banco_->conexao());
        Tabela t(QStringLiteral("Itens"));
        t.defineConexao(banco_->conexao());
        t.abre();
        // Done twice to show that the first failure leaves nothing behind that changes the second.
        for (int vez = 0; vez < 2; ++vez) {
            t.insere();
            t.campo(QStringLiteral("Filial")) = 1;
            // Key 1/1000 is the first row written by preencheItens.
            t.campo(QStringLiteral("Codigo")) = 1000;
            t.campo(QStringLiteral("Nome")) = QStringLiteral("repetido");
            try {
                t.grava();
                QFAIL("gravou uma chave repetida");
            } catch (const ErroChaveDuplicada& e) {
                QCOMPARE(e.mensagem(), QStringLiteral("Key violation."));
            }
            // The rejected row stays in insertion, so a user could correct the key and post again.
            // It takes cancela to leave that state.
            QCOMPARE(t.estado(), ConjuntoDados::Estado::Inserindo);
            t.cancela();
        }
        // The failed post left no transaction open: the session goes on.
        QVERIFY(!con().emTransacao());
        // Still the 70 original rows, and the check after it shows that the stored 1/1000 was not
        // overwritten by the rejected one.
        QCOMPARE(t.contaRegistros(), qint64(70));
        QVERIFY(t.procuraChave({1, 1000}));
        QVERIFY(t.campo(QStringLiteral("Nome")).comoTexto() != QStringLiteral("repetido"));
    }

    void travasEntreSessoes()
    {
        preencheItens(banco_->conexao());
        auto outra = banco_->outraSessao();
        // The key fields are joined by the character 0x1F. The text is split into two literals
        // because a hexadecimal escape takes in every hex digit that follows, so "\x1f1000" would
        // be read as one long escape.
        const QString chave = QStringLiteral("1\x1f") + QStringLiteral("1000");
        // Only the addresses count: each variable stands for one owner of locks, and its value
        // plays no part.
        int cursor = 0, outroCursor = 0;
        QVERIFY(con().trava(QStringLiteral("itens"), chave, &cursor));
        // Taken again by the same cursor: granted; by another cursor of the session: refused.
        QVERIFY(con().trava(QStringLiteral("itens"), chave, &cursor));
        // The server alone would not refuse this, as PostgreSQL grants an advisory lock again to
        // the session that already holds it. Who owns the lock within the session has to be
        // tracked by the connection.
        QVERIFY(!con().trava(QStringLiteral("itens"), chave, &outroCursor));
        QVERIFY(!outra->trava(QStringLiteral("itens"), chave, &outroCursor));
        // Only the owner releases it.
        con().libera(QStringLiteral("itens"), chave, &outroCursor);
        QVERIFY(!outra->trava(QStringLiteral("itens"), chave, &outroCursor));
        // The owner took the lock twice and releases it once, and the other session gets it right
        // after. A repeated grant must therefore not add a second lock on the server, where each
        // one would need its own release.
        con().libera(QStringLiteral("itens"), chave, &cursor);
        QVERIFY(outra->trava(QStringLiteral("itens"), chave, &outroCursor));
        outra->liberaTodas();
        QVERIFY(con().trava(QStringLiteral("itens"), chave, &cursor));
        con().liberaTodas();

        // The same table and key in another company's schema is another record.
        BancoTeste outraEmpresa;
        auto c2 = outraEmpresa.conexao();
        QVERIFY(con().trava(QStringLiteral("itens"), QStringLiteral("k"), &cursor));
        QVERIFY(c2->trava(QStringLiteral("itens"), QStringLiteral("k"), &cursor));
        con().liberaTodas();
    }

    void edicaoBloqueadaAteADonaFechar()
    {
        preencheItens(banco_->conexao());
        auto dona = banco_->outraSessao();
        // Held by pointer so that the test can destroy the table, and then its session, halfway
        // through.
        auto t = std::make_unique<Tabela>(QStringLiteral("Itens"));
        t->defineConexao(dona);
        t->abre();
        QVERIFY(t->procuraChave({2, 993}));
        // The record is locked as soon as editing starts, not when it is posted, so the other
        // session is turned away before typing anything.
        t->edita();

        Tabela minha(QStringLiteral("Itens"));
        minha.defineConexao(banco_->conexao());
        minha.abre();
        QVERIFY(minha.procuraChave({2, 993}));
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, minha.edita());
        // The refused edit must leave the cursor browsing, which lets it move on to another record
        // at once.
        QCOMPARE(minha.estado(), ConjuntoDados::Estado::Navegando);
        QVERIFY(minha.procuraChave({1, 1000}));
        minha.edita();  // another record is free
        minha.cancela();
        QVERIFY(minha.procuraChave({2, 993}));

        // The holder goes away without releasing: its session's end frees the record.
        t.reset();
        // The table goes first and its connection after it, so no cursor outlives the session it
        // works on.
        dona.reset();
        bool editou = false;
        // Tries for up to 100 times 50 ms, about five seconds. Only the error for a locked record
        // is waited out; a different exception leaves the loop and fails the test.
        for (int i = 0; i < 100 && !editou; ++i) {
            try {
                minha.edita();
                editou = true;
            } catch (const ErroRegistroBloqueado&) {
                QTest::qWait(50);  // the server ends the closed session on its own time
            }
        }
        QVERIFY(editou);
        minha.campo(QStringLiteral("Nome")) = QStringLiteral("livre");
        minha.grava();
        QCOMPARE(minha.campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("livre"));
    }

    void consultaComAspasEParametroComHifen()
    {
        preencheItens(banco_->conexao());
        // Parameter names may hold a hyphen: :P-FIL must be read as one name, not as :P minus a
        // column FIL. The quoted table name has to be resolved to the real table as well.
        Consulta u(QStringLiteral("update \"Itens.DB\" set Nome = :Novo where Filial = :P-FIL and Codigo = :P-CODIGO"));
        u.defineConexao(banco_->conexao());
        // Quotes and a question mark in a value must travel as data. The numbering of placeholders
        // may only look at the statement, never at what is bound to it.
        u.defineParametro(QStringLiteral("Novo"), QStringLiteral("O'Brien \"x\" ?"));
        u.defineParametro(QStringLiteral("P-FIL"), 1);
        u.defineParametro(QStringLiteral("P-CODIGO"), 1000);
        QCOMPARE(u.executa(), qint64(1));

        // :Nome appears twice but is defined once, so one value has to feed both places, and the
        // one beside "is null" needs its type settled.
        Consulta q(QStringLiteral("select I.Codigo, I.Nome from \"ITENS.db\" I "
                                  "where I.Filial = :P-FIL and (:Nome is null or I.Nome = :Nome)"));
        q.defineConexao(banco_->conexao());
        q.defineParametro(QStringLiteral("P-FIL"), 1);
        q.defineParametro(QStringLiteral("Nome"), QStringLiteral("O'Brien \"x\" ?"));
        q.abre();
        QVERIFY(!q.vazio());
        QCOMPARE(q.campo(QStringLiteral("Codigo")).comoInteiro(), 1000);
        QCOMPARE(q.campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("O'Brien \"x\" ?"));
        // One step reaches the end, so the query found just the row changed above.
        q.proximo();
        QVERIFY(q.fim());
    }

    void consultaUnidirecionalLidaEmPartes_data()
    {
        QTest::addColumn<bool>("naUnidade");
        QTest::newRow("sem unidade") << false;
        QTest::newRow("dentro de uma unidade") << true;
    }

    void consultaUnidirecionalLidaEmPartes()
    {
        QFETCH(bool, naUnidade);
        con().executa(QStringLiteral("CREATE TABLE grande (n INTEGER PRIMARY KEY)"));
        con().executa(QStringLiteral("INSERT INTO grande SELECT g FROM generate_series(1, 2500) g"));
        con().executa(QStringLiteral("CREATE TABLE outra (n INTEGER)"));
        // Optional, so that the transaction starts only in the second data row and the rest of the
        // test is the same for both.
        std::optional<Transacao> unidade;
        if (naUnidade)
            unidade.emplace(con());
        // pg_cursors lists the cursors of the current session, so the count must go through the
        // same connection the query uses.
        auto cursores = [&] { return con().valorUnico(QStringLiteral("SELECT count(*) FROM pg_cursors WHERE name LIKE 'zenta_c%'")).toLongLong(); };
        {
            Consulta q(QStringLiteral("SELECT n FROM grande WHERE n >= :Inicio ORDER BY n"));
            q.defineConexao(banco_->conexao());
            q.unidirecional = true;
            // Starting at 2 leaves out one of the 2500 rows, which gives the 2499 expected below,
            // and puts a bound parameter in the statement behind the cursor.
            q.defineParametro(QStringLiteral("Inicio"), 2);
            q.abre();
            // Read through a cursor of the server, a piece at a time.
            QCOMPARE(cursores(), qint64(1));
            qint64 esperado = 2, lidos = 0;
            // The expected number goes up by one per row, so a row lost or repeated where two
            // pieces meet fails at that very row.
            for (; !q.fim(); q.proximo(), ++esperado, ++lidos) {
                QCOMPARE(q.campo(QStringLiteral("n")).comoInteiroLongo(), esperado);
                // The session goes on writing between pieces.
                if (lidos % 700 == 0)
                    con().executa(QStringLiteral("INSERT INTO outra VALUES (?)"), {lidos});
            }
            QCOMPARE(lidos, qint64(2499));
            q.fecha();
            QCOMPARE(cursores(), qint64(0));
            // Left before its end, the cursor is closed too.
            q.abre();
            // Leaves the query open with most rows unread. The end of this block destroys it, and
            // the count that follows requires its server cursor to be gone too.
            q.proximo();
        }
        QCOMPARE(cursores(), qint64(0));
        if (unidade)
            unidade->confirma();
        // One write each after 0, 700, 1400 and 2100 rows makes four. They must be there in both
        // cases, so no write was lost by going on with the query.
        QCOMPARE(con().valorUnico(QStringLiteral("SELECT count(*) FROM outra")).toLongLong(), qint64(4));
    }

    void tabelaSemChave()
    {
        // No key is declared, so the fields offer nothing to tell one row from another, and
        // editing needs some other way to find its row.
        DefTabela d;
        d.nome = QStringLiteral("Log.DB");
        d.campos = {{QStringLiteral("Texto"), TipoCampo::Texto, 20}};
        Tabela t(QStringLiteral("Log"));
        t.defineConexao(banco_->conexao());
        t.defineLayout(d);
        t.cria();
        t.abre();
        for (const char* s : {"c", "a", "b"}) {
            t.insere();
            t.campo(QStringLiteral("Texto")) = s;
            t.grava();
            QCOMPARE(t.campo(QStringLiteral("Texto")).comoTexto(), QString::fromLatin1(s));
        }
        // Stands on the second row, "a", so the edit has a neighbour on each side that must stay
        // as it is.
        t.primeiro();
        t.proximo();
        t.edita();
        t.campo(QStringLiteral("Texto")) = QStringLiteral("A2");
        t.grava();
        // PostgreSQL stores an updated row as a new version, so a read without an explicit order
        // could show the changed row last. It must keep its place in the middle.
        QStringList r;
        for (t.primeiro(); !t.fim(); t.proximo())
            r << t.campo(QStringLiteral("Texto")).comoTexto();
        QCOMPARE(r, (QStringList{"c", "A2", "b"}));  // insertion order
    }

    // Blanks first, case and bytes ordered as SQLite orders them, every row once in both
    // directions across page boundaries.
    void percursoIgualAoSqlite_data()
    {
        QTest::addColumn<QString>("indice");
        QTest::newRow("primario") << QString();
        // Blanks are the risk here: in ascending order PostgreSQL puts nulls last by default,
        // whereas SQLite puts them first.
        QTest::newRow("grupo e nome, com brancos") << QStringLiteral("GrupoNome");
        // Names such as azul, Azul and AZUL count as equal in this index, so their order depends
        // on how ties are settled.
        QTest::newRow("nome sem caixa") << QStringLiteral("NomeSemCaixa");
    }

    void percursoIgualAoSqlite()
    {
        QFETCH(QString, indice);
        // Declared before the connection, so the directory is removed only after the SQLite
        // database in it has been closed.
        QTemporaryDir dir;
        ConfigBanco cs;
        cs.diretorio = dir.path();
        auto sqlite = Conexao::abre(cs);
        preencheItens(sqlite);
        preencheItens(banco_->conexao());

        const QStringList esperado = percorre(sqlite, indice, false);
        // The reference is checked first: 70 rows, none repeated. Without this, two walks with the
        // same mistake would agree and pass.
        QCOMPARE(esperado.size(), 70);
        QCOMPARE(QSet<QString>(esperado.begin(), esperado.end()).size(), 70);
        QCOMPARE(percorre(banco_->conexao(), indice, false), esperado);
        // percorre has already turned the backward walk around, so it is compared with the same
        // list.
        QCOMPARE(percorre(banco_->conexao(), indice, true), esperado);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before any test runs, so that connections opened by BancoTeste can pick it up.
    qputenv("ZENTA32_DIALETO", "postgres");
    TesteMarcadoresPostgres marcadores;
    // The text tests always run. If they fail, or no connection string is set, their result
    // becomes the exit code and the server tests are not started.
    const int semServidor = QTest::qExec(&marcadores, argc, argv);
    if (semServidor != 0 || qEnvironmentVariableIsEmpty("ZENTA32_PG_CONNINFO"))
        return semServidor;
    TestePostgres t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_postgres.moc"

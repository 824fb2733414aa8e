// Integrity of the store on the dialect chosen by ZENTA32_DIALETO: units of work that are all or
// nothing, record locks per cursor, posts over records deleted meanwhile, and what a SQLite
// company file demands of its place.
#include "data/BancoTeste.h"
#include "data/ConexaoSqlite.h"
#include "data/Consulta.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Processo.h"
#include "data/Sessao.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <iostream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Two integer key fields, so the cases below name a record as {Filial, Codigo}, for example {1,
// 2}. The table is declared as "Itens.DB" but opened as "Itens"; both names have to lead to the
// same table.
DefTabela layoutItens()
{
    DefTabela d;
    d.nome = QStringLiteral("Itens.DB");
    d.campos = {{QStringLiteral("Filial"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Nome"), TipoCampo::Texto, 20}};
    d.chave = {QStringLiteral("Filial"), QStringLiteral("Codigo")};
    return d;
}

// Each call builds a separate cursor, even on the same connection. The lock cases depend on this:
// two calls with one connection give two cursors that can compete for a record.
std::unique_ptr<Tabela> abreItens(const std::shared_ptr<Conexao>& c)
{
    auto t = std::make_unique<Tabela>(QStringLiteral("Itens"));
    t->defineConexao(c);
    t->abre();
    return t;
}

// A cursor of Itens on record 1/1.
std::unique_ptr<Tabela> noItemUm(const std::shared_ptr<Conexao>& c)
{
    auto t = abreItens(c);
    // The values follow the order of the key fields. A missing record throws here, so a broken
    // setup is not mistaken for a refused lock later in the case.
    if (!t->procuraChave({1, 1}))
        throw ErroBanco(QStringLiteral("item 1/1 ausente"));
    return t;
}

// Filial is fixed at 1, so the code alone decides whether a post repeats a key. An error from
// grava goes straight to the caller, who still has the unfinished insert to cancel before the
// cursor is used for the next post.
void posta(Tabela& t, int codigo, const QString& nome = QStringLiteral("item"))
{
    t.insere();
    t.campo(QStringLiteral("Filial")) = 1;
    t.campo(QStringLiteral("Codigo")) = codigo;
    t.campo(QStringLiteral("Nome")) = nome;
    t.grava();
}

// The codes another session sees committed, in order.
QList<int> codigosVistos(const std::shared_ptr<Conexao>& c)
{
    QList<int> r;
    // Plain SQL on the given connection, not a cursor, so the result is what that session reads
    // from the database. An empty table gives an empty list.
    auto cmd = c->prepara(QStringLiteral("SELECT codigo FROM %1 ORDER BY codigo").arg(c->tabelaSql(QStringLiteral("Itens"))));
    while (cmd->proximo())
        r << int(cmd->valor(0).toLongLong());
    return r;
}

// Child process that dies with a unit or a lock open: killed by the test.
QProcess* iniciaFilho(QObject* pai, const QString& modo, const QString& alvo)
{
    auto* filho = new QProcess(pai);
    // Only the error channel is passed through to the test's own output. Standard output stays
    // readable by the parent, which waits there for the child's ready line.
    filho->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child is this same executable. Mode and target make argc equal to 3, which is the form
    // main looks for before it starts the test run.
    filho->start(QCoreApplication::applicationFilePath(), {modo, alvo});
    return filho;
}

}  // namespace

// QTest calls init before and cleanup after each test function, and again for each row of a _data
// function. Every case therefore starts from its own database holding items 1/1 and 1/2 and may
// leave it in any state.
class TesteIntegridade : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;

    // Valid only between init and cleanup. Units and direct SQL take this reference, while cursors
    // and queries take the shared pointer from banco_->conexao().
    Conexao& con() { return *banco_->conexao(); }

private slots:
    // The two posts run outside a unit, so they are committed at once. That is why {1, 2} is the
    // list another session sees whenever a case's own work has been undone.
    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        con().criaTabela(layoutItens());
        auto t = abreItens(banco_->conexao());
        posta(*t, 1);
        posta(*t, 2);
    }

    void cleanup() { banco_.reset(); }

    // ---- units of work -------------------------------------------------------------------------

    void chaveDuplicadaCapturadaDentroDaUnidade()
    {
        // The second session is the witness: it reads only committed rows, so it shows what the
        // unit has really made permanent.
        auto outra = banco_->outraSessao();
        auto t = abreItens(banco_->conexao());
        Transacao unidade(con());
        posta(*t, 101);
        // Key 1/2 exists since init. The error is caught inside the unit and must cost the unit
        // nothing but this one post.
        QVERIFY_THROWS_EXCEPTION(ErroChaveDuplicada, posta(*t, 2, QStringLiteral("repetido")));
        t->cancela();
        posta(*t, 103);
        // Both 101 and 103 are posted by now, yet neither may show in the other session before
        // confirma.
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2}));
        unidade.confirma();
        QVERIFY(!con().emTransacao());
        // The good rows, all of them; the failed post undone alone.
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2, 101, 103}));
        QVERIFY(t->procuraChave({1, 2}));
        // The name is still the one from init, so the refused post did not overwrite the record
        // with "repetido".
        QCOMPARE(t->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("item"));
    }

    void escopoInternoAbandonadoFazAUnidadeFalhar()
    {
        auto outra = banco_->outraSessao();
        auto t = abreItens(banco_->conexao());
        Transacao unidade(con());
        posta(*t, 101);
        try {
            // The exception destroys the inner scope before it is confirmed. Catching it outside
            // does not heal the unit: the outer scope is marked as failed, because part of its
            // work was abandoned.
            Transacao interna(con());
            posta(*t, 102);
            throw ErroBanco(QStringLiteral("falha no meio"));
        } catch (const ErroBanco&) {
        }
        // Posts are still accepted in a failed unit. The refusal comes at confirma, so code that
        // swallowed the error cannot commit 101 and 103 without 102.
        posta(*t, 103);
        QVERIFY(con().unidadeFalhou());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, unidade.confirma());
        // The failed confirma has already rolled back and ended the transaction, although the
        // object unidade lives until the end of the function.
        QVERIFY(!con().emTransacao());
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2}));
        // The connection goes on with a clean unit.
        posta(*t, 104);
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2, 104}));
    }

    void comandoComFalhaForaDePontoNuncaDeixaMetade()
    {
        auto outra = banco_->outraSessao();
        auto t = abreItens(banco_->conexao());
        Transacao unidade(con());
        posta(*t, 101);
        // Direct SQL through executa has no savepoint of its own, unlike a cursor's post. Key 1/1
        // is already taken, so the statement fails in the middle of the unit.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, con().executa(QStringLiteral("INSERT INTO %1 (filial, codigo) VALUES (1, 1)")
                                                              .arg(con().tabelaSql(QStringLiteral("Itens")))));
        // Never "current transaction is aborted": the unit takes more work.
        posta(*t, 103);
        // The two dialects may end differently, so the outcome is recorded first and compared
        // afterwards. What must hold on both is that 101 and 103 are stored together or not at
        // all.
        bool confirmou = true;
        try {
            unidade.confirma();
        } catch (const ErroBanco&) {
            confirmou = false;
        }
        QVERIFY(!con().emTransacao());
        const QList<int> vistos = codigosVistos(outra);
        if (confirmou)
            QCOMPARE(vistos, (QList<int>{1, 2, 101, 103}));
        else
            QCOMPARE(vistos, (QList<int>{1, 2}));
        // PostgreSQL loses the whole transaction on any error; SQLite undoes the statement only.
        QCOMPARE(confirmou, !teste::dialetoPostgres());
    }

    void consultaComFalhaDentroDaUnidadeEDesfeitaSozinha()
    {
        auto outra = banco_->outraSessao();
        auto t = abreItens(banco_->conexao());
        Transacao unidade(con());
        posta(*t, 101);
        // Item 1/1 would become 1/2, which already exists, so the update breaks the primary key.
        // The quoted "Itens.DB" is the declared name, which Consulta has to turn into the stored
        // table.
        Consulta q(QStringLiteral("UPDATE \"Itens.DB\" SET Codigo = 2 WHERE Codigo = 1"));
        q.defineConexao(banco_->conexao());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, q.executa());
        posta(*t, 103);
        // This must succeed on both dialects. A failed Consulta is undone alone, whereas the same
        // kind of error through executa costs PostgreSQL the whole unit.
        unidade.confirma();
        // Codes 1 and 2 are both still there, so nothing of the failed update remained.
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2, 101, 103}));
    }

    void commitQueFalhaLancaErro()
    {
        // A deferred reference is checked at COMMIT only.
        con().executa(QStringLiteral("CREATE TABLE pai (id INTEGER PRIMARY KEY)"));
        con().executa(QStringLiteral(
            "CREATE TABLE filho (id INTEGER PRIMARY KEY, pai INTEGER REFERENCES pai (id) DEFERRABLE INITIALLY DEFERRED)"));
        if (!teste::dialetoPostgres())
            con().executa(QStringLiteral("PRAGMA foreign_keys = ON"));
        auto outra = banco_->outraSessao();
        Transacao unidade(con());
        // No row of pai has id 99, but the insert passes because the reference is deferred. The
        // error first appears when the unit commits.
        con().executa(QStringLiteral("INSERT INTO filho (id, pai) VALUES (1, 99)"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, unidade.confirma());
        // SQLite leaves the transaction open when a deferred reference makes COMMIT fail. confirma
        // has to roll back itself, or the next post would land in the old transaction.
        QVERIFY(!con().emTransacao());
        QVERIFY(outra->valorUnico(QStringLiteral("SELECT count(*) FROM filho")).toLongLong() == 0);
        // The session is usable again.
        auto t = abreItens(banco_->conexao());
        posta(*t, 5);
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2, 5}));
    }

    void processoMortoDentroDaUnidadeNaoDeixaNada()
    {
        // The child opens the same database through alvo and works in its own process, so its
        // death is that of a real workstation and runs no destructors.
        QProcess* filho = iniciaFilho(this, QStringLiteral("--morre-na-unidade"), banco_->alvo());
        QVERIFY(filho->waitForStarted());
        QVERIFY(filho->waitForReadyRead(15000));
        // The child prints this line only after its five posts. Reading it first makes sure the
        // kill hits a unit with rows 201 to 205 pending, not a process that is still connecting.
        QCOMPARE(filho->readLine().trimmed(), QByteArray("pronto"));
        ::kill(pid_t(filho->processId()), SIGKILL);
        // Waiting for the end makes sure the process is really gone before another session looks
        // at what it left.
        QVERIFY(filho->waitForFinished(5000));
        auto outra = banco_->outraSessao();
        QCOMPARE(codigosVistos(outra), (QList<int>{1, 2}));
        // Whatever it held is free: the table takes new rows at once.
        auto t = abreItens(outra);
        posta(*t, 7);
        QCOMPARE(codigosVistos(banco_->conexao()), (QList<int>{1, 2, 7}));
    }

    // ---- lost updates --------------------------------------------------------------------------

    void segundoCursorNoMesmoRegistroERecusado()
    {
        // Two cursors on one connection. A lock belongs to the cursor, so sharing a session gives
        // b no right to a record that a is editing.
        auto a = noItemUm(banco_->conexao());
        auto b = noItemUm(banco_->conexao());
        a->edita();
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, b->edita());
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, b->exclui());
        // A refused edita or exclui leaves the cursor browsing, with no half-begun edit to cancel.
        QCOMPARE(b->estado(), ConjuntoDados::Estado::Navegando);
        // The refused cursor releases nothing: another workstation is still kept out.
        b->cancela();
        b->fecha();
        auto outra = noItemUm(banco_->outraSessao());
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra->edita());
        a->campo(QStringLiteral("Nome")) = QStringLiteral("primeiro");
        a->grava();
        // Outside a unit, grava frees the lock at once, so the edit refused a moment ago now
        // succeeds.
        outra->edita();
        // outra was placed on the record before a stored its change. Seeing "primeiro" proves that
        // edita reads the record again under the lock; without that, an old copy would overwrite
        // the new name.
        QCOMPARE(outra->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("primeiro"));
        outra->cancela();
    }

    void travaDentroDaUnidadeValeNaHoraESobreviveAoDesfazer()
    {
        auto t = noItemUm(banco_->conexao());
        auto outra = noItemUm(banco_->outraSessao());
        {
            // This scope is never confirmed, so leaving the block rolls it back while the edit
            // begun inside it is still open.
            Transacao unidade(con());
            t->edita();
            // Seen by another workstation before the unit ends.
            QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra->edita());
        }  // rolled back
        // The rollback undoes data, not the edit: the cursor is still editing and so must still
        // hold its lock. The lock goes only with cancela.
        QCOMPARE(t->estado(), ConjuntoDados::Estado::Editando);
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra->edita());
        t->cancela();
        outra->edita();
        outra->cancela();
    }

    void travaDeRegistroGravadoSoSaiComAUnidade()
    {
        auto t = noItemUm(banco_->conexao());
        auto outra = noItemUm(banco_->outraSessao());
        Transacao unidade(con());
        t->edita();
        t->campo(QStringLiteral("Nome")) = QStringLiteral("na unidade");
        // Outside a unit this would free the lock. Inside one the lock passes to the unit and
        // stays until it ends, because the new values are not yet visible to others.
        t->grava();
        // Not yet committed: another workstation would read the old record and overwrite it.
        QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra->edita());
        // Another cursor of the same unit may go on with it.
        auto mesma = noItemUm(banco_->conexao());
        // Allowed because the first cursor has finished its edit and the lock is now held by the
        // unit they share. While that cursor was still editing, the second one would have been
        // refused.
        mesma->edita();
        QCOMPARE(mesma->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("na unidade"));
        mesma->cancela();
        unidade.confirma();
        outra->edita();
        // The commit freed the lock, and edita fetched the committed name although outra was
        // placed on the record before the change.
        QCOMPARE(outra->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("na unidade"));
        outra->cancela();
    }

    // A batch job's locks keep every workstation off its records until the unit ends, and a record
    // already held anywhere stops it before it writes.
    void travaEmLoteAteOFimDaUnidade()
    {
        // Batch locks are asked for by the stored table name and the text that chaveTrava builds
        // from the key values.
        const QString fisico = nomeFisico(QStringLiteral("Itens"));
        const QStringList chaves{Conexao::chaveTrava({1, 1}), Conexao::chaveTrava({1, 2})};
        // Batch locks last until a unit ends, so asking for them with no unit open is an error and
        // not just a refusal.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, con().travaLote(fisico, chaves));
        auto outra = noItemUm(banco_->outraSessao());
        {
            Transacao unidade(con());
            // True means that every key of the list was obtained. Item 1/1 is then closed to other
            // workstations although no cursor is editing it.
            QVERIFY(con().travaLote(fisico, chaves));
            QVERIFY_THROWS_EXCEPTION(ErroRegistroBloqueado, outra->edita());
            unidade.confirma();
        }
        // This edit is left open on purpose: it is the foreign lock that the next batch runs into.
        outra->edita();
        // Held by another workstation, and by another cursor of this connection.
        {
            Transacao unidade(con());
            // A busy record gives false, not an exception. 1/2 is free, but one held key, 1/1, is
            // enough to refuse the whole list.
            QVERIFY(!con().travaLote(fisico, chaves));
        }
        outra->cancela();
        auto mesma = noItemUm(banco_->conexao());
        mesma->edita();
        {
            Transacao unidade(con());
            // The holder is a cursor of the same connection, and the batch is refused all the
            // same. Otherwise the job would write under an edit still open in its own program.
            QVERIFY(!con().travaLote(fisico, chaves));
        }
        mesma->cancela();
        // A refused batch leaves nothing held.
        outra->edita();
        outra->cancela();
        // A record nobody holds.
        {
            Transacao unidade(con());
            // No item 1/3 exists in the table. The lock rests on the key text alone, so a job can
            // reserve a key before there is a record for it.
            QVERIFY(con().travaLote(fisico, {Conexao::chaveTrava({1, 3})}));
            unidade.confirma();
        }
        outra->edita();
        outra->cancela();
    }

    void gravaDeRegistroExcluidoPorConsulta_data()
    {
        QTest::addColumn<bool>("outraSessao");
        QTest::newRow("mesma conexão") << false;
        QTest::newRow("outra estação") << true;
    }

    void gravaDeRegistroExcluidoPorConsulta()
    {
        QFETCH(bool, outraSessao);
        auto t = abreItens(banco_->conexao());
        QVERIFY(t->procuraChave({1, 1}));
        t->edita();
        t->campo(QStringLiteral("Nome")) = QStringLiteral("alterado");
        Consulta q(QStringLiteral("DELETE FROM \"Itens.DB\" WHERE Codigo = 1"));
        // The row decides who deletes: the session that is editing, or a second one.
        q.defineConexao(outraSessao ? banco_->outraSessao() : banco_->conexao());
        // One record is deleted although the cursor holds its lock. SQL statements do not ask for
        // record locks, so grava has to notice the loss itself.
        QCOMPARE(q.executa(), qint64(1));
        try {
            t->grava();
            QFAIL("gravou sobre um registro excluído");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("O registro foi excluído por outro usuário."));
        }
        // The cursor keeps its edit and the typed value after the failed post, so the user's entry
        // is not lost until cancela.
        QCOMPARE(t->estado(), ConjuntoDados::Estado::Editando);
        QCOMPARE(t->campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("alterado"));
        t->cancela();
        // Only item 1/2 remains: the failed grava did not bring the deleted record back as a new
        // one.
        QCOMPARE(codigosVistos(banco_->outraSessao()), (QList<int>{2}));
    }

    // ---- SQLite company files ------------------------------------------------------------------

    void aspasDuplasNuncaViramTexto()
    {
        // A mistyped quoted column is an error on every database.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, con().valorUnico(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Nmoe\" = 'item'")
                                                                 .arg(con().tabelaSql(QStringLiteral("Itens")))));
    }

    void semWalORecusado()
    {
        if (teste::dialetoPostgres())
            QSKIP("arquivo SQLite");
        QTemporaryDir dir;
        // The write-ahead log cannot be created where a directory takes its name.
        QVERIFY(QDir(dir.path()).mkdir(ConexaoSqlite::arquivoPadrao() + QStringLiteral("-wal")));
        ConfigBanco c;
        c.diretorio = dir.path();
        try {
            // Opening has to fail when WAL mode cannot be had, not carry on quietly in another
            // journal mode.
            Conexao::abre(c);
            QFAIL("abriu sem o modo WAL");
        } catch (const ErroBanco& e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("WAL")), qPrintable(e.mensagem()));
            // The message must name the way out as well as the cause.
            QVERIFY2(e.mensagem().contains(QStringLiteral("PostgreSQL")), qPrintable(e.mensagem()));
        }
    }

    // Each row gives the number by which a file system identifies itself and the name expected for
    // it; an empty name means it is not a network file system. Passing the number in lets the rule
    // be tested without mounting anything.
    void sistemaDeArquivosDeRede_data()
    {
        QTest::addColumn<quint64>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("nfs") << quint64(0x6969) << QStringLiteral("NFS");
        QTest::newRow("smb") << quint64(0x517B) << QStringLiteral("SMB");
        // The column is a 64-bit unsigned type because this value does not fit a signed 32-bit
        // integer and would turn negative there.
        QTest::newRow("cifs") << quint64(0xFF534D42) << QStringLiteral("CIFS");
        QTest::newRow("smb2") << quint64(0xFE534D42) << QStringLiteral("SMB2");
        QTest::newRow("ext4") << quint64(0xEF53) << QString();
        QTest::newRow("tmpfs") << quint64(0x01021994) << QString();
    }

    void sistemaDeArquivosDeRede()
    {
        QFETCH(quint64, tipo);
        QFETCH(QString, nome);
        QCOMPARE(ConexaoSqlite::sistemaArquivosRede(tipo), nome);
    }

    // The expected file mode follows the directory. The group gets access only where it may write
    // to the directory, and others get none in all three rows.
    void arquivoNovoNaoELegivelPorTodos_data()
    {
        QTest::addColumn<int>("modoDiretorio");
        QTest::addColumn<int>("esperado");
        QTest::newRow("diretório do usuário") << 0700 << 0600;
        // The group has write permission here, so its members share the company file: 02770 leads
        // to 0660.
        QTest::newRow("diretório do grupo") << 02770 << 0660;
        // Group and others may list this directory but not write to it, so the files stay with
        // their owner: 0755 leads to 0600.
        QTest::newRow("diretório aberto") << 0755 << 0600;
    }

    void arquivoNovoNaoELegivelPorTodos()
    {
        if (teste::dialetoPostgres())
            QSKIP("arquivo SQLite");
        QFETCH(int, modoDiretorio);
        QFETCH(int, esperado);
        QTemporaryDir dir;
        // QTemporaryDir makes its directory private to the user, so the mode of the row is set
        // before the company file is created.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(modoDiretorio)), 0);
        ConfigBanco c;
        c.diretorio = dir.path();
        c.arquivo = QStringLiteral("Empresa.db");
        auto conexao = Conexao::abre(c);
        // Creating a table forces a write, so the log and the lock file exist by the time their
        // modes are checked.
        conexao->criaTabela(layoutItens());
        // The side files count as much as the main one: the log holds copies of the company's data
        // pages, so a stricter mode on the main file alone would protect nothing.
        for (const QString& nome : {QStringLiteral("Empresa.db"), QStringLiteral("Empresa.db-wal"),
                                    QStringLiteral("Empresa.db-travas")}) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(QDir(dir.path()).filePath(nome)).constData(), &st), 0);
            // The mask leaves only the permission bits, without the file type and the special
            // bits.
            QCOMPARE(int(st.st_mode & 0777), esperado);
        }
    }

    // ---- company directories and schemas ------------------------------------------------------

    void diretorioDaEmpresaDentroDaRaiz_data()
    {
        QTest::addColumn<QString>("diretorio");
        QTest::addColumn<QString>("esperado");  // empty: refused
        QTest::newRow("comum") << QStringLiteral("Norvex\\Loja0") << QStringLiteral("/srv/norvex/Norvex/Loja0");
        // A single leading backslash still means "below the root", not an absolute path.
        QTest::newRow("barra inicial") << QStringLiteral("\\Norvex\\Loja1") << QStringLiteral("/srv/norvex/Norvex/Loja1");
        QTest::newRow("ponto interno") << QStringLiteral("Norvex\\.\\Loja2") << QStringLiteral("/srv/norvex/Norvex/Loja2");
        QTest::newRow("sobe um nível") << QStringLiteral("..\\outra") << QString();
        // From /srv/norvex this would lead to /srv/etc: one step up cancels "Norvex" and the next
        // leaves the root. The following row does the same with forward slashes, so both
        // separators must be understood.
        QTest::newRow("sobe no meio") << QStringLiteral("Norvex\\..\\..\\etc") << QString();
        QTest::newRow("sobe com barras") << QStringLiteral("Norvex/../../etc") << QString();
        QTest::newRow("unidade") << QStringLiteral("C:\\Norvex\\Loja0") << QString();
        QTest::newRow("servidor") << QStringLiteral("\\\\servidor\\dados") << QString();
    }

    void diretorioDaEmpresaDentroDaRaiz()
    {
        QFETCH(QString, diretorio);
        QFETCH(QString, esperado);
        if (esperado.isEmpty()) {
            try {
                Sessao::diretorioSobRaiz(QStringLiteral("/srv/norvex"), diretorio);
                QFAIL("diretório fora da raiz aceito");
            } catch (const ErroBanco& e) {
                // Only the start of the message is compared, which leaves the rest free to
                // describe the directory.
                QVERIFY2(e.mensagem().startsWith(QStringLiteral("Diretório da empresa inválido")), qPrintable(e.mensagem()));
            }
        } else {
            QCOMPARE(Sessao::diretorioSobRaiz(QStringLiteral("/srv/norvex"), diretorio), esperado);
        }
    }

    void esquemasDeDiretoriosNaoColidem()
    {
        if (!teste::dialetoPostgres())
            QSKIP("esquemas do PostgreSQL");
        // A database of its own: the installation's schema has a fixed name.
        const QString banco = QStringLiteral("esquemas_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        con().executa(QStringLiteral("CREATE DATABASE %1").arg(banco));
        QTemporaryDir instalacao;
        {
            // QSettings writes its file at the latest when it is destroyed. The block ends before
            // Sessao is pointed at the directory, so the settings are on disk by then.
            QSettings ini(QDir(instalacao.path()).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
            ini.beginGroup(QStringLiteral("Norvex"));
            ini.setValue(QStringLiteral("PATH"), QStringLiteral("/dados/Norvex/Loja0"));
            ini.setValue(QStringLiteral("RAIZ"), QStringLiteral("/dados"));
            ini.setValue(QStringLiteral("DRIVER"), QStringLiteral("POSTGRES"));
            ini.setValue(QStringLiteral("HOST"), banco_->config().host);
            ini.setValue(QStringLiteral("PORT"), banco_->config().porta);
            ini.setValue(QStringLiteral("DATABASE"), banco);
            ini.setValue(QStringLiteral("USER"), banco_->config().usuario);
        }
        Sessao& sessao = Sessao::global();
        sessao.defineDiretorioInstalacao(instalacao.path());
        // Schemas of the earlier naming rule, with data in them; the first belongs to a company
        // of the list, the second to a directory bound before.
        for (const QString& esquema : {QStringLiteral("norvex_loja_1"), QStringLiteral("norvex_loja_2")}) {
            // The schema is set by hand here, past the naming done by Sessao, to build the state
            // an existing installation would have.
            ConfigBanco antigo = banco_->config();
            antigo.banco = banco;
            antigo.esquema = esquema;
            auto c = Conexao::abre(antigo);
            c->executa(QStringLiteral("CREATE TABLE marca (texto TEXT)"));
            // Each schema stores its own name as data. Reading marca later tells which schema a
            // directory was really given.
            c->executa(QStringLiteral("INSERT INTO marca VALUES (?)"), {esquema});
        }
        {
            auto lista = sessao.conexaoInstalacao();
            // The company table has to exist before the insert below. With RAIZ at /dados, the
            // directory stored there stands for /dados/Norvex/Loja 1.
            lista->ajustaTabela(*tabelaDeclarada(QStringLiteral("EMPRESA")));
            lista->executa(QStringLiteral("INSERT INTO empresa (codigo, nome, diretorio) VALUES (1, 'LOJA', ?)"),
                           {QStringLiteral("Norvex\\Loja 1")});
        }
        // An empty result means the directory got a schema without the marker table, that is, one
        // of its own with no earlier data.
        auto marca = [&](const QString& dir) {
            auto c = sessao.conexao(dir);
            return c->tabelaExiste(QStringLiteral("marca")) ? c->valorUnico(QStringLiteral("SELECT texto FROM marca")).toString()
                                                            : QString();
        };
        // A new directory asking first does not take the listed company's schema.
        const QString hifen = sessao.configPara(QStringLiteral("/dados/Norvex/Loja-1")).esquema;
        const QString espaco = sessao.configPara(QStringLiteral("/dados/Norvex/Loja 1")).esquema;
        const QString sublinhado = sessao.configPara(QStringLiteral("/dados/Norvex/LOJA_1")).esquema;
        QCOMPARE(espaco, QStringLiteral("norvex_loja_1"));
        QVERIFY(hifen != espaco && sublinhado != espaco && hifen != sublinhado);
        QCOMPARE(marca(QStringLiteral("/dados/Norvex/Loja 1")), QStringLiteral("norvex_loja_1"));
        QCOMPARE(marca(QStringLiteral("/dados/Norvex/Loja-1")), QString());
        // A directory outside the list finds its schema of the earlier rule again.
        QCOMPARE(sessao.configPara(QStringLiteral("/dados/Norvex/Loja-2")).esquema, QStringLiteral("norvex_loja_2"));
        QCOMPARE(marca(QStringLiteral("/dados/Norvex/Loja-2")), QStringLiteral("norvex_loja_2"));
        // The same names on the next start; the case of a directory does not make another one.
        sessao.defineDiretorioInstalacao(instalacao.path());
        // The directories are asked for in another order than before, so a name may not depend on
        // who comes first after a start.
        QCOMPARE(sessao.configPara(QStringLiteral("/dados/Norvex/Loja 1")).esquema, espaco);
        QCOMPARE(sessao.configPara(QStringLiteral("/dados/NORVEX/loja-1")).esquema, hifen);
        QCOMPARE(sessao.configPara(QStringLiteral("/dados/Norvex/LOJA_1")).esquema, sublinhado);
        // These last parts would give the installation's own schema or one that belongs to
        // PostgreSQL. "Public" with a capital shows that case offers no way past the check.
        for (const QString& reservado : {QStringLiteral("/dados/instalacao"), QStringLiteral("/dados/Public"),
                                         QStringLiteral("/dados/pg_catalog")})
            QVERIFY_THROWS_EXCEPTION(ErroBanco, sessao.configPara(reservado));
        // Sessao is global and outlives this case, so its connections to the temporary database
        // are closed before that database is dropped.
        sessao.fechaTudo();
        // PostgreSQL refuses to drop a database that still has sessions; FORCE ends any that
        // remain.
        con().executa(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(banco));
    }

    // ---- owners of SQLite locks ----------------------------------------------------------------

    void donoDaTrava_data()
    {
        QTest::addColumn<QString>("maquina");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("presente");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<bool>("vivo");
        // This process: machine "m1", boot "b1", namespace "ns1".
        QTest::newRow("ausente") << QStringLiteral("m1") << QStringLiteral("b1:ns1:500") << false << QStringLiteral("") << false;
        QTest::newRow("presente, mesmo início") << QStringLiteral("m1") << QStringLiteral("b1:ns1:500") << true << QStringLiteral("500") << true;
        // The number is in use, but its process started at 900 and the owner at 500, so another
        // process has taken the number.
        QTest::newRow("pid reaproveitado") << QStringLiteral("m1") << QStringLiteral("b1:ns1:500") << true << QStringLiteral("900") << false;
        // The process exists but its start cannot be read. Nothing proves it is a different one,
        // so the lock stands.
        QTest::newRow("oculto por hidepid") << QStringLiteral("m1") << QStringLiteral("b1:ns1:500") << true << QStringLiteral("") << true;
        // A process number of another machine means nothing here, so its absence proves nothing.
        QTest::newRow("outra máquina") << QStringLiteral("m2") << QStringLiteral("b1:ns1:500") << false << QStringLiteral("") << true;
        // The boot differs, so no process of that time can be alive, even though a process with
        // the same number and the same start value is found.
        QTest::newRow("máquina reiniciada") << QStringLiteral("m1") << QStringLiteral("b0:ns1:500") << true << QStringLiteral("500") << false;
        // Same machine and boot but another namespace: its processes may be invisible from here,
        // so absence is no proof.
        QTest::newRow("outro contêiner") << QStringLiteral("m1") << QStringLiteral("b1:ns2:500") << false << QStringLiteral("") << true;
        // A mark of two parts carries no namespace. Absence of the process is then enough to call
        // the owner dead.
        QTest::newRow("marca antiga, ausente") << QStringLiteral("m1") << QStringLiteral("b1:500") << false << QStringLiteral("") << false;
        QTest::newRow("marca ilegível") << QStringLiteral("m1") << QStringLiteral("") << false << QStringLiteral("") << true;
    }

    void donoDaTrava()
    {
        QFETCH(QString, maquina);
        QFETCH(QString, marca);
        QFETCH(bool, presente);
        QFETCH(QString, inicio);
        QFETCH(bool, vivo);
        const IdentidadeProcesso eu{QStringLiteral("m1"), 10, QStringLiteral("b1:ns1:100")};
        // The finding is filled in by hand, so the rule is tested without real processes, restarts
        // or containers.
        SondagemProcesso s;
        s.presenca = presente ? SondagemProcesso::Presenca::Presente : SondagemProcesso::Presenca::Ausente;
        s.inicio = inicio;
        QCOMPARE(processoVivo(IdentidadeProcesso{maquina, 20, marca}, eu, s), vivo);
    }

    void sondagemDeProcessosReais()
    {
        const IdentidadeProcesso& eu = IdentidadeProcesso::atual();
        QVERIFY(IdentidadeProcesso::vivo(eu.maquina, eu.pid, eu.marca));
        // A finished child supplies a process number that certainly existed and is now free. It
        // leaves through _exit, so it neither goes on with the tests nor runs the parent's exit
        // handlers.
        const pid_t filho = ::fork();
        if (filho == 0)
            ::_exit(0);
        QVERIFY(filho > 0);
        ::waitpid(filho, nullptr, 0);
        // This holds only because waitpid has collected the child. Until then the ended process
        // would keep its entry in the process table.
        QCOMPARE(SondagemProcesso::de(filho).presenca, SondagemProcesso::Presenca::Ausente);
        // The parent's mark gives the right boot and namespace, so the verdict rests on the
        // missing process.
        QVERIFY(!IdentidadeProcesso::vivo(eu.maquina, filho, eu.marca));
    }
};

// Child mode: a unit with rows posted, killed before it commits.
static int morreNaUnidade(const QString& alvo)
{
    // The child connects by itself to the parent's database, so the unit belongs to a session that
    // dies with the process.
    auto c = Conexao::abre(teste::configDoAlvo(alvo));
    auto t = abreItens(c);
    Transacao unidade(*c);
    for (int codigo = 201; codigo <= 205; ++codigo)
        posta(*t, codigo);
    // std::endl flushes. Output to a pipe is buffered, so without the flush the parent would wait
    // for this line until its time ran out.
    std::cout << "pronto" << std::endl;
    // Never returning keeps the unit open: no destructor gets to roll it back, and only the kill
    // ends it.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Checked before the tests are started, because the child must not run them and QTest would
    // not know this argument.
    if (argc == 3 && QByteArray(argv[1]) == "--morre-na-unidade")
        return morreNaUnidade(QString::fromLocal8Bit(argv[2]));
    teste::pulaSemCluster();
    TesteIntegridade t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_integridade.moc"

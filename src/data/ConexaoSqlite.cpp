/*
 * Serves one SQLite database file to the program and keeps the record locks in a second SQLite
 * file beside it. Statements are prepared, bound, stepped and reset through one command class,
 * which turns SQLite failures into exceptions and tells the owning connection when a failure took
 * its transaction. The constructor sets the order: refuse network file systems, open the file,
 * switch it to WAL, create the catalogue, then open the lock file and clear locks left by dead
 * processes. Locks are rows keyed by table and record key and tagged with session and process, so
 * a holder that died can be recognised and replaced.
 */
#include "data/ConexaoSqlite.h"

#include "data/Erros.h"
#include "data/Processo.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace zenta {

namespace {

// A duplicate primary or unique key gets an exception type of its own, so callers can tell it from
// other failures; a NOT NULL violation, for example, ends as ErroBanco. Needs the extended code,
// because the primary code is the same for both.
[[noreturn]] void lanca(int estendido, QString msg, const QString& sql)
{
    if (estendido == SQLITE_CONSTRAINT_PRIMARYKEY || estendido == SQLITE_CONSTRAINT_UNIQUE)
        throw ErroChaveDuplicada();
    // Only the first 300 characters of the statement go into the message.
    if (!sql.isEmpty())
        msg += QStringLiteral(" [%1]").arg(sql.left(300));
    throw ErroBanco(msg);
}

// Must run right after the failing call, since SQLite keeps only the error of the latest call on
// the connection. Without a connection, the text comes from the result code alone.
[[noreturn]] void falha(sqlite3* db, int rc, const QString& sql = {})
{
    lanca(db ? sqlite3_extended_errcode(db) : rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), sql);
}

// One prepared statement, used in the order liga, proximo until it returns false, then reinicia
// before the next run. It holds a plain pointer to the connection, and the caches that own such
// commands are cleared before that connection is closed.
class ComandoSqlite : public Comando {
public:
    ComandoSqlite(Conexao* dona, sqlite3* db, const QString& sql) : dona_(dona), db_(db), sql_(sql)
    {
        const QByteArray u = sql.toUtf8();
        // PERSISTENT tells SQLite that the statement will be kept and reused. The tail pointer is
        // null, so only the first statement of a text holding several is compiled. On failure st_
        // stays null, and nothing is left to finalize when the constructor throws.
        const int rc = sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st_, nullptr);
        if (rc != SQLITE_OK)
            falha(db, rc, sql);
    }
    ~ComandoSqlite() override { sqlite3_finalize(st_); }

    void liga(int i, const QVariant& v) override
    {
        int rc;
        // Callers count parameters from 0 and SQLite from 1, so liga(0, v) fills the first
        // placeholder.
        const int p = i + 1;
        // Tested before the type, because a typed null, such as a null QString, would otherwise be
        // bound as an empty text or a zero.
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st_, p);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::Bool:
                // Booleans go in as 0 or 1, and valor gives them back as qint64, not as bool.
                rc = sqlite3_bind_int64(st_, p, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st_, p, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // The byte array dies at the end of this block while the statement runs later, so
                // SQLITE_TRANSIENT makes SQLite take its own copy. The text below needs it for the
                // same reason.
                rc = sqlite3_bind_blob64(st_, p, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text64(st_, p, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK)
            falha(db_, rc, sql_);
    }

    bool proximo() override
    {
        // After the end or an error, stepping again would restart the statement by itself: a
        // second proximo on a finished INSERT would insert another row. Only reinicia opens the
        // way again.
        if (feito_)
            return false;
        // Checked before the first step only, so a read already under way can still fetch its
        // remaining rows.
        if (dona_ && !comecou_ && dona_->comandosRecusados())
            throw ErroBanco(dona_->motivoRecusa());
        comecou_ = true;
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        feito_ = true;
        if (rc == SQLITE_DONE) {
            // The counter belongs to the connection and the next write overwrites it, so it is
            // copied as soon as the statement ends.
            alteradas_ = sqlite3_changes64(db_);
            return false;
        }
        // Resetting ends the failed statement; the error code and message remain readable on the
        // connection. Both are copied before perdeuUnidade is told, so that nothing done there can
        // change what is thrown.
        sqlite3_reset(st_);
        const int estendido = sqlite3_extended_errcode(db_);
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        // Most failures undo their own statement only; a few (I/O, full disk) roll back the
        // whole transaction, and what follows must not run outside it.
        if (dona_ && dona_->emTransacao() && sqlite3_get_autocommit(db_))
            dona_->perdeuUnidade(msg);
        lanca(estendido, msg, sql_);
    }

    int colunas() const override { return sqlite3_column_count(st_); }
    QString nomeColuna(int i) const override { return QString::fromUtf8(sqlite3_column_name(st_, i)); }

    // The type is that of the stored value, not of the declared column, so two rows may give
    // different types for one column. Text and blobs are copied out, because SQLite's pointers end
    // with the next step or reset.
    QVariant valor(int i) const override
    {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st_, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                              sqlite3_column_bytes(st_, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)),
                                       sqlite3_column_bytes(st_, i)));
        default:
            return {};
        }
    }

    void leLinha(PaginaBruta& pagina, int n, const int* destinos) const override
    {
        // Straight into the page, without a QVariant per value: wide rows make this the cost of a walk.
        PaginaBruta::Celula* linha = PaginaBruta::linhaParaColunas(pagina, n, destinos != nullptr);
        for (int i = 0; i < n; ++i) {
            // With destinos {2, 0}, column 0 of the result lands in cell 2 and column 1 in cell 0;
            // without it, columns keep their own positions.
            PaginaBruta::Celula& c = linha[destinos ? destinos[i] : i];
            // One call per column: the value it returns is read by this connection's thread only,
            // which is what the documentation asks of an unprotected value.
            sqlite3_value* v = sqlite3_column_value(st_, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                PaginaBruta::poeInteiro(c, sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                PaginaBruta::poeReal(c, sqlite3_value_double(v));
                break;
            case SQLITE_TEXT: {
                // The pointer belongs to SQLite and is good only until the statement steps, resets
                // or is finalized.
                const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                pagina.poeTexto(c, t, sqlite3_value_bytes(v));
                break;
            }
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_value_blob(v));
                pagina.poeBytes(c, b, sqlite3_value_bytes(v));
                break;
            }
            default:
                PaginaBruta::poeNulo(c);
            }
        }
    }

    qint64 linhasAfetadas() const override { return alteradas_; }

    // A reset alone would keep the old bindings; clearing them makes a forgotten parameter NULL
    // instead of the previous run's value. It also ends the read, so a cached command holds no
    // snapshot while idle.
    void reinicia() override
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        feito_ = false;
        comecou_ = false;
        alteradas_ = 0;
    }

private:
    Conexao* dona_;  // null on the lock database, which is outside every unit
    sqlite3* db_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    bool feito_ = false;
    bool comecou_ = false;
    qint64 alteradas_ = 0;
};

}  // namespace

namespace {
// Replaces SQLite's own upper, which changes ASCII letters only: "ação" gives "AÇÃO" here and
// "AçãO" there. NULL stays NULL, as with the built-in function.
void maiusculas(sqlite3_context* contexto, int, sqlite3_value** argumentos)
{
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    // Asked for before the byte count: a number is converted to text here, and the size must be
    // that of the converted text.
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argumentos[0]));
    const QByteArray r = QString::fromUtf8(texto, sqlite3_value_bytes(argumentos[0])).toUpper().toUtf8();
    // SQLITE_TRANSIENT again, since r is gone when the function returns.
    sqlite3_result_text(contexto, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}
}  // namespace

namespace {

// A new database file is private to its owner, or to the group of its directory when that is
// shared; SQLite gives its journal and shared-memory files the same mode.
void criaArquivoPrivado(const QString& arquivo, const QString& diretorio)
{
    struct stat dir {};
    // Shared means that the directory is writable by its group. When stat fails, the answer is no
    // and the file gets the narrower mode 0600.
    const bool grupo = ::stat(QFile::encodeName(diretorio).constData(), &dir) == 0 && (dir.st_mode & S_IWGRP);
    const mode_t modo = grupo ? 0660 : 0600;
    // O_EXCL makes this act on a new file only: an existing database keeps the mode and group it
    // has. The file is left empty, which SQLite accepts as a new database.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0)
        return;  // there already, or not creatable: SQLite reports the latter
    // An owner of -1 leaves the owner unchanged; only the group is set to the directory's.
    if (grupo && ::fchown(fd, uid_t(-1), dir.st_gid) != 0) {
        // Not a member of the directory's group: the file stays in the owner's.
    }
    ::fchmod(fd, modo);  // the umask may have taken the group's bits
    ::close(fd);
}

}  // namespace

// The value must arrive as an unsigned 32-bit number, as sistemaArquivosRedeDe passes it. An
// unlisted type gives an empty text, which the constructor takes as permission to go on.
QString ConexaoSqlite::sistemaArquivosRede(quint64 tipo)
{
    switch (tipo) {
    case 0x6969:
        return QStringLiteral("NFS");
    case 0x517B:
        return QStringLiteral("SMB");
    case 0xFF534D42:
        return QStringLiteral("CIFS");
    case 0xFE534D42:
        return QStringLiteral("SMB2");
    // Cluster file systems shared by several machines.
    case 0x5346414F:
        return QStringLiteral("AFS");
    case 0x00C36400:
        return QStringLiteral("Ceph");
    case 0x0BD00BD0:
        return QStringLiteral("Lustre");
    case 0x01161970:
        return QStringLiteral("GFS2");
    case 0x7461636F:
        return QStringLiteral("OCFS2");
    default:
        return {};
    }
}

QString ConexaoSqlite::sistemaArquivosRedeDe(const QString& diretorio)
{
    struct statfs fs {};
    // A directory that cannot be examined counts as not being on a network; opening the file then
    // reports whatever is wrong with it.
    if (::statfs(QFile::encodeName(diretorio).constData(), &fs) != 0)
        return {};
    // f_type may be a signed type. Going through quint32 first drops the sign extension, without
    // which 0xFF534D42 could become 0xFFFFFFFFFF534D42 and match no case.
    return sistemaArquivosRede(quint64(quint32(fs.f_type)));
}

QString ConexaoSqlite::mensagemSoUmaMaquina(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("O banco de dados %1 não pode ser usado: %2. Um banco SQLite serve a uma só máquina; "
                          "para várias estações configure o PostgreSQL (veja o README).")
        .arg(arquivo, motivo);
}

namespace {

sqlite3* abreArquivo(const QString& arquivo, const QString& diretorio, bool somenteLeitura = false)
{
    // Has to come before the open, or SQLite would create the file itself with its default
    // permissions. A read-only connection must create nothing.
    if (!somenteLeitura)
        criaArquivoPrivado(arquivo, diretorio);
    sqlite3* db = nullptr;
    const int modo = somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the
    // same time.
    const int rc = sqlite3_open_v2(arquivo.toUtf8().constData(), &db, modo | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // A failed open usually still returns a handle, which has to be closed; closing a null one
        // does nothing. The message is copied first because it lives in the handle.
        sqlite3_close(db);
        throw ErroBanco(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(arquivo, msg));
    }
    sqlite3_extended_result_codes(db, 1);
    // A mistyped "column" must be an error, not a text that silently matches nothing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
    // Other workstations write the same file: wait for their short transactions.
    sqlite3_busy_timeout(db, 15000);
    return db;
}

}  // namespace

void ConexaoSqlite::poeEmWal(const QString& arquivo, const std::function<Comando&()>& pragma)
{
    QString modo;
    try {
        Comando& cmd = pragma();
        if (cmd.proximo())
            modo = cmd.valor(0).toString();
        cmd.reinicia();
    } catch (const ErroBanco& e) {
        modo = e.mensagem();
    }
    if (modo.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw ErroBanco(mensagemSoUmaMaquina(arquivo, QStringLiteral("o modo WAL não pôde ser ativado (%1)").arg(modo)));
}

ConexaoSqlite::ConexaoSqlite(const ConfigBanco& config) : Conexao(config)
{
    // The directory must exist before its file system can be examined and before files are created
    // in it.
    QDir().mkpath(config.diretorio);
    const QString arquivo =
        QDir(config.diretorio).filePath(config.arquivo.isEmpty() ? arquivoPadrao() : config.arquivo);
    // WAL needs memory shared by every process that opens the file: a network file system cannot.
    const QString rede = sistemaArquivosRedeDe(config.diretorio);
    if (!rede.isEmpty())
        throw ErroBanco(mensagemSoUmaMaquina(arquivo, QStringLiteral("ele está num sistema de arquivos de rede (%1)").arg(rede)));
    db_ = abreArquivo(arquivo, config.diretorio, config.somenteLeitura);
    try {
        // Upper() of the local SQL for every letter, not only ASCII. No index is built on it.
        sqlite3_create_function_v2(db_, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, maiusculas, nullptr,
                                   nullptr, nullptr);
        // Pages are read through a mapping of the file instead of a system call each: a batch
        // job reads its rows all over a big table.
        executa(QStringLiteral("PRAGMA mmap_size=4294967296"));
        // A read-only connection stops here: no WAL switch, no catalogue and no lock file.
        // travasDb_ stays null, and comandoTrava uses that to refuse locks.
        if (config.somenteLeitura)
            return;
        const QString wal = QStringLiteral("PRAGMA journal_mode=WAL");
        poeEmWal(arquivo, [&]() -> Comando& { return comandoEmCache(wal); });
        executa(QStringLiteral("PRAGMA synchronous=FULL"));
        criaCatalogo();
        // Record locks live in a file of their own: written outside every unit of work, they are
        // seen by the others at once and never undone by a rollback.
        const QString arquivoTravas = arquivo + QStringLiteral("-travas");
        travasDb_ = abreArquivo(arquivoTravas, config.diretorio);
        poeEmWal(arquivoTravas, [&]() -> Comando& { return comandoTrava(wal); });
        // A lock outlives no crash of its holder, so it needs no trip to the disk: a batch job
        // takes one per record.
        executaTrava(QStringLiteral("PRAGMA synchronous=OFF"));
        executaTrava(QStringLiteral("CREATE TABLE IF NOT EXISTS zenta_travas (tabela TEXT, chave TEXT, sessao TEXT, "
                                    "maquina TEXT, pid INTEGER, marca TEXT, PRIMARY KEY (tabela, chave))"));
        // Runs once the table surely exists, so locks of processes that died earlier do not wait
        // for somebody to ask for the same record.
        limpaTravasOrfas();
    } catch (...) {
        // The destructor does not run when a constructor throws, so everything is undone here.
        // Cached statements go before the connections they belong to, and closing a travasDb_ that
        // is still null is harmless.
        cacheTravas_.clear();
        cache_.clear();
        sqlite3_close_v2(travasDb_);
        travasDb_ = nullptr;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

ConexaoSqlite::~ConexaoSqlite()
{
    cache_.clear();
    try {
        // Releasing needs the lock statements and the lock file, so it comes before both are
        // dropped. An exception must not leave a destructor; locks that remain are removed later
        // as those of a dead process.
        liberaTodas();
    } catch (...) {
    }
    cacheTravas_.clear();
    sqlite3_close_v2(travasDb_);
    sqlite3_close_v2(db_);
}

// SQLite allows this call from another thread while a statement runs, provided that the connection
// is not closed meanwhile. The interrupted step fails and proximo throws.
void ConexaoSqlite::interrompe()
{
    sqlite3_interrupt(db_);
}

// Each SQL text is prepared once and handed out reset, so asking for the same text again ends any
// reading still open on it. The null owner keeps lock statements out of the main connection's
// refusals and transactions.
Comando& ConexaoSqlite::comandoTrava(const QString& sql)
{
    if (!travasDb_)
        throw ErroBanco(QStringLiteral("Uma conexão somente de leitura não trava registros."));
    auto chave = sql.toStdString();
    auto it = cacheTravas_.find(chave);
    if (it == cacheTravas_.end())
        it = cacheTravas_.emplace(chave, std::make_unique<ComandoSqlite>(nullptr, travasDb_, sql)).first;
    it->second->reinicia();
    return *it->second;
}

qint64 ConexaoSqlite::executaTrava(const QString& sql, const QVariantList& valores)
{
    Comando& cmd = comandoTrava(sql);
    cmd.ligaTodos(valores);
    // Steps to the end because the affected count is filled in only when the statement finishes.
    while (cmd.proximo()) {
    }
    const qint64 n = cmd.linhasAfetadas();
    cmd.reinicia();
    return n;
}

std::unique_ptr<Comando> ConexaoSqlite::prepara(const QString& sql)
{
    return std::make_unique<ComandoSqlite>(this, db_, sql);
}

QVariant ConexaoSqlite::insereComId(const QString& sql, const QVariantList& valores)
{
    auto& cmd = comandoEmCache(sql);
    cmd.ligaTodos(valores);
    cmd.proximo();
    cmd.reinicia();
    // Holds for tables with a rowid. It is read at once, since the next insert on this connection
    // changes it.
    return QVariant(qint64(sqlite3_last_insert_rowid(db_)));
}

void ConexaoSqlite::criaCatalogo()
{
    executa(QStringLiteral("CREATE TABLE IF NOT EXISTS zenta_tabelas (nome TEXT PRIMARY KEY, layout TEXT)"));
}

bool ConexaoSqlite::tabelaExiste(const QString& nomeTabela)
{
    // The stored name is lowered before comparing, so the physical name has to be in lower case to
    // match.
    return !valorUnico(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                       {nomeFisico(nomeTabela)})
                .isNull();
}

// Works back from declared types to the coarse kinds tipoSql writes, so the finer ones are lost: a
// Logico column was declared INTEGER and returns as Inteiro, and a Moeda returns as Real. A
// declaration matching none of the tests, such as VARCHAR(20), counts as text.
QList<DefCampo> ConexaoSqlite::colunasExistentes(const QString& fisico)
{
    QList<DefCampo> r;
    auto cmd = prepara(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    cmd->liga(0, fisico);
    while (cmd->proximo()) {
        const QString tipo = cmd->valor(1).toString().toUpper();
        TipoCampo t = TipoCampo::Texto;
        if (tipo.contains(QLatin1String("INT")))
            t = TipoCampo::Inteiro;
        else if (tipo.contains(QLatin1String("REAL")) || tipo.contains(QLatin1String("FLOA")))
            t = TipoCampo::Real;
        else if (tipo.contains(QLatin1String("BLOB")))
            t = TipoCampo::Binario;
        r.append({cmd->valor(0).toString(), t, 0});
    }
    return r;
}

QString ConexaoSqlite::tipoSql(const DefCampo& campo) const
{
    switch (campo.tipo) {
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento:
    case TipoCampo::Logico:
        return QStringLiteral("INTEGER");
    case TipoCampo::Real:
    case TipoCampo::Moeda:
        return QStringLiteral("REAL");
    case TipoCampo::Binario:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QString ConexaoSqlite::expressaoOrdem(const QString& coluna, bool semCaixa) const
{
    // NOCASE folds ASCII letters only, so "É" and "é" still sort as different letters.
    return semCaixa ? coluna + QLatin1String(" COLLATE NOCASE") : coluna;
}

QString ConexaoSqlite::valorOrdem(const QString& marcador, bool) const
{
    return marcador;  // the collation of the column side decides
}

QString ConexaoSqlite::direcaoOrdem(bool descendente) const
{
    // SQLite already puts NULL (blank) first ascending and last descending.
    return descendente ? QStringLiteral(" DESC") : QString();
}

// The primary key on table and key decides who wins: the insert adds a row only if nobody holds
// the record. Otherwise the holder is read: this session again means success, a living process
// means refusal, and a dead one has its row deleted before one more try. If the second try also
// finds the record taken and then freed, the answer is false.
bool ConexaoSqlite::travaNoBanco(const QString& tabela, const QString& chave)
{
    const auto& eu = IdentidadeProcesso::atual();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (executaTrava(QStringLiteral("INSERT OR IGNORE INTO zenta_travas (tabela, chave, sessao, maquina, pid, marca) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {tabela, chave, sessao_, eu.maquina, eu.pid, eu.marca})
            > 0)
            return true;
        auto& dono = comandoTrava(
            QStringLiteral("SELECT sessao, maquina, pid, marca FROM zenta_travas WHERE tabela = ? AND chave = ?"));
        dono.ligaTodos({tabela, chave});
        if (!dono.proximo())
            continue;  // released meanwhile
        const QString sessao = dono.valor(0).toString();
        const bool vivo =
            IdentidadeProcesso::vivo(dono.valor(1).toString(), dono.valor(2).toLongLong(), dono.valor(3).toString());
        // A statement left open keeps an old snapshot, and a later write of this session would fail.
        dono.reinicia();
        if (sessao == sessao_)
            return true;
        if (vivo)
            return false;
        // The session in the condition matters: between the read and this delete another station
        // may have replaced the dead holder, and its new lock must survive.
        executaTrava(QStringLiteral("DELETE FROM zenta_travas WHERE tabela = ? AND chave = ? AND sessao = ?"),
                     {tabela, chave, sessao});
    }
    return false;
}

// Runs trabalho inside one transaction and commits only when it returns true; false or an
// exception undoes everything it wrote. IMMEDIATE takes the write lock at the start, so the work
// does not fail halfway while upgrading from a read. It cannot be nested, since SQLite refuses a
// BEGIN inside a transaction.
bool ConexaoSqlite::unidadeDeTravas(const std::function<bool()>& trabalho)
{
    // One transaction of the lock file: the others see all of it or none.
    executaTrava(QStringLiteral("BEGIN IMMEDIATE"));
    bool confirma = false;
    try {
        confirma = trabalho();
    } catch (...) {
        // A failing ROLLBACK is swallowed so that the caller gets the first error, not this one.
        try {
            executaTrava(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    executaTrava(confirma ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    return confirma;
}

bool ConexaoSqlite::travaLoteNoBanco(const QString& tabela, const QStringList& chaves)
{
    return unidadeDeTravas([&] {
        // Stops at the first refusal. With keys A, B and C and B held by another living session, A
        // is inserted, B is refused, C is not tried, and the rollback removes A again.
        return std::all_of(chaves.begin(), chaves.end(), [&](const QString& chave) { return travaNoBanco(tabela, chave); });
    });
}

void ConexaoSqlite::liberaLoteNoBanco(const QString& tabela, const QStringList& chaves)
{
    unidadeDeTravas([&] {
        for (const QString& chave : chaves)
            liberaNoBanco(tabela, chave);
        return true;
    });
}

void ConexaoSqlite::liberaNoBanco(const QString& tabela, const QString& chave)
{
    // Limited to this session, so releasing a lock held by another one deletes nothing and raises
    // no error.
    executaTrava(QStringLiteral("DELETE FROM zenta_travas WHERE tabela = ? AND chave = ? AND sessao = ?"),
                 {tabela, chave, sessao_});
}

void ConexaoSqlite::liberaTodasNoBanco()
{
    if (travasDb_)
        executaTrava(QStringLiteral("DELETE FROM zenta_travas WHERE sessao = ?"), {sessao_});
}

// Collects the dead sessions first and deletes after the reading is reset, so that no open read
// stands in the way of the writes. A session's process data is the same in all its rows, so
// DISTINCT asks about each process once however many records it holds, and one delete frees them
// all.
void ConexaoSqlite::limpaTravasOrfas()
{
    QList<QVariantList> mortas;
    {
        auto& cmd = comandoTrava(QStringLiteral("SELECT DISTINCT sessao, maquina, pid, marca FROM zenta_travas"));
        while (cmd.proximo())
            if (!IdentidadeProcesso::vivo(cmd.valor(1).toString(), cmd.valor(2).toLongLong(), cmd.valor(3).toString()))
                mortas.append({cmd.valor(0)});
        cmd.reinicia();
    }
    for (const auto& s : mortas)
        executaTrava(QStringLiteral("DELETE FROM zenta_travas WHERE sessao = ?"), s);
}

}  // namespace zenta

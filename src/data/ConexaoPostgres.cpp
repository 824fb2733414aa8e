/*
 * Talks to PostgreSQL through libpq: it opens and prepares the session, rewrites local SQL into
 * the server's form, supplies the dialect used to create tables and indexes, and locks records
 * with advisory locks. The constructor sets the session up in a fixed order, because later steps
 * and all statements count on the earlier ones. Statements share estado_, which holds the libpq
 * handle and is emptied when the connection ends. Lock numbers are hashes of names, so locking,
 * releasing and batch checks must build those names alike.
 */
#include "data/ConexaoPostgres.h"

#include "data/ComandoPostgres.h"
#include "data/Erros.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QtEndian>

#include <libpq-fe.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zenta {

namespace {

// Marks word boundaries for numeraMarcadores(): upper is recognised in upper(nome) but not inside
// zenta_upper or upper2.
bool charNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Takes the first four bytes of the SHA-1 in a fixed byte order, so every workstation gets the
// same number for the same text. qHash would not do, as its seed can differ between processes.
qint32 hash32(const QString& texto)
{
    const QByteArray h = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1);
    return qFromBigEndian<qint32>(h.constData());
}

// Replaces libpq's default, which prints notices to stderr; CREATE ... IF NOT EXISTS sends one
// each time the object is already there.
void ignoraAvisos(void*, const char*) {}

}  // namespace

// Copies the SQL in one pass, turning each ? outside quotes and comments into $1, $2 and so on.
// For example, a = ? AND b = '?' AND c = ? becomes a = $1 AND b = '?' AND c = $2, with quantidade
// set to 2. Callers that don't need the count may pass null.
QString ConexaoPostgres::numeraMarcadores(const QString& sql, int* quantidade)
{
    QString r;
    r.reserve(sql.size() + 16);
    int n = 0;
    const int tam = int(sql.size());
    for (int i = 0; i < tam; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The text 'd''água' is copied as two pieces, 'd' and 'água', with the same result. If
            // the quote never closes, the rest of the SQL is copied untouched and the server
            // reports the error.
            int fim = int(sql.indexOf(c, i + 1));
            if (fim < 0)
                fim = tam - 1;
            r += QStringView(sql).mid(i, fim - i + 1);
            i = fim;  // a doubled quote just opens the next piece
        } else if (c == QLatin1Char('-') && i + 1 < tam && sql[i + 1] == QLatin1Char('-')) {
            int fim = int(sql.indexOf(QLatin1Char('\n'), i));
            if (fim < 0)
                fim = tam - 1;
            r += QStringView(sql).mid(i, fim - i + 1);
            i = fim;
        } else if (c == QLatin1Char('/') && i + 1 < tam && sql[i + 1] == QLatin1Char('*')) {
            int fim = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // indexOf gives the position of the asterisk; one more takes in the slash.
            fim = fim < 0 ? tam - 1 : fim + 1;
            r += QStringView(sql).mid(i, fim - i + 1);
            i = fim;
        } else if ((c == QLatin1Char('u') || c == QLatin1Char('U')) && (i == 0 || (!charNome(sql[i - 1]) && sql[i - 1] != QLatin1Char('.')))
                   && QStringView(sql).mid(i, 5).compare(QLatin1String("upper"), Qt::CaseInsensitive) == 0
                   && (i + 5 >= tam || !charNome(sql[i + 5]))) {
            // Columns compare as "C": its upper() leaves accented letters alone.
            int k = i + 5;
            // Only a call is redirected: a column named upper, with no parenthesis after it, is
            // copied as written. A name after a dot never gets here, so pg_catalog.upper stays the
            // server's own.
            while (k < tam && sql[k].isSpace())
                ++k;
            if (k < tam && sql[k] == QLatin1Char('('))
                r += QLatin1String("pg_temp.zenta_upper");
            else
                r += QStringView(sql).mid(i, 5);
            // Four, not five, because the loop's own step passes the last letter. The spaces and
            // the parenthesis are copied by the next rounds.
            i += 4;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++n);
            int k = i + 1;
            while (k < tam && sql[k].isSpace())
                ++k;
            // In ? IS NULL nothing tells the server the parameter's type and it would refuse the
            // statement, hence $1::text IS NULL. The test after the two letters keeps longer words
            // that begin with "is" from matching.
            if (k + 1 < tam && QStringView(sql).mid(k, 2).compare(QLatin1String("is"), Qt::CaseInsensitive) == 0
                && (k + 2 >= tam || !charNome(sql[k + 2])))
                r += QLatin1String("::text");
        } else {
            r += c;
        }
    }
    if (quantidade)
        *quantidade = n;
    return r;
}

ConexaoPostgres::ConexaoPostgres(const ConfigBanco& config)
    : Conexao(config), estado_(std::make_shared<EstadoPostgres>())
{
    if (config_.esquema.isEmpty())
        config_.esquema = QStringLiteral("public");
    QList<QByteArray> chaves, valores;
    // Empty settings are left out, so libpq applies its own defaults and environment variables to
    // them.
    auto param = [&](const char* k, const QString& v) {
        if (!v.isEmpty()) {
            chaves << k;
            valores << v.toUtf8();
        }
    };
    param("host", config_.host);
    param("port", config_.porta);
    param("dbname", config_.banco);
    param("user", config_.usuario);
    param("application_name", QStringLiteral("zenta32"));
    param("client_encoding", QStringLiteral("UTF8"));
    // These pointers look into the byte arrays in chaves and valores, so both lists must be
    // complete before the loop and stay alive until the connection call returns. A null ends each
    // array, as libpq requires.
    std::vector<const char*> k, v;
    for (int i = 0; i < chaves.size(); ++i) {
        k.push_back(chaves[i].constData());
        v.push_back(valores[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The final 0 makes libpq take dbname as a plain name and not expand it as a connection
    // string.
    PGconn* pg = PQconnectdbParams(k.data(), v.data(), 0);
    // A null handle means libpq had no memory even for the connection object. Any other failure
    // still returns a handle, which holds the message and must be finished; PQfinish accepts null
    // too.
    if (!pg || PQstatus(pg) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(pg ? PQerrorMessage(pg) : "sem memória").trimmed();
        PQfinish(pg);
        throw ErroBanco(QStringLiteral("Não foi possível conectar ao banco de dados %1: %2").arg(config_.descricao(), msg));
    }
    PQsetNoticeProcessor(pg, ignoraAvisos, nullptr);
    estado_->pg = pg;
    estado_->dona = this;
    try {
        // These settings fix the text form of dates and binary values whatever the server's
        // defaults. With standard strings a backslash is an ordinary character, which the quote
        // scan in numeraMarcadores() relies on to find where a literal ends.
        executa(QStringLiteral("SET datestyle = 'ISO, YMD'"));
        executa(QStringLiteral("SET bytea_output = 'hex'"));
        executa(QStringLiteral("SET standard_conforming_strings = on"));
        // Two workstations may create the same schema at once: the loser retries and finds it.
        for (int tentativa = 0; !config_.somenteLeitura; ++tentativa) {
            try {
                executa(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(ident(config_.esquema)));
                break;
            } catch (const ErroBanco&) {
                // Only the first failure is taken for a race; a second one, such as a missing
                // permission, goes to the caller.
                if (tentativa > 0)
                    throw;
            }
        }
        executa(QStringLiteral("SET search_path TO %1").arg(ident(config_.esquema)));
        // Comes before the read-only setting below, since a read-only transaction refuses CREATE
        // FUNCTION.
        criaMaiusculas();
        if (config_.somenteLeitura)
            executa(QStringLiteral("SET default_transaction_read_only = on"));
        else
            criaCatalogo();
        cancelamento_ = PQgetCancel(pg);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the session is closed here.
        // Cached statements go first because they work on this handle.
        cache_.clear();
        PQfinish(pg);
        estado_->pg = nullptr;
        throw;
    }
}

// Cached statements are destroyed while the session is still open. Statements handed out by
// prepara() may outlive the connection and share estado_, so its pointers are cleared rather than
// left pointing at a closed session.
ConexaoPostgres::~ConexaoPostgres()
{
    cache_.clear();
    PQfreeCancel(cancelamento_);
    // Ending the session releases its advisory locks.
    PQfinish(estado_->pg);
    estado_->pg = nullptr;
    estado_->dona = nullptr;
}

// PQcancel sends its request over a separate connection, so another thread can call this while the
// session waits for a result. It only asks: a statement that is stopped ends with an error in the
// waiting thread, and one that has already finished is not affected.
void ConexaoPostgres::interrompe()
{
    char erro[256];
    if (cancelamento_)
        PQcancel(cancelamento_, erro, sizeof erro);
}

// Lower case, so that sessions configured with Loja and LOJA build the same lock names.
QString ConexaoPostgres::esquemaFisico() const
{
    return config_.esquema.toLower();
}

std::unique_ptr<Comando> ConexaoPostgres::prepara(const QString& sql)
{
    return novoComandoPostgres(estado_, sql);
}

bool ConexaoPostgres::temColunaLinha(const QString& sqlInsert)
{
    // Matches only quoted table names, with or without a quoted schema: INSERT INTO
    // "public"."pedidos" captures pedidos. Any other form returns false, and the insert then runs
    // without asking for a row number.
    static const QRegularExpression re(QStringLiteral(R"re(^\s*INSERT\s+INTO\s+(?:"(?:[^"]|"")*"\.)?"((?:[^"]|"")*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sqlInsert);
    if (!m.hasMatch())
        return false;
    const auto l = layout(m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")));
    return l && l->chave.isEmpty();
}

// Only a table without a key returns its new row number; for the others the result is a null
// QVariant. proximo() is called in both cases because it is what runs the insert.
QVariant ConexaoPostgres::insereComId(const QString& sql, const QVariantList& valores)
{
    const bool comId = temColunaLinha(sql);
    auto& cmd = comandoEmCache(comId ? sql + QLatin1String(" RETURNING ") + colunaLinha() : sql);
    cmd.ligaTodos(valores);
    const bool linha = cmd.proximo();
    return comId && linha ? cmd.valor(0) : QVariant();
}

void ConexaoPostgres::criaMaiusculas()
{
    // Upper() of the local SQL, for every letter: the session's own function, so nothing is left
    // in the database. Without ICU it falls back to the server's own upper().
    const QString cria = QStringLiteral(
        "CREATE OR REPLACE FUNCTION pg_temp.zenta_upper(t text) RETURNS text LANGUAGE sql IMMUTABLE "
        "AS $f$ SELECT pg_catalog.upper(t COLLATE %1) $f$");
    // Under the "C" collation upper('ação') gives AçãO; with the ICU collation it gives AÇÃO.
    try {
        executa(cria.arg(QStringLiteral("\"und-x-icu\"")));
    } catch (const ErroBanco&) {
        executa(cria.arg(QStringLiteral("\"default\"")));
    }
}

// The name column sorts in byte order, so tabelas() lists names in the same order whatever the
// database's locale.
void ConexaoPostgres::criaCatalogo()
{
    const QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1zenta_tabelas (nome TEXT COLLATE \"C\" PRIMARY KEY, layout TEXT)")
                            .arg(esquemaPrefixo());
    try {
        executa(sql);
    } catch (const ErroBanco&) {
        executa(sql);  // created meanwhile by another session
    }
}

// Views, materialized views, partitioned and foreign tables count as tables too, so layout() can
// describe them. The cached statement is reset once its row is read, leaving it ready for the next
// call.
bool ConexaoPostgres::tabelaExiste(const QString& nomeTabela)
{
    auto& cmd = comandoEmCache(QStringLiteral(
        "SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = ? AND c.relname = ? AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"));
    cmd.ligaTodos({esquemaFisico(), nomeFisico(nomeTabela)});
    const bool existe = cmd.proximo();
    cmd.reinicia();
    return existe;
}

QList<DefCampo> ConexaoPostgres::colunasExistentes(const QString& fisico)
{
    QList<DefCampo> r;
    // System columns, dropped columns and the row column are left out, so callers see only real
    // fields. Types are a rough guess for tables made elsewhere: the store's own dates are text
    // columns and come back as Texto. ajustaTabela() uses only the names.
    auto cmd = prepara(QStringLiteral(
        "SELECT a.attname, t.typname FROM pg_catalog.pg_attribute a "
        "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
        "WHERE n.nspname = ? AND c.relname = ? AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> ? "
        "ORDER BY a.attnum"));
    cmd->ligaTodos({esquemaFisico(), fisico, colunaLinha()});
    while (cmd->proximo()) {
        const QString tipo = cmd->valor(1).toString();
        TipoCampo t = TipoCampo::Texto;
        if (tipo.startsWith(QLatin1String("int")))
            t = TipoCampo::Inteiro;
        else if (tipo.startsWith(QLatin1String("float")) || tipo == QLatin1String("numeric"))
            t = TipoCampo::Real;
        else if (tipo == QLatin1String("bytea"))
            t = TipoCampo::Binario;
        else if (tipo == QLatin1String("bool"))
            t = TipoCampo::Logico;
        else if (tipo == QLatin1String("date"))
            t = TipoCampo::Data;
        else if (tipo == QLatin1String("time"))
            t = TipoCampo::Hora;
        else if (tipo.startsWith(QLatin1String("timestamp")))
            t = TipoCampo::DataHora;
        r.append({cmd->valor(0).toString(), t, 0});
    }
    return r;
}

// Logical values are stored as integers, and an AutoIncremento column is a plain integer to which
// the database assigns no number. The declared width is not used, so the database does not limit a
// text's length.
QString ConexaoPostgres::tipoSql(const DefCampo& campo) const
{
    switch (campo.tipo) {
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento:
    case TipoCampo::Logico:
        return QStringLiteral("INTEGER");
    case TipoCampo::Real:
    case TipoCampo::Moeda:
        return QStringLiteral("DOUBLE PRECISION");
    case TipoCampo::Binario:
        return QStringLiteral("BYTEA");
    default:
        // Texts, memos, dates and times: ISO text in byte order, as on SQLite, whatever the
        // database's locale.
        return QStringLiteral("TEXT COLLATE \"C\"");
    }
}

// Must stay paired with valorOrdem(): an index on lower(column) serves a comparison only when the
// query uses that same expression.
QString ConexaoPostgres::expressaoOrdem(const QString& coluna, bool semCaixa) const
{
    return semCaixa ? QStringLiteral("lower(%1)").arg(coluna) : coluna;
}

// The cast states the parameter's type, because lower() also exists for ranges.
QString ConexaoPostgres::valorOrdem(const QString& marcador, bool semCaixa) const
{
    return semCaixa ? QStringLiteral("lower(%1::text)").arg(marcador) : marcador;
}

// Blanks are nulls and come first going up, last going down. The two are exact mirrors, so one
// index serves both directions; PostgreSQL's defaults put nulls at the opposite ends.
QString ConexaoPostgres::direcaoOrdem(bool descendente) const
{
    return descendente ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
}

// The key in the walking order (blanks first); a PRIMARY KEY constraint could only be ordered
// with blanks last, which no walk would use.
QString ConexaoPostgres::clausulaChave(const QStringList&) const
{
    // The empty answer makes criaTabela() build the unique index zenta_chave through
    // sqlCriaIndice(), which applies direcaoOrdem().
    return {};
}

// A secondary index carries the tie-breaking key after its own fields, so the cursor's ordered
// walk is one index range scan.
bool ConexaoPostgres::travaNoBanco(const QString& tabela, const QString& chave)
{
    // The record first, then the table's batch mark: a batch that took its mark before sees this
    // lock, and one that takes it later makes this check fail; either way they never overlap.
    auto& cmd = comandoEmCache(QStringLiteral(
        "SELECT CASE WHEN pg_try_advisory_lock(?::integer, ?::integer) THEN "
        "CASE WHEN pg_try_advisory_lock_shared(?::integer, 0) THEN pg_advisory_unlock_shared(?::integer, 0) "
        "ELSE NOT pg_advisory_unlock(?::integer, ?::integer) END ELSE false END"));
    // The table gives the first lock number and the record the second, so equal keys in different
    // tables do not clash. The batch mark has its own first number, built from the same name with
    // a suffix.
    const QString nome = esquemaFisico() + QLatin1Char('.') + tabela.toLower();
    const qint64 classe = hash32(nome);
    const qint64 lote = hash32(nome + QStringLiteral("#lote"));
    const qint64 registro = hash32(chave);
    // The order follows the SQL: take the record, take and release the shared mark, release the
    // record. If the mark is refused, the record lock is given back and NOT turns that success
    // into false. Being shared, the mark lets many sessions check at once without refusing each
    // other.
    cmd.ligaTodos({classe, registro, lote, lote, classe, registro});
    const bool obtida = cmd.proximo() && cmd.valor(0).toLongLong() == 1;
    cmd.reinicia();
    return obtida;
}

// The name must be built exactly as in travaNoBanco(). The server counts repeated locks by one
// session, so each successful lock needs its own release. After the session has ended there is
// nothing left to release.
void ConexaoPostgres::liberaNoBanco(const QString& tabela, const QString& chave)
{
    if (!estado_->pg)
        return;
    auto& cmd = comandoEmCache(QStringLiteral("SELECT pg_advisory_unlock(?::integer, ?::integer)"));
    cmd.ligaTodos({qint64(hash32(esquemaFisico() + QLatin1Char('.') + tabela.toLower())), qint64(hash32(chave))});
    cmd.proximo();
    cmd.reinicia();
}

bool ConexaoPostgres::travaLoteNoBanco(const QString& tabela, const QStringList& chaves)
{
    // The server's lock table holds a few thousand locks in all: a batch takes its table's mark
    // instead (held to the end of the transaction), which refuses every new record lock there, and
    // fails when another session holds a record lock on any of its keys.
    const QString nome = esquemaFisico() + QLatin1Char('.') + tabela.toLower();
    // Taken before pg_locks is read; in the other order a record locked between the two steps
    // would be missed. It belongs to the transaction, so the caller needs one open or the mark is
    // gone as soon as this statement ends.
    auto marca = prepara(QStringLiteral("SELECT pg_try_advisory_xact_lock(?::integer, 0)"));
    marca->ligaTodos({qint64(hash32(nome + QStringLiteral("#lote")))});
    if (!marca->proximo() || marca->valor(0).toLongLong() != 1)
        return false;
    // For a lock on two integers pg_locks shows the first as classid, the second as objid, and
    // objsubid as 2. The session's own locks are left out, so it may batch over records it already
    // holds.
    auto presas = prepara(QStringLiteral("SELECT objid::bigint FROM pg_locks WHERE locktype = 'advisory' AND granted "
                                         "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                                         "AND classid = (?::integer)::oid AND objsubid = 2 AND pid <> pg_backend_pid()"));
    presas->ligaTodos({qint64(hash32(nome))});
    // The server shows these numbers as unsigned, so a hash of -1 is listed as 4294967295. Both
    // sides are compared as quint32 to make them meet.
    QSet<quint32> deOutros;
    while (presas->proximo())
        deOutros.insert(quint32(presas->valor(0).toLongLong()));
    if (deOutros.isEmpty())
        return true;
    // On a refusal the mark stays until the transaction ends, as locks of this kind cannot be
    // released earlier.
    for (const QString& chave : chaves)
        if (deOutros.contains(quint32(hash32(chave))))
            return false;
    return true;
}

// Releases the session's record locks in one statement. A batch mark belongs to its transaction
// and stays until that ends.
void ConexaoPostgres::liberaTodasNoBanco()
{
    if (estado_->pg)
        executa(QStringLiteral("SELECT pg_advisory_unlock_all()"));
}

}  // namespace zenta

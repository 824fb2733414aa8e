#include "data/ConexaoPostgres.h"

#include "data/Erros.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QtEndian>

#include <libpq-fe.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zenta {

// The connection shared with its statements, so a statement that outlives the connection fails
// cleanly instead of touching a closed handle.
struct EstadoPostgres {
    PGconn* pg = nullptr;
    Conexao* dona = nullptr;
    quint64 contador = 0;
    QList<QByteArray> descartados;  // prepared statements to deallocate at the next chance
};

namespace {

// Type OIDs of the server catalogue (stable across versions).
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kTime = 1083,
    kTimestamp = 1114,
    kNumeric = 1700,
};

constexpr int kDescartesPorVez = 16;

bool charNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString sqlstate(const PGresult* r)
{
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? QString::fromLatin1(s) : QString();
}

[[noreturn]] void falha(PGconn* pg, PGresult* r, const QString& sql = {}, Conexao* dona = nullptr)
{
    const QString estado = sqlstate(r);
    QString msg;
    if (const char* primaria = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr)
        msg = QString::fromUtf8(primaria);
    else
        msg = QString::fromUtf8(pg ? PQerrorMessage(pg) : "").trimmed();
    PQclear(r);
    // An error aborts the whole open transaction on this server. Under a savepoint its scope rolls
    // back to it; otherwise the unit is lost and the session must never stay aborted.
    if (dona && pg && PQtransactionStatus(pg) == PQTRANS_INERROR && !dona->pontoAberto())
        dona->perdeuUnidade(msg);
    if (estado == QLatin1String("23505"))
        throw ErroChaveDuplicada();
    if (!sql.isEmpty())
        msg += QStringLiteral(" [%1]").arg(sql.left(300));
    throw ErroBanco(msg);
}

bool resultadoOk(const PGresult* r)
{
    const auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// The parameter the server could not type ("... parameter $N"), or -1.
int parametroSemTipo(const PGresult* r)
{
    if (sqlstate(r) != QLatin1String("42P18"))
        return -1;
    static const QRegularExpression re(QStringLiteral(R"(\$(\d+))"));
    const auto m = re.match(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)));
    return m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
}

qint32 hash32(const QString& texto)
{
    const QByteArray h = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1);
    return qFromBigEndian<qint32>(h.constData());
}

void ignoraAvisos(void*, const char*) {}

class ComandoPostgres : public Comando {
public:
    ComandoPostgres(std::shared_ptr<EstadoPostgres> estado, const QString& sql) : e_(std::move(estado)), original_(sql)
    {
        int n = 0;
        sql_ = ConexaoPostgres::numeraMarcadores(sql, &n).toUtf8();
        tipos_.assign(size_t(n), Oid(0));
        valores_.resize(n);
        nulos_.assign(size_t(n), true);
        formatos_.assign(size_t(n), 0);
    }

    ~ComandoPostgres() override
    {
        PQclear(res_);
        PQclear(descricao_);
        if (!nome_.isEmpty() && e_->pg)
            e_->descartados << nome_;
    }

    void liga(int i, const QVariant& v) override
    {
        if (i < 0 || i >= valores_.size())
            throw ErroBanco(QStringLiteral("Parâmetro %1 fora do intervalo [%2]").arg(i + 1).arg(original_.left(300)));
        formatos_[size_t(i)] = 0;
        nulos_[size_t(i)] = v.isNull() || !v.isValid();
        if (nulos_[size_t(i)]) {
            valores_[i].clear();
            return;
        }
        QByteArray& t = valores_[i];
        switch (v.typeId()) {
        case QMetaType::Bool:
            t = v.toBool() ? "1" : "0";
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::UInt:
        case QMetaType::UShort:
            t = QByteArray::number(v.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            t = QByteArray::number(v.toULongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (std::isnan(d))
                t = "NaN";
            else if (std::isinf(d))
                t = d > 0 ? "Infinity" : "-Infinity";
            else
                t = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            break;
        }
        case QMetaType::QByteArray:
            t = v.toByteArray();
            formatos_[size_t(i)] = 1;  // raw bytes
            break;
        case QMetaType::QDate:
            t = v.toDate().toString(Qt::ISODate).toUtf8();
            break;
        case QMetaType::QTime:
            t = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            break;
        case QMetaType::QDateTime:
            t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            break;
        default:
            t = v.toString().toUtf8();
        }
    }

    bool proximo() override
    {
        if (!executado_) {
            executa();
            executado_ = true;
            linha_ = -1;
        }
        if (!res_ || linha_ >= PQntuples(res_))
            return false;
        return ++linha_ < PQntuples(res_);
    }

    int colunas() const override
    {
        const PGresult* r = descreve();
        return r ? PQnfields(r) : 0;
    }

    QString nomeColuna(int i) const override
    {
        const PGresult* r = descreve();
        return r ? QString::fromUtf8(PQfname(r, i)) : QString();
    }

    QVariant valor(int i) const override
    {
        if (!res_ || linha_ < 0 || linha_ >= PQntuples(res_) || i < 0 || i >= PQnfields(res_)
            || PQgetisnull(res_, linha_, i))
            return {};
        const char* bruto = PQgetvalue(res_, linha_, i);
        const int tamanho = PQgetlength(res_, linha_, i);
        switch (PQftype(res_, i)) {
        case kBool:
            return QVariant(qint64(bruto[0] == 't' ? 1 : 0));
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return QVariant(QByteArray::fromRawData(bruto, tamanho).toLongLong());
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            const QByteArray t = QByteArray::fromRawData(bruto, tamanho);
            if (t == "NaN")
                return QVariant(std::numeric_limits<double>::quiet_NaN());
            if (t == "Infinity")
                return QVariant(std::numeric_limits<double>::infinity());
            if (t == "-Infinity")
                return QVariant(-std::numeric_limits<double>::infinity());
            return QVariant(t.toDouble());
        }
        case kBytea: {
            size_t n = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(bruto), &n);
            if (!b)
                return {};
            QByteArray r(reinterpret_cast<const char*>(b), qsizetype(n));
            PQfreemem(b);
            return QVariant(r);
        }
        case kTime:
        case kTimestamp: {
            // Whole seconds, as every stored time of the store.
            QString s = QString::fromUtf8(bruto, tamanho);
            const int ponto = int(s.indexOf(QLatin1Char('.')));
            return QVariant(ponto > 0 ? s.left(ponto) : s);
        }
        default:
            return QVariant(QString::fromUtf8(bruto, tamanho));
        }
    }

    qint64 linhasAfetadas() const override { return afetadas_; }

    void reinicia() override
    {
        PQclear(res_);
        res_ = nullptr;
        executado_ = false;
        linha_ = -1;
        afetadas_ = 0;
        std::fill(nulos_.begin(), nulos_.end(), true);
        std::fill(formatos_.begin(), formatos_.end(), 0);
    }

private:
    PGconn* pg() const
    {
        if (!e_->pg)
            throw ErroBanco(QStringLiteral("Conexão com o banco de dados encerrada."));
        return e_->pg;
    }

    void descartaPendentes()
    {
        if (e_->descartados.size() < kDescartesPorVez || PQtransactionStatus(e_->pg) == PQTRANS_INERROR)
            return;
        QByteArray sql;
        for (const auto& n : std::as_const(e_->descartados))
            sql += "DEALLOCATE " + n + ';';
        e_->descartados.clear();
        PQclear(PQexec(e_->pg, sql.constData()));
    }

    // A statement that could not be typed is retried with that parameter as text, unless a
    // transaction is open: the failure has already aborted it.
    bool tentaDeNovo(PGresult* r)
    {
        const int k = parametroSemTipo(r);
        if (k < 0 || k >= int(tipos_.size()) || tipos_[size_t(k)] != 0
            || PQtransactionStatus(e_->pg) != PQTRANS_IDLE)
            return false;
        tipos_[size_t(k)] = kText;
        PQclear(r);
        return true;
    }

    void preparaNoServidor() const
    {
        auto* self = const_cast<ComandoPostgres*>(this);
        PGconn* c = pg();
        self->descartaPendentes();
        const QByteArray nome = "zenta_" + QByteArray::number(++e_->contador);
        for (;;) {
            PGresult* r = PQprepare(c, nome.constData(), sql_.constData(), int(tipos_.size()), tipos_.data());
            if (resultadoOk(r)) {
                PQclear(r);
                break;
            }
            if (!self->tentaDeNovo(r))
                falha(c, r, original_, e_->dona);
        }
        self->nome_ = nome;
    }

    const PGresult* descreve() const
    {
        if (res_)
            return res_;
        if (!descricao_) {
            if (nome_.isEmpty())
                preparaNoServidor();
            PGresult* r = PQdescribePrepared(pg(), nome_.constData());
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                falha(e_->pg, r, original_, e_->dona);
            descricao_ = r;
        }
        return descricao_;
    }

    void executa()
    {
        PGconn* c = pg();
        if (e_->dona && e_->dona->comandosRecusados())
            throw ErroBanco(e_->dona->motivoRecusa());
        const int n = int(valores_.size());
        std::vector<const char*> vals(static_cast<size_t>(n));
        std::vector<int> tams(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            vals[size_t(i)] = nulos_[size_t(i)] ? nullptr : valores_[i].constData();
            tams[size_t(i)] = nulos_[size_t(i)] ? 0 : int(valores_[i].size());
        }
        PGresult* r = nullptr;
        // One round trip for a statement run once; a named prepared statement from its second run.
        if (nome_.isEmpty() && execucoes_ == 0) {
            descartaPendentes();
            for (;;) {
                r = PQexecParams(c, sql_.constData(), n, tipos_.data(), vals.data(), tams.data(), formatos_.data(), 0);
                if (resultadoOk(r) || !tentaDeNovo(r))
                    break;
            }
        } else {
            if (nome_.isEmpty())
                preparaNoServidor();
            r = PQexecPrepared(c, nome_.constData(), n, vals.data(), tams.data(), formatos_.data(), 0);
        }
        ++execucoes_;
        if (!resultadoOk(r))
            falha(c, r, original_, e_->dona);
        res_ = r;
        afetadas_ = QByteArray(PQcmdTuples(r)).toLongLong();
    }

    std::shared_ptr<EstadoPostgres> e_;
    QString original_;
    QByteArray sql_;
    std::vector<Oid> tipos_;
    QList<QByteArray> valores_;
    std::vector<bool> nulos_;
    std::vector<int> formatos_;
    QByteArray nome_;
    int execucoes_ = 0;
    PGresult* res_ = nullptr;
    mutable PGresult* descricao_ = nullptr;
    bool executado_ = false;
    int linha_ = -1;
    qint64 afetadas_ = 0;
};

}  // namespace

QString ConexaoPostgres::numeraMarcadores(const QString& sql, int* quantidade)
{
    QString r;
    r.reserve(sql.size() + 16);
    int n = 0;
    const int tam = int(sql.size());
    for (int i = 0; i < tam; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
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
            fim = fim < 0 ? tam - 1 : fim + 1;
            r += QStringView(sql).mid(i, fim - i + 1);
            i = fim;
        } else if ((c == QLatin1Char('u') || c == QLatin1Char('U')) && (i == 0 || (!charNome(sql[i - 1]) && sql[i - 1] != QLatin1Char('.')))
                   && QStringView(sql).mid(i, 5).compare(QLatin1String("upper"), Qt::CaseInsensitive) == 0
                   && (i + 5 >= tam || !charNome(sql[i + 5]))) {
            // Columns compare as "C": its upper() leaves accented letters alone.
            int k = i + 5;
            while (k < tam && sql[k].isSpace())
                ++k;
            if (k < tam && sql[k] == QLatin1Char('('))
                r += QLatin1String("pg_temp.zenta_upper");
            else
                r += QStringView(sql).mid(i, 5);
            i += 4;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++n);
            int k = i + 1;
            while (k < tam && sql[k].isSpace())
                ++k;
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
    std::vector<const char*> k, v;
    for (int i = 0; i < chaves.size(); ++i) {
        k.push_back(chaves[i].constData());
        v.push_back(valores[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* pg = PQconnectdbParams(k.data(), v.data(), 0);
    if (!pg || PQstatus(pg) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(pg ? PQerrorMessage(pg) : "sem memória").trimmed();
        PQfinish(pg);
        throw ErroBanco(QStringLiteral("Não foi possível conectar ao banco de dados %1: %2").arg(config_.descricao(), msg));
    }
    PQsetNoticeProcessor(pg, ignoraAvisos, nullptr);
    estado_->pg = pg;
    estado_->dona = this;
    try {
        executa(QStringLiteral("SET datestyle = 'ISO, YMD'"));
        executa(QStringLiteral("SET bytea_output = 'hex'"));
        executa(QStringLiteral("SET standard_conforming_strings = on"));
        // Two workstations may create the same schema at once: the loser retries and finds it.
        for (int tentativa = 0;; ++tentativa) {
            try {
                executa(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(ident(config_.esquema)));
                break;
            } catch (const ErroBanco&) {
                if (tentativa > 0)
                    throw;
            }
        }
        executa(QStringLiteral("SET search_path TO %1").arg(ident(config_.esquema)));
        criaMaiusculas();
        criaCatalogo();
    } catch (...) {
        cache_.clear();
        PQfinish(pg);
        estado_->pg = nullptr;
        throw;
    }
}

ConexaoPostgres::~ConexaoPostgres()
{
    cache_.clear();
    // Ending the session releases its advisory locks.
    PQfinish(estado_->pg);
    estado_->pg = nullptr;
    estado_->dona = nullptr;
}

QString ConexaoPostgres::esquemaFisico() const
{
    return config_.esquema.toLower();
}

std::unique_ptr<Comando> ConexaoPostgres::prepara(const QString& sql)
{
    return std::make_unique<ComandoPostgres>(estado_, sql);
}

bool ConexaoPostgres::temColunaLinha(const QString& sqlInsert)
{
    static const QRegularExpression re(QStringLiteral(R"re(^\s*INSERT\s+INTO\s+(?:"(?:[^"]|"")*"\.)?"((?:[^"]|"")*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sqlInsert);
    if (!m.hasMatch())
        return false;
    const auto l = layout(m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")));
    return l && l->chave.isEmpty();
}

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
    try {
        executa(cria.arg(QStringLiteral("\"und-x-icu\"")));
    } catch (const ErroBanco&) {
        executa(cria.arg(QStringLiteral("\"default\"")));
    }
}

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

QString ConexaoPostgres::expressaoOrdem(const QString& coluna, bool semCaixa) const
{
    return semCaixa ? QStringLiteral("lower(%1)").arg(coluna) : coluna;
}

QString ConexaoPostgres::valorOrdem(const QString& marcador, bool semCaixa) const
{
    return semCaixa ? QStringLiteral("lower(%1::text)").arg(marcador) : marcador;
}

QString ConexaoPostgres::direcaoOrdem(bool descendente) const
{
    return descendente ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
}

// The key in the walking order (blanks first); a PRIMARY KEY constraint could only be ordered
// with blanks last, which no walk would use.
QString ConexaoPostgres::clausulaChave(const QStringList&) const
{
    return {};
}

// A secondary index carries the tie-breaking key after its own fields, so the cursor's ordered
// walk is one index range scan.
bool ConexaoPostgres::travaNoBanco(const QString& tabela, const QString& chave)
{
    auto& cmd = comandoEmCache(QStringLiteral("SELECT pg_try_advisory_lock(?::integer, ?::integer)"));
    cmd.ligaTodos({qint64(hash32(esquemaFisico() + QLatin1Char('.') + tabela.toLower())), qint64(hash32(chave))});
    const bool obtida = cmd.proximo() && cmd.valor(0).toLongLong() == 1;
    cmd.reinicia();
    return obtida;
}

void ConexaoPostgres::liberaNoBanco(const QString& tabela, const QString& chave)
{
    if (!estado_->pg)
        return;
    auto& cmd = comandoEmCache(QStringLiteral("SELECT pg_advisory_unlock(?::integer, ?::integer)"));
    cmd.ligaTodos({qint64(hash32(esquemaFisico() + QLatin1Char('.') + tabela.toLower())), qint64(hash32(chave))});
    cmd.proximo();
    cmd.reinicia();
}

void ConexaoPostgres::liberaTodasNoBanco()
{
    if (estado_->pg)
        executa(QStringLiteral("SELECT pg_advisory_unlock_all()"));
}

}  // namespace zenta

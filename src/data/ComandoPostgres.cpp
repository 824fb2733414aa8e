/*
 * Runs one SQL statement on PostgreSQL through libpq. liga binds the parameters, the first proximo
 * executes, later calls step through the rows, and valor converts the current one; reinicia makes
 * the command ready for another run. A run takes one of three paths: a single round trip, a named
 * prepared statement, or a cursor read in pieces. Commands of one connection share a state holding
 * the handle, a name counter and the names still to be released. Failures go through falha, which
 * frees the result and throws.
 */
#include "data/ComandoPostgres.h"

#include "data/ConexaoPostgres.h"
#include "data/Erros.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace zenta {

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

// Discarded statement names are collected up to this number and released together in one round
// trip.
constexpr int kDescartesPorVez = 16;

QString sqlstate(const PGresult* r)
{
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? QString::fromLatin1(s) : QString();
}

// Takes over r. The state and message are copied first because their text belongs to the result,
// which PQclear frees. With no result, the message comes from the connection.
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
    // 23505 is the server's code for a unique violation; it has its own exception so that callers
    // can tell a duplicate key from other errors.
    if (estado == QLatin1String("23505"))
        throw ErroChaveDuplicada();
    if (!sql.isEmpty())
        msg += QStringLiteral(" [%1]").arg(sql.left(300));
    throw ErroBanco(msg);
}

// libpq reports a null result as a fatal error, so null counts as a failure here too.
bool resultadoOk(const PGresult* r)
{
    const auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// The parameter the server could not type ("... parameter $N"), or -1.
int parametroSemTipo(const PGresult* r)
{
    // 42P18 means the type of a parameter could not be determined. The number is taken from the
    // "$N" in the message, whatever its language, and made zero-based: "$3" gives 2.
    if (sqlstate(r) != QLatin1String("42P18"))
        return -1;
    static const QRegularExpression re(QStringLiteral(R"(\$(\d+))"));
    const auto m = re.match(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)));
    return m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
}

// Owns two results, the rows (res_) and the description of the columns (descricao_), and at most
// one open cursor. The shared state outlives the connection, whose handle is then null, so a late
// destructor can still check it.
class ComandoPostgres : public Comando {
public:
    ComandoPostgres(std::shared_ptr<EstadoPostgres> estado, const QString& sql) : e_(std::move(estado)), original_(sql)
    {
        int n = 0;
        sql_ = ConexaoPostgres::numeraMarcadores(sql, &n).toUtf8();
        // Type 0 lets the server infer the parameter's type. A parameter that is never bound goes
        // as NULL.
        tipos_.assign(size_t(n), Oid(0));
        valores_.resize(n);
        nulos_.assign(size_t(n), true);
        formatos_.assign(size_t(n), 0);
    }

    // The prepared statement is only noted for release, not released here: that saves a round trip
    // and also works while the transaction is aborted, when the server would refuse the command.
    ~ComandoPostgres() override
    {
        fechaCursor();
        PQclear(res_);
        PQclear(descricao_);
        if (!nome_.isEmpty() && e_->pg)
            e_->descartados << nome_;
    }

    // The index starts at 0, though the message counts from 1. Everything but bytes travels as
    // text, leaving the server to convert it to the parameter's type.
    void liga(int i, const QVariant& v) override
    {
        if (i < 0 || i >= valores_.size())
            throw ErroBanco(QStringLiteral("Parâmetro %1 fora do intervalo [%2]").arg(i + 1).arg(original_.left(300)));
        // Put back to text at each binding, or a value bound after bytes would still be sent as
        // binary.
        formatos_[size_t(i)] = 0;
        nulos_[size_t(i)] = v.isNull() || !v.isValid();
        if (nulos_[size_t(i)]) {
            valores_[i].clear();
            return;
        }
        QByteArray& t = valores_[i];
        switch (v.typeId()) {
        case QMetaType::Bool:
            // The server reads "1" and "0" as boolean and as integer alike, so one binding suits
            // both kinds of column.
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

    // A statement without rows, such as an INSERT, is executed by the first call, which returns
    // false. Once the end is reached further calls return false without running it again, until
    // reinicia.
    bool proximo() override
    {
        if (!executado_) {
            executa();
            executado_ = true;
            linha_ = -1;
        }
        if (!res_ || linha_ >= PQntuples(res_))
            return false;
        if (++linha_ < PQntuples(res_))
            return true;
        // The piece is read: the next one, until the cursor has no more.
        if (cursor_.isEmpty())
            return false;
        // A full piece may have more behind it, a short one cannot. With pieces of 100, 250 rows
        // come as 100, 100 and 50 and end there, while 200 rows need a third, empty fetch to find
        // the end.
        if (PQntuples(res_) == porPartes_) {
            buscaParte();
            linha_ = 0;
            if (PQntuples(res_) > 0)
                return true;
        }
        // Closing at the end frees what the server holds for the cursor. The row is then set past
        // the last one, so valor returns null and the next call false.
        fechaCursor();
        linha_ = PQntuples(res_);
        return false;
    }

    // Has to be set before the first proximo, since the size is also what tells a full piece from
    // the last one. Zero or less reads the whole result at once.
    void lePorPartes(int linhas) override { porPartes_ = std::max(0, linhas); }

    // Can be asked before running. The statement is then prepared and described on the server
    // without being executed, and the first run uses that prepared statement.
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

    // Results are requested as text, so each type is parsed here. Outside a row or column the
    // answer is null, the same as for an SQL NULL. The values returned are copies and stay good
    // after the next piece replaces res_.
    QVariant valor(int i) const override
    {
        if (!res_ || linha_ < 0 || linha_ >= PQntuples(res_) || i < 0 || i >= PQnfields(res_)
            || PQgetisnull(res_, linha_, i))
            return {};
        const char* bruto = PQgetvalue(res_, linha_, i);
        const int tamanho = PQgetlength(res_, linha_, i);
        switch (PQftype(res_, i)) {
        case kBool:
            // Booleans come out as the integers 1 and 0, the same digits liga sends.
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
            // Bytes arrive escaped as text. The decoded buffer is libpq's own allocation, so it is
            // copied and then given back with PQfreemem.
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
            // Cuts "08:30:15.25" to "08:30:15"; the value stays text.
            const int ponto = int(s.indexOf(QLatin1Char('.')));
            return QVariant(ponto > 0 ? s.left(ponto) : s);
        }
        default:
            return QVariant(QString::fromUtf8(bruto, tamanho));
        }
    }

    qint64 linhasAfetadas() const override { return afetadas_; }

    // Keeps the prepared statement, the learned types, the piece size and the run count, so the
    // next run is cheaper. All parameters go back to NULL and must be bound again.
    void reinicia() override
    {
        fechaCursor();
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
        // Waits for a full batch, and for a transaction that is not aborted, where the server
        // would refuse the command.
        if (e_->descartados.size() < kDescartesPorVez || PQtransactionStatus(e_->pg) == PQTRANS_INERROR)
            return;
        QByteArray sql;
        for (const auto& n : std::as_const(e_->descartados))
            sql += "DEALLOCATE " + n + ';';
        // Emptied before sending, so a name is not sent twice whatever the outcome, which is
        // ignored.
        e_->descartados.clear();
        PQclear(PQexec(e_->pg, sql.constData()));
    }

    // A statement that could not be typed is retried with that parameter as text, unless a
    // transaction is open: the failure has already aborted it.
    bool tentaDeNovo(PGresult* r)
    {
        // On true, r is already freed and the caller sends the statement again; on false, r still
        // belongs to the caller. A parameter that already has a type is not retried, so the loops
        // end after at most one retry per parameter.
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
        // The counter is shared by the connection's commands, so names do not collide in the
        // session. nome_ is set only once the server has accepted the statement, so a failed one
        // leaves nothing to release.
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

    // After a run the rows themselves carry the columns; before it, the description is fetched
    // once and kept.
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

    // A forward-only walk reads a cursor a piece at a time. WITH HOLD: it outlives the
    // transaction it was opened in (without a unit, the statement's own), so the session may go
    // on writing between pieces; the server keeps what is not fetched yet, not this process.
    void abreCursor(int n, const char* const* vals, const int* tams)
    {
        PGconn* c = pg();
        // A good moment to close cursors left over from an aborted transaction, before another is
        // opened.
        fechaPendentes();
        const QByteArray nome = "zenta_c" + QByteArray::number(++e_->contador);
        const QByteArray declara = "DECLARE " + nome + " NO SCROLL CURSOR WITH HOLD FOR " + sql_;
        PGresult* r = nullptr;
        for (;;) {
            r = PQexecParams(c, declara.constData(), n, tipos_.data(), vals, tams, formatos_.data(), 0);
            if (resultadoOk(r) || !tentaDeNovo(r))
                break;
        }
        if (!resultadoOk(r))
            falha(c, r, original_, e_->dona);
        PQclear(r);
        // Remembered only after the server has created it, so fechaCursor never closes a cursor
        // that failed to open. The first piece is then read at once, as proximo expects rows in
        // res_.
        cursor_ = nome;
        buscaParte();
    }

    void buscaParte()
    {
        // The old piece is freed before the next is asked for, so at most one is in memory.
        PQclear(res_);
        res_ = nullptr;
        const QByteArray busca = "FETCH " + QByteArray::number(porPartes_) + " FROM " + cursor_;
        PGresult* r = PQexec(pg(), busca.constData());
        if (!resultadoOk(r)) {
            cursor_.clear();  // gone with the failed transaction, or never there
            falha(e_->pg, r, original_, e_->dona);
        }
        res_ = r;
    }

    // In an aborted transaction CLOSE would be refused, yet a held cursor from an earlier,
    // committed transaction survives the rollback; its name is queued for fechaPendentes. With the
    // connection gone there is only the name to forget.
    void fechaCursor()
    {
        if (cursor_.isEmpty())
            return;
        if (e_->pg && PQtransactionStatus(e_->pg) != PQTRANS_INERROR)
            PQclear(PQexec(e_->pg, ("CLOSE " + cursor_).constData()));
        else if (e_->pg)
            e_->cursoresAFechar << cursor_;
        cursor_.clear();
    }

    void fechaPendentes()
    {
        if (e_->cursoresAFechar.isEmpty() || PQtransactionStatus(e_->pg) == PQTRANS_INERROR)
            return;
        // The list is swapped for an empty one before the loop, so each name is tried once.
        for (const auto& nome : std::exchange(e_->cursoresAFechar, {}))
            PQclear(PQexec(e_->pg, ("CLOSE " + nome).constData()));  // gone already with a rollback: fine
    }

    void executa()
    {
        PGconn* c = pg();
        // Checked before anything is sent: while the connection refuses commands, its own reason
        // is raised instead.
        if (e_->dona && e_->dona->comandosRecusados())
            throw ErroBanco(e_->dona->motivoRecusa());
        const int n = int(valores_.size());
        std::vector<const char*> vals(static_cast<size_t>(n));
        std::vector<int> tams(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // A null pointer means NULL to libpq, while an empty text is a valid pointer of length
            // 0 and stays an empty text. The pointers refer to valores_, which must not change
            // until the call returns.
            vals[size_t(i)] = nulos_[size_t(i)] ? nullptr : valores_[i].constData();
            tams[size_t(i)] = nulos_[size_t(i)] ? 0 : int(valores_[i].size());
        }
        if (porPartes_ > 0) {
            ++execucoes_;
            abreCursor(n, vals.data(), tams.data());
            return;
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
            // The first run costs one round trip, the second prepares and executes, and from the
            // third on it only executes. A command already described by descreve has its name and
            // goes straight to the execution.
            if (nome_.isEmpty())
                preparaNoServidor();
            r = PQexecPrepared(c, nome_.constData(), n, vals.data(), tams.data(), formatos_.data(), 0);
        }
        ++execucoes_;
        if (!resultadoOk(r))
            falha(c, r, original_, e_->dona);
        res_ = r;
        // A statement that reports no count gives an empty text, hence 0. Reading through a cursor
        // does not reach this line, so the count stays 0 there.
        afetadas_ = QByteArray(PQcmdTuples(r)).toLongLong();
    }

    std::shared_ptr<EstadoPostgres> e_;
    // The text as given, quoted in error messages; sql_ is the one sent, with its markers
    // numbered.
    QString original_;
    QByteArray sql_;
    std::vector<Oid> tipos_;
    QList<QByteArray> valores_;
    std::vector<bool> nulos_;
    std::vector<int> formatos_;
    QByteArray nome_;
    int execucoes_ = 0;
    int porPartes_ = 0;
    QByteArray cursor_;
    PGresult* res_ = nullptr;
    // Mutable because the const column queries fill it on demand.
    mutable PGresult* descricao_ = nullptr;
    bool executado_ = false;
    int linha_ = -1;
    qint64 afetadas_ = 0;
};

}  // namespace

// The class is private to this unit, so commands are created through here and used through the
// Comando interface.
std::unique_ptr<Comando> novoComandoPostgres(std::shared_ptr<EstadoPostgres> estado, const QString& sql)
{
    return std::make_unique<ComandoPostgres>(std::move(estado), sql);
}

}  // namespace zenta

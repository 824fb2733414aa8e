/*
 * Runs the dialect-independent half of a database connection: statement execution, nested units of
 * work, savepoints, record locks, name quoting and value conversion. Units share one nesting
 * counter, and only its outermost level sends BEGIN, COMMIT or ROLLBACK; a failure inside is
 * remembered in flags and surfaces when that level confirms. Savepoints form a stack on top of the
 * unit. Locks are tracked in a map from key to owner, and those released during a unit wait in a
 * queue that is flushed once the unit has ended, by commit or rollback.
 */
#include "data/Conexao.h"

#include "data/ConexaoPostgres.h"
#include "data/ConexaoSqlite.h"
#include "data/Erros.h"
#include "data/Layouts.h"

#include "core/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTime>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zenta {

QString ConfigBanco::descricao() const
{
    if (driver == Driver::Postgres)
        return QStringLiteral("postgres:%1/%2").arg(banco, esquema);
    return diretorio;
}

void Comando::ligaTodos(const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        liga(i, valores[i]);
}

std::shared_ptr<Conexao> Conexao::abre(const ConfigBanco& config)
{
    if (config.driver == ConfigBanco::Driver::Postgres)
        return std::make_shared<ConexaoPostgres>(config);
    return std::make_shared<ConexaoSqlite>(config);
}

// Each object gets a fresh UUID, so two connections opened with equal settings still have
// different session ids.
Conexao::Conexao(const ConfigBanco& config)
    : config_(config), sessao_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

Conexao::~Conexao() = default;

// The returned statement is shared by all callers using the same SQL text: asking for it again
// resets it, so a caller must finish reading its rows before anything else requests that text.
Comando& Conexao::comandoEmCache(const QString& sql)
{
    auto chave = sql.toStdString();
    auto it = cache_.find(chave);
    // The statement is prepared before it is inserted, so a failure to prepare leaves no entry in
    // the cache.
    if (it == cache_.end())
        it = cache_.emplace(chave, prepara(sql)).first;
    it->second->reinicia();
    return *it->second;
}

qint64 Conexao::executa(const QString& sql, const QVariantList& valores)
{
    auto cmd = prepara(sql);
    cmd->ligaTodos(valores);
    // The first call to proximo() is what runs the statement; draining the rows carries it to
    // completion before the affected count is read.
    while (cmd->proximo()) {
    }
    return cmd->linhasAfetadas();
}

void Conexao::executaEmCache(const QString& sql)
{
    Comando& cmd = comandoEmCache(sql);
    while (cmd.proximo()) {
    }
    // Leaves the shared statement reset instead of parked at its end. If the loop throws, this is
    // skipped, but comandoEmCache() resets it before the next use.
    cmd.reinicia();
}

// Returns an invalid QVariant when there is no row. A caller that must tell that from a null
// column needs primeiraLinha(), which gives nullopt only when no row came back.
QVariant Conexao::valorUnico(const QString& sql, const QVariantList& valores)
{
    auto cmd = prepara(sql);
    cmd->ligaTodos(valores);
    return cmd->proximo() ? cmd->valor(0) : QVariant();
}

std::optional<QVariantList> Conexao::primeiraLinha(const QString& sql, const QVariantList& valores)
{
    auto cmd = prepara(sql);
    cmd->ligaTodos(valores);
    if (!cmd->proximo())
        return std::nullopt;
    QVariantList r;
    for (int i = 0; i < cmd->colunas(); ++i)
        r << cmd->valor(i);
    return r;
}

void Conexao::iniciaTransacao()
{
    // Only the outermost call opens a transaction and clears the failure state, so a nested scope
    // cannot hide an earlier failure. The level rises last: if BEGIN throws, the connection still
    // counts as outside a unit.
    if (nivelTransacao_ == 0) {
        executaEmCache(sqlIniciaTransacao());
        falhou_ = false;
        semTransacao_ = false;
        motivoFalha_.clear();
        pontos_.clear();
    }
    ++nivelTransacao_;
}

void Conexao::confirma()
{
    if (nivelTransacao_ <= 0)
        return;
    // An inner scope only steps the level down, even in a failed unit; the failure is reported by
    // the outermost confirma().
    if (nivelTransacao_ > 1) {
        --nivelTransacao_;
        return;
    }
    if (falhou_) {
        // Copied first because desfaz() clears motivoFalha_.
        const QString motivo = motivoFalha_;
        desfaz();
        throw ErroBanco(QStringLiteral("A operação foi desfeita por inteiro: %1").arg(motivo));
    }
    try {
        executaEmCache(QStringLiteral("COMMIT"));
    } catch (const ErroBanco& e) {
        // Whatever the database kept of the unit is dropped: nothing half written stays behind.
        try {
            desfaz();
        } catch (...) {
            nivelTransacao_ = 0;
        }
        throw ErroBanco(QStringLiteral("Não foi possível gravar a operação: %1").arg(e.mensagem()));
    }
    nivelTransacao_ = 0;
    pontos_.clear();
    // Locks are let go only after COMMIT has succeeded, so other sessions cannot take a record
    // while its changes are still uncommitted.
    liberaPendentes();
}

void Conexao::desfaz()
{
    if (nivelTransacao_ <= 0)
        return;
    // An inner rollback sends nothing to the database; it marks the unit failed. With levels 2
    // then 1, the inner desfaz() sets falhou_ and the outer confirma() then rolls back and throws.
    // A reason already recorded is kept, as it is closer to the cause.
    if (nivelTransacao_ > 1) {
        --nivelTransacao_;
        if (!falhou_) {
            falhou_ = true;
            motivoFalha_ = QStringLiteral("uma etapa interna não foi concluída.");
        }
        return;
    }
    // Read before the flags are reset: when the replacement transaction could not be opened, there
    // is nothing to roll back. Setting the level to 0 before ROLLBACK also makes perdeuUnidade()
    // return at once if that statement fails.
    const bool haTransacao = !semTransacao_;
    nivelTransacao_ = 0;
    falhou_ = false;
    semTransacao_ = false;
    motivoFalha_.clear();
    pontos_.clear();
    // The destructor runs after ROLLBACK even when it throws, so queued locks are released on both
    // paths.
    struct Fim {
        Conexao& c;
        ~Fim() { c.liberaPendentes(); }
    } fim{*this};
    if (haTransacao)
        executa(QStringLiteral("ROLLBACK"));
}

QString Conexao::motivoRecusa() const
{
    return QStringLiteral("A operação foi interrompida e será desfeita: %1").arg(motivoFalha_);
}

void Conexao::perdeuUnidade(const QString& motivo)
{
    if (nivelTransacao_ <= 0 || semTransacao_)
        return;
    // The first reason wins; later failures in the same unit are usually consequences of it.
    if (!falhou_) {
        falhou_ = true;
        motivoFalha_ = motivo;
    }
    // The savepoints went with the transaction; their scopes find nothing to undo.
    for (Ponto& p : pontos_)
        if (p == Ponto::Aberto)
            p = Ponto::Perdido;
    const int nivel = nivelTransacao_;
    nivelTransacao_ = 0;  // the statements below must not come back here
    try {
        executa(QStringLiteral("ROLLBACK"));
    } catch (const ErroBanco&) {
        // SQLite has already rolled it back itself.
    }
    try {
        executa(sqlIniciaTransacao());
    } catch (const ErroBanco&) {
        // From here comandosRecusados() is true, until the outermost desfaz() or the next
        // outermost iniciaTransacao() clears it.
        semTransacao_ = true;
    }
    // The nesting depth is restored so that the scopes still open unwind in step: a loss at level
    // 2 returns to 2, and two more scope ends bring it to 0.
    nivelTransacao_ = nivel;
}

void Conexao::abrePonto()
{
    if (nivelTransacao_ == 0) {
        iniciaTransacao();
        // Pushed after iniciaTransacao(), which empties the stack.
        pontos_.push_back(Ponto::UnidadePropria);
        return;
    }
    if (comandoDesfeitoSozinho()) {
        pontos_.push_back(Ponto::Implicito);
        return;
    }
    // The name is the stack depth before the push. With one entry already there it is zenta_p1;
    // closing pops first, so the depth is 1 again and the same name results.
    executaEmCache(QStringLiteral("SAVEPOINT zenta_p%1").arg(pontos_.size()));
    pontos_.push_back(Ponto::Aberto);
}

void Conexao::confirmaPonto()
{
    if (pontos_.empty())
        return;
    const Ponto ponto = pontos_.back();
    pontos_.pop_back();
    if (ponto == Ponto::UnidadePropria)
        confirma();
    else if (ponto == Ponto::Aberto)
        executaEmCache(QStringLiteral("RELEASE SAVEPOINT zenta_p%1").arg(pontos_.size()));
}

void Conexao::desfazPonto()
{
    if (pontos_.empty())
        return;
    const Ponto ponto = pontos_.back();
    pontos_.pop_back();
    if (ponto == Ponto::UnidadePropria) {
        desfaz();
        return;
    }
    if (ponto == Ponto::Perdido || ponto == Ponto::Implicito)
        return;  // went with the unit, already marked failed; or backed out by the database
    const QString nome = QStringLiteral("zenta_p%1").arg(pontos_.size());
    try {
        executa(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome);
        // ROLLBACK TO undoes the work but keeps the savepoint defined, so it has to be released as
        // well.
        executa(QStringLiteral("RELEASE SAVEPOINT ") + nome);
    } catch (const ErroBanco& e) {
        // If the savepoint cannot be undone, its partial work cannot be separated from the rest,
        // so the whole unit is given up.
        perdeuUnidade(e.mensagem());
    }
}

namespace {
// Builds the map key with the table name lowercased, so "Itens" and "ITENS" with key "7" share one
// lock. The key itself stays case sensitive.
QString marcaTrava(const QString& tabela, const QString& chave)
{
    return tabela.toLower() + QChar(0x1e) + chave;
}
}  // namespace

bool Conexao::trava(const QString& tabela, const QString& chave, const void* dono)
{
    const auto it = travas_.find(marcaTrava(tabela, chave));
    if (it != travas_.end()) {
        if (it.value() == dono)
            return true;
        if (it.value())
            return false;
        // Released by another cursor and still held by this session until its unit ends: what
        // that cursor posted is this unit's own.
        it.value() = dono;
        // Taken off the queue so that the end of the unit does not free a lock that has an owner
        // again.
        liberarAoFim_.removeAll(qMakePair(tabela, chave));
        return true;
    }
    if (!travaNoBanco(tabela, chave))
        return false;
    travas_.insert(marcaTrava(tabela, chave), dono);
    return true;
}

void Conexao::libera(const QString& tabela, const QString& chave, const void* dono)
{
    const auto it = travas_.find(marcaTrava(tabela, chave));
    if (it == travas_.end() || it.value() != dono)
        return;
    // A null owner means that this session still holds the lock in the database but no cursor
    // claims it. Calls from anyone but the owner were ignored above.
    it.value() = nullptr;
    if (emTransacao())
        liberarAoFim_.append(qMakePair(tabela, chave));
    else
        soltaNoBanco(tabela, chave);
}

void Conexao::soltaNoBanco(const QString& tabela, const QString& chave)
{
    try {
        liberaNoBanco(tabela, chave);
        // The entry goes only after the database has released the lock; on failure it stays with a
        // null owner, so trava() can still adopt it without another trip.
        travas_.remove(marcaTrava(tabela, chave));
    } catch (const ErroBanco&) {
        // Tried again when a unit ends; the post that released it went through all the same.
        liberarAoFim_.append(qMakePair(tabela, chave));
    }
}

void Conexao::liberaPendentes()
{
    // Grouped by table, so a batch job's thousands of locks go in a few trips.
    QHash<QString, QStringList> porTabela;
    QStringList ordem;
    // The queue is emptied before the work starts, so keys that fail to release can be appended
    // again and wait for the next flush.
    for (const auto& [tabela, chave] : std::exchange(liberarAoFim_, {})) {
        const auto it = travas_.constFind(marcaTrava(tabela, chave));
        if (it == travas_.constEnd() || it.value())  // taken again meanwhile
            continue;
        if (!porTabela.contains(tabela))
            ordem << tabela;
        porTabela[tabela] << chave;
    }
    for (const QString& tabela : ordem) {
        const QStringList& chaves = porTabela[tabela];
        if (chaves.size() == 1) {
            soltaNoBanco(tabela, chaves.first());
            continue;
        }
        try {
            liberaLoteNoBanco(tabela, chaves);
            for (const QString& chave : chaves)
                travas_.remove(marcaTrava(tabela, chave));
        } catch (const ErroBanco&) {
            for (const QString& chave : chaves)
                liberarAoFim_.append(qMakePair(tabela, chave));
        }
    }
}

// Null and empty values give the same empty part, and separators are kept: ("A", null, 3) becomes
// A, 0x1f, 0x1f, 3.
QString Conexao::chaveTrava(const QVariantList& valoresChave)
{
    QStringList partes;
    for (const auto& v : valoresChave)
        partes << (v.isNull() ? QString() : v.toString());
    return partes.join(QChar(0x1f));
}

bool Conexao::travaLote(const QString& tabela, const QStringList& chaves)
{
    if (!emTransacao())
        throw ErroBanco(QStringLiteral("Travas em lote só dentro de uma unidade de trabalho."));
    // Only keys not yet held by this connection go to the database, each once: for 5, 5, 7 with 7
    // released earlier in this unit, just 5 is requested.
    QStringList novas;
    QSet<QString> vistas;
    for (const QString& chave : chaves) {
        const auto it = travas_.constFind(marcaTrava(tabela, chave));
        if (it != travas_.constEnd()) {
            if (it.value())
                return false;  // a cursor of this connection is editing it
            continue;  // released inside this unit: still this unit's
        }
        if (!vistas.contains(chave)) {
            vistas.insert(chave);
            novas << chave;
        }
    }
    if (novas.isEmpty())
        return true;
    if (!travaLoteNoBanco(tabela, novas))
        return false;
    if (!loteTravaChaves())
        return true;
    // Batch locks have no cursor as owner, so they enter the map with null and are queued at once
    // for the end of the unit. A cursor that edits one of these records meanwhile adopts it
    // through trava().
    for (const QString& chave : novas) {
        travas_.insert(marcaTrava(tabela, chave), nullptr);
        liberarAoFim_.append(qMakePair(tabela, chave));
    }
    return true;
}

void Conexao::liberaLoteNoBanco(const QString& tabela, const QStringList& chaves)
{
    for (const QString& chave : chaves)
        liberaNoBanco(tabela, chave);
}

void Conexao::liberaTodas()
{
    travas_.clear();
    liberarAoFim_.clear();
    liberaTodasNoBanco();
}

// Lowercases and quotes the name, so Cliente becomes "cliente". The fast path needs pure ASCII
// without quotes, because it shifts A-Z by 32 and writes exactly two extra characters; other names
// get Unicode lowercasing and doubled inner quotes.
QString Conexao::ident(const QString& nome) const
{
    // Cursors quote every column of every statement they build: plain ASCII names take one allocation.
    const bool simples = std::all_of(nome.begin(), nome.end(),
                                     [](QChar c) { return c.unicode() < 0x80 && c != QLatin1Char('"'); });
    if (simples) {
        QString r(nome.size() + 2, Qt::Uninitialized);
        QChar* d = r.data();
        *d++ = QLatin1Char('"');
        for (QChar c : nome)
            *d++ = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
        *d = QLatin1Char('"');
        return r;
    }
    QString n = nome.toLower();
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString Conexao::esquemaPrefixo() const
{
    return config_.esquema.isEmpty() ? QString() : ident(config_.esquema) + QLatin1Char('.');
}

QString Conexao::tabelaSql(const QString& nomeTabela) const
{
    return esquemaPrefixo() + ident(nomeFisico(nomeTabela));
}

// ---- value conversions -------------------------------------------------------------------------

QVariant paraArmazenar(const QVariant& v, TipoCampo tipo)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo: {
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento:
        return QVariant(v.toLongLong());
    case TipoCampo::Logico:
        return QVariant(qint64(v.toBool() ? 1 : 0));
    case TipoCampo::Real:
        return QVariant(v.toDouble());
    case TipoCampo::Moeda: {
        // Stored as REAL, rounded to the money type's places so it reads back identical.
        const double d = v.toDouble();
        // Infinities and NaN skip the rounding and pass through unchanged.
        return QVariant(std::isfinite(d) ? Moeda::deReal(d).comoReal() : d);
    }
    case TipoCampo::Data: {
        // A QDateTime is split explicitly, so its date part is kept and its time dropped; the Hora
        // case does the reverse.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case TipoCampo::Hora: {
        const QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    }
    case TipoCampo::DataHora: {
        QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    case TipoCampo::Binario: {
        const QByteArray b = v.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return v;
}

QVariant doArmazenado(const QVariant& v, TipoCampo tipo)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        return QVariant(v.toString());
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento:
        return QVariant(int(v.toLongLong()));
    case TipoCampo::Logico:
        // Accepts the stored 1 or 0 as well as the text "t", which converts to the number 0 and so
        // needs its own test.
        return QVariant(v.toLongLong() != 0 || v.toString() == QLatin1String("t"));
    case TipoCampo::Real:
    case TipoCampo::Moeda:
        return QVariant(v.toDouble());
    case TipoCampo::Data:
        return QVariant(QDate::fromString(v.toString().left(10), Qt::ISODate));
    case TipoCampo::Hora:
        return QVariant(QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss")));
    case TipoCampo::DataHora: {
        QString s = v.toString();
        // Brings both separators to one form, and the cut at 19 characters drops any fraction or
        // zone: 2024-03-05T14:07:09.123 is read as 2024-03-05 14:07:09.
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        return QVariant(QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case TipoCampo::Binario:
        return QVariant(v.toByteArray());
    }
    return v;
}

}  // namespace zenta

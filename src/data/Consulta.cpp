/*
 * Runs a local-SQL statement with bound parameters, as a read-only dataset or, through executa, as
 * a change to data or to a table. abre translates the text, binds the values, settles each
 * column's type and loads the rows into linhas_. Normally it loads them all and drops the
 * statement; in forward-only mode the statement stays open and buscaMais appends rows as
 * navigation asks. Rows dropped behind such a walk are counted in base_, so a record's absolute
 * number is base_ + pos_.
 */
#include "data/Consulta.h"

#include "data/Erros.h"
#include "data/SqlLocal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace zenta {

namespace {
constexpr int kMantidasUnidirecional = 256;
constexpr int kLinhasPorParte = 1000;  // rows a forward-only walk asks the database for at a time

// Puts dates and times in their stored form, so that a bound value compares with what the tables
// hold. Null of whatever type becomes an invalid QVariant before the type is looked at.
QVariant valorParaLigar(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return paraArmazenar(v, TipoCampo::Data);
    case QMetaType::QTime:
        return paraArmazenar(v, TipoCampo::Hora);
    case QMetaType::QDateTime:
        return paraArmazenar(v, TipoCampo::DataHora);
    case QMetaType::Bool:
        return qint64(v.toBool() ? 1 : 0);
    default:
        return v;
    }
}

// Fallback for columns no table layout describes, such as a COUNT: the first row's value decides,
// and anything not listed here counts as text.
TipoCampo tipoDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return TipoCampo::Inteiro;
    case QMetaType::Double:
        return TipoCampo::Real;
    case QMetaType::QByteArray:
        return TipoCampo::Binario;
    default:
        return TipoCampo::Texto;
    }
}
}  // namespace

Consulta::Consulta(QObject* pai) : ConjuntoDados(pai) {}

Consulta::Consulta(const QString& sql, QObject* pai) : ConjuntoDados(pai)
{
    defineSql(sql);
}

Consulta::~Consulta() = default;

void Consulta::defineSql(const QString& sql)
{
    if (ativo())
        fecha();
    sql_ = sql;
}

void Consulta::defineParametro(const QString& nome, const QVariant& valor)
{
    parametros_.insert(nome.toUpper(), valor);
}

QVariant Consulta::parametro(const QString& nome) const
{
    return parametros_.value(nome.toUpper());
}

QStringList Consulta::nomesParametros() const
{
    // Names as the text uses them, once each.
    QStringList r;
    const auto t = traduzSqlLocal(sql_, const_cast<Consulta*>(this)->conexao());
    for (const auto& p : t.parametros)
        if (!r.contains(p))
            r << p;
    return r;
}

// Follows the order of the statement's marks, so a name used twice in the text gives two values. A
// parameter that was not set throws; one set to null does not.
QVariantList Consulta::valoresLigados(const QStringList& ordem) const
{
    QVariantList r;
    for (const auto& nome : ordem) {
        auto it = parametros_.constFind(nome);
        if (it == parametros_.constEnd())
            throw ErroBanco(QStringLiteral("Parâmetro %1 sem valor.").arg(nome));
        r << valorParaLigar(*it);
    }
    return r;
}

void Consulta::abre()
{
    if (ativo())
        return;
    conexao_ = conexaoAtiva();
    try {
        const SqlTraduzido t = traduzSqlLocal(sql_, *conexao_);
        cmd_ = conexao_->prepara(t.sql);
        cmd_->ligaTodos(valoresLigados(t.parametros));
        // A report over a big movement table must never hold it whole.
        if (unidirecional)
            cmd_->lePorPartes(kLinhasPorParte);
        // The first row is fetched before the fields exist, because its values may decide their
        // types. It is converted further down, once criaCampos has run.
        const bool temLinha = cmd_->proximo();
        // Columns named like a field of a table in the text take that field's kind.
        QList<DefTabela> layouts;
        for (const auto& nome : t.tabelas)
            if (auto l = conexao_->layout(nome))
                layouts << *l;
        QList<DefCampo> campos;
        for (int i = 0; i < cmd_->colunas(); ++i) {
            DefCampo d{cmd_->nomeColuna(i), TipoCampo::Texto, 0};
            bool achou = false;
            // The first listed table with that column name wins. Its definition is taken whole,
            // then the result's own column name is put back.
            for (const auto& l : layouts)
                if (const DefCampo* c = l.campo(d.nome)) {
                    d = *c;
                    d.nome = cmd_->nomeColuna(i);
                    achou = true;
                    break;
                }
            if (!achou && temLinha)
                d.tipo = tipoDoValor(cmd_->valor(i));
            campos << d;
        }
        criaCampos(campos);
        linhas_.clear();
        base_ = 0;
        esgotado_ = !temLinha;
        if (temLinha) {
            QVector<QVariant> l(quantidadeDados_);
            for (int i = 0; i < quantidadeDados_; ++i)
                l[i] = doArmazenado(cmd_->valor(i), campos_[size_t(i)]->tipo());
            linhas_.append(l);
        }
    } catch (...) {
        cmd_.reset();
        conexao_.reset();
        throw;
    }
    // An open statement holds a read snapshot that would make later writes of this session fail
    // once another workstation wrote: only forward-only walks keep it open.
    if (!unidirecional) {
        while (buscaMais()) {
        }
        cmd_.reset();
    }
    mudaEstado(Estado::Navegando);
    if (linhas_.isEmpty()) {
        pos_ = -1;
        vazio_ = fim_ = inicio_ = true;
        limpaRegistro();
        registroCarregado();
    } else {
        mostra(0);
        // Set after the call, since mostra clears both end flags.
        inicio_ = true;
    }
}

void Consulta::fecha()
{
    cmd_.reset();
    linhas_.clear();
    pos_ = -1;
    base_ = 0;
    ConjuntoDados::fecha();
}

// Appends one row without moving the current record. After abre it continues from the second row;
// once abre has dropped the statement of a fully loaded result it just returns false.
bool Consulta::buscaMais()
{
    if (esgotado_ || !cmd_)
        return false;
    if (!cmd_->proximo()) {
        esgotado_ = true;
        return false;
    }
    QVector<QVariant> l(quantidadeDados_);
    for (int i = 0; i < quantidadeDados_; ++i)
        l[i] = doArmazenado(cmd_->valor(i), campos_[size_t(i)]->tipo());
    linhas_.append(l);
    return true;
}

void Consulta::mostra(int pos)
{
    pos_ = pos;
    vazio_ = false;
    fim_ = inicio_ = false;
    const auto& l = linhas_[pos_];
    for (int i = 0; i < quantidadeDados_; ++i)
        registro_[i] = l[i];
    // Cells past the stored fields are the calculated ones; they are emptied so that nothing of
    // the previous record lingers when registroCarregado fills them.
    for (int i = quantidadeDados_; i < registro_.size(); ++i)
        registro_[i] = QVariant();
    registroCarregado();
}

void Consulta::primeiro()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A consulta não está aberta."));
    // The first rows are gone from the buffer, so only running the query again brings them back.
    if (base_ > 0) {
        fecha();
        abre();
        return;
    }
    if (linhas_.isEmpty())
        return;
    mostra(0);
    inicio_ = true;
}

void Consulta::proximo()
{
    if (!ativo() || vazio_) {
        fim_ = true;
        return;
    }
    if (pos_ + 1 >= linhas_.size() && !buscaMais()) {
        fim_ = true;
        return;
    }
    if (unidirecional && pos_ >= kMantidasUnidirecional) {
        // The current row stays as index 0, which keeps one step back possible. With pos_ at 256,
        // rows 0 to 255 go, base_ grows by 256 and mostra(1) shows record 257.
        linhas_.erase(linhas_.begin(), linhas_.begin() + pos_);
        base_ += pos_;
        pos_ = 0;
    }
    mostra(pos_ + 1);
}

void Consulta::anterior()
{
    if (!ativo() || vazio_ || pos_ == 0) {
        inicio_ = true;
        return;
    }
    mostra(pos_ - 1);
}

void Consulta::ultimo()
{
    if (!ativo() || vazio_)
        return;
    while (buscaMais())
        if (unidirecional && linhas_.size() > kMantidasUnidirecional) {
            // Only the newest row survives a trim: at 257 rows, 256 are added to base_ and one
            // stays.
            base_ += int(linhas_.size()) - 1;
            linhas_.erase(linhas_.begin(), linhas_.end() - 1);
        }
    mostra(int(linhas_.size()) - 1);
    fim_ = true;
}

void Consulta::vaiParaRegistro(int n)
{
    if (!ativo() || vazio_)
        return;
    // n is absolute, alvo an index into the buffer: with base_ 256, n 300 gives 44, while n 200
    // gives -56 and throws. A number past the end lands on the last row.
    const int alvo = n - base_;
    if (alvo < 0)
        throw ErroBanco(QStringLiteral("Consulta unidirecional: registro já descartado."));
    while (alvo >= linhas_.size() && buscaMais()) {
    }
    mostra(std::min(alvo, int(linhas_.size()) - 1));
}

qint64 Consulta::contaRegistros()
{
    if (!ativo())
        throw ErroBanco(QStringLiteral("A consulta não está aberta."));
    // Fetching the rest to count it would hold every remaining row in memory, so the database
    // counts in a statement of its own and the walk keeps its place.
    if (unidirecional) {
        const SqlTraduzido t = traduzSqlLocal(sql_, *conexao_);
        return conexao_->valorUnico(QStringLiteral("SELECT COUNT(*) FROM (%1) contagem").arg(t.sql),
                                    valoresLigados(t.parametros))
            .toLongLong();
    }
    while (buscaMais()) {
    }
    return linhas_.size();
}

qint64 Consulta::executa()
{
    Conexao& c = *conexaoAtiva();
    QString tabela;
    DefCampo novo;
    // Adding a column goes through the table's layout instead of running the text: the field is
    // appended and ajustaTabela applies the new layout. No rows are counted, hence 0.
    if (leAlterTableAdd(sql_, tabela, novo)) {
        auto l = c.layout(tabela);
        if (!l)
            throw ErroBanco(QStringLiteral("Tabela %1 não existe.").arg(tabela));
        if (l->campo(novo.nome))
            throw ErroBanco(QStringLiteral("Campo %1 já existe na tabela %2.").arg(novo.nome, tabela));
        l->campos.append(novo);
        c.ajustaTabela(*l);
        return 0;
    }
    const SqlTraduzido t = traduzSqlLocal(sql_, c);
    if (!c.emTransacao())
        return c.executa(t.sql, valoresLigados(t.parametros));
    // Inside a unit the caller may catch a failure and go on: it is undone alone.
    PontoSalvamento ponto(c);
    const qint64 n = c.executa(t.sql, valoresLigados(t.parametros));
    ponto.confirma();
    return n;
}

void Consulta::edita()
{
    throw ErroBanco(QStringLiteral("Não é possível alterar o resultado de uma consulta."));
}

void Consulta::insere()
{
    edita();
}

}  // namespace zenta

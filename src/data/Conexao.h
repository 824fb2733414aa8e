#pragma once
#include "data/DefTabela.h"
#include "data/PaginaBruta.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <string>
#include <unordered_map>
#include <optional>
#include <vector>

namespace zenta {

// Where a connection points. SQLite: one database file per directory. PostgreSQL: one schema of
// one database per company directory.
struct ConfigBanco {
    enum class Driver { Sqlite, Postgres };
    Driver driver = Driver::Sqlite;
    QString diretorio;  // SQLite: the directory whose database file is opened
    QString arquivo;    // SQLite: file name inside it (default dados.sqlite)
    QString host, porta, banco, usuario;  // PostgreSQL; the password comes from libpq's own means
    QString esquema;    // PostgreSQL schema (derived from the directory when empty)
    // A reader beside a program's own connection (grid counts in the background): it creates and
    // locks nothing and cannot write.
    bool somenteLeitura = false;

    QString descricao() const;
};

// A prepared statement. Placeholders are '?' in every dialect; values are always bound.
class Comando {
public:
    virtual ~Comando() = default;
    virtual void liga(int indice, const QVariant& valor) = 0;  // 0-based
    void ligaTodos(const QVariantList& valores);
    // Runs the statement on the first call; true while a row is available.
    virtual bool proximo() = 0;
    virtual int colunas() const = 0;
    virtual QString nomeColuna(int i) const = 0;
    // Stored value: null, qint64, double, QString or QByteArray.
    virtual QVariant valor(int i) const = 0;
    // Appends the current row's first n columns to a page as a new row, values as valor() gives
    // them: column i into the page's column destinos[i] (i itself without destinos), the page's
    // other columns blank.
    virtual void leLinha(PaginaBruta& pagina, int n, const int* destinos = nullptr) const
    {
        PaginaBruta::Celula* c = PaginaBruta::linhaParaColunas(pagina, n, destinos != nullptr);
        for (int i = 0; i < n; ++i)
            pagina.poe(c[destinos ? destinos[i] : i], valor(i));
    }
    virtual qint64 linhasAfetadas() const = 0;
    virtual void reinicia() = 0;  // ready to bind and run again
    // A forward-only walk of a big result: rows come from the database this many at a time
    // instead of all at once (SQLite always steps row by row).
    virtual void lePorPartes(int linhas) { (void)linhas; }
};

// One open connection to a database of the store. The base class holds everything that is the
// same on every database; each dialect overrides only what differs.
class Conexao {
    // Perdido: went with a lost unit; Implicito: the database backs out a failed statement alone
    enum class Ponto { Aberto, UnidadePropria, Perdido, Implicito };

public:
    static std::shared_ptr<Conexao> abre(const ConfigBanco& config);
    virtual ~Conexao();

    const ConfigBanco& config() const { return config_; }
    const QString& sessao() const { return sessao_; }

    // Statements
    virtual std::unique_ptr<Comando> prepara(const QString& sql) = 0;
    Comando& comandoEmCache(const QString& sql);  // prepared once, reset for each use
    qint64 executa(const QString& sql, const QVariantList& valores = {});
    void executaEmCache(const QString& sql);  // a statement run often, without values
    QVariant valorUnico(const QString& sql, const QVariantList& valores = {});
    // Every column of the statement's first row; nothing when it has none.
    std::optional<QVariantList> primeiraLinha(const QString& sql, const QVariantList& valores = {});
    // INSERT that returns the new row's id (tables without key).
    virtual QVariant insereComId(const QString& sql, const QVariantList& valores) = 0;

    // Units of work. Nested scopes join the outermost unit. A scope left without confirming
    // inside an outer one cannot be undone alone: the unit is marked failed and its outer
    // confirma() rolls everything back and throws. A failed COMMIT throws, never passes silently.
    void iniciaTransacao();
    void confirma();
    void desfaz();
    bool emTransacao() const { return nivelTransacao_ > 0; }
    bool unidadeFalhou() const { return falhou_; }
    // For the dialects' statements: a failure took the whole open unit down with it. The unit is
    // marked failed and an empty transaction takes its place, so nothing that follows runs outside
    // it until the outer scope ends.
    void perdeuUnidade(const QString& motivo);
    bool pontoAberto() const { return !pontos_.empty() && pontos_.back() == Ponto::Aberto; }
    // A lost unit whose empty replacement could not be opened: every statement is refused until
    // the outer scope ends, so nothing runs outside a unit the caller believes open.
    bool comandosRecusados() const { return semTransacao_; }
    QString motivoRecusa() const;

    // Savepoints around one post (one write statement and the reads it needs): inside a unit its
    // failure is undone alone and the unit goes on; outside one it is a unit of its own.
    void abrePonto();
    void confirmaPonto();
    void desfazPonto();

    // Tables
    virtual bool tabelaExiste(const QString& nomeTabela) = 0;
    void criaTabela(const DefTabela& def);    // drops nothing: fails when it exists
    void ajustaTabela(const DefTabela& def);  // creates when missing, adds missing columns
    void apagaTabela(const QString& nomeTabela);
    void esvaziaTabela(const QString& nomeTabela);
    std::optional<DefTabela> layout(const QString& nomeTabela);
    QStringList tabelas();

    // Names and SQL pieces of the dialect
    QString ident(const QString& nome) const;     // quoted physical identifier
    QString tabelaSql(const QString& nomeTabela) const;  // qualified, quoted table name
    virtual QString tipoSql(const DefCampo& campo) const = 0;
    // Expression that orders and compares a column ("col" already quoted).
    virtual QString expressaoOrdem(const QString& coluna, bool semCaixa) const = 0;
    virtual QString valorOrdem(const QString& marcador, bool semCaixa) const = 0;
    virtual QString direcaoOrdem(bool descendente) const = 0;  // blanks always first
    // Column that identifies a row of a table without key ("" when not needed).
    virtual QString colunaLinha() const = 0;
    virtual bool ehPostgres() const { return false; }
    // Whether the planner seeks an index by a row-value comparison ("(a, b) > (?, ?)") even when
    // other conditions fix some of its columns; otherwise it scans from the fixed ones.
    virtual bool comparaLinhaSobRestricao() const { return false; }

    // Stops the statement running now, from any thread: it fails with an error in its own.
    virtual void interrompe() = 0;

    // Record locks seen by every session of the database. Within this connection a lock belongs
    // to the cursor (dono) that took it: another cursor is refused like another workstation, and
    // only the owner releases it.
    bool trava(const QString& tabela, const QString& chave, const void* dono);
    void libera(const QString& tabela, const QString& chave, const void* dono);
    void liberaTodas();
    // A batch job's locks: no other session can lock a record of the list (keys as chaveTrava
    // gives them) until the unit of work ends; taken in one trip where the database allows. False
    // when another workstation or a cursor of this connection holds any of them: the caller's unit
    // then fails. Only inside a unit.
    bool travaLote(const QString& tabela, const QStringList& chaves);
    // The lock key of a record from its stored key values (a cursor's and a batch job's alike).
    static QString chaveTrava(const QVariantList& valoresChave);
    // Locks left by sessions that no longer run (the server drops them itself on PostgreSQL).
    virtual void limpaTravasAbandonadas() {}

protected:
    explicit Conexao(const ConfigBanco& config);
    virtual bool travaNoBanco(const QString& tabela, const QString& chave) = 0;
    virtual void liberaNoBanco(const QString& tabela, const QString& chave) = 0;
    virtual void liberaTodasNoBanco() = 0;
    // Many keys at once: all taken, or none and false.
    virtual bool travaLoteNoBanco(const QString& tabela, const QStringList& chaves) = 0;
    // One by one unless the database does better.
    virtual void liberaLoteNoBanco(const QString& tabela, const QStringList& chaves);
    // False where a batch's locks are not one per key and the database drops them itself when the
    // unit ends.
    virtual bool loteTravaChaves() const { return true; }
    virtual void criaCatalogo() = 0;
    virtual QList<DefCampo> colunasExistentes(const QString& fisico) = 0;
    QString sqlCriaIndice(const QString& fisico, const DefTabela& def, const DefIndice& indice) const;
    // Empty when the key has no text part.
    QString sqlChaveSemBrancos(const QString& fisico, const DefTabela& def) const;
    // Primary key clause of CREATE TABLE; empty makes it a unique index in walking order instead.
    virtual QString clausulaChave(const QStringList& colunas) const;
    virtual QString sqlIniciaTransacao() const { return QStringLiteral("BEGIN"); }
    // True where a failed statement is backed out alone and the transaction goes on, so a post of
    // one write statement needs no savepoint of its own.
    virtual bool comandoDesfeitoSozinho() const { return false; }
    void gravaCatalogo(const DefTabela& def);
    std::optional<DefTabela> layoutGravado(const QString& fisico);
    QString esquemaPrefixo() const;  // "schema." or ""

    ConfigBanco config_;
    QString sessao_;
    int nivelTransacao_ = 0;
    bool falhou_ = false;
    bool semTransacao_ = false;
    QString motivoFalha_;
    std::vector<Ponto> pontos_;
    // "table\x1ekey" -> cursor holding it; none: released by its cursor inside a unit, freed in
    // the database when the unit ends (another workstation must not read the record before).
    QHash<QString, const void*> travas_;
    QList<QPair<QString, QString>> liberarAoFim_;
    void liberaPendentes();
    void soltaNoBanco(const QString& tabela, const QString& chave);
    std::unordered_map<std::string, std::unique_ptr<Comando>> cache_;
    QHash<QString, DefTabela> layouts_;
    QSet<QString> conferidas_;  // declared tables already matched to their declaration
};

// Unit of work: commits when asked, rolls back if left without commit (exceptions included).
class Transacao {
public:
    explicit Transacao(Conexao& c) : c_(c) { c_.iniciaTransacao(); }
    ~Transacao() { if (!feita_) try { c_.desfaz(); } catch (...) {} }
    // The connection cleans up a failed commit itself: the scope is over either way.
    void confirma() { feita_ = true; c_.confirma(); }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

private:
    Conexao& c_;
    bool feita_ = false;
};

// One post (one write statement and the reads it needs) under a savepoint: undone alone when
// left without confirming.
class PontoSalvamento {
public:
    explicit PontoSalvamento(Conexao& c) : c_(c) { c_.abrePonto(); }
    ~PontoSalvamento() { if (!feito_) try { c_.desfazPonto(); } catch (...) {} }
    void confirma() { feito_ = true; c_.confirmaPonto(); }
    PontoSalvamento(const PontoSalvamento&) = delete;
    PontoSalvamento& operator=(const PontoSalvamento&) = delete;

private:
    Conexao& c_;
    bool feito_ = false;
};

// Conversions between field values and stored values.
QVariant paraArmazenar(const QVariant& v, TipoCampo tipo);
QVariant doArmazenado(const QVariant& v, TipoCampo tipo);

}  // namespace zenta

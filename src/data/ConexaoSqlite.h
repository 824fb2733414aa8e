#pragma once
#include "data/Conexao.h"

#include <functional>

struct sqlite3;

namespace zenta {

class ConexaoSqlite : public Conexao {
public:
    explicit ConexaoSqlite(const ConfigBanco& config);
    ~ConexaoSqlite() override;

    std::unique_ptr<Comando> prepara(const QString& sql) override;
    QVariant insereComId(const QString& sql, const QVariantList& valores) override;
    bool tabelaExiste(const QString& nomeTabela) override;
    QString tipoSql(const DefCampo& campo) const override;
    QString expressaoOrdem(const QString& coluna, bool semCaixa) const override;
    QString valorOrdem(const QString& marcador, bool semCaixa) const override;
    QString direcaoOrdem(bool descendente) const override;
    QString colunaLinha() const override { return QStringLiteral("rowid"); }
    void interrompe() override;

    void limpaTravasAbandonadas() override { limpaTravasOrfas(); }
    void limpaTravasOrfas();

    static QString arquivoPadrao() { return QStringLiteral("dados.sqlite"); }
    // Name of a network file system by its statfs type ("" for the others), and of a directory's.
    static QString sistemaArquivosRede(quint64 tipo);
    static QString sistemaArquivosRedeDe(const QString& diretorio);

protected:
    bool travaNoBanco(const QString& tabela, const QString& chave) override;
    void liberaNoBanco(const QString& tabela, const QString& chave) override;
    void liberaTodasNoBanco() override;
    bool travaLoteNoBanco(const QString& tabela, const QStringList& chaves) override;
    void liberaLoteNoBanco(const QString& tabela, const QStringList& chaves) override;
    void criaCatalogo() override;
    QList<DefCampo> colunasExistentes(const QString& fisico) override;
    QString sqlIniciaTransacao() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // A savepoint would copy every page a post touches into a statement journal: SQLite already
    // backs out a failed statement alone, and a failure that takes the transaction is a lost unit.
    bool comandoDesfeitoSozinho() const override { return true; }

private:
    bool unidadeDeTravas(const std::function<bool()>& trabalho);
    static QString mensagemSoUmaMaquina(const QString& arquivo, const QString& motivo);
    static void poeEmWal(const QString& arquivo, const std::function<Comando&()>& pragma);
    Comando& comandoTrava(const QString& sql);
    qint64 executaTrava(const QString& sql, const QVariantList& valores = {});

    sqlite3* db_ = nullptr;
    sqlite3* travasDb_ = nullptr;  // the record locks: "<file>-travas"
    std::unordered_map<std::string, std::unique_ptr<Comando>> cacheTravas_;
};

}  // namespace zenta

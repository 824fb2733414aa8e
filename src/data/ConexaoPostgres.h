#pragma once
#include "data/Conexao.h"

#include <QHash>
#include <QSet>

#include <memory>

struct pg_cancel;

namespace zenta {

struct EstadoPostgres;

// PostgreSQL through libpq: one schema of the database per company directory. Texts, dates and
// times are stored as text in the "C" collation (ISO forms, byte order), so bound text values
// compare, order and read back exactly as on SQLite. Record locks are session advisory locks: the
// server drops them when the session ends, however it ends.
class ConexaoPostgres : public Conexao {
public:
    explicit ConexaoPostgres(const ConfigBanco& config);
    ~ConexaoPostgres() override;

    std::unique_ptr<Comando> prepara(const QString& sql) override;
    QVariant insereComId(const QString& sql, const QVariantList& valores) override;
    bool tabelaExiste(const QString& nomeTabela) override;
    QString tipoSql(const DefCampo& campo) const override;
    QString expressaoOrdem(const QString& coluna, bool semCaixa) const override;
    QString valorOrdem(const QString& marcador, bool semCaixa) const override;
    QString direcaoOrdem(bool descendente) const override;
    QString colunaLinha() const override { return QStringLiteral("zenta_linha"); }
    bool ehPostgres() const override { return true; }
    bool comparaLinhaSobRestricao() const override { return true; }
    void interrompe() override;


    // '?' placeholders as $1..$n, outside quoted text and identifiers. A placeholder only tested
    // for IS [NOT] NULL gets a text type, which the server cannot infer there.
    static QString numeraMarcadores(const QString& sql, int* quantidade = nullptr);

protected:
    bool travaNoBanco(const QString& tabela, const QString& chave) override;
    void liberaNoBanco(const QString& tabela, const QString& chave) override;
    void liberaTodasNoBanco() override;
    bool travaLoteNoBanco(const QString& tabela, const QStringList& chaves) override;
    bool loteTravaChaves() const override { return false; }
    void criaCatalogo() override;
    void criaMaiusculas();
    QList<DefCampo> colunasExistentes(const QString& fisico) override;
    QString clausulaChave(const QStringList& colunas) const override;

private:
    QString esquemaFisico() const;
    bool temColunaLinha(const QString& sqlInsert);

    std::shared_ptr<EstadoPostgres> estado_;
    ::pg_cancel* cancelamento_ = nullptr;  // made when connected: PQcancel is safe from any thread
    QHash<QString, bool> insercoes_;   // INSERT text -> its table has the hidden row id
};

}  // namespace zenta

#pragma once
#include "data/Conexao.h"

struct pg_conn;

namespace zenta {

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

    bool trava(const QString& tabela, const QString& chave) override;
    void libera(const QString& tabela, const QString& chave) override;
    void liberaTodas() override;

protected:
    void criaCatalogo() override;
    QList<DefCampo> colunasExistentes(const QString& fisico) override;

private:
    pg_conn* pg_ = nullptr;
};

}  // namespace zenta

#include "data/ConexaoPostgres.h"

#include "data/Erros.h"

#include <libpq-fe.h>

namespace zenta {

ConexaoPostgres::ConexaoPostgres(const ConfigBanco& config) : Conexao(config)
{
    throw ErroBanco(QStringLiteral("PostgreSQL em construção"));
}

ConexaoPostgres::~ConexaoPostgres()
{
    if (pg_)
        PQfinish(pg_);
}

std::unique_ptr<Comando> ConexaoPostgres::prepara(const QString&) { return {}; }
QVariant ConexaoPostgres::insereComId(const QString&, const QVariantList&) { return {}; }
bool ConexaoPostgres::tabelaExiste(const QString&) { return false; }
QString ConexaoPostgres::tipoSql(const DefCampo&) const { return {}; }
QString ConexaoPostgres::expressaoOrdem(const QString& c, bool) const { return c; }
QString ConexaoPostgres::valorOrdem(const QString& m, bool) const { return m; }
QString ConexaoPostgres::direcaoOrdem(bool) const { return {}; }
bool ConexaoPostgres::trava(const QString&, const QString&) { return false; }
void ConexaoPostgres::libera(const QString&, const QString&) {}
void ConexaoPostgres::liberaTodas() {}
void ConexaoPostgres::criaCatalogo() {}
QList<DefCampo> ConexaoPostgres::colunasExistentes(const QString&) { return {}; }

}  // namespace zenta

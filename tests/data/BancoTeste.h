#pragma once
// Test fixture: a fresh, empty database of the dialect chosen by ZENTA32_DIALETO
// ("sqlite", default, or "postgres" with ZENTA32_PG_CONNINFO set by ./test).
#include "data/Conexao.h"
#include "data/DefTabela.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <cstdlib>
#include <memory>

namespace zenta::teste {

inline bool dialetoPostgres()
{
    return qEnvironmentVariable("ZENTA32_DIALETO") == QLatin1String("postgres");
}

// Exit code CTest reads as "skipped": the PostgreSQL run without a cluster.
inline void pulaSemCluster()
{
    if (dialetoPostgres() && qEnvironmentVariableIsEmpty("ZENTA32_PG_CONNINFO")) {
        fprintf(stderr, "ZENTA32_PG_CONNINFO ausente: testes em PostgreSQL pulados\n");
        std::exit(77);
    }
}

// "host=... port=... dbname=... user=..." into a configuration.
inline ConfigBanco configPostgres(const QString& esquema)
{
    ConfigBanco c;
    c.driver = ConfigBanco::Driver::Postgres;
    for (const QString& par : qEnvironmentVariable("ZENTA32_PG_CONNINFO").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString k = par.section(QLatin1Char('='), 0, 0), v = par.section(QLatin1Char('='), 1);
        if (k == QLatin1String("host"))
            c.host = v;
        else if (k == QLatin1String("port"))
            c.porta = v;
        else if (k == QLatin1String("dbname"))
            c.banco = v;
        else if (k == QLatin1String("user"))
            c.usuario = v;
    }
    c.esquema = esquema;
    return c;
}

// What a child process needs to reach the same database: a schema (PostgreSQL) or a directory.
inline ConfigBanco configDoAlvo(const QString& alvo)
{
    ConfigBanco c;
    if (dialetoPostgres())
        c = configPostgres(alvo);
    else
        c.diretorio = alvo;
    return c;
}

// One empty database per test: a temporary directory (SQLite) or a new schema (PostgreSQL).
class BancoTeste {
public:
    BancoTeste()
    {
        if (dialetoPostgres()) {
            config_ = configPostgres(QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16));
        } else {
            config_.diretorio = dir_.path();
        }
        conexao_ = Conexao::abre(config_);
    }
    ~BancoTeste()
    {
        if (dialetoPostgres() && conexao_) {
            try {
                conexao_->executa(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(conexao_->ident(config_.esquema)));
            } catch (...) {
            }
        }
    }
    std::shared_ptr<Conexao> conexao() const { return conexao_; }
    // A second, independent session on the same database.
    std::shared_ptr<Conexao> outraSessao() const { return Conexao::abre(config_); }
    const ConfigBanco& config() const { return config_; }
    QString diretorio() const { return dir_.path(); }
    QString alvo() const { return dialetoPostgres() ? config_.esquema : dir_.path(); }

private:
    QTemporaryDir dir_;
    ConfigBanco config_;
    std::shared_ptr<Conexao> conexao_;
};

}  // namespace zenta::teste

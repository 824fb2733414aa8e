#pragma once
#include "bench/Lado.h"
#include "bench/NomesSql.h"

struct pg_conn;
struct pg_result;

namespace zenta::bench {

// The baseline on PostgreSQL: libpq with prepared statements, one transaction per measure.
class LadoPostgres : public Lado {
public:
    LadoPostgres(const QString& conninfo, const NomesSql& nomes);
    ~LadoPostgres() override;
    LadoPostgres(const LadoPostgres&) = delete;
    LadoPostgres& operator=(const LadoPostgres&) = delete;

    QString nome() const override { return QStringLiteral("libpq direto"); }
    Conferencia percorre(bool soCampos) override;
    Conferencia procura(const std::vector<ChaveNotai>& chaves) override;
    Conferencia bloco(const ChaveNotai& inicio, int n) override;
    void grava(GeradorNotai& gerador, qint64 m) override;

    // Runs a statement without parameters (also used to make the schema before the store opens).
    void executa(const QString& sql);

private:
    void verifica(pg_result* r, int esperado, const char* onde);
    void preparaComando(const char* nome, const QString& sql, int parametros);

    pg_conn* pg_ = nullptr;
    NomesSql nomes_;
    bool blocoPreparado_ = false;
};

}  // namespace zenta::bench

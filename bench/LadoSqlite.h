#pragma once
#include "bench/Lado.h"
#include "bench/NomesSql.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zenta::bench {

// The baseline on SQLite: its C API with prepared statements, nothing in between.
class LadoSqlite : public Lado {
public:
    LadoSqlite(const QString& arquivo, const NomesSql& nomes);
    ~LadoSqlite() override;
    LadoSqlite(const LadoSqlite&) = delete;
    LadoSqlite& operator=(const LadoSqlite&) = delete;

    QString nome() const override { return QStringLiteral("SQLite direto"); }
    Conferencia percorre(bool soCampos) override;
    Conferencia procura(const std::vector<ChaveNotai>& chaves) override;
    Conferencia bloco(const ChaveNotai& inicio, int n) override;
    void grava(GeradorNotai& gerador, qint64 m) override;

private:
    sqlite3_stmt* prepara(const QString& sql);
    void executa(const char* sql);
    [[noreturn]] void falha(const char* onde);

    sqlite3* db_ = nullptr;
    NomesSql nomes_;
    sqlite3_stmt* bloco_ = nullptr;  // prepared at the first use, as the store caches its own
};

}  // namespace zenta::bench

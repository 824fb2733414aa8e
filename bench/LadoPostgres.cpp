/*
 * Runs the measures straight on libpq, over a single connection opened by the constructor and
 * closed by the destructor. Parameters and results travel as text, and numbers are converted back
 * on the client for the sums. The full scan goes through a cursor inside a transaction, and
 * searches, blocks and inserts use prepared statements. The block statement stays prepared for the
 * life of the connection, whereas the search and insert statements are dropped after each
 * successful run. Errors become exceptions carrying the server's message.
 */
#include "bench/LadoPostgres.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zenta::bench {

namespace {
constexpr int kColunas = 15;
// Room for the longest value written: a double in %.17g takes at most 24 characters plus the
// terminator.
constexpr int kBuf = 32;

// The six key columns as libpq's text parameters.
void escreveChave(const ChaveNotai& k, char (*buf)[kBuf])
{
    // The caller supplies at least six rows, filled in the order of the primary key; bloco passes
    // seven and puts the row limit in the last.
    std::snprintf(buf[0], kBuf, "%d", k.filial);
    std::snprintf(buf[1], kBuf, "%d", k.numNota);
    std::snprintf(buf[2], kBuf, "%d", k.tipoNota);
    std::snprintf(buf[3], kBuf, "%d", k.codClifor);
    std::snprintf(buf[4], kBuf, "%04d-%02d-%02d", k.dtEntrada.year(), k.dtEntrada.month(), k.dtEntrada.day());
    std::snprintf(buf[5], kBuf, "%d", k.numItem);
}
}  // namespace

LadoPostgres::LadoPostgres(const QString& conninfo, const NomesSql& nomes) : nomes_(nomes)
{
    pg_ = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(pg_) != CONNECTION_OK)
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(pg_));
}

LadoPostgres::~LadoPostgres()
{
    PQfinish(pg_);
}

// On success the result still belongs to the caller, who must clear it. On failure it is cleared
// here, because the exception skips the caller's PQclear.
void LadoPostgres::verifica(PGresult* r, int esperado, const char* onde)
{
    if (PQresultStatus(r) != esperado) {
        const std::string msg = std::string("PostgreSQL (") + onde + "): " + PQerrorMessage(pg_);
        PQclear(r);
        throw std::runtime_error(msg);
    }
}

void LadoPostgres::executa(const QString& sql)
{
    PGresult* r = PQexec(pg_, sql.toUtf8().constData());
    verifica(r, PGRES_COMMAND_OK, "executar");
    PQclear(r);
}

void LadoPostgres::preparaComando(const char* nome, const QString& sql, int parametros)
{
    // No parameter types are given, so the server infers them from the columns each parameter is
    // compared with or inserted into.
    PGresult* r = PQprepare(pg_, nome, sql.toUtf8().constData(), parametros, nullptr);
    verifica(r, PGRES_COMMAND_OK, "preparar");
    PQclear(r);
}

Conferencia LadoPostgres::percorre(bool soCampos)
{
    const QString colunas = soCampos ? QStringList{nomes_.colunas[cNota], nomes_.colunas[cProduto], nomes_.colunas[cValor]}
                                           .join(QLatin1String(", "))
                                     : QStringLiteral("*");
    // Positions in the result: the short list returns its three columns as 0, 1 and 2, while "*"
    // returns them in table order, which must match the column constants.
    const int nota = soCampos ? 0 : cNota, produto = soCampos ? 1 : cProduto, valor = soCampos ? 2 : cValor;
    // A cursor declared without HOLD exists only inside a transaction.
    executa(QStringLiteral("BEGIN"));
    executa(QStringLiteral("DECLARE notai_c NO SCROLL CURSOR FOR SELECT %1 FROM %2 ORDER BY %3")
                .arg(colunas, nomes_.tabela, nomes_.ordemChave));
    Conferencia c;
    for (;;) {
        // Fetching in batches keeps the client from holding the whole table. An empty batch ends
        // the scan: 2500 rows arrive as 1024, 1024, 452 and 0.
        PGresult* r = PQexec(pg_, "FETCH 1024 FROM notai_c");
        verifica(r, PGRES_TUPLES_OK, "percorrer");
        const int n = PQntuples(r);
        const int colunasLidas = PQnfields(r);
        for (int i = 0; i < n; ++i) {
            // Adds the length, plus one if the first byte is not zero, which forces a read of the
            // value itself: "182" adds 4, a null or an empty text adds 0.
            for (int k = 0; k < colunasLidas; ++k)
                c.lidos += PQgetisnull(r, i, k) ? 0 : PQgetlength(r, i, k) + (*PQgetvalue(r, i, k) != 0);
            c.somaInteiros += std::atoi(PQgetvalue(r, i, nota)) + std::atoi(PQgetvalue(r, i, produto));
            c.somaValores += std::strtod(PQgetvalue(r, i, valor), nullptr);
            ++c.linhas;
        }
        PQclear(r);
        if (n == 0)
            break;
    }
    executa(QStringLiteral("CLOSE notai_c"));
    executa(QStringLiteral("COMMIT"));
    return c;
}

Conferencia LadoPostgres::procura(const std::vector<ChaveNotai>& chaves)
{
    QStringList marcas;
    for (int i = 1; i <= nomes_.chave.size(); ++i)
        marcas << QStringLiteral("$%1").arg(i);
    // The row comparison goes column by column in key order, so a later column counts only when
    // the earlier ones are equal.
    preparaComando("notai_procura",
                   QStringLiteral("SELECT * FROM %1 WHERE (%2) >= (%3) ORDER BY %4 LIMIT 1")
                       .arg(nomes_.tabela, nomes_.listaChave(), marcas.join(QLatin1String(", ")), nomes_.ordemChave),
                   int(nomes_.chave.size()));
    Conferencia c;
    char buf[6][kBuf];
    const char* valores[6];
    for (int i = 0; i < 6; ++i)
        valores[i] = buf[i];
    for (const auto& k : chaves) {
        escreveChave(k, buf);
        PGresult* r = PQexecPrepared(pg_, "notai_procura", 6, valores, nullptr, nullptr, 0);
        verifica(r, PGRES_TUPLES_OK, "procurar");
        // A key past the last row finds nothing and is left out of `linhas`, so the count can be
        // lower than the number of keys.
        if (PQntuples(r) > 0) {
            c.somaInteiros += std::atoi(PQgetvalue(r, 0, cNota)) + std::atoi(PQgetvalue(r, 0, cItem));
            ++c.linhas;
        }
        PQclear(r);
    }
    // Frees the name; the next call prepares it again, which the server would refuse while it
    // still exists.
    executa(QStringLiteral("DEALLOCATE notai_procura"));
    return c;
}

Conferencia LadoPostgres::bloco(const ChaveNotai& k, int n)
{
    // Prepared on the first call and reused, so later calls pay for execution alone.
    if (!blocoPreparado_) {
        QStringList marcas;
        for (int i = 1; i <= nomes_.chave.size(); ++i)
            marcas << QStringLiteral("$%1").arg(i);
        // With six key columns, $1 to $6 are the key and $7 is the row limit.
        preparaComando("notai_bloco",
                       QStringLiteral("SELECT * FROM %1 WHERE (%2) >= (%3) ORDER BY %4 LIMIT $%5")
                           .arg(nomes_.tabela, nomes_.listaChave(), marcas.join(QLatin1String(", ")), nomes_.ordemChave)
                           .arg(nomes_.chave.size() + 1),
                       int(nomes_.chave.size()) + 1);
        blocoPreparado_ = true;
    }
    char buf[7][kBuf];
    const char* valores[7];
    for (int i = 0; i < 7; ++i)
        valores[i] = buf[i];
    escreveChave(k, buf);
    std::snprintf(buf[6], kBuf, "%d", n);
    PGresult* r = PQexecPrepared(pg_, "notai_bloco", 7, valores, nullptr, nullptr, 0);
    verifica(r, PGRES_TUPLES_OK, "ler um bloco");
    Conferencia c;
    const int colunas = PQnfields(r);
    for (int i = 0; i < PQntuples(r); ++i) {
        for (int j = 0; j < colunas; ++j)
            c.lidos += PQgetisnull(r, i, j) ? 0 : PQgetlength(r, i, j) + (*PQgetvalue(r, i, j) != 0);
        c.somaInteiros += std::atoi(PQgetvalue(r, i, cNota)) + std::atoi(PQgetvalue(r, i, cItem));
        ++c.linhas;
    }
    PQclear(r);
    return c;
}

void LadoPostgres::grava(GeradorNotai& gerador, qint64 m)
{
    QStringList marcas;
    for (int i = 1; i <= nomes_.colunas.size(); ++i)
        marcas << QStringLiteral("$%1").arg(i);
    preparaComando("notai_insere",
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(nomes_.tabela, nomes_.colunas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                   int(nomes_.colunas.size()));
    executa(QStringLiteral("BEGIN"));
    LinhaNotai l;
    char buf[kColunas][kBuf];
    const char* valores[kColunas];
    for (qint64 i = 0; i < m; ++i) {
        gerador.proxima(l);
        // Each column first points at its own buffer. Description, unit and formula are then
        // redirected to the catalogue's UTF-8 bytes, so those texts are not copied per row.
        for (int k = 0; k < kColunas; ++k)
            valores[k] = buf[k];
        std::snprintf(buf[cFilial], kBuf, "%d", l.filial);
        std::snprintf(buf[cNota], kBuf, "%d", l.numNota);
        std::snprintf(buf[cTipo], kBuf, "%d", l.tipoNota);
        std::snprintf(buf[cClifor], kBuf, "%d", l.codClifor);
        std::snprintf(buf[cData], kBuf, "%04d-%02d-%02d", l.dtEntrada.year(), l.dtEntrada.month(), l.dtEntrada.day());
        std::snprintf(buf[cItem], kBuf, "%d", l.numItem);
        std::snprintf(buf[cProduto], kBuf, "%d", l.codReduz);
        // Seventeen significant digits are enough for a double to come back exactly from its text.
        std::snprintf(buf[cQuantidade], kBuf, "%.17g", l.quantidade);
        std::snprintf(buf[cPreco], kBuf, "%.17g", l.precoUnit);
        std::snprintf(buf[cValor], kBuf, "%.17g", l.valorTotal);
        valores[cDescricao] = l.descricaoUtf8->constData();
        valores[cUnidade] = l.unidadeUtf8->constData();
        std::snprintf(buf[cDeposito], kBuf, "%d", l.codDeposito);
        // A null pointer makes libpq send SQL NULL.
        valores[cFormula] = l.formulaUtf8 ? l.formulaUtf8->constData() : nullptr;
        std::snprintf(buf[cHist], kBuf, "%d", l.estHist);
        PGresult* r = PQexecPrepared(pg_, "notai_insere", kColunas, valores, nullptr, nullptr, 0);
        // Checked here and not through verifica because the transaction must be rolled back. The
        // message is copied first, since the ROLLBACK would replace the connection's error text.
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            const std::string msg = std::string("PostgreSQL (gravar): ") + PQerrorMessage(pg_);
            PQclear(r);
            PQclear(PQexec(pg_, "ROLLBACK"));
            throw std::runtime_error(msg);
        }
        PQclear(r);
    }
    // Reached only when all m rows went in, so a failed run leaves none of them behind.
    executa(QStringLiteral("COMMIT"));
    executa(QStringLiteral("DEALLOCATE notai_insere"));
}

}  // namespace zenta::bench

/*
 * Runs the benchmark's scan, key seek, block read and bulk insert straight on SQLite's C API. Each
 * measure builds its SQL from the names in nomes_, steps the statement and adds what it reads to a
 * Conferencia, which can then be compared with another side's. The c... column constants index a
 * SELECT * result from zero and, plus one, number the INSERT parameters, so the table,
 * nomes_.colunas and the constants must keep the same column order. The block statement is kept
 * until the destructor; the other measures prepare and finalize their own. Failures leave as
 * exceptions through falha.
 */
#include "bench/LadoSqlite.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace zenta::bench {

namespace {

// Gives ten characters for a four-digit year, such as 2024-03-07, and the callers bind exactly
// ten. In this form text order is date order, which the key comparisons rely on.
void dataIso(const QDate& d, char (&buf)[16])
{
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
}

// Every column selected is read, as the cursor reads it: a number, or the text's bytes.
void leColunas(sqlite3_stmt* st, int colunas, Conferencia& c)
{
    for (int i = 0; i < colunas; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            // Adding 0 or 1 puts the fetched value to use without letting large numbers dominate
            // the counter.
            c.lidos += sqlite3_column_int64(st, i) != 0;
            break;
        case SQLITE_FLOAT:
            c.lidos += sqlite3_column_double(st, i) != 0;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            // A text of three bytes adds 4: its length plus one for the non-null pointer. NULL
            // columns fall to the default case and add nothing.
            c.lidos += sqlite3_column_bytes(st, i) + (sqlite3_column_blob(st, i) != nullptr);
            break;
        default:
            break;
        }
    }
}

// Fills parameters 1 to 6, so the statement's key list must have these six columns in this order.
// The caller must have the statement reset before binding again.
void ligaChave(sqlite3_stmt* st, const ChaveNotai& k)
{
    char data[16];
    sqlite3_bind_int(st, 1, k.filial);
    sqlite3_bind_int(st, 2, k.numNota);
    sqlite3_bind_int(st, 3, k.tipoNota);
    sqlite3_bind_int(st, 4, k.codClifor);
    dataIso(k.dtEntrada, data);
    // The buffer dies when this function returns, before the statement is stepped, so SQLite has
    // to take its own copy.
    sqlite3_bind_text(st, 5, data, 10, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 6, k.numItem);
}
}  // namespace

LadoSqlite::LadoSqlite(const QString& arquivo, const NomesSql& nomes) : nomes_(nomes)
{
    // Without the CREATE flag a missing file is an error instead of a new empty database. NOMUTEX
    // means two threads must not use this connection at the same time.
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        falha("abrir");
    sqlite3_busy_timeout(db_, 15000);
    // The same durability as the store's connection, or the comparison of posts is unfair.
    executa("PRAGMA journal_mode=WAL");
    // In WAL mode FULL syncs the log at each commit, so the COMMIT in grava carries that cost.
    executa("PRAGMA synchronous=FULL");
}

LadoSqlite::~LadoSqlite()
{
    // The cached statement goes before its connection. It is null when bloco was not called, and
    // finalizing null does nothing.
    sqlite3_finalize(bloco_);
    sqlite3_close_v2(db_);
}

// A failed open normally still leaves a handle holding the message, so the constructor can report
// through here too; the fixed text covers a null handle.
void LadoSqlite::falha(const char* onde)
{
    throw std::runtime_error(std::string("SQLite (") + onde + "): " + (db_ ? sqlite3_errmsg(db_) : "sem conexão"));
}

// The caller owns the statement returned and must finalize it.
sqlite3_stmt* LadoSqlite::prepara(const QString& sql)
{
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
        falha("preparar");
    return st;
}

void LadoSqlite::executa(const char* sql)
{
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        falha(sql);
}

Conferencia LadoSqlite::percorre(bool soCampos)
{
    const QString colunas = soCampos ? QStringList{nomes_.colunas[cNota], nomes_.colunas[cProduto], nomes_.colunas[cValor]}
                                           .join(QLatin1String(", "))
                                     : QStringLiteral("*");
    sqlite3_stmt* st = prepara(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(colunas, nomes_.tabela, nomes_.ordemChave));
    // The short SELECT lists note, product and value in that order, hence 0, 1 and 2; with * the
    // table positions apply.
    const int nota = soCampos ? 0 : cNota, produto = soCampos ? 1 : cProduto, valor = soCampos ? 2 : cValor;
    Conferencia c;
    int rc;
    const int colunasLidas = sqlite3_column_count(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        leColunas(st, colunasLidas, c);
        c.somaInteiros += sqlite3_column_int(st, nota) + sqlite3_column_int(st, produto);
        c.somaValores += sqlite3_column_double(st, valor);
        ++c.linhas;
    }
    // Finalizing before testing rc releases the statement on the failing path as well.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        falha("percorrer");
    return c;
}

// The row-value comparison goes column by column, so each key finds itself or the next row in key
// order. A key past the last row ends in SQLITE_DONE and adds nothing.
Conferencia LadoSqlite::procura(const std::vector<ChaveNotai>& chaves)
{
    QStringList marcas;
    for (int i = 0; i < nomes_.chave.size(); ++i)
        marcas << QStringLiteral("?");
    sqlite3_stmt* st = prepara(QStringLiteral("SELECT * FROM %1 WHERE (%2) >= (%3) ORDER BY %4 LIMIT 1")
                                   .arg(nomes_.tabela, nomes_.listaChave(), marcas.join(QLatin1String(", ")),
                                        nomes_.ordemChave));
    Conferencia c;
    for (const auto& k : chaves) {
        ligaChave(st, k);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            c.somaInteiros += sqlite3_column_int(st, cNota) + sqlite3_column_int(st, cItem);
            ++c.linhas;
        } else if (rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            falha("procurar");
        }
        // SQLite refuses new bindings while a statement stands on a row, so it is reset before the
        // next key.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return c;
}

Conferencia LadoSqlite::bloco(const ChaveNotai& inicio, int n)
{
    if (!bloco_) {
        QStringList marcas;
        for (int i = 0; i < nomes_.chave.size(); ++i)
            marcas << QStringLiteral("?");
        bloco_ = prepara(QStringLiteral("SELECT * FROM %1 WHERE (%2) >= (%3) ORDER BY %4 LIMIT ?")
                             .arg(nomes_.tabela, nomes_.listaChave(), marcas.join(QLatin1String(", ")),
                                  nomes_.ordemChave));
    }
    ligaChave(bloco_, inicio);
    // The limit follows the six key marks, which makes it parameter 7.
    sqlite3_bind_int(bloco_, 7, n);
    Conferencia c;
    const int colunas = sqlite3_column_count(bloco_);
    int rc;
    while ((rc = sqlite3_step(bloco_)) == SQLITE_ROW) {
        leColunas(bloco_, colunas, c);
        c.somaInteiros += sqlite3_column_int(bloco_, cNota) + sqlite3_column_int(bloco_, cItem);
        ++c.linhas;
    }
    // The reset comes before the error check so that the cached statement is ready for the next
    // call either way; rc already holds the outcome.
    sqlite3_reset(bloco_);
    if (rc != SQLITE_DONE)
        falha("ler um bloco");
    return c;
}

void LadoSqlite::grava(GeradorNotai& gerador, qint64 m)
{
    QStringList marcas;
    for (int i = 0; i < nomes_.colunas.size(); ++i)
        marcas << QStringLiteral("?");
    sqlite3_stmt* st = prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(nomes_.tabela, nomes_.colunas.join(QLatin1String(", ")),
                                        marcas.join(QLatin1String(", "))));
    executa("BEGIN");
    LinhaNotai l;
    char data[16];
    for (qint64 i = 0; i < m; ++i) {
        gerador.proxima(l);
        sqlite3_bind_int(st, cFilial + 1, l.filial);
        sqlite3_bind_int(st, cNota + 1, l.numNota);
        sqlite3_bind_int(st, cTipo + 1, l.tipoNota);
        sqlite3_bind_int(st, cClifor + 1, l.codClifor);
        dataIso(l.dtEntrada, data);
        sqlite3_bind_text(st, cData + 1, data, 10, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, cItem + 1, l.numItem);
        sqlite3_bind_int(st, cProduto + 1, l.codReduz);
        sqlite3_bind_double(st, cQuantidade + 1, l.quantidade);
        sqlite3_bind_double(st, cPreco + 1, l.precoUnit);
        sqlite3_bind_double(st, cValor + 1, l.valorTotal);
        // STATIC makes SQLite read these bytes in place, so they must stay alive and unchanged
        // until the step below has run.
        sqlite3_bind_text(st, cDescricao + 1, l.descricaoUtf8->constData(), int(l.descricaoUtf8->size()), SQLITE_STATIC);
        sqlite3_bind_text(st, cUnidade + 1, l.unidadeUtf8->constData(), int(l.unidadeUtf8->size()), SQLITE_STATIC);
        sqlite3_bind_int(st, cDeposito + 1, l.codDeposito);
        // Bindings survive sqlite3_reset. Without the explicit null, a row with no formula would
        // store the one from an earlier row.
        if (l.formulaUtf8)
            sqlite3_bind_text(st, cFormula + 1, l.formulaUtf8->constData(), int(l.formulaUtf8->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(st, cFormula + 1);
        sqlite3_bind_int(st, cHist + 1, l.estHist);
        if (sqlite3_step(st) != SQLITE_DONE) {
            sqlite3_finalize(st);
            executa("ROLLBACK");
            falha("gravar");
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    executa("COMMIT");
}

}  // namespace zenta::bench

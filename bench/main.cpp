// zenta32-bench-store: the table store beside raw SQLite (or libpq) on the same movement table.
#include "bench/Comum.h"
#include "bench/GeradorNotai.h"
#include "bench/LadoPostgres.h"
#include "bench/LadoSqlite.h"
#include "bench/LadoTabela.h"
#include "bench/MedidaGrade.h"

#include "data/Conexao.h"
#include "data/Erros.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>


#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace zenta;
using namespace zenta::bench;

namespace {

// Posted rows take invoice numbers far above the generated ones, one range per side, and are
// deleted at the end so the table keeps its size between runs.
constexpr int kNotaPostadaTabela = 10'000'000;
// Sits 10,000,000 above the Tabela's range, so the rows of the two sides stay apart as long as
// fewer than that many are posted. Both ranges lie above kNotaPostadaTabela, so one DELETE on that
// bound clears them together.
constexpr int kNotaPostadaBase = 20'000'000;
// Fixed so runs repeat the same work: the table uses this seed, the key draws seed + 1 and the
// posted rows seed + 2. Changing it does not refresh a kept table, because preparaDados looks only
// at the row count.
constexpr std::uint64_t kSemente = 20230101;

// main fills linhas, gravacoes and dir before calling executa; their initial values here are not
// usable settings. An empty postgres selects SQLite.
struct Opcoes {
    qint64 linhas = 0;
    int procuras = 20000;
    qint64 gravacoes = 0;
    QString dir;
    QString postgres;
    // These names must match the ones main accepts and the ones executa tests for. The list only
    // switches measures on: they run in executa's order, whatever the order given here.
    QStringList medidas{QStringLiteral("walk"), QStringLiteral("walk-campos"), QStringLiteral("seek"), QStringLiteral("post"),
                         QStringLiteral("grade")};
};

// Asks the connection itself for the quoting, the qualified name and the ordering terms, so the
// raw SQL names and sorts things just as the store does on that database.
NomesSql nomesSql(const Conexao& con)
{
    // The columns follow the layout order, which the positions in the Coluna enum rely on.
    const DefTabela def = GeradorNotai::layout();
    NomesSql n;
    n.tabela = con.tabelaSql(def.nome);
    for (const auto& c : def.campos)
        n.colunas << con.ident(c.nome);
    QStringList ordem;
    for (const auto& k : def.chave) {
        n.chave << con.ident(k);
        ordem << con.expressaoOrdem(con.ident(k), false) + con.direcaoOrdem(false);
    }
    // Without the store's blanks-first ordering PostgreSQL cannot walk its key index.
    n.ordemChave = ordem.join(QLatin1String(", "));
    return n;
}

// The table of the chosen size, made once and kept for the next runs.
void preparaDados(Conexao& con, const NomesSql& nomes, qint64 linhas)
{
    const QString tabela = GeradorNotai::nomeTabela();
    if (con.tabelaExiste(tabela)) {
        // A run that stopped between posting and its final DELETE leaves extra rows; without this
        // step they would spoil the count below and force a full rebuild.
        con.executa(QStringLiteral("DELETE FROM %1 WHERE %2 > ?").arg(nomes.tabela, con.ident(QStringLiteral("Num_Nota"))),
                    {kNotaPostadaTabela});
        const qint64 existentes = con.valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(nomes.tabela)).toLongLong();
        // Only an exact count is accepted. A table of any other size, such as one left partly
        // filled, is dropped and generated again.
        if (existentes == linhas) {
            progresso(QStringLiteral("usando a tabela existente de %1 linhas").arg(linhas));
            return;
        }
        con.apagaTabela(tabela);
    }
    progresso(QStringLiteral("gerando %1 linhas...").arg(linhas));
    const double s = segundos([&] { GeradorNotai::preenche(con, linhas, kSemente); });
    progresso(QStringLiteral("geradas em %1 s").arg(s, 0, 'f', 1));
}

// Takes rates, not times, so nosso / base equals the raw time over ours: 80 against 100 rows per
// second prints 0.80. Both sides are printed in the same unit.
void imprimeMedida(const char* nome, const char* unidade, double nosso, const QString& nomeBase, double base,
                   const QString& detalhe)
{
    std::printf("%s: Tabela %.0f %s, %s %.0f %s (%s)\n", nome, nosso, unidade, qPrintable(nomeBase), base, unidade,
                qPrintable(detalhe));
    std::printf("ratio %s %.2f\n", nome, nosso / base);
    // Flushed after each measure so the finished results are already out if a later one throws.
    std::fflush(stdout);
}

// Called before imprimeMedida, so a rate is never printed for sides whose checks disagree. The
// exception ends the whole run with exit code 1.
void confere(const char* medida, const Conferencia& nosso, const Conferencia& base)
{
    if (!nosso.confere(base))
        throw std::runtime_error(QStringLiteral("%1: os dois lados leram dados diferentes (%2 x %3 linhas)")
                                     .arg(QLatin1String(medida))
                                     .arg(nosso.linhas)
                                     .arg(base.linhas)
                                     .toStdString());
}

// Conference of what each side posted: the same generated rows under different invoice numbers.
Conferencia postadas(Conexao& con, const NomesSql& nomes, int de, int ate)
{
    // The lower bound is left out and the upper one included: for 1000 rows from 20,000,000 it
    // covers invoice numbers 20,000,001 to 20,001,000.
    auto cmd = con.prepara(QStringLiteral("SELECT COUNT(*), SUM(%2), SUM(%3) FROM %1 WHERE %4 > ? AND %4 <= ?")
                               .arg(nomes.tabela, con.ident(QStringLiteral("Cod_Reduz")),
                                    con.ident(QStringLiteral("Valor_Total")), con.ident(QStringLiteral("Num_Nota"))));
    cmd->ligaTodos({de, ate});
    Conferencia c;
    if (cmd->proximo()) {
        c.linhas = cmd->valor(0).toLongLong();
        c.somaInteiros = cmd->valor(1).toLongLong();
        c.somaValores = cmd->valor(2).toDouble();
    }
    return c;
}

// Opens both sides, prepares the table, then runs the chosen measures in a fixed order. Failures
// leave as exceptions, which main turns into exit code 1.
int executa(const Opcoes& o)
{
    ConfigBanco config;
    if (o.postgres.isEmpty()) {
        config.diretorio = o.dir;
        // The row count is part of the file name, and of the schema name below, so each size keeps
        // its own table between runs.
        config.arquivo = QStringLiteral("notai-%1.sqlite").arg(o.linhas);
    } else {
        config = configPostgres(o.postgres, QStringLiteral("bench_notai_%1").arg(o.linhas));
    }

    std::unique_ptr<Lado> base;
    std::shared_ptr<Conexao> con;
    if (o.postgres.isEmpty()) {
        // The connection has to come first here: the raw side needs nomesSql, and that needs an
        // open connection.
        con = Conexao::abre(config);
        base = std::make_unique<LadoSqlite>(QDir(config.diretorio).filePath(config.arquivo), nomesSql(*con));
    } else {
        // The schema must exist before the store connects with it in its configuration. A first
        // client with empty names creates it, as the real names are known only after
        // Conexao::abre; the measuring client is then built with them.
        auto pg = std::make_unique<LadoPostgres>(o.postgres, NomesSql{});
        pg->executa(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(config.esquema));
        con = Conexao::abre(config);
        base = std::make_unique<LadoPostgres>(o.postgres, nomesSql(*con));
    }
    const NomesSql nomes = nomesSql(*con);
    preparaDados(*con, nomes, o.linhas);
    LadoTabela nosso(con);
    const QString banco = o.postgres.isEmpty() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    std::printf("zenta32-bench-store: %s, %lld linhas em NOTAI\n", qPrintable(banco), static_cast<long long>(o.linhas));

    // Reads: best of two rounds each, the baseline first, so both find the same caches.
    // The full row, as a window reads it, and three columns, as a batch job asks for them.
    for (const bool soCampos : {false, true}) {
        const char* medida = soCampos ? "walk-campos" : "walk";
        if (!o.medidas.contains(QLatin1String(medida)))
            continue;
        // Starts above any real time, so the first round always replaces it.
        double melhorBase = 1e300, melhorNosso = 1e300;
        // Overwritten in each round, so confere compares what the two sides read in the last one.
        Conferencia cb, cn;
        for (int rodada = 1; rodada <= 2; ++rodada) {
            progresso(QStringLiteral("%1, rodada %2: %3...").arg(QLatin1String(medida)).arg(rodada).arg(base->nome()));
            melhorBase = std::min(melhorBase, segundos([&] { cb = base->percorre(soCampos); }));
            progresso(QStringLiteral("%1, rodada %2: Tabela...").arg(QLatin1String(medida)).arg(rodada));
            melhorNosso = std::min(melhorNosso, segundos([&] { cn = nosso.percorre(soCampos); }));
        }
        confere(medida, cn, cb);
        // The best time becomes a rate: 1,000,000 rows in 0.5 s against 0.4 s for the baseline
        // give 2,000,000 and 2,500,000 rows/s, a ratio of 0.80.
        imprimeMedida(medida, "linhas/s", double(cn.linhas) / melhorNosso, base->nome(), double(cb.linhas) / melhorBase,
                      QStringLiteral("%1 linhas").arg(cn.linhas));
    }
    if (o.medidas.contains(QLatin1String("seek"))) {
        // Highest invoice number of branches 1 and 2, at index branch - 1. It is read before the
        // post measure and after preparaDados removed leftovers, so the high posted numbers do not
        // stretch the range the keys are drawn from.
        int maxNota[2];
        for (int f = 1; f <= 2; ++f)
            maxNota[f - 1] = con->valorUnico(QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %3 = ?")
                                                 .arg(nomes.tabela, con->ident(QStringLiteral("Num_Nota")),
                                                      con->ident(QStringLiteral("Filial"))),
                                             {f})
                                 .toInt();
        // Drawn once, outside the timing, so both sides and both rounds look up the same keys in
        // the same order.
        const auto chaves = GeradorNotai::chavesAleatorias(o.procuras, maxNota, kSemente + 1);
        double melhorBase = 1e300, melhorNosso = 1e300;
        Conferencia cb, cn;
        for (int rodada = 1; rodada <= 2; ++rodada) {
            progresso(QStringLiteral("seek, rodada %1: %2...").arg(rodada).arg(base->nome()));
            melhorBase = std::min(melhorBase, segundos([&] { cb = base->procura(chaves); }));
            progresso(QStringLiteral("seek, rodada %1: Tabela...").arg(rodada));
            melhorNosso = std::min(melhorNosso, segundos([&] { cn = nosso.procura(chaves); }));
        }
        confere("seek", cn, cb);
        imprimeMedida("seek", "buscas/s", double(chaves.size()) / melhorNosso, base->nome(),
                      double(chaves.size()) / melhorBase, QStringLiteral("%1 chaves aleatórias").arg(chaves.size()));
    }
    if (o.medidas.contains(QLatin1String("post"))) {
        // Same rows on both sides (same seed), only the invoice numbers differ.
        GeradorNotai gBase(kSemente + 2, o.gravacoes, kNotaPostadaBase, QDate(2024, 1, 1));
        GeradorNotai gNosso(kSemente + 2, o.gravacoes, kNotaPostadaTabela, QDate(2024, 1, 1));
        progresso(QStringLiteral("post: %1...").arg(base->nome()));
        // Unlike the reads, each side is timed once, with the baseline first; the generators are
        // built beforehand and stay out of the time.
        const double sBase = segundos([&] { base->grava(gBase, o.gravacoes); });
        progresso(QStringLiteral("post: Tabela..."));
        const double sNosso = segundos([&] { nosso.grava(gNosso, o.gravacoes); });
        const Conferencia cb = postadas(*con, nomes, kNotaPostadaBase, kNotaPostadaBase + int(o.gravacoes));
        const Conferencia cn = postadas(*con, nomes, kNotaPostadaTabela, kNotaPostadaTabela + int(o.gravacoes));
        // Clears the rows of both sides. It must come after both postadas calls, which read those
        // rows, and it comes before the checks that may throw, so a failed check still leaves the
        // table at its size.
        con->executa(QStringLiteral("DELETE FROM %1 WHERE %2 > ?").arg(nomes.tabela, con->ident(QStringLiteral("Num_Nota"))),
                     {kNotaPostadaTabela});
        // confere only compares the sides with each other and would accept both falling short by
        // the same rows, so the count is first held against the number asked for.
        if (cn.linhas != o.gravacoes)
            throw std::runtime_error("post: a Tabela não gravou todas as linhas");
        confere("post", cn, cb);
        imprimeMedida("post", "linhas/s", double(o.gravacoes) / sNosso, base->nome(), double(o.gravacoes) / sBase,
                      QStringLiteral("%1 linhas numa transação").arg(o.gravacoes));
    }
    if (o.medidas.contains(QLatin1String("grade")))
        medeGrade(con, *base);
    // The peak belongs to the whole process, with both sides and the data generation in it, so it
    // cannot be read as the cost of one side.
    std::printf("pico de memória (VmHWM): %s\n", qPrintable(picoMemoria()));
    return 0;
}

}  // namespace

// Exit codes: 0 when the measures ran, 1 when the database or a check failed, 2 for bad arguments.
// Arguments are checked in full before any connection is opened.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede o armazenamento de tabelas contra o acesso direto ao banco."));
    p.addHelpOption();
    p.addOption({QStringLiteral("linhas"), QStringLiteral("Linhas da tabela NOTAI."), QStringLiteral("N")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("Mede em PostgreSQL (conninfo da libpq)."),
                 QStringLiteral("CONNINFO")});
    p.addOption({QStringLiteral("dir"), QStringLiteral("Diretório do banco SQLite."), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("procuras"), QStringLiteral("Buscas por chave (padrão 20000)."), QStringLiteral("K")});
    p.addOption({QStringLiteral("gravacoes"), QStringLiteral("Linhas gravadas (padrão N/10)."), QStringLiteral("M")});
    p.addOption({QStringLiteral("medidas"), QStringLiteral("Só estas medidas (walk,walk-campos,seek,post,grade), para perfilar."),
                 QStringLiteral("LISTA")});
    p.process(app);

    Opcoes o;
    bool ok = false;
    // A missing --linhas reads as an empty string, which fails the conversion, so the option is in
    // effect mandatory.
    o.linhas = p.value(QStringLiteral("linhas")).toLongLong(&ok);
    if (!ok || o.linhas < 100) {
        std::fprintf(stderr, "uso: zenta32-bench-store --linhas N [--postgres CONNINFO] [--dir DIR]\n");
        return 2;
    }
    if (p.isSet(QStringLiteral("procuras"))) {
        o.procuras = p.value(QStringLiteral("procuras")).toInt(&ok);
        if (!ok || o.procuras < 1) {
            std::fprintf(stderr, "--procuras precisa de um número positivo\n");
            return 2;
        }
    }
    // A tenth of the table but at least 1000 rows: 50,000 rows give 5000, 100 rows give 1000. An
    // explicit --gravacoes replaces it below.
    o.gravacoes = std::max<qint64>(1000, o.linhas / 10);
    if (p.isSet(QStringLiteral("gravacoes"))) {
        o.gravacoes = p.value(QStringLiteral("gravacoes")).toLongLong(&ok);
        // The cap keeps a requested amount inside the 10,000,000 numbers that separate the two
        // posting ranges.
        if (!ok || o.gravacoes < 1 || o.gravacoes > 9'000'000) {
            std::fprintf(stderr, "--gravacoes precisa de um número entre 1 e 9000000\n");
            return 2;
        }
    }
    o.dir = p.isSet(QStringLiteral("dir")) ? p.value(QStringLiteral("dir"))
                                           : QDir::temp().filePath(QStringLiteral("zenta32-bench"));
    o.postgres = p.value(QStringLiteral("postgres"));
    if (p.isSet(QStringLiteral("medidas"))) {
        // Empty parts are dropped, so "walk,,seek" means two measures. Names are compared exactly,
        // with no trimming or case folding.
        o.medidas = p.value(QStringLiteral("medidas")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const auto& m : o.medidas)
            if (m != QLatin1String("walk") && m != QLatin1String("walk-campos") && m != QLatin1String("seek")
                && m != QLatin1String("post") && m != QLatin1String("grade")) {
                std::fprintf(stderr, "--medidas: walk, walk-campos, seek, post ou grade\n");
                return 2;
            }
    }
    try {
        return executa(o);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(e.mensagem()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
    }
    return 1;
}

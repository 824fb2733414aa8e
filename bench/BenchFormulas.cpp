// zenta32-bench-formulas: the formulas' cost correction and component substitution beside raw SQL
// doing the same writes on the same data, in the same run.
#include "bench/Comum.h"
#include "core/Moeda.h"
#include "data/Conexao.h"
#include "data/Layouts.h"
#include "formulas/SubstituicaoCusto.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>

#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace zenta;
using namespace zenta::bench;

namespace {

// Products 1 to 2000 exist in each branch, and the generated components stay within these codes.
constexpr int kProdutos = 2000;
constexpr int kOrigem = 1;      // in the first item of every tenth formula
// Lies above kProdutos, which the generator never exceeds, so after the substitution the items
// with this code are exactly the swapped ones.
constexpr int kDestino = 9001;  // in no formula before the run

// {T} becomes the table and {0}, {1} the columns by their position in the list; a number may
// appear more than once in the text.
QString sql(Conexao& c, QString texto, const QString& tabela, const QStringList& campos)
{
    texto.replace(QStringLiteral("{T}"), c.tabelaSql(tabela));
    for (int i = 0; i < campos.size(); ++i)
        texto.replace(QStringLiteral("{%1}").arg(i), c.ident(campos.at(i)));
    return texto;
}

// Branch 1 has `formulas` formulas of `itens` items, branch 2 a twentieth of that; both branches
// have the same products with costs of four decimals.
void geraDados(Conexao& c, int formulas, int itens)
{
    // Drops what an earlier run left, so row counts depend only on the options. Any data already
    // in these three tables of the chosen database is lost.
    for (const QString& t : {QStringLiteral("FORMULAI"), QStringLiteral("FORMULA"), QStringLiteral("ESTPROMA")})
        if (c.tabelaExiste(t))
            c.apagaTabela(t);
    // The tables are made from the program's own definitions, and of those only the three that are
    // needed.
    for (const DefTabela& def : tabelasFormulas() + tabelasProdutos())
        if (def.nome == QLatin1String("FORMULA") || def.nome == QLatin1String("FORMULAI") || def.nome == QLatin1String("ESTPROMA"))
            c.criaTabela(def);
    Transacao unidade(c);
    auto produto = c.prepara(sql(c, QStringLiteral("INSERT INTO {T} ({0}, {1}, {2}, {3}) VALUES (?, ?, ?, ?)"),
                                 QStringLiteral("ESTPROMA"), {"Filial", "Cod_Reduz", "Nome1", "ULTIMOCUST"}));
    for (int filial : {1, 2})
        for (int p = 1; p <= kProdutos; ++p) {
            // The costs cycle every 997 products. Product 1 gets 0.0138 and product 997 the
            // lowest, 0.0001, so no product costs zero.
            produto->reinicia();
            produto->ligaTodos({filial, p, QStringLiteral("MATERIA PRIMA %1").arg(p), double(p % 997) * 0.0137 + 0.0001});
            produto->proximo();
        }
    auto formula = c.prepara(sql(c, QStringLiteral("INSERT INTO {T} ({0}, {1}, {2}, {3}) VALUES (?, ?, ?, ?)"),
                                 QStringLiteral("FORMULA"), {"Filial", "Formula", "Cod_Reduz", "UltimoCusto"}));
    auto item = c.prepara(sql(c, QStringLiteral("INSERT INTO {T} ({0}, {1}, {2}, {3}, {4}) VALUES (?, ?, ?, ?, ?)"),
                              QStringLiteral("FORMULAI"), {"Filial", "Formula", "OrdComp", "Componente", "QUANTIDADE"}));
    for (int filial : {1, 2}) {
        // 100000 formulas in branch 1 give 5000 in branch 2; the floor of 1 keeps branch 2 from
        // being empty with fewer than 20.
        const int quantas = filial == 1 ? formulas : std::max(1, formulas / 20);
        for (int f = 1; f <= quantas; ++f) {
            const QString codigo = QString::number(f);
            formula->reinicia();
            formula->ligaTodos({filial, codigo, 5000 + f % 300, 1.0});
            formula->proximo();
            for (int i = 0; i < itens; ++i) {
                // Scattered but repeatable: formula 1, item 0 gives 7919 % 1999 = 1922, plus 2,
                // product 1924. The result lies in 2 to 2000, so product 1 appears only through
                // the first branch of the choice. The quint64 keeps large formula numbers from
                // overflowing an int.
                const int componente =
                    i == 0 && f % 10 == 0 ? kOrigem : 2 + int((quint64(f) * 7919u + quint64(i) * 104729u) % (kProdutos - 1));
                item->reinicia();
                // Quantities go from 0.25 to 10 in quarters; formula 1, item 0 gets 0.5.
                item->ligaTodos({filial, codigo, i + 1, componente, 0.25 * double(1 + (f + i) % 40)});
                item->proximo();
            }
        }
    }
    unidade.confirma();
}

// The raw side of the correction: the same totals (each product to four decimals, summed exactly),
// one prepared UPDATE per formula with a positive total, in one transaction.
qint64 corrigeDireto(Conexao& c, int filial)
{
    Transacao unidade(c);
    // Costs are kept as whole Moeda units, so the totals below are added without binary rounding.
    QHash<int, qint64> custos;
    auto leCustos = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1} FROM {T} WHERE {2} = ?"), QStringLiteral("ESTPROMA"),
                                  {"Cod_Reduz", "ULTIMOCUST", "Filial"}));
    leCustos->ligaTodos({filial});
    while (leCustos->proximo())
        custos.insert(leCustos->valor(0).toInt(), Moeda::deReal(leCustos->valor(1).toDouble()).unidades());
    QHash<QString, Moeda> totais;
    auto leItens = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2} FROM {T} WHERE {3} = ?"), QStringLiteral("FORMULAI"),
                                 {"Formula", "Componente", "QUANTIDADE", "Filial"}));
    leItens->ligaTodos({filial});
    leItens->lePorPartes(1000);
    while (leItens->proximo()) {
        // An item whose component is not a product of the branch adds nothing; a formula with only
        // such items never enters totais and is not written.
        const auto custo = custos.constFind(leItens->valor(1).toInt());
        if (custo != custos.cend())
            totais[leItens->valor(0).toString()] +=
                Moeda::deReal(leItens->valor(2).toDouble()) * Moeda::deUnidades(*custo);
    }
    auto grava = c.prepara(sql(c, QStringLiteral("UPDATE {T} SET {0} = ? WHERE {1} = ? AND {2} = ?"), QStringLiteral("FORMULA"),
                               {"UltimoCusto", "Filial", "Formula"}));
    qint64 gravadas = 0;
    for (auto it = totais.cbegin(); it != totais.cend(); ++it) {
        // A total of zero or less leaves the formula's cost as it was and stays out of the count.
        if (it.value() <= Moeda())
            continue;
        grava->reinicia();
        grava->ligaTodos({it.value().comoReal(), filial, it.key()});
        grava->proximo();
        ++gravadas;
    }
    unidade.confirma();
    return gravadas;
}

double somaCustos(Conexao& c, int filial)
{
    return c.valorUnico(sql(c, QStringLiteral("SELECT SUM({0}) FROM {T} WHERE {1} = ?"), QStringLiteral("FORMULA"),
                            {"UltimoCusto", "Filial"}),
                        {filial})
        .toDouble();
}

// Counts over both branches, as the substitution is given no branch and is expected to change them
// all.
qint64 contaComponente(Conexao& c, int componente)
{
    return c.valorUnico(sql(c, QStringLiteral("SELECT COUNT(*) FROM {T} WHERE {0} = ?"), QStringLiteral("FORMULAI"),
                            {"Componente"}),
                        {componente})
        .toLongLong();
}

void imprime(const char* nome, double nosso, double direto, const QString& detalhe)
{
    std::printf("%s: formulas %.3f s, SQL direto %.3f s (%s)\n", nome, nosso, direto, qPrintable(detalhe));
    std::printf("ratio %s %.2f\n", nome, direto / nosso);
    // Flushed so that each result shows as soon as it is ready, even when the output goes to a
    // file or a pipe.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Correção de custo e substituição de componentes das fórmulas x SQL direto"));
    p.addHelpOption();
    p.addOption({QStringLiteral("formulas"), QStringLiteral("Fórmulas da filial 1 (padrão 100000)."), QStringLiteral("N"),
                 QStringLiteral("100000")});
    p.addOption({QStringLiteral("itens"), QStringLiteral("Itens por fórmula (padrão 10)."), QStringLiteral("N"),
                 QStringLiteral("10")});
    p.addOption({QStringLiteral("dir"), QStringLiteral("Diretório do banco SQLite."), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("Banco PostgreSQL (conninfo)."), QStringLiteral("CONNINFO")});
    p.process(app);
    try {
        // Text that is not a number converts to 0 and is refused by the next test together with
        // zero and negative values.
        const int formulas = p.value(QStringLiteral("formulas")).toInt();
        const int itens = p.value(QStringLiteral("itens")).toInt();
        if (formulas <= 0 || itens <= 0)
            throw std::runtime_error("--formulas e --itens precisam ser positivos");
        ConfigBanco cfg;
        if (p.isSet(QStringLiteral("postgres"))) {
            cfg = bench::configPostgres(p.value(QStringLiteral("postgres")), QStringLiteral("bench_formulas"));
        } else {
            cfg.diretorio = p.value(QStringLiteral("dir"));
            // Without --dir the database goes to a fixed folder under the system's temporary
            // directory, so later runs reuse it.
            if (cfg.diretorio.isEmpty())
                cfg.diretorio = QDir::temp().filePath(QStringLiteral("zenta32-bench-formulas"));
            QDir().mkpath(cfg.diretorio);
        }
        auto con = Conexao::abre(cfg);
        progresso(QStringLiteral("gerando %1 fórmulas de %2 itens em %3...").arg(formulas).arg(itens).arg(cfg.descricao()));
        // The data is generated while this message's argument is being worked out, so the line
        // appears only once generation is over.
        progresso(QStringLiteral("gerados em %1 s").arg(segundos([&] { geraDados(*con, formulas, itens); }), 0, 'f', 1));

        CorrecaoCusto correcao;
        const double nosso = segundos([&] { correcao = corrigeCustoFormulas(*con, 1); });
        // Taken before corrigeDireto writes the same column, or it would be compared with itself.
        const double somaNossa = somaCustos(*con, 1);
        qint64 gravadas = 0;
        const double direto = segundos([&] { gravadas = corrigeDireto(*con, 1); });
        // The number of costs written must match exactly; the sums may differ by 0.01, since they
        // are added as floating point.
        if (gravadas != correcao.corrigidas || qAbs(somaCustos(*con, 1) - somaNossa) > 0.01)
            throw std::runtime_error("correção: os dois lados gravaram custos diferentes");
        imprime("corrige", nosso, direto,
                QStringLiteral("%1 fórmulas, %2 custos gravados").arg(correcao.formulas).arg(correcao.corrigidas));

        // With the defaults it is every tenth formula of both branches: 10000 plus 500, so 10500
        // items.
        const qint64 antes = contaComponente(*con, kOrigem);
        qint64 trocados = 0;
        const double nossaTroca = segundos([&] { trocados = substituiComponente(*con, kOrigem, kDestino); });
        qint64 voltas = 0;
        // The raw side does the swap backwards, from kDestino to kOrigem. It has to run second, as
        // only then are there items to change, and it leaves the data as generated.
        const double diretaTroca = segundos([&] {
            Transacao unidade(*con);
            voltas = con->executa(sql(*con, QStringLiteral("UPDATE {T} SET {0} = ? WHERE {0} = ?"), QStringLiteral("FORMULAI"),
                                      {"Componente"}),
                                  {kOrigem, kDestino});
            unidade.confirma();
        });
        // Both sides must have changed as many items as held kOrigem at the start.
        if (trocados != antes || voltas != antes)
            throw std::runtime_error("substituição: os dois lados trocaram itens diferentes");
        imprime("substitui", nossaTroca, diretaTroca, QStringLiteral("%1 itens trocados").arg(trocados));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenta32-bench-formulas: %s\n", e.what());
        return 1;
    }
    return 0;
}

// zenta32-bench-estoque: the stock engine revaluing every month of a big demo beside raw SQL
// reading the same lines in the same order and writing the same columns of the same rows.
#include "bench/Comum.h"
#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "stock/SaldoEstoque.h"

#include "GeradorDemo.h"
#include "LigacaoEmpresa.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace zenta;
using namespace zenta::bench;

namespace {

QString sql(Conexao& c, QString texto, const QStringList& tabelas, const QStringList& colunas)
{
    for (int i = 0; i < tabelas.size(); ++i)
        texto.replace(QStringLiteral("{T%1}").arg(i), c.tabelaSql(tabelas.at(i)));
    for (int i = 0; i < colunas.size(); ++i)
        texto.replace(QStringLiteral("{%1}").arg(i), c.ident(colunas.at(i)));
    return texto;
}

QStringList mesesDoMovimento(Conexao& c, int filial)
{
    QStringList r;
    auto cmd = c.prepara(sql(c, QStringLiteral("SELECT DISTINCT {0} FROM {T0} WHERE {1} = ? ORDER BY {0}"), {"NOTAI"},
                             {"ANO_MES", "Filial"}));
    cmd->ligaTodos({filial});
    while (cmd->proximo())
        r << cmd->valor(0).toString();
    return r;
}

// Every product, size and depot moved in a month gets its balance row, as the product registry
// does when it opens a product; not timed.
void criaSaldosQueFaltam(Conexao& c, int filial)
{
    Transacao unidade(c);
    c.executa(sql(c, QStringLiteral("INSERT INTO {T0} ({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}) "
                                    "SELECT DISTINCT l.{0}, l.{8}, l.{2}, COALESCE(l.{9}, ''), l.{4}, 0, 0, 0 FROM {T1} l "
                                    "WHERE l.{0} = ? AND NOT EXISTS (SELECT 1 FROM {T0} s WHERE s.{0} = l.{0} "
                                    "AND s.{1} = l.{8} AND s.{2} = l.{2} AND COALESCE(s.{3}, '') = COALESCE(l.{9}, '') "
                                    "AND s.{4} = l.{4})"),
                  {"SLDPR", "NOTAI"},
                  {"Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi", "Fisico", "Financeiro", "Dolar", "ANO_MES",
                   "TAMANHO"}),
              {filial});
    unidade.confirma();
}

// The raw side: per product's month, in one transaction, the rows' month-before balances, their
// lines with the header's history in the same order, and the same columns written back.
using Valores = QHash<QString, QPair<double, double>>;

QString chaveLinha(const QVariant& nota, const QVariant& tipo, const QVariant& cliFor, const QVariant& data, const QVariant& item)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(nota.toString(), tipo.toString(), cliFor.toString(), data.toString(),
                                                 item.toString());
}

// The engine's results, to be written again by the raw side over stale values: a value written
// over an identical one costs the database nothing, which would flatter the raw side.
Valores fotografa(Conexao& c, int filial)
{
    Valores r;
    auto cmd = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2}, {3}, {4}, {5}, {6} FROM {T0} WHERE {7} = ?"), {"NOTAI"},
                             {"Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "VLR_CUSTO", "VLR_MEDIO", "Filial"}));
    cmd->ligaTodos({filial});
    while (cmd->proximo())
        r.insert(chaveLinha(cmd->valor(0), cmd->valor(1), cmd->valor(2), cmd->valor(3), cmd->valor(4)),
                 {cmd->valor(5).toDouble(), cmd->valor(6).toDouble()});
    return r;
}

qint64 revalorizaDireto(Conexao& c, int filial, const QString& anoMes, const QString& anterior,
                        const QHash<qint64, int>& historicos, const Valores& valores)
{
    qint64 linhas = 0;
    QList<QPair<qint64, QList<QPair<QString, qint64>>>> produtos;
    {
        auto cmd = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2} FROM {T0} WHERE {3} = ? AND {4} = ? "
                                                   "ORDER BY {0}, COALESCE({1}, ''), {2}"),
                                 {"SLDPR"}, {"Cod_Reduz", "Tamanho", "Cod_Deposi", "Filial", "Ano_Mes"}));
        cmd->ligaTodos({filial, anoMes});
        while (cmd->proximo()) {
            const qint64 codigo = cmd->valor(0).toLongLong();
            if (produtos.isEmpty() || produtos.constLast().first != codigo)
                produtos.append(qMakePair(codigo, QList<QPair<QString, qint64>>()));
            produtos.last().second.append({cmd->valor(1).toString(), cmd->valor(2).toLongLong()});
        }
    }
    auto saldo = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1}, {2} FROM {T0} WHERE {3} = ? AND {4} = ? AND {5} = ? "
                                                 "AND COALESCE({6}, '') = COALESCE(?, '') AND {7} = ?"),
                               {"SLDPR"},
                               {"Medio", "Fisico", "Fisico2", "Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi"}));
    auto leLinhas = c.prepara(sql(
        c,
        QStringLiteral("SELECT l.{0}, l.{1}, l.{2}, l.{3}, l.{4}, l.{5}, l.{6}, l.{7}, l.{8}, l.{9}, n.{10} FROM {T0} l "
                       "LEFT JOIN {T1} n ON n.{11} = l.{11} AND n.{0} = l.{0} AND n.{1} = l.{1} AND n.{2} = l.{2} "
                       "AND n.{3} = l.{3} WHERE l.{11} = ? AND l.{12} = ? AND l.{13} = ? "
                       "AND COALESCE(l.{14}, '') = COALESCE(?, '') AND l.{15} = ? ORDER BY l.{3}, l.{0}, l.{1}, l.{2}, l.{4}"),
        {"NOTAI", "NOTAS"},
        {"Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "QUANTIDADE", "Quantidade2", "CUSTO_INF",
         "VLR_CUSTO", "VLR_MEDIO", "Est_Hist", "Filial", "ANO_MES", "Cod_Reduz", "TAMANHO", "Cod_Deposi"}));
    auto gravaLinha = c.prepara(sql(c, QStringLiteral("UPDATE {T0} SET {0} = ?, {1} = ? WHERE {2} = ? AND {3} = ? AND {4} = ? "
                                                      "AND {5} = ? AND {6} = ? AND {7} = ?"),
                                    {"NOTAI"},
                                    {"VLR_CUSTO", "VLR_MEDIO", "Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA",
                                     "Num_Item"}));
    auto gravaSaldo = c.prepara(sql(c, QStringLiteral("UPDATE {T0} SET {0} = ?, {1} = ?, {2} = ? WHERE {3} = ? AND {4} = ? "
                                                      "AND {5} = ? AND COALESCE({6}, '') = COALESCE(?, '') AND {7} = ?"),
                                    {"SLDPR"},
                                    {"Medio", "Fisico", "Fisico2", "Filial", "Ano_Mes", "Cod_Reduz", "Tamanho", "Cod_Deposi"}));
    auto gravaCusto = c.prepara(sql(c, QStringLiteral("UPDATE {T0} SET {0} = {0} WHERE {1} = ? AND {2} = ?"), {"ESTPROMA"},
                                    {"CustoMedio", "Filial", "Cod_Reduz"}));
    const auto roda = [](Comando& cmd, const QVariantList& valores) {
        cmd.reinicia();
        cmd.ligaTodos(valores);
        while (cmd.proximo()) {
        }
    };
    for (const auto& [codigo, saldos] : produtos) {
        Transacao unidade(c);
        for (const auto& [tamanho, deposito] : saldos) {
            // The month before opens the row (read as the engine reads it); the row's own values
            // are what goes back.
            double medio = 0, fisico = 0, fisico2 = 0;
            for (const QString& mes : {anterior, anoMes}) {
                saldo->reinicia();
                saldo->ligaTodos({filial, mes, codigo, tamanho, deposito});
                if (saldo->proximo()) {
                    medio = saldo->valor(0).toDouble();
                    fisico = saldo->valor(1).toDouble();
                    fisico2 = saldo->valor(2).toDouble();
                }
                saldo->reinicia();
            }
            leLinhas->reinicia();
            leLinhas->ligaTodos({filial, anoMes, codigo, tamanho, deposito});
            QList<QVariantList> escritas;
            while (leLinhas->proximo()) {
                ++linhas;
                if (leLinhas->valor(10).isNull())
                    continue;
                const int p = historicos.value(leLinhas->valor(10).toLongLong(), 50);
                if (p == 49 || p == 50)
                    continue;
                const auto v = valores.value(chaveLinha(leLinhas->valor(0), leLinhas->valor(1), leLinhas->valor(2),
                                                        leLinhas->valor(3), leLinhas->valor(4)));
                escritas.append({v.first, v.second, filial, leLinhas->valor(0), leLinhas->valor(1), leLinhas->valor(2),
                                 leLinhas->valor(3), leLinhas->valor(4)});
            }
            for (const QVariantList& e : escritas)
                roda(*gravaLinha, e);
            roda(*gravaSaldo, {medio, fisico, fisico2, filial, anoMes, codigo, tamanho, deposito});
            roda(*gravaCusto, {filial, codigo});
        }
        unidade.confirma();
    }
    return linhas;
}

double soma(Conexao& c, const char* coluna, const char* tabela, int filial)
{
    return c.valorUnico(sql(c, QStringLiteral("SELECT SUM({0}) FROM {T0} WHERE {1} = ?"), {QString::fromLatin1(tabela)},
                            {QString::fromLatin1(coluna), "Filial"}),
                        {filial})
        .toDouble();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Revalorização do estoque pelo motor de saldos x SQL direto"));
    p.addHelpOption();
    p.addOption({QStringLiteral("instalacao"), QStringLiteral("Instalação de demonstração \"grande\" (criada se vazia)."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("Banco PostgreSQL da instalação criada (conninfo)."),
                 QStringLiteral("CONNINFO")});
    p.addOption({QStringLiteral("medidas"), QStringLiteral("Medidas (padrão revaloriza)."), QStringLiteral("LISTA"),
                 QStringLiteral("revaloriza")});
    p.process(app);
    try {
        const QString dir = p.value(QStringLiteral("instalacao"));
        if (dir.isEmpty())
            throw std::runtime_error("informe --instalacao DIR");
        if (!p.value(QStringLiteral("medidas")).split(QLatin1Char(',')).contains(QLatin1String("revaloriza")))
            throw std::runtime_error("medida desconhecida: só há revaloriza");
        if (!QFile::exists(QDir(dir).filePath(QStringLiteral("norvex.ini")))) {
            OpcoesDemo opcoes;
            opcoes.diretorio = dir;
            opcoes.grande = true;
            opcoes.conninfoPostgres = p.value(QStringLiteral("postgres"));
            progresso(QStringLiteral("criando a demonstração grande em %1...").arg(dir));
            progresso(QStringLiteral("criada em %1 s").arg(segundos([&] { criaDemo(opcoes); }), 0, 'f', 1));
        }
        Sessao::global().defineDiretorioInstalacao(dir);
        LinhaComando linha;
        linha.empresa = QStringLiteral("0");
        ligaEmpresaCli(linha);
        ligaFilialCli(1);
        const int filial = contexto().FilialAtual;
        std::shared_ptr<Conexao> con = Sessao::global().conexao();
        Conexao& c = *con;
        const QStringList meses = mesesDoMovimento(c, filial);
        progresso(QStringLiteral("%1 meses; criando os saldos que faltam...").arg(meses.size()));
        criaSaldosQueFaltam(c, filial);
        // Every run starts from lines whose averages are stale, so the engine writes each line it
        // values, as the raw side does. A stale value stored in the same room as the new one: a
        // zero takes none in the file, and filling it in would move rows, which is not what is
        // measured here.
        c.executa(sql(c, QStringLiteral("UPDATE {T0} SET {0} = 0.5 WHERE {1} = ?"), {"NOTAI"}, {"VLR_MEDIO", "Filial"}), {filial});
        if (!c.ehPostgres())
            c.executa(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

        qint64 linhas = 0;
        const double nosso = segundos([&] {
            for (const QString& anoMes : meses) {
                const estoque::Recalculo r = estoque::RecalculaSaldoCustoMedio(
                    c, anoMes.mid(4, 2) + anoMes.left(4), 0, std::numeric_limits<int>::max());
                linhas += r.linhas;
            }
        });
        // Again, with every value already right: what a month costs when little moved since.
        const double repetido = segundos([&] {
            for (const QString& anoMes : meses)
                estoque::RecalculaSaldoCustoMedio(c, anoMes.mid(4, 2) + anoMes.left(4), 0, std::numeric_limits<int>::max());
        });
        const double medio = soma(c, "Medio", "SLDPR", filial);
        const double custo = soma(c, "VLR_CUSTO", "NOTAI", filial);

        QHash<qint64, int> historicos;
        {
            auto cmd = c.prepara(sql(c, QStringLiteral("SELECT {0}, {1} FROM {T0}"), {"HISTEST"}, {"Est_Hist", "Param_Hist"}));
            while (cmd->proximo())
                historicos.insert(cmd->valor(0).toLongLong(), int(cmd->valor(1).toLongLong()));
        }
        const Valores valores = fotografa(c, filial);
        c.executa(sql(c, QStringLiteral("UPDATE {T0} SET {0} = 0.5 WHERE {1} = ?"), {"NOTAI"}, {"VLR_MEDIO", "Filial"}), {filial});
        if (!c.ehPostgres())
            c.executa(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        qint64 linhasDiretas = 0;
        const double direto = segundos([&] {
            for (const QString& anoMes : meses)
                linhasDiretas += revalorizaDireto(c, filial, anoMes, estoque::periodoAnterior(anoMes), historicos, valores);
        });
        if (linhasDiretas != linhas)
            throw std::runtime_error(QStringLiteral("os dois lados leram linhas diferentes (%1 x %2)")
                                         .arg(linhas)
                                         .arg(linhasDiretas)
                                         .toStdString());
        if (qAbs(soma(c, "Medio", "SLDPR", filial) - medio) > 0.01 || qAbs(soma(c, "VLR_CUSTO", "NOTAI", filial) - custo) > 0.01)
            throw std::runtime_error("os dois lados gravaram valores diferentes");
        std::printf("revaloriza: motor %.2f s (%.0f linhas/s), SQL direto %.2f s (%lld linhas, %lld meses)\n", nosso,
                    double(linhas) / nosso, direto, static_cast<long long>(linhas), static_cast<long long>(meses.size()));
        std::printf("ratio revaloriza %.2f\n", direto / nosso);
        std::printf("revaloriza sem mudanças: motor %.2f s (%.0f linhas/s)\n", repetido, double(linhas) / repetido);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenta32-bench-estoque: %s\n", e.what());
        return 1;
    }
    return 0;
}

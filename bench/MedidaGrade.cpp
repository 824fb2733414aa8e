/*
 * Times how long a ModeloGrade takes to deliver one screen of rows at the start, middle and end of
 * the table, against the raw side reading the same rows with bloco. Each step runs several rounds
 * with a new Tabela and model and keeps the best time of each side. The key of the grid's first
 * row on screen feeds the raw read, so both sides start at the same place. The two results must
 * agree before a ratio is printed.
 */
#include "bench/MedidaGrade.h"

#include "bench/Comum.h"
#include "bench/GeradorNotai.h"
#include "data/Conexao.h"
#include "data/Tabela.h"
#include "toolkit/ModeloGrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace zenta::bench {

namespace {

constexpr int kTela = 40;  // rows a grid window shows
// Used twice: each step has 3 grid rounds, and each of them repeats the raw read 3 times, so the
// raw best comes from 9 reads.
constexpr int kRodadas = 3;

enum class Passo { Inicio, Meio, MeioSemAmostra, Fim };

// The columns a grid of invoice lines shows.
ColunasGrade colunasDaTela()
{
    ColunasGrade r;
    for (const char* campo : {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                              "Descricao", "Unidade", "Quantidade", "Preco_Unit", "Valor_Total"})
        r << ColunaGrade{QString::fromLatin1(campo), {}, 0, true, {}};
    return r;
}

// Every column of the rows on screen, as the view asks for them (values, before formatting).
Conferencia leTela(ModeloGrade& m, qint64 primeira)
{
    // Stops at the end of the model, so a table of 25 rows gives 25 and not 40.
    Conferencia c;
    for (qint64 n = primeira; n < primeira + kTela && n < m.rowCount(); ++n) {
        for (int col = 0; col < m.columnCount(); ++col)
            c.lidos += m.data(m.index(int(n), col), Qt::EditRole).isNull() ? 0 : 1;
        // The note number plus the item number is also what bloco sums, which lets confere match
        // the two sides.
        c.somaInteiros += m.valor(int(n), QStringLiteral("Num_Nota")).toLongLong()
                          + m.valor(int(n), QStringLiteral("Num_Item")).toLongLong();
        ++c.linhas;
    }
    return c;
}

ChaveNotai chaveDa(ModeloGrade& m, qint64 n)
{
    auto inteiro = [&](const char* campo) { return m.valor(int(n), QString::fromLatin1(campo)).toInt(); };
    ChaveNotai k;
    k.filial = inteiro("Filial");
    k.numNota = inteiro("Num_Nota");
    k.tipoNota = inteiro("Tipo_Nota");
    k.codClifor = inteiro("Cod_Clifor");
    k.dtEntrada = m.valor(int(n), QStringLiteral("DT_ENTRADA")).toDate();
    k.numItem = inteiro("Num_Item");
    return k;
}

}  // namespace

void medeGrade(const std::shared_ptr<Conexao>& conexao, Lado& base)
{
    const struct {
        Passo passo;
        const char* nome;
    } passos[] = {{Passo::Inicio, "grade-inicio"},
                  {Passo::Meio, "grade-meio"},
                  {Passo::Fim, "grade-fim"},
                  {Passo::MeioSemAmostra, "grade-meio-sem-amostra"}};
    for (const auto& [passo, nome] : passos) {
        double melhorGrade = 1e300, melhorBase = 1e300;
        int lidas = 0;
        double contagem = 0, amostra = 0;
        Conferencia cg, cb;
        for (int rodada = 1; rodada <= kRodadas; ++rodada) {
            std::fprintf(stderr, "%s, rodada %d...\n", nome, rodada);
            Tabela t(GeradorNotai::nomeTabela());
            t.defineConexao(conexao);
            t.abre();
            // Inside a unit the count is read at once and no key is sampled: far jumps walk the index.
            const bool semAmostra = passo == Passo::MeioSemAmostra;
            // The transaction starts before the model receives the table, so the model's counting
            // takes place inside it. It is undone at the end of the round.
            if (semAmostra)
                conexao->iniciaTransacao();
            ModeloGrade m;
            m.defineColunas(colunasDaTela());
            qint64 primeira = 0;
            double s = 0;
            if (passo == Passo::Inicio) {
                // For the first screen, attaching the table is part of the measured time, as when
                // a window opens.
                s = segundos([&] {
                    m.defineConjunto(&t);
                    cg = leTela(m, 0);
                });
                lidas = m.linhasLidas();
                contagem = aguarda([&] { return m.contagemCompleta(); });
                // The second wait begins when the first ends, so the two are added: 0.8 s for the
                // count and 0.3 s more for the keys give 1.1 s. Neither includes the first
                // screen's time.
                amostra = contagem + aguarda([&] { return m.chavesAmostradas() > 0; });
            } else {
                m.defineConjunto(&t);
                // For the jumps, attaching and background work stay outside the timing. Without
                // samples only the count is awaited, since waiting for keys would not end by
                // itself.
                aguarda([&] { return m.contagemCompleta() && (semAmostra || m.chavesAmostradas() > 0); });
                // With 100000 rows the middle starts at row 50000 and the end at 99960. The end
                // step counts on at least kTela rows.
                primeira = passo == Passo::Fim ? m.rowCount() - kTela : m.rowCount() / 2;
                // Rows already read while attaching and waiting are subtracted, leaving those the
                // jump itself needed.
                const int antes = m.linhasLidas();
                s = segundos([&] { cg = leTela(m, primeira); });
                lidas = m.linhasLidas() - antes;
            }
            melhorGrade = std::min(melhorGrade, s);
            const ChaveNotai chave = chaveDa(m, primeira);
            for (int i = 0; i < kRodadas; ++i)
                melhorBase = std::min(melhorBase, segundos([&] { cb = base.bloco(chave, kTela); }));
            if (semAmostra)
                conexao->desfaz();
        }
        if (!cg.confere(cb))
            throw std::runtime_error(QStringLiteral("%1: a grade e o acesso direto leram linhas diferentes (%2 x %3)")
                                         .arg(QLatin1String(nome))
                                         .arg(cg.linhas)
                                         .arg(cb.linhas)
                                         .toStdString());
        // The times are the best of the rounds, while the row counts and the background times come
        // from the last one.
        std::printf("%s: grade %.3f ms, %s %.3f ms (%lld linhas na tela, %d linhas lidas)\n", nome,
                    melhorGrade * 1e3, qPrintable(base.nome()), melhorBase * 1e3, static_cast<long long>(cg.linhas),
                    lidas);
        if (passo == Passo::Inicio)
            std::printf("grade: contagem pronta em %.3f s, chaves de salto em %.3f s (em segundo plano)\n", contagem,
                        amostra);
        std::printf("ratio %s %.2f\n", nome, melhorGrade / melhorBase);
        std::fflush(stdout);
    }
}

}  // namespace zenta::bench

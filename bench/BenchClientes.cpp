// zenta32-bench-clientes: the customer registry's kind repair of 100,000 rows without a kind
// beside a raw prepared UPDATE by key of the same rows in one transaction, and the credit
// consultation of a customer with 20,000 bills beside the same reads by raw prepared statements,
// in the same run.
#include "bench/Comum.h"
#include "bench/DemoGrande.h"
#include "core/Contexto.h"
#include "customers/CreditoCliente.h"
#include "customers/FaixasCodigo.h"
#include "customers/RelatoriosCliente.h"
#include "print/Impressao.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace zenta;
using namespace zenta::bench;

namespace {

constexpr int FilialDoTeste = 9;  // a branch of its own, removed at the end
constexpr int Linhas = 100000;

// Runs before and after a measure, so rows left by an interrupted run do not mix with the new
// ones. Both tables are emptied for the branch in one transaction.
void limpa(Conexao& c)
{
    Transacao unidade(c);
    for (const char* tabela : {"CLIFOR", "LIMITCOD"})
        c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ?").arg(QLatin1String(tabela))),
                  {FilialDoTeste});
    unidade.confirma();
}

// Takes the kinds away again after the repair, so the raw UPDATE starts from the same state the
// repair found.
void semTipo(Conexao& c)
{
    c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Tipo] = NULL WHERE [Filial] = ?")), {FilialDoTeste});
}

constexpr int FilialCredito = 8;  // likewise
// Two bills share each note, so Notas must stay at half of Titulos: the final check expects the
// consultation to count exactly Notas notes.
constexpr int Titulos = 20000;
constexpr int Notas = 10000;
// The HISTCC rows are written without a branch, so the cleanup finds them by these two codes
// instead of by FilialCredito.
constexpr int HistoricoPagamento = 901, HistoricoOutro = 902;

void limpaCredito(Conexao& c)
{
    Transacao unidade(c);
    for (const char* tabela : {"CLIFOR", "DUPLICAT", "BAIXADPL", "NOTAS"})
        c.executa(sqlComTabelas(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ?").arg(QLatin1String(tabela))),
                  {FilialCredito});
    c.executa(sqlComTabelas(c, QStringLiteral("DELETE FROM {HISTCC} WHERE [Cod_Histo] IN (?, ?)")),
              {HistoricoPagamento, HistoricoOutro});
    unidade.confirma();
}

// Reads every value of a statement's rows; how many rows.
qint64 leTudo(Conexao& c, const QString& sql, const QVariantList& valores)
{
    auto cmd = c.prepara(sql);
    cmd->ligaTodos(valores);
    qint64 linhas = 0;
    while (cmd->proximo()) {
        // The values are fetched and dropped: reading every column is part of the work being
        // timed.
        for (int i = 0; i < cmd->colunas(); ++i)
            cmd->valor(i);
        ++linhas;
    }
    return linhas;
}

// Fills one customer with bills, payments and notes, then times the consultation and the raw reads
// in alternate rounds and keeps the best of each. The rows are removed again before the result is
// checked.
void medeCredito(Conexao& c)
{
    limpaCredito(c);
    progresso(QStringLiteral("crédito: %1 títulos, %2 baixas, %3 notas...").arg(Titulos).arg(2 * Titulos).arg(Notas));
    const QDate hoje = QDate::currentDate();
    {
        // The block ends the transaction and releases the insert statements before any timing
        // starts.
        Transacao unidade(c);
        c.executa(sqlComTabelas(c, QStringLiteral("INSERT INTO {HISTCC} ([Cod_Histo], [DESC_HISTO], [TIPO_HISTO]) VALUES "
                                                  "(?, 'PAGAMENTO', '1'), (?, 'OUTRO', '2')")),
                  {HistoricoPagamento, HistoricoOutro});
        c.executa(sqlComTabelas(c, QStringLiteral("INSERT INTO {CLIFOR} ([Filial], [Cod_Clifor], [NOME], [Sistema], "
                                                  "[LIMITCRED]) VALUES (?, 1, 'CLIENTE DO CREDITO', '0', 100000)")),
                  {FilialCredito});
        auto titulo = c.prepara(sqlComTabelas(c, QStringLiteral("INSERT INTO {DUPLICAT} ([Filial], [SISTEMA], [Cod_Clifor], "
                                                                "[DUPLICATA], [DATA_ENT], [VALOR], [DATA_VEN], [TIPO_VCTO], "
                                                                "[Nota]) VALUES (?, '0', 1, ?, ?, 100, ?, 'N', ?)")));
        auto baixa = c.prepara(sqlComTabelas(c, QStringLiteral("INSERT INTO {BAIXADPL} ([Filial], [SISTEMA], [Cod_Clifor], "
                                                               "[DUPLICATA], [DATA_ENT], [DATA_PAG], [Num_Seq], [VALOR], "
                                                               "[Cod_Histo]) VALUES (?, '0', 1, ?, ?, ?, ?, 40, ?)")));
        for (int i = 0; i < Titulos; ++i) {
            // Entry dates are spread over the last 1000 days, today included: bill 1234 entered
            // 234 days ago. The oldest, at 999 days, still lies inside the 1100 days of the filter
            // below.
            const QDate entrada = hoje.addDays(-(i % 1000));
            const QDate vencimento = entrada.addDays(30);
            // Padding to six digits keeps text order equal to numeric order: 42 becomes B000042.
            const QString numero = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            titulo->reinicia();
            // 1 + i / 2 gives bills 0 and 1 the note 1, and bill 19999 the note 10000, so each
            // note inserted further down has its two bills.
            titulo->ligaTodos({FilialCredito, numero, entrada.toString(Qt::ISODate), vencimento.toString(Qt::ISODate), 1 + i / 2});
            // An insert has no rows to hand over; the empty loop only runs the statement to its
            // end.
            while (titulo->proximo()) {
            }
            for (int n = 1; n <= 2; ++n) {
                baixa->reinicia();
                // Each bill gets two entries of 40 against its value of 100, the first under the
                // payment code and the second under the other one. For i = 13 they fall 4 and 5
                // days after the due date.
                baixa->ligaTodos({FilialCredito, numero, entrada.toString(Qt::ISODate),
                                  vencimento.addDays(i % 10 + n).toString(Qt::ISODate), n,
                                  n == 1 ? HistoricoPagamento : HistoricoOutro});
                while (baixa->proximo()) {
                }
            }
        }
        auto nota = c.prepara(sqlComTabelas(c, QStringLiteral("INSERT INTO {NOTAS} ([Filial], [Num_Nota], [Tipo_Nota], "
                                                              "[Cod_Clifor], [DT_ENTRADA], [Nat_Oper], [VLR_NOTA], [Est_Hist]) "
                                                              "VALUES (?, ?, 1, 1, ?, 510, ?, 51)")));
        for (int i = 1; i <= Notas; ++i) {
            nota->reinicia();
            // Numbers run from 1 to match the bills' [Nota]. The 510 written as [Nat_Oper] passes
            // the "> 499" condition of the raw read, and the dates stay within the filter's
            // period, so all the notes qualify.
            nota->ligaTodos({FilialCredito, i, hoje.addDays(-(i % 1000)).toString(Qt::ISODate), 200.0 + i % 97});
            while (nota->proximo()) {
            }
        }
        unidade.confirma();
    }
    // The period must cover every entry date made above; a shorter one would leave notes out and
    // fail the check at the end.
    const clientes::FiltroCredito f{FilialCredito, 1, hoje.addDays(-1100), hoje, QString()};
    const QVariantList cliente{FilialCredito, 1};
    // The order follows the placeholders of the statements it is bound to: branch, customer, first
    // day, last day.
    const QVariantList periodo{FilialCredito, 1, f.de.toString(Qt::ISODate), f.ate.toString(Qt::ISODate)};
    // Read twice in each round of the raw side, so its text is built once here, outside the
    // timing.
    const QString baixas = sqlComTabelas(
        c, QStringLiteral("SELECT b.[DUPLICATA], b.[DATA_ENT], b.[DATA_PAG], b.[VALOR], b.[Cod_Histo], h.[Cod_Histo], "
                          "h.[TIPO_HISTO] FROM {BAIXADPL} b LEFT JOIN {HISTCC} h ON h.[Cod_Histo] = b.[Cod_Histo] "
                          "WHERE b.[Filial] = ? AND b.[SISTEMA] = '0' AND b.[Cod_Clifor] = ? "
                          "ORDER BY b.[DUPLICATA], b.[DATA_ENT], b.[DATA_PAG], b.[Num_Seq]"));
    // Starts far above any real time, so the first round always replaces it.
    double melhor = 1e300, melhorDireto = 1e300;
    int notasFiscais = 0;
    qint64 lidas = 0;
    for (int rodada = 0; rodada < 5; ++rodada) {
        // The count is kept from inside the timed call, so the check below needs no further query.
        melhor = std::min(melhor, segundos([&] { notasFiscais = clientes::consultaCredito(c, f).notasFiscais; }));
        melhorDireto = std::min(melhorDireto, segundos([&] {
            // Plain assignment restarts the count in each round; the reads after it add to it. One
            // round gives 1 + 40000 + 20000 + 10000 + 10000 + 1 + 40000 + 20000 = 140002 rows, and
            // that is the figure printed.
            lidas = leTudo(c, sqlComTabelas(c, QStringLiteral("SELECT [NOME], [FANTASIA], [DATA_CAD], [CGC], [TELEFONE1], "
                                                               "[E_Mail], [OBSERVACAO], [Observa2], [Cod_Banco], [Cod_Conc], "
                                                               "[Vct_Codigo], [DATA_ULTC], [VALOR_ULTC], [LIMITCRED] FROM "
                                                               "{CLIFOR} WHERE [Filial] = ? AND [Cod_Clifor] = ?")),
                           cliente);
            lidas += leTudo(c, baixas, cliente);
            lidas += leTudo(c, sqlComTabelas(c, QStringLiteral("SELECT [DUPLICATA], [VALOR], [DATA_VEN], [TIPO_VCTO] FROM "
                                                                "{DUPLICAT} WHERE [Filial] = ? AND [SISTEMA] = '0' AND "
                                                                "[Cod_Clifor] = ? AND [DATA_ENT] BETWEEN ? AND ? ORDER BY "
                                                                "[DUPLICATA], [DATA_ENT]")),
                            periodo);
            lidas += leTudo(c, sqlComTabelas(c, QStringLiteral("SELECT DISTINCT [Nota] FROM {DUPLICAT} WHERE [Filial] = ? AND "
                                                                "[SISTEMA] = '0' AND [Cod_Clifor] = ? AND [Nota] IS NOT NULL")),
                            cliente);
            lidas += leTudo(c, sqlComTabelas(c, QStringLiteral("SELECT [Num_Nota], [VLR_NOTA], [DT_ENTRADA] FROM {NOTAS} WHERE "
                                                                "[Filial] = ? AND [Cod_Clifor] = ? AND [Nat_Oper] > 499 AND "
                                                                "[DT_ENTRADA] BETWEEN ? AND ? ORDER BY [DT_ENTRADA], [Num_Nota]")),
                            periodo);
            lidas += leTudo(c, sqlComTabelas(c, QStringLiteral("SELECT [DTINILIMAT] FROM {CLIFOR} WHERE [Filial] = ? AND "
                                                                "[Cod_Clifor] = ?")),
                            cliente);
            lidas += leTudo(c, baixas, cliente);
            lidas += leTudo(c, sqlComTabelas(c, QStringLiteral("SELECT [DUPLICATA], [DATA_ENT], [VALOR], [Nota], [DATA_VEN] FROM "
                                                                "{DUPLICAT} WHERE [Filial] = ? AND [SISTEMA] = '0' AND "
                                                                "[Cod_Clifor] = ? ORDER BY [DUPLICATA], [DATA_ENT]")),
                            cliente);
        }));
    }
    // Comes before the check, so a wrong count does not leave the test rows behind.
    limpaCredito(c);
    if (notasFiscais != Notas)
        throw std::runtime_error("crédito: a consulta não contou as notas com títulos");
    std::printf("credito: consulta %.3f s, SQL direto %.3f s (%lld linhas lidas)\n", melhor, melhorDireto,
                static_cast<long long>(lidas));
    // Raw time over the program's time: 0.5 s against 1.0 s prints 0.50, and a value above 1 means
    // the consultation was the faster one.
    std::printf("ratio credito %.2f\n", melhorDireto / melhor);
}

// The full registry report of 100,000 customers in code order into a file, beside raw SQL reading
// the same columns of the same rows in order and writing each row as a line of text.
void medeRelatorio(Conexao& c)
{
    limpa(c);
    progresso(QStringLiteral("relatório: %1 clientes...").arg(Linhas));
    {
        Transacao unidade(c);
        auto insere = c.prepara(sqlComTabelas(
            c, QStringLiteral("INSERT INTO {CLIFOR} ([Filial], [Cod_Clifor], [NOME], [FANTASIA], [ENDERECO], [NUMERO], [CIDADE], "
                              "[COD_CEPEND], [ESTADO], [DATA_CAD], [CGC], [INSC_EST], [TELEFONE1], [DDDFone1], [DATA_ULTC], "
                              "[VALOR_ULTC], [MAIOR_COM], [Cod_Vend1], [NOM_CONTAT], [OBSERVACAO], [Ativo]) VALUES "
                              "(?, ?, ?, ?, 'RUA DAS FLORES', ?, 'CANOAS', '92000000', 'RS', '2021-07-07', ?, '0960000000', "
                              "'33334444', '51', '2026-11-30', ?, ?, 3, 'JULIANA', 'PAGA EM DIA', 1)")));
        // Codes 1 to 100000 have no gaps, and the remainders vary the street numbers and amounts
        // from row to row. The number bound for [CGC] is distinct for each customer and has
        // fourteen digits throughout.
        for (int i = 1; i <= Linhas; ++i) {
            insere->reinicia();
            insere->ligaTodos({FilialDoTeste, i, QStringLiteral("CLIENTE %1 LTDA").arg(i), QStringLiteral("CLIENTE %1").arg(i),
                               i % 2000, QString::number(10000000000000LL + i), 10.0 * (i % 97), 100.0 * (i % 89)});
            while (insere->proximo()) {
            }
        }
        unidade.confirma();
    }
    // The folder and both files vanish when the function returns, so the report's size has to be
    // read before that.
    QTemporaryDir pasta;
    const QString nosso = pasta.filePath(QStringLiteral("relatorio.txt"));
    const QString direto = pasta.filePath(QStringLiteral("direto.txt"));
    Contexto& ctx = contexto();
    // The context is shared by the whole program, so the current branch is remembered here and put
    // back after the rounds.
    const int filial = ctx.FilialAtual;
    ctx.FilialAtual = FilialDoTeste;
    ctx.TipoImpressao = QLatin1Char('T');
    ctx.DestinoImpressao = QLatin1Char('I');
    ctx.ImpressaoViaTS = false;
    ctx.ArquivoImpressao = nosso;
    ctx.LinhasPorPagina = 66;
    ctx.CodigoCompactacao = QString(QChar(18));
    clientes::FiltroRelatorioCadastro f;
    // Code order, to match the ORDER BY of the raw query.
    f.alfabetica = false;
    int impressos = 0;
    qint64 linhasDiretas = 0;
    double melhor = 1e300, melhorDireto = 1e300;
    for (int rodada = 0; rodada < 3; ++rodada) {
        // Preparing the report and opening and closing its output are inside the timing, as
        // opening and writing the file are on the raw side.
        melhor = std::min(melhor, segundos([&] {
                              clientes::preparaRelatorioCadastro();
                              comSaidaAberta([&] {
                                  LimpaPagina();
                                  impressos = clientes::imprimeRelatorioCadastro(c, FilialDoTeste, f);
                              });
                          }));
        melhorDireto = std::min(melhorDireto, segundos([&] {
            QFile saida(direto);
            // WriteOnly empties the file, so each round writes it from the start instead of adding
            // to the last one.
            if (!saida.open(QIODevice::WriteOnly))
                throw std::runtime_error("relatório: não foi possível gravar o arquivo do SQL direto");
            auto cmd = c.prepara(sqlComTabelas(
                c, QStringLiteral("SELECT [Cod_Clifor], [NOME], [ENDERECO], [NUMERO], [CIDADE], [COD_CEPEND], [ESTADO], "
                                  "[DATA_CAD], [FANTASIA], [END_COB], [NUM_COB], [CID_COB], [COD_CEPCOB], [EST_COB], [CGC], "
                                  "[INSC_EST], [END_ENT], [CID_ENT], [COD_CEPENT], [EST_ENT], [FAX], [DDDFone1], [TELEFONE1], "
                                  "[DDDFone2], [TELEFONE2], [DATA_ULTC], [VALOR_ULTC], [MAIOR_COM], [Cod_Vend1], [NOM_CONTAT], "
                                  "[OBSERVACAO], [Ativo] FROM {CLIFOR} WHERE [Filial] = ? AND [Cod_Clifor] BETWEEN ? AND ? "
                                  "ORDER BY [Cod_Clifor]")));
            // The filter's own code limits are bound here, so both sides cover the same range. It
            // has to include 1 to 100000, or the check on the counts fails.
            cmd->ligaTodos({FilialDoTeste, f.codigoInicial, f.codigoFinal});
            // Restarted in each round, so the check compares a single pass with the number of
            // customers.
            linhasDiretas = 0;
            QByteArray linha;
            while (cmd->proximo()) {
                linha.clear();
                for (int i = 0; i < cmd->colunas(); ++i) {
                    linha += cmd->valor(i).toString().toLatin1();
                    linha += ';';
                }
                linha += "\r\n";
                saida.write(linha);
                ++linhasDiretas;
            }
        }));
    }
    ctx.FilialAtual = filial;
    limpa(c);
    // Equal counts are required on both sides, since times over different numbers of rows would
    // not compare.
    if (impressos != Linhas || linhasDiretas != Linhas)
        throw std::runtime_error("relatório: os dois lados não leram todos os clientes");
    std::printf("relatorio: %d clientes em %.2f s (%lld bytes), SQL direto %.2f s\n", impressos, melhor,
                static_cast<long long>(QFile(nosso).size()), melhorDireto);
    std::printf("ratio relatorio %.2f\n", melhorDireto / melhor);
}

}  // namespace

// Checks the chosen measures, opens the installation, runs the credit and report measures through
// their functions and then does the kind repair in place. Any standard exception raised on the way
// ends the run with its message on stderr and exit code 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Reparo de tipos do cadastro de clientes x SQL direto"));
    p.addHelpOption();
    p.addOption({QStringLiteral("instalacao"), QStringLiteral("Instalação de demonstração \"grande\" (criada se vazia)."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("Banco PostgreSQL da instalação criada (conninfo)."),
                 QStringLiteral("CONNINFO")});
    // Serves both as the list of accepted names and, joined by commas, as the default of the
    // option, so a new measure has to be added here to be accepted.
    const QStringList todas{QStringLiteral("reparo"), QStringLiteral("credito"), QStringLiteral("relatorio")};
    p.addOption({QStringLiteral("medidas"), QStringLiteral("Medidas: %1 (padrão todas).").arg(todas.join(QStringLiteral(", "))),
                 QStringLiteral("LISTA"), todas.join(QLatin1Char(','))});
    p.process(app);
    try {
        const QStringList medidas = p.value(QStringLiteral("medidas")).split(QLatin1Char(','));
        // Done before the installation is opened, so a mistyped name fails at once and not after
        // the data has been created. Names are compared exactly: a space after a comma makes one
        // unknown.
        for (const QString& m : medidas)
            if (!todas.contains(m))
                throw std::runtime_error(QStringLiteral("medida desconhecida: %1").arg(m).toStdString());
        abreDemoGrande(p.value(QStringLiteral("instalacao")), p.value(QStringLiteral("postgres")));
        Conexao& c = *Sessao::global().conexao();
        if (medidas.contains(QLatin1String("credito")))
            medeCredito(c);
        if (medidas.contains(QLatin1String("relatorio")))
            medeRelatorio(c);
        // The repair is the last measure and follows directly below, so leaving here skips only
        // that.
        if (!medidas.contains(QLatin1String("reparo")))
            return 0;
        limpa(c);
        progresso(QStringLiteral("%1 clientes sem tipo...").arg(Linhas));
        {
            Transacao unidade(c);
            // The two ranges meet at 60000 and 60001 and reach beyond the last code, so all
            // 100,000 rows fall inside one: 60,000 in the first and 40,000 in the second.
            c.executa(sqlDoPrograma(c, QStringLiteral("INSERT INTO {LIMITCOD} ([Filial], [Cod_IniCli], [Cod_FimCli], "
                                                      "[Cod_IniFor], [Cod_FimFor]) VALUES (?, 1, 60000, 60001, 200000)")),
                      {FilialDoTeste});
            // [Tipo] is left out of the columns, which is what gives the repair its rows without a
            // kind.
            auto insere = c.prepara(sqlDoPrograma(c, QStringLiteral("INSERT INTO {CLIFOR} ([Filial], [Cod_Clifor], [NOME], "
                                                                    "[CGC], [Ativo]) VALUES (?, ?, ?, ?, ?)")));
            for (int i = 1; i <= Linhas; ++i) {
                insere->reinicia();
                insere->ligaTodos({FilialDoTeste, i, QStringLiteral("CLIENTE %1").arg(i), QString::number(100000000 + i), true});
                while (insere->proximo()) {
                }
            }
            unidade.confirma();
        }
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        // Read ahead of the timing, so the repair's figure does not include loading the ranges.
        const QList<clientes::Faixa> faixas = clientes::leFaixas(limitcod, FilialDoTeste);
        clientes::ReparoTipos r;
        // Timed once, not as the best of several rounds: a repair uses up its rows, and another
        // round would need the kinds removed again.
        const double nosso = segundos([&] { r = clientes::reparaTipos(c, FilialDoTeste, clientes::Situacao::Todos, faixas); });
        // Every row must have been repaired and none found outside the ranges; otherwise the time
        // would stand for less work than the raw side does.
        if (r.reparados != Linhas || r.foraDoLimite)
            throw std::runtime_error("o reparo não passou por todas as linhas");
        semTipo(c);
        const double direto = segundos([&] {
            // The transaction opens and commits inside the timing, so the cost of the commit
            // counts too.
            Transacao unidade(c);
            auto grava = c.prepara(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Tipo] = ? WHERE [Filial] = ? AND "
                                                                   "[Cod_Clifor] = ?")));
            for (int i = 1; i <= Linhas; ++i) {
                grava->reinicia();
                // Follows the ranges stored in LIMITCOD above: code 60000 gets 1 and code 60001
                // gets 3. A change to those limits has to be made here as well.
                grava->ligaTodos({i <= 60000 ? 1 : 3, FilialDoTeste, i});
                while (grava->proximo()) {
                }
            }
            unidade.confirma();
        });
        // The measured times are already held in variables, so the test branch can be emptied
        // before they are printed.
        limpa(c);
        // The rate is rows over seconds: a repair of 2 s prints 50000 linhas/s.
        std::printf("reparo: %d linhas em %.2f s (%.0f linhas/s), SQL direto %.2f s\n", Linhas, nosso, Linhas / nosso, direto);
        std::printf("ratio reparo %.2f\n", direto / nosso);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenta32-bench-clientes: %s\n", e.what());
        return 1;
    }
    return 0;
}

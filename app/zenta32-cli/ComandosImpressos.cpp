/*
 * Produces formula sheets, sample lists, product labels and safety sheets from command-line
 * options. Each handler first reads its options against its own usage text and checks what it can
 * without the database. It then does the work in a lambda given to relatorio, which turns printing
 * and database errors into ErroCli and yields the success code. The three printed reports direct
 * the output to --saida, prepare the layout and then print, in that order. The safety sheet skips
 * those steps and hands its data straight to the PDF writer.
 */
#include "ComandosImpressos.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "OpcoesCli.h"
#include "SenhasCli.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "formulas/FichaSeguranca.h"
#include "formulas/ImpressosFormula.h"
#include "print/ErrosImpressao.h"
#include "print/Impressao.h"

namespace zenta {

namespace {

// An unreadable date ends the command with SaidaFalha and without the usage text, unlike the
// integer check in comandoFichaSeguranca, which counts as wrong usage.
QDate dataDe(const QString& texto)
{
    const QDate d = leData(texto);
    if (!d.isValid())
        throw ErroCli(QStringLiteral("'%1' não é uma data válida").arg(texto), SaidaFalha);
    return d;
}

// The report's own failures (a file that cannot be written, a refused database) end the command.
template <class Funcao>
int relatorio(Funcao&& f)
{
    // The result of f is ignored, so a lambda reports failure by throwing, and the success code is
    // reached only when it ran to its end. Exceptions of other types pass through unchanged.
    try {
        f();
    } catch (const ErroImpressao& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

}  // namespace

int comandoImprimeFormulas(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO imprime-formulas --inicial A --final B --saida ARQ");
    const QStringList opcoes{QStringLiteral("--inicial"), QStringLiteral("--final"), QStringLiteral("--saida")};
    // The same list serves as accepted and as required options, so all three must be given.
    // Compare comandoEtiquetas, where the third argument is shorter and the two text lines may be
    // left out.
    const auto v = leOpcoesCli(linha, opcoes, opcoes, uso);
    // The range is compared as text, character by character, so case matters: a typed "b2" would
    // sort after "C1", while "B2" sorts before it. For the same reason "10" comes before "9".
    const QString inicial = v.value(opcoes[0]).toUpper(), final = v.value(opcoes[1]).toUpper();
    return relatorio([&] {
        Conexao& c = *Sessao::global().conexao();
        const QList<impressosFormula::FormulaDaLista> lista = impressosFormula::listaFormulas(c);
        // As the window after the initial code was typed: from the first code not below it.
        int inicio = 0;
        // With codes A1, B2, C3 and --inicial B the loop stops at index 1. When every code is
        // below the initial one, inicio ends equal to lista.size(), one past the last entry.
        while (inicio < lista.size() && lista.at(inicio).formula < inicial)
            ++inicio;
        const auto formulas = impressosFormula::formulasDaFaixa(lista, inicio, inicial, final);
        if (impressosFormula::algumaProtegida(c, formulas))
            exigeOperacaoCli(linha, 107);
        // Output is directed to the file only after the password check above, so a refused
        // password stops the command before this step.
        saidaRelatorioCli(v.value(QStringLiteral("--saida")));
        impressosFormula::preparaFolhaFormula();
        comSaidaAberta([&] { impressosFormula::imprimeFolhasFormula(c, formulas); });
        mensagemCli(QStringLiteral("Fórmulas impressas: %1.").arg(formulas.size()));
    });
}

int comandoAmostras(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO amostras --de DD/MM/AAAA --ate DD/MM/AAAA --data-dolar DD/MM/AAAA --saida ARQ");
    const QStringList opcoes{QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--data-dolar"),
                             QStringLiteral("--saida")};
    const auto v = leOpcoesCli(linha, opcoes, opcoes, uso);
    // The three dates are converted before relatorio starts, so a bad one fails before the
    // connection is used.
    const QDate de = dataDe(v.value(opcoes[0])), ate = dataDe(v.value(opcoes[1])), dia = dataDe(v.value(opcoes[2]));
    return relatorio([&] {
        Conexao& c = *Sessao::global().conexao();
        // One rate, that of --data-dolar, is used for the whole period; it is not looked up per
        // sample date. Without a rate for that day the command stops before any output is directed
        // to the file.
        const auto taxa = impressosFormula::taxaDolarDoDia(c, dia);
        if (!taxa)
            throw ErroCli(QStringLiteral("Valor do dolar não cadastrado"), SaidaFalha);
        saidaRelatorioCli(v.value(QStringLiteral("--saida")));
        impressosFormula::preparaAmostrasParaCias();
        // Declared outside the printing lambda because the closing message still needs the totals
        // after the output block has ended.
        impressosFormula::TotalAmostras total;
        comSaidaAberta([&] {
            LimpaPagina();
            total = impressosFormula::imprimeAmostrasParaCias(c, de, ate, *taxa);
        });
        mensagemCli(QStringLiteral("Amostras: %1, total R$ %2.")
                        .arg(total.linhas)
                        .arg(formata(QStringLiteral("%9.2n"), total.total.comoReal()).trimmed()));
    });
}

int comandoEtiquetas(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO etiquetas --linha1 TEXTO --linha2 TEXTO --saida ARQ");
    const QStringList opcoes{QStringLiteral("--linha1"), QStringLiteral("--linha2"), QStringLiteral("--saida")};
    // Only --saida is required. A label line left out reads as an empty string, passes the length
    // check and is handed on empty.
    const auto v = leOpcoesCli(linha, opcoes, {QStringLiteral("--saida")}, uso);
    // The limit is inclusive: 18 characters pass and 19 are refused, before anything is prepared
    // for printing.
    for (const QString& opcao : {opcoes[0], opcoes[1]})
        if (v.value(opcao).size() > 18)
            throw ErroCli(QStringLiteral("%1 tem mais de 18 caracteres.").arg(opcao) + uso, SaidaUsoErrado);
    return relatorio([&] {
        saidaRelatorioCli(v.value(QStringLiteral("--saida")));
        impressosFormula::preparaEtiquetas();
        impressosFormula::imprimeEtiquetas(v.value(opcoes[0]), v.value(opcoes[1]));
    });
}

int comandoFichaSeguranca(const LinhaComando& linha)
{
    const QString uso =
        QStringLiteral("\nUso: zenta32-cli --empresa CODIGO ficha-seguranca --produto N [--formula CODIGO] --saida ARQ.pdf");
    const QStringList opcoes{QStringLiteral("--produto"), QStringLiteral("--formula"), QStringLiteral("--saida")};
    const auto v = leOpcoesCli(linha, opcoes, {QStringLiteral("--produto"), QStringLiteral("--saida")}, uso);
    bool ok = false;
    // An empty text or one such as "12x" clears ok and counts as wrong usage. Zero and negative
    // numbers do parse, and are left to the lookup further down.
    const qint64 produto = v.value(opcoes[0]).trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroCli(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.value(opcoes[0])) + uso, SaidaUsoErrado);
    return relatorio([&] {
        Conexao& c = *Sessao::global().conexao();
        // Without --formula, or with an empty one, the product's first formula is used. If it has
        // none the code stays empty, and the error below shows it as "".
        QString formula = v.value(opcoes[1]);
        if (formula.isEmpty())
            formula = fichaSeguranca::primeiraFormula(c, produto).value_or(QString());
        const auto dados = fichaSeguranca::le(c, produto, formula);
        if (!dados)
            throw ErroCli(QStringLiteral("O produto %1 não tem a fórmula \"%2\" na filial.").arg(produto).arg(formula),
                          SaidaFalha);
        fichaSeguranca::gravaPdf(v.value(QStringLiteral("--saida")), *dados);
    });
}

}  // namespace zenta

/*
 * Runs three stock operations for a company: refreshing and printing a product's monthly balance,
 * updating average costs, and writing off raw material for a period's invoices. Each handler
 * checks its arguments before touching stock, then passes the session's connection to the estoque
 * functions, which do the work. The two batch commands report back through callbacks that drive a
 * ProgressoCli, and a partly completed batch ends with SaidaFalha.
 */
#include "ComandosEstoque.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "OpcoesCli.h"
#include "ProgressoCli.h"
#include "SenhasCli.h"
#include "TerminalCli.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "stock/AtualizacaoCustoMedio.h"
#include "stock/BaixaMateriaPrima.h"
#include "stock/SaldoEstoque.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace zenta {

namespace {

// "MMAAAA" or "MM/AAAA" as "AAAAMM".
QString anoMesDe(const QString& mes, const QString& uso)
{
    // Going through a date rejects impossible months and accepts both spellings: "03/2024" becomes
    // 1 March 2024 and then "202403", the year-first form used in the balance key.
    const std::optional<QDate> dia = estoque::primeiroDiaDoMes(mes);
    if (!dia)
        throw ErroCli(QStringLiteral("Mês inválido: %1 (use MMAAAA ou MM/AAAA)").arg(mes) + uso, SaidaUsoErrado);
    return dia->toString(QStringLiteral("yyyyMM"));
}

// toInt clears ok for empty text, trailing letters and values beyond int, so " 12 " gives 12 and
// "12a" is refused. Zero and negative numbers pass; a caller that needs a positive number tests it
// itself.
int inteiroDe(const QString& texto, const QString& uso)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ErroCli(QStringLiteral("Número inválido: %1").arg(texto) + uso, SaidaUsoErrado);
    return n;
}

QString classificacaoDe(const QString& texto, const QString& uso)
{
    // The value stays text because 24 digits don't fit a 64-bit integer and a number would lose
    // leading zeros. Empty text fails as well, since at least one digit is required.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,24}$"));
    if (!digitos.match(texto).hasMatch())
        throw ErroCli(QStringLiteral("Classificação inválida: %1 (até 24 dígitos)").arg(texto) + uso, SaidaUsoErrado);
    return texto;
}

}  // namespace

int comandoSaldoProduto(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO saldo-produto --produto N [--mes MMAAAA] [--tamanho T] [--deposito N]");
    // Zero stands for "not given" and is refused after the loop. The other values are real
    // defaults: deposit 1, an empty size and the current month by the local clock.
    int produto = 0;
    int deposito = 1;
    QString tamanho;
    QString anoMes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        // Every option here takes a value, so a word in last place is wrong whatever its name: in
        // "--produto 5 --mes" the loop stops at --mes.
        if (i + 1 >= linha.argumentos.size())
            throw ErroCli(QStringLiteral("Argumento inesperado para saldo-produto: %1").arg(arg) + uso, SaidaUsoErrado);
        const QString& valor = linha.argumentos.at(++i);
        if (arg == QLatin1String("--produto"))
            produto = inteiroDe(valor, uso);
        else if (arg == QLatin1String("--deposito"))
            deposito = inteiroDe(valor, uso);
        else if (arg == QLatin1String("--tamanho"))
            tamanho = valor;
        else if (arg == QLatin1String("--mes"))
            anoMes = anoMesDe(valor, uso);
        else
            throw ErroCli(QStringLiteral("Argumento inesperado para saldo-produto: %1").arg(arg) + uso, SaidaUsoErrado);
    }
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    if (produto <= 0)
        throw ErroCli(QStringLiteral("Informe o produto com --produto N.") + uso, SaidaUsoErrado);
    Tabela saldos;
    saldos.defineConexao(Sessao::global().conexao());
    saldos.defineNome(QStringLiteral("SLDPR"));
    try {
        saldos.abre();
        estoque::AtualizaSaldoProduto(anoMes, produto, tamanho, deposito, saldos);
        // The search both proves that the month's row exists and places the table on it, which the
        // campo calls below rely on. The values must follow the order of the table's key.
        if (!saldos.procuraChave({contexto().FilialAtual, anoMes, produto, tamanho, deposito}))
            throw ErroCli(QStringLiteral("O saldo do mês não foi gravado."), SaidaFalha);
    } catch (const ErroBanco& e) {
        throw ErroCli(QStringLiteral("Saldo não atualizado: ") + e.mensagem(), SaidaFalha);
    }
    saidaCli(QStringLiteral("Fisico: %1\nFisico2: %2\n")
                 .arg(formataNumero(saldos.campo(QStringLiteral("Fisico")).comoReal(), 4, true),
                      formataNumero(saldos.campo(QStringLiteral("Fisico2")).comoReal(), 4, true)));
    return SaidaSucesso;
}

int comandoCustoMedio(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO custo-medio --mes MMAAAA [--class-inicial D24] "
                                       "[--class-final D24] [--sim]");
    estoque::ParametrosCustoMedio p;
    bool sim = false;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        const bool comValor = i + 1 < linha.argumentos.size();
        if (arg == QLatin1String("--sim")) {
            sim = true;
        } else if (arg == QLatin1String("--mes") && comValor) {
            p.mesAno = linha.argumentos.at(++i);
            // Called only for its exception: the converted month is dropped and p.mesAno keeps the
            // text as typed.
            anoMesDe(p.mesAno, uso);
        } else if (arg == QLatin1String("--class-inicial") && comValor) {
            p.classInicial = classificacaoDe(linha.argumentos.at(++i), uso);
        } else if (arg == QLatin1String("--class-final") && comValor) {
            p.classFinal = classificacaoDe(linha.argumentos.at(++i), uso);
        } else {
            throw ErroCli(QStringLiteral("Argumento inesperado para custo-medio: %1").arg(arg) + uso, SaidaUsoErrado);
        }
    }
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    if (p.mesAno.isEmpty())
        throw ErroCli(QStringLiteral("Informe o mês com --mes MMAAAA.") + uso, SaidaUsoErrado);
    // The order matters: --sim answers without asking, and only then is a terminal required.
    // Without one the callback throws instead of returning false, so a script gets the hint about
    // --sim rather than a plain cancellation.
    p.confirma = [sim](const QString& pergunta) {
        if (sim)
            return true;
        if (!entradaEhTerminal())
            throw ErroCli(QStringLiteral("Sem terminal para confirmar a atualização: use --sim."), SaidaFalha);
        return confirmaCli(pergunta);
    };
    // No one waits at a command line for a product to be released: it is named and skipped.
    p.editaProduto = [](Tabela& produto) {
        // Only a locked record turns into false; any other error from edita leaves the callback as
        // an exception.
        try {
            produto.edita();
            return true;
        } catch (const ErroRegistroBloqueado&) {
            mensagemCli(QStringLiteral("Produto %1 em uso por outro usuário: não atualizado.")
                            .arg(produto.campo(QStringLiteral("Cod_Reduz")).comoInteiro()));
            return false;
        }
    };
    ProgressoCli progresso;
    p.andamentoProduto = [&](const QString& texto) { progresso.etapa(texto); };
    const estoque::AtualizacaoCustoMedio r = estoque::atualizaCustoMedio(*Sessao::global().conexao(), p);
    progresso.termina();
    using Fim = estoque::AtualizacaoCustoMedio::Fim;
    switch (r.fim) {
    case Fim::Feita:
        break;
    case Fim::Desistiu:
        throw ErroCli(QStringLiteral("Atualização cancelada."), SaidaFalha);
    case Fim::Interrompida:
        throw ErroCli(QStringLiteral("Atualização interrompida: %1 (%2 produtos atualizados antes).").arg(r.erro).arg(r.produtos),
                      SaidaFalha);
    default:
        // The month's message was already shown.
        return SaidaFalha;
    }
    mensagemCli(QStringLiteral("Custo médio atualizado: %1 produtos.").arg(r.produtos));
    // Skipped products make the command fail even though the others were updated, so a script can
    // tell that a product was left out.
    return r.pulados.isEmpty() ? SaidaSucesso : SaidaFalha;
}

int comandoBaixaEstoque(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO baixa-estoque --de DD/MM/AAAA --ate DD/MM/AAAA "
                                       "--historico-venda N --historico-baixa N --fornecedor N");
    const QStringList opcoes{QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--historico-venda"),
                             QStringLiteral("--historico-baixa"), QStringLiteral("--fornecedor")};
    const QHash<QString, QString> valores = leOpcoesCli(linha, opcoes, opcoes, uso);

    // Checked once the options have parsed but before their values are validated or any invoice is
    // handled.
    exigeOperacaoCli(linha, 101);
    // The fields are filled by position, so the order of opcoes is also the order of EntradaBaixa:
    // changing one list without the other would swap dates, histories or supplier.
    const estoque::EntradaBaixa entrada{valores.value(opcoes[0]), valores.value(opcoes[1]), valores.value(opcoes[2]),
                                        valores.value(opcoes[3]), valores.value(opcoes[4])};
    estoque::ParametrosBaixa p;
    // validaBaixa turns the typed texts into p and returns a value only on refusal; p goes on to
    // the write-off only when there is none.
    if (const auto recusa = estoque::validaBaixa(entrada, p))
        throw ErroCli(recusa->mensagem, SaidaFalha);
    ProgressoCli progresso;
    const estoque::ResultadoBaixa r =
        estoque::baixaMateriaPrima(*Sessao::global().conexao(), p, [&](qint64 feitas, qint64 total) {
            // A count of zero opens the progress step with its total, and later counts move it:
            // with three invoices, (0, 3) starts it and (1, 3) advances it to 1.
            if (feitas == 0)
                progresso.etapa(QStringLiteral("Notas"), total);
            else
                progresso.avanca(feitas);
        });
    progresso.termina();
    mensagemCli(QStringLiteral("Baixa concluída: %1 notas, %2 linhas.").arg(r.notas).arg(r.linhas));
    // Undone invoices don't stop the batch: the totals are reported first, then the number left
    // out, and the exit code becomes SaidaFalha even if just one was undone.
    if (r.desfeitas > 0) {
        mensagemCli(QStringLiteral("%1 notas não baixadas: a baixa anterior de cada uma ficou como estava.").arg(r.desfeitas));
        return SaidaFalha;
    }
    return SaidaSucesso;
}

}  // namespace zenta

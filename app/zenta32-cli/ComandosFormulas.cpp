/*
 * Runs the formula commands: printing one, recalculating it, costing a product or a formula in
 * reais, replacing a component and correcting formula costs. Parsing is shared, by codigoDaFormula
 * for the first two and by opcoesCusto for the two costings, and both refuse an empty target
 * before a table is opened. The costings then go through taxaDoCusto, which asks for the passwords
 * and settles the dollar rate. The commands that change data leave the writing to the formulas
 * layer and turn its ErroBanco into ErroCli with SaidaFalha.
 */
#include "ComandosFormulas.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "core/Contexto.h"
#include "core/Formato.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "formulas/CustoFormula.h"
#include "formulas/RecalculoFormula.h"
#include "formulas/SubstituicaoCusto.h"
#include "ProgressoCli.h"
#include "TerminalCli.h"
#include "SenhasCli.h"

namespace zenta {

namespace {

ErroCli usoErradoFormula(const QString& comando, const QString& texto)
{
    // arg() binds to the usage text alone, so a percent mark inside texto, which may quote what
    // the user typed, is left as it is.
    return ErroCli(texto + QStringLiteral("\nUso: zenta32-cli --empresa CODIGO [--filial N] %1 --formula CODIGO")
                               .arg(comando),
                   SaidaUsoErrado);
}

// Stray arguments are reported first, then a missing company, then a missing code. A code of
// blanks is trimmed to nothing and counts as missing; if --formula is repeated, the last one
// holds.
QString codigoDaFormula(const LinhaComando& linha)
{
    QString codigo;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        if (arg == QLatin1String("--formula") && i + 1 < linha.argumentos.size())
            codigo = linha.argumentos.at(++i).trimmed();
        else
            throw usoErradoFormula(linha.comando, QStringLiteral("Argumento inesperado para %1: %2").arg(linha.comando, arg));
    }
    if (linha.empresa.isEmpty())
        throw usoErradoFormula(linha.comando, QStringLiteral("Informe a empresa com --empresa CODIGO."));
    if (codigo.isEmpty())
        throw usoErradoFormula(linha.comando, QStringLiteral("Informe a fórmula com --formula CODIGO."));
    return codigo;
}

// Seeks the FORMULA record by branch and code, lists its fields and then the items that
// itensDaFormula reads for the same key. Everything is joined and written in one go, so a formula
// that is not found gives the error and no partial listing.
void imprimeFormula(int filial, const QString& codigo)
{
    const std::shared_ptr<Conexao> conexao = Sessao::global().conexao();
    Tabela formula;
    formula.defineConexao(conexao);
    formula.defineNome(QStringLiteral("FORMULA"));
    formula.abre();
    if (!formula.procuraChave({filial, codigo}))
        throw ErroCli(QStringLiteral("Fórmula %1 não encontrada na filial %2.").arg(codigo).arg(filial), SaidaFalha);
    auto texto = [&](const char* campo) { return formula.campo(QString::fromLatin1(campo)).comoTexto(); };
    QStringList linhas{QStringLiteral("Formula: ") + codigo,
                       QStringLiteral("Filial: ") + QString::number(filial),
                       QStringLiteral("Data: ") + formataData(formula.campo(QStringLiteral("DATACAD")).comoData()),
                       QStringLiteral("Cliente: ") + texto("Cod_Clifor"),
                       QStringLiteral("Produto: ") + texto("Cod_Reduz"),
                       QStringLiteral("Cor: ") + texto("COR"),
                       QStringLiteral("Resp.Técnico: ") + texto("CodResp"),
                       QStringLiteral("Tot.Itens: ") + texto("TotalItens"),
                       QStringLiteral("OrdComp\tComponente\tQUANTIDADE\tPercentual")};
    for (const ItemFormula& item : itensDaFormula(*conexao, filial, codigo))
        linhas << QStringLiteral("%1\t%2\t%3\t%4")
                      .arg(item.ordComp)
                      .arg(item.componente)
                      .arg(formataNumero(item.quantidade, 4, true), formataNumero(item.percentual, 2));
    // Read from the stored record, not added up from the items listed above.
    linhas << QStringLiteral("QtdTotal: ") + formataNumero(formula.campo(QStringLiteral("QtdTotal")).comoReal(), 4, true);
    saidaCli(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// What opcoesCusto read. dolar stays empty unless --dolar was given, and when filled it is above
// zero.
struct OpcoesCusto {
    QString alvo;  // product code or formula code
    std::optional<Moeda> dolar;
};

// One parser for both costings: opcaoAlvo is --produto or --formula, and also completes the usage
// line and the messages. The target stays text, so the product command has to turn it into a
// number itself.
OpcoesCusto opcoesCusto(const LinhaComando& linha, const QString& opcaoAlvo)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO [--filial N] %1 %2 X [--dolar TAXA]")
                            .arg(linha.comando, opcaoAlvo);
    OpcoesCusto o;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        if (arg == opcaoAlvo && i + 1 < linha.argumentos.size()) {
            o.alvo = linha.argumentos.at(++i).trimmed();
        } else if (arg == QLatin1String("--dolar") && i + 1 < linha.argumentos.size()) {
            // An empty optional means the text was no amount; it must be tested before the
            // comparison, which reads the value. A rate of "0" is refused too.
            o.dolar = Moeda::deTexto(linha.argumentos.at(++i));
            if (!o.dolar || *o.dolar <= Moeda())
                throw ErroCli(QStringLiteral("Taxa do dólar inválida: %1").arg(linha.argumentos.at(i)) + uso, SaidaUsoErrado);
        } else {
            throw ErroCli(QStringLiteral("Argumento inesperado para %1: %2").arg(linha.comando, arg) + uso, SaidaUsoErrado);
        }
    }
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    if (o.alvo.isEmpty())
        throw ErroCli(QStringLiteral("Informe %1.").arg(opcaoAlvo) + uso, SaidaUsoErrado);
    return o;
}

QString reais(Moeda valor, const char* formato = "%10.2n")
{
    return formata(QString::fromLatin1(formato), valor.comoReal()).trimmed();
}

// The rate as the window finds it, or the one typed ("Digitado"); the passwords the window asks.
TaxaDolar taxaDoCusto(const LinhaComando& linha, const OpcoesCusto& o, QString& dataMostrada)
{
    // Operation 107 comes before the rate is looked up. Operation 81 is asked once a rate was
    // found, whether or not --dolar was given.
    exigeOperacaoCli(linha, 107);
    // Looked up even when --dolar replaces it: without a registered rate the command stops.
    const auto achada = taxaDolar(*Sessao::global().conexao(), QDate::currentDate());
    if (!achada)
        throw ErroCli(QStringLiteral("Valor do dolar não cadastrado"), SaidaFalha);
    exigeOperacaoCli(linha, 81);
    if (o.dolar) {
        dataMostrada = QStringLiteral("Digitado");
        return {*o.dolar, {}};
    }
    dataMostrada = formataData(achada->data);
    return *achada;
}

QStringList linhasPrecos(const std::array<Moeda, 5>& precos)
{
    QStringList r;
    for (size_t i = 0; i < precos.size(); ++i)
        r << QStringLiteral("Preco %1: ").arg(i + 1) + reais(precos[i]);
    return r;
}

}  // namespace

// Prices one product: its LISTA6 cost, the dollar rate and the branch's factors go into
// custoProduto, which gives the cost in reais and the five prices. The code is checked as a number
// before taxaDoCusto, so a mistyped one asks for no password.
int comandoCustoProduto(const LinhaComando& linha)
{
    const OpcoesCusto o = opcoesCusto(linha, QStringLiteral("--produto"));
    bool ok = false;
    const int codigo = o.alvo.toInt(&ok);
    if (!ok)
        throw ErroCli(QStringLiteral("Código de produto inválido: %1").arg(o.alvo), SaidaUsoErrado);
    QString data;
    const TaxaDolar taxa = taxaDoCusto(linha, o, data);
    const int filial = contexto().FilialAtual;
    Tabela produto(QStringLiteral("ESTPROMA"));
    produto.abre();
    if (!produto.procuraChave({filial, codigo}))
        throw ErroCli(QStringLiteral("Produto %1 não encontrado na filial %2.").arg(codigo).arg(filial), SaidaFalha);
    const Moeda lista6 = produto.campo(QStringLiteral("LISTA6")).comoMoeda();
    const CustoEmReais c = custoProduto(lista6, taxa.valor, fatoresDaFilial(*Sessao::global().conexao(), filial));
    QStringList linhas{QStringLiteral("Custo: ") + reais(lista6), QStringLiteral("Dolar: ") + reais(taxa.valor, "%10.4n"),
                       QStringLiteral("Data Dolar: ") + data, QStringLiteral("Custo Reais: ") + reais(c.custoReais)};
    linhas << linhasPrecos(c.precos);
    saidaCli(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return SaidaSucesso;
}

// Costs a formula from its components, with the same rate and branch factors as the product
// costing. The FORMULA record is sought only to prove that it exists; the figures come from
// custoDaFormula.
int comandoCustoFormula(const LinhaComando& linha)
{
    const OpcoesCusto o = opcoesCusto(linha, QStringLiteral("--formula"));
    QString data;
    const TaxaDolar taxa = taxaDoCusto(linha, o, data);
    const int filial = contexto().FilialAtual;
    Conexao& conexao = *Sessao::global().conexao();
    Tabela formula(QStringLiteral("FORMULA"));
    formula.abre();
    if (!formula.procuraChave({filial, o.alvo}))
        throw ErroCli(QStringLiteral("Formula não cadastrada"), SaidaFalha);
    const CustoDaFormula c = custoDaFormula(conexao, filial, o.alvo, taxa.valor, fatoresDaFilial(conexao, filial));
    QStringList linhas{QStringLiteral("Perc\tProduto\tCusto\tValor")};
    for (const ItemCusto& item : c.itens)
        linhas << QStringLiteral("%1\t%2\t%3\t%4")
                      .arg(formataNumero(item.percentual, 2))
                      .arg(item.componente)
                      .arg(reais(item.custoDolar, "%10.2n"), reais(item.valor, "%10.2n"));
    linhas << QStringLiteral("Valor Total: ") + reais(c.valorTotal, "%12.2n")
           << QStringLiteral("Custo Reais: ") + reais(c.emReais.custoReais);
    linhas << linhasPrecos(c.emReais.precos);
    // Components with zero cost are warned about by number and do not stop the listing.
    for (int ord : c.zerados)
        mensagemCli(QStringLiteral("Custo zerado no componente numero: %1").arg(ord));
    saidaCli(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return SaidaSucesso;
}

int comandoFormula(const LinhaComando& linha)
{
    const QString codigo = codigoDaFormula(linha);
    imprimeFormula(contexto().FilialAtual, codigo);
    return SaidaSucesso;
}

// A false result stops the command before anything is printed. On success the formula is read
// again from the tables, so the listing shows what is stored, not values kept from the
// calculation.
int comandoRecalculaFormula(const LinhaComando& linha)
{
    const QString codigo = codigoDaFormula(linha);
    const int filial = contexto().FilialAtual;
    try {
        if (!recalculaFormula(Sessao::global().conexao(), filial, codigo))
            throw ErroCli(QStringLiteral("Recálculo não feito: há itens da fórmula em alteração em outra estação."),
                          SaidaFalha);
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    imprimeFormula(filial, codigo);
    return SaidaSucesso;
}

}  // namespace zenta

namespace zenta {

// Swaps one component for another once three gates are passed: valid options, no objection from
// motivoNaoSubstitui, and a confirmation, typed or given by --sim.
int comandoSubstituiComponente(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO substitui-componente --de X --para Y [--sim]");
    int origem = 0, destino = 0;
    bool sim = false;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        const bool comValor = i + 1 < linha.argumentos.size();
        if ((arg == QLatin1String("--de") || arg == QLatin1String("--para")) && comValor) {
            bool ok = false;
            const int codigo = linha.argumentos.at(++i).trimmed().toInt(&ok);
            if (!ok)
                throw ErroCli(QStringLiteral("Código inválido: %1").arg(linha.argumentos.at(i)) + uso, SaidaUsoErrado);
            (arg == QLatin1String("--de") ? origem : destino) = codigo;
        } else if (arg == QLatin1String("--sim")) {
            sim = true;
        } else {
            throw ErroCli(QStringLiteral("Argumento inesperado para substitui-componente: %1").arg(arg) + uso, SaidaUsoErrado);
        }
    }
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    Conexao& conexao = *Sessao::global().conexao();
    // The && spares the lookup for code 0, which stands for an option not given and is passed on
    // as not registered. An empty reason lets the swap go on. This comes before the confirmation,
    // so nobody confirms a swap that would be refused.
    const QString motivo = motivoNaoSubstitui(origem, destino, origem != 0 && produtoCadastrado(conexao, origem),
                                              destino != 0 && produtoCadastrado(conexao, destino));
    if (!motivo.isEmpty())
        throw ErroCli(motivo, SaidaFalha);
    // With --sim no question is asked. Without it a terminal is required, so scripts with
    // redirected input must pass --sim.
    if (!sim) {
        if (!entradaEhTerminal())
            throw ErroCli(QStringLiteral("Sem terminal para confirmar a substituição: use --sim."), SaidaFalha);
        if (!confirmaCli(QStringLiteral("Confirma a substituição dos componentes?")))
            throw ErroCli(QStringLiteral("Substituição cancelada."), SaidaFalha);
    }
    try {
        const qint64 itens = substituiComponente(conexao, origem, destino);
        mensagemCli(QStringLiteral("Componente %1 substituído por %2 em %3 itens de fórmula.").arg(origem).arg(destino).arg(itens));
    } catch (const ErroBanco& e) {
        // The text promises that nothing changed, so substituiComponente has to leave no partial
        // swap behind when it throws ErroBanco.
        throw ErroCli(QStringLiteral("Nada foi substituído: ") + e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

int comandoCorrigeCustoFormula(const LinhaComando& linha)
{
    if (!linha.argumentos.isEmpty())
        throw ErroCli(QStringLiteral("Argumento inesperado para corrige-custo-formula: %1").arg(linha.argumentos.constFirst()),
                      SaidaUsoErrado);
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO."), SaidaUsoErrado);
    ProgressoCli progresso;
    progresso.etapa(QStringLiteral("Corrigindo o custo das fórmulas"));
    CorrecaoCusto r;
    try {
        r = corrigeCustoFormulas(*Sessao::global().conexao(), contexto().FilialAtual, [&](qint64 feitas, qint64 total) {
            // The stage opens without a total, which is known only once the work calls back. The
            // first call, with feitas at 1, opens it again with the total; later calls just
            // advance.
            if (feitas == 1)
                progresso.etapa(QStringLiteral("Corrigindo o custo das fórmulas"), total);
            progresso.avanca(feitas);
        });
    } catch (const ErroBanco& e) {
        // Closed here as well as after the block, so the progress display has ended before the
        // error or the summary is written.
        progresso.termina();
        throw ErroCli(QStringLiteral("Nenhum custo foi alterado: ") + e.mensagem(), SaidaFalha);
    }
    progresso.termina();
    // These components were left out of the sums, so the cost of a formula that uses one lacks
    // that part.
    for (int componente : r.semProduto)
        mensagemCli(QStringLiteral("Componente %1 não cadastrado nos produtos da filial: não somado.").arg(componente));
    mensagemCli(QStringLiteral("Custo corrigido em %1 de %2 fórmulas.").arg(r.corrigidas).arg(r.formulas));
    return SaidaSucesso;
}

}  // namespace zenta

/*
 * Turns the options of three stock commands into a parameter struct, hands it to the estoque layer
 * and writes the answer as tab-separated text. Each command demands --empresa, takes the branch
 * from contexto(), parses its arguments and then queries over the session's connection. Malformed
 * options leave as ErroCli with SaidaUsoErrado, and ErroBanco raised in the query block becomes
 * ErroCli with SaidaFalha. The stock card and the balances are collected in full before they are
 * written, while the movement listing goes out row by row.
 */
#include "ComandosFicha.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "OpcoesCli.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "print/ErrosImpressao.h"
#include "stock/FichaEstoque.h"
#include "stock/SaldosPorProduto.h"
#include "stock/MovimentoProduto.h"

namespace zenta {

namespace {

const QString Uso = QStringLiteral(
    "\nUso: zenta32-cli --empresa CODIGO ficha-estoque --produto N --mes MMAAAA [--tamanho T] [--deposito-inicial N] "
    "[--deposito-final N] [--quant2] [--cor N]");

// Returns the error instead of throwing it, so the throw stays visible at the call and ends that
// branch there.
ErroCli usoErrado(const QString& texto)
{
    return ErroCli(texto + Uso, SaidaUsoErrado);
}

// Blanks around the number are dropped: " 12 " gives 12, while "12x", an empty text, "-1" and
// "3000000000", too large for an int, are refused. Zero passes here; the commands treat it as a
// product not given.
int inteiro(const QString& opcao, const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0)
        throw usoErrado(QStringLiteral("%1: número inválido: %2").arg(opcao, texto));
    return n;
}

QString celula(const QString& texto)
{
    return texto.trimmed();
}

// The format pads to twelve columns, and the trim takes the padding off so that the tab alone
// separates the cells.
QString valor4(Moeda v)
{
    return formata(QStringLiteral("%12.4f"), v.comoReal()).trimmed();
}

}  // namespace

// The variant is settled from the installation number before the options are read. It decides
// which filters are accepted, how many columns a row has, and whether open orders and prices
// follow the closing balance.
int comandoFichaEstoque(const LinhaComando& linha)
{
    if (linha.empresa.isEmpty())
        throw usoErrado(QStringLiteral("Informe a empresa com --empresa CODIGO."));
    const Contexto& ctx = contexto();
    estoque::ParametrosFicha p;
    p.filial = ctx.FilialAtual;
    p.modelo = ctx.ModeloNotaFiscal;
    // The variant the product registry opens for the installation.
    p.segundaVariante = instalacaoEntre(p.modelo, {51, 132, 142, 148, 167, 277});
    const QStringList& a = linha.argumentos;
    for (int i = 0; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        // An option that needs a value but stands last matches no branch and falls to the
        // unexpected-argument error, so the ++i below can't run past the list.
        const bool temValor = i + 1 < a.size();
        if (arg == QLatin1String("--produto") && temValor) {
            p.produto = inteiro(arg, a.at(++i));
        } else if (arg == QLatin1String("--mes") && temValor) {
            // Works on a copy, as the list is const and the error quotes the text as typed.
            // "03/2024" becomes "032024": month 3 from the first two digits, year 2024 from the
            // rest. "132024" fails on the month, and letters in the year make it 0, which fails as
            // well.
            p.mesAno = QString(a.at(++i)).remove(QLatin1Char('/'));
            const int mes = p.mesAno.left(2).toInt();
            if (p.mesAno.size() != 6 || mes < 1 || mes > 12 || p.mesAno.mid(2).toInt() < 1)
                throw usoErrado(QStringLiteral("Mês inválido: %1 (use MMAAAA ou MM/AAAA)").arg(a.at(i)));
        } else if (arg == QLatin1String("--tamanho") && temValor) {
            p.tamanho = a.at(++i);
        } else if (arg == QLatin1String("--deposito-inicial") && temValor) {
            p.depositoInicial = inteiro(arg, a.at(++i));
        } else if (arg == QLatin1String("--deposito-final") && temValor) {
            p.depositoFinal = inteiro(arg, a.at(++i));
        } else if (arg == QLatin1String("--quant2")) {
            p.quant2 = true;
        } else if (arg == QLatin1String("--cor") && temValor) {
            p.cor = inteiro(arg, a.at(++i));
        } else {
            throw usoErrado(QStringLiteral("Argumento inesperado para ficha-estoque: %1").arg(arg));
        }
    }
    if (p.produto == 0 || p.mesAno.isEmpty())
        throw usoErrado(QStringLiteral("Informe --produto N e --mes MMAAAA."));
    // Each variant has its own filters.
    if (p.segundaVariante && (a.contains(QStringLiteral("--quant2")) || a.contains(QStringLiteral("--deposito-inicial"))
                              || a.contains(QStringLiteral("--deposito-final"))))
        throw usoErrado(QStringLiteral("Esta instalação usa a ficha com cor e tamanho: use --cor e --tamanho."));
    // Looks for the option itself, since the number in p.cor alone does not tell whether it was
    // typed.
    if (!p.segundaVariante && a.contains(QStringLiteral("--cor")))
        throw usoErrado(QStringLiteral("Esta instalação usa a ficha com depósitos: --cor não se aplica."));

    try {
        estoque::FichaEstoque ficha(Sessao::global().conexao(), p);
        if (!ficha.inicia())
            return SaidaFalha;
        // The lines are held back until the end, so a database error on a later page leaves no
        // half-written card.
        QStringList linhas;
        linhas << QStringLiteral("Anterior\t%1\t%2").arg(valor4(ficha.valorAnterior()), valor4(ficha.quantidadeAnterior()));
        linhas << (p.segundaVariante ? QStringLiteral("Dia\tDocumento\tCliente\tHst\tQuantidade\tCusto Médio\tSaldo Físico")
                                     : QStringLiteral("Dia\tNota\tCliente / Fornecedor\tHst\tQuantidade\tCusto Medio\tSaldo "
                                                      "Fisico\tPreço Un."));
        // An empty page is the end mark. If the first one is empty, the opening, title and closing
        // lines appear with no rows between them.
        for (QList<estoque::LinhaFicha> pagina = ficha.proximaPagina(); !pagina.isEmpty(); pagina = ficha.proximaPagina())
            for (const estoque::LinhaFicha& l : std::as_const(pagina)) {
                // The order must match the titles above. These seven cells serve both variants;
                // the eighth, the unit price, has a title only when segundaVariante is off.
                // saldoFisico still has to be formatted, the others come as text.
                QStringList celulas{celula(l.dia), celula(l.nota), celula(l.cliente), celula(l.historico),
                                    celula(l.quantidade), celula(l.custoMedio), valor4(l.saldoFisico)};
                if (!p.segundaVariante)
                    celulas << celula(l.precoUnitario);
                linhas << celulas.join(QLatin1Char('\t'));
            }
        linhas << QStringLiteral("Final\t%1\t%2").arg(valor4(ficha.valorFinal()), valor4(ficha.quantidadeFinal()));
        if (!p.segundaVariante) {
            const estoque::FichaEstoque::Pedidos pedidos = ficha.pedidosEmAberto();
            linhas << QStringLiteral("Vales\t") + valor4(pedidos.vales) << QStringLiteral("Pedidos\t") + valor4(pedidos.pedidos)
                   << QStringLiteral("Compras\t") + valor4(pedidos.compras);
            // Model 113 names three of the five prices and leaves the last two titles blank. Both
            // lists need five entries, since the loop below indexes them from 0 to 4.
            const QStringList titulos = p.modelo == 113 ? QStringList{QStringLiteral("Pr.Custo"), QStringLiteral("% Aumento"),
                                                                      QStringLiteral("Pr.vda"), QString(), QString()}
                                                        : QStringList{QStringLiteral("Lista 1"), QStringLiteral("Lista 2"),
                                                                      QStringLiteral("Lista 3"), QStringLiteral("Lista 4"),
                                                                      QStringLiteral("Lista 5")};
            for (int i = 0; i < 5; ++i)
                if (!ficha.precos().at(i).isEmpty())
                    linhas << titulos.at(i) + QLatin1Char('\t') + ficha.precos().at(i).trimmed();
        }
        saidaCli(linhas.join(QLatin1Char('\n')));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

// Checks the all-stores option against the model and the user's level before querying, then lays
// each balance row out under titles built from the result itself.
int comandoSaldosProduto(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO saldos-produto --produto N --mes MMAAAA [--todas-lojas]");
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    const Contexto& ctx = contexto();
    estoque::PedidoSaldos p;
    p.filial = ctx.FilialAtual;
    p.modelo = ctx.ModeloNotaFiscal;
    p.empresaAtual = ctx.EmpresaAtual;
    const QStringList& a = linha.argumentos;
    for (int i = 0; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        if (arg == QLatin1String("--produto") && i + 1 < a.size()) {
            p.produto = inteiro(arg, a.at(++i));
        } else if (arg == QLatin1String("--mes") && i + 1 < a.size()) {
            // Drops the slash and puts it back, so "032024" and "03/2024" both reach the query as
            // "03/2024". The stock card above keeps the six digits without the slash.
            const QString mes = QString(a.at(++i)).remove(QLatin1Char('/'));
            if (mes.size() != 6)
                throw ErroCli(QStringLiteral("Mês inválido: %1 (use MMAAAA ou MM/AAAA)").arg(a.at(i)) + uso, SaidaUsoErrado);
            p.mesAno = mes.left(2) + QLatin1Char('/') + mes.mid(2);
        } else if (arg == QLatin1String("--todas-lojas")) {
            p.todasLojas = true;
        } else {
            throw ErroCli(QStringLiteral("Argumento inesperado para saldos-produto: %1").arg(arg) + uso, SaidaUsoErrado);
        }
    }
    if (p.produto == 0 || p.mesAno.isEmpty())
        throw ErroCli(QStringLiteral("Informe --produto N e --mes MMAAAA.") + uso, SaidaUsoErrado);
    // Only where the window offers the box; 51's needs a signed-on ADM or SUP user.
    if (p.todasLojas && (p.modelo == 51 || !estoque::ofereceTodasLojas(p.modelo, ctx.NivelUsuario)))
        throw ErroCli(QStringLiteral("\"Todas as Lojas\" não disponível nesta instalação."), SaidaFalha);
    try {
        const estoque::SaldosProduto r = estoque::consultaSaldos(*Sessao::global().conexao(), p);
        QStringList titulo{QStringLiteral("Cor"), QStringLiteral("Lj.")};
        // Each title brings a second column, Con, for the conditional balance. Two titles P and M
        // give seven columns: Cor, Lj., P, Con, M, Con, Nome Loja.
        for (const QString& t : r.titulos)
            titulo << t << QStringLiteral("Con");
        titulo << QStringLiteral("Nome Loja");
        QStringList linhas{titulo.join(QLatin1Char('\t'))};
        // An absent value becomes an empty cell, so the columns after it keep their place.
        const auto numero = [](const std::optional<Moeda>& v) { return v ? formataReal(v->comoReal()) : QString(); };
        for (const estoque::LinhaSaldos& l : r.linhas) {
            QStringList celulas{l.cor, QString::number(l.loja)};
            // Runs over the titles, not over the balances, so fisico and condicional must each
            // hold at least as many entries as there are titles.
            for (int k = 0; k < r.titulos.size(); ++k)
                celulas << numero(l.fisico[size_t(k)]) << numero(l.condicional[size_t(k)]);
            QString nome;
            // A store number not found in r.lojas leaves the name blank. If one were listed twice,
            // the later name would stand, as the search runs to the end.
            for (const estoque::Loja& loja : r.lojas)
                if (loja.numero == l.loja)
                    nome = loja.nome;
            celulas << nome;
            linhas << celulas.join(QLatin1Char('\t'));
        }
        // Written before r.falha is looked at: the caller gets the rows that were read and then
        // the error with its failure code.
        saidaCli(linhas.join(QLatin1Char('\n')));
        if (r.falha)
            throw ErroCli(*r.falha, SaidaFalha);
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

// Builds one SqlMovimento from the filters and uses it for the totals and the rows alike, so both
// rest on the same selection. With --saida the report is printed to that destination; without it
// the rows go out as tabbed text.
int comandoMovimentoProduto(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO movimento-produto [--de DD/MM/AAAA --ate DD/MM/AAAA] [--historicos L] "
        "[--produtos L] [--clientes L] [--marca T] [--referencia T] [--ref-fornecedor T] [--ordem CAMPO] [--saida ARQ|-]");
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    estoque::FiltroMovimento f;
    f.filial = contexto().FilialAtual;
    QString saida;
    const QStringList& a = linha.argumentos;
    // Rejects dates that do not exist as well as other layouts: 31/02/2024 and 2024-03-01 both
    // fail.
    const auto data = [&](const QString& texto) {
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ErroCli(QStringLiteral("Data inválida: %1 (use DD/MM/AAAA)").arg(texto) + uso, SaidaUsoErrado);
        return d;
    };
    for (int i = 0; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        // Every option of this command takes a value, so the value can be taken before the name is
        // recognised. A lone last argument is refused here, an unknown name in the closing else.
        if (i + 1 >= a.size())
            throw ErroCli(QStringLiteral("Argumento inesperado para movimento-produto: %1").arg(arg) + uso, SaidaUsoErrado);
        const QString v = a.at(++i);
        if (arg == QLatin1String("--de"))
            f.de = data(v);
        else if (arg == QLatin1String("--ate"))
            f.ate = data(v);
        else if (arg == QLatin1String("--historicos"))
            f.historicos = v;
        else if (arg == QLatin1String("--produtos"))
            f.produtos = v;
        else if (arg == QLatin1String("--clientes"))
            f.clientes = v;
        else if (arg == QLatin1String("--marca"))
            f.marca = v;
        else if (arg == QLatin1String("--referencia"))
            f.referencia = v;
        else if (arg == QLatin1String("--ref-fornecedor"))
            f.refFornecedor = v;
        else if (arg == QLatin1String("--saida"))
            saida = v;
        else if (arg == QLatin1String("--ordem")) {
            if (!estoque::ordenavel(v))
                throw ErroCli(QStringLiteral("Ordem inválida: %1").arg(v) + uso, SaidaUsoErrado);
            f.ordem = v;
        } else
            throw ErroCli(QStringLiteral("Argumento inesperado para movimento-produto: %1").arg(arg) + uso, SaidaUsoErrado);
    }
    try {
        const std::shared_ptr<Conexao> conexao = Sessao::global().conexao();
        Conexao& c = *conexao;
        const estoque::SqlMovimento sql = estoque::sqlMovimento(c, f);
        const estoque::TotaisMovimento totais = estoque::totaisMovimento(c, sql);
        if (!saida.isEmpty()) {
            // The report as "Listar" prints it; the totals the window shows beside it.
            saidaRelatorioCli(saida);
            estoque::imprimeMovimento(conexao, sql, estoque::colunasRelatorioMovimento());
            mensagemCli(estoque::textoQuantidade(totais.quantidade));
            mensagemCli(estoque::textoValor(totais.valor));
            return SaidaSucesso;
        }
        QStringList titulos;
        for (const estoque::ColunaMovimento& col : estoque::colunasMovimento())
            titulos << QString::fromUtf8(col.titulo);
        saidaCli(titulos.join(QLatin1Char('\t')));
        // Each row is written as it arrives, so an error midway comes after the titles and the
        // rows already out.
        estoque::percorreMovimento(conexao, sql, [](const QStringList& celulas) { saidaCli(celulas.join(QLatin1Char('\t'))); });
        saidaCli(estoque::textoQuantidade(totais.quantidade));
        saidaCli(estoque::textoValor(totais.valor));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    } catch (const ErroImpressao& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

}  // namespace zenta

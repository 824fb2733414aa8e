/*
 * Turns dollar costs into costs in reais and five sale prices, for a single product or for a whole
 * formula. The rate and the branch factors are read first and passed in as values; custoDaFormula
 * then prices each item, adds up the items and converts the total. Amounts are rounded to the cent
 * at each stage, so the order of the steps affects the result.
 */
#include "formulas/CustoFormula.h"

#include "data/Conexao.h"
#include "data/ConexaoEmprestada.h"
#include "data/Tabela.h"
#include "formulas/RecalculoFormula.h"

#include <cstdlib>

namespace zenta {

namespace {

const Moeda kAcrescimo = Moeda::deUnidades(10700);  // 1.07: the fixed 7 %
const Moeda kAdicionalFormula = Moeda::deUnidades(3000);  // 0.30

std::array<Moeda, 5> precos(Moeda custo, const FatoresCusto& fatores)
{
    std::array<Moeda, 5> r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = arredondaCentavos(fatores[i] * custo);
    return r;
}

}  // namespace

// Halves go away from zero: 12.3450 is 123450 units, leaves 50 of 100 and becomes 12.35, and
// -12.3450 becomes -12.35.
Moeda arredondaCentavos(Moeda valor)
{
    constexpr qint64 centavo = Moeda::Escala / 100;
    const qint64 u = valor.unidades();
    qint64 m = std::llabs(u);
    qint64 centavos = m / centavo;
    if (m % centavo >= centavo / 2)
        ++centavos;
    m = centavos * centavo;
    return Moeda::deUnidades(u < 0 ? -m : m);
}

std::optional<TaxaDolar> taxaDolar(Conexao& conexao, const QDate& dia)
{
    Tabela valores;
    valores.defineConexao(conexaoEmprestada(conexao));
    valores.defineNome(QStringLiteral("VALORES"));
    valores.defineFiltro(QStringLiteral("Cod_Moeda = 1"));
    valores.defineFiltrado(true);
    valores.abre();
    valores.desabilitaControles();
    if (valores.vazio())
        return std::nullopt;
    // Looks for the day itself or the next dated rate after it. The order of the key, currency and
    // then date, is what makes this work.
    valores.procuraMaisProxima({1, dia});
    // Nothing dated that day or later: the latest rate.
    if (valores.fim() || valores.campo(QStringLiteral("DATA")).comoData() < dia)
        valores.ultimo();
    return TaxaDolar{valores.campo(QStringLiteral("VALOR")).comoMoeda(), valores.campo(QStringLiteral("DATA")).comoData()};
}

FatoresCusto fatoresDaFilial(Conexao& conexao, int filial)
{
    FatoresCusto r{};
    Tabela pcpcfg;
    pcpcfg.defineConexao(conexaoEmprestada(conexao));
    pcpcfg.defineNome(QStringLiteral("PCPCFG"));
    pcpcfg.abre();
    // A branch without a row returns the factors as initialised.
    if (!pcpcfg.procuraChave({filial}))
        return r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = pcpcfg.campo(QStringLiteral("Fator%1").arg(i + 1)).comoMoeda();
    return r;
}

// A list price of 10.00 at a rate of 5.00 gives 53.50; the factors apply to that rounded cost.
CustoEmReais custoProduto(Moeda lista6, Moeda taxa, const FatoresCusto& fatores)
{
    CustoEmReais r;
    r.custoReais = arredondaCentavos(lista6 * taxa * kAcrescimo);
    r.precos = precos(r.custoReais, fatores);
    return r;
}

Moeda valorItem(Moeda custoDolar, double percentual)
{
    return arredondaCentavos(custoDolar * Moeda::deReal(percentual) / 100);
}

// The 0.30 is added after the 7 % and the rounding: 20.00 at 5.00 gives 107.00, then 107.30.
CustoEmReais custoFormula(Moeda valorTotal, Moeda taxa, const FatoresCusto& fatores)
{
    CustoEmReais r;
    r.custoReais = arredondaCentavos(valorTotal * taxa * kAcrescimo) + kAdicionalFormula;
    r.precos = precos(r.custoReais, fatores);
    return r;
}

CustoDaFormula custoDaFormula(Conexao& conexao, int filial, const QString& formula, Moeda taxa,
                              const FatoresCusto& fatores)
{
    CustoDaFormula r;
    Tabela produtos;
    produtos.defineConexao(conexaoEmprestada(conexao));
    produtos.defineNome(QStringLiteral("ESTPROMA"));
    produtos.defineCamposLidos(QStringLiteral("Filial;Cod_Reduz;LISTA6"));
    produtos.abre();
    produtos.desabilitaControles();
    for (const ItemFormula& item : itensDaFormula(conexao, filial, formula)) {
        ItemCusto c;
        c.ordComp = item.ordComp;
        c.componente = item.componente;
        c.percentual = item.percentual;
        if (produtos.procuraChave({filial, item.componente}))
            c.custoDolar = produtos.campo(QStringLiteral("LISTA6")).comoMoeda();
        c.valor = valorItem(c.custoDolar, c.percentual);
        // Rounding can also bring an item here: 4 % of 0.10 is 0.004, which becomes 0.00.
        if (c.valor.zero())
            r.zerados << c.ordComp;
        r.valorTotal += c.valor;
        r.itens << c;
    }
    r.emReais = custoFormula(r.valorTotal, taxa, fatores);
    return r;
}

}  // namespace zenta

#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace zenta {

class Conexao;

// What a product and a formula cost in local money and what they should sell for under the
// branch's five factors. Product costs are in currency 1 (the "dolar"): converted by the day's
// rate, plus 7 %, and 0.30 more for a formula. All amounts in the money type.

using FatoresCusto = std::array<Moeda, 5>;

// Rounded to cents, half away from zero (the system's rounding of amounts to 2 places).
Moeda arredondaCentavos(Moeda valor);

struct TaxaDolar {
    Moeda valor;
    QDate data;
};
// The rate of currency 1 dated the day, else the next one after it, else the latest one; nullopt
// when currency 1 has no rate at all ("Valor do dolar não cadastrado").
std::optional<TaxaDolar> taxaDolar(Conexao& conexao, const QDate& dia);

// The five factors of a branch (zero when the branch has no parameters row).
FatoresCusto fatoresDaFilial(Conexao& conexao, int filial);

struct CustoEmReais {
    Moeda custoReais;
    std::array<Moeda, 5> precos;  // one per factor
};
// A product: R2((Lista6 × rate) × 1.07); each price R2(factor × that).
CustoEmReais custoProduto(Moeda lista6, Moeda taxa, const FatoresCusto& fatores);

// An item's share of its component's cost: R2(CustoDolar × Percentual / 100).
Moeda valorItem(Moeda custoDolar, double percentual);

struct ItemCusto {
    int ordComp = 0;
    int componente = 0;
    double percentual = 0;
    Moeda custoDolar;  // the component's Lista6 (zero when it has none)
    Moeda valor;
};
struct CustoDaFormula {
    QVector<ItemCusto> itens;
    Moeda valorTotal;
    CustoEmReais emReais;  // custoReais is R2((total × rate) × 1.07) + 0.30
    // The items whose value came out zero, by OrdComp ("Custo zerado no componente numero: ").
    QVector<int> zerados;
};
// The formula's total from its items' values.
CustoEmReais custoFormula(Moeda valorTotal, Moeda taxa, const FatoresCusto& fatores);
// Reads a formula's items and its components' costs (the branch's products) and works it out.
CustoDaFormula custoDaFormula(Conexao& conexao, int filial, const QString& formula, Moeda taxa,
                              const FatoresCusto& fatores);

}  // namespace zenta

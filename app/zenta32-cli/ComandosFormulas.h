#pragma once
#include "LinhaComando.h"

namespace zenta {

// formula --formula CODIGO: the formula of the current branch, its items and QtdTotal.
int comandoFormula(const LinhaComando& linha);

// recalcula-formula --formula CODIGO: recomputes the items' shares and QtdTotal (the same logic
// as the registration window), then prints the formula.
int comandoRecalculaFormula(const LinhaComando& linha);

// custo-produto --produto N [--dolar TAXA]: the product's cost in local money and its prices.
int comandoCustoProduto(const LinhaComando& linha);

// custo-formula --formula CODIGO [--dolar TAXA]: the formula's items, total, cost and prices.
int comandoCustoFormula(const LinhaComando& linha);

// substitui-componente --de X --para Y [--sim]: replaces a component in every formula item.
int comandoSubstituiComponente(const LinhaComando& linha);

// corrige-custo-formula: recomputes UltimoCusto of every formula of the branch.
int comandoCorrigeCustoFormula(const LinhaComando& linha);

}  // namespace zenta

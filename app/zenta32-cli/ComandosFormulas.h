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

}  // namespace zenta

#pragma once
#include "LinhaComando.h"

namespace zenta {

// formula --formula CODIGO: the formula of the current branch, its items and QtdTotal.
int comandoFormula(const LinhaComando& linha);

// recalcula-formula --formula CODIGO: recomputes the items' shares and QtdTotal (the same logic
// as the registration window), then prints the formula.
int comandoRecalculaFormula(const LinhaComando& linha);

}  // namespace zenta

#pragma once
#include "LinhaComando.h"

namespace zenta {

// produto proximo-codigo | inclui | altera | exclui | info: the product registry's actions with
// its passwords (23, then 58 to save) and rules.
int comandoProduto(const LinhaComando& linha);

}  // namespace zenta

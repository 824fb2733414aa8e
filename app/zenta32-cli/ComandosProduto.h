#pragma once
#include "LinhaComando.h"

namespace zenta {

// produto proximo-codigo | inclui | altera | exclui | info: the product registry's actions with
// its passwords (23, then 58 to save) and rules.
int comandoProduto(const LinhaComando& linha);

// markup inclui | altera | exclui: the branch's markup models (password 23).
int comandoMarkup(const LinhaComando& linha);

}  // namespace zenta

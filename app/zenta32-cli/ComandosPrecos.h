#pragma once
#include "LinhaComando.h"

namespace zenta {

// precos altera --produto N CAMPO=VALOR ...: the purchase-price worksheet of a product, each field
// with its rule (installations 86, 132, 239, 277).
int comandoPrecos(const LinhaComando& linha);

// margem --numero 1..7 --fator VALOR: a margin factor and that margin of every price row.
int comandoMargem(const LinhaComando& linha);

}  // namespace zenta

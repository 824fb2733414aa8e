#pragma once
#include "LinhaComando.h"

namespace zenta {

// saldo-produto --produto N [--mes MMAAAA] [--tamanho T] [--deposito N]: the month's physical
// balance of a product, carried from the month before and the month's movements.
int comandoSaldoProduto(const LinhaComando& linha);

// custo-medio --mes MMAAAA [--class-inicial D24] [--class-final D24] [--sim]: the month's balances,
// line costs and average costs of the branch's products in a classification range.
int comandoCustoMedio(const LinhaComando& linha);

}  // namespace zenta

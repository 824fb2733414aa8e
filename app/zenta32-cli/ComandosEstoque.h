#pragma once
#include "LinhaComando.h"

namespace zenta {

// saldo-produto --produto N [--mes MMAAAA] [--tamanho T] [--deposito N]: the month's physical
// balance of a product, carried from the month before and the month's movements.
int comandoSaldoProduto(const LinhaComando& linha);

// custo-medio --mes MMAAAA [--class-inicial D24] [--class-final D24] [--sim]: the month's balances,
// line costs and average costs of the branch's products in a classification range.
int comandoCustoMedio(const LinhaComando& linha);

// baixa-estoque --de D --ate D --historico-venda N --historico-baixa N --fornecedor N: the raw
// materials of the period's sales written off stock, after operation 101's password.
int comandoBaixaEstoque(const LinhaComando& linha);

}  // namespace zenta

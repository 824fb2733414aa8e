#pragma once
#include "LinhaComando.h"

namespace zenta {

// ficha-estoque --produto N --mes MMAAAA ...: the stock card of a product's month as the window
// shows it, in the variant the product registry opens for the installation.
int comandoFichaEstoque(const LinhaComando& linha);

// saldos-produto --produto N --mes MMAAAA [--todas-lojas]: the balances per depot and size as
// "Consulta de Saldos por Produto" shows them.
int comandoSaldosProduto(const LinhaComando& linha);

// movimento-produto [filters]: the invoice lines of the product movement query and its totals.
int comandoMovimentoProduto(const LinhaComando& linha);

}  // namespace zenta

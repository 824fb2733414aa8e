#pragma once
#include "LinhaComando.h"

namespace zenta {

// imprime-formulas --inicial A --final B --saida ARQ: the formula sheets of the range (codes
// compared as text), password 107 when one of them is protected.
int comandoImprimeFormulas(const LinhaComando& linha);

// amostras --de D --ate D --data-dolar D --saida ARQ: the samples for company customers.
int comandoAmostras(const LinhaComando& linha);

// etiquetas --linha1 TEXTO --linha2 TEXTO --saida ARQ: one sheet of product labels.
int comandoEtiquetas(const LinhaComando& linha);

// ficha-seguranca --produto N [--formula CODIGO] --saida ARQ.pdf: the product's safety sheet.
int comandoFichaSeguranca(const LinhaComando& linha);

}  // namespace zenta

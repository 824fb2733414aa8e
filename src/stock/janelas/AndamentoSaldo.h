#pragma once
#include <QString>

#include <memory>

class QWidget;

namespace zenta {

class Tabela;

// The small "Andamento..." window of a product's monthly balance: dialog border, 300 × 32,
// centred on the screen; its caption follows the movement line being added.
std::unique_ptr<QWidget> criaJanelaAndamentoSaldo();

// AtualizaSaldoProduto as the windows run it: with the "Andamento..." window (not for
// installations 135, 144 and 167) and the interface kept alive between lines.
void atualizaSaldoProdutoComAndamento(const QString& periodoAnoMes, int codReduz, const QString& tamanho, int deposito,
                                      Tabela& saldos);

}  // namespace zenta

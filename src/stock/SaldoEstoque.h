#pragma once
#include "core/Moeda.h"

#include <QString>

#include <functional>

namespace zenta {

class Conexao;
class Tabela;

// The stock balance engine: monthly balances per product, size and depot kept in step with the
// movement lines, the lines' cost values and the products' moving average cost.
namespace estoque {

// What a long run shows: a caption per line or balance row, and a chance for the interface to
// repaint (at most every 50 ms inside a balance row).
struct Andamento {
    std::function<void(const QString&)> legenda;
    std::function<void()> eventos;
};

// "YYYYMM" of the month before; January gives December of the year before.
QString periodoAnterior(const QString& anoMes);

// The month's closing physical quantity of a product (one size, one depot): the month before's
// plus the entries, minus the exits. The month's row is created when missing; it is written
// through `saldos` (SLDPR of the caller), as one unit of work. Progress is not shown for
// installations 135, 144 and 167.
void AtualizaSaldoProduto(const QString& periodoAnoMes, int codReduz, const QString& tamanho, int deposito,
                          Tabela& saldos, const Andamento& andamento = {});

struct Recalculo {
    bool encerrado = false;  // the month is closed for the installation: nothing was done
    int saldos = 0;          // balance rows recomputed
    qint64 linhas = 0;       // movement lines walked
};

// Recomputes, for a month ("MMYYYY"), the existing balance rows of the products between the two
// codes, the cost value and average of each of their lines, and the products' average cost. Each
// product's month is one unit of work: a record another workstation holds ends the run with the
// products before saved and that one untouched. `produto`, when given, is the caller's product
// cursor (on `conexao`) already in edit on the one product recomputed: its CustoMedio is written
// through it.
Recalculo RecalculaSaldoCustoMedio(Conexao& conexao, const QString& periodoMesAno, int codInicial, int codFinal,
                                   Tabela* produto = nullptr, const Andamento& andamento = {});

// ((price / cost) − 1) × 100 to four decimals; 0 when either is 0.
Moeda PercentualMarkup(Moeda preco, Moeda custo);

}  // namespace estoque
}  // namespace zenta

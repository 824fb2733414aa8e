#pragma once
#include "core/Moeda.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;

// Replaces one component by another in every formula item of every branch, as one unit: an item
// another workstation holds stops the run and nothing is changed. Quantities and percentages stay;
// a formula already holding the destination keeps both items. Returns the items changed.
qint64 substituiComponente(Conexao& conexao, int origem, int destino);

// Why a substitution cannot run, in the window's order and words; empty when it can.
// Found: whether each code names a product (of any branch).
QString motivoNaoSubstitui(int origem, int destino, bool origemCadastrada, bool destinoCadastrado);
// Whether a product code exists in any branch, and its name (Nome1) when it does.
std::optional<QString> nomeProdutoCadastrado(Conexao& conexao, int codigo);
bool produtoCadastrado(Conexao& conexao, int codigo);

struct CorrecaoCusto {
    qint64 formulas = 0;       // of the branch, walked
    qint64 corrigidas = 0;     // whose UltimoCusto was written
    QList<int> semProduto;     // components not among the branch's products, once each
};
// Recomputes UltimoCusto of every formula of the branch from its components' last costs
// (QUANTIDADE × UltimoCust, each product to 4 decimals, summed exactly), as one unit. A formula
// totalling 0 keeps its value; a component missing from the branch's products adds nothing and
// is reported. `progresso` gets (formulas done, formulas of the branch).
CorrecaoCusto corrigeCustoFormulas(Conexao& conexao, int filial,
                                   const std::function<void(qint64, qint64)>& progresso = {});

}  // namespace zenta

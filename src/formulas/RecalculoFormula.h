#pragma once
#include "formulas/RateioFormula.h"

#include <QString>

#include <memory>
#include <optional>

namespace zenta {

class Conexao;

// The items of one formula of a branch, in key order (OrdComp).
struct ItemFormula {
    int ordComp = 0;
    int componente = 0;
    double quantidade = 0;
    double percentual = 0;
};
QVector<ItemFormula> itensDaFormula(Conexao& conexao, int filial, const QString& formula);

// Writes every item's Percentual from the quantities, as one unit of work: a failure leaves the
// old percentages. Each item is put into edit as the windows do (a record another user holds is
// asked about again); nullopt when the user gave up, and then nothing was written. Returns the
// new QtdTotal, which the caller stores with the formula.
std::optional<double> recalculaItensFormula(const std::shared_ptr<Conexao>& conexao, int filial,
                                            const QString& formula);

class Tabela;

// An item change and the shares it moves as one unit: the item posted (or deleted) and every
// share rewritten, or nothing at all. nullopt when the user gave up on an item another user
// holds; a failed post throws. Returns the new QtdTotal.
std::optional<double> gravaItemFormula(Tabela& itens, int filial, const QString& formula);
std::optional<double> excluiItemFormula(Tabela& itens, int filial, const QString& formula);

// The items and the formula's QtdTotal in one unit (the command line's recompute). Throws
// ErroBanco when the formula does not exist.
std::optional<double> recalculaFormula(const std::shared_ptr<Conexao>& conexao, int filial, const QString& formula);

}  // namespace zenta

#pragma once
#include <QVector>

namespace zenta {

// How a formula's total splits among its items: each item's share in percent, to 2 decimals, the
// items together making exactly 100.
struct RateioFormula {
    double total = 0;             // the formula's QtdTotal
    QVector<double> percentuais;  // one per item, in the items' order
};

// Each share is rounded on its own and what the rounding left over goes to the last item; when
// that would make the last item negative it goes to the item with the largest share instead.
// With every quantity 0 there is no share to give: every percentage is 0 and the total 0.
RateioFormula rateiaFormula(const QVector<double>& quantidades);

}  // namespace zenta

/*
 * Turns quantities into percentages that add up to 100 by settling the rounding difference on a
 * single item.
 */
#include "formulas/RateioFormula.h"

#include "services/Validacao.h"

#include <algorithm>

namespace zenta {

RateioFormula rateiaFormula(const QVector<double>& quantidades)
{
    RateioFormula r;
    for (double q : quantidades)
        r.total += q;
    r.percentuais.fill(0.0, quantidades.size());
    if (quantidades.isEmpty() || r.total == 0)
        return r;
    double soma = 0;
    for (int i = 0; i < quantidades.size(); ++i) {
        r.percentuais[i] = Arredonda(2, quantidades[i] / r.total * 100);
        soma += r.percentuais[i];
    }
    // Rounded again so that sums like 99.99000000000001 leave exactly one cent.
    const double resto = Arredonda(2, 100 - soma);
    if (resto == 0)
        return r;
    // Three equal quantities give 33.33 each, and the last becomes 33.34.
    qsizetype alvo = r.percentuais.size() - 1;
    // Six equal quantities followed by a 0 sum to 100.02; the last cannot absorb -0.02, so the
    // first 16.67 becomes 16.65.
    if (r.percentuais[alvo] + resto < 0)
        alvo = std::max_element(r.percentuais.cbegin(), r.percentuais.cend()) - r.percentuais.cbegin();
    r.percentuais[alvo] = Arredonda(2, r.percentuais[alvo] + resto);
    return r;
}

}  // namespace zenta

#pragma once
#include <QtGlobal>

#include <cmath>

namespace zenta::bench {

// What a side read, summed: both sides of a measure must agree, or the figures mean nothing.
struct Conferencia {
    qint64 linhas = 0;
    qint64 somaInteiros = 0;
    double somaValores = 0;
    qint64 lidos = 0;  // what a raw side read of the other columns, so the reads are really made

    bool confere(const Conferencia& o) const
    {
        return linhas == o.linhas && somaInteiros == o.somaInteiros
            && std::abs(somaValores - o.somaValores) <= 1e-6 * std::max(1.0, std::abs(somaValores));
    }
};

}  // namespace zenta::bench

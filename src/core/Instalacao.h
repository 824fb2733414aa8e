#pragma once
#include <algorithm>
#include <initializer_list>

namespace zenta {

// Installation rules compare the branch's ModeloNotaFiscal with fixed lists of numbers.
inline bool instalacaoEntre(int modelo, std::initializer_list<int> modelos)
{
    return std::find(modelos.begin(), modelos.end(), modelo) != modelos.end();
}

}  // namespace zenta

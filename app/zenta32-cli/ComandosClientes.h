#pragma once
#include "LinhaComando.h"

namespace zenta {

// cliente-faixas: the code ranges of the branch as the "Intervalo de Codigos" dialog shows them.
int comandoClienteFaixas(const LinhaComando& linha);

// confere-cgc TEXTO [--codigo N]: the CPF/CNPJ check of the registry's editor for row N.
int comandoConfereCgc(const LinhaComando& linha);

}  // namespace zenta

#pragma once
#include "LinhaComando.h"

namespace zenta {

// cliente-faixas: the code ranges of the branch as the "Intervalo de Codigos" dialog shows them.
int comandoClienteFaixas(const LinhaComando& linha);

// confere-cgc TEXTO [--codigo N]: the CPF/CNPJ check of the registry's editor for row N.
int comandoConfereCgc(const LinhaComando& linha);

// cliente-inclui, cliente-altera, cliente-exclui: the registry's include, alteration and delete
// with the window's checks and passwords.
int comandoClienteInclui(const LinhaComando& linha);
int comandoClienteAltera(const LinhaComando& linha);
int comandoClienteExclui(const LinhaComando& linha);

}  // namespace zenta

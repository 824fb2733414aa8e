#pragma once
#include "LinhaComando.h"

namespace zenta {

// consulta-cnpj CNPJ [--marcar] | --texto ARQ [--marcar]: the CNPJ look-up's boxes (or what
// "Marcar no Cliente" copies), from the installation's service or from a proof text.
int comandoConsultaCnpj(const LinhaComando& linha);
// sintegra UF: the state's registry page of the installation.
int comandoSintegra(const LinhaComando& linha);
// municipio --cidade T --uf UF: the municipality code of the company's tables.
int comandoMunicipio(const LinhaComando& linha);

}  // namespace zenta

#pragma once
#include "LinhaComando.h"

#include <optional>

namespace zenta {

// Binds the alias "Norvex" to the company whose store number (`Loja`) is `linha.empresa`, as the
// company window does: password check, company part of the current context, alias binding.
// The password is asked only when the company has one (senhaEmpresaCli). Throws ErroCli.
void ligaEmpresaCli(const LinhaComando& linha);

// Chooses the branch as the branch menu does (the first one when none is given, nothing when
// the company has none yet) and fills the branch part of the current context. Throws ErroCli.
void ligaFilialCli(std::optional<int> filial);

}  // namespace zenta

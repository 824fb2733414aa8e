#pragma once
#include <QString>

#include <optional>

namespace zenta {

// Binds the alias "Norvex" to the company whose store number (`Loja`) is `codigo`, as the
// company window does: password check, company part of the current context, alias binding.
// The password comes from the argument, else from $ZENTA32_SENHA_EMPRESA. Throws ErroCli.
void ligaEmpresaCli(const QString& codigo, const std::optional<QString>& senhaInformada);

// Chooses the branch as the branch menu does (the first one when none is given, nothing when
// the company has none yet) and fills the branch part of the current context. Throws ErroCli.
void ligaFilialCli(std::optional<int> filial);

}  // namespace zenta

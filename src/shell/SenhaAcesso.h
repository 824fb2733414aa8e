#pragma once

namespace zenta {

// The check of a numbered operation password. True when the operation may go on: the operation
// is not in "Acesso.db", has no password, or the user typed it (and, when the operation asks for
// it, identified themselves, which sets UsuarioAtual/NivelUsuario and writes a line in the
// month's operation log). LogTabela, LogRegistro and LogOperacao of the context are cleared on
// return, whatever the result.
bool PedeSenhaAcesso(int operacao);

}  // namespace zenta

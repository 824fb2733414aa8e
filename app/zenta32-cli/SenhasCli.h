#pragma once
#include "LinhaComando.h"

#include <QString>

namespace zenta {

// Passwords never come from the command's arguments, which every local user reads in `ps`: an
// environment variable, one line of standard input when the user chose it, or the terminal
// without echo. Each throws ErroCli (exit 1) saying how to give the password when none can.

// The company's: $ZENTA32_SENHA_EMPRESA, --senha-empresa-stdin, the terminal.
QString senhaEmpresaCli(const LinhaComando& linha, int loja);

// Operation N's: $ZENTA32_SENHA_OPERACAO_<N>, $ZENTA32_SENHA_OPERACAO, --senha-operacao-stdin
// (one line each time an operation asks), the terminal.
QString senhaOperacaoCli(const LinhaComando& linha, int operacao);

// The stored (hashed) password of operation N; empty when it has none.
QString senhaGravadaOperacaoCli(int operacao);

// The check the windows make before a protected operation: nothing to do when the operation has
// no password; otherwise it is read as above and a wrong one throws "Senha invalida".
void exigeOperacaoCli(const LinhaComando& linha, int operacao);

// A user's current password, before it is changed: the terminal, else the next line of standard
// input (the line before the new one).
QString senhaAtualUsuarioCli(const QString& codigo);

}  // namespace zenta

#pragma once
#include <QString>

namespace zenta {

// Questions asked on the terminal; without one the answers come from standard input.
bool entradaEhTerminal();

// One password: typed without echo on a terminal (asked twice), else one line of standard input.
// Throws ErroCli when nothing can be read or the two typings differ.
QString leSenhaCli(const QString& pergunta);

// Yes/No question on the terminal; anything but "s"/"sim" is No.
bool confirmaCli(const QString& pergunta);

}  // namespace zenta

#pragma once
#include <QString>

#include <optional>

namespace zenta {

// Questions asked on the terminal; without one the answers come from standard input.
bool entradaEhTerminal();

// One password: typed without echo on a terminal (asked twice), else one line of standard input.
// Throws ErroCli when nothing can be read or the two typings differ.
QString leSenhaCli(const QString& pergunta);

// A question on stderr, the answer typed on the same line.
void perguntaCli(const QString& texto);

// One line of standard input, without its line end; nothing at its end.
std::optional<QString> leLinhaEntradaCli();

// A password typed once without echo; nothing when the terminal closes first.
std::optional<QString> leSenhaUmaVezCli(const QString& pergunta);

// Yes/No question on the terminal; anything but "s"/"sim" is No.
bool confirmaCli(const QString& pergunta);

// A delete's question: yes with --sim, else asked on the terminal (line breaks of the system's
// messages kept); without a terminal the command fails and says to use --sim.
bool confirmaExclusaoCli(bool sim, const QString& pergunta);

}  // namespace zenta

#pragma once

namespace zenta {

// Registers the shell's own windows (company window, branch menu, main menu, password dialogs)
// in the window catalogue. Safe to call more than once.
void registraJanelasShell();

}  // namespace zenta

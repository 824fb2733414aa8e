#pragma once
#include <QString>

class QWidget;

namespace zenta {

// Copies the record named by `camposChave` / `valoresChave` (pieces separated by "|", the
// table's first fields in order) from the current company into `nomeTabela` of another company
// of the installation. The destination is chosen in the multi-selection look-up over the company
// list and remembered for the run: `esquecer` drops the remembered one first, `perguntar` shows
// the look-up even when one is remembered. `janela` is the window the look-up belongs to.
void ClonarRegistroParaOutraEmpresa(QWidget* janela, const QString& camposChave, const QString& valoresChave,
                                    const QString& nomeTabela, bool esquecer, bool perguntar);

}  // namespace zenta

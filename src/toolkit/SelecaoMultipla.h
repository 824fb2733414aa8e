#pragma once
#include <QString>

class QLineEdit;

namespace zenta {

// The multi-selection look-up over a small query of a table. The query projects the key as
// Codigo and the description as Descricao; `condicao` (" Where ...") and `ordem` (" Order by ...")
// may be empty; `campoCodigo` and `campoDescricao` are the table's own columns searched for
// "Codigo" and "Descricao"; `campoResultado` identifies a row (always "Codigo"). The codes already
// in `alvo` are preselected; on confirmation `alvo` receives the selected codes, each between
// `aspas`, separated by ","; on cancel it is left as it was. At most `maximo` rows are selected.
// True when the user confirmed.
bool AbreSelecaoMultipla(const QString& banco, const QString& select, const QString& condicao,
                         const QString& ordem, const QString& campoCodigo, const QString& campoDescricao,
                         const QString& campoResultado, const QString& aspas, QLineEdit* alvo, int maximo);

}  // namespace zenta

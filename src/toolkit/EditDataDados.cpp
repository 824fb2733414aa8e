/*
 * Gives EditDados a two-two-four digit mask, with blanks shown as underscores.
 */
#include "toolkit/EditDataDados.h"

namespace zenta {

EditDataDados::EditDataDados(QWidget* pai) : EditDados(pai)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

}  // namespace zenta

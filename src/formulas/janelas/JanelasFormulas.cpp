#include "formulas/janelas/JanelasFormulas.h"

#include "formulas/janelas/RegistrosFormula.h"
#include "formulas/janelas/TfoCadFormula.h"
#include "shell/CatalogoJanelas.h"

namespace zenta {

void registraJanelasFormulas()
{
    registraJanelasRegistrosFormula();
    catalogoJanelas::registra(QStringLiteral("TfoCadFormula"), [] { return new TfoCadFormula; });
}

}  // namespace zenta

#include "formulas/janelas/JanelasFormulas.h"

#include "formulas/janelas/RegistrosFormula.h"
#include "formulas/janelas/TfoCadFormula.h"
#include "formulas/janelas/TfoConsCusto.h"
#include "formulas/janelas/TfoCorrigeCustoFormula.h"
#include "formulas/janelas/TfoMovOrdemServico.h"
#include "formulas/janelas/TfoSubstComponentes.h"
#include "shell/CatalogoJanelas.h"

namespace zenta {

void registraJanelasFormulas()
{
    registraJanelasRegistrosFormula();
    catalogoJanelas::registra(QStringLiteral("TfoCadFormula"), [] { return new TfoCadFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoConsCusto"), [] { return new TfoConsCusto; });
    catalogoJanelas::registra(QStringLiteral("TfoSubstComponentes"), [] { return new TfoSubstComponentes; });
    catalogoJanelas::registra(QStringLiteral("TfoCorrigeCustoFormula"), [] { return new TfoCorrigeCustoFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoMovOrdemServico"), [] { return new TfoMovOrdemServico; });
}

}  // namespace zenta

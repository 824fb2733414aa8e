/*
 * Connects window class names to factory lambdas in the window catalogue. Registering a name
 * builds nothing: each lambda creates its window, without a parent, only when it is called. The
 * support registries come in first through their own function, then the windows named below.
 */
#include "formulas/janelas/JanelasFormulas.h"

#include "formulas/janelas/RegistrosFormula.h"
#include "formulas/janelas/TfoCadFormula.h"
#include "formulas/janelas/TfoConsCusto.h"
#include "formulas/janelas/TfoConsFormula.h"
#include "formulas/janelas/TfoCorrigeCustoFormula.h"
#include "formulas/janelas/TfoFichaSeguranca.h"
#include "formulas/janelas/TfoMovOrdemServico.h"
#include "formulas/janelas/TfoRelAmostraparacias.h"
#include "formulas/janelas/TfoRelEtiquetas.h"
#include "formulas/janelas/TfoRelFormula.h"
#include "formulas/janelas/TfoRelRotuloFormula.h"
#include "formulas/janelas/TfoSubstComponentes.h"
#include "shell/CatalogoJanelas.h"

namespace zenta {

void registraJanelasFormulas()
{
    // A repeated call of this function does nothing, because it keeps a flag. The registrations
    // below have no such flag and are passed to the catalogue again on each call.
    registraJanelasRegistrosFormula();
    // The string is the key of the registration and is written by hand beside the class, so
    // renaming a class does not change its key.
    catalogoJanelas::registra(QStringLiteral("TfoCadFormula"), [] { return new TfoCadFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoConsCusto"), [] { return new TfoConsCusto; });
    catalogoJanelas::registra(QStringLiteral("TfoSubstComponentes"), [] { return new TfoSubstComponentes; });
    catalogoJanelas::registra(QStringLiteral("TfoCorrigeCustoFormula"), [] { return new TfoCorrigeCustoFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoMovOrdemServico"), [] { return new TfoMovOrdemServico; });
    catalogoJanelas::registra(QStringLiteral("TfoRelFormula"), [] { return new TfoRelFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoConsFormula"), [] { return new TfoConsFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoRelRotuloFormula"), [] { return new TfoRelRotuloFormula; });
    catalogoJanelas::registra(QStringLiteral("TfoRelEtiquetas"), [] { return new TfoRelEtiquetas; });
    catalogoJanelas::registra(QStringLiteral("TfoFichaSeguranca"), [] { return new TfoFichaSeguranca; });
    catalogoJanelas::registra(QStringLiteral("TfoRelAmostraparacias"), [] { return new TfoRelAmostraparacias; });
}

}  // namespace zenta

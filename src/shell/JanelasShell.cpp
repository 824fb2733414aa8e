/*
 * Supplies the window catalogue with factories for the shell's windows. No window is built here;
 * that waits until the catalogue is asked for one.
 */
#include "shell/JanelasShell.h"

#include "shell/CatalogoJanelas.h"
#include "shell/TFormSenha.h"
#include "shell/TMenuFilial.h"
#include "shell/TMenuPcp.h"
#include "shell/TfoMenuEmpresa.h"
#include "shell/TfoSenhaEmpresa.h"

namespace zenta {

void registraJanelasShell()
{
    static bool feito = false;
    if (feito)
        return;
    // Later calls return early, so a factory registered afterwards under one of these names is not
    // overwritten.
    feito = true;
    catalogoJanelas::registra(QStringLiteral("TfoMenuEmpresa"), [] { return new TfoMenuEmpresa; });
    catalogoJanelas::registra(QStringLiteral("TMenuFilial"), [] { return new TMenuFilial; });
    catalogoJanelas::registra(QStringLiteral("TMenuPcp"), [] { return new TMenuPcp; });
    catalogoJanelas::registra(QStringLiteral("TFormSenha"), [] { return new TFormSenha; });
    catalogoJanelas::registra(QStringLiteral("TfoSenhaEmpresa"), [] { return new TfoSenhaEmpresa; });
}

}  // namespace zenta

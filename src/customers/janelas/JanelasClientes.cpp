/*
 * Gives the window catalogue one factory per window, filed under the window's class name. The name
 * is the key by which other code asks for the window, as the registry does with
 * "TfoPesquisaCliFor", so it must match exactly. A factory builds its window without a parent, and
 * only when it is called, so registering creates nothing.
 */
#include "customers/janelas/JanelasClientes.h"

#include "customers/janelas/TFoCadastroCliFor.h"
#include "customers/janelas/TLimiteCodigo.h"
#include "customers/janelas/TfoInfCadastrais.h"
#include "customers/janelas/TfoPesquisaCliFor.h"
#include "customers/janelas/TFoRelCadCliFor.h"
#include "customers/janelas/TfoRelClientesPorCidade.h"
#include "shell/CatalogoJanelas.h"

namespace zenta {

void registraJanelasClientes()
{
    catalogoJanelas::registra(QStringLiteral("TLimiteCodigo"), [] { return new TLimiteCodigo; });
    catalogoJanelas::registra(QStringLiteral("TFoCadastroCliFor"), [] { return new TFoCadastroCliFor; });
    catalogoJanelas::registra(QStringLiteral("TfoInfCadastrais"), [] { return new TfoInfCadastrais; });
    catalogoJanelas::registra(QStringLiteral("TfoPesquisaCliFor"), [] { return new TfoPesquisaCliFor; });
    catalogoJanelas::registra(QStringLiteral("TfoPesqAvancadaClifor"), [] { return new TfoPesqAvancadaClifor; });
    catalogoJanelas::registra(QStringLiteral("TFoRelCadCliFor"), [] { return new TFoRelCadCliFor; });
    catalogoJanelas::registra(QStringLiteral("TfoRelClientesPorCidade"), [] { return new TfoRelClientesPorCidade; });
}

}  // namespace zenta

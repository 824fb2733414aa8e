/*
 * Registers a creator function for each of the registry's two windows under its class name, so the
 * catalogue builds a window from its name.
 */
#include "products/janelas/JanelasProdutos.h"

#include "products/janelas/TFoCadProduto.h"
#include "products/janelas/TfoPesqAvancadaProdutos.h"
#include "shell/CatalogoJanelas.h"

namespace zenta {

void registraJanelasProdutos()
{
    catalogoJanelas::registra(QStringLiteral("TFoCadProduto"), [] { return new TFoCadProduto; });
    catalogoJanelas::registra(QStringLiteral("TfoPesqAvancadaProdutos"), [] { return new TfoPesqAvancadaProdutos; });
}

}  // namespace zenta

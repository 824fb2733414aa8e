#include "products/janelas/JanelasProdutos.h"

#include "products/janelas/TFoCadProduto.h"
#include "shell/CatalogoJanelas.h"

namespace zenta {

void registraJanelasProdutos()
{
    catalogoJanelas::registra(QStringLiteral("TFoCadProduto"), [] { return new TFoCadProduto; });
}

}  // namespace zenta

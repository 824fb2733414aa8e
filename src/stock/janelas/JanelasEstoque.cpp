#include "stock/janelas/JanelasEstoque.h"

#include "shell/CatalogoJanelas.h"
#include "stock/janelas/TfoAtuCustoMedio.h"
#include "stock/janelas/TfoBaixaEstoqueMatPrima.h"

namespace zenta {

void registraJanelasEstoque()
{
    catalogoJanelas::registra(QStringLiteral("TfoAtuCustoMedio"), [] { return new TfoAtuCustoMedio; });
    catalogoJanelas::registra(QStringLiteral("TfoBaixaEstoqueMatPrima"), [] { return new TfoBaixaEstoqueMatPrima; });
}

}  // namespace zenta

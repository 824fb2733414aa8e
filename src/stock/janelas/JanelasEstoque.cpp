#include "stock/janelas/JanelasEstoque.h"

#include "shell/CatalogoJanelas.h"
#include "stock/janelas/TfoAtuCustoMedio.h"

namespace zenta {

void registraJanelasEstoque()
{
    catalogoJanelas::registra(QStringLiteral("TfoAtuCustoMedio"), [] { return new TfoAtuCustoMedio; });
}

}  // namespace zenta

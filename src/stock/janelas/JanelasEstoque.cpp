/*
 * Links each stock window's name to a function that creates it, so the catalogue can open a window
 * by text without knowing its class.
 */
#include "stock/janelas/JanelasEstoque.h"

#include "shell/CatalogoJanelas.h"
#include "stock/janelas/TfoAtuCustoMedio.h"
#include "stock/janelas/TfoBaixaEstoqueMatPrima.h"
#include "stock/janelas/TFoFichadeEstoque.h"
#include "stock/janelas/TfoConsSaldosPorProduto.h"
#include "stock/janelas/TfoConsultaMovProduto.h"

namespace zenta {

void registraJanelasEstoque()
{
    // The name must match the text used to ask for the window. Nothing is built here: the window
    // is created, without a parent, when the function is called.
    catalogoJanelas::registra(QStringLiteral("TfoAtuCustoMedio"), [] { return new TfoAtuCustoMedio; });
    catalogoJanelas::registra(QStringLiteral("TfoBaixaEstoqueMatPrima"), [] { return new TfoBaixaEstoqueMatPrima; });
    catalogoJanelas::registra(QStringLiteral("TFoFichadeEstoque"), [] { return new TFoFichadeEstoque; });
    catalogoJanelas::registra(QStringLiteral("TfoConsFichaEstoque2"), [] { return new TfoConsFichaEstoque2; });
    catalogoJanelas::registra(QStringLiteral("TfoConsSaldosPorProduto"), [] { return new TfoConsSaldosPorProduto; });
    catalogoJanelas::registra(QStringLiteral("TfoConsultaMovProduto"), [] { return new TfoConsultaMovProduto; });
}

}  // namespace zenta

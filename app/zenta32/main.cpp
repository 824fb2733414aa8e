/*
 * Starts the desktop program: the application object comes first, then the printing windows and
 * each module's windows are put in place, and Inicializacao::executa runs last and gives the exit
 * code.
 */
#include "formulas/janelas/JanelasFormulas.h"
#include "print/janelas/ImpressoraQt.h"
#include "customers/janelas/JanelasClientes.h"
#include "products/janelas/JanelasProdutos.h"
#include "shell/Inicializacao.h"
#include "stock/janelas/JanelasEstoque.h"
#include "toolkit/AplicacaoZenta.h"

int main(int argc, char* argv[])
{
    zenta::AplicacaoZenta aplicacao(argc, argv);
    zenta::instalaJanelasImpressao();
    zenta::registraJanelasFormulas();
    zenta::registraJanelasEstoque();
    zenta::registraJanelasProdutos();
    zenta::registraJanelasClientes();
    return zenta::Inicializacao::executa(aplicacao);
}

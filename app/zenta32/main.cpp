#include "formulas/janelas/JanelasFormulas.h"
#include "print/janelas/ImpressoraQt.h"
#include "shell/Inicializacao.h"
#include "stock/janelas/JanelasEstoque.h"
#include "toolkit/AplicacaoZenta.h"

int main(int argc, char* argv[])
{
    zenta::AplicacaoZenta aplicacao(argc, argv);
    zenta::instalaJanelasImpressao();
    zenta::registraJanelasFormulas();
    zenta::registraJanelasEstoque();
    return zenta::Inicializacao::executa(aplicacao);
}

#include "formulas/janelas/JanelasFormulas.h"
#include "print/janelas/ImpressoraQt.h"
#include "shell/Inicializacao.h"
#include "toolkit/AplicacaoZenta.h"

int main(int argc, char* argv[])
{
    zenta::AplicacaoZenta aplicacao(argc, argv);
    zenta::instalaJanelasImpressao();
    zenta::registraJanelasFormulas();
    return zenta::Inicializacao::executa(aplicacao);
}

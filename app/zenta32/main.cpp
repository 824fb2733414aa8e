#include "shell/AplicacaoZenta.h"
#include "shell/Inicializacao.h"

int main(int argc, char* argv[])
{
    zenta::AplicacaoZenta aplicacao(argc, argv);
    return zenta::Inicializacao::executa(aplicacao);
}

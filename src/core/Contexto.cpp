/*
 * Hands out the one shared Contexto, built on first use, and resets it.
 */
#include "core/Contexto.h"

namespace zenta {

void Contexto::limpa()
{
    *this = Contexto();
}

void Contexto::limpaListaEmpresas()
{
    ListaEmpresas.fill(EntradaEmpresa());
}

Contexto& contexto()
{
    static Contexto unico;
    return unico;
}

}  // namespace zenta

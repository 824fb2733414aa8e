/*
 * Hands each warning to the single installed route or, while there is none, prints it to standard
 * error, preceded by its title if it has one.
 */
#include "services/Avisos.h"

#include <cstdio>

namespace zenta {

namespace {

RotaAvisos& rota()
{
    static RotaAvisos r;
    return r;
}

}  // namespace

void defineRotaAvisos(RotaAvisos nova)
{
    rota() = std::move(nova);
}

void avisa(const Aviso& aviso)
{
    if (rota()) {
        rota()(aviso);
        return;
    }
    const QString linha = aviso.titulo.isEmpty() ? aviso.texto : aviso.titulo + QStringLiteral(": ") + aviso.texto;
    std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
}

}  // namespace zenta

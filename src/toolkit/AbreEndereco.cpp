/*
 * Sends an address to the opener set through defineAbridorEnderecos, or to QDesktopServices while
 * that function is empty.
 */
#include "toolkit/AbreEndereco.h"

#include <QDesktopServices>

namespace zenta {

namespace {
AbridorEnderecos& abridor()
{
    static AbridorEnderecos a;
    return a;
}
}  // namespace

void defineAbridorEnderecos(AbridorEnderecos a)
{
    abridor() = std::move(a);
}

void abreEndereco(const QUrl& endereco)
{
    if (abridor())
        abridor()(endereco);
    else
        QDesktopServices::openUrl(endereco);
}

}  // namespace zenta

/*
 * Holds the program's single set of date and time conventions, lent out read-only, and resets it
 * together with Qt's default locale.
 */
#include "core/ConfiguracaoRegional.h"

#include <QLocale>

namespace zenta {

namespace {
ConfiguracaoRegional& atual()
{
    static ConfiguracaoRegional c;
    return c;
}
}  // namespace

const ConfiguracaoRegional& configuracaoRegional()
{
    return atual();
}

void AjustaConfiguracaoRegional()
{
    atual() = ConfiguracaoRegional();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

}  // namespace zenta

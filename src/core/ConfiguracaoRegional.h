#pragma once
#include <QChar>
#include <QString>

namespace zenta {

// The date and time conventions the program works with. They are the program's own: nothing is
// written to the operating system or the user's desktop settings.
struct ConfiguracaoRegional {
    QString dataCurta = QStringLiteral("dd/MM/yyyy");
    QString hora = QStringLiteral("HH:mm:ss");
    QChar separadorData = QLatin1Char('/');
    QChar separadorHora = QLatin1Char(':');
};

const ConfiguracaoRegional& configuracaoRegional();

// Back to the Brazilian conventions, whatever changed them; also the default locale of the
// program, so Qt's own controls show dates and numbers the same way.
void AjustaConfiguracaoRegional();

}  // namespace zenta

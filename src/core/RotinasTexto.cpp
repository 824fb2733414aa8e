#include "core/RotinasTexto.h"

namespace zenta {

QStringList SeparaTexto(const QString& texto, const QString& separador, bool manterVazioFinal)
{
    QStringList pecas;
    QString resto = texto;
    // An empty separator would never consume the text: it is all one piece.
    if (!separador.isEmpty()) {
        for (qsizetype pos = resto.indexOf(separador); pos >= 0; pos = resto.indexOf(separador)) {
            pecas << resto.left(pos);
            resto.remove(0, pos + separador.size());
        }
    }
    if (!resto.isEmpty() || manterVazioFinal)
        pecas << resto;
    return pecas;
}

QString FormataDataSql(const QString& data)
{
    return QString(data).replace(QLatin1Char('/'), QLatin1Char('.'));
}

}  // namespace zenta

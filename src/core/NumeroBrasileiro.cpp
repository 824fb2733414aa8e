#include "core/NumeroBrasileiro.h"

#include <charconv>
#include <string>

namespace zenta {

std::optional<NumeroBrasileiro> analisaNumeroBrasileiro(const QString& texto)
{
    const QString t = texto.trimmed();
    NumeroBrasileiro n;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        n.negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    int grupo = -1;  // digits since the last thousands dot; -1 before any dot
    for (; i < t.size() && t[i] != QLatin1Char(','); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) {
            // The first group holds one to three digits, every later one exactly three.
            if (n.inteiros.isEmpty() || (grupo < 0 && n.inteiros.size() > 3) || (grupo >= 0 && grupo != 3))
                return std::nullopt;
            grupo = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            n.inteiros += c;
            if (grupo >= 0)
                ++grupo;
        } else {
            return std::nullopt;
        }
    }
    if (grupo >= 0 && grupo != 3)
        return std::nullopt;
    if (i < t.size()) {  // the comma
        for (++i; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            n.decimais += c;
        }
    }
    if (n.inteiros.isEmpty() && n.decimais.isEmpty())
        return std::nullopt;
    return n;
}

double leNumero(const QString& texto, bool* ok)
{
    const auto n = analisaNumeroBrasileiro(texto);
    if (ok)
        *ok = n.has_value();
    if (!n)
        return 0.0;
    // The C reading, whatever the process locale says a decimal point is.
    const std::string c = (n->inteiros.isEmpty() ? QStringLiteral("0") : n->inteiros).toStdString()
        + (n->decimais.isEmpty() ? std::string() : "." + n->decimais.toStdString());
    double v = 0;
    std::from_chars(c.data(), c.data() + c.size(), v);
    return n->negativo ? -v : v;
}

}  // namespace zenta

#pragma once
#include <QLineEdit>

namespace zenta {

// A masked edit's text as the user sees it, blanks as spaces: "  /  /    " for an empty date
// (what the conversion's message quotes).
inline QString textoMascara(const QLineEdit* edit)
{
    return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

// A masked date edit ("99/99/0000" with '_' for blanks).
inline void mascaraData(QLineEdit* edit)
{
    edit->setInputMask(QStringLiteral("99/99/0000;_"));
}

}  // namespace zenta

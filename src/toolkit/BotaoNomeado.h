#pragma once
#include <QPushButton>

namespace zenta {

// A button of a window's bar, found by its name in tests and layouts; Enter never presses it for
// the window.
inline QPushButton* botao(QWidget* pai, const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

}  // namespace zenta

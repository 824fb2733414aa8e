/*
 * Shows a small window whose title bar carries the progress text; events are processed by hand
 * because the printing code does not return to the event loop between steps.
 */
#include "print/janelas/JanelaProgressoImpressao.h"

#include <QApplication>
#include <QScreen>

namespace zenta {

JanelaProgressoImpressao::JanelaProgressoImpressao(const QString& legenda)
{
    setObjectName(QStringLiteral("JanelaProgressoImpressao"));
    setWindowTitle(legenda);
    setFixedSize(300, 32);
    if (const QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    QCoreApplication::processEvents();
}

void JanelaProgressoImpressao::legenda(const QString& texto)
{
    setWindowTitle(texto);
    repaint();
    QCoreApplication::processEvents();
}

std::unique_ptr<ProgressoImpressao> criaJanelaProgressoImpressao(const QString& legenda)
{
    return std::make_unique<JanelaProgressoImpressao>(legenda);
}

}  // namespace zenta

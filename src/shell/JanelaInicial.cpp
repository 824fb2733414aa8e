/*
 * Paints the splash picture in memory and puts it on screen before the event loop runs. The
 * constructor passes the pixmap from desenho to QSplashScreen, and exibe then forces the first
 * paint. The log category shared with the start-up is defined here too.
 */
#include "shell/JanelaInicial.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>

namespace zenta {

// The threshold is warning, so the qCInfo messages stay silent unless logging rules enable them.
Q_LOGGING_CATEGORY(logInicio, "zenta32.inicio", QtWarningMsg)

JanelaInicial::JanelaInicial()
    : QSplashScreen(desenho())
{
    setObjectName(QStringLiteral("JanelaInicial"));
}

QPixmap JanelaInicial::desenho()
{
    QPixmap imagem(420, 220);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fundo(0, 0, 0, imagem.height());
    fundo.setColorAt(0.0, QColor(0x1d, 0x3c, 0x6e));
    fundo.setColorAt(1.0, QColor(0x0b, 0x1a, 0x33));
    // A new QPixmap has undefined content, so the gradient must cover all of it.
    pintor.fillRect(imagem.rect(), fundo);

    pintor.setPen(QPen(QColor(0xe8, 0xa3, 0x3d), 4));
    pintor.drawLine(40, 150, imagem.width() - 40, 150);

    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(56);
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 50, imagem.width(), 90), Qt::AlignCenter, QStringLiteral("ZENTA32"));

    pintor.setPen(QPen(Qt::white, 1));
    // A one-pixel pen draws one pixel past the rectangle's size, so 419 by 219 keeps the right and
    // bottom edges inside the picture.
    pintor.drawRect(imagem.rect().adjusted(0, 0, -1, -1));
    return imagem;
}

void JanelaInicial::exibe()
{
    show();
    repaint();
    QCoreApplication::processEvents();
    qCInfo(logInicio) << "janela inicial exibida";
}

}  // namespace zenta

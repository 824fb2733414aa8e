/*
 * Stores a window's placement in an ini file and puts it back. RestauraPosicaoJanela finds or
 * creates the keeper, a child of the window, and calls restaura; from then on the keeper's event
 * filter calls salva. Both methods ask arquivo for the path and do nothing when it is empty.
 */
#include "toolkit/PosicaoJanela.h"

#include "services/ArquivoLayoutColunas.h"
#include "core/PastasUsuario.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace zenta {

PosicaoJanela::PosicaoJanela(QWidget* janela, const QString& nomeJanela)
    : QObject(janela), janela_(janela), nome_(nomeJanela)
{
    setObjectName(QStringLiteral("PosicaoJanela"));
    janela_->installEventFilter(this);
}

QString PosicaoJanela::arquivo() const
{
    // The folder is created here, so it is in place before QSettings writes to it.
    QDir().mkpath(arquivoUsuario(QStringLiteral("ini")));
    return ArquivoLayoutColunas::arquivoDoNome(QStringLiteral("ini"), nome_, QStringLiteral(".ini"));
}

bool PosicaoJanela::restaura()
{
    const QString caminho = arquivo();
    if (caminho.isEmpty())
        return false;
    QSettings ini(caminho, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Posicao"));
    // A missing key reads as 0, so an absent file gives a zero width and is refused by the size
    // test below.
    const QRect salvo(ini.value(QStringLiteral("Left")).toInt(), ini.value(QStringLiteral("Top")).toInt(),
                      ini.value(QStringLiteral("Width")).toInt(), ini.value(QStringLiteral("Height")).toInt());
    const bool maximizada = ini.value(QStringLiteral("Maximizada"), false).toBool();
    if (salvo.width() <= 0 || salvo.height() <= 0 || !QGuiApplication::screenAt(salvo.center()))
        return false;
    // Size and position are set before maximizing, so the window has them to go back to.
    janela_->resize(salvo.size());
    janela_->move(salvo.topLeft());
    if (maximizada)
        janela_->setWindowState(janela_->windowState() | Qt::WindowMaximized);
    return true;
}

void PosicaoJanela::salva()
{
    const QString caminho = arquivo();
    if (caminho.isEmpty())
        return;
    QSettings ini(caminho, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Posicao"));
    // A maximized window remembers the size it goes back to.
    const bool maximizada = janela_->isMaximized();
    const QRect normal = maximizada ? janela_->normalGeometry() : QRect(janela_->pos(), janela_->size());
    ini.setValue(QStringLiteral("Left"), normal.x());
    ini.setValue(QStringLiteral("Top"), normal.y());
    ini.setValue(QStringLiteral("Width"), normal.width());
    ini.setValue(QStringLiteral("Height"), normal.height());
    ini.setValue(QStringLiteral("Maximizada"), maximizada);
}

bool PosicaoJanela::eventFilter(QObject* objeto, QEvent* evento)
{
    // Dialogs end by hiding, without a close event.
    if (objeto == janela_ && (evento->type() == QEvent::Close || evento->type() == QEvent::Hide))
        salva();
    // The event is only observed: the base class returns false and the window still handles it.
    return QObject::eventFilter(objeto, evento);
}

bool RestauraPosicaoJanela(QWidget* janela, const QString& nomeJanela)
{
    if (!janela || nomeJanela.isEmpty())
        return false;
    // One keeper per window: a second restore reuses it.
    auto* guarda = janela->findChild<PosicaoJanela*>(QStringLiteral("PosicaoJanela"), Qt::FindDirectChildrenOnly);
    // The keeper is created before anything is read, so a window with no saved placement is still
    // saved when it closes.
    if (!guarda)
        guarda = new PosicaoJanela(janela, nomeJanela);
    return guarda->restaura();
}

}  // namespace zenta

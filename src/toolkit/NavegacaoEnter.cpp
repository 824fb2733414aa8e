/*
 * An application-wide event filter picks out plain Return and Enter presses on the focused control
 * of one window and turns them into a walk along Qt's focus chain. eventFilter narrows the event
 * down, avancaCom decides by the kind of control, and avanca makes the move. A press that moves
 * nothing goes on to the control as usual.
 */
#include "toolkit/NavegacaoEnter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zenta {

NavegacaoEnter::NavegacaoEnter(QWidget* janela) : QObject(janela), janela_(janela)
{
    // Key events go to the focused control first; only an application filter sees them all.
    qApp->installEventFilter(this);
}

NavegacaoEnter::~NavegacaoEnter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool NavegacaoEnter::avancaCom(const QWidget* controle)
{
    if (qobject_cast<const QAbstractButton*>(controle) || qobject_cast<const QPlainTextEdit*>(controle)
        || qobject_cast<const QTextEdit*>(controle))
        return false;
    // Cells of a grid have their own editor handling of Enter.
    for (const QWidget* w = controle; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return false;
    return true;
}

bool NavegacaoEnter::avanca(QWidget* controle)
{
    QWidget* janela = controle->window();
    // The focus chain is a ring, so the walk ends when it comes back to the starting control.
    for (QWidget* w = controle->nextInFocusChain(); w && w != controle; w = w->nextInFocusChain()) {
        if (w->window() == janela && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(janela) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool NavegacaoEnter::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || !janela_)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    // The numeric keypad's Enter carries KeypadModifier and still counts; Enter with Shift, Ctrl
    // or Alt is left to the control.
    if (tecla->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* controle = qobject_cast<QWidget*>(objeto);
    if (!controle || controle != QApplication::focusWidget() || controle->window() != janela_
        || !avancaCom(controle))
        return false;
    return avanca(controle);
}

}  // namespace zenta

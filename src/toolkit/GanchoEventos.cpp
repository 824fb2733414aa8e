/*
 * Attaches a function to one event type of one object through an event filter, so the object needs
 * no subclass. The filter is a child of the object it watches, and deleting the returned QObject
 * removes the hook.
 */
#include "toolkit/GanchoEventos.h"

#include <QFocusEvent>
#include <QObject>

namespace zenta {

namespace {

class Gancho : public QObject {
public:
    Gancho(QObject* alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao)
        : QObject(alvo), tipo_(tipo), acao_(std::move(acao))
    {
        // Qt runs the filter installed last first, so a later hook can stop an event before this
        // one sees it.
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == parent() && evento->type() == tipo_)
            return acao_(evento);
        return QObject::eventFilter(objeto, evento);
    }

private:
    QEvent::Type tipo_;
    std::function<bool(QEvent*)> acao_;
};

}  // namespace

QObject* aoEvento(QObject* alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao)
{
    return new Gancho(alvo, tipo, std::move(acao));
}

bool focoDoUsuario(QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    // The cast is valid only because the type check above lets nothing but focus events through.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

}  // namespace zenta

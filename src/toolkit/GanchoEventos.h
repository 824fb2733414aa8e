#pragma once
#include <QEvent>

#include <functional>

class QObject;

namespace zenta {

// Runs an action whenever an object receives an event of one type; the action returns true to
// stop the event there. The hook lives as long as the object, or until it is deleted (a window
// deletes its hooks first when they use its members, as its children outlive them).
QObject* aoEvento(QObject* alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao);

// The user moving into or out of a box: not a dialog or a drop-down coming and going.
bool focoDoUsuario(QEvent* evento);

}  // namespace zenta

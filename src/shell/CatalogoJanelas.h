#pragma once
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace zenta {

// The program's working windows by class name. Each subsystem registers how its windows are
// created; the menus show them, creating a window first when none is alive at that moment.
// Windows outlive the menu that opened them, and windows that release themselves on close are
// simply created again next time.
namespace catalogoJanelas {

using Fabrica = std::function<QWidget*()>;

void registra(const QString& classe, Fabrica fabrica);
bool disponivel(const QString& classe);
QWidget* existente(const QString& classe);  // alive now, or nullptr
// The live window, or a new one; nullptr when the class is not registered.
QWidget* obtem(const QString& classe);
// Shows the window without waiting (not modal) and brings it to the front.
QWidget* mostra(const QString& classe);

}  // namespace catalogoJanelas

// Closes every visible top-level window except those given, one failing window not stopping the rest.
void fechaJanelasExceto(const QList<QWidget*>& manter);

}  // namespace zenta

#include "shell/CatalogoJanelas.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace zenta {

namespace {
struct Registro {
    catalogoJanelas::Fabrica fabrica;
    QPointer<QWidget> janela;
};

QHash<QString, Registro>& registros()
{
    static QHash<QString, Registro> r;
    return r;
}
}  // namespace

namespace catalogoJanelas {

void registra(const QString& classe, Fabrica fabrica)
{
    registros()[classe].fabrica = std::move(fabrica);
}

bool disponivel(const QString& classe)
{
    const auto it = registros().constFind(classe);
    return it != registros().constEnd() && it->fabrica;
}

QWidget* existente(const QString& classe)
{
    const auto it = registros().constFind(classe);
    return it == registros().constEnd() ? nullptr : it->janela.data();
}

QWidget* obtem(const QString& classe)
{
    auto it = registros().find(classe);
    if (it == registros().end() || !it->fabrica)
        return nullptr;
    if (!it->janela) {
        QWidget* nova = it->fabrica();
        if (nova && nova->objectName().isEmpty())
            nova->setObjectName(classe);
        it = registros().find(classe);  // the factory may have registered others
        it->janela = nova;
    }
    return it->janela;
}

QWidget* mostra(const QString& classe)
{
    QWidget* janela = obtem(classe);
    if (!janela)
        return nullptr;
    if (janela->isMinimized())
        janela->showNormal();
    else
        janela->show();
    janela->raise();
    janela->activateWindow();
    return janela;
}

}  // namespace catalogoJanelas

void fechaJanelasExceto(const QList<QWidget*>& manter)
{
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        janelas << w;
    for (const QPointer<QWidget>& w : std::as_const(janelas)) {
        // Closing one window may take others with it.
        if (!w || manter.contains(w.data()) || !w->isVisible())
            continue;
        // An error in one window's close handler reaches the toolkit's error box inside close();
        // the other windows still close.
        w->close();
    }
}

}  // namespace zenta

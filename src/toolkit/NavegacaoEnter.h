#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

namespace zenta {

// Enter moves the focus to the next control of a window that asks for it, as Tab does. Buttons,
// multi-line edits and grids keep their own Enter. Owned by the window: new NavegacaoEnter(this).
class NavegacaoEnter : public QObject {
    Q_OBJECT
public:
    explicit NavegacaoEnter(QWidget* janela);
    ~NavegacaoEnter() override;

    // True when Enter on this control moves on.
    static bool avancaCom(const QWidget* controle);
    // Moves to the next control of the window after the given one; false when none takes focus.
    static bool avanca(QWidget* controle);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> janela_;
};

}  // namespace zenta

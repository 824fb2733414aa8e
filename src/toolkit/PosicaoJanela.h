#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace zenta {

// Keeps a window's size and position in "ini/" + window name + ".ini" of the per-user folder
// ([Posicao] Left, Top, Width, Height, Maximizada): restored when asked, saved whenever the
// window closes or hides.
class PosicaoJanela : public QObject {
    Q_OBJECT
public:
    PosicaoJanela(QWidget* janela, const QString& nomeJanela);

    // Empty for a name that cannot be a file of "ini/" (none, or one with a path in it).
    QString arquivo() const;
    // False when nothing usable was saved (none yet, or a screen that is no longer there).
    bool restaura();
    void salva();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* janela_;
    QString nome_;
};

// Restores the window's placement and keeps it saved from then on. True when a saved placement
// was applied; otherwise the window keeps the size and position it was designed with.
bool RestauraPosicaoJanela(QWidget* janela, const QString& nomeJanela);

}  // namespace zenta

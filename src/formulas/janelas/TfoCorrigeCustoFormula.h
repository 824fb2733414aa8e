#pragma once
#include <QWidget>

class QProgressBar;
class QPushButton;

namespace zenta {

// "Corrige custo da formula": UltimoCusto of the branch's formulas from their components' costs.
class TfoCorrigeCustoFormula : public QWidget {
    Q_OBJECT
public:
    explicit TfoCorrigeCustoFormula(QWidget* pai = nullptr);

    QPushButton *BtnProcessar, *BtnOK, *BtnCancelar;
    QProgressBar* Progresso;

    // True when the run went through (nothing is changed otherwise).
    bool processa();
};

}  // namespace zenta

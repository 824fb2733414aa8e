#pragma once
#include "services/ColunaGrade.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace zenta {

class ConjuntoDados;
class GradeDados;

// "Aguarde o procedimento...": the user chooses the columns of a standard grid report, their
// order and widths, over the same data the window's grid shows. Every button goes on to print
// with the columns as arranged; they differ in what happens to the saved report layout.
class TFoLayoutRelatorio : public QDialog {
    Q_OBJECT
public:
    enum class Acao { Confirmar, Cancelar, Restaurar };

    TFoLayoutRelatorio(ConjuntoDados* conjunto, const ColunasGrade& colunas, QWidget* pai = nullptr);

    QLabel* Label1;
    QToolButton* BtnColunas;  // the arrow over the grid's titles: add or remove columns
    GradeDados* Grade;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnRestaurar;

    // What was chosen; closing the window otherwise counts as "Cancelar".
    Acao acao() const { return acao_; }
    // The columns as arranged now.
    ColunasGrade colunas();
    // Shows or hides the column of a field, keeping the rest of the arrangement.
    void mostraColuna(const QString& campo, bool visivel);

private:
    void montaMenuColunas();
    void fecha(Acao acao);

    Acao acao_ = Acao::Cancelar;
};

}  // namespace zenta

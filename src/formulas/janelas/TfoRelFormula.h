#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zenta {

class Consulta;
class GradeDados;

// "Impressão da Fórmula": a range of formulas of every branch, one sheet each, through the text
// print engine. The pages are composed by the formulas library.
class TfoRelFormula : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFormula(QWidget* pai = nullptr);
    ~TfoRelFormula() override;

    Consulta* QFormulas;  // the range list
    QLineEdit* edFormulaInicial;
    QLineEdit* edFormulaFinal;
    GradeDados* DBGrid1;
    QPushButton* BtnOK;
    QPushButton* BtnImprimir;
    QPushButton* BtnFechar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void inicialMudou(const QString& texto);
    void ok();
    void imprimir();
};

}  // namespace zenta

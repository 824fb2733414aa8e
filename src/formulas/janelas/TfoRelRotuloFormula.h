#pragma once
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zenta {

class Consulta;
class GradeDados;
class Tabela;

// "Emissão Rótulo de Amostra ": labels of the branch's formulas written into the work table
// TMP223, copied at closing to the remote-desktop client for the label program there. Created
// anew at each opening (it releases itself on close), so each opening starts with no label.
class TfoRelRotuloFormula : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelRotuloFormula(QWidget* pai = nullptr);
    ~TfoRelRotuloFormula() override;

    // Opened by the formula registration after a save: on that formula, the search and the grid
    // disabled, closing after one label.
    void abreDaFormula(const QString& formula);
    int modo() const { return modo_; }

    Consulta* QFormulas;
    Tabela* Tmp223;
    GradeDados* DBGrid1;
    QLineEdit* edFormula;     // the search
    QLineEdit* edDescricao;
    QLineEdit* edCliente;
    QLineEdit* edFabricacao;
    QCheckBox* ckDescricao;
    QLineEdit* edCor;
    QRadioButton* rb150;
    QRadioButton* rb250;
    QRadioButton* rbOutro;
    QLineEdit* edLiquido;
    QLineEdit* edBruto;
    QPushButton* BtnImprimir;
    QPushButton* BtnFechar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void prepara();
    void formulaMudou();
    void pesquisa(const QString& texto);
    void pesoMudou();
    void imprimir();

    int modo_ = 0;
    QString formulaDoCadastro_;
};

}  // namespace zenta

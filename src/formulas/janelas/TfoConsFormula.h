/*
 * Declares a query window for formulas that exposes its query, filter controls, grid and buttons
 * as public pointers to types that are only forward-declared here, so code that works through one
 * of those pointers must include the full header of its type.
 */
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zenta {

class Consulta;
class GradeDados;

// "Consulta de Formulas": the branch's formulas matching the filters ticked and chosen.
class TfoConsFormula : public QWidget {
    Q_OBJECT
public:
    explicit TfoConsFormula(QWidget* pai = nullptr);
    ~TfoConsFormula() override;

    Consulta* QConsulta;
    QComboBox* cbProduto;
    QCheckBox* ckTodosProdutos;
    QComboBox* cbCliente;
    QCheckBox* ckTodosClientes;
    QCheckBox* ckCompanias;
    QLineEdit* edCor;
    QLineEdit* edFormula;
    QComboBox* cbOrigem;
    QCheckBox* ckTodasOrigens;
    QComboBox* cbMatizador;
    QCheckBox* ckTodosMatizadores;
    QLineEdit* edDataInicial;
    QLineEdit* edDataFinal;
    GradeDados* DBGrid1;
    QPushButton* BtnOK;
    QPushButton* BtnFechar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void habilitaListas();
    void ok();
};

}  // namespace zenta

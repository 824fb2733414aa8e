#pragma once
#include <QWidget>

class QPushButton;

namespace zenta {

class EditDados;
class FechamentoAoPintar;
class Tabela;

// "Cadastro de Fatores": the five cost factors and the formula counter of the current branch,
// behind operation password 82. The branch's PCPCFG row is created when it has none.
class TfoCadFatores : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadFatores(QWidget* pai = nullptr);
    ~TfoCadFatores() override;

    Tabela* TPcpCfg;
    EditDados* EdFator1;
    EditDados* EdFator2;
    EditDados* EdFator3;
    EditDados* EdFator4;
    EditDados* EdFator5;
    EditDados* EdUltimaFormula;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormShow();
    void BtnOkClick();
    void BtnCancelarClick();

    FechamentoAoPintar* fechamento_;
};

}  // namespace zenta

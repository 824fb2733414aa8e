#pragma once
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zenta {

// "Baixa Estoque Materia Prima": the raw materials of a period's sales written off stock. The run
// lives in the stock library.
class TfoBaixaEstoqueMatPrima : public QWidget {
    Q_OBJECT
public:
    explicit TfoBaixaEstoqueMatPrima(QWidget* pai = nullptr);
    ~TfoBaixaEstoqueMatPrima() override;

    bool processando() const { return processando_; }

    QLineEdit* edDataInicial;
    QLineEdit* edDataFinal;
    QLineEdit* edHistVenda;
    QLineEdit* edHistBaixa;
    QLineEdit* edFornecedor;
    QPushButton* BtnOK;
    QPushButton* BtnFechar;
    QProgressBar* ProgressBar;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ok();

    bool processando_ = false;
};

}  // namespace zenta

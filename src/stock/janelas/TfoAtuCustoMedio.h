#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zenta {

// "Atualização do Custo Medio": one month's balances, line costs and average costs of the
// branch's products in a classification range. The walk lives in the stock library.
class TfoAtuCustoMedio : public QWidget {
    Q_OBJECT
public:
    explicit TfoAtuCustoMedio(QWidget* pai = nullptr);
    ~TfoAtuCustoMedio() override;

    bool processando() const { return processando_; }

    QLineEdit* edMes;
    QLineEdit* edClassInicial;
    QLineEdit* edClassFinal;
    QLabel* lbAndamento;
    QLabel* lbProduto;
    QPushButton* btOK;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void ok();

    bool processando_ = false;
};

}  // namespace zenta

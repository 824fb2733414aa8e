#pragma once
#include <QWidget>

class QPushButton;

namespace zenta {

class EditDados;
class Tabela;

// "Parametrização do PCP": the formula counter alone, on the PCPCFG row the table opens on.
class TfoParametrizacao : public QWidget {
    Q_OBJECT
public:
    explicit TfoParametrizacao(QWidget* pai = nullptr);
    ~TfoParametrizacao() override;

    Tabela* TPcpCfg;
    EditDados* EdUltimaFormula;
    QPushButton* BtnOk;
    QPushButton* BtnFechar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void BtnOkClick();
};

}  // namespace zenta

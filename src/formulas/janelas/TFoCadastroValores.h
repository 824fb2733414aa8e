#pragma once
#include <QWidget>

class QPushButton;

namespace zenta {

class ComboPesquisaDados;
class EditDados;
class EditDataDados;
class FechamentoAoPintar;
class GradeDados;
class Tabela;

// "Cadastro de Valores": the daily value of each currency, behind operation password 80. One
// value per currency and day. Released on close.
class TFoCadastroValores : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadastroValores(QWidget* pai = nullptr);
    ~TFoCadastroValores() override;

    Tabela* TMoeda;
    Tabela* TValores;
    GradeDados* DBGrid1;
    QWidget* PnlEdicao;
    ComboPesquisaDados* CbMoeda;
    EditDataDados* EdData;
    EditDados* EdValor;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnGravar;
    QPushButton* BtnCancelar;
    QPushButton* BtnFechar;

    bool emEdicao() const { return emEdicao_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnGravarClick();
    void BtnCancelarClick();
    void BtnExcluirClick();
    // Which fields may be typed in: all of them for a new value, the value alone otherwise.
    void mostraEdicao(bool editando, bool chaveLiberada = false);

    FechamentoAoPintar* fechamento_;
    bool emEdicao_ = false;
};

}  // namespace zenta

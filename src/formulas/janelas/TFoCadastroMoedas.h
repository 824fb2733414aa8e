#pragma once
#include <QWidget>

class QAction;
class QPushButton;

namespace zenta {

class EditDados;
class FechamentoAoPintar;
class GradeDados;
class Tabela;

// "Cadastro de Moedas": the currencies by name, behind operation password 83. A new currency is
// written with its code as soon as the code is accepted. Released on close.
class TFoCadastroMoedas : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadastroMoedas(QWidget* pai = nullptr);
    ~TFoCadastroMoedas() override;

    Tabela* TMoeda;
    GradeDados* DBGrid1;
    QWidget* PnlEdicao;
    EditDados* EdNome;
    EditDados* EdSimbolo;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnGravar;
    QPushButton* BtnCancelar;
    QAction* ClonarRegistro;  // pop-up menu of the grid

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
    void ClonarRegistroClick();
    void mostraEdicao(bool editando);

    FechamentoAoPintar* fechamento_;
    bool emEdicao_ = false;
};

}  // namespace zenta

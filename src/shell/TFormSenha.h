#pragma once
#include <QDialog>

class QFrame;
class QLineEdit;

namespace zenta {

class Tabela;

// "Senha de Entrada": the operation password and, when the operation asks for it, the user's code
// and password. Lives for the whole run; PedeSenhaAcesso sets its caption at each use.
class TFormSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFormSenha(QWidget* pai = nullptr);
    ~TFormSenha() override;

    QLineEdit* EdSenha;
    QFrame* Panel1;
    QLineEdit* edUsuario;
    QLineEdit* edSenhaUsu;

    Tabela* tbUsu;  // Usuarios.db
    Tabela* tbLog;  // "Log" + YYMM of the month, pointed at when the user is identified

    // The row of Acesso.db the check is about (positioned by PedeSenhaAcesso).
    void defineOperacao(Tabela* acesso) { acesso_ = acesso; }
    Tabela* operacao() const { return acesso_; }

    // The operation asks for the user's identification ("S" in any case).
    bool identificaUsuario() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void preparaExibicao();
    void enterNaSenha();

    Tabela* acesso_ = nullptr;
};

}  // namespace zenta

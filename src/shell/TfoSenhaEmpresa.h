#pragma once
#include <QDialog>

class QLineEdit;

namespace zenta {

// "Verificação de Senha": the password of the chosen company. Created for each check and
// released when closed.
class TfoSenhaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TfoSenhaEmpresa(QWidget* pai = nullptr);

    QString SenhaDigitada;  // what was typed when left with "OK"; empty otherwise

    QLineEdit* EdSenha;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void confirma();
};

}  // namespace zenta

#pragma once
#include "customers/FaixasCodigo.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zenta {

// "Intervalo de Codigos": the branch's code ranges, one line per kind, and the next code of the
// kind chosen. The customer registry shows it when the code typed is empty or too long.
class TLimiteCodigo : public QDialog {
    Q_OBJECT
public:
    explicit TLimiteCodigo(QWidget* pai = nullptr);
    ~TLimiteCodigo() override;

    // The ranges shown, with the labels of the installation.
    void preenche(const QList<clientes::Faixa>& faixas, int modelo);

    QLabel* lbDe[6];
    QLabel* lbA[6];
    QLabel* lbUltimo[6];
    QGroupBox* rgDescricao;  // "DESCRIÇÃO"
    QButtonGroup* tipos;
    QLineEdit* edProximo;    // "PRÓXIMO"
    QPushButton* btOK;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QList<clientes::Faixa> faixas_;
};

}  // namespace zenta

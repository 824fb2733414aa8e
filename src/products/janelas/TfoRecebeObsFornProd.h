#pragma once
#include <QDialog>

class QPushButton;

namespace zenta {

class EditDados;
class Tabela;

// "Observações dos Fornecedores do Produto" (installation 95): the note of each of the product's
// six suppliers, on the registry's OBSFORNPROD row already in edit. Freed on close.
class TfoRecebeObsFornProd : public QDialog {
    Q_OBJECT
public:
    TfoRecebeObsFornProd(Tabela* obs, QWidget* pai = nullptr);

    EditDados* edObs[6];
    QPushButton *btGravar, *btCancelar;

protected:
    void reject() override;  // "Cancelar" and the window's close alike

private:
    Tabela* obs_;
};

}  // namespace zenta

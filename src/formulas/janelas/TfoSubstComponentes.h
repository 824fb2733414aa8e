#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zenta {

// "Substitui Componentes nas Fórmulas": one component replaced by another in every formula item.
class TfoSubstComponentes : public QWidget {
    Q_OBJECT
public:
    explicit TfoSubstComponentes(QWidget* pai = nullptr);

    QLineEdit *EdOrigem, *EdDestino;
    QLabel *LbNomeOrigem, *LbNomeDestino;
    QPushButton *BtnOK, *BtnCancelar;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void confere(QLineEdit* campo);
    void ok();
    void limpa();

    // Whether the code now in each field named a product when the field was left.
    bool origemCadastrada_ = false, destinoCadastrado_ = false;
};

}  // namespace zenta

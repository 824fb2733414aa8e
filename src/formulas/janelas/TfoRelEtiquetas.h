#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zenta {

// "Emissão de etiquetas": two lines repeated on a sheet of product labels, through the text
// print engine.
class TfoRelEtiquetas : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelEtiquetas(QWidget* pai = nullptr);
    ~TfoRelEtiquetas() override;

    QLineEdit* edLinha1;
    QLineEdit* edLinha2;
    QPushButton* BtnOK;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ok();
};

}  // namespace zenta

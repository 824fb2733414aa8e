#pragma once
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zenta {

// "Relatorio do Cadastro - Completo": the branch's customers, five lines each, in name or code
// order. Freed on close; printing closes it.
class TFoRelCadCliFor : public QWidget {
    Q_OBJECT
public:
    explicit TFoRelCadCliFor(QWidget* pai = nullptr);

    QRadioButton *rbAlfabetica, *rbCodigo;
    QLineEdit *edNomeInicial, *edNomeFinal, *edCodigoInicial, *edCodigoFinal;
    QCheckBox* ckInativos;
    QPushButton *btImprimir, *btFechar;

private:
    void imprimir();
};

}  // namespace zenta

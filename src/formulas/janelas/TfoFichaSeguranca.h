#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zenta {

class Consulta;
class GradeDados;

// "Ficha Resumida de Segurança de Produto": a product made from formulas, one of its formulas,
// and the safety sheet of its composition previewed, printed or saved as PDF.
class TfoFichaSeguranca : public QWidget {
    Q_OBJECT
public:
    explicit TfoFichaSeguranca(QWidget* pai = nullptr);
    ~TfoFichaSeguranca() override;

    Consulta* QProdutos;
    Consulta* QFormulas;
    GradeDados* DBGridProdutos;
    GradeDados* DBGridFormulas;
    QLineEdit* edCodigo;
    QLineEdit* edNome;
    QLineEdit* edFormula;
    QPushButton* BtnImprimir;
    QPushButton* BtnFechar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void leProdutos(bool porNome);
    void produtoMudou();
    void pesquisaCodigo(const QString& texto);
    void pesquisaNome(const QString& texto);
    void pesquisaFormula(const QString& texto);
    void imprimir();

    bool porNome_ = true;
};

}  // namespace zenta

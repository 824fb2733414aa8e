#pragma once
#include "core/Moeda.h"
#include "formulas/CustoFormula.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zenta {

class FechamentoAoPintar;

// "Consulta de Custos": what the chosen product and a formula cost in local money at the day's
// rate of currency 1, and their prices under the branch's factors; the product's cost may be
// corrected. The figures come from the formulas library.
class TfoConsCusto : public QWidget {
    Q_OBJECT
public:
    explicit TfoConsCusto(QWidget* pai = nullptr);
    ~TfoConsCusto() override;

    QComboBox* cbProduto;
    QLabel *lbGrupo, *lbCodigo, *lbCustoReais, *lbDataDolar, *lbCor, *lbNomeProdutoFormula;
    QLineEdit *edCusto, *edDolar, *edBusca;
    QLabel* lbFator[5];
    QLabel* lbPreco[5];
    QListWidget* lsFormulas;
    QTableWidget* grItens;
    QLabel *lbValorTotal, *lbCustoReaisFormula;
    QLabel* lbPrecoFormula[5];
    QPushButton *btAlterar, *btFechar;

    Moeda taxa() const { return taxa_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool abre();
    void carregaProdutos(int manterCodigo);
    void produtoMudou();
    void buscaMudou(const QString& texto);
    void abreFormula(const QString& codigo);
    void calculaFormula();
    void alterarOuGravar();
    bool gravaCusto();

    FechamentoAoPintar* fechamento_;
    Moeda taxa_;
    FatoresCusto fatores_{};
    QString formula_;
    bool editandoCusto_ = false;
};

}  // namespace zenta

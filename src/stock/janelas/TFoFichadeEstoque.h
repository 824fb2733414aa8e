#pragma once
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zenta {

class GradeDados;
class Tabela;

namespace estoque {
class FichaEstoque;
}

// "Ficha de Estoque": a product's month line by line with its running balance, eleven lines at a
// time. The card is computed by the stock library; this window shows it. Freed on close.
class TFoFichadeEstoque : public QWidget {
    Q_OBJECT
public:
    explicit TFoFichadeEstoque(QWidget* pai = nullptr);
    ~TFoFichadeEstoque() override;

    // What the product registry fills in before showing the card.
    void defineProduto(qint64 codigo);
    void defineMes(const QString& mesAno);  // "MMYYYY"

    Tabela* TEstProma;
    GradeDados* grdProdutos;
    QLineEdit *edCodigo, *edNome, *edReferencia;
    QLineEdit* edMesAno;
    QLineEdit* edTamanho;
    QLineEdit *edDepositoInicial, *edDepositoFinal;
    QCheckBox* ckQuant2;
    QComboBox* cbCor;      // second variant
    QComboBox* cbTamanho;  // second variant
    QTableWidget* grdFicha;  // the eleven display rows
    QLineEdit *edValorAnterior, *edQuantAnterior, *edValorFinal, *edQuantFinal;
    QLineEdit *edVales, *edPedidos, *edCompras;
    QLabel* lbPreco[5];
    QLabel* lbTituloPreco[5];
    QPushButton *btIniciar, *btProximo, *btFechar;

protected:
    // The second variant's differences.
    TFoFichadeEstoque(bool segundaVariante, QWidget* pai);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void monta();
    void iniciar();
    void mostraPagina();
    void terminaFicha();
    void buscaProduto(QLineEdit* caixa);
    void produtoMudou();

    bool segunda_;
    std::unique_ptr<estoque::FichaEstoque> ficha_;
};

// The second variant: colour and size lists instead of depots and prices.
class TfoConsFichaEstoque2 : public TFoFichadeEstoque {
    Q_OBJECT
public:
    explicit TfoConsFichaEstoque2(QWidget* pai = nullptr) : TFoFichadeEstoque(true, pai) {}
};

// Opens the card the installation uses (the second variant in 51, 132, 142, 148, 167, 277) on a
// product and month, as the product registry does.
QWidget* abreFichaEstoque(qint64 produto, const QString& mesAno);

}  // namespace zenta

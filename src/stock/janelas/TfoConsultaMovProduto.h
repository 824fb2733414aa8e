#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zenta {

class CabecalhoDestacado;
class ConsultaOrdenada;
class GradeDados;

// "Consulta Movimentação de Produto": the branch's invoice lines matching the filters, with their
// totals and a report. The grid reads only the rows on screen, however many match.
class TfoConsultaMovProduto : public QDialog {
    Q_OBJECT
public:
    explicit TfoConsultaMovProduto(QWidget* pai = nullptr);
    ~TfoConsultaMovProduto() override;

    ConsultaOrdenada* qryMovimento;
    GradeDados* grdMovimento;
    CabecalhoDestacado* titulos;
    QLineEdit *edDtInicial, *edDtFinal;
    QLineEdit *edHistoricos, *edProduto, *edCliente;
    QToolButton *btHistoricos, *btProduto, *btCliente;
    QLineEdit *edMarca, *edReferencia, *edRefFornecedor;
    QLabel *lbQuantidade, *lbValor;
    QPushButton *btConsultar, *btListar, *btFechar, *btAjuda;
    QAction* acRestauraColunas;

    const QString& ordem() const { return ordem_; }

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // The query in this order; false (the previous result kept) when a filter was refused.
    bool consulta(const QString& ordem);
    void ordenaPor(const QString& campo);
    void listar();
    void ajuda();
    void pesquisa(QLineEdit* caixa);
    void encerra();

    QString ordem_;
    bool salvaLayout_ = true;
    bool encerrada_ = false;
};

// Opens the query modally with one filter filled, as the registries do: the product registry
// gives the product, the customer registry the customer (the other is left empty).
void abreConsultaMovProduto(const QString& produto, const QString& cliente, QWidget* pai = nullptr);

}  // namespace zenta

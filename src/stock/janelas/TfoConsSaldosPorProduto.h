#pragma once
#include <QStringList>
#include <QWidget>

#include "stock/SaldosPorProduto.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zenta {

class GradeDados;
class Tabela;

// "Consulta de Saldos por Produto": the product's balances by depot (or colour) and size, with the
// conditional shipments, for this store or every store of the group. The rows go to the user's
// own work table. Freed on close.
class TfoConsSaldosPorProduto : public QWidget {
    Q_OBJECT
public:
    explicit TfoConsSaldosPorProduto(QWidget* pai = nullptr);
    ~TfoConsSaldosPorProduto() override;

    Tabela* TEstProma;
    Tabela* TMP019;
    GradeDados *grdProdutos, *grdSaldos;
    QLineEdit *edCodigo, *edNome, *edReferencia, *edMesAno;
    QCheckBox *ckTodasLojas, *ckOcultaCor, *ckOcultaTamanhos;
    QProgressBar* pbLojas;
    QPushButton *btOK, *btFechar;

    void defineProduto(qint64 codigo);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void consulta();
    void mostraColunas();

    QStringList titulos_;
    QList<estoque::Loja> lojas_;
    bool consultou_ = false;
};

// Opens the window on a product and this month, as the product registry does.
QWidget* abreSaldosProduto(qint64 produto);

}  // namespace zenta

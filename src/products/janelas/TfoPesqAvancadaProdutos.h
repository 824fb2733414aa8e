#pragma once
#include <QDialog>

class QPushButton;

namespace zenta {

class Consulta;
class GradeDados;

// "Pesquisa Avançada de Produtos": the products of every branch whose name contains a text; a
// double-click chooses one (OK), "Fechar" cancels. Freed on close; made again when missing.
class TfoPesqAvancadaProdutos : public QDialog {
    Q_OBJECT
public:
    explicit TfoPesqAvancadaProdutos(QWidget* pai = nullptr);

    // Opens the query for the text typed in the registry.
    void pesquisa(const QString& texto);

    // The code last chosen, kept until another product is chosen.
    static qint64 codigoEscolhido;

    Consulta* qrPesquisa;
    GradeDados* grdPesquisa;
    QPushButton* btFechar;

protected:
    void done(int resultado) override;
};

}  // namespace zenta

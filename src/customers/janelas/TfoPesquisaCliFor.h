#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zenta {

class ConsultaOrdenada;
class GradeDados;

// "Pesquisa de Clientes / Fornecedores": the branch's customers in six orders with an incremental
// search. "OK" gives the code of the row chosen, "Fechar" 0. Freed on close.
class TfoPesquisaCliFor : public QDialog {
    Q_OBJECT
public:
    explicit TfoPesquisaCliFor(QWidget* pai = nullptr);

    // The code chosen last ("OK"), 0 after "Fechar": kept past the dialog, freed when it closes.
    static qint64 codigoEscolhido;

    QComboBox* cbOrdem;
    QLineEdit* edPesquisa;
    ConsultaOrdenada* qrClientes;
    GradeDados* grdClientes;
    QPushButton *btOK, *btFechar;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abreLista();
    void pesquisa(const QString& texto);
};

// "Pesquisa Avançada de Clientes": the branch's customers whose name contains a text; a
// double-click gives the code and name (OK), "Fechar" cancels. Freed on close.
class TfoPesqAvancadaClifor : public QDialog {
    Q_OBJECT
public:
    explicit TfoPesqAvancadaClifor(QWidget* pai = nullptr);

    // Opens the rows for the text typed in the registry.
    void pesquisa(int filial, const QString& texto);
    // The row chosen last, kept past the dialog, which is freed when it closes.
    static qint64 codigoEscolhido;
    static QString nomeEscolhido;

    ConsultaOrdenada* qrPesquisa;
    GradeDados* grdPesquisa;
    QPushButton* btFechar;
};

}  // namespace zenta

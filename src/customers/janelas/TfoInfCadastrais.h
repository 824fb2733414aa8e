#pragma once
#include <QWidget>

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace zenta {

class ConsultaOrdenada;
class GradeDados;

// "Norvex : Informações Cadastrais de Clientes": a customer's payment history and credit, chosen
// from every branch's customers. Freed on close; the registry makes it again when missing.
class TfoInfCadastrais : public QWidget {
    Q_OBJECT
public:
    explicit TfoInfCadastrais(QWidget* pai = nullptr);

    // What the registry fills in: the list placed on this customer of this branch.
    void posicionaEm(int filial, qint64 codigo);
    void consultar();

    QTabWidget* paginas;
    // "Clientes"
    ConsultaOrdenada* qrClientes;
    GradeDados* grdClientes;
    QComboBox* cbOrdem;
    QLineEdit *edPesquisar, *edDataInicial, *edDataFinal, *edHistoricos;
    QPushButton *btConsultar, *btFechar, *btAjuda;
    QProgressBar* pbNotas;
    // "Informações": every value by its caption, the late payments and the way back.
    QMap<QString, QLabel*> valores;
    QListWidget* lsAtrasos;
    QPushButton* btVoltar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void abreLista();
    void pesquisa(const QString& texto);
    void ajuda();
    // The list placed on a customer by the search or the registry: the grid follows where it can.
    void posicionado();

    bool escolhaNaGrade_ = false;  // a row chosen in the grid since the list was last placed
};

}  // namespace zenta

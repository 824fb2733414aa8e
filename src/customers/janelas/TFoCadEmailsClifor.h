#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace zenta {

class EditDados;
class GradeDados;
class Tabela;

// "Cadastro de Emails de Clientes e Fornecedores": the e-mail addresses of the registry's current
// customer, each with its kind. A customer-kind address also fills the customer's own e-mail
// when that is empty.
class TFoCadEmailsClifor : public QDialog {
    Q_OBJECT
public:
    // `clifor` is the registry's customer table: its current row is the master.
    explicit TFoCadEmailsClifor(Tabela* clifor, QWidget* pai = nullptr);
    ~TFoCadEmailsClifor() override;

    Tabela* TEmails;
    QTabWidget* paginas;
    QWidget *tsConsulta, *tsCadastro;
    GradeDados* grdEmails;
    EditDados *edCliente, *edOrdem, *edDtManutencao, *edNome, *edEmail;
    QComboBox* cbTipo;
    QPushButton *btIncluir, *btAlterar, *btExcluir, *btFechar, *btGravar, *btCancelar;
    // The highest Ordem found at the last include.
    int maiorOrdem() const { return maiorOrdem_; }

private:
    void mostraPagina(QWidget* pagina);
    void habilitaEdicao(bool sim);
    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();

    Tabela* clifor_;
    int maiorOrdem_ = 0;
};

}  // namespace zenta

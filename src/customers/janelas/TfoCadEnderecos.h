#pragma once
#include <QDialog>

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zenta {

class EditDados;
class GradeDados;
class Tabela;

// "Cadastro de Endereços": further addresses of a customer or supplier of the branch (delivery
// points, building sites). The customer is chosen in the window's own list first.
class TfoCadEnderecos : public QDialog {
    Q_OBJECT
public:
    explicit TfoCadEnderecos(QWidget* pai = nullptr);
    ~TfoCadEnderecos() override;

    // Mode 1: opened from the registry on its current customer, which the list starts on.
    void defineModo1(qint64 cliente);

    enum class OrdemLista { Nenhuma, Codigo, Nome };
    OrdemLista ordemLista() const { return ordem_; }

    Tabela* TClientes;
    Tabela* TEnderecos;
    QTabWidget* paginas;
    QWidget *tsClientes, *tsEnderecos;
    GradeDados *grdClientes, *grdEnderecos;
    QLineEdit *edCodigo, *edNome;
    QPushButton *btOK, *btFechar;
    QGroupBox* gbEditores;
    EditDados *edEndereco, *edNumero, *edComplemento, *edBairro, *edCep, *edCidade, *edUF, *edHorario, *edObra,
        *edFone1, *edResponsavel, *edFone2;
    QPushButton *btGravar, *btCancelar, *btIncluir, *btAlterar, *btExcluir, *btVoltar;
    QAction* acClonar;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carregaLista(OrdemLista ordem);
    void procuraCodigo(const QString& texto);
    void procuraNome(const QString& texto);
    void mostraEnderecos();
    void voltar();
    void editando(bool sim);
    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void mostraPagina(QWidget* pagina);

    OrdemLista ordem_ = OrdemLista::Nenhuma;
    bool modo1_ = false;
    qint64 clienteInicial_ = 0;
    bool preenchendo_ = false;
};

// The registry's "+ Endereços": the window on the registry's current customer (mode 1), modal.
void abreCadastroEnderecos(qint64 cliente, QWidget* pai = nullptr);

}  // namespace zenta

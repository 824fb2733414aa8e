#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zenta {

class ComboPesquisaDados;
class Consulta;
class EditDados;
class GradeDados;
class Tabela;

// "Cadastro de Ordens de Serviço": the branch's service orders; an order's programme number and
// the components it consumes are changed, or the whole order deleted. Orders are created elsewhere.
class TfoMovOrdemServico : public QWidget {
    Q_OBJECT
public:
    explicit TfoMovOrdemServico(QWidget* pai = nullptr);
    ~TfoMovOrdemServico() override;

    bool editandoComponente() const { return editandoComponente_; }

    Consulta* QOS;  // the list
    Tabela* TOS;
    Tabela* TOSI;   // the components of the order in edit
    Tabela* TClifor;
    Tabela* TAplica;
    Consulta* QProdutos;

    QTabWidget* PageControl1;
    QWidget* TabLista;
    QWidget* TabOrdem;
    QWidget* TabComponentes;

    // "Lista"
    QLabel* lbPesquisa;
    QLineEdit* edPesquisa;
    GradeDados* DBGrid1;
    QPushButton *btAlterar, *btExcluir, *btFechar;

    // "Ordem de Serviço"
    EditDados* edNumero;
    ComboPesquisaDados* cbCliente;
    EditDados* edPedido;
    EditDados* edPrograma;
    QPushButton *btGravar, *btCancelar;

    // "Componentes"
    GradeDados* DBGridComp;
    QPushButton *btIncluirComp, *btAlterarComp, *btExcluirComp;
    QGroupBox* pnComponente;
    EditDados* edOrdem;
    ComboPesquisaDados* cbComponente;
    EditDados* edQuantidade;
    ComboPesquisaDados* cbAplicacao;
    EditDados* edObserv;
    QPushButton *btGravarComp, *btCancelarComp;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaLista();
    void montaOrdem();
    void montaComponentes();
    void mostraEdicao(bool editando);
    void releLista(const QVariantList& chave);
    QVariantList chaveDaLista();
    void pesquisa(const QString& texto);
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void descartaEdicoes();
    void fechaCursoresOrdem();
    void editaComponente(bool editando);
    void incluirComponente();
    void alterarComponente();
    void excluirComponente();
    void gravarComponente();
    void cancelarComponente();

    bool editandoComponente_ = false;
};

}  // namespace zenta

#pragma once
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTabWidget;

namespace zenta {

class ComboPesquisaDados;
class Consulta;
class TfoRecebeObsFornProd;
class ConsultaOrdenada;
class EditDados;
class GradeDados;
class Tabela;

namespace produtos {
class CadastroProduto;
}

// "Cadastro de Produtos": the branch's products, listed in several orders and kept page by page.
// The rules live in the products library; this window binds them to its controls. Released on
// close: the menu makes a new one next time.
class TFoCadProduto : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadProduto(QWidget* pai = nullptr);
    ~TFoCadProduto() override;

    QChar modo() const;

    Tabela* TEstProma;
    Consulta* QNivel[5];
    Consulta* QNomeFor;
    Tabela* TMarkup;   // the branch's markup models
    Tabela* tbObsFor;  // installation 95's supplier notes

    QTabWidget* PageControl1;
    QMap<QString, QWidget*> paginas;  // by caption

    // "Lista"
    QComboBox* cbOrdem;
    QLabel* lbPesquisa;
    QLineEdit* edPesquisa;
    QPushButton* btPesquisaAvancada;
    QComboBox* cbSituacao;
    GradeDados* DBGrid1;
    QMenu* menuLista;
    QAction* acRestauraColunas;
    QFrame* pnInfo;
    QPushButton* btInfo;  // the panel's header
    GradeDados* grdInfo;
    Tabela* JvInfoAddItem;

    // Record pages: every bound field by its name, and the reference box.
    QMap<QString, QWidget*> campos;
    QLineEdit* edReferencia;
    QLabel* lbFisico[3];
    QFrame* pnComissao;     // installation 7
    QComboBox* cbUnidades;  // installation 90
    QFrame* pnPreco121;     // installations 10, 121, 126: price per kilo
    QLabel* lbEancom;

    // "Preços" (installations 86, 132, 239, 277): the purchase-price worksheet of every branch.
    Tabela* TPrecos;
    Tabela* TIndices;
    GradeDados* grdPrecos;
    QFrame* gbMargens;
    QLineEdit* edMargem[7];
    QFrame* pnPrecos;                 // the lower panel
    QMap<QString, QLineEdit*> edPreco;  // the current row's editable fields, by column
    QLineEdit *edBuscaCodigo, *edBuscaDescricao, *edBuscaMarca;
    QLabel *lbDescricaoPreco, *lbMarcaPreco, *lbRefFornecPreco;
    QComboBox* cbIndices;
    QPushButton* btGravarPrecos;

    // "Região Fiscal" and "Tamanho": rows of the product written as each panel confirms.
    Tabela* TAliqBase;
    Tabela* TTamanho;
    Tabela* TCarimbo;
    GradeDados *grdRegiao, *grdTamanho;
    QFrame *pnRegiao, *pnTamanho;
    QComboBox *cbModBc, *cbModBcST, *cbCstICMS;
    QLineEdit* edCarimbo[3];
    QPushButton *btIncluirRegiao, *btAlterarRegiao, *btExcluirRegiao, *btOKRegiao, *btCancelarRegiao, *btLimpaCarimbo;
    QPushButton *btIncluirTamanho, *btAlterarTamanho, *btExcluirTamanho, *btOKTamanho, *btCancelarTamanho;

    // "Entradas": the entry invoices since "Desde", rows kept while the page is shown.
    QLineEdit* edDesde;
    QPushButton* btPesquisar;
    Tabela* QEntradas;
    GradeDados* grdEntradas;

    // "Observações"
    Tabela* tbObs;
    GradeDados* grdObs;
    EditDados* edObservacao;
    QPushButton *btIncluirObs, *btAlterarObs, *btExcluirObs, *btGravarObs, *btCancelarObs;

    // "Pesquisa" (installation 95): every branch's products.
    ConsultaOrdenada* qrProd;
    GradeDados* grdPesquisa;
    QLineEdit *edPesqCodigo, *edPesqNome1, *edPesqNome3;

    ComboPesquisaDados* cbMarkup;
    QPushButton* btMarkup;

    QAction *acClonar, *acFicha, *acMovimento, *acSaldo, *acLogDescricao;

    QPushButton *btIncluir, *btAlterar, *btExcluir, *btGravar, *btCancelar, *btAjuda, *btFechar, *btConsultar,
        *btImprimir;

protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaLista();
    void montaPaginasRegistro();
    void mostraPaginasRegistro(bool registro);
    void botoesLista(bool lista);
    void mudaOrdem(const QString& ordem);
    void pesquisa(const QString& texto);
    void mudaSituacao();
    void abreLista();
    void incluir();
    void alterar();
    void consultar();
    void gravar();
    void cancelar();
    void excluir();
    bool referenciaRecusada();
    void marcaDoNivel5();
    void mostraSaldo(bool todosDepositos);
    void mostraInfoAdicional();
    void imprimir();
    void montaPaginaPrecos();
    void abrePaginaPrecos();
    void mostraLinhaPreco();
    void aplicaPreco(const QString& campo);
    void mudaFatorMargem(int numero);
    void buscaPreco(QLineEdit* caixa);
    bool precosEditaveis() const;
    void montaPaginasImpostos();
    void mostraRegiao();
    void botoesRegiao(bool editando);
    void botoesTamanho(bool editando);
    void mostraCarimbo();
    void abreImpostoImportacao();
    void buscaNcm();
    void montaPaginasSecundarias();
    void paginaMudou();
    void mostraEntradas();
    void botoesObservacao(bool editando);
    void abreObservacoes();
    void ordenaPesquisa(QLineEdit* caixa);
    void localizaPesquisa(QLineEdit* caixa);
    void escolhePesquisa(const QModelIndex& linha);
    void posicionaNoProduto(qint64 codigo);
    void clonar();
    void consultaFicha();
    void consultaMovimento();
    void consultaSaldo();
    void consultaLogDescricao();
    void restauraColunas(GradeDados* grade);
    void montaDialogosLaterais();
    void abreMarkup();
    void abreObsFornecedores();
    void pesquisaAvancada();
    qint64 codigoAtual() const;

    std::unique_ptr<produtos::CadastroProduto> cadastro_;
    QChar modo_;
    bool pintado_ = false;
    bool somenteLeitura_ = false;
    bool permiteMesmaRef_ = false;
    bool copiaClassFisc_ = false;
    bool salvaLayouts_ = true;
    bool listasBloqueadas_ = false;  // installation 102 in this module
    bool regiaoLiberada_ = false;    // operation 165 given since the window was shown
    bool senha142_ = false;          // likewise, the price prompt of 86, 95, 160, 239
    bool lista1Liberada_ = false;    // 196 given for this entry into list 1 of "Principal"
    bool podeIncluir_ = true, podeAlterar_ = true;  // this user in this company
    QString lembrados_[8];
    QPointer<TfoRecebeObsFornProd> obsFornecedores_;
    int ordemPesquisa_ = -1;  // the quick search's order (its box), -1 before the page opened
    QHash<QString, QVariant> nomesNivel3_;  // "Filial|Nivel3" -> level-3 name, per list opening  // Nivel1..5, MARCA, NOME1, CLAS_FISC of the last product saved
};

}  // namespace zenta

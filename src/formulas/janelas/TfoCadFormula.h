#pragma once
#include <QChar>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zenta {

class CaixaMarcacaoDados;
class ComboPesquisaDados;
class EditDados;
class EditDataDados;
class GradeDados;
class MemoDados;
class TDMFormula;

// "Cadastro de Fórmulas": the list of the branch's formulas and the page of one formula with its
// items. The formula rules live in the formulas library; this window arranges the pages.
class TfoCadFormula : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadFormula(QWidget* pai = nullptr);
    ~TfoCadFormula() override;

    QChar modo() const { return modo_; }  // 'I' new formula, 'A' altering, none on the list
    bool editandoItem() const { return editandoItem_; }

    // Page "Lista"
    QTabWidget* PageControl1;
    QWidget* TabLista;
    QWidget* TabFormula;
    GradeDados* DBGrid1;
    QComboBox* cbOrdem;
    QLineEdit* edPesquisa;
    QPushButton *btIncluir, *btAlterar, *btExcluir, *btFechar;

    // Page "Formula"
    EditDados* edRef;
    EditDataDados* edData;
    ComboPesquisaDados* cbCliente;
    QComboBox* cbOrdemCliente;
    QLabel* lbNomeCliente;
    ComboPesquisaDados* cbResponsavel;
    EditDados *edPrecoEspecial, *edTotalItens, *edDensidade, *edCor, *edProduto;
    CaixaMarcacaoDados* ckSenha;
    ComboPesquisaDados* cbMatizador;
    QLabel* lbGrupo;
    QLabel* lbCor;
    QComboBox* cbOrigem;
    ComboPesquisaDados* cbProduto;
    GradeDados* DBGridItens;
    MemoDados* mmObservacao;
    QGroupBox* pnItem;
    ComboPesquisaDados* cbComponente;
    EditDados* edQuantidade;
    QPushButton *btIncluirItem, *btAlterarItem, *btExcluirItem, *btGravarItem, *btCancelarItem;
    QPushButton *btGravar, *btCancelar;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaLista();
    void montaFormula();
    void abreTabelas();
    void mostraPagina(bool formula);
    void ordemMudou(int indice);
    void pesquisaMudou(const QString& texto);
    void ordemClienteMudou(int indice);
    void origemEscolhida(int indice);
    void incluir();
    void alterar();
    void excluir();
    void incluirItem();
    void alterarItem();
    void excluirItem();
    void gravarItem();
    // Posts or deletes the current item with the shares it moves; false when nothing changed.
    bool mudaItem(bool excluir);
    void cancelarItem();
    void componenteSaiu();
    void recalcula();
    void gravar();
    void cancelar();
    void editaItem(bool editando);
    void mostraGrupo();

    TDMFormula& dm_;
    QChar modo_;
    bool editandoItem_ = false;
};

}  // namespace zenta

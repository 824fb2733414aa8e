#pragma once
#include "core/Moeda.h"
#include <QHash>
#include <QMap>
#include <QMultiMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace zenta {

class Consulta;
class GradeDados;
class Tabela;
class TDMClifor;

namespace clientes {
class CadastroCliente;
}

// "Cadastro de Clientes / Fornecedores": the branch's customers, suppliers, salesmen, carriers,
// banks and creditors, listed and kept page by page over the data module's tables. The rules live
// in the customers library; this window binds them to its controls. Released on close.
class TFoCadastroCliFor : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadastroCliFor(QWidget* pai = nullptr);
    ~TFoCadastroCliFor() override;

    QChar modo() const;
    TDMClifor& dm() { return *dm_; }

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
    QAction* acEmails;
    QAction* acMedidas;
    QAction* acInfCadastrais;
    QAction* acMovimentoCliente;
    QAction* acLogAlteracao;
    QAction* acTrocaSistema;
    QAction* acRelatorioCompleto;
    QAction* acRelatorioCidade;

    // The free editors by column (CGC, state registration and contact have two each), the editors
    // bound to the rows by column (CLIFOR2's as "CLIFOR2.column").
    QMultiMap<QString, QLineEdit*> livres;
    QMap<QString, QWidget*> campos;
    QCheckBox* ckSemBaseReduzida;  // "Não calcular icms com base reduzida"
    QWidget* ckWebFactoring;
    QWidget* pnDadosPessoais;
    Tabela* TObserCli;
    Tabela* TCttClifo;

    QPushButton *btIncluir, *btAlterar, *btExcluir, *btGravar, *btCancelar, *btFechar, *btConsultar, *btImprimir;

    // The pages' own controls.
    QComboBox* cbMunicipios;     // the municipalities' drop-down over the code box
    QLabel* lbDiasPagto;         // the days of "Cond.Pgto."
    QLabel* lbDiasVencimento;    // the days of "Codigo Vencimento"
    QTabWidget* pcFilhos;        // "Filhos", "Cadastro", "Batismo", "Comunhão", "Crisma"
    GradeDados* grdFilhos;
    Consulta* QFilhos;           // the open row's children
    QPushButton *btFilhoIncluir, *btFilhoAlterar, *btFilhoGravar, *btFilhoCancelar, *btFilhoExcluir;
    GradeDados* grdClprVend;
    QWidget* pnGrupoProduto;     // the editing panel of a product group's salesman
    QLineEdit* edVendedorGrupo;  // a salesman code typed
    QPushButton *btGrupoIncluir, *btGrupoAlterar, *btGrupoExcluir, *btGrupoGravar, *btGrupoCancelar;
    QPushButton *btPessoaIncluir, *btPessoaAlterar, *btPessoaGravar, *btPessoaCancelar, *btPessoaExcluir;

protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaLista();
    void montaPaginasRegistro();
    QLineEdit* livre(QWidget* pai, const QString& coluna);
    void mostraPaginasRegistro(bool registro);
    void botoesLista(bool lista);
    void mudaOrdem(const QString& ordem);
    void pesquisa(const QString& texto);
    void abrePesquisaClientes();
    void pesquisaAvancada();
    void aplicaSituacao();
    void incluir();
    void alterar();
    void consultar();
    void gravar();
    void cancelar();
    void excluir();
    void imprimir();
    void abreEdicao();  // the editors filled, the pages and buttons of editing
    void voltaParaLista();
    void telaParaEditores();
    void editoresParaTela();
    void conferenciaCgc(QLineEdit* editor);
    void restricoesDoNivel();

    // The pages' behaviours (TFoCadastroCliFor_Paginas.cpp).
    void ligaPaginas();
    void ligaEndereco();
    void ligaComplementares();
    void ligaCredito();
    void ligaPessoais();
    QWidget* montaFilhos(QWidget* pai);
    QWidget* montaGrupoProduto(QWidget* pai);
    QWidget* montaPessoas(QWidget* pai);
    void paginaMudou(QWidget* pagina);
    void abreMunicipios();
    void mostraDias(QComboBox* caixa, QLabel* dias);
    void mostraConceito();
    void entraVendedor();
    void mostraSubpaginasFilho(bool editando);
    void abreFilhos();
    void incluiFilho();
    void alteraFilho();
    void gravaFilho();
    void cancelaFilho();
    void excluiFilho();
    void abreGrupoProduto();
    void editaGrupoProduto(bool editando);
    qint64 codigoAberto() const;
    // The pages' own rows still in edit as the record is saved (posted with it; false when one
    // could not be) or left (dropped, a child's include taken away).
    bool encerraSatelites(bool grava);
    void gancho(QObject* alvo, int tipo, std::function<bool(QEvent*)> acao);

    TDMClifor* dm_;
    std::unique_ptr<TDMClifor> dmProprio_;  // when the program made none (tests, tools)
    std::unique_ptr<clientes::CadastroCliente> cadastro_;
    bool pintado_ = false;
    bool salvaLayout_ = true;
    bool maiusculas_ = false;
    QHash<qint64, QString> nomesConceito_;  // concept names of the list, read once each
    Moeda limiteInicial_;  // LimiteInicial: the credit limit when its editor was entered
    QString transfIcmsInicial_;  // "% Transf. ICMS" as it was on entering
    QWidget* paginaAtual_ = nullptr;
    QChar acaoFilho_;  // 'I' or 'A' while a child is edited
    QList<QPointer<QObject>> ganchos_;  // event hooks over the pages' boxes, deleted before them
};

}  // namespace zenta

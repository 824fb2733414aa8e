/*
 * Registers formulas on two pages of which only one is visible: the list, and the formula with its
 * items. The datasets belong to a data module, and the controls are bound to them again each time
 * the window is shown. Items are written one by one while the formula's own row is still in edit,
 * so each item change brings back a new total for that row. modo_ tells whether the open formula
 * is new ('I') or being altered ('A') and is null on the list; saving, cancelling and closing
 * depend on it. Saving returns to the list and opens the label window for that formula.
 */
#include "formulas/janelas/TfoCadFormula.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Consulta.h"
#include "data/TDMFormula.h"
#include "data/Tabela.h"
#include "formulas/CadastroFormula.h"
#include "data/ConexaoEmprestada.h"
#include "formulas/RecalculoFormula.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "formulas/janelas/TfoRelRotuloFormula.h"
#include "services/RotinasRegistro.h"
#include "shell/CatalogoJanelas.h"
#include "shell/ModulosDados.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/CaixaMarcacaoDados.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/MemoDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// The positions matter: origemEscolhida stores the text by combo index, and mostraGrupo selects 0
// for a client and 1 for a representative.
const QStringList kOrigens{QStringLiteral("CLIENTE"), QStringLiteral("REPRESENTANTE")};

}  // namespace

TfoCadFormula::TfoCadFormula(QWidget* pai) : QWidget(pai, Qt::Window), dm_(modulo<TDMFormula>())
{
    setObjectName(QStringLiteral("TfoCadFormula"));
    setWindowTitle(QStringLiteral("Cadastro de Fórmulas"));
    resize(800, 600);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabLista = new QWidget;
    TabLista->setObjectName(QStringLiteral("TabLista"));
    TabFormula = new QWidget;
    TabFormula->setObjectName(QStringLiteral("TabFormula"));
    // The list is added first and the formula second, because mostraPagina addresses the tabs as 0
    // and 1. Both must exist before the call that ends this constructor.
    montaLista();
    montaFormula();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    new NavegacaoEnter(this);
    mostraPagina(false);
}

TfoCadFormula::~TfoCadFormula() = default;

void TfoCadFormula::montaLista()
{
    DBGrid1 = criaControle<GradeDados>("DBGrid1", TabLista);
    // The grid is for browsing only; changes go through the buttons, which check passwords and set
    // modo_.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cbOrdem = criaControle<QComboBox>("cbOrdem", TabLista);
    // Same order as the index names in ordemMudou; pesquisaMudou also relies on position 0 being
    // the formula.
    cbOrdem->addItems({QStringLiteral("FORMULA"), QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO")});
    edPesquisa = criaControle<QLineEdit>("edPesquisa", TabLista);
    btIncluir = criaBotao(TabLista, QStringLiteral("Incluir"), QStringLiteral("btIncluir"));
    btAlterar = criaBotao(TabLista, QStringLiteral("Alterar"), QStringLiteral("btAlterar"));
    btExcluir = criaBotao(TabLista, QStringLiteral("Excluir"), QStringLiteral("btExcluir"));
    btFechar = criaBotao(TabLista, QStringLiteral("Fechar"), QStringLiteral("btFechar"));

    auto* ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel(QStringLiteral("Ordem"), TabLista));
    ordem->addWidget(cbOrdem);
    ordem->addWidget(edPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btFechar})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(TabLista);
    layout->addLayout(ordem);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    PageControl1->addTab(TabLista, QStringLiteral("Lista"));

    connect(cbOrdem, &QComboBox::activated, this, &TfoCadFormula::ordemMudou);
    connect(edPesquisa, &QLineEdit::textChanged, this, &TfoCadFormula::pesquisaMudou);
    connect(btIncluir, &QPushButton::clicked, this, &TfoCadFormula::incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TfoCadFormula::alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TfoCadFormula::excluir);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Creates the controls without any dataset; abreTabelas binds them later. The layout comes after
// the controls and the connections come last.
void TfoCadFormula::montaFormula()
{
    QWidget* p = TabFormula;
    edRef = criaControle<EditDados>("edRef", p);
    edRef->setReadOnly(true);
    edData = criaControle<EditDataDados>("edData", p);
    cbCliente = criaControle<ComboPesquisaDados>("cbCliente", p);
    cbCliente->setMaxVisibleItems(15);
    cbOrdemCliente = criaControle<QComboBox>("cbOrdemCliente", p);
    // Same order as the lists in ordemClienteMudou, where position 1, the name, is also the
    // fallback.
    cbOrdemCliente->addItems({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Fantasia")});
    lbNomeCliente = criaControle<QLabel>("lbNomeCliente", p);
    cbResponsavel = criaControle<ComboPesquisaDados>("cbResponsavel", p);
    edPrecoEspecial = criaControle<EditDados>("edPrecoEspecial", p);
    edTotalItens = criaControle<EditDados>("edTotalItens", p);
    edDensidade = criaControle<EditDados>("edDensidade", p);
    edDensidade->defineFormato(QStringLiteral("##0.0000"));
    ckSenha = new CaixaMarcacaoDados(QStringLiteral("Senha"), p);
    ckSenha->setObjectName(QStringLiteral("ckSenha"));
    cbMatizador = criaControle<ComboPesquisaDados>("cbMatizador", p);
    lbGrupo = criaControle<QLabel>("lbGrupo", p);
    edCor = criaControle<EditDados>("edCor", p);
    lbCor = new QLabel(QStringLiteral("Cor"), p);
    lbCor->setObjectName(QStringLiteral("lbCor"));
    cbOrigem = criaControle<QComboBox>("cbOrigem", p);
    cbOrigem->addItems(kOrigens);
    edProduto = criaControle<EditDados>("edProduto", p);
    edProduto->setReadOnly(true);
    cbProduto = criaControle<ComboPesquisaDados>("cbProduto", p);
    cbProduto->releAoAbrir = true;
    DBGridItens = criaControle<GradeDados>("DBGridItens", p);
    DBGridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mmObservacao = criaControle<MemoDados>("mmObservacao", p);
    // The two item fields live inside this box so that editaItem can enable or disable them
    // together.
    pnItem = new QGroupBox(p);
    pnItem->setObjectName(QStringLiteral("pnItem"));
    cbComponente = criaControle<ComboPesquisaDados>("cbComponente", pnItem);
    cbComponente->setMaxVisibleItems(15);
    cbComponente->releAoAbrir = true;
    edQuantidade = criaControle<EditDados>("edQuantidade", pnItem);
    edQuantidade->defineFormato(QStringLiteral("###,##0.0000"));
    btIncluirItem = criaBotao(p, QStringLiteral("Incluir"), QStringLiteral("btIncluirItem"));
    btAlterarItem = criaBotao(p, QStringLiteral("Alterar"), QStringLiteral("btAlterarItem"));
    btExcluirItem = criaBotao(p, QStringLiteral("Excluir"), QStringLiteral("btExcluirItem"));
    btGravarItem = criaBotao(p, QStringLiteral("Gravar"), QStringLiteral("btGravarItem"));
    btCancelarItem = criaBotao(p, QStringLiteral("Cancelar"), QStringLiteral("btCancelarItem"));
    btGravar = criaBotao(p, QStringLiteral("Gravar"), QStringLiteral("btGravar"));
    btCancelar = criaBotao(p, QStringLiteral("Cancelar"), QStringLiteral("btCancelar"));

    auto* cabecalho = new QGridLayout;
    // The counter n lives in the lambda itself, hence mutable: each call fills one grid row and
    // moves to the next, with an optional control in the third column.
    auto linha = [&, n = 0](const QString& rotulo, QWidget* w, QWidget* extra = nullptr) mutable {
        cabecalho->addWidget(new QLabel(rotulo, TabFormula), n, 0);
        cabecalho->addWidget(w, n, 1);
        if (extra)
            cabecalho->addWidget(extra, n, 2);
        ++n;
    };
    linha(QStringLiteral("Ref"), edRef);
    linha(QStringLiteral("Data"), edData);
    linha(QStringLiteral("Cliente"), cbCliente, cbOrdemCliente);
    linha(QStringLiteral("Nome"), lbNomeCliente);
    linha(QStringLiteral("Resp.Técnico"), cbResponsavel);
    linha(QStringLiteral("Pr.Esp."), edPrecoEspecial);
    linha(QStringLiteral("Tot.Itens"), edTotalItens, ckSenha);
    linha(QStringLiteral("Densidade"), edDensidade);
    linha(QStringLiteral("Matizador"), cbMatizador);
    linha(QStringLiteral("Grupo"), lbGrupo);
    // The ten calls above took rows 0 to 9, so the colour is placed on row 10 by hand. Its label
    // is a member because showEvent changes the text.
    cabecalho->addWidget(lbCor, 10, 0);
    cabecalho->addWidget(edCor, 10, 1);
    linha(QString(), new QWidget(TabFormula));  // keeps the rows after the colour in place
    cabecalho->addWidget(new QLabel(QStringLiteral("Origem"), TabFormula), 12, 0);
    cabecalho->addWidget(cbOrigem, 12, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Produto"), TabFormula), 13, 0);
    cabecalho->addWidget(edProduto, 13, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Descr."), TabFormula), 14, 0);
    cabecalho->addWidget(cbProduto, 14, 1, 1, 2);

    auto* item = new QFormLayout(pnItem);
    item->addRow(QStringLiteral("Componente"), cbComponente);
    item->addRow(QStringLiteral("Quantidade"), edQuantidade);
    auto* botoesItem = new QHBoxLayout;
    for (QPushButton* b : {btIncluirItem, btAlterarItem, btExcluirItem, btGravarItem, btCancelarItem})
        botoesItem->addWidget(b);
    botoesItem->addStretch();
    botoesItem->addWidget(btGravar);
    botoesItem->addWidget(btCancelar);
    auto* layout = new QVBoxLayout(TabFormula);
    layout->addLayout(cabecalho);
    layout->addWidget(DBGridItens, 1);
    layout->addWidget(mmObservacao);
    layout->addWidget(pnItem);
    layout->addLayout(botoesItem);
    PageControl1->addTab(TabFormula, QStringLiteral("Formula"));

    connect(cbOrdemCliente, &QComboBox::activated, this, &TfoCadFormula::ordemClienteMudou);
    // activated fires for a choice made by the user, not for setCurrentIndex. mostraGrupo can
    // therefore show the stored origin without writing it back to the field.
    connect(cbOrigem, &QComboBox::activated, this, &TfoCadFormula::origemEscolhida);
    connect(btIncluirItem, &QPushButton::clicked, this, &TfoCadFormula::incluirItem);
    connect(btAlterarItem, &QPushButton::clicked, this, &TfoCadFormula::alterarItem);
    connect(btExcluirItem, &QPushButton::clicked, this, &TfoCadFormula::excluirItem);
    connect(btGravarItem, &QPushButton::clicked, this, &TfoCadFormula::gravarItem);
    connect(btCancelarItem, &QPushButton::clicked, this, &TfoCadFormula::cancelarItem);
    connect(btGravar, &QPushButton::clicked, this, &TfoCadFormula::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TfoCadFormula::cancelar);
    // The first three are watched for the Enter key, the component combo for losing focus;
    // eventFilter tells them apart by pointer.
    for (QObject* o : {static_cast<QObject*>(edQuantidade), static_cast<QObject*>(btGravarItem),
                       static_cast<QObject*>(mmObservacao), static_cast<QObject*>(cbComponente)})
        o->installEventFilter(this);
}

// Runs at each showing, since the branch may have changed and closeEvent closed the tables.
// Datasets are opened first, then the grids and fields are bound to them.
void TfoCadFormula::abreTabelas()
{
    const int filial = contexto().FilialAtual;
    // The branch has to be set before the list queries run; they are closed and reopened below so
    // that they read with it.
    dm_.defineFilialListas(filial);
    for (Consulta* q : {dm_.QClifor, dm_.QProdutos, dm_.QComponentes}) {
        q->fecha();
        q->abre();
    }
    // For branch 3 the filter is "Filial = 3". The tables are closed before it is set, so they
    // reopen showing that branch alone.
    const QString filtro = QStringLiteral("Filial = %1").arg(filial);
    for (Tabela* t : {dm_.TFormula, dm_.TPcpCfg}) {
        t->fecha();
        t->defineFiltro(filtro);
        t->defineFiltrado(true);
        t->abre();
    }
    // These get no branch filter here, so one that is already open can stay as it is.
    for (Tabela* t : {dm_.TFormulaI, dm_.TRespTec, dm_.TMatizador})
        if (!t->ativo())
            t->abre();

    DBGrid1->defineConjunto(dm_.TFormula);
    DBGrid1->defineColunas({{QStringLiteral("Formula"), QStringLiteral("FORMULA"), 0, true, {}},
                            {QStringLiteral("COR"), QStringLiteral("COR"), 0, true, {}},
                            {QStringLiteral("Nome_Matizador"), QStringLiteral("MATIZADOR"), 0, true, {}},
                            {QStringLiteral("Cod_Reduz"), QStringLiteral("PRODUTO"), 0, true, {}},
                            {QStringLiteral("Nome_prod"), QStringLiteral("Nome"), 0, true, {}},
                            {QStringLiteral("Cod_Clifor"), QStringLiteral("CLIENTE"), 0, true, {}},
                            {QStringLiteral("nome_clifor"), QStringLiteral("Nome"), 0, true, {}},
                            {QStringLiteral("Nome_Responsa"), QStringLiteral("RESPONSAVEL"), 0, true, {}}});
    // Values for calculated columns are asked of the data module, which is handed a reader for the
    // row's stored fields. The items grid below works the same way.
    DBGrid1->modelo().defineCalculo(
        [this](const QString& campo, const TDMFormula::Armazenado& armazenado) { return dm_.calculadoFormula(campo, armazenado); });
    DBGridItens->defineConjunto(dm_.TFormulaI);
    DBGridItens->modelo().defineCalculo(
        [this](const QString& campo, const TDMFormula::Armazenado& armazenado) { return dm_.calculadoItem(campo, armazenado); });
    DBGridItens->defineColunas({{QStringLiteral("OrdComp"), QStringLiteral("ORD"), 0, true, {}},
                                {QStringLiteral("Nivel2"), QStringLiteral("GR"), 0, true, {}},
                                {QStringLiteral("Componente"), QStringLiteral("CODIGO"), 0, true, {}},
                                {QStringLiteral("QUANTIDADE"), QStringLiteral("QUANT."), 0, true, QStringLiteral("###,##0.0000")},
                                {QStringLiteral("UNP"), QStringLiteral("UNP"), 0, true, {}},
                                {QStringLiteral("NomeProduto"), QStringLiteral("DESCRIÇÃO DA MATERIA PRIMA"), 0, true, {}},
                                {QStringLiteral("Percentual"), QStringLiteral("%"), 0, true, {}}});

    edRef->defineCampo(dm_.TFormula, QStringLiteral("Formula"));
    edData->defineCampo(dm_.TFormula, QStringLiteral("DATACAD"));
    cbCliente->defineCampo(dm_.TFormula, QStringLiteral("Cod_Clifor"));
    cbResponsavel->defineLista(dm_.TRespTec, QStringLiteral("Codigo"), QStringLiteral("Nome"));
    cbResponsavel->defineCampo(dm_.TFormula, QStringLiteral("CodResp"));
    edPrecoEspecial->defineCampo(dm_.TFormula, QStringLiteral("PrecoEspecial"));
    edTotalItens->defineCampo(dm_.TFormula, QStringLiteral("TotalItens"));
    edDensidade->defineCampo(dm_.TFormula, QStringLiteral("Densidade"));
    ckSenha->defineCampo(dm_.TFormula, QStringLiteral("Senha"));
    cbMatizador->defineLista(dm_.TMatizador, QStringLiteral("Codigo"), QStringLiteral("Nome"));
    cbMatizador->defineCampo(dm_.TFormula, QStringLiteral("CodMatizador"));
    edCor->defineCampo(dm_.TFormula, QStringLiteral("COR"));
    // Two controls share Cod_Reduz: this read-only one shows the code, while cbProduto chooses the
    // product by its description.
    edProduto->defineCampo(dm_.TFormula, QStringLiteral("Cod_Reduz"));
    cbProduto->defineLista(dm_.QProdutos, QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"));
    cbProduto->defineCampo(dm_.TFormula, QStringLiteral("Cod_Reduz"));
    mmObservacao->defineCampo(dm_.TFormula, QStringLiteral("Observacao"));
    cbComponente->defineLista(dm_.QComponentes, QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1;Referencia"));
    cbComponente->defineCampo(dm_.TFormulaI, QStringLiteral("Componente"));
    edQuantidade->defineCampo(dm_.TFormulaI, QStringLiteral("QUANTIDADE"));
    // Gives the client combo its list, which was not set above. Position 1 sorts by name and
    // matches the index showEvent puts in cbOrdemCliente.
    ordemClienteMudou(1);
    // This method runs at every showing; without UniqueConnection each reopening would add one
    // more call to mostraGrupo per change.
    connect(dm_.TFormula, &ConjuntoDados::registroMudou, this, &TfoCadFormula::mostraGrupo, Qt::UniqueConnection);
    connect(dm_.TFormula, &ConjuntoDados::campoMudou, this, &TfoCadFormula::mostraGrupo, Qt::UniqueConnection);
}

void TfoCadFormula::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimised window must not reopen the tables, which would disturb a formula being
    // edited.
    if (evento->spontaneous())
        return;
    // Decided at each showing rather than at construction, so the label follows the current
    // context.
    lbCor->setText(contexto().ModeloNotaFiscal == 162 ? QStringLiteral("Composto") : QStringLiteral("Cor"));
    // Qt does not support exceptions leaving an event handler, so a failed opening is reported
    // here.
    try {
        abreTabelas();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    cbOrdem->setCurrentIndex(0);
    cbOrdemCliente->setCurrentIndex(1);
    mostraPagina(false);
}

void TfoCadFormula::closeEvent(QCloseEvent* evento)
{
    // A formula left open is cancelled, so no new number stays taken by an empty formula.
    if (modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A'))
        cancelar();
    // Closed only after cancelar(), which still needs TFormula, TFormulaI and TPcpCfg. The list
    // queries are not touched here; abreTabelas closes and runs them again at the next showing.
    for (Tabela* t : {dm_.TFormulaI, dm_.TFormula, dm_.TPcpCfg, dm_.TRespTec, dm_.TMatizador})
        t->fecha();
    QWidget::closeEvent(evento);
}

// Opening the formula page starts with no item in edit. Going back to the list clears modo_, so
// whoever needs its value must read it before calling with false, and closeEvent finds nothing to
// cancel afterwards.
void TfoCadFormula::mostraPagina(bool formula)
{
    PageControl1->setTabVisible(0, !formula);
    PageControl1->setTabVisible(1, formula);
    PageControl1->setCurrentIndex(formula ? 1 : 0);
    if (formula)
        editaItem(false);
    else
        modo_ = QChar();
}

void TfoCadFormula::ordemMudou(int indice)
{
    // Positions follow cbOrdem: 1 sorts by client and 2 by product, each then by formula.
    static const QStringList indices{QString(), QStringLiteral("Cod_Clifor/Formula"), QStringLiteral("Cod_Reduz/Formula")};
    MudaIndice(*dm_.TFormula, indices.value(indice));
    // Clearing the box triggers pesquisaMudou, which returns at once on an empty text.
    edPesquisa->clear();
    edPesquisa->setFocus();
}

// Runs at every change of the text, so the list moves closer as the user types: 1, then 12, then
// 120.
void TfoCadFormula::pesquisaMudou(const QString& texto)
{
    if (texto.isEmpty() || !dm_.TFormula->ativo())
        return;
    if (cbOrdem->currentIndex() == 0) {
        // In formula order the key begins with the branch, so it has to come before the typed
        // text.
        dm_.TFormula->procuraMaisProxima({contexto().FilialAtual, texto});
        return;
    }
    bool ok = false;
    // The other two orders begin with a numeric code, and only that first part of the key is
    // given. " 120 " is searched as 120, while "12a" or a number too large for an int gives the
    // message.
    const int numero = texto.trimmed().toInt(&ok);
    if (!ok) {
        dialogos().erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        return;
    }
    dm_.TFormula->procuraMaisProxima({numero});
}

// Rebuilds the client list in the chosen order. The combo's columns are rearranged to start with
// the sorted one: position 2 orders by Fantasia and lists Fantasia, Cod_Clifor and Nome. A
// position outside the lists falls back to the name.
void TfoCadFormula::ordemClienteMudou(int indice)
{
    static const QStringList ordens{QStringLiteral("Cod_Clifor"), QStringLiteral("Nome"), QStringLiteral("Fantasia")};
    static const QStringList listas{QStringLiteral("Cod_Clifor;Nome;Fantasia"), QStringLiteral("Nome;Fantasia;Cod_Clifor"),
                                    QStringLiteral("Fantasia;Cod_Clifor;Nome")};
    const QString ordem = ordens.value(indice, ordens.at(1));
    // The columns and order are fixed texts: nothing the user types reaches the statement.
    dm_.QClifor->fecha();
    // Client codes from 950000 upwards are left out of the list.
    dm_.QClifor->defineSql(QStringLiteral("SELECT Cod_Clifor, Nome, Fantasia FROM \"CLIFOR.DB\" "
                                          "WHERE Filial = :Filial AND Cod_Clifor < 950000 ORDER BY ")
                           + ordem);
    // Set after defineSql because the parameter belongs to the new statement, and before abre(),
    // which runs it.
    dm_.QClifor->defineParametro(QStringLiteral("Filial"), contexto().FilialAtual);
    dm_.QClifor->abre();
    cbCliente->defineLista(dm_.QClifor, QStringLiteral("Cod_Clifor"), listas.value(indice, listas.at(1)));
    if (isVisible())
        cbCliente->setFocus();
}

void TfoCadFormula::origemEscolhida(int indice)
{
    // Written only while the formula is in edit. The text is cut to ten characters, so
    // REPRESENTANTE is stored as "REPRESENTA" and CLIENTE stays whole; mostraGrupo allows for this
    // by comparing only the start.
    if (dm_.TFormula->editando() && indice >= 0)
        dm_.TFormula->campo(QStringLiteral("Origem")) = kOrigens.at(indice).left(10);
}

// Refreshes the controls that are not bound to a field: the group, the origin and the client's
// name. It is called when the current formula changes and when one of its fields does.
void TfoCadFormula::mostraGrupo()
{
    const Tabela& f = *dm_.TFormula;
    if (!f.ativo() || f.vazio()) {
        lbGrupo->clear();
        return;
    }
    Tabela& formula = *dm_.TFormula;
    const QString origem = formula.campo(QStringLiteral("Origem")).comoTexto();
    // An empty origin selects nothing, a text starting with REPRES selects REPRESENTANTE, and
    // anything else is shown as CLIENTE.
    cbOrigem->setCurrentIndex(origem.isEmpty() ? -1 : origem.startsWith(QLatin1String("REPRES")) ? 1 : 0);
    // The product's group comes from the active products, as a component's group does.
    const QVariant produto = formula.campo(QStringLiteral("Cod_Reduz")).valor();
    // Borrows the item calculation: the reader hands over the formula's product as if it were the
    // item's Componente and a null value for other fields, so the result is the product's own
    // group.
    const QString grupo = dm_.calculadoItem(QStringLiteral("Nivel2"), [&](const QString& campo) {
                                 return campo == QLatin1String("Componente") ? produto : QVariant();
                             }).toString();
    lbGrupo->setText(grupo);
    const Campo* cliente = cbCliente->ligacao().campo();
    lbNomeCliente->setText(cliente ? formula.campo(QStringLiteral("nome_clifor")).comoTexto() : QString());
}

void TfoCadFormula::incluir()
{
    // Both tables are passed because the new formula also involves the counter row in TPcpCfg.
    // Without a result the window stays on the list.
    const std::optional<QString> codigo =
        incluiFormula(*dm_.TPcpCfg, *dm_.TFormula, contexto().FilialAtual, QDate::currentDate());
    if (!codigo)
        return;
    mostraPagina(true);
    // This mark makes gravar treat the formula as new and makes cancelar undo it through
    // cancelaNovaFormula.
    modo_ = QLatin1Char('I');
    edData->setFocus();
}

void TfoCadFormula::alterar()
{
    Tabela& f = *dm_.TFormula;
    if (f.vazio())
        return;
    // Only formulas marked with Senha ask for the password, and they do so before the edit starts,
    // so a refusal leaves the row untouched.
    if (f.campo(QStringLiteral("Senha")).comoLogico() && !PedeSenhaAcesso(107))
        return;
    if (!EditaRegistro(f))
        return;
    mostraPagina(true);
    edData->setFocus();
    modo_ = QLatin1Char('A');
}

void TfoCadFormula::excluir()
{
    // An empty list ends here without asking for a password, since the emptiness test comes first.
    if (dm_.TFormula->vazio() || !PedeSenhaAcesso(119))
        return;
    if (!dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        return;
    try {
        excluiFormula(*dm_.TFormula);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// While an item is open, the grid and the formula's own Gravar and Cancelar are disabled, so the
// formula cannot be saved or left with a half-typed item. The item has to be saved or cancelled
// first.
void TfoCadFormula::editaItem(bool editando)
{
    editandoItem_ = editando;
    for (QWidget* w : {static_cast<QWidget*>(DBGridItens), static_cast<QWidget*>(btIncluirItem),
                       static_cast<QWidget*>(btAlterarItem), static_cast<QWidget*>(btExcluirItem),
                       static_cast<QWidget*>(btGravar), static_cast<QWidget*>(btCancelar)})
        w->setEnabled(!editando);
    for (QWidget* w : {static_cast<QWidget*>(pnItem), static_cast<QWidget*>(btGravarItem),
                       static_cast<QWidget*>(btCancelarItem)})
        w->setEnabled(editando);
    if (editando)
        cbComponente->setFocus();
}

void TfoCadFormula::incluirItem()
{
    Tabela& f = *dm_.TFormula;
    const int filial = contexto().FilialAtual;
    const QString codigo = f.campo(QStringLiteral("Formula")).comoTexto();
    // Taken before insere(), so the order number is known when the new row is filled in.
    const int ordem = proximaOrdemItem(f.conexao(), filial, codigo);
    Tabela& itens = *dm_.TFormulaI;
    itens.insere();
    // Branch, formula and order tie the item to the open formula; the user fills in only the
    // component and the quantity.
    itens.campo(QStringLiteral("Filial")) = filial;
    itens.campo(QStringLiteral("Formula")) = codigo;
    itens.campo(QStringLiteral("OrdComp")) = ordem;
    editaItem(true);
}

void TfoCadFormula::alterarItem()
{
    if (dm_.TFormulaI->vazio() || !EditaRegistro(*dm_.TFormulaI))
        return;
    editaItem(true);
}

// Common path for saving and deleting an item. Either operation gives back the formula's new
// total; an empty result means it did not go through, and that is what the return value reports.
bool TfoCadFormula::mudaItem(bool excluir)
{
    Tabela& f = *dm_.TFormula;
    const int filial = contexto().FilialAtual;
    const QString codigo = f.campo(QStringLiteral("Formula")).comoTexto();
    std::optional<double> total;
    try {
        total = excluir ? excluiItemFormula(*dm_.TFormulaI, filial, codigo) : gravaItemFormula(*dm_.TFormulaI, filial, codigo);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // Whatever happened, the grid shows what the database holds.
    dm_.TFormulaI->atualiza();
    // The total goes into the formula's pending edit and is stored only when gravar posts that
    // row. Outside an edit the field could not be assigned.
    if (total && f.editando())
        f.campo(QStringLiteral("QtdTotal")) = *total;
    return total.has_value();
}

void TfoCadFormula::excluirItem()
{
    if (dm_.TFormulaI->vazio() || !dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        return;
    mudaItem(true);
}

void TfoCadFormula::gravarItem()
{
    // On failure the item panel stays enabled so the user can correct the item or cancel it.
    if (!mudaItem(false))
        return;
    editaItem(false);
    // A new formula usually takes several items in a row, so the focus goes to Incluir; in an
    // alteration it goes back to the grid.
    if (modo_ == QLatin1Char('I'))
        btIncluirItem->setFocus();
    else
        DBGridItens->setFocus();
}

void TfoCadFormula::cancelarItem()
{
    dm_.TFormulaI->cancela();
    editaItem(false);
    // Brings the total and the grid back to the stored items, without the one just abandoned.
    recalcula();
}

// Checks for a repeated component as soon as the combo loses focus, before the quantity is typed.
// It warns and returns the focus but does not change the field.
void TfoCadFormula::componenteSaiu()
{
    Tabela& itens = *dm_.TFormulaI;
    if (!editandoItem_ || !itens.editando())
        return;
    // Zero means no component has been chosen yet, so there is nothing to compare.
    const int componente = itens.campo(QStringLiteral("Componente")).comoInteiro();
    if (componente == 0)
        return;
    // The item's own OrdComp goes along so that an item being altered can be told from another one
    // with the same component.
    if (componenteRepetido(itens.conexao(), itens.campo(QStringLiteral("Formula")).comoTexto(), componente,
                           itens.campo(QStringLiteral("OrdComp")).comoInteiro())) {
        dialogos().informacao(QStringLiteral("Componente já cadastrado!"));
        cbComponente->setFocus();
    }
}

void TfoCadFormula::recalcula()
{
    Tabela& f = *dm_.TFormula;
    const int filial = contexto().FilialAtual;
    const QString codigo = f.campo(QStringLiteral("Formula")).comoTexto();
    // Stays empty if the calculation throws, in which case QtdTotal keeps its previous value while
    // the grid is still refreshed.
    std::optional<double> total;
    try {
        total = recalculaItensFormula(conexaoEmprestada(f.conexao()), filial, codigo);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    dm_.TFormulaI->atualiza();
    if (total && f.editando())
        f.campo(QStringLiteral("QtdTotal")) = *total;
}

// Posts the formula after checking it, then opens its label. A refusal at either step keeps the
// formula page open with the edit pending.
void TfoCadFormula::gravar()
{
    Tabela& f = *dm_.TFormula;
    const int filial = contexto().FilialAtual;
    const QString codigo = f.campo(QStringLiteral("Formula")).comoTexto();
    // Counts the items stored in the database, since they are saved one by one ahead of the
    // formula. The count is checked along with the TotalItens the user typed.
    const int itens = int(itensDaFormula(f.conexao(), filial, codigo).size());
    const QString motivo = motivoNaoGravaFormula(itens, f.campo(QStringLiteral("TotalItens")).comoInteiro(),
                                                 contexto().ModeloNotaFiscal, f.campo(QStringLiteral("Cod_Clifor")).comoInteiro(),
                                                 f.campo(QStringLiteral("Cod_Reduz")).comoInteiro(),
                                                 f.campo(QStringLiteral("CodResp")).comoInteiro());
    if (!motivo.isEmpty()) {
        dialogos().informacao(motivo);
        return;
    }
    // modo_ is read here, before mostraPagina(false) clears it.
    if (!gravaFormula(f, modo_ == QLatin1Char('I'), filial, contexto().ModeloNotaFiscal))
        return;
    mostraPagina(false);
    // The sample label of the formula just saved.
    if (auto* rotulo = qobject_cast<TfoRelRotuloFormula*>(catalogoJanelas::obtem(QStringLiteral("TfoRelRotuloFormula")))) {
        // Uses the code read at the start, so it does not depend on where the table stands after
        // the post. The label window gets its formula before it is shown; if the catalogue yields
        // no such window, the label is skipped.
        rotulo->abreDaFormula(codigo);
        catalogoJanelas::mostra(QStringLiteral("TfoRelRotuloFormula"));
    }
}

// Reached from the button and from closeEvent. The button is disabled during an item edit, but
// closing the window is not, so an open item is cancelled here first.
void TfoCadFormula::cancelar()
{
    const QChar modo = modo_;
    if (editandoItem_) {
        dm_.TFormulaI->cancela();
        editaItem(false);
    }
    try {
        // A new formula also involves the counter row, so it needs its own undoing; for an
        // alteration, dropping the pending edit of the row is enough.
        if (modo == QLatin1Char('I'))
            cancelaNovaFormula(*dm_.TPcpCfg, *dm_.TFormula);
        else
            dm_.TFormula->cancela();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // Outside the try so the window returns to the list and modo_ is cleared even after an error.
    mostraPagina(false);
}

bool TfoCadFormula::eventFilter(QObject* objeto, QEvent* evento)
{
    // Qt moves the focus before sending FocusOut, so the Cancelar button already has it when the
    // user clicked there; someone abandoning the item is not warned about a repeated component.
    if (evento->type() == QEvent::FocusOut && objeto == cbComponente && !btCancelarItem->hasFocus()) {
        componenteSaiu();
        // Returning false lets the combo handle its own loss of focus as well.
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Key_Return is the main key and Key_Enter the one on the numeric keypad; both count.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return QWidget::eventFilter(objeto, evento);
    // Enter on the quantity leads to the item's Gravar button, and returning true keeps the key
    // from being handled any further.
    if (objeto == edQuantidade) {
        btGravarItem->setFocus();
        return true;
    }
    if (objeto == btGravarItem) {
        btIncluirItem->setFocus();
        return true;
    }
    // Enter is swallowed in the notes, so it adds no line break there.
    if (objeto == mmObservacao)
        return true;
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace zenta

/*
 * Edits the existing service orders of the current branch in two modes: a list tab, or an order
 * tab with a components tab. showEvent() opens the list query QOS and the table TOS; alterar()
 * finds the selected row in TOS by key, puts it in edit mode and opens its detail TOSI with the
 * lookup tables. gravar(), once its posts are accepted, and cancelar() close those cursors and
 * return to the list. Components have a nested edit of their own, flagged by editandoComponente_,
 * which gravar() completes and cancelar() drops.
 */
#include "formulas/janelas/TfoMovOrdemServico.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Consulta.h"
#include "data/Tabela.h"
#include "formulas/OrdemServico.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

using registrosFormula::executaAcao;

namespace {

// CampoFilial is both a column name and the name of the :Filial parameter, so a change here must
// match the SQL as well.
const QString CampoFilial = QStringLiteral("Filial");
const QString CampoNumero = QStringLiteral("NumOrdServ");
const QString CampoItem = QStringLiteral("Item");

}  // namespace

TfoMovOrdemServico::TfoMovOrdemServico(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoMovOrdemServico"));
    setWindowTitle(QStringLiteral("Cadastro de Ordens de Serviço"));
    resize(760, 520);

    QOS = new Consulta(this);
    QOS->setObjectName(QStringLiteral("QOS"));
    TOS = new Tabela(QStringLiteral("OS"), this);
    TOS->setObjectName(QStringLiteral("TOS"));
    TOSI = new Tabela(QStringLiteral("OSI"), this);
    TOSI->setObjectName(QStringLiteral("TOSI"));
    // The link uses branch and order number but not Item, although Item is part of the key that
    // finds an order in TOS.
    TOSI->defineMestre(TOS, QStringLiteral("Filial;NumOrdServ"));
    TClifor = new Tabela(QStringLiteral("CLIFOR"), this);
    TClifor->setObjectName(QStringLiteral("TClifor"));
    TClifor->defineIndice(QStringLiteral("Nome do Cliente/Fornecedo"));
    TAplica = new Tabela(QStringLiteral("APLICA"), this);
    TAplica->setObjectName(QStringLiteral("TAplica"));
    TAplica->defineIndice(QStringLiteral("DESCRICAO DA APLICACAO"));
    // The :Filial parameter is set in showEvent(), and the query is opened only by alterar().
    QProdutos = new Consulta(
        QStringLiteral("SELECT Cod_Reduz, Nome1 FROM \"ESTPROMA.DB\" WHERE Filial = :Filial ORDER BY Nome1"), this);
    QProdutos->setObjectName(QStringLiteral("QProdutos"));

    PageControl1 = criaControle<QTabWidget>("PageControl1", this);
    // Created without a parent: addTab() hands each page to PageControl1. The order of the three
    // monta calls fixes the indexes 0, 1 and 2 that mostraEdicao() relies on.
    TabLista = criaControle<QWidget>("TabLista", nullptr);
    TabOrdem = criaControle<QWidget>("TabOrdem", nullptr);
    TabComponentes = criaControle<QWidget>("TabComponentes", nullptr);
    montaLista();
    montaOrdem();
    montaComponentes();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    new NavegacaoEnter(this);
    // Comes last because it needs the tabs and the controls of all three pages.
    mostraEdicao(false);
}

TfoMovOrdemServico::~TfoMovOrdemServico() = default;

void TfoMovOrdemServico::montaLista()
{
    QWidget* p = TabLista;
    lbPesquisa = criaControle<QLabel>("lbPesquisa", p);
    edPesquisa = criaControle<QLineEdit>("edPesquisa", p);
    edPesquisa->installEventFilter(this);
    DBGrid1 = criaControle<GradeDados>("DBGrid1", p);
    // The list is for choosing only; changes to an order go through TOS on its own tab.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->defineConjunto(QOS);
    DBGrid1->defineColunas({{CampoNumero, QStringLiteral("Ord.Serviço"), 0, true, {}},
                            {QStringLiteral("Pedido"), QStringLiteral("Pedido"), 0, true, {}},
                            {CampoItem, QStringLiteral("Item"), 0, true, {}},
                            {QStringLiteral("Cod_Clifor"), QStringLiteral("Cliente"), 0, true, {}},
                            {QStringLiteral("Cod_Reduz"), QStringLiteral("Produto"), 0, true, {}},
                            {QStringLiteral("NOME1"), QStringLiteral("Descrição"), 0, true, {}},
                            {QStringLiteral("Num_Progr"), QStringLiteral("Programa"), 0, true, {}},
                            {QStringLiteral("DT_PRODUCA"), QStringLiteral("Data Prod."), 0, true, {}}});
    btAlterar = criaBotao(p, QStringLiteral("Alterar"), QStringLiteral("btAlterar"));
    btExcluir = criaBotao(p, QStringLiteral("Excluir"), QStringLiteral("btExcluir"));
    btFechar = criaBotao(p, QStringLiteral("Fechar"), QStringLiteral("btFechar"));

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(lbPesquisa);
    pesquisa->addWidget(edPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btAlterar, btExcluir, btFechar})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(pesquisa);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    PageControl1->addTab(p, QStringLiteral("Lista"));

    connect(edPesquisa, &QLineEdit::textEdited, this, &TfoMovOrdemServico::pesquisa);
    connect(btAlterar, &QPushButton::clicked, this, &TfoMovOrdemServico::alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TfoMovOrdemServico::excluir);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TfoMovOrdemServico::montaOrdem()
{
    QWidget* p = TabOrdem;
    edNumero = criaControle<EditDados>("edNumero", p);
    edNumero->defineCampo(TOS, CampoNumero);
    codigoSomenteLeitura(edNumero);
    cbCliente = criaControle<ComboPesquisaDados>("cbCliente", p);
    cbCliente->defineCampo(TOS, QStringLiteral("Cod_Clifor"));
    // Shown, never changed: the binding enables it on every mode change, so it is disabled after it.
    connect(&cbCliente->ligacao(), &LigacaoCampo::modoMudou, cbCliente, [this] { cbCliente->setEnabled(false); });
    // The handler above runs only on a mode change, so the starting state is set here.
    cbCliente->setEnabled(false);
    edPedido = criaControle<EditDados>("edPedido", p);
    edPedido->defineCampo(TOS, QStringLiteral("Pedido"));
    codigoSomenteLeitura(edPedido);
    // The field meant for typing on this tab, which is why mostraEdicao() puts the focus here.
    edPrograma = criaControle<EditDados>("edPrograma", p);
    edPrograma->defineCampo(TOS, QStringLiteral("Num_Progr"));
    btGravar = criaBotao(p, QStringLiteral("Gravar"), QStringLiteral("btGravar"));
    btCancelar = criaBotao(p, QStringLiteral("Cancelar"), QStringLiteral("btCancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Numero"), edNumero);
    campos->addRow(QStringLiteral("Cliente"), cbCliente);
    campos->addRow(QStringLiteral("Pedido"), edPedido);
    campos->addRow(QStringLiteral("Programa"), edPrograma);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGravar);
    botoes->addWidget(btCancelar);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addLayout(botoes);
    PageControl1->addTab(p, QStringLiteral("Ordem de Serviço"));

    connect(btGravar, &QPushButton::clicked, this, &TfoMovOrdemServico::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TfoMovOrdemServico::cancelar);
}

// Builds the components page: a grid above and an edit panel below, both bound to TOSI, so the
// panel shows the grid's current record. editaComponente() decides which of the two can be used.
void TfoMovOrdemServico::montaComponentes()
{
    QWidget* p = TabComponentes;
    DBGridComp = criaControle<GradeDados>("DBGridComp", p);
    DBGridComp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridComp->defineConjunto(TOSI);
    DBGridComp->defineColunas({{QStringLiteral("OrdComp"), QStringLiteral("OrdComp"), 0, true, {}},
                               {QStringLiteral("Componente"), QStringLiteral("Componente"), 0, true, {}},
                               {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 0, true, {}},
                               {QStringLiteral("Aplicacao"), QStringLiteral("Aplicação"), 0, true, {}},
                               {QStringLiteral("UTILIZACAO"), QStringLiteral("Utilização"), 0, true, {}},
                               {QStringLiteral("OBSERV"), QStringLiteral("Observação"), 0, true, {}}});
    btIncluirComp = criaBotao(p, QStringLiteral("Incluir"), QStringLiteral("btIncluirComp"));
    btAlterarComp = criaBotao(p, QStringLiteral("Alterar"), QStringLiteral("btAlterarComp"));
    btExcluirComp = criaBotao(p, QStringLiteral("Excluir"), QStringLiteral("btExcluirComp"));

    pnComponente = criaControle<QGroupBox>("pnComponente", p);
    edOrdem = criaControle<EditDados>("edOrdem", pnComponente);
    edOrdem->defineCampo(TOSI, QStringLiteral("OrdComp"));
    // The order of a component is asked for when it is included, in incluirComponente(), and not
    // edited in the panel.
    codigoSomenteLeitura(edOrdem);
    // The two combos of this panel are bound only to their fields for now; alterar() gives them
    // their lists once the tables behind them are open.
    cbComponente = criaControle<ComboPesquisaDados>("cbComponente", pnComponente);
    cbComponente->setMaxVisibleItems(15);
    cbComponente->defineCampo(TOSI, QStringLiteral("Componente"));
    edQuantidade = criaControle<EditDados>("edQuantidade", pnComponente);
    edQuantidade->defineCampo(TOSI, QStringLiteral("QUANTIDADE"));
    cbAplicacao = criaControle<ComboPesquisaDados>("cbAplicacao", pnComponente);
    cbAplicacao->defineCampo(TOSI, QStringLiteral("Aplicacao"));
    edObserv = criaControle<EditDados>("edObserv", pnComponente);
    edObserv->defineCampo(TOSI, QStringLiteral("OBSERV"));
    btGravarComp = criaBotao(pnComponente, QStringLiteral("Gravar"), QStringLiteral("btGravarComp"));
    btCancelarComp = criaBotao(pnComponente, QStringLiteral("Cancelar"), QStringLiteral("btCancelarComp"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Ordem"), edOrdem);
    campos->addRow(QStringLiteral("Componente"), cbComponente);
    campos->addRow(QStringLiteral("Quantidade"), edQuantidade);
    campos->addRow(QStringLiteral("Aplicação"), cbAplicacao);
    campos->addRow(QStringLiteral("Observação"), edObserv);
    auto* botoesPainel = new QHBoxLayout;
    botoesPainel->addStretch();
    botoesPainel->addWidget(btGravarComp);
    botoesPainel->addWidget(btCancelarComp);
    auto* painel = new QVBoxLayout(pnComponente);
    painel->addLayout(campos);
    painel->addLayout(botoesPainel);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIncluirComp, btAlterarComp, btExcluirComp})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(DBGridComp, 1);
    layout->addLayout(botoes);
    layout->addWidget(pnComponente);
    PageControl1->addTab(p, QStringLiteral("Componentes"));

    connect(btIncluirComp, &QPushButton::clicked, this, &TfoMovOrdemServico::incluirComponente);
    connect(btAlterarComp, &QPushButton::clicked, this, &TfoMovOrdemServico::alterarComponente);
    connect(btExcluirComp, &QPushButton::clicked, this, &TfoMovOrdemServico::excluirComponente);
    connect(btGravarComp, &QPushButton::clicked, this, &TfoMovOrdemServico::gravarComponente);
    connect(btCancelarComp, &QPushButton::clicked, this, &TfoMovOrdemServico::cancelarComponente);
    // Starts with the grid usable and the panel off; every control it touches must exist by now.
    editaComponente(false);
}

// Switches between the list (tab 0) and the order (tabs 1 and 2). It changes widgets and the
// component flag only; opening, posting and closing the tables is left to the callers.
void TfoMovOrdemServico::mostraEdicao(bool editando)
{
    PageControl1->setTabVisible(0, !editando);
    PageControl1->setTabVisible(1, editando);
    PageControl1->setTabVisible(2, editando);
    // Set after the visibility, so the chosen tab is already visible when it is selected.
    PageControl1->setCurrentIndex(editando ? 1 : 0);
    if (editando) {
        // An order is entered with no component being edited, whatever the panel showed before.
        editaComponente(false);
        edPrograma->setFocus();
    } else {
        DBGrid1->setFocus();
    }
}

void TfoMovOrdemServico::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimized window also sends a show event; going on would hide an order being
    // edited and return to the list.
    if (evento->spontaneous())
        return;
    const int filial = contexto().FilialAtual;
    // The model decides the search label, the list's SQL and, in pesquisa(), the field searched,
    // so all three must be asked with the same model.
    const int modelo = contexto().ModeloNotaFiscal;
    lbPesquisa->setText(ordemServico::rotuloPesquisa(modelo));
    edPesquisa->clear();
    mostraEdicao(false);
    // TOS stays open from here until closeEvent(), because both alterar() and excluir() work on
    // it. TClifor and QProdutos are only prepared here.
    executaAcao([&] {
        QOS->fecha();
        QOS->defineSql(ordemServico::sqlLista(modelo));
        QOS->defineParametro(CampoFilial, filial);
        QOS->abre();
        TOS->fecha();
        // The branch number goes into the filter text: branch 3 gives "Filial = 3".
        TOS->defineFiltro(QStringLiteral("Filial = %1").arg(filial));
        TOS->defineFiltrado(true);
        TOS->abre();
        QProdutos->defineParametro(CampoFilial, filial);
        TClifor->defineFiltro(QStringLiteral("Filial = %1").arg(filial));
        TClifor->defineFiltrado(true);
    });
    DBGrid1->setFocus();
}

// Closing the window drops pending edits, as cancelar() does. They are cancelled first, while the
// tables are still open, then the order's cursors are closed, and TOS and QOS last.
void TfoMovOrdemServico::closeEvent(QCloseEvent* evento)
{
    descartaEdicoes();
    editaComponente(false);
    fechaCursoresOrdem();
    executaAcao([this] {
        TOS->fecha();
        QOS->fecha();
    });
    mostraEdicao(false);
    QWidget::closeEvent(evento);
}

bool TfoMovOrdemServico::eventFilter(QObject* objeto, QEvent* evento)
{
    // Each search starts from an empty edit.
    if (objeto == edPesquisa && evento->type() == QEvent::FocusIn)
        edPesquisa->clear();
    return QWidget::eventFilter(objeto, evento);
}

// Key of the selected row as branch, number and item, which the other methods read by position:
// {1, 250, 2} is item 2 of order 250 in branch 1. With the query closed or empty the key is empty,
// and alterar() and excluir() stop on it.
QVariantList TfoMovOrdemServico::chaveDaLista()
{
    if (!QOS->ativo() || QOS->vazio())
        return {};
    return {QOS->campo(CampoFilial).comoInteiro(), QOS->campo(CampoNumero).comoInteiro(),
            QOS->campo(CampoItem).comoInteiro()};
}

// Reads the list again and selects the row with the given key, so the user comes back to the order
// just handled. The caller must wrap it in executaAcao, as it handles no errors itself.
void TfoMovOrdemServico::releLista(const QVariantList& chave)
{
    QOS->fecha();
    QOS->abre();
    ModeloGrade& modelo = DBGrid1->modelo();
    // Row 0 is the fallback when the key is not found, and -1 means there is no row to select.
    int escolhida = modelo.rowCount() > 0 ? 0 : -1;
    // The branch at position 0 is not compared, since the list is opened for one branch. A key of
    // another size, such as an empty one, keeps the fallback row.
    if (chave.size() == 3)
        for (int linha = 0; linha < modelo.rowCount(); ++linha)
            if (modelo.valor(linha, CampoNumero).toInt() == chave.at(1).toInt()
                && modelo.valor(linha, CampoItem).toInt() == chave.at(2).toInt()) {
                escolhida = linha;
                break;
            }
    if (escolhida >= 0)
        DBGrid1->setCurrentIndex(modelo.index(escolhida, 0));
}

void TfoMovOrdemServico::pesquisa(const QString& texto)
{
    if (texto.isEmpty())
        return;
    // Keeps this value if the lookup throws, and a negative row leaves the selection where it was.
    int linha = -1;
    executaAcao([&] {
        linha = ordemServico::primeiraComPrefixo(*QOS, ordemServico::campoPesquisa(contexto().ModeloNotaFiscal), texto);
    });
    if (linha >= 0)
        DBGrid1->setCurrentIndex(DBGrid1->modelo().index(linha, 0));
}

// The list row only supplies the key; the record edited is the one found in TOS. An order that is
// no longer there, or that cannot be put in edit mode, leaves the window on the list.
void TfoMovOrdemServico::alterar()
{
    const QVariantList chave = chaveDaLista();
    if (chave.isEmpty())
        return;
    bool achada = false;
    executaAcao([&] { achada = TOS->procuraChave(chave); });
    if (!achada || !registrosFormula::alteraRegistro(*TOS))
        return;
    // TOS already stands on the order here, so its detail TOSI opens on the right components.
    const bool aberto = executaAcao([this] {
        TOSI->abre();
        TClifor->abre();
        TAplica->abre();
        QProdutos->abre();
    });
    // Some of the tables may have opened before one failed, so the edit is cancelled and all four
    // are closed; the window is still in list mode.
    if (!aberto) {
        descartaEdicoes();
        fechaCursoresOrdem();
        return;
    }
    // The lists are attached after the tables open and before the tabs appear, so the combos are
    // ready when the user sees them.
    cbCliente->defineLista(TClifor, QStringLiteral("Cod_Clifor"), QStringLiteral("Nome"));
    cbComponente->defineLista(QProdutos, QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"));
    cbAplicacao->defineLista(TAplica, QStringLiteral("Cod_Aplica"), QStringLiteral("DESC_APLIC"));
    mostraEdicao(true);
}

void TfoMovOrdemServico::excluir()
{
    // Taken before the question and used again for the reread: once the order is deleted the key
    // matches no row, and the first row is selected.
    const QVariantList chave = chaveDaLista();
    if (chave.isEmpty() || !dialogos().confirma(QStringLiteral("Confirma exclusao da OS")))
        return;
    executaAcao([&] {
        ordemServico::excluiOrdem(*TOS, chave.at(0).toInt(), chave.at(1).toInt(), chave.at(2).toInt());
    });
    // Whatever happened, the list shows what the database holds.
    executaAcao([&] { releLista(chave); });
}

// Cancels the detail before its master, so no component stays pending on an order already
// cancelled. Closed tables are skipped, as TOSI is while the list is shown.
void TfoMovOrdemServico::descartaEdicoes()
{
    executaAcao([this] {
        for (Tabela* t : {TOSI, TOS})
            if (t->ativo())
                t->cancela();
    });
}

// Closes the four cursors that alterar() opens. TOS is left out because the list needs it for the
// next change or deletion.
void TfoMovOrdemServico::fechaCursoresOrdem()
{
    executaAcao([this] {
        TOSI->fecha();
        TClifor->fecha();
        TAplica->fecha();
        QProdutos->fecha();
    });
}

void TfoMovOrdemServico::gravar()
{
    // A component still being typed is saved with its order, not dropped.
    if (editandoComponente_ && !GravaRegistro(*TOSI))
        return;
    // TOSI has nothing pending at this point, so the panel can go back to browsing before the
    // order is posted.
    editaComponente(false);
    // Read while TOS still stands on the order; releLista() uses it to select the same row again.
    const QVariantList chave = {TOS->campo(CampoFilial).comoInteiro(), TOS->campo(CampoNumero).comoInteiro(),
                                TOS->campo(CampoItem).comoInteiro()};
    // A refused post keeps what was typed, to be corrected or cancelled.
    if (!GravaRegistro(*TOS))
        return;
    // Reached only when no post was refused; until then the window stays in order mode with its
    // cursors open.
    fechaCursoresOrdem();
    executaAcao([&] { releLista(chave); });
    mostraEdicao(false);
}

// Cancels the pending edits before closing their tables. The list is not read again, since the
// order itself was not posted.
void TfoMovOrdemServico::cancelar()
{
    descartaEdicoes();
    editaComponente(false);
    fechaCursoresOrdem();
    mostraEdicao(false);
}

// Switches between browsing the components and editing one. It neither starts nor ends the edit in
// TOSI, so callers deal with the table first; the flag tells gravar() that a component is still to
// be posted.
void TfoMovOrdemServico::editaComponente(bool editando)
{
    editandoComponente_ = editando;
    // The grid is off during an edit, so the user cannot use it to move to another record while
    // the panel is in use.
    for (QWidget* w : {static_cast<QWidget*>(DBGridComp), static_cast<QWidget*>(btIncluirComp),
                       static_cast<QWidget*>(btAlterarComp), static_cast<QWidget*>(btExcluirComp)})
        w->setEnabled(!editando);
    pnComponente->setEnabled(editando);
    if (editando)
        cbComponente->setFocus();
}

void TfoMovOrdemServico::incluirComponente()
{
    // Components are added only to an order in edit mode, whose branch and number are read from
    // TOS below.
    if (!TOS->editando())
        return;
    const QString texto = dialogos().entrada(QStringLiteral("Incluir Novo"), QStringLiteral("Ordem do Componente"), QString());
    // Starts as Desistiu, so an exception inside the action leaves the panel closed.
    auto resultado = ordemServico::InclusaoComponente::Desistiu;
    executaAcao([&] {
        resultado = ordemServico::incluiComponente(*TOSI, TOS->campo(CampoFilial).comoInteiro(),
                                                   TOS->campo(CampoNumero).comoInteiro(), texto);
    });
    if (resultado == ordemServico::InclusaoComponente::Incluido)
        editaComponente(true);
}

void TfoMovOrdemServico::alterarComponente()
{
    // The panel opens only if there is a component and it could be put in edit mode.
    if (!TOSI->ativo() || TOSI->vazio() || !registrosFormula::alteraRegistro(*TOSI))
        return;
    editaComponente(true);
}

void TfoMovOrdemServico::excluirComponente()
{
    if (!TOSI->ativo() || TOSI->vazio())
        return;
    if (!dialogos().confirma(QStringLiteral("Confirma eliminação deste componente ?")))
        return;
    // Works on the grid's current component; the panel stays off throughout.
    executaAcao([this] { TOSI->exclui(); });
}

void TfoMovOrdemServico::gravarComponente()
{
    // A refused post leaves the panel open. Only the component is posted here: the order stays in
    // edit mode until gravar() or cancelar().
    if (!GravaRegistro(*TOSI))
        return;
    editaComponente(false);
    // Set after editaComponente(false), because a disabled grid cannot take the focus.
    DBGridComp->setFocus();
}

void TfoMovOrdemServico::cancelarComponente()
{
    // Drops only the component's pending change; the order remains in edit mode.
    executaAcao([this] { TOSI->cancela(); });
    editaComponente(false);
    DBGridComp->setFocus();
}

}  // namespace zenta

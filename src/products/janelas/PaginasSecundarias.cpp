// The registry's pages around the record editor ("Entradas", "Observações", "Pesquisa"), the
// clone and the consultations opened from the list.
#include "products/janelas/TFoCadProduto.h"
#include "products/janelas/TfoLogDescricaoProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "products/PaginasProduto.h"
#include "services/TabelaTemporaria.h"
#include "stock/janelas/TFoFichadeEstoque.h"
#include "stock/janelas/TfoConsSaldosPorProduto.h"
#include "stock/janelas/TfoConsultaMovProduto.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"
#include "toolkit/ModeloGrade.h"

#include <QAction>
#include <QDate>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// Shared by the step that creates the temporary table and the INSERT that fills it in
// mostraEntradas(), so both address the same table.
const QString TabelaEntradas = QStringLiteral("Entradas");

}  // namespace

// Builds the three pages in turn: dataset first, then the grid bound to it, the input boxes, the
// layout and the handlers. The page widgets must already be in `paginas`, and TEstProma and
// PageControl1 must exist, because they are used here without a check. Visual widgets are children
// of their page, while the datasets are children of the window. No dataset is opened here; that
// waits for paginaMudou() or a button.
void TFoCadProduto::montaPaginasSecundarias()
{
    // "Entradas"
    QWidget* e = paginas.value(QStringLiteral("Entradas"));
    edDesde = new QLineEdit(e);
    edDesde->setObjectName(QStringLiteral("edDesde"));
    // With this mask text() drops the blanks but keeps the separators, so an untouched box reads
    // "//" and not an empty string. mostraEntradas() relies on that when it tells an empty date
    // from a partial one.
    edDesde->setInputMask(QStringLiteral("99/99/9999;_"));
    btPesquisar = botao(e, QStringLiteral("Pesquisar"), "btPesquisar");
    QEntradas = new Tabela(this);
    QEntradas->setObjectName(QStringLiteral("QEntradas"));
    {
        using namespace campo;
        // These seven field names are repeated in the INSERT of mostraEntradas() and in the grid
        // columns below; a field added or renamed here has to change in all three.
        QEntradas->defineLayout(tabela("Entradas", "",
                                       {inteiro("Codigo"), texto("Nome", 60), inteiro("Nota"), campo::data("Entrada"),
                                        real("Quantidade"), moeda("Custo"), moeda("Preco")}));
    }
    grdEntradas = new GradeDados(e);
    grdEntradas->setObjectName(QStringLiteral("grdEntradas"));
    grdEntradas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEntradas->defineConjunto(QEntradas);
    const QString numero = QStringLiteral("###,###,##0.00");
    grdEntradas->defineColunas({{QStringLiteral("Codigo"), QStringLiteral("Codigo"), 0, true, {}},
                                {QStringLiteral("Nome"), QStringLiteral("Nome"), 0, true, {}},
                                {QStringLiteral("Nota"), QStringLiteral("Nota"), 0, true, {}},
                                {QStringLiteral("Entrada"), QStringLiteral("Entrada"), 0, true, QStringLiteral("dd/mm/yy")},
                                {QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 0, true, numero},
                                {QStringLiteral("Custo"), QStringLiteral("Custo"), 0, true, numero},
                                {QStringLiteral("Preco"), QStringLiteral("Preço"), 0, true, numero}});
    auto* topoEntradas = new QHBoxLayout;
    topoEntradas->addWidget(new QLabel(QStringLiteral("Desde"), e));
    topoEntradas->addWidget(edDesde);
    topoEntradas->addWidget(btPesquisar);
    topoEntradas->addStretch(1);
    auto* layoutEntradas = new QVBoxLayout(e);
    layoutEntradas->addLayout(topoEntradas);
    layoutEntradas->addWidget(grdEntradas, 1);
    connect(btPesquisar, &QPushButton::clicked, this, &TFoCadProduto::mostraEntradas);

    // "Observações": the product's lines, written as each one is confirmed.
    QWidget* o = paginas.value(QStringLiteral("Observações"));
    tbObs = new Tabela(QStringLiteral("OBSEPROD"), this);
    tbObs->setObjectName(QStringLiteral("tbObs"));
    // Ties the lines to the product current in TEstProma through branch and code, so no handler
    // below filters them by itself.
    tbObs->defineMestre(TEstProma, QStringLiteral("Filial;Cod_Reduz"));
    grdObs = new GradeDados(o);
    grdObs->setObjectName(QStringLiteral("grdObs"));
    // The grid only displays and selects; text is changed through edObservacao, which is bound to
    // the same dataset and so edits the current line.
    grdObs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdObs->defineConjunto(tbObs);
    grdObs->defineColunas({{QStringLiteral("Sequencia"), QStringLiteral("Seq."), 40, true, {}},
                           {QStringLiteral("Observacao"), QStringLiteral("Observação"), 0, true, {}}});
    edObservacao = new EditDados(o);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->defineCampo(tbObs, QStringLiteral("Observacao"));
    btIncluirObs = botao(o, QStringLiteral("Incluir"), "btIncluirObs");
    btAlterarObs = botao(o, QStringLiteral("Alterar"), "btAlterarObs");
    btExcluirObs = botao(o, QStringLiteral("Excluir"), "btExcluirObs");
    btGravarObs = botao(o, QStringLiteral("Gravar"), "btGravarObs");
    btCancelarObs = botao(o, QStringLiteral("Cancelar"), "btCancelarObs");
    auto* botoesObs = new QHBoxLayout;
    for (QPushButton* b : {btIncluirObs, btAlterarObs, btExcluirObs, btGravarObs, btCancelarObs})
        botoesObs->addWidget(b);
    botoesObs->addStretch(1);
    auto* layoutObs = new QVBoxLayout(o);
    layoutObs->addWidget(grdObs, 1);
    layoutObs->addWidget(edObservacao);
    layoutObs->addLayout(botoesObs);
    connect(btIncluirObs, &QPushButton::clicked, this, [this] {
        try {
            // A new line needs an open dataset, which may still be closed if opening failed when
            // the page was shown. Any failure returns before the buttons switch, leaving the page
            // in its browsing state.
            if (!tbObs->ativo())
                tbObs->abre();
            produtos::novaObservacao(*tbObs, contexto().FilialAtual, codigoAtual());
        } catch (const std::exception& ex) {
            dialogos().erro(QString::fromUtf8(ex.what()));
            return;
        }
        botoesObservacao(true);
        edObservacao->setFocus();
    });
    connect(btAlterarObs, &QPushButton::clicked, this, [this] {
        if (!tbObs->ativo() || tbObs->vazio())
            return;
        try {
            tbObs->edita();
        } catch (const std::exception& ex) {
            dialogos().erro(QString::fromUtf8(ex.what()));
            return;
        }
        botoesObservacao(true);
        edObservacao->setFocus();
    });
    connect(btExcluirObs, &QPushButton::clicked, this, [this] {
        // The conditions run left to right, so the question is asked only when there is a line to
        // delete.
        if (!tbObs->ativo() || tbObs->vazio() || !dialogos().confirma(produtos::PerguntaExcluirObservacao))
            return;
        try {
            tbObs->exclui();
        } catch (const std::exception& ex) {
            dialogos().erro(QString::fromUtf8(ex.what()));
        }
    });
    connect(btGravarObs, &QPushButton::clicked, this, [this] {
        try {
            tbObs->grava();
        } catch (const std::exception& ex) {
            // Still in edit with what was typed: corrected or cancelled.
            dialogos().erro(QString::fromUtf8(ex.what()));
            return;
        }
        // Reached only after a successful write; until then Gravar and Cancelar stay enabled.
        botoesObservacao(false);
    });
    connect(btCancelarObs, &QPushButton::clicked, this, [this] {
        // The buttons go back to browsing even when there was no edit to cancel.
        if (tbObs->editando())
            tbObs->cancela();
        botoesObservacao(false);
    });

    // "Pesquisa" (installation 95)
    QWidget* q = paginas.value(QStringLiteral("Pesquisa"));
    qrProd = new ConsultaOrdenada(this);
    qrProd->setObjectName(QStringLiteral("qrProd"));
    edPesqCodigo = new QLineEdit(q);
    edPesqCodigo->setObjectName(QStringLiteral("edPesqCodigo"));
    edPesqNome1 = new QLineEdit(q);
    edPesqNome1->setObjectName(QStringLiteral("edPesqNome1"));
    edPesqNome3 = new QLineEdit(q);
    edPesqNome3->setObjectName(QStringLiteral("edPesqNome3"));
    grdPesquisa = new GradeDados(q);
    grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
    grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesquisa->defineConjunto(qrProd);
    grdPesquisa->defineColunas({{QStringLiteral("COD_REDUZ"), QStringLiteral("Codigo"), 0, true, {}},
                                {QStringLiteral("NOME1"), QStringLiteral("Nome 1"), 0, true, {}},
                                {QStringLiteral("NOME3"), QStringLiteral("Nome 3"), 0, true, {}}});
    auto* caixas = new QHBoxLayout;
    for (QLineEdit* caixa : {edPesqCodigo, edPesqNome1, edPesqNome3}) {
        caixa->installEventFilter(this);
        // The code box gets stretch 0 and keeps its natural width; the two name boxes get 1 each
        // and share the rest equally.
        caixas->addWidget(caixa, caixa == edPesqCodigo ? 0 : 1);
        // Each box passes itself along, so localizaPesquisa() can tell which field is being typed.
        connect(caixa, &QLineEdit::textEdited, this, [this, caixa] { localizaPesquisa(caixa); });
    }
    auto* layoutPesquisa = new QVBoxLayout(q);
    layoutPesquisa->addLayout(caixas);
    layoutPesquisa->addWidget(grdPesquisa, 1);
    connect(grdPesquisa, &QAbstractItemView::doubleClicked, this, &TFoCadProduto::escolhePesquisa);

    // Connected after all the pages are built, because paginaMudou() uses QEntradas, tbObs and the
    // search boxes without testing for null.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFoCadProduto::paginaMudou);
    if (auto* movimentacao = findChild<QPushButton*>(QStringLiteral("btMovimentacao"))) {
        movimentacao->setEnabled(true);
        connect(movimentacao, &QPushButton::clicked, this, &TFoCadProduto::consultaMovimento);
    }
}

// Code of the product current in the list, or 0 when the list is closed or empty. The
// consultations and clonar() treat 0 as "no product" and do nothing.
qint64 TFoCadProduto::codigoAtual() const
{
    if (!TEstProma->ativo() || TEstProma->vazio())
        return 0;
    return TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro();
}

void TFoCadProduto::paginaMudou()
{
    QWidget* atual = PageControl1->currentWidget();
    // The entries exist only while their page is shown.
    if (atual == paginas.value(QStringLiteral("Entradas")))
        mostraEntradas();
    else if (QEntradas->ativo())
        QEntradas->fecha();
    if (atual == paginas.value(QStringLiteral("Observações")))
        abreObservacoes();
    if (atual == paginas.value(QStringLiteral("Pesquisa"))) {
        // -1 equals none of the orders 0 to 2, so the early return in ordenaPesquisa() cannot
        // apply and the query is run afresh each time the page is shown. Without it, coming back
        // with order 2 still open would keep the old rows.
        ordemPesquisa_ = -1;
        ordenaPesquisa(edPesqNome3);
    }
}

// Reads the product's entries from the main connection, copies them into a temporary table and
// opens QEntradas over that table. Runs both when the page is shown and when Pesquisar is clicked,
// so each run rebuilds the table from scratch.
void TFoCadProduto::mostraEntradas()
{
    const QString texto = edDesde->text();
    // Stays invalid when the box is empty, and is passed on that way to leEntradas(). For example
    // "//" becomes "" and skips the parsing, while "12/0/" becomes "120" and goes to leData().
    QDate desde;
    // A date typed only in part is refused rather than read as empty; the rows shown stay.
    if (!QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        desde = leData(texto);
        if (!desde.isValid()) {
            dialogos().erro(QStringLiteral("'%1' não é uma data válida").arg(texto));
            return;
        }
    }
    try {
        // Read before the current dataset is closed, so a failure in this query also leaves the
        // rows on screen.
        const QList<produtos::LinhaEntrada> linhas =
            produtos::leEntradas(TEstProma->conexao(), contexto().FilialAtual, codigoAtual(), desde);
        // The dataset is closed before its table is created again, and reopened only after the new
        // rows are confirmed.
        QEntradas->fecha();
        CriaTabelaTemporaria(TabelaEntradas, *QEntradas);
        auto temporarias = conexaoTabelasTemporarias();
        Conexao& t = *temporarias;
        {
            Transacao unidade(t);
            QStringList colunas;
            // The order here must match the order of the values bound in ligaTodos(), since the
            // placeholders are positional.
            for (const char* c : {"Codigo", "Nome", "Nota", "Entrada", "Quantidade", "Custo", "Preco"})
                colunas << t.ident(QLatin1String(c));
            auto insere = t.prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                        .arg(t.tabelaSql(TabelaEntradas), colunas.join(QStringLiteral(", "))));
            for (const produtos::LinhaEntrada& l : linhas) {
                // One prepared statement serves all the rows; it is reset before each new set of
                // values is bound.
                insere->reinicia();
                // The date is converted to its storage form and the two money values are bound as
                // real numbers.
                insere->ligaTodos({QVariant(l.codigo), l.nome, QVariant(l.nota), paraArmazenar(l.entrada, TipoCampo::Data),
                                   l.quantidade, l.custo.comoReal(), l.preco.comoReal()});
                insere->proximo();
            }
            unidade.confirma();
        }
        QEntradas->abre();
    } catch (const std::exception& ex) {
        dialogos().erro(QString::fromUtf8(ex.what()));
    }
}

// Entering the page drops a line left half edited and opens the dataset if needed. The buttons are
// set outside the try, so they return to browsing even after an error.
void TFoCadProduto::abreObservacoes()
{
    try {
        if (tbObs->editando())
            tbObs->cancela();
        if (!tbObs->ativo())
            tbObs->abre();
    } catch (const std::exception& ex) {
        dialogos().erro(QString::fromUtf8(ex.what()));
    }
    botoesObservacao(false);
}

// Switches the page between browsing and editing. Mode 'C' or a read-only window blocks the start
// of a change, while Gravar and Cancelar depend on `editando` alone.
void TFoCadProduto::botoesObservacao(bool editando)
{
    const bool pode = modo_ != QLatin1Char('C') && !somenteLeitura_;
    for (QPushButton* b : {btIncluirObs, btAlterarObs, btExcluirObs})
        b->setEnabled(pode && !editando);
    // Disabled during an edit so that the user cannot move to another line while edObservacao
    // holds unsaved text.
    grdObs->setEnabled(!editando);
    btGravarObs->setEnabled(editando);
    btCancelarObs->setEnabled(editando);
    edObservacao->setEnabled(editando);
}

// Sorts the quick search by the field of the given box, reopening the query only if the order
// differs or it is closed. All three boxes are emptied first, even when nothing is reopened.
void TFoCadProduto::ordenaPesquisa(QLineEdit* caixa)
{
    for (QLineEdit* c : {edPesqCodigo, edPesqNome1, edPesqNome3})
        c->clear();
    // The position is cast to CampoPesquisa, so 0, 1 and 2 must follow that enum and the same
    // expression in localizaPesquisa(). edPesqNome3, for instance, gives 2.
    const int ordem = caixa == edPesqCodigo ? 0 : caixa == edPesqNome1 ? 1 : 2;
    if (ordem == ordemPesquisa_ && qrProd->ativo())
        return;
    try {
        qrProd->fecha();
        produtos::definePesquisaRapida(*qrProd, static_cast<produtos::CampoPesquisa>(ordem));
        qrProd->abre();
        // Recorded only once the query has opened, so a failed change of order is not taken for
        // the current one.
        ordemPesquisa_ = ordem;
    } catch (const std::exception& ex) {
        dialogos().erro(QString::fromUtf8(ex.what()));
    }
}

void TFoCadProduto::localizaPesquisa(QLineEdit* caixa)
{
    // An emptied box leaves the grid on the row where it was.
    if (!qrProd->ativo() || caixa->text().isEmpty())
        return;
    const int ordem = caixa == edPesqCodigo ? 0 : caixa == edPesqNome1 ? 1 : 2;
    // Positioning works on the order in force, so text typed in a box of another order is ignored.
    if (ordem != ordemPesquisa_)
        return;
    try {
        // Looks up the first match for the text typed so far and moves the grid to it; with no
        // match the current row stays.
        if (const auto achada = produtos::primeiraDaPesquisa(qrProd->conexaoGrade(),
                                                             static_cast<produtos::CampoPesquisa>(ordem), caixa->text()))
            qrProd->posicionaNaOrdem(*achada);
    } catch (const std::exception& ex) {
        dialogos().erro(QString::fromUtf8(ex.what()));
    }
}

void TFoCadProduto::escolhePesquisa(const QModelIndex& linha)
{
    if (!qrProd->ativo() || !linha.isValid())
        return;
    // The code is read by field name from the clicked row, so a double click on any column works.
    posicionaNoProduto(grdPesquisa->modelo().valor(linha.row(), QStringLiteral("COD_REDUZ")).toLongLong());
}

// Sets the list to code order, then looks for the product by branch and code in the current
// branch.
void TFoCadProduto::posicionaNoProduto(qint64 codigo)
{
    mudaOrdem(QStringLiteral("Codigo"));
    TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {contexto().FilialAtual, QVariant(codigo)});
}

// Copies the current product, finds the copy in the list and opens it for editing. Refused without
// a product and in modes 'I' and 'A'; the confirmation comes last, so it is not asked in those
// cases.
void TFoCadProduto::clonar()
{
    const qint64 codigo = codigoAtual();
    if (!codigo || modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A') || !dialogos().confirma(produtos::PerguntaClonar))
        return;
    const int filial = contexto().FilialAtual;
    std::optional<qint64> novo;
    try {
        // Failure has two forms: an exception carries its own text, and an empty result means
        // there was no product to copy.
        novo = produtos::clonaProduto(TEstProma->conexao(), filial, codigo, QDate::currentDate());
    } catch (const std::exception& ex) {
        dialogos().erro(produtos::ErroClonar + QString::fromUtf8(ex.what()));
        return;
    }
    if (!novo) {
        dialogos().erro(produtos::ProdutoNaoPosicionado);
        return;
    }
    // The list is opened again before the search because the copy was written after the list was
    // last loaded.
    abreLista();
    mudaOrdem(QStringLiteral("Codigo"));
    if (!TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {filial, QVariant(*novo)}))
        return;
    dialogos().informacao(produtos::Clonado);
    // Finished with "Gravar": the copy is already written and a cancel would leave it unchecked.
    alterar();
    // alterar() may return without entering edit mode, so the mode is tested before the cancel
    // button is disabled.
    if (modo_ == QLatin1Char('A'))
        btCancelar->setEnabled(false);
}

void TFoCadProduto::consultaFicha()
{
    // The period is month and year without a separator: a day in March 2024 gives "032024".
    if (const qint64 codigo = codigoAtual())
        abreFichaEstoque(codigo, QDate::currentDate().toString(QStringLiteral("MMyyyy")));
}

void TFoCadProduto::consultaMovimento()
{
    if (const qint64 codigo = codigoAtual())
        abreConsultaMovProduto(QString::number(codigo), QString(), this);
}

void TFoCadProduto::consultaSaldo()
{
    if (const qint64 codigo = codigoAtual())
        abreSaldosProduto(codigo);
}

void TFoCadProduto::consultaLogDescricao()
{
    const qint64 codigo = codigoAtual();
    if (!codigo)
        return;
    // Branch and name come from the record itself and not from the context, so the window
    // describes the product that is current in the list.
    auto* janela = new TfoLogDescricaoProduto(TEstProma->campo(QStringLiteral("Filial")).comoInteiro(), codigo,
                                              TEstProma->campo(QStringLiteral("NOME1")).comoTexto(), this);
    dialogos().modal(*janela);
}

void TFoCadProduto::restauraColunas(GradeDados* grade)
{
    ApagaLayoutGrade(grade);
    // Cleared before close(), so the flag is already false when the closing code runs and the
    // layout just deleted is not meant to be stored again.
    salvaLayouts_ = false;
    dialogos().mostra(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
    close();
}

}  // namespace zenta

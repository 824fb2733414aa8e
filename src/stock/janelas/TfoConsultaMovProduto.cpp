/*
 * Builds and runs a modal query of product movements, with filters, totals, sorting and a report.
 * The filter boxes are read anew by consulta, which serves both the Consultar button and a title
 * click arriving through ordenaPor; one SQL description made from them feeds the totals and the
 * grid's query. ordem_ holds the last sort that worked, and the button reuses it. Rejecting,
 * closing and destroying the window all lead to encerra, which saves the grid layout and closes
 * the query a single time. The constructor runs no query, so Listar stays disabled until consulta
 * succeeds.
 */
#include "stock/janelas/TfoConsultaMovProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "print/janelas/ImprimeGradePadronizada.h"
#include "stock/MovimentoProduto.h"
#include "toolkit/AbreEndereco.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/CabecalhoDestacado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"
#include "toolkit/ModeloGrade.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/PosicaoJanela.h"
#include "toolkit/SelecaoMultipla.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenta {

namespace {
const QString DicaLista = QStringLiteral("Clique duas vezes para obter o filtro desejado");
}

// Construction order matters: the grid gets its header, then its dataset, then the default
// columns, and the stored position and layout are restored last. ordem_ starts at DT_ENTRADA, so
// the first Consultar has a sort before any title is clicked.
TfoConsultaMovProduto::TfoConsultaMovProduto(QWidget* pai) : QDialog(pai), ordem_(QStringLiteral("DT_ENTRADA"))
{
    // Set before anything else because objectName() is handed to RestauraPosicaoJanela below and
    // later to ImprimeGradePadronizada.
    setObjectName(estoque::NomeJanelaMovimento);
    setWindowTitle(QStringLiteral("Norvex - Consulta Movimentação de Produto :"));
    resize(980, 600);

    qryMovimento = new ConsultaOrdenada(this);
    qryMovimento->setObjectName(QStringLiteral("qryMovimento"));

    const auto caixa = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    edDtInicial = caixa("edDtInicial");
    edDtFinal = caixa("edDtFinal");
    // The mask keeps its slashes in the text even when nothing is typed; consulta relies on this
    // when it tests for an empty date.
    for (QLineEdit* d : {edDtInicial, edDtFinal})
        d->setInputMask(QStringLiteral("99/99/9999;_"));
    edHistoricos = caixa("edHistoricos");
    edProduto = caixa("edProduto");
    edCliente = caixa("edCliente");
    edMarca = caixa("edMarca");
    edReferencia = caixa("edReferencia");
    edRefFornecedor = caixa("edRefFornecedor");
    // Ties a "..." button to its box: the button and a double click on the box both end in
    // pesquisa(alvo). The event filter installed here is what makes the double click reach
    // eventFilter, so a box that skips this helper gets no look-up.
    const auto pesquisaBotao = [this](const char* nome, QLineEdit* alvo) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(QStringLiteral("..."));
        // The button takes no focus, so tabbing goes from box to box and a click leaves the focus
        // where it was.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, alvo] { pesquisa(alvo); });
        alvo->setToolTip(DicaLista);
        alvo->installEventFilter(this);
        return b;
    };
    btHistoricos = pesquisaBotao("btHistoricos", edHistoricos);
    btProduto = pesquisaBotao("btProduto", edProduto);
    btCliente = pesquisaBotao("btCliente", edCliente);

    grdMovimento = new GradeDados(this);
    grdMovimento->setObjectName(estoque::NomeGradeMovimento);
    grdMovimento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    titulos = new CabecalhoDestacado(Qt::Horizontal, grdMovimento);
    // A header view created by hand is neither clickable nor movable by default; without these two
    // calls titles could not sort or be dragged.
    titulos->setSectionsClickable(true);
    titulos->setSectionsMovable(true);
    grdMovimento->setHorizontalHeader(titulos);
    // The click goes to the grid's model, and the grid's tituloClicado signal, connected below,
    // brings the field name to ordenaPor.
    connect(titulos, &QHeaderView::sectionClicked, &grdMovimento->modelo(), &ModeloGrade::clicaTitulo);
    grdMovimento->defineConjunto(qryMovimento);
    grdMovimento->defineColunas(estoque::colunasPadraoMovimento());
    grdMovimento->enterAvancaColuna = true;
    // Nothing here uses the current record: moving along the grid must not read the query again.
    grdMovimento->sincronizaRegistro = false;
    connect(grdMovimento, &GradeDados::tituloClicado, this, &TfoConsultaMovProduto::ordenaPor);

    auto* menu = new QMenu(grdMovimento);
    acRestauraColunas = menu->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"));
    grdMovimento->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdMovimento, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& ponto) { menu->popup(grdMovimento->viewport()->mapToGlobal(ponto)); });
    // Restoring the defaults takes three steps: drop the stored layout, apply the standard columns
    // to the open grid, and clear salvaLayout_. That flag is passed to SalvaLayoutGrade by
    // encerra, so without the last step closing would ask for the grid's layout to be stored
    // again.
    connect(acRestauraColunas, &QAction::triggered, this, [this] {
        ApagaLayoutGrade(grdMovimento);
        aplicaColunas(*grdMovimento, estoque::colunasPadraoMovimento());
        salvaLayout_ = false;
        dialogos().informacao(QStringLiteral("Para concluir esta alteração, a tela deverá ser fechada!!!"));
    });

    // Before the first query the quantity shows a bare zero.
    lbQuantidade = new QLabel(QStringLiteral("Quantidade : 0"), this);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    lbValor = new QLabel(estoque::textoValor(Moeda()), this);
    lbValor->setObjectName(QStringLiteral("lbValor"));

    btConsultar = botao(this, QStringLiteral("Consultar"), "btConsultar");
    btListar = botao(this, QStringLiteral("Listar"), "btListar");
    btListar->setToolTip(QStringLiteral("Permite imprimir a lista de notas desta consulta"));
    btListar->setEnabled(false);
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    btAjuda = botao(this, QStringLiteral("Ajuda?"), "btAjuda");
    for (QPushButton* b : {btConsultar, btListar, btFechar, btAjuda})
        b->setAutoDefault(false);
    // Passes the last accepted order, so pressing Consultar after sorting by a title keeps that
    // sort.
    connect(btConsultar, &QPushButton::clicked, this, [this] { consulta(ordem_); });
    connect(btListar, &QPushButton::clicked, this, &TfoConsultaMovProduto::listar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btAjuda, &QPushButton::clicked, this, &TfoConsultaMovProduto::ajuda);

    auto* filtros = new QGridLayout;
    const auto rotulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
    filtros->addWidget(rotulo("Dt Emissão Inicial"), 0, 0);
    filtros->addWidget(edDtInicial, 0, 1);
    filtros->addWidget(rotulo("Dt Emissão Final"), 0, 2);
    filtros->addWidget(edDtFinal, 0, 3);
    const auto comBotao = [this](QLineEdit* e, QToolButton* b) {
        auto* l = new QHBoxLayout;
        l->setSpacing(0);
        l->addWidget(e, 1);
        l->addWidget(b);
        return l;
    };
    filtros->addWidget(rotulo("Historicos"), 1, 0);
    filtros->addLayout(comBotao(edHistoricos, btHistoricos), 1, 1);
    filtros->addWidget(rotulo("Produto"), 1, 2);
    filtros->addLayout(comBotao(edProduto, btProduto), 1, 3);
    filtros->addWidget(rotulo("Cliente"), 1, 4);
    filtros->addLayout(comBotao(edCliente, btCliente), 1, 5);
    filtros->addWidget(rotulo("Marca"), 2, 0);
    filtros->addWidget(edMarca, 2, 1);
    filtros->addWidget(rotulo("Referencia"), 2, 2);
    filtros->addWidget(edReferencia, 2, 3);
    filtros->addWidget(rotulo("Referencia Fornecedor"), 2, 4);
    filtros->addWidget(edRefFornecedor, 2, 5);
    auto* totais = new QHBoxLayout;
    totais->addWidget(lbQuantidade);
    totais->addSpacing(40);
    totais->addWidget(lbValor);
    totais->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {btConsultar, btListar, btFechar, btAjuda})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(grdMovimento, 1);
    layout->addLayout(totais);
    layout->addLayout(botoes);

    // Enter moves on; inside the grid it moves along the row.
    new NavegacaoEnter(this);
    RestauraPosicaoJanela(this, objectName());
    // Comes after defineColunas, since the default columns would otherwise replace the restored
    // layout.
    RestauraLayoutGrade(grdMovimento);
}

// Runs while the child widgets still exist: QObject deletes them after this body, so encerra can
// still use the grid and the query.
TfoConsultaMovProduto::~TfoConsultaMovProduto()
{
    encerra();
}

// Works in two stages. Reading the filters, building the SQL and computing the totals leave the
// open query untouched; after that the query is closed, redefined and reopened. An ErroBanco from
// either stage is shown here and turned into false, which ordenaPor uses to keep the old order.
bool TfoConsultaMovProduto::consulta(const QString& ordem)
{
    estoque::FiltroMovimento f;
    f.filial = contexto().FilialAtual;
    f.historicos = edHistoricos->text();
    f.produtos = edProduto->text();
    f.clientes = edCliente->text();
    f.marca = edMarca->text();
    f.referencia = edReferencia->text();
    f.refFornecedor = edRefFornecedor->text();
    f.ordem = ordem;
    try {
        // A date box typed only in part is refused rather than read as empty.
        for (auto [caixa, data] : {std::pair{edDtInicial, &f.de}, std::pair{edDtFinal, &f.ate}}) {
            const QString texto = caixa->text();
            // An untouched box reads "//", which becomes empty without its slashes, so the date
            // keeps its default and the loop goes on. A box holding "12//" leaves "12" and goes on
            // to leData.
            if (QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty())
                continue;
            *data = leData(texto);
            if (!data->isValid())
                throw ErroBanco(QStringLiteral("'%1' não é uma data válida").arg(texto));
        }
        // The SQL is built and the totals computed on the grid query's own connection.
        Conexao& c = qryMovimento->conexaoGrade();
        const estoque::SqlMovimento sql = estoque::sqlMovimento(c, f);
        // The totals first: a filter the store refuses leaves the previous result as it was.
        const estoque::TotaisMovimento totais = estoque::totaisMovimento(c, sql);
        qryMovimento->fecha();
        // The same sql object gave the totals, so the labels and the rows come from the same
        // filters.
        estoque::defineMovimento(*qryMovimento, sql);
        qryMovimento->abre();
        lbQuantidade->setText(estoque::textoQuantidade(totais.quantidade));
        lbValor->setText(estoque::textoValor(totais.valor));
        btListar->setEnabled(true);
        return true;
    } catch (const ErroBanco& e) {
        // Tells the two stages apart. If the totals fail while an earlier result is open, the
        // query is still active and its labels stay right; if fecha has already run, or no query
        // was ever opened, there are no rows to match and the labels go back to zero.
        if (!qryMovimento->ativo()) {
            // The result was lost on the way: totals and report go with it.
            lbQuantidade->setText(estoque::textoQuantidade(0));
            lbValor->setText(estoque::textoValor(Moeda()));
            btListar->setEnabled(false);
        }
        dialogos().erro(e.mensagem());
        return false;
    }
}

// Sorts by running the whole query again, so filters edited since the last Consultar take effect
// here too.
void TfoConsultaMovProduto::ordenaPor(const QString& campo)
{
    // "Total Item" is computed per line: it cannot order the rows.
    if (!estoque::ordenavel(campo) || !consulta(campo))
        return;
    // Stored after consulta succeeds: with rows sorted by DT_ENTRADA, a failed sort by another
    // field leaves DT_ENTRADA for the next Consultar.
    ordem_ = campo;
    const ColunasGrade& visiveis = grdMovimento->modelo().colunasVisiveis();
    // The header is coloured by section, while the click brought a field name; the position in the
    // visible columns is the section number. With three visible columns and the field in the
    // second, section 1 is coloured.
    for (int i = 0; i < visiveis.size(); ++i)
        if (visiveis.at(i).campo == campo)
            titulos->destaca(i);
}

void TfoConsultaMovProduto::listar()
{
    // Disabled while the report runs, so a second click cannot start another one.
    btListar->setEnabled(false);
    ImprimeGradePadronizada(estoque::TituloRelatorioMovimento, grdMovimento, objectName());
    btListar->setEnabled(true);
}

void TfoConsultaMovProduto::ajuda()
{
    const QString endereco = estoque::enderecoAjudaMovimento(Sessao::global().diretorioInstalacao());
    // An empty address gives a warning instead of being passed to the browser.
    if (endereco.isEmpty()) {
        dialogos().aviso(estoque::SemEnderecoAjuda);
        return;
    }
    abreEndereco(QUrl(endereco));
}

// Chooses the look-up by comparing box pointers; a box other than these three opens nothing. The
// box itself is passed along, and each look-up returns the Codigo column.
void TfoConsultaMovProduto::pesquisa(QLineEdit* caixa)
{
    const QString banco = QStringLiteral("Norvex");
    if (caixa == edProduto)
        AbreSelecaoMultipla(banco, QStringLiteral(" SELECT Cod_Reduz as Codigo, Nome1 as Descricao FROM \"ESTPROMA.DB\" Estproma "),
                            {}, {}, QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"), QStringLiteral("Codigo"), {}, caixa,
                            999999);
    else if (caixa == edHistoricos)
        AbreSelecaoMultipla(banco, QStringLiteral(" SELECT Est_Hist as Codigo, DESCR_HIST as Descricao FROM \"HISTEST.DB\" HISTEST "),
                            {}, {}, QStringLiteral("Est_Hist"), QStringLiteral("DESCR_HIST"), QStringLiteral("Codigo"), {},
                            caixa, 999999);
    else if (caixa == edCliente)
        AbreSelecaoMultipla(banco, QStringLiteral(" SELECT Cod_Clifor as Codigo, Nome as Descricao FROM \"Clifor.DB\" Clifor "),
                            QStringLiteral(" Where filial=%1").arg(contexto().FilialAtual), {}, QStringLiteral("Cod_Clifor"),
                            QStringLiteral("Nome"), QStringLiteral("Codigo"), {}, caixa, 1);
}

bool TfoConsultaMovProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true consumes the double click, so the line edit does not also select the word
    // under the mouse. Other events follow the normal path.
    if (evento->type() == QEvent::MouseButtonDblClick
        && (objeto == edHistoricos || objeto == edProduto || objeto == edCliente)) {
        pesquisa(static_cast<QLineEdit*>(objeto));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Can be reached more than once in one closing, for instance from closeEvent, then done, then the
// destructor. encerrada_ lets the first call through and is never reset.
void TfoConsultaMovProduto::encerra()
{
    if (encerrada_)
        return;
    encerrada_ = true;
    // The layout is saved before the query is closed, while the grid still has its open dataset.
    SalvaLayoutGrade(salvaLayout_, grdMovimento);
    qryMovimento->fecha();
}

// Covers the Fechar button and Esc, which end the dialog through reject without a close event.
void TfoConsultaMovProduto::done(int resultado)
{
    encerra();
    QDialog::done(resultado);
}

void TfoConsultaMovProduto::closeEvent(QCloseEvent* evento)
{
    encerra();
    QDialog::closeEvent(evento);
}

// Fills two filters but does not run the query; the user still presses Consultar. The window is a
// local object, destroyed when modal returns.
void abreConsultaMovProduto(const QString& produto, const QString& cliente, QWidget* pai)
{
    TfoConsultaMovProduto janela(pai);
    janela.edProduto->setText(produto);
    janela.edCliente->setText(cliente);
    dialogos().modal(janela);
}

}  // namespace zenta

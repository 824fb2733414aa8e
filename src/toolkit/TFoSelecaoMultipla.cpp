/*
 * Puts a PesquisaSelecao behind a dialog with a search box, a result grid and a list of the chosen
 * rows. The handlers that change the selection call pesquisa_ first and then redraw from it:
 * mostraSelecao copies the selection into DBGrid2, and posicionaLista moves the grid to the
 * query's current row. Sorting by a title goes through the same search as the button. The target
 * edit is written only by Btn_selClick, so leaving in another way keeps its text.
 */
#include "toolkit/TFoSelecaoMultipla.h"

#include "toolkit/CabecalhoDestacado.h"
#include "core/Dialogos.h"
#include "toolkit/GradeDados.h"
#include "toolkit/PosicaoJanela.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

const QString kMaximo = QStringLiteral("O numero máximo de registros possiveis de selecionar já foi ultrapassado!");

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Enter belongs to the search box, not to whichever button a dialog would make the default.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

TFoSelecaoMultipla::TFoSelecaoMultipla(std::unique_ptr<PesquisaSelecao> pesquisa, QLineEdit* alvo, QWidget* pai)
    : QDialog(pai), pesquisa_(std::move(pesquisa)), alvo_(alvo)
{
    setObjectName(QStringLiteral("TFoSelecaoMultipla"));
    setWindowTitle(QStringLiteral("Filtro de Seleção Multipla :"));
    // The order matters: the search reads the boxes made by montaTela, and preseleciona finds
    // codes only in a result that is already open. The empty search box makes this first search
    // list everything the caller's condition allows.
    montaTela();

    CbxCampoPesquisa->addItems(pesquisa_->camposPesquisa());
    CbxCampoPesquisa->setCurrentText(QStringLiteral("Descricao"));
    BtnLocalizaClick();
    if (alvo_)
        pesquisa_->preseleciona(alvo_->text());
    // The first preselected row becomes current; -1 leaves the list without a current row.
    mostraSelecao(pesquisa_->selecao().isEmpty() ? -1 : 0);
    restauraPosicao();
}

// Members are destroyed before the QDialog base deletes the child widgets, so without this step
// the grid would outlive the query it points to.
TFoSelecaoMultipla::~TFoSelecaoMultipla()
{
    // The grid's model lets go of the query before the query goes.
    DbgLista->defineConjunto(nullptr);
}

// Creates the widgets, lays them out and connects them. pesquisa_ must already be set, since the
// grid takes its columns, query and key field from it.
void TFoSelecaoMultipla::montaTela()
{
    auto* filtro = new QGroupBox(QStringLiteral("Opções de Filtro"), this);
    auto* gradeFiltro = new QGridLayout(filtro);
    auto* rotuloCampo = new QLabel(QStringLiteral("Pesquisar Em"), filtro);
    CbxCampoPesquisa = new QComboBox(filtro);
    CbxCampoPesquisa->setObjectName(QStringLiteral("CbxCampoPesquisa"));
    rotuloCampo->setBuddy(CbxCampoPesquisa);
    CbxCampoPesquisa->setAccessibleName(rotuloCampo->text());

    auto* rotuloValor = new QLabel(QStringLiteral("Valor"), filtro);
    EditLocaliza = new QLineEdit(filtro);
    EditLocaliza->setObjectName(QStringLiteral("EditLocaliza"));
    rotuloValor->setBuddy(EditLocaliza);
    EditLocaliza->setAccessibleName(rotuloValor->text());

    auto* rotuloLogico = new QLabel(QStringLiteral("Lógico"), filtro);
    CbxFtLogico = new QComboBox(filtro);
    CbxFtLogico->setObjectName(QStringLiteral("CbxFtLogico"));
    CbxFtLogico->addItems({QStringLiteral("Iniciando"), QStringLiteral("Contendo")});
    // Index 1 is Contendo, so a search matches anywhere in the text unless the user chooses
    // Iniciando.
    CbxFtLogico->setCurrentIndex(1);
    rotuloLogico->setBuddy(CbxFtLogico);
    CbxFtLogico->setAccessibleName(rotuloLogico->text());

    BtnLocaliza = botao("BtnLocaliza", QStringLiteral("  Localizar"), filtro);

    gradeFiltro->addWidget(rotuloCampo, 0, 0);
    gradeFiltro->addWidget(rotuloValor, 0, 1);
    gradeFiltro->addWidget(rotuloLogico, 0, 2);
    gradeFiltro->addWidget(CbxCampoPesquisa, 1, 0);
    gradeFiltro->addWidget(EditLocaliza, 1, 1);
    gradeFiltro->addWidget(CbxFtLogico, 1, 2);
    gradeFiltro->addWidget(BtnLocaliza, 1, 3);
    gradeFiltro->setColumnStretch(1, 1);

    DbgLista = new GradeDados(this);
    DbgLista->setObjectName(QStringLiteral("DbgLista"));
    DbgLista->setAccessibleName(QStringLiteral("Resultado da pesquisa"));
    cabecalho_ = new CabecalhoDestacado(Qt::Horizontal, DbgLista);
    DbgLista->setHorizontalHeader(cabecalho_);
    cabecalho_->setSectionsClickable(true);
    connect(cabecalho_, &QHeaderView::sectionClicked, &DbgLista->modelo(), &ModeloGrade::clicaTitulo);
    DbgLista->defineColunas(pesquisa_->colunas());
    // The query is attached while still closed; the first BtnLocalizaClick opens it.
    DbgLista->defineConjunto(&pesquisa_->lista());
    DbgLista->modelo().defineMarcacao(true);
    // Marks are identified by this single field, which is why codigosMarcados reads just the first
    // value of each key.
    DbgLista->modelo().defineCamposChave({pesquisa_->argumentos().campoResultado});

    PainelBotoes = new QFrame(this);
    PainelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
    PainelBotoes->setFrameShape(QFrame::StyledPanel);
    // Lets eventFilter see the double clicks that land on the panel itself.
    PainelBotoes->installEventFilter(this);
    auto* botoes = new QVBoxLayout(PainelBotoes);
    BtnSel = botao("BtnSel", QStringLiteral("Adiciona Item P/ Filtro"), PainelBotoes);
    BtnDel = botao("BtnDel", QStringLiteral("Remove Item do Filtro"), PainelBotoes);
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Limpa Itens Selecionados"), PainelBotoes);
    Btn_SelectFiltro = botao("Btn_SelectFiltro", QStringLiteral("Inserir Todos os Itens do Filtro"), PainelBotoes);
    Btn_sel = botao("Btn_sel", QStringLiteral("F3 - Confirma Seleção"), PainelBotoes);
    Btn_cancela = botao("Btn_cancela", QStringLiteral("Cancela Seleção"), PainelBotoes);
    for (QPushButton* b : {BtnSel, BtnDel, SpeedButton2, Btn_SelectFiltro})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(Btn_sel);
    botoes->addWidget(Btn_cancela);

    GrupoSelecao = new QGroupBox(QStringLiteral("Seleção"), this);
    GrupoSelecao->setObjectName(QStringLiteral("GrupoSelecao"));
    auto* caixaSelecao = new QVBoxLayout(GrupoSelecao);
    DBGrid2 = new QTableWidget(0, 2, GrupoSelecao);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAccessibleName(GrupoSelecao->title());
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DBGrid2->setColumnWidth(0, 70);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    caixaSelecao->addWidget(DBGrid2);

    Rodape = new QLabel(QStringLiteral("Pressione F3 para fechar tela de seleção com o resultado atual ou ESC para sair "
                                       "sem alterar a seleção atual"),
                        this);
    Rodape->setObjectName(QStringLiteral("Rodape"));

    auto* meio = new QHBoxLayout;
    meio->addWidget(DbgLista, 3);
    meio->addWidget(PainelBotoes);
    meio->addWidget(GrupoSelecao, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(filtro);
    principal->addLayout(meio, 1);
    principal->addWidget(Rodape);

    // setText does not emit textEdited, so the handler does not call itself again.
    connect(EditLocaliza, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // The search value is typed in upper case.
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            // setText moves the cursor to the end; putting it back lets the user go on typing in
            // the middle of the text.
            const int cursor = EditLocaliza->cursorPosition();
            EditLocaliza->setText(maiusculo);
            EditLocaliza->setCursorPosition(cursor);
        }
    });
    connect(EditLocaliza, &QLineEdit::returnPressed, this, &TFoSelecaoMultipla::BtnLocalizaClick);
    connect(BtnLocaliza, &QPushButton::clicked, this, &TFoSelecaoMultipla::BtnLocalizaClick);
    connect(DbgLista, &GradeDados::tituloClicado, this, &TFoSelecaoMultipla::DbgListaTitleClick);
    connect(DbgLista, &QAbstractItemView::doubleClicked, this, &TFoSelecaoMultipla::BtnSelClick);
    // Marking or unmarking a row can show or hide the insert-all button without a new search.
    connect(&DbgLista->modelo(), &ModeloGrade::marcasMudaram, this, &TFoSelecaoMultipla::atualizaInserirTodos);
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, &TFoSelecaoMultipla::BtnDelClick);
    connect(BtnSel, &QPushButton::clicked, this, &TFoSelecaoMultipla::BtnSelClick);
    connect(BtnDel, &QPushButton::clicked, this, &TFoSelecaoMultipla::BtnDelClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpeedButton2Click);
    connect(Btn_SelectFiltro, &QPushButton::clicked, this, &TFoSelecaoMultipla::Btn_SelectFiltroClick);
    connect(Btn_sel, &QPushButton::clicked, this, &TFoSelecaoMultipla::Btn_selClick);
    connect(Btn_cancela, &QPushButton::clicked, this, &TFoSelecaoMultipla::Btn_cancelaClick);
}

// A column that is not visible gives an invalid colour.
QColor TFoSelecaoMultipla::corTitulo(const QString& campo) const
{
    const ColunasGrade& colunas = DbgLista->modelo().colunasVisiveis();
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).campo.compare(campo, Qt::CaseInsensitive) == 0)
            return cabecalho_->corDaSecao(i);
    return {};
}

void TFoSelecaoMultipla::BtnLocalizaClick()
{
    // Noted when the search runs, not while typing, so the insert-all button reflects the result
    // on screen and not text still being entered.
    valorDigitado_ = !EditLocaliza->text().isEmpty();
    const auto logico = CbxFtLogico->currentText() == QLatin1String("Iniciando") ? PesquisaSelecao::Logico::Iniciando
                                                                                   : PesquisaSelecao::Logico::Contendo;
    pesquisa_->pesquisa(CbxCampoPesquisa->currentText(), EditLocaliza->text(), logico);
    // Marks belong to the rows of the result they were made on; a new result starts unmarked.
    DbgLista->modelo().limpaMarcas();
    // Done after the query is reopened, so the grid points at the new result's current row.
    posicionaLista();
    atualizaInserirTodos();
}

void TFoSelecaoMultipla::DbgListaTitleClick(const QString& campo)
{
    // Titles other than Codigo and Descricao change nothing, and the search is not repeated.
    if (!pesquisa_->ordenaPor(campo))
        return;
    // The new order takes effect only through a fresh search, which uses what the boxes hold at
    // this moment and clears the marks.
    BtnLocalizaClick();
    const ColunasGrade& colunas = DbgLista->modelo().colunasVisiveis();
    // Stays -1 when the ordered column is not among the visible ones.
    int secao = -1;
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).campo == pesquisa_->colunaOrdenada())
            secao = i;
    cabecalho_->destaca(secao);
}

void TFoSelecaoMultipla::BtnSelClick()
{
    switch (pesquisa_->adiciona()) {
    case PesquisaSelecao::Adicao::Maximo:
        dialogos().mostra(kMaximo);
        break;
    case PesquisaSelecao::Adicao::Adicionada:
        // The new item was appended, so it is the last row of the list.
        mostraSelecao(int(pesquisa_->selecao().size()) - 1);
        // adiciona has moved the query on, and the grid follows, so pressing the button again
        // takes the next row.
        posicionaLista();
        break;
    // A row already selected, or an empty result, is passed over without a message.
    default:
        break;
    }
}

void TFoSelecaoMultipla::BtnDelClick()
{
    const int linha = DBGrid2->currentRow();
    // currentRow is -1 when no row is current, as in an empty list.
    if (linha < 0 || linha >= pesquisa_->selecao().size())
        return;
    pesquisa_->remove(linha);
    // The row that moves up into the gap becomes current, or the new last one: of three rows,
    // removing index 2 makes index 1 current. Removing the only row gives -1.
    mostraSelecao(std::min(linha, int(pesquisa_->selecao().size()) - 1));
}

void TFoSelecaoMultipla::SpeedButton2Click()
{
    pesquisa_->limpa();
    mostraSelecao();
    // limpa has moved the query to its first row, so the grid is brought there as well.
    posicionaLista();
}

void TFoSelecaoMultipla::Btn_SelectFiltroClick()
{
    // With no marks the list is empty, which insereTodos takes as every row of the result.
    const auto r = pesquisa_->insereTodos(codigosMarcados());
    // The list is redrawn before any message, so the user sees what was added up to the maximum.
    mostraSelecao(int(pesquisa_->selecao().size()) - 1);
    if (r == PesquisaSelecao::Adicao::Maximo)
        dialogos().mostra(kMaximo);
}

void TFoSelecaoMultipla::Btn_selClick()
{
    // The text is set before the dialog ends, so a caller that gets Ok finds it already in the
    // target. The old text is replaced, and confirming an empty selection clears it.
    if (alvo_)
        alvo_->setText(pesquisa_->resultado());
    accept();
}

void TFoSelecaoMultipla::Btn_cancelaClick()
{
    reject();
}

void TFoSelecaoMultipla::keyPressEvent(QKeyEvent* evento)
{
    // F3 combined with Shift, Ctrl or Alt is not a confirmation and goes to the base class.
    if (evento->key() == Qt::Key_F3 && evento->modifiers() == Qt::NoModifier) {
        Btn_selClick();
        return;
    }
    QDialog::keyPressEvent(evento);  // Esc cancels
}

bool TFoSelecaoMultipla::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == PainelBotoes && evento->type() == QEvent::MouseButtonDblClick) {
        // A double click on the panel hides or shows the selection list; returning true ends the
        // event here.
        GrupoSelecao->setVisible(!GrupoSelecao->isVisible());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Rebuilds the whole list, keeping row i equal to item i of the selection; BtnDelClick relies on
// this when it passes the current row to remove. An index outside the selection sets no current
// row.
void TFoSelecaoMultipla::mostraSelecao(int atual)
{
    const auto& selecao = pesquisa_->selecao();
    DBGrid2->setRowCount(int(selecao.size()));
    for (int i = 0; i < selecao.size(); ++i) {
        // The table takes ownership of the new item and deletes the one it replaces.
        DBGrid2->setItem(i, 0, new QTableWidgetItem(selecao.at(i).codigo));
        DBGrid2->setItem(i, 1, new QTableWidgetItem(selecao.at(i).descricao));
    }
    if (atual >= 0 && atual < selecao.size())
        DBGrid2->setCurrentCell(atual, 0);
}

// Makes the grid's current row follow the query's record number. A closed or empty query leaves
// the grid as it is.
void TFoSelecaoMultipla::posicionaLista()
{
    Consulta& lista = pesquisa_->lista();
    if (!lista.ativo() || lista.vazio())
        return;
    const int linha = lista.numeroRegistro();
    DbgLista->setCurrentIndex(DbgLista->modelo().index(linha, 0));
}

// The button shows after a search with a typed value or while rows are marked. Otherwise one click
// would insert the whole unfiltered result.
void TFoSelecaoMultipla::atualizaInserirTodos()
{
    Btn_SelectFiltro->setVisible(valorDigitado_ || !DbgLista->modelo().marcadas().isEmpty());
}

QStringList TFoSelecaoMultipla::codigosMarcados()
{
    QStringList codigos;
    // A null key becomes an empty text, as in PesquisaSelecao::codigoAtual, so both sides compare
    // equal in insereTodos.
    for (const QVariantList& chave : DbgLista->modelo().marcadas())
        if (!chave.isEmpty())
            codigos << (chave.constFirst().isNull() ? QString() : chave.constFirst().toString());
    return codigos;
}

void TFoSelecaoMultipla::restauraPosicao()
{
    // Kept per user with the other window placements, saved whenever the window closes.
    if (RestauraPosicaoJanela(this, QStringLiteral("TFoSelecaoMultipla")))
        return;
    // Size used until a placement has been saved, or when the saved one is on no present screen.
    // The call above has already installed the keeper, so this placement is saved on closing too.
    resize(925, 479);
    if (const QScreen* tela = screen()) {
        // Centred on the area free of task bars: a frame of 925 by 479 in an area of 1920 by 1040
        // starting at 0,0 goes to 497,280.
        QRect r = frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
}

}  // namespace zenta

/*
 * Edits and prints the garment measurements kept in CLIFOR_MEDIDASCONFEC for the customer on whom
 * the given clifor table stands. The grid, editors, tick boxes and memos are bound to one table,
 * TMedidas, whose current row is put into edit as the window opens and again after a row change, a
 * deletion that leaves rows, or a print. Values typed therefore stay in that open row until
 * GravaRegistro writes it, which happens on Gravar, on choosing another grid row and before
 * printing. Both ways out, accept and reject, go through fecha, which drops a row still in edit,
 * so saving has to come before it.
 */
#include "customers/janelas/TFoCadastroCliFor_MedidasConfec.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "customers/ComplementosCliente.h"
#include "customers/TalaoMedidas.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/CaixaMarcacaoDados.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/MemoDados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

namespace zenta {

// The clifor table must already stand on the customer: its code and name are read once, here, into
// plain labels, and TMedidas is linked to it. The window flags leave a title bar without a close
// button, so the buttons at the bottom and Esc are the ways out.
TFoCadastroCliFor_MedidasConfec::TFoCadastroCliFor_MedidasConfec(Tabela* clifor, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), clifor_(clifor)
{
    setObjectName(QStringLiteral("TFoCadastroCliFor_MedidasConfec"));
    setWindowTitle(QStringLiteral("Norvex - Cadastro de Medidas P/ Confecção :"));
    setFixedSize(928, 682);

    TMedidas = new Tabela(QStringLiteral("CLIFOR_MEDIDASCONFEC"), this);
    TMedidas->setObjectName(QStringLiteral("TMedidas"));
    TMedidas->defineIndice(QStringLiteral("Filial/Cod_clifor"));
    // Master link on branch and customer code: the table holds only the measurements of clifor's
    // current row. novaLinha has to fill the same two columns for a new row to belong to that set.
    TMedidas->defineMestre(clifor, QStringLiteral("Filial;Cod_Clifor"));
    TVendedor = new Tabela(QStringLiteral("VENDEDOR"), this);
    // Salesmen of the current branch only; on branch 3 the filter reads "Filial = 3".
    TVendedor->defineFiltro(QStringLiteral("Filial = %1").arg(contexto().FilialAtual));
    TVendedor->defineFiltrado(true);
    TCores = new Tabela(QStringLiteral("CORES"), this);

    grdMedidas = new GradeDados(this);
    grdMedidas->setObjectName(QStringLiteral("grdMedidas"));
    grdMedidas->defineConjunto(TMedidas);
    // The row is always being edited: moving to another one writes the row left first.
    grdMedidas->sincronizaRegistro = false;
    grdMedidas->defineColunas({{QStringLiteral("Filial"), {}, 0, true, {}},
                               {QStringLiteral("Cod_clifor"), QStringLiteral("Cliente"), 0, true, {}},
                               {QStringLiteral("Data"), {}, 0, true, {}},
                               {QStringLiteral("Numero"), {}, 0, true, {}},
                               {QStringLiteral("Embarque_DtPrev"), QStringLiteral("Embarque Data"), 0, true, {}},
                               {QStringLiteral("EmbarquePago"), QStringLiteral("Embarque Pago"), 0, true, {}},
                               {QStringLiteral("Ordem"), {}, 0, true, {}},
                               {QStringLiteral("Confirma"), {}, 0, true, {}}});

    // Makes an editor bound to a TMedidas column, a date editor when data is true, and files it in
    // editores under the column name. The object name is "ed" plus the column, as in "edNumero".
    const auto editor = [this](QWidget* pai, const char* coluna, bool data = false) {
        EditDados* e = data ? new EditDataDados(pai) : new EditDados(pai);
        e->setObjectName(QStringLiteral("ed") + QLatin1String(coluna));
        e->defineCampo(TMedidas, QLatin1String(coluna));
        editores.insert(QLatin1String(coluna), e);
        return e;
    };
    // Makes a tick box over an S/N column. With inversa the two values change places, which lets
    // two boxes show opposite sides of one column: "Embarque Pago" and "Embarque a Pagar" both sit
    // on EmbarquePago. That is also why marcas is keyed by the label and not by the column, where
    // the second box would replace the first.
    const auto marca = [this](QWidget* pai, const char* rotulo, const char* coluna, bool inversa = false) {
        auto* c = new CaixaMarcacaoDados(QString::fromUtf8(rotulo), pai);
        c->defineCampo(TMedidas, QLatin1String(coluna));
        c->defineValores(inversa ? QStringLiteral("N") : QStringLiteral("S"), inversa ? QStringLiteral("S") : QStringLiteral("N"));
        marcas.insert(QString::fromUtf8(rotulo), c);
        return c;
    };
    // Lays the items out row by row, each taking two grid columns, label then widget. With colunas
    // = 3, item 7 goes to row 2, its label in column 2 and its widget in column 3. A null label
    // leaves its cell empty but still takes the place, so the widgets stay aligned.
    const auto grade = [](QGroupBox* g, const QList<std::pair<const char*, QWidget*>>& itens, int colunas) {
        auto* l = new QGridLayout(g);
        for (int i = 0; i < itens.size(); ++i) {
            const int linha = i / colunas, coluna = (i % colunas) * 2;
            if (itens.at(i).first)
                l->addWidget(new QLabel(QString::fromUtf8(itens.at(i).first), g), linha, coluna);
            l->addWidget(itens.at(i).second, linha, coluna + 1);
        }
        return l;
    };

    // Top: the row's heading.
    auto* cabecalho = new QGroupBox(this);
    // Bound to Embarque_Vendedor like the plain editor beside it: the code can be typed there or
    // the salesman picked here by name, both on the same field.
    auto* vendedor = new ComboPesquisaDados(cabecalho);
    vendedor->setObjectName(QStringLiteral("cbVendedor"));
    vendedor->defineCampo(TMedidas, QStringLiteral("Embarque_Vendedor"));
    vendedor->defineLista(TVendedor, QStringLiteral("Cod_Vende"), QStringLiteral("NOME_VENDE"));
    auto* codigoCliente = new QLabel(QString::number(clifor->campo(QStringLiteral("Cod_Clifor")).comoInteiroLongo()), cabecalho);
    auto* nomeCliente = new QLabel(clifor->campo(QStringLiteral("NOME")).comoTexto(), cabecalho);
    btAdd = botao(cabecalho, QStringLiteral("+  Add"), "btAdd");
    btDel = botao(cabecalho, QStringLiteral("- Del"), "btDel");
    grade(cabecalho,
          {{"Numero", editor(cabecalho, "Numero")}, {"Data", editor(cabecalho, "Data", true)},
           {"Codigo / Nome Vendedor", editor(cabecalho, "Embarque_Vendedor")}, {nullptr, vendedor},
           {"Ordem", editor(cabecalho, "Ordem")}, {nullptr, marca(cabecalho, "Confirma", "Confirma")},
           {"Feira", editor(cabecalho, "Feira")}, {"Cliente", codigoCliente}, {nullptr, nomeCliente},
           {nullptr, btAdd}, {nullptr, btDel}},
          6);

    auto* jaqueta = new QGroupBox(QStringLiteral("Jaqueta"), this);
    auto* embarque = new QGroupBox(QStringLiteral("Embarque"), jaqueta);
    grade(embarque, {{"Data Prevista", editor(embarque, "Embarque_DtPrev", true)},
                     {nullptr, marca(embarque, "Embarque Pago", "EmbarquePago")},
                     {nullptr, marca(embarque, "Embarque a Pagar", "EmbarquePago", true)}},
          3);
    QGridLayout* lj = grade(jaqueta,
                            {{"Modelo", editor(jaqueta, "Jqt_Modelo")}, {"Ombro a Ombro", editor(jaqueta, "Jqt_OmbroaOmbro")},
                             {"Altura Costa", editor(jaqueta, "Jqt_AlturaCosta")},
                             {"Altura Cotovelo", editor(jaqueta, "Jqt_AlturaCotovelo1")},
                             {nullptr, editor(jaqueta, "Jqt_AlturaCotovelo2")}, {nullptr, editor(jaqueta, "Jqt_AlturaCotovelo3")},
                             {"Ombro", editor(jaqueta, "Jqt_Ombro")}, {"H Seio", editor(jaqueta, "Jqt_OmbroHSeio")},
                             {"Comp Manga", editor(jaqueta, "Jqt_ComprimentoManga")}, {"Peito", editor(jaqueta, "Jqt_Peito")},
                             {"Barriga", editor(jaqueta, "Jqt_Barriga")}, {"Cintura", editor(jaqueta, "Jqt_Cintura")},
                             {"A. Cava", editor(jaqueta, "Jqt_ACava")}, {"Biceps", editor(jaqueta, "Jqt_Biceps")},
                             {"Pescoco", editor(jaqueta, "Jqt_Pescoco")}, {"Referência", editor(jaqueta, "Jqt_Referencia")},
                             {"Ante Braco", editor(jaqueta, "Jqt_AnteBraco")}, {"Punho", editor(jaqueta, "Jqt_Punho")},
                             {nullptr, marca(jaqueta, "Gola Strech", "Jqt_GolaStrech")}},
                            3);
    // Spans all six grid columns (three pairs) below the fields. The 19 items above fill rows 0 to
    // 6, so rowCount() gives 7, the first free row.
    lj->addWidget(embarque, lj->rowCount(), 0, 1, 6);

    auto* calca = new QGroupBox(QStringLiteral("Calça"), this);
    auto* acessorios = new QGroupBox(QStringLiteral("Acessórios"), calca);
    grade(acessorios, {{"Bota Nro", editor(acessorios, "Aces_BotaNro")}, {"Luva", editor(acessorios, "Aces_Luva")},
                       {"Protetor", editor(acessorios, "Aces_Protetor")}, {"Mala Tanque", editor(acessorios, "Aces_MalaTanque")},
                       {"Alforge", editor(acessorios, "Aces_Alforge")}},
          3);
    QGridLayout* lc = grade(calca,
                            {{"Modelo", editor(calca, "Calca_Modelo")}, {"Cintura", editor(calca, "Calca_Cintura")},
                             {"Quadril", editor(calca, "Calca_Quadril")}, {"ComprTotal", editor(calca, "Calca_ComprimetoTotal")},
                             {"Entre Perna", editor(calca, "Calca_EntrePerna")},
                             {"Altura Joelho", editor(calca, "Calca_AlturaJoelho")}, {nullptr, editor(calca, "Calca_AlturaJoelho2")},
                             {"Circ Coxa", editor(calca, "Calca_CircCoxa")}, {"Ac Joe", editor(calca, "Calca_AcJoe")},
                             {"Larg Panturrilha", editor(calca, "Calca_LarguraPanturrilha")},
                             {"Boca Perna", editor(calca, "Calca_BocaPerna")}, {"Referência", editor(calca, "Calca_Referencia")},
                             {nullptr, marca(calca, "Stretch Virilha", "Calca_StrechVirilha")},
                             {nullptr, marca(calca, "Cos Elastico", "Calca_CosElastico")}},
                            3);
    // Same placing as in the jacket's box: 14 items fill rows 0 to 4, and the accessories take row
    // 5.
    lc->addWidget(acessorios, lc->rowCount(), 0, 1, 6);

    // The memos are created as children of the dialog; adding them to a group box's layout later
    // moves them under that box.
    const auto memo = [this](const char* coluna) {
        auto* m = new MemoDados(this);
        m->setObjectName(QStringLiteral("mm") + QLatin1String(coluna));
        m->defineCampo(TMedidas, QLatin1String(coluna));
        return m;
    };
    mmObsCalca = memo("ObsCalca");
    mmObsJaqueta = memo("ObsJaqueta");
    mmCores = memo("Cores");
    auto* gObsCalca = new QGroupBox(QStringLiteral("Obs Calça"), this);
    (new QVBoxLayout(gObsCalca))->addWidget(mmObsCalca);
    auto* gObsJaqueta = new QGroupBox(QStringLiteral("Obs Jaqueta"), this);
    (new QVBoxLayout(gObsJaqueta))->addWidget(mmObsJaqueta);
    auto* gCores = new QGroupBox(QStringLiteral("Cores"), this);
    cbCores = new QComboBox(gCores);
    cbCores->setObjectName(QStringLiteral("cbCores"));
    // Editable, so a colour that is not in the CORES table can be typed and added too.
    cbCores->setEditable(true);
    btMaisCor = botao(gCores, QStringLiteral("+"), "btMaisCor");
    btMenosCor = botao(gCores, QStringLiteral("-"), "btMenosCor");
    auto* lCores = new QGridLayout(gCores);
    lCores->addWidget(cbCores, 0, 0);
    lCores->addWidget(btMaisCor, 0, 1);
    lCores->addWidget(btMenosCor, 0, 2);
    lCores->addWidget(mmCores, 1, 0, 1, 3);

    btGravar = botao(this, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    btImprimeCalca = botao(this, QStringLiteral("Imprime Calça"), "btImprimeCalca");
    btImprimeJaqueta = botao(this, QStringLiteral("Imprime Jaqueta"), "btImprimeJaqueta");

    auto* direita = new QVBoxLayout;
    direita->addWidget(gObsCalca);
    direita->addWidget(gObsJaqueta);
    direita->addWidget(gCores);
    auto* meio = new QHBoxLayout;
    meio->addWidget(jaqueta, 2);
    meio->addWidget(calca, 2);
    meio->addLayout(direita, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {btGravar, btCancelar, btImprimeCalca, btImprimeJaqueta})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdMedidas, 1);
    layout->addWidget(cabecalho);
    layout->addLayout(meio, 3);
    layout->addLayout(botoes);

    // Push buttons in a QDialog are auto-default, so Enter pressed in an editor would click one of
    // them, Add or Gravar for instance.
    for (QPushButton* b : {btAdd, btDel, btMaisCor, btMenosCor, btGravar, btCancelar, btImprimeCalca, btImprimeJaqueta})
        b->setAutoDefault(false);
    connect(btAdd, &QPushButton::clicked, this, [this] {
        if (dialogos().confirma(QStringLiteral("Confirma INCLUSÃO de registro?")))
            novaLinha();
    });
    connect(btDel, &QPushButton::clicked, this, [this] {
        // The tests run in this order so that nothing is asked when there is no row, or when the
        // current one is still being inserted and has never been written.
        if (TMedidas->vazio() || TMedidas->estado() == ConjuntoDados::Estado::Inserindo
            || !dialogos().confirma(QStringLiteral("Confirma EXCLUSÃO do registro?")))
            return;
        TMedidas->exclui();
        if (!TMedidas->vazio())
            editaAtual();
    });
    connect(btMaisCor, &QPushButton::clicked, this, [this] {
        // After the last row is deleted nothing is in edit, so the row is opened first; if that
        // fails the list of colours stays as it was.
        if (!TMedidas->editando() && !EditaRegistro(*TMedidas))
            return;
        Campo& cores = TMedidas->campo(QStringLiteral("Cores"));
        // Rewrites the whole Cores text with the colour added. Only the field of the open row
        // changes; it reaches the table when the row is written.
        cores = clientes::adicionaCor(cores.comoTexto(), cbCores->currentText());
    });
    connect(btMenosCor, &QPushButton::clicked, this, [this] {
        const QString cor = cbCores->currentText().trimmed();
        // A blank colour stops here, before the row is put into edit for nothing.
        if (cor.isEmpty() || (!TMedidas->editando() && !EditaRegistro(*TMedidas)))
            return;
        Campo& cores = TMedidas->campo(QStringLiteral("Cores"));
        cores = clientes::removeCor(cores.comoTexto(), cor);
    });
    connect(btGravar, &QPushButton::clicked, this, [this] {
        // A failed write keeps the window open with the row still in edit, so nothing typed is
        // lost. With no row in edit, the window simply closes.
        if (TMedidas->editando() && !GravaRegistro(*TMedidas))
            return;
        fecha();
        accept();
    });
    // reject is virtual, so the button reaches this class's override and closes the tables, as Esc
    // does.
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdMedidas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // The row already being edited needs no move. movendo_ shuts out the signals
                // raised while a move is under way, including the one from putting the selection
                // back below.
                if (!atual.isValid() || atual.row() == linhaAtual_ || movendo_)
                    return;
                movendo_ = true;
                // When the row being left cannot be written, the grid goes back to it, so the
                // selection and the editors keep showing the same row.
                if (!vaiParaLinha(atual.row()) && anterior.isValid())
                    grdMedidas->setCurrentIndex(anterior);
                movendo_ = false;
            });
    connect(btImprimeJaqueta, &QPushButton::clicked, this, [this] { imprime(true); });
    connect(btImprimeCalca, &QPushButton::clicked, this, [this] { imprime(false); });

    // The lookup tables are opened before the combos are filled from them, and TMedidas last, once
    // every control is bound.
    TVendedor->abre();
    TCores->abre();
    for (TCores->primeiro(); !TCores->fim(); TCores->proximo())
        cbCores->addItem(TCores->campo(QStringLiteral("Descricao")).comoTexto());
    // Adding the first item to an empty combo selects it; clearing that keeps + and - from acting
    // on a colour nobody chose.
    cbCores->setCurrentIndex(-1);
    vendedor->recarregaLista();
    TMedidas->abre();
    // Editing from the start: a customer without rows starts a new one.
    if (TMedidas->vazio())
        novaLinha();
    else
        editaAtual();
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// Covers a window destroyed without Gravar or Cancelar. After either of them fecha runs here a
// second time. The tables are children of the dialog and still exist at this point, as Qt deletes
// them later.
TFoCadastroCliFor_MedidasConfec::~TFoCadastroCliFor_MedidasConfec()
{
    fecha();
}

// The result is not passed on: a row that could not be opened just stays out of edit. Code that
// writes or changes the row therefore tests editando() itself.
void TFoCadastroCliFor_MedidasConfec::editaAtual()
{
    EditaRegistro(*TMedidas);
}

// Writes the row being left, then walks the table to the row of that rank and opens it. Row 2
// means primeiro() and two calls of proximo(). Returns false, with the table and linhaAtual_
// untouched by the walk, when the write fails. The rank holds only while grid and table list the
// rows in the same order.
bool TFoCadastroCliFor_MedidasConfec::vaiParaLinha(int linha)
{
    if (TMedidas->editando() && !GravaRegistro(*TMedidas))
        return false;
    // The rows have no key: the grid's row is the table's row of that rank.
    TMedidas->primeiro();
    for (int i = 0; i < linha && !TMedidas->fim(); ++i)
        TMedidas->proximo();
    // Kept in step with the table, since the grid's signal compares against it to tell a real move
    // from a repeated one.
    linhaAtual_ = linha;
    editaAtual();
    return true;
}

// Starts a row for the customer and leaves it in insertion; nothing is written until the row is
// saved.
void TFoCadastroCliFor_MedidasConfec::novaLinha()
{
    // No grid row has rank -1, so choosing any row afterwards, even the one just left, counts as a
    // move and writes the new row first.
    linhaAtual_ = -1;
    TMedidas->insere();
    TMedidas->campo(QStringLiteral("Filial")) = clifor_->campo(QStringLiteral("Filial")).valor();
    TMedidas->campo(QStringLiteral("Cod_clifor")) = clifor_->campo(QStringLiteral("Cod_Clifor")).valor();
}

// Cancels an open edit before closing, so whoever wants to keep the row must write it beforehand.
void TFoCadastroCliFor_MedidasConfec::fecha()
{
    if (TMedidas->editando())
        TMedidas->cancela();
    TMedidas->fecha();
    TVendedor->fecha();
    TCores->fecha();
}

void TFoCadastroCliFor_MedidasConfec::reject()
{
    // The current row's unsaved changes go.
    fecha();
    QDialog::reject();
}

// Prints the customer's jacket or trousers tickets through a preview. The data is read back
// through the table's connection by branch and customer, not taken from the controls, which is why
// the open row has to be written first.
void TFoCadastroCliFor_MedidasConfec::imprime(bool jaqueta)
{
    const clientes::Peca peca = jaqueta ? clientes::Peca::Jaqueta : clientes::Peca::Calca;
    // The tickets print what was typed: the row is written first, and edited again after.
    if (TMedidas->editando()) {
        // If the row cannot be written there is no printout, and it stays in edit as typed.
        if (!GravaRegistro(*TMedidas))
            return;
        editaAtual();
    }
    const QList<clientes::TalaoMedidas> taloes =
        clientes::leTaloes(TMedidas->conexao(), clifor_->campo(QStringLiteral("Filial")).comoInteiro(),
                           clifor_->campo(QStringLiteral("Cod_Clifor")).comoInteiroLongo(), peca);
    // No tickets for this garment: a message is shown instead of an empty preview.
    if (taloes.isEmpty()) {
        dialogos().informacao(clientes::SemMedidas);
        return;
    }
    const QString imagem = clientes::imagemTalao(Sessao::global().diretorioInstalacao(), peca);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setDocName(jaqueta ? QStringLiteral("Talão Jaqueta") : QStringLiteral("Talão Calça"));
    QPrintPreviewDialog previa(&impressora, this);
    previa.setObjectName(QStringLiteral("PreviaTalao"));
    // The preview may ask for painting more than once, for example after a change of page setup,
    // so each request draws everything again from the list read above. The captures by reference
    // stay valid because previa, declared last, is destroyed before the values it uses.
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* destino) {
        QPainter pintor(destino);
        // The drawing area is the printable part of the page in the target's own pixels, so it
        // follows the paper and resolution in use. Page breaks are passed in as a callback on the
        // same printer.
        clientes::desenhaTaloes(pintor, destino->pageLayout().paintRectPixels(destino->resolution()), taloes, peca, imagem,
                                [destino] { destino->newPage(); });
    });
    dialogos().modal(previa);
}

}  // namespace zenta

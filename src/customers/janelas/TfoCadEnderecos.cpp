/*
 * Lets the user find a customer on one page and maintain that customer's addresses on another. The
 * two tables are linked as master and detail, so the current row of the customer list decides
 * which addresses appear. Entering a search box sets the list order and loads the tables, typing
 * moves the customer cursor, and OK changes the page. On the address page editando switches the
 * controls between browsing and editing, while the edit itself lives in the detail table until
 * gravar or cancelar ends it. abreCadastroEnderecos runs the whole dialog modally for a given
 * customer.
 */
#include "customers/janelas/TfoCadEnderecos.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "customers/ComplementosCliente.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "toolkit/GanchoEventos.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/ClonagemRegistroJanela.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zenta {

TfoCadEnderecos::TfoCadEnderecos(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoCadEnderecos"));
    setWindowTitle(QStringLiteral("Cadastro de Endereços"));
    setFixedSize(559, 387);

    // The tables are only configured here. carregaLista opens them once an order is chosen, which
    // is why the search slots and mostraEnderecos test ativo() first.
    TClientes = new Tabela(QStringLiteral("CLIFOR"), this);
    TClientes->setObjectName(QStringLiteral("TClientes"));
    // Customers and suppliers alike, of this branch only.
    TClientes->defineCamposLidos(QStringLiteral("Filial;Cod_Clifor;NOME"));
    // The branch number is written into the filter text now, so a later change of the current
    // branch does not reach this window's list.
    TClientes->defineFiltro(QStringLiteral("Filial = %1").arg(contexto().FilialAtual));
    TClientes->defineFiltrado(true);
    TEnderecos = new Tabela(QStringLiteral("ENDERECO"), this);
    TEnderecos->setObjectName(QStringLiteral("TEnderecos"));
    // Both fields are needed in the link: with the code alone, customer 10 of one branch would
    // also show the addresses of customer 10 of another.
    TEnderecos->defineMestre(TClientes, QStringLiteral("Filial;Cod_Clifor"));

    paginas = new QTabWidget(this);
    tsClientes = new QWidget;
    tsEnderecos = new QWidget;
    paginas->addTab(tsClientes, QStringLiteral("Clientes"));
    paginas->addTab(tsEnderecos, QStringLiteral("Endereços"));

    auto* gbClientes = new QGroupBox(QStringLiteral("Clientes"), tsClientes);
    grdClientes = new GradeDados(gbClientes);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->defineConjunto(TClientes);
    grdClientes->defineColunas({{QStringLiteral("Cod_Clifor"), QStringLiteral("Código"), 0, true, {}},
                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 0, true, {}}});
    (new QVBoxLayout(gbClientes))->addWidget(grdClientes);
    edCodigo = new QLineEdit(tsClientes);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edNome = new QLineEdit(tsClientes);
    edNome->setObjectName(QStringLiteral("edNome"));
    // The list is loaded from the focus events of these two boxes, so without the filter entering
    // them would not load or reorder anything.
    for (QLineEdit* e : {edCodigo, edNome})
        e->installEventFilter(this);
    btOK = botao(tsClientes, QStringLiteral("OK"), "btOK");
    btFechar = botao(tsClientes, QStringLiteral("Fechar"), "btFechar");
    auto* busca = new QHBoxLayout;
    busca->addWidget(edCodigo);
    busca->addWidget(edNome, 1);
    busca->addWidget(btOK);
    busca->addWidget(btFechar);
    auto* clientes = new QVBoxLayout(tsClientes);
    clientes->addWidget(gbClientes, 1);
    clientes->addLayout(busca);

    grdEnderecos = new GradeDados(tsEnderecos);
    grdEnderecos->setObjectName(QStringLiteral("grdEnderecos"));
    grdEnderecos->defineConjunto(TEnderecos);
    grdEnderecos->defineColunas({{QStringLiteral("Codigo"), QStringLiteral("Código"), 47, true, {}},
                                 {QStringLiteral("Endereco"), QStringLiteral("Endereço"), 283, true, {}},
                                 {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 155, true, {}}});
    auto* menu = new QMenu(grdEnderecos);
    acClonar = menu->addAction(QStringLiteral("Clonar Registro P/ Outra Empresa"));
    grdEnderecos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is relative to the viewport, so it is mapped through viewport();
    // mapping from the grid itself would shift the menu by the size of the headers.
    connect(grdEnderecos, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(grdEnderecos->viewport()->mapToGlobal(p)); });
    connect(acClonar, &QAction::triggered, this, [this] {
        // Without an open table and a current row there is no key to build.
        if (!TEnderecos->ativo() || TEnderecos->vazio())
            return;
        // The values must keep the order and the separator of the field list passed below: branch
        // 1, customer 25 and address 3 give 1|25|3.
        const QString chave = QStringList{TEnderecos->campo(QStringLiteral("Filial")).comoTexto(),
                                          TEnderecos->campo(QStringLiteral("Cod_Clifor")).comoTexto(),
                                          TEnderecos->campo(QStringLiteral("Codigo")).comoTexto()}
                                  .join(QLatin1Char('|'));
        ClonarRegistroParaOutraEmpresa(this, QStringLiteral("Filial|Cod_Clifor|Codigo"), chave, QStringLiteral("Endereco.DB"),
                                       false, true);
    });

    gbEditores = new QGroupBox(tsEnderecos);
    auto* editores = new QGridLayout(gbEditores);
    // Binds a new box to one field of TEnderecos, with the label in the given column and the box
    // in the next. Callers therefore pass column 0 or 2: row 5, column 2 puts the label in column
    // 2 and the box in column 3.
    const auto editor = [this, editores](const char* rotulo, const char* nome, const char* campo, int linha, int coluna) {
        auto* e = new EditDados(gbEditores);
        e->setObjectName(QLatin1String(nome));
        e->defineCampo(TEnderecos, QLatin1String(campo));
        editores->addWidget(new QLabel(QString::fromUtf8(rotulo), gbEditores), linha, coluna);
        editores->addWidget(e, linha, coluna + 1);
        return e;
    };
    edEndereco = editor("Endereço", "edEndereco", "Endereco", 0, 0);
    edNumero = editor("Número", "edNumero", "Numero", 0, 2);
    edComplemento = editor("Complemento", "edComplemento", "Complemento", 1, 0);
    edBairro = editor("Bairro", "edBairro", "Bairro", 1, 2);
    edCep = editor("CEP", "edCep", "Cep", 2, 0);
    edCidade = editor("Cidade", "edCidade", "Cidade", 2, 2);
    edUF = editor("UF", "edUF", "Estado", 3, 0);
    edHorario = editor("Horário", "edHorario", "Horario", 3, 2);
    edObra = editor("Obra", "edObra", "Obra", 4, 0);
    edFone1 = editor("Fone", "edFone1", "Fone1", 4, 2);
    edResponsavel = editor("Responsável", "edResponsavel", "Responsavel", 5, 0);
    edFone2 = editor("Fone", "edFone2", "Fone2", 5, 2);
    btGravar = botao(gbEditores, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(gbEditores, QStringLiteral("Cancelar"), "btCancelar");
    editores->addWidget(btGravar, 6, 2);
    editores->addWidget(btCancelar, 6, 3);
    btIncluir = botao(tsEnderecos, QStringLiteral("Incluir"), "btIncluir");
    btAlterar = botao(tsEnderecos, QStringLiteral("Alterar"), "btAlterar");
    btExcluir = botao(tsEnderecos, QStringLiteral("Excluir"), "btExcluir");
    btVoltar = botao(tsEnderecos, QStringLiteral("Voltar"), "btVoltar");
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btVoltar})
        barra->addWidget(b);
    auto* enderecos = new QVBoxLayout(tsEnderecos);
    enderecos->addWidget(grdEnderecos, 1);
    enderecos->addWidget(gbEditores);
    enderecos->addLayout(barra);
    (new QVBoxLayout(this))->addWidget(paginas);

    // Buttons in a QDialog are auto-default, so Enter in a box would click one of them; turning
    // that off leaves the key free for moving between controls.
    for (QPushButton* b : {btOK, btFechar, btGravar, btCancelar, btIncluir, btAlterar, btExcluir, btVoltar})
        b->setAutoDefault(false);
    connect(btOK, &QPushButton::clicked, this, &TfoCadEnderecos::mostraEnderecos);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btVoltar, &QPushButton::clicked, this, &TfoCadEnderecos::voltar);
    connect(btIncluir, &QPushButton::clicked, this, &TfoCadEnderecos::incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TfoCadEnderecos::alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TfoCadEnderecos::excluir);
    connect(btGravar, &QPushButton::clicked, this, &TfoCadEnderecos::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TfoCadEnderecos::cancelar);
    connect(edCodigo, &QLineEdit::textChanged, this, &TfoCadEnderecos::procuraCodigo);
    connect(edNome, &QLineEdit::textChanged, this, &TfoCadEnderecos::procuraNome);

    // Enter moves to the next control everywhere.
    new NavegacaoEnter(this);
    // Both calls touch the pages, the grid and the buttons, so they have to come after all of
    // those exist.
    editando(false);
    mostraPagina(tsClientes);
    // Subtracting the window's own centre gives its top left corner: a 1920 by 1040 area starting
    // at 0,0 has its centre at 959,519, the window's is 279,193, and the corner goes to 680,326.
    // Without a primary screen the window is not moved.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// The dialog can be closed in the middle of an edit; the pending row is dropped here, before the
// base class destroys the child tables.
TfoCadEnderecos::~TfoCadEnderecos()
{
    if (TEnderecos->editando())
        TEnderecos->cancela();
}

// Call it before the dialog is shown, because the deferred step in showEvent reads both values to
// choose the box and place the customer.
void TfoCadEnderecos::defineModo1(qint64 cliente)
{
    modo1_ = true;
    clienteInicial_ = cliente;
}

void TfoCadEnderecos::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // After the dialog gave its first control the focus: entering a box empties it.
    QTimer::singleShot(0, this, [this] {
        (modo1_ ? edCodigo : edNome)->setFocus();
        if (!modo1_)
            return;
        // The code box's focus loads the list by code (here too, while the window is not active
        // yet); the registry's customer places it.
        if (ordem_ != OrdemLista::Codigo)
            carregaLista(OrdemLista::Codigo);
        // Has to follow both the focus, which empties the box, and the load: setText triggers
        // procuraCodigo, which ignores the text while the table is closed.
        edCodigo->setText(QString::number(clienteInicial_));
    });
}

// Observes the focus without consuming it: every path ends in the base class filter, so the box
// still receives its event.
bool TfoCadEnderecos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && (objeto == edCodigo || objeto == edNome)) {
        // Coming back to the window is not entering the box.
        if (!focoDoUsuario(evento))
            return QDialog::eventFilter(objeto, evento);
        const OrdemLista ordem = objeto == edCodigo ? OrdemLista::Codigo : OrdemLista::Nome;
        // clear() emits textChanged, and the flag makes both search slots ignore it, so emptying
        // the boxes does not move the customer cursor.
        preenchendo_ = true;
        edCodigo->clear();
        edNome->clear();
        preenchendo_ = false;
        // Entering a box whose order is already loaded skips the reload, so the current customer
        // stays current.
        if (ordem_ != ordem)
            carregaLista(ordem);
    }
    return QDialog::eventFilter(objeto, evento);
}

// The detail table closes first and opens last, so it is not left open without its master, and the
// index changes while the master is closed. Code order is requested by passing no index name.
// ordem_ is recorded at the end, so if an open throws, the new order does not count as loaded and
// the next focus tries again.
void TfoCadEnderecos::carregaLista(OrdemLista ordem)
{
    TEnderecos->fecha();
    TClientes->fecha();
    TClientes->defineIndice(ordem == OrdemLista::Nome ? QStringLiteral("Nome do Cliente/Fornecedo") : QString());
    TClientes->abre();
    TEnderecos->abre();
    ordem_ = ordem;
}

void TfoCadEnderecos::procuraCodigo(const QString& texto)
{
    if (preenchendo_ || texto.trimmed().isEmpty() || !TClientes->ativo())
        return;
    bool ok = false;
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    // Letters, a lone minus sign or a number beyond 64 bits fail the conversion; the user sees the
    // error and the cursor stays where it was.
    if (!ok) {
        dialogos().erro(clientes::numeroInvalido(texto));
        return;
    }
    // Each change of the text is a search of its own: typing 123 looks for 1, then 12, then 123.
    TClientes->localiza(QStringLiteral("Cod_Clifor"), {codigo});
}

void TfoCadEnderecos::procuraNome(const QString& texto)
{
    // The text is not trimmed here, unlike in procuraCodigo, so spaces take part in the name
    // search.
    if (preenchendo_ || texto.isEmpty() || !TClientes->ativo())
        return;
    TClientes->localiza(QStringLiteral("NOME"), {texto}, true, true);
}

// Hiding the other tab stops the user from changing page by clicking it, so page changes pass
// through mostraEnderecos and voltar, which also reset the edit controls. Hiding a current tab
// makes Qt pick another one, so the page is set explicitly at the end.
void TfoCadEnderecos::mostraPagina(QWidget* pagina)
{
    paginas->setTabVisible(0, pagina == tsClientes);
    paginas->setTabVisible(1, pagina == tsEnderecos);
    paginas->setCurrentWidget(pagina);
}

void TfoCadEnderecos::mostraEnderecos()
{
    // The address page depends on a current customer: incluir reads its code from this table for
    // the new row.
    if (!TClientes->ativo() || TClientes->vazio())
        return;
    mostraPagina(tsEnderecos);
    editando(false);
    grdEnderecos->setFocus();
}

// btVoltar is disabled while editando(true) is in force, so the cancel covers a table that is
// still in edit by another route.
void TfoCadEnderecos::voltar()
{
    if (TEnderecos->editando())
        TEnderecos->cancela();
    editando(false);
    mostraPagina(tsClientes);
    grdClientes->setFocus();
}

// Changes only the controls; callers start and end the table's own edit. While editing, the
// disabled grid keeps the user from moving off the row being typed. While browsing, disabling the
// group also disables btGravar and btCancelar, which are its children.
void TfoCadEnderecos::editando(bool sim)
{
    grdEnderecos->setEnabled(!sim);
    gbEditores->setEnabled(sim);
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btVoltar})
        b->setEnabled(!sim);
}

void TfoCadEnderecos::incluir()
{
    // The owner of the new address is the current row of TClientes, chosen on the first page. The
    // editors are unlocked only after this call, so an exception from it leaves the controls in
    // browsing state.
    clientes::incluiEndereco(*TEnderecos, contexto().FilialAtual, TClientes->campo(QStringLiteral("Cod_Clifor")).comoInteiroLongo());
    editando(true);
    edEndereco->setFocus();
}

void TfoCadEnderecos::alterar()
{
    // An empty table is ruled out before an edit is attempted, and a refused edit returns before
    // the controls change, so the window keeps browsing.
    if (TEnderecos->vazio() || !EditaRegistro(*TEnderecos))
        return;
    editando(true);
    edEndereco->setFocus();
}

void TfoCadEnderecos::excluir()
{
    // Emptiness is tested first, so the question is not asked when there is no row to delete.
    if (TEnderecos->vazio() || !dialogos().confirma(QStringLiteral("Confirma exclusão do registro?")))
        return;
    TEnderecos->exclui();
    grdEnderecos->setFocus();
}

void TfoCadEnderecos::gravar()
{
    // A refused write keeps the row and the values typed.
    if (TEnderecos->editando() && !GravaRegistro(*TEnderecos))
        return;
    editando(false);
    grdEnderecos->setFocus();
}

// Discards the typed values but stays on the address page, whereas voltar also returns to the
// customers.
void TfoCadEnderecos::cancelar()
{
    if (TEnderecos->editando())
        TEnderecos->cancela();
    editando(false);
    grdEnderecos->setFocus();
}

void abreCadastroEnderecos(qint64 cliente, QWidget* pai)
{
    // One window at a time: a second call finds the one already open.
    static QPointer<TfoCadEnderecos> aberta;
    // QPointer becomes null when the dialog is destroyed, so the next call after closing opens a
    // new one without any reset here. While one is open, a further call only raises it and its
    // cliente is not applied.
    if (aberta) {
        aberta->raise();
        return;
    }
    // Lives on the stack and is destroyed when this function returns, so it must not be given
    // WA_DeleteOnClose, which would delete it a second time.
    TfoCadEnderecos janela(pai);
    aberta = &janela;
    janela.defineModo1(cliente);
    dialogos().modal(janela);
}

}  // namespace zenta

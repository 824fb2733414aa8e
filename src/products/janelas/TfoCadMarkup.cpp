/*
 * Builds and runs a dialog in which a search bar, a grid, an edit panel and a radio button share
 * one table object, so moving to another row refills the panel. The window is either browsing or
 * editing: incluir and editar put the table in edit and then switch the panels, while gravar and
 * cancelar end the edit and switch them back. The rules for creating, changing, saving and
 * deleting a model sit in the produtos functions; exceptions they throw are shown as messages. The
 * operation letter set on entering an edit has to survive until the save has read it.
 */
#include "products/janelas/TfoCadMarkup.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Erros.h"
#include "data/Tabela.h"
#include "products/Markup.h"
#include "toolkit/GanchoEventos.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/Maiusculas.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

// One box of the edit panel: the table field it is bound to, its label, and whether the user is
// kept from typing in it. The constructor turns each entry into a control.
struct CampoMarkup {
    const char* campo;
    const char* rotulo;
    bool somenteLeitura;
};

// The order here is the order on screen, two boxes per row. Descricao, Per_Desconto1 and
// MargemLucro are also looked up by name for focus and event filters, so renaming or removing one
// would make those lookups return null.
const CampoMarkup Campos[] = {
    {"Codigo_Markup", "Codigo", false},     {"Descricao", "Descricao", false},
    {"Per_Desconto1", "% Desconto 1", false}, {"Per_Desconto2", "% Desconto 2", false},
    {"Per_Desconto3", "% Desconto 3", false}, {"Per_Desconto4", "% Desconto 4", false},
    {"Per_Desconto5", "% Desconto 5", false}, {"IcmsEntrada", "% Icms Entrada", true},
    {"Ipi", "Ipi", false},                  {"Subst_Trib", "Subst_Trib", true},
    {"Dif_Icms", "Dif. Icms", false},       {"Pis", "Pis", true},
    {"Cofins", "Cofins", true},             {"IcmsDebito", "Icms Debito", true},
    {"Frete", "Frete", false},              {"Comissoes", "Comissoes", true},
    {"MargemLucro", "Margem Lucro", false}, {"DtCadastro", "Dt Cadastro", true},
    {"DtManutencao", "Dt Manutencao", true},
};

}  // namespace

TfoCadMarkup::TfoCadMarkup(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoCadMarkup"));
    setWindowTitle(QStringLiteral("Cadastro e Consulta de Markup :"));
    // Closing deletes the dialog together with its child table, so a caller must not use its
    // pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 560);

    tbMarkup = new Tabela(QStringLiteral("MARKUP"), this);
    tbMarkup->setObjectName(QStringLiteral("tbMarkup"));

    pnPesquisa = new QFrame(this);
    pnPesquisa->setObjectName(QStringLiteral("pnPesquisa"));
    edCodigo = new QLineEdit(pnPesquisa);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edDescricao = new QLineEdit(pnPesquisa);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    new Maiusculas(edDescricao);
    btLocaliza = botao(pnPesquisa, QStringLiteral("Localiza"), "btLocaliza");
    btFechar = botao(pnPesquisa, QStringLiteral("Fechar"), "btFechar");
    auto* pesquisa = new QHBoxLayout(pnPesquisa);
    pesquisa->addWidget(new QLabel(QStringLiteral("Codigo"), pnPesquisa));
    pesquisa->addWidget(edCodigo);
    pesquisa->addWidget(new QLabel(QStringLiteral("Descrição"), pnPesquisa));
    pesquisa->addWidget(edDescricao, 1);
    pesquisa->addWidget(btLocaliza);
    pesquisa->addWidget(btFechar);
    // The two search boxes exclude each other.
    connect(edCodigo, &QLineEdit::textEdited, edDescricao, &QLineEdit::clear);
    // textEdited is emitted for typing but not for clear(), so emptying the other box does not
    // come back and erase the one being typed in.
    connect(edDescricao, &QLineEdit::textEdited, edCodigo, &QLineEdit::clear);
    connect(btLocaliza, &QPushButton::clicked, this, &TfoCadMarkup::localiza);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);

    grdMarkup = new GradeDados(this);
    grdMarkup->setObjectName(QStringLiteral("grdMarkup"));
    grdMarkup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMarkup->enterAvancaColuna = true;
    grdMarkup->defineConjunto(tbMarkup);
    grdMarkup->defineColunas({{QStringLiteral("Filial"), QStringLiteral("Filial"), 0, true, {}},
                              {QStringLiteral("Codigo_Markup"), QStringLiteral("Codigo"), 0, true, {}},
                              {QStringLiteral("Descricao"), QStringLiteral("Descricao"), 0, true, {}},
                              {QStringLiteral("MargemLucro"), QStringLiteral("Margem Lucro"), 0, true, {}},
                              {QStringLiteral("DtCadastro"), QStringLiteral("Dt Cadastro"), 0, true, {}},
                              {QStringLiteral("DtManutencao"), QStringLiteral("Dt Manutencao"), 0, true, {}}});

    pnEdicao = new QFrame(this);
    pnEdicao->setObjectName(QStringLiteral("pnEdicao"));
    auto* grade = new QGridLayout(pnEdicao);
    int item = 0;
    for (const CampoMarkup& c : Campos) {
        const QString nome = QString::fromLatin1(c.campo);
        auto* edit = new EditDados(pnEdicao);
        edit->setObjectName(QStringLiteral("ed") + nome);
        edit->defineCampo(tbMarkup, nome);
        if (c.somenteLeitura) {
            edit->setReadOnly(true);
            // Read-only is set again whenever the binding reports a mode change, so that entering
            // or leaving edit cannot leave these boxes open to typing.
            connect(&edit->ligacao(), &LigacaoCampo::modoMudou, edit, [edit] { edit->setReadOnly(true); });
        }
        campos.insert(nome, edit);
        // Even items take columns 0 and 1, odd ones columns 2 and 3. Item 5, Per_Desconto4, gets
        // its label at row 2, column 2 and its box at row 2, column 3.
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pnEdicao), item / 2, (item % 2) * 2);
        grade->addWidget(edit, item / 2, (item % 2) * 2 + 1);
        ++item;
    }
    new Maiusculas(campos.value(QStringLiteral("Descricao")));
    auto* modelo = new QGroupBox(QStringLiteral("Modelo de Calculo"), pnEdicao);
    rbModelo1 = new QRadioButton(QStringLiteral("Preco de Entrada - (Descontos) + Ipi + Icms Entr. + Frete + Margem"), modelo);
    rbModelo1->setObjectName(QStringLiteral("rbModelo1"));
    auto* modelos = new QVBoxLayout(modelo);
    modelos->addWidget(rbModelo1);
    // Rounding up finds the first free row even after a half-filled one: 19 fields end in row 9,
    // and (19 + 1) / 2 puts the group in row 10, across all four columns.
    grade->addWidget(modelo, (item + 1) / 2, 0, 1, 4);
    // clicked comes from the user and not from setChecked, so showing a row's model below never
    // writes to the table.
    connect(rbModelo1, &QRadioButton::clicked, this, [this] {
        if (tbMarkup->editando())
            tbMarkup->campo(QStringLiteral("ModeloCalculo")) = 1;
    });
    // The choice follows the model shown.
    const auto mostraModelo = [this] {
        // The field is read only once the table is known to be open and to have a row; otherwise
        // the button is left unchecked.
        rbModelo1->setChecked(tbMarkup->ativo() && !tbMarkup->vazio()
                              && tbMarkup->campo(QStringLiteral("ModeloCalculo")).comoInteiro() == 1);
    };
    connect(tbMarkup, &ConjuntoDados::registroMudou, this, mostraModelo);
    connect(tbMarkup, &ConjuntoDados::campoMudou, this, mostraModelo);

    btIncluir = botao(this, QStringLiteral("Incluir"), "btIncluir");
    btEditar = botao(this, QStringLiteral("Editar"), "btEditar");
    btExcluir = botao(this, QStringLiteral("Excluir"), "btExcluir");
    btGravar = botao(this, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btEditar, btExcluir, btGravar, btCancelar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    connect(btIncluir, &QPushButton::clicked, this, &TfoCadMarkup::incluir);
    connect(btEditar, &QPushButton::clicked, this, &TfoCadMarkup::editar);
    connect(btExcluir, &QPushButton::clicked, this, &TfoCadMarkup::excluir);
    connect(btGravar, &QPushButton::clicked, this, &TfoCadMarkup::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TfoCadMarkup::cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnPesquisa);
    layout->addWidget(grdMarkup, 1);
    layout->addWidget(pnEdicao);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    // Qt runs the filter installed last first, so this window sees events in these two boxes ahead
    // of filters put on them earlier. Keep these calls last.
    campos.value(QStringLiteral("Descricao"))->installEventFilter(this);
    campos.value(QStringLiteral("MargemLucro"))->installEventFilter(this);
    editando(false);
}

void TfoCadMarkup::reject()
{
    if (tbMarkup->editando()) {
        cancelar();
        return;
    }
    QDialog::reject();
}

void TfoCadMarkup::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not reopen the table.
    if (evento->spontaneous() || tbMarkup->ativo())
        return;
    try {
        tbMarkup->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

void TfoCadMarkup::closeEvent(QCloseEvent* evento)
{
    // QDialog::closeEvent calls reject(), which during an edit would only cancel it and keep the
    // window open. Ending the edit first lets the close go through.
    if (tbMarkup->editando())
        tbMarkup->cancela();
    tbMarkup->fecha();
    QDialog::closeEvent(evento);
}

bool TfoCadMarkup::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter in the description goes to the first discount; leaving the margin goes to "Gravar".
    if (objeto == campos.value(QStringLiteral("Descricao")) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            campos.value(QStringLiteral("Per_Desconto1"))->setFocus();
            // The key is consumed here, otherwise it would carry on to the box and its other
            // filters, which could move the focus again.
            return true;
        }
    }
    if (objeto == campos.value(QStringLiteral("MargemLucro")) && evento->type() == QEvent::FocusOut && btGravar->isVisible()) {
        // FocusOut arrives while the focus is still on its way to another widget. Queuing the call
        // lets that move finish first, so that "Gravar" keeps the focus.
        if (focoDoUsuario(evento))
            QMetaObject::invokeMethod(btGravar, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QDialog::eventFilter(objeto, evento);
}

// Switches the controls only; the table's own state is the caller's business. "Fechar" sits in the
// search panel, so it is disabled during an edit too.
void TfoCadMarkup::editando(bool sim)
{
    pnPesquisa->setEnabled(!sim);
    pnEdicao->setEnabled(sim);
    for (QPushButton* b : {btIncluir, btEditar, btExcluir})
        b->setVisible(!sim);
    btGravar->setVisible(sim);
    btCancelar->setVisible(sim);
    // Back to browsing there is no pending operation. Callers therefore set the letter after
    // editando(true), and gravar uses it before editando(false).
    if (!sim)
        operacao_ = QChar();
}

// The code takes precedence over the description, and blanks alone count as no code: " 15 "
// searches for 15, while "12a" or a number too large for 64 bits is refused with a message. With
// both boxes empty nothing happens.
void TfoCadMarkup::localiza()
{
    if (!tbMarkup->ativo())
        return;
    if (!edCodigo->text().trimmed().isEmpty()) {
        bool ok = false;
        const qint64 codigo = edCodigo->text().trimmed().toLongLong(&ok);
        if (!ok) {
            dialogos().erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(edCodigo->text()));
            return;
        }
        tbMarkup->localiza(QStringLiteral("Codigo_Markup"), {QVariant(codigo)});
    } else if (!edDescricao->text().isEmpty()) {
        tbMarkup->localiza(QStringLiteral("Descricao"), {edDescricao->text()}, true, true);
    }
}

void TfoCadMarkup::incluir()
{
    try {
        // Tries again when opening failed as the window was shown; the other actions simply return
        // while the table is closed.
        if (!tbMarkup->ativo())
            tbMarkup->abre();
        produtos::novoMarkup(*tbMarkup, contexto().FilialAtual, QDate::currentDate());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    // Reached only when the table accepted the new row. The panel has to be enabled before the
    // focus call below, since a disabled box cannot take the focus.
    editando(true);
    operacao_ = QLatin1Char('I');
    campos.value(QStringLiteral("Descricao"))->setFocus();
}

void TfoCadMarkup::editar()
{
    if (!tbMarkup->ativo() || tbMarkup->vazio())
        return;
    try {
        produtos::editaMarkup(*tbMarkup, QDate::currentDate());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    editando(true);
    operacao_ = QLatin1Char('A');
    campos.value(QStringLiteral("Descricao"))->setFocus();
}

void TfoCadMarkup::gravar()
{
    // Posted before the panels change: a refused post (another user took the code) must leave
    // the model in edit with its panel usable, to be corrected or cancelled.
    try {
        produtos::gravaMarkup(*tbMarkup, operacao_);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    editando(false);
    // The button just pressed is now hidden, so the focus goes to one that editando(false) has
    // enabled again.
    btLocaliza->setFocus();
}

// Serves both the button and Esc, which arrives through reject().
void TfoCadMarkup::cancelar()
{
    if (tbMarkup->editando())
        tbMarkup->cancela();
    editando(false);
    btLocaliza->setFocus();
}

void TfoCadMarkup::excluir()
{
    // The tests run left to right, so the question is asked only when there is a row to delete.
    if (!tbMarkup->ativo() || tbMarkup->vazio() || !dialogos().confirma(produtos::PerguntaExcluirMarkup))
        return;
    try {
        produtos::excluiMarkup(*tbMarkup);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

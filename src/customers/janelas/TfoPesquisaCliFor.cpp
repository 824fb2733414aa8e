/*
 * Two customer pickers, each a grid over an ordered query, that leave the chosen row in static
 * members for whoever opened the dialog. In the first, showing the window or picking an order
 * reopens the list through abreLista, while typing only moves it through pesquisa. The second has
 * no rows until its own pesquisa is called with a branch and a text, and a double-click ends it.
 * Exceptions raised while reading are caught in these methods and shown as messages.
 */
#include "customers/janelas/TfoPesquisaCliFor.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "customers/PesquisaCliente.h"
#include "data/ConsultaOrdenada.h"
#include "toolkit/GanchoEventos.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

using clientes::OrdemPesquisa;
// The position here is also the combo's index: the constructor fills cbOrdem from this array in
// the same sequence, so index 1 is Nome in both. Moving Nome changes the order the list starts
// with.
const OrdemPesquisa Ordens[] = {OrdemPesquisa::Codigo, OrdemPesquisa::Nome,   OrdemPesquisa::Fone,
                                OrdemPesquisa::Cidade, OrdemPesquisa::Bairro, OrdemPesquisa::Endereco};

}  // namespace

qint64 TfoPesquisaCliFor::codigoEscolhido = 0;
qint64 TfoPesqAvancadaClifor::codigoEscolhido = 0;
QString TfoPesqAvancadaClifor::nomeEscolhido;

TfoPesquisaCliFor::TfoPesquisaCliFor(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoPesquisaCliFor"));
    setWindowTitle(QStringLiteral("Pesquisa de Clientes / Fornecedores"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 460);
    cbOrdem = new QComboBox(this);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    for (OrdemPesquisa o : Ordens)
        cbOrdem->addItem(clientes::tituloOrdem(o));
    cbOrdem->setCurrentIndex(1);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->installEventFilter(this);
    qrClientes = new ConsultaOrdenada(this);
    qrClientes->setObjectName(QStringLiteral("qrClientes"));
    grdClientes = new GradeDados(this);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClientes->defineConjunto(qrClientes);
    grdClientes->defineColunas({{QStringLiteral("COD_CLIFOR"), QStringLiteral("CÓDIGO"), 0, true, {}},
                                {QStringLiteral("NOME"), QStringLiteral("NOME"), 0, true, {}},
                                {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 0, true, {}},
                                {QStringLiteral("TELEFONE1"), QStringLiteral("FONE"), 0, true, {}},
                                {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"), 0, true, {}},
                                {QStringLiteral("ENDERECO"), QStringLiteral("ENDEREÇO"), 0, true, {}}});
    btOK = botao(this, QStringLiteral("OK"), "btOK");
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    topo->addWidget(cbOrdem);
    topo->addWidget(edPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btOK);
    botoes->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grdClientes, 1);
    layout->addLayout(botoes);

    // activated is sent only for the user's choice, so the setCurrentIndex calls in the
    // constructor and in showEvent do not open the list by themselves.
    connect(cbOrdem, &QComboBox::activated, this, [this] {
        abreLista();
        edPesquisa->setFocus();
    });
    // clear() does not send textEdited, so emptying the box on focus leaves the list where it is.
    connect(edPesquisa, &QLineEdit::textEdited, this, &TfoPesquisaCliFor::pesquisa);
    // The grid's own row wins. After a typed search it has none, because pesquisa clears it, and
    // the query's current record is taken instead. An empty or closed list gives 0 and still
    // accepts, so the caller must test the code too.
    connect(btOK, &QPushButton::clicked, this, [this] {
        const QModelIndex linha = grdClientes->currentIndex();
        codigoEscolhido = 0;
        if (linha.isValid())
            codigoEscolhido = grdClientes->modelo().valor(linha.row(), QStringLiteral("COD_CLIFOR")).toLongLong();
        else if (qrClientes->ativo() && !qrClientes->vazio())
            codigoEscolhido = qrClientes->campo(QStringLiteral("COD_CLIFOR")).comoInteiro();
        accept();
    });
    connect(btFechar, &QPushButton::clicked, this, [this] {
        codigoEscolhido = 0;
        reject();
    });
}

// Spontaneous events come from the window system, for example when a minimised window is restored;
// leaving early then keeps the user's order and position. A show asked for by the program starts
// again by name with a fresh list.
void TfoPesquisaCliFor::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    cbOrdem->setCurrentIndex(1);
    abreLista();
}

// The event is passed on after the clearing, since the line edit still has to handle its own
// focus.
bool TfoPesquisaCliFor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edPesquisa && evento->type() == QEvent::FocusIn && focoDoUsuario(evento))
        edPesquisa->clear();
    return QDialog::eventFilter(objeto, evento);
}

void TfoPesquisaCliFor::abreLista()
{
    try {
        qrClientes->fecha();
        clientes::defineListaPesquisa(*qrClientes, contexto().FilialAtual, Ordens[cbOrdem->currentIndex()]);
        qrClientes->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

void TfoPesquisaCliFor::pesquisa(const QString& texto)
{
    if (!qrClientes->ativo())
        return;
    try {
        // The lookup must use the branch and order the list was opened with, or the position found
        // would not fit the rows shown. No match leaves the list where it was.
        if (const auto achado = clientes::primeiroDaPesquisa(qrClientes->conexaoGrade(), contexto().FilialAtual,
                                                             Ordens[cbOrdem->currentIndex()], texto)) {
            qrClientes->posicionaNaOrdem(*achado);
            // Without this, OK would return the row clicked before the search and not the record
            // just found.
            grdClientes->setCurrentIndex(QModelIndex());
        }
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

TfoPesqAvancadaClifor::TfoPesqAvancadaClifor(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoPesqAvancadaClifor"));
    setWindowTitle(QStringLiteral("Pesquisa Avançada de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 400);
    qrPesquisa = new ConsultaOrdenada(this);
    qrPesquisa->setObjectName(QStringLiteral("qrPesquisa"));
    grdPesquisa = new GradeDados(this);
    grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
    grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesquisa->defineConjunto(qrPesquisa);
    grdPesquisa->defineColunas({{QStringLiteral("COD_CLIFOR"), QStringLiteral("Código"), 0, true, {}},
                                {QStringLiteral("NOME"), QStringLiteral("Razão Social"), 0, true, {}}});
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdPesquisa, 1);
    layout->addLayout(botoes);
    // Closing this way leaves both static values as they were, so they are new only when the
    // dialog was accepted.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPesquisa, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& linha) {
        if (!linha.isValid())
            return;
        codigoEscolhido = grdPesquisa->modelo().valor(linha.row(), QStringLiteral("COD_CLIFOR")).toLongLong();
        nomeEscolhido = grdPesquisa->modelo().valor(linha.row(), QStringLiteral("NOME")).toString();
        accept();
    });
}

void TfoPesqAvancadaClifor::pesquisa(int filial, const QString& texto)
{
    try {
        qrPesquisa->fecha();
        clientes::definePesquisaAvancada(*qrPesquisa, filial, texto);
        qrPesquisa->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

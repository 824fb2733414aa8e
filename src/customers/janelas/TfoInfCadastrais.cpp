/*
 * Lets the user pick a customer from a list and shows that customer's purchases, payments and
 * credit for a period. The window has two pages of which one is visible at a time: consultar fills
 * the second and switches to it, and btVoltar switches back. The list query qrClientes and the
 * grid each have a current row, and escolhaNaGrade_ tells consultar which of them names the
 * customer. The list must be open before a search or a consultation, which showEvent or
 * posicionaEm sees to.
 */
#include "customers/janelas/TfoInfCadastrais.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "customers/CreditoCliente.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "toolkit/AbreEndereco.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"
#include "toolkit/ModeloGrade.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace zenta {

namespace {

// These captions are also the keys of the map valores. The constructor makes one label for each,
// and consultar finds the labels by the same texts, so a caption changed here must be changed
// there too: a key that is not in the map gives a null label, which consultar would then use.
const char* const Valores[] = {"Nome", "Fantasia", "Cliente Desde", "CNPJ/CPF", "Fone", "Email", "Observação 1",
                               "Observação 2", "Cobrança", "Conceito", "Cond.Pgto.", "Prazo", "Pagamento",
                               "Notas Fiscais", "Tít. em Aberto", "Títulos Antecip.", "Títulos em Dia",
                               "Primeira Compra", "Última Compra", "Maior Fatura", "Último Pgto.", "Limite Crédito",
                               "Saldo Limite"};

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent; without the flag it would
// be drawn inside the parent.
TfoInfCadastrais::TfoInfCadastrais(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoInfCadastrais"));
    setWindowTitle(QStringLiteral("Norvex : Informações Cadastrais de Clientes"));
    // The object is gone after closing, so a pointer kept elsewhere must not be used past that
    // point unless it tracks deletion, as QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 520);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    auto* clientes = new QWidget;
    clientes->setObjectName(QStringLiteral("TabClientes"));
    auto* informacoes = new QWidget;
    informacoes->setObjectName(QStringLiteral("TabInformacoes"));
    paginas->addTab(clientes, QStringLiteral("Clientes"));
    paginas->addTab(informacoes, QStringLiteral("Informações"));

    qrClientes = new ConsultaOrdenada(this);
    qrClientes->setObjectName(QStringLiteral("qrClientes"));
    grdClientes = new GradeDados(clientes);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClientes->defineConjunto(qrClientes);
    grdClientes->defineColunas({{QStringLiteral("FILIAL"), QStringLiteral("Filial"), 0, true, {}},
                                {QStringLiteral("COD_CLIFOR"), QStringLiteral("Codigo"), 0, true, {}},
                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 0, true, {}},
                                {QStringLiteral("TELEFONE1"), QStringLiteral("Fone 1"), 0, true, {}}});
    cbOrdem = new QComboBox(clientes);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    cbOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    // Index 1 is the name order and index 0 the code order; abreLista and pesquisa test for 1, so
    // the order of the two items above must not change.
    cbOrdem->setCurrentIndex(1);
    edPesquisar = new QLineEdit(clientes);
    edPesquisar->setObjectName(QStringLiteral("edPesquisar"));
    const QDate hoje = QDate::currentDate();
    // The default period starts 1100 days back, three years and a few days, and ends today.
    edDataInicial = new QLineEdit(hoje.addDays(-1100).toString(QStringLiteral("dd/MM/yyyy")), clientes);
    edDataInicial->setObjectName(QStringLiteral("edDataInicial"));
    edDataFinal = new QLineEdit(hoje.toString(QStringLiteral("dd/MM/yyyy")), clientes);
    edDataFinal->setObjectName(QStringLiteral("edDataFinal"));
    // The mask admits digits only but cannot tell an impossible day or month, so consultar still
    // checks the parsed dates.
    for (QLineEdit* d : {edDataInicial, edDataFinal})
        d->setInputMask(QStringLiteral("99/99/9999;_"));
    edHistoricos = new QLineEdit(clientes);
    edHistoricos->setObjectName(QStringLiteral("edHistoricos"));
    edHistoricos->setToolTip(
        QStringLiteral("Informe o codigo dos historicos de notas fiscais a serem considerados Ex. : 51,61"));
    btConsultar = botao(clientes, QStringLiteral("Consultar"), "btConsultar");
    btFechar = botao(clientes, QStringLiteral("Fechar"), "btFechar");
    btAjuda = botao(clientes, QStringLiteral("Ajuda"), "btAjuda");
    pbNotas = new QProgressBar(clientes);
    pbNotas->setObjectName(QStringLiteral("pbNotas"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(cbOrdem);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar"), clientes));
    topo->addWidget(edPesquisar, 1);
    auto* filtros = new QHBoxLayout;
    for (const auto& [rotulo, caixa] : {std::pair{"Data Inicial", edDataInicial}, std::pair{"Data Final", edDataFinal},
                                        std::pair{"Historicos - Notas", edHistoricos}}) {
        filtros->addWidget(new QLabel(QString::fromUtf8(rotulo), clientes));
        filtros->addWidget(caixa);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(pbNotas, 1);
    for (QPushButton* b : {btConsultar, btAjuda, btFechar})
        botoes->addWidget(b);
    auto* layoutClientes = new QVBoxLayout(clientes);
    layoutClientes->addLayout(topo);
    layoutClientes->addWidget(grdClientes, 1);
    layoutClientes->addLayout(filtros);
    layoutClientes->addLayout(botoes);

    auto* grade = new QGridLayout(informacoes);
    int item = 0;
    for (const char* nome : Valores) {
        auto* valor = new QLabel(informacoes);
        const QString titulo = QString::fromUtf8(nome);
        // Spaces and full stops are dropped for the object name, while accents and slashes stay:
        // "Cond.Pgto." becomes lbCondPgto and "CNPJ/CPF" becomes lbCNPJ/CPF.
        valor->setObjectName(QStringLiteral("lb") + QString(titulo).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valores.insert(titulo, valor);
        // Two caption and value pairs share a row. Item 5, for instance, goes to row 2 with its
        // caption in column 2 and its value in column 3.
        grade->addWidget(new QLabel(titulo, informacoes), item / 2, (item % 2) * 2);
        grade->addWidget(valor, item / 2, (item % 2) * 2 + 1);
        ++item;
    }
    lsAtrasos = new QListWidget(informacoes);
    lsAtrasos->setObjectName(QStringLiteral("lsAtrasos"));
    btVoltar = botao(informacoes, QStringLiteral("<<< Voltar"), "btVoltar");
    // The first free row, rounded up so that a last row holding one pair is not overwritten. With
    // 23 captions the pairs fill rows 0 to 11 and this gives 12.
    const int linha = (item + 1) / 2;
    grade->addWidget(new QLabel(QStringLiteral("Pagamentos em atraso :"), informacoes), linha, 0);
    grade->addWidget(lsAtrasos, linha, 1, 1, 3);
    grade->addWidget(btVoltar, linha + 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paginas);
    // The results page stays hidden until a consultation has filled it.
    paginas->setTabVisible(1, false);

    // The activated signal comes from the user's choice alone. The setCurrentIndex in posicionaEm
    // therefore does not open the list a second time or clear the search box.
    connect(cbOrdem, &QComboBox::activated, this, [this] {
        abreLista();
        edPesquisar->clear();
        edPesquisar->setFocus();
    });
    connect(edPesquisar, &QLineEdit::textEdited, this, &TfoInfCadastrais::pesquisa);
    connect(btConsultar, &QPushButton::clicked, this, &TfoInfCadastrais::consultar);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btAjuda, &QPushButton::clicked, this, &TfoInfCadastrais::ajuda);
    connect(btVoltar, &QPushButton::clicked, this, [this] {
        // The list page is made visible before it is selected, and the results page is hidden
        // last, so the tab widget has a visible page to show at each step.
        paginas->setTabVisible(0, true);
        paginas->setCurrentIndex(0);
        paginas->setTabVisible(1, false);
        grdClientes->setFocus();
    });
    RestauraLayoutGrade(grdClientes);
    // This signal does not tell a user's click from a move made by the program. For that reason
    // posicionado and abreLista clear the flag after their own moves.
    connect(grdClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { escolhaNaGrade_ = true; });
}

// The flag is cleared after the grid has moved, because that move can itself raise
// currentRowChanged and set it. In the other order, the program's own positioning would pass for a
// choice of the user.
void TfoInfCadastrais::posicionado()
{
    grdClientes->voltaAoRegistro();
    escolhaNaGrade_ = false;
}

void TfoInfCadastrais::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A list already opened by posicionaEm is left alone; opening it again here would lose the
    // customer it was placed on.
    if (!qrClientes->ativo())
        abreLista();
}

void TfoInfCadastrais::closeEvent(QCloseEvent* evento)
{
    // Stored at closing because the window is then freed; the constructor of the next one restores
    // it.
    SalvaLayoutGrade(true, grdClientes);
    qrClientes->fecha();
    QWidget::closeEvent(evento);
}

// Reopens the list in the order chosen in cbOrdem. The query is closed before it is redefined, and
// the flag is cleared last because filling the grid may change its current row. A failure is
// reported here and does not reach the caller.
void TfoInfCadastrais::abreLista()
{
    try {
        qrClientes->fecha();
        clientes::defineListaCredito(*qrClientes, cbOrdem->currentIndex() == 1);
        qrClientes->abre();
        escolhaNaGrade_ = false;
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Runs on each edit the user makes in the search box. The key found is in the order now selected,
// which is also the order qrClientes was opened in, so it can be handed straight to
// posicionaNaOrdem. When nothing is found, the list stays where it was.
void TfoInfCadastrais::pesquisa(const QString& texto)
{
    if (!qrClientes->ativo())
        return;
    try {
        if (const auto achado = clientes::primeiroDaListaCredito(qrClientes->conexaoGrade(), cbOrdem->currentIndex() == 1, texto)) {
            qrClientes->posicionaNaOrdem(*achado);
            posicionado();
        }
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

void TfoInfCadastrais::posicionaEm(int filial, qint64 codigo)
{
    // The code order names a row by (code, branch): the customer of this branch.
    cbOrdem->setCurrentIndex(0);
    abreLista();
    // Setting the text from code does not emit textEdited, so this shows the code without starting
    // a search that might land on another branch's customer.
    edPesquisar->setText(QString::number(codigo));
    try {
        // The two values must follow the columns of the code order, first the code and then the
        // branch.
        qrClientes->posicionaNaOrdem({QVariant(codigo), QVariant(filial)});
        posicionado();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Works in stages: customer, dates, query, labels, and the change of page last. A bad date or a
// failed query returns before any label is touched, so the results page never mixes two customers.
void TfoInfCadastrais::consultar()
{
    if (!qrClientes->ativo() || qrClientes->vazio())
        return;
    const QModelIndex atual = grdClientes->currentIndex();
    clientes::FiltroCredito f;
    // The row the user chose in the grid, else the customer the list was placed on.
    if (escolhaNaGrade_ && atual.isValid()) {
        // Branch and code come from the same row, since the list covers every branch and a code
        // alone does not name one customer.
        f.filial = grdClientes->modelo().valor(atual.row(), QStringLiteral("FILIAL")).toInt();
        f.codigo = grdClientes->modelo().valor(atual.row(), QStringLiteral("COD_CLIFOR")).toLongLong();
    } else {
        f.filial = int(qrClientes->campo(QStringLiteral("FILIAL")).comoInteiro());
        f.codigo = qrClientes->campo(QStringLiteral("COD_CLIFOR")).comoInteiro();
    }
    // Each box is paired with the filter member it fills, so one loop parses and checks both. It
    // stops at the first invalid date and puts the focus on that box.
    for (auto [caixa, data] : {std::pair{edDataInicial, &f.de}, std::pair{edDataFinal, &f.ate}}) {
        *data = leData(caixa->text());
        if (!data->isValid()) {
            dialogos().erro(QStringLiteral("'%1' não é uma data válida").arg(caixa->text()));
            caixa->setFocus();
            return;
        }
    }
    f.historicos = edHistoricos->text();
    clientes::ConsultaCredito r;
    try {
        // The callback is given the work done and the total; setting the maximum each time means
        // the total need not be known beforehand.
        r = clientes::consultaCredito(qrClientes->conexaoGrade(), f, [this](int feitas, int total) {
            pbNotas->setMaximum(total);
            pbNotas->setValue(feitas);
        });
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    // An invalid date stands for an event that never happened, and then the amount is shown
    // without a date in front.
    const auto datado = [](const QDate& d, Moeda v) {
        return d.isValid() ? formataData(d) + QStringLiteral("   ") + clientes::valorCredito(v) : clientes::valorCredito(v);
    };
    // Terms of 30, 60 and 90 are shown as "30 60 90".
    QStringList prazos;
    for (int p : r.prazos)
        prazos << QString::number(p);
    // A conceito of 0 counts as none and leaves its label empty, while 3 with the name "Bom" would
    // read "3 - Bom".
    const std::pair<const char*, QString> textos[] = {
        {"Nome", r.nome},
        {"Fantasia", r.fantasia},
        {"Cliente Desde", formataData(r.clienteDesde)},
        {"CNPJ/CPF", r.cgc},
        {"Fone", r.telefone},
        {"Email", r.email},
        {"Observação 1", r.observacao1},
        {"Observação 2", r.observacao2},
        {"Cobrança", r.cobranca},
        {"Conceito", r.conceito ? QStringLiteral("%1 - %2").arg(r.conceito).arg(r.nomeConceito) : QString()},
        {"Cond.Pgto.", r.condicaoPagamento},
        {"Prazo", prazos.join(QLatin1Char(' '))},
        {"Pagamento", r.pagamento},
        {"Notas Fiscais", QString::number(r.notasFiscais)},
        {"Tít. em Aberto", QString::number(r.titulosAbertos)},
        {"Títulos Antecip.", QString::number(r.titulosAntecipados)},
        {"Títulos em Dia", QString::number(r.titulosEmDia)},
        {"Primeira Compra", datado(r.primeiraCompra, r.valorPrimeiraCompra)},
        {"Última Compra", datado(r.ultimaCompra, r.valorUltimaCompra)},
        {"Maior Fatura", datado(r.maiorFatura, r.valorMaiorFatura)},
        {"Último Pgto.", datado(r.ultimoPagamento, r.valorUltimoPagamento)},
        {"Limite Crédito", clientes::valorCredito(r.limiteCredito)},
        {"Saldo Limite", formataNumero(r.saldoLimite.comoReal(), 2, true)},
    };
    for (const auto& [titulo, texto] : textos)
        valores.value(QString::fromUtf8(titulo))->setText(texto);
    QLabel* saldo = valores.value(QStringLiteral("Saldo Limite"));
    // Both colours are set explicitly, so a red left by the previous customer does not stay on the
    // next one.
    saldo->setStyleSheet(r.limiteAbaixoDoSaldo ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    // Items are appended below, so without this the late payments of the previous customer would
    // remain in the list.
    lsAtrasos->clear();
    for (const clientes::DiasAtraso& d : r.atrasos)
        lsAtrasos->addItem(clientes::linhaAtraso(d));
    paginas->setTabVisible(1, true);
    paginas->setCurrentIndex(1);
    paginas->setTabVisible(0, false);
    pbNotas->reset();
}

// An installation without a help address gets a notice, and the browser is not called.
void TfoInfCadastrais::ajuda()
{
    const QString endereco = clientes::enderecoAjudaCredito(Sessao::global().diretorioInstalacao());
    if (endereco.isEmpty()) {
        dialogos().aviso(QStringLiteral("Endereço da ajuda não configurado."));
        return;
    }
    abreEndereco(QUrl(endereco));
}

}  // namespace zenta

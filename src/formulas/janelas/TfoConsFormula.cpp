/*
 * Searches formulas by product, client, colour, code, origin, tinting entry and period, and shows
 * the result in a read-only grid. The lists are reloaded each time the window is shown, and check
 * boxes decide which of them take part. On OK, the controls are gathered into a Filtros value,
 * consultaFormula::monta turns it into SQL with named parameters, and QConsulta runs it for the
 * grid bound to it. Database errors are caught here and shown as messages.
 */
#include "formulas/janelas/TfoConsFormula.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "formulas/ConsultaFormula.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/TextoMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

namespace {

QCheckBox* caixa(const char* nome, const QString& texto, bool marcada, QWidget* pai)
{
    auto* c = criaControle<QCheckBox>(nome, pai);
    c->setText(texto);
    c->setChecked(marcada);
    return c;
}

// A look-up list: the entries' texts with their codes as data, from the branch's rows.
void carregaLista(QComboBox* lista, const QString& sqlLocal, const QVariantList& valores)
{
    lista->clear();
    Conexao& c = *Sessao::global().conexao();
    auto cmd = c.prepara(traduzSqlLocal(sqlLocal, c).sql);
    cmd->ligaTodos(valores);
    while (cmd->proximo())
        lista->addItem(cmd->valor(1).toString(), cmd->valor(0));
    // Adding the first item to an empty combo selects it, so the selection is cleared to make the
    // user choose.
    lista->setCurrentIndex(-1);
}

// Tells "nothing chosen" apart from a code, which matters because missing item data would convert
// to 0.
std::optional<qint64> escolhido(const QComboBox* lista)
{
    if (lista->currentIndex() < 0)
        return std::nullopt;
    return lista->currentData().toLongLong();
}

}  // namespace

// Builds the controls, lays them out in rows, and only then connects them, ending with one
// explicit refresh of the enabled states.
TfoConsFormula::TfoConsFormula(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoConsFormula"));
    setWindowTitle(QStringLiteral("Consulta de Formulas"));
    resize(720, 520);

    QConsulta = new Consulta(this);
    QConsulta->setObjectName(QStringLiteral("QConsulta"));
    cbProduto = criaControle<QComboBox>("cbProduto", this);
    ckTodosProdutos = caixa("ckTodosProdutos", QStringLiteral("Todos"), true, this);
    cbCliente = criaControle<QComboBox>("cbCliente", this);
    ckTodosClientes = caixa("ckTodosClientes", QStringLiteral("Todos"), true, this);
    ckCompanias = caixa("ckCompanias", QStringLiteral("Companias"), false, this);
    edCor = criaControle<QLineEdit>("edCor", this);
    edFormula = criaControle<QLineEdit>("edFormula", this);
    cbOrigem = criaControle<QComboBox>("cbOrigem", this);
    cbOrigem->addItems({QStringLiteral("CLIENTE"), QStringLiteral("REPRESENTANTE")});
    ckTodasOrigens = caixa("ckTodasOrigens", QStringLiteral("Todos"), true, this);
    cbMatizador = criaControle<QComboBox>("cbMatizador", this);
    ckTodosMatizadores = caixa("ckTodosMatizadores", QStringLiteral("Todos"), true, this);
    edDataInicial = criaControle<QLineEdit>("edDataInicial", this);
    edDataFinal = criaControle<QLineEdit>("edDataFinal", this);
    // The dates are masked edits, which is why ok reads them through textoMascara instead of
    // text().
    for (QLineEdit* data : {edDataInicial, edDataFinal})
        mascaraData(data);
    DBGrid1 = criaControle<GradeDados>("DBGrid1", this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is tied to the query once; later searches change the query's SQL and not this
    // binding.
    DBGrid1->defineConjunto(QConsulta);
    DBGrid1->defineColunas({{QStringLiteral("Formula"), QStringLiteral("Formula"), 0, true, {}},
                            {QStringLiteral("DataCad"), QStringLiteral("Data"), 0, true, {}},
                            {QStringLiteral("Cor"), QStringLiteral("Cor"), 0, true, {}},
                            {QStringLiteral("Fantasia"), QStringLiteral("Fantasia"), 0, true, {}},
                            {QStringLiteral("Nome1"), QStringLiteral("Produto"), 0, true, {}}});
    BtnOK = criaBotao(this, QStringLiteral("OK"), QStringLiteral("BtnOK"));
    BtnFechar = criaBotao(this, QStringLiteral("Fechar"), QStringLiteral("BtnFechar"));

    auto* filtros = new QGridLayout;
    int linha = 0;
    // Adds one filter row and moves linha on, with the check boxes placed from column 2. The six
    // calls below use rows 0 to 5, which leaves row 6 for the period, whose two edits need a
    // layout of their own.
    const auto filtro = [&](const QString& rotulo, QWidget* campo, std::initializer_list<QWidget*> caixas) {
        filtros->addWidget(new QLabel(rotulo, this), linha, 0);
        filtros->addWidget(campo, linha, 1);
        int coluna = 2;
        for (QWidget* c : caixas)
            filtros->addWidget(c, linha, coluna++);
        ++linha;
    };
    filtro(QStringLiteral("Produto"), cbProduto, {ckTodosProdutos});
    filtro(QStringLiteral("Cliente"), cbCliente, {ckTodosClientes, ckCompanias});
    filtro(QStringLiteral("Cor"), edCor, {});
    filtro(QStringLiteral("Formula"), edFormula, {});
    filtro(QStringLiteral("Origem"), cbOrigem, {ckTodasOrigens});
    filtro(QStringLiteral("Matizador"), cbMatizador, {ckTodosMatizadores});
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(edDataFinal);
    filtros->addWidget(new QLabel(QStringLiteral("Periodo"), this), linha, 0);
    filtros->addLayout(periodo, linha, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    for (QCheckBox* c : {ckTodosProdutos, ckTodosClientes, ckCompanias, ckTodasOrigens, ckTodosMatizadores})
        connect(c, &QCheckBox::toggled, this, &TfoConsFormula::habilitaListas);
    connect(BtnOK, &QPushButton::clicked, this, &TfoConsFormula::ok);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
    // The boxes were checked before toggled was connected, so the starting states of the lists
    // have to be set by this call.
    habilitaListas();
}

TfoConsFormula::~TfoConsFormula() = default;

// Reloads the lists at each real showing, so new records appear, and clears the earlier choices;
// check boxes, texts and dates are kept. Spontaneous events, such as a restore from minimized, are
// skipped so that they do not wipe the user's selections.
void TfoConsFormula::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    const int filial = contexto().FilialAtual;
    // The three loads share one try block: if one fails, its error is shown and the loads after it
    // are not attempted.
    try {
        carregaLista(cbProduto, QStringLiteral("SELECT Cod_Reduz, Nome1 FROM \"ESTPROMA.DB\" WHERE Filial = :Filial "
                                               "ORDER BY Nome1"),
                     {filial});
        carregaLista(cbCliente, QStringLiteral("SELECT Cod_Clifor, Fantasia FROM \"CLIFOR.DB\" WHERE Filial = :Filial "
                                               "ORDER BY Fantasia"),
                     {filial});
        carregaLista(cbMatizador, QStringLiteral("SELECT Codigo, Nome FROM \"MATIZADOR.DB\" ORDER BY Nome"), {});
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // The origins are fixed texts added in the constructor, so only the selection is reset here.
    cbOrigem->setCurrentIndex(-1);
}

// Closes the query along with the window, so the result set is not held open while the window is
// hidden.
void TfoConsFormula::closeEvent(QCloseEvent* evento)
{
    QConsulta->fecha();
    QWidget::closeEvent(evento);
}

void TfoConsFormula::habilitaListas()
{
    cbProduto->setEnabled(!ckTodosProdutos->isChecked());
    cbCliente->setEnabled(!ckTodosClientes->isChecked() && !ckCompanias->isChecked());
    cbOrigem->setEnabled(!ckTodasOrigens->isChecked());
    cbMatizador->setEnabled(!ckTodosMatizadores->isChecked());
}

// Checks the input, fills the filters and runs the search. Each early return comes before the
// query is touched, so a refused input leaves the previous result in the grid.
void TfoConsFormula::ok()
{
    consultaFormula::Filtros f;
    // Pairs each edit with the filter date it fills, so one loop checks both. The two dates are
    // mandatory: the first invalid one gets the message and the focus, and the search stops.
    for (auto [edit, destino] : {std::pair{edDataInicial, &f.de}, std::pair{edDataFinal, &f.ate}}) {
        *destino = leData(textoMascara(edit));
        if (!destino->isValid()) {
            dialogos().erro(QStringLiteral("'%1' não é uma data válida").arg(textoMascara(edit)));
            edit->setFocus();
            return;
        }
    }
    if (ckTodosClientes->isChecked() && ckCompanias->isChecked()) {
        dialogos().mostra(consultaFormula::MensagemClientes);
        return;
    }
    if (!ckTodosProdutos->isChecked())
        f.produto = escolhido(cbProduto).value_or(0);
    f.companias = ckCompanias->isChecked();
    if (!ckTodosClientes->isChecked() && !f.companias)
        f.cliente = escolhido(cbCliente).value_or(0);
    f.cor = edCor->text();
    f.formula = edFormula->text();
    if (!ckTodasOrigens->isChecked())
        f.origem = cbOrigem->currentText() == QLatin1String("CLIENTE") ? consultaFormula::Origem::Cliente
                                                                          : consultaFormula::Origem::Representante;
    if (!ckTodosMatizadores->isChecked())
        f.matizador = escolhido(cbMatizador).value_or(0);
    // The branch always goes into the query beside the chosen filters. The values come back as
    // name and value pairs, and are set as parameters instead of being written into the SQL here.
    const consultaFormula::Montada m = consultaFormula::monta(contexto().FilialAtual, f);
    try {
        // The previous result is closed before the SQL is replaced, and the parameters can be set
        // only once the new text that names them is in place. An exception at any of these steps
        // ends the search with a message.
        QConsulta->fecha();
        QConsulta->defineSql(m.sql);
        for (const auto& [nome, valor] : m.parametros)
            QConsulta->defineParametro(nome, valor);
        QConsulta->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

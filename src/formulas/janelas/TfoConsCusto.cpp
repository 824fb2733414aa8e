/*
 * Shows the cost and the five factor prices of a chosen product and of a formula, and lets the
 * product's LISTA6 cost be corrected. Each time the window is shown, abre asks for access, loads
 * the rate, factors, products and formula codes, and opens the first formula. After that,
 * produtoMudou refreshes the product side and calculaFormula the formula side, both reading the
 * rate from edDolar and falling back on taxa_ when its text is not a number. Saving a cost reloads
 * the product list and recalculates the formula, so both sides follow the stored value.
 */
#include "formulas/janelas/TfoConsCusto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "shell/SenhaAcesso.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// The width in the format can pad a short number with blanks, which are trimmed because the result
// goes into labels, cells and edits, some of which are read back as amounts.
QString reais(Moeda valor, const char* formato = "%10.2n")
{
    return formata(QString::fromLatin1(formato), valor.comoReal()).trimmed();
}

QLabel* rotulo(const char* nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

}  // namespace

// Builds the controls first, then the layouts, and connects signals last, so no slot runs while
// controls are still missing.
TfoConsCusto::TfoConsCusto(QWidget* pai) : QWidget(pai, Qt::Window), fechamento_(new FechamentoAoPintar(this))
{
    setObjectName(QStringLiteral("TfoConsCusto"));
    setWindowTitle(QStringLiteral("Consulta de Custos"));
    cbProduto = new QComboBox(this);
    cbProduto->setObjectName(QStringLiteral("cbProduto"));
    cbProduto->setMaxVisibleItems(20);
    lbGrupo = rotulo("lbGrupo", this);
    lbCodigo = rotulo("lbCodigo", this);
    edCusto = new QLineEdit(this);
    edCusto->setObjectName(QStringLiteral("edCusto"));
    // The cost can be typed only between the two clicks of btAlterar; alterarOuGravar enables the
    // field and gravaCusto disables it again.
    edCusto->setEnabled(false);
    lbCustoReais = rotulo("lbCustoReais", this);
    edDolar = new QLineEdit(this);
    edDolar->setObjectName(QStringLiteral("edDolar"));
    // The filter lets the window recalculate the formula when the rate field loses focus, rather
    // than at each key.
    edDolar->installEventFilter(this);
    lbDataDolar = rotulo("lbDataDolar", this);
    edBusca = new QLineEdit(this);
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->installEventFilter(this);
    lsFormulas = new QListWidget(this);
    lsFormulas->setObjectName(QStringLiteral("lsFormulas"));
    lsFormulas->hide();
    lbCor = rotulo("lbCor", this);
    lbNomeProdutoFormula = rotulo("lbNomeProdutoFormula", this);
    grItens = new QTableWidget(0, 4, this);
    grItens->setObjectName(QStringLiteral("grItens"));
    grItens->setHorizontalHeaderLabels({QStringLiteral("Perc"), QStringLiteral("Produto"), QStringLiteral("Custo"),
                                        QStringLiteral("Valor")});
    grItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbValorTotal = rotulo("lbValorTotal", this);
    lbCustoReaisFormula = rotulo("lbCustoReaisFormula", this);
    btAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btAlterar->setObjectName(QStringLiteral("btAlterar"));
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));

    auto* produto = new QGridLayout;
    produto->addWidget(cbProduto, 0, 0, 1, 4);
    // Puts a caption in the given column and its widget in the next one, so one grid row holds two
    // pairs, at columns 0 and 2.
    const auto par = [&](int linha, int coluna, const QString& texto, QWidget* w) {
        produto->addWidget(new QLabel(texto, this), linha, coluna);
        produto->addWidget(w, linha, coluna + 1);
    };
    par(1, 0, QStringLiteral("Grupo"), lbGrupo);
    par(1, 2, QStringLiteral("Codigo"), lbCodigo);
    par(2, 0, QStringLiteral("Custo"), edCusto);
    par(2, 2, QStringLiteral("Custo Reais"), lbCustoReais);
    par(3, 0, QStringLiteral("Dolar"), edDolar);
    produto->addWidget(lbDataDolar, 3, 2, 1, 2);
    auto* formula = new QGridLayout;
    // Rows 0 to 3 of the product grid are taken, so the factors fill rows 4 to 8. Names count from
    // 1: i = 0 gives lbFator1, lbPreco1 and lbPrecoFormula1. The temporary Latin-1 bytes live
    // until the call ends, which is enough because rotulo copies them into a QString.
    for (int i = 0; i < 5; ++i) {
        lbFator[i] = rotulo(QStringLiteral("lbFator%1").arg(i + 1).toLatin1().constData(), this);
        lbPreco[i] = rotulo(QStringLiteral("lbPreco%1").arg(i + 1).toLatin1().constData(), this);
        lbPrecoFormula[i] = rotulo(QStringLiteral("lbPrecoFormula%1").arg(i + 1).toLatin1().constData(), this);
        par(4 + i, 0, QStringLiteral("Fator%1").arg(i + 1), lbFator[i]);
        par(4 + i, 2, QStringLiteral("wPr%1").arg(i + 1), lbPreco[i]);
        formula->addWidget(new QLabel(QStringLiteral("wPrF%1").arg(i + 1), this), i, 2);
        formula->addWidget(lbPrecoFormula[i], i, 3);
    }
    formula->addWidget(new QLabel(QStringLiteral("Valor Total"), this), 0, 0);
    formula->addWidget(lbValorTotal, 0, 1);
    formula->addWidget(new QLabel(QStringLiteral("Custo Reais"), this), 1, 0);
    formula->addWidget(lbCustoReaisFormula, 1, 1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(edBusca);
    busca->addWidget(new QLabel(QStringLiteral("Cor"), this));
    busca->addWidget(lbCor, 1);
    busca->addWidget(lbNomeProdutoFormula, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btAlterar);
    botoes->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(produto);
    layout->addLayout(busca);
    layout->addWidget(lsFormulas);
    layout->addWidget(grItens, 1);
    layout->addLayout(formula);
    layout->addLayout(botoes);

    connect(cbProduto, &QComboBox::currentIndexChanged, this, &TfoConsCusto::produtoMudou);
    // textEdited fires for typing only, so the setText in abre does not replace the rate's date
    // with "Digitado".
    connect(edDolar, &QLineEdit::textEdited, this, [this] { lbDataDolar->setText(QStringLiteral("Digitado")); });
    connect(edBusca, &QLineEdit::textChanged, this, &TfoConsCusto::buscaMudou);
    // Setting the text runs buscaMudou, which shows the list again; abreFormula must come
    // afterwards to hide it once the formula is found.
    connect(lsFormulas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        edBusca->setText(item->text());
        abreFormula(item->text());
    });
    connect(btAlterar, &QPushButton::clicked, this, &TfoConsCusto::alterarOuGravar);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoConsCusto::~TfoConsCusto() = default;

// Spontaneous show events, such as a restore from minimized, are skipped so that the passwords are
// not asked again and a typed rate is not overwritten. The closing helper is disarmed before each
// attempt, so a refusal from an earlier showing does not carry over.
void TfoConsCusto::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    fechamento_->desarma();
    if (!abre())
        fechamento_->arma();
}

// False when the window may not be used: a refused password or no rate.
bool TfoConsCusto::abre()
{
    if (!PedeSenhaAcesso(107))
        return false;
    Conexao& conexao = *Sessao::global().conexao();
    // The rate is required: without one the method stops before the factors, products and formulas
    // are loaded.
    const std::optional<TaxaDolar> taxa = taxaDolar(conexao, QDate::currentDate());
    if (!taxa) {
        dialogos().informacao(QStringLiteral("Valor do dolar não cadastrado"));
        return false;
    }
    taxa_ = taxa->valor;
    // Both calculations read the rate back from this text, so it is written with four decimals;
    // two would round the rate they use.
    edDolar->setText(reais(taxa_, "%10.4n"));
    lbDataDolar->setText(formataData(taxa->data));
    fatores_ = fatoresDaFilial(conexao, contexto().FilialAtual);
    for (int i = 0; i < 5; ++i)
        lbFator[i]->setText(reais(fatores_[size_t(i)], "%10.2n"));
    // Must follow the rate and the factors, because it ends in produtoMudou, which prices the
    // selected product with them.
    carregaProdutos(0);
    lsFormulas->clear();
    const QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %3 = ? ORDER BY %2")
                            .arg(conexao.tabelaSql(QStringLiteral("FORMULA")), conexao.ident(QStringLiteral("Formula")),
                                 conexao.ident(QStringLiteral("Filial")));
    auto cmd = conexao.prepara(sql);
    cmd->ligaTodos({contexto().FilialAtual});
    while (cmd->proximo())
        lsFormulas->addItem(cmd->valor(0).toString());
    if (lsFormulas->count() > 0) {
        // Without the blocker, setText would run buscaMudou and show the search list although
        // nobody is searching.
        const QSignalBlocker bloqueio(edBusca);
        edBusca->setText(lsFormulas->item(0)->text());
        abreFormula(lsFormulas->item(0)->text());
    }
    // This second request comes after the data is loaded, and its answer becomes the result; a
    // refusal makes showEvent arm the closing helper.
    return PedeSenhaAcesso(81);
}

// Refills the combo and selects the product whose code is manterCodigo, or the first row when no
// code matches. Signals stay blocked to the end of the method, since clearing and adding items
// change the current index; produtoMudou is then called once by hand.
void TfoConsCusto::carregaProdutos(int manterCodigo)
{
    Conexao& conexao = *Sessao::global().conexao();
    const QSignalBlocker bloqueio(cbProduto);
    cbProduto->clear();
    const QString sql = QStringLiteral("SELECT %2, %3 FROM %1 WHERE %4 = ? ORDER BY %3")
                            .arg(conexao.tabelaSql(QStringLiteral("ESTPROMA")), conexao.ident(QStringLiteral("Cod_Reduz")),
                                 conexao.ident(QStringLiteral("NOME1")), conexao.ident(QStringLiteral("Filial")));
    auto cmd = conexao.prepara(sql);
    cmd->ligaTodos({contexto().FilialAtual});
    int indice = 0;
    while (cmd->proximo()) {
        // The count before the insertion is the row about to be added. With codes 5, 9 and 12 and
        // manterCodigo 9, the count is 1 when 9 is read, so index 1 is selected.
        if (cmd->valor(0).toInt() == manterCodigo)
            indice = cbProduto->count();
        cbProduto->addItem(cmd->valor(1).toString(), cmd->valor(0));
    }
    cbProduto->setCurrentIndex(cbProduto->count() > 0 ? indice : -1);
    produtoMudou();
}

// Opens the table anew on each call, so a cost just saved is read back from it. With no selection
// or no matching row, the labels are emptied and the calculation runs on a default Moeda.
void TfoConsCusto::produtoMudou()
{
    Tabela produto(QStringLiteral("ESTPROMA"));
    produto.abre();
    // The index is tested first, so an empty combo never leads to a key search. The key is the
    // branch followed by the product code.
    const bool achou = cbProduto->currentIndex() >= 0
                       && produto.procuraChave({contexto().FilialAtual, cbProduto->currentData()});
    const Moeda lista6 = achou ? produto.campo(QStringLiteral("LISTA6")).comoMoeda() : Moeda();
    lbGrupo->setText(achou ? produto.campo(QStringLiteral("Nivel2")).comoTexto() : QString());
    lbCodigo->setText(achou ? produto.campo(QStringLiteral("Cod_Reduz")).comoTexto() : QString());
    edCusto->setText(reais(lista6, "%10.2n"));
    // The product side takes the rate in the field, typed or found.
    const Moeda taxa = Moeda::deTexto(edDolar->text()).value_or(taxa_);
    const CustoEmReais c = custoProduto(lista6, taxa, fatores_);
    lbCustoReais->setText(reais(c.custoReais));
    for (int i = 0; i < 5; ++i)
        lbPreco[i]->setText(reais(c.precos[size_t(i)]));
}

// Selects the first formula whose code starts with the typed text, ignoring case: among A10, B20
// and B21, "b2" selects B20. Without a match the list still opens and its current row stays as it
// was. An empty text leaves the list hidden.
void TfoConsCusto::buscaMudou(const QString& texto)
{
    lsFormulas->hide();
    if (texto.isEmpty())
        return;
    lsFormulas->show();
    for (int i = 0; i < lsFormulas->count(); ++i)
        if (lsFormulas->item(i)->text().startsWith(texto, Qt::CaseInsensitive)) {
            lsFormulas->setCurrentRow(i);
            break;
        }
}

// formula_ changes only after the code is found, so an unknown code gives a message and leaves the
// previous formula and its figures in place.
void TfoConsCusto::abreFormula(const QString& codigo)
{
    Tabela formula(QStringLiteral("FORMULA"));
    formula.abre();
    if (!formula.procuraChave({contexto().FilialAtual, codigo.trimmed()})) {
        dialogos().informacao(QStringLiteral("Formula não cadastrada"));
        return;
    }
    // Hidden before calculaFormula runs, because that method holds back its zero-cost messages
    // while the list is visible.
    lsFormulas->hide();
    formula_ = codigo.trimmed();
    lbCor->setText(formula.campo(QStringLiteral("COR")).comoTexto());
    Tabela produto(QStringLiteral("ESTPROMA"));
    produto.abre();
    lbNomeProdutoFormula->setText(produto.procuraChave({contexto().FilialAtual, formula.campo(QStringLiteral("Cod_Reduz")).valor()})
                                      ? produto.campo(QStringLiteral("NOME1")).comoTexto()
                                      : QString());
    calculaFormula();
}

// Recalculates the formula in formula_ and fills the grid, totals and prices; it does nothing
// until a formula has been opened. It can be called repeatedly, since the row count is set again
// and each cell replaced.
void TfoConsCusto::calculaFormula()
{
    if (formula_.isEmpty())
        return;
    const Moeda taxa = Moeda::deTexto(edDolar->text()).value_or(taxa_);
    const CustoDaFormula c = custoDaFormula(*Sessao::global().conexao(), contexto().FilialAtual, formula_, taxa, fatores_);
    grItens->setRowCount(int(c.itens.size()));
    for (int i = 0; i < c.itens.size(); ++i) {
        const ItemCusto& item = c.itens.at(i);
        // The texts must stay in the order of the four grid headers: percentage, component, cost,
        // value.
        const QStringList textos{formataNumero(item.percentual, 2), QString::number(item.componente),
                                 reais(item.custoDolar, "%10.2n"), reais(item.valor, "%10.2n")};
        for (int col = 0; col < textos.size(); ++col)
            grItens->setItem(i, col, new QTableWidgetItem(textos.at(col)));
    }
    // One message appears for each component listed as having zero cost, but none while the search
    // list is open, when leaving the rate field would otherwise interrupt the search.
    if (!lsFormulas->isVisible())
        for (int ord : c.zerados)
            dialogos().informacao(QStringLiteral("Custo zerado no componente numero: %1").arg(ord));
    lbValorTotal->setText(reais(c.valorTotal, "%12.2n"));
    lbCustoReaisFormula->setText(reais(c.emReais.custoReais));
    for (int i = 0; i < 5; ++i)
        lbPrecoFormula[i]->setText(reais(c.emReais.precos[size_t(i)]));
}

// One button serves two states: the first click starts the edit and turns the caption to "Gravar",
// the next one saves.
void TfoConsCusto::alterarOuGravar()
{
    if (editandoCusto_) {
        gravaCusto();
        return;
    }
    editandoCusto_ = true;
    btAlterar->setText(QStringLiteral("Gravar"));
    // Locked during the edit because gravaCusto takes the code from the combo's current item; a
    // change of product would put the typed cost on another record.
    cbProduto->setEnabled(false);
    edCusto->setEnabled(true);
    edCusto->setFocus();
    edCusto->selectAll();
}

// The product's cost written at once; the items read it again.
bool TfoConsCusto::gravaCusto()
{
    // Parsed before the table is touched, so invalid text changes nothing. Each failure returns
    // with editandoCusto_ still true, which leaves the field open for another try.
    const std::optional<Moeda> custo = Moeda::deTexto(edCusto->text());
    if (!custo) {
        dialogos().erro(QStringLiteral("'%1' não é um valor válido").arg(edCusto->text()));
        return false;
    }
    Tabela produto(QStringLiteral("ESTPROMA"));
    produto.abre();
    const int codigo = cbProduto->currentData().toInt();
    if (!produto.procuraChave({contexto().FilialAtual, codigo}) || !EditaRegistro(produto))
        return false;
    produto.campo(QStringLiteral("LISTA6")).defineMoeda(*custo);
    if (!GravaRegistro(produto))
        return false;
    // The edit state ends only once the record has been saved. Reloading with the same code keeps
    // the product selected, rewrites edCusto from the table, and is followed by the formula, which
    // may use that product.
    editandoCusto_ = false;
    btAlterar->setText(QStringLiteral("Alterar"));
    cbProduto->setEnabled(true);
    edCusto->setEnabled(false);
    carregaProdutos(codigo);
    calculaFormula();
    return true;
}

// Closing during an edit saves the typed cost first; if that fails the window stays open, so the
// entry is not lost unnoticed.
void TfoConsCusto::closeEvent(QCloseEvent* evento)
{
    if (editandoCusto_ && !gravaCusto()) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

// Focus loss is passed on after the recalculation, because the edit needs that event too. Enter in
// the search field is consumed once it has opened the formula.
bool TfoConsCusto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edDolar && evento->type() == QEvent::FocusOut)
        calculaFormula();
    if (objeto == edBusca && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            abreFormula(edBusca->text());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace zenta

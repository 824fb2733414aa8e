/*
 * Collects sample labels, one per click on Imprimir, in a work table that is copied out when the
 * window closes. The constructor creates the table, and every showing loads the branch's formulas
 * and fills the default fields. The current grid row supplies the code, product name and colour,
 * which the user may replace with typed text. The window works in two ways, told apart by modo_:
 * free choice from the grid, or fixed on one formula, where the first label written closes it.
 */
#include "formulas/janelas/TfoRelRotuloFormula.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "formulas/RotuloAmostra.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/TextoMascara.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

TfoRelRotuloFormula::TfoRelRotuloFormula(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoRelRotuloFormula"));
    setWindowTitle(QStringLiteral("Emissão Rótulo de Amostra "));
    // The object is destroyed after closing, so a caller must not keep using its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(620, 520);

    // The left join keeps formulas that have no matching product record; their Nome_Prod comes
    // back null. The Filial parameter is set in prepara before each opening.
    QFormulas = new Consulta(QStringLiteral("SELECT F.Filial, F.Formula, F.Cod_Reduz, F.Cod_Clifor, F.COR, E.Nome1 AS Nome_Prod "
                                            "FROM \"FORMULA.DB\" F LEFT JOIN \"ESTPROMA.DB\" E ON E.Filial = F.Filial "
                                            "AND E.Cod_Reduz = F.Cod_Reduz WHERE F.Filial = :Filial ORDER BY F.Formula"),
                             this);
    QFormulas->setObjectName(QStringLiteral("QFormulas"));
    Tmp223 = new Tabela(this);
    Tmp223->setObjectName(QStringLiteral("Tmp223"));
    try {
        rotuloAmostra::criaTabela(*Tmp223);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }

    DBGrid1 = criaControle<GradeDados>("DBGrid1", this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->defineConjunto(QFormulas);
    DBGrid1->defineColunas({{QStringLiteral("Formula"), QStringLiteral("FORMULA"), 0, true, {}},
                            {QStringLiteral("Nome_Prod"), QStringLiteral("NOME"), 0, true, {}}});
    edFormula = criaControle<QLineEdit>("edFormula", this);
    edDescricao = criaControle<QLineEdit>("edDescricao", this);
    edDescricao->setMaxLength(30);
    edCliente = criaControle<QLineEdit>("edCliente", this);
    edCliente->setMaxLength(30);
    edFabricacao = criaControle<QLineEdit>("edFabricacao", this);
    mascaraData(edFabricacao);
    ckDescricao = criaControle<QCheckBox>("ckDescricao", this);
    ckDescricao->setText(QStringLiteral("Impr. descrição informada"));
    edCor = criaControle<QLineEdit>("edCor", this);
    edCor->setMaxLength(30);
    // Matches the check box, which starts unchecked; from then on the toggled signal keeps the two
    // in step.
    edCor->setVisible(false);
    auto* peso = criaControle<QGroupBox>("gbPeso", this);
    peso->setTitle(QStringLiteral("Peso"));
    // The three buttons share the group box as parent, which is what makes them exclude one
    // another.
    rb150 = criaControle<QRadioButton>("rb150", peso);
    rb150->setText(QStringLiteral("150 gr"));
    rb150->setChecked(true);
    rb250 = criaControle<QRadioButton>("rb250", peso);
    rb250->setText(QStringLiteral("250 gr"));
    rbOutro = criaControle<QRadioButton>("rbOutro", peso);
    rbOutro->setText(QStringLiteral("Outro "));
    edLiquido = criaControle<QLineEdit>("edLiquido", peso);
    edLiquido->setMaxLength(7);
    edBruto = criaControle<QLineEdit>("edBruto", peso);
    edBruto->setMaxLength(7);
    BtnImprimir = criaBotao(this, QStringLiteral("Imprimir"), QStringLiteral("BtnImprimir"));
    BtnFechar = criaBotao(this, QStringLiteral("Fechar"), QStringLiteral("BtnFechar"));

    auto* pesos = new QFormLayout(peso);
    auto* escolhas = new QHBoxLayout;
    for (QRadioButton* r : {rb150, rb250, rbOutro})
        escolhas->addWidget(r);
    pesos->addRow(escolhas);
    pesos->addRow(QStringLiteral("Líquido"), edLiquido);
    pesos->addRow(QStringLiteral("Bruto"), edBruto);
    auto* formula = new QHBoxLayout;
    formula->addWidget(edFormula);
    formula->addWidget(edDescricao, 1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Fórmula"), formula);
    campos->addRow(QStringLiteral("Cliente"), edCliente);
    campos->addRow(QStringLiteral("Fabr."), edFabricacao);
    auto* descricao = new QHBoxLayout;
    descricao->addWidget(ckDescricao);
    descricao->addWidget(edCor, 1);
    campos->addRow(QStringLiteral("Cor"), descricao);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(campos);
    layout->addWidget(peso);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(ckDescricao, &QCheckBox::toggled, edCor, &QWidget::setVisible);
    // Moving from one weight to another toggles two buttons, so pesoMudou runs twice per choice;
    // it must stay harmless when repeated.
    for (QRadioButton* r : {rb150, rb250, rbOutro})
        connect(r, &QRadioButton::toggled, this, &TfoRelRotuloFormula::pesoMudou);
    // textEdited ignores text set by the program, so abreDaFormula can fill the field without
    // starting a search.
    connect(edFormula, &QLineEdit::textEdited, this, &TfoRelRotuloFormula::pesquisa);
    connect(QFormulas, &ConjuntoDados::registroMudou, this, &TfoRelRotuloFormula::formulaMudou);
    connect(BtnImprimir, &QPushButton::clicked, this, &TfoRelRotuloFormula::imprimir);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoRelRotuloFormula::~TfoRelRotuloFormula() = default;

// Can be called before or after the window is shown. The mode and the code are stored first
// because prepara reads them; if the window is not yet visible, showEvent runs prepara later.
void TfoRelRotuloFormula::abreDaFormula(const QString& formula)
{
    modo_ = 1;
    formulaDoCadastro_ = formula;
    edFormula->setText(formula);
    edFormula->setEnabled(false);
    DBGrid1->setEnabled(false);
    if (isVisible())
        prepara();
}

void TfoRelRotuloFormula::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        prepara();
}

// Reloads the list and sets the starting values of the fields. If the query fails, it stops there
// and leaves the fields as they were.
void TfoRelRotuloFormula::prepara()
{
    try {
        QFormulas->fecha();
        QFormulas->defineParametro(QStringLiteral("Filial"), contexto().FilialAtual);
        QFormulas->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    if (modo_ == 1) {
        // The row must be positioned before the customer lookup below, which takes Cod_Clifor from
        // the current row.
        vaiParaPrimeira(DBGrid1, QFormulas, QStringLiteral("Formula"),
                        [this](const QVariant& v) { return v.toString() == formulaDoCadastro_; });
        try {
            Conexao& c = *Sessao::global().conexao();
            const QVariant nome = c.valorUnico(
                sqlDoPrograma(c, QStringLiteral("SELECT [Nome] FROM {CLIFOR} WHERE [Filial] = ? AND [Cod_Clifor] = ?")),
                {contexto().FilialAtual, QFormulas->campo(QStringLiteral("Cod_Clifor")).comoInteiro()});
            // A null name becomes empty text, leaving the customer to be typed.
            edCliente->setText(nome.toString());
        } catch (const std::exception& e) {
            // A failed lookup costs only the customer name; the date, weight and description below
            // are still filled.
            dialogos().erro(QString::fromUtf8(e.what()));
        }
    } else {
        edCliente->setText(QStringLiteral("ARVENTA LTDA"));
    }
    edFabricacao->setText(formataData(QDate::currentDate()));
    // The 150 gr button was checked in the constructor before the signals were connected, so
    // pesoMudou has not yet set this state.
    edLiquido->setEnabled(rbOutro->isChecked());
    formulaMudou();
}

// Runs on each change of row and replaces the description, including one typed by hand; the row
// has to be chosen before the description is edited.
void TfoRelRotuloFormula::formulaMudou()
{
    if (QFormulas->ativo() && !QFormulas->vazio())
        edDescricao->setText(QFormulas->campo(QStringLiteral("Nome_Prod")).comoTexto());
}

void TfoRelRotuloFormula::pesquisa(const QString& texto)
{
    // Matches by prefix and case: typing A1 accepts A10 or A12 but not a10. An emptied search
    // accepts any row.
    vaiParaPrimeira(DBGrid1, QFormulas, QStringLiteral("Formula"),
                    [&texto](const QVariant& v) { return v.toString().startsWith(texto); });
    // Called directly so that the description is right even if the search leaves the current row
    // where it was.
    formulaMudou();
}

void TfoRelRotuloFormula::pesoMudou()
{
    edLiquido->setEnabled(rbOutro->isChecked());
    // A typed weight does not survive a change to a fixed one: 500 entered under Outro is gone
    // after choosing 250 gr, and returning to Outro starts blank.
    if (!rbOutro->isChecked())
        edLiquido->clear();
}

// Builds one label from the current row and the fields, then hands it to the work table. With no
// current formula it does nothing.
void TfoRelRotuloFormula::imprimir()
{
    if (!QFormulas->ativo() || QFormulas->vazio())
        return;
    rotuloAmostra::Rotulo r;
    r.cliente = edCliente->text();
    const QString codigo = QFormulas->campo(QStringLiteral("Formula")).comoTexto();
    // The typed description and colour count only while the box is checked; otherwise both come
    // from the formula, whatever edDescricao shows. The reference is the formula code in either
    // case.
    if (ckDescricao->isChecked()) {
        r.descricao = edDescricao->text();
        r.cor = edCor->text();
    } else {
        r.descricao = rotuloAmostra::descricaoPadrao(QFormulas->campo(QStringLiteral("Nome_Prod")).comoTexto(), codigo);
        r.cor = QFormulas->campo(QStringLiteral("COR")).comoTexto();
    }
    r.referencia = codigo;
    r.data = textoMascara(edFabricacao);
    // The fixed weights print the caption of their button, so with rb250 checked the label reads
    // 250 gr, and changing a caption changes the label. Outro takes the typed text, which may be
    // empty.
    r.pesoL = rb150->isChecked() ? rb150->text() : rb250->isChecked() ? rb250->text() : edLiquido->text();
    r.pesoB = edBruto->text();
    try {
        rotuloAmostra::acrescenta(*Tmp223, r);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        // Returning here keeps the window open in the fixed mode too, so the label can be tried
        // again.
        return;
    }
    if (modo_ == 1)
        close();
}

// The copy is made before the work table is closed, and on every close, even if no label was
// added.
void TfoRelRotuloFormula::closeEvent(QCloseEvent* evento)
{
    // The copy for the desktop machine is best effort: without a client drive the labels stay here.
    rotuloAmostra::copiaParaCliente(*Tmp223, rotuloAmostra::pastaCliente());
    QFormulas->fecha();
    Tmp223->fecha();
    if (modo_ == 1) {
        edFormula->setEnabled(true);
        DBGrid1->setEnabled(true);
    }
    modo_ = 0;
    QWidget::closeEvent(evento);
}

}  // namespace zenta

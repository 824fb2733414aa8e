/*
 * Prints formula sheets for a range of codes picked from a list. The query feeds the grid, and the
 * current row together with the two code fields decides what is printed. Typing the initial code
 * moves the current row, so the fields and the grid work as one selection. The query is opened at
 * each showing and closed with the window, which lets the same window be shown again with fresh
 * data.
 */
#include "formulas/janelas/TfoRelFormula.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "formulas/ImpressosFormula.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "print/Impressao.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"
#include "toolkit/NavegacaoEnter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

namespace {

// Creates a code field of up to 10 characters that turns what the user types into upper case. Text
// set by the program does not pass through the conversion, since textEdited is emitted for user
// edits only; for the same reason the setText inside the handler does not call it again.
QLineEdit* codigo(const char* nome, QWidget* pai)
{
    auto* edit = criaControle<QLineEdit>(nome, pai);
    edit->setMaxLength(10);
    // Codes are typed in upper case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        if (texto != texto.toUpper()) {
            // setText moves the cursor to the end. Typing x after the A of ABC gives AxBC with the
            // cursor at 2; without the restore it would jump to 4 and the next letter would land
            // after the C.
            const int cursor = edit->cursorPosition();
            edit->setText(texto.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
    return edit;
}

}  // namespace

TfoRelFormula::TfoRelFormula(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoRelFormula"));
    setWindowTitle(QStringLiteral("Impressão da Fórmula"));
    resize(640, 460);

    QFormulas = new Consulta(impressosFormula::sqlListaFormulas(), this);
    QFormulas->setObjectName(QStringLiteral("QFormulas"));
    edFormulaInicial = codigo("edFormulaInicial", this);
    edFormulaFinal = codigo("edFormulaFinal", this);
    DBGrid1 = criaControle<GradeDados>("DBGrid1", this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->defineConjunto(QFormulas);
    DBGrid1->defineColunas({{QStringLiteral("FORMULA"), QStringLiteral("FORMULA"), 0, true, {}},
                            {QStringLiteral("COD_CLIFOR"), QStringLiteral("CLIENTE"), 0, true, {}},
                            {QStringLiteral("COD_REDUZ"), QStringLiteral("PRODUTO"), 0, true, {}},
                            {QStringLiteral("COR"), QStringLiteral("COR"), 0, true, {}},
                            {QStringLiteral("DATACAD"), QStringLiteral("DATA"), 0, true, {}}});
    BtnOK = criaBotao(this, QStringLiteral("OK"), QStringLiteral("BtnOK"));
    BtnImprimir = criaBotao(this, QStringLiteral("Imprimir"), QStringLiteral("BtnImprimir"));
    BtnFechar = criaBotao(this, QStringLiteral("Fechar"), QStringLiteral("BtnFechar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Fórmula Inicial"), edFormulaInicial);
    campos->addRow(QStringLiteral("Fórmula Final"), edFormulaFinal);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {BtnOK, BtnImprimir, BtnFechar})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(edFormulaInicial, &QLineEdit::textChanged, this, &TfoRelFormula::inicialMudou);
    connect(BtnOK, &QPushButton::clicked, this, &TfoRelFormula::ok);
    connect(BtnImprimir, &QPushButton::clicked, this, &TfoRelFormula::imprimir);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoRelFormula::~TfoRelFormula() = default;

void TfoRelFormula::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    try {
        // Closing first makes the query run again, so formulas saved since the last opening are
        // listed.
        QFormulas->fecha();
        QFormulas->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    edFormulaInicial->setFocus();
}

void TfoRelFormula::closeEvent(QCloseEvent* evento)
{
    QFormulas->fecha();
    QWidget::closeEvent(evento);
}

void TfoRelFormula::inicialMudou(const QString& texto)
{
    // Each change of the initial code overwrites the final one, giving a range of a single formula
    // by default. A wider range therefore needs the final code typed last.
    edFormulaFinal->setText(texto);
    // Only a complete code matches: with A10 typed, a row holding A100 is not accepted.
    vaiParaPrimeira(DBGrid1, QFormulas, QStringLiteral("FORMULA"),
                    [&texto](const QVariant& v) { return v.toString() == texto; });
}

// Reads the list again and returns to its first row. As imprimir starts from the current row, this
// also moves the starting point of the next run.
void TfoRelFormula::ok()
{
    try {
        QFormulas->fecha();
        QFormulas->abre();
        QFormulas->primeiro();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

void TfoRelFormula::imprimir()
{
    if (!QFormulas->ativo() || QFormulas->vazio())
        return;
    // The run: from the list's current row while the codes stay in the range.
    QList<impressosFormula::FormulaDaLista> lista;
    ModeloGrade& modelo = DBGrid1->modelo();
    // Branch and code are taken together because the list covers several branches and the code
    // alone may not identify a formula.
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        lista.append({modelo.valor(linha, QStringLiteral("FILIAL")).toInt(),
                      modelo.valor(linha, QStringLiteral("FORMULA")).toString()});
    Conexao& c = *Sessao::global().conexao();
    const auto formulas = impressosFormula::formulasDaFaixa(lista, QFormulas->numeroRegistro(),
                                                            edFormulaInicial->text(), edFormulaFinal->text());
    try {
        // The password is requested only if the range holds a protected formula, and once for the
        // whole run. A refusal ends it before any printer choice.
        if (impressosFormula::algumaProtegida(c, formulas) && !PedeSenhaAcesso(107))
            return;
        Contexto& ctx = contexto();
        ctx.CodigoCompactacao = QString(QChar(15));
        ctx.TipoImpressao = QLatin1Char('T');
        EscolheTipoImpressao();
        impressosFormula::preparaFolhaFormula();
        if (!dialogos().confirma(QStringLiteral("Confirma Emissao")))
            return;
        // The formulas were fixed before the dialogs, so the sheets printed are those checked for
        // protection above.
        comSaidaAberta([&] { impressosFormula::imprimeFolhasFormula(c, formulas); });
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    BtnFechar->setFocus();
}

}  // namespace zenta

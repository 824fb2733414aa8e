/*
 * Lets the user pick a product and one of its formulas, then previews the safety sheet for that
 * pair. QProdutos drives the window: each registroMudou signal runs produtoMudou(), which reopens
 * QFormulas for the current product, and imprimir() reads the current row of both queries. The
 * three edits search the lists as the user types, and focusing the code or description edit may
 * reload the products in the matching order, remembered in porNome_. The queries are loaded on
 * show and closed on close.
 */
#include "formulas/janelas/TfoFichaSeguranca.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "formulas/FichaSeguranca.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"
#include "toolkit/NavegacaoEnter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

TfoFichaSeguranca::TfoFichaSeguranca(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoFichaSeguranca"));
    setWindowTitle(QStringLiteral("Ficha Resumida de Segurança de Produto"));
    resize(640, 520);

    QProdutos = new Consulta(this);
    QProdutos->setObjectName(QStringLiteral("QProdutos"));
    // This SQL is fixed and only its parameters change; QProdutos gets its text in leProdutos(),
    // because the sort order is part of it.
    QFormulas = new Consulta(fichaSeguranca::sqlFormulas(), this);
    QFormulas->setObjectName(QStringLiteral("QFormulas"));
    DBGridProdutos = criaControle<GradeDados>("DBGridProdutos", this);
    DBGridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridProdutos->defineConjunto(QProdutos);
    DBGridProdutos->defineColunas({{QStringLiteral("COD_REDUZ"), QStringLiteral("Código"), 0, true, {}},
                                   {QStringLiteral("NOME1"), QStringLiteral("Descrição"), 0, true, {}}});
    DBGridFormulas = criaControle<GradeDados>("DBGridFormulas", this);
    DBGridFormulas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFormulas->defineConjunto(QFormulas);
    DBGridFormulas->defineColunas({{QStringLiteral("Formula"), QStringLiteral("Fórmula"), 0, true, {}},
                                   {QStringLiteral("COR"), QStringLiteral("Cor"), 0, true, {}}});
    edCodigo = criaControle<QLineEdit>("edCodigo", this);
    edNome = criaControle<QLineEdit>("edNome", this);
    edFormula = criaControle<QLineEdit>("edFormula", this);
    for (QLineEdit* e : {edCodigo, edNome, edFormula})
        e->installEventFilter(this);
    BtnImprimir = criaBotao(this, QStringLiteral("Imprimir"), QStringLiteral("BtnImprimir"));
    BtnFechar = criaBotao(this, QStringLiteral("Fechar"), QStringLiteral("BtnFechar"));

    auto* pesquisas = new QFormLayout;
    pesquisas->addRow(QStringLiteral("Código"), edCodigo);
    pesquisas->addRow(QStringLiteral("Descrição"), edNome);
    auto* produtos = new QVBoxLayout;
    produtos->addLayout(pesquisas);
    produtos->addWidget(DBGridProdutos, 1);
    auto* formulas = new QVBoxLayout;
    auto* pesquisaFormula = new QFormLayout;
    pesquisaFormula->addRow(QStringLiteral("Fórmula"), edFormula);
    formulas->addLayout(pesquisaFormula);
    formulas->addWidget(DBGridFormulas, 1);
    auto* listas = new QHBoxLayout;
    listas->addLayout(produtos, 2);
    listas->addLayout(formulas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listas, 1);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(QProdutos, &ConjuntoDados::registroMudou, this, &TfoFichaSeguranca::produtoMudou);
    // textEdited fires for typing only, so the clear() calls in eventFilter() do not start a
    // search.
    connect(edCodigo, &QLineEdit::textEdited, this, &TfoFichaSeguranca::pesquisaCodigo);
    connect(edNome, &QLineEdit::textEdited, this, &TfoFichaSeguranca::pesquisaNome);
    connect(edFormula, &QLineEdit::textEdited, this, &TfoFichaSeguranca::pesquisaFormula);
    connect(BtnImprimir, &QPushButton::clicked, this, &TfoFichaSeguranca::imprimir);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoFichaSeguranca::~TfoFichaSeguranca() = default;

void TfoFichaSeguranca::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous events come from the window system, for example on restoring a minimized window;
    // they do not reload the lists.
    if (evento->spontaneous())
        return;
    leProdutos(true);
    // The FocusIn this causes finds porNome_ already true, so an open query is not read twice.
    edNome->setFocus();
}

void TfoFichaSeguranca::closeEvent(QCloseEvent* evento)
{
    QFormulas->fecha();
    QProdutos->fecha();
    QWidget::closeEvent(evento);
}

bool TfoFichaSeguranca::eventFilter(QObject* objeto, QEvent* evento)
{
    // Coming back from another window or from a popup such as the context menu is not a new
    // search, so the typed text is kept.
    if (evento->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        // Each search starts empty; the product searches put the list in their own order.
        if (objeto == edCodigo || objeto == edNome) {
            static_cast<QLineEdit*>(objeto)->clear();
            const bool porNome = objeto == edNome;
            // Going from edNome to edCodigo gives false against a true porNome_, so the list is
            // read again by code; entering edCodigo once more reads nothing while the query is
            // open.
            if (porNome != porNome_ || !QProdutos->ativo())
                leProdutos(porNome);
        } else if (objeto == edFormula) {
            edFormula->clear();
        }
    }
    // The base class returns false, so the edit still receives its focus event.
    return QWidget::eventFilter(objeto, evento);
}

void TfoFichaSeguranca::leProdutos(bool porNome)
{
    // Set before the query opens, so after a failure it holds the requested order; the ativo()
    // test in eventFilter() covers a query left closed.
    porNome_ = porNome;
    try {
        QProdutos->fecha();
        QProdutos->defineSql(fichaSeguranca::sqlProdutos(porNome));
        QProdutos->defineParametro(QStringLiteral("Filial"), contexto().FilialAtual);
        QProdutos->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // Called directly as well, so the formulas are brought in line even when the open failed.
    produtoMudou();
}

void TfoFichaSeguranca::produtoMudou()
{
    try {
        QFormulas->fecha();
        // Without a current product the formulas stay closed, and imprimir() then does nothing.
        if (!QProdutos->ativo() || QProdutos->vazio())
            return;
        QFormulas->defineParametro(QStringLiteral("Filial"), contexto().FilialAtual);
        QFormulas->defineParametro(QStringLiteral("Produto"), QProdutos->campo(QStringLiteral("COD_REDUZ")).comoInteiro());
        QFormulas->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Looks for the exact code at each keystroke, not for a prefix: typing 125 searches for 1, then
// 12, then 125. Text such as "12a" is reported and not searched.
void TfoFichaSeguranca::pesquisaCodigo(const QString& texto)
{
    // An empty text would fail the conversion below and raise its error.
    if (texto.isEmpty())
        return;
    bool ok = false;
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    if (!ok) {
        dialogos().erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        return;
    }
    vaiParaPrimeira(DBGridProdutos, QProdutos, QStringLiteral("COD_REDUZ"),
                    [codigo](const QVariant& v) { return v.toLongLong() == codigo; });
}

void TfoFichaSeguranca::pesquisaNome(const QString& texto)
{
    // A prefix match that ignores case: "ac" finds "Acetona".
    vaiParaPrimeira(DBGridProdutos, QProdutos, QStringLiteral("NOME1"),
                    [texto](const QVariant& v) { return v.toString().startsWith(texto, Qt::CaseInsensitive); });
}

void TfoFichaSeguranca::pesquisaFormula(const QString& texto)
{
    // Searches only the formulas of the current product, since QFormulas holds no others.
    vaiParaPrimeira(DBGridFormulas, QFormulas, QStringLiteral("Formula"),
                    [texto](const QVariant& v) { return v.toString().startsWith(texto, Qt::CaseInsensitive); });
}

void TfoFichaSeguranca::imprimir()
{
    if (!QFormulas->ativo() || QFormulas->vazio())
        return;
    std::optional<fichaSeguranca::Dados> dados;
    try {
        dados = fichaSeguranca::le(*Sessao::global().conexao(), QProdutos->campo(QStringLiteral("COD_REDUZ")).comoInteiro(),
                                   QFormulas->campo(QStringLiteral("Formula")).comoTexto());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    // An empty result is not treated as an error: there is just no preview, while an exception is
    // shown.
    if (!dados)
        return;
    // Declared before the dialog that points to it, so it is destroyed after the dialog.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::Letter));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setDocName(QStringLiteral("FICHA RESUMIDA DE SEGURANÇA DE PRODUTOS"));
    QPrintPreviewDialog previa(&impressora, this);
    previa.setObjectName(QStringLiteral("PreviaFicha"));
    // The preview can ask for painting more than once, so the sheet is drawn from data read once.
    // The reference stays valid because dados outlives previa, which is also local to this method.
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [&dados](QPrinter* destino) {
        QPainter pintor(destino);
        // The area is the printable rectangle in pixels at the target's own resolution; page
        // breaks go through the callback, so desenha() needs no printer.
        fichaSeguranca::desenha(pintor, destino->pageLayout().paintRectPixels(destino->resolution()), *dados,
                                [destino] { destino->newPage(); });
    });
    dialogos().modal(previa);
}

}  // namespace zenta

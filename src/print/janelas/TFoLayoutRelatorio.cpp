/*
 * Lets the user arrange the report's columns on a live grid over the same dataset. The grid holds
 * the arrangement: colunas() reads it back, and the menu and mostraColuna change it by applying a
 * new column list. The menu's check marks mirror the visibility and are kept in step by field
 * name. Each button records its action and closes the dialog, and the caller then asks for the
 * action and the columns.
 */
#include "print/janelas/TFoLayoutRelatorio.h"

#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

const QString kDicaGrade = QStringLiteral(
    "Clique na seta (parte superior) para adicionar ou remover colunas; Altere a ordem das colunas; Aumente ou "
    "diminua o tamanho das colunas;");

QPushButton* botaoNegrito(const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setToolTip(dica);
    b->setAccessibleName(texto);
    // Buttons in a QDialog are auto-default, so Enter pressed in the grid could otherwise trigger
    // one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFoLayoutRelatorio::TFoLayoutRelatorio(ConjuntoDados* conjunto, const ColunasGrade& colunas, QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TFoLayoutRelatorio"));
    setWindowTitle(QStringLiteral("Aguarde o procedimento..."));
    resize(850, 235);
    if (const QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    Label1 = new QLabel(QStringLiteral("Escolha as colunas presentes no relatório, e configure o posicionamento e "
                                       "tamanho através do grid :"),
                        this);
    BtnColunas = new QToolButton(this);
    BtnColunas->setArrowType(Qt::DownArrow);
    // The button has no action of its own, so a click opens the menu at once.
    BtnColunas->setPopupMode(QToolButton::InstantPopup);
    BtnColunas->setToolTip(kDicaGrade);
    BtnColunas->setAccessibleName(QStringLiteral("Colunas"));
    BtnColunas->setMenu(new QMenu(BtnColunas));

    Grade = new GradeDados(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(kDicaGrade);
    Grade->setAccessibleName(QStringLiteral("Colunas do relatório"));
    Grade->sincronizaRegistro = false;
    // Lets the user drag the headers to change the column order.
    Grade->horizontalHeader()->setSectionsMovable(true);
    Grade->defineConjunto(conjunto);
    aplicaColunas(*Grade, colunas);
    Label1->setBuddy(Grade);

    BtnConfirmar = botaoNegrito(QStringLiteral("Confirmar"),
                                QStringLiteral("Clique para salvar o layout do relatório e em seguida imprimir..."), this);
    BtnCancelar = botaoNegrito(
        QStringLiteral("Cancelar"),
        QStringLiteral("Clique para sair sem salvar o layout do relatório e em seguida imprimir..."), this);
    BtnRestaurar = botaoNegrito(
        QStringLiteral("Restaurar"),
        QStringLiteral("Clique para sair sem salvar e restaurar o layout original do relatório e em seguida imprimir..."),
        this);
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { fecha(Acao::Confirmar); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { fecha(Acao::Cancelar); });
    connect(BtnRestaurar, &QPushButton::clicked, this, [this] { fecha(Acao::Restaurar); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(BtnColunas);
    topo->addWidget(Label1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnRestaurar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addWidget(Grade, 1);
    tudo->addLayout(botoes);

    // Comes last because the menu is filled from the columns the grid has by now.
    montaMenuColunas();
}

ColunasGrade TFoLayoutRelatorio::colunas()
{
    // Asked of the grid on each call and not stored, so the caller gets the state at that moment.
    return colunasArranjadas(*Grade);
}

void TFoLayoutRelatorio::mostraColuna(const QString& campo, bool visivel)
{
    // Changes the flag in a copy of the whole list and applies that list again, so the other
    // columns go back with the values just read. Names match in any case: "nome" finds "NOME". An
    // unknown name changes no flag.
    ColunasGrade c = colunas();
    for (ColunaGrade& coluna : c)
        if (coluna.campo.compare(campo, Qt::CaseInsensitive) == 0)
            coluna.visivel = visivel;
    aplicaColunas(*Grade, c);
    for (QAction* a : BtnColunas->menu()->actions())
        if (a->data().toString().compare(campo, Qt::CaseInsensitive) == 0) {
            // The action's toggled signal leads back to this method; blocked, the check mark can
            // be set without a second round.
            const QSignalBlocker bloqueio(a);
            a->setChecked(visivel);
        }
}

void TFoLayoutRelatorio::montaMenuColunas()
{
    QMenu* menu = BtnColunas->menu();
    // Removes the old actions first, so filling the menu again does not list a column twice.
    menu->clear();
    for (const ColunaGrade& c : colunasDaGrade(*Grade)) {
        QAction* a = menu->addAction(c.titulo.isEmpty() ? c.campo : c.titulo);
        a->setCheckable(true);
        // Set before the connection below, so filling the menu does not call mostraColuna.
        a->setChecked(c.visivel);
        // The field name identifies the action, because the text shown may be a title.
        a->setData(c.campo);
        // The field name is copied into the lambda, as c is gone when the user clicks.
        connect(a, &QAction::toggled, this, [this, campo = c.campo](bool marcada) { mostraColuna(campo, marcada); });
    }
}

void TFoLayoutRelatorio::fecha(Acao acao)
{
    acao_ = acao;
    // Accepts for all three buttons, cancel included, so the dialog's result does not tell them
    // apart; acao_ does.
    accept();
}

}  // namespace zenta

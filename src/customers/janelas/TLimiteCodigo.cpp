/*
 * Shows six kinds of code range in a grid, with the start, end and last code of each, and works
 * out the next code when a kind is clicked. The constructor builds the rows with the labels of
 * model 0; preenche then keeps a copy of the ranges, relabels the rows and writes the numbers. The
 * click handler reads that copy, so preenche has to run before a click can give a result. Showing
 * the dialog clears the choice and the next code but leaves the ranges in place.
 */
#include "customers/janelas/TLimiteCodigo.h"

#include "core/Formato.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

TLimiteCodigo::TLimiteCodigo(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TLimiteCodigo"));
    setWindowTitle(QStringLiteral("Intervalo de Codigos"));
    rgDescricao = new QGroupBox(QStringLiteral("DESCRIÇÃO"), this);
    rgDescricao->setObjectName(QStringLiteral("rgDescricao"));
    tipos = new QButtonGroup(this);
    auto* grade = new QGridLayout(rgDescricao);
    for (const auto& [coluna, titulo] : {std::pair{1, "DE"}, std::pair{2, "A"}, std::pair{3, "ÚLTIMO"}})
        grade->addWidget(new QLabel(QString::fromUtf8(titulo), rgDescricao), 0, coluna);
    for (int i = 0; i < 6; ++i) {
        auto* item = new QRadioButton(clientes::rotuloTipo(i + 1, 0), rgDescricao);
        item->setObjectName(QStringLiteral("rbTipo%1").arg(i + 1));
        // Kinds run from 1 to 6 and double as button id and grid row, while the label arrays run
        // from 0 to 5: kind 3 is in row 3 with its labels at index 2. Row 0 holds the column
        // titles.
        tipos->addButton(item, i + 1);
        grade->addWidget(item, i + 1, 0);
        // The member arrays decay to pointers here, so colunas[c][i] writes the member itself: c =
        // 1 and i = 2 creates lbA[2], named lbA3, in grid column 2.
        QLabel** colunas[] = {lbDe, lbA, lbUltimo};
        const char* nomes[] = {"lbDe", "lbA", "lbUltimo"};
        for (int c = 0; c < 3; ++c) {
            colunas[c][i] = new QLabel(rgDescricao);
            colunas[c][i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nomes[c])).arg(i + 1));
            colunas[c][i]->setFont(QFont(QStringLiteral("monospace")));
            grade->addWidget(colunas[c][i], i + 1, c + 1);
        }
    }
    edProximo = new QLineEdit(this);
    edProximo->setObjectName(QStringLiteral("edProximo"));
    edProximo->setReadOnly(true);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(QStringLiteral("PRÓXIMO"), this));
    baixo->addWidget(edProximo);
    baixo->addStretch();
    baixo->addWidget(btOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgDescricao);
    layout->addLayout(baixo);

    // Only clicks emit idClicked, so unchecking the buttons in showEvent does not come through
    // here. The next code is one past the last: an ultimo of 1499 shows 1500.
    connect(tipos, &QButtonGroup::idClicked, this, [this](int tipo) {
        for (const clientes::Faixa& f : std::as_const(faixas_))
            if (f.tipo == tipo)
                edProximo->setText(QString::number(f.ultimo + 1));
    });
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}

TLimiteCodigo::~TLimiteCodigo() = default;

void TLimiteCodigo::preenche(const QList<clientes::Faixa>& faixas, int modelo)
{
    faixas_ = faixas;
    for (int i = 0; i < 6; ++i)
        tipos->button(i + 1)->setText(clientes::rotuloTipo(i + 1, modelo));
    for (const clientes::Faixa& f : faixas) {
        const int i = f.tipo - 1;
        // A kind outside 1 to 6 has no row. Without this test, kind 0 would reach index -1 and
        // kind 7 index 6, both outside the arrays.
        if (i < 0 || i >= 6)
            continue;
        // The width of six, with the monospace font, aligns the digits on the right: 42 gets four
        // leading spaces.
        lbDe[i]->setText(formata(QStringLiteral("%6d"), f.inicio));
        lbA[i]->setText(formata(QStringLiteral("%6d"), f.fim));
        lbUltimo[i]->setText(formata(QStringLiteral("%6d"), f.ultimo));
    }
}

void TLimiteCodigo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous events come from the window system, as when a minimised window is restored; the
    // choice made so far must survive those.
    if (evento->spontaneous())
        return;
    // Nothing chosen yet: no next code.
    tipos->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for this loop and restored right after it.
    for (QAbstractButton* b : tipos->buttons())
        b->setChecked(false);
    tipos->setExclusive(true);
    edProximo->clear();
}

}  // namespace zenta

/*
 * Shows a label and a bar that moves one step per report row, processing events on each step so
 * the window stays painted during the walk.
 */
#include "print/janelas/JanelaProgressoRelatorio.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <limits>

namespace zenta {

JanelaProgressoRelatorio::JanelaProgressoRelatorio(const QString& titulo, qint64 registros, QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("JanelaProgressoRelatorio"));
    setWindowTitle(QStringLiteral("Aguarde o procedimento..."));
    resize(428, 98);
    if (const QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    Label1 = new QLabel(QStringLiteral("Gerando ") + titulo + QStringLiteral("..."), this);
    Barra = new QProgressBar(this);
    Barra->setAccessibleName(Label1->text());
    // The bar counts in int, so larger totals are capped. A total of 0 gives the range 0 to 0,
    // which Qt shows as a busy bar.
    Barra->setRange(0, int(std::min<qint64>(registros, std::numeric_limits<int>::max())));
    Barra->setValue(0);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Barra);
}

void JanelaProgressoRelatorio::avanca()
{
    // Rows beyond the expected total leave the bar full.
    if (Barra->value() < Barra->maximum())
        Barra->setValue(Barra->value() + 1);
    QCoreApplication::processEvents();
}

}  // namespace zenta

/*
 * Keeps one highlighted section and its colour, and puts that colour into the style option when
 * the section is painted. Calling destaca again moves the highlight, as one number is stored.
 */
#include "toolkit/CabecalhoDestacado.h"

#include <QStyleOptionHeader>

namespace zenta {

CabecalhoDestacado::CabecalhoDestacado(Qt::Orientation orientacao, QWidget* pai) : QHeaderView(orientacao, pai) {}

void CabecalhoDestacado::destaca(int secaoLogica, const QColor& cor)
{
    secao_ = secaoLogica;
    cor_ = cor;
    viewport()->update();
}

QColor CabecalhoDestacado::corDaSecao(int secaoLogica) const
{
    // The test for zero or more keeps -1 from matching the "no section" value.
    return secaoLogica == secao_ && secao_ >= 0 ? cor_ : palette().color(QPalette::Button);
}

void CabecalhoDestacado::initStyleOptionForIndex(QStyleOptionHeader* opcao, int secaoLogica) const
{
    QHeaderView::initStyleOptionForIndex(opcao, secaoLogica);
    if (secaoLogica == secao_ && secao_ >= 0) {
        // Styles paint the section from the button colour; some use the window colour.
        opcao->palette.setColor(QPalette::Button, cor_);
        opcao->palette.setColor(QPalette::Window, cor_);
    }
}

}  // namespace zenta

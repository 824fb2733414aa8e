#pragma once
#include <QList>
#include <QString>

namespace zenta {

// One column of a grid's column set; the order of the set is the order on screen.
struct ColunaGrade {
    QString campo;
    QString titulo;   // empty: the field name
    int largura = 0;  // pixels; 0: from the field's width
    bool visivel = true;
    QString formato;  // "%10.2n", "##0.00", "dd/mm/yyyy"; empty: the field kind's usual form
};

using ColunasGrade = QList<ColunaGrade>;

}  // namespace zenta

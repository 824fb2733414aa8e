#pragma once
#include "print/RelatorioPadronizado.h"

#include <QString>

namespace zenta {

class GradeDados;

// Prints every row of the grid's dataset as a column report of 100 columns (160 for graphic
// output in landscape) through the text print engine. The user arranges the columns first in a
// dialog over a layout kept per window in "RelCfg/" + window name + ".cfg" (made from the grid
// the first time), then chooses the print options and confirms. Errors are shown once; the grid
// is usable again afterwards.
void ImprimeGradePadronizada(const QString& titulo, GradeDados* grade, const QString& nomeJanela);

}  // namespace zenta

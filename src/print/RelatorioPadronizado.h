#pragma once
#include "services/ColunaGrade.h"

#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class ConjuntoDados;

// The standard report of a grid: every row of the dataset, one line each, the columns given
// (each its screen width / 6 characters after the one before), under the standard header and
// the upper-case titles, through the print engine as the context sets it (100 columns, 160 for
// graphic output in landscape). `avanca` is told of each row.
void imprimeRelatorioPadronizado(const QString& titulo, ConjuntoDados& conjunto, const ColunasGrade& colunas,
                                 const std::function<void()>& avanca = {});

// The report layout file of a window ("RelCfg/" + name + ".cfg"); empty for a name that cannot
// be a file of that folder.
QString arquivoRelatorioPadronizado(const QString& nomeJanela);
// The visible columns of the window's saved report layout; nothing when it has none.
std::optional<ColunasGrade> relatorioPadronizadoSalvo(const QString& nomeJanela);

}  // namespace zenta

#pragma once
#include "services/ColunaGrade.h"

#include <QString>

#include <optional>

namespace zenta {

// A grid's column set kept in a per-user file: the grid layouts of "ini/" and the standard
// report layouts of "RelCfg/". An ini file with [Grade] Colunas=n and one [ColunaN] group per
// column in screen order (Campo, Titulo, Largura, Visivel, Formato).
class ArquivoLayoutColunas {
public:
    // The columns, or nothing when the file is missing, unreadable or incomplete.
    static std::optional<ColunasGrade> le(const QString& arquivo);
    // Replaces the file; false when it could not be written.
    static bool grava(const QString& arquivo, const ColunasGrade& colunas);

    // The file of a window or grid in a folder of the per-user folder ("ini", "RelCfg"): folder +
    // "/" + name + extension. Empty when the name is empty or could reach outside that folder.
    static QString arquivoDoNome(const QString& pasta, const QString& nome, const QString& extensao);
};

}  // namespace zenta

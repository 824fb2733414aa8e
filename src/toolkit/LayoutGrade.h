#pragma once
#include "services/ColunaGrade.h"

#include <QString>

namespace zenta {

class GradeDados;

// Column layouts of grids kept per user in "ini/" + grid name + ".ini" (the grid's object name).

// Loads the grid's saved layout. A file whose column count differs from the grid's (the grid
// changed since it was saved) or that cannot be read is deleted silently, and the grid keeps
// the columns it was designed with.
void RestauraLayoutGrade(GradeDados* grade);
// Saves the grid's columns as arranged on screen, only when `salvar` is set (a user option of
// the windows).
void SalvaLayoutGrade(bool salvar, GradeDados* grade);
void ApagaLayoutGrade(GradeDados* grade);

// The saved layout's file; empty for a grid without a usable name (none, or one with a path in it).
QString arquivoLayoutGrade(const GradeDados& grade);
// The grid's column set as the user left it: visible columns in the order and with the widths
// shown, hidden ones where they were.
ColunasGrade colunasArranjadas(GradeDados& grade);
// The whole column set the grid was given (every field when it was given none).
ColunasGrade colunasDaGrade(GradeDados& grade);
// Puts a column set on the grid: order, titles and widths as given.
void aplicaColunas(GradeDados& grade, const ColunasGrade& colunas);
// Every column names a field of the grid's open dataset (a closed one accepts any).
bool colunasValidas(GradeDados& grade, const ColunasGrade& colunas);

}  // namespace zenta

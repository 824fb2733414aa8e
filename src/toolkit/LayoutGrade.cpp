/*
 * Saves, restores and deletes a grid's column layout in a file named after the grid. Saving reads
 * the order and widths off the header and merges them into the whole column set, so hidden columns
 * are written too. Restoring checks the file against the grid's present columns and its open
 * dataset before putting the set on the grid; a file that fails is removed and the grid is left as
 * it was.
 */
#include "toolkit/LayoutGrade.h"

#include "data/ConjuntoDados.h"
#include "services/ArquivoLayoutColunas.h"
#include "toolkit/GradeDados.h"

#include <QFile>
#include <QHeaderView>

namespace zenta {

QString arquivoLayoutGrade(const GradeDados& grade)
{
    return ArquivoLayoutColunas::arquivoDoNome(QStringLiteral("ini"), grade.objectName(), QStringLiteral(".ini"));
}

ColunasGrade colunasDaGrade(GradeDados& grade)
{
    const ModeloGrade& m = grade.modelo();
    return m.colunas().isEmpty() ? m.colunasVisiveis() : m.colunas();
}

ColunasGrade colunasArranjadas(GradeDados& grade)
{
    const ColunasGrade& visiveis = grade.modelo().colunasVisiveis();
    const QHeaderView* titulos = grade.horizontalHeader();
    ColunasGrade naTela;
    for (int v = 0; v < titulos->count(); ++v) {
        const int logica = titulos->logicalIndex(v);
        // A section's logical index is its place among the visible columns, so one outside that
        // list has no column to describe.
        if (logica < 0 || logica >= visiveis.size())
            continue;
        ColunaGrade c = visiveis.at(logica);
        c.largura = grade.columnWidth(logica);
        naTela << c;
    }
    // Hidden columns keep their places; the visible ones fill theirs in screen order.
    ColunasGrade resultado;
    int proxima = 0;
    // With a set A, B (hidden), C and C dragged before A, naTela is C, A and the result is C, B,
    // A.
    for (const ColunaGrade& c : colunasDaGrade(grade)) {
        if (!c.visivel)
            resultado << c;
        else if (proxima < naTela.size())
            resultado << naTela.at(proxima++);
    }
    return resultado;
}

void aplicaColunas(GradeDados& grade, const ColunasGrade& colunas)
{
    grade.defineColunas(colunas);
    // Columns moved by the user before belong to the old set.
    QHeaderView* titulos = grade.horizontalHeader();
    // Each move leaves the places before logica settled: from 2,0,1 the header goes to 0,2,1 and
    // then 0,1,2.
    for (int logica = 0; logica < titulos->count(); ++logica)
        if (titulos->visualIndex(logica) != logica)
            titulos->moveSection(titulos->visualIndex(logica), logica);
    grade.aplicaLarguras();
}

bool colunasValidas(GradeDados& grade, const ColunasGrade& colunas)
{
    ConjuntoDados* conjunto = grade.modelo().conjunto();
    if (!conjunto || !conjunto->ativo())
        return true;
    for (const ColunaGrade& c : colunas)
        if (!conjunto->procuraCampo(c.campo))
            return false;
    return true;
}

void RestauraLayoutGrade(GradeDados* grade)
{
    if (!grade)
        return;
    const QString arquivo = arquivoLayoutGrade(*grade);
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    const auto salvas = ArquivoLayoutColunas::le(arquivo);
    // The null test comes first because the other two read through salvas. A column naming an
    // unknown field also rejects the file.
    if (!salvas || salvas->size() != colunasDaGrade(*grade).size() || !colunasValidas(*grade, *salvas)) {
        QFile::remove(arquivo);
        return;
    }
    aplicaColunas(*grade, *salvas);
}

void SalvaLayoutGrade(bool salvar, GradeDados* grade)
{
    if (!salvar || !grade)
        return;
    const QString arquivo = arquivoLayoutGrade(*grade);
    if (!arquivo.isEmpty())
        ArquivoLayoutColunas::grava(arquivo, colunasArranjadas(*grade));
}

void ApagaLayoutGrade(GradeDados* grade)
{
    if (!grade)
        return;
    const QString arquivo = arquivoLayoutGrade(*grade);
    if (!arquivo.isEmpty())
        QFile::remove(arquivo);
}

}  // namespace zenta

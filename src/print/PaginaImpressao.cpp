/*
 * Keeps the page as one flat array of cells, line after line, and reads lines back in the form the
 * text output sends. A control text longer than one character leaves its first character in the
 * array and its whole text in sequencias_ under the same index, so every write must keep the two
 * in step.
 */
#include "print/PaginaImpressao.h"

#include "print/ErrosImpressao.h"

#include <algorithm>

namespace zenta {

PaginaImpressao::PaginaImpressao() : celulas_(std::size_t(Linhas) * Colunas, u' ') {}

void PaginaImpressao::limpa()
{
    // After a report that used 60 lines this resets 18,000 cells instead of all 1,500,000.
    std::fill(celulas_.begin(), celulas_.begin() + std::ptrdiff_t(linhasEscritas_) * Colunas, u' ');
    linhasEscritas_ = 0;
    sequencias_.clear();
}

// Turns 1-based positions into an offset: (1, 1) is 0 and (2, 1) is 300. The range must be checked
// beforehand.
int PaginaImpressao::indice(int linha, int coluna)
{
    return (linha - 1) * Colunas + (coluna - 1);
}

void PaginaImpressao::verifica(int linha, int coluna)
{
    if (linha < 1 || linha > Linhas || coluna < 1 || coluna > Colunas)
        throw ErroFaixaPagina(linha, coluna);
}

void PaginaImpressao::escreve(int linha, int coluna, const QString& texto)
{
    if (texto.isEmpty())
        return;
    // Raised before any cell is written, so text left by a write that throws halfway is still
    // cleared later. The upper limit keeps limpa inside the array.
    if (linha > linhasEscritas_ && linha <= Linhas)
        linhasEscritas_ = linha;
    if (texto.at(0).unicode() < u' ') {
        verifica(linha, coluna);
        const int i = indice(linha, coluna);
        celulas_[std::size_t(i)] = texto.at(0).unicode();
        if (texto.size() > 1)
            sequencias_.insert(i, texto);
        else
            sequencias_.remove(i);
        return;
    }
    // "ABC" at column 299 stores A and B, then throws for column 301.
    for (qsizetype k = 0; k < texto.size(); ++k) {
        const int c = coluna + int(k);
        verifica(linha, c);
        const int i = indice(linha, c);
        celulas_[std::size_t(i)] = texto.at(k).unicode();
        // A sequence left under an overwritten cell would still be sent in place of the new
        // character.
        if (!sequencias_.isEmpty())
            sequencias_.remove(i);
    }
}

QString PaginaImpressao::celula(int linha, int coluna) const
{
    verifica(linha, coluna);
    const int i = indice(linha, coluna);
    const auto s = sequencias_.constFind(i);
    if (s != sequencias_.cend())
        return *s;
    return QString(QChar(celulas_[std::size_t(i)]));
}

QString PaginaImpressao::linhaTexto(int linha, int colunas) const
{
    verifica(linha, 1);
    if (colunas > Colunas)
        throw ErroFaixaPagina(linha, colunas);
    const int base = indice(linha, 1);
    if (sequencias_.isEmpty()) {
        // No control sequence on the page: the cells are the text itself, up to character 26.
        const char16_t* celulas = celulas_.data() + base;
        // With "ab" in the first two cells and character 26 in the third, the result is "ab"; with
        // 26 in the first cell, nothing precedes it and the line becomes one space.
        int fim = 0;
        bool soEspacos = true;
        for (; fim < colunas && celulas[fim] != FimDeLinha; ++fim)
            if (celulas[fim] != u' ')
                soEspacos = false;
        return soEspacos ? QStringLiteral(" ") : QString(reinterpret_cast<const QChar*>(celulas), fim);
    }
    QString texto;
    texto.reserve(colunas);
    bool soEspacos = true;
    for (int c = 0; c < colunas; ++c) {
        const char16_t ch = celulas_[std::size_t(base + c)];
        if (ch < u' ') {
            // Only a cell holding character 26 alone ends the line; a longer sequence that
            // merely starts with it is sent like any other.
            const auto s = sequencias_.constFind(base + c);
            if (s != sequencias_.cend()) {
                texto += *s;
                // A sequence counts as content, so a line holding only spaces and a sequence is
                // sent in full.
                soEspacos = false;
                continue;
            }
            if (ch == FimDeLinha)
                break;
        }
        if (ch != u' ')
            soEspacos = false;
        texto += QChar(ch);
    }
    return soEspacos ? QStringLiteral(" ") : texto;
}

}  // namespace zenta

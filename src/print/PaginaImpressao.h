#pragma once
#include <QHash>
#include <QString>

#include <vector>

namespace zenta {

// The fixed-pitch page a report composes: 5000 lines of 300 cells, numbered from 1. A blank cell
// holds one space; a printer control sequence occupies one cell whole.
class PaginaImpressao {
public:
    static constexpr int Linhas = 5000;
    static constexpr int Colunas = 300;
    static constexpr char16_t FimDeLinha = 26;

    PaginaImpressao();

    // Every cell back to one space.
    void limpa();
    // A text starting below the space goes whole into (linha, coluna); any other text takes one
    // cell per character from coluna on. Throws ErroFaixaPagina at the first cell outside.
    void escreve(int linha, int coluna, const QString& texto);
    QString celula(int linha, int coluna) const;
    // The line as text output sends it: cells 1..colunas joined, stopping before a cell that holds
    // just character 26; a line of nothing but spaces is one space.
    QString linhaTexto(int linha, int colunas) const;

private:
    static int indice(int linha, int coluna);
    static void verifica(int linha, int coluna);

    // Most cells hold one character; the few control sequences longer than that live aside.
    std::vector<char16_t> celulas_;
    QHash<int, QString> sequencias_;
    // Lines below this one are blank: clearing a page touches only the lines a report wrote.
    int linhasEscritas_ = 0;
};

}  // namespace zenta

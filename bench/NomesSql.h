#pragma once
#include <QString>
#include <QStringList>

namespace zenta::bench {

// Column positions in the layout order of NOTAI, for the raw clients.
enum Coluna { cFilial, cNota, cTipo, cClifor, cData, cItem, cProduto, cQuantidade, cPreco, cValor,
              cDescricao, cUnidade, cDeposito, cFormula, cHist };

// Physical names of the benchmark table as the store made them, for the raw clients' SQL.
struct NomesSql {
    QString tabela;       // qualified and quoted
    QStringList colunas;  // quoted, in layout order
    QStringList chave;    // quoted primary key columns
    QString ordemChave;   // ORDER BY of the primary key as the store orders it (blanks first)

    QString listaChave() const { return chave.join(QLatin1String(", ")); }
};

}  // namespace zenta::bench

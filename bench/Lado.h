#pragma once
#include "bench/Conferencia.h"
#include "bench/GeradorNotai.h"

#include <QString>

#include <vector>

namespace zenta::bench {

// One side of a measure: the table store, or a raw client of the database on the same table.
class Lado {
public:
    virtual ~Lado() = default;
    virtual QString nome() const = 0;
    // Whole table in primary key order, reading Num_Nota, Cod_Reduz and Valor_Total of each row;
    // soCampos: asking the database for those three columns only, as a batch job does.
    virtual Conferencia percorre(bool soCampos) = 0;
    // Nearest row at or after each key; sums Num_Nota and Num_Item of what was found.
    virtual Conferencia procura(const std::vector<ChaveNotai>& chaves) = 0;
    // n rows in key order from a key on, every column read: what a grid shows of a screen;
    // sums Num_Nota and Num_Item.
    virtual Conferencia bloco(const ChaveNotai& inicio, int n) = 0;
    // m new rows from the generator, in one transaction.
    virtual void grava(GeradorNotai& gerador, qint64 m) = 0;
};

}  // namespace zenta::bench

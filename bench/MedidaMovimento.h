#pragma once
#include <memory>

namespace zenta {
class Conexao;
}

namespace zenta::bench {

// The product movement query as its window runs it on a whole branch (no filter): the totals and
// the first screen, then the last row, then the query again ordered by "Nome"; beside raw SQL
// running the same statements. Prints "ratio" lines (raw time over ours: higher is better).
void medeConsultaMovimento(const std::shared_ptr<Conexao>& conexao, int filial);

// The stock card of the busiest product's month, with the month's stored figures, beside raw SQL
// running the same statements.
void medeFicha(const std::shared_ptr<Conexao>& conexao, int filial);

// The registry's "Entradas" page for the product with the most lines, since its first line,
// beside raw SQL running the same statement backwards on the product's date index.
void medeEntradas(Conexao& conexao, int filial);

}  // namespace zenta::bench

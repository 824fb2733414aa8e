#pragma once
#include <QList>
#include <QString>

#include <functional>

namespace zenta {

class Conexao;

// A saved product, and a new row of the size catalogue, copied into the databases of the other
// stores of the group. Each store takes its copy as one unit of work: one that fails keeps what it
// had, and the local save stands.
namespace produtos {

// A store receiving copies. `legenda` is the number the caption shows (a list store's position
// in the list), `numero` the store's own number.
struct LojaProduto {
    int numero = 0;
    int legenda = 0;
    QString diretorio;  // below the data root: "Norvex\Loja01"
};

// The fixed stores of the installations that name them (51, 124, 167, 160, 123, 65, 111); empty
// for the others.
QList<LojaProduto> lojasFixasDoProduto(int modelo, int empresaAtual);

// The stores of the company list other than the current one.
QList<LojaProduto> lojasDaLista();

// What happened at one store.
struct CopiaLoja {
    int numero = 0;
    QString diretorio;
    bool copiado = false;
    QString mensagem;  // the store's failure
};

struct ResultadoCopia {
    QList<CopiaLoja> lojas;
    bool falhou() const;
};

using Legenda = std::function<void(const QString& legenda)>;

// Every copy the registry's save runs: the fixed stores with the branch-1 rows, then, for
// installation 172 or a group with one product registry (and DiretorioLojaZero set), every other
// store of the list with the current branch's rows and tax regions. `alterando` replaces the
// stores' rows; an include only inserts. Failures are shown as each kind of copy shows them.
ResultadoCopia copiaProdutoLojas(Conexao& origem, qint64 codigo, bool alterando, const Legenda& legenda);

// A new row of the size catalogue, into the stores of 51 and 167 or else of the company list;
// the first failure is shown and ends the copies.
ResultadoCopia distribuiTamanhoLojas(Conexao& origem, qint64 codigoCatalogo);

inline const QString LegendaCadastro = QStringLiteral("Cadastro de produtos");

}  // namespace produtos
}  // namespace zenta

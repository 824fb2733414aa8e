#pragma once
#include "core/Moeda.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace zenta {

class Conexao;
class ConjuntoDados;

// A product's sale prices and the rules that derive some of them from others or from the last
// cost, as each installation has them. Money arithmetic throughout, left to right.
namespace produtos {

// Cut to 2 decimals toward zero.
Moeda t2(Moeda v);
// The system's rounding (half away from zero) of a money value.
Moeda a2(Moeda v);

// The price fields the rules read and write.
struct Precos {
    std::array<Moeda, 10> lista{};  // LISTA1 ... LISTA10
    Moeda ultimoCusto;         // ULTIMOCUST
    Moeda custoIntermediario;  // CustoIntermediario
    Moeda custo;               // Pr_cus_zun
    Moeda ct;                  // CT ("Pr.KG")
    Moeda densidade;           // Densidade ("Fator preço")

    Moeda& l(int n) { return lista[size_t(n - 1)]; }
    Moeda l(int n) const { return lista[size_t(n - 1)]; }
};

// The fields a price rule reacts to, by the box the user leaves.
enum class CampoPreco {
    Lista1,       // "Preço venda" / list 1
    Markup,       // "Mark up" (LISTA6)
    Custo,        // "Custo" (Pr_cus_zun)
    UltimoCusto,  // "Ultimo Custo"
    Markup2,      // 160's "Mark Up 2" (LISTA7)
    PrecoVenda2,  // 160's "Preço Venda 2" (LISTA2)
    PrKg,         // 121's "Pr.KG" (CT)
    FatorPreco,   // 121's "Fator preço" (Densidade)
};

// Lists 2 to 6 from list 1 and the branch's percentages PERCENT_L2 ... PERCENT_L6 (0 leaves a
// list alone); installation 47 cuts them to 2 decimals. Then the list-1 rule of "Estatísticos".
void listasDaLista1(Precos& p, const std::array<double, 5>& percentuais, int modelo);
std::array<double, 5> percentuaisDaFilial(Conexao& c, int filial);

// The rule of the box left, for the installation; nothing for the others.
void aoDeixar(CampoPreco campo, int modelo, Precos& p);

// Installation 150: the markup (LISTA6) of list 1 over the intermediate cost.
void markup150(Precos& p);

// Installation 81: list 1 from the markup and the cost, never going down; lists 2 to 4 after it.
void escada81(Precos& p);

// The price fields of a product row, and back (only the lists and fields that differ are written,
// so a field left alone keeps its stored value).
Precos lePrecos(ConjuntoDados& produto);
void gravaPrecos(ConjuntoDados& produto, const Precos& p);

// The column a command-line or editor field name stands for, when it has a price rule.
std::optional<CampoPreco> campoPrecoDaColuna(const QString& coluna);

// Installations whose price lists cannot be changed: 102's lock in this module (every mode); at
// alteration also 177 (the page is hidden), 193 without operation 196 and 170's users of level
// "USU".
inline const QString ListasBloqueadas = QStringLiteral("Listas de preço bloqueadas para alteração");
bool listasBloqueadas(int modelo, const QString& nomeSistema);
bool listasBloqueadasNaAlteracao(int modelo, const QString& nomeSistema, bool senha196,
                                 const QString& nivelUsuario = QString());

// Installations 86 and 239 copy lists 1 to 6 of a product into the customers' price lists.
bool copiaPrecoCliente(int modelo);
void atualizaPrecoCliente(Conexao& c, int filial, qint64 produto, int lista, Moeda preco);

}  // namespace produtos
}  // namespace zenta

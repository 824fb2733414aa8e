#pragma once
#include <QString>

namespace zenta {

class Consulta;
class Tabela;

// Rules of the service orders: orders are created elsewhere in the suite; here their programme
// number is changed, their components kept, and whole orders deleted.
namespace ordemServico {

// The installation whose orders are listed and searched by order number instead of sales order.
constexpr int ModeloPorOrdem = 95;

// The branch's orders (every OS field and the product's NOME1), in the installation's order;
// parameter :Filial.
QString sqlLista(int modeloNotaFiscal);
// The list field the search edit looks in, and the edit's label.
QString campoPesquisa(int modeloNotaFiscal);
QString rotuloPesquisa(int modeloNotaFiscal);

// The first record (0-based, in the dataset's order) whose field, as text, starts with the text;
// -1 when none does. The query is left on the record it was on.
int primeiraComPrefixo(Consulta& lista, const QString& campo, const QString& prefixo);

// Deletes the order row (Filial, NumOrdServ, Item) and every component of its order number, even
// those other items of the number still use, as one unit. False when the row is gone already.
bool excluiOrdem(Tabela& os, int filial, int numOrdServ, int item);

enum class InclusaoComponente { Desistiu, Invalido, Existente, Incluido };

// Incluir of the components: the number typed (empty: the input box cancelled) is refused with
// "Codigo do Componente invalido" or "Componente ja existe"; otherwise a row of the order is
// inserted with it, left in insert for the user to fill.
InclusaoComponente incluiComponente(Tabela& osi, int filial, int numOrdServ, const QString& texto);

}  // namespace ordemServico
}  // namespace zenta

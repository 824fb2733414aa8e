#pragma once
#include <QString>

namespace zenta {

class Tabela;

// What the customer registry's pages compute around the row: the formatted CPF/CNPJ, the next
// contact person, the children of installation 39.
namespace clientes {

// 14 characters as "99.999.999/9999-99", 11 as "999.999.999-99"; any other length nothing.
QString cgcFormatado(const QString& cgc);

// "Pessoas": puts the contacts table into insert with the customer's next line number.
void novoContato(Tabela& contatos, int filial, qint64 codigo);

// "Civil" (installation 39): a new child of the customer, numbered after the last one, posted at
// once and left in edit; its number.
qint64 novoFilho(Tabela& filhos, int filial, qint64 codigo);
// Before a child is posted: each sacrament marked "S" when its date is filled, else " " with
// its place and church emptied.
void antesDeGravarFilho(Tabela& filhos);

}  // namespace clientes
}  // namespace zenta

#pragma once
#include <QString>

#include <optional>

namespace zenta {

class Conexao;
class Tabela;

// The product's ICMS data per fiscal region, its sizes with the company's size catalogue, and
// the import duty per origin country: rows written as soon as each editor confirms.
namespace produtos {

inline const QString RegiaoInvalida = QStringLiteral("Codigo de Região Fiscal Invalida");
inline const QString RegiaoRepetida = QStringLiteral("Regiao fiscal ja existe");
inline const QString TamanhoInvalido = QStringLiteral("Tamanho Invalido");
inline const QString TamanhoRepetido = QStringLiteral("Tamanho ja existe");
inline const QString CatalogoCheio =
    QStringLiteral("Não há mais código disponível para tamanho. Contate imediatamente a Norvex Informática!");

// A new fiscal region of the product, posted at once on the cursor (left on it); false with the
// message shown when the code is not one character, exists, or the store refused it.
bool incluiRegiao(Tabela& aliqbase, int filial, qint64 produto, const QString& regiao);

// A new size of the product, posted at once on the cursor (left on it). Over four characters, or
// nothing once trailing blanks go, is "Tamanho Invalido" and writes nothing.
bool incluiTamanho(Tabela& tamanho, int filial, qint64 produto, const QString& texto);

// The catalogue code of a size: its row, or a new one with the lowest free code below 1000 (found
// and inserted in one unit, again with the next code when another workstation took it, then copied
// to the other stores). Nothing, with the message, when the catalogue is full.
struct CodigoCatalogo {
    qint64 codigo = 0;
    bool novo = false;  // a row was created (the stores get it)
};
std::optional<CodigoCatalogo> catalogaTamanho(Conexao& c, const QString& tamanho);

// "Gravar" of the import duty window: the errors found, as one message, or nothing.
std::optional<QString> errosImportacao(const QString& codPais, const QString& nomePais, const QString& aliquota);
QString textoLogImportacao(QChar acao, const QString& codPais);

}  // namespace produtos
}  // namespace zenta

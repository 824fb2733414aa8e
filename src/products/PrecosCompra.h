#pragma once
#include "core/Moeda.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace zenta {

class Conexao;
class Tabela;

// The purchase-price worksheet of installations 86, 132, 239 and 277 ("Preços"): a net purchase
// price built from discounts and additions, seven margin prices from global factors, and the
// retail and wholesale prices that feed lists 1 and 2 of the product.
namespace produtos {

bool temPaginaPrecos(int modelo);
inline const QString SemPaginaPrecos = QStringLiteral("Página de preços não disponível nesta instalação.");
inline const QString IndiceNaoCadastrado = QStringLiteral("Índice não cadastrado!");
inline const QString FatorZerado = QStringLiteral("Fator de margem zerado, margem não recalculada!");

// The net purchase price of a PRECOS row: discounts, then additions, in the worksheet's order.
struct Compra {
    Moeda preco, descPer, descVlr, acrePer, acrePer2, acrePer3, acreVlr1, acreVlr2;
};
Moeda precoLiquido(const Compra& c);

// A margin price from the net price and its factor: 86/239 add the factor as a percentage, 132/277
// divide by it; both cut to 2 decimals. Nothing for a factor of 0 where it divides.
std::optional<Moeda> precoDaMargem(Moeda liquido, Moeda fator, int modelo);
// The same price to the money's four places, as a factor's change stores it in every row at once.
std::optional<Moeda> margemPlena(Moeda liquido, Moeda fator, int modelo);

// The seven factors of the MARGENS row (zeros when it has none).
std::array<Moeda, 7> fatoresDeMargem(Conexao& c);

// Where a change of a row's product goes: the product open in the registry (in edit, saved with
// it), or any other product, edited and posted at once with its customers' prices.
struct ProdutoAberto {
    Tabela* tabela = nullptr;  // the registry's cursor while it edits a product
    int filial = 0;
    qint64 codigo = 0;
};

// The worksheet over one PRECOS row, each change applied with its rule; messages through the
// dialog service. Every change of the row is posted at once, with what it changes elsewhere in
// the same unit of work.
class PlanilhaPrecos {
public:
    PlanilhaPrecos(Tabela& precos, int modelo, ProdutoAberto aberto = {});

    // The row of a product, created (with its name and brand) when it has none.
    void abreLinha(int filial, qint64 produto, const QString& descricao, const QString& marca);

    // A field of the purchase build-up ("PrecoCompra" ... "AcreVlr2"): the net price, the seven
    // margins and the product's last cost.
    void defineCompra(const QString& campo, Moeda valor);
    // Retail: list 1 of the product, and the wholesale price by the row's index.
    void defineVarejo(Moeda valor);
    // Wholesale: list 2 of the product.
    void defineAtacado(Moeda valor);
    // The wholesale index; a code INDICES does not have says "Índice não cadastrado!" and changes
    // nothing (false).
    bool defineIndice(qint64 codigo);
    // F11/F12: a margin column's value as the wholesale or the retail price.
    void margemComoAtacado(int numero);
    void margemComoVarejo(int numero);

private:
    Moeda valor(const char* campo) const;
    void atualizaProduto(const char* campo, Moeda valor);
    void atacadoPeloIndice(Conexao& c);
    void emUnidade(const std::function<void(Conexao&)>& passo);
    // Values for the product the registry edits, given to it once the unit is committed.
    QList<QPair<QString, Moeda>> doAberto_;

    Tabela& precos_;
    int modelo_;
    ProdutoAberto aberto_;
};

// A margin factor changed: the MARGENS row and that margin of every PRECOS row, in one unit of
// work. Returns the rows recomputed; nothing when the factor cannot divide (its message shown).
std::optional<qint64> atualizaFatorMargem(Conexao& c, int numero, Moeda fator, int modelo);

}  // namespace produtos
}  // namespace zenta

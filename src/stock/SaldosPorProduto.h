#pragma once
#include "core/Moeda.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace zenta {

class Conexao;

// "Consulta de Saldos por Produto": a product's physical balances of a month by depot (or colour)
// and size, with what is out on conditional shipments beside each size, for the current store or
// every store of the group. It only reads.
namespace estoque {

constexpr int ColunasTamanho = 10;

struct LinhaSaldos {
    int deposito = 0;
    QString cor;  // the colour's name and code, when CORES has the depot's code
    int loja = 0;
    std::array<std::optional<Moeda>, ColunasTamanho> fisico;
    std::array<std::optional<Moeda>, ColunasTamanho> condicional;
};

struct Loja {
    int numero = 0;
    QString nome;
};

struct SaldosProduto {
    QStringList titulos;  // the product's first ten sizes in ascending order, or "Qtd"
    QList<LinhaSaldos> linhas;
    QList<Loja> lojas;    // read by the company-list query, for "Nome Loja"
    std::optional<QString> falha;  // a store that could not be read; the rows before it stay
};

struct PedidoSaldos {
    int filial = 0;
    int modelo = 0;
    int empresaAtual = 0;
    qint64 produto = 0;
    QString mesAno;  // as the box holds it, "MM/YYYY"
    bool todasLojas = false;
    std::function<void(int feito, int total)> andamento;
};

// Whether the window offers "Todas as Lojas": 167, 207, and 51 for ADM and SUP users.
bool ofereceTodasLojas(int modelo, const QString& nivelUsuario);

SaldosProduto consultaSaldos(Conexao& c, const PedidoSaldos& pedido);

}  // namespace estoque
}  // namespace zenta

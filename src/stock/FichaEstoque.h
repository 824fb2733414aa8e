#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zenta {

class Conexao;

namespace estoque {

// What the card is asked for: one product's month of one branch, with the filters of the variant.
struct ParametrosFicha {
    int filial = 0;
    int modelo = 0;
    qint64 produto = 0;
    QString mesAno;  // "MMYYYY"
    bool segundaVariante = false;
    // First variant: a size (empty: all), a depot range (applied when both are set) and "Quant 2".
    QString tamanho;
    int depositoInicial = 1, depositoFinal = 1;
    bool quant2 = false;
    // Second variant: the "Cor" list's code filters the depot (0: all).
    int cor = 0;
};

// One row of the card as the window shows it.
struct LinhaFicha {
    QString dia, nota, cliente, historico, quantidade, custoMedio, saldo, precoUnitario;
    Moeda saldoFisico;  // the running balance after the line
};

// The stock card of a product's month: the opening balance, every line with the running physical
// balance in the month index's order (size, depot, date), handed out a page of eleven at a time, then the closing balance and the
// open orders. Messages through the dialog service.
class FichaEstoque {
public:
    static constexpr int LinhasPorPagina = 11;

    FichaEstoque(std::shared_ptr<Conexao> conexao, ParametrosFicha parametros);

    // Closed months ("Periodo Sem Acesso": false), the recalculation when the month is still open,
    // the price labels, the opening balance and the month's lines.
    bool inicia();
    bool recalculado() const { return recalculado_; }
    const QStringList& precos() const { return precos_; }
    Moeda valorAnterior() const { return valorAnterior_; }
    Moeda quantidadeAnterior() const { return quantidadeAnterior_; }

    // The next page (empty when every line was handed out).
    QList<LinhaFicha> proximaPagina();
    bool terminou() const { return proxima_ >= linhas_.size(); }

    // After the last line: closing value and quantity, and the open orders (first variant).
    Moeda valorFinal() const { return saldo_ * ultimoMedio_; }
    Moeda quantidadeFinal() const { return saldo_; }
    struct Pedidos {
        Moeda vales, pedidos, compras;
    };
    Pedidos pedidosEmAberto();

private:
    struct Linha {
        QDate data;
        qint64 nota = 0;
        int tipoNota = 0;
        qint64 clifor = 0;
        QString nomeClifor;
        bool temCabecalho = false;
        bool custeada = true;  // the engine costs it (installations 101 and 144 skip some)
        int historico = 0;
        std::optional<int> parametro;
        Moeda quantidade, quantidade2, medio, icms;
    };

    std::shared_ptr<Conexao> conexao_;
    ParametrosFicha p_;
    bool recalculado_ = false;
    QStringList precos_;
    Moeda valorAnterior_, quantidadeAnterior_;
    Moeda saldo_, ultimoMedio_;
    std::vector<Linha> linhas_;
    size_t proxima_ = 0;
};

}  // namespace estoque
}  // namespace zenta

#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;

// "Consulta Movimentação de Produto": the branch's invoice lines matching a set of filters, with
// their invoice, customer, product and history, and the totals of quantity and value.
namespace estoque {

struct FiltroMovimento {
    int filial = 0;
    QDate de, ate;  // a condition only with both
    QString historicos, produtos, clientes;  // comma-separated codes
    QString marca, referencia, refFornecedor;
    // A result column; "Calc_TOTALITEM" cannot order (the caller keeps its previous field).
    QString ordem = QStringLiteral("DT_ENTRADA");
};

// The result's columns, in the grid's order, with their titles.
struct ColunaMovimento {
    const char* campo;
    const char* titulo;
};
const QList<ColunaMovimento>& colunasMovimento();
bool ordenavel(const QString& campo);

// A code list as typed: the codes, or the message of the first piece that is no whole number.
struct ListaCodigos {
    QList<qint64> codigos;
    std::optional<QString> erro;
};
ListaCodigos leListaCodigos(const QString& texto);

// The statement of the rows (every result column, in order) and of the totals, values bound.
struct SqlMovimento {
    QString linhas, totais;
    QVariantList valores;
};
// Throws ErroBanco with the list's message when a code list holds something else.
SqlMovimento sqlMovimento(Conexao& c, const FiltroMovimento& f);

struct TotaisMovimento {
    double quantidade = 0;
    Moeda valor;
};
TotaisMovimento totaisMovimento(Conexao& c, const SqlMovimento& sql);
QString textoQuantidade(double quantidade);  // "Quantidade : 1.234,50"
QString textoValor(Moeda valor);             // "Valor : R$ 1.234,50"

// Walks the rows forward, each as the grid shows its cells.
void percorreMovimento(Conexao& c, const SqlMovimento& sql, const std::function<void(const QStringList&)>& linha);

}  // namespace estoque
}  // namespace zenta

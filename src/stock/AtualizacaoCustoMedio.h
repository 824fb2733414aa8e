#pragma once
#include "stock/SaldoEstoque.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;
class Tabela;

namespace estoque {

// The month as typed, "MMAAAA" or "MM/AAAA"; empty when it is no month.
std::optional<QDate> primeiroDiaDoMes(const QString& mesAno);

// The installation's message for a month closed to the average cost update; empty when open.
QString mensagemPeriodoFechado(int modeloNotaFiscal, const QDate& primeiroDia);

// The classification text a product is compared with the final one by: the first five levels and
// the code, joined by "/".
QString textoClassificacao(const QStringList& niveis, int codReduz);

struct ParametrosCustoMedio {
    QString mesAno;  // "MMAAAA" or "MM/AAAA"
    QString classInicial = QString(24, QLatin1Char('0'));
    QString classFinal = QString(24, QLatin1Char('9'));
    // The question before anything is written; false stops.
    std::function<bool(const QString&)> confirma;
    // Puts a product into edit; false skips it (the window asks again while it is held).
    std::function<bool(Tabela&)> editaProduto;
    // "Andamento: " + the classification text of each product.
    std::function<void(const QString&)> andamentoProduto;
    Andamento andamento;  // the engine's "Produto: " label and interface events
};

struct AtualizacaoCustoMedio {
    enum class Fim { Feita, MesInvalido, Fechado, DataRecusada, Desistiu, Interrompida };
    Fim fim = Fim::Feita;
    int produtos = 0;        // recomputed
    QList<int> pulados;      // held by another user and given up
    QString erro;            // what ended an interrupted run
};

// "Atualização do Custo Medio": the month's checks and question, then the branch's products in
// classification order from the initial classification up to the final one, each recomputed by
// RecalculaSaldoCustoMedio as its own unit of work. Messages go through the dialog service.
AtualizacaoCustoMedio atualizaCustoMedio(Conexao& conexao, const ParametrosCustoMedio& parametros);

}  // namespace estoque
}  // namespace zenta

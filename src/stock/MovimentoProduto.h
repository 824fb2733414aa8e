#pragma once
#include "core/Moeda.h"
#include "data/ConsultaOrdenada.h"
#include "services/ColunaGrade.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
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

// The result's columns, in the grid's order, with their titles and widths on screen (pixels).
struct ColunaMovimento {
    const char* campo;
    const char* titulo;
    int largura;
};
const QList<ColunaMovimento>& colunasMovimento();
bool ordenavel(const QString& campo);

// The window's and its grid's names: where their layouts are kept.
inline const QString NomeJanelaMovimento = QStringLiteral("foConsultaMovProduto");
inline const QString NomeGradeMovimento = QStringLiteral("grdConsultaMovProduto");
inline const QString TituloRelatorioMovimento = QStringLiteral("Relatório de notas fiscais");
// The grid's columns as designed.
ColunasGrade colunasPadraoMovimento();
// What "Listar" prints without asking: the user's saved report layout, else the grid as the
// user saved it, else the grid as designed.
ColunasGrade colunasRelatorioMovimento();

// A code list as typed: the codes, or the message of the first piece that is no whole number.
struct ListaCodigos {
    QList<qint64> codigos;
    std::optional<QString> erro;
};
ListaCodigos leListaCodigos(const QString& texto);

// The ordered query of the rows (every result column, in order, then the order field and the
// line's key) and the statement of the totals, values bound.
struct SqlMovimento {
    QList<ConsultaOrdenada::Coluna> colunas;
    QString de, onde;
    QVariantList valores;
    QStringList ordem;
    QString totais;  // in the program's notation, over the same values
};
// Throws ErroBanco with the list's message when a code list holds something else.
SqlMovimento sqlMovimento(const Conexao& c, const FiltroMovimento& f);
// Points the query at the rows (it is closed; the caller opens it).
void defineMovimento(ConsultaOrdenada& consulta, const SqlMovimento& sql);

struct TotaisMovimento {
    double quantidade = 0;
    Moeda valor;
};
TotaisMovimento totaisMovimento(Conexao& c, const SqlMovimento& sql);
QString textoQuantidade(double quantidade);  // "Quantidade : 1.234,50"
QString textoValor(Moeda valor);             // "Valor : R$ 1.234,50"

// The window's help page: `[Ajuda] URL=` of norvex.ini + "Help/Faturamento/Hlp_" + window
// name + ".html"; empty when the installation has no help address.
QString enderecoAjudaMovimento(const QString& diretorioInstalacao);
inline const QString SemEnderecoAjuda = QStringLiteral("Endereço da ajuda não configurado.");

// The "Listar" report of the rows through the print engine as the context sets it.
void imprimeMovimento(const std::shared_ptr<Conexao>& c, const SqlMovimento& sql, const ColunasGrade& colunas);

// Walks the rows forward, each as the grid shows its cells (the result columns in order).
void percorreMovimento(const std::shared_ptr<Conexao>& c, const SqlMovimento& sql,
                       const std::function<void(const QStringList&)>& linha);

}  // namespace estoque
}  // namespace zenta

#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace zenta {

// The formula query: the branch's formulas with their customer and product, filtered as the
// user ticked and chose. Every value is a bound parameter.
namespace consultaFormula {

enum class Origem { Cliente, Representante };

struct Filtros {
    QDate de, ate;
    std::optional<qint64> produto;     // "Todos" unticked
    bool companias = false;            // customers whose trade name starts with "*"
    std::optional<qint64> cliente;     // "Todos" and "Companias" unticked
    QString cor;                       // exact, when not empty
    QString formula;                   // exact, when not empty
    std::optional<Origem> origem;      // "Todos" unticked; no choice counts as "REPRESENTANTE"
    std::optional<qint64> matizador;   // "Todos" unticked
};

// The system's local SQL (a query's text) and its named parameters.
struct Montada {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
};

// Formula, Cod_Reduz, Cor, Cod_Clifor, Fantasia, Nome1, DataCad, ordered by Formula.
Montada monta(int filial, const Filtros& f);

// Both customer options ticked at once.
inline const QString MensagemClientes = QStringLiteral("Selecione apenas uma das opcoes de Clientes");

}  // namespace consultaFormula
}  // namespace zenta

#pragma once
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;

namespace estoque {

// What the user typed, as typed: the run converts and checks it.
struct EntradaBaixa {
    QString dataInicial;
    QString dataFinal;
    QString historicoVenda;
    QString historicoBaixa;
    QString fornecedor;
};

struct ParametrosBaixa {
    QDate dataInicial;
    QDate dataFinal;
    int historicoVenda = 0;
    int historicoBaixa = 0;
    int fornecedor = 0;
};

enum class CampoBaixa { DataInicial, DataFinal, HistoricoVenda, HistoricoBaixa, Fornecedor };

// A refused entry: the message the user sees and the field that gets the focus.
struct RecusaBaixa {
    CampoBaixa campo;
    QString mensagem;
};

// The zero codes first, in the window's order, then the conversions of both dates and the three
// numbers. Nothing is shown here.
std::optional<RecusaBaixa> validaBaixa(const EntradaBaixa& entrada, ParametrosBaixa& parametros);

struct ResultadoBaixa {
    int notas = 0;           // write-off documents written
    qint64 linhas = 0;       // their lines
    int desfeitas = 0;       // invoices rolled back: their earlier document stays as it was
    int semFormula = 0;      // sold lines whose formula is missing
};

// feitas of total sales headers of the period looked at.
using AndamentoBaixa = std::function<void(qint64 feitas, qint64 total)>;

// Writes off, for every sales invoice of the current branch and period with the sales history,
// the raw materials of its lines' formulas as document type 3 of the supplier, replacing the one
// written before. One unit of work per invoice; a refused one is rolled back whole, its message
// shown through the dialog service, and the run goes on with the next.
ResultadoBaixa baixaMateriaPrima(Conexao& c, const ParametrosBaixa& p, const AndamentoBaixa& andamento = {});

}  // namespace estoque
}  // namespace zenta

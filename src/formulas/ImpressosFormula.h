#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;

// The fixed-pitch printouts of the formula subsystem, composed in the text print engine's page
// buffer: the windows and the command line send the same bytes.
namespace impressosFormula {

// A row of the formula sheet's range list: every branch's formulas by code.
struct FormulaDaLista {
    int filial = 0;
    QString formula;
};

// The range list, in the system's local SQL.
QString sqlListaFormulas();
QList<FormulaDaLista> listaFormulas(Conexao& c);

// From `inicio` onward, the formulas whose code (compared as text) lies between the two codes;
// the first one outside ends the run.
QList<FormulaDaLista> formulasDaFaixa(const QList<FormulaDaLista>& lista, int inicio, const QString& inicial,
                                      const QString& final);

// Whether a formula of the run is protected by its `Senha` (operation password 107 once).
bool algumaProtegida(Conexao& c, const QList<FormulaDaLista>& formulas);

// Page state of the formula sheet: page 1, 33 lines of 80 columns.
void preparaFolhaFormula();

// One page per formula, each sent as it is composed; products and components are read in the
// current branch. A missing product shows "Produto nao cadastrado" and skips the formula; a
// missing component shows "Componente nao cadastrado" and leaves the item out. The caller opens
// and closes the output.
void imprimeFolhasFormula(Conexao& c, const QList<FormulaDaLista>& formulas);

// The product label: a 20-character cell of the text centred on 18, four across (80 columns).
QString linhaEtiqueta(const QString& texto);

// Page state of the product labels: page 1, 37 lines of 80 columns, beyond the page.
void preparaEtiquetas();

// One sheet of labels: the two lines at lines 7/16/26/35 and 8/17/27/36; output opened and closed.
void imprimeEtiquetas(const QString& linha1, const QString& linha2);


// The rate of currency 1 on exactly that day.
std::optional<double> taxaDolarDoDia(Conexao& c, const QDate& dia);

// Page state of the sample cost report: page 0, 66 lines of 80 columns, beyond the page.
void preparaAmostrasParaCias();

struct TotalAmostras {
    int linhas = 0;
    Moeda total;
};

// The samples of the current branch's company customers ("*" trade names) between the dates,
// product by product in code order, costed at the rate; progress per product (position, count).
// The caller opens and closes the output.
TotalAmostras imprimeAmostrasParaCias(Conexao& c, const QDate& de, const QDate& ate, double taxa,
                                      const std::function<void(qint64, qint64)>& andamento = {});

}  // namespace impressosFormula
}  // namespace zenta

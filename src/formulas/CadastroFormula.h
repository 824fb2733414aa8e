#pragma once
#include <QDate>
#include <QString>

#include <optional>

namespace zenta {

class Conexao;
class Tabela;

// The rules of the formula registration, on the tables the window shows (FORMULA, FORMULAI and
// PCPCFG of the formula data module): the window only arranges its pages around them.

// A new formula: the branch counter is advanced and saved at once, then the formula row is
// written with its defaults and put back into edit. nullopt when the counter row could not be
// taken (the user gave up on a row another user holds) or the number exists ("Formula já existe",
// the counter stays where it went).
std::optional<QString> incluiFormula(Tabela& pcpcfg, Tabela& formula, int filial, const QDate& hoje);

// Undoes a new formula as one unit: its items and its row go, and its number is given back when
// no later one was taken. The formula's pending edit is cancelled first.
void cancelaNovaFormula(Tabela& pcpcfg, Tabela& formula);

// The formula in edit posted and, for a new formula of installation 162, its classification row
// (ESTNIV3: `Nivel3` = the number as "%4.4d", `Descric3` = its colour) in the same unit of work.
// A failure of either undoes both, shows the store's message and leaves the formula in edit with
// what was typed. False then.
bool gravaFormula(Tabela& formula, bool inclusao, int filial, int modeloNotaFiscal);

// Deletes the current formula and its items as one unit.
void excluiFormula(Tabela& formula);

// Another item of the same formula code with this component ("Componente já cadastrado!"); the
// items of every branch count, as they always did.
bool componenteRepetido(Conexao& conexao, const QString& formula, int componente, int ordComp);

// Why the formula cannot be saved yet, in the window's words; empty when it can.
QString motivoNaoGravaFormula(int itens, int totalItens, int modeloNotaFiscal, int cliente, int produto, int codResp);

// The next item order of the formula: the last item's OrdComp + 1.
int proximaOrdemItem(Conexao& conexao, int filial, const QString& formula);

}  // namespace zenta

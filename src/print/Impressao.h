#pragma once
#include <QString>

#include <functional>

// The print routines every report calls, over the current context's print state and the engine.
namespace zenta {

// Shows the print options dialog modally.
void EscolheTipoImpressao();
// Opens the text output (nothing for graphic output).
void AbreImpressao();
// Every cell of the page buffer back to one space.
void LimpaPagina();
// Places a text into the page buffer; outside it the report aborts.
void EscreveNaPagina(int linha, int coluna, const QString& texto);
// Sends the previous page and writes the standard header on a cleared buffer.
void CabecalhoPadrao(const QString& titulo, const QString& subtitulo);
// Sends the buffer as one page and counts it.
void DescarregaPagina();
// Closes text output and hands the result to the user.
void FechaImpressao();
// Runs a report between AbreImpressao and FechaImpressao; a failure in the middle still closes
// the output (what was sent stays) before it goes on up.
void comSaidaAberta(const std::function<void()>& relatorio);

}  // namespace zenta

/*
 * Forwards the reports' print calls to the process's single engine and wraps a whole report so
 * that its output is closed on success and on failure.
 */
#include "print/Impressao.h"

#include "print/MotorImpressao.h"

namespace zenta {

void AbreImpressao() { motorImpressao().AbreImpressao(); }
void LimpaPagina() { motorImpressao().LimpaPagina(); }
void EscreveNaPagina(int linha, int coluna, const QString& texto) { motorImpressao().EscreveNaPagina(linha, coluna, texto); }
void CabecalhoPadrao(const QString& titulo, const QString& subtitulo) { motorImpressao().CabecalhoPadrao(titulo, subtitulo); }
void DescarregaPagina() { motorImpressao().DescarregaPagina(); }
void FechaImpressao() { motorImpressao().FechaImpressao(); }

void comSaidaAberta(const std::function<void()>& relatorio)
{
    // Outside the try: if opening throws, FechaImpressao is not called.
    AbreImpressao();
    try {
        relatorio();
    } catch (...) {
        try {
            FechaImpressao();
        } catch (...) {
            // The first failure is the one the user needs to see.
        }
        throw;
    }
    // Also outside the try, so a failure while closing reaches the caller without a second close.
    FechaImpressao();
}

}  // namespace zenta

#include "data/TDMAS.h"

#include "data/CursoresModulo.h"

namespace zenta {

TDMAS::TDMAS(QObject* pai)
    : QObject(pai)
{
    TNotai = novaTabela(this, "TNotai", "NOTAI.DB", "AnoMes");
    TNotas = novaTabela(this, "TNotas", "NOTAS.DB");
    THistEst = novaTabela(this, "THistEst", "HISTEST.DB");
    QTrabalho = novaConsulta(this, "QTrabalho");

    segue(TNotas, TNotai, camposNota);
    segue(THistEst, TNotas, "Est_Hist");
}

void TDMAS::abreCursores()
{
    // Masters first, so each detail opens on the current record of its master.
    TNotai->abre();
    TNotas->abre();
    THistEst->abre();
}

}  // namespace zenta

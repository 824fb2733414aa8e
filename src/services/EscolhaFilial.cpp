/*
 * Copies five fields of the branch table's current row into the shared context and sets four fixed
 * values beside them.
 */
#include "services/EscolhaFilial.h"

#include "data/ConjuntoDados.h"
#include "core/Contexto.h"

namespace zenta {

void preencheContextoFilial(ConjuntoDados& filial)
{
    Contexto& c = contexto();
    // The caller must already have the table on the chosen branch, since nothing here opens or
    // searches it.
    c.FilialAtual = filial.campo(QStringLiteral("Filial")).comoInteiro();
    c.NomeFilial = filial.campo(QStringLiteral("NOME")).comoTexto();
    c.PastaImpressaoCliente = filial.campo(QStringLiteral("DIRCOBOL")).comoTexto();
    c.ImpressaoViaTS = filial.campo(QStringLiteral("TermServ")).comoLogico();
    c.ModeloNotaFiscal = filial.campo(QStringLiteral("FATMODNF")).comoInteiro();
    c.NomeSistema = QStringLiteral("PCP");
    c.ModuloAtual = QStringLiteral("PCP");
    c.CodigoCompactacao = QString(QChar(18));
    c.TipoImpressao = QLatin1Char('T');
}

}  // namespace zenta

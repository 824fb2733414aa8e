/*
 * Starts a report page: sends the one composed so far, clears the buffer, writes the heading and
 * leaves LinhaAtual on the dashed rule.
 */
#include "print/MotorImpressao.h"

#include "core/Contexto.h"
#include "core/Formato.h"

namespace zenta {

// The standard page header every text report starts its pages with.
void MotorImpressao::CabecalhoPadrao(const QString& titulo, const QString& subtitulo)
{
    Contexto& ctx = contexto();
    // Sending comes before clearing, or the finished page would be lost. It also advances
    // PaginaAtual, which the header prints below.
    DescarregaPagina();
    LimpaPagina();
    const QDateTime momento = agora();
    // With 132 columns the right block starts at 117, leaving 16 cells, exactly the length of the
    // time text.
    const int direita = ctx.ColunasPagina - 15;
    EscreveNaPagina(1, 1, ctx.NomeSistema + QLatin1Char(':') + ctx.NomeFilial);
    EscreveNaPagina(1, direita, QStringLiteral("DATA.:") + formataData(momento.date()));
    EscreveNaPagina(2, 1, QStringLiteral("SISTEMA: NORVEX INFORMATICA LTDA"));
    EscreveNaPagina(2, direita, QStringLiteral("HORA.:  ") + momento.time().toString(QStringLiteral("HH:mm:ss")));
    EscreveNaPagina(3, 1, titulo);
    EscreveNaPagina(3, direita, QStringLiteral("PAG..:") + formata(QStringLiteral("%10.10d"), ctx.PaginaAtual));
    int linha = 4;
    if (!subtitulo.isEmpty()) {
        EscreveNaPagina(4, 1, subtitulo);
        linha = 5;
    }
    EscreveNaPagina(linha, 1, QString(ctx.ColunasPagina, QLatin1Char('-')));
    ctx.LinhaAtual = linha;
}

}  // namespace zenta

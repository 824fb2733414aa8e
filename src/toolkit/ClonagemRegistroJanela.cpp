/*
 * Settles which company receives the copy, finds its directory and hands the key fields and values
 * to ClonagemRegistro. The remembered company is used directly unless it is empty or the caller
 * asks for the look-up.
 */
#include "toolkit/ClonagemRegistroJanela.h"

#include "data/Sessao.h"
#include "services/ClonagemRegistro.h"
#include "core/Dialogos.h"
#include "core/RotinasTexto.h"
#include "toolkit/SelecaoMultipla.h"

#include <QLineEdit>

namespace zenta {

void ClonarRegistroParaOutraEmpresa(QWidget* janela, const QString& camposChave, const QString& valoresChave,
                                    const QString& nomeTabela, bool esquecer, bool perguntar)
{
    // A reference, so clearing or assigning it changes what the next call finds.
    QString& lembrada = ClonagemRegistro::empresaLembrada();
    if (esquecer)
        lembrada.clear();

    QString destino = lembrada;
    if (perguntar || lembrada.isEmpty()) {
        // The look-up preselects from and answers into a box; this one is never shown.
        QLineEdit escolhida(janela);
        escolhida.hide();
        escolhida.setText(lembrada);
        const bool confirmou = AbreSelecaoMultipla(
            Sessao::global().diretorioInstalacao(),
            QStringLiteral(" SELECT Codigo as Codigo, Nome as Descricao FROM \"Empresa.DB\" Empresa "), {}, {},
            QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Codigo"), {}, &escolhida, 1);
        // Cancelling chooses nothing, even over a preselected company: the copy goes nowhere.
        destino = confirmou ? escolhida.text().trimmed() : QString();
        // Cancelling leaves the remembered company for the next call, although this copy stops.
        // Confirming with nothing chosen stores an empty text, so the next call asks again.
        if (confirmou)
            lembrada = destino;
    }
    if (destino.isEmpty()) {
        dialogos().mensagem(TipoMensagem::Informacao, {}, QStringLiteral("Você deve selecionar ao menos um registro !"),
                            Botoes::OkCancelar);
        return;
    }

    const auto diretorio = ClonagemRegistro::diretorioDaEmpresa(destino);
    // Without a directory for the chosen code, nothing is copied.
    if (!diretorio) {
        dialogos().erro(QStringLiteral("Erro ao selecionar empresa de destino!!!"));
        return;
    }
    ClonagemRegistro clonagem(nomeTabela, SeparaTexto(camposChave, QStringLiteral("|"), false),
                              SeparaTexto(valoresChave, QStringLiteral("|"), true));
    clonagem.copiaPara(*diretorio);
}

}  // namespace zenta

/*
 * Copies a record, given by its key fields and values, into another company's folder. The
 * destination code lives in a string that ClonagemRegistro hands out by reference, so a later call
 * can reuse it without asking. An empty choice or a company without a folder ends the call before
 * anything is copied.
 */
#include "shell/ClonarRegistro.h"

#include "data/Sessao.h"
#include "shell/ClonagemRegistro.h"
#include "shell/Dialogos.h"
#include "shell/RotinasTexto.h"
#include "shell/SelecaoMultipla.h"

#include <QLineEdit>

namespace zenta {

void ClonarRegistroParaOutraEmpresa(QWidget* janela, const QString& camposChave, const QString& valoresChave,
                                    const QString& nomeTabela, bool esquecer, bool perguntar)
{
    QString& lembrada = ClonagemRegistro::empresaLembrada();
    if (esquecer)
        lembrada.clear();

    // With perguntar false and a remembered code "0002" the look-up is skipped; esquecer has
    // already emptied the code by now, so it forces the question.
    if (perguntar || lembrada.isEmpty()) {
        // The look-up preselects from and answers into a box; this one is never shown.
        QLineEdit escolhida(janela);
        escolhida.hide();
        escolhida.setText(lembrada);
        AbreSelecaoMultipla(Sessao::global().diretorioInstalacao(),
                            QStringLiteral(" SELECT Codigo as Codigo, Nome as Descricao FROM \"Empresa.DB\" Empresa "),
                            {}, {}, QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Codigo"), {},
                            &escolhida, 1);
        // A blank answer is stored too, so the next call asks again.
        lembrada = escolhida.text().trimmed();
    }
    if (lembrada.isEmpty()) {
        dialogos().mensagem(TipoMensagem::Informacao, {}, QStringLiteral("Você deve selecionar ao menos um registro !"),
                            Botoes::OkCancelar);
        return;
    }

    const auto diretorio = ClonagemRegistro::diretorioDaEmpresa(lembrada);
    if (!diretorio) {
        dialogos().erro(QStringLiteral("Erro ao selecionar empresa de destino!!!"));
        return;
    }
    ClonagemRegistro clonagem(nomeTabela, SeparaTexto(camposChave, QStringLiteral("|"), false),
                              SeparaTexto(valoresChave, QStringLiteral("|"), true));
    clonagem.copiaPara(*diretorio);
}

}  // namespace zenta

/*
 * Wraps record operations so that a failure reaches the user as a dialog and the caller as a false
 * result: entering edit mode, posting, and changing the index. EditaRegistro and MudaIndice loop
 * until they succeed or the user declines. EdicaoGuardada is built before a record is posted,
 * while its values are still pending, and retoma refills the record after a failure.
 */
#include "services/RotinasRegistro.h"

#include "data/Erros.h"
#include "data/Tabela.h"
#include "core/Dialogos.h"

namespace zenta {

namespace {
const QString kChaveDuplicada = QStringLiteral("Key violation.");
}

bool EditaRegistro(Tabela& tabela)
{
    for (;;) {
        try {
            tabela.edita();
            return true;
        } catch (const std::exception&) {
            // Locked elsewhere or refused for any other reason: the user decides whether to wait.
            const Resposta r = dialogos().mensagem(TipoMensagem::Aviso, QStringLiteral("Registro bloqueado"),
                                                   QStringLiteral("Existe outro usuário alterando este registro"),
                                                   Botoes::OkCancelar);
            if (r != Resposta::Ok)
                return false;
        }
    }
}

bool GravaRegistro(ConjuntoDados& dados)
{
    try {
        // The save runs only if the post did not throw; an exception from either one gives false.
        dados.grava();
        dados.salvaAlteracoes();
        return true;
    } catch (const ErroBanco& e) {
        mostraErroGravacao(e, dados.nomeTabela());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void mostraErroGravacao(const ErroBanco& erro, const QString& tabela)
{
    // A duplicate is recognised by the exact message text, so if the wording and the constant ever
    // differ, duplicates get the plain error dialog.
    if (erro.mensagem() == kChaveDuplicada)
        dialogos().informacao(QStringLiteral("Registro ja existe - ") + erro.mensagem() + QLatin1Char('\r')
                              + QStringLiteral("Tabela : ") + tabela);
    else
        dialogos().erro(erro.mensagem());
}

// The table is held by reference and must outlive this object, while the field values are copied
// in field order.
EdicaoGuardada::EdicaoGuardada(Tabela& tabela)
    : tabela_(tabela), inserindo_(tabela.estado() == ConjuntoDados::Estado::Inserindo)
{
    for (int i = 0; i < tabela.quantidadeCampos(); ++i)
        valores_ << tabela.campo(i).valor();
}

void EdicaoGuardada::retoma()
{
    try {
        // A table still being edited is left alone, so the saved values do not overwrite what it
        // holds.
        if (tabela_.editando())
            return;
        if (inserindo_) {
            tabela_.insere();
        } else {
            tabela_.atualiza();
            tabela_.edita();
        }
        for (int i = 0; i < tabela_.quantidadeCampos() && i < valores_.size(); ++i)
            tabela_.campo(i) = valores_.at(i);
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
}

bool MudaIndice(Tabela& tabela, const QString& indice)
{
    // Already open on this index: returning here spares a close and reopen.
    if (tabela.ativo() && tabela.nomeIndice() == indice)
        return true;
    int falhas = 0;
    for (;;) {
        try {
            tabela.fecha();
            tabela.defineIndice(indice);
            tabela.abre();
            return true;
        } catch (const std::exception&) {
            // The first two failures retry silently and the third asks the user; the count
            // restarts at zero, so a Yes allows three more attempts before the next question.
            if (++falhas < 3)
                continue;
            falhas = 0;
            const Resposta r = dialogos().mensagem(
                TipoMensagem::Erro, {},
                QStringLiteral("Impossivel mudar chave:") + indice + QStringLiteral(" do arquivo:") + tabela.nome()
                    + QStringLiteral(",tentar novamente"),
                Botoes::SimNao);
            if (r == Resposta::Sim)
                continue;
            // Each attempt closes the table first, so after a No the caller must not count on it
            // being open.
            dialogos().mostra(QStringLiteral("Sair do programa e entrar novamente"));
            return false;
        }
    }
}

}  // namespace zenta

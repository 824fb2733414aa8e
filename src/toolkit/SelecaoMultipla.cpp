/*
 * Packs the caller's arguments into a PesquisaSelecao, hands it to a modal window and reports
 * whether that ended in Ok.
 */
#include "toolkit/SelecaoMultipla.h"

#include "core/Dialogos.h"
#include "toolkit/PesquisaSelecao.h"
#include "toolkit/TFoSelecaoMultipla.h"

#include <QLineEdit>

namespace zenta {

// The window's parent is the one holding alvo, or none when alvo is null. The window object lives
// on the stack, so the query and the selection end with this call.
bool AbreSelecaoMultipla(const QString& banco, const QString& select, const QString& condicao,
                         const QString& ordem, const QString& campoCodigo, const QString& campoDescricao,
                         const QString& campoResultado, const QString& aspas, QLineEdit* alvo, int maximo)
{
    PesquisaSelecao::Argumentos a;
    a.banco = banco;
    a.select = select;
    a.condicao = condicao;
    a.ordem = ordem;
    a.campoCodigo = campoCodigo;
    a.campoDescricao = campoDescricao;
    a.campoResultado = campoResultado;
    a.aspas = aspas;
    a.maximo = maximo;
    // Destroyed when closed.
    TFoSelecaoMultipla janela(std::make_unique<PesquisaSelecao>(a), alvo, alvo ? alvo->window() : nullptr);
    return dialogos().modal(janela) == Resposta::Ok;
}

}  // namespace zenta

#pragma once
#include "core/Dialogos.h"

namespace zenta {

// The production dialog service: Qt message boxes, input dialogs and QDialog::exec().
class DialogosQt : public ServicoDialogos {
public:
    Resposta mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes) override;
    QString entrada(const QString& titulo, const QString& prompt, const QString& padrao) override;
    Resposta modal(QDialog& janela) override;
};

}  // namespace zenta

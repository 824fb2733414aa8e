/*
 * Gives the rest of the program one dialog service and translates between dialog answers and the
 * integer codes of a modal QDialog. A service set through instala takes precedence; without one, a
 * Qt service is built on first use and kept.
 */
#include "shell/Dialogos.h"
#include "shell/DialogosQt.h"

#include <QDialog>

namespace zenta {

namespace {
ServicoDialogos* servicoInstalado = nullptr;
constexpr int baseCodigos = 0x100;  // clear of QDialog::Accepted/Rejected
}  // namespace

ServicoDialogos& ServicoDialogos::atual()
{
    if (servicoInstalado)
        return *servicoInstalado;
    static DialogosQt qt;
    return qt;
}

// Just the pointer is kept, so the installed object must stay alive while it is in use; nullptr
// brings back the Qt service.
void ServicoDialogos::instala(ServicoDialogos* servico) { servicoInstalado = servico; }

ServicoDialogos* ServicoDialogos::instalado() { return servicoInstalado; }

QString ServicoDialogos::legendaPadrao(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Informacao: return QStringLiteral("Informação");
    case TipoMensagem::Aviso: return QStringLiteral("Aviso");
    case TipoMensagem::Erro: return QStringLiteral("Erro");
    case TipoMensagem::Confirmacao: return QStringLiteral("Confirmação");
    case TipoMensagem::Simples: break;
    }
    return QStringLiteral("ZENTA32");
}

int codigoModal(Resposta resposta)
{
    switch (resposta) {
    case Resposta::Ok: return QDialog::Accepted;
    case Resposta::Cancelar: return QDialog::Rejected;
    // An answer of value 3 leaves as 256 + 3 = 259, and respostaModal turns it back into 3.
    default: return baseCodigos + int(resposta);
    }
}

Resposta respostaModal(int codigo)
{
    if (codigo == QDialog::Accepted)
        return Resposta::Ok;
    // Rejected is 0 and gives -256 here, so it falls below the range and ends as Cancelar, like
    // any unknown code.
    const int r = codigo - baseCodigos;
    if (r >= int(Resposta::Ok) && r <= int(Resposta::Ignorar))
        return Resposta(r);
    return Resposta::Cancelar;
}

}  // namespace zenta

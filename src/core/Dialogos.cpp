/*
 * Chooses who answers a box: the installed service, else the default one, else a text fallback
 * that writes to standard error and replies at once without waiting. Neither registered service is
 * owned here, so each must outlive its registration. The modal helpers carry an answer through a
 * dialog's integer result and back.
 */
#include "core/Dialogos.h"

#include <QTextStream>

namespace zenta {

namespace {

// Without windows (command line, batch runs) a box is a line on standard error, and a question
// nobody can answer is answered no.
class DialogosTexto : public ServicoDialogos {
public:
    Resposta mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes) override
    {
        // The system's messages break lines with "\r", which a terminal would take as a carriage return.
        QString linhas = texto;
        // The pair goes first; replacing the lone "\r" first would turn each "\r\n" into two line
        // breaks.
        linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QTextStream(stderr) << (titulo.isEmpty() ? legendaPadrao(tipo) : titulo) << ": " << linhas << Qt::endl;
        switch (botoes) {
        case Botoes::Ok: return Resposta::Ok;
        case Botoes::OkCancelar: return Resposta::Cancelar;
        case Botoes::SimNao: return Resposta::Nao;
        }
        return Resposta::Cancelar;
    }
    QString entrada(const QString&, const QString&, const QString& padrao) override { return padrao; }
    Resposta modal(QDialog&) override { return Resposta::Cancelar; }
};

ServicoDialogos* servicoInstalado = nullptr;
ServicoDialogos* servicoPadrao = nullptr;
constexpr int kAceito = 1, kRejeitado = 0;  // QDialog::Accepted and Rejected
constexpr int baseCodigos = 0x100;          // clear of both

}  // namespace

ServicoDialogos& ServicoDialogos::atual()
{
    if (servicoInstalado)
        return *servicoInstalado;
    if (servicoPadrao)
        return *servicoPadrao;
    static DialogosTexto texto;
    return texto;
}

void ServicoDialogos::instala(ServicoDialogos* servico) { servicoInstalado = servico; }

ServicoDialogos* ServicoDialogos::instalado() { return servicoInstalado; }

void ServicoDialogos::definePadrao(ServicoDialogos* servico) { servicoPadrao = servico; }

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

// Ok and Cancelar use Qt's own values so a plain accept or reject means the same; the others are
// shifted. Sim, at position 2, becomes 0x100 + 2 = 258, and respostaModal(258) gives Sim again.
int codigoModal(Resposta resposta)
{
    switch (resposta) {
    case Resposta::Ok: return kAceito;
    case Resposta::Cancelar: return kRejeitado;
    default: return baseCodigos + int(resposta);
    }
}

Resposta respostaModal(int codigo)
{
    if (codigo == kAceito)
        return Resposta::Ok;
    const int r = codigo - baseCodigos;
    // The bounds are the first and last answers of the enum, so one added after Ignorar needs this
    // test changed. Unknown codes count as Cancelar.
    if (r >= int(Resposta::Ok) && r <= int(Resposta::Ignorar))
        return Resposta(r);
    return Resposta::Cancelar;
}

}  // namespace zenta

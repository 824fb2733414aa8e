#pragma once
#include <QString>

#include <functional>

class QDialog;

namespace zenta {

enum class TipoMensagem { Informacao, Aviso, Erro, Confirmacao, Simples };
enum class Botoes { Ok, OkCancelar, SimNao };
enum class Resposta { Ok, Cancelar, Sim, Nao, Ignorar };

// Every message box, confirmation, input box and system modal window goes through this service,
// from the windows and from the logic libraries alike. The desktop program makes the Qt one the
// default; without it a box is a line on standard error. Tests install a scripted double
// (DialogosRoteiro) that records each box and answers from a queue.
class ServicoDialogos {
public:
    virtual ~ServicoDialogos() = default;

    static ServicoDialogos& atual();
    // Installs a service (tests); nullptr restores the Qt one. The caller keeps ownership.
    static void instala(ServicoDialogos* servico);
    // The installed service, nullptr when the default is in use.
    static ServicoDialogos* instalado();
    // The service used when none is installed (the desktop program's Qt one).
    static void definePadrao(ServicoDialogos* servico);
    // Caption of a box whose title was left empty.
    static QString legendaPadrao(TipoMensagem tipo);

    // A box of a kind with a button set; the result is the button pressed. An empty title takes
    // the kind's usual caption.
    virtual Resposta mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes) = 0;
    // Caption, prompt and default; the default comes back when cancelled.
    virtual QString entrada(const QString& titulo, const QString& prompt, const QString& padrao) = 0;
    // Shows one of the system's own modal windows and returns its modal result.
    virtual Resposta modal(QDialog& janela) = 0;

    // Conveniences over mensagem()
    void mostra(const QString& texto) { mensagem(TipoMensagem::Simples, {}, texto, Botoes::Ok); }
    void informacao(const QString& texto) { mensagem(TipoMensagem::Informacao, {}, texto, Botoes::Ok); }
    void aviso(const QString& texto) { mensagem(TipoMensagem::Aviso, {}, texto, Botoes::Ok); }
    void erro(const QString& texto) { mensagem(TipoMensagem::Erro, {}, texto, Botoes::Ok); }
    // The titled box with an error icon of the check-digit routines.
    void erroTitulado(const QString& titulo, const QString& texto)
    {
        mensagem(TipoMensagem::Erro, titulo, texto, Botoes::Ok);
    }
    bool confirma(const QString& texto)
    {
        return mensagem(TipoMensagem::Confirmacao, {}, texto, Botoes::SimNao) == Resposta::Sim;
    }
};

// Modal results beyond accept/reject: a window ends with done(codigoModal(Resposta::Sim)) and the
// service returns Resposta::Sim. Accepted is Ok and Rejected is Cancelar.
int codigoModal(Resposta resposta);
Resposta respostaModal(int codigo);

inline ServicoDialogos& dialogos() { return ServicoDialogos::atual(); }

}  // namespace zenta

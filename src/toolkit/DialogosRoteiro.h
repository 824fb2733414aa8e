#pragma once
#include "core/Dialogos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <variant>

namespace zenta {

// Scripted dialog service for tests. It installs itself while it lives, records every box and
// answers from a queue. A box with no answer queued (or with an answer of another kind) is a
// failure: it is recorded, answered negatively and reported at once through `relator`. The
// default reporter aborts the program, so an unexpected box can never pass unnoticed; QtTest
// programs use RoteiroTeste (tests/shell), whose reporter fails the running test function.
class DialogosRoteiro : public ServicoDialogos {
public:
    enum class Especie { Mensagem, Entrada, Modal };

    struct Caixa {
        Especie especie = Especie::Mensagem;
        TipoMensagem tipo = TipoMensagem::Simples;
        QString titulo;  // the caption the user sees (the kind's default when none was given)
        QString texto;   // message, input prompt, or the modal window's object/class name
        Botoes botoes = Botoes::Ok;
        QString padrao;  // input boxes
        Resposta resposta = Resposta::Cancelar;
        QString textoDigitado;  // input boxes: what came back
    };

    using Preenche = std::function<Resposta(QDialog&)>;

    DialogosRoteiro();
    ~DialogosRoteiro() override;
    DialogosRoteiro(const DialogosRoteiro&) = delete;
    DialogosRoteiro& operator=(const DialogosRoteiro&) = delete;

    // Answers, taken in order
    DialogosRoteiro& responde(Resposta resposta);
    DialogosRoteiro& respondeEntrada(const QString& texto);
    // Fills the modal window's controls (it is shown, not executed) and gives its modal result.
    DialogosRoteiro& respondeModal(Preenche preenche);

    const QList<Caixa>& caixas() const { return caixas_; }
    const Caixa& ultima() const { return caixas_.constLast(); }
    QStringList textos() const;
    void limpa() { caixas_.clear(); }

    const QStringList& falhas() const { return falhas_; }
    int pendentes() const { return int(respostas_.size()); }
    // Empty when every queued answer was used and no box was unexpected; else the reasons.
    QString verificaSemPendencias() const;

    std::function<void(const QString&)> relator;

    Resposta mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes) override;
    QString entrada(const QString& titulo, const QString& prompt, const QString& padrao) override;
    Resposta modal(QDialog& janela) override;

protected:
    void falha(const QString& motivo);

private:
    using Resposta_ = std::variant<Resposta, QString, Preenche>;

    static QString descreve(const Caixa& c);

    ServicoDialogos* anterior_;
    std::deque<Resposta_> respostas_;
    QList<Caixa> caixas_;
    QStringList falhas_;
};

}  // namespace zenta

/*
 * Answers the program's dialogs from one first-in, first-out queue shared by the three kinds of
 * box, so a test must queue answers in the order the boxes will open. Each of mensagem, entrada
 * and modal records its box first and only then looks at the front of the queue; an answer of the
 * wrong type stays there and the box goes to falha. Construction replaces the installed service
 * and destruction puts the former one back, so nested instances must end in reverse order.
 */
#include "toolkit/DialogosRoteiro.h"

#include <QDialog>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>

namespace zenta {

namespace {

QString nomeEspecie(DialogosRoteiro::Especie e)
{
    switch (e) {
    case DialogosRoteiro::Especie::Mensagem: return QStringLiteral("caixa de mensagem");
    case DialogosRoteiro::Especie::Entrada: return QStringLiteral("caixa de entrada");
    case DialogosRoteiro::Especie::Modal: return QStringLiteral("janela modal");
    }
    return {};
}

// A negative answer keeps the code under test from going on as if the user agreed.
Resposta negativa(Botoes b)
{
    switch (b) {
    case Botoes::Ok: return Resposta::Ok;
    case Botoes::OkCancelar: return Resposta::Cancelar;
    case Botoes::SimNao: return Resposta::Nao;
    }
    return Resposta::Cancelar;
}

}  // namespace

DialogosRoteiro::DialogosRoteiro() : anterior_(ServicoDialogos::instalado())
{
    relator = [](const QString& motivo) {
        std::fprintf(stderr, "DialogosRoteiro: %s\n", motivo.toLocal8Bit().constData());
        std::abort();
    };
    // anterior_ was read in the initializer list, before this call replaces the installed service.
    ServicoDialogos::instala(this);
}

DialogosRoteiro::~DialogosRoteiro()
{
    ServicoDialogos::instala(anterior_);
}

DialogosRoteiro& DialogosRoteiro::responde(Resposta resposta)
{
    respostas_.emplace_back(resposta);
    return *this;
}

DialogosRoteiro& DialogosRoteiro::respondeEntrada(const QString& texto)
{
    respostas_.emplace_back(texto);
    return *this;
}

DialogosRoteiro& DialogosRoteiro::respondeModal(Preenche preenche)
{
    respostas_.emplace_back(std::move(preenche));
    return *this;
}

QStringList DialogosRoteiro::textos() const
{
    QStringList t;
    for (const auto& c : caixas_)
        t << c.texto;
    return t;
}

// Joins the recorded failures with a count of leftover answers. A text queued for what turns out
// to be a message box gives two reasons: the unexpected box and the unused answer.
QString DialogosRoteiro::verificaSemPendencias() const
{
    QStringList motivos = falhas_;
    if (!respostas_.empty())
        motivos << QStringLiteral("%1 resposta(s) do roteiro não usada(s)").arg(respostas_.size());
    return motivos.join(QStringLiteral("; "));
}

void DialogosRoteiro::falha(const QString& motivo)
{
    // Recorded before reporting, because relator may not return. With an empty relator the failure
    // is only recorded and the caller gets the fallback answer.
    falhas_ << motivo;
    if (relator)
        relator(motivo);
}

QString DialogosRoteiro::descreve(const Caixa& c)
{
    // The three-argument arg() fills all places at once, so a "%1" inside a title or text is left
    // as it is.
    return QStringLiteral("%1 \"%2\": \"%3\"").arg(nomeEspecie(c.especie), c.titulo, c.texto);
}

Resposta DialogosRoteiro::mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes)
{
    Caixa c;
    c.especie = Especie::Mensagem;
    c.tipo = tipo;
    c.titulo = titulo.isEmpty() ? legendaPadrao(tipo) : titulo;
    c.texto = texto;
    c.botoes = botoes;
    // The record starts with the fallback answer, so it already matches what is returned if no
    // fitting answer is queued.
    c.resposta = negativa(botoes);
    caixas_ << c;
    if (respostas_.empty() || !std::holds_alternative<Resposta>(respostas_.front())) {
        falha(QStringLiteral("%1 inesperada").arg(descreve(c)));
        return c.resposta;
    }
    const Resposta r = std::get<Resposta>(respostas_.front());
    respostas_.pop_front();
    caixas_.last().resposta = r;
    return r;
}

QString DialogosRoteiro::entrada(const QString& titulo, const QString& prompt, const QString& padrao)
{
    Caixa c;
    c.especie = Especie::Entrada;
    c.titulo = titulo;
    c.texto = prompt;
    c.padrao = padrao;
    // Starts as the default text, which is also what an unexpected prompt returns; resposta stays
    // Cancelar in that case.
    c.textoDigitado = padrao;
    caixas_ << c;
    if (respostas_.empty() || !std::holds_alternative<QString>(respostas_.front())) {
        falha(QStringLiteral("%1 inesperada").arg(descreve(c)));
        return padrao;
    }
    const QString t = std::get<QString>(respostas_.front());
    respostas_.pop_front();
    caixas_.last().textoDigitado = t;
    caixas_.last().resposta = Resposta::Ok;
    return t;
}

Resposta DialogosRoteiro::modal(QDialog& janela)
{
    Caixa c;
    c.especie = Especie::Modal;
    c.titulo = janela.windowTitle();
    c.texto = janela.objectName().isEmpty() ? QString::fromLatin1(janela.metaObject()->className())
                                            : janela.objectName();
    caixas_ << c;
    // Kept as an index because preenche may open further boxes, which append to caixas_; last()
    // could then be another box.
    const int indice = caixas_.size() - 1;
    if (respostas_.empty() || !std::holds_alternative<Preenche>(respostas_.front())) {
        falha(QStringLiteral("%1 inesperada").arg(descreve(c)));
        return Resposta::Cancelar;
    }
    // Taken out and removed before it runs, so that boxes opened from inside preenche find the
    // next answers at the front.
    Preenche preenche = std::get<Preenche>(std::move(respostas_.front()));
    respostas_.pop_front();
    // Shown, not executed: show handlers run and the test drives the controls directly.
    janela.setResult(0);
    janela.show();
    const Resposta r = preenche(janela);
    // If preenche already closed the window, for instance by clicking its button, done() is not
    // called a second time. The value preenche returns is what is recorded and returned, whatever
    // result the window holds.
    if (janela.isVisible())
        janela.done(codigoModal(r));
    caixas_[indice].resposta = r;
    return r;
}

}  // namespace zenta

/*
 * Shows a field as plain text and writes each edit by the user back through ligacao_. The link's
 * mostrar fills the box and textChanged returns the text to the field, with mostrando_ keeping the
 * first from setting off the second.
 */
#include "toolkit/MemoDados.h"
#include "data/ConjuntoDados.h"

namespace zenta {

MemoDados::MemoDados(QWidget* pai) : QPlainTextEdit(pai), ligacao_(this)
{
    connect(&ligacao_, &LigacaoCampo::mostrar, this, &MemoDados::mostra);
    connect(&ligacao_, &LigacaoCampo::modoMudou, this, &QPlainTextEdit::setReadOnly);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoDados::mudou);
    setReadOnly(true);
}

void MemoDados::defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo)
{
    if (accessibleName().isEmpty())
        setAccessibleName(nomeCampo);
    ligacao_.liga(conjunto, nomeCampo);
}

void MemoDados::mostra()
{
    const Campo* c = ligacao_.campo();
    const QString texto = c ? c->comoTexto() : QString();
    // Setting the same text again would send the cursor back to the start.
    if (texto == toPlainText())
        return;
    mostrando_ = true;
    setPlainText(texto);
    mostrando_ = false;
}

void MemoDados::mudou()
{
    if (mostrando_ || isReadOnly())
        return;
    const QString texto = toPlainText();
    // An emptied box writes null, not an empty text.
    ligacao_.escreve(texto.isEmpty() ? QVariant() : QVariant(texto));
}

}  // namespace zenta

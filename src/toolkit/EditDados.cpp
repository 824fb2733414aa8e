/*
 * Keeps a line edit and a dataset field in step through ligacao_. Its signals bring the field's
 * text and the read-only state in; each user edit goes out through editado, which converts the
 * text and writes it as soon as it reads as a value. invalido_ remembers that the latest edit did
 * not convert, and terminou then restores the field's own text and reports the error. Conversion
 * and error wording are static, so they work without a control.
 */
#include "toolkit/EditDados.h"
#include "data/ConjuntoDados.h"
#include "core/Dialogos.h"
#include "core/Formato.h"

#include <QRegularExpression>

namespace zenta {

EditDados::EditDados(QWidget* pai) : QLineEdit(pai), ligacao_(this)
{
    connect(&ligacao_, &LigacaoCampo::mostrar, this, &EditDados::mostra);
    connect(&ligacao_, &LigacaoCampo::modoMudou, this, &EditDados::modo);
    // textEdited fires for user edits but not for setText(), so showing a value in mostra does not
    // write it back.
    connect(this, &QLineEdit::textEdited, this, &EditDados::editado);
    connect(this, &QLineEdit::editingFinished, this, &EditDados::terminou);
    // Read-only until modoMudou says otherwise.
    setReadOnly(true);
}

void EditDados::defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo)
{
    if (accessibleName().isEmpty())
        setAccessibleName(nomeCampo);
    ligacao_.liga(conjunto, nomeCampo);
}

void EditDados::defineFormato(const QString& formato)
{
    formato_ = formato;
    mostra();
}

// Discards whatever was typed, along with its invalid state, and shows the field's value; without
// a field the edit is emptied.
void EditDados::mostra()
{
    invalido_ = false;
    const Campo* c = ligacao_.campo();
    if (!c) {
        clear();
        return;
    }
    // With a mask, the mask itself fixes the length. 32767 is QLineEdit's own default limit, which
    // lifts a width left by an earlier text field.
    if (inputMask().isEmpty())
        setMaxLength(c->tipo() == TipoCampo::Texto ? c->definicao().larguraTexto() : 32767);
    // The format applies only while the field cannot be written; during editing the user gets the
    // plain text, which converte has to read back.
    if (!formato_.isEmpty() && !ligacao_.podeEscrever() && !c->nulo())
        setText(formata(formato_, c->valor()));
    else
        setText(c->comoTexto());
}

void EditDados::modo(bool somenteLeitura) { setReadOnly(somenteLeitura); }

// Blank text succeeds with a null value. On false, valor may still have been assigned, so callers
// must use it only when the result is true.
bool EditDados::converte(const Campo& campo, const QString& texto, bool comMascara, QVariant& valor)
{
    static const QRegularExpression soSeparadores(QStringLiteral("^[\\s/:.,_-]*$"));
    const QString limpo = texto.trimmed();
    // An unfilled date mask leaves only its separators, such as "//", and counts as blank. Without
    // a mask the same text goes on to be converted.
    if (limpo.isEmpty() || (comMascara && soSeparadores.match(texto).hasMatch())) {
        valor = QVariant();
        return true;
    }
    bool ok = true;
    switch (campo.tipo()) {
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento: {
        const double v = leNumero(limpo, &ok);
        // Whole numbers only: 2.5 truncates to 2, differs from the original and is refused, while
        // 3.0 passes.
        ok = ok && v == double(qint64(v));
        valor = qint64(v);
        break;
    }
    case TipoCampo::Real:
    case TipoCampo::Moeda: valor = leNumero(limpo, &ok); break;
    case TipoCampo::Data: {
        const QDate d = leData(limpo);
        ok = d.isValid();
        valor = d;
        break;
    }
    case TipoCampo::Hora: {
        QTime t = QTime::fromString(limpo, QStringLiteral("HH:mm:ss"));
        // Seconds may be left out: "08:30" fails the first pattern and is read by the second as
        // 08:30:00.
        if (!t.isValid())
            t = QTime::fromString(limpo, QStringLiteral("HH:mm"));
        ok = t.isValid();
        valor = t;
        break;
    }
    case TipoCampo::DataHora: {
        QDateTime dh = QDateTime::fromString(limpo, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // A date typed without a time is taken as midnight of that day.
        if (!dh.isValid() && leData(limpo).isValid())
            dh = QDateTime(leData(limpo), QTime(0, 0));
        ok = dh.isValid();
        valor = dh;
        break;
    }
    case TipoCampo::Logico: {
        const QString t = limpo.toUpper();
        ok = QStringList{QStringLiteral("S"), QStringLiteral("SIM"), QStringLiteral("T"), QStringLiteral("TRUE"),
                         QStringLiteral("N"), QStringLiteral("NÃO"), QStringLiteral("NAO"), QStringLiteral("F"),
                         QStringLiteral("FALSE")}
                 .contains(t);
        // The first letter is enough here because ok already limits the text to the listed words;
        // "SIM" gives true and "NAO" false.
        valor = t.startsWith(QLatin1Char('S')) || t.startsWith(QLatin1Char('T'));
        break;
    }
    // Stores the text as typed, not the trimmed copy, so outer spaces are kept; text of spaces
    // alone has already become null above.
    default: valor = texto; break;
    }
    return ok;
}

QString EditDados::mensagemInvalido(const Campo& campo, const QString& texto)
{
    switch (campo.tipo()) {
    case TipoCampo::Data:
    case TipoCampo::DataHora: return QStringLiteral("'%1' não é uma data válida").arg(texto);
    case TipoCampo::Hora: return QStringLiteral("'%1' não é uma hora válida").arg(texto);
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento: return QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
    default: return QStringLiteral("'%1' não é um valor válido").arg(texto);
    }
}

void EditDados::editado(const QString& texto)
{
    const Campo* c = ligacao_.campo();
    if (!c || !ligacao_.podeEscrever())
        return;
    QVariant v;
    // Half-typed numbers and dates are written once they read as one.
    invalido_ = !converte(*c, texto, !inputMask().isEmpty(), v)
                || (!inputMask().isEmpty() && !v.isNull() && !hasAcceptableInput());
    // Typing 15 into an integer field writes 1 and then 15. Masked text must also fill the mask's
    // required positions, except when blank, which writes null.
    if (!invalido_)
        ligacao_.escreve(v);
}

void EditDados::terminou()
{
    if (!invalido_)
        return;
    const Campo* c = ligacao_.campo();
    // The typed text is saved because mostra overwrites it. mostra also clears invalido_ before
    // the error box opens; the box takes the focus, which can end editing again, and that second
    // call then returns at once.
    const QString texto = text();
    mostra();
    if (c)
        dialogos().erro(mensagemInvalido(*c, texto));
}

}  // namespace zenta

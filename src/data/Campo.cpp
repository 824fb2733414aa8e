/*
 * Converts a dataset field between the value its owner holds and the types callers ask for. Each
 * typed read fetches the value from the owner again and accepts text as well as the native type,
 * since a value may arrive as either. Writes go through define, which normalises to the field's
 * kind before handing the value to the owner. Reads are lenient and give zero, false or an invalid
 * date for what they cannot convert, while writing a bad number or date raises ErroBanco.
 * textoExibido is separate and formats for display.
 */
#include "data/Campo.h"

#include "data/ConjuntoDados.h"

#include "core/Formato.h"
#include "core/Moeda.h"
#include "core/NumeroBrasileiro.h"
#include "data/Erros.h"

#include <QLocale>

#include <cmath>

namespace zenta {

// Nothing is cached: the field follows the owner's current record, and the owner must outlive it.
QVariant Campo::valor() const
{
    return dono_->valorCampo(indice_);
}

QString Campo::comoTexto() const
{
    const QVariant v = valor();
    if (v.isNull())
        return {};
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    switch (def_.tipo) {
    case TipoCampo::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCampo::Hora:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::DataHora:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case TipoCampo::Real:
    case TipoCampo::Moeda: {
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0,3". The thousands
        // separator is then taken out, so 1234.5 reads "1234,5". The locale is fixed, so the
        // system's settings do not change the text.
        QString s = br.toString(v.toDouble(), 'g', 15);
        return s.remove(br.groupSeparator());
    }
    case TipoCampo::Logico:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Narrows to 32 bits; values above 2147483647 need comoInteiroLongo.
int Campo::comoInteiro() const
{
    return int(comoInteiroLongo());
}

// Text must be a whole number once trimmed, so "12" gives 12 but "12a" gives 0. A real is rounded,
// so 2.5 gives 3. Null gives 0.
qint64 Campo::comoInteiroLongo() const
{
    const QVariant v = valor();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double Campo::comoReal() const
{
    const QVariant v = valor();
    // QVariant's own conversion does not know the decimal comma and would turn "1,5" into 0.
    if (v.typeId() == QMetaType::QString)
        return leNumero(v.toString());
    return v.toDouble();
}

Moeda Campo::comoMoeda() const
{
    return Moeda::deReal(comoReal());
}

QDate Campo::comoData() const
{
    const QVariant v = valor();
    if (v.typeId() == QMetaType::QString) {
        // The first ten characters are tried as yyyy-MM-dd, which also drops a time that follows,
        // and then as dd/MM/yyyy. If neither fits, the date returned is invalid.
        const QString s = v.toString();
        const QDate iso = QDate::fromString(s.left(10), Qt::ISODate);
        return iso.isValid() ? iso : QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
    }
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime Campo::comoHora() const
{
    const QVariant v = valor();
    if (v.typeId() == QMetaType::QString)
        return QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime Campo::comoDataHora() const
{
    const QVariant v = valor();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        // Accepts both "T" and a space between date and time. Up to ten characters can only be a
        // date, which becomes the start of that day; longer text is cut to the 19 characters of
        // the pattern, dropping fractions of a second.
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        if (s.size() <= 10)
            return comoData().startOfDay();
        return QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return v.toDateTime();
}

bool Campo::comoLogico() const
{
    const QVariant v = valor();
    if (v.typeId() == QMetaType::QString) {
        // Only these four texts are true. QVariant's own rule would make "N" true as well, because
        // it is neither empty, "0" nor "false".
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")
            || s == QLatin1String("S");
    }
    return v.toBool();
}

// Gives null for null or empty input and throws for an integer, real, money or date text that does
// not parse.
QVariant Campo::normaliza(const QVariant& v) const
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (def_.tipo) {
    case TipoCampo::Texto: {
        QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
        // A width of 5 turns "ABCDEFG" into "ABCDE"; width 0 means no limit. Spaces are not
        // trimmed, so only an empty text becomes null.
        if (def_.tamanho > 0 && s.size() > def_.tamanho)
            s.truncate(def_.tamanho);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TipoCampo::Memo: {
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro:
    case TipoCampo::AutoIncremento: {
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            // The text has to fit 32 bits: "3000000000" is refused just like "12,5".
            const int n = s.toInt(&ok);
            if (!ok)
                throw ErroBanco(QStringLiteral("'%1' não é um valor inteiro válido").arg(s));
            return n;
        }
        if (v.typeId() == QMetaType::Double)
            return int(qRound64(v.toDouble()));
        return int(v.toLongLong());
    }
    case TipoCampo::Real:
    case TipoCampo::Moeda: {
        double d = v.toDouble();
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            d = leNumero(s, &ok);
            if (!ok)
                throw ErroBanco(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
        }
        // A real leaves here, so the test for infinite and not-a-number values applies to money
        // only.
        if (def_.tipo != TipoCampo::Moeda)
            return d;
        if (!std::isfinite(d))
            throw ErroBanco(QStringLiteral("%1: valor monetário inválido").arg(def_.nome));
        // Money keeps the type's four places, so what is posted reads back the same.
        return Moeda::deReal(d).comoReal();
    }
    case TipoCampo::Logico:
        // Keep this list equal to the one in comoLogico, or a text would mean one thing when
        // written and another when read.
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")
                || s == QLatin1String("S");
        }
        return v.toBool();
    case TipoCampo::Data: {
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // The two patterns cannot both match one text, so their order does not change the
            // result. A blank gives null; a day that does not exist, such as 31/02, matches
            // neither and throws.
            QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(s.left(10), Qt::ISODate);
            if (!d.isValid() && !s.isEmpty())
                throw ErroBanco(QStringLiteral("'%1' não é uma data válida").arg(s));
            return d.isValid() ? QVariant(d) : QVariant();
        }
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipoCampo::Hora: {
        const QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time()
                        : v.typeId() == QMetaType::QString
                            ? QTime::fromString(v.toString().trimmed(), QStringLiteral("HH:mm:ss"))
                            : v.toTime();
        // A time text that does not parse ends as null here, without an exception.
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case TipoCampo::DataHora: {
        const QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipoCampo::Binario: {
        const QByteArray b = v.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return v;
}

// Normalising comes first, so when it throws the owner has not been given anything and the field
// keeps its value.
void Campo::define(const QVariant& v)
{
    dono_->defineValorCampo(indice_, normaliza(v));
}

QString textoExibido(const QVariant& v, TipoCampo tipo, const QString& formato)
{
    if (v.isNull())
        return QString();
    // A column format wins over the field's kind. The formata functions write minutes as nn, while
    // Qt's toString patterns use mm for minutes and MM for months, so patterns cannot be moved
    // between the two.
    if (!formato.isEmpty())
        return formata(formato, v);
    switch (tipo) {
    case TipoCampo::Data: return formataData(v.toDate());
    case TipoCampo::DataHora: return formataDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), v.toDateTime());
    case TipoCampo::Hora: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::Real: return formataReal(v.toDouble());
    case TipoCampo::Moeda: return formataNumero(v.toDouble(), 2, true);
    case TipoCampo::Logico: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

}  // namespace zenta

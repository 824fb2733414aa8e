/*
 * Turns numbers, dates and money into Brazilian text, and reads dates back. formata chooses the
 * path: a '%' in the format leads to the printf-style converter, a date or time value to
 * formataDataHora, and other values to formataMascara. Masks and formataNumero share fixo, which
 * rounds the magnitude on its decimal digits and uses '.' as the point; they add the comma, the
 * grouping and the sign afterwards. formataFixo rounds money in integers instead, up to a size
 * limit.
 */
#include "core/Formato.h"

#include "core/ConfiguracaoRegional.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace zenta {

namespace {

// |valor| with exactly `decimais` decimals and '.' as the point. The value is first taken to
// 15 significant digits, so stored amounts such as 1.005 show as typed, and halves round away
// from zero.
QString fixo(double valor, int decimais)
{
    // The sign is dropped here; callers put it back after seeing whether any digit other than zero
    // is left.
    valor = std::fabs(valor);
    if (!std::isfinite(valor))
        return std::isnan(valor) ? QStringLiteral("NAN") : QStringLiteral("INF");
    QString d = QStringLiteral("0");
    int ponto = 1;
    if (valor != 0) {
        // One digit before the point and 14 after make 15 significant digits. 1.005 becomes
        // 100500000000000 with ponto = 1, so at two decimals the digit at index 3 is 5 and the
        // result is 1.01, although the binary value lies slightly below 1.005.
        const QString e = QString::number(valor, 'e', 14);
        const int pe = e.indexOf(QLatin1Char('e'));
        d = e.left(pe).remove(QLatin1Char('.'));
        ponto = e.mid(pe + 1).toInt() + 1;
        if (ponto <= 0) {
            // Zeros are put in front until one digit stands before the point: 0.05 has ponto = -1,
            // gets two zeros and reads 0.05 again with ponto = 1.
            d.prepend(QString(1 - ponto, QLatin1Char('0')));
            ponto = 1;
        }
    }
    if (ponto > d.size())
        d += QString(ponto - d.size(), QLatin1Char('0'));
    const int total = ponto + decimais;
    if (d.size() < total) {
        d += QString(total - d.size(), QLatin1Char('0'));
    } else if (d.size() > total) {
        const bool sobe = d.at(total) >= QLatin1Char('5');
        d.truncate(total);
        int i = total - 1;
        // Carries the rounding leftwards through nines. 9.995 at two decimals keeps 999, which
        // turns into 000; i ends at -1, so a 1 is put in front and the point moves right: 10.00.
        for (; sobe && i >= 0; --i) {
            if (d.at(i) != QLatin1Char('9')) {
                d[i] = QChar(d.at(i).unicode() + 1);
                break;
            }
            d[i] = QLatin1Char('0');
        }
        if (sobe && i < 0) {
            d.prepend(QLatin1Char('1'));
            ++ponto;
        }
    }
    QString inteiro = d.left(ponto);
    while (inteiro.size() > 1 && inteiro.at(0) == QLatin1Char('0'))
        inteiro.remove(0, 1);
    return decimais > 0 ? inteiro + QLatin1Char('.') + d.mid(ponto) : inteiro;
}

// Expects bare digits, since a sign would be counted as one. It works from the right so earlier
// insertions do not shift later ones: 1234567 becomes 1234.567, then 1.234.567.
QString agrupa(const QString& inteiro)
{
    QString r = inteiro;
    for (int i = r.size() - 3; i > 0; i -= 3)
        r.insert(i, QLatin1Char('.'));
    return r;
}

// Looks at digits only, so "0,00" and "R$ 0,00" both count as zero, and so does text with no
// digits.
bool soZeros(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}

double comoReal(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QString) {
        bool ok = false;
        const double v = leNumero(valor.toString(), &ok);
        // Text that does not read as a number counts as zero instead of failing.
        return ok ? v : 0.0;
    }
    return valor.toDouble();
}

qint64 comoInteiro(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Double:
    // Reals are rounded, not cut: 2.7 under %d shows 3.
    case QMetaType::Float: return qRound64(valor.toDouble());
    case QMetaType::QString: return qRound64(comoReal(valor));
    default: return valor.toLongLong();
    }
}

QString comoTexto(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate: return formataData(valor.toDate());
    // The pattern uses formataDataHora's letters, where "mm" is the month and "nn" the minutes,
    // not those of QDateTime::toString.
    case QMetaType::QDateTime: return formataDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), valor.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float: return formataReal(valor.toDouble());
    default: return valor.toString();
    }
}

// One conversion of a format string: %[-][width][.precision]type
QString converte(bool esquerda, int largura, int precisao, QChar tipo, const QVariant& valor)
{
    QString r;
    switch (tipo.toLower().unicode()) {
    case 'd': {
        const qint64 v = comoInteiro(valor);
        r = QString::number(v < 0 ? -v : v);
        // Precision means a minimum number of digits, filled before the sign is added: %.3d of -5
        // gives -005.
        if (precisao > r.size())
            r.prepend(QString(precisao - r.size(), QLatin1Char('0')));
        if (v < 0)
            r.prepend(QLatin1Char('-'));
        break;
    }
    case 'x': r = QString::number(comoInteiro(valor), 16).toUpper(); break;
    // A negative precision means none was given, and two decimals are used; %.0f passes 0 and
    // shows none.
    case 'f': r = formataNumero(comoReal(valor), precisao < 0 ? 2 : precisao, false); break;
    case 'n': r = formataNumero(comoReal(valor), precisao < 0 ? 2 : precisao, true); break;
    case 's':
        r = comoTexto(valor);
        if (precisao >= 0 && r.size() > precisao)
            r.truncate(precisao);
        break;
    default:
        throw std::invalid_argument(
            QStringLiteral("Formato \"%1\" inválido").arg(tipo).toStdString());
    }
    // Width only pads. A longer result is kept whole: %5.2f of 1234.5 gives the seven characters
    // 1234,50.
    if (r.size() < largura)
        r = esquerda ? r.leftJustified(largura) : r.rightJustified(largura);
    return r;
}

// There is one value for the whole format, so each conversion in it shows that same value: "%d/%d"
// with 3 gives 3/3.
QString formataPrintf(const QString& formato, const QVariant& valor)
{
    QString r;
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c != QLatin1Char('%')) {
            r += c;
            continue;
        }
        if (i + 1 < formato.size() && formato.at(i + 1) == QLatin1Char('%')) {
            r += c;
            ++i;
            continue;
        }
        int j = i + 1;
        bool esquerda = false;
        if (j < formato.size() && formato.at(j) == QLatin1Char('-')) {
            esquerda = true;
            ++j;
        }
        int largura = 0;
        while (j < formato.size() && formato.at(j).isDigit())
            largura = largura * 10 + formato.at(j++).digitValue();
        int precisao = -1;
        if (j < formato.size() && formato.at(j) == QLatin1Char('.')) {
            precisao = 0;
            ++j;
            while (j < formato.size() && formato.at(j).isDigit())
                precisao = precisao * 10 + formato.at(j++).digitValue();
        }
        // The format ended before the type letter, as in "%5".
        if (j >= formato.size())
            throw std::invalid_argument(QStringLiteral("Formato \"%1\" inválido").arg(formato).toStdString());
        r += converte(esquerda, largura, precisao, formato.at(j), valor);
        // Leaves i on the type letter; the loop's own increment then steps past it.
        i = j;
    }
    return r;
}

// Copies literal text of a mask or pattern, dropping the quotes around quoted parts.
QString literal(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c != QLatin1Char('"') && c != QLatin1Char('\''))
            r += c;
    return r;
}

bool marcador(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Splits the section into text, digit mask and text. "R$ #,##0.00" with 1234.5 gives the prefix
// "R$ ", the digits 1234.50, then 1.234 and finally R$ 1.234,50. With comSinal a negative value
// gets its sign before the prefix: -R$ 1.234,50.
QString formataSecao(const QString& secao, double valor, bool comSinal)
{
    int inicio = -1, fim = -1;
    for (int i = 0; i < secao.size(); ++i) {
        const QChar c = secao.at(i);
        if (inicio < 0 && (marcador(c) || c == QLatin1Char('.') || c == QLatin1Char(',')))
            inicio = i;
        if (marcador(c))
            fim = i;
    }
    if (fim < 0)  // no digit at all: the section is plain text
        return literal(secao);
    const QString prefixo = literal(secao.left(inicio));
    const QString sufixo = literal(secao.mid(fim + 1));
    const QString corpo = secao.mid(inicio, fim - inicio + 1);
    const int pontoMascara = corpo.indexOf(QLatin1Char('.'));
    QString parteInteira = pontoMascara < 0 ? corpo : corpo.left(pontoMascara);
    const QString parteFracao = pontoMascara < 0 ? QString() : corpo.mid(pontoMascara + 1);
    const bool milhares = parteInteira.contains(QLatin1Char(','));
    parteInteira.remove(QLatin1Char(','));
    const int primeiroZero = parteInteira.indexOf(QLatin1Char('0'));
    // Counts the positions from the first '0' to the end of the integer part: "#,##0" needs one
    // digit, "0000" needs four.
    const int minimoInteiro = primeiroZero < 0 ? 0 : int(parteInteira.size()) - primeiroZero;
    int maximoDecimais = 0, minimoDecimais = 0;
    for (QChar c : parteFracao) {
        if (!marcador(c))
            continue;
        ++maximoDecimais;
        // The last '0' sets the decimals that stay even when zero. "0.0#" has a maximum of 2 and a
        // minimum of 1, so 1.5 shows 1,5 and 1.25 shows 1,25.
        if (c == QLatin1Char('0'))
            minimoDecimais = maximoDecimais;
    }

    const QString numero = fixo(valor, maximoDecimais);
    const int p = numero.indexOf(QLatin1Char('.'));
    QString inteiro = p < 0 ? numero : numero.left(p);
    QString fracao = p < 0 ? QString() : numero.mid(p + 1);
    while (fracao.size() > minimoDecimais && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    // A lone zero is shown only if the mask asks for it: "#.##" with 0.5 gives ",5", while "0.##"
    // gets its zero back in the next step.
    if (inteiro == QLatin1String("0"))
        inteiro.clear();
    // Must come before the grouping, so that filled zeros are grouped too: "0,000" with 12 gives
    // 0.012.
    if (inteiro.size() < minimoInteiro)
        inteiro.prepend(QString(minimoInteiro - inteiro.size(), QLatin1Char('0')));
    if (milhares)
        inteiro = agrupa(inteiro);
    QString r = inteiro;
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    // Judged on the rounded digits, so -0.001 under "0.00" shows 0,00 without a sign.
    const bool negativo = comSinal && valor < 0 && !soZeros(numero);
    return (negativo ? QStringLiteral("-") : QString()) + prefixo + r + sufixo;
}

int contaIguais(const QString& s, int i)
{
    int n = 1;
    while (i + n < s.size() && s.at(i + n).toLower() == s.at(i).toLower())
        ++n;
    return n;
}

}  // namespace

QString formata(const QString& formato, const QVariant& valor)
{
    if (formato.contains(QLatin1Char('%')))
        return formataPrintf(formato, valor);
    switch (valor.typeId()) {
    case QMetaType::QDate: return formataDataHora(formato, QDateTime(valor.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: return formataDataHora(formato, valor.toDateTime());
    // formataDataHora needs a full date and time, so a lone time is given a fixed day; a pattern
    // with date letters would show that day.
    case QMetaType::QTime: return formataDataHora(formato, QDateTime(QDate(1899, 12, 30), valor.toTime()));
    default: break;
    }
    // A null shows as blank, not as zero. Formats with '%' have already returned above, so this
    // rule covers masks only.
    if (valor.isNull())
        return {};
    return formataMascara(formato, comoReal(valor));
}

QString formataMascara(const QString& mascara, double valor)
{
    const QStringList secoes = mascara.split(QLatin1Char(';'));
    if (mascara.isEmpty())
        return formataReal(valor);
    // Zero is decided on what the first section would show, not on the value: with "0.00;;zero",
    // 0.001 rounds to 0,00 and takes the third section.
    if (secoes.size() >= 3 && !secoes.at(2).isEmpty()) {
        const QString zero = formataSecao(secoes.at(0), valor, false);
        if (soZeros(zero))
            return formataSecao(secoes.at(2), 0.0, false);
    }
    // The second section must bring its own sign or brackets, since none is added: "0.00;(0.00)"
    // with -5 gives (5,00). If it is empty, the first section is used with a minus.
    if (valor < 0 && secoes.size() >= 2 && !secoes.at(1).isEmpty())
        return formataSecao(secoes.at(1), valor, false);
    return formataSecao(secoes.at(0), valor, true);
}

QString formataNumero(double valor, int decimais, bool milhares)
{
    const QString numero = fixo(valor, decimais);
    const int p = numero.indexOf(QLatin1Char('.'));
    QString inteiro = p < 0 ? numero : numero.left(p);
    if (milhares)
        inteiro = agrupa(inteiro);
    QString r = p < 0 ? inteiro : inteiro + QLatin1Char(',') + numero.mid(p + 1);
    if (valor < 0 && !soZeros(numero))
        r.prepend(QLatin1Char('-'));
    return r;
}

QString formataFixo(Moeda valor, int largura, int casas)
{
    casas = std::clamp(casas, 0, Moeda::Casas);
    // Beyond fifteen digits the printf form rounds the value's binary form: left to it.
    if (qAbs(valor.unidades()) >= 100'000'000'000'000)
        return formata(QStringLiteral("%%1.%2f").arg(largura).arg(casas), valor.comoReal());
    // passo is the number of stored units in one unit of the last decimal shown, and escala splits
    // off the decimals. When two stored decimals are dropped passo is 100, and 12350 units give
    // (12350 + 50) / 100 = 124.
    qint64 passo = 1, escala = 1;
    for (int i = casas; i < Moeda::Casas; ++i)
        passo *= 10;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    // Half away from zero, as the printf form rounds the digits it shows.
    const qint64 m = (qAbs(valor.unidades()) + passo / 2) / passo;
    // At two decimals 124 splits into 1 and 24; for 105 the remainder 5 is filled to 05, so it
    // reads 1,05 and not 1,5.
    QString r = QString::number(m / escala);
    if (casas > 0)
        r += QLatin1Char(',') + QString::number(m % escala).rightJustified(casas, QLatin1Char('0'));
    // An amount that rounds to zero gets no sign. The sign goes in before the padding, so it
    // counts towards largura.
    if (valor.unidades() < 0 && m != 0)
        r.prepend(QLatin1Char('-'));
    return r.rightJustified(largura);
}

// Shows up to 15 significant digits without trailing zeros, so 1234.50 gives 1234,5; very large or
// small values come out with an exponent.
QString formataReal(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formataData(const QDate& data)
{
    return data.isValid() ? data.toString(configuracaoRegional().dataCurta) : QString();
}

// Reads the pattern in runs of equal letters, ignoring case. 'm' is always the month and 'n' the
// minutes, whatever stands next to them. An invalid value gives empty text.
QString formataDataHora(const QString& padrao, const QDateTime& valor)
{
    if (!valor.isValid())
        return {};
    const QDate d = valor.date();
    const QTime t = valor.time();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    auto doisDigitos = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString r;
    for (int i = 0; i < padrao.size();) {
        const QChar c = padrao.at(i).toLower();
        if (padrao.at(i) == QLatin1Char('"') || padrao.at(i) == QLatin1Char('\'')) {
            const int fecha = padrao.indexOf(padrao.at(i), i + 1);
            // A quote left open takes the rest of the pattern as plain text.
            const int ate = fecha < 0 ? int(padrao.size()) : fecha;
            r += padrao.mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        const int n = contaIguais(padrao, i);
        switch (c.unicode()) {
        case 'd': r += n >= 2 ? doisDigitos(d.day()) : QString::number(d.day()); break;
        case 'm':
            if (n >= 4)
                r += br.monthName(d.month());
            else if (n == 3)
                r += br.monthName(d.month(), QLocale::ShortFormat);
            else
                r += n == 2 ? doisDigitos(d.month()) : QString::number(d.month());
            break;
        // Three or more letters give the four-digit year, fewer give its last two digits: 2024
        // shows as 24.
        case 'y': r += n >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) : doisDigitos(d.year() % 100); break;
        case 'h': r += n >= 2 ? doisDigitos(t.hour()) : QString::number(t.hour()); break;
        case 'n': r += n >= 2 ? doisDigitos(t.minute()) : QString::number(t.minute()); break;
        case 's': r += n >= 2 ? doisDigitos(t.second()) : QString::number(t.second()); break;
        default: r += padrao.mid(i, n); break;
        }
        i += n;
    }
    return r;
}

// Day comes first, with slashes or as eight digits in a row. Text in neither form gives an invalid
// date, so callers test isValid().
QDate leData(const QString& texto)
{
    static const QRegularExpression comBarras(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})\\s*$"));
    static const QRegularExpression semBarras(QStringLiteral("^\\s*(\\d{2})(\\d{2})(\\d{4})\\s*$"));
    auto m = comBarras.match(texto);
    if (!m.hasMatch())
        m = semBarras.match(texto);
    if (!m.hasMatch())
        return {};
    int ano = m.captured(3).toInt();
    // Goes by the number of digits typed: 49 means 2049 and 50 means 1950, while 0024 stays the
    // year 24.
    if (m.captured(3).size() == 2)
        ano += ano < 50 ? 2000 : 1900;
    // An impossible day such as 31/02/2024 passes the pattern but makes an invalid QDate, the same
    // outcome as unreadable text.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace zenta

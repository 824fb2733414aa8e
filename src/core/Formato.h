#pragma once
#include "core/Moeda.h"
#include "core/NumeroBrasileiro.h"  // leNumero, with the formats that write numbers
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The one formatting helper for the format strings the system uses, always with Brazilian
// separators (thousands '.', decimal ',') whatever the machine's locale.
namespace zenta {

// A format string with one conversion ("%10.2n", "%6.6d", "%12.4f", "%-20.20s", "Total %9.3n"),
// a picture mask ("##0.00", "###,##0.0000") or, for a date, time or date-time value, a date
// pattern ("dd/mm/yyyy", "hh:nn:ss"). Null values give an empty text for masks and patterns.
// Conversions: %[-][width][.precision] d (precision = minimum digits), f (decimals, default 2),
// n (as f with thousands separators), s (precision = maximum characters), x (hexadecimal).
// Numbers are never cut to the width; halves round away from zero.
QString formata(const QString& formato, const QVariant& valor);

// Picture masks: '0' a digit always shown, '#' a digit shown when significant, '.' the decimal
// point (shown as ','), ',' anywhere in the integer part turns on thousands grouping ('.').
// Up to three sections "positive;negative;zero"; other characters are copied.
QString formataMascara(const QString& mascara, double valor);

// Fixed decimals with Brazilian separators: formataNumero(1234.5, 2, true) = "1.234,50".
QString formataNumero(double valor, int decimais, bool milhares = false);
// "%W.Cf" (C up to 4) of a money value from its own digits: the same text as formata() gives for
// its value, much faster (cards and reports of thousands of lines).
QString formataFixo(Moeda valor, int largura, int casas);
// Shortest form with a decimal comma: 1234.5 -> "1234,5".
QString formataReal(double valor);

QString formataData(const QDate& data);  // "dd/mm/yyyy"; empty when invalid
// Date patterns with the system's letters: d dd m mm yy yyyy, h hh, n nn (minutes), s ss.
QString formataDataHora(const QString& padrao, const QDateTime& valor);

// "dd/mm/yyyy" (also d/m/yyyy and two-digit years, taken as 20yy below 50, else 19yy);
// an invalid QDate when the text is no date.
QDate leData(const QString& texto);

}  // namespace zenta

#pragma once
#include <QChar>
#include <QString>

namespace zenta {

// Small stateless checks used across the system. They warn through the dialog service and never
// throw.

// The text read as "dd/mm/yyyy" (one or two digits for day and month). When it is not a date an
// error box "Data Invalida:" + the text is shown.
bool ValidaData(const QString& data);

// Check digits of a CNPJ (14 digits) and of a CPF (11 digits). A non-digit among the leading
// twelve (nine) characters fails silently; any other mismatch, punctuation included, shows the
// titled box when avisar is set.
bool DigitoCGC(const QString& cgc, bool avisar);
bool DigitoCPF(const QString& cpf, bool avisar);

// The value to 1..6 decimals (any other count rounds to an integer): first to four digits beyond
// the last one kept, ties to even, then half up at the first dropped digit. Negative values round
// as their magnitude does, so Arredonda(d, -x) == -Arredonda(d, x).
double Arredonda(int decimais, double valor);

// The text without any occurrence of the character.
QString RetiraCaractere(const QString& texto, QChar caractere);

// Position from 1 of the first occurrence of procurado in texto; 0 when absent, and also when
// procurado is not shorter than texto.
int PosicaoTexto(const QString& texto, const QString& procurado);

}  // namespace zenta

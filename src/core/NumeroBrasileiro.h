#pragma once
#include <QString>

#include <optional>

namespace zenta {

// The one reading of numbers typed the Brazilian way, shared by fields, formats and money:
// "1.234,56", "-12,5", "1234", ",5". A dot only groups thousands (one to three digits first, then
// groups of exactly three), so "12.5" is no number: 125 to a Brazilian eye, 12.5 to a machine's,
// and which one was meant cannot be told.
struct NumeroBrasileiro {
    bool negativo = false;
    QString inteiros;  // digits only
    QString decimais;  // digits only
};
std::optional<NumeroBrasileiro> analisaNumeroBrasileiro(const QString& texto);

// The number as a double; ok false (and 0) when the text is no number.
double leNumero(const QString& texto, bool* ok = nullptr);

}  // namespace zenta

#pragma once
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace zenta {

// A money amount in fixed point with four decimals (an integer count of 1/10 000).
// Sums and differences are exact; products and quotients are taken to the nearest 1/10 000 with
// ties to even. A result that does not fit throws ErroMoeda instead of wrapping.
class Moeda {
public:
    static constexpr qint64 Escala = 10000;
    static constexpr int Casas = 4;

    constexpr Moeda() = default;

    // Straight from a count of 1/10 000.
    static constexpr Moeda deUnidades(qint64 unidades) { return Moeda(unidades); }
    static Moeda deInteiro(qint64 valor);
    // The decimal the double shows (its shortest exact text, the number it was written from),
    // taken to the nearest 1/10 000, ties to even. NaN and infinities throw.
    static Moeda deReal(double valor);
    // Brazilian writing: "1.234,5678", "-0,5", "12". Dots group thousands in threes; more than
    // four decimals are rounded ties to even. Empty when the text is not a number.
    static std::optional<Moeda> deTexto(const QString& texto);

    constexpr qint64 unidades() const { return u_; }
    double comoReal() const;
    // Rounded ties to even to 0..4 decimals, with Brazilian separators: "-1.234,56".
    QString comoTexto(int casas = 2) const;
    // The money type's own rounding: 0..4 decimals, ties to even.
    Moeda arredondada(int casas) const;
    constexpr bool zero() const { return u_ == 0; }

    Moeda operator-() const;
    Moeda& operator+=(Moeda outra);
    Moeda& operator-=(Moeda outra);
    Moeda& operator*=(Moeda outra);
    Moeda& operator/=(Moeda outra);

    friend Moeda operator+(Moeda a, Moeda b) { return a += b; }
    friend Moeda operator-(Moeda a, Moeda b) { return a -= b; }
    friend Moeda operator*(Moeda a, Moeda b) { return a *= b; }
    friend Moeda operator/(Moeda a, Moeda b) { return a /= b; }
    // By a count (quantities of whole units): the product is exact, the quotient rounded.
    friend Moeda operator*(Moeda a, qint64 n);
    friend Moeda operator/(Moeda a, qint64 n);

    friend constexpr bool operator==(const Moeda&, const Moeda&) = default;
    friend constexpr std::strong_ordering operator<=>(const Moeda&, const Moeda&) = default;

private:
    constexpr explicit Moeda(qint64 u) : u_(u) {}
    qint64 u_ = 0;
};

}  // namespace zenta

/*
 * Does money arithmetic on an int64 count of 1/10 000, throwing ErroMoeda whenever a result would
 * not fit. Texts and doubles are both reduced to a digit string with a decimal exponent and meet
 * in unidadesDeDecimal, which rounds them once. Products, quotients and shorter decimals go
 * through divideParaPar in 128 bits, and cabe brings the result back to 64. The compound operators
 * assign u_ only after the check, so a throw leaves the amount as it was.
 */
#include "core/Moeda.h"

#include "core/ErroMoeda.h"
#include "core/NumeroBrasileiro.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace zenta {

namespace {

using Largo = __int128;
using LargoSemSinal = unsigned __int128;

constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();
constexpr qint64 kMinimo = std::numeric_limits<qint64>::min();

[[noreturn]] void estouro()
{
    throw ErroMoeda(QStringLiteral("Valor fora da faixa do tipo monetário"));
}

qint64 cabe(Largo v)
{
    if (v > kMaximo || v < kMinimo)
        estouro();
    return qint64(v);
}

// n / d to the nearest integer, ties to even.
qint64 divideParaPar(Largo n, Largo d)
{
    if (d == 0)
        throw ErroMoeda(QStringLiteral("Divisão por zero"));
    // With the sign moved to the dividend, the comparisons below can take d as positive.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // C++ division truncates toward zero, so r carries the sign of n and q must be pushed away
    // from zero to round up.
    Largo q = n / d;
    const Largo r = n % d;
    const Largo dobro = 2 * (r < 0 ? -r : r);
    // 25 / 10 has q = 2 and dobro = 10 = d, so the even 2 stays; 35 / 10 has the odd q = 3 and
    // becomes 4. The step takes its sign from n because q may be 0, as in -7 / 10, which gives -1.
    if (dobro > d || (dobro == d && (q & 1) != 0))
        q += n < 0 ? -1 : 1;
    return cabe(q);
}

qint64 potencia10(int e)
{
    qint64 p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

// The number digitos × 10^expoente (digitos only '0'..'9') in 1/10 000, ties to even.
qint64 unidadesDeDecimal(bool negativo, std::string_view digitos, int expoente)
{
    const auto primeiro = digitos.find_first_not_of('0');
    // Empty text and all zeros end here, so "-0" is plain zero.
    if (primeiro == std::string_view::npos)
        return 0;
    digitos.remove_prefix(primeiro);
    const int n = int(digitos.size());
    // Digits the count of units has before rounding; beyond 19 no int64 can hold it.
    const long inteiros = long(n) + expoente + Moeda::Casas;
    if (inteiros > 19)
        estouro();
    LargoSemSinal q = 0;
    // For 123.45 the digits are "12345" with exponent -2, so inteiros = 5 - 2 + 4 = 7: five digits
    // are read and two zeros added, giving 1234500 units.
    for (long k = 0; k < std::min<long>(n, inteiros); ++k)
        q = q * 10 + LargoSemSinal(digitos[size_t(k)] - '0');
    for (long k = n; k < inteiros; ++k)
        q *= 10;
    // inteiros < 0 means the value is below a tenth of a unit: it rounds to zero.
    if (inteiros >= 0 && inteiros < n) {
        // The first dropped digit decides, and a lone '5' is a tie: 0.00015 leaves q = 1 with '5'
        // dropped and goes to 2, while 0.00005 leaves q = 0 and stays 0.
        const char caido = digitos[size_t(inteiros)];
        const bool resto = digitos.find_first_not_of('0', size_t(inteiros) + 1) != std::string_view::npos;
        if (caido > '5' || (caido == '5' && (resto || (q & 1) != 0)))
            ++q;
    }
    // The negative side of int64 reaches one unit further than the positive one.
    const LargoSemSinal limite = negativo ? LargoSemSinal(kMaximo) + 1 : LargoSemSinal(kMaximo);
    if (q > limite)
        estouro();
    return negativo ? qint64(-Largo(q)) : qint64(q);
}

}  // namespace

Moeda Moeda::deInteiro(qint64 valor)
{
    return Moeda(cabe(Largo(valor) * Escala));
}

Moeda Moeda::deReal(double valor)
{
    if (!std::isfinite(valor))
        throw ErroMoeda(QStringLiteral("Valor inválido para o tipo monetário"));
    // Shortest text that reads back as the same double: "-1.2345e-05", "123.45", "1e+22".
    char texto[64];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    std::string_view s(texto, size_t(fim - texto));
    const bool negativo = !s.empty() && s.front() == '-';
    if (negativo)
        s.remove_prefix(1);
    int expoente = 0;
    if (const auto e = s.find('e'); e != std::string_view::npos) {
        // from_chars accepts no leading '+', so it is stepped over.
        std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), expoente);
        s = s.substr(0, e);
    }
    std::string digitos;
    if (const auto ponto = s.find('.'); ponto != std::string_view::npos) {
        digitos.append(s.substr(0, ponto)).append(s.substr(ponto + 1));
        // Each digit after the point lowers the exponent: "1.2345e-05" becomes "12345" with
        // exponent -9.
        expoente -= int(s.size() - ponto - 1);
    } else {
        digitos.append(s);
    }
    return Moeda(unidadesDeDecimal(negativo, digitos, expoente));
}

std::optional<Moeda> Moeda::deTexto(const QString& texto)
{
    const auto n = analisaNumeroBrasileiro(texto);
    if (!n)
        return std::nullopt;
    const std::string digitos = (n->inteiros + n->decimais).toStdString();
    return Moeda(unidadesDeDecimal(n->negativo, digitos, -int(n->decimais.size())));
}

double Moeda::comoReal() const
{
    return double(u_) / double(Escala);
}

Moeda Moeda::arredondada(int casas) const
{
    casas = std::clamp(casas, 0, Casas);
    const qint64 passo = potencia10(Casas - casas);
    // 1.2350 to two decimals: 12350 / 100 ties at 123.5, goes to the even 124 and returns as 12400
    // units. Near the int64 limit the multiplication can overflow, hence cabe.
    return Moeda(cabe(Largo(divideParaPar(u_, passo)) * passo));
}

QString Moeda::comoTexto(int casas) const
{
    casas = std::clamp(casas, 0, Casas);
    const qint64 passo = potencia10(Casas - casas);
    // Rounded count of the last decimal shown; 128 bits hold the magnitude of any int64.
    const Largo passos = divideParaPar(u_, passo);
    const LargoSemSinal modulo = LargoSemSinal(passos < 0 ? -passos : passos);
    const LargoSemSinal divisor = LargoSemSinal(potencia10(casas));
    LargoSemSinal inteiro = modulo / divisor;
    const LargoSemSinal fracao = modulo % divisor;

    QString parteInteira;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0)
            parteInteira.prepend(QLatin1Char('.'));
        parteInteira.prepend(QLatin1Char(char('0' + int(inteiro % 10))));
        inteiro /= 10;
        ++n;
    } while (inteiro > 0);

    // The sign comes from the rounded count, so -0.0040 at two decimals shows "0,00" without a
    // minus.
    QString r = passos < 0 ? QStringLiteral("-") + parteInteira : parteInteira;
    if (casas > 0)
        r += QLatin1Char(',') + QString::number(qint64(fracao)).rightJustified(casas, QLatin1Char('0'));
    return r;
}

Moeda Moeda::operator-() const
{
    return Moeda(cabe(-Largo(u_)));
}

Moeda& Moeda::operator+=(Moeda outra)
{
    qint64 soma;
    if (__builtin_add_overflow(u_, outra.u_, &soma))
        estouro();
    u_ = soma;
    return *this;
}

Moeda& Moeda::operator-=(Moeda outra)
{
    qint64 diferenca;
    if (__builtin_sub_overflow(u_, outra.u_, &diferenca))
        estouro();
    u_ = diferenca;
    return *this;
}

Moeda& Moeda::operator*=(Moeda outra)
{
    u_ = divideParaPar(Largo(u_) * outra.u_, Escala);
    return *this;
}

Moeda& Moeda::operator/=(Moeda outra)
{
    // Scaling the dividend first keeps four decimals: 1 / 3 is 100000000 / 30000 = 3333 units.
    u_ = divideParaPar(Largo(u_) * Escala, outra.u_);
    return *this;
}

Moeda operator*(Moeda a, qint64 n)
{
    return Moeda(cabe(Largo(a.u_) * n));
}

Moeda operator/(Moeda a, qint64 n)
{
    return Moeda(divideParaPar(a.u_, n));
}

}  // namespace zenta

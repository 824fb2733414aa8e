#include "services/Validacao.h"

#include "core/Dialogos.h"

#include <QDate>

#include <array>
#include <cmath>

namespace zenta {

namespace {

// One check digit: weighted sum mod 11, 0 when 11 - r would be 10 or 11.
int digitoVerificador(const int* digitos, const int* pesos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += digitos[i] * pesos[i];
    const int r = 11 - soma % 11;
    return r > 9 ? 0 : r;
}

// The leading digits of the text; false when a character is missing or not a digit.
template <size_t N>
bool leDigitos(const QString& texto, std::array<int, N>& digitos)
{
    if (texto.size() < qsizetype(N))
        return false;
    for (size_t i = 0; i < N; ++i) {
        const QChar c = texto[qsizetype(i)];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digitos[i] = c.unicode() - '0';
    }
    return true;
}

template <size_t N>
bool confereDigitos(const QString& texto, const std::array<int, N + 1>& pesos, bool avisar, const QString& mensagem)
{
    std::array<int, N + 1> d{};
    std::array<int, N> base;
    if (!leDigitos(texto, base))
        return false;
    std::copy(base.begin(), base.end(), d.begin());
    d[N] = digitoVerificador(d.data(), pesos.data() + 1, int(N));
    const int segundo = digitoVerificador(d.data(), pesos.data(), int(N) + 1);

    QString esperado = texto.left(qsizetype(N));
    esperado += QLatin1Char(char('0' + d[N]));
    esperado += QLatin1Char(char('0' + segundo));
    if (texto == esperado)
        return true;
    if (avisar)
        dialogos().erroTitulado(QStringLiteral("Atenção"), mensagem);
    return false;
}

}  // namespace

bool ValidaData(const QString& data)
{
    if (QDate::fromString(data.trimmed(), QStringLiteral("d/M/yyyy")).isValid())
        return true;
    dialogos().erroTitulado({}, QStringLiteral("Data Invalida:") + data);
    return false;
}

bool DigitoCPF(const QString& cpf, bool avisar)
{
    // The second digit's weights; the first digit uses them without the leading one.
    static constexpr std::array<int, 10> pesos{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return confereDigitos<9>(cpf, pesos, avisar, QStringLiteral("CPF Invalido"));
}

bool DigitoCGC(const QString& cgc, bool avisar)
{
    static constexpr std::array<int, 13> pesos{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return confereDigitos<12>(cgc, pesos, avisar, QStringLiteral("C.G.C. Invalido"));
}

double Arredonda(int decimais, double valor)
{
    static constexpr long double escalas[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L, 100000.0L, 1000000.0L};
    const long double p = decimais >= 1 && decimais <= 6 ? escalas[decimais] : 1.0L;
    const bool negativo = valor < 0;
    // Four digits beyond the last kept one, in extended precision, ties to even (the default
    // rounding mode): 2.344999995 becomes 2.3450 here and then rounds up.
    const long double q = std::nearbyint(std::fabs(static_cast<long double>(valor)) * p * 10000.0L);
    if (!(q < 9223372036854775808.0L))
        return valor;  // NaN, infinities, or beyond any decimal the double still holds
    const qint64 inteiro = qint64(q);
    qint64 k = inteiro / 10000;
    if ((inteiro - k * 10000) / 1000 >= 5)
        ++k;
    if (k == 0)
        return 0.0;
    const double r = double(k) / double(p);
    return negativo ? -r : r;
}

QString RetiraCaractere(const QString& texto, QChar caractere)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c != caractere)
            r += c;
    return r;
}

int PosicaoTexto(const QString& texto, const QString& procurado)
{
    const qsizetype n = procurado.size();
    if (n >= texto.size())
        return 0;
    for (qsizetype i = 0; i + n <= texto.size(); ++i)
        if (QStringView(texto).mid(i, n) == procurado)
            return int(i + 1);
    return 0;
}

}  // namespace zenta

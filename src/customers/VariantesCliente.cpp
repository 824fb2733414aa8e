/*
 * Turns the installation number and the customer's data into plain results: column values for a
 * new row, a list of check steps, or a parsed number. Nothing here shows a message, asks for a
 * password or writes a row; that is left to the caller. Only banco041 reads the database, and its
 * result is what valoresIniciais expects as the bank, so it has to be looked up first.
 */
#include "customers/VariantesCliente.h"

#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"

#include <algorithm>
#include <initializer_list>

namespace zenta::clientes {

namespace {


bool vazio(const QString& t)
{
    return t.trimmed().isEmpty();
}

}  // namespace

QList<QPair<QString, QVariant>> valoresIniciais(int modelo, std::optional<qint64> banco)
{
    QList<QPair<QString, QVariant>> r;
    if (instalacaoEntre(modelo, {46, 51}))
        r.append({QStringLiteral("Cod_Pais"), QStringLiteral("1058")});
    if (instalacaoEntre(modelo, {51, 73, 83, 221}))
        r.append({QStringLiteral("Estado"), QStringLiteral("RS")});
    if (modelo == 95)
        r.append({QStringLiteral("VlrMinPed"), 1.0});
    // The same installations as in banco041, so the two lists must change together. Without a bank
    // the column is left out instead of being set to null or 0.
    if (instalacaoEntre(modelo, {102, 147, 180, 188, 280}) && banco)
        r.append({QStringLiteral("Cod_Banco"), *banco});
    return r;
}

std::optional<qint64> banco041(Conexao& c, int filial, int modelo)
{
    if (!instalacaoEntre(modelo, {102, 147, 180, 188, 280}))
        return std::nullopt;
    const QVariant v = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [COD_BANCO] FROM {BANCO} WHERE [FILIAL] = ? "
                                                                    "AND [NUMERO] = ?")),
                                    {filial, QStringLiteral("041")});
    // A null QVariant would convert to 0, which could pass for a bank code.
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QList<PassoVerificacao> verificacoesDaInstalacao(int modelo, const DadosGravacao& d)
{
    using T = PassoVerificacao::Tipo;
    QList<PassoVerificacao> r;
    // Appends a stopping step only when its condition holds. Later checks are still evaluated, so
    // the list can hold several stops in running order.
    const auto parada = [&r](bool condicao, const char* texto) {
        if (condicao)
            r.append({T::Parada, QString::fromUtf8(texto)});
    };
    if (modelo == 51 && d.modo == QLatin1Char('I')) {
        parada(d.limiteCredito > 1000.0, "Limite de crédito não pode ser maior que R$ 1.000,00");
        r.append({T::Senha41, {}});
    }
    if (instalacaoEntre(modelo, {73, 83, 221})) {
        if (vazio(d.inscEst))
            r.append({T::Aviso, QStringLiteral("Inscrição Estadual em branco!")});
        if (d.codRegiao == 0)
            r.append({T::Aviso, QStringLiteral("Região em branco!")});
    }
    if (instalacaoEntre(modelo, {51, 167})) {
        parada(vazio(d.estado), "UF em branco!");
        parada(vazio(d.nome), "Nome em branco!");
    }
    if (instalacaoEntre(modelo, {8, 128})) {
        parada(vazio(d.cgc), "CNPJ em branco!");
        parada(vazio(d.inscEst), "Inscrição Estadual em branco!");
    }
    if (modelo == 82) {
        parada(vazio(d.cgc), "CPF/CNPJ em branco!");
        parada(vazio(d.cep), "CEP em branco!");
    }
    // Codes from 940000 to 949999 are exempt from these four checks.
    if (modelo == 163 && !(d.codigo > 939999 && d.codigo < 950000)) {
        parada(vazio(d.cgc), "CPF/CNPJ em branco!");
        parada(vazio(d.cep), "CEP em branco!");
        parada(vazio(d.fone1), "Fone1 em branco!");
        parada(vazio(d.fone2), "Fone2 em branco!");
    }
    return r;
}

std::optional<AvisoNumero> confereNumeroEndereco(const QString& rua, const QString& numero)
{
    QString texto = numero;
    // Blanks inside count for nothing: "1 2 0" is read as 120, while "12A" fails the conversion
    // and gives the error.
    texto.remove(QLatin1Char(' '));
    bool ok = true;
    const qint64 n = texto.isEmpty() ? 0 : texto.toLongLong(&ok);
    if (!ok)
        return AvisoNumero{QStringLiteral("Numero invalido : %1\r\r'%2' não é um valor inteiro válido").arg(numero, texto),
                           true, true};
    if (n == 0 && !vazio(rua))
        return AvisoNumero{QStringLiteral("Falta o numero no endereco ") + rua, false, false};
    return std::nullopt;
}

CodigoDigitado leCodigoDigitado(const QString& texto)
{
    CodigoDigitado r;
    const QString t = texto.trimmed();
    // The length is taken after trimming, so " 123456 " is still a code and "1234567" opens the
    // ranges.
    if (t.isEmpty() || t.size() > 6) {
        r.abreFaixas = true;
        return r;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok && n != 0)
        r.codigo = n;
    return r;
}

}  // namespace zenta::clientes

#include "customers/ConferenciaCgc.h"

#include "core/Dialogos.h"
#include "customers/FaixasCodigo.h"
#include "services/Validacao.h"

namespace zenta::clientes {

ConferenciaCgc confereCgc(Conexao& c, const CgcDoRegistro& r, const QString& texto)
{
    ConferenciaCgc resultado;
    if (r.nomeFilial.left(8).toUpper() == QLatin1String("DOLMIRAS") && r.codigo > 939999 && r.codigo < 950000)
        return resultado;
    if (r.modelo == 123)
        return resultado;
    const QString cgc = texto.trimmed();
    if (cgc.isEmpty())
        return resultado;
    // The digit routines stay silent on a text they cannot read ("529.982.247-25", "12345"); an
    // invalid number must not pass unnoticed, so every failure says so.
    const bool cpf = cgc.size() <= 11;
    const bool valido = cpf ? DigitoCPF(cgc, false) : DigitoCGC(cgc, false);
    if (!valido) {
        dialogos().erroTitulado(QStringLiteral("Atenção"), cpf ? QStringLiteral("CPF Invalido") : QStringLiteral("C.G.C. Invalido"));
        resultado.avisou = true;
    }
    if (cgc == QLatin1String("57302846100279"))
        return resultado;
    if (const auto outro = cgcRepetido(c, r.filial, r.tipo, cgc, r.codigo)) {
        dialogos().mostra(QStringLiteral("CNPJ ja cadastrado no cliente: %1").arg(*outro));
        resultado.avisou = true;
        resultado.voltaAoCampo = true;
    }
    return resultado;
}

}  // namespace zenta::clientes

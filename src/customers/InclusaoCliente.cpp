/*
 * Turns the typed text into a free code with its kind, and takes that back when the include is
 * cancelled. LIMITCOD is written only after every check has passed, so a refused code leaves the
 * last codes as they were. The CodigoNovo returned by codigoParaIncluir is what cancelaInclusao
 * needs to find the rows and the range to restore.
 */
#include "customers/InclusaoCliente.h"

#include "core/Dialogos.h"
#include "customers/VariantesCliente.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

namespace zenta::clientes {

std::optional<CodigoNovo> codigoParaIncluir(Conexao& c, Tabela& limitcod, int filial, const QString& texto,
                                            const std::function<QString(const QList<Faixa>&)>& escolheNaFaixa,
                                            const std::function<bool(int operacao)>& pedeSenha)
{
    // The ranges as they are now: another workstation may have given codes meanwhile.
    if (limitcod.ativo())
        limitcod.atualiza();
    QList<Faixa> faixas = leFaixas(limitcod, filial);
    QString digitado = texto;
    CodigoDigitado lido = leCodigoDigitado(digitado);
    if (lido.abreFaixas) {
        digitado = escolheNaFaixa(faixas);
        if (digitado.trimmed().isEmpty())
            return std::nullopt;
        // The dialog's answer goes through the same reader as typed text, so an unreadable one
        // gets the same message; a blank one has already ended the include silently.
        lido = leCodigoDigitado(digitado);
    }
    if (!lido.codigo) {
        dialogos().erro(CodigoInvalido);
        return std::nullopt;
    }
    const qint64 codigo = *lido.codigo;
    // The password is asked only from 950000 up: 949999 goes on without it. A refusal stops here
    // with no message of this function's own.
    if (codigo >= 950000 && !pedeSenha(131))
        return std::nullopt;
    // The code is looked up in this branch only; the same code in another branch doesn't stop the
    // include.
    const bool existe = !c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT 1 FROM {CLIFOR} WHERE [Filial] = ? AND "
                                                                      "[Cod_Clifor] = ?")),
                                      {filial, codigo})
                             .isNull();
    if (existe) {
        dialogos().informacao(QStringLiteral("Codigo ja existe"));
        return std::nullopt;
    }
    const std::optional<int> tipo = tipoDoCodigo(faixas, codigo);
    if (!tipo) {
        dialogos().informacao(ForaDosIntervalos);
        return std::nullopt;
    }
    // Registered before the customer is saved, so an include abandoned later has to go through
    // cancelaInclusao to give the code back.
    registraUltimoCodigo(limitcod, codigo);
    return CodigoNovo{codigo, *tipo};
}

void cancelaInclusao(Conexao& c, Tabela& limitcod, int filial, const CodigoNovo& novo)
{
    c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {CLIFOR2} WHERE [Filial] = ? AND [Cod_Clifor] = ?")),
              {filial, novo.codigo});
    // The pages write children, contacts and salesmen at once: the code goes back without them.
    for (const auto& [tabela, cliente] : {std::pair{"FILHOS", "Cod_Clifor"}, std::pair{"CTTCLIFO", "Cod_CliFor"},
                                          std::pair{"CLPRVEND", "Cod_Clifor"}})
        c.executa(sqlComTabelas(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ? AND [%2] = ?")
                                       .arg(QLatin1String(tabela), QLatin1String(cliente))),
                  {filial, novo.codigo});
    // Rereads the table so that devolveCodigo compares with the current last code, which another
    // workstation may have raised since the include began.
    if (limitcod.ativo())
        limitcod.atualiza();
    leFaixas(limitcod, filial);  // on the branch's row
    devolveCodigo(limitcod, novo.tipo, novo.codigo);
}

}  // namespace zenta::clientes

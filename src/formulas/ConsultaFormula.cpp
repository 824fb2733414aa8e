/*
 * Builds the text and the parameters of the formula query without running it. A fixed part joins
 * formula, customer and product, and each filter in use adds one condition together with its
 * value, so text and list stay in step.
 */
#include "formulas/ConsultaFormula.h"

namespace zenta::consultaFormula {

Montada monta(int filial, const Filtros& f)
{
    Montada m;
    // The joins are inner ones: a formula whose customer or product row is missing does not
    // appear. BETWEEN includes both dates.
    m.sql = QStringLiteral(
        "SELECT F.Formula, F.Cod_Reduz, F.Cor, F.Cod_Clifor, C.Fantasia, E.Nome1, F.DataCad "
        "FROM \"FORMULA.DB\" F, \"CLIFOR.DB\" C, \"ESTPROMA.DB\" E WHERE F.Filial = :Filial "
        "AND F.DataCad BETWEEN :DataIni AND :DataFim AND C.Filial = F.Filial AND C.Cod_Clifor = F.Cod_Clifor "
        "AND E.Filial = F.Filial AND E.Cod_Reduz = F.Cod_Reduz");
    const auto condicao = [&m](const char* texto, const char* nome, const QVariant& valor) {
        m.sql += QLatin1String(texto);
        m.parametros.append({QLatin1String(nome), valor});
    };
    // Assigns the whole list, so it must come before the first call of condicao, whose parameters
    // it would otherwise wipe out.
    m.parametros = {{QStringLiteral("Filial"), filial}, {QStringLiteral("DataIni"), f.de}, {QStringLiteral("DataFim"), f.ate}};
    if (f.produto)
        condicao(" AND F.Cod_Reduz = :Produto", "Produto", *f.produto);
    // When both are set, companias wins and the chosen customer is ignored.
    if (f.companias)
        // A prefix test that no wildcard in a trade name can widen.
        condicao(" AND Substring(C.Fantasia FROM 1 FOR 1) = :Compania", "Compania", QStringLiteral("*"));
    else if (f.cliente)
        condicao(" AND F.Cod_Clifor = :Cliente", "Cliente", *f.cliente);
    if (!f.cor.isEmpty())
        condicao(" AND F.Cor = :Cor", "Cor", f.cor);
    if (!f.formula.isEmpty())
        condicao(" AND F.Formula = :Formula", "Formula", f.formula);
    if (f.origem)
        // The column keeps ten characters: "REPRESENTANTE" is stored as "REPRESENTA".
        condicao(" AND F.Origem = :Origem", "Origem",
                 *f.origem == Origem::Cliente ? QStringLiteral("CLIENTE") : QStringLiteral("REPRESENTA"));
    if (f.matizador)
        condicao(" AND F.CodMatizador = :Matizador", "Matizador", *f.matizador);
    m.sql += QStringLiteral(" ORDER BY F.Formula");
    return m;
}

}  // namespace zenta::consultaFormula

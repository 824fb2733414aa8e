#pragma once
#include "customers/FaixasCodigo.h"

#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;
class Tabela;

namespace clientes {

// The code of a new customer, from the text typed at "Incluir Novo": an empty or too long text
// asks the code-range dialog (`escolheNaFaixa` gives its "PRÓXIMO"); then the checks in order, each
// message through the dialog service: "Codigo invalido", operation 131 for codes from 950000,
// "Codigo ja existe", "Codigo Fora Dos Intervalos Autorizado". The code accepted is registered as
// its ranges' last. Nothing when the include stops.
struct CodigoNovo {
    qint64 codigo = 0;
    int tipo = 0;
};
std::optional<CodigoNovo> codigoParaIncluir(Conexao& c, Tabela& limitcod, int filial, const QString& texto,
                                            const std::function<QString(const QList<Faixa>&)>& escolheNaFaixa,
                                            const std::function<bool(int operacao)>& pedeSenha);

// A cancelled include: the personal-data row it created goes with the children, contacts and
// salesmen per group its pages wrote, and the code is given back to its kind when it is still the
// last one.
void cancelaInclusao(Conexao& c, Tabela& limitcod, int filial, const CodigoNovo& novo);

}  // namespace clientes
}  // namespace zenta

#pragma once
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zenta {

class ConjuntoDados;
class Conexao;
class Tabela;

// Rules of the formula support registries (factors, currencies, daily values, packaging,
// parameters) that do not depend on their windows.
namespace registrosFormula {

// The currencies are browsed by name; codes are looked up on the primary index.
inline const QString IndiceNomeMoeda = QStringLiteral("NOME DA MOEDA");

// A code as typed in an input box: a whole number a small-integer code field can hold.
std::optional<int> leCodigoPequeno(const QString& texto);

// Puts PCPCFG on the row of the branch, appending and saving that row first when the branch has
// none. True when the row was created.
bool posicionaParametrosFilial(Tabela& pcpcfg, int filial);

// Puts the current PCPCFG row into edit (retrying while another user holds it). An empty table
// gets the row of the given branch first, since there is nothing else to edit.
bool editaParametrosAtuais(Tabela& pcpcfg, int filialSeVazia);

// The last code of a dataset walked in code order, plus one (1 when it is empty).
int proximoCodigo(ConjuntoDados& dados, const QString& campoCodigo);

enum class InclusaoMoeda { Desistiu, Invalido, Existente, Falhou, Incluida };

// Incluir of the currencies: the code typed (an empty answer is the input box cancelled) is
// refused with "Codigo invalido" or "Codigo ja existe"; a new one is posted at once with only its
// code and left in edit. The table is back in name order whatever happened.
InclusaoMoeda incluiMoeda(Tabela& moedas, const QString& textoCodigo);

// Posts a daily value. A second value for the same currency and day is refused with
// "Data ja existe", any other failure with the store's message; in both cases the row is
// cancelled. True when it was posted.
bool gravaValorDiario(Tabela& valores);

// Runs an action of a window; a failure of the store is shown in an error box. True when it ran.
bool executaAcao(const std::function<void()>& acao);

// Alterar of a window: puts the current row into edit, a failure of the store shown as by
// executaAcao. True when the row is in edit.
bool alteraRegistro(Tabela& tabela);

// A window's table let go on close: what was typed is dropped, a failure of the store shown as by
// executaAcao.
void descartaEFecha(Tabela& tabela);

// Deletes every row of a table whose leading primary-key fields hold these values. Row by row, so a
// row another workstation holds raises and the caller's unit of work is undone whole.
void excluiLinhasDaChave(Conexao& conexao, const QString& tabela, const QVariantList& inicioChave);

}  // namespace registrosFormula
}  // namespace zenta

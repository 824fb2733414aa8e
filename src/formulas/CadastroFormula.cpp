/*
 * Carries a formula from its creation to its saving or removal, working on table objects that the
 * caller has already opened and positioned. Creation takes a number from the branch counter and
 * leaves the new row in edit; the caller then either saves it with gravaFormula or gives it up
 * with cancelaNovaFormula. Removals and the final save run inside a transaction, so the formula,
 * its items and its classification row change together. The remaining functions only query the
 * items or check values before a save.
 */
#include "formulas/CadastroFormula.h"

#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/ConexaoEmprestada.h"
#include "data/Erros.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

namespace zenta {

namespace {

// Opens no transaction of its own: both callers start one first, so the items come back if
// deleting the formula row fails afterwards.
void excluiItens(Conexao& conexao, int filial, const QString& formula)
{
    registrosFormula::excluiLinhasDaChave(conexao, QStringLiteral("FORMULAI"), {filial, formula});
}

}  // namespace

std::optional<QString> incluiFormula(Tabela& pcpcfg, Tabela& formula, int filial, const QDate& hoje)
{
    try {
        // A branch that never had a formula has no counter row yet.
        registrosFormula::posicionaParametrosFilial(pcpcfg, filial);
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
        return std::nullopt;
    }
    // The counter row is held in edit while the number is taken, so two workstations do not draw
    // the same one.
    if (!EditaRegistro(pcpcfg))
        return std::nullopt;
    const int numero = pcpcfg.campo(QStringLiteral("UltimaFormula")).comoInteiro() + 1;
    pcpcfg.campo(QStringLiteral("UltimaFormula")) = numero;
    // Saved before the formula row exists. With the counter at 41 the new formula is 42, and if a
    // later step fails 42 stays used and the next attempt takes 43.
    if (!GravaRegistro(pcpcfg)) {
        pcpcfg.cancela();
        return std::nullopt;
    }
    const QString codigo = QString::number(numero);
    if (formula.procuraChave({filial, codigo})) {
        dialogos().informacao(QStringLiteral("Formula já existe"));
        return std::nullopt;
    }
    formula.insere();
    formula.campo(QStringLiteral("Filial")) = filial;
    formula.campo(QStringLiteral("Formula")) = codigo;
    formula.campo(QStringLiteral("DATACAD")) = hoje;
    formula.campo(QStringLiteral("PrecoEspecial")) = QStringLiteral("N");
    formula.campo(QStringLiteral("Amostra")) = true;
    formula.campo(QStringLiteral("Senha")) = false;
    if (!GravaRegistro(formula)) {
        formula.cancela();
        return std::nullopt;
    }
    if (!EditaRegistro(formula))
        return std::nullopt;
    return codigo;
}

void cancelaNovaFormula(Tabela& pcpcfg, Tabela& formula)
{
    // The row was already posted by incluiFormula, so cancelling only drops the unsaved typing;
    // the stored row still has to be deleted below.
    formula.cancela();
    if (formula.vazio())
        return;
    // Branch and code are read before the deletion, while the cursor still stands on the row.
    const int filial = formula.campo(QStringLiteral("Filial")).comoInteiro();
    const QString codigo = formula.campo(QStringLiteral("Formula")).comoTexto();
    Transacao unidade(formula.conexao());
    excluiItens(formula.conexao(), filial, codigo);
    if (!pcpcfg.vazio() && EditaRegistro(pcpcfg)) {
        // Another workstation took a later number meanwhile: this one is not given back.
        if (QString::number(pcpcfg.campo(QStringLiteral("UltimaFormula")).comoInteiro()) == codigo)
            pcpcfg.campo(QStringLiteral("UltimaFormula")) = codigo.toInt() - 1;
        pcpcfg.grava();
    }
    formula.exclui();
    unidade.confirma();
}

void excluiFormula(Tabela& formula)
{
    if (formula.vazio())
        return;
    Transacao unidade(formula.conexao());
    excluiItens(formula.conexao(), formula.campo(QStringLiteral("Filial")).comoInteiro(),
                formula.campo(QStringLiteral("Formula")).comoTexto());
    formula.exclui();
    unidade.confirma();
}

// The OrdComp condition leaves out the item being edited, which would otherwise count as its own
// duplicate.
bool componenteRepetido(Conexao& conexao, const QString& formula, int componente, int ordComp)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 <> ?")
                            .arg(conexao.tabelaSql(QStringLiteral("FORMULAI")), conexao.ident(QStringLiteral("Formula")),
                                 conexao.ident(QStringLiteral("Componente")), conexao.ident(QStringLiteral("OrdComp")));
    return conexao.valorUnico(sql, {formula, componente, ordComp}).toLongLong() > 0;
}

// The first failing check decides the message, so the order here is the order in which the user
// hears of problems. Customer and product are required for model 102 only.
QString motivoNaoGravaFormula(int itens, int totalItens, int modeloNotaFiscal, int cliente, int produto, int codResp)
{
    if (itens != totalItens)
        return QStringLiteral("Total de itens não fecha");
    if (modeloNotaFiscal == 102 && cliente == 0)
        return QStringLiteral("Cliente em branco");
    if (modeloNotaFiscal == 102 && produto == 0)
        return QStringLiteral("Produto em branco");
    if (codResp == 0)
        return QStringLiteral("Resp.Técnico em branco");
    return {};
}

// Orders 1, 2 and 5 give 6, so gaps are not refilled. Without items there is no maximum, which
// reads as 0, and the first item gets 1.
int proximaOrdemItem(Conexao& conexao, int filial, const QString& formula)
{
    const QString sql = QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %3 = ? AND %4 = ?")
                            .arg(conexao.tabelaSql(QStringLiteral("FORMULAI")), conexao.ident(QStringLiteral("OrdComp")),
                                 conexao.ident(QStringLiteral("Filial")), conexao.ident(QStringLiteral("Formula")));
    return conexao.valorUnico(sql, {filial, formula}).toInt() + 1;
}

bool gravaFormula(Tabela& formula, bool inclusao, int filial, int modeloNotaFiscal)
{
    // Taken before the post, because posting ends the edit that retoma has to bring back.
    EdicaoGuardada antes(formula);
    try {
        Transacao unidade(formula.conexao());
        formula.grava();
        if (inclusao && modeloNotaFiscal == 162) {
            Tabela niveis(QStringLiteral("ESTNIV3"));
            // Borrowing the formula's connection puts this insert in the same transaction.
            niveis.defineConexao(conexaoEmprestada(formula.conexao()));
            niveis.abre();
            niveis.insere();
            niveis.campo(QStringLiteral("Filial")) = filial;
            niveis.campo(QStringLiteral("Nivel3")) =
                QStringLiteral("%1").arg(formula.campo(QStringLiteral("Formula")).comoTexto().toInt(), 4, 10, QLatin1Char('0'));
            niveis.campo(QStringLiteral("Descric3")) = formula.campo(QStringLiteral("COR")).comoTexto();
            niveis.grava();
        }
        // An exception before this point destroys the transaction unconfirmed, and that happens
        // before the handlers below show their message.
        unidade.confirma();
        return true;
    } catch (const ErroBanco& e) {
        mostraErroGravacao(e, QStringLiteral("FORMULA"));
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromLocal8Bit(e.what()));
    }
    // Nothing of the unit stayed.
    antes.retoma();
    return false;
}

}  // namespace zenta

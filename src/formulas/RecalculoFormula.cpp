/*
 * Reads a formula's items in key order, has their shares computed from the quantities, and writes
 * the shares back row by row. The writing pass matches shares to rows by position alone, so both
 * passes walk the same kind of cursor inside one transaction. Posting or deleting an item, and
 * recomputing the whole formula, wrap that routine in an outer transaction that is confirmed last,
 * and only when each row could be put into edit.
 */
#include "formulas/RecalculoFormula.h"

#include "data/Conexao.h"
#include "data/ConexaoEmprestada.h"
#include "data/Erros.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

namespace zenta {

namespace {

// A cursor on the items of one formula, at its first item (or past the end).
class CursorItens {
public:
    CursorItens(const std::shared_ptr<Conexao>& conexao, int filial, const QString& formula)
        : filial_(filial), formula_(formula)
    {
        t_.defineConexao(conexao);
        t_.defineNome(QStringLiteral("FORMULAI"));
        t_.abre();
        t_.desabilitaControles();
    }
    // The key given stops short of OrdComp, so the search lands on the first row at or after the
    // formula; noItem then tells whether that row still belongs to it.
    void primeiro() { t_.procuraMaisProxima({filial_, formula_}); }
    bool noItem()
    {
        return !t_.fim() && !t_.vazio() && t_.campo(QStringLiteral("Filial")).comoInteiro() == filial_
            && t_.campo(QStringLiteral("Formula")).comoTexto() == formula_;
    }
    Tabela& tabela() { return t_; }

private:
    Tabela t_;
    int filial_;
    QString formula_;
};

}  // namespace

QVector<ItemFormula> itensDaFormula(Conexao& conexao, int filial, const QString& formula)
{
    CursorItens c(conexaoEmprestada(conexao), filial, formula);
    QVector<ItemFormula> r;
    for (c.primeiro(); c.noItem(); c.tabela().proximo()) {
        Tabela& t = c.tabela();
        r.append({t.campo(QStringLiteral("OrdComp")).comoInteiro(), t.campo(QStringLiteral("Componente")).comoInteiro(),
                  t.campo(QStringLiteral("QUANTIDADE")).comoReal(), t.campo(QStringLiteral("Percentual")).comoReal()});
    }
    return r;
}

std::optional<double> recalculaItensFormula(const std::shared_ptr<Conexao>& conexao, int filial,
                                            const QString& formula)
{
    // The quantities are read inside the unit, so the shares written are those of what is there.
    Transacao unidade(*conexao);
    QVector<double> quantidades;
    for (const ItemFormula& item : itensDaFormula(*conexao, filial, formula))
        quantidades << item.quantidade;
    const RateioFormula rateio = rateiaFormula(quantidades);
    CursorItens c(conexao, filial, formula);
    int i = 0;
    // The size check keeps the index within the shares even if this pass meets more rows than the
    // first one did.
    for (c.primeiro(); c.noItem() && i < rateio.percentuais.size(); c.tabela().proximo(), ++i) {
        Tabela& t = c.tabela();
        // Returning here skips confirma, so shares already posted by earlier turns of the loop are
        // given up with the rest.
        if (!EditaRegistro(t))
            return std::nullopt;
        t.campo(QStringLiteral("Percentual")) = rateio.percentuais.at(i);
        t.grava();
    }
    unidade.confirma();
    return rateio.total;
}

namespace {

// The member pointer selects post or delete. That change has to come before the recompute, which
// reads the quantities through a cursor of its own and would otherwise share out the old ones.
std::optional<double> mudaItem(Tabela& itens, int filial, const QString& formula, void (Tabela::*muda)())
{
    Transacao unidade(itens.conexao());
    (itens.*muda)();
    const std::optional<double> total = recalculaItensFormula(conexaoEmprestada(itens.conexao()), filial, formula);
    if (total)
        unidade.confirma();
    return total;
}

}  // namespace

std::optional<double> gravaItemFormula(Tabela& itens, int filial, const QString& formula)
{
    return mudaItem(itens, filial, formula, &Tabela::grava);
}

std::optional<double> excluiItemFormula(Tabela& itens, int filial, const QString& formula)
{
    return mudaItem(itens, filial, formula, &Tabela::exclui);
}

std::optional<double> recalculaFormula(const std::shared_ptr<Conexao>& conexao, int filial, const QString& formula)
{
    Transacao unidade(*conexao);
    Tabela cabecalho;
    cabecalho.defineConexao(conexao);
    cabecalho.defineNome(QStringLiteral("FORMULA"));
    cabecalho.abre();
    cabecalho.desabilitaControles();
    if (!cabecalho.procuraChave({filial, formula}))
        throw ErroBanco(QStringLiteral("Fórmula %1 não encontrada na filial %2.").arg(formula).arg(filial));
    const std::optional<double> total = recalculaItensFormula(conexao, filial, formula);
    // The header is put into edit only after the items succeeded; giving up at either point leaves
    // the whole unit unconfirmed, item shares included.
    if (!total || !EditaRegistro(cabecalho))
        return std::nullopt;
    cabecalho.campo(QStringLiteral("QtdTotal")) = *total;
    cabecalho.grava();
    unidade.confirma();
    return total;
}

}  // namespace zenta

/*
 * Runs two bulk changes on formulas straight in SQL: replacing one component by another, and
 * rewriting each formula's cost from the last costs of its items. Both follow the same path inside
 * one transaction: read the rows concerned, lock them all as a batch, write, then confirm. A lock
 * that cannot be had throws before the first write, and any exception leaves the unit unconfirmed.
 * The small checks between them tell the caller whether a replacement may be asked for; the
 * replacement itself does not repeat them.
 */
#include "formulas/SubstituicaoCusto.h"

#include "data/Conexao.h"
#include "data/ConexaoEmprestada.h"
#include "data/DefTabela.h"
#include "data/Erros.h"

#include <QHash>
#include <QSet>

namespace zenta {

qint64 substituiComponente(Conexao& conexao, int origem, int destino)
{
    // Equal codes would lock and rewrite rows without changing them, so they count as nothing
    // replaced.
    if (origem == destino)
        return 0;
    Transacao unidade(conexao);
    // One lock key per item row, built from Filial, Formula and OrdComp in that order. The order
    // matters, since the key stands for the row.
    QStringList chaves;
    {
        auto cmd = conexao.prepara(QStringLiteral("SELECT %2, %3, %4 FROM %1 WHERE %5 = ?")
                                       .arg(conexao.tabelaSql(QStringLiteral("FORMULAI")), conexao.ident(QStringLiteral("Filial")),
                                            conexao.ident(QStringLiteral("Formula")), conexao.ident(QStringLiteral("OrdComp")),
                                            conexao.ident(QStringLiteral("Componente"))));
        cmd->ligaTodos({origem});
        cmd->lePorPartes(1000);
        while (cmd->proximo())
            chaves << Conexao::chaveTrava({cmd->valor(0), cmd->valor(1), cmd->valor(2)});
    }
    // An item another workstation holds stops the run before anything is written.
    if (!conexao.travaLote(nomeFisico(QStringLiteral("FORMULAI")), chaves))
        throw ErroRegistroBloqueado();
    // There is no branch in the condition, here or in the read above, so the items of all branches
    // change together. The result is the number of item rows, not of formulas.
    const qint64 trocados = conexao.executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                                .arg(conexao.tabelaSql(QStringLiteral("FORMULAI")),
                                                     conexao.ident(QStringLiteral("Componente"))),
                                            {destino, origem});
    unidade.confirma();
    return trocados;
}

// The first failed check wins, so a zero code is reported as invalid before its registration is
// considered. An empty result means the replacement can go ahead.
QString motivoNaoSubstitui(int origem, int destino, bool origemCadastrada, bool destinoCadastrado)
{
    if (origem == 0)
        return QStringLiteral("Componente Origem inválido!");
    if (destino == 0)
        return QStringLiteral("Componente Destino inválido!");
    if (!origemCadastrada)
        return QStringLiteral("Componente Origem não cadastrado!");
    if (!destinoCadastrado)
        return QStringLiteral("Componente Destino não cadastrado!");
    return {};
}

std::optional<QString> nomeProdutoCadastrado(Conexao& conexao, int codigo)
{
    // A product may have a row in several branches; sorting by Filial makes the lowest branch
    // supply the name. A row whose name is null still counts as registered, because only a missing
    // row gives nullopt.
    const QString sql = QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY %4 LIMIT 1")
                            .arg(conexao.tabelaSql(QStringLiteral("ESTPROMA")), conexao.ident(QStringLiteral("Cod_Reduz")),
                                 conexao.ident(QStringLiteral("NOME1")), conexao.ident(QStringLiteral("Filial")));
    auto cmd = conexao.prepara(sql);
    cmd->ligaTodos({codigo});
    if (!cmd->proximo())
        return std::nullopt;
    return cmd->valor(0).toString();
}

bool produtoCadastrado(Conexao& conexao, int codigo)
{
    return nomeProdutoCadastrado(conexao, codigo).has_value();
}

// Works in three reads: costs by product, item totals by formula, then the formulas themselves.
// Nothing is written until all three are done and the locks are held.
CorrecaoCusto corrigeCustoFormulas(Conexao& conexao, int filial, const std::function<void(qint64, qint64)>& progresso)
{
    CorrecaoCusto r;
    Transacao unidade(conexao);
    // The branch's last costs, read once: a formula walk then needs no look-up per item.
    QHash<int, Moeda> custos;
    {
        auto cmd = conexao.prepara(QStringLiteral("SELECT %2, %3 FROM %1 WHERE %4 = ?")
                                       .arg(conexao.tabelaSql(QStringLiteral("ESTPROMA")),
                                            conexao.ident(QStringLiteral("Cod_Reduz")),
                                            conexao.ident(QStringLiteral("ULTIMOCUST")),
                                            conexao.ident(QStringLiteral("Filial"))));
        cmd->ligaTodos({filial});
        cmd->lePorPartes(1000);
        // A null cost is stored as zero, so the product is known and its items add nothing; only a
        // product with no row in the branch is reported as missing.
        while (cmd->proximo())
            custos.insert(cmd->valor(0).toInt(), cmd->valor(1).isNull() ? Moeda() : Moeda::deReal(cmd->valor(1).toDouble()));
    }
    // Item totals per formula, summed exactly in the money type.
    QHash<QString, Moeda> totais;
    QSet<int> faltantes;
    {
        auto cmd = conexao.prepara(QStringLiteral("SELECT %2, %3, %4 FROM %1 WHERE %5 = ?")
                                       .arg(conexao.tabelaSql(QStringLiteral("FORMULAI")),
                                            conexao.ident(QStringLiteral("Formula")),
                                            conexao.ident(QStringLiteral("Componente")),
                                            conexao.ident(QStringLiteral("QUANTIDADE")),
                                            conexao.ident(QStringLiteral("Filial"))));
        cmd->ligaTodos({filial});
        cmd->lePorPartes(1000);
        while (cmd->proximo()) {
            const int componente = cmd->valor(1).toInt();
            const auto custo = custos.constFind(componente);
            // An item without a product is left out of the total, and the formula is still costed
            // from its other items. The set keeps each missing code to one entry in semProduto, in
            // the order first met.
            if (custo == custos.cend()) {
                if (!faltantes.contains(componente)) {
                    faltantes.insert(componente);
                    r.semProduto << componente;
                }
                continue;
            }
            // The stored quantity times the cost, then the product to four places: a tinter dose
            // of five decimals must not be rounded first.
            const double quantidade = cmd->valor(2).isNull() ? 0.0 : cmd->valor(2).toDouble();
            // A dose of 0.00126 at a cost of 10 adds 0.0126; rounded to four places first, it
            // would be 0.0013 and add 0.013.
            totais[cmd->valor(0).toString()] += Moeda::deReal(quantidade * custo->comoReal());
        }
    }
    // The branch's formulas, each counted as walked; only those with a positive total are written.
    QList<QPair<QString, Moeda>> formulas;
    QStringList chaves;
    {
        auto cmd = conexao.prepara(QStringLiteral("SELECT %2 FROM %1 WHERE %3 = ?")
                                       .arg(conexao.tabelaSql(QStringLiteral("FORMULA")), conexao.ident(QStringLiteral("Formula")),
                                            conexao.ident(QStringLiteral("Filial"))));
        cmd->ligaTodos({filial});
        cmd->lePorPartes(1000);
        while (cmd->proximo()) {
            const QString codigo = cmd->valor(0).toString();
            // A formula with no costed items has no entry in totais and gets the default zero, so
            // it is counted but keeps its stored cost.
            const Moeda total = totais.value(codigo);
            formulas.append({codigo, total});
            // The same test guards the update below, so the rows locked are exactly the rows
            // written. Both must change together.
            if (total > Moeda())
                chaves << Conexao::chaveTrava({filial, codigo});
        }
    }
    // A formula another workstation holds stops the run before anything is written.
    if (!conexao.travaLote(nomeFisico(QStringLiteral("FORMULA")), chaves))
        throw ErroRegistroBloqueado();
    auto grava = conexao.prepara(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                                     .arg(conexao.tabelaSql(QStringLiteral("FORMULA")),
                                          conexao.ident(QStringLiteral("UltimoCusto")), conexao.ident(QStringLiteral("Filial")),
                                          conexao.ident(QStringLiteral("Formula"))));
    for (const auto& [codigo, total] : formulas) {
        ++r.formulas;
        if (total > Moeda()) {
            // One prepared statement serves all the formulas, so it is reset before each new set
            // of values is bound.
            grava->reinicia();
            grava->ligaTodos({total.comoReal(), filial, codigo});
            // The update returns no rows; stepping it to the end is what carries it out.
            while (grava->proximo()) {
            }
            r.corrigidas += grava->linhasAfetadas();
        }
        // Called for skipped formulas too, so the count reaches the total. It runs inside the open
        // transaction, and an exception from it abandons all the costs written so far.
        if (progresso)
            progresso(r.formulas, formulas.size());
    }
    unidade.confirma();
    return r;
}

}  // namespace zenta

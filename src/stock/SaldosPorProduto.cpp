/*
 * Builds a product's balance table for one month, with a row per depot and store and a column per
 * size. consultaSaldos reads the size list from the caller's connection, fills the rows from that
 * connection and, when asked for the whole group, runs the same two reads on the other stores'
 * connections. Preenchimento holds the size list and the result by reference, so a size keeps its
 * column whichever store the quantity comes from. A database error in another store ends the run
 * with its message in the result, while an error on the caller's own connection goes up as an
 * exception.
 */
#include "stock/SaldosPorProduto.h"

#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"

#include <QHash>

namespace zenta::estoque {

namespace {

// One store's balances and conditional shipments into the rows.
class Preenchimento {
public:
    // The three arguments are kept as references and must outlive the object. Colour names are
    // read through `origem`, also for rows that come from another store's connection.
    Preenchimento(Conexao& origem, const QStringList& tamanhos, SaldosProduto& r) : cores_(origem), tamanhos_(tamanhos), r_(r) {}

    // With `soTamanhosDoProduto` a size outside the list is dropped before its row is created.
    // Without it the depot still gets a row, even if no cell can be filled.
    void saldos(Conexao& c, int filial, const QString& anoMes, qint64 produto, int loja, bool soTamanhosDoProduto,
                bool vazioNaPrimeira)
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Cod_Deposi], [Tamanho], [Fisico] FROM {SLDPR} WHERE "
                                                             "[Filial] = ? AND [Ano_Mes] = ? AND [Cod_Reduz] = ? ORDER BY "
                                                             "[Cod_Deposi], [Tamanho]")));
        cmd->ligaTodos({filial, anoMes, produto});
        while (cmd->proximo()) {
            const int deposito = cmd->valor(0).toInt();
            const QString tamanho = cmd->valor(1).toString();
            const int k = int(tamanhos_.indexOf(tamanho));
            // With sizes 38 and 40, a balance of size 42 gives k = -1 and is skipped. When the
            // product has no sizes at all, k is -1 for whatever is read, and `vazioNaPrimeira`
            // then lets only a blank size through to the first column.
            if (soTamanhosDoProduto && k < 0 && !(vazioNaPrimeira && tamanhos_.isEmpty() && tamanho.trimmed().isEmpty()))
                continue;
            LinhaSaldos& linha = linhaDe(deposito, loja);
            const Moeda fisico = Moeda::deReal(cmd->valor(2).toDouble());
            // A size in eleventh place or later has k >= 10: it is known to the product but has no
            // cell, and this test also keeps the write inside the array.
            if (k >= 0 && k < ColunasTamanho)
                linha.fisico[size_t(k)] = fisico;
            else if (tamanhos_.isEmpty())
                linha.fisico[0] = fisico;
        }
    }

    // Sums the lines of notes with Est_Hist 54 or 55 per depot and size. The query has no month
    // condition, so these quantities do not follow the month asked for in the balances. It runs
    // after saldos and adds to the same rows through linhaDe.
    void condicionais(Conexao& c, int filial, qint64 produto, int loja)
    {
        auto cmd = c.prepara(sqlDoPrograma(
            c, QStringLiteral("SELECT SUM(A.[QUANTIDADE]), A.[Cod_Deposi], A.[TAMANHO] FROM {NOTAI} A, {NOTAS} B "
                              "WHERE A.[Filial] = ? AND B.[Filial] = A.[Filial] AND B.[Num_Nota] = A.[Num_Nota] "
                              "AND B.[Tipo_Nota] = A.[Tipo_Nota] AND B.[Cod_Clifor] = A.[Cod_Clifor] "
                              "AND B.[DT_ENTRADA] = A.[DT_ENTRADA] AND (B.[Est_Hist] = 54 OR B.[Est_Hist] = 55) "
                              "AND A.[Cod_Reduz] = ? AND (A.[COD_VENDA] = ? OR A.[COD_VENDA] IS NULL) "
                              "GROUP BY A.[Cod_Deposi], A.[TAMANHO]")));
        cmd->ligaTodos({filial, produto, QString(QLatin1String(""))});
        while (cmd->proximo()) {
            const Moeda total = Moeda::deReal(cmd->valor(0).toDouble());
            // Tested before linhaDe, so that a depot whose shipments cancel out does not bring a
            // row of its own.
            if (total.zero())
                continue;
            LinhaSaldos& linha = linhaDe(cmd->valor(1).toInt(), loja);
            const int k = int(tamanhos_.indexOf(cmd->valor(2).toString()));
            // An unset cell means nothing was found for the size, which is different from zero, so
            // value_or supplies the starting amount only when there is something to add.
            if (k >= 0 && k < ColunasTamanho)
                linha.condicional[size_t(k)] = linha.condicional[size_t(k)].value_or(Moeda()) + total;
        }
    }

private:
    // Each depot of a store has its own row.
    LinhaSaldos& linhaDe(int deposito, int loja)
    {
        // The reference returned points into r_.linhas. A later append may move the rows, so
        // callers use it before asking for another one.
        for (LinhaSaldos& l : r_.linhas)
            if (l.deposito == deposito && l.loja == loja)
                return l;
        LinhaSaldos nova;
        nova.deposito = deposito;
        nova.loja = loja;
        nova.cor = cor(deposito);
        r_.linhas.append(nova);
        return r_.linhas.last();
    }

    // The depot number is looked up as a colour code. Code 7 with the description Azul gives "Azul
    // (7)". A null answer is stored as an empty text too, so that a missing colour is queried once
    // and not for each row.
    QString cor(int deposito)
    {
        auto it = nomesCor_.constFind(deposito);
        if (it == nomesCor_.constEnd()) {
            const QVariant nome = cores_.valorUnico(sqlDoPrograma(cores_, QStringLiteral("SELECT [Descricao] FROM {CORES} WHERE "
                                                                                          "[Codigo] = ?")),
                                                    {deposito});
            it = nomesCor_.insert(deposito, nome.isNull() ? QString()
                                                          : QStringLiteral("%1 (%2)").arg(nome.toString()).arg(deposito));
        }
        return *it;
    }

    Conexao& cores_;
    const QStringList& tamanhos_;
    SaldosProduto& r_;
    QHash<int, QString> nomesCor_;
};

// `numero` goes into the rows as their store; `diretorio` is relative to the data root and is
// resolved only when the store is opened.
struct LojaDoGrupo {
    int numero = 0;
    QString diretorio;
};

}  // namespace

bool ofereceTodasLojas(int modelo, const QString& nivelUsuario)
{
    return instalacaoEntre(modelo, {167, 207})
        || (modelo == 51 && (nivelUsuario == QLatin1String("ADM") || nivelUsuario == QLatin1String("SUP")));
}

SaldosProduto consultaSaldos(Conexao& c, const PedidoSaldos& p)
{
    SaldosProduto r;
    // The product's sizes, numbered in ascending order.
    QStringList tamanhos;
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT DISTINCT [TAMANHO] FROM {TAMANHO} WHERE [Filial] = ? AND "
                                                             "[Cod_Reduz] = ? ORDER BY [TAMANHO]")));
        cmd->ligaTodos({p.filial, p.produto});
        while (cmd->proximo())
            tamanhos << cmd->valor(0).toString();
    }
    // Only the titles are cut to ten. `tamanhos` stays whole, so the eleventh size still counts as
    // one of the product's. "Qtd" stands over column 0, where saldos puts the quantity of a
    // product without sizes.
    r.titulos = tamanhos.isEmpty() ? QStringList{QStringLiteral("Qtd")} : tamanhos.mid(0, ColunasTamanho);
    // "03/2024" becomes "202403", the form compared with Ano_Mes.
    const QString anoMes = p.mesAno.mid(3, 4) + p.mesAno.left(2);
    const int lojaAtual = instalacaoEntre(p.modelo, {51, 167, 207}) ? p.empresaAtual : 1;

    // CORES is prepared on this connection alone, because the colour names are read from nowhere
    // else.
    for (const char* tabela : {"SLDPR", "NOTAI", "NOTAS", "CORES"})
        c.layout(QLatin1String(tabela));
    Preenchimento preenche(c, tamanhos, r);
    preenche.saldos(c, p.filial, anoMes, p.produto, lojaAtual, false, false);
    preenche.condicionais(c, p.filial, p.produto, lojaAtual);
    if (!p.todasLojas)
        return r;

    QList<LojaDoGrupo> lojas;
    bool listaEmpresas = false;
    if (p.modelo == 51 || p.modelo == 167) {
        // The current store is left out because its rows are already in the result. Store 3 gives
        // a directory ending in "LOJA03".
        for (int n = 1; n <= 7; ++n)
            if (n != p.empresaAtual && !(p.modelo == 167 && n == 5))
                lojas.append({n, (p.modelo == 51 ? QStringLiteral("NORVEX\\LOJA%1") : QStringLiteral("NORVEX\\QUELTA\\LOJA%1"))
                                     .arg(n, 2, 10, QLatin1Char('0'))});
    } else {
        listaEmpresas = true;
        Conexao& inst = *Sessao::global().conexaoInstalacao();
        auto cmd = inst.prepara(sqlDoPrograma(inst, QStringLiteral("SELECT [LOJA], [Nome], [Diretorio] FROM {EMPRESA} ORDER BY "
                                                                   "[Codigo]")));
        while (cmd->proximo()) {
            const int loja = cmd->valor(0).toInt();
            // The result's list includes the current store, for its name; the list of stores still
            // to be read does not.
            r.lojas.append({loja, cmd->valor(1).toString()});
            if (loja != p.empresaAtual)
                lojas.append({loja, cmd->valor(2).toString()});
        }
    }
    Sessao& sessao = Sessao::global();
    int feito = 0;
    for (const LojaDoGrupo& loja : std::as_const(lojas)) {
        // Called before each store with the number already done: three stores give 0, 1 and 2 of
        // 3, and the call after the loop gives 3 of 3. A run that fails never reaches that last
        // call.
        if (p.andamento)
            p.andamento(feito++, int(lojas.size()));
        try {
            // Through the store's own connection; a store without database is not created.
            const QString caminho = Sessao::diretorioSobRaiz(sessao.raizDados(), loja.diretorio);
            if (!sessao.baseExiste(caminho)) {
                r.falha = QStringLiteral("Banco de dados da loja %1 não encontrado: %2").arg(loja.numero).arg(loja.diretorio);
                return r;
            }
            Conexao& outra = *sessao.conexao(caminho);
            // A store's tables exist as declared, even where it never moved this product.
            for (const char* tabela : {"SLDPR", "NOTAI", "NOTAS"})
                outra.layout(QLatin1String(tabela));
            preenche.saldos(outra, p.filial, anoMes, p.produto, loja.numero, true, listaEmpresas);
            preenche.condicionais(outra, p.filial, p.produto, loja.numero);
        } catch (const ErroBanco& e) {
            r.falha = e.mensagem();
            return r;
        }
    }
    if (p.andamento)
        p.andamento(feito, int(lojas.size()));
    return r;
}

}  // namespace zenta::estoque

/*
 * Copies a saved product, or a size catalogue entry, from the current database to those of other
 * stores. The installation number and the company list decide which stores, tables and branch take
 * part; distribui then handles one kind of copy store by store. Each store tried leaves one entry
 * in the ResultadoCopia, with the error message if it failed, and AoFalhar decides whether a
 * failure ends the run. Errors are shown here and not thrown on, so the product saved before the
 * copy is not affected.
 */
#include "products/CopiaProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "services/CopiaLojas.h"

namespace zenta::produtos {

namespace {

// How a kind of copy answers a store's failure.
enum class AoFalhar {
    Para,        // the toolkit's error box with the store's message; no further stores
    Para160,     // its own box with the statement; no further stores
    Continua,    // its own box with the statement; the next store goes on
};

// One kind of copy: its stores, the tables and the branch whose rows travel.
struct Distribuicao {
    // The stores are visited in this order, which matters for the kinds that stop at the first
    // failure: the later ones are then not tried.
    QList<LojaProduto> lojas;
    QStringList tabelas;
    int filial = 1;
    bool lista = false;  // the company list's copy (its statements and box)
    AoFalhar aoFalhar = AoFalhar::Para;
};

QString arquivo(const QString& diretorio, const QString& tabela)
{
    // The path comes inside double quotes, as it stands in the statement shown to the user.
    return QStringLiteral("\"%1/%2\"").arg(caminhoDaLoja(diretorio), tabela);
}

// The statement the box names for a store and table, as the copies have always written it.
QString sqlDaFalha(const Distribuicao& d, const QString& diretorio, const QString& origem, const QString& tabela,
                   bool exclusao, qint64 codigo)
{
    // The text is only for the error box and is never executed. The company list's form names the
    // table in capitals, ALIQBASE as ALIQBASE.DB, and shows the branch as a parameter name instead
    // of its value.
    if (d.lista) {
        const QString nome = tabela.toUpper() + QStringLiteral(".DB");
        const QString condicao = QStringLiteral(" WHERE FILIAL = :P-FIL\n   AND COD_REDUZ = %1").arg(codigo);
        if (exclusao)
            return QStringLiteral("DELETE FROM ") + arquivo(diretorio, nome) + QLatin1Char('\n') + condicao;
        return QStringLiteral("INSERT INTO ") + arquivo(diretorio, nome) + QStringLiteral("\nSELECT *\n  FROM \"")
               + origem + QLatin1Char('/') + nome + QStringLiteral("\"\n") + condicao;
    }
    // The fixed stores copy just two tables, so whatever is not ESTPROMA is TAMANHO here. The
    // literal branch 1 matches the branch set for that copy.
    const bool produto = tabela == QLatin1String("ESTPROMA");
    const QString nome = produto ? QStringLiteral("Estproma.db") : QStringLiteral("Tamanho.db");
    const QString condicao = QStringLiteral("Where Filial = 1\n  and Cod_Reduz = %1").arg(codigo);
    if (exclusao)
        return QStringLiteral("Delete from ") + arquivo(diretorio, nome) + QLatin1Char('\n') + condicao;
    return QStringLiteral("Insert into ") + arquivo(diretorio, nome)
           + (produto ? QStringLiteral("\nSelect * from estproma\n") : QStringLiteral("\nSelect * from Tamanho\n")) + condicao;
}

// Runs one kind of copy; false when a failure ended it.
bool distribui(Conexao& origem, const Distribuicao& d, qint64 codigo, bool alterando, const Legenda& legenda,
               ResultadoCopia& resultado)
{
    bool seguiu = true;
    for (const LojaProduto& loja : d.lojas) {
        // Tracks the table and phase for the error text. It starts at the first table, and in the
        // delete phase when altering, so a store that cannot even be opened still yields a
        // sensible statement.
        AndamentoCopia andamento;
        andamento.tabela = 0;
        andamento.exclusao = alterando;
        // Captures the store by reference, which is fine because the callback is used within this
        // turn of the loop. A caller may pass no legend, hence the test.
        andamento.aoMudarFase = [&](bool exclusao) {
            if (legenda)
                legenda(QStringLiteral("%1 %2 lojas: %3")
                            .arg(LegendaCadastro, exclusao ? QStringLiteral("atualizando") : QStringLiteral("gravando"))
                            .arg(loja.legenda));
        };
        // Starts as not copied and is marked only after copiaParaLoja returns, so an exception at
        // any earlier point is recorded as a failure.
        CopiaLoja feita{loja.numero, loja.diretorio, false, {}};
        try {
            // The database the product was saved in is never a target: it would lose the product.
            if (mesmaBase(origem, loja.diretorio))
                continue;
            auto destino = conexaoDaLoja(loja.diretorio);
            QList<RegistrosCopiados> tabelas;
            for (const QString& t : d.tabelas) {
                // Both placeholders are filled in order, branch then code, so only this product's
                // rows of one branch travel.
                RegistrosCopiados r{t, QStringLiteral("[Filial] = ? AND [Cod_Reduz] = ?"), {d.filial, codigo}, {}, {}, {}};
                // A user editing the product at the store keeps it: that store fails.
                if (t == QLatin1String("ESTPROMA"))
                    r.travaDestino = {d.filial, codigo};
                tabelas << r;
            }
            copiaParaLoja(origem, *destino, tabelas, alterando, &andamento);
            feita.copiado = true;
            resultado.lojas << feita;
        } catch (const ErroBanco& e) {
            feita.mensagem = e.mensagem();
            resultado.lojas << feita;
            // The progress index picks the table for the message; a negative one falls back to the
            // first table.
            const QString tabela = d.tabelas.value(std::max(andamento.tabela, 0));
            const QString sql =
                sqlDaFalha(d, loja.diretorio, origem.config().diretorio, tabela, andamento.exclusao, codigo);
            // Para and Para160 differ in the box shown, but both leave the loop; Continua falls
            // through to the last box and goes on to the next store.
            if (d.aoFalhar == AoFalhar::Para) {
                dialogos().erro(e.mensagem());
                seguiu = false;
                break;
            }
            if (d.aoFalhar == AoFalhar::Para160) {
                dialogos().erro(QStringLiteral("Erro ao distribuir produtos nas demais bases!\r\rSql ") + sql
                                + QStringLiteral("\r\rMensagem : ") + e.mensagem());
                seguiu = false;
                break;
            }
            dialogos().erro(QStringLiteral("Erro ao regravar produto nas demais bases!\r\rSql : ") + sql
                            + QStringLiteral("\r\rErro : ") + e.mensagem());
        }
    }
    // Runs after a break as well, so the caption does not stay on the name of a store.
    if (legenda)
        legenda(LegendaCadastro);
    return seguiu;
}

}  // namespace

bool ResultadoCopia::falhou() const
{
    // With no stores in the result this is false: having nothing to copy to is not a failure.
    return std::any_of(lojas.begin(), lojas.end(), [](const CopiaLoja& l) { return !l.copiado; });
}

QList<LojaProduto> lojasFixasDoProduto(int modelo, int empresaAtual)
{
    QList<LojaProduto> r;
    // Both ends are included and the number is appended to the prefix: one ending in Loja0 with 1
    // to 7 gives Loja01 to Loja07. With pulaAtual the current company is left out, so 0 to 2 for
    // company 1 gives stores 0 and 2.
    const auto numeradas = [&](const QString& prefixo, int de, int ate, bool pulaAtual) {
        for (int n = de; n <= ate; ++n)
            if (!(pulaAtual && n == empresaAtual))
                r.append({n, n, prefixo + QString::number(n)});
    };
    if (instalacaoEntre(modelo, {51, 124})) {
        numeradas(QStringLiteral("Norvex\\Loja0"), 1, 7, false);
    } else if (modelo == 167) {
        numeradas(QStringLiteral("Norvex\\Quelta\\Loja0"), 1, 7, false);
    } else if (modelo == 160) {
        // Both captions read 1.
        r.append({1, 1, QStringLiteral("Norvex\\Brisol")});
        r.append({2, 1, QStringLiteral("Norvex\\Rodax")});
    } else if (modelo == 123) {
        numeradas(QStringLiteral("Norvex\\Ulmar0"), 0, 2, true);
    } else if (instalacaoEntre(modelo, {65, 111})) {
        numeradas(QStringLiteral("Norvex\\Tevel0"), 0, 1, true);
    }
    // An installation that matches none of the cases gets an empty list, and the caller then skips
    // this copy.
    return r;
}

QList<LojaProduto> lojasDaLista()
{
    QList<LojaProduto> r;
    // The store's own number identifies it in the result, while its number in the list is what the
    // caption shows.
    for (const LojaDestino& l : lojasDaListaEmpresas())
        r.append({l.loja, l.numero, l.diretorio});
    return r;
}

ResultadoCopia copiaProdutoLojas(Conexao& origem, qint64 codigo, bool alterando, const Legenda& legenda)
{
    // Runs up to two copies into the same result: first the stores fixed for the installation,
    // then those of the company list.
    const Contexto& ctx = contexto();
    ResultadoCopia resultado;
    Distribuicao fixa;
    fixa.lojas = lojasFixasDoProduto(ctx.ModeloNotaFiscal, ctx.EmpresaAtual);
    fixa.tabelas = {QStringLiteral("ESTPROMA"), QStringLiteral("TAMANHO")};
    fixa.filial = 1;
    // For 160 a failure ends its own stores but not the whole method, so the list's copy below can
    // still run.
    fixa.aoFalhar = ctx.ModeloNotaFiscal == 160 ? AoFalhar::Para160 : AoFalhar::Para;
    // An error box of these copies used to end the save there, before the list's copy.
    if (!fixa.lojas.isEmpty() && !distribui(origem, fixa, codigo, alterando, legenda, resultado)
        && fixa.aoFalhar == AoFalhar::Para)
        return resultado;
    // Installation 172 and a group with one registry run the same copy: once.
    if ((ctx.ModeloNotaFiscal == 172 || ctx.UsaProdutoUnico) && !ctx.DiretorioLojaZero.isEmpty()) {
        // Unlike the fixed stores, the list takes the rows of the current branch and also
        // ALIQBASE. The return value of distribui is not needed: with Continua it is always true,
        // and failures are found in resultado.
        Distribuicao lista;
        lista.lojas = lojasDaLista();
        lista.tabelas = {QStringLiteral("ESTPROMA"), QStringLiteral("TAMANHO"), QStringLiteral("ALIQBASE")};
        lista.filial = ctx.FilialAtual;
        lista.lista = true;
        lista.aoFalhar = AoFalhar::Continua;
        distribui(origem, lista, codigo, alterando, legenda, resultado);
    }
    return resultado;
}

ResultadoCopia distribuiTamanhoLojas(Conexao& origem, qint64 codigoCatalogo)
{
    const Contexto& ctx = contexto();
    QList<LojaProduto> lojas;
    // These two installations use their fixed stores; the others go by the company list.
    if (ctx.ModeloNotaFiscal == 51 || ctx.ModeloNotaFiscal == 167)
        lojas = lojasFixasDoProduto(ctx.ModeloNotaFiscal, ctx.EmpresaAtual);
    else
        lojas = lojasDaLista();
    ResultadoCopia resultado;
    for (const LojaProduto& loja : lojas) {
        CopiaLoja feita{loja.numero, loja.diretorio, false, {}};
        try {
            // The current database already has the entry, so it is skipped and left out of the
            // result.
            if (mesmaBase(origem, loja.diretorio))
                continue;
            auto destino = conexaoDaLoja(loja.diretorio);
            // The final true asks for the same treatment as an altered product, because the stores
            // may already hold this catalogue code. The rows are chosen by code alone, without a
            // branch.
            copiaParaLoja(origem, *destino,
                          {{QStringLiteral("TAMANHOS"), QStringLiteral("[Codigo] = ?"), {codigoCatalogo}, {}, {}, {}}}, true);
            feita.copiado = true;
            resultado.lojas << feita;
        } catch (const ErroBanco& e) {
            feita.mensagem = e.mensagem();
            resultado.lojas << feita;
            // The first failure ends the distribution: stores already done keep their copy and the
            // rest are not tried, so the result may be shorter than the list.
            dialogos().erro(e.mensagem());
            break;
        }
    }
    return resultado;
}

}  // namespace zenta::produtos

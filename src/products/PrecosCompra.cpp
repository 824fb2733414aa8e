/*
 * Recalculates one product's price row and carries the results into the product itself. Each
 * change of the worksheet runs through emUnidade, which opens a transaction, puts the row in edit,
 * runs a step that writes fields and calls atualizaProduto, then posts and commits. Values for the
 * product open in the registry wait in doAberto_ until the commit, while another product is
 * written inside the transaction. abreLinha has to place the cursor first, because the changes
 * work on the current row. atualizaFatorMargem stands apart from the class and works in SQL over
 * the whole table.
 */
#include "products/PrecosCompra.h"

#include "core/Dialogos.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/Precos.h"

namespace zenta::produtos {

namespace {

Moeda cem()
{
    return Moeda::deInteiro(100);
}

// True where the factor is a divisor, false where it is a percentage to add. margemPlena and
// atualizaFatorMargem both ask here, so the formula and the zero test stay in step.
bool divide(int modelo)
{
    return instalacaoEntre(modelo, {132, 277});
}

// A null Indice gives nothing, just as a code without a row does, so callers treat both as not
// registered.
std::optional<Moeda> indiceAtacado(Conexao& c, qint64 codigo)
{
    const QVariant v = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [Indice] FROM {INDICES} WHERE [Codigo] = ?")),
                                    {codigo});
    if (v.isNull())
        return std::nullopt;
    return Moeda::deReal(v.toDouble());
}

}  // namespace

bool temPaginaPrecos(int modelo)
{
    return instalacaoEntre(modelo, {86, 132, 239, 277});
}

// Each percentage after the first applies to the running value, so the order changes the result.
// With price 100, DescPer 10, DescVlr 5, AcrePer 10, AcreVlr1 2 and AcrePer3 10, the value goes
// 90, 85, 93.5, 95.5 and ends at 105.05.
Moeda precoLiquido(const Compra& c)
{
    Moeda l = c.preco - c.preco * c.descPer / cem();
    l = l - c.descVlr;
    l = l + l * c.acrePer / cem();
    l = l + l * c.acrePer2 / cem();
    l = l + c.acreVlr1;
    l = l + c.acreVlr2;
    l = l + l * c.acrePer3 / cem();
    return l;
}

// With net 10.55 and factor 15, installation 86 gets 12.1325, cut to 12.13; with net 10 and factor
// 0.6, installation 132 gets 16.66.
std::optional<Moeda> precoDaMargem(Moeda liquido, Moeda fator, int modelo)
{
    const std::optional<Moeda> m = margemPlena(liquido, fator, modelo);
    return m ? std::optional<Moeda>(t2(*m)) : std::nullopt;
}

std::optional<Moeda> margemPlena(Moeda liquido, Moeda fator, int modelo)
{
    if (divide(modelo)) {
        if (fator.zero())
            return std::nullopt;
        return liquido / fator;
    }
    return liquido * (Moeda::deInteiro(1) + fator / cem());
}

// Zeros for a missing row mean different things later: where the factor divides no margin can be
// computed, elsewhere each margin equals the net price.
std::array<Moeda, 7> fatoresDeMargem(Conexao& c)
{
    std::array<Moeda, 7> r{};
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Margem1], [Margem2], [Margem3], [Margem4], [Margem5], "
                                                         "[Margem6], [Margem7] FROM {MARGENS}")));
    if (cmd->proximo())
        for (int i = 0; i < 7; ++i)
            r[size_t(i)] = Moeda::deReal(cmd->valor(i).toDouble());
    return r;
}

// Keeps a reference to the table and a bare pointer to the registry's cursor, so both must outlive
// this object.
PlanilhaPrecos::PlanilhaPrecos(Tabela& precos, int modelo, ProdutoAberto aberto)
    : precos_(precos), modelo_(modelo), aberto_(aberto)
{
}

Moeda PlanilhaPrecos::valor(const char* campo) const
{
    return precos_.campo(QLatin1String(campo)).comoMoeda();
}

void PlanilhaPrecos::abreLinha(int filial, qint64 produto, const QString& descricao, const QString& marca)
{
    if (!precos_.ativo())
        precos_.abre();
    if (precos_.localiza(QStringLiteral("Filial;Cod_Reduz"), {filial, produto})) {
        precos_.edita();
    } else {
        precos_.insere();
        precos_.campo(QStringLiteral("Filial")) = filial;
        precos_.campo(QStringLiteral("Cod_Reduz")) = QVariant(produto);
    }
    // The row is posted here, so emUnidade later finds an existing row to edit. A failed post
    // cancels the edit before the error goes on.
    try {
        precos_.campo(QStringLiteral("Descricao")) = descricao;
        precos_.campo(QStringLiteral("Marca")) = marca;
        precos_.grava();
    } catch (...) {
        precos_.cancela();
        throw;
    }
}

// The product of the row: the one the registry edits takes the value now and keeps it for its
// save; another is written at once, with its customers' price lists.
void PlanilhaPrecos::atualizaProduto(const char* campo, Moeda novo)
{
    const int filial = int(precos_.campo(QStringLiteral("Filial")).comoInteiro());
    const qint64 codigo = precos_.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    if (aberto_.tabela && aberto_.filial == filial && aberto_.codigo == codigo) {
        doAberto_.append({QLatin1String(campo), novo});
        return;
    }
    Conexao& c = precos_.conexao();
    Tabela produto(QStringLiteral("ESTPROMA"));
    // Sharing the worksheet's connection puts this write under the transaction of emUnidade, so a
    // later failure there undoes the product too.
    produto.defineConexao(precos_.conexaoAtiva());
    produto.abre();
    if (!produto.localiza(QStringLiteral("Filial;Cod_Reduz"), {filial, codigo}))
        return;
    produto.edita();
    try {
        produto.campo(QLatin1String(campo)).defineMoeda(novo);
        produto.grava();
    } catch (...) {
        produto.cancela();
        throw;
    }
    // Only lists 1 and 2 go on to the customers, and the last character of the field name gives
    // the list number: LISTA2 gives 2. A new ULTIMOCUST stops here.
    const QString nome = QLatin1String(campo);
    if (copiaPrecoCliente(modelo_) && (nome == QLatin1String("LISTA1") || nome == QLatin1String("LISTA2")))
        atualizaPrecoCliente(c, filial, codigo, nome.right(1).toInt(), novo);
}

// Reads the index and the retail price back from the row, so callers must have written both fields
// before. Without a registered index the wholesale price stays as it was.
void PlanilhaPrecos::atacadoPeloIndice(Conexao& c)
{
    const qint64 indice = precos_.campo(QStringLiteral("IndiceAtacado")).comoInteiro();
    const std::optional<Moeda> fator = indiceAtacado(c, indice);
    if (!fator) {
        dialogos().mostra(IndiceNaoCadastrado);
        return;
    }
    const Moeda atacado = a2(valor("PrecoVarejo") * *fator);
    precos_.campo(QStringLiteral("PrecoAtacado")).defineMoeda(atacado);
    atualizaProduto("LISTA2", t2(atacado));
}

// One change of the row: posted with what it changes elsewhere, or nothing at all.
void PlanilhaPrecos::emUnidade(const std::function<void(Conexao&)>& passo)
{
    Conexao& c = precos_.conexao();
    doAberto_.clear();
    // If the step or the post throws, this goes out of scope unconfirmed, which is what takes back
    // writes already made to other tables.
    Transacao unidade(c);
    precos_.edita();
    try {
        passo(c);
        precos_.grava();
    } catch (...) {
        // The error may come when the row is no longer in edit, hence the test before cancelling.
        if (precos_.editando())
            precos_.cancela();
        doAberto_.clear();
        throw;
    }
    unidade.confirma();
    // Only what was committed reaches the product on screen (and its save).
    for (const auto& [campo, valor] : std::as_const(doAberto_))
        aberto_.tabela->campo(campo).defineMoeda(valor);
    doAberto_.clear();
}

void PlanilhaPrecos::defineCompra(const QString& campo, Moeda novo)
{
    emUnidade([&](Conexao& c) {
        precos_.campo(campo).defineMoeda(novo);
        // The values follow the member order of Compra, with AcrePer3 ahead of the fixed
        // additions, although precoLiquido applies it last. The changed field was written just
        // above, so reading it back gives the new value.
        const Moeda liquido = precoLiquido({valor("PrecoCompra"), valor("DescPer"), valor("DescVlr"), valor("AcrePer"),
                                            valor("AcrePer2"), valor("AcrePer3"), valor("AcreVlr1"), valor("AcreVlr2")});
        precos_.campo(QStringLiteral("PrecoCompraLiq")).defineMoeda(liquido);
        const std::array<Moeda, 7> fatores = fatoresDeMargem(c);
        bool semFator = false;
        for (int n = 1; n <= 7; ++n) {
            // A margin whose factor is zero keeps its previous value, and one message after the
            // loop covers them all.
            if (const std::optional<Moeda> margem = precoDaMargem(liquido, fatores[size_t(n - 1)], modelo_))
                precos_.campo(QStringLiteral("Margem%1").arg(n)).defineMoeda(*margem);
            else
                semFator = true;
        }
        if (semFator)
            dialogos().mostra(FatorZerado);
        atualizaProduto("ULTIMOCUST", liquido);
    });
}

void PlanilhaPrecos::defineVarejo(Moeda novo)
{
    emUnidade([&](Conexao& c) {
        precos_.campo(QStringLiteral("PrecoVarejo")).defineMoeda(novo);
        atualizaProduto("LISTA1", t2(novo));
        // Tested first so that a row without a registered index takes its new retail price with no
        // message.
        if (indiceAtacado(c, precos_.campo(QStringLiteral("IndiceAtacado")).comoInteiro()))
            atacadoPeloIndice(c);
    });
}

// The row keeps the price as given while the product's list gets it cut: 12.349 stays in
// PrecoAtacado and LISTA2 becomes 12.34.
void PlanilhaPrecos::defineAtacado(Moeda novo)
{
    emUnidade([&](Conexao&) {
        precos_.campo(QStringLiteral("PrecoAtacado")).defineMoeda(novo);
        atualizaProduto("LISTA2", t2(novo));
    });
}

bool PlanilhaPrecos::defineIndice(qint64 codigo)
{
    // Checked before emUnidade, so a refused code never opens a transaction or touches the row.
    if (codigo <= 0 || !indiceAtacado(precos_.conexao(), codigo)) {
        dialogos().mostra(IndiceNaoCadastrado);
        return false;
    }
    emUnidade([&](Conexao& c) {
        precos_.campo(QStringLiteral("IndiceAtacado")) = QVariant(codigo);
        atacadoPeloIndice(c);
    });
    return true;
}

void PlanilhaPrecos::margemComoAtacado(int numero)
{
    defineAtacado(valor(QStringLiteral("Margem%1").arg(numero).toLatin1().constData()));
}

void PlanilhaPrecos::margemComoVarejo(int numero)
{
    defineVarejo(valor(QStringLiteral("Margem%1").arg(numero).toLatin1().constData()));
}

std::optional<qint64> atualizaFatorMargem(Conexao& c, int numero, Moeda fator, int modelo)
{
    if (divide(modelo) && fator.zero()) {
        dialogos().mostra(FatorZerado);
        return std::nullopt;
    }
    const QString coluna = QStringLiteral("Margem%1").arg(numero);
    Transacao unidade(c);
    // The update has no WHERE and reaches whatever row MARGENS holds; a count of zero means the
    // table is empty, so the row is created.
    if (c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {MARGENS} SET [%1] = ?").arg(coluna)), {fator.comoReal()}) == 0)
        c.executa(sqlDoPrograma(c, QStringLiteral("INSERT INTO {MARGENS} ([%1]) VALUES (?)").arg(coluna)), {fator.comoReal()});
    struct Linha {
        QVariant filial, codigo;
        Moeda liquido;
    };
    // All rows are read into memory and the reading command is closed before the first update, so
    // the updates never run under an open read of the same table.
    QList<Linha> linhas;
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Filial], [Cod_Reduz], [PrecoCompraLiq] FROM {PRECOS}")));
        while (cmd->proximo())
            linhas.append({cmd->valor(0), cmd->valor(1), Moeda::deReal(cmd->valor(2).toDouble())});
    }
    auto atualiza = c.prepara(sqlDoPrograma(c, QStringLiteral("UPDATE {PRECOS} SET [%1] = ? WHERE [Filial] = ? AND "
                                                              "[Cod_Reduz] = ?")
                                                   .arg(coluna)));
    for (const Linha& l : std::as_const(linhas)) {
        atualiza->reinicia();
        // margemPlena has a value for every row here, because a zero factor that would divide has
        // already returned above.
        atualiza->ligaTodos({margemPlena(l.liquido, fator, modelo)->comoReal(), l.filial, l.codigo});
        atualiza->proximo();
    }
    unidade.confirma();
    return qint64(linhas.size());
}

}  // namespace zenta::produtos

/*
 * Recalculates a product's price lists, markups and costs by the rules of each installation.
 * lePrecos loads a Precos from the record, aoDeixar applies the rule of the field just left, and
 * gravaPrecos writes the result back. Some list slots hold percentages instead of prices: list 6,
 * and list 7 for installation 160, are markups in several rules. The remaining functions decide
 * when lists are locked and carry a price to the customer price table.
 */
#include "products/Precos.h"

#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Campo.h"
#include "data/ConjuntoDados.h"
#include "data/SqlLocal.h"
#include "services/Validacao.h"
#include "stock/SaldoEstoque.h"

namespace zenta::produtos {

namespace {

constexpr qint64 UnidadesCentavo = 100;  // money has 4 decimals

// Multiplies before dividing, because a percentage such as 12.345 divided by 100 first would need
// more than money's four decimals.
Moeda porcento(Moeda base, Moeda percentual)
{
    return base * percentual / Moeda::deInteiro(100);
}

// cost + markup% of cost
Moeda precoDoMarkup(Moeda custo, Moeda markup)
{
    return custo + markup * custo / Moeda::deInteiro(100);
}

}  // namespace

// Cuts to two decimals by integer division, towards zero: 12.3499 is 123499 units, which becomes
// 123400, or 12.34.
Moeda t2(Moeda v)
{
    return Moeda::deUnidades(v.unidades() / UnidadesCentavo * UnidadesCentavo);
}

Moeda a2(Moeda v)
{
    return Moeda::deReal(Arredonda(2, v.comoReal()));
}

std::array<double, 5> percentuaisDaFilial(Conexao& c, int filial)
{
    // Starts at zero, so a branch that is not found yields five zeros, which listasDaLista1 takes
    // as "leave the lists alone".
    std::array<double, 5> r{};
    auto& cmd = c.comandoEmCache(sqlDoPrograma(c, QStringLiteral("SELECT [PERCENT_L2], [PERCENT_L3], [PERCENT_L4], "
                                                                 "[PERCENT_L5], [PERCENT_L6] FROM {FILIAL} WHERE "
                                                                 "[Filial] = ?")));
    cmd.liga(0, filial);
    if (cmd.proximo())
        for (int i = 0; i < 5; ++i)
            r[size_t(i)] = cmd.valor(i).toDouble();
    // The command is kept in the connection's cache, so it is reset for its next use, after the
    // values have been read.
    cmd.reinicia();
    return r;
}

void listasDaLista1(Precos& p, const std::array<double, 5>& percentuais, int modelo)
{
    // Index 0 holds the percentage of list 2 and index 4 that of list 6. With list 1 at 100 and 15
    // percent, the list becomes 115; a zero percentage keeps its present price.
    for (int n = 2; n <= 6; ++n) {
        const double percentual = percentuais[size_t(n - 2)];
        if (percentual == 0)
            continue;
        Moeda v = p.l(1) + porcento(p.l(1), Moeda::deReal(percentual));
        if (modelo == 47)
            v = t2(v);
        p.l(n) = v;
    }
    // Must follow the loop: for installations 150, 160, 170 and 175 it replaces whatever the loop
    // put in list 6 with the markup.
    aoDeixar(CampoPreco::Lista1, modelo, p);
}

void markup150(Precos& p)
{
    p.l(6) = estoque::PercentualMarkup(p.l(1), p.custoIntermediario);
}

// With a last cost of 10 and list 6 at 30, list 1 becomes 13, list 2 12.35, list 3 16.25 and list
// 4 15.4375, rounded to 15.44.
void escada81(Precos& p)
{
    const Moeda antigo = p.l(1);
    p.l(1) = (Moeda::deInteiro(1) + p.l(6) / Moeda::deInteiro(100)) * p.ultimoCusto;
    // List 1 never falls below its former price, apart from the rounding at the end; the other
    // lists then follow the price that was kept.
    if (p.l(1) < antigo)
        p.l(1) = antigo;
    p.l(2) = p.l(1) * Moeda::deReal(0.95);
    p.l(3) = p.l(1) * Moeda::deReal(1.25);
    p.l(4) = p.l(3) * Moeda::deReal(0.95);
    // Rounding waits until all four are calculated, so list 4 derives from the unrounded list 3.
    for (int n = 1; n <= 4; ++n)
        p.l(n) = a2(p.l(n));
}

// Changes only the Precos in memory. A markup recalculates its price and a price its markup,
// without calling each other, so one edit does not set off a chain.
void aoDeixar(CampoPreco campo, int modelo, Precos& p)
{
    const bool corta = instalacaoEntre(modelo, {170, 175});
    const auto lista1DoMarkup = [&] {
        p.l(1) = precoDoMarkup(p.ultimoCusto, p.l(6));
        if (corta)
            p.l(1) = t2(a2(p.l(1)));
    };
    switch (campo) {
    case CampoPreco::Lista1:
        if (modelo == 150) {
            markup150(p);
        } else if (instalacaoEntre(modelo, {160, 170, 175})) {
            // Works the markup back from the typed price. Installation 171 is absent here, though
            // it does calculate list 1 from the markup below.
            p.l(6) = estoque::PercentualMarkup(p.l(1), p.ultimoCusto);
            if (corta)
                p.l(6) = t2(a2(p.l(6)));
        }
        break;
    case CampoPreco::Markup:
    case CampoPreco::Custo:
        if (instalacaoEntre(modelo, {160, 170, 171, 175}))
            lista1DoMarkup();
        else if (modelo == 81)
            escada81(p);
        break;
    case CampoPreco::UltimoCusto:
        // A new cost keeps the markups and moves the prices; for 160 both pairs move, list 1 by
        // list 6 and list 2 by list 7.
        if (instalacaoEntre(modelo, {160, 170, 171, 175})) {
            p.l(1) = precoDoMarkup(p.ultimoCusto, p.l(6));
            if (modelo == 160)
                p.l(2) = precoDoMarkup(p.ultimoCusto, p.l(7));
            if (corta)
                p.l(1) = t2(a2(p.l(1)));
        } else if (modelo == 81) {
            escada81(p);
        }
        break;
    case CampoPreco::Markup2:
        if (modelo == 160)
            p.l(2) = precoDoMarkup(p.ultimoCusto, p.l(7));
        break;
    case CampoPreco::PrecoVenda2:
        if (modelo == 160)
            p.l(7) = estoque::PercentualMarkup(p.l(2), p.ultimoCusto);
        break;
    case CampoPreco::PrKg:
    case CampoPreco::FatorPreco:
        // A zero density leaves list 2 as it was instead of setting it to zero.
        if (modelo == 121 && !p.densidade.zero())
            p.l(2) = a2(p.ct * p.densidade);
        break;
    }
}

Precos lePrecos(ConjuntoDados& produto)
{
    Precos p;
    for (int n = 1; n <= 10; ++n)
        p.l(n) = produto.campo(QStringLiteral("LISTA%1").arg(n)).comoMoeda();
    p.ultimoCusto = produto.campo(QStringLiteral("ULTIMOCUST")).comoMoeda();
    p.custoIntermediario = produto.campo(QStringLiteral("CustoIntermediario")).comoMoeda();
    p.custo = produto.campo(QStringLiteral("Pr_cus_zun")).comoMoeda();
    p.ct = produto.campo(QStringLiteral("CT")).comoMoeda();
    p.densidade = produto.campo(QStringLiteral("Densidade")).comoMoeda();
    return p;
}

// CustoIntermediario is read by lePrecos but not written back, since no rule here changes it.
void gravaPrecos(ConjuntoDados& produto, const Precos& p)
{
    const auto grava = [&produto](const QString& coluna, Moeda v) {
        Campo& c = produto.campo(coluna);
        // Equal values are not assigned, so untouched columns are left alone.
        if (c.comoMoeda() != v)
            c.defineMoeda(v);
    };
    for (int n = 1; n <= 10; ++n)
        grava(QStringLiteral("LISTA%1").arg(n), p.l(n));
    grava(QStringLiteral("ULTIMOCUST"), p.ultimoCusto);
    grava(QStringLiteral("Pr_cus_zun"), p.custo);
    grava(QStringLiteral("CT"), p.ct);
    grava(QStringLiteral("Densidade"), p.densidade);
}

std::optional<CampoPreco> campoPrecoDaColuna(const QString& coluna)
{
    // Only columns with a rule are mapped; any other list gives nothing, and the caller has no
    // recalculation to run.
    static const std::pair<const char*, CampoPreco> mapa[] = {
        {"LISTA1", CampoPreco::Lista1},     {"LISTA6", CampoPreco::Markup},    {"Pr_cus_zun", CampoPreco::Custo},
        {"ULTIMOCUST", CampoPreco::UltimoCusto}, {"LISTA7", CampoPreco::Markup2}, {"LISTA2", CampoPreco::PrecoVenda2},
        {"CT", CampoPreco::PrKg},           {"Densidade", CampoPreco::FatorPreco}};
    for (const auto& [nome, campo] : mapa)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return campo;
    return std::nullopt;
}

bool listasBloqueadas(int modelo, const QString& nomeSistema)
{
    return modelo == 102 && nomeSistema == QLatin1String("PCP");
}

bool listasBloqueadasNaAlteracao(int modelo, const QString& nomeSistema, bool senha196, const QString& nivelUsuario)
{
    // Covers every lock of listasBloqueadas and adds those that apply only when changing a
    // product.
    if (listasBloqueadas(modelo, nomeSistema) || modelo == 177)
        return true;
    if (modelo == 170 && nivelUsuario == QLatin1String("USU"))
        return true;
    return modelo == 193 && !senha196;
}

bool copiaPrecoCliente(int modelo)
{
    return instalacaoEntre(modelo, {86, 239});
}

void atualizaPrecoCliente(Conexao& c, int filial, qint64 produto, int lista, Moeda preco)
{
    // Updates existing rows only: a customer without a price for this list gets none. The list
    // number is bound as text.
    c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {PRECOCLI} SET [PRECO] = ? WHERE [FILIAL] = ? AND [COD_REDUZ] = ? "
                                              "AND [LISTA] = ?")),
              {preco.comoReal(), filial, produto, QString::number(lista)});
}

}  // namespace zenta::produtos

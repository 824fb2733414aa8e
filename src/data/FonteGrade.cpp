/*
 * Reads the blocks of rows a grid shows and writes the conditions that find rows beside a position
 * in an order. leBlocoGrade has the dataset fill a page through leBloco and returns it in the
 * dataset's order, with the ordering values of its two ends, which can serve as anchors for the
 * neighbouring blocks. segmentosOrdem turns such values into SQL conditions, to be read one after
 * the other in list order.
 */
#include "data/FonteGrade.h"

#include "data/Campo.h"
#include "data/Conexao.h"

#include <functional>

namespace zenta {

QVariant FonteGrade::BlocoGrade::valor(int linha, const Campo& campo) const
{
    // linha counts from the first kept row, so the skipped ones are added back.
    return pagina.valorCampo(primeira + linha, campo.indice(), campo.tipo());
}

FonteGrade::BlocoGrade FonteGrade::leBlocoGrade(Ancora ancora, const QVariantList& ordem, int n, int pular)
{
    BlocoGrade r;
    r.pagina.limpa(colunasBloco());
    if (!abertaParaGrade() || n <= 0)
        return r;
    const bool paraTras = ancora == Ancora::Antes || ancora == Ancora::Fim;
    if (paraTras)
        pular = 0;
    leBloco(ancora, ordem, n + std::max(0, pular), r.pagina);
    // Backward reads arrive last row first; turning the page restores the dataset's order.
    if (paraTras)
        r.pagina.inverte();
    // A short read may hold fewer rows than were to be skipped: with pular 10 and 7 rows read,
    // primeira is 7 and the block is empty.
    r.primeira = std::min(std::max(0, pular), r.pagina.linhas());
    if (r.linhas() > 0) {
        // Only the ordering values of the two ends: the anchors of the blocks beside this one.
        r.ordemPrimeira = ordemNaPagina(r.pagina, r.primeira);
        r.ordemUltima = ordemNaPagina(r.pagina, r.pagina.linhas() - 1);
    }
    return r;
}

QList<FonteGrade::SqlGrade> segmentosOrdem(const Conexao& c, const QList<ColunaOrdemSql>& cols, const QVariantList& vals,
                                          DirecaoOrdem d, bool linhaInteira, int fixas)
{
    QList<FonteGrade::SqlGrade> r;
    const bool frente = d == DirecaoOrdem::Apos || d == DirecaoOrdem::ApartirDe;
    const bool inclusivo = d == DirecaoOrdem::ApartirDe || d == DirecaoOrdem::AteInclusive;
    auto expr = [&](int i) { return c.expressaoOrdem(cols[i].sql, cols[i].semCaixa); };
    auto val = [&](int i) { return c.valorOrdem(QStringLiteral("?"), cols[i].semCaixa); };
    const auto junta = [](const QStringList& partes) { return partes.join(QStringLiteral(" AND ")); };

    // Holds the columns before i equal and emits the ranges for the rest. For columns a, b and
    // values 1, 2, Apos without row comparison gives a = 1 AND b > 2, then a > 1: rows nearest the
    // anchor come first, which is why the recursion runs before emite.
    std::function<void(int, QStringList, QVariantList)> passo = [&](int i, QStringList pre, QVariantList preVals) {
        const int n = int(cols.size());
        auto emite = [&](const QString& cond, const QVariantList& v) {
            QStringList partes = pre;
            if (!cond.isEmpty())
                partes << cond;
            r.append({junta(partes), preVals + v});
        };
        // Every compared column is equal here: the anchor's own position, wanted only by the
        // inclusive directions.
        if (i == n) {
            if (inclusivo)
                emite({}, {});
            return;
        }
        bool todosPreenchidos = true;
        for (int k = i; k < n; ++k)
            todosPreenchidos = todosPreenchidos && !vals[k].isNull();
        // Forward only: a row comparison leaves out rows with a null in the deciding column, and
        // walking back must include them because nulls sort first.
        if (frente && todosPreenchidos && linhaInteira) {
            QStringList es, vs;
            QVariantList v;
            for (int k = i; k < n; ++k) {
                es << expr(k);
                vs << val(k);
                v << vals[k];
            }
            emite(QStringLiteral("(%1) %2 (%3)").arg(es.join(QStringLiteral(", ")), inclusivo ? QStringLiteral(">=") : QStringLiteral(">"),
                                                      vs.join(QStringLiteral(", "))),
                  v);
            return;
        }
        const QVariant& x = vals[i];
        if (frente) {
            if (x.isNull()) {
                passo(i + 1, pre + QStringList{cols[i].sql + QLatin1String(" IS NULL")}, preVals);
                emite(cols[i].sql + QLatin1String(" IS NOT NULL"), {});
            } else {
                passo(i + 1, pre + QStringList{expr(i) + QLatin1String(" = ") + val(i)}, preVals + QVariantList{x});
                emite(expr(i) + QLatin1String(" > ") + val(i), {x});
            }
        } else {
            // Nothing sorts before a null, so only the equal branch remains. Before a value the
            // nulls must be asked for by name, since < does not match them.
            if (x.isNull()) {
                passo(i + 1, pre + QStringList{cols[i].sql + QLatin1String(" IS NULL")}, preVals);
            } else {
                passo(i + 1, pre + QStringList{expr(i) + QLatin1String(" = ") + val(i)}, preVals + QVariantList{x});
                emite(QStringLiteral("(%1 < %2 OR %3 IS NULL)").arg(expr(i), val(i), cols[i].sql), {x});
            }
        }
    };
    // The fixed columns get no condition here, but vals must still hold their places, as it is
    // indexed like cols.
    passo(std::max(0, fixas), {}, {});
    return r;
}

}  // namespace zenta

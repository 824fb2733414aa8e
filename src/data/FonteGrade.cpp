#include "data/FonteGrade.h"

#include "data/Campo.h"
#include "data/Conexao.h"

#include <functional>

namespace zenta {

QVariant FonteGrade::BlocoGrade::valor(int linha, const Campo& campo) const
{
    return pagina.valorCampo(primeira + linha, campo.indice(), campo.tipo());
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

    std::function<void(int, QStringList, QVariantList)> passo = [&](int i, QStringList pre, QVariantList preVals) {
        const int n = int(cols.size());
        auto emite = [&](const QString& cond, const QVariantList& v) {
            QStringList partes = pre;
            if (!cond.isEmpty())
                partes << cond;
            r.append({junta(partes), preVals + v});
        };
        if (i == n) {
            if (inclusivo)
                emite({}, {});
            return;
        }
        bool todosPreenchidos = true;
        for (int k = i; k < n; ++k)
            todosPreenchidos = todosPreenchidos && !vals[k].isNull();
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
            if (x.isNull()) {
                passo(i + 1, pre + QStringList{cols[i].sql + QLatin1String(" IS NULL")}, preVals);
            } else {
                passo(i + 1, pre + QStringList{expr(i) + QLatin1String(" = ") + val(i)}, preVals + QVariantList{x});
                emite(QStringLiteral("(%1 < %2 OR %3 IS NULL)").arg(expr(i), val(i), cols[i].sql), {x});
            }
        }
    };
    passo(std::max(0, fixas), {}, {});
    return r;
}

}  // namespace zenta

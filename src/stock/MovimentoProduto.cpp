#include "stock/MovimentoProduto.h"

#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"

#include <cmath>

namespace zenta::estoque {

namespace {

// Result columns: where each comes from in the statement.
struct Origem {
    const char* campo;
    const char* titulo;
    const char* expressao;
};
const Origem Origens[] = {
    {"Filial", "Filial", "i.[Filial]"},
    {"Num_Nota", "Nota", "i.[Num_Nota]"},
    {"Tipo_Nota", "Tipo Nf", "i.[Tipo_Nota]"},
    {"Cod_Clifor", "Cliente", "i.[Cod_Clifor]"},
    {"NOME", "Nome", "c.[NOME]"},
    {"DT_ENTRADA", "Dt Entrada", "i.[DT_ENTRADA]"},
    {"DT_EMISSAO", "Dt Emissão", "n.[Dt_Emissao]"},
    {"Cod_Reduz", "Produto", "i.[Cod_Reduz]"},
    {"DESCR_PROD", "Descrição", "i.[DESCR_PROD]"},
    {"TAMANHO", "Tamanho", "i.[TAMANHO]"},
    {"QUANTIDADE", "Qtd", "i.[QUANTIDADE]"},
    {"PRECO_UNIT", "Preco Unit", "i.[PRECO_UNIT]"},
    {"Est_Hist", "Historico", "n.[Est_Hist]"},
    {"DESCR_HIST", "Desc. Historico", "h.[DESCR_HIST]"},
    {"Calc_TOTALITEM", "Total Item", "COALESCE(i.[BT_ICMS], 0) + COALESCE(i.[BI_ICMS], 0) + COALESCE(i.[BO_ICMS], 0)"},
    {"REFERENCIA", "Referência", "e.[REFERENCIA]"},
    {"RefFornec", "Ref. Fornecedor", "e.[RefFornec]"},
    {"MARCA", "Marca", "e.[MARCA]"},
};

// A list of any length as one bound value: the statement never grows with it.
QString condicaoLista(const Conexao& c, const QString& coluna)
{
    if (c.ehPostgres())
        return coluna + QStringLiteral(" = ANY (CAST(? AS bigint[]))");
    return coluna + QStringLiteral(" IN (SELECT value FROM json_each(?))");
}

QVariant valorLista(const Conexao& c, const QList<qint64>& codigos)
{
    QStringList textos;
    textos.reserve(codigos.size());
    for (qint64 n : codigos)
        textos << QString::number(n);
    const QString corpo = textos.join(QLatin1Char(','));
    return c.ehPostgres() ? QStringLiteral("{%1}").arg(corpo) : QStringLiteral("[%1]").arg(corpo);
}

}  // namespace

const QList<ColunaMovimento>& colunasMovimento()
{
    static const QList<ColunaMovimento> r = [] {
        QList<ColunaMovimento> l;
        for (const Origem& o : Origens)
            l.append(ColunaMovimento{o.campo, o.titulo});
        return l;
    }();
    return r;
}

bool ordenavel(const QString& campo)
{
    if (campo.compare(QLatin1String("Calc_TOTALITEM"), Qt::CaseInsensitive) == 0)
        return false;
    for (const Origem& o : Origens)
        if (campo.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ListaCodigos leListaCodigos(const QString& texto)
{
    ListaCodigos r;
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        if (p.isEmpty())
            continue;
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        if (!ok) {
            r.erro = QStringLiteral("'%1' não é um valor inteiro válido").arg(p);
            return r;
        }
        r.codigos << n;
    }
    return r;
}

SqlMovimento sqlMovimento(Conexao& c, const FiltroMovimento& f)
{
    SqlMovimento r;
    QStringList condicoes{QStringLiteral("i.[Filial] = ?")};
    r.valores << f.filial;
    if (f.de.isValid() && f.ate.isValid()) {
        condicoes << QStringLiteral("i.[DT_ENTRADA] BETWEEN ? AND ?");
        r.valores << f.de.toString(Qt::ISODate) << f.ate.toString(Qt::ISODate);
    }
    for (const auto& [texto, coluna] : {std::pair{&f.historicos, "n.[Est_Hist]"}, std::pair{&f.produtos, "i.[Cod_Reduz]"},
                                        std::pair{&f.clientes, "i.[Cod_Clifor]"}}) {
        if (texto->trimmed().isEmpty())
            continue;
        const ListaCodigos lista = leListaCodigos(*texto);
        if (lista.erro)
            throw ErroBanco(*lista.erro);
        condicoes << condicaoLista(c, QLatin1String(coluna));
        r.valores << valorLista(c, lista.codigos);
    }
    for (const auto& [texto, coluna] : {std::pair{&f.referencia, "e.[REFERENCIA]"}, std::pair{&f.refFornecedor, "e.[RefFornec]"},
                                        std::pair{&f.marca, "e.[MARCA]"}})
        if (!texto->isEmpty()) {
            condicoes << QLatin1String(coluna) + QStringLiteral(" = ?");
            r.valores << *texto;
        }
    const QString de = QStringLiteral(
        " FROM {NOTAI} i"
        " JOIN {NOTAS} n ON n.[Filial] = i.[Filial] AND n.[Num_Nota] = i.[Num_Nota] AND n.[Tipo_Nota] = i.[Tipo_Nota]"
        " AND n.[Cod_Clifor] = i.[Cod_Clifor] AND n.[DT_ENTRADA] = i.[DT_ENTRADA]"
        " JOIN {CLIFOR} c ON c.[Filial] = i.[Filial] AND c.[Cod_Clifor] = i.[Cod_Clifor]"
        " JOIN {ESTPROMA} e ON e.[Filial] = i.[Filial] AND e.[Cod_Reduz] = i.[Cod_Reduz]"
        " JOIN {HISTEST} h ON h.[Est_Hist] = n.[Est_Hist]"
        " WHERE ") + condicoes.join(QStringLiteral(" AND "));
    QStringList colunas;
    QString ordem = QStringLiteral("i.[DT_ENTRADA]");
    for (const Origem& o : Origens) {
        colunas << QLatin1String(o.expressao);
        // "Total Item" is computed: it leaves the order as it was.
        if (f.ordem.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0 && QLatin1String(o.campo) != QLatin1String("Calc_TOTALITEM"))
            ordem = QLatin1String(o.expressao);
    }
    // Then the line's key, so equal values keep one order.
    r.linhas = sqlDoPrograma(c, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + de + QStringLiteral(" ORDER BY ")
                                    + ordem
                                    + QStringLiteral(", i.[Filial], i.[Num_Nota], i.[Tipo_Nota], i.[Cod_Clifor], "
                                                     "i.[DT_ENTRADA], i.[Num_Item]"));
    // Totals in ten-thousandths, the money type's unit, so the sum is exact.
    // Each part in ten-thousandths, as the money type holds it.
    r.totais = sqlDoPrograma(c, QStringLiteral("SELECT COALESCE(SUM(ROUND(i.[QUANTIDADE] * 10000)), 0), "
                                               "COALESCE(SUM(ROUND(COALESCE(i.[BT_ICMS], 0) * 10000) + "
                                               "ROUND(COALESCE(i.[BI_ICMS], 0) * 10000) + "
                                               "ROUND(COALESCE(i.[BO_ICMS], 0) * 10000)), 0)")
                                    + de);
    return r;
}

TotaisMovimento totaisMovimento(Conexao& c, const SqlMovimento& sql)
{
    TotaisMovimento t;
    auto cmd = c.prepara(sql.totais);
    cmd->ligaTodos(sql.valores);
    if (cmd->proximo()) {
        t.quantidade = cmd->valor(0).toDouble() / 10000.0;
        t.valor = Moeda::deUnidades(qint64(std::llround(cmd->valor(1).toDouble())));
    }
    return t;
}

QString textoQuantidade(double quantidade)
{
    return QStringLiteral("Quantidade : ") + formataNumero(quantidade, 2, true);
}

QString textoValor(Moeda valor)
{
    return QStringLiteral("Valor : R$ ") + formataNumero(valor.comoReal(), 2, true);
}

void percorreMovimento(Conexao& c, const SqlMovimento& sql, const std::function<void(const QStringList&)>& linha)
{
    auto cmd = c.prepara(sql.linhas);
    cmd->ligaTodos(sql.valores);
    cmd->lePorPartes(500);
    const int n = cmd->colunas();
    while (cmd->proximo()) {
        QStringList celulas;
        for (int i = 0; i < n; ++i) {
            const QVariant v = cmd->valor(i);
            const QString campo = QLatin1String(Origens[i].campo);
            if (v.isNull())
                celulas << QString();
            else if (campo == QLatin1String("DT_ENTRADA") || campo == QLatin1String("DT_EMISSAO"))
                celulas << formataData(QDate::fromString(v.toString().left(10), Qt::ISODate));
            else if (campo == QLatin1String("QUANTIDADE") || campo == QLatin1String("PRECO_UNIT")
                     || campo == QLatin1String("Calc_TOTALITEM"))
                celulas << formataReal(Moeda::deReal(v.toDouble()).comoReal());
            else
                celulas << v.toString();
        }
        linha(celulas);
    }
}

}  // namespace zenta::estoque

/*
 * Produces one product's stock card for a month: the opening balance, the movement lines with a
 * running balance, and the quantities still on order. inicia comes first and once; it refuses
 * closed periods, has the month recomputed if it is open, and loads prices, opening and lines.
 * proximaPagina then formats the loaded lines page by page, carrying saldo_ and ultimoMedio_
 * forward, so pages come only in sequence and an empty one marks the end. pedidosEmAberto runs its
 * own query and does not depend on the lines.
 */
#include "stock/FichaEstoque.h"

#include "core/Dialogos.h"
#include "core/Formato.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "services/DataProcessamento.h"
#include "stock/SaldoEstoque.h"

#include <QDate>

#include <algorithm>
#include <cstdio>

namespace zenta::estoque {

namespace {

// A null column reads as zero, which covers the sums of an opening without rows.
Moeda lido(const QVariant& v)
{
    return Moeda::deReal(v.toDouble());
}

QString f(const char* formato, Moeda v)
{
    // A card of thousands of lines would spend most of its time in the printf form.
    int largura = 0, casas = 0;
    char tipo = 0;
    // "%12.4f" splits into 12, 4 and 'f' and takes the fast path. Another type letter, as in
    // "%10.2n", or more decimals than Moeda keeps goes through the general formatter.
    if (std::sscanf(formato, "%%%d.%d%c", &largura, &casas, &tipo) == 3 && tipo == 'f' && casas <= Moeda::Casas)
        return formataFixo(v, largura, casas);
    return formata(QLatin1String(formato), v.comoReal());
}

}  // namespace

FichaEstoque::FichaEstoque(std::shared_ptr<Conexao> conexao, ParametrosFicha parametros)
    : conexao_(std::move(conexao)), p_(std::move(parametros))
{
}

bool FichaEstoque::inicia()
{
    Conexao& c = *conexao_;
    // The month must come as six digits without a slash: "032007" gives 03 and 2007.
    const QString mm = p_.mesAno.left(2), aaaa = p_.mesAno.mid(2, 4);
    const QDate primeiroDia(aaaa.toInt(), mm.toInt(), 1);
    // Each variant has its own closed periods. The limit month itself is open: model 160 is
    // refused December 2007 and shown January 2008.
    const bool encerrado = p_.segundaVariante
                               ? p_.modelo == 51 && primeiroDia < QDate(2004, 1, 1)
                               : (instalacaoEntre(p_.modelo, {112, 177}) && primeiroDia < QDate(2004, 1, 1))
                                     || (p_.modelo == 160 && primeiroDia < QDate(2008, 1, 1));
    if (encerrado) {
        dialogos().mostra(QStringLiteral("Periodo Sem Acesso"));
        return false;
    }
    const QString anoMes = aaaa + mm;
    const QString anterior = periodoAnterior(anoMes);

    // The month's figures brought up to date while it is open; the stored ones otherwise.
    recalculado_ = VerificaDataProcessamento(QStringLiteral("ESTOQUE"), primeiroDia, p_.filial, conexao_);
    if (recalculado_)
        RecalculaSaldoCustoMedio(c, p_.mesAno, int(p_.produto), int(p_.produto));

    // Depots: the last at least the first; the filter only with both set.
    int de = p_.depositoInicial, ate = std::max(p_.depositoFinal, p_.depositoInicial);
    QString filtro;
    // The second value is a place holder for the year and month: the opening query puts the
    // previous period there, the line query the current one. Filter values are appended in the
    // order their conditions join filtro, which must match the order of the question marks.
    QVariantList valores{p_.filial, QString(), p_.produto};
    if (p_.segundaVariante) {
        // In this variant cor is matched against the depot column, and the depot range is ignored.
        if (p_.cor != 0) {
            filtro += QStringLiteral(" AND [Cod_Deposi] = ?");
            valores << p_.cor;
        }
    } else if (de != 0 && ate != 0) {
        // Initial 3 with final 0 becomes 3 to 3, because the end is raised to the start. Initial 0
        // leaves all depots in.
        filtro += QStringLiteral(" AND [Cod_Deposi] BETWEEN ? AND ?");
        valores << de << ate;
    }
    if (!p_.tamanho.isEmpty()) {
        filtro += QStringLiteral(" AND [TAMANHO] = ?");
        valores << p_.tamanho;
    }

    // Five blanks stay in place for the second variant, a product that is not found or a model
    // without a case below.
    precos_ = QStringList(5, QString());
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [LISTA1], [LISTA2], [LISTA3], [LISTA4], [LISTA5], [LISTA6], "
                                                             "[ULTIMOCUST] FROM {ESTPROMA} WHERE [Filial] = ? AND "
                                                             "[Cod_Reduz] = ?")));
        cmd->ligaTodos({p_.filial, p_.produto});
        if (!p_.segundaVariante && cmd->proximo()) {
            // Numbered from 1 like the LISTA columns: l(1) reads column 0.
            const auto l = [&](int n) { return lido(cmd->valor(n - 1)); };
            const Moeda ultimo = lido(cmd->valor(6));
            switch (p_.modelo) {
            case 8:
                precos_[0] = f("%10.2n", l(1));
                break;
            case 10:
            case 126: {
                // The letters go with LISTA2 to LISTA6, so "C" stands before LISTA2 and "Q" before
                // LISTA6; LISTA1 is not shown.
                const char* letras[] = {"C", "B", "A", "a", "Q"};
                for (int i = 0; i < 5; ++i)
                    precos_[i] = QLatin1String(letras[i]) + f("%10.4f", l(i + 2));
                break;
            }
            case 113:
                precos_[0] = f("%10.4f", ultimo);
                precos_[1] = f("%10.4f", l(1));
                // Without both values there is no ratio, which also avoids dividing by zero. A
                // last cost of 6 and a list price of 10 show 0.6000.
                if (!ultimo.zero() && !l(1).zero())
                    precos_[2] = f("%10.4f", ultimo / l(1));
                break;
            case 191:
                for (int i = 0; i < 4; ++i)
                    precos_[i] = f("%10.2f", l(i + 1));
                break;
            default:
                break;
            }
        }
    }

    // Opening: the month before's balance rows that pass the filters. "Quant 2" shows the second
    // unit, but the running balance and the average stay in the first: the lines add `Quantidade`.
    Moeda fisico;
    {
        QVariantList v = valores;
        v[1] = anterior;
        QString sql = QStringLiteral("SELECT SUM([Fisico]), SUM([Fisico2]), SUM([Medio]) FROM {SLDPR} WHERE [Filial] = ? AND "
                                     "[Ano_Mes] = ? AND [Cod_Reduz] = ?")
                      + QString(filtro).replace(QStringLiteral("[TAMANHO]"), QStringLiteral("[Tamanho]"));
        auto cmd = c.prepara(sqlDoPrograma(c, sql));
        cmd->ligaTodos(v);
        // A sum without grouping returns one row even when nothing matches; its nulls then become
        // a zero opening.
        if (cmd->proximo()) {
            fisico = lido(cmd->valor(0));
            quantidadeAnterior_ = p_.quant2 && !p_.segundaVariante ? lido(cmd->valor(1)) : fisico;
            valorAnterior_ = lido(cmd->valor(2));
        }
    }
    // A value of 500 over a quantity of 200 opens with an average of 2.5. If either is zero, the
    // value itself is taken and no division is made.
    ultimoMedio_ = !fisico.zero() && !valorAnterior_.zero() ? valorAnterior_ / fisico : valorAnterior_;
    saldo_ = fisico;

    // The month's lines as the month's index walks them (size, depot, then date), each with its
    // header, history and customer.
    {
        QVariantList v = valores;
        v[1] = anoMes;
        // Left joins keep lines whose header, history or customer is missing. The header's Filial
        // is selected only to tell whether a header was found.
        QString sql = QStringLiteral(
            "SELECT i.[DT_ENTRADA], i.[Num_Nota], i.[Tipo_Nota], i.[Cod_Clifor], i.[QUANTIDADE], i.[Quantidade2], "
            "i.[VLR_MEDIO], i.[BT_ICMS], i.[BI_ICMS], i.[BO_ICMS], n.[Filial], n.[Est_Hist], h.[Param_Hist], c.[NOME], "
            "n.[COMPLNATOP] "
            "FROM {NOTAI} i "
            "LEFT JOIN {NOTAS} n ON n.[Filial] = i.[Filial] AND n.[Num_Nota] = i.[Num_Nota] AND n.[Tipo_Nota] = i.[Tipo_Nota] "
            "AND n.[Cod_Clifor] = i.[Cod_Clifor] AND n.[DT_ENTRADA] = i.[DT_ENTRADA] "
            "LEFT JOIN {HISTEST} h ON h.[Est_Hist] = n.[Est_Hist] "
            "LEFT JOIN {CLIFOR} c ON c.[Filial] = i.[Filial] AND c.[Cod_Clifor] = i.[Cod_Clifor] "
            "WHERE i.[Filial] = ? AND i.[ANO_MES] = ? AND i.[Cod_Reduz] = ?");
        // The shared filter has bare column names, so the alias of the line table is put before
        // them here.
        sql += QString(filtro).replace(QStringLiteral(" [Cod_Deposi]"), QStringLiteral(" i.[Cod_Deposi]"))
                   .replace(QStringLiteral(" [TAMANHO]"), QStringLiteral(" i.[TAMANHO]"));
        // The running balance follows this order: changing it would alter the balance shown on
        // each line and which average comes last, though not the final balance.
        sql += QStringLiteral(" ORDER BY COALESCE(i.[TAMANHO], ''), i.[Cod_Deposi], i.[DT_ENTRADA], i.[Num_Nota], "
                              "i.[Tipo_Nota], i.[Cod_Clifor], i.[Num_Item]");
        auto cmd = c.prepara(sqlDoPrograma(c, sql));
        cmd->ligaTodos(v);
        while (cmd->proximo()) {
            Linha l;
            l.data = QDate::fromString(cmd->valor(0).toString(), Qt::ISODate);
            l.nota = cmd->valor(1).toLongLong();
            l.tipoNota = cmd->valor(2).toInt();
            l.clifor = cmd->valor(3).toLongLong();
            l.quantidade = lido(cmd->valor(4));
            l.quantidade2 = lido(cmd->valor(5));
            l.medio = lido(cmd->valor(6));
            l.icms = lido(cmd->valor(7)) + lido(cmd->valor(8)) + lido(cmd->valor(9));
            l.temCabecalho = !cmd->valor(10).isNull();
            l.historico = cmd->valor(11).toInt();
            // Left unset when there is no history. A default of 0 would be below 50 and count as
            // an entry.
            if (!cmd->valor(12).isNull())
                l.parametro = cmd->valor(12).toInt();
            l.nomeClifor = cmd->valor(13).toString();
            // Lines the engine leaves uncosted in these installations carry no average forward.
            const QString complemento = cmd->valor(14).toString();
            l.custeada = !(p_.modelo == 144 && complemento != QLatin1String("O") && complemento != QLatin1String("D"))
                      && !(p_.modelo == 101 && l.data < QDate(2002, 3, 19));
            linhas_.push_back(l);
        }
    }
    proxima_ = 0;
    return true;
}

QList<LinhaFicha> FichaEstoque::proximaPagina()
{
    QList<LinhaFicha> pagina;
    while (proxima_ < linhas_.size() && pagina.size() < LinhasPorPagina) {
        const Linha& l = linhas_[proxima_++];
        // The line is still printed after the two messages, but with a blank history and no effect
        // on the balance.
        if (!l.temCabecalho) {
            dialogos().mostra(QStringLiteral("Nota nao cadastrada: %1-%2 %3 %4")
                                  .arg(l.nota)
                                  .arg(l.tipoNota)
                                  .arg(l.clifor)
                                  .arg(l.data.toString(QStringLiteral("dd/MM/yyyy"))));
            dialogos().mostra(QStringLiteral("Saldo incorreto"));
        }
        LinhaFicha r;
        r.dia = QStringLiteral("%1").arg(l.data.day(), 2, 10, QLatin1Char('0'));
        r.nota = QString::number(l.nota);
        r.cliente = p_.segundaVariante ? l.nomeClifor : QStringLiteral("%1 %2").arg(l.clifor).arg(l.nomeClifor);
        r.historico = l.temCabecalho ? QString::number(l.historico) : QString();
        // Only the printed quantity changes unit; the balance below adds the first unit in either
        // case.
        r.quantidade = f("%12.4f", p_.quant2 && !p_.segundaVariante ? l.quantidade2 : l.quantidade);
        r.custoMedio = f("%12.4f", l.medio);
        if (!p_.segundaVariante)
            r.precoUnitario = f("%12.2f", l.quantidade.zero() ? Moeda() : l.icms / l.quantidade);
        // The balance moves by the header's history; a line without header leaves it.
        if (l.temCabecalho && l.parametro) {
            // Below 50 adds, above 50 subtracts, and exactly 50 changes nothing. From 100, a line
            // of 20 with parameter 10 gives 120, and one of 5 with parameter 60 then gives 115.
            // Parameter 49 still adds, although the average below skips it.
            if (*l.parametro < 50)
                saldo_ += l.quantidade;
            else if (*l.parametro > 50)
                saldo_ -= l.quantidade;
        }
        r.saldoFisico = saldo_;
        // Tested before the line is appended, so it is the last line of a full page that shows
        // three decimals instead of four.
        r.saldo = f(pagina.size() == LinhasPorPagina - 1 ? "%12.3f" : "%12.4f", saldo_);
        // Only the lines the engine costs carry an average cost forward.
        if (l.temCabecalho && l.custeada && l.parametro && *l.parametro != 49 && *l.parametro != 50)
            ultimoMedio_ = l.medio;
        pagina.append(r);
    }
    return pagina;
}

FichaEstoque::Pedidos FichaEstoque::pedidosEmAberto()
{
    Pedidos r;
    Conexao& c = *conexao_;
    // Covers the product in the whole branch: the card's depot and size filters do not apply here.
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral(
        "SELECT i.[SISTEMA], s.[Tipo], i.[QUANTIDADE], i.[QT_ENTREGE], i.[QT_CANCELA] FROM {PDCPI} i "
        "LEFT JOIN {PDCPS} s ON s.[Filial] = i.[Filial] AND s.[SISTEMA] = i.[SISTEMA] AND s.[Num_PdCp] = i.[Num_Pdcp] "
        "AND s.[Cod_Clifor] = i.[Cod_Clifor] WHERE i.[Filial] = ? AND i.[Cod_Reduz] = ?")));
    cmd->ligaTodos({p_.filial, p_.produto});
    while (cmd->proximo()) {
        const QString sistema = cmd->valor(0).toString();
        const QString tipo = cmd->valor(1).toString().trimmed();
        // Ordered 100, delivered 70 and cancelled 10 leave 20 open. An item delivered beyond its
        // order counts as 0, so it does not reduce the others.
        const Moeda aberto = std::max(Moeda(), lido(cmd->valor(2)) - lido(cmd->valor(3)) - lido(cmd->valor(4)));
        if (sistema == QLatin1String("1")) {
            r.compras += aberto;
        } else if (sistema == QLatin1String("0")) {
            // Outside model 10, an open "VAL" item counts in both vales and pedidos. Model 10
            // takes only "RES" items into pedidos, so an item without header is left out there.
            if (tipo == QLatin1String("VAL"))
                r.vales += aberto;
            if (p_.modelo != 10 || tipo == QLatin1String("RES"))
                r.pedidos += aberto;
        }
    }
    return r;
}

}  // namespace zenta::estoque

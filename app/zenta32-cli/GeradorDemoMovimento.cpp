/*
 * Fills the demo database with movement: invoice headers in NOTAS, lines in NOTAI, opening
 * balances in SLDPR, then a handful of service orders in OS and OSI. Invoices are generated month
 * by month, and every document passes through one lambda that writes its rows and adds its signed
 * quantities to a per-month stock map. That map is the source of the balances written afterwards,
 * so they agree with the lines already inserted. Production is derived from each month's sales,
 * which is why it is issued after the day loop although it is dated at the start of the month.
 */
#include "GeradorDemo.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

constexpr int fornecedorProprio = 2000;  // the company itself: production, losses, transfers
constexpr qint64 escala = 10000;         // quantities kept in 1/10 000 while summing

// Year before month makes the text sort chronologically; the balance step relies on this to meet
// the earliest months first in its QMap.
QString anoMes(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

// Qt numbers Monday 1 to Sunday 7, so this accepts Monday to Friday; holidays are not considered.
bool diaUtil(const QDate& d)
{
    return d.dayOfWeek() <= 5;
}

}  // namespace

void GeradorDemo::criaMovimento(Conexao& c)
{
    // Both end days count: from the 1st to the 10th is 9 days apart, hence 10 steps.
    const qint64 dias = inicio_.daysTo(opcoes_.hoje) + 1;
    etapa(QStringLiteral("Notas fiscais"), dias);
    const QString campos = QStringLiteral("Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Nat_Oper;Est_Hist;Cod_Vend1;"
                                          "SISTEMA;DT_LANCAM;DT_EMISSAO;VLR_NOTA;BT_ICMS;VLR_ICMS;PERC_ICMS;SERIE;ESTADO;"
                                          "OBSERVACAO;Vlr_TotProd");
    const QString camposItem = QStringLiteral("Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Num_Item;Parametro;"
                                              "Cod_Reduz;Cod_Deposi;ANO_MES;DESCR_PROD;QUANTIDADE;PRECO_UNIT;BT_ICMS;"
                                              "VLR_ICMS;ALIQ_ICMS;VLR_CUSTO;DT_LANCAM;ULTIMOCUST;Unid_Pad;FORMULA;"
                                              "Cod_Vend1;Nat_Oper");
    struct Item {
        int produto;
        qint64 quantidade;  // 1/10 000
        double preco;
        QString formula;
    };
    // Net stock of depot 1 per month and product, for the balances of the first months.
    QMap<QString, QHash<int, qint64>> saldoMes;
    // Own products only, in 1/10 000, emptied for each month; it decides what the month's
    // production must cover.
    QHash<int, qint64> vendidoNoMes;
    // Three independent sequences. Sales and internal documents both start at 1, so a number can
    // occur in both and only the document type tells them apart.
    int notaVenda = 0, notaCompra = 50000, notaInterna = 0;

    // Codes from 5001 up are finished products, lower ones raw materials. The explicit return type
    // matters: without it the lambda would return a copy of the product.
    auto produtoDe = [&](int codigo) -> const Produto& {
        return codigo >= 5001 ? acabados_.at(indiceAcabado_.value(codigo)) : materias_.at(indiceMateria_.value(codigo));
    };

    auto notas = tabela(c, QStringLiteral("NOTAS"), campos);
    auto notai = tabela(c, QStringLiteral("NOTAI"), camposItem);

    // One invoice: header, lines and their effect on the month's stock.
    auto documento = [&](int numero, int tipo, int clifor, const QDate& data, int historico, int natureza,
                         const QList<Item>& itens, const QString& observacao, int vendedor) {
        // The history code gives the stock direction: 1, 2 and 49 add, 51 and 54 to 57 subtract,
        // and 50 leaves the stock unchanged.
        const int sinal = historico < 50 ? 1 : historico > 50 ? -1 : 0;
        const bool venda = tipo == 1;
        double total = 0;
        int n = 0;
        for (const Item& it : itens) {
            const Produto& p = produtoDe(it.produto);
            const double quantidade = double(it.quantidade) / double(escala);
            // Each line is rounded to cents before it is summed, so the header total matches the
            // stored lines.
            const double valor = std::round(quantidade * it.preco * 100.0) / 100.0;
            total += valor;
            // Values follow the order of camposItem. Multiplying by 18 gives the tax directly in
            // cents: 37.05 * 18 = 666.9, rounded to 667, stored as 6.67. A sale has tax and a null
            // VLR_CUSTO; other documents have the reverse.
            notai.insere({1, numero, tipo, clifor, data, ++n, historico, it.produto, 1, anoMes(data), p.nome, quantidade,
                          it.preco, valor, venda ? std::round(valor * 18.0) / 100.0 : 0.0, venda ? 18.0 : 0.0,
                          venda ? QVariant() : QVariant(valor), data, p.custo, p.unidade,
                          it.formula.isEmpty() ? QVariant() : QVariant(it.formula), vendedor ? QVariant(vendedor) : QVariant(),
                          natureza});
            // Integer sums avoid rounding drift over many lines. A missing entry starts at 0, so
            // even a document with code 50 creates one for its product.
            saldoMes[anoMes(data)][it.produto] += sinal * it.quantidade;
        }
        // Adding cents as doubles can leave a tiny binary remainder, removed here before the total
        // is stored and taxed. The header tax comes from this total, not from the line taxes.
        total = std::round(total * 100.0) / 100.0;
        notas.insere({1, numero, tipo, clifor, data, natureza, historico, vendedor ? QVariant(vendedor) : QVariant(),
                      venda ? QStringLiteral("S") : QStringLiteral("E"), data, data, total, total,
                      venda ? std::round(total * 18.0) / 100.0 : 0.0, venda ? 18.0 : 0.0, QStringLiteral("1"),
                      QStringLiteral("SP"), observacao.isEmpty() ? QVariant() : QVariant(observacao), total});
    };

    // Benchmarks want at least a million movement lines: about 3.5 lines per sale.
    const int vendasMin = opcoes_.grande ? 1300 : 4, vendasMax = opcoes_.grande ? 1500 : 8;
    // Counts calendar days across all months, the same unit as the total given to etapa.
    qint64 feitos = 0;
    for (QDate mes = inicio_; mes <= opcoes_.hoje; mes = mes.addMonths(1)) {
        // One transaction per month: a big unit, and a killed run never leaves half a month.
        Transacao transacao(c);
        vendidoNoMes.clear();
        // The last month is cut at the reference day: with hoje on 10 June it ends on the 10th,
        // not the 30th.
        const QDate fimMes = qMin(mes.addMonths(1).addDays(-1), opcoes_.hoje);
        // Progress advances in the loop's increment, so weekends skipped by continue are counted
        // too.
        for (QDate dia = mes; dia <= fimMes; dia = dia.addDays(1), avanca(++feitos)) {
            if (!diaUtil(dia))
                continue;
            const int vendas = entre(vendasMin, vendasMax);
            for (int v = 0; v < vendas; ++v) {
                const int cliente = sorteia(clientes_);
                QList<Item> itens;
                QList<int> usados;
                const int linhas = entre(1, 6);
                // Rejected draws are repeated, so the invoice reaches its line count with
                // distinct, active products. This needs at least as many of them as the largest
                // count drawn, or the loop would not end.
                while (itens.size() < linhas) {
                    // Mostly own products (with their formula); now and then a raw material resold.
                    const bool revenda = entre(0, 19) == 0;
                    const Produto& p = revenda ? sorteia(materias_) : sorteia(acabados_);
                    if (usados.contains(p.codigo) || !p.ativo)
                        continue;
                    usados << p.codigo;
                    // The customer's own formula wins over the product's first one. The fallback
                    // argument is evaluated either way, so a finished product drawn here must have
                    // at least one formula.
                    const QString formula =
                        revenda ? QString() : formulaDoCliente_.value(qMakePair(p.codigo, cliente), p.formulas.first());
                    const qint64 quantidade = qint64(entre(1, 60)) * escala;
                    // Resale adds 30% to the cost, in cents: 12.40 becomes 16.12.
                    const double preco = revenda ? std::round(p.custo * 1.3 * 100.0) / 100.0 : p.preco;
                    itens << Item{p.codigo, quantidade, preco, formula};
                    // Resold raw materials are left out because they are bought, not produced.
                    if (!revenda)
                        vendidoNoMes[p.codigo] += quantidade;
                }
                // The seller depends only on the customer code, so a customer keeps the same one:
                // code 1002 leaves remainder 2 and gets 3003.
                documento(++notaVenda, 1, cliente, dia, 51, 5101, itens, QString(), 3001 + cliente % 4);
            }
            // Raw materials bought on most working days.
            const int compras = entre(0, 2);
            for (int k = 0; k < compras; ++k) {
                QList<Item> itens;
                QList<int> usados;
                const int linhas = entre(2, 8);
                while (itens.size() < linhas) {
                    const Produto& p = sorteia(materias_);
                    if (usados.contains(p.codigo) || !p.ativo)
                        continue;
                    usados << p.codigo;
                    // Bought in multiples of 25 units, from 100 to 2000, at cost price.
                    itens << Item{p.codigo, qint64(entre(4, 80) * 25) * escala, p.custo, QString()};
                }
                // The step is at least 1, so purchase numbers have gaps but never repeat.
                notaCompra += entre(1, 40);
                documento(notaCompra, 2, sorteia(fornecedores_), dia, 1, 1101, itens, QString(), 0);
            }
        }
        // The month's production covers its sales, with some stock left over.
        QList<Item> producao;
        QList<int> produzidos = vendidoNoMes.keys();
        // QHash returns its keys in no fixed order; sorting keeps the line order, and which
        // product receives which random surplus, independent of hashing.
        std::sort(produzidos.begin(), produzidos.end());
        for (int codigo : produzidos)
            producao << Item{codigo, vendidoNoMes.value(codigo) + qint64(entre(0, 40)) * escala, produtoDe(codigo).custo,
                             produtoDe(codigo).formulas.first()};
        // Production is dated on the first working day, so no sale of the month precedes it. If
        // hoje falls on a weekend that opens the month, this date lies past fimMes, but then there
        // are no sales to cover either.
        QDate primeiroUtil = mes;
        while (!diaUtil(primeiroUtil))
            primeiroUtil = primeiroUtil.addDays(1);
        if (!producao.isEmpty() && primeiroUtil <= fimMes)
            documento(++notaInterna, 4, fornecedorProprio, primeiroUtil, 2, 1949, producao,
                      QStringLiteral("ENTRADA DE PRODUCAO"), 0);
        // A transfer in, a demonstration shipment, a loss and an internal consumption per month.
        if (fimMes.day() >= 15) {
            // The 15th when mes starts on the 1st; the condition above keeps it from passing
            // fimMes, and so hoje.
            const QDate meio = mes.addDays(14);
            // The price of 0 gives a document without value that still adds to the stock.
            documento(++notaInterna, 5, fornecedorProprio, meio, 49, 1152,
                      {Item{sorteia(materias_).codigo, qint64(entre(10, 50)) * escala, 0, QString()}},
                      QStringLiteral("TRANSFERENCIA DA LOJA CENTRO"), 0);
            const Produto& demo = sorteia(acabados_);
            // Code 50 keeps the shipped goods in the stock figures. The quantity is 2 units, held
            // as 20 000.
            documento(++notaInterna, 5, fornecedorProprio, meio, 50, 5912,
                      {Item{demo.codigo, 2 * escala, demo.preco, QString()}}, QStringLiteral("REMESSA P/ DEMONSTRACAO"), 0);
            const Produto& perda = sorteia(acabados_);
            documento(++notaInterna, 5, fornecedorProprio, fimMes, 56, 5927,
                      {Item{perda.codigo, qint64(entre(1, 5)) * escala, perda.custo, QString()}},
                      QStringLiteral("PERDA NO PROCESSO"), 0);
            const Produto& consumo = sorteia(materias_);
            documento(++notaInterna, 5, fornecedorProprio, fimMes, 57, 5927,
                      {Item{consumo.codigo, qint64(entre(1, 10)) * escala, consumo.custo, QString()}},
                      QStringLiteral("CONSUMO INTERNO LABORATORIO"), 0);
            // A conditional shipment to a customer, not yet turned into a sale.
            const Produto& condicional = sorteia(acabados_);
            // Odd months use 54 and even months 55; both reduce the stock.
            documento(++notaInterna, 5, sorteia(clientes_), meio, mes.month() % 2 ? 54 : 55, 5917,
                      {Item{condicional.codigo, qint64(entre(1, 3)) * escala, condicional.preco, QString()}},
                      QStringLiteral("REMESSA CONDICIONAL"), 0);
        }
        transacao.confirma();
    }

    // Balances of depot 1 for the first three months, as the balance engine would leave them.
    etapa(QStringLiteral("Saldos"));
    Transacao t(c);
    auto sldpr = tabela(c, QStringLiteral("SLDPR"),
                        QStringLiteral("Filial;Ano_Mes;Cod_Reduz;Tamanho;Cod_Deposi;Fisico;Fisico2;Financeiro;Dolar;Medio"));
    // Carried from month to month: net movements of +30 and then -10 give balances of 30 and 20. A
    // product that does not move in a later month still gets a row there with its earlier balance.
    QHash<int, qint64> acumulado;
    int meses = 0;
    for (auto it = saldoMes.constBegin(); it != saldoMes.constEnd() && meses < 3; ++it, ++meses) {
        for (auto p = it.value().constBegin(); p != it.value().constEnd(); ++p)
            acumulado[p.key()] += p.value();
        QList<int> codigos = acumulado.keys();
        std::sort(codigos.begin(), codigos.end());
        for (int codigo : codigos) {
            const double fisico = double(acumulado.value(codigo)) / double(escala);
            // Quantity times unit cost, to four decimals: 12.5 units at 3.20 give 40. Zero or
            // negative stock is stored with 0.
            const double medio = fisico > 0 ? std::round(fisico * produtoDe(codigo).custo * 10000.0) / 10000.0 : 0.0;
            sldpr.insere({1, it.key(), codigo, QString(), 1, fisico, 0.0, 0.0, 0.0, medio});
        }
    }
    // The last sale and internal numbers are saved in the same transaction as the balances.
    atualiza(c, QStringLiteral("FILIAL"), QStringLiteral("UltimaNota"), notaVenda, 1);
    atualiza(c, QStringLiteral("ESTOQCFG"), QStringLiteral("UltimaNota"), notaInterna, 1);
    t.confirma();
}

// Writes four orders for random customers, each with one or two finished products and three to
// five distinct raw materials, all in one transaction.
void GeradorDemo::criaOrdensServico(Conexao& c)
{
    etapa(QStringLiteral("Ordens de serviço"));
    Transacao t(c);
    auto os = tabela(c, QStringLiteral("OS"),
                     QStringLiteral("Filial;NumOrdServ;Item;Pedido;Cod_Clifor;Cod_Reduz;Num_Progr;DT_PRODUCA"));
    auto osi = tabela(c, QStringLiteral("OSI"),
                      QStringLiteral("Filial;NumOrdServ;OrdComp;Componente;QUANTIDADE;Aplicacao;UTILIZACAO;OBSERV"));
    const int ordens = 4;
    for (int numero = 1; numero <= ordens; ++numero) {
        const int cliente = sorteia(clientes_);
        const int itens = entre(1, 2);
        // Num_Progr joins order and item: order 3, item 2 gives 32, unique while items stay below
        // 10.
        for (int item = 1; item <= itens; ++item)
            os.insere({1, numero, item, 1000 + numero, cliente, sorteia(acabados_).codigo, numero * 10 + item,
                       opcoes_.hoje.addDays(entre(1, 15))});
        const int componentes = entre(3, 5);
        QList<int> usados;
        // No increment in the header: a repeated material is drawn again for the same position,
        // which advances only on insertion.
        for (int ordem = 1; ordem <= componentes;) {
            const Produto& p = sorteia(materias_);
            if (usados.contains(p.codigo))
                continue;
            usados << p.codigo;
            // A braced list is evaluated left to right, so ordem is already incremented when
            // compared with 2: the note goes to the first component. Quantities run from 0.5 to 20
            // in halves.
            osi.insere({1, numero, ordem++, p.codigo, double(entre(1, 40)) / 2.0, entre(1, 6),
                        QStringLiteral("PINTURA DE ESTRUTURA"), ordem == 2 ? QStringLiteral("APLICAR DUAS DEMAOS") : QString()});
        }
    }
    atualiza(c, QStringLiteral("FILIAL"), QStringLiteral("UltOrdServ"), ordens, 1);
    t.confirma();
}

}  // namespace zenta

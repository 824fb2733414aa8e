#include "customers/RelatoriosCliente.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "core/Moeda.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "print/Impressao.h"

#include <QDate>

#include <algorithm>

namespace zenta::clientes {

namespace {

const char* const ColunasCadastro[] = {
    "Cod_Clifor", "NOME",      "ENDERECO",   "NUMERO",    "CIDADE",    "COD_CEPEND", "ESTADO",     "DATA_CAD",
    "FANTASIA",   "END_COB",   "NUM_COB",    "CID_COB",   "COD_CEPCOB", "EST_COB",   "CGC",        "INSC_EST",
    "END_ENT",    "CID_ENT",   "COD_CEPENT", "EST_ENT",   "FAX",        "DDDFone1",  "TELEFONE1",  "DDDFone2",
    "TELEFONE2",  "DATA_ULTC", "VALOR_ULTC", "MAIOR_COM", "Cod_Vend1",  "NOM_CONTAT", "OBSERVACAO", "Ativo",
};

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored date ("yyyy-mm-dd") as "dd/mm/yyyy", cut from its own digits: a report writes one
// or two per customer.
QString data(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString();
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return formataData(QDate::fromString(t.left(10), Qt::ISODate));
    QString r(10, QLatin1Char('/'));
    for (int i = 0; i < 2; ++i) {
        r[i] = t.at(8 + i);
        r[3 + i] = t.at(5 + i);
    }
    for (int i = 0; i < 4; ++i)
        r[6 + i] = t.at(i);
    return r;
}

// "%6.6d"
QString codigo6(const QVariant& v)
{
    const qint64 n = v.toLongLong();
    return n >= 0 ? QString::number(n).rightJustified(6, QLatin1Char('0')) : formata(QStringLiteral("%6.6d"), n);
}

// "%14.2n" without reading the pattern each time.
QString valor14(const QVariant& v)
{
    return formataNumero(v.toDouble(), 2, true).rightJustified(14);
}

// The page sent has LinhasPagina lines: a header is due once the line passes the chosen length
// less the report's margin.
bool cabecalhoDevido(int margem)
{
    const Contexto& ctx = contexto();
    return ctx.LinhaAtual > (ctx.LinhasPorPagina > 0 ? ctx.LinhasPorPagina : 66) - margem;
}

void cabecalhoCadastro()
{
    Contexto& ctx = contexto();
    CabecalhoPadrao(QStringLiteral("RELATORIO DE ")
                        + (ctx.SistemaAtual == QLatin1String("1") ? QStringLiteral("FORNECEDORES") : QStringLiteral("CLIENTES")),
                    QString());
    const std::initializer_list<std::pair<int, const char*>> titulos[] = {
        {{1, "CODIGO"}, {8, "NOME"}, {49, "ENDERECO"}, {90, "CIDADE"}, {111, "CEP"}, {121, "UF"}, {124, "DAT.CAD."}},
        {{8, "FANTASIA"}, {49, "ENDERECO COBRANCA"}, {90, "CIDADE COBRANCA"}, {111, "CEP COBR."}, {122, "UF"}, {125, "COD.CONC"}},
        {{8, "CGC"}, {26, "INSCRICAO EST."}, {41, "CX.POST"}, {49, "ENDERECO ENTREGA"}, {90, "CIDADE ENTREGA"},
         {111, "CEP ENTR."}, {122, "UF"}},
        {{8, "ICM"}, {14, "TELE"}, {29, "FAX"}, {44, "TELEFONE-1"}, {59, "TELEFONE-2"}, {73, "ULT.COMPR."},
         {91, "VALOR COMPR."}, {112, "COMPRA MAIOR"}},
        {{8, "COMIS"}, {14, "VEND.1"}, {21, "VEND.2"}, {28, "REGIAO"}, {35, "BANCO"}, {44, "CONTATO"}, {65, "OBSERVACOES"}},
    };
    for (const auto& linha : titulos) {
        ++ctx.LinhaAtual;
        for (const auto& [coluna, titulo] : linha)
            EscreveNaPagina(ctx.LinhaAtual, coluna, QString::fromLatin1(titulo));
    }
    ++ctx.LinhaAtual;
    EscreveNaPagina(ctx.LinhaAtual, 1, QString(ctx.ColunasPagina, QLatin1Char('-')));
}

}  // namespace

void preparaRelatorioCadastro()
{
    Contexto& ctx = contexto();
    ctx.PaginaAtual = 0;
    ctx.LinhasPagina = ctx.LinhasPorPagina > 0 ? ctx.LinhasPorPagina : 66;
    ctx.ColunasPagina = 132;
    // 99 forces the first header; pages longer than that would never get one and print nothing.
    ctx.LinhaAtual = std::max(99, ctx.LinhasPagina);
}

int imprimeRelatorioCadastro(Conexao& c, int filial, const FiltroRelatorioCadastro& f,
                             const std::function<void(int)>& andamento)
{
    Contexto& ctx = contexto();
    QStringList colunas;
    for (const char* col : ColunasCadastro)
        colunas << c.ident(QLatin1String(col));
    const QString codigo = c.ident(QStringLiteral("Cod_Clifor"));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ")
                      .arg(colunas.join(QStringLiteral(", ")), c.tabelaSql(QStringLiteral("CLIFOR")), c.ident(QStringLiteral("Filial")));
    QVariantList valores{filial};
    if (f.alfabetica) {
        // The name index's order, which ignores case; codes outside the range are skipped.
        const QString nome = c.expressaoOrdem(c.ident(QStringLiteral("NOME")), true);
        sql += QStringLiteral("%1 >= %2 AND %1 <= %2 AND %3 BETWEEN ? AND ? ORDER BY %1, %3")
                   .arg(nome, c.valorOrdem(QStringLiteral("?"), true), codigo);
        valores << f.nomeInicial << f.nomeFinal;
    } else {
        sql += QStringLiteral("%1 BETWEEN ? AND ? ORDER BY %1").arg(codigo);
    }
    valores << f.codigoInicial << f.codigoFinal;
    c.layout(QStringLiteral("CLIFOR"));
    auto cmd = c.prepara(sql);
    cmd->ligaTodos(valores);
    cmd->lePorPartes(1000);
    int impressos = 0;
    while (cmd->proximo()) {
        const auto v = [&](int i) { return cmd->valor(i); };
        // A row without "Ativo" reads as inactive, as it always has.
        if (!f.inativos && v(31).toInt() == 0)
            continue;
        if (cabecalhoDevido(4))
            cabecalhoCadastro();
        const int l = ++ctx.LinhaAtual;
        EscreveNaPagina(l, 1, codigo6(v(0)));
        EscreveNaPagina(l, 8, texto(v(1)));
        EscreveNaPagina(l, 49, texto(v(2)).trimmed() + texto(v(3)));
        EscreveNaPagina(l, 89, texto(v(4)));
        EscreveNaPagina(l, 111, texto(v(5)));
        EscreveNaPagina(l, 120, texto(v(6)));
        EscreveNaPagina(l, 123, data(v(7)));
        const int l2 = ++ctx.LinhaAtual;
        EscreveNaPagina(l2, 8, texto(v(8)));
        EscreveNaPagina(l2, 49, texto(v(9)).trimmed() + texto(v(10)));
        EscreveNaPagina(l2, 90, texto(v(11)));
        EscreveNaPagina(l2, 111, texto(v(12)));
        EscreveNaPagina(l2, 122, texto(v(13)));
        const int l3 = ++ctx.LinhaAtual;
        EscreveNaPagina(l3, 8, texto(v(14)));
        EscreveNaPagina(l3, 27, texto(v(15)));
        EscreveNaPagina(l3, 49, texto(v(16)));
        EscreveNaPagina(l3, 90, texto(v(17)));
        EscreveNaPagina(l3, 111, texto(v(18)));
        EscreveNaPagina(l3, 122, texto(v(19)));
        const int l4 = ++ctx.LinhaAtual;
        EscreveNaPagina(l4, 28, texto(v(20)));
        EscreveNaPagina(l4, 43, texto(v(21)) + texto(v(22)));
        EscreveNaPagina(l4, 58, texto(v(23)) + texto(v(24)));
        EscreveNaPagina(l4, 73, data(v(25)));
        EscreveNaPagina(l4, 82, valor14(v(26)));
        EscreveNaPagina(l4, 103, valor14(v(27)));
        const int l5 = ++ctx.LinhaAtual;
        EscreveNaPagina(l5, 13, codigo6(v(28)));
        EscreveNaPagina(l5, 43, texto(v(29)));
        EscreveNaPagina(l5, 64, texto(v(30)));
        ++impressos;
        if (andamento)
            andamento(impressos);
    }
    DescarregaPagina();
    return impressos;
}

QStringList cidadesDosClientes(Conexao& c)
{
    auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [CIDADE] FROM {CLIFOR} GROUP BY [CIDADE] ORDER BY [CIDADE]")));
    QStringList r;
    while (cmd->proximo())
        r << texto(cmd->valor(0));
    return r;
}

void preparaRelatorioCidade()
{
    preparaRelatorioCadastro();
    contexto().ColunasPagina = 136;
}

int imprimeRelatorioCidade(Conexao& c, int filial, int modelo, const FiltroClientesCidade& f)
{
    Contexto& ctx = contexto();
    const bool conceito = modelo == 132 || modelo == 277;
    const auto col = [&c](const char* nome) { return QStringLiteral("cf.") + c.ident(QLatin1String(nome)); };
    const auto semCaixa = [&](const char* nome) { return c.expressaoOrdem(col(nome), true); };
    const QString marca = c.valorOrdem(QStringLiteral("?"), true);
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, co.%15 FROM %16 cf "
                                 "LEFT JOIN %17 co ON co.%18 = cf.%18 WHERE %19 = ? AND %20 BETWEEN ? AND ? AND %21 BETWEEN %22 "
                                 "AND %22 AND %23 BETWEEN %22 AND %22")
                      .arg(col("Cod_Clifor"), col("NOME"), col("DDDFone1"), col("TELEFONE1"), col("NOM_CONTAT"),
                           col("ENDERECO"), col("NUMERO"), col("BAIRRO"), col("CGC"))
                      .arg(col("INSC_EST"), col("DATA_ULTC"), col("CIDADE"), col("ESTADO"), col("Ativo"),
                           c.ident(QStringLiteral("MSG_TELA")), c.tabelaSql(QStringLiteral("CLIFOR")),
                           c.tabelaSql(QStringLiteral("CONCEITO")), c.ident(QStringLiteral("Cod_Conc")), col("Filial"))
                      .arg(col("Cod_Clifor"), semCaixa("CIDADE"), marca, semCaixa("NOME"));
    QVariantList valores{filial, f.codigoInicial, f.codigoFinal, f.cidadeInicial, f.cidadeFinal, f.nomeInicial, f.nomeFinal};
    if (!f.cidades.isEmpty()) {
        QStringList marcas;
        for (const QString& cidade : f.cidades) {
            marcas << QStringLiteral("?");
            valores << cidade;
        }
        sql += QStringLiteral(" AND %1 IN (%2)").arg(col("CIDADE"), marcas.join(QStringLiteral(", ")));
    }
    sql += f.separarEstado ? QStringLiteral(" ORDER BY %2, %1, %3, %4") : QStringLiteral(" ORDER BY %1, %2, %3, %4");
    sql = sql.arg(col("CIDADE"), col("ESTADO"), col("NOME"), col("Cod_Clifor"));
    c.layout(QStringLiteral("CLIFOR"));
    c.layout(QStringLiteral("CONCEITO"));
    auto cmd = c.prepara(sql);
    cmd->ligaTodos(valores);
    cmd->lePorPartes(1000);

    const auto cabecalho = [&] {
        CabecalhoPadrao(QStringLiteral("RELATORIO DE CLIENTES POR CIDADE: "), QString());
        ++ctx.LinhaAtual;
        for (const auto& [coluna, titulo] : {std::pair{5, "CODIGO"}, std::pair{12, "NOME"}, std::pair{53, "TELEFONE"},
                                             std::pair{74, "CONTATO"}, std::pair{91, "ENDERECO"}})
            EscreveNaPagina(ctx.LinhaAtual, coluna, QString::fromLatin1(titulo));
        ++ctx.LinhaAtual;
        EscreveNaPagina(ctx.LinhaAtual, 53, QStringLiteral("BAIRRO"));
        EscreveNaPagina(ctx.LinhaAtual, 74, QStringLiteral("CGC"));
        EscreveNaPagina(ctx.LinhaAtual, 91, QStringLiteral("INS.ESTADUAL"));
        if (conceito)
            EscreveNaPagina(ctx.LinhaAtual, 109, QStringLiteral("CONC"));
        EscreveNaPagina(ctx.LinhaAtual, 126, QStringLiteral("ULT.COMPRA"));
        ++ctx.LinhaAtual;
        EscreveNaPagina(ctx.LinhaAtual, 1, QString(ctx.ColunasPagina, QLatin1Char('-')));
    };
    // Every advance checks the page; after a header the text goes below its titles.
    const auto avanca = [&] {
        ++ctx.LinhaAtual;
        if (cabecalhoDevido(4)) {
            cabecalho();
            ++ctx.LinhaAtual;
        }
        return ctx.LinhaAtual;
    };

    int impressos = 0;
    bool primeiroEstado = true, primeiraCidade = true;
    QString estadoAnterior, cidadeAnterior;
    while (cmd->proximo()) {
        const auto v = [&](int i) { return cmd->valor(i); };
        const QString cidade = texto(v(11)), estado = texto(v(12));
        if (!f.estado.isEmpty() && f.estado != estado)
            continue;
        if (!f.inativos && v(13).toInt() == 0)
            continue;
        avanca();
        const QString linhaCidade = QStringLiteral("CIDADE: ") + cidade + QStringLiteral(" / ") + estado;
        if (f.separarEstado && (primeiroEstado || estado != estadoAnterior)) {
            if (!primeiroEstado)
                avanca();
            EscreveNaPagina(ctx.LinhaAtual, 1, QStringLiteral("ESTADO: ") + estado);
            EscreveNaPagina(avanca(), 3, linhaCidade);
            avanca();
            primeiroEstado = false;
            primeiraCidade = false;
        } else if (primeiraCidade || cidade + estado != cidadeAnterior) {
            if (!primeiraCidade)
                avanca();
            EscreveNaPagina(ctx.LinhaAtual, 3, linhaCidade);
            avanca();
            primeiraCidade = false;
        }
        estadoAnterior = estado;
        cidadeAnterior = cidade + estado;
        int l = ctx.LinhaAtual;
        EscreveNaPagina(l, 5, codigo6(v(0)));
        EscreveNaPagina(l, 12, texto(v(1)));
        EscreveNaPagina(l, 53, texto(v(2)));
        EscreveNaPagina(l, 58, texto(v(3)));
        EscreveNaPagina(l, 74, texto(v(4)));
        EscreveNaPagina(l, 91, texto(v(5)) + QStringLiteral(", ") + texto(v(6)));
        l = avanca();
        EscreveNaPagina(l, 53, texto(v(7)));
        EscreveNaPagina(l, 74, texto(v(8)));
        EscreveNaPagina(l, 91, texto(v(9)));
        if (conceito)
            EscreveNaPagina(l, 109, texto(v(14)).left(15));
        EscreveNaPagina(l, 126, data(v(10)));
        ++impressos;
    }
    DescarregaPagina();
    return impressos;
}

}  // namespace zenta::clientes

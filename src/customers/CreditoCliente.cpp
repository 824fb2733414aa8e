/*
 * Works out a customer's credit position: the open balance against the limit, the payment habits
 * and the purchases of a period. It also serves the credit list and the change of a limit.
 * baixasDoCliente reads the write-offs in one query and groups them by bill; calculaSaldoLimite
 * and consultaCredito look their bills up in that result, with different keys and different rules
 * for a missing history. Dates are compared as the day numbers of `dia`, where 0 also means no
 * date. The balance reaches the callers through saldoComMensagens, which turns a failure into a
 * message and a zero.
 */
#include "customers/CreditoCliente.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "services/ArquivoIni.h"

#include <QDir>

#include <QHash>
#include <QSet>

#include <algorithm>

namespace zenta::clientes {

namespace {

// A stored date ("yyyy-mm-dd"), read without the general parser: a consultation reads tens of
// thousands of them.
QDate data(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString();
    // Text without the expected dashes, or too short, takes the slower general parser, which gives
    // an invalid date when it cannot read it.
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return QDate::fromString(t.left(10), Qt::ISODate);
    // Builds the number from `n` characters starting at `de`: "2024-03-15" gives 2024, 3 and 15.
    // Whatever follows the tenth character, such as a time, is ignored.
    const auto numero = [&t](int de, int n) {
        int r = 0;
        for (int i = de; i < de + n; ++i)
            r = r * 10 + (t.at(i).unicode() - '0');
        return r;
    };
    return QDate(numero(0, 4), numero(5, 2), numero(8, 2));
}

// A date as the registry has always compared them: days since 30/12/1899, an empty date 0.
qint64 dia(const QDate& d)
{
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    // 01/01/1900 gives 2. Since an empty date gives 0, it comes before every date after the base.
    return d.isValid() ? d.toJulianDay() - base : 0;
}

// A write-off and its history: found with its type, or missing from HISTCC.
struct Baixa {
    QDate pagamento;
    Moeda valor;
    // Comes from the write-off and not from HISTCC, so it can still be named in the message when
    // the history is missing.
    QVariant codigoHistorico;
    bool historicoExiste = false;
    QString tipoHistorico;
};

// The customer's write-offs in key order, each with its history, by `chave(row)`.
QHash<QString, QList<Baixa>> baixasDoCliente(Conexao& c, int filial, qint64 codigo, bool comDataEntrada)
{
    // The LEFT JOIN keeps a write-off whose history is not in HISTCC; its joined columns come back
    // null, and that is how historicoExiste is found. An inner join would drop the row and the gap
    // would never be reported.
    auto cmd = c.prepara(sqlComTabelas(
        c, QStringLiteral("SELECT b.[DUPLICATA], b.[DATA_ENT], b.[DATA_PAG], b.[VALOR], b.[Cod_Histo], h.[Cod_Histo], "
                          "h.[TIPO_HISTO] FROM {BAIXADPL} b LEFT JOIN {HISTCC} h ON h.[Cod_Histo] = b.[Cod_Histo] "
                          "WHERE b.[Filial] = ? AND b.[SISTEMA] = '0' AND b.[Cod_Clifor] = ? "
                          "ORDER BY b.[DUPLICATA], b.[DATA_ENT], b.[DATA_PAG], b.[Num_Seq]")));
    cmd->ligaTodos({filial, codigo});
    QHash<QString, QList<Baixa>> r;
    while (cmd->proximo()) {
        // The separator keeps the two parts apart: without it, bill "1" with "23" and bill "12"
        // with "3" would share a key. The entry date is used as stored text, so the lookup must
        // build its key from the bill's stored text in the same way.
        const QString chave = comDataEntrada ? cmd->valor(0).toString() + QChar(0x1f) + cmd->valor(1).toString()
                                             : cmd->valor(0).toString();
        r[chave].append({data(cmd->valor(2)), Moeda::deReal(cmd->valor(3).toDouble()), cmd->valor(4),
                         !cmd->valor(5).isNull(), cmd->valor(6).toString()});
    }
    return r;
}

}  // namespace

SaldoLimite calculaSaldoLimite(Conexao& c, int filial, qint64 codigo, qint64 notaFora)
{
    SaldoLimite r;
    // A customer without this date gets 0, which lets through every bill due after the base date.
    const qint64 inicio = dia(data(c.valorUnico(
        sqlComTabelas(c, QStringLiteral("SELECT [DTINILIMAT] FROM {CLIFOR} WHERE [Filial] = ? AND [Cod_Clifor] = ?")),
        {filial, codigo})));
    const QHash<QString, QList<Baixa>> baixas = baixasDoCliente(c, filial, codigo, true);
    auto titulos = c.prepara(sqlComTabelas(
        c, QStringLiteral("SELECT [DUPLICATA], [DATA_ENT], [VALOR], [Nota], [DATA_VEN] FROM {DUPLICAT} "
                          "WHERE [Filial] = ? AND [SISTEMA] = '0' AND [Cod_Clifor] = ? ORDER BY [DUPLICATA], [DATA_ENT]")));
    titulos->ligaTodos({filial, codigo});
    while (titulos->proximo()) {
        // The start day itself is left out: with a start on 10/01, a bill due on 10/01 is skipped
        // and one due on 11/01 counts. A bill without a due date has day 0 and is skipped even
        // when there is no start date.
        if (dia(data(titulos->valor(4))) <= inicio)
            continue;
        const QString duplicata = titulos->valor(0).toString();
        Moeda resta = Moeda::deReal(titulos->valor(2).toDouble());
        for (const Baixa& b : baixas.value(duplicata + QChar(0x1f) + titulos->valor(1).toString())) {
            if (!b.historicoExiste) {
                // Gathered over all the bills, so that the caller can show one message instead of
                // one for each write-off.
                r.historicosFaltando += QStringLiteral("\rDuplicata : ") + duplicata + QStringLiteral(" *** Histórico : ")
                                        + b.codigoHistorico.toString();
                resta = Moeda();
            } else if (b.tipoHistorico == QLatin1String("1")) {
                // Only histories of type "1" lower the bill. A bill of 500.00 with type "1"
                // write-offs of 200.00 and 100.00 and another type's of 50.00 still counts 200.00.
                resta -= b.valor;
            }
        }
        // No invoice to leave out is 0, not the bills without an invoice number.
        if (notaFora != 0 && titulos->valor(3).toLongLong() == notaFora)
            resta = Moeda();
        r.saldo += resta;
    }
    return r;
}

namespace {

// A failure gives zero, which looks the same as a customer who owes nothing; `lido` is what tells
// them apart. Missing histories are only reported, and the balance is still returned.
Moeda saldoComMensagens(Conexao& c, int filial, qint64 codigo, qint64 notaFora, bool* lido = nullptr)
{
    SaldoLimite r;
    if (lido)
        *lido = true;
    try {
        r = calculaSaldoLimite(c, filial, codigo, notaFora);
    } catch (const std::exception& e) {
        dialogos().erro(ErroSaldoLimite + QStringLiteral("\r\r") + QString::fromUtf8(e.what()));
        if (lido)
            *lido = false;
        return Moeda();
    }
    if (!r.historicosFaltando.isEmpty())
        dialogos().erro(HistoricoFaltando + QLatin1Char('\r') + r.historicosFaltando);
    return r.saldo;
}

}  // namespace

Moeda SaldoLimiteCredito(qint64 codigo, qint64 notaFora, std::optional<int> filial)
{
    // Uses the session's own connection, and the current branch when none is given.
    return saldoComMensagens(*Sessao::global().conexao(), filial.value_or(contexto().FilialAtual), codigo, notaFora);
}

QList<qint64> historicosDasNotas(const QString& texto)
{
    QList<qint64> r;
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        // Empty parts are passed over, so "1, 2,,3" gives 1, 2 and 3, and an empty text gives an
        // empty list.
        if (p.isEmpty())
            continue;
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        // One bad part refuses the whole text; dropping it quietly would change which invoices are
        // counted.
        if (!ok)
            throw ErroBanco(QStringLiteral("Historico invalido: ") + p);
        r << n;
    }
    return r;
}

ConsultaCredito consultaCredito(Conexao& c, const FiltroCredito& f, const std::function<void(int, int)>& andamento)
{
    // Parsed before the first query, so a bad list throws at once and no result is built. An empty
    // list means no filter by history.
    const QList<qint64> historicos = historicosDasNotas(f.historicos);
    ConsultaCredito r;
    const QVariantList cliente{f.filial, f.codigo};

    // "Informações"
    auto cad = c.prepara(sqlComTabelas(
        c, QStringLiteral("SELECT [NOME], [FANTASIA], [DATA_CAD], [CGC], [TELEFONE1], [E_Mail], [OBSERVACAO], [Observa2], "
                          "[Cod_Banco], [Cod_Conc], [Vct_Codigo], [DATA_ULTC], [VALOR_ULTC], [LIMITCRED] FROM {CLIFOR} "
                          "WHERE [Filial] = ? AND [Cod_Clifor] = ?")));
    cad->ligaTodos(cliente);
    // Both stay null when the customer is not found, and the lookups that depend on them are then
    // skipped.
    QVariant banco, vencimento;
    if (cad->proximo()) {
        r.nome = cad->valor(0).toString();
        r.fantasia = cad->valor(1).toString();
        r.clienteDesde = data(cad->valor(2));
        r.cgc = cad->valor(3).toString();
        r.telefone = cad->valor(4).toString();
        r.email = cad->valor(5).toString();
        r.observacao1 = cad->valor(6).toString();
        r.observacao2 = cad->valor(7).toString();
        banco = cad->valor(8);
        r.conceito = cad->valor(9).toLongLong();
        vencimento = cad->valor(10);
        r.ultimaCompra = data(cad->valor(11));
        r.valorUltimaCompra = Moeda::deReal(cad->valor(12).toDouble());
        r.limiteCredito = Moeda::deReal(cad->valor(13).toDouble());
    }
    cad.reset();
    if (!banco.isNull())
        r.cobranca = c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT [NOME] FROM {BANCO} WHERE [FILIAL] = ? AND "
                                                                  "[Cod_Banco] = ?")),
                                  {f.filial, banco})
                         .toString();
    if (r.conceito)
        r.nomeConceito = c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT [DESC_CONC] FROM {CONCEITO} WHERE [Cod_Conc] = ?")),
                                      {r.conceito})
                             .toString();
    if (!vencimento.isNull()) {
        QStringList colunas{QStringLiteral("[Descricao]")};
        for (int n = 1; n <= 10; ++n)
            colunas << QStringLiteral("[VCT_VENC%1]").arg(n);
        auto prazo = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT %1 FROM {VENCTO} WHERE [Filial] = ? AND [Vct_Codigo] = ?")
                                                    .arg(colunas.join(QStringLiteral(", ")))));
        prazo->ligaTodos({f.filial, vencimento});
        // Column 0 is the description, so VCT_VENC1 to VCT_VENC10 are columns 1 to 10. `prazos`
        // ends up either empty or with ten entries, an empty column giving 0.
        if (prazo->proximo()) {
            r.condicaoPagamento = prazo->valor(0).toString();
            for (int n = 1; n <= 10; ++n)
                r.prazos << prazo->valor(n).toInt();
        }
    }

    // The bills entered in the period and their write-offs.
    bool aVista = true;
    // Both run over all the bills of the period and count write-offs, not bills: a bill paid in
    // three parts weighs three times in the average.
    qint64 pagamentos = 0, somaDias = 0;
    // Grouped by the bill's number alone here, without the entry date used by calculaSaldoLimite;
    // the lookup below must use the same short key.
    const QHash<QString, QList<Baixa>> baixas = baixasDoCliente(c, f.filial, f.codigo, false);
    auto titulos = c.prepara(sqlComTabelas(
        c, QStringLiteral("SELECT [DUPLICATA], [VALOR], [DATA_VEN], [TIPO_VCTO] FROM {DUPLICAT} WHERE [Filial] = ? AND "
                          "[SISTEMA] = '0' AND [Cod_Clifor] = ? AND [DATA_ENT] BETWEEN ? AND ? ORDER BY [DUPLICATA], [DATA_ENT]")));
    // Bound as yyyy-MM-dd, the form in which text order is also date order; both ends of the
    // period are included.
    titulos->ligaTodos({f.filial, f.codigo, f.de.toString(Qt::ISODate), f.ate.toString(Qt::ISODate)});
    while (titulos->proximo()) {
        if (titulos->valor(3).toString() != QLatin1String("A"))
            aVista = false;
        Moeda resta = Moeda::deReal(titulos->valor(1).toDouble());
        const qint64 vencimento = dia(data(titulos->valor(2)));
        for (const Baixa& b : baixas.value(titulos->valor(0).toString())) {
            // A write-off with a missing history counts as a payment here, unlike in
            // calculaSaldoLimite, where only type "1" is subtracted.
            if (b.historicoExiste && b.tipoHistorico != QLatin1String("1"))
                continue;
            // Negative is early: due on the 10th, a payment on the 7th gives -3, one on the 10th
            // gives 0 and one on the 15th gives 5. `vencimento` is this bill's due day and hides
            // the payment-term variable of the same name above.
            const int dias = int(dia(b.pagamento) - vencimento);
            somaDias += dias;
            ++pagamentos;
            if (dias < 0)
                ++r.titulosAntecipados;
            else if (dias == 0)
                ++r.titulosEmDia;
            // One entry for each distinct number of days, in the order first met. Early and
            // punctual payments are listed too, with negative days or 0.
            auto it = std::find_if(r.atrasos.begin(), r.atrasos.end(), [dias](const DiasAtraso& d) { return d.dias == dias; });
            if (it == r.atrasos.end())
                r.atrasos.append({dias, 1});
            else
                ++it->titulos;
            resta -= b.valor;
            // Strictly later, so among payments of the same day the first one read stays. A
            // write-off without a date has day 0 and is never taken.
            if (dia(b.pagamento) > dia(r.ultimoPagamento)) {
                r.ultimoPagamento = b.pagamento;
                r.valorUltimoPagamento = b.valor;
            }
        }
        // Only a positive rest leaves the bill open; one paid in full or beyond its value is not
        // counted.
        if (resta > Moeda())
            ++r.titulosAbertos;
    }
    titulos.reset();

    // The sales invoices of the period; the bills' invoice numbers read once.
    QSet<qint64> notasComTitulo;
    {
        // Not limited to the period, so an invoice counts as billed whenever its bill was entered.
        // The set spares a query for each invoice in the loop below.
        auto notas = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT DISTINCT [Nota] FROM {DUPLICAT} WHERE [Filial] = ? AND "
                                                               "[SISTEMA] = '0' AND [Cod_Clifor] = ? AND [Nota] IS NOT NULL")));
        notas->ligaTodos(cliente);
        while (notas->proximo())
            notasComTitulo.insert(notas->valor(0).toLongLong());
    }
    QString sqlNotas = QStringLiteral("SELECT [Num_Nota], [VLR_NOTA], [DT_ENTRADA] FROM {NOTAS} WHERE [Filial] = ? AND "
                                      "[Cod_Clifor] = ? AND [Nat_Oper] > 499 AND [DT_ENTRADA] BETWEEN ? AND ?");
    QVariantList valores{f.filial, f.codigo, f.de.toString(Qt::ISODate), f.ate.toString(Qt::ISODate)};
    if (!historicos.isEmpty()) {
        // One mark for each code, and the codes appended in the same order after the four values
        // already there, because the IN comes last in the text: two codes give "IN (?, ?)" and six
        // values to bind.
        QStringList marcas;
        for (qint64 h : historicos) {
            marcas << QStringLiteral("?");
            valores << h;
        }
        sqlNotas += QStringLiteral(" AND [Est_Hist] IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    sqlNotas += QStringLiteral(" ORDER BY [DT_ENTRADA], [Num_Nota]");
    struct Nota {
        qint64 numero;
        Moeda valor;
        QDate data;
    };
    QList<Nota> notas;
    {
        auto cmd = c.prepara(sqlComTabelas(c, sqlNotas));
        cmd->ligaTodos(valores);
        // Read in full before the counting, since the progress call needs the total from its first
        // step.
        while (cmd->proximo())
            notas.append({cmd->valor(0).toLongLong(), Moeda::deReal(cmd->valor(1).toDouble()), data(cmd->valor(2))});
    }
    // The query orders by entry date and then by number, so the first row is the earliest purchase
    // of the period, with or without a bill.
    if (!notas.isEmpty()) {
        r.primeiraCompra = notas.first().data;
        r.valorPrimeiraCompra = notas.first().valor;
    }
    for (int i = 0; i < notas.size(); ++i) {
        const Nota& n = notas.at(i);
        if (notasComTitulo.contains(n.numero)) {
            ++r.notasFiscais;
            // Strictly greater: of several invoices with the same highest value, the earliest
            // gives the date.
            if (n.valor > r.valorMaiorFatura) {
                r.valorMaiorFatura = n.valor;
                r.maiorFatura = n.data;
            }
        }
        // Called for invoices without a bill as well, so the count runs from 1 up to the total
        // without gaps.
        if (andamento)
            andamento(i + 1, int(notas.size()));
    }

    // Whole days, the fraction dropped: 12, 9 and -2 days add up to 19 over 3 payments, an average
    // of 6, which is shown as a delay; a sum of 17 gives 5 and reads "Pontual". The test on
    // `pagamentos` avoids a division by zero.
    const qint64 media = pagamentos && somaDias ? somaDias / pagamentos : 0;
    // Holds only while every bill of the period has type "A", and therefore also when there is no
    // bill at all. It goes before the average.
    if (aVista)
        r.pagamento = QStringLiteral("A VISTA");
    else if (media < 6)
        r.pagamento = QStringLiteral("Pontual");
    else
        r.pagamento = QStringLiteral("Média de %1 dias de atraso").arg(media);

    // Passing 0 leaves no invoice out. This balance does not follow the period of the
    // consultation; it follows the limit's start date. After a failure it is zero and the whole
    // limit looks free, so saldoLido has to be checked before the two values below are used.
    const Moeda saldo = saldoComMensagens(c, f.filial, f.codigo, 0, &r.saldoLido);
    r.saldoLimite = r.limiteCredito - saldo;
    r.limiteAbaixoDoSaldo = r.limiteCredito < saldo;
    return r;
}

QString valorCredito(Moeda v)
{
    return formataMascara(QStringLiteral("##,###,##0.00"), v.comoReal());
}

Moeda limiteNoTeto(Moeda limite)
{
    static const Moeda teto = Moeda::deReal(999999999.99);
    return limite > teto ? teto : limite;
}

// `limite` is changed in place and stays capped even when the answer is false. The cap comes
// before the comparison, so typing more than the ceiling when the limit already stood at the
// ceiling is no change and asks for no password.
bool confirmaNovoLimite(Moeda inicial, Moeda& limite, bool alterando, int modelo, qint64 codigo,
                        const std::function<bool(int)>& pedeSenha)
{
    limite = limiteNoTeto(limite);
    if (!alterando || limite == inicial)
        return true;
    Contexto& ctx = contexto();
    // The log fields are set before the password is asked for, and also for the three
    // installations that go without it.
    ctx.LogOperacao.clear();
    ctx.LogTabela = QStringLiteral("CLIFOR");
    ctx.LogRegistro = QStringLiteral("Cliente: %1").arg(codigo);
    if (modelo == 78 || modelo == 212 || modelo == 260)
        return true;
    return pedeSenha(136);
}

QString linhaAtraso(const DiasAtraso& d)
{
    // Days keep their sign, so two bills paid three days early read "-3 dia(s) - 2 título(s)".
    return QStringLiteral("%1 dia(s) - %2 título(s)").arg(d.dias).arg(d.titulos);
}

namespace {

// Branch and code close the order by name, so that equal names have a fixed sequence. The list and
// the search both take their order from here; if they differed, the values found by the search
// would not match a position in the list.
QStringList ordemListaCredito(bool porNome)
{
    if (porNome)
        return {QStringLiteral("[NOME]"), QStringLiteral("[Filial]"), QStringLiteral("[Cod_Clifor]")};
    return {QStringLiteral("[Cod_Clifor]"), QStringLiteral("[Filial]")};
}

}  // namespace

void defineListaCredito(ConsultaOrdenada& q, bool porNome)
{
    // The condition on Sistema is repeated in primeiroDaListaCredito, and the two must agree, or
    // the search could find a row that the list does not hold.
    q.define({{QStringLiteral("FILIAL"), QStringLiteral("[Filial]"), TipoCampo::InteiroCurto, 0},
              {QStringLiteral("COD_CLIFOR"), QStringLiteral("[Cod_Clifor]"), TipoCampo::Inteiro, 0},
              {QStringLiteral("NOME"), QStringLiteral("[NOME]"), TipoCampo::Texto, 60},
              {QStringLiteral("TELEFONE1"), QStringLiteral("[TELEFONE1]"), TipoCampo::Texto, 15}},
             QStringLiteral("FROM {CLIFOR}"), QStringLiteral("[Sistema] = '0'"), {}, ordemListaCredito(porNome));
}

// Gives the values of the order columns of the first match: name, branch and code by name, or code
// and branch by code. An empty text, or one that is no number in the search by code, gives nothing
// and runs no query.
std::optional<QVariantList> primeiroDaListaCredito(Conexao& c, bool porNome, const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    QVariant valor;
    QString condicao;
    if (porNome) {
        condicao = QStringLiteral("UPPER([NOME]) LIKE UPPER(?) ESCAPE '\\'");
        // A search by beginning: "jo" becomes "jo%". Signs that LIKE treats as wildcards are
        // escaped first, so a typed "%" stands for itself.
        valor = escapaLike(texto) + QLatin1Char('%');
    } else {
        bool ok = false;
        const qint64 codigo = texto.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        condicao = QStringLiteral("[Cod_Clifor] = ?");
        valor = codigo;
    }
    const QStringList ordem = ordemListaCredito(porNome);
    // Both places of %1 receive the same columns, so what is selected is what orders the rows.
    return c.primeiraLinha(sqlComTabelas(c, QStringLiteral("SELECT %1 FROM {CLIFOR} WHERE [Sistema] = '0' AND %2 ORDER BY %1 LIMIT 1")
                                                .arg(ordem.join(QStringLiteral(", ")), condicao)),
                           {valor});
}

QString enderecoAjudaCredito(const QString& diretorioInstalacao)
{
    const QString base =
        LeValorIni(QDir(diretorioInstalacao).filePath(QStringLiteral("norvex.ini")), QStringLiteral("Ajuda"), QStringLiteral("BASE"))
            .trimmed();
    // The page name is appended as it is, so the configured base has to end with its own
    // separator. Without a base the result is empty.
    return base.isEmpty() ? QString() : base + QStringLiteral("InfCadastrais.htm");
}

}  // namespace zenta::clientes

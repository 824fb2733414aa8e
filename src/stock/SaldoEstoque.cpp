/*
 * Rebuilds a month's stock balances by replaying its invoice lines on top of the month before's
 * balance. AtualizaSaldoProduto does this for the quantities of one product, size and depot,
 * creating the balance row if needed. RecalculaSaldoCustoMedio does it for a range of products and
 * also works out costs, writing them to the lines, the balance rows and the product. Both read
 * through LeituraSaldo and get each line's direction from HistoricoDasLinhas. As each month opens
 * with the stored result of the one before, several months must be recalculated from the oldest to
 * the newest.
 */
#include "stock/SaldoEstoque.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "services/Validacao.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

namespace zenta::estoque {

namespace {

// Four decimals, the precision at which quantities, values and averages are stored here.
double r4(double x)
{
    return Arredonda(4, x);
}

QString sql(const Conexao& c, const QString& texto)
{
    return sqlDoPrograma(c, texto);
}

double real(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

Moeda moeda(const QVariant& v)
{
    return v.isNull() ? Moeda() : Moeda::deReal(v.toDouble());
}

// A blank size is stored empty in a key and null elsewhere: both match it. The leading columns of
// the index still give the range.
QString condicaoTamanho(const QString& coluna)
{
    return QStringLiteral("COALESCE(%1, '') = COALESCE(?, '')").arg(coluna);
}

// Param_Hist of every history, read once per run.
QHash<qint64, int> parametrosHistorico(Conexao& c)
{
    QHash<qint64, int> r;
    auto cmd = c.prepara(sql(c, QStringLiteral("SELECT [Est_Hist], [Param_Hist] FROM {HISTEST}")));
    while (cmd->proximo())
        r.insert(cmd->valor(0).toLongLong(), int(cmd->valor(1).toLongLong()));
    return r;
}

// A movement line of a product's month as the engine reads it, with its invoice header's history.
struct Linha {
    // Together with the branch and the entry date, these identify the line when its costs are
    // written back.
    qint64 numNota = 0, tipoNota = 0, cliFor = 0, item = 0;
    // Kept as read and bound unchanged in the UPDATE, so that the key matches the stored text.
    QString dataArmazenada;  // ISO, as stored
    // vlrCusto and vlrMedio hold the stored results, against which the recalculation compares its
    // own to skip needless writes.
    double quantidade = 0, quantidade2 = 0, custoInf = 0, vlrCusto = 0, vlrMedio = 0;
    bool temCabecalho = false;
    std::optional<qint64> estHist;
    QString complNatOp;

    QDate data() const { return QDate::fromString(dataArmazenada, Qt::ISODate); }
    // Year first, so that comparing two of these texts compares the dates.
    QString dataAAAAMMDD() const { return data().toString(QStringLiteral("yyyyMMdd")); }
};

// The month before's closing figures. medio is the value of the whole stock, not a unit cost: the
// engine divides it by fisico to get the average.
struct Abertura {
    double medio = 0, fisico = 0, fisico2 = 0;
};

// A line whose header names no history, or one HISTEST lacks, counts neither way. The user is told
// once per invoice and history in a run, so that a movement left out of the balance is known.
class HistoricoDasLinhas {
public:
    // The history table is read here once, so a history registered during the run is not seen by
    // it.
    explicit HistoricoDasLinhas(Conexao& c) : parametros_(parametrosHistorico(c)) {}

    // The history's parameter, or nothing (said once) when the line has no known history.
    std::optional<int> parametro(const Linha& l)
    {
        if (l.estHist) {
            const auto p = parametros_.constFind(*l.estHist);
            if (p != parametros_.cend())
                return *p;
        }
        const QString nota = QStringLiteral("%1-%2-%3-%4")
                                 .arg(l.numNota)
                                 .arg(l.tipoNota)
                                 .arg(l.cliFor)
                                 .arg(l.data().toString(QStringLiteral("dd/MM/yyyy")));
        const QString historico = l.estHist ? QString::number(*l.estHist) : QString();
        const QString chave = nota + QLatin1Char('|') + historico;
        // The key joins invoice and history, so an invoice with ten lines under one unknown
        // history gives a single message.
        if (!avisadas_.contains(chave)) {
            avisadas_.insert(chave);
            dialogos().mostra(l.estHist ? QStringLiteral("Histórico %1 não cadastrado, nota fora do saldo:%2").arg(historico, nota)
                                        : QStringLiteral("Nota sem histórico, fora do saldo:%1").arg(nota));
        }
        return std::nullopt;
    }

private:
    QHash<qint64, int> parametros_;
    QSet<QString> avisadas_;
};

// The reads of a balance row, prepared once per run: its month's lines and the month before's row.
class LeituraSaldo {
public:
    // The LEFT JOIN keeps lines without an invoice header in the result, so that the callers can
    // report or skip them. Column 10, the header's branch, is null just for those.
    explicit LeituraSaldo(Conexao& c)
        : linhas_(c.prepara(sql(c, QStringLiteral(
                                "SELECT l.[Num_Nota], l.[Tipo_Nota], l.[Cod_Clifor], l.[DT_ENTRADA], l.[Num_Item], "
                                "l.[QUANTIDADE], l.[Quantidade2], l.[CUSTO_INF], l.[VLR_CUSTO], l.[VLR_MEDIO], n.[Filial], "
                                "n.[Est_Hist], n.[COMPLNATOP] FROM {NOTAI} l LEFT JOIN {NOTAS} n ON n.[Filial] = l.[Filial] "
                                "AND n.[Num_Nota] = l.[Num_Nota] AND n.[Tipo_Nota] = l.[Tipo_Nota] "
                                "AND n.[Cod_Clifor] = l.[Cod_Clifor] AND n.[DT_ENTRADA] = l.[DT_ENTRADA] "
                                "WHERE l.[Filial] = ? AND l.[ANO_MES] = ? AND l.[Cod_Reduz] = ? AND %1 AND l.[Cod_Deposi] = ? "
                                "ORDER BY l.[DT_ENTRADA], l.[Num_Nota], l.[Tipo_Nota], l.[Cod_Clifor], l.[Num_Item]"))
                                .arg(condicaoTamanho(QStringLiteral("l.") + c.ident(QStringLiteral("TAMANHO")))))),
          saldo_(c.prepara(sql(c, QStringLiteral("SELECT [Medio], [Fisico], [Fisico2] FROM {SLDPR} WHERE [Filial] = ? "
                                                 "AND [Ano_Mes] = ? AND [Cod_Reduz] = ? AND %1 AND [Cod_Deposi] = ?"))
                               .arg(condicaoTamanho(c.ident(QStringLiteral("Tamanho"))))))
    {
    }

    // The lines of one balance row (branch, month, product, size, depot) in the order of index
    // "AnoMes": entry date, then the line key.
    QList<Linha> linhas(int filial, const QString& anoMes, int produto, const QString& tamanho, int deposito)
    {
        Comando& cmd = *linhas_;
        cmd.reinicia();
        cmd.ligaTodos({filial, anoMes, produto, tamanho, deposito});
        cmd.lePorPartes(1000);
        // The lines are gathered in full before returning, so the caller can update the same table
        // while it goes through them.
        QList<Linha> r;
        while (cmd.proximo()) {
            Linha l;
            l.numNota = cmd.valor(0).toLongLong();
            l.tipoNota = cmd.valor(1).toLongLong();
            l.cliFor = cmd.valor(2).toLongLong();
            l.dataArmazenada = cmd.valor(3).toString();
            l.item = cmd.valor(4).toLongLong();
            l.quantidade = real(cmd.valor(5));
            l.quantidade2 = real(cmd.valor(6));
            l.custoInf = real(cmd.valor(7));
            l.vlrCusto = real(cmd.valor(8));
            l.vlrMedio = real(cmd.valor(9));
            l.temCabecalho = !cmd.valor(10).isNull();
            // A null history stays without a value and is not mistaken for code 0.
            if (!cmd.valor(11).isNull())
                l.estHist = cmd.valor(11).toLongLong();
            l.complNatOp = cmd.valor(12).toString();
            r << l;
        }
        return r;
    }

    // Gives nothing when the month before has no row; the callers then open with zeros.
    std::optional<Abertura> abertura(int filial, const QString& anoMes, int produto, const QString& tamanho, int deposito)
    {
        Comando& cmd = *saldo_;
        cmd.reinicia();
        cmd.ligaTodos({filial, anoMes, produto, tamanho, deposito});
        std::optional<Abertura> r;
        if (cmd.proximo())
            r = Abertura{real(cmd.valor(0)), real(cmd.valor(1)), real(cmd.valor(2))};
        // A statement left open keeps an old snapshot: the log could not be emptied behind it.
        cmd.reinicia();
        return r;
    }

private:
    std::unique_ptr<Comando> linhas_, saldo_;
};

// Interface events at most every 50 ms.
class Ritmo {
public:
    explicit Ritmo(const Andamento& a) : a_(a) { relogio_.start(); }
    // The first line shows at once; then at most every 50 ms.
    void talvez()
    {
        if (a_.eventos && (primeira_ || relogio_.elapsed() >= 50)) {
            primeira_ = false;
            a_.eventos();
            relogio_.restart();
        }
    }
    // Ignores the interval but restarts the clock, so a talvez that follows waits its 50 ms,
    // unless it is the first one.
    void agora()
    {
        if (a_.eventos) {
            a_.eventos();
            relogio_.restart();
        }
    }

private:
    // Only a reference is held: the Andamento must outlive this object.
    const Andamento& a_;
    QElapsedTimer relogio_;
    bool primeira_ = true;
};

// Parameters above 50 take stock out. 50 itself is no exit.
bool historicoSaida(int p)
{
    return p > 50;
}

}  // namespace

// Works on "YYYYMM" and steps back over the year: "200403" gives "200402" and "200401" gives
// "200312".
QString periodoAnterior(const QString& anoMes)
{
    int ano = anoMes.left(4).toInt();
    int mes = anoMes.mid(4, 2).toInt() - 1;
    if (mes < 1) {
        mes = 12;
        --ano;
    }
    return QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

// Counts the quantities again from the month before's closing, not from the row's present figures,
// so running it twice gives the same balance. With an opening of 10, an entry of 5 and an exit of
// 3 the row ends at 12. Only Fisico and Fisico2 are rewritten; the cost is left to
// RecalculaSaldoCustoMedio.
void AtualizaSaldoProduto(const QString& periodo, int codReduz, const QString& tamanho, int deposito, Tabela& saldos,
                          const Andamento& andamento)
{
    const int filial = contexto().FilialAtual;
    const int modelo = contexto().ModeloNotaFiscal;
    // These models get no caption for each line; the interface events still run.
    const bool mostra = modelo != 135 && modelo != 144 && modelo != 167;
    Conexao& c = saldos.conexao();
    const QString anterior = periodoAnterior(periodo);
    // Opened before the search, so that inserting a missing row and filling in its balance belong
    // to one unit.
    Transacao unidade(c);

    if (!saldos.ativo())
        saldos.abre();
    // The values follow the key's order: branch, month, product, size, depot. A missing row is
    // stored with zeros first, so that the edit at the end has a record to work on.
    if (!saldos.procuraChave({filial, periodo, codReduz, tamanho, deposito})) {
        saldos.insere();
        saldos.campo(QStringLiteral("Filial")) = filial;
        saldos.campo(QStringLiteral("Ano_Mes")) = periodo;
        saldos.campo(QStringLiteral("Cod_Reduz")) = codReduz;
        saldos.campo(QStringLiteral("Tamanho")) = tamanho;
        saldos.campo(QStringLiteral("Cod_Deposi")) = deposito;
        for (const char* nome : {"Fisico", "Financeiro", "Dolar"})
            saldos.campo(QLatin1String(nome)) = 0.0;
        // When the row cannot be stored the insertion is cancelled and the routine leaves without
        // confirming the unit.
        if (!GravaRegistro(saldos)) {
            saldos.cancela();
            return;
        }
    }

    Moeda s, s2;
    LeituraSaldo leitura(c);
    if (const auto aberto = leitura.abertura(filial, anterior, codReduz, tamanho, deposito)) {
        s = Moeda::deReal(aberto->fisico);
        s2 = Moeda::deReal(aberto->fisico2);
    }
    HistoricoDasLinhas historicos(c);
    Ritmo ritmo(andamento);
    for (const Linha& l : leitura.linhas(filial, periodo, codReduz, tamanho, deposito)) {
        if (mostra && andamento.legenda)
            andamento.legenda(QStringLiteral("%1 %2-%3/%4 %5")
                                  .arg(l.data().toString(QStringLiteral("dd/MM/yyyy")))
                                  .arg(l.numNota)
                                  .arg(l.tipoNota)
                                  .arg(l.item)
                                  .arg(l.cliFor));
        ritmo.talvez();
        // For this model a line dated 30/12/2003 is left out and one dated 31/12/2003 counts.
        if (modelo == 131 && l.dataAAAAMMDD() < QLatin1String("20031231"))
            continue;
        // This model counts only lines whose header carries "O" or "D".
        if (modelo == 144 && l.complNatOp != QLatin1String("O") && l.complNatOp != QLatin1String("D"))
            continue;
        // Without a header or a history the line's direction is unknown: it counts neither way.
        if (!l.temCabecalho)
            continue;
        const std::optional<int> parametro = historicos.parametro(l);
        if (!parametro)
            continue;
        const int p = *parametro;
        // Below 50 adds, above 50 subtracts, and exactly 50 leaves both balances as they are.
        if (p < 50) {
            s += Moeda::deReal(l.quantidade);
            s2 += Moeda::deReal(l.quantidade2);
        } else if (historicoSaida(p)) {
            s -= Moeda::deReal(l.quantidade);
            s2 -= Moeda::deReal(l.quantidade2);
        }
    }

    // The sums reach the record only now, after the whole month was read, so no partial balance is
    // stored on the way.
    saldos.edita();
    saldos.campo(QStringLiteral("Fisico")).defineMoeda(s);
    saldos.campo(QStringLiteral("Fisico2")).defineMoeda(s2);
    saldos.grava();
    unidade.confirma();
    // Told after the confirmation, so the negative balance is already stored while the message is
    // open.
    if ((modelo == 73 || modelo == 83 || modelo == 221) && s < Moeda())
        dialogos().mostra(QStringLiteral("Produto sem saldo: ") + formataFixo(s, 12, 2));
}

// Replays the month for each product in the range, carrying value and quantity from line to line
// to find the weighted average cost. With produto given, costs are read from and saved through
// that record, which must stand on the product being recalculated; without it, the product row is
// locked, read and updated here. encerrado tells the caller that the period is closed and nothing
// was touched.
Recalculo RecalculaSaldoCustoMedio(Conexao& c, const QString& periodoMesAno, int codInicial, int codFinal,
                                   Tabela* produto, const Andamento& andamento)
{
    Recalculo r;
    const int filial = contexto().FilialAtual;
    const int modelo = contexto().ModeloNotaFiscal;
    const QString mes = periodoMesAno.left(2);
    const QString ano = periodoMesAno.mid(2, 4);
    // "032004" becomes "200403", the form of Ano_Mes, which also lets periods be compared as text.
    const QString chave = ano + mes;
    const QString anterior = periodoAnterior(chave);
    if (modelo == 121 && chave <= QLatin1String("200412")) {
        dialogos().mostra(QStringLiteral("Periodo indisponível"));
        r.encerrado = true;
        return r;
    }
    // Closed without a message, unlike the case above.
    if ((modelo == 74 || modelo == 131) && chave <= QLatin1String("200312")) {
        r.encerrado = true;
        return r;
    }

    // The rows of the month in key order, grouped by product: each product's month is one unit.
    struct Saldo {
        QVariant tamanho;  // stored: null when blank
        qint64 deposito = 0;
    };
    // The list is complete before the first update, so the writes below cannot change which rows
    // are visited.
    QList<QPair<qint64, QList<Saldo>>> produtos;
    {
        auto cmd = c.prepara(sql(c, QStringLiteral("SELECT [Cod_Reduz], [Tamanho], [Cod_Deposi] FROM {SLDPR} "
                                                   "WHERE [Filial] = ? AND [Ano_Mes] = ? AND [Cod_Reduz] BETWEEN ? AND ? "
                                                   "ORDER BY [Cod_Reduz], COALESCE([Tamanho], ''), [Cod_Deposi]")));
        cmd->ligaTodos({filial, chave, codInicial, codFinal});
        cmd->lePorPartes(1000);
        while (cmd->proximo()) {
            const qint64 codigo = cmd->valor(0).toLongLong();
            // Grouping by comparing with the last code works only because the statement orders by
            // product.
            if (produtos.isEmpty() || produtos.constLast().first != codigo)
                produtos.append(qMakePair(codigo, QList<Saldo>()));
            produtos.last().second.append({cmd->valor(1), cmd->valor(2).toLongLong()});
        }
    }
    // Only existing balance rows are recalculated; none is created here.
    if (produtos.isEmpty())
        return r;

    HistoricoDasLinhas historicos(c);
    LeituraSaldo leitura(c);
    auto leProduto = c.prepara(sql(c, QStringLiteral("SELECT [ULTIMOCUST], [CustoMedio] FROM {ESTPROMA} "
                                                     "WHERE [Filial] = ? AND [Cod_Reduz] = ?")));
    auto gravaLinha = c.prepara(sql(c, QStringLiteral("UPDATE {NOTAI} SET [VLR_CUSTO] = ?, [VLR_MEDIO] = ? WHERE [Filial] = ? "
                                                      "AND [Num_Nota] = ? AND [Tipo_Nota] = ? AND [Cod_Clifor] = ? "
                                                      "AND [DT_ENTRADA] = ? AND [Num_Item] = ?")));
    auto gravaSaldo = c.prepara(sql(c, QStringLiteral("UPDATE {SLDPR} SET [Medio] = ?, [Fisico] = ?, [Fisico2] = ? "
                                                      "WHERE [Filial] = ? AND [Ano_Mes] = ? AND [Cod_Reduz] = ? AND %1 "
                                                      "AND [Cod_Deposi] = ?"))
                                    .arg(condicaoTamanho(c.ident(QStringLiteral("Tamanho")))));
    auto gravaCusto = c.prepara(sql(c, QStringLiteral("UPDATE {ESTPROMA} SET [CustoMedio] = ? WHERE [Filial] = ? "
                                                      "AND [Cod_Reduz] = ?")));
    // Runs a prepared statement again: it is reset before the new values are bound, then stepped
    // to its end.
    const auto executa = [](Comando& cmd, const QVariantList& valores) {
        cmd.reinicia();
        cmd.ligaTodos(valores);
        while (cmd.proximo()) {
        }
    };
    const QString campoCusto = QStringLiteral("CustoMedio");
    Ritmo ritmo(andamento);

    // Each product is confirmed by itself, so an error in a later one leaves the earlier ones
    // stored.
    for (const auto& [codigo, saldos] : produtos) {
        Transacao unidade(c);
        // All of the product's balance rows are locked in one batch, before any figure is read, so
        // that the results rest on figures others cannot change meanwhile under the same locks.
        QStringList chavesSaldo;
        for (const Saldo& s : saldos)
            chavesSaldo << Conexao::chaveTrava({filial, chave, codigo, s.tamanho, s.deposito});
        if (!c.travaLote(nomeFisico(QStringLiteral("SLDPR")), chavesSaldo))
            throw ErroRegistroBloqueado();
        // Needed only when this routine writes the product row itself.
        if (!produto && !c.travaLote(nomeFisico(QStringLiteral("ESTPROMA")), {Conexao::chaveTrava({filial, codigo})}))
            throw ErroRegistroBloqueado();

        Moeda ultimoCusto, custoMedio;
        if (produto) {
            ultimoCusto = produto->campo(QStringLiteral("ULTIMOCUST")).comoMoeda();
            custoMedio = produto->campo(campoCusto).comoMoeda();
        } else {
            leProduto->reinicia();
            leProduto->ligaTodos({filial, codigo});
            if (leProduto->proximo()) {
                ultimoCusto = moeda(leProduto->valor(0));
                custoMedio = moeda(leProduto->valor(1));
            }
            // A statement left open keeps an old snapshot: the log could not be emptied behind it.
            leProduto->reinicia();
        }
        // Kept to tell at the end whether the product row needs an update.
        const Moeda custoAntes = custoMedio;

        // custoMedio passes from one balance row to the next, so a new average from an earlier row
        // can serve as the fallback cost in a later one.
        for (const Saldo& saldo : saldos) {
            const QString tamanho = saldo.tamanho.toString();
            if (andamento.legenda)
                andamento.legenda(QStringLiteral("Produto: %1").arg(codigo));
            ritmo.agora();
            // v is the value of the stock, q and q2 its two quantities; v / q is the average at
            // any point.
            double v = 0, q = 0, q2 = 0;
            if (const auto aberto = leitura.abertura(filial, anterior, int(codigo), tamanho, int(saldo.deposito))) {
                v = aberto->medio;
                q = aberto->fisico;
                q2 = aberto->fisico2;
            }
            for (const Linha& l : leitura.linhas(filial, chave, int(codigo), tamanho, int(saldo.deposito))) {
                // Counted before the filters, so skipped lines are in the total too.
                ++r.linhas;
                ritmo.talvez();
                if (modelo == 101 && l.dataAAAAMMDD() < QLatin1String("20020319"))
                    continue;
                // Said for each such line, and the line changes neither value nor quantity.
                if (!l.temCabecalho) {
                    dialogos().mostra(QStringLiteral("Nota nao cadastrada:%1-%2-%3-%4")
                                          .arg(l.numNota)
                                          .arg(l.tipoNota)
                                          .arg(l.cliFor)
                                          .arg(l.data().toString(QStringLiteral("dd/MM/yyyy"))));
                    continue;
                }
                if (modelo == 144 && l.complNatOp != QLatin1String("O") && l.complNatOp != QLatin1String("D"))
                    continue;
                // A history the table does not hold gives the line no direction.
                const std::optional<int> parametro = historicos.parametro(l);
                if (!parametro)
                    continue;
                const int p = *parametro;
                // Starting from the stored figures means that a line no rule below touches
                // compares equal and is not written.
                double vlrCusto = l.vlrCusto;
                double vlrMedio = l.vlrMedio;
                // Below 49 are entries and above 50 exits; 49 and 50 reach the last branch and
                // leave line and balance alone.
                if (p < 49) {
                    // An informed cost takes the place of the stored one; zero means none was
                    // informed.
                    if (l.custoInf != 0)
                        vlrCusto = l.custoInf;
                    // Parameter 2 enters at the stock's current average instead of a cost of its
                    // own. With 10 units worth 20, an entry of 5 costs 10, leaving 15 units worth
                    // 30 and the average still at 2.
                    if (p == 2) {
                        // With no value to average, the line is priced at the product's last cost,
                        // or at its average cost when that gives zero.
                        if (v == 0) {
                            Moeda valor = Moeda::deReal(l.quantidade) * ultimoCusto;
                            if (valor.zero())
                                valor = Moeda::deReal(l.quantidade) * custoMedio;
                            vlrCusto = valor.comoReal();
                            v = vlrCusto;
                        }
                        if (q > 0)
                            vlrCusto = r4(l.quantidade * (v / q));
                        // A negative quantity gives no usable average, so the value restarts at
                        // zero.
                        if (q < 0)
                            v = 0;
                    }
                    // With q at 0 the block above has already put the line's cost into v: 5 units
                    // at a last cost of 3 make it 15, and adding it again would make it 30.
                    if (!(p == 2 && q <= 0))
                        v += vlrCusto;
                    // Rounded at every step so that binary fractions do not pile up and the tests
                    // against zero hold.
                    q = r4(q + l.quantidade);
                    q2 += l.quantidade2;
                    vlrMedio = 0;
                    // The divisor must not be zero, and a positive value over a negative quantity,
                    // such as 10 / -5, is stored as 0 and not as -2.
                    if (q != 0 && v > 0)
                        vlrMedio = std::max(0.0, r4(v / q));
                } else if (historicoSaida(p)) {
                    // An exit of the whole stock takes all the remaining value, so no rounding
                    // remainder stays behind with no units. With 3 units worth 10, an exit of 3
                    // costs 10 at an average of 3.3333. The comparison is made in whole
                    // ten-thousandths.
                    if (std::trunc(q * 10000) - std::trunc(l.quantidade * 10000) == 0) {
                        vlrCusto = v;
                        // Both quantities may be zero here, hence the test before dividing.
                        if (q != 0)
                            vlrMedio = r4(v / q);
                        // Cleared only after the average was taken from it.
                        v = 0;
                    } else if (q != 0) {
                        // A partial exit leaves at the average: 4 out of 12 units worth 30 cost
                        // 10, and the 8 left are worth 20, still 2.5 each. When q is 0 neither
                        // branch runs, and the line keeps its stored costs while the quantity goes
                        // negative.
                        vlrCusto = r4(l.quantidade * (v / q));
                        vlrMedio = r4(v / q);
                        v -= vlrCusto;
                    }
                    q = r4(q - l.quantidade);
                    q2 -= l.quantidade2;
                } else {
                    continue;
                }
                // Only lines whose figures changed are written, which keeps a repeated run light.
                if (vlrCusto != l.vlrCusto || vlrMedio != l.vlrMedio)
                    executa(*gravaLinha, {vlrCusto, vlrMedio, filial, l.numNota, l.tipoNota, l.cliFor, l.dataArmazenada, l.item});
            }
            double medio = r4(v);
            const double fisico = r4(q);
            double fisico2 = r4(q2);
            // Without units there is no value either, and the second quantity is cleared along
            // with it, so the next month opens clean.
            if (fisico == 0) {
                medio = 0;
                fisico2 = 0;
            }
            executa(*gravaSaldo, {medio, fisico, fisico2, filial, chave, codigo, tamanho, saldo.deposito});
            // Only depot 1 sets the product's cost, and only with both figures non-zero: a value
            // of 30 over 12 units gives 2.5. With several sizes in that depot, the last one to
            // qualify prevails.
            if (saldo.deposito == 1 && medio != 0 && fisico != 0)
                custoMedio = Moeda::deReal(medio) / Moeda::deReal(fisico);
            // The caller's record is saved after each balance row, being put into edit first if it
            // is not already.
            if (produto) {
                if (!produto->editando())
                    produto->edita();
                produto->campo(campoCusto).defineMoeda(custoMedio);
                produto->grava();
            }
            ++r.saldos;
        }
        // Without a caller's record the product is written once, after all its balance rows, and
        // only if the cost moved.
        if (!produto && custoMedio != custoAntes)
            executa(*gravaCusto, {custoMedio.comoReal(), filial, codigo});
        unidade.confirma();
    }
    return r;
}

// Markup of price over cost in percent: 150 over 100 gives 50, and 80 over 100 gives -20. A zero
// cost would divide by zero, and a zero price is treated as not set, so both give zero.
Moeda PercentualMarkup(Moeda preco, Moeda custo)
{
    if (custo.zero() || preco.zero())
        return {};
    return Moeda::deReal(r4((preco.comoReal() / custo.comoReal() - 1.0) * 100.0));
}

}  // namespace zenta::estoque

/*
 * Turns sales invoices into raw material write-off documents by breaking each sold line down
 * through its formula. validaBaixa converts the typed entry into the parameters; baixaMateriaPrima
 * then loads the period's sales headers and, for those with the sales history, deletes and
 * rewrites the matching write-off in one transaction per invoice. Formulas and component names
 * come from Cadastros, whose cache lasts for the whole run. A database error undoes only the
 * invoice at hand, and the loop goes on.
 */
#include "stock/BaixaMateriaPrima.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"
#include "services/RotinasRegistro.h"

#include <QHash>
#include <QList>

namespace zenta::estoque {

namespace {

constexpr int TipoNotaVenda = 1;
constexpr int TipoNotaBaixa = 3;

// Blanks around the number are accepted. Empty text, "12a" and numbers too large for an int give
// no value, which callers must keep apart from 0.
std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The key values stay as the database returned them, because they are bound again unchanged to
// find the invoice's lines and to build the write-off's key.
struct Cabecalho {
    QVariant numNota;
    QVariant cliFor;
    QVariant dataArmazenada;
    // -1 stands for a header whose history is null.
    qint64 estHist = -1;
};

// percentual is a share of the sold quantity, in hundredths.
struct ItemFormula {
    qint64 componente = 0;
    double percentual = 0;
};

// The sales headers of the period, read before any write: their number sets the progress.
QList<Cabecalho> cabecalhosDoPeriodo(Conexao& c, int filial, const ParametrosBaixa& p)
{
    auto cmd = c.prepara(sqlDoPrograma(
        c, QStringLiteral("SELECT [Num_Nota], [Cod_Clifor], [DT_ENTRADA], [Est_Hist] FROM {NOTAS} WHERE [Filial] = ? "
                          "AND [Tipo_Nota] = ? AND [DT_ENTRADA] BETWEEN ? AND ? "
                          "ORDER BY [Num_Nota], [Cod_Clifor], [DT_ENTRADA]")));
    // The dates are bound in their stored form, and BETWEEN includes both ends. An initial date
    // later than the final one finds no header, and the run ends with zero counts.
    cmd->ligaTodos({filial, TipoNotaVenda, paraArmazenar(p.dataInicial, TipoCampo::Data),
                    paraArmazenar(p.dataFinal, TipoCampo::Data)});
    cmd->lePorPartes(5000);
    QList<Cabecalho> r;
    while (cmd->proximo())
        r.append({cmd->valor(0), cmd->valor(1), cmd->valor(2), cmd->valor(3).isNull() ? -1 : cmd->valor(3).toLongLong()});
    return r;
}

// Formulas and component names, each read the first time a sale needs it.
class Cadastros {
public:
    Cadastros(Conexao& c, int filial)
        : filial_(filial),
          formula_(c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT 1 FROM {FORMULA} WHERE [Filial] = ? AND [Formula] = ?")))),
          itens_(c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Componente], [Percentual] FROM {FORMULAI} WHERE "
                                                           "[Filial] = ? AND [Formula] = ? ORDER BY [OrdComp]")))),
          nome_(c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Nome1] FROM {ESTPROMA} WHERE [Filial] = ? "
                                                          "AND [Cod_Reduz] = ?"))))
    {
    }

    // Null when the branch has no such formula.
    const std::optional<QList<ItemFormula>>& itens(const QString& codigo)
    {
        // A formula that is not registered is cached as well, as an empty optional, so it is
        // searched for only once in a run.
        auto it = formulas_.find(codigo);
        if (it != formulas_.end())
            return *it;
        std::optional<QList<ItemFormula>> r;
        formula_->reinicia();
        formula_->ligaTodos({filial_, codigo});
        if (formula_->proximo()) {
            // A registered formula without components becomes an empty list, not null: the caller
            // then writes no line for it and gives no warning.
            r.emplace();
            itens_->reinicia();
            itens_->ligaTodos({filial_, codigo});
            while (itens_->proximo())
                r->append({itens_->valor(0).toLongLong(), itens_->valor(1).isNull() ? 0.0 : itens_->valor(1).toDouble()});
        }
        // Statements left open would hold an old snapshot across the invoices' commits.
        formula_->reinicia();
        itens_->reinicia();
        // The reference points into formulas_ and holds until the next insertion there. The caller
        // may call nome while using it, since that fills only nomes_.
        return *formulas_.insert(codigo, r);
    }

    // Empty for a component the branch's products lack.
    QVariant nome(qint64 componente)
    {
        auto it = nomes_.find(componente);
        if (it != nomes_.end())
            return *it;
        QVariant r;
        nome_->reinicia();
        nome_->ligaTodos({filial_, componente});
        if (nome_->proximo())
            r = nome_->valor(0);
        nome_->reinicia();
        return *nomes_.insert(componente, r);
    }

private:
    int filial_;
    std::unique_ptr<Comando> formula_, itens_, nome_;
    QHash<QString, std::optional<QList<ItemFormula>>> formulas_;
    QHash<qint64, QVariant> nomes_;
};

// Resets the statement first, so one prepared command serves every invoice, then steps it until no
// row is left.
void executa(Comando& cmd, const QVariantList& valores)
{
    cmd.reinicia();
    cmd.ligaTodos(valores);
    while (cmd.proximo()) {
    }
}

}  // namespace

std::optional<RecusaBaixa> validaBaixa(const EntradaBaixa& e, ParametrosBaixa& p)
{
    // An optional without value is not equal to 0, so text that is no number passes here and is
    // refused further down with the conversion message. "0", "00" and " 0 " are all refused as
    // zero.
    const auto zero = [](const QString& texto) { return inteiro(texto) == 0; };
    if (zero(e.historicoVenda))
        return RecusaBaixa{CampoBaixa::HistoricoVenda, QStringLiteral("Historico de venda invalido")};
    if (zero(e.historicoBaixa))
        return RecusaBaixa{CampoBaixa::HistoricoBaixa, QStringLiteral("Historico da baixa invalido")};
    if (zero(e.fornecedor))
        return RecusaBaixa{CampoBaixa::Fornecedor, QStringLiteral("Codigo do fornecedor invalido")};

    const std::pair<const QString*, CampoBaixa> datas[] = {{&e.dataInicial, CampoBaixa::DataInicial},
                                                          {&e.dataFinal, CampoBaixa::DataFinal}};
    QDate convertidas[2];
    for (int i = 0; i < 2; ++i) {
        convertidas[i] = leData(*datas[i].first);
        if (!convertidas[i].isValid())
            return RecusaBaixa{datas[i].second, QStringLiteral("'%1' não é uma data válida").arg(*datas[i].first)};
    }
    const std::tuple<const QString*, CampoBaixa, int*> numeros[] = {
        {&e.historicoVenda, CampoBaixa::HistoricoVenda, &p.historicoVenda},
        {&e.historicoBaixa, CampoBaixa::HistoricoBaixa, &p.historicoBaixa},
        {&e.fornecedor, CampoBaixa::Fornecedor, &p.fornecedor},
    };
    // Each number goes into p as soon as it converts, while the dates wait until all have passed.
    // A refusal can therefore leave p partly filled, and p is meaningful only when the result is
    // empty.
    for (const auto& [texto, campo, destino] : numeros) {
        const auto n = inteiro(*texto);
        if (!n)
            return RecusaBaixa{campo, QStringLiteral("'%1' não é um valor inteiro válido").arg(*texto)};
        *destino = *n;
    }
    p.dataInicial = convertidas[0];
    p.dataFinal = convertidas[1];
    return std::nullopt;
}

ResultadoBaixa baixaMateriaPrima(Conexao& c, const ParametrosBaixa& p, const AndamentoBaixa& andamento)
{
    ResultadoBaixa r;
    const int filial = contexto().FilialAtual;
    const QList<Cabecalho> cabecalhos = cabecalhosDoPeriodo(c, filial, p);
    const qint64 total = cabecalhos.size();
    if (andamento)
        andamento(0, total);
    if (cabecalhos.isEmpty())
        return r;

    Cadastros cadastros(c, filial);
    auto linhasVenda = c.prepara(sqlDoPrograma(
        c, QStringLiteral("SELECT [DT_ENTRADA], [FORMULA], [QUANTIDADE] FROM {NOTAI} WHERE [Filial] = ? AND [Num_Nota] = ? "
                          "AND [Tipo_Nota] = ? AND [Cod_Clifor] = ? AND [DT_ENTRADA] = ? ORDER BY [Num_Item]")));
    // The earlier document's lines go by their key even when its header is missing: leftovers of
    // an interrupted run would otherwise refuse every new line.
    const auto apaga = [&c](const char* tabela) {
        return c.prepara(sqlDoPrograma(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ? AND [Num_Nota] = ? AND "
                                                         "[Tipo_Nota] = ? AND [Cod_Clifor] = ? AND [DT_ENTRADA] = ?")
                                              .arg(QLatin1String(tabela))));
    };
    auto apagaLinhas = apaga("NOTAI");
    auto apagaCabecalho = apaga("NOTAS");
    auto gravaCabecalho = c.prepara(sqlDoPrograma(
        c, QStringLiteral("INSERT INTO {NOTAS} ([Filial], [Num_Nota], [Tipo_Nota], [Cod_Clifor], [DT_ENTRADA], [Est_Hist], "
                          "[SISTEMA], [DT_LANCAM], [DT_EMISSAO], [OBSERVACAO]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    auto gravaLinha = c.prepara(sqlDoPrograma(
        c, QStringLiteral("INSERT INTO {NOTAI} ([Filial], [Num_Nota], [Tipo_Nota], [Cod_Clifor], [DT_ENTRADA], [Num_Item], "
                          "[Cod_Reduz], [DESCR_PROD], [QUANTIDADE], [Parametro], [Cod_Deposi], [DT_LANCAM], [ANO_MES]) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    // Taken once, so a run that passes midnight still stamps all its documents with one date.
    const QVariant hoje = paraArmazenar(QDate::currentDate(), TipoCampo::Data);

    struct Venda {
        QVariant data;
        QString formula;
        double quantidade = 0;
    };
    qint64 feitas = 0;
    for (const Cabecalho& cab : cabecalhos) {
        // Headers with another history are counted too, since total includes them; progress thus
        // reaches total.
        ++feitas;
        if (cab.estHist == p.historicoVenda) {
            // The write-off takes the invoice's number and stored date, but its own type and the
            // supplier in place of the customer.
            const QVariantList chave{filial, cab.numNota, TipoNotaBaixa, p.fornecedor, cab.dataArmazenada};
            QStringList avisos;
            // Follows the table being written, so that the error message can name the right one.
            QString tabela = QStringLiteral("NOTAI");
            qint64 linhas = 0;
            std::optional<ErroBanco> falha;
            try {
                // Lives only inside the try block: leaving it before confirma undoes the invoice,
                // and this happens before any message is shown.
                Transacao unidade(c);
                // The sold lines are read in full and the statement is reset before the writes,
                // because the deletes and inserts go to the same NOTAI table.
                QList<Venda> vendas;
                linhasVenda->reinicia();
                linhasVenda->ligaTodos({filial, cab.numNota, TipoNotaVenda, cab.cliFor, cab.dataArmazenada});
                while (linhasVenda->proximo())
                    vendas.append({linhasVenda->valor(0), linhasVenda->valor(1).toString().trimmed(),
                                   linhasVenda->valor(2).isNull() ? 0.0 : linhasVenda->valor(2).toDouble()});
                linhasVenda->reinicia();

                executa(*apagaLinhas, chave);
                tabela = QStringLiteral("NOTAS");
                executa(*apagaCabecalho, chave);
                // Written before the lines are worked out, so an invoice whose lines yield no
                // component still gets a header and counts in notas.
                executa(*gravaCabecalho, chave + QVariantList{p.historicoBaixa, QStringLiteral("E"), hoje,
                                                              cab.dataArmazenada, QStringLiteral("BAIXA MATERIA PRIMA")});
                tabela = QStringLiteral("NOTAI");
                // Numbers run on through the whole document: two sold lines with formulas of 3 and
                // 2 components give items 1 to 5.
                int item = 1;
                for (const Venda& v : std::as_const(vendas)) {
                    if (v.formula.isEmpty())
                        continue;
                    const auto& itens = cadastros.itens(v.formula);
                    // Only this sold line is left out; the invoice's other lines are still written
                    // and confirmed.
                    if (!itens) {
                        avisos << QStringLiteral("Formula: %1  na nota %2 não cadastrada").arg(v.formula, cab.numNota.toString());
                        continue;
                    }
                    // Only the date part is used: a stored date beginning with 2024-03-15 gives
                    // "202403".
                    const QString anoMes =
                        QDate::fromString(v.data.toString().left(10), Qt::ISODate).toString(QStringLiteral("yyyyMM"));
                    for (const ItemFormula& i : *itens) {
                        // A component at 12.5 percent of a sale of 200 is written with 12.5 * 200
                        // / 100 = 25. A component missing from the products is still written, with
                        // an empty description.
                        executa(*gravaLinha, {filial, cab.numNota, TipoNotaBaixa, p.fornecedor, v.data, item++,
                                              i.componente, cadastros.nome(i.componente),
                                              i.percentual * v.quantidade / 100.0, 51, 1, hoje, anoMes});
                        ++linhas;
                    }
                }
                unidade.confirma();
            } catch (const ErroBanco& e) {
                // The invoice is rolled back whole: its earlier document stays as it was.
                falha = e;
            }
            // Shown after the unit ends: no other workstation waits on a message box.
            for (const QString& aviso : std::as_const(avisos))
                dialogos().mostra(aviso);
            // Counted even when the invoice was rolled back, unlike linhas, which grows only after
            // a confirmed unit.
            r.semFormula += int(avisos.size());
            if (falha) {
                mostraErroGravacao(*falha, tabela);
                ++r.desfeitas;
            } else {
                ++r.notas;
                r.linhas += linhas;
            }
        }
        if (andamento)
            andamento(feitas, total);
    }
    return r;
}

}  // namespace zenta::estoque

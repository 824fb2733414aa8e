/*
 * Runs the queries and small edits around a product record: cloning, entry lines, notes, the
 * description log and the searches. The reading functions take a connection and return plain
 * lists, while the two note functions leave the caller's table in insert or edit for the caller to
 * post. The quick search depends on one shared ordering: definePesquisaRapida sorts by it and
 * primeiraDaPesquisa returns the values of those same keys.
 */
#include "products/PaginasProduto.h"

#include "data/Conexao.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/CopiaLojas.h"

namespace zenta::produtos {

namespace {

// Accepts the exception type or just its message, since a duplicate may arrive as a plain
// ErroBanco.
bool chaveDuplicada(const ErroBanco& e)
{
    return dynamic_cast<const ErroChaveDuplicada*>(&e) || e.mensagem() == ErroChaveDuplicada().mensagem();
}

}  // namespace

std::optional<qint64> clonaProduto(Conexao& c, int filial, qint64 codigo, const QDate& hoje)
{
    const QString condicao = QStringLiteral("[Filial] = ? AND [Cod_Reduz] = ?");
    if (c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT 1 FROM {ESTPROMA} WHERE ") + condicao), {filial, codigo}).isNull())
        return std::nullopt;
    const QString ultimo = sqlComTabelas(c, QStringLiteral("SELECT MAX([Cod_Reduz]) FROM {ESTPROMA} WHERE [Filial] = ?"));
    // Postings only ever add to a product's quantities: the copy starts from none.
    const QVariant zero = 0.0;
    // The loop has no end condition of its own: it leaves by return or by rethrowing. The highest
    // code is read again on every pass, and a fifth duplicate goes to the caller, as does any
    // other error at once.
    for (int tentativa = 0;; ++tentativa) {
        const qint64 novo = c.valorUnico(ultimo, {filial}).toLongLong() + 1;
        try {
            // Source and destination are the same connection, so the row is copied within its own
            // table. The listed values replace the original's; the new Cod_Reduz is what keeps the
            // copy from colliding with its source.
            copiaParaLoja(c, c,
                          {{QStringLiteral("ESTPROMA"), condicao, {filial, codigo},
                            {{QStringLiteral("Cod_Reduz"), novo},
                             {QStringLiteral("QTD_FIS"), zero},
                             {QStringLiteral("QTD_ENC"), zero},
                             {QStringLiteral("QTD_PED"), zero},
                             {QStringLiteral("QTD_EMP1"), zero},
                             {QStringLiteral("QTD_EMP2"), zero},
                             {QStringLiteral("DataCadastro"), paraArmazenar(hoje, TipoCampo::Data)}},
                            {},
                            {}}},
                          false);
            return novo;
        } catch (const ErroBanco& e) {
            // Another workstation took that code first: the next one.
            if (!chaveDuplicada(e) || tentativa >= 4)
                throw;
        }
    }
}

QDate desdePadrao(int modelo, const QDate& hoje)
{
    // From 30 June of a common year, installation 160 starts at 1 January and the others at 31
    // May.
    return hoje.addDays(modelo == 160 ? -180 : -30);
}

// A line appears only when its invoice header matches on all five join columns and has Est_Hist 1.
// The supplier is joined loosely, so a line whose supplier row is missing still appears, with an
// empty name.
QList<LinhaEntrada> leEntradas(Conexao& c, int filial, qint64 produto, const QDate& desde)
{
    QList<LinhaEntrada> r;
    if (!desde.isValid())
        return r;
    // Backwards along the product's lines by date, the line key breaking ties as the index does.
    auto cmd = c.prepara(sqlComTabelas(
        c, QStringLiteral(
               "SELECT i.[Cod_Clifor], f.[NOME], i.[Num_Nota], i.[DT_ENTRADA], i.[QUANTIDADE], i.[VLR_CUSTO], "
               "i.[BT_ICMS], i.[BI_ICMS], i.[BO_ICMS] FROM {NOTAI} i"
               " JOIN {NOTAS} n ON n.[Filial] = i.[Filial] AND n.[Num_Nota] = i.[Num_Nota] AND n.[Tipo_Nota] = i.[Tipo_Nota]"
               " AND n.[Cod_Clifor] = i.[Cod_Clifor] AND n.[DT_ENTRADA] = i.[DT_ENTRADA]"
               " LEFT JOIN {CLIFOR} f ON f.[Filial] = i.[Filial] AND f.[Cod_Clifor] = i.[Cod_Clifor]"
               " WHERE i.[Filial] = ? AND i.[Cod_Reduz] = ? AND i.[DT_ENTRADA] >= ? AND n.[Est_Hist] = 1"
               " ORDER BY i.[DT_ENTRADA] DESC, i.[Num_Nota] DESC, i.[Tipo_Nota] DESC, i.[Cod_Clifor] DESC,"
               " i.[Num_Item] DESC")));
    cmd->ligaTodos({filial, produto, desde.toString(Qt::ISODate)});
    // Turns a line total into a unit value: 100 over a quantity of 8 gives 12.50. A zero quantity
    // would divide by zero, so it gives 0, as does a total that is zero or negative once converted
    // to money.
    const auto porUnidade = [](double valor, double quantidade) {
        const Moeda total = Moeda::deReal(valor);
        if (quantidade == 0 || total <= Moeda())
            return Moeda();
        return Moeda::deReal(total.comoReal() / quantidade);
    };
    while (cmd->proximo()) {
        LinhaEntrada l;
        l.codigo = cmd->valor(0).toLongLong();
        l.nome = cmd->valor(1).toString();
        l.nota = cmd->valor(2).toLongLong();
        // Only the first ten characters are parsed, so a time after the date does not spoil it.
        l.entrada = QDate::fromString(cmd->valor(3).toString().left(10), Qt::ISODate);
        l.quantidade = cmd->valor(4).toDouble();
        l.custo = porUnidade(cmd->valor(5).toDouble(), l.quantidade);
        // The price adds the three ICMS base columns before dividing, while the cost comes from
        // VLR_CUSTO alone.
        l.preco = porUnidade(cmd->valor(6).toDouble() + cmd->valor(7).toDouble() + cmd->valor(8).toDouble(),
                             l.quantidade);
        r << l;
    }
    return r;
}

void novaObservacao(Tabela& obs, int filial, qint64 produto)
{
    Conexao& c = obs.conexao();
    // Numbering is per product within the branch; with no lines yet, the null maximum counts as 0
    // and the first line gets 1. The number is not reserved until the caller posts.
    const qint64 ultima =
        c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT MAX([Sequencia]) FROM {OBSEPROD} WHERE [Filial] = ? AND [Cod_Reduz] = ?")),
                     {filial, produto})
            .toLongLong();
    obs.insere();
    obs.campo(QStringLiteral("Filial")) = filial;
    obs.campo(QStringLiteral("Cod_Reduz")) = QVariant(produto);
    obs.campo(QStringLiteral("Sequencia")) = QVariant(ultima + 1);
}

QList<LinhaLogDescricao> leLogDescricao(Conexao& c, int filial, qint64 produto)
{
    // A company whose products never changed name reads an empty log.
    c.layout(QStringLiteral("SPED_ALTERAPRODUTO"));
    auto cmd =
        preparaSqlLocal(c, SqlLogDescricao, {{QStringLiteral("Filial"), filial}, {QStringLiteral("Cod_Reduz"), produto}});
    QList<LinhaLogDescricao> r;
    while (cmd->proximo()) {
        LinhaLogDescricao l;
        // The statement selects every column, so the two needed are found by name, ignoring case,
        // whatever their position.
        for (int i = 0; i < cmd->colunas(); ++i) {
            const QString nome = cmd->nomeColuna(i);
            if (nome.compare(QLatin1String("DataAlteracao"), Qt::CaseInsensitive) == 0)
                l.data = QDate::fromString(cmd->valor(i).toString().left(10), Qt::ISODate);
            else if (nome.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) == 0)
                l.descricao = cmd->valor(i).toString();
        }
        r << l;
    }
    return r;
}

namespace {

QString colunaPesquisa(CampoPesquisa campo)
{
    switch (campo) {
    case CampoPesquisa::Codigo:
        return QStringLiteral("[Cod_Reduz]");
    case CampoPesquisa::Nome1:
        return QStringLiteral("[NOME1]");
    case CampoPesquisa::Nome3:
        return QStringLiteral("[NOME3]");
    }
    return {};
}

// The searched column comes first and the rest settle ties: one code can exist in several
// branches, and one name on several products.
QStringList ordemPesquisa(CampoPesquisa campo)
{
    if (campo == CampoPesquisa::Codigo)
        return {QStringLiteral("[Cod_Reduz]"), QStringLiteral("[Filial]")};
    return {colunaPesquisa(campo), QStringLiteral("[Filial]"), QStringLiteral("[Cod_Reduz]")};
}

}  // namespace

void definePesquisaRapida(ConsultaOrdenada& q, CampoPesquisa campo)
{
    q.define({{QStringLiteral("COD_REDUZ"), QStringLiteral("[Cod_Reduz]"), TipoCampo::Inteiro, 0},
              {QStringLiteral("NOME1"), QStringLiteral("[NOME1]"), TipoCampo::Texto, 60},
              {QStringLiteral("NOME3"), QStringLiteral("[NOME3]"), TipoCampo::Texto, 60}},
             QStringLiteral("FROM {ESTPROMA}"), QString(), {}, ordemPesquisa(campo));
}

std::optional<QVariantList> primeiraDaPesquisa(Conexao& c, CampoPesquisa campo, const QString& texto)
{
    // An empty text would become the pattern "%" and match the first product of all.
    if (texto.isEmpty())
        return std::nullopt;
    const QString padrao = escapaLike(texto) + QLatin1Char('%');
    const QString coluna = colunaPesquisa(campo);
    // The code is compared as text but ordered by the column itself: typing 12 in a catalogue
    // holding 13, 120 and 1205 finds 120.
    const QString condicao = campo == CampoPesquisa::Codigo
                                 ? QStringLiteral("CAST(%1 AS VARCHAR(20)) LIKE ? ESCAPE '\\'").arg(coluna)
                                 : QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(coluna);
    const QStringList ordem = ordemPesquisa(campo);
    // Selects exactly the ordering columns, in their order, so the result can serve as a position
    // in the list that definePesquisaRapida sets up with the same field.
    return c.primeiraLinha(sqlComTabelas(c, QStringLiteral("SELECT %1 FROM {ESTPROMA} WHERE %2 ORDER BY %1 LIMIT 1")
                                      .arg(ordem.join(QStringLiteral(", ")), condicao)),
                           {padrao});
}

QString padraoContem(const QString& texto)
{
    // Escaping comes before the wildcards are added, so a typed "%" or "_" is searched as itself;
    // the statement must keep its ESCAPE clause for this to hold.
    return QLatin1Char('%') + escapaLike(texto) + QLatin1Char('%');
}

QList<ProdutoPesquisado> pesquisaAvancada(Conexao& c, const QString& texto)
{
    c.layout(QStringLiteral("ESTPROMA"));
    auto cmd = preparaSqlLocal(c, SqlPesquisaAvancada, {{QStringLiteral("Texto"), padraoContem(texto)}});
    QList<ProdutoPesquisado> r;
    // Values are taken by position, so the column order of SqlPesquisaAvancada must match the
    // member order of ProdutoPesquisado.
    while (cmd->proximo())
        r.append({cmd->valor(0).toInt(), cmd->valor(1).toLongLong(), cmd->valor(2).toString(), cmd->valor(3).toString()});
    return r;
}

void editaObservacaoFornecedores(Tabela& obs, int filial, qint64 produto)
{
    if (!obs.ativo())
        obs.abre();
    // A missing row is posted with its keys alone before editing, so the caller gets the table in
    // edit in both cases. Cancelling that edit does not remove the row just posted.
    if (!obs.localiza(QStringLiteral("Filial;Cod_Reduz"), {filial, QVariant(produto)})) {
        obs.insere();
        obs.campo(QStringLiteral("Filial")) = filial;
        obs.campo(QStringLiteral("Cod_Reduz")) = QVariant(produto);
        obs.grava();
    }
    obs.edita();
}

}  // namespace zenta::produtos

/*
 * Gathers the rules for creating, saving, deactivating and deleting a product, many of them
 * varying by installation number, and the stock figures shown with it. The functions are free and
 * take the connection, branch and product code they need; apart from the set in temMovimento they
 * keep nothing between calls. Checks hand back flags, texts or optional values and leave it to the
 * caller to show or obey them. No transaction is opened here, so deletions over several tables
 * form one unit only inside a transaction of the caller.
 */
#include "products/RegrasProduto.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/Parametros.h"
#include "stock/SaldoEstoque.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace zenta::produtos {

namespace {

// Keeps null apart from 0, which matters for MAX and MIN: over no rows they return one row holding
// null.
std::optional<qint64> inteiro(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// Null counts as zero, so a row without a value leaves a sum unchanged.
Moeda moeda(const QVariant& v)
{
    return v.isNull() ? Moeda() : Moeda::deReal(v.toDouble());
}

// The sum of a column over rows, each row in money arithmetic.
Moeda somaMoeda(Conexao& c, const QString& texto, const QVariantList& valores)
{
    Moeda total;
    auto cmd = c.prepara(sqlComTabelas(c, texto));
    cmd->ligaTodos(valores);
    while (cmd->proximo())
        total += moeda(cmd->valor(0));
    return total;
}

QString anoMes(const QDate& dia)
{
    return dia.toString(QStringLiteral("yyyyMM"));
}

}  // namespace

QString condicaoSituacao(const Conexao& c, Situacao s)
{
    const QString coluna = c.ident(QStringLiteral("SITUACAO"));
    switch (s) {
    case Situacao::Ativos: return QStringLiteral(" AND %1 = '1'").arg(coluna);
    case Situacao::Inativos: return QStringLiteral(" AND (%1 IS NULL OR %1 <> '1')").arg(coluna);
    case Situacao::Todos: break;
    }
    return {};
}

qint64 sugereCodigo(Conexao& c, int filial, int modelo, Situacao situacao, Conexao* central)
{
    // Installation 123 numbers from the central database when one is given, and there the
    // situation filter plays no part. Without a central connection it falls through to the
    // ordinary maximum plus one.
    if (modelo == 123 && central)
        return inteiro(central->valorUnico(sqlComTabelas(*central, QStringLiteral("SELECT MAX([COD_REDUZ]) FROM {ESTPROMA} WHERE "
                                                                       "[FILIAL] = ?")),
                                           {filial}))
                   .value_or(0)
            + 1;
    const QString filtro = condicaoSituacao(c, situacao);
    const auto consulta = [&](const QString& texto, const QVariantList& valores) {
        return inteiro(c.valorUnico(sqlComTabelas(c, texto + filtro), valores));
    };
    // These two installations number below a fixed key product, so that codes above the key do not
    // push the sequence up. In 114 with codes 100, 350 and 20001, the highest code under the key
    // is 350 and the suggestion is 351.
    if (modelo == 114 || modelo == 51) {
        const qint64 chave = modelo == 114 ? 20001 : 4014510;
        const bool existe =
            consulta(QStringLiteral("SELECT [Cod_Reduz] FROM {ESTPROMA} WHERE [Filial] = ? AND [Cod_Reduz] = ?"), {filial, chave})
                .has_value();
        if (existe) {
            // The product before it; the key itself when it is the first.
            const auto anterior = consulta(
                QStringLiteral("SELECT MAX([Cod_Reduz]) FROM {ESTPROMA} WHERE [Filial] = ? AND [Cod_Reduz] < ?"), {filial, chave});
            return anterior.value_or(chave) + 1;
        }
        return consulta(QStringLiteral("SELECT MIN([Cod_Reduz]) FROM {ESTPROMA} WHERE [Filial] = ?"), {filial}).value_or(0) + 1;
    }
    return consulta(QStringLiteral("SELECT MAX([Cod_Reduz]) FROM {ESTPROMA} WHERE [Filial] = ?"), {filial}).value_or(0) + 1;
}

// Pairs of field and value for a new record. The conversion of 1 already satisfies
// campoObrigatorioFaltando; the unit is filled only for the listed installations, and elsewhere it
// has to be entered before that check passes.
QList<QPair<QString, QVariant>> valoresIniciais(int filial, qint64 codigo, int modelo, const QDate& hoje)
{
    QList<QPair<QString, QVariant>> r{
        {QStringLiteral("Filial"), filial},
        {QStringLiteral("Cod_Reduz"), codigo},
        {QStringLiteral("GRADE"), QStringLiteral("0")},
        {QStringLiteral("CONVERSAO"), 1.0},
        {QStringLiteral("SITUACAO"), QStringLiteral("1")},
        {QStringLiteral("SIT_TRIBUT"), QStringLiteral("0")},
        {QStringLiteral("Nivel5"), QStringLiteral("000001")},
        {QStringLiteral("TRANSF_ICM"), 100.0},
        {QStringLiteral("ProdutoControlado"), false},
        {QStringLiteral("TipoComplementoNfe"), 0},
        {QStringLiteral("DataCadastro"), hoje},
    };
    if (instalacaoEntre(modelo, {51, 112, 132, 142, 148, 167, 177, 182, 201, 277}))
        r.append({QStringLiteral("UNID_PAD"), QStringLiteral("PC")});
    return r;
}

// Counts 'Peca' lines of 'Osv' documents numbered below 999999 whose header is not in situation B
// or F. The null test is needed because NOT IN gives no true result for a null situation, which
// would drop those documents. A line without its header is not counted, and no lines at all gives
// 0.
double quantidadeEmpenhada(Conexao& c, int filial, qint64 produto)
{
    const QVariant v = c.valorUnico(
        sqlComTabelas(c, QStringLiteral("SELECT SUM(i.[Quantidade]) FROM {OrcaOfii} i, {OrcaOfic} h WHERE h.[Filial] = i.[Filial] "
                              "AND h.[Tipo] = i.[Tipo] AND h.[Codigo] = i.[NumOrca] AND i.[Filial] = ? AND i.[Cod_Reduz] = ? "
                              "AND i.[Tipo] = 'Osv' AND i.[NumOrca] < 999999 AND i.[TipoItem] = 'Peca' "
                              "AND (h.[Situacao] IS NULL OR h.[Situacao] NOT IN ('B', 'F'))")),
        {filial, produto});
    return v.isNull() ? 0.0 : v.toDouble();
}

// Returns the message for the first missing field, in the order tested, and an empty text when all
// are filled. Blanks alone count as missing, while "0" passes.
QString campoObrigatorioFaltando(const QString& unidade, const QString& conversao, const QString& origem,
                                 const QString& tipoItem)
{
    if (unidade.trimmed().isEmpty())
        return QStringLiteral("Campo unidade padrão do produto deve ser preenchido!");
    if (conversao.trimmed().isEmpty())
        return QStringLiteral("Campo Conversão deve ser preenchido! Caso não exista conversão preencha com 1");
    if (origem.trimmed().isEmpty())
        return QStringLiteral("Campo origem do produto deve ser preenchido!");
    if (tipoItem.trimmed().isEmpty())
        return QStringLiteral("Campo tipo do produto deve ser preenchido!");
    return {};
}

// The first flag depends on the installation: in the first group it is set only for mode A, in 132
// and 277 only for user level USU. All others get both flags, whatever the mode or user.
SenhaGravacao senhaParaGravar(int modelo, QChar modo, const QString& nivelUsuario)
{
    if (instalacaoEntre(modelo, {51, 112, 53, 135, 8, 167, 177, 182, 201}))
        return {modo == QLatin1Char('A'), false};
    if (instalacaoEntre(modelo, {132, 277}))
        return {nivelUsuario == QLatin1String("USU"), false};
    return {true, true};
}

Desativacao verificaDesativacao(Conexao& c, int filial, qint64 produto, const QString& situacao, int modelo,
                                const QDate& hoje)
{
    Desativacao r;
    bool numero = false;
    // Only a situation that reads as the number 0 goes on to the checks. Any other number, an
    // empty text or a non-numeric one returns the default result.
    if (situacao.trimmed().toInt(&numero) != 0 || !numero)
        return r;
    const QString esteMes = anoMes(hoje);
    // Stepping back from the first day of the month also carries over the year: 15 January 2024
    // gives 202312.
    const QString mesPassado = anoMes(QDate(hoje.year(), hoje.month(), 1).addMonths(-1));
    // The current balance is last month's stored balance plus this month's NOTAI lines, rather
    // than this month's stored balance. With 10 from last month, a line of 5 under parameter 10
    // and a line of 15 under parameter 60, it comes to 0.
    Moeda saldo = somaMoeda(c, QStringLiteral("SELECT [Fisico] FROM {SLDPR} WHERE [Filial] = ? AND [Ano_Mes] = ? AND "
                                              "[Cod_Reduz] = ?"),
                            {filial, mesPassado, produto});
    int linhas = 0;
    {
        auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [Parametro], [QUANTIDADE] FROM {NOTAI} WHERE [Filial] = ? AND "
                                                   "[ANO_MES] = ? AND [Cod_Reduz] = ?")));
        cmd->ligaTodos({filial, esteMes, produto});
        while (cmd->proximo()) {
            ++linhas;
            // Parameters below 50 add and those above 50 subtract. Exactly 50 moves nothing, but
            // the line has already been counted.
            const qint64 parametro = cmd->valor(0).toLongLong();
            if (parametro < 50)
                saldo += moeda(cmd->valor(1));
            else if (parametro > 50)
                saldo -= moeda(cmd->valor(1));
        }
    }
    // A zero balance is not enough: a single line this month still refuses, even when the
    // quantities cancel out. Installations 86 and 239 are never refused.
    if ((saldo.zero() && linhas == 0) || instalacaoEntre(modelo, {86, 239}))
        return r;
    r.recusada = true;
    auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [Cod_Deposi] FROM {SLDPR} WHERE [Filial] = ? AND [Ano_Mes] = ? AND "
                                               "[Cod_Reduz] = ? ORDER BY COALESCE([Tamanho], ''), [Cod_Deposi]")));
    cmd->ligaTodos({filial, esteMes, produto});
    while (cmd->proximo())
        r.depositos.append(cmd->valor(0).toLongLong());
    return r;
}

// The first text is there whatever d holds, so recusada must be tested before these are shown.
QStringList mensagensDesativacao(const Desativacao& d)
{
    QStringList r{QStringLiteral("Produto com saldo não pode ser desativato")};
    for (qint64 deposito : d.depositos)
        r << QStringLiteral("Saldo no deposito: %1").arg(deposito);
    return r;
}

// Answers in the same "0" and "1" texts that valoresIniciais uses for GRADE, "1" as soon as the
// product has one row in TAMANHO.
QString grade(Conexao& c, int filial, qint64 produto)
{
    const QVariant v = c.valorUnico(
        sqlComTabelas(c, QStringLiteral("SELECT 1 FROM {TAMANHO} WHERE [Filial] = ? AND [Cod_Reduz] = ? LIMIT 1")), {filial, produto});
    return v.isNull() ? QStringLiteral("0") : QStringLiteral("1");
}

// Pads with zeros to six digits, so 42 becomes 000042; a longer code keeps all its digits.
QString nivel6(qint64 produto)
{
    return formata(QStringLiteral("%6.6d"), produto);
}

AntesDeGravar regrasAntesDeGravar(int modelo, QChar modo, const ValoresProduto& v)
{
    // Starts from the reference as entered, so installations without a rule below keep it. The
    // warnings are only returned and do not stop the save.
    AntesDeGravar r{v.referencia, {}};
    if (instalacaoEntre(modelo, {51, 167, 182}))
        r.referencia = v.refFornec;
    if (modelo == 112) {
        // Installation 112 always rebuilds the reference from the levels, whatever was typed:
        // levels 01, 02 and 000042 give 10102000042. The label warning appears only in mode A and
        // only when level 1 or 2 differs from its earlier value.
        r.referencia = QStringLiteral("1") + v.nivel1 + v.nivel2 + v.nivel6;
        if (modo == QLatin1Char('A') && (v.nivel1 != v.nivel1Antes || v.nivel2 != v.nivel2Antes))
            r.avisos << QStringLiteral("A referência deste produto foi alterada. Não esqueça de imprimir novas etiquetas!");
    }
    if (instalacaoEntre(modelo, {160, 170, 175, 81}) && v.lista6 == 0)
        r.avisos << QStringLiteral("Mark Up zerado, verifique preço de venda!");
    return r;
}

void registraDescricaoAnterior(Conexao& c, int filial, qint64 produto, const QString& nomeAnterior, const QDate& hoje)
{
    // The same converted date serves the WHERE and the INSERT, so the comparison matches what an
    // earlier call stored.
    const QVariant dia = paraArmazenar(hoje, TipoCampo::Data);
    const QVariant nome = nomeAnterior.isEmpty() ? QVariant() : QVariant(nomeAnterior);
    // Updating first and inserting only when no row matched keeps one row per branch, product and
    // day; a second call on the same day replaces the description. An empty name is stored as
    // null.
    const qint64 mudadas = c.executa(sqlComTabelas(c, QStringLiteral("UPDATE {SPED_ALTERAPRODUTO} SET [Descricao] = ? WHERE [Filial] = ? "
                                                           "AND [Cod_Reduz] = ? AND [DataAlteracao] = ?")),
                                     {nome, filial, produto, dia});
    if (mudadas == 0)
        c.executa(sqlComTabelas(c, QStringLiteral("INSERT INTO {SPED_ALTERAPRODUTO} ([Filial], [Cod_Reduz], [DataAlteracao], [Descricao]) "
                                        "VALUES (?, ?, ?, ?)")),
                  {filial, produto, dia, nome});
}

bool temMovimento(Conexao& c, qint64 produto)
{
    // One seek of "Reduzido" per branch that has lines; the branches are found by skipping along
    // the key, which starts with Filial, never by reading the lines. The first use in a session
    // makes the table match its declaration, index included.
    static QSet<QString> conferidas;
    const QString notai = c.tabelaSql(QStringLiteral("NOTAI"));
    // The key joins session and table name, so another session or another NOTAI gets its own
    // check. The name is added only after layout returns, so if that throws the next call tries
    // again.
    if (!conferidas.contains(c.sessao() + notai)) {
        c.layout(QStringLiteral("NOTAI"));
        conferidas.insert(c.sessao() + notai);
    }
    const QString filialCol = c.ident(QStringLiteral("Filial"));
    Comando& proxima =
        c.comandoEmCache(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ?").arg(filialCol, notai));
    Comando& linha = c.comandoEmCache(QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ? AND %3 = ? LIMIT 1")
                                          .arg(filialCol, notai, c.ident(QStringLiteral("Cod_Reduz"))));
    // Starts below any ordinary branch number, so branch 0 is found too. With lines in branches 1
    // and 3, the MIN query yields 1, then 3, then null, which ends the loop.
    qint64 filial = std::numeric_limits<qint32>::min();
    for (;;) {
        proxima.reinicia();
        proxima.ligaTodos({filial});
        // MIN returns a row even when nothing matches, with null in it, so both the row and its
        // value are tested.
        const bool temFilial = proxima.proximo() && !proxima.valor(0).isNull();
        if (temFilial)
            filial = proxima.valor(0).toLongLong();
        // The branch has been copied out by now. Both commands come from the connection's cache
        // and outlive this call, so each is reset after reading, before any return, and leaves no
        // read open.
        proxima.reinicia();
        if (!temFilial)
            return false;
        linha.reinicia();
        linha.ligaTodos({filial, produto});
        const bool achou = linha.proximo();
        linha.reinicia();
        if (achou)
            return true;
    }
}

void removeSatelites(Conexao& c, int filial, qint64 produto)
{
    for (const char* tabela : {"OBSEPROD", "OBSFORNPROD", "ALIQBASE_IMPORTACAO", "PRECOS"})
        c.executa(sqlComTabelas(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ? AND [Cod_Reduz] = ?").arg(QLatin1String(tabela))),
                  {filial, produto});
}

// The product's own row goes last, after the rows that refer to it. Nothing here consults
// temMovimento or excluirPermitido, so those tests belong before the call.
void excluiLinhasProduto(Conexao& c, int filial, qint64 produto)
{
    for (const char* tabela : {"ALIQBASE", "TAMANHO"})
        c.executa(sqlComTabelas(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ? AND [Cod_Reduz] = ?").arg(QLatin1String(tabela))),
                  {filial, produto});
    removeSatelites(c, filial, produto);
    c.executa(sqlComTabelas(c, QStringLiteral("DELETE FROM {ESTPROMA} WHERE [Filial] = ? AND [Cod_Reduz] = ?")), {filial, produto});
}

Acessos acessos(int modelo, bool empresaMatriz, const QString& nivelUsuario, bool usaProdutoUnico, int empresaAtual)
{
    Acessos r;
    const bool gerente = nivelUsuario == QLatin1String("ADM") || nivelUsuario == QLatin1String("SUP");
    // The rules only take rights away. Outside the head company, installations 51, 124 and 167
    // lose both inclusion and alteration for every user; inside it, 51 and 167 keep them only for
    // levels ADM and SUP, and 124 is not restricted.
    if ((!empresaMatriz && instalacaoEntre(modelo, {51, 124, 167})) || (empresaMatriz && instalacaoEntre(modelo, {51, 167}) && !gerente))
        r.incluir = r.alterar = false;
    // With a shared product file, companies other than number 0 cannot include, but their right to
    // alter stays as decided above.
    if (usaProdutoUnico && empresaAtual != 0)
        r.incluir = false;
    return r;
}

bool excluirPermitido(const std::shared_ptr<Conexao>& c, int filial, int modelo, const QString& nomeEmpresa)
{
    // This one case is allowed without reading the parameter; otherwise the branch's own
    // PermiteExcluirProdutos decides.
    if (modelo == 83 && nomeEmpresa == QLatin1String("LISTAS DE PRECO"))
        return true;
    return LeParametroLogico(c, QString::number(filial), QStringLiteral("PermiteExcluirProdutos"));
}

// Compares within one branch and leaves out the product itself, so saving it again with its own
// reference is no repetition. Empty references never clash.
bool referenciaRepetida(Conexao& c, int filial, qint64 produto, const QString& referencia, int modelo,
                        bool permiteMesmaRef)
{
    if (permiteMesmaRef || referencia.isEmpty() || instalacaoEntre(modelo, {168, 184, 185, 192, 196, 209, 255}))
        return false;
    return !c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT 1 FROM {ESTPROMA} WHERE [Filial] = ? AND [REFERENCIA] = ? "
                                               "AND [Cod_Reduz] <> ? LIMIT 1")),
                         {filial, referencia, produto})
                .isNull();
}

// Nothing means the installation does not take the brand from level 5, so the brand should be left
// alone. An empty text means it does, but the level has no description.
std::optional<QString> marcaDoNivel5(Conexao& c, int filial, int modelo, const QString& nivel5)
{
    if (!instalacaoEntre(modelo, {112, 51, 142, 148, 160, 167, 177, 182, 201, 213}))
        return std::nullopt;
    const QVariant v = c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT [Descric5] FROM {ESTNIV5} WHERE [Filial] = ? AND "
                                                          "[Nivel5] = ?")),
                                    {filial, nivel5});
    return v.isNull() ? QString() : v.toString();
}

std::shared_ptr<Conexao> conexaoCentral()
{
    Sessao& s = Sessao::global();
    return s.conexao(Sessao::diretorioSobRaiz(s.raizDados(), QStringLiteral("Norvex\\Ulmar00")));
}

Moeda saldoFisico(Conexao& c, int filial, qint64 produto, const QDate& hoje, bool todosDepositos)
{
    Tabela saldos(QStringLiteral("SLDPR"));
    saldos.abre();
    // Runs before the sum, which reads the SLDPR rows this call works on.
    estoque::AtualizaSaldoProduto(anoMes(hoje), int(produto), QString(), 1, saldos);
    return somaMoeda(c,
                     QStringLiteral("SELECT [Fisico] FROM {SLDPR} WHERE [Filial] = ? AND [Ano_Mes] = ? AND [Cod_Reduz] = ?")
                         + (todosDepositos ? QString() : QStringLiteral(" AND [Cod_Deposi] = 1")),
                     {filial, anoMes(hoje), produto});
}

InfoAdicional infoAdicional(Conexao& c, int filial, qint64 produto, const QDate& hoje)
{
    InfoAdicional r;
    // Only lines with a positive open balance count, so lines of 5 and -3 give 5 and not 2.
    r.saldoPedAberto = somaMoeda(c, QStringLiteral("SELECT [Saldo] FROM {PDCPI} WHERE [Filial] = ? AND [SISTEMA] = '0' AND "
                                                   "[Cod_Reduz] = ? AND [Saldo] > 0"),
                                 {filial, produto});
    r.estoqueFisico = saldoFisico(c, filial, produto, hoje, true);
    auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [ULTIMOCUST], [QTD_MIN], [QTD_PTOENC], [PRECO_ENTR] FROM {ESTPROMA} "
                                               "WHERE [Filial] = ? AND [Cod_Reduz] = ?")));
    cmd->ligaTodos({filial, produto});
    // Without a product row these four figures keep their defaults, while the order and stock
    // figures above still stand.
    if (cmd->proximo()) {
        r.ultCusto = moeda(cmd->valor(0));
        r.estoqueMinimo = moeda(cmd->valor(1));
        r.pontoEncomenda = moeda(cmd->valor(2));
        r.precoCompra = moeda(cmd->valor(3));
    }
    return r;
}

}  // namespace zenta::produtos

/*
 * Reads a branch's LIMITCOD row into six code ranges, classifies codes against them and keeps the
 * last code given out in each. Classification needs only the list of ranges, so one reading serves
 * many codes, as in the repair of CLIFOR rows without a kind. Raising or giving back a last code
 * writes to the row the table stands on, so leFaixas has to place it on the branch's row first.
 */
#include "customers/FaixasCodigo.h"

#include "core/Contexto.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

#include <algorithm>
#include <initializer_list>

namespace zenta::clientes {

namespace {

// The position gives the kind: leFaixas numbers the suffixes from 1 and devolveCodigo indexes with
// the kind less 1, so kind 4 is "Tra". Reordering them would change the meaning of kinds already
// stored in CLIFOR.
const char* const Sufixos[] = {"Cli", "Ven", "For", "Tra", "Ban", "Div"};


}  // namespace

std::shared_ptr<Conexao> conexaoLimites()
{
    const Contexto& ctx = contexto();
    Sessao& s = Sessao::global();
    // Sharing also needs the head office's directory to be set; when it is empty, the session's
    // default connection is used even in installation 172.
    if ((ctx.UsaClienteUnico || ctx.ModeloNotaFiscal == 172) && !ctx.DiretorioLojaZero.isEmpty())
        return s.conexao(Sessao::diretorioSobRaiz(s.raizDados(), ctx.DiretorioLojaZero));
    return s.conexao();
}

QList<Faixa> leFaixas(Tabela& limitcod, int filial)
{
    QList<Faixa> r;
    if (!limitcod.ativo())
        limitcod.abre();
    // Besides finding the row, this leaves the table on it, which registraUltimoCodigo and
    // devolveCodigo depend on.
    if (!limitcod.procuraChave({filial}))
        return r;
    int tipo = 0;
    for (const char* s : Sufixos) {
        const QString sufixo = QString::fromLatin1(s);
        r.append({++tipo, sufixo, limitcod.campo(QStringLiteral("Cod_Ini") + sufixo).comoInteiro(),
                  limitcod.campo(QStringLiteral("Cod_Fim") + sufixo).comoInteiro(),
                  limitcod.campo(QStringLiteral("UltCod_") + sufixo).comoInteiro()});
    }
    return r;
}

std::optional<int> tipoDoCodigo(const QList<Faixa>& faixas, qint64 codigo)
{
    std::optional<int> r;
    // The loop has no early exit, so a later range overrides an earlier one: with kind 1 on 1 to
    // 100 and kind 2 on 50 to 200, code 70 gives 2.
    for (const Faixa& f : faixas)
        if (f.inicio <= codigo && codigo <= f.fim)
            r = f.tipo;
    return r;
}

QString sistemaDoCodigo(const QList<Faixa>& faixas, qint64 codigo, int modelo)
{
    // The first match is enough, as every match gives "0". Where ranges overlap, a code can
    // therefore be "0" here while tipoDoCodigo gives it the kind of a later range.
    for (const Faixa& f : faixas) {
        const bool cliente = f.tipo == 1 || (f.tipo == 6 && instalacaoEntre(modelo, {51, 132, 142, 167, 277}));
        if (cliente && f.inicio <= codigo && codigo <= f.fim)
            return QStringLiteral("0");
    }
    return QStringLiteral("1");
}

void registraUltimoCodigo(Tabela& limitcod, qint64 codigo)
{
    // Leaves before edita, so the row isn't put into editing for nothing.
    if (codigo == 30000)
        return;
    limitcod.edita();
    for (const char* s : Sufixos) {
        const QString sufixo = QString::fromLatin1(s);
        const qint64 inicio = limitcod.campo(QStringLiteral("Cod_Ini") + sufixo).comoInteiro();
        const qint64 fim = limitcod.campo(QStringLiteral("Cod_Fim") + sufixo).comoInteiro();
        Campo& ultimo = limitcod.campo(QStringLiteral("UltCod_") + sufixo);
        // The last code only goes up: with a range of 1 to 999 and a last code of 120, code 125
        // stores 125 and code 90 leaves 120. Overlapping ranges are each raised.
        if (inicio <= codigo && codigo <= fim && ultimo.comoInteiro() < codigo)
            ultimo = QVariant(codigo);
    }
    GravaRegistro(limitcod);
}

void devolveCodigo(Tabela& limitcod, int tipo, qint64 codigo)
{
    // Kinds outside 1 to 6 have no suffix, and the index below would leave the array.
    if (tipo < 1 || tipo > 6)
        return;
    Campo& ultimo = limitcod.campo(QStringLiteral("UltCod_") + QLatin1String(Sufixos[tipo - 1]));
    // When 125 is given back but the column already holds 126, another include has moved on;
    // lowering it then would offer a code already handed out.
    if (ultimo.comoInteiro() != codigo)
        return;
    limitcod.edita();
    limitcod.campo(QStringLiteral("UltCod_") + QLatin1String(Sufixos[tipo - 1])) = QVariant(codigo - 1);
    GravaRegistro(limitcod);
}

QString rotuloTipo(int tipo, int modelo)
{
    static const char* const padrao[] = {"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Bancos",
                                         "Credores Diversos"};
    if (tipo < 1 || tipo > 6)
        return {};
    // Only the kinds an installation renames return here; the others fall through to the standard
    // labels at the end.
    if (instalacaoEntre(modelo, {97, 145})) {
        if (tipo == 2)
            return QStringLiteral("Vistoriadores");
        if (tipo == 5)
            return QStringLiteral("Seguradoras");
        if (tipo == 6)
            return QStringLiteral("Corretoras");
    }
    if (instalacaoEntre(modelo, {132, 277})) {
        if (tipo == 5)
            return QStringLiteral("Agências Publicidade");
        if (tipo == 6)
            return QStringLiteral("Clientes Atacado");
    }
    if (instalacaoEntre(modelo, {51, 142, 167}) && tipo == 6)
        return QStringLiteral("Clientes à Vista");
    return QString::fromUtf8(padrao[tipo - 1]);
}

ReparoTipos reparaTipos(Conexao& c, int filial, Situacao situacao, const QList<Faixa>& faixas)
{
    ReparoTipos r;
    QString condicao;
    QVariantList valores{filial};
    if (situacao != Situacao::Todos) {
        condicao = QStringLiteral(" AND [Ativo] = ?");
        valores << QVariant(situacao == Situacao::Ativos);
    }
    // The rows without a kind, in the order of index "Tipo/Cgc", read before any write.
    QList<qint64> codigos;
    {
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Cod_Clifor] FROM {CLIFOR} WHERE [Filial] = ? AND "
                                                             "([Tipo] IS NULL OR [Tipo] = 0)")
                                                  + condicao + QStringLiteral(" ORDER BY COALESCE([Tipo], 0), [CGC], [Cod_Clifor]")));
        cmd->ligaTodos(valores);
        while (cmd->proximo())
            codigos.append(cmd->valor(0).toLongLong());
    }
    // Nothing to repair: no update is prepared and no transaction opened.
    if (codigos.isEmpty())
        return r;
    auto grava = c.prepara(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Tipo] = ? WHERE [Filial] = ? AND [Cod_Clifor] = ?")));
    Transacao unidade(c);
    for (qint64 codigo : std::as_const(codigos)) {
        const std::optional<int> tipo = tipoDoCodigo(faixas, codigo);
        if (!tipo) {
            r.foraDoLimite = codigo;
            // Leaves the loop, not the function, so the confirmation below still keeps the rows
            // already updated.
            break;
        }
        grava->reinicia();
        grava->ligaTodos({*tipo, filial, codigo});
        // An update gives no rows; the empty loop runs the statement to its end before reinicia
        // readies it for the next code.
        while (grava->proximo()) {
        }
        ++r.reparados;
    }
    unidade.confirma();
    return r;
}

std::optional<qint64> cgcRepetido(Conexao& c, int filial, int tipo, const QString& cgc, qint64 codigo)
{
    // The customer's own code is left out, so saving an unchanged record doesn't find itself. MAX
    // over no rows is null, which becomes "none" below.
    const QVariant v = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT MAX([Cod_Clifor]) FROM {CLIFOR} WHERE [Filial] = ? "
                                                                    "AND [Tipo] = ? AND [CGC] = ? AND [Cod_Clifor] <> ?")),
                                    {filial, tipo, cgc, codigo});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

}  // namespace zenta::clientes

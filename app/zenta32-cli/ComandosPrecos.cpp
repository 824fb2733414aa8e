/*
 * Changes purchase prices of one product, or one margin factor for the price rows, from the
 * command line. Both commands scan their arguments completely before abreRegistro asks for the
 * registry password and checks that the installation has a price page. comandoPrecos then opens
 * the product's row in a price worksheet and applies the typed fields one by one, while
 * comandoMargem hands the whole recalculation to a single call. Database errors leave as ErroCli
 * with the failure code; argument errors carry the shared usage text.
 */
#include "ComandosPrecos.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "SenhasCli.h"

#include "core/Contexto.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "products/PrecosCompra.h"
#include "products/RegrasProduto.h"
#include "core/Formato.h"

namespace zenta {

namespace {

const QString Uso = QStringLiteral(
    "\nUso: zenta32-cli --empresa CODIGO precos altera --produto N CAMPO=VALOR ...\n"
    "     zenta32-cli --empresa CODIGO margem --numero 1..7 --fator VALOR");

// Returns the error instead of throwing it, so each caller writes the throw itself and the end of
// that path stays visible there.
ErroCli usoErrado(const QString& texto)
{
    return ErroCli(texto + Uso, SaidaUsoErrado);
}

// The field name serves only the error message. Surrounding spaces are dropped before parsing, but
// the message shows the text as it was typed.
Moeda valorMoeda(const QString& campo, const QString& texto)
{
    bool ok = false;
    const double v = leNumero(texto.trimmed(), &ok);
    if (!ok)
        throw usoErrado(QStringLiteral("%1: número inválido: %2").arg(campo, texto));
    return Moeda::deReal(v);
}

// The registry's own password and the installation's page.
void abreRegistro(const LinhaComando& linha)
{
    // The company is checked first, so a call without one fails before password 23 is asked. The
    // page test comes last because it reads the model from the context.
    if (linha.empresa.isEmpty())
        throw usoErrado(QStringLiteral("Informe a empresa com --empresa CODIGO."));
    exigeOperacaoCli(linha, 23);
    if (!produtos::temPaginaPrecos(contexto().ModeloNotaFiscal))
        throw ErroCli(produtos::SemPaginaPrecos, SaidaFalha);
}

}  // namespace

int comandoPrecos(const LinhaComando& linha)
{
    const QStringList& a = linha.argumentos;
    if (a.isEmpty() || a.first() != QLatin1String("altera"))
        throw usoErrado(QStringLiteral("Informe a ação: altera."));
    qint64 produto = 0;
    QList<QPair<QString, QString>> campos;
    // These names are passed on to defineCompra as they stand, while each name in the second list
    // has a method of its own. A new field must go into one of the lists to be accepted, and a
    // name added to the second list also needs its own branch in the loop that applies them.
    static const QStringList compra{QStringLiteral("PrecoCompra"), QStringLiteral("DescPer"), QStringLiteral("DescVlr"),
                                    QStringLiteral("AcrePer"),     QStringLiteral("AcrePer2"), QStringLiteral("AcrePer3"),
                                    QStringLiteral("AcreVlr1"),    QStringLiteral("AcreVlr2")};
    static const QStringList outros{QStringLiteral("PrecoVarejo"), QStringLiteral("PrecoAtacado"),
                                    QStringLiteral("IndiceAtacado")};
    for (int i = 1; i < a.size(); ++i) {
        // The option needs a following argument. As the last word it falls through to the
        // unexpected-argument error. If it is repeated, the last product wins.
        if (a.at(i) == QLatin1String("--produto") && i + 1 < a.size()) {
            bool ok = false;
            produto = a.at(++i).trimmed().toLongLong(&ok);
            if (!ok || produto <= 0)
                throw usoErrado(QStringLiteral("Código de produto inválido: %1").arg(a.at(i)));
        } else if (a.at(i).contains(QLatin1Char('='))) {
            // Only the first "=" separates name from value, so "DescPer=1=2" gives the name
            // DescPer and the text "1=2".
            const QString nome = a.at(i).section(QLatin1Char('='), 0, 0);
            QString canonico;
            // The typed name is replaced by the listed spelling, so "precovarejo" becomes
            // "PrecoVarejo". The branches that apply the fields compare case-sensitively and rely
            // on this.
            for (const QString& c : compra + outros)
                if (c.compare(nome, Qt::CaseInsensitive) == 0)
                    canonico = c;
            if (canonico.isEmpty())
                throw usoErrado(QStringLiteral("Campo desconhecido: %1").arg(nome));
            // The value stays text here; it is converted when the field's turn comes, since
            // IndiceAtacado is a whole number and the others are money.
            campos.append({canonico, a.at(i).section(QLatin1Char('='), 1)});
        } else {
            throw usoErrado(QStringLiteral("Argumento inesperado para precos: %1").arg(a.at(i)));
        }
    }
    // Zero can stand for "not given" because the scan above refuses codes of zero or less.
    if (produto == 0)
        throw usoErrado(QStringLiteral("Informe o produto com --produto N."));
    abreRegistro(linha);
    const Contexto& ctx = contexto();
    // The product's lists and cost change at once here: the password its save would ask.
    if (produtos::senhaParaGravar(ctx.ModeloNotaFiscal, QLatin1Char('A'), ctx.NivelUsuario).pede)
        exigeOperacaoCli(linha, 58);
    try {
        // This table is opened without a branch filter, so the search has to name both the branch
        // and the product.
        Tabela estproma(QStringLiteral("ESTPROMA"));
        estproma.abre();
        if (!estproma.localiza(QStringLiteral("Filial;Cod_Reduz"), {ctx.FilialAtual, produto}))
            throw ErroCli(QStringLiteral("Produto %1 não cadastrado na filial.").arg(produto), SaidaFalha);
        Tabela precos(QStringLiteral("PRECOS"));
        produtos::PlanilhaPrecos planilha(precos, ctx.ModeloNotaFiscal);
        // Puts the worksheet on this branch and product, so it has to come before the define
        // calls. The name and brand come from the product row just located.
        planilha.abreLinha(ctx.FilialAtual, produto, estproma.campo(QStringLiteral("NOME1")).comoTexto(),
                           estproma.campo(QStringLiteral("MARCA")).comoTexto());
        // In the order typed, each as its box applies it.
        for (const auto& [campo, texto] : std::as_const(campos)) {
            if (compra.contains(campo)) {
                planilha.defineCompra(campo, valorMoeda(campo, texto));
            } else if (campo == QLatin1String("PrecoVarejo")) {
                planilha.defineVarejo(valorMoeda(campo, texto));
            } else if (campo == QLatin1String("PrecoAtacado")) {
                planilha.defineAtacado(valorMoeda(campo, texto));
            } else {
                // Only IndiceAtacado can reach this branch, because the scan accepts no name
                // outside the two lists. It is read as a whole number, so "1.5" is refused.
                bool ok = false;
                const qint64 indice = texto.trimmed().toLongLong(&ok);
                if (!ok)
                    throw usoErrado(QStringLiteral("IndiceAtacado: número inválido: %1").arg(texto));
                // A refused index ends the command at once, and the fields typed after it are not
                // applied.
                if (!planilha.defineIndice(indice))
                    return SaidaFalha;
            }
        }
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

// Scans the two options in either order, opens the registry, then lets atualizaFatorMargem store
// the factor and recompute the prices. The count it returns goes into the final line.
int comandoMargem(const LinhaComando& linha)
{
    const QStringList& a = linha.argumentos;
    int numero = 0;
    // Optional rather than zero-initialised, so that a factor of 0 can be told apart from a
    // missing --fator.
    std::optional<Moeda> fator;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--numero") && i + 1 < a.size()) {
            // toInt gives 0 for text that is not a number, so the range test also catches "abc"
            // and no separate flag is needed.
            numero = a.at(++i).toInt();
            if (numero < 1 || numero > 7)
                throw usoErrado(QStringLiteral("Número de margem inválido: %1").arg(a.at(i)));
        } else if (a.at(i) == QLatin1String("--fator") && i + 1 < a.size()) {
            fator = valorMoeda(QStringLiteral("--fator"), a.at(++i));
        } else {
            throw usoErrado(QStringLiteral("Argumento inesperado para margem: %1").arg(a.at(i)));
        }
    }
    if (numero == 0 || !fator)
        throw usoErrado(QStringLiteral("Informe --numero 1..7 e --fator VALOR."));
    abreRegistro(linha);
    try {
        // An empty result means the update was not done and gives the failure code. A count of
        // zero is still a value, so it prints "0 preços recalculados" and succeeds.
        const std::optional<qint64> linhas =
            produtos::atualizaFatorMargem(*Sessao::global().conexao(), numero, *fator, contexto().ModeloNotaFiscal);
        if (!linhas)
            return SaidaFalha;
        saidaCli(QStringLiteral("Margem %1: %2 preços recalculados").arg(numero).arg(*linhas));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

}  // namespace zenta

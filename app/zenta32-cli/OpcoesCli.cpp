/*
 * Turns a command's arguments into a map from option to value, throwing ErroCli on wrong usage,
 * and separately fills the shared Contexto so that text reports go to the chosen file.
 */
#include "OpcoesCli.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "core/Contexto.h"

namespace zenta {

QHash<QString, QString> leOpcoesCli(const LinhaComando& linha, const QStringList& aceitas,
                                    const QStringList& obrigatorias, const QString& uso)
{
    QHash<QString, QString> valores;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        // A known option in last place has no value to take, so it fails with the same message as
        // an unknown one. The value itself is not examined.
        if (!aceitas.contains(arg) || i + 1 >= linha.argumentos.size())
            throw ErroCli(QStringLiteral("Argumento inesperado para %1: %2").arg(linha.comando, arg) + uso, SaidaUsoErrado);
        // The extra step of i skips the value. An option given twice keeps its last value, since
        // insert replaces.
        valores.insert(arg, linha.argumentos.at(++i));
    }
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    for (const QString& opcao : obrigatorias)
        if (!valores.contains(opcao))
            throw ErroCli(QStringLiteral("Falta a opção %1.").arg(opcao) + uso, SaidaUsoErrado);
    return valores;
}

void saidaRelatorioCli(const QString& arquivo)
{
    Contexto& ctx = contexto();
    ctx.CodigoCompactacao = QString(QChar(15));
    ctx.TipoImpressao = QLatin1Char('T');
    ctx.DestinoImpressao = QLatin1Char('I');
    ctx.ImpressaoViaTS = false;
    ctx.ArquivoImpressao = arquivo == QLatin1String("-") ? QStringLiteral("/dev/stdout") : arquivo;
    if (ctx.LinhasPorPagina <= 0)
        ctx.LinhasPorPagina = 66;
}

}  // namespace zenta

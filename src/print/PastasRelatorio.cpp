/*
 * Chooses the folder and name of report files, both on this machine and under a remote client's
 * drives, and removes those of other days. The name begins with the day number, which is what the
 * removal compares.
 */
#include "print/PastasRelatorio.h"

#include "core/PastasUsuario.h"

#include <QDir>
#include <QFile>

namespace zenta {

QString pastaRelatorios()
{
    const QString pasta = arquivoUsuario(QStringLiteral("Relatorios"));
    QDir().mkpath(pasta);
    return pasta;
}

QString pastaClienteTS()
{
    const QString pasta = qEnvironmentVariable("ZENTA32_TSCLIENT");
    return pasta.isEmpty() ? QDir::home().filePath(QStringLiteral("thinclient_drives")) : pasta;
}

// Joins the days since 30 December 1899 to the fraction of the day elapsed, without separators:
// noon on 1 January 2024 is day 45292 and 0.5, giving "TMP4529205".
QString nomeArquivoRelatorio(const QDateTime& momento)
{
    const qint64 dia = QDate(1899, 12, 30).daysTo(momento.date());
    const double fracao = QTime(0, 0).msecsTo(momento.time()) / 86400000.0;
    QString textoFracao = QString::number(fracao, 'g', 15);
    // Fractions below 0.0001, the first 8.64 seconds after midnight, come out in exponent form and
    // are rewritten as plain digits.
    if (textoFracao.contains(QLatin1Char('e'))) {
        textoFracao = QString::number(fracao, 'f', 20);
        while (textoFracao.endsWith(QLatin1Char('0')))
            textoFracao.chop(1);
    }
    QString nome = QStringLiteral("TMP") + QString::number(dia) + textoFracao;
    nome.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return nome;
}

QString pastaAbaixo(const QString& base, QString relativo)
{
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString raiz = QDir::cleanPath(base);
    const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + relativo);
    // An empty result means the path climbs out of base: under "/m/ts", "..\x" is refused and
    // "C\ImpTmp" gives "/m/ts/C/ImpTmp". The slash in the comparison keeps "/m/ts2" from matching.
    if (caminho != raiz && !caminho.startsWith(raiz + QLatin1Char('/')))
        return {};
    return caminho;
}

QString pastaClienteImpTmp(const QString& base)
{
    QFile arquivo(QDir(base).filePath(QStringLiteral("C/ImpTmp.txt")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QString linha = QString::fromLocal8Bit(arquivo.readLine());
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    // Dropping the colon turns the drive into a folder under base: "C:\ImpTmp" becomes "C\ImpTmp".
    const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0)
        linha.remove(doisPontos, 1);
    return linha;
}

// Any case matches the pattern, but only a name starting exactly as the new one is today's.
void limpaRelatoriosAntigos(const QString& pasta, const QString& nomeNovo)
{
    QDir dir(pasta);
    const QStringList antigos = dir.entryList({QStringLiteral("Tmp*.IMP")}, QDir::Files | QDir::Hidden);
    // Eight characters cover "TMP" and a five-digit day, so beside a new TMP45292 file one
    // starting TMP45291 is removed.
    for (const QString& antigo : antigos)
        if (antigo.left(8) != nomeNovo.left(8))
            dir.remove(antigo);
}

}  // namespace zenta

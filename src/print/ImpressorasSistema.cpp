/*
 * Lists the system's printers, from a replacement source when one is set and otherwise by running
 * lpstat and parsing its text.
 */
#include "print/ImpressorasSistema.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace zenta {

namespace {

ImpressorasSistema::Fonte& fonteAtual()
{
    static ImpressorasSistema::Fonte fonte;
    return fonte;
}

}  // namespace

QStringList ImpressorasSistema::lista()
{
    const Fonte& f = fonteAtual();
    return f ? f() : consultaCups();
}

void ImpressorasSistema::defineFonte(Fonte fonte)
{
    fonteAtual() = std::move(fonte);
}

// A queue's entry is completed by the next "printer " line or by the end of the text, hence the
// last fecha call. "printer hp1 is idle." followed by "Description: Laser" gives "Laser on hp1";
// without a description it gives "hp1 on hp1". Lines before the first queue are ignored.
QStringList ImpressorasSistema::interpretaLpstat(const QString& saida)
{
    QStringList entradas;
    QString fila;
    QString descricao;
    const auto fecha = [&] {
        if (fila.isEmpty())
            return;
        // A description holding " on " would move the port; the queue name is safe.
        const QString nome = descricao.isEmpty() || descricao.contains(QLatin1String(" on ")) ? fila : descricao;
        entradas << nome + QStringLiteral(" on ") + fila;
        fila.clear();
        descricao.clear();
    };
    const QStringList linhas = saida.split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        if (linha.startsWith(QLatin1String("printer "))) {
            fecha();
            fila = linha.section(QLatin1Char(' '), 1, 1);
        } else if (!fila.isEmpty()) {
            const QString t = linha.trimmed();
            if (t.startsWith(QLatin1String("Description:")))
                descricao = t.mid(12).trimmed();
        }
    }
    fecha();
    return entradas;
}

QStringList ImpressorasSistema::consultaCups()
{
    QProcess lpstat;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The parser matches English words, so lpstat must not answer in the user's language.
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    lpstat.setProcessEnvironment(ambiente);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-p")});
    // Blocks the caller for up to ten seconds. A program that cannot start also makes
    // waitForFinished return false, and the list is then empty.
    if (!lpstat.waitForFinished(10000) || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0)
        return {};
    return interpretaLpstat(QString::fromLocal8Bit(lpstat.readAllStandardOutput()));
}

}  // namespace zenta

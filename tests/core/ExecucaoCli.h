#pragma once
// Test helper: the command-line program run on an installation with extra environment variables,
// standard input closed.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zenta::teste {

struct ExecucaoCli {
    int codigo = -1;
    QString saida;
    QString erro;
};

inline ExecucaoCli executaCli(const QString& programa, const QStringList& argumentos, const QStringList& variaveis = {})
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& v : variaveis)
        ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The program run on one company of an installation (the directory of its norvex.ini).
inline ExecucaoCli executaCliNaEmpresa(const QString& programa, const QString& instalacao, int empresa,
                                       const QStringList& argumentos, const QStringList& variaveis = {})
{
    return executaCli(programa,
                      QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"), QString::number(empresa)}
                          + argumentos,
                      variaveis);
}

}  // namespace zenta::teste

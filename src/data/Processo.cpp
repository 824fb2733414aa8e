#include "data/Processo.h"

#include <QFile>
#include <QSysInfo>

#include <unistd.h>

namespace zenta {

namespace {

QString marcaDe(qint64 pid)
{
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    QString idBoot;
    if (boot.open(QIODevice::ReadOnly))
        idBoot = QString::fromLatin1(boot.readAll().trimmed());
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = stat.readAll();
    // The command name may hold spaces and parentheses: fields count from the last ')'.
    const int fim = s.lastIndexOf(')');
    if (fim < 0)
        return {};
    const QList<QByteArray> campos = s.mid(fim + 2).split(' ');
    // Field 22 of the file (start time) is the 20th after the name.
    if (campos.size() < 20)
        return {};
    return idBoot + QLatin1Char(':') + QString::fromLatin1(campos[19]);
}

}  // namespace

const IdentidadeProcesso& IdentidadeProcesso::atual()
{
    static const IdentidadeProcesso eu{QSysInfo::machineHostName(), qint64(::getpid()), marcaDe(::getpid())};
    return eu;
}

bool IdentidadeProcesso::vivo(const QString& host, qint64 pid, const QString& marca)
{
    if (host != atual().host)
        return true;  // another workstation: nothing can be known from here
    const QString agora = marcaDe(pid);
    return !agora.isEmpty() && agora == marca;
}

}  // namespace zenta

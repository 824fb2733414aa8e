#include "data/Processo.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace zenta {

namespace {

QString leLinha(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine().trimmed());
}

QString idMaquina()
{
    // Host names repeat across workstations; the machine id does not.
    for (const char* arquivo : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QString id = leLinha(QString::fromLatin1(arquivo));
        if (!id.isEmpty())
            return id;
    }
    return QStringLiteral("host:") + QSysInfo::machineHostName();
}

QString inicioDe(qint64 pid)
{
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
    return campos.size() < 20 ? QString() : QString::fromLatin1(campos[19]);
}

struct PartesMarca {
    QString boot, espaco, inicio;
};

PartesMarca partes(const QString& marca)
{
    const QStringList p = marca.split(QLatin1Char(':'));
    if (p.size() == 3)
        return {p[0], p[1], p[2]};
    if (p.size() == 2)  // locks written before the namespace was part of the mark
        return {p[0], {}, p[1]};
    return {};
}

}  // namespace

SondagemProcesso SondagemProcesso::de(qint64 pid)
{
    SondagemProcesso s;
    // kill() sees every pid of the namespace, even where /proc is mounted hidepid=2; only ESRCH
    // says the process is gone (EPERM: it runs as another user).
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)) {
        s.presenca = Presenca::Ausente;
        return s;
    }
    s.inicio = inicioDe(pid);
    return s;
}

bool processoVivo(const IdentidadeProcesso& dono, const IdentidadeProcesso& eu, const SondagemProcesso& sondagem)
{
    if (dono.maquina != eu.maquina)
        return true;  // another workstation: nothing can be known from here
    const PartesMarca d = partes(dono.marca), e = partes(eu.marca);
    if (d.boot.isEmpty() || e.boot.isEmpty())
        return true;
    if (d.boot != e.boot)
        return false;  // this machine has restarted since
    if (!d.espaco.isEmpty() && d.espaco != e.espaco)
        return true;  // another container: its pids are not ours to see
    if (sondagem.presenca == SondagemProcesso::Presenca::Ausente)
        return false;
    // A pid taken by a later process: the owner is gone. Unreadable: it may well be the owner.
    return sondagem.inicio.isEmpty() || d.inicio.isEmpty() || sondagem.inicio == d.inicio;
}

const IdentidadeProcesso& IdentidadeProcesso::atual()
{
    static const IdentidadeProcesso eu = [] {
        const qint64 pid = ::getpid();
        char alvo[128] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", alvo, sizeof alvo - 1);
        QString espaco = n > 0 ? QString::fromLatin1(alvo, int(n)) : QStringLiteral("?");
        espaco.remove(QLatin1Char(':'));
        const QString boot = leLinha(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return IdentidadeProcesso{idMaquina(), pid, boot + QLatin1Char(':') + espaco + QLatin1Char(':') + inicioDe(pid)};
    }();
    return eu;
}

bool IdentidadeProcesso::vivo(const QString& maquina, qint64 pid, const QString& marca)
{
    IdentidadeProcesso dono{maquina, pid, marca};
    const IdentidadeProcesso& eu = atual();
    // Locks of the earlier versions named the machine by its host name.
    if (marca.count(QLatin1Char(':')) == 1 && maquina == QSysInfo::machineHostName())
        dono.maquina = eu.maquina;
    if (dono.maquina != eu.maquina)
        return true;
    return processoVivo(dono, eu, SondagemProcesso::de(pid));
}

}  // namespace zenta

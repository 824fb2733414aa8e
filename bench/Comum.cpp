/*
 * Times calls, pumps the event loop while background work runs, reads the process's memory from
 * /proc/self/status and turns a libpq conninfo into a ConfigBanco. The memory sampler works on its
 * own thread from construction to destruction and shares two atomics with its owner, a stop flag
 * and the peak so far. A wait that runs too long and a conninfo that does not parse throw, while
 * an unreadable status file gives "?" or 0.
 */
#include "bench/Comum.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>

namespace zenta::bench {

void progresso(const QString& texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
}

double segundos(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

double aguarda(const std::function<bool()>& pronto)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > 600'000)
            throw std::runtime_error("o trabalho em segundo plano não terminou");
        // Results delivered through this thread's event loop arrive here; without the call
        // `pronto` could stay false until the limit.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return double(t.nsecsElapsed()) / 1e9;
}

QString picoMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return QString::fromLatin1(linha.mid(6).trimmed());
    return QStringLiteral("?");
}

namespace {
qint64 memoriaAnonimaKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // "RssAnon:   1234 kB" loses its 8-character label, is trimmed and split at the space, and
    // gives 1234.
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("RssAnon:"))
            return linha.mid(8).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
}  // namespace

// The thread starts inside the initializer list and uses fim_ and pico_ at once, so both must stay
// declared before amostra_.
PicoMemoriaPropria::PicoMemoriaPropria()
    : amostra_([this] {
          while (!fim_.load()) {
              const qint64 agora = memoriaAnonimaKb();
              // A separate load and store are enough because this thread is the one writer of
              // pico_.
              if (agora > pico_.load())
                  pico_.store(agora);
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
      })
{
}

PicoMemoriaPropria::~PicoMemoriaPropria()
{
    // The flag goes first, or the join would never return; the join then waits for at most the
    // current sample and its sleep.
    fim_.store(true);
    amostra_.join();
}

ConfigBanco configPostgres(const QString& conninfo, const QString& esquema)
{
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conninfo.toUtf8().constData(), &erro);
    if (!opcoes) {
        const QString msg = erro ? QString::fromUtf8(erro) : QStringLiteral("conninfo inválida");
        PQfreemem(erro);
        throw std::runtime_error(msg.toStdString());
    }
    ConfigBanco c;
    c.driver = ConfigBanco::Driver::Postgres;
    for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
        // Options with no value are skipped, so the field keeps what ConfigBanco gave it.
        if (!o->val)
            continue;
        const QString v = QString::fromUtf8(o->val);
        const QByteArray k(o->keyword);
        if (k == "host")
            c.host = v;
        else if (k == "port")
            c.porta = v;
        else if (k == "dbname")
            c.banco = v;
        else if (k == "user")
            c.usuario = v;
    }
    PQconninfoFree(opcoes);
    c.esquema = esquema;
    return c;
}

}  // namespace zenta::bench

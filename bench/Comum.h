#pragma once
#include "data/Conexao.h"

#include <atomic>
#include <functional>
#include <thread>

namespace zenta::bench {

// A step of a benchmark, on standard error.
void progresso(const QString& texto);

// Wall time of a call, in seconds.
double segundos(const std::function<void()>& f);

// Runs the event loop until `pronto` holds (background work arriving, as in the program); the
// seconds it took. Ten minutes at most.
double aguarda(const std::function<bool()>& pronto);

// The process's peak resident memory ("VmHWM" of /proc/self/status), as the kernel writes it.
QString picoMemoria();

// The peak of the process's own memory while it lives: "RssAnon" of /proc/self/status sampled
// every 10 ms. VmHWM also counts the pages of the database files the store maps into memory,
// which are the page cache's and shared, not the program's.
class PicoMemoriaPropria {
public:
    PicoMemoriaPropria();
    ~PicoMemoriaPropria();
    qint64 kb() const { return pico_.load(); }

private:
    std::atomic<bool> fim_{false};
    std::atomic<qint64> pico_{0};
    std::thread amostra_;
};

// A benchmark's PostgreSQL database from a libpq conninfo ("host=H port=P dbname=D user=U"), its
// tables in the schema given.
ConfigBanco configPostgres(const QString& conninfo, const QString& esquema);

}  // namespace zenta::bench

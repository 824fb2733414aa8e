#pragma once
#include "data/Conexao.h"

#include <functional>

namespace zenta::bench {

// A step of a benchmark, on standard error.
void progresso(const QString& texto);

// Wall time of a call, in seconds.
double segundos(const std::function<void()>& f);

// A benchmark's PostgreSQL database from a libpq conninfo ("host=H port=P dbname=D user=U"), its
// tables in the schema given.
ConfigBanco configPostgres(const QString& conninfo, const QString& esquema);

}  // namespace zenta::bench

#pragma once
#include "data/Conexao.h"

namespace zenta::bench {

// A benchmark's PostgreSQL database from a libpq conninfo ("host=H port=P dbname=D user=U"), its
// tables in the schema given.
ConfigBanco configPostgres(const QString& conninfo, const QString& esquema);

}  // namespace zenta::bench

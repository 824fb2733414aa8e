#pragma once
#include <QString>

namespace zenta::bench {

// The "grande" demo installation in `dir`, made first when it holds none (on PostgreSQL when a
// conninfo is given), with company 0 and branch 1 bound as the command line binds them.
void abreDemoGrande(const QString& dir, const QString& conninfoPostgres);

}  // namespace zenta::bench

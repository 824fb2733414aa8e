#pragma once
#include <QString>
#include <QStringList>

namespace zenta {

// The pieces of `texto` between occurrences of `separador`, in order. The text after the last
// separator is added when it is not empty, or always when `manterVazioFinal` is set.
QStringList SeparaTexto(const QString& texto, const QString& separador, bool manterVazioFinal);

// A date typed "dd/mm/yyyy" as the local SQL wrote date literals: every "/" becomes ".".
QString FormataDataSql(const QString& data);

}  // namespace zenta

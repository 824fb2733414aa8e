#pragma once
#include <QtGlobal>

namespace zenta {

class Consulta;

// Every product of every branch whose price list 6 is empty receives its last cost. One unit of
// work: an error leaves every price as it was. Returns the products changed.
// The query given (a window's own) is closed and takes the statement; else one of its own.
qint64 gravaCustoNaLista6(Consulta* consulta = nullptr);

}  // namespace zenta

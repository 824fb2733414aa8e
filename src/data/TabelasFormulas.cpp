#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasFormulas()
{
    using namespace campo;
    return {};
}

}  // namespace zenta

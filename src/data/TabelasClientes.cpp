#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasClientes()
{
    using namespace campo;
    return {};
}

}  // namespace zenta

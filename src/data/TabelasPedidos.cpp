#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasPedidos()
{
    using namespace campo;
    return {};
}

}  // namespace zenta

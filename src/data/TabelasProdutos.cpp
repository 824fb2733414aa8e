#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasProdutos()
{
    using namespace campo;
    return {};
}

}  // namespace zenta

#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasAcesso()
{
    using namespace campo;
    return {};
}

}  // namespace zenta

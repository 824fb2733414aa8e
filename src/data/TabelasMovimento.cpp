#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasMovimento()
{
    using namespace campo;
    return {};
}

}  // namespace zenta

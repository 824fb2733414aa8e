#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasServicos()
{
    using namespace campo;
    return {
        // Company parameters: switches and texts per branch, found by name. The system only reads
        // them; names reach 28 characters and a text may hold a directory.
        tabela("ParametrosEmpresa", "Filial;NomeParametro",
               {inteiro("Filial"), texto("NomeParametro", 40), logico("ValorBoolean"), texto("ValorStr", 250)}),
    };
}

}  // namespace zenta

#pragma once
#include "data/Conexao.h"

#include <memory>

namespace zenta {

// A connection the caller keeps alive, lent to a cursor of the call (cursors hold shared ones).
inline std::shared_ptr<Conexao> conexaoEmprestada(Conexao& conexao)
{
    return std::shared_ptr<Conexao>(std::shared_ptr<Conexao>(), &conexao);
}

}  // namespace zenta

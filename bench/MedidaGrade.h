#pragma once
#include "bench/Lado.h"

#include <memory>

namespace zenta {
class Conexao;
}

namespace zenta::bench {

// A grid over NOTAI as a window opens it: the first screen, a jump to the middle and a jump to
// the end, each beside the raw side reading the same rows by key; prints "ratio" lines (the
// grid's time over the raw one's: lower is better) and how many rows each step read.
void medeGrade(const std::shared_ptr<Conexao>& conexao, Lado& base);

}  // namespace zenta::bench

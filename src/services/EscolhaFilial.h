#pragma once

namespace zenta {

class ConjuntoDados;

// Fills the branch part of the current context from the current record of the branch table, as
// confirming a branch does: the module is "PCP", text printing with compression code 18.
void preencheContextoFilial(ConjuntoDados& filial);

}  // namespace zenta

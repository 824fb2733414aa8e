#pragma once

namespace zenta {

// Tells the window catalogue how to create the product registry's windows.
void registraJanelasProdutos();

}  // namespace zenta

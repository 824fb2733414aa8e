#pragma once

namespace zenta {

// Tells the window catalogue how to create the customer registry's windows.
void registraJanelasClientes();

}  // namespace zenta

#pragma once

namespace zenta {

// Tells the window catalogue how to create the stock windows.
void registraJanelasEstoque();

}  // namespace zenta

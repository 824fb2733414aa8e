#pragma once

namespace zenta {

// Tells the window catalogue how to create the formula windows (registration, support registries).
void registraJanelasFormulas();

}  // namespace zenta

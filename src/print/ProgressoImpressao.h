#pragma once
#include <QString>

namespace zenta {

// The small window that shows how far a report sent to the remote-desktop client has got.
class ProgressoImpressao {
public:
    virtual ~ProgressoImpressao() = default;
    // New caption, repainted at once.
    virtual void legenda(const QString& texto) = 0;
};

}  // namespace zenta

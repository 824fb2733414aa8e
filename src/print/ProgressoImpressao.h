#pragma once
#include <QString>

#include <memory>

namespace zenta {

// The small window that shows how far a report sent to the remote-desktop client has got.
class ProgressoImpressao {
public:
    virtual ~ProgressoImpressao() = default;
    // New caption, repainted at once.
    virtual void legenda(const QString& texto) = 0;
};

// The real window: dialog style, centred, client area 300 x 32, shown without waiting.
std::unique_ptr<ProgressoImpressao> criaJanelaProgressoImpressao(const QString& legenda);

}  // namespace zenta

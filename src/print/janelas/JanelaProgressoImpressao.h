#pragma once
#include "print/ProgressoImpressao.h"

#include <QDialog>

#include <memory>

namespace zenta {

class JanelaProgressoImpressao : public QDialog, public ProgressoImpressao {
    Q_OBJECT
public:
    explicit JanelaProgressoImpressao(const QString& legenda);
    void legenda(const QString& texto) override;
};

// The real window: dialog style, centred, client area 300 x 32, shown without waiting.
std::unique_ptr<ProgressoImpressao> criaJanelaProgressoImpressao(const QString& legenda);

}  // namespace zenta

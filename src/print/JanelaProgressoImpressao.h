/*
 * A dialog that is also a ProgressoImpressao, so the print engine can update its caption without
 * depending on windows.
 */
#pragma once
#include "print/ProgressoImpressao.h"

#include <QDialog>

namespace zenta {

class JanelaProgressoImpressao : public QDialog, public ProgressoImpressao {
    Q_OBJECT
public:
    explicit JanelaProgressoImpressao(const QString& legenda);
    void legenda(const QString& texto) override;
};

}  // namespace zenta

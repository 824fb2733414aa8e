#pragma once
#include "toolkit/LigacaoCampo.h"

#include <QPlainTextEdit>

namespace zenta {

// A memo box bound to a text or memo field; read-only unless the dataset is editing.
class MemoDados : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoDados(QWidget* pai = nullptr);

    void defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo);
    LigacaoCampo& ligacao() { return ligacao_; }

private:
    void mostra();
    void mudou();

    LigacaoCampo ligacao_;
    bool mostrando_ = false;
};

}  // namespace zenta

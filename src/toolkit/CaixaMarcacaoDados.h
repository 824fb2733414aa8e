#pragma once
#include "toolkit/LigacaoCampo.h"

#include <QCheckBox>

namespace zenta {

// A check box bound to a field: a logical field, or a text/number field holding one of two values
// ("S"/"N" unless told otherwise). Enabled only while the dataset is editing.
class CaixaMarcacaoDados : public QCheckBox {
    Q_OBJECT
public:
    explicit CaixaMarcacaoDados(QWidget* pai = nullptr);
    explicit CaixaMarcacaoDados(const QString& texto, QWidget* pai = nullptr);

    void defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo);
    void defineValores(const QVariant& marcado, const QVariant& desmarcado);
    LigacaoCampo& ligacao() { return ligacao_; }

private:
    void mostra();
    void clicado(bool marcado);

    LigacaoCampo ligacao_;
    QVariant valorMarcado_ = QStringLiteral("S");
    QVariant valorDesmarcado_ = QStringLiteral("N");
};

}  // namespace zenta

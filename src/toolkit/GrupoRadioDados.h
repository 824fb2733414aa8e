#pragma once
#include "toolkit/LigacaoCampo.h"

#include <QGroupBox>
#include <QList>
#include <QPair>

class QRadioButton;

namespace zenta {

// A captioned group of choices bound to a field, each choice storing its own value ("P"/"A").
// A value that is none of them checks nothing. Enabled only while the dataset is editing.
class GrupoRadioDados : public QGroupBox {
    Q_OBJECT
public:
    GrupoRadioDados(const QString& titulo, const QList<QPair<QString, QString>>& opcoes, QWidget* pai = nullptr);

    void defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo);
    QRadioButton* opcao(int i) const { return botoes_.value(i); }
    // -1 when none is checked.
    int escolhida() const;

signals:
    // The user chose one; the field already holds its value.
    void escolhido(int indice);

private:
    void mostra();

    LigacaoCampo ligacao_;
    QList<QRadioButton*> botoes_;
    QStringList valores_;
};

}  // namespace zenta

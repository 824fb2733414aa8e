#pragma once
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zenta {

// "Relação de amostras para cias": the period's samples for company customers, costed in
// foreign currency and in local money at the rate of a chosen day.
class TfoRelAmostraparacias : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelAmostraparacias(QWidget* pai = nullptr);
    ~TfoRelAmostraparacias() override;

    QLineEdit* edDataInicial;
    QLineEdit* edDataFinal;
    QLineEdit* edDataDolar;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QProgressBar* ProgressBar1;

private:
    void ok();
};

}  // namespace zenta

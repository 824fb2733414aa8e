#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;

namespace zenta {

// "Aguarde o procedimento...": shown without waiting while a standard report walks its rows.
class JanelaProgressoRelatorio : public QDialog {
    Q_OBJECT
public:
    JanelaProgressoRelatorio(const QString& titulo, qint64 registros, QWidget* pai = nullptr);

    QLabel* Label1;
    QProgressBar* Barra;

    // One row more; the window repaints.
    void avanca();
};

}  // namespace zenta

#pragma once
#include <QDialog>

class QLabel;

namespace zenta {

class Consulta;
class GradeDados;

// The names a product had before each change of its description, one row a day.
class TfoLogDescricaoProduto : public QDialog {
    Q_OBJECT
public:
    TfoLogDescricaoProduto(int filial, qint64 produto, const QString& nome, QWidget* pai = nullptr);

    QLabel* lbTitulo;
    Consulta* qrLog;
    GradeDados* grdLog;
};

}  // namespace zenta

#pragma once
#include <QDialog>

class QLabel;

namespace zenta {

class Consulta;
class GradeDados;

// "Consulta Log Alteração Cliente/Fornecedor": the values a customer had before each change of its
// registration data, one row a day. Freed on close with its query.
class TfoLogAlteracaoCliente : public QDialog {
    Q_OBJECT
public:
    TfoLogAlteracaoCliente(int filial, qint64 codigo, const QString& nome, QWidget* pai = nullptr);

    QLabel* lbTitulo;
    Consulta* qrLog;
    GradeDados* grdLog;
};

}  // namespace zenta

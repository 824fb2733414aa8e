/*
 * Declares the window for one table's records, exposing its table, grid, editors and buttons as
 * public pointers that the constructor sets.
 */
#pragma once
#include <QWidget>

class QComboBox;
class QPushButton;

namespace zenta {

class EditDados;
class GradeDados;
class ProtocoloCadastro;
class Tabela;

// "Cadastro de Responsável ": the technicians responsible for formulas, numbered last + 1.
class TfoCadResptec : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadResptec(QWidget* pai = nullptr);
    ~TfoCadResptec() override;

    Tabela* TRespTec;
    GradeDados* DBGrid1;
    QWidget* PnlEdicao;
    EditDados* EdNome;
    EditDados* EdCodigo;  // read-only
    // Points to a field-bound combo class private to the implementation, so users of this header
    // see only the QComboBox interface.
    QComboBox* CbQualificacao;
    EditDados* EdFone1;
    EditDados* EdFone2;
    EditDados* EdFone3;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnGravar;
    QPushButton* BtnCancelar;
    QPushButton* BtnFechar;
    ProtocoloCadastro* Protocolo;
};

}  // namespace zenta

/*
 * Declares the tinter registry window, whose controls are public plain pointers filled in by the
 * constructor. The table, grid, panel and buttons are created under the window, so Qt deletes them
 * with it.
 */
#pragma once
#include <QWidget>

class QPushButton;

namespace zenta {

class EditDados;
class GradeDados;
class ProtocoloCadastro;
class Tabela;

// "Cadastro de Matizadores": the tinters, numbered last + 1.
class TFoCadMatizador : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadMatizador(QWidget* pai = nullptr);
    ~TFoCadMatizador() override;

    Tabela* TMatizador;
    GradeDados* DBGrid1;
    QWidget* PnlEdicao;
    EditDados* EdNome;
    EditDados* EdCodigo;  // read-only
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnGravar;
    QPushButton* BtnCancelar;
    QPushButton* BtnFechar;
    ProtocoloCadastro* Protocolo;
};

}  // namespace zenta

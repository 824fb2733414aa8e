#pragma once
#include <QWidget>

class QPushButton;

namespace zenta {

class Consulta;
class EditDados;
class GradeDados;
class Tabela;

// "Cadastro de Embalagens": the packaging types. The grid lists them by code from a query; the
// edit area shows the table's row of the code chosen in the grid.
class TfoCadEmbalagem : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadEmbalagem(QWidget* pai = nullptr);
    ~TfoCadEmbalagem() override;

    Consulta* QEmbalagem;
    Tabela* TEmbalagem;
    GradeDados* DBGrid1;
    QWidget* PnlEdicao;
    EditDados* EdCodigo;  // read-only
    EditDados* EdDescricao;
    EditDados* EdPesoLiq;
    EditDados* EdPesoEmbal;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnGravar;
    QPushButton* BtnCancelar;
    QPushButton* BtnFechar;

    bool emEdicao() const { return emEdicao_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnGravarClick();
    void BtnCancelarClick();
    void BtnExcluirClick();
    void mostraEdicao(bool editando);
    // The table follows the query's current row.
    void acompanhaGrade();
    // Runs the query again, on the given code when it is still listed.
    void releLista(int codigo);

    bool emEdicao_ = false;
};

}  // namespace zenta

#pragma once
#include <QDialog>
#include <QMap>

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zenta {

class EditDados;
class GradeDados;
class Tabela;

// "Cadastro e Consulta de Markup :": every branch's markup models, kept one at a time. Made anew
// by the product registry, shown modally and freed on close.
class TfoCadMarkup : public QDialog {
    Q_OBJECT
public:
    explicit TfoCadMarkup(QWidget* pai = nullptr);

    QChar operacao() const { return operacao_; }

    Tabela* tbMarkup;
    QFrame *pnPesquisa, *pnEdicao;
    QLineEdit *edCodigo, *edDescricao;
    QPushButton *btLocaliza, *btFechar;
    GradeDados* grdMarkup;
    QMap<QString, EditDados*> campos;  // the edit panel, by field
    QRadioButton* rbModelo1;
    QPushButton *btIncluir, *btEditar, *btExcluir, *btGravar, *btCancelar;

protected:
    // Esc while a model is being edited cancels the edit instead of closing the window.
    void reject() override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void localiza();
    void incluir();
    void editar();
    void gravar();
    void cancelar();
    void excluir();
    void editando(bool sim);

    QChar operacao_;
};

}  // namespace zenta

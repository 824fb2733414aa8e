#pragma once
#include <QWidget>

class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zenta {

// "Clientes por Cidade": the branch's customers grouped by city (and state), with a filter of
// chosen cities behind ">>". Freed on close; printing closes it.
class TfoRelClientesPorCidade : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelClientesPorCidade(QWidget* pai = nullptr);

    QLineEdit *edCodigoInicial, *edCodigoFinal, *edCidadeInicial, *edCidadeFinal, *edNomeInicial, *edNomeFinal, *edEstado;
    QCheckBox *ckInativos, *ckSepararEstado;
    QPushButton *btOk, *btCancelar, *btFiltro;
    // The city filter.
    QFrame* pnCidades;
    QLineEdit* edLocalizar;
    QListWidget *lsCidades, *lsSelecionadas;
    QPushButton *btAdiciona, *btAdicionaTodas, *btRemove, *btRemoveTodas;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void alternaFiltro();
    void adiciona();
    void remove();
    void imprimir();

    QPoint posicao_;
    bool cidadesLidas_ = false;
};

}  // namespace zenta

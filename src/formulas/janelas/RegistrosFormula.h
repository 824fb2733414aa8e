#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zenta {

class ConjuntoDados;

// Tells the window catalogue how to create the support registries of the formulas (factors,
// currencies, daily values, technicians, packaging, tinters, parameters).
void registraJanelasRegistrosFormula();

// A window whose operation password was refused: disabled at once and closed on its first paint,
// so the user never gets to change anything in it.
class FechamentoAoPintar : public QObject {
    Q_OBJECT
public:
    explicit FechamentoAoPintar(QWidget* janela);

    void arma();
    // A window kept alive between uses starts each showing usable again.
    void desarma();
    bool armado() const { return armado_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> janela_;
    bool armado_ = false;
};

// The two states of a list registry: browsing (grid and Incluir/Alterar/Excluir/Fechar usable)
// and editing (only the edit area, Gravar and Cancelar).
void mostraEdicaoRegistro(const QList<QWidget*>& navegacao, const QList<QWidget*>& edicao, bool editando);

// Alterar and Excluir need a row: while browsing they stay off as long as the dataset is empty.
void exigeRegistro(ConjuntoDados* dados, std::function<bool()> emEdicao, const QList<QWidget*>& botoes);

}  // namespace zenta

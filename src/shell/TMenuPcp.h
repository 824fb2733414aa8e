#pragma once
#include <QMainWindow>

class QAction;
class QMenu;

namespace zenta {

class Consulta;

// "Planejamento e Controle da Produção": the menu bar across the top of the screen from which
// every working window of the module is opened. Entries whose windows the program does not have
// are shown disabled. Closing it gives the screen back to the branch menu.
class TMenuPcp : public QMainWindow {
    Q_OBJECT
public:
    explicit TMenuPcp(QWidget* pai = nullptr);
    ~TMenuPcp() override;

    Consulta* Query1;

    // The entry of a menu by their captions; nullptr when absent.
    QAction* entrada(const QString& menu, const QString& texto) const;
    QStringList menus() const;
    QStringList entradas(const QString& menu) const;

    void GravaCustonaLista61Click();
    void ProdutosClick();
    void BaixaEstoqueMateriaPrimaClick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QMenu* novoMenu(const QString& titulo);
    // An entry that shows the window of that class.
    void entradaJanela(QMenu* menu, const QString& texto, const QString& classe);
    void atualizaDisponiveis(QMenu* menu);
};

}  // namespace zenta

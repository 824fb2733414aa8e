#pragma once
#include "toolkit/PesquisaSelecao.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zenta {

class CabecalhoDestacado;
class GradeDados;

// The multi-selection look-up window: search the caller's table, pick rows into the selection,
// confirm with F3 (the codes go to the target box) or leave with Esc (the box is untouched).
class TFoSelecaoMultipla : public QDialog {
    Q_OBJECT
public:
    // Opens the result, lists everything once and preselects the codes of the target box.
    TFoSelecaoMultipla(std::unique_ptr<PesquisaSelecao> pesquisa, QLineEdit* alvo, QWidget* pai = nullptr);
    ~TFoSelecaoMultipla() override;

    // The title colour of a result column ("Codigo", "Descricao").
    QColor corTitulo(const QString& campo) const;

    // Event handlers, as the buttons and grids call them.
    void BtnLocalizaClick();
    void DbgListaTitleClick(const QString& campo);
    void BtnSelClick();
    void BtnDelClick();
    void SpeedButton2Click();
    void Btn_SelectFiltroClick();
    void Btn_selClick();
    void Btn_cancelaClick();


    QComboBox* CbxCampoPesquisa;
    QLineEdit* EditLocaliza;
    QComboBox* CbxFtLogico;
    QPushButton* BtnLocaliza;
    GradeDados* DbgLista;
    QFrame* PainelBotoes;
    QPushButton* BtnSel;
    QPushButton* BtnDel;
    QPushButton* SpeedButton2;
    QPushButton* Btn_sel;
    QPushButton* Btn_cancela;
    QPushButton* Btn_SelectFiltro;
    QGroupBox* GrupoSelecao;
    QTableWidget* DBGrid2;
    QLabel* Rodape;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    void mostraSelecao(int atual = -1);
    void posicionaLista();
    void atualizaInserirTodos();
    void restauraPosicao();
    QStringList codigosMarcados();

    std::unique_ptr<PesquisaSelecao> pesquisa_;
    QPointer<QLineEdit> alvo_;
    CabecalhoDestacado* cabecalho_ = nullptr;
    bool valorDigitado_ = false;
};

}  // namespace zenta

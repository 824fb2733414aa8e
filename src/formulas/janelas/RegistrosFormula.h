#pragma once
#include "services/ColunaGrade.h"

#include <QFormLayout>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QPushButton;
class QWidget;

namespace zenta {

class Consulta;
class ConjuntoDados;
class EditDados;
class GradeDados;
class ProtocoloCadastro;
class Tabela;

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

// The grid "DBGrid1" of a list registry and its edit area "PnlEdicao".
GradeDados* criaGradeRegistro(QWidget* janela, ConjuntoDados* dados, const ColunasGrade& colunas);
QWidget* criaPainelEdicao(QWidget* janela);

// The buttons of a list registry, always in this order: Incluir, Alterar, Excluir, Gravar, Cancelar,
// Fechar, each named "Btn" + its text. A window without the last ones gives fewer places. Fechar
// closes the window.
QList<QPushButton*> criaBotoesRegistro(QWidget* janela, std::initializer_list<QPushButton**> botoes);

// A list registry on screen: the grid on top, the edit area below it, the buttons in a row last.
void dispoeRegistro(QWidget* janela, QWidget* grade, QWidget* painel, const QList<QPushButton*>& botoes);

// A parameters form (one PCPCFG row, no grid): the fields, and below them the buttons to the right.
QPushButton* criaBotao(QWidget* janela, const QString& texto, const QString& nome);
void dispoeFormulario(QWidget* janela, QLayout* campos, const QList<QPushButton*>& botoes);

// A named control of a window built in code.
template <class T>
T* criaControle(const char* nome, QWidget* pai)
{
    auto* controle = new T(pai);
    controle->setObjectName(QLatin1String(nome));
    return controle;
}

// A field of an edit area, with its label.
template <class Editor>
Editor* campoRegistro(QFormLayout* campos, QWidget* pai, const char* nome, const QString& rotulo, ConjuntoDados* dados,
                      const QString& campo)
{
    auto* editor = new Editor(pai);
    editor->setObjectName(QLatin1String(nome));
    editor->defineCampo(dados, campo);
    campos->addRow(rotulo, editor);
    return editor;
}

// Moves the query of a list to the first row of its grid whose field `aceita`; false when none.
bool vaiParaPrimeira(GradeDados* grade, Consulta* lista, const QString& campo,
                     const std::function<bool(const QVariant&)>& aceita);

// A code the registry gives (or a number set elsewhere): shown, never typed.
void codigoSomenteLeitura(EditDados* codigo);

// The buttons protocol over a registry numbered on "Codigo", with the six buttons of
// criaBotoesRegistro; Alterar and Excluir need a row. The table is open while the window is shown
// (a spontaneous show does not reopen it); a close in the middle of an edit ends it as Cancelar
// would.
ProtocoloCadastro* criaProtocoloRegistro(QWidget* janela, Tabela& tabela, QWidget* grade, QWidget* painel,
                                         QWidget* primeiroCampo, const QList<QPushButton*>& botoes);

}  // namespace zenta

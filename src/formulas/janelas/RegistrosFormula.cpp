/*
 * Registers the support registry windows and supplies the parts they share: grid, edit panel,
 * buttons, layouts and the switch between browsing and editing. A list window creates its grid and
 * panel first, then its buttons, and lays them out; criaProtocoloRegistro can then tie six buttons
 * to a table. Two event filters work beside the windows: one opens and closes a table as its
 * window is shown and closed, the other closes a window that was armed. Helper objects take the
 * window as parent, so Qt deletes them with it.
 */
#include "formulas/janelas/RegistrosFormula.h"

#include "data/Consulta.h"
#include "toolkit/ModeloGrade.h"

#include "formulas/janelas/TFoCadMatizador.h"
#include "formulas/janelas/TFoCadastroMoedas.h"
#include "formulas/janelas/TFoCadastroValores.h"
#include "formulas/janelas/TfoCadEmbalagem.h"
#include "formulas/janelas/TfoCadFatores.h"
#include "formulas/janelas/TfoCadResptec.h"
#include "formulas/janelas/TfoParametrizacao.h"
#include "data/ConjuntoDados.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "shell/CatalogoJanelas.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LigacaoCampo.h"
#include "toolkit/ProtocoloCadastro.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace zenta {

namespace {

// Opens and closes the table of a protocol window along with the window itself.
class TabelaDaJanela : public QObject {
public:
    // The window becomes the parent, so the caller needs no pointer to this object. The table is
    // held by reference and the protocol by plain pointer: both must exist whenever the window is
    // shown or closed.
    TabelaDaJanela(QWidget* janela, Tabela& tabela, ProtocoloCadastro* protocolo)
        : QObject(janela), janela_(janela), tabela_(tabela), protocolo_(protocolo)
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A spontaneous show comes from the window system, for instance when a minimised window is
        // restored; the table is still open then and keeps its position.
        if (objeto == janela_ && evento->type() == QEvent::Show && !evento->spontaneous())
            registrosFormula::executaAcao([this] { tabela_.abre(); });
        else if (objeto == janela_ && evento->type() == QEvent::Close) {
            // The filter runs before the window's own closeEvent. An edit in progress has to be
            // cancelled while the table is still open, so this precedes fecha().
            if (protocolo_->emEdicao())
                protocolo_->cancelar();
            registrosFormula::executaAcao([this] { tabela_.fecha(); });
        }
        // The base filter returns false, so the window still handles the show or close itself.
        return QObject::eventFilter(objeto, evento);
    }

private:
    QWidget* janela_;
    Tabela& tabela_;
    ProtocoloCadastro* protocolo_;
};

}  // namespace

void registraJanelasRegistrosFormula()
{
    // Keeps its value between calls, so the registry windows are registered once however many
    // times this is called.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    catalogoJanelas::registra(QStringLiteral("TfoCadFatores"), [] { return new TfoCadFatores; });
    catalogoJanelas::registra(QStringLiteral("TFoCadastroMoedas"), [] { return new TFoCadastroMoedas; });
    catalogoJanelas::registra(QStringLiteral("TFoCadastroValores"), [] { return new TFoCadastroValores; });
    catalogoJanelas::registra(QStringLiteral("TfoCadResptec"), [] { return new TfoCadResptec; });
    catalogoJanelas::registra(QStringLiteral("TfoCadEmbalagem"), [] { return new TfoCadEmbalagem; });
    catalogoJanelas::registra(QStringLiteral("TFoCadMatizador"), [] { return new TFoCadMatizador; });
    catalogoJanelas::registra(QStringLiteral("TfoParametrizacao"), [] { return new TfoParametrizacao; });
}

FechamentoAoPintar::FechamentoAoPintar(QWidget* janela) : QObject(janela), janela_(janela)
{
    janela->installEventFilter(this);
}

void FechamentoAoPintar::arma()
{
    // Disabling the window also blocks its child controls at once. The closing waits for the first
    // paint, so this can be called from inside a show event.
    armado_ = true;
    if (janela_)
        janela_->setEnabled(false);
}

void FechamentoAoPintar::desarma()
{
    // Also stops a close that was armed but has not met a paint yet. Controls that were disabled
    // one by one stay disabled when the window is enabled again.
    armado_ = false;
    if (janela_)
        janela_->setEnabled(true);
}

bool FechamentoAoPintar::eventFilter(QObject* objeto, QEvent* evento)
{
    // Other events, and paints while unarmed, pass through untouched.
    if (armado_ && objeto == janela_ && evento->type() == QEvent::Paint) {
        // Cleared before the close is queued, so a second paint arriving in between does not queue
        // another. The queued call holds a QPointer and does nothing if the window has been
        // deleted by then.
        armado_ = false;
        // Not from inside the paint itself.
        QMetaObject::invokeMethod(janela_.data(), [j = janela_] { if (j) j->close(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(objeto, evento);
}

void mostraEdicaoRegistro(const QList<QWidget*>& navegacao, const QList<QWidget*>& edicao, bool editando)
{
    // The two lists get opposite states: with editando true the grid and its buttons go off and
    // the edit area goes on. Null entries are skipped, so a window may leave out a control.
    for (QWidget* w : navegacao)
        if (w)
            w->setEnabled(!editando);
    for (QWidget* w : edicao)
        if (w)
            w->setEnabled(editando);
}

void exigeRegistro(ConjuntoDados* dados, std::function<bool()> emEdicao, const QList<QWidget*>& botoes)
{
    // The connections below can outlast the buttons, so they are held as QPointers, which turn
    // null when a button is deleted.
    QList<QPointer<QWidget>> guardados;
    for (QWidget* b : botoes)
        guardados << b;
    const auto ajusta = [dados, emEdicao = std::move(emEdicao), guardados] {
        // During an edit the buttons belong to whoever switched the window to editing and are left
        // as they are.
        if (emEdicao())
            return;
        // An open table with no rows gives true && !true, so the buttons go off; with one row they
        // go on. A closed table gives false without being asked whether it is empty.
        const bool temRegistro = dados->ativo() && !dados->vazio();
        for (const QPointer<QWidget>& b : guardados)
            if (b)
                b->setEnabled(temRegistro);
    };
    // The dataset is sender and context alike, so the lambda lives as long as the dataset. Nothing
    // is adjusted at this point: the first check waits for one of these three signals.
    QObject::connect(dados, &ConjuntoDados::estadoMudou, dados, ajusta);
    QObject::connect(dados, &ConjuntoDados::registroMudou, dados, ajusta);
    QObject::connect(dados, &ConjuntoDados::fechou, dados, ajusta);
}

GradeDados* criaGradeRegistro(QWidget* janela, ConjuntoDados* dados, const ColunasGrade& colunas)
{
    auto* grade = new GradeDados(janela);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->defineConjunto(dados);
    grade->defineColunas(colunas);
    return grade;
}

QWidget* criaPainelEdicao(QWidget* janela)
{
    auto* painel = new QWidget(janela);
    painel->setObjectName(QStringLiteral("PnlEdicao"));
    return painel;
}

QList<QPushButton*> criaBotoesRegistro(QWidget* janela, std::initializer_list<QPushButton**> botoes)
{
    static const char* const textos[] = {"Incluir", "Alterar", "Excluir", "Gravar", "Cancelar", "Fechar"};
    // The texts are handed out by position, so more places than texts would read past the end of
    // the array.
    Q_ASSERT(botoes.size() <= std::size(textos));
    QList<QPushButton*> criados;
    const char* const* texto = textos;
    // Each entry is the address of a window's button pointer, filled in here. The first place gets
    // the text "Incluir" and the object name "BtnIncluir", and so on down the list.
    for (QPushButton** botao : botoes) {
        *botao = criaBotao(janela, QLatin1String(*texto), QLatin1String("Btn") + QLatin1String(*texto));
        criados << *botao;
        ++texto;
    }
    // Only with all six places is the last button Fechar. With five the last one is Cancelar,
    // which must not close the window.
    if (botoes.size() == std::size(textos))
        QObject::connect(criados.last(), &QPushButton::clicked, janela, &QWidget::close);
    return criados;
}

void dispoeRegistro(QWidget* janela, QWidget* grade, QWidget* painel, const QList<QPushButton*>& botoes)
{
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : botoes)
        linha->addWidget(b);
    // Passing the window to the constructor installs the layout on it, so the window must not have
    // a layout yet.
    auto* layout = new QVBoxLayout(janela);
    layout->addWidget(grade);
    layout->addWidget(painel);
    layout->addLayout(linha);
}

QPushButton* criaBotao(QWidget* janela, const QString& texto, const QString& nome)
{
    auto* botao = new QPushButton(texto, janela);
    botao->setObjectName(nome);
    return botao;
}

void dispoeFormulario(QWidget* janela, QLayout* campos, const QList<QPushButton*>& botoes)
{
    auto* linha = new QHBoxLayout;
    // The stretch takes the free space on the left and pushes the buttons to the right.
    linha->addStretch();
    for (QPushButton* b : botoes)
        linha->addWidget(b);
    auto* layout = new QVBoxLayout(janela);
    layout->addLayout(campos);
    layout->addLayout(linha);
}

bool vaiParaPrimeira(GradeDados* grade, Consulta* lista, const QString& campo,
                     const std::function<bool(const QVariant&)>& aceita)
{
    // A query that is missing or not open has no rows to search.
    if (!lista || !lista->ativo())
        return false;
    ModeloGrade& modelo = grade->modelo();
    // Rows are tried from the top and the search ends at the first match. The grid row number
    // serves as the record number of the query, so `lista` must be the query the grid shows.
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        if (aceita(modelo.valor(linha, campo))) {
            lista->vaiParaRegistro(linha);
            grade->selectRow(linha);
            return true;
        }
    return false;
}

void codigoSomenteLeitura(EditDados* codigo)
{
    // The binding sets the edit's read-only state on every mode change: set again after it.
    QObject::connect(&codigo->ligacao(), &LigacaoCampo::modoMudou, codigo, [codigo] { codigo->setReadOnly(true); });
    // Covers the time until the first mode change; the connection above covers the rest.
    codigo->setReadOnly(true);
    // Neither Tab nor a click can put the focus here.
    codigo->setFocusPolicy(Qt::NoFocus);
}

ProtocoloCadastro* criaProtocoloRegistro(QWidget* janela, Tabela& tabela, QWidget* grade, QWidget* painel,
                                         QWidget* primeiroCampo, const QList<QPushButton*>& botoes)
{
    // The buttons are taken by position below, so the list must have the full order of
    // criaBotoesRegistro.
    Q_ASSERT(botoes.size() == 6);
    ProtocoloCadastro::Controles c;
    c.grade = grade;
    c.painel = painel;
    c.primeiroCampo = primeiroCampo;
    c.incluir = botoes[0];
    c.alterar = botoes[1];
    c.excluir = botoes[2];
    c.gravar = botoes[3];
    c.cancelar = botoes[4];
    c.fechar = botoes[5];
    auto* protocolo = new ProtocoloCadastro(tabela, QStringLiteral("Codigo"), c, janela);
    // Positions 1 and 2 are Alterar and Excluir. The protocol must already exist, since the lambda
    // asks it whether an edit is running.
    exigeRegistro(&tabela, [protocolo] { return protocolo->emEdicao(); }, {botoes[1], botoes[2]});
    // Owned by the window through its parent.
    new TabelaDaJanela(janela, tabela, protocolo);
    return protocolo;
}

}  // namespace zenta

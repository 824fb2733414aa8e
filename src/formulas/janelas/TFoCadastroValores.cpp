/*
 * Runs the registry of currency values by date over the table VALORES, with MOEDA as the list
 * behind the currency combo. Each showing asks for the password first and opens the tables only if
 * it is accepted; otherwise the window is armed to close on its first paint. The handlers move
 * between browsing and editing through mostraEdicao, which also decides whether currency and date
 * may be changed. Closing cancels an unfinished edit and closes both tables.
 */
#include "formulas/janelas/TFoCadastroValores.h"

#include "core/Dialogos.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

using registrosFormula::executaAcao;

namespace {
// Shared by the VALOR column and EdValor, so the grid and the edit field show a value in the same
// way.
const QString FormatoValor = QStringLiteral("###,##0.00");
}

TFoCadastroValores::TFoCadastroValores(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadastroValores"));
    setWindowTitle(QStringLiteral("Cadastro de Valores"));
    // The window deletes itself when closed, together with its tables and controls, so a pointer
    // to it must not be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);

    TMoeda = new Tabela(QStringLiteral("MOEDA"), this);
    TMoeda->setObjectName(QStringLiteral("TMoeda"));
    TValores = new Tabela(QStringLiteral("VALORES"), this);
    TValores->setObjectName(QStringLiteral("TValores"));

    DBGrid1 = criaGradeRegistro(this, TValores,
                                {{QStringLiteral("Cod_Moeda"), QStringLiteral("MOEDA"), 0, true, {}},
                                 {QStringLiteral("DATA"), QStringLiteral("DATA"), 0, true, {}},
                                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 0, true, FormatoValor}});

    PnlEdicao = criaPainelEdicao(this);
    auto* campos = new QFormLayout(PnlEdicao);
    CbMoeda = campoRegistro<ComboPesquisaDados>(campos, PnlEdicao, "CbMoeda", QStringLiteral("Moeda"), TValores,
                                                QStringLiteral("Cod_Moeda"));
    // The combo belongs to the Cod_Moeda field of the values but takes its entries, code and name,
    // from the currency table.
    CbMoeda->defineLista(TMoeda, QStringLiteral("Cod_Moeda"), QStringLiteral("NOME_MOEDA"));
    EdData = campoRegistro<EditDataDados>(campos, PnlEdicao, "EdData", QStringLiteral("Data"), TValores,
                                          QStringLiteral("DATA"));
    EdValor = campoRegistro<EditDados>(campos, PnlEdicao, "EdValor", QStringLiteral("Valor"), TValores,
                                       QStringLiteral("VALOR"));
    EdValor->defineFormato(FormatoValor);

    dispoeRegistro(
        this, DBGrid1, PnlEdicao,
        criaBotoesRegistro(this, {&BtnIncluir, &BtnAlterar, &BtnExcluir, &BtnGravar, &BtnCancelar, &BtnFechar}));

    fechamento_ = new FechamentoAoPintar(this);
    new NavegacaoEnter(this);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFoCadastroValores::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFoCadastroValores::BtnAlterarClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TFoCadastroValores::BtnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFoCadastroValores::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFoCadastroValores::BtnExcluirClick);
    mostraEdicao(false);
}

TFoCadastroValores::~TFoCadastroValores() = default;

void TFoCadastroValores::mostraEdicao(bool editando, bool chaveLiberada)
{
    emEdicao_ = editando;
    // Fechar is among the browsing controls, so during an edit the user has to save or cancel
    // before using it.
    mostraEdicaoRegistro({DBGrid1, BtnIncluir, BtnAlterar, BtnExcluir, BtnFechar}, {PnlEdicao, BtnGravar, BtnCancelar},
                         editando);
    // The look-up turns itself on whenever the values enter edit: set after it.
    CbMoeda->setEnabled(editando && chaveLiberada);
    // Currency and date are open only for a new value. In a change chaveLiberada is false, so both
    // stay locked and only the amount can be edited.
    EdData->setEnabled(editando && chaveLiberada);
    EdValor->setEnabled(editando);
    // The focus goes to the first field that can be edited: the currency when inserting, the
    // amount when changing. The cast gives both branches of the conditional a common pointer type.
    if (editando)
        (chaveLiberada ? static_cast<QWidget*>(CbMoeda) : EdValor)->setFocus();
}

void TFoCadastroValores::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Only a show made by the program starts the window afresh; a restore from minimised leaves
    // the password and the tables alone.
    if (!evento->spontaneous())
        FormShow();
}

void TFoCadastroValores::FormShow()
{
    fechamento_->desarma();
    mostraEdicao(false);
    // A refusal returns before either table is opened, and the window is disabled until its first
    // paint closes it.
    if (!PedeSenhaAcesso(80)) {
        fechamento_->arma();
        return;
    }
    executaAcao([this] {
        // The index is set before the opening, so the combo lists the currencies by name. The list
        // is opened ahead of the values that refer to it.
        TMoeda->defineIndice(registrosFormula::IndiceNomeMoeda);
        TMoeda->abre();
        TValores->abre();
    });
}

void TFoCadastroValores::BtnIncluirClick()
{
    // The window enters editing only if the insert was started, with currency and date unlocked.
    if (executaAcao([this] { TValores->insere(); }))
        mostraEdicao(true, true);
}

void TFoCadastroValores::BtnAlterarClick()
{
    // The table may be closed here, since FormShow leaves the window usable when the opening
    // fails; it is therefore tested before asking for a row.
    if (!TValores->ativo() || TValores->vazio())
        return;
    if (registrosFormula::alteraRegistro(*TValores))
        mostraEdicao(true, false);
}

void TFoCadastroValores::BtnGravarClick()
{
    // The saving rules for a daily value are in gravaValorDiario; this handler only hands it the
    // table.
    registrosFormula::gravaValorDiario(*TValores);
    mostraEdicao(false);
}

void TFoCadastroValores::BtnCancelarClick()
{
    // What was typed is dropped first, then the controls return to browsing.
    TValores->cancela();
    mostraEdicao(false);
}

void TFoCadastroValores::BtnExcluirClick()
{
    if (!TValores->ativo() || TValores->vazio())
        return;
    // The row is deleted only after a confirmation.
    if (dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        executaAcao([this] { TValores->exclui(); });
}

void TFoCadastroValores::closeEvent(QCloseEvent* evento)
{
    // The edit is cancelled before its table is closed, and the currency list goes last. This also
    // runs when a refused password closes the window, before any table was opened in that showing.
    executaAcao([this] {
        TValores->cancela();
        TValores->fecha();
        TMoeda->fecha();
    });
    QWidget::closeEvent(evento);
}

}  // namespace zenta

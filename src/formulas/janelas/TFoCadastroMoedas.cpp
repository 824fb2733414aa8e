/*
 * Runs the currency registry over the table MOEDA with its own click handlers instead of the
 * shared protocol. Each showing opens the table and then asks for the password; if either fails,
 * the window is armed to close on its first paint. From then on mostraEdicao keeps the controls
 * and emEdicao_ in step: an accepted insert or change enters editing, a successful save or a
 * cancel leaves it. Closing discards an unfinished edit and closes the table.
 */
#include "formulas/janelas/TFoCadastroMoedas.h"

#include "core/Dialogos.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/ClonagemRegistroJanela.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

using registrosFormula::executaAcao;

TFoCadastroMoedas::TFoCadastroMoedas(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadastroMoedas"));
    setWindowTitle(QStringLiteral("Cadastro de Moedas"));
    setAttribute(Qt::WA_DeleteOnClose);

    TMoeda = new Tabela(QStringLiteral("MOEDA"), this);
    TMoeda->setObjectName(QStringLiteral("TMoeda"));

    DBGrid1 = criaGradeRegistro(this, TMoeda,
                                {{QStringLiteral("Cod_Moeda"), QStringLiteral("Codigo"), 0, true, {}},
                                 {QStringLiteral("NOME_MOEDA"), QStringLiteral("Nome"), 0, true, {}},
                                 {QStringLiteral("SIMBOLO"), QStringLiteral("Simbolo"), 0, true, {}}});
    ClonarRegistro = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), DBGrid1);
    ClonarRegistro->setObjectName(QStringLiteral("ClonarRegistro"));
    DBGrid1->addAction(ClonarRegistro);
    // With this policy the grid offers its own actions as its right-click menu.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    PnlEdicao = criaPainelEdicao(this);
    auto* campos = new QFormLayout(PnlEdicao);
    EdNome = campoRegistro<EditDados>(campos, PnlEdicao, "EdNome", QStringLiteral("Nome"), TMoeda,
                                      QStringLiteral("NOME_MOEDA"));
    EdSimbolo = campoRegistro<EditDados>(campos, PnlEdicao, "EdSimbolo", QStringLiteral("Simbolo"), TMoeda,
                                         QStringLiteral("SIMBOLO"));

    // Five places are given, so there is no Fechar button and the window is closed by its frame.
    dispoeRegistro(this, DBGrid1, PnlEdicao,
                   criaBotoesRegistro(this, {&BtnIncluir, &BtnAlterar, &BtnExcluir, &BtnGravar, &BtnCancelar}));

    fechamento_ = new FechamentoAoPintar(this);
    new NavegacaoEnter(this);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnAlterarClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnExcluirClick);
    connect(ClonarRegistro, &QAction::triggered, this, &TFoCadastroMoedas::ClonarRegistroClick);
    // Sets the button states before the first showing; FormShow sets them again each time.
    mostraEdicao(false);
}

TFoCadastroMoedas::~TFoCadastroMoedas() = default;

void TFoCadastroMoedas::mostraEdicao(bool editando)
{
    // Kept together with the control states, so emEdicao() agrees with what the window lets the
    // user do.
    emEdicao_ = editando;
    mostraEdicaoRegistro({DBGrid1, BtnIncluir, BtnAlterar, BtnExcluir}, {PnlEdicao, BtnGravar, BtnCancelar}, editando);
    // The focus is set after the panel has been enabled, because a disabled control cannot take
    // it.
    if (editando)
        EdNome->setFocus();
}

void TFoCadastroMoedas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimised window is a spontaneous show and must not ask for the password again
    // or drop an edit.
    if (!evento->spontaneous())
        FormShow();
}

void TFoCadastroMoedas::FormShow()
{
    // Undoes what an earlier refused showing may have left: a disabled window waiting to close.
    fechamento_->desarma();
    mostraEdicao(false);
    const bool aberta = executaAcao([this] {
        // The index is chosen before opening, so the grid lists the currencies by name from the
        // start.
        TMoeda->defineIndice(registrosFormula::IndiceNomeMoeda);
        TMoeda->abre();
    });
    // If the table did not open, the password is not asked at all and the window closes just the
    // same.
    if (!aberta || !PedeSenhaAcesso(83))
        fechamento_->arma();
}

void TFoCadastroMoedas::BtnIncluirClick()
{
    // The typed text is passed on as it is; incluiMoeda decides whether it gives a currency.
    const QString texto = dialogos().entrada(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"), QString());
    // Starting from Desistiu means that an action that fails before assigning a result leaves the
    // window browsing.
    auto resultado = registrosFormula::InclusaoMoeda::Desistiu;
    executaAcao([&] { resultado = registrosFormula::incluiMoeda(*TMoeda, texto); });
    if (resultado == registrosFormula::InclusaoMoeda::Incluida)
        mostraEdicao(true);
}

void TFoCadastroMoedas::BtnAlterarClick()
{
    // No shared helper switches this button off on an empty table, so the click checks for a row
    // itself.
    if (TMoeda->vazio())
        return;
    // Editing starts on screen only if the record could be put into edit.
    if (registrosFormula::alteraRegistro(*TMoeda))
        mostraEdicao(true);
}

void TFoCadastroMoedas::BtnGravarClick()
{
    // A refused post keeps what was typed on screen, to be corrected or cancelled.
    if (GravaRegistro(*TMoeda))
        mostraEdicao(false);
}

void TFoCadastroMoedas::BtnCancelarClick()
{
    // The record is released before the controls go back to browsing.
    TMoeda->cancela();
    mostraEdicao(false);
}

void TFoCadastroMoedas::BtnExcluirClick()
{
    if (TMoeda->vazio())
        return;
    // The deletion runs only after the user confirms, and through executaAcao like the other table
    // actions.
    if (dialogos().confirma(QStringLiteral("Confirma eliminação desta moeda ?")))
        executaAcao([this] { TMoeda->exclui(); });
}

void TFoCadastroMoedas::ClonarRegistroClick()
{
    // Cloning works on a stored row, so the table must be open, have a current row and not be in
    // the middle of an edit.
    if (!TMoeda->ativo() || TMoeda->vazio() || TMoeda->editando())
        return;
    // The code goes over as decimal text: code 7 becomes "7".
    const QString codigo = QString::number(TMoeda->campo(QStringLiteral("Cod_Moeda")).comoInteiro());
    executaAcao([&] {
        ClonarRegistroParaOutraEmpresa(this, QStringLiteral("Cod_Moeda"), codigo, QStringLiteral("MOEDA.DB"), false, true);
    });
}

void TFoCadastroMoedas::closeEvent(QCloseEvent* evento)
{
    // Done before the base class handles the close, while the table and the controls still exist.
    registrosFormula::descartaEFecha(*TMoeda);
    QWidget::closeEvent(evento);
}

}  // namespace zenta

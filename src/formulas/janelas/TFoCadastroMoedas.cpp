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
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

using registrosFormula::executaAcao;

TFoCadastroMoedas::TFoCadastroMoedas(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadastroMoedas"));
    setWindowTitle(QStringLiteral("Cadastro de Moedas"));
    setAttribute(Qt::WA_DeleteOnClose);

    TMoeda = new Tabela(QStringLiteral("MOEDA"), this);
    TMoeda->setObjectName(QStringLiteral("TMoeda"));

    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->defineConjunto(TMoeda);
    DBGrid1->defineColunas({{QStringLiteral("Cod_Moeda"), QStringLiteral("Codigo"), 0, true, {}},
                            {QStringLiteral("NOME_MOEDA"), QStringLiteral("Nome"), 0, true, {}},
                            {QStringLiteral("SIMBOLO"), QStringLiteral("Simbolo"), 0, true, {}}});
    ClonarRegistro = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), DBGrid1);
    ClonarRegistro->setObjectName(QStringLiteral("ClonarRegistro"));
    DBGrid1->addAction(ClonarRegistro);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    PnlEdicao = new QWidget(this);
    PnlEdicao->setObjectName(QStringLiteral("PnlEdicao"));
    EdNome = new EditDados(PnlEdicao);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    EdNome->defineCampo(TMoeda, QStringLiteral("NOME_MOEDA"));
    EdSimbolo = new EditDados(PnlEdicao);
    EdSimbolo->setObjectName(QStringLiteral("EdSimbolo"));
    EdSimbolo->defineCampo(TMoeda, QStringLiteral("SIMBOLO"));
    auto* campos = new QFormLayout(PnlEdicao);
    campos->addRow(QStringLiteral("Nome"), EdNome);
    campos->addRow(QStringLiteral("Simbolo"), EdSimbolo);

    const auto botao = [this](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
    };
    botao(BtnIncluir, "BtnIncluir", QStringLiteral("Incluir"));
    botao(BtnAlterar, "BtnAlterar", QStringLiteral("Alterar"));
    botao(BtnExcluir, "BtnExcluir", QStringLiteral("Excluir"));
    botao(BtnGravar, "BtnGravar", QStringLiteral("Gravar"));
    botao(BtnCancelar, "BtnCancelar", QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnGravar, BtnCancelar})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(PnlEdicao);
    layout->addLayout(botoes);

    fechamento_ = new FechamentoAoPintar(this);
    new NavegacaoEnter(this);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnAlterarClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFoCadastroMoedas::BtnExcluirClick);
    connect(ClonarRegistro, &QAction::triggered, this, &TFoCadastroMoedas::ClonarRegistroClick);
    mostraEdicao(false);
}

TFoCadastroMoedas::~TFoCadastroMoedas() = default;

void TFoCadastroMoedas::mostraEdicao(bool editando)
{
    emEdicao_ = editando;
    mostraEdicaoRegistro({DBGrid1, BtnIncluir, BtnAlterar, BtnExcluir}, {PnlEdicao, BtnGravar, BtnCancelar}, editando);
    if (editando)
        EdNome->setFocus();
}

void TFoCadastroMoedas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TFoCadastroMoedas::FormShow()
{
    fechamento_->desarma();
    mostraEdicao(false);
    const bool aberta = executaAcao([this] {
        TMoeda->defineIndice(registrosFormula::IndiceNomeMoeda);
        TMoeda->abre();
    });
    if (!aberta || !PedeSenhaAcesso(83))
        fechamento_->arma();
}

void TFoCadastroMoedas::BtnIncluirClick()
{
    const QString texto = dialogos().entrada(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"), QString());
    auto resultado = registrosFormula::InclusaoMoeda::Desistiu;
    executaAcao([&] { resultado = registrosFormula::incluiMoeda(*TMoeda, texto); });
    if (resultado == registrosFormula::InclusaoMoeda::Incluida)
        mostraEdicao(true);
}

void TFoCadastroMoedas::BtnAlterarClick()
{
    if (TMoeda->vazio())
        return;
    bool editado = false;
    executaAcao([&] { editado = EditaRegistro(*TMoeda); });
    if (editado)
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
    TMoeda->cancela();
    mostraEdicao(false);
}

void TFoCadastroMoedas::BtnExcluirClick()
{
    if (TMoeda->vazio())
        return;
    if (dialogos().confirma(QStringLiteral("Confirma eliminação desta moeda ?")))
        executaAcao([this] { TMoeda->exclui(); });
}

void TFoCadastroMoedas::ClonarRegistroClick()
{
    if (!TMoeda->ativo() || TMoeda->vazio() || TMoeda->editando())
        return;
    const QString codigo = QString::number(TMoeda->campo(QStringLiteral("Cod_Moeda")).comoInteiro());
    executaAcao([&] {
        ClonarRegistroParaOutraEmpresa(this, QStringLiteral("Cod_Moeda"), codigo, QStringLiteral("MOEDA.DB"), false, true);
    });
}

void TFoCadastroMoedas::closeEvent(QCloseEvent* evento)
{
    executaAcao([this] {
        TMoeda->cancela();
        TMoeda->fecha();
    });
    QWidget::closeEvent(evento);
}

}  // namespace zenta

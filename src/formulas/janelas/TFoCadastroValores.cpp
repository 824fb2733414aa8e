#include "formulas/janelas/TFoCadastroValores.h"

#include "core/Dialogos.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

using registrosFormula::executaAcao;

namespace {
const QString FormatoValor = QStringLiteral("###,##0.00");
}

TFoCadastroValores::TFoCadastroValores(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadastroValores"));
    setWindowTitle(QStringLiteral("Cadastro de Valores"));
    setAttribute(Qt::WA_DeleteOnClose);

    TMoeda = new Tabela(QStringLiteral("MOEDA"), this);
    TMoeda->setObjectName(QStringLiteral("TMoeda"));
    TValores = new Tabela(QStringLiteral("VALORES"), this);
    TValores->setObjectName(QStringLiteral("TValores"));

    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->defineConjunto(TValores);
    DBGrid1->defineColunas({{QStringLiteral("Cod_Moeda"), QStringLiteral("MOEDA"), 0, true, {}},
                            {QStringLiteral("DATA"), QStringLiteral("DATA"), 0, true, {}},
                            {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 0, true, FormatoValor}});

    PnlEdicao = new QWidget(this);
    PnlEdicao->setObjectName(QStringLiteral("PnlEdicao"));
    CbMoeda = new ComboPesquisaDados(PnlEdicao);
    CbMoeda->setObjectName(QStringLiteral("CbMoeda"));
    CbMoeda->defineCampo(TValores, QStringLiteral("Cod_Moeda"));
    CbMoeda->defineLista(TMoeda, QStringLiteral("Cod_Moeda"), QStringLiteral("NOME_MOEDA"));
    EdData = new EditDataDados(PnlEdicao);
    EdData->setObjectName(QStringLiteral("EdData"));
    EdData->defineCampo(TValores, QStringLiteral("DATA"));
    EdValor = new EditDados(PnlEdicao);
    EdValor->setObjectName(QStringLiteral("EdValor"));
    EdValor->defineCampo(TValores, QStringLiteral("VALOR"));
    EdValor->defineFormato(FormatoValor);
    auto* campos = new QFormLayout(PnlEdicao);
    campos->addRow(QStringLiteral("Moeda"), CbMoeda);
    campos->addRow(QStringLiteral("Data"), EdData);
    campos->addRow(QStringLiteral("Valor"), EdValor);

    const auto botao = [this](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
    };
    botao(BtnIncluir, "BtnIncluir", QStringLiteral("Incluir"));
    botao(BtnAlterar, "BtnAlterar", QStringLiteral("Alterar"));
    botao(BtnExcluir, "BtnExcluir", QStringLiteral("Excluir"));
    botao(BtnGravar, "BtnGravar", QStringLiteral("Gravar"));
    botao(BtnCancelar, "BtnCancelar", QStringLiteral("Cancelar"));
    botao(BtnFechar, "BtnFechar", QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnGravar, BtnCancelar, BtnFechar})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(PnlEdicao);
    layout->addLayout(botoes);

    fechamento_ = new FechamentoAoPintar(this);
    new NavegacaoEnter(this);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFoCadastroValores::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFoCadastroValores::BtnAlterarClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TFoCadastroValores::BtnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFoCadastroValores::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFoCadastroValores::BtnExcluirClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
    mostraEdicao(false);
}

TFoCadastroValores::~TFoCadastroValores() = default;

void TFoCadastroValores::mostraEdicao(bool editando, bool chaveLiberada)
{
    emEdicao_ = editando;
    mostraEdicaoRegistro({DBGrid1, BtnIncluir, BtnAlterar, BtnExcluir, BtnFechar}, {PnlEdicao, BtnGravar, BtnCancelar},
                         editando);
    // The look-up turns itself on whenever the values enter edit: set after it.
    CbMoeda->setEnabled(editando && chaveLiberada);
    EdData->setEnabled(editando && chaveLiberada);
    EdValor->setEnabled(editando);
    if (editando)
        (chaveLiberada ? static_cast<QWidget*>(CbMoeda) : EdValor)->setFocus();
}

void TFoCadastroValores::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TFoCadastroValores::FormShow()
{
    fechamento_->desarma();
    mostraEdicao(false);
    if (!PedeSenhaAcesso(80)) {
        fechamento_->arma();
        return;
    }
    executaAcao([this] {
        TMoeda->defineIndice(registrosFormula::IndiceNomeMoeda);
        TMoeda->abre();
        TValores->abre();
    });
}

void TFoCadastroValores::BtnIncluirClick()
{
    if (executaAcao([this] { TValores->insere(); }))
        mostraEdicao(true, true);
}

void TFoCadastroValores::BtnAlterarClick()
{
    if (!TValores->ativo() || TValores->vazio())
        return;
    bool editado = false;
    executaAcao([&] { editado = EditaRegistro(*TValores); });
    if (editado)
        mostraEdicao(true, false);
}

void TFoCadastroValores::BtnGravarClick()
{
    registrosFormula::gravaValorDiario(*TValores);
    mostraEdicao(false);
}

void TFoCadastroValores::BtnCancelarClick()
{
    TValores->cancela();
    mostraEdicao(false);
}

void TFoCadastroValores::BtnExcluirClick()
{
    if (!TValores->ativo() || TValores->vazio())
        return;
    if (dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        executaAcao([this] { TValores->exclui(); });
}

void TFoCadastroValores::closeEvent(QCloseEvent* evento)
{
    executaAcao([this] {
        TValores->cancela();
        TValores->fecha();
        TMoeda->fecha();
    });
    QWidget::closeEvent(evento);
}

}  // namespace zenta

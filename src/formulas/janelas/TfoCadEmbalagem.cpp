#include "formulas/janelas/TfoCadEmbalagem.h"

#include "core/Dialogos.h"
#include "data/Consulta.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LigacaoCampo.h"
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
const QString CampoCodigo = QStringLiteral("Codigo");
}

TfoCadEmbalagem::TfoCadEmbalagem(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoCadEmbalagem"));
    setWindowTitle(QStringLiteral("Cadastro de Embalagens"));

    QEmbalagem = new Consulta(QStringLiteral("SELECT * FROM EMBALAGE ORDER BY CODIGO"), this);
    QEmbalagem->setObjectName(QStringLiteral("QEmbalagem"));
    TEmbalagem = new Tabela(QStringLiteral("EMBALAGE"), this);
    TEmbalagem->setObjectName(QStringLiteral("TEmbalagem"));

    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->defineConjunto(QEmbalagem);
    DBGrid1->defineColunas({{CampoCodigo, QStringLiteral("Código"), 0, true, {}},
                            {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 0, true, {}}});

    PnlEdicao = new QWidget(this);
    PnlEdicao->setObjectName(QStringLiteral("PnlEdicao"));
    auto* campos = new QFormLayout(PnlEdicao);
    const auto edit = [&](EditDados*& ed, const char* nome, const QString& rotulo, const QString& campo) {
        ed = new EditDados(PnlEdicao);
        ed->setObjectName(QLatin1String(nome));
        ed->defineCampo(TEmbalagem, campo);
        campos->addRow(rotulo, ed);
    };
    edit(EdCodigo, "EdCodigo", QStringLiteral("Codigo"), CampoCodigo);
    edit(EdDescricao, "EdDescricao", QStringLiteral("Descrição"), QStringLiteral("Descricao"));
    edit(EdPesoLiq, "EdPesoLiq", QStringLiteral("Peso Liquido"), QStringLiteral("Peso_Liq"));
    edit(EdPesoEmbal, "EdPesoEmbal", QStringLiteral("Peso Embal."), QStringLiteral("Peso_Embal"));
    // The code is given by the registry, never typed.
    connect(&EdCodigo->ligacao(), &LigacaoCampo::modoMudou, EdCodigo, [this] { EdCodigo->setReadOnly(true); });
    EdCodigo->setFocusPolicy(Qt::NoFocus);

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

    new NavegacaoEnter(this);
    connect(QEmbalagem, &ConjuntoDados::registroMudou, this, &TfoCadEmbalagem::acompanhaGrade);
    connect(BtnIncluir, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnAlterarClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnExcluirClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
    mostraEdicao(false);
}

TfoCadEmbalagem::~TfoCadEmbalagem() = default;

void TfoCadEmbalagem::mostraEdicao(bool editando)
{
    emEdicao_ = editando;
    mostraEdicaoRegistro({DBGrid1, BtnIncluir, BtnAlterar, BtnExcluir, BtnFechar}, {PnlEdicao, BtnGravar, BtnCancelar},
                         editando);
    if (editando)
        EdDescricao->setFocus();
}

void TfoCadEmbalagem::acompanhaGrade()
{
    if (!TEmbalagem->ativo() || TEmbalagem->editando() || !QEmbalagem->ativo() || QEmbalagem->vazio())
        return;
    executaAcao([this] { TEmbalagem->procuraChave({QEmbalagem->campo(CampoCodigo).valor()}); });
}

void TfoCadEmbalagem::releLista(int codigo)
{
    QEmbalagem->fecha();
    QEmbalagem->abre();
    ModeloGrade& modelo = DBGrid1->modelo();
    int escolhida = modelo.rowCount() > 0 ? 0 : -1;
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        if (modelo.valor(linha, CampoCodigo).toInt() == codigo) {
            escolhida = linha;
            break;
        }
    if (escolhida >= 0)
        DBGrid1->setCurrentIndex(modelo.index(escolhida, 0));
    acompanhaGrade();
}

void TfoCadEmbalagem::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    mostraEdicao(false);
    executaAcao([this] {
        TEmbalagem->abre();
        releLista(0);
    });
}

void TfoCadEmbalagem::BtnIncluirClick()
{
    const bool inserida = executaAcao([this] {
        const int codigo = registrosFormula::proximoCodigo(*QEmbalagem, CampoCodigo);
        TEmbalagem->insere();
        TEmbalagem->campo(CampoCodigo) = codigo;
    });
    if (inserida)
        mostraEdicao(true);
}

void TfoCadEmbalagem::BtnAlterarClick()
{
    if (!TEmbalagem->ativo() || TEmbalagem->vazio() || QEmbalagem->vazio())
        return;
    bool editado = false;
    executaAcao([&] { editado = EditaRegistro(*TEmbalagem); });
    if (editado)
        mostraEdicao(true);
}

void TfoCadEmbalagem::BtnGravarClick()
{
    const int codigo = TEmbalagem->campo(CampoCodigo).comoInteiro();
    // A refused post keeps what was typed on screen, to be corrected or cancelled.
    if (!GravaRegistro(*TEmbalagem))
        return;
    mostraEdicao(false);
    executaAcao([&] { releLista(codigo); });
}

void TfoCadEmbalagem::BtnCancelarClick()
{
    TEmbalagem->cancela();
    mostraEdicao(false);
    acompanhaGrade();
}

void TfoCadEmbalagem::BtnExcluirClick()
{
    if (!TEmbalagem->ativo() || TEmbalagem->vazio() || QEmbalagem->vazio())
        return;
    if (!dialogos().confirma(QStringLiteral("Confirma eliminação deste registro ?")))
        return;
    executaAcao([this] {
        TEmbalagem->exclui();
        releLista(TEmbalagem->vazio() ? 0 : TEmbalagem->campo(CampoCodigo).comoInteiro());
    });
}

void TfoCadEmbalagem::closeEvent(QCloseEvent* evento)
{
    executaAcao([this] {
        TEmbalagem->cancela();
        QEmbalagem->fecha();
        TEmbalagem->fecha();
    });
    mostraEdicao(false);
    QWidget::closeEvent(evento);
}

}  // namespace zenta

#include "formulas/janelas/TFoCadMatizador.h"

#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LigacaoCampo.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/ProtocoloCadastro.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

TFoCadMatizador::TFoCadMatizador(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadMatizador"));
    setWindowTitle(QStringLiteral("Cadastro de Matizadores"));

    TMatizador = new Tabela(QStringLiteral("MATIZADOR"), this);
    TMatizador->setObjectName(QStringLiteral("TMatizador"));

    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->defineConjunto(TMatizador);
    DBGrid1->defineColunas({{QStringLiteral("Codigo"), QStringLiteral("CODIGO"), 0, true, {}},
                            {QStringLiteral("Nome"), QStringLiteral("NOME"), 0, true, {}}});

    PnlEdicao = new QWidget(this);
    PnlEdicao->setObjectName(QStringLiteral("PnlEdicao"));
    EdNome = new EditDados(PnlEdicao);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    EdNome->defineCampo(TMatizador, QStringLiteral("Nome"));
    EdCodigo = new EditDados(PnlEdicao);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->defineCampo(TMatizador, QStringLiteral("Codigo"));
    // The code is given by the registry, never typed.
    connect(&EdCodigo->ligacao(), &LigacaoCampo::modoMudou, EdCodigo, [this] { EdCodigo->setReadOnly(true); });
    EdCodigo->setFocusPolicy(Qt::NoFocus);
    auto* campos = new QFormLayout(PnlEdicao);
    campos->addRow(QStringLiteral("Nome"), EdNome);
    campos->addRow(QStringLiteral("Codigo"), EdCodigo);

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

    ProtocoloCadastro::Controles c;
    c.grade = DBGrid1;
    c.painel = PnlEdicao;
    c.primeiroCampo = EdNome;
    c.incluir = BtnIncluir;
    c.alterar = BtnAlterar;
    c.excluir = BtnExcluir;
    c.gravar = BtnGravar;
    c.cancelar = BtnCancelar;
    c.fechar = BtnFechar;
    Protocolo = new ProtocoloCadastro(*TMatizador, QStringLiteral("Codigo"), c, this);
    exigeRegistro(TMatizador, [p = Protocolo] { return p->emEdicao(); }, {BtnAlterar, BtnExcluir});

    new NavegacaoEnter(this);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TFoCadMatizador::~TFoCadMatizador() = default;

void TFoCadMatizador::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        registrosFormula::executaAcao([this] { TMatizador->abre(); });
}

void TFoCadMatizador::closeEvent(QCloseEvent* evento)
{
    // A close in the middle of an edit ends it as Cancelar would.
    if (Protocolo->emEdicao())
        Protocolo->cancelar();
    registrosFormula::executaAcao([this] { TMatizador->fecha(); });
    QWidget::closeEvent(evento);
}

}  // namespace zenta

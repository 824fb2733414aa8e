#include "formulas/janelas/TfoCadResptec.h"

#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LigacaoCampo.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/ProtocoloCadastro.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zenta {

namespace {

// A fixed list whose chosen text is the field's value.
class ComboListaDados : public QComboBox {
public:
    ComboListaDados(const QStringList& itens, QWidget* pai) : QComboBox(pai), ligacao_(this)
    {
        addItems(itens);
        connect(&ligacao_, &LigacaoCampo::mostrar, this, &ComboListaDados::mostra);
        connect(this, &QComboBox::activated, this,
                [this](int indice) { ligacao_.escreve(indice < 0 ? QVariant() : QVariant(itemText(indice))); });
    }
    void defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo)
    {
        setAccessibleName(nomeCampo);
        ligacao_.liga(conjunto, nomeCampo);
    }

private:
    void mostra()
    {
        const Campo* c = ligacao_.campo();
        const QSignalBlocker bloqueio(this);
        setCurrentIndex(c ? findText(c->comoTexto()) : -1);
    }

    LigacaoCampo ligacao_;
};

}  // namespace

TfoCadResptec::TfoCadResptec(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoCadResptec"));
    setWindowTitle(QStringLiteral("Cadastro de Responsável "));

    TRespTec = new Tabela(QStringLiteral("RESPTEC"), this);
    TRespTec->setObjectName(QStringLiteral("TRespTec"));

    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->defineConjunto(TRespTec);
    DBGrid1->defineColunas({{QStringLiteral("Codigo"), QStringLiteral("CODIGO"), 0, true, {}},
                            {QStringLiteral("Nome"), QStringLiteral("NOME"), 0, true, {}}});

    PnlEdicao = new QWidget(this);
    PnlEdicao->setObjectName(QStringLiteral("PnlEdicao"));
    auto* campos = new QFormLayout(PnlEdicao);
    const auto edit = [&](EditDados*& ed, const char* nome, const QString& rotulo, const QString& campo) {
        ed = new EditDados(PnlEdicao);
        ed->setObjectName(QLatin1String(nome));
        ed->defineCampo(TRespTec, campo);
        campos->addRow(rotulo, ed);
    };
    edit(EdNome, "EdNome", QStringLiteral("Nome"), QStringLiteral("Nome"));
    edit(EdCodigo, "EdCodigo", QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    // The code is given by the registry, never typed.
    connect(&EdCodigo->ligacao(), &LigacaoCampo::modoMudou, EdCodigo, [this] { EdCodigo->setReadOnly(true); });
    EdCodigo->setFocusPolicy(Qt::NoFocus);
    auto* qualificacao = new ComboListaDados(
        {QStringLiteral("Orçamentista"), QStringLiteral("Resp.Técnico"), QStringLiteral("Mecânico")}, PnlEdicao);
    qualificacao->setObjectName(QStringLiteral("CbQualificacao"));
    qualificacao->defineCampo(TRespTec, QStringLiteral("Qualificacao"));
    CbQualificacao = qualificacao;
    campos->addRow(QStringLiteral("Qualificação"), CbQualificacao);
    edit(EdFone1, "EdFone1", QStringLiteral("Telefone1"), QStringLiteral("Fone1"));
    edit(EdFone2, "EdFone2", QStringLiteral("Telefone2"), QStringLiteral("Fone2"));
    edit(EdFone3, "EdFone3", QStringLiteral("Telefone3"), QStringLiteral("Fone3"));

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
    Protocolo = new ProtocoloCadastro(*TRespTec, QStringLiteral("Codigo"), c, this);
    exigeRegistro(TRespTec, [p = Protocolo] { return p->emEdicao(); }, {BtnAlterar, BtnExcluir});

    new NavegacaoEnter(this);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoCadResptec::~TfoCadResptec() = default;

void TfoCadResptec::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        registrosFormula::executaAcao([this] { TRespTec->abre(); });
}

void TfoCadResptec::closeEvent(QCloseEvent* evento)
{
    // A close in the middle of an edit ends it as Cancelar would.
    if (Protocolo->emEdicao())
        Protocolo->cancelar();
    registrosFormula::executaAcao([this] { TRespTec->fecha(); });
    QWidget::closeEvent(evento);
}

}  // namespace zenta

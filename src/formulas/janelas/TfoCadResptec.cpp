/*
 * Builds the record window for the RESPTEC table: a grid, an edit panel and a row of buttons that
 * share one Tabela. The constructor does all the work, and its order matters, because the table
 * must exist before the grid and editors are bound to it, and the protocol takes the finished
 * pieces last. A small combo class kept to this file ties a fixed list of texts to one field,
 * showing the field's text and writing back the user's choice.
 */
#include "formulas/janelas/TfoCadResptec.h"

#include "data/Tabela.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LigacaoCampo.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/ProtocoloCadastro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace zenta {

namespace {

// A fixed list whose chosen text is the field's value.
class ComboListaDados : public QComboBox {
public:
    // The activated signal comes only from a choice by the user, so moving the selection in code
    // to follow the record never writes to the field.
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
        // A field text outside the list gives -1 and shows no choice while the field keeps its
        // value. With the three texts used below, "Mecânico" selects index 2.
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

    DBGrid1 = criaGradeRegistro(this, TRespTec,
                                {{QStringLiteral("Codigo"), QStringLiteral("CODIGO"), 0, true, {}},
                                 {QStringLiteral("Nome"), QStringLiteral("NOME"), 0, true, {}}});
    PnlEdicao = criaPainelEdicao(this);
    auto* campos = new QFormLayout(PnlEdicao);
    // Captures the form layout and panel by reference, so both must be created before the first
    // call.
    const auto edit = [&](const char* nome, const QString& rotulo, const QString& campo) {
        return campoRegistro<EditDados>(campos, PnlEdicao, nome, rotulo, TRespTec, campo);
    };
    EdNome = edit("EdNome", QStringLiteral("Nome"), QStringLiteral("Nome"));
    EdCodigo = edit("EdCodigo", QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    codigoSomenteLeitura(EdCodigo);
    // Held under its own type until defineCampo has run, since the public member is a plain
    // QComboBox without that method.
    auto* qualificacao = new ComboListaDados(
        {QStringLiteral("Orçamentista"), QStringLiteral("Resp.Técnico"), QStringLiteral("Mecânico")}, PnlEdicao);
    qualificacao->setObjectName(QStringLiteral("CbQualificacao"));
    qualificacao->defineCampo(TRespTec, QStringLiteral("Qualificacao"));
    CbQualificacao = qualificacao;
    campos->addRow(QStringLiteral("Qualificação"), CbQualificacao);
    EdFone1 = edit("EdFone1", QStringLiteral("Telefone1"), QStringLiteral("Fone1"));
    EdFone2 = edit("EdFone2", QStringLiteral("Telefone2"), QStringLiteral("Fone2"));
    EdFone3 = edit("EdFone3", QStringLiteral("Telefone3"), QStringLiteral("Fone3"));

    // The buttons' addresses are passed so that the call can fill the members, and the returned
    // list then serves both the layout and the protocol.
    const QList<QPushButton*> botoes =
        criaBotoesRegistro(this, {&BtnIncluir, &BtnAlterar, &BtnExcluir, &BtnGravar, &BtnCancelar, &BtnFechar});
    dispoeRegistro(this, DBGrid1, PnlEdicao, botoes);
    Protocolo = criaProtocoloRegistro(this, *TRespTec, DBGrid1, PnlEdicao, EdNome, botoes);
    new NavegacaoEnter(this);
}

TfoCadResptec::~TfoCadResptec() = default;

}  // namespace zenta

/*
 * Edits in place the single PCPCFG row of the current branch; there is no browsing state. On
 * showing, the row is located, put in edit and only then guarded by the operation password, and
 * the fields are released when all of that succeeds. Otherwise the edit is undone and the window
 * is set to close by itself. OK posts and closes, while Cancelar and the title bar discard what
 * was typed.
 */
#include "formulas/janelas/TfoCadFatores.h"

#include "core/Contexto.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/EditDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

namespace {
const QString FormatoFator = QStringLiteral("###,##0.00");
}

TfoCadFatores::TfoCadFatores(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoCadFatores"));
    setWindowTitle(QStringLiteral("Cadastro de Fatores"));

    TPcpCfg = new Tabela(QStringLiteral("PCPCFG"), this);
    TPcpCfg->setObjectName(QStringLiteral("TPcpCfg"));

    auto* campos = new QFormLayout;
    const auto edit = [&](const char* nome, const QString& rotulo, const QString& campo) {
        return campoRegistro<EditDados>(campos, this, nome, rotulo, TPcpCfg, campo);
    };
    EdFator1 = edit("EdFator1", QStringLiteral("Fator 1"), QStringLiteral("Fator1"));
    EdFator2 = edit("EdFator2", QStringLiteral("Fator 2"), QStringLiteral("Fator2"));
    EdFator3 = edit("EdFator3", QStringLiteral("Fator 3"), QStringLiteral("Fator3"));
    EdFator4 = edit("EdFator4", QStringLiteral("Fator 4"), QStringLiteral("Fator4"));
    EdFator5 = edit("EdFator5", QStringLiteral("Fator 5"), QStringLiteral("Fator5"));
    EdUltimaFormula = edit("EdUltimaFormula", QStringLiteral("UltimaFormula"), QStringLiteral("UltimaFormula"));
    // The counter is left out: this format is for the factors alone.
    for (EditDados* ed : {EdFator1, EdFator2, EdFator3, EdFator4, EdFator5})
        ed->defineFormato(FormatoFator);

    BtnOk = criaBotao(this, QStringLiteral("OK"), QStringLiteral("BtnOk"));
    BtnCancelar = criaBotao(this, QStringLiteral("Cancelar"), QStringLiteral("BtnCancelar"));
    dispoeFormulario(this, campos, {BtnOk, BtnCancelar});

    fechamento_ = new FechamentoAoPintar(this);
    new NavegacaoEnter(this);
    connect(BtnOk, &QPushButton::clicked, this, &TfoCadFatores::BtnOkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfoCadFatores::BtnCancelarClick);
}

TfoCadFatores::~TfoCadFatores() = default;

void TfoCadFatores::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimised window must not ask for the password again or start a second edit.
    if (!evento->spontaneous())
        FormShow();
}

void TfoCadFatores::FormShow()
{
    // An earlier refused opening left the automatic closing armed; without this, a later permitted
    // one would close too.
    fechamento_->desarma();
    bool liberada = false;
    registrosFormula::executaAcao([this, &liberada] {
        registrosFormula::posicionaParametrosFilial(*TPcpCfg, contexto().FilialAtual);
        // The password is asked only once the row is in edit. An exception in either step skips
        // the assignment, so liberada stays false.
        liberada = EditaRegistro(*TPcpCfg) && PedeSenhaAcesso(82);
    });
    if (!liberada) {
        // A refused password arrives here with the row already in edit, while a refused edit
        // leaves nothing to cancel.
        if (TPcpCfg->editando())
            TPcpCfg->cancela();
        // The window is still being shown at this point, so its closing is handed to fechamento_
        // instead of calling close() here.
        fechamento_->arma();
        return;
    }
    EdFator1->setFocus();
}

void TfoCadFatores::BtnOkClick()
{
    // A refused post leaves the window open with the typed values. After a successful one, close()
    // goes through closeEvent, which lets go of the row.
    if (GravaRegistro(*TPcpCfg))
        close();
}

void TfoCadFatores::BtnCancelarClick()
{
    TPcpCfg->cancela();
    close();
}

void TfoCadFatores::closeEvent(QCloseEvent* evento)
{
    // Closed by the title bar as well: nothing typed is kept, and the row is let go.
    registrosFormula::descartaEFecha(*TPcpCfg);
    QWidget::closeEvent(evento);
}

}  // namespace zenta

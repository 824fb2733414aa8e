/*
 * Lets the user edit one field of a PCPCFG record and save or abandon it. Each opening tries to
 * put the record in edit for the current branch, and OK is available only if that worked. A
 * successful save closes the window, and closing by whichever route discards what is still pending
 * and closes the table.
 */
#include "formulas/janelas/TfoParametrizacao.h"

#include "core/Contexto.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "toolkit/EditDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

TfoParametrizacao::TfoParametrizacao(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoParametrizacao"));
    setWindowTitle(QStringLiteral("Parametrização do PCP"));

    TPcpCfg = new Tabela(QStringLiteral("PCPCFG"), this);
    TPcpCfg->setObjectName(QStringLiteral("TPcpCfg"));

    auto* campos = new QFormLayout;
    EdUltimaFormula = campoRegistro<EditDados>(campos, this, "EdUltimaFormula", QStringLiteral("Ultima Formula"),
                                               TPcpCfg, QStringLiteral("UltimaFormula"));

    BtnOk = criaBotao(this, QStringLiteral("OK"), QStringLiteral("BtnOk"));
    BtnFechar = criaBotao(this, QStringLiteral("Fechar"), QStringLiteral("BtnFechar"));
    dispoeFormulario(this, campos, {BtnOk, BtnFechar});

    new NavegacaoEnter(this);
    connect(BtnOk, &QPushButton::clicked, this, &TfoParametrizacao::BtnOkClick);
    // Closing cancels what was typed.
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoParametrizacao::~TfoParametrizacao() = default;

void TfoParametrizacao::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, such as a restore after minimising.
    // Starting the edit again there would disturb one already in progress.
    if (evento->spontaneous())
        return;
    // Starts false, so an action that ends without assigning it leaves OK disabled.
    bool editado = false;
    registrosFormula::executaAcao(
        [this, &editado] { editado = registrosFormula::editaParametrosAtuais(*TPcpCfg, contexto().FilialAtual); });
    BtnOk->setEnabled(editado);
    if (editado)
        EdUltimaFormula->setFocus();
}

void TfoParametrizacao::BtnOkClick()
{
    // When the save returns false the window stays open with the typed value.
    if (GravaRegistro(*TPcpCfg))
        close();
}

void TfoParametrizacao::closeEvent(QCloseEvent* evento)
{
    registrosFormula::descartaEFecha(*TPcpCfg);
    QWidget::closeEvent(evento);
}

}  // namespace zenta

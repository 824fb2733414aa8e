#include "formulas/janelas/TfoParametrizacao.h"

#include "core/Contexto.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "services/RotinasRegistro.h"
#include "toolkit/EditDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

TfoParametrizacao::TfoParametrizacao(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoParametrizacao"));
    setWindowTitle(QStringLiteral("Parametrização do PCP"));

    TPcpCfg = new Tabela(QStringLiteral("PCPCFG"), this);
    TPcpCfg->setObjectName(QStringLiteral("TPcpCfg"));

    EdUltimaFormula = new EditDados(this);
    EdUltimaFormula->setObjectName(QStringLiteral("EdUltimaFormula"));
    EdUltimaFormula->defineCampo(TPcpCfg, QStringLiteral("UltimaFormula"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Ultima Formula"), EdUltimaFormula);

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(BtnOk, &QPushButton::clicked, this, &TfoParametrizacao::BtnOkClick);
    // Closing cancels what was typed.
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoParametrizacao::~TfoParametrizacao() = default;

void TfoParametrizacao::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    bool editado = false;
    registrosFormula::executaAcao(
        [this, &editado] { editado = registrosFormula::editaParametrosAtuais(*TPcpCfg, contexto().FilialAtual); });
    BtnOk->setEnabled(editado);
    if (editado)
        EdUltimaFormula->setFocus();
}

void TfoParametrizacao::BtnOkClick()
{
    if (GravaRegistro(*TPcpCfg))
        close();
}

void TfoParametrizacao::closeEvent(QCloseEvent* evento)
{
    registrosFormula::executaAcao([this] {
        TPcpCfg->cancela();
        TPcpCfg->fecha();
    });
    QWidget::closeEvent(evento);
}

}  // namespace zenta

/*
 * Collects the order, the name and code limits and the inactive option for a customer report, then
 * prints it. The constructor builds the controls and wires the buttons; imprimir copies their
 * values into a filter, asks for confirmation, prepares the report and prints it inside an open
 * output. A declined confirmation or a caught exception leaves the window open with its values, so
 * the user can try again; a completed print closes it.
 */
#include "customers/janelas/TFoRelCadCliFor.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "customers/RelatoriosCliente.h"
#include "data/Sessao.h"
#include "print/Impressao.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zenta {

TFoRelCadCliFor::TFoRelCadCliFor(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoRelCadCliFor"));
    setWindowTitle(QStringLiteral("Relatorio do Cadastro - Completo"));
    // Closing deletes the object, so it has to be created with new, and a plain pointer to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Supplies the starting name limits only; the code boxes start from the literals below.
    const clientes::FiltroRelatorioCadastro padrao;
    auto* ordem = new QGroupBox(QStringLiteral("Ordem"), this);
    rbAlfabetica = new QRadioButton(QStringLiteral("Alfabetica"), ordem);
    rbAlfabetica->setObjectName(QStringLiteral("rbAlfabetica"));
    rbCodigo = new QRadioButton(QStringLiteral("Codigo"), ordem);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    // Set before the toggled connection exists, so the handler does not run here; the name boxes
    // start enabled, which already matches name order.
    rbAlfabetica->setChecked(true);
    auto* ordens = new QHBoxLayout(ordem);
    ordens->addWidget(rbAlfabetica);
    ordens->addWidget(rbCodigo);
    edNomeInicial = new QLineEdit(padrao.nomeInicial, this);
    edNomeInicial->setObjectName(QStringLiteral("edNomeInicial"));
    edNomeFinal = new QLineEdit(padrao.nomeFinal, this);
    edNomeFinal->setObjectName(QStringLiteral("edNomeFinal"));
    edCodigoInicial = new QLineEdit(QStringLiteral("000000"), this);
    edCodigoInicial->setObjectName(QStringLiteral("edCodigoInicial"));
    edCodigoFinal = new QLineEdit(QStringLiteral("999999"), this);
    edCodigoFinal->setObjectName(QStringLiteral("edCodigoFinal"));
    // The pattern also accepts an empty box, which imprimir reads as 0. Leading zeros do not
    // change the value: 000123 becomes 123.
    for (QLineEdit* codigo : {edCodigoInicial, edCodigoFinal}) {
        codigo->setMaxLength(6);
        codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), codigo));
    }
    ckInativos = new QCheckBox(QStringLiteral("Imprimir inativos"), this);
    ckInativos->setObjectName(QStringLiteral("ckInativos"));
    ckInativos->setChecked(true);
    btImprimir = botao(this, QStringLiteral("Imprimir"), "btImprimir");
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    auto* formulario = new QFormLayout;
    formulario->addRow(ordem);
    formulario->addRow(QStringLiteral("Nome inicial"), edNomeInicial);
    formulario->addRow(QStringLiteral("Nome Final"), edNomeFinal);
    formulario->addRow(QStringLiteral("Codigo inicial"), edCodigoInicial);
    formulario->addRow(QStringLiteral("Codigo final"), edCodigoFinal);
    formulario->addRow(ckInativos);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btImprimir);
    botoes->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(botoes);
    new NavegacaoEnter(this);
    // The name range only means something in name order.
    connect(rbAlfabetica, &QRadioButton::toggled, this, [this](bool alfabetica) {
        // Choosing rbCodigo unchecks rbAlfabetica, which fires this with false, so one connection
        // covers both directions. Disabled boxes keep their text, and imprimir still copies it
        // into the filter.
        edNomeInicial->setEnabled(alfabetica);
        edNomeFinal->setEnabled(alfabetica);
    });
    connect(btImprimir, &QPushButton::clicked, this, &TFoRelCadCliFor::imprimir);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TFoRelCadCliFor::imprimir()
{
    clientes::FiltroRelatorioCadastro f;
    f.alfabetica = rbAlfabetica->isChecked();
    f.nomeInicial = edNomeInicial->text();
    f.nomeFinal = edNomeFinal->text();
    f.codigoInicial = edCodigoInicial->text().toLongLong();
    f.codigoFinal = edCodigoFinal->text().toLongLong();
    f.inativos = ckInativos->isChecked();
    if (!dialogos().confirma(QStringLiteral("Confirma Emissao")))
        return;
    Contexto& ctx = contexto();
    EscolheTipoImpressao();
    try {
        clientes::preparaRelatorioCadastro();
        // The lambda holds references to the locals f and ctx, so it must run before imprimir
        // returns and must not be stored for later.
        comSaidaAberta([&] {
            LimpaPagina();
            clientes::imprimeRelatorioCadastro(*Sessao::global().conexao(), ctx.FilialAtual, f);
        });
    } catch (const std::exception& e) {
        // Failures of both the preparation and the printing arrive here, and the return skips the
        // close below.
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    // The deletion caused by the close waits for the event loop, so the object still exists while
    // this slot finishes.
    close();
}

}  // namespace zenta

/*
 * Window that collects a month and a classification range, then hands them to the stock library's
 * atualizaCustoMedio on the session's connection. showEvent prepares the boxes, ok() builds the
 * parameters and runs the update in the interface thread, and the library's callbacks write
 * progress into the two labels. The processando_ flag spans the run: showEvent, closeEvent and
 * ok() itself test it, because events are still processed while the update is working.
 */
#include "stock/janelas/TfoAtuCustoMedio.h"

#include "core/Dialogos.h"
#include "data/Sessao.h"
#include "stock/AtualizacaoCustoMedio.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

namespace {

// The validator accepts zero to 24 digits, so an empty or short code can still be typed. The box
// and its validator are owned through their Qt parents.
QLineEdit* classificacao(const char* nome, QWidget* pai)
{
    auto* edit = new QLineEdit(pai);
    edit->setObjectName(QLatin1String(nome));
    edit->setMaxLength(24);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,24}")), edit));
    return edit;
}

}  // namespace

TfoAtuCustoMedio::TfoAtuCustoMedio(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoAtuCustoMedio"));
    setWindowTitle(QStringLiteral("Atualização do Custo Medio"));

    edMes = new QLineEdit(this);
    edMes->setObjectName(QStringLiteral("edMes"));
    // In this mask "0" marks an optional digit, so an untouched box still returns its separator,
    // "/", from text().
    edMes->setInputMask(QStringLiteral("00/0000"));
    edClassInicial = classificacao("edClassInicial", this);
    edClassFinal = classificacao("edClassFinal", this);
    lbAndamento = new QLabel(QStringLiteral("Andamento"), this);
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    lbProduto = new QLabel(QStringLiteral("Produto: "), this);
    lbProduto->setObjectName(QStringLiteral("lbProduto"));
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Mês / Mês"), edMes);
    campos->addRow(QStringLiteral("Class.Inicial"), edClassInicial);
    campos->addRow(QStringLiteral("Class.Final"), edClassFinal);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(lbAndamento);
    layout->addWidget(lbProduto);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(btOK, &QPushButton::clicked, this, &TfoAtuCustoMedio::ok);
}

TfoAtuCustoMedio::~TfoAtuCustoMedio() = default;

void TfoAtuCustoMedio::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimised window arrives as a spontaneous show and must not overwrite what the
    // user typed, nor may a show during a run reset the progress labels.
    if (evento->spontaneous() || processando_)
        return;
    // The mask leaves "/" when no digit was typed; a month already entered is kept when the window
    // is shown again.
    if (edMes->text() == QLatin1String("/"))
        edMes->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    // Unlike the month, the range goes back to its widest on each program-made show: 24 zeros to
    // 24 nines.
    edClassInicial->setText(QString(24, QLatin1Char('0')));
    edClassFinal->setText(QString(24, QLatin1Char('9')));
    lbAndamento->setText(QStringLiteral("Andamento"));
    lbProduto->setText(QStringLiteral("Produto: "));
    edMes->setFocus();
}

void TfoAtuCustoMedio::closeEvent(QCloseEvent* evento)
{
    // A run in progress finishes its product first: the window closes with it.
    if (processando_) {
        // ok() is still on the stack during a run, and its callbacks hold this window's labels.
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void TfoAtuCustoMedio::ok()
{
    if (processando_)
        return;
    estoque::ParametrosCustoMedio p;
    p.mesAno = edMes->text();
    p.classInicial = edClassInicial->text();
    p.classFinal = edClassFinal->text();
    p.andamentoProduto = [this](const QString& texto) { lbAndamento->setText(texto); };
    p.andamento.legenda = [this](const QString& texto) { lbProduto->setText(texto); };
    // Lets the labels repaint between steps while clicks and keys wait, since the run blocks the
    // normal event loop.
    p.andamento.eventos = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    processando_ = true;
    btOK->setEnabled(false);
    estoque::AtualizacaoCustoMedio r;
    try {
        r = estoque::atualizaCustoMedio(*Sessao::global().conexao(), p);
    } catch (const std::exception& e) {
        // An exception takes the same exit as an interruption reported by the library, so the flag
        // and button below are restored either way.
        r.fim = estoque::AtualizacaoCustoMedio::Fim::Interrompida;
        r.erro = QString::fromUtf8(e.what());
    }
    // Must be cleared before close() below, or closeEvent would refuse it.
    processando_ = false;
    btOK->setEnabled(true);
    using Fim = estoque::AtualizacaoCustoMedio::Fim;
    if (r.fim == Fim::Interrompida) {
        dialogos().erro(r.erro);
        return;
    }
    // Other outcomes leave the window open with its values, ready for another try.
    if (r.fim == Fim::Feita)
        close();
}

}  // namespace zenta

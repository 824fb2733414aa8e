/*
 * Form for writing off raw materials over a period: ok() passes the typed texts to validaBaixa,
 * which either refuses one field or fills the parameters for baixaMateriaPrima. The write-off runs
 * in the interface thread and reports through a callback that moves the progress bar and processes
 * events. While it runs, processando_ blocks a second start and closing. The window stays open
 * afterwards, so another period can be entered.
 */
#include "stock/janelas/TfoBaixaEstoqueMatPrima.h"

#include "core/Dialogos.h"
#include "data/Sessao.h"
#include "stock/BaixaMateriaPrima.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/TextoMascara.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

QLineEdit* caixa(const char* nome, QWidget* pai)
{
    auto* edit = new QLineEdit(pai);
    edit->setObjectName(QLatin1String(nome));
    return edit;
}

}  // namespace

TfoBaixaEstoqueMatPrima::TfoBaixaEstoqueMatPrima(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoBaixaEstoqueMatPrima"));
    setWindowTitle(QStringLiteral("Baixa Estoque Materia Prima"));

    edDataInicial = caixa("edDataInicial", this);
    edDataFinal = caixa("edDataFinal", this);
    // Both dates get the same mask, which is why ok() reads them through textoMascara and the
    // other boxes through text().
    for (QLineEdit* data : {edDataInicial, edDataFinal})
        mascaraData(data);
    edHistVenda = caixa("edHistVenda", this);
    edHistBaixa = caixa("edHistBaixa", this);
    edFornecedor = caixa("edFornecedor", this);
    // The three numeric boxes start at "0" instead of empty, and that text goes to validaBaixa if
    // the user leaves it alone.
    for (QLineEdit* numero : {edHistVenda, edHistBaixa, edFornecedor})
        numero->setText(QStringLiteral("0"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data inicial"), edDataInicial);
    campos->addRow(QStringLiteral("Data Final"), edDataFinal);
    campos->addRow(QStringLiteral("Historico de Venda"), edHistVenda);
    campos->addRow(QStringLiteral("Historico da Baixa"), edHistBaixa);
    campos->addRow(QStringLiteral("Fornecedor"), edFornecedor);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(ProgressBar);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(BtnOK, &QPushButton::clicked, this, &TfoBaixaEstoqueMatPrima::ok);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TfoBaixaEstoqueMatPrima::~TfoBaixaEstoqueMatPrima() = default;

void TfoBaixaEstoqueMatPrima::closeEvent(QCloseEvent* evento)
{
    // A run in progress finishes its invoice and the rest of the period first.
    if (processando_) {
        // Refusing the close keeps the bar and buttons alive for ok(), which is still executing
        // underneath and touches them when the library returns.
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void TfoBaixaEstoqueMatPrima::ok()
{
    // The callback processes events, so a second call could arrive before the first has returned.
    if (processando_)
        return;
    using estoque::CampoBaixa;
    const estoque::EntradaBaixa entrada{textoMascara(edDataInicial), textoMascara(edDataFinal), edHistVenda->text(),
                                        edHistBaixa->text(), edFornecedor->text()};
    estoque::ParametrosBaixa p;
    // A returned value means refusal: it carries the field and the message, and nothing is run.
    // Without one, p has been filled and is what the write-off uses.
    if (const auto recusa = estoque::validaBaixa(entrada, p)) {
        QLineEdit* campo = nullptr;
        // Turns the library's field name into the box on this form. campo starts null and is used
        // right after the switch, so a new CampoBaixa value needs its own case here.
        switch (recusa->campo) {
        case CampoBaixa::DataInicial: campo = edDataInicial; break;
        case CampoBaixa::DataFinal: campo = edDataFinal; break;
        case CampoBaixa::HistoricoVenda: campo = edHistVenda; break;
        case CampoBaixa::HistoricoBaixa: campo = edHistBaixa; break;
        case CampoBaixa::Fornecedor: campo = edFornecedor; break;
        }
        // The message comes first so that the cursor lands in the refused box once the dialog is
        // gone.
        dialogos().mostra(recusa->mensagem);
        campo->setFocus();
        return;
    }
    // Set before the library is called, because its first progress report may already process
    // events.
    processando_ = true;
    BtnOK->setEnabled(false);
    BtnFechar->setEnabled(false);
    ProgressBar->setValue(0);
    try {
        estoque::baixaMateriaPrima(*Sessao::global().conexao(), p, [this](qint64 feitas, qint64 total) {
            // A period without invoices shows a full bar, not a busy one.
            ProgressBar->setMaximum(int(qMax<qint64>(total, 1)));
            // With 40 invoices and 10 done the bar stands at 10 of 40; with none, the maximum
            // becomes 1 and the value 1.
            ProgressBar->setValue(int(total == 0 ? 1 : feitas));
            // Repaints the bar during the run; user input is held back until the event loop
            // resumes.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        // Catching here lets the lines below run after a failure too, so the form becomes usable
        // again.
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    processando_ = false;
    BtnOK->setEnabled(true);
    BtnFechar->setEnabled(true);
}

}  // namespace zenta

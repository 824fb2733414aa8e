/*
 * Prints the company sample report for a period, with costs converted at the dollar rate of a
 * chosen day. All the work happens in one pass of the OK handler: dates, rate, printer choice,
 * confirmation, then the printing itself. Each stage can stop the run and leave the window open
 * with the dates as typed; only a run that reaches the end closes it.
 */
#include "formulas/janelas/TfoRelAmostraparacias.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Sessao.h"
#include "formulas/ImpressosFormula.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "print/Impressao.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/TextoMascara.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace zenta {

TfoRelAmostraparacias::TfoRelAmostraparacias(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoRelAmostraparacias"));
    setWindowTitle(QStringLiteral("Relação de amostras para cias"));
    edDataInicial = criaControle<QLineEdit>("edDataInicial", this);
    edDataFinal = criaControle<QLineEdit>("edDataFinal", this);
    edDataDolar = criaControle<QLineEdit>("edDataDolar", this);
    for (QLineEdit* data : {edDataInicial, edDataFinal, edDataDolar})
        mascaraData(data);
    BtnOK = criaBotao(this, QStringLiteral("OK"), QStringLiteral("BtnOK"));
    BtnCancel = criaBotao(this, QStringLiteral("Cancel"), QStringLiteral("BtnCancel"));
    ProgressBar1 = criaControle<QProgressBar>("ProgressBar1", this);
    ProgressBar1->setValue(0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edDataInicial);
    periodo->addWidget(edDataFinal);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Periodo"), periodo);
    campos->addRow(QStringLiteral("Data Dolar"), edDataDolar);
    campos->addRow(ProgressBar1);
    dispoeFormulario(this, campos, {BtnOK, BtnCancel});
    new NavegacaoEnter(this);
    connect(BtnOK, &QPushButton::clicked, this, &TfoRelAmostraparacias::ok);
    connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfoRelAmostraparacias::~TfoRelAmostraparacias() = default;

void TfoRelAmostraparacias::ok()
{
    QDate datas[3];
    QLineEdit* const edits[3] = {edDataInicial, edDataFinal, edDataDolar};
    // Stops at the first invalid date and puts the focus there, so one message appears per click
    // even if several dates are wrong.
    for (int i = 0; i < 3; ++i) {
        datas[i] = leData(textoMascara(edits[i]));
        if (!datas[i].isValid()) {
            dialogos().erro(QStringLiteral("'%1' não é uma data válida").arg(textoMascara(edits[i])));
            edits[i]->setFocus();
            return;
        }
    }
    Conexao& c = *Sessao::global().conexao();
    try {
        // Looked up before the printer is chosen, so a day with no rate ends the run before any
        // print setting is touched.
        const auto taxa = impressosFormula::taxaDolarDoDia(c, datas[2]);
        if (!taxa) {
            dialogos().mostra(QStringLiteral("Valor do dolar não cadastrado"));
            return;
        }
        // This is a reference to the shared context, so both values remain set after the window
        // closes.
        Contexto& ctx = contexto();
        ctx.CodigoCompactacao = QString(QChar(15));
        ctx.TipoImpressao = QLatin1Char('T');
        EscolheTipoImpressao();
        impressosFormula::preparaAmostrasParaCias();
        if (!dialogos().confirma(QStringLiteral("Confirma Emissao")))
            return;
        comSaidaAberta([&] {
            LimpaPagina();
            impressosFormula::imprimeAmostrasParaCias(c, datas[0], datas[1], *taxa, [this](qint64 feitos, qint64 total) {
                // The maximum goes first because QProgressBar ignores a value outside its range:
                // with the default maximum of 100, a value of 120 out of 250 would be dropped.
                ProgressBar1->setMaximum(int(total));
                ProgressBar1->setValue(int(feitos));
                // Lets the bar repaint during the run. User input is held back, so a second click
                // on OK cannot start another run inside this one.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        });
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    close();
}

}  // namespace zenta

/*
 * Prints two typed lines as labels. The print type is chosen and the labels prepared once per
 * opening, before the user can press OK, and each OK then prints with the text of that moment. The
 * window stays open after printing, so further labels can follow without choosing again.
 */
#include "formulas/janelas/TfoRelEtiquetas.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "formulas/ImpressosFormula.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "print/Impressao.h"
#include "toolkit/NavegacaoEnter.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

TfoRelEtiquetas::TfoRelEtiquetas(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoRelEtiquetas"));
    setWindowTitle(QStringLiteral("Emissão de etiquetas"));
    edLinha1 = criaControle<QLineEdit>("edLinha1", this);
    edLinha2 = criaControle<QLineEdit>("edLinha2", this);
    // The limit also cuts pasted text, so neither line handed to the printing exceeds 18
    // characters.
    for (QLineEdit* linha : {edLinha1, edLinha2})
        linha->setMaxLength(18);
    BtnOK = criaBotao(this, QStringLiteral("OK"), QStringLiteral("BtnOK"));
    BtnCancelar = criaBotao(this, QStringLiteral("Cancelar"), QStringLiteral("BtnCancelar"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Linha 1"), edLinha1);
    campos->addRow(QStringLiteral("Linha 2"), edLinha2);
    dispoeFormulario(this, campos, {BtnOK, BtnCancelar});
    new NavegacaoEnter(this);
    connect(BtnOK, &QPushButton::clicked, this, &TfoRelEtiquetas::ok);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
}

TfoRelEtiquetas::~TfoRelEtiquetas() = default;

void TfoRelEtiquetas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimised window also raises a show event, and must not ask for the print type
    // again.
    if (evento->spontaneous())
        return;
    try {
        EscolheTipoImpressao();
    } catch (const std::exception& e) {
        // A failure here is only reported; the preparation below still runs and the window remains
        // usable.
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    impressosFormula::preparaEtiquetas();
    edLinha1->setFocus();
}

void TfoRelEtiquetas::ok()
{
    try {
        impressosFormula::imprimeEtiquetas(edLinha1->text(), edLinha2->text());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

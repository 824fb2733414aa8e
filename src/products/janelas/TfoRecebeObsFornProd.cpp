/*
 * Edits six supplier notes in a table row that belongs to the caller. Each edit is bound to its
 * field of the table received, which must outlive the dialog and is neither opened nor positioned
 * here. "Gravar" writes the row and closes only on success, while the other exits pass through
 * reject(), which drops a pending edit.
 */
#include "products/janelas/TfoRecebeObsFornProd.h"

#include "core/Dialogos.h"
#include "data/Tabela.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/EditDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

TfoRecebeObsFornProd::TfoRecebeObsFornProd(Tabela* obs, QWidget* pai) : QDialog(pai), obs_(obs)
{
    setObjectName(QStringLiteral("TfoRecebeObsFornProd"));
    setWindowTitle(QStringLiteral("Observações dos Fornecedores do Produto"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* formulario = new QFormLayout;
    // The array counts from 0 but names, fields and labels from 1: edObs[0] is edObsForn1 on field
    // ObsForn1.
    for (int i = 0; i < 6; ++i) {
        edObs[i] = new EditDados(this);
        edObs[i]->setObjectName(QStringLiteral("edObsForn%1").arg(i + 1));
        edObs[i]->defineCampo(obs_, QStringLiteral("ObsForn%1").arg(i + 1));
        formulario->addRow(QStringLiteral("Fornecedor %1").arg(i + 1), edObs[i]);
    }
    btGravar = botao(this, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btGravar);
    botoes->addWidget(btCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(botoes);
    new NavegacaoEnter(this);
    connect(btGravar, &QPushButton::clicked, this, [this] {
        try {
            obs_->grava();
        } catch (const std::exception& e) {
            // Returning before accept() keeps the dialog open, so the user can try again or
            // cancel.
            dialogos().erro(QString::fromUtf8(e.what()));
            return;
        }
        accept();
    });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfoRecebeObsFornProd::reject()
{
    // Cancelled before closing, so the caller's table is not left in edit once the dialog is gone.
    if (obs_->editando())
        obs_->cancela();
    QDialog::reject();
}

}  // namespace zenta

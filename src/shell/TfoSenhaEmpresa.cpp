/*
 * Builds the company password dialog and hands back what was typed, without checking it. The OK
 * button and Enter in the field both end in confirma, which copies the text and accepts; Cancelar
 * rejects and leaves SenhaDigitada empty.
 */
#include "shell/TfoSenhaEmpresa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

TfoSenhaEmpresa::TfoSenhaEmpresa(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoSenhaEmpresa"));
    setWindowTitle(QStringLiteral("Verificação de Senha"));

    auto* rotulo = new QLabel(QStringLiteral("Digite a senha da empresa selecionada:"), this);
    EdSenha = new QLineEdit(this);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    EdSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));  // "•"
    rotulo->setBuddy(EdSenha);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BotaoOK"));
    // Push buttons in a QDialog are auto-default. Left so, Enter in the field would also click one
    // of them, on top of its own returnPressed connection.
    ok->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BotaoCancelar"));
    cancelar->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(EdSenha);
    layout->addLayout(botoes);

    connect(ok, &QPushButton::clicked, this, &TfoSenhaEmpresa::confirma);
    connect(EdSenha, &QLineEdit::returnPressed, this, &TfoSenhaEmpresa::confirma);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfoSenhaEmpresa::showEvent(QShowEvent* evento)
{
    // Both are emptied at each showing, so a dialog shown again and then cancelled cannot hand
    // back the earlier text.
    SenhaDigitada.clear();
    EdSenha->clear();
    EdSenha->setFocus();
    QDialog::showEvent(evento);
}

void TfoSenhaEmpresa::confirma()
{
    SenhaDigitada = EdSenha->text();
    accept();
}

}  // namespace zenta

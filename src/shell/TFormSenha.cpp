/*
 * Builds the operation password window and resets it at each showing. The show event opens the
 * users table, decides from the current row of acesso_ whether the user's panel appears, and
 * empties the boxes left from the last use. Enter in the password box then leads either to the
 * user's boxes or straight to acceptance. No password is compared here: the dialog ends as
 * accepted or rejected, and the typed texts stay in its public boxes.
 */
#include "shell/TFormSenha.h"

#include "data/Tabela.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "services/LogOperacao.h"
#include "toolkit/NavegacaoEnter.h"

#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

QLineEdit* caixaSenha(QWidget* pai, const char* nome, int maximo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    // Zero leaves Qt's own length limit in place; EdSenha is built that way, while edSenhaUsu
    // stops at 8 characters.
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

}  // namespace

TFormSenha::TFormSenha(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TFormSenha"));
    setWindowTitle(QStringLiteral("Senha de Entrada"));

    EdSenha = caixaSenha(this, "EdSenha", 0);
    auto* rotuloSenha = new QLabel(QStringLiteral("Senha"), this);
    rotuloSenha->setBuddy(EdSenha);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    edUsuario = new QLineEdit(Panel1);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    edUsuario->setMaxLength(6);
    edSenhaUsu = caixaSenha(Panel1, "edSenhaUsu", 8);
    auto* formPainel = new QFormLayout(Panel1);
    formPainel->addRow(QStringLiteral("Usuário"), edUsuario);
    formPainel->addRow(QStringLiteral("Senha"), edSenhaUsu);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BotaoOK"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BotaoCancelar"));
    // Push buttons in a QDialog are auto-default. Left so, Enter in a line edit would also click
    // OK and close the window before the user's boxes are filled.
    for (QPushButton* b : {ok, cancelar})
        b->setAutoDefault(false);

    auto* linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(rotuloSenha);
    linhaSenha->addWidget(EdSenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linhaSenha);
    layout->addWidget(Panel1);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(EdSenha, &QLineEdit::returnPressed, this, &TFormSenha::enterNaSenha);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The user's boxes move on with Enter; the password box has its own rule, so the window-wide
    // navigation is not used here.
    for (QLineEdit* caixa : {edUsuario, edSenhaUsu})
        connect(caixa, &QLineEdit::returnPressed, this, [caixa] { NavegacaoEnter::avanca(caixa); });

    tbUsu = new Tabela(QStringLiteral("Usuarios.db"), this);
    tbUsu->setObjectName(QStringLiteral("tbUsu"));
    // Created without a file name, since the table depends on the month; abreLogOperacao receives
    // it at each showing that identifies the user.
    tbLog = new Tabela(this);
    tbLog->setObjectName(QStringLiteral("tbLog"));
}

TFormSenha::~TFormSenha() = default;

bool TFormSenha::identificaUsuario() const
{
    return acesso_ && operacaoIdentificaUsuario(*acesso_);
}

void TFormSenha::showEvent(QShowEvent* evento)
{
    preparaExibicao();
    QDialog::showEvent(evento);
}

void TFormSenha::preparaExibicao()
{
    // The table stays open between uses, so later showings skip this step.
    if (!tbUsu->ativo())
        tbUsu->abre();
    // The window is reused, so the panel may still be visible from an earlier operation; it is
    // hidden first and shown again just when this one identifies the user.
    Panel1->setVisible(false);
    if (contexto().ModeloNotaFiscal == 164 && acesso_)
        dialogos().mostra(acesso_->campo(QStringLiteral("Inf_Usuario")).comoTexto());
    if (identificaUsuario()) {
        Panel1->setVisible(true);
        abreLogOperacao(*tbLog, QDate::currentDate());
    }
    EdSenha->clear();
    edUsuario->clear();
    edSenhaUsu->clear();
    EdSenha->setFocus();
}

void TFormSenha::enterNaSenha()
{
    // isHidden reflects the panel's own flag, set in preparaExibicao, whether or not the window
    // itself is on screen; isVisible would also depend on the window.
    if (!Panel1->isHidden())
        edUsuario->setFocus();
    else
        accept();
}

}  // namespace zenta

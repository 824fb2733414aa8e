/*
 * Drives a small registry form between browsing and editing a row of one table. The constructor
 * connects the buttons to the methods of the same name and starts in browsing; mostraEdicao
 * switches the two groups of controls. modo_ remembers how the editing began, which is how
 * cancelar knows whether the row must also be deleted.
 */
#include "toolkit/ProtocoloCadastro.h"

#include "data/Tabela.h"
#include "core/Dialogos.h"
#include "services/RotinasRegistro.h"

#include <QAbstractButton>
#include <QWidget>

namespace zenta {

ProtocoloCadastro::ProtocoloCadastro(Tabela& tabela, const QString& campoCodigo, Controles controles, QObject* pai)
    : QObject(pai), tabela_(tabela), campoCodigo_(campoCodigo), c_(std::move(controles))
{
    // A form may leave out any button: a null one is simply not connected.
    auto liga = [this](QAbstractButton* b, void (ProtocoloCadastro::*acao)()) {
        if (b)
            connect(b, &QAbstractButton::clicked, this, acao);
    };
    liga(c_.incluir, &ProtocoloCadastro::incluir);
    liga(c_.alterar, &ProtocoloCadastro::alterar);
    liga(c_.gravar, &ProtocoloCadastro::gravar);
    liga(c_.cancelar, &ProtocoloCadastro::cancelar);
    liga(c_.excluir, &ProtocoloCadastro::excluir);
    mostraEdicao(false);
}

void ProtocoloCadastro::mostraEdicao(bool edicao)
{
    emEdicao_ = edicao;
    for (QWidget* w : {c_.grade.data(), static_cast<QWidget*>(c_.incluir.data()), static_cast<QWidget*>(c_.alterar.data()),
                       static_cast<QWidget*>(c_.excluir.data()), static_cast<QWidget*>(c_.fechar.data())})
        if (w)
            w->setEnabled(!edicao);
    for (QWidget* w : {c_.painel.data(), static_cast<QWidget*>(c_.gravar.data()), static_cast<QWidget*>(c_.cancelar.data())})
        if (w)
            w->setEnabled(edicao);
    // Focus is given last, because a control inside a disabled panel could not take it.
    if (edicao && c_.primeiroCampo)
        c_.primeiroCampo->setFocus();
}

void ProtocoloCadastro::incluir()
{
    tabela_.ultimo();
    // The new code follows that of the last row in the table's current order: 41 gives 42, and an
    // empty table gives 1.
    const int codigo = tabela_.vazio() ? 0 : tabela_.campo(campoCodigo_).comoInteiro();
    tabela_.insere();
    tabela_.campo(campoCodigo_) = codigo + 1;
    if (preencheNovo)
        preencheNovo(tabela_);
    if (!GravaRegistro(tabela_)) {
        // The user saw why; an insert left pending would be posted by the next move.
        tabela_.cancela();
        return;
    }
    // The row is already stored at this point, so failing to open it for editing means deleting it
    // again.
    if (!EditaRegistro(tabela_)) {
        tabela_.exclui();
        return;
    }
    modo_ = QLatin1Char('I');
    mostraEdicao(true);
}

void ProtocoloCadastro::alterar()
{
    if (!tabela_.ativo() || tabela_.vazio() || !EditaRegistro(tabela_))
        return;
    modo_ = QLatin1Char('A');
    mostraEdicao(true);
}

void ProtocoloCadastro::gravar()
{
    mostraEdicao(false);
    GravaRegistro(tabela_);
}

void ProtocoloCadastro::cancelar()
{
    mostraEdicao(false);
    // The pending edit is dropped first; only then is the row stored by incluir deleted.
    tabela_.cancela();
    if (modo_ == QLatin1Char('I'))
        tabela_.exclui();
    modo_ = QChar();
}

void ProtocoloCadastro::excluir()
{
    if (!tabela_.ativo() || tabela_.vazio() || !dialogos().confirma(QStringLiteral("Confirma eliminação deste registro ?")))
        return;
    try {
        tabela_.exclui();
    } catch (const std::exception& e) {
        // A button has nowhere to send the failure but the user.
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

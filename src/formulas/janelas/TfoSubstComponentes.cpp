/*
 * Runs the window that swaps one component code for another in the formulas. Leaving a code field
 * looks the code up and records both its name and a found flag. The OK handler trusts those flags
 * instead of querying again, so a lookup has to happen before it. It then asks for confirmation
 * and calls the substitution. Fields, labels and flags are reset together, when the program shows
 * the window and after a successful swap.
 */
#include "formulas/janelas/TfoSubstComponentes.h"

#include "core/Dialogos.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "formulas/SubstituicaoCusto.h"
#include "toolkit/NavegacaoEnter.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

TfoSubstComponentes::TfoSubstComponentes(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoSubstComponentes"));
    setWindowTitle(QStringLiteral("Substitui Componentes nas Fórmulas"));
    // The upper bound fits in an int, so toInt cannot overflow on accepted text; an empty field
    // converts to 0. Without the event filter the field would never be looked up and its flag
    // would stay false.
    const auto codigo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setValidator(new QIntValidator(0, 999999999, e));
        e->installEventFilter(this);
        return e;
    };
    EdOrigem = codigo("EdOrigem");
    EdDestino = codigo("EdDestino");
    LbNomeOrigem = new QLabel(this);
    LbNomeOrigem->setObjectName(QStringLiteral("LbNomeOrigem"));
    LbNomeDestino = new QLabel(this);
    LbNomeDestino->setObjectName(QStringLiteral("LbNomeDestino"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Substituir o Componente:"), this), 0, 0);
    grade->addWidget(EdOrigem, 0, 1);
    grade->addWidget(LbNomeOrigem, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("pelo Componente:"), this), 1, 0);
    grade->addWidget(EdDestino, 1, 1);
    grade->addWidget(LbNomeDestino, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancelar);
    grade->addLayout(botoes, 2, 0, 1, 3);

    connect(BtnOK, &QPushButton::clicked, this, &TfoSubstComponentes::ok);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    new NavegacaoEnter(this);
}

void TfoSubstComponentes::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not wipe codes already typed.
    if (!evento->spontaneous())
        limpa();
}

void TfoSubstComponentes::limpa()
{
    EdOrigem->clear();
    EdDestino->clear();
    LbNomeOrigem->clear();
    LbNomeDestino->clear();
    // The flags go back with the text; a flag left true would vouch for a code that is no longer
    // in the field.
    origemCadastrada_ = destinoCadastrado_ = false;
    EdOrigem->setFocus();
}

// A code field left for anywhere but Cancelar is looked up among the products of every branch.
bool TfoSubstComponentes::eventFilter(QObject* objeto, QEvent* evento)
{
    // Qt moves the focus before it delivers FocusOut, so asking whether Cancelar has it tells
    // where the user is going.
    if (evento->type() == QEvent::FocusOut && (objeto == EdOrigem || objeto == EdDestino) && !BtnCancelar->hasFocus())
        confere(static_cast<QLineEdit*>(objeto));
    return QWidget::eventFilter(objeto, evento);
}

void TfoSubstComponentes::confere(QLineEdit* campo)
{
    std::optional<QString> nome;
    try {
        // If the query throws, nome stays without a value, so after the error message the field
        // counts as not registered and its label goes blank.
        nome = nomeProdutoCadastrado(*Sessao::global().conexao(), campo->text().toInt());
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
    (campo == EdOrigem ? origemCadastrada_ : destinoCadastrado_) = nome.has_value();
    (campo == EdOrigem ? LbNomeOrigem : LbNomeDestino)->setText(nome.value_or(QString()));
}

void TfoSubstComponentes::ok()
{
    const int origem = EdOrigem->text().toInt();
    const int destino = EdDestino->text().toInt();
    // An empty reason means the swap may go on. Code 0 stands for a field not filled in; with both
    // at 0 the focus goes to EdOrigem.
    const QString motivo = motivoNaoSubstitui(origem, destino, origemCadastrada_, destinoCadastrado_);
    if (!motivo.isEmpty()) {
        dialogos().mostra(motivo);
        if (origem == 0)
            EdOrigem->setFocus();
        else if (destino == 0)
            EdDestino->setFocus();
        return;
    }
    if (!dialogos().confirma(QStringLiteral("Confirma a substituição dos componentes?")))
        return;
    try {
        // A failure returns before limpa, so both codes stay in the fields for another try.
        substituiComponente(*Sessao::global().conexao(), origem, destino);
    } catch (const ErroBanco& e) {
        dialogos().erro(QStringLiteral("Nada foi substituído: ") + e.mensagem());
        return;
    }
    limpa();
}

}  // namespace zenta

/*
 * A dialog over one customer's addresses, with a list page and an entry page of which one tab
 * shows at a time. incluir and alterar put TEmails in edit and switch to the entry page; gravar
 * and cancelar switch back. The text editors are bound to the row, but the kind is not: the row
 * holds the position in cbTipo as text, and the code carries it both ways. The registry's current
 * row is the master throughout, so it should stay put while the dialog is open.
 */
#include "customers/janelas/TFoCadEmailsClifor.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "customers/ComplementosCliente.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

TFoCadEmailsClifor::TFoCadEmailsClifor(Tabela* clifor, QWidget* pai) : QDialog(pai), clifor_(clifor)
{
    setObjectName(QStringLiteral("TFoCadEmailsClifor"));
    setWindowTitle(QStringLiteral("Cadastro de Emails de Clientes e Fornecedores :"));
    setFixedSize(801, 348);

    TEmails = new Tabela(QStringLiteral("NFE_EMAIL_CLIENTES"), this);
    TEmails->setObjectName(QStringLiteral("TEmails"));
    // The key's leading fields follow the registry's row: only this customer's addresses.
    TEmails->defineMestre(clifor, QStringLiteral("Filial;Cod_Clifor"));

    paginas = new QTabWidget(this);
    tsConsulta = new QWidget;
    tsCadastro = new QWidget;
    paginas->addTab(tsConsulta, QStringLiteral("Consulta"));
    paginas->addTab(tsCadastro, QStringLiteral("Cadastro"));

    grdEmails = new GradeDados(tsConsulta);
    grdEmails->setObjectName(QStringLiteral("grdEmails"));
    grdEmails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEmails->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEmails->defineConjunto(TEmails);
    grdEmails->defineColunas({{QStringLiteral("Filial"), QStringLiteral("Filial"), 25, true, {}},
                              {QStringLiteral("Cliente"), QStringLiteral("Cliente"), 60, true, {}},
                              {QStringLiteral("Ordem"), QStringLiteral("Ordem"), 38, true, {}},
                              {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 0, true, {}},
                              {QStringLiteral("Nome"), QStringLiteral("Nome"), 240, true, {}},
                              {QStringLiteral("Email"), QStringLiteral("Email"), 291, true, {}},
                              {QStringLiteral("Dt_manutencao"), QStringLiteral("Data Manutenção"), 0, true, {}}});
    grdEmails->aplicaLarguras();
    grdEmails->enterAvancaColuna = true;
    btIncluir = botao(tsConsulta, QStringLiteral("Incluir"), "btIncluir");
    btAlterar = botao(tsConsulta, QStringLiteral("Alterar"), "btAlterar");
    btExcluir = botao(tsConsulta, QStringLiteral("Excluir"), "btExcluir");
    btFechar = botao(tsConsulta, QStringLiteral("Fechar"), "btFechar");
    auto* botoesConsulta = new QHBoxLayout;
    botoesConsulta->addStretch(1);
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btFechar})
        botoesConsulta->addWidget(b);
    auto* consulta = new QVBoxLayout(tsConsulta);
    consulta->addWidget(grdEmails, 1);
    consulta->addLayout(botoesConsulta);

    const auto editor = [this](const char* nome, const char* campo) {
        auto* e = new EditDados(tsCadastro);
        e->setObjectName(QLatin1String(nome));
        e->defineCampo(TEmails, QLatin1String(campo));
        return e;
    };
    edCliente = editor("edCliente", "Cliente");
    edOrdem = editor("edOrdem", "Ordem");
    edDtManutencao = editor("edDtManutencao", "Dt_manutencao");
    edNome = editor("edNome", "Nome");
    edEmail = editor("edEmail", "Email");
    cbTipo = new QComboBox(tsCadastro);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems(clientes::TiposEmail);
    // Adding items to an empty QComboBox selects the first one; without this, gravar would store
    // kind 0 although nobody chose it.
    cbTipo->setCurrentIndex(-1);
    edCliente->setEnabled(false);
    edDtManutencao->setEnabled(false);
    btGravar = botao(tsCadastro, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(tsCadastro, QStringLiteral("Cancelar"), "btCancelar");
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Cliente"), edCliente);
    campos->addRow(QStringLiteral("Ordem"), edOrdem);
    campos->addRow(QStringLiteral("Tipo"), cbTipo);
    campos->addRow(QStringLiteral("Dt Manutecao"), edDtManutencao);
    campos->addRow(QStringLiteral("Nome"), edNome);
    campos->addRow(QStringLiteral("Email"), edEmail);
    auto* botoesCadastro = new QHBoxLayout;
    botoesCadastro->addStretch(1);
    botoesCadastro->addWidget(btGravar);
    botoesCadastro->addWidget(btCancelar);
    auto* cadastro = new QVBoxLayout(tsCadastro);
    cadastro->addLayout(campos);
    cadastro->addStretch(1);
    cadastro->addLayout(botoesCadastro);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paginas);

    // Enter is meant to move between fields. An auto-default button in a QDialog would take the
    // key as a click.
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btFechar, btGravar, btCancelar})
        b->setAutoDefault(false);
    connect(btIncluir, &QPushButton::clicked, this, &TFoCadEmailsClifor::incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TFoCadEmailsClifor::alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TFoCadEmailsClifor::excluir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGravar, &QPushButton::clicked, this, &TFoCadEmailsClifor::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TFoCadEmailsClifor::cancelar);
    // The kind shown follows the row; the one chosen goes into it.
    connect(TEmails, &ConjuntoDados::registroMudou, this, [this] {
        // During an edit the box holds the user's choice, which a signal from the row must not
        // overwrite.
        if (TEmails->editando())
            return;
        // The field holds a position: "2" selects the third kind, and an empty field or an empty
        // table selects none.
        const QString tipo = TEmails->ativo() && !TEmails->vazio() ? TEmails->campo(QStringLiteral("Tipo")).comoTexto() : QString();
        cbTipo->setCurrentIndex(tipo.isEmpty() ? -1 : tipo.toInt());
    });
    connect(cbTipo, &QComboBox::activated, this, [this](int i) {
        // activated comes only from the user's choice, not from setCurrentIndex, so showing a
        // row's kind never writes it back.
        if (TEmails->editando())
            TEmails->campo(QStringLiteral("Tipo")) = QString::number(i);
    });

    new NavegacaoEnter(this);
    // Opened after the connections are made, so that a row change signalled by the opening already
    // reaches cbTipo.
    TEmails->abre();
    habilitaEdicao(false);
    mostraPagina(tsConsulta);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// Closing the dialog in the middle of an edit does not pass through cancelar, so the pending row
// is dropped here. TEmails is a child object and still exists at this point.
TFoCadEmailsClifor::~TFoCadEmailsClifor()
{
    if (TEmails->editando())
        TEmails->cancela();
}

// Hiding the other tab, and not just selecting this one, keeps the user from leaving the entry
// page except by Gravar, Cancelar or closing the dialog.
void TFoCadEmailsClifor::mostraPagina(QWidget* pagina)
{
    paginas->setTabVisible(0, pagina == tsConsulta);
    paginas->setTabVisible(1, pagina == tsCadastro);
    paginas->setCurrentWidget(pagina);
}

void TFoCadEmailsClifor::habilitaEdicao(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edOrdem, cbTipo, edNome, edEmail})
        w->setEnabled(sim);
}

void TFoCadEmailsClifor::incluir()
{
    const int filial = clifor_->campo(QStringLiteral("Filial")).comoInteiro();
    const qint64 cliente = clifor_->campo(QStringLiteral("Cod_Clifor")).comoInteiroLongo();
    // The helper gives the next number, so one less is the highest in use: with a next number of
    // 4, maiorOrdem_ becomes 3 and the new row gets 4.
    maiorOrdem_ = clientes::proximaOrdemEmail(TEmails->conexao(), filial, cliente) - 1;
    mostraPagina(tsCadastro);
    habilitaEdicao(true);
    TEmails->insere();
    // The key is copied from the master row, which places the new address among those of this
    // customer.
    TEmails->campo(QStringLiteral("Filial")) = filial;
    TEmails->campo(QStringLiteral("Cliente")) = QVariant(cliente);
    TEmails->campo(QStringLiteral("Ordem")) = maiorOrdem_ + 1;
    cbTipo->setCurrentIndex(-1);
    cbTipo->setFocus();
}

void TFoCadEmailsClifor::alterar()
{
    // EditaRegistro stands last so that it is tried only on an existing row; when it fails, the
    // list page stays as it is.
    if (!TEmails->ativo() || TEmails->vazio() || !EditaRegistro(*TEmails))
        return;
    mostraPagina(tsCadastro);
    habilitaEdicao(true);
    edOrdem->setFocus();
}

void TFoCadEmailsClifor::excluir()
{
    if (!TEmails->ativo() || TEmails->vazio() || !dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        return;
    TEmails->exclui();
}

void TFoCadEmailsClifor::gravar()
{
    if (!TEmails->editando())
        return;
    // Taken from the box once more at save time, because a selection made by code does not raise
    // activated. No selection clears the field instead of storing "-1".
    if (cbTipo->currentIndex() >= 0)
        TEmails->campo(QStringLiteral("Tipo")) = QString::number(cbTipo->currentIndex());
    else
        TEmails->campo(QStringLiteral("Tipo")).limpa();
    const clientes::GravacaoEmail r = clientes::gravaEmail(*TEmails);
    // These two results leave the entry page open, so the user can choose a kind or correct the
    // data; any other result returns to the list.
    if (r == clientes::GravacaoEmail::SemTipo || r == clientes::GravacaoEmail::Recusada)
        return;
    habilitaEdicao(false);
    mostraPagina(tsConsulta);
}

void TFoCadEmailsClifor::cancelar()
{
    if (TEmails->editando())
        TEmails->cancela();
    habilitaEdicao(false);
    mostraPagina(tsConsulta);
}

}  // namespace zenta

/*
 * Asks a configured web service about one CNPJ, shows the answer, and lets the caller copy the
 * result into its own editors through a callback. The first showing of the window sends the
 * request through acessar; respostaChegou takes the reply, puts its text into mmDados, and
 * preencher turns that text into the labelled boxes. The member resposta_ is set just while a
 * request is pending, and whoever takes it out must also release the reply. The two free functions
 * at the end open this window modally and open a state's registry page in the browser.
 */
#include "customers/janelas/TfoConsultaCnpj.h"

#include "core/Dialogos.h"
#include "data/Sessao.h"
#include "toolkit/AbreEndereco.h"
#include "toolkit/BotaoNomeado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace zenta {

// The addresses are read once per window, so a change to the installation's configuration is not
// seen by a window that is already open.
TfoConsultaCnpj::TfoConsultaCnpj(const QString& cnpj, bool mostraMarcar, Marcar marcar, QWidget* pai)
    : QDialog(pai), enderecos_(clientes::leEnderecosConsulta(Sessao::global().diretorioInstalacao())),
      marcar_(std::move(marcar)), rede_(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("TfoConsultaCnpj"));
    setWindowTitle(QStringLiteral("foConsultaCnpj"));
    resize(792, 700);

    edCnpj = new QLineEdit(cnpj, this);
    edCnpj->setObjectName(QStringLiteral("edCnpj"));
    btAcessar = botao(this, QStringLiteral("Acessar"), "btAcessar");
    btPreencher = botao(this, QStringLiteral("Preencher"), "btPreencher");
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cnpj"), this));
    topo->addWidget(edCnpj);
    topo->addWidget(btAcessar);
    topo->addWidget(btPreencher);
    topo->addStretch(1);

    paginas = new QTabWidget(this);
    auto* receita = new QWidget;
    lbSituacao = new QLabel(receita);
    lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
    lbSituacao->setWordWrap(true);
    lbCarregando = new QLabel(QStringLiteral("Carregando ..."), receita);
    lbCarregando->setObjectName(QStringLiteral("lbCarregando"));
    lbCarregando->hide();
    btAbrirNavegador = botao(receita, QStringLiteral("Abrir no navegador"), "btAbrirNavegador");
    btAbrirNavegador->setEnabled(!enderecos_.cnpjPagina.isEmpty());
    auto* lr = new QVBoxLayout(receita);
    lr->addWidget(lbCarregando);
    lr->addWidget(lbSituacao);
    lr->addWidget(btAbrirNavegador, 0, Qt::AlignLeft);
    lr->addStretch(1);
    mmCodigoFonte = new QPlainTextEdit;
    mmCodigoFonte->setObjectName(QStringLiteral("mmCodigoFonte"));
    mmCodigoFonte->setReadOnly(true);
    mmCodigoFonte->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Editable: a proof page copied from a browser can be pasted here and read with "Preencher".
    mmDados = new QPlainTextEdit;
    mmDados->setObjectName(QStringLiteral("mmDados"));
    mmDados->setLineWrapMode(QPlainTextEdit::NoWrap);
    paginas->addTab(receita, QStringLiteral("Receita Federal"));
    paginas->addTab(mmCodigoFonte, QStringLiteral("Código Fonte"));
    paginas->addTab(mmDados, QStringLiteral("Dados"));

    auto* painel = new QGroupBox(this);
    auto* grade = new QGridLayout(painel);
    auto* situacao = new QGroupBox(QStringLiteral("Situação Cadastral"), painel);
    auto* gs = new QGridLayout(situacao);
    const QList<clientes::CampoComprovante>& lista = clientes::camposComprovante();
    for (int i = 0; i < lista.size(); ++i) {
        auto* e = new QLineEdit;
        e->setReadOnly(true);
        e->setToolTip(QString::fromUtf8(lista.at(i).dica));
        e->setObjectName(QStringLiteral("edCampo%1").arg(i));
        campos << e;
        auto* rotulo = new QLabel(QString::fromUtf8(lista.at(i).rotulo));
        // Boxes before Situacao keep their own index as row; from Situacao on, rows restart at 0
        // in the inner group. If Situacao had index 9, field 10 would land on row 1 of that group.
        if (i < clientes::indice(clientes::Item::Situacao)) {
            grade->addWidget(rotulo, i, 0);
            grade->addWidget(e, i, 1);
        } else {
            const int linha = i - clientes::indice(clientes::Item::Situacao);
            gs->addWidget(rotulo, linha, 0);
            gs->addWidget(e, linha, 1);
        }
    }
    grade->addWidget(situacao, 0, 2, int(lista.size()), 1);
    btMarcar = botao(this, QStringLiteral("Marcar no Cliente"), "btMarcar");
    btMarcar->setVisible(mostraMarcar);
    btMarcar->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(paginas, 1);
    layout->addWidget(painel);
    layout->addWidget(btMarcar, 0, Qt::AlignRight);

    // Push buttons in a QDialog are auto-default, so without this Enter in the CNPJ box would
    // press one of them.
    for (QPushButton* b : {btAcessar, btPreencher, btAbrirNavegador, btMarcar})
        b->setAutoDefault(false);
    connect(btAcessar, &QPushButton::clicked, this, &TfoConsultaCnpj::acessar);
    connect(btPreencher, &QPushButton::clicked, this, &TfoConsultaCnpj::preencher);
    connect(btAbrirNavegador, &QPushButton::clicked, this, [this] { abreEndereco(QUrl(enderecos_.cnpjPagina)); });
    connect(btMarcar, &QPushButton::clicked, this, [this] {
        QStringList valores;
        for (QLineEdit* e : std::as_const(campos))
            valores << e->text();
        // An empty std::function throws when called, so a caller that passes no callback must be
        // caught here.
        if (marcar_)
            marcar_(clientes::marcaNoCliente(valores));
    });
    // Moving sets the top left corner, hence half the window is subtracted from the centre of the
    // screen. With the centre at (960, 540), a window of 792 by 700 goes to about (565, 191).
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// A reply still running must lose its connection before the members it would write to are gone.
TfoConsultaCnpj::~TfoConsultaCnpj()
{
    cancelaPedido();
}

void TfoConsultaCnpj::cancelaPedido()
{
    // An abandoned request is not an answer: its end must not be reported.
    if (QNetworkReply* r = std::exchange(resposta_, nullptr)) {
        // The order matters: abort() makes the reply emit finished(), which would call
        // respostaChegou if the connection were still there.
        disconnect(r, nullptr, this, nullptr);
        r->abort();
        r->deleteLater();
    }
    lbCarregando->hide();
}

void TfoConsultaCnpj::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The flag is used up by the first showing, so hiding and showing the window again does not
    // repeat the request.
    if (std::exchange(primeiraVez_, false))
        acessar();
}

void TfoConsultaCnpj::mostraFalha(const QString& mensagem)
{
    lbSituacao->setText(mensagem);
    std::fprintf(stderr, "%s\n", mensagem.toUtf8().constData());
}

// Cancels any pending request first, so at most one is alive and a late answer cannot fill boxes
// that belong to a newer CNPJ. A CNPJ refused by pedidoCnpj leaves the window empty with the
// reason in lbSituacao, and nothing is sent.
void TfoConsultaCnpj::acessar()
{
    cancelaPedido();
    // Nothing of the previous firm stays on screen.
    btMarcar->setEnabled(false);
    for (QLineEdit* e : std::as_const(campos))
        e->clear();
    mmDados->clear();
    mmCodigoFonte->clear();
    const clientes::PedidoCnpj p = clientes::pedidoCnpj(enderecos_, edCnpj->text());
    if (!p.erro.isEmpty()) {
        mostraFalha(p.erro);
        return;
    }
    url_ = p.url;
    // Kept apart from edCnpj because the user can edit that box while the request runs; the answer
    // is read against what was asked.
    pedido_ = clientes::ApenasDigitos(edCnpj->text());
    lbSituacao->clear();
    lbCarregando->show();
    resposta_ = clientes::enviaConsultaCnpj(*rede_, p, enderecos_.tempoLimite);
    connect(resposta_, &QNetworkReply::finished, this, &TfoConsultaCnpj::respostaChegou);
}

void TfoConsultaCnpj::respostaChegou()
{
    // Emptying the member first makes carregando() false from here on and leaves cancelaPedido
    // nothing to abort.
    QNetworkReply* r = std::exchange(resposta_, nullptr);
    if (!r)
        return;
    // The reply is the sender of the signal being handled, so it may not be deleted on the spot.
    // It stays readable until control returns to the event loop, which respostaCnpj below relies
    // on.
    r->deleteLater();
    lbCarregando->hide();
    const clientes::RespostaCnpj resposta = clientes::respostaCnpj(*r, url_, pedido_, enderecos_.tempoLimite);
    // The raw body is shown before the result is checked, so that a failed answer can still be
    // looked at.
    mmCodigoFonte->setPlainText(QString::fromUtf8(resposta.corpo));
    if (!resposta.ok) {
        mostraFalha(resposta.mensagem);
        return;
    }
    lbSituacao->setText(QStringLiteral("Consulta concluída: %1").arg(url_.host()));
    mmDados->setPlainText(resposta.texto);
    // Reads mmDados, so the text has to be in place before this call.
    preencher();
}

void TfoConsultaCnpj::preencher()
{
    const QStringList valores = clientes::preencheCampos(mmDados->toPlainText());
    // value(i) gives an empty string past the end of the list, so a text with fewer values clears
    // the remaining boxes instead of leaving old contents.
    for (int i = 0; i < campos.size(); ++i)
        campos.at(i)->setText(valores.value(i));
    // Only data of the CNPJ asked may reach the registry.
    const QString lido = clientes::ApenasDigitos(valores.value(clientes::indice(clientes::Item::Cnpj)));
    // Without the test for empty, a text with no CNPJ and an empty CNPJ box would count as a
    // match.
    btMarcar->setEnabled(!lido.isEmpty() && lido == clientes::ApenasDigitos(edCnpj->text()));
}

void ConsultaCnpjReceita(const QString& cnpj, bool mostraMarcar, const TfoConsultaCnpj::Marcar& marcar, QWidget* pai)
{
    // The length is that of the text as passed, so a CNPJ with its punctuation, 18 characters
    // long, opens nothing either.
    if (cnpj.size() != 14)
        return;
    TfoConsultaCnpj janela(cnpj, mostraMarcar, marcar, pai);
    dialogos().modal(janela);
}

void AbreConsultaSintegra(const QString& uf)
{
    if (!clientes::UnidadesFederacao.contains(uf))
        return;
    // No result here means a valid state without a configured address, which is reported, unlike
    // an unknown state, which is ignored above.
    const auto url = clientes::enderecoSintegra(clientes::leEnderecosConsulta(Sessao::global().diretorioInstalacao()), uf);
    if (!url) {
        const QString mensagem = QStringLiteral("Endereço da consulta do Sintegra não configurado para a UF: ") + uf;
        std::fprintf(stderr, "%s\n", mensagem.toUtf8().constData());
        dialogos().aviso(mensagem);
        return;
    }
    abreEndereco(*url);
}

}  // namespace zenta

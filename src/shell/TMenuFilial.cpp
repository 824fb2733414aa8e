/*
 * Lets the user pick a branch and passes it on to the production menu. Each non-spontaneous show
 * opens the branch tables and fills the list once; OK positions TFilial on the chosen name, fills
 * the context from that row, hides this window and shows TMenuPcp. When that menu closes it shows
 * this window again, with the choice locked. Closing asks for confirmation, closes the other
 * windows and then the tables, and the destructor hands control back to the company window.
 */
#include "shell/TMenuFilial.h"

#include "data/TDMFilial.h"
#include "data/Tabela.h"
#include "shell/CatalogoJanelas.h"
#include "core/Dialogos.h"
#include "services/EscolhaFilial.h"
#include "shell/JanelasShell.h"
#include "shell/ModulosDados.h"
#include "shell/TMenuPcp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace zenta {

TMenuFilial::TMenuFilial(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("TMenuFilial"));
    setWindowTitle(QStringLiteral("Menu Empresa"));
    // Closing deletes the object, and the destructor is what tells the company window to go on.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 82);

    auto* rotulo = new QLabel(QStringLiteral("Filial"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    rotulo->setBuddy(ComboBox1);
    BotaoOK = new QPushButton(QStringLiteral("OK"), this);
    BotaoOK->setObjectName(QStringLiteral("BotaoOK"));
    BotaoOK->setDefault(true);
    BotaoSair = new QPushButton(QStringLiteral("Sair"), this);
    BotaoSair->setObjectName(QStringLiteral("BotaoSair"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(ComboBox1, 1);
    layout->addWidget(BotaoOK);
    layout->addWidget(BotaoSair);

    connect(BotaoOK, &QPushButton::clicked, this, &TMenuFilial::BotaoOKClick);
    connect(BotaoSair, &QPushButton::clicked, this, &QWidget::close);
}

// The call is queued, so it runs from the event loop after this object is fully destroyed. It goes
// by name, so menuFilialEncerrado must stay known to the meta-object system.
TMenuFilial::~TMenuFilial()
{
    // The company window decides what comes next, once this one is gone.
    if (QWidget* empresa = catalogoJanelas::existente(QStringLiteral("TfoMenuEmpresa")))
        QMetaObject::invokeMethod(empresa, "menuFilialEncerrado", Qt::QueuedConnection);
}

TMenuPcp* TMenuFilial::menuPcp() const
{
    return menuPcp_;
}

void TMenuFilial::exibeModal()
{
    // Modality with show() blocks input to the other windows but returns at once, unlike exec();
    // callers carry on while the menu is open.
    setWindowModality(Qt::ApplicationModal);
    // The offset is half the window size: at 640 x 82 on a free area of 1920 x 1080 from the
    // origin, (959, 539) - (319, 40) puts the corner at (640, 499).
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TMenuFilial::keyPressEvent(QKeyEvent* evento)
{
    // "OK" is the default button: Enter confirms unless another button has the focus.
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // A plain QWidget has no default-button handling of its own, unlike QDialog, so Enter has to
    // be turned into a click here.
    if (enter && BotaoOK->isEnabled() && !qobject_cast<QPushButton*>(focusWidget())) {
        BotaoOK->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TMenuFilial::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TMenuFilial::FormShow()
{
    TDMFilial& dm = modulo<TDMFilial>();
    for (Tabela* t : {dm.TFilial, dm.TEscriCfg, dm.TEstoqCfg, dm.TCreCfg, dm.TAcesso, dm.TLimitCod})
        if (!t->ativo())
            t->abre();
    // TLimitCod is left closed on return; the other five tables stay open until closeEvent.
    dm.TLimitCod->fecha();
    // Shown again after the main menu closed: the branch stays as chosen.
    if (ComboBox1->currentIndex() >= 0)
        return;
    ComboBox1->clear();
    for (dm.TFilial->primeiro(); !dm.TFilial->fim(); dm.TFilial->proximo())
        ComboBox1->addItem(dm.TFilial->campo(QStringLiteral("NOME")).comoTexto());
    // With no branches the index stays at -1, and BotaoOKClick returns without doing anything.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
}

void TMenuFilial::BotaoOKClick()
{
    // The lookup ignores case and, on success, leaves TFilial on the chosen row, which
    // preencheContextoFilial then reads; a failed lookup leaves the context and this window as
    // they were.
    Tabela& filial = *modulo<TDMFilial>().TFilial;
    if (ComboBox1->currentIndex() < 0
        || !filial.localiza(QStringLiteral("NOME"), {ComboBox1->currentText()}, /*semCaixa=*/true))
        return;
    // Nothing enables the list again, so the branch is fixed until this window is destroyed.
    ComboBox1->setEnabled(false);
    preencheContextoFilial(filial);
    hide();
    // Registration comes before the catalogue is asked for TMenuPcp. The QPointer turns null when
    // an earlier menu is deleted, so a new one is obtained just then.
    registraJanelasShell();
    if (!menuPcp_)
        menuPcp_ = qobject_cast<TMenuPcp*>(catalogoJanelas::obtem(QStringLiteral("TMenuPcp")));
    // Left and top place the frame, as the window system shows it.
    menuPcp_->resize(800, 55);
    menuPcp_->move(0, 0);
    menuPcp_->show();
    menuPcp_->raise();
    menuPcp_->activateWindow();
}

void TMenuFilial::closeEvent(QCloseEvent* evento)
{
    if (!dialogos().confirma(QStringLiteral("Deseja encerrar do programa?"))) {
        evento->ignore();
        return;
    }
    // Windows are closed before the tables. This one is spared because it is already closing, and
    // the company window because it takes over afterwards.
    fechaJanelasExceto({this, catalogoJanelas::existente(QStringLiteral("TfoMenuEmpresa"))});
    TDMFilial& dm = modulo<TDMFilial>();
    for (Tabela* t : {dm.TAcesso, dm.TCreCfg, dm.TEscriCfg, dm.TLimitCod, dm.TEstoqCfg, dm.TFilial})
        t->fecha();
    evento->accept();
}

}  // namespace zenta

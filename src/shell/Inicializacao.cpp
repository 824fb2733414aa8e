/*
 * Runs the program from the single-instance check to the end of the event loop. executa shows the
 * splash, then criaObjetos walks the ordered list of factories, publishing each object as a module
 * and choosing the main window among them. From then on the main window's close event or
 * destruction leads to encerra, which quits the loop. Objects are held through QPointer, so one
 * that deletes itself simply disappears from the lists.
 */
#include "shell/Inicializacao.h"

#include "data/TDMAS.h"
#include "data/TDMClifor.h"
#include "data/TDMFilial.h"
#include "data/TDMFormula.h"
#include "data/TDMMovEst.h"
#include "data/TDMMovPed.h"

#include "data/Sessao.h"
#include "shell/CatalogoJanelas.h"
#include "core/Contexto.h"
#include "shell/InstanciaUnica.h"
#include "shell/JanelaInicial.h"
#include "shell/JanelasShell.h"
#include "shell/ModulosDados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QWidget>

#include <memory>

namespace zenta {

namespace {

// Also names the single-instance socket, so two copies built with different titles would not
// notice each other.
const QString TituloPrograma = QStringLiteral("ZENTA32");

// The shell's windows come from the window catalogue, so later requests find the same instance.
Inicializacao::Fabrica janela(const char* classe)
{
    // The catalogue is searched when the factory runs, not when the list is built; the name is
    // copied into a QString for that later call.
    return [nome = QString::fromLatin1(classe)]() -> QObject* { return catalogoJanelas::obtem(nome); };
}

}  // namespace

// Order matters: an object is published as a module right after its creation, so a later window
// asking for modulo<TDMFilial>() finds the one made here instead of creating another.
// TfoMenuEmpresa is the first window entry, which makes it the first candidate for main window.
QList<Inicializacao::Item> Inicializacao::listaCriacao()
{
    registraJanelasShell();
    // Windows of the subsystems are registered by the program before this list is read; a class
    // not registered (a test without that subsystem) creates nothing.
    return {
        {QStringLiteral("TDMFilial"), [] () -> QObject* { return new TDMFilial; }},
        {QStringLiteral("TDMClifor"), [] () -> QObject* { return new TDMClifor; }},
        {QStringLiteral("TDMFormula"), [] () -> QObject* { return new TDMFormula; }},
        {QStringLiteral("TfoMenuEmpresa"), janela("TfoMenuEmpresa")},
        {QStringLiteral("TMenuFilial"), janela("TMenuFilial")},
        {QStringLiteral("TMenuPcp"), janela("TMenuPcp")},
        {QStringLiteral("TLimiteCodigo"), janela("TLimiteCodigo")},
        {QStringLiteral("TFoCadProduto"), janela("TFoCadProduto")},
        {QStringLiteral("TfoCadFatores"), janela("TfoCadFatores")},
        {QStringLiteral("TfoConsCusto"), janela("TfoConsCusto")},
        {QStringLiteral("TFoCadastroMoedas"), janela("TFoCadastroMoedas")},
        {QStringLiteral("TFoCadastroValores"), janela("TFoCadastroValores")},
        {QStringLiteral("TfoCadResptec"), janela("TfoCadResptec")},
        {QStringLiteral("TfoCadEmbalagem"), janela("TfoCadEmbalagem")},
        {QStringLiteral("TFormSenha"), janela("TFormSenha")},
        {QStringLiteral("TfoConsFormula"), janela("TfoConsFormula")},
        {QStringLiteral("TfoBaixaEstoqueMatPrima"), janela("TfoBaixaEstoqueMatPrima")},
        {QStringLiteral("TFoCadMatizador"), janela("TFoCadMatizador")},
        {QStringLiteral("TfoMovOrdemServico"), janela("TfoMovOrdemServico")},
        {QStringLiteral("TfoRelAmostraparacias"), janela("TfoRelAmostraparacias")},
        {QStringLiteral("TfoParametrizacao"), janela("TfoParametrizacao")},
        {QStringLiteral("TfoSubstComponentes"), janela("TfoSubstComponentes")},
        {QStringLiteral("TDMMovEst"), [] () -> QObject* { return new TDMMovEst; }},
        {QStringLiteral("TDMMovPed"), [] () -> QObject* { return new TDMMovPed; }},
        {QStringLiteral("TDMAS"), [] () -> QObject* { return new TDMAS; }},
        {QStringLiteral("TfoAtuCustoMedio"), janela("TfoAtuCustoMedio")},
        {QStringLiteral("TfoCadFormula"), janela("TfoCadFormula")},
        {QStringLiteral("TfoPesquisaCliFor"), janela("TfoPesquisaCliFor")},
        {QStringLiteral("TfoCorrigeCustoFormula"), janela("TfoCorrigeCustoFormula")},
        {QStringLiteral("TfoPesqAvancadaClifor"), janela("TfoPesqAvancadaClifor")},
        {QStringLiteral("TfoPesqAvancadaProdutos"), janela("TfoPesqAvancadaProdutos")},
        {QStringLiteral("TfoSenhaEmpresa"), janela("TfoSenhaEmpresa")},
    };
}

Inicializacao::Inicializacao(QList<Item> lista, QObject* pai)
    : QObject(pai), lista_(std::move(lista))
{
}

// The filter and the destroyed connection go first; otherwise deleting the main window below would
// run encerra and emit fimPrograma from a half-finished destructor. Deletion runs backwards so
// that windows go before the modules created ahead of them, and entries already destroyed are
// null, which delete ignores.
Inicializacao::~Inicializacao()
{
    if (principal_) {
        principal_->removeEventFilter(this);
        disconnect(principal_, nullptr, this, nullptr);
    }
    for (auto it = criados_.rbegin(); it != criados_.rend(); ++it)
        delete it->second.data();
}

void Inicializacao::criaObjetos()
{
    for (const Item& item : lista_) {
        QObject* objeto = item.fabrica();
        if (!objeto)
            continue;
        // Published before the next factory runs, because that one may already look for this
        // module.
        registraModulo(objeto);
        criados_.append({item.nome, QPointer<QObject>(objeto)});
        auto* janela = qobject_cast<QWidget*>(objeto);
        // Data modules fail the cast and child widgets fail isWindow(), so neither can become the
        // main window. Once one is chosen, later windows leave it unchanged.
        if (!principal_ && janela && janela->isWindow()) {
            principal_ = janela;
            principal_->installEventFilter(this);
            connect(principal_, &QObject::destroyed, this, &Inicializacao::encerra);
        }
    }
}

QWidget* Inicializacao::janelaPrincipal() const
{
    return principal_;
}

QList<QObject*> Inicializacao::objetos() const
{
    QList<QObject*> vivos;
    for (const auto& [nome, objeto] : criados_)
        if (objeto)
            vivos.append(objeto);
    return vivos;
}

QStringList Inicializacao::nomesCriados() const
{
    QStringList nomes;
    for (const auto& [nome, objeto] : criados_)
        if (objeto)
            nomes.append(nome);
    return nomes;
}

// The first entry with the name decides: if its object has been destroyed the result is nullptr,
// just as for an unknown name.
QObject* Inicializacao::objeto(const QString& nome) const
{
    for (const auto& [n, objeto] : criados_)
        if (n == nome)
            return objeto;
    return nullptr;
}

// Only observes: the base filter returns false, so the close event still reaches the window. A
// check made right here would still find the window visible, hence the queued call.
bool Inicializacao::eventFilter(QObject* alvo, QEvent* evento)
{
    // The window may still refuse to close; decide once its own handler has run.
    if (alvo == principal_ && evento->type() == QEvent::Close)
        QMetaObject::invokeMethod(this, &Inicializacao::verificaFimPrograma, Qt::QueuedConnection);
    return QObject::eventFilter(alvo, evento);
}

// Scheduled by a close event only, so a main window that calls hide() on itself does not end the
// program, while one that hides in answer to a close does.
void Inicializacao::verificaFimPrograma()
{
    if (!principal_ || !principal_->isVisible())
        encerra();
}

// Reached both from the close check and from the window's destruction, so a main window that
// deletes itself on close may emit fimPrograma twice; receivers must tolerate a repeat.
void Inicializacao::encerra()
{
    emit fimPrograma();
    QCoreApplication::quit();
}

void Inicializacao::trazAFrente()
{
    QWidget* janela = QApplication::activeWindow();
    if (!janela && principal_ && principal_->isVisible())
        janela = principal_;
    // Last resort, for when no window is active and the main one is hidden, as when another window
    // has taken its place. The splash is passed over because it is about to disappear.
    if (!janela) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<JanelaInicial*>(w)) {
                janela = w;
                break;
            }
    }
    if (!janela)
        return;
    // raise() alone does not restore a minimized window.
    if (janela->isMinimized())
        janela->showNormal();
    janela->raise();
    janela->activateWindow();
    qCInfo(logInicio) << "trazida a frente:" << janela->windowTitle();
}

// The instance check comes before the splash and any object creation, so a second start shows
// nothing and returns 0 after passing on its request.
int Inicializacao::executa(QApplication& aplicacao)
{
    InstanciaUnica instancia(TituloPrograma);
    if (instancia.pedeAtivacaoDaCopiaAtiva())
        return 0;

    QGuiApplication::setApplicationDisplayName(QString());
    auto splash = std::make_unique<JanelaInicial>();
    splash->exibe();

    QCoreApplication::setApplicationName(TituloPrograma);
    QGuiApplication::setApplicationDisplayName(TituloPrograma);
    // Drops the program's own path: "zenta32 5 x" leaves "5" and "x".
    contexto().Argumentos = aplicacao.arguments().mid(1);
    // The command line belongs to the company choice, so the installation comes from the
    // environment only.
    if (const QString instalacao = qEnvironmentVariable("ZENTA32_INSTALACAO"); !instalacao.isEmpty())
        Sessao::global().defineDiretorioInstalacao(instalacao);

    // Other windows come and go (the company window hides itself); only the main one ends the run.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Inicializacao inicio;
    inicio.criaObjetos();
    connect(&instancia, &InstanciaUnica::ativacaoPedida, &inicio, &Inicializacao::trazAFrente);

    splash->hide();
    splash.reset();

    QWidget* principal = inicio.janelaPrincipal();
    // Without a main window nothing would call quit(), and closing the last window no longer does,
    // so entering the loop would leave a process that never ends.
    if (!principal) {
        qCCritical(logInicio) << "nenhuma janela criada";
        return 1;
    }
    principal->show();
    return aplicacao.exec();
}

}  // namespace zenta

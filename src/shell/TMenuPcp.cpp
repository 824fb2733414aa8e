/*
 * Builds the production menu bar and sends each entry to its window or action. Entries tied to a
 * window carry its class name as a property, which atualizaDisponiveis reads to enable or disable
 * them against the catalogue, once at construction and again whenever a menu is about to open.
 * Most of these entries show their window directly; products, stock write-off and cost update pass
 * through handlers that first prepare pages, ask for a password or ask for confirmation. Closing
 * the menu shows the branch window again if it still exists.
 */
#include "shell/TMenuPcp.h"

#include "data/Consulta.h"
#include "services/CustoLista6.h"
#include "shell/CatalogoJanelas.h"
#include "core/Dialogos.h"
#include "shell/SenhaAcesso.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace zenta {

namespace {
// The window class an entry shows, kept on the action; entries without one run their own code.
const char* const PropriedadeClasse = "classeJanela";
}  // namespace

// The window flags ask for a title and a minimise button but no close button, so the "Sair" entry
// is the way out that the window itself offers.
TMenuPcp::TMenuPcp(QWidget* pai)
    : QMainWindow(pai, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("TMenuPcp"));
    setWindowTitle(QStringLiteral("Planejamento e Controle da Produção"));
    setAttribute(Qt::WA_DeleteOnClose);

    Query1 = new Consulta(this);
    Query1->setObjectName(QStringLiteral("Query1"));

    QMenu* cadastros = novoMenu(QStringLiteral("Cadastros"));
    entradaJanela(cadastros, QStringLiteral("Clientes / Fornecedores"), QStringLiteral("TFoCadastroCliFor"));
    entradaJanela(cadastros, QStringLiteral("Embalagens"), QStringLiteral("TfoCadEmbalagem"));
    entradaJanela(cadastros, QStringLiteral("Fatores"), QStringLiteral("TfoCadFatores"));
    entradaJanela(cadastros, QStringLiteral("Formulas"), QStringLiteral("TfoCadFormula"));
    entradaJanela(cadastros, QStringLiteral("Moedas"), QStringLiteral("TFoCadastroMoedas"));
    QAction* produtos = cadastros->addAction(QStringLiteral("Produtos"));
    produtos->setObjectName(QStringLiteral("TFoCadProduto"));
    // This entry needs ProdutosClick instead of a plain show, so it is built by hand. The property
    // is still set, or atualizaDisponiveis would skip it and leave it enabled without a window
    // behind it.
    produtos->setProperty(PropriedadeClasse, QStringLiteral("TFoCadProduto"));
    connect(produtos, &QAction::triggered, this, &TMenuPcp::ProdutosClick);
    entradaJanela(cadastros, QStringLiteral("Responsável"), QStringLiteral("TfoCadResptec"));
    entradaJanela(cadastros, QStringLiteral("Valores"), QStringLiteral("TFoCadastroValores"));
    entradaJanela(cadastros, QStringLiteral("Matizadores"), QStringLiteral("TFoCadMatizador"));
    entradaJanela(cadastros, QStringLiteral("Parametrização"), QStringLiteral("TfoParametrizacao"));
    cadastros->addSeparator();
    QAction* sair = cadastros->addAction(QStringLiteral("Sair"));
    sair->setObjectName(QStringLiteral("Sair1"));
    connect(sair, &QAction::triggered, this, &QWidget::close);

    QMenu* movimento = novoMenu(QStringLiteral("Movimento"));
    entradaJanela(movimento, QStringLiteral("Ordem de Serviço"), QStringLiteral("TfoMovOrdemServico"));

    QMenu* consulta = novoMenu(QStringLiteral("Consulta"));
    entradaJanela(consulta, QStringLiteral("Custos"), QStringLiteral("TfoConsCusto"));
    entradaJanela(consulta, QStringLiteral("Formulas"), QStringLiteral("TfoConsFormula"));

    QMenu* relatorios = novoMenu(QStringLiteral("Relatorios"));
    entradaJanela(relatorios, QStringLiteral("Amostras para cias"), QStringLiteral("TfoRelAmostraparacias"));
    entradaJanela(relatorios, QStringLiteral("Formulas"), QStringLiteral("TfoRelFormula"));
    entradaJanela(relatorios, QStringLiteral("Rótulos de Amostra"), QStringLiteral("TfoRelRotuloFormula"));
    entradaJanela(relatorios, QStringLiteral("Etiquetas"), QStringLiteral("TfoRelEtiquetas"));
    entradaJanela(relatorios, QStringLiteral("Ficha de Segurança"), QStringLiteral("TfoFichaSeguranca"));

    QMenu* utilitarios = novoMenu(QStringLiteral("Utilitarios"));
    QAction* custo = utilitarios->addAction(QStringLiteral("Grava Custo na Lista 6"));
    custo->setObjectName(QStringLiteral("GravaCustonaLista61"));
    connect(custo, &QAction::triggered, this, &TMenuPcp::GravaCustonaLista61Click);
    QAction* baixa = utilitarios->addAction(QStringLiteral("Baixa Estoque Materia Prima"));
    baixa->setObjectName(QStringLiteral("BaixaEstoqueMateriaPrima1"));
    // The same arrangement as for products: a handler of its own for the password, with the
    // property kept so that availability is still checked.
    baixa->setProperty(PropriedadeClasse, QStringLiteral("TfoBaixaEstoqueMatPrima"));
    connect(baixa, &QAction::triggered, this, &TMenuPcp::BaixaEstoqueMateriaPrimaClick);
    entradaJanela(utilitarios, QStringLiteral("Substitui Componentes Fórmulas"), QStringLiteral("TfoSubstComponentes"));
    entradaJanela(utilitarios, QStringLiteral("Corrige Custo Formula"), QStringLiteral("TfoCorrigeCustoFormula"));
    entradaJanela(utilitarios, QStringLiteral("Atualização do Custo Medio"), QStringLiteral("TfoAtuCustoMedio"));

    // Sets the state once before any menu has been opened, so that code reaching an entry through
    // entrada() finds it already enabled or disabled.
    for (QMenu* m : {cadastros, movimento, consulta, relatorios, utilitarios})
        atualizaDisponiveis(m);
}

TMenuPcp::~TMenuPcp() = default;

// The caption doubles as the object name, and the menu bar owns the menu.
QMenu* TMenuPcp::novoMenu(const QString& titulo)
{
    QMenu* menu = menuBar()->addMenu(titulo);
    menu->setObjectName(titulo);
    // Windows registered after the menu was built become available too.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { atualizaDisponiveis(menu); });
    return menu;
}

void TMenuPcp::entradaJanela(QMenu* menu, const QString& texto, const QString& classe)
{
    QAction* acao = menu->addAction(texto);
    acao->setObjectName(classe);
    acao->setProperty(PropriedadeClasse, classe);
    // The class name is captured by value because the action outlives this call; a reference would
    // dangle at the first click.
    connect(acao, &QAction::triggered, this, [classe] { catalogoJanelas::mostra(classe); });
}

void TMenuPcp::atualizaDisponiveis(QMenu* menu)
{
    for (QAction* acao : menu->actions()) {
        // Entries such as "Sair" and separators have no such property. They give an empty string
        // and keep the state they have.
        const QString classe = acao->property(PropriedadeClasse).toString();
        if (!classe.isEmpty())
            acao->setEnabled(catalogoJanelas::disponivel(classe));
    }
}

// Captions must match exactly, accents and case included. The menu's caption is needed as well,
// because "Formulas" appears under Cadastros, Consulta and Relatorios; the first match wins.
QAction* TMenuPcp::entrada(const QString& menu, const QString& texto) const
{
    for (QAction* m : menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == texto)
                    return a;
    return nullptr;
}

QStringList TMenuPcp::menus() const
{
    QStringList r;
    for (QAction* m : menuBar()->actions())
        r << m->text();
    return r;
}

// Separators are left out, so a position in this list can differ from the position in the menu: in
// Cadastros, "Sair" is the 12th action but the 11th text. An unknown menu gives an empty list.
QStringList TMenuPcp::entradas(const QString& menu) const
{
    QStringList r;
    for (QAction* m : menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (!a->isSeparator())
                    r << a->text();
    return r;
}

void TMenuPcp::GravaCustonaLista61Click()
{
    if (!dialogos().confirma(QStringLiteral("Confirma atualização ?")))
        return;
    // The closing message is reached once the update returns; an exception thrown from it would
    // skip the message.
    gravaCustoNaLista6(Query1);
    dialogos().mostra(QStringLiteral("Processo de atualização finalizado"));
}

// The window is obtained without being shown, its pages are arranged, and it is shown last, so the
// user never sees the hidden pages appear and vanish. If the catalogue gives no window, the click
// does nothing.
void TMenuPcp::ProdutosClick()
{
    QWidget* janela = catalogoJanelas::obtem(QStringLiteral("TFoCadProduto"));
    if (!janela)
        return;
    // The registry opens on its list page; it reveals the other pages itself when a product is
    // opened.
    static const QStringList ocultas{QStringLiteral("Principal"),      QStringLiteral("Secundário"),
                                     QStringLiteral("Estatísticos"),   QStringLiteral("Lista de Preço"),
                                     QStringLiteral("Região Fiscal"),  QStringLiteral("Tamanho")};
    // findChildren returns descendants and not the object itself, so a window that is itself a tab
    // widget has to be added by hand.
    QList<QTabWidget*> paginas = janela->findChildren<QTabWidget*>();
    if (auto* propria = qobject_cast<QTabWidget*>(janela))
        paginas.prepend(propria);
    for (QTabWidget* p : std::as_const(paginas)) {
        // Stays -1 for a tab widget without a "Lista" page; such a widget may have pages hidden,
        // but its current page is not chosen here.
        int lista = -1;
        for (int i = 0; i < p->count(); ++i) {
            // Tab captions may hold a mnemonic mark: "&Lista" has to compare equal to "Lista".
            const QString titulo = QString(p->tabText(i)).remove(QLatin1Char('&'));
            if (titulo == QLatin1String("Lista"))
                lista = i;
            else if (ocultas.contains(titulo))
                p->setTabVisible(i, false);
        }
        // Selected after the loop, because hiding the current tab makes Qt move to another one;
        // choosing the list last settles which page is in front.
        if (lista >= 0) {
            p->setTabVisible(lista, true);
            p->setCurrentIndex(lista);
        }
    }
    catalogoJanelas::mostra(QStringLiteral("TFoCadProduto"));
}

void TMenuPcp::BaixaEstoqueMateriaPrimaClick()
{
    // The check runs at every click, even if the window is already open from an earlier one.
    if (PedeSenhaAcesso(101))
        catalogoJanelas::mostra(QStringLiteral("TfoBaixaEstoqueMatPrima"));
}

void TMenuPcp::closeEvent(QCloseEvent* evento)
{
    // existente looks the window up without creating it, so nothing is shown once the branch menu
    // is gone. Showing it runs its FormShow, which keeps the branch already chosen.
    if (QWidget* filial = catalogoJanelas::existente(QStringLiteral("TMenuFilial")))
        filial->show();
    evento->accept();
}

}  // namespace zenta

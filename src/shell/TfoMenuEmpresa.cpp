/*
 * Runs the choice of company and the round trip to the branch menu. Showing the window places it
 * at EsquerdaOculta, opens the company list and starts a timer, whose tick confirms a lone
 * company, asks for a group when there are several, or brings the list into view. Button1Click
 * checks the company's password, hands over the offered rows and opens TMenuFilial, which calls
 * menuFilialEncerrado as it is destroyed; that starts the cycle again or closes the window. The
 * steps share quantidade_ (companies in the list), EmpresaDbAberta (list usable) and Tag (nothing
 * left to choose).
 */
#include "shell/TfoMenuEmpresa.h"

#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/TDMFilial.h"
#include "data/Tabela.h"
#include "services/ArquivoIni.h"
#include "shell/CatalogoJanelas.h"
#include "core/ConfiguracaoRegional.h"
#include "core/NumeroBrasileiro.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "toolkit/GradeDados.h"
#include "shell/JanelasShell.h"
#include "shell/ModulosDados.h"
#include "toolkit/NavegacaoEnter.h"
#include "core/PastasUsuario.h"
#include "shell/TMenuFilial.h"
#include "shell/TfoSenhaEmpresa.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zenta {

namespace {
// The file holds the name, not the code, of the last company confirmed: Button1Click writes it and
// preselecionaUltimaEmpresa looks it up.
const QString ArquivoLogin = QStringLiteral("Login.ini");
const QString SecaoLogin = QStringLiteral("BaseDadosUltLogin");
const QString ChaveLogin = QStringLiteral("Base");
}  // namespace

TfoMenuEmpresa::TfoMenuEmpresa(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TfoMenuEmpresa"));
    setWindowTitle(QStringLiteral("Seleção da Empresa"));
    setFixedSize(Largura, Altura);

    TEmpresa = new Tabela(QStringLiteral("Empresa.db"), this);
    TEmpresa->setObjectName(QStringLiteral("TEmpresa"));

    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Empresas"));
    DBGrid1->defineConjunto(TEmpresa);
    DBGrid1->defineColunas({{QStringLiteral("Codigo"), QStringLiteral("Codigo"), 42, true, QStringLiteral("000")},
                            {QStringLiteral("Nome"), QStringLiteral("Nome"), 343, true, {}}});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    BotaoSair = new QPushButton(QStringLiteral("Sair"), this);
    BotaoSair->setObjectName(QStringLiteral("BotaoSair"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(BotaoSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(botoes);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats by nature, but Timer1Timer stops it first thing, so each start gives one
    // tick after two seconds.
    Timer1->setInterval(2000);

    new NavegacaoEnter(this);
    // The list is only read: Enter on it moves on too, as in every control of this window.
    DBGrid1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TfoMenuEmpresa::Button1Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfoMenuEmpresa::Button1Click);
    connect(BotaoSair, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &TfoMenuEmpresa::Timer1Timer);
}

TfoMenuEmpresa::~TfoMenuEmpresa() = default;

bool TfoMenuEmpresa::execucaoDireta() const
{
    const QStringList& a = contexto().Argumentos;
    // The first argument must match exactly, case included; the second, if present, is the company
    // code, as in "Os_Exec 12".
    return !a.isEmpty() && a.constFirst() == QLatin1String("Os_Exec");
}

bool TfoMenuEmpresa::semArgumento() const
{
    const QStringList& a = contexto().Argumentos;
    // An empty first argument counts as none. Button1Click hides this window just in that case.
    return a.isEmpty() || a.constFirst().isEmpty();
}

bool TfoMenuEmpresa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // When the focus cannot advance, the key is not swallowed and reaches the grid as usual.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && NavegacaoEnter::avanca(DBGrid1))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfoMenuEmpresa::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window brought back from the task bar is not shown anew.
    if (!evento->spontaneous())
        FormShow();
}

void TfoMenuEmpresa::FormShow()
{
    // Drops a minimised or maximised state left from before, since the window is about to be
    // placed by coordinates.
    setWindowState(Qt::WindowNoState);
    try {
        escolhaEmpresa::atualizaEstrutura();
    } catch (const std::exception&) {
        // No installation database yet: the list is simply missing.
    }
    AjustaConfiguracaoRegional();
    Sessao::global().limpaTravasAbandonadas();
    move(EsquerdaOculta, y());
    abreLista();
    Timer1->start();

    if (execucaoDireta()) {
        const QStringList& a = contexto().Argumentos;
        bool numero = false;
        // " 7 " is trimmed and gives 7; "x7" leaves numero false, and the lookup is skipped.
        const int codigo = a.size() > 1 ? a.at(1).trimmed().toInt(&numero) : 0;
        // An unknown code leaves the first company current.
        if (EmpresaDbAberta && numero)
            TEmpresa->localiza(QStringLiteral("Codigo"), {codigo});
        // Without this, the tick would reach Timer1Timer and could confirm the company a second
        // time.
        Timer1->stop();
        // Confirmed once the window is on screen: it may close the window again.
        QMetaObject::invokeMethod(this, &TfoMenuEmpresa::Button1Click, Qt::QueuedConnection);
    }
}

void TfoMenuEmpresa::abreLista()
{
    try {
        // When the window comes back after a branch menu the table is still open, so it is just
        // counted again.
        if (!TEmpresa->ativo()) {
            // The throw lands in the handler below, so a missing list and a failed opening end
            // alike: no companies and EmpresaDbAberta false.
            if (!escolhaEmpresa::listaExiste())
                throw ErroBanco(QStringLiteral("Lista de empresas ausente."));
            TEmpresa->defineConexao(Sessao::global().conexaoInstalacao());
            TEmpresa->abre();
        }
        quantidade_ = int(TEmpresa->contaRegistros());
        EmpresaDbAberta = true;
    } catch (const std::exception&) {
        EmpresaDbAberta = false;
        quantidade_ = 0;
    }
}

// Compares each row with the first one: groups 1, 1, 2 give true at the third row. Both results
// leave the table on its first row. Timer1Timer calls it when there are at least two companies.
bool TfoMenuEmpresa::variosGrupos()
{
    TEmpresa->primeiro();
    const double primeiro = TEmpresa->campo(QStringLiteral("Grupo")).comoReal();
    for (TEmpresa->proximo(); !TEmpresa->fim(); TEmpresa->proximo())
        if (TEmpresa->campo(QStringLiteral("Grupo")).comoReal() != primeiro) {
            TEmpresa->primeiro();
            return true;
        }
    // The list is offered from its first company, as opened.
    TEmpresa->primeiro();
    return false;
}

bool TfoMenuEmpresa::filtraPorGrupo()
{
    QString resposta = dialogos().entrada(QStringLiteral("Grupo"), QStringLiteral("Codigo"), QString());
    // An empty answer sorts before "0" and becomes "-1", which is still a number, so the filter
    // then looks for group -1.
    if (resposta < QLatin1String("0") || resposta > QLatin1String("9"))
        resposta = QStringLiteral("-1");
    grupo_ = resposta;
    bool falhou = false;
    try {
        TEmpresa->fecha();
        // The answer is taken as a number and the filter written from that number: typed text
        // never becomes part of the filter.
        bool numero = false;
        const double valor = leNumero(resposta.trimmed(), &numero);
        if (!numero || !std::isfinite(valor))
            throw ErroBanco(QStringLiteral("Grupo inválido."));
        // Seventeen significant digits are enough for a double to survive the trip through text
        // unchanged, while a whole number such as 3 is still written as "3".
        TEmpresa->defineFiltro(QStringLiteral("Grupo = %1").arg(QString::number(valor, 'g', 17)));
        TEmpresa->defineFiltrado(true);
        TEmpresa->abre();
        // Counted again after the filter, so from here on quantidade_ covers the chosen group
        // alone.
        quantidade_ = int(TEmpresa->contaRegistros());
        if (quantidade_ == 0)
            dialogos().mostra(QStringLiteral("Grupo não cadastrado"));
    } catch (const std::exception&) {
        // A separate flag is needed because an exception can leave quantidade_ at its count from
        // before the filter, which was above one.
        falhou = true;
    }
    if (falhou || quantidade_ == 0) {
        QCoreApplication::processEvents();
        dialogos().mostra(QStringLiteral("Acesso negado"));
        close();
        // Tells Timer1Timer to stop there, as the window has already been asked to close.
        return false;
    }
    return true;
}

void TfoMenuEmpresa::Timer1Timer()
{
    Timer1->stop();
    // Tag is set once a company has been confirmed with fewer than two in the list. On the next
    // round there is nothing to choose, so the window closes instead of confirming the same
    // company endlessly.
    if (Tag) {
        if (quantidade_ <= 1) {
            close();
            return;
        }
        ofereceLista();
    } else if (quantidade_ > 1) {
        if (variosGrupos() && !filtraPorGrupo())
            return;
        // The group filter may have cut the list: five companies in two groups can leave a single
        // one, which is confirmed without showing the list.
        if (quantidade_ > 1)
            ofereceLista();
        else
            Button1Click();
    } else {
        // Reached with no company too; Button1Click then goes on without a chosen row.
        Button1Click();
    }
    preselecionaUltimaEmpresa();
}

void TfoMenuEmpresa::preselecionaUltimaEmpresa()
{
    // Button1Click may have refused the password and closed the window, and with it the table,
    // before control gets here.
    if (!TEmpresa->ativo())
        return;
    try {
        const QString nome = LeValorIni(arquivoUsuario(ArquivoLogin), SecaoLogin, ChaveLogin);
        if (!nome.isEmpty())
            TEmpresa->localiza(QStringLiteral("Nome"), {nome});
    } catch (const std::exception&) {
        // The first company stays current.
    }
    mostraAtualNaGrade();
}

void TfoMenuEmpresa::ofereceLista()
{
    // Just the horizontal position changes; the height chosen by the window system is kept.
    move(EsquerdaVisivel, y());
    raise();
    activateWindow();
    DBGrid1->setFocus();
}

void TfoMenuEmpresa::mostraAtualNaGrade()
{
    // The list is short: the grid's row is found by the company code.
    const int codigo = TEmpresa->campo(QStringLiteral("Codigo")).comoInteiro();
    ModeloGrade& modelo = DBGrid1->modelo();
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        if (modelo.valor(linha, QStringLiteral("Codigo")).toInt() == codigo) {
            DBGrid1->setCurrentIndex(modelo.index(linha, 0));
            return;
        }
}

void TfoMenuEmpresa::Button1Click()
{
    // Stays empty when the list could not be opened or has no rows. The password is then skipped,
    // confirma receives an empty list with index -1, and the branch menu opens all the same.
    std::optional<LinhaEmpresa> escolhida;
    if (EmpresaDbAberta && TEmpresa->ativo() && !TEmpresa->vazio())
        escolhida = escolhaEmpresa::leLinha(*TEmpresa);

    if (escolhida && !escolhida->senha.isEmpty()) {
        registraJanelasShell();
        auto* senha = qobject_cast<TfoSenhaEmpresa*>(catalogoJanelas::obtem(QStringLiteral("TfoSenhaEmpresa")));
        dialogos().modal(*senha);
        // Copied out before the password window is scheduled for deletion.
        const QString digitada = senha->SenhaDigitada;
        senha->deleteLater();  // created again for the next check
        if (!escolhaEmpresa::senhaConfere(*escolhida, digitada)) {
            // There is no second try: a wrong password closes the window.
            dialogos().mostra(QStringLiteral("Senha invalida"));
            close();
            return;
        }
    }
    if (quantidade_ < 2)
        Tag = 1;

    // The rows are collected in table order, so indice is a position and not a code: with codes 3,
    // 5 and 8 and company 5 chosen, it is 1.
    QList<LinhaEmpresa> oferecidas;
    int indice = -1;
    if (escolhida) {
        // The walk moves the table's own cursor, so the bookmark is needed to return to the chosen
        // company afterwards.
        const QVariantList marca = TEmpresa->marcador();
        for (TEmpresa->primeiro(); !TEmpresa->fim(); TEmpresa->proximo()) {
            LinhaEmpresa e = escolhaEmpresa::leLinha(*TEmpresa);
            if (e.codigo == escolhida->codigo)
                indice = int(oferecidas.size());
            oferecidas << e;
        }
        TEmpresa->vaiParaMarcador(marca);
    }
    escolhaEmpresa::confirma(oferecidas, indice);
    // Written after the confirmation, and skipped without a company so that the last known name is
    // not overwritten.
    if (escolhida)
        GravaValorIni(arquivoUsuario(ArquivoLogin), SecaoLogin, ChaveLogin, escolhida->nome);

    registraJanelasShell();
    if (!menuFilial_)
        menuFilial_ = qobject_cast<TMenuFilial*>(catalogoJanelas::obtem(QStringLiteral("TMenuFilial")));
    if (semArgumento())
        hide();
    // Returns as soon as the branch menu is on screen; the continuation comes through
    // menuFilialEncerrado.
    menuFilial_->exibeModal();
}

void TfoMenuEmpresa::menuFilialEncerrado()
{
    // Started for one company from the command line, the run ends with its branch menu: showing
    // the window again would only confirm the same company once more.
    if (execucaoDireta()) {
        close();
        return;
    }
    // show() on a window that is already visible sends no show event, so FormShow has to be called
    // directly; for a hidden one, showEvent calls it.
    if (isHidden())
        show();
    else
        FormShow();
}

void TfoMenuEmpresa::closeEvent(QCloseEvent* evento)
{
    // A tick pending from FormShow must not start a choice in a window that is closing.
    Timer1->stop();
    // The other windows go before the tables are closed; the branch menu, if there is one, is
    // spared.
    fechaJanelasExceto({this, menuFilial_.data()});
    try {
        TDMFilial& dm = modulo<TDMFilial>();
        for (Tabela* t : {dm.TAcesso, dm.TCreCfg, dm.TEscriCfg, dm.TLimitCod, dm.TEstoqCfg, dm.TFaturCfg, dm.TFilial})
            t->fecha();
        if (EmpresaDbAberta)
            TEmpresa->fecha();
    } catch (const std::exception&) {
        // Closing goes on: the program is ending.
    }
    evento->accept();
}

}  // namespace zenta

/*
 * The registry window of customers and suppliers: a list page with search, and record pages that
 * are built once and shown only while a row is included, altered or consulted. Its editors are of
 * two sorts. Those bound to a table field are filed in `campos` and work on the row itself; those
 * in `livres` hold plain text, which telaParaEditores and editoresParaTela carry from and to
 * cadastro_->tela(). incluir and alterar open the record pages through abreEdicao, and gravar and
 * cancelar lead back to the list. cadastro_ carries out the operations, and modo() tells which one
 * is open.
 */
#include "customers/janelas/TFoCadastroCliFor.h"
#include "customers/janelas/TfoInfCadastrais.h"
#include "customers/janelas/TfoLogAlteracaoCliente.h"
#include "customers/AcoesCliente.h"
#include "customers/CreditoCliente.h"
#include "customers/PaginasCliente.h"
#include "customers/janelas/TfoPesquisaCliFor.h"
#include "shell/CatalogoJanelas.h"
#include "stock/janelas/TfoConsultaMovProduto.h"
#include "customers/ConsultasCadastro.h"
#include "customers/janelas/TFoCadEmailsClifor.h"
#include "customers/janelas/TFoCadastroCliFor_MedidasConfec.h"
#include "customers/janelas/TfoCadEnderecos.h"
#include "customers/janelas/TfoConsultaCnpj.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Instalacao.h"
#include "customers/CadastroCliente.h"
#include "customers/ConferenciaCgc.h"
#include "customers/VariantesCliente.h"
#include "customers/janelas/TLimiteCodigo.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"
#include "print/janelas/ImprimeGradePadronizada.h"
#include "services/Parametros.h"
#include "services/RotinasRegistro.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/GanchoEventos.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/CaixaMarcacaoDados.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/GrupoRadioDados.h"
#include "toolkit/LayoutGrade.h"
#include "toolkit/Maiusculas.h"
#include "toolkit/MemoDados.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/PosicaoJanela.h"
#include "toolkit/SelecaoMultipla.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zenta {

namespace {

// The titles are also keys: `paginas` finds the page widgets by them and mostraPaginasRegistro
// compares the tab texts with them, so a changed title must change in those places too. The object
// names drop blanks and dots, as in "TabDadosPessAdicionais".
const char* const Paginas[] = {"Lista",           "Endereço", "Dados Complementares", "Crédito", "Observações",
                               "Dados Pessoais",  "Dados Pess.Adicionais", "Civil", "Grupo produto", "Pessoas"};

// One search order of the list. mudaOrdem takes the index and caption from here, while pesquisa
// builds the search key from the order's text, so a new entry needs a look at both: unless
// pesquisa gets a branch for it, the key is the branch number and the typed text.
struct Ordem {
    const char* texto;
    const char* indice;   // "" the primary one
    const char* legenda;  // caption over the search box
    // False greys the entry out in cbOrdem and makes mudaOrdem pass over it.
    bool disponivel;
    bool dialogo = false;  // entering the search box opens the customer search dialog
};
const Ordem Ordens[] = {
    {"Codigo", "", "Código", true},
    {"Nome", "Nome do Cliente/Fornecedo", "Nome", true},
    {"Fantasia", "Fantasia/Cidade", "Fantasia", true},
    {"Cgc", "Tipo/Cgc", "Cgc", true},
    {"Vendedor / Cidade", "Vendedor/Cidade/Nome", "Vendedor", true},
    {"Vendedor / Nome", "Vendedor/Nome", "Vendedor", true},
    {"Fone", "", "Código", true, true},
    {"Cidade", "", "Código", true, true},
    {"Bairro", "", "Código", true, true},
    {"Endereço", "", "Código", true, true},
};

// A label and the column of an editor.
struct Editor {
    // An empty column, used in the lists of the personal pages, means that the entry is no editor
    // but the title of a new group.
    const char* coluna;
    const char* rotulo;
};

// A grid of labelled editors, two per line.
class Formulario {
public:
    // The grid has four columns: caption, editor, caption, editor. coluna_ counts the half lines
    // already taken, hence the factor 2 when it becomes a grid column. The layout belongs to
    // `dentro`, so a Formulario can be a short-lived local and what it laid out stays.
    explicit Formulario(QWidget* dentro) : grade_(new QGridLayout(dentro)), pai_(dentro) {}
    void adiciona(const QString& rotulo, QWidget* editor, int largura = 1)
    {
        // `largura` is 1 for half a line or 2 for a whole one. With one half taken, a width of 2
        // no longer fits (1 + 2 > 2) and opens the next line; its editor then spans 2 * 2 - 1 = 3
        // grid columns, all but the caption's.
        if (coluna_ + largura > 2) {
            coluna_ = 0;
            ++linha_;
        }
        auto* l = new QLabel(rotulo, pai_);
        // showEvent relies on this link too: it finds the caption of an editor it hides by looking
        // for the label whose buddy it is.
        l->setBuddy(editor);
        grade_->addWidget(l, linha_, coluna_ * 2);
        grade_->addWidget(editor, linha_, coluna_ * 2 + 1, 1, largura * 2 - 1);
        coluna_ += largura;
    }
    void linhaInteira(QWidget* w)
    {
        // A half-filled line is left as it is, since the widget would cover its editor. Afterwards
        // linha_ already points to a fresh line.
        if (coluna_ > 0)
            ++linha_;
        grade_->addWidget(w, linha_++, 0, 1, 4);
        coluna_ = 0;
    }
    // The stretch goes to an unused row below the last entry, so spare height gathers at the
    // bottom instead of pulling the editors apart. It has to be called after the last entry.
    void fim() { grade_->setRowStretch(linha_ + 1, 1); }
    QWidget* pai() const { return pai_; }

private:
    QGridLayout* grade_;
    QWidget* pai_;
    int linha_ = 0, coluna_ = 0;
};

// A page's scrolled contents.
QWidget* conteudo(QWidget* pagina)
{
    auto* rolagem = new QScrollArea(pagina);
    // `dentro` has no layout yet; the caller's Formulario gives it one. A resizable scroll area
    // then follows that layout and the page's width.
    rolagem->setWidgetResizable(true);
    auto* dentro = new QWidget;
    rolagem->setWidget(dentro);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(rolagem);
    return dentro;
}

}  // namespace

// The steps build on each other: the data module first, because the detail tables and editors bind
// to its tables, then the pages, then the stored grid layout, which needs the columns. cadastro_
// comes last, so nothing that runs while the pages are built may count on it.
TFoCadastroCliFor::TFoCadastroCliFor(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadastroCliFor"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes / Fornecedores"));
    // The window frees itself on closing, so it must be created with new, as the catalogue's
    // factory does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(940, 620);

    // Uses the data module that already exists and makes one only when there is none. dmProprio_
    // owns just the one made here; dm_ points to whichever is in use and must not be deleted
    // through it.
    dm_ = TDMClifor::instancia();
    if (!dm_) {
        dmProprio_ = std::make_unique<TDMClifor>();
        dm_ = dmProprio_.get();
    }
    TObserCli = new Tabela(QStringLiteral("OBSERCLI"), this);
    TObserCli->setObjectName(QStringLiteral("TObserCli"));
    // The notes follow the registry's current row by branch and customer code, and so do the
    // contacts below. Both are opened in showEvent, when the link is already in place.
    TObserCli->defineMestre(dm_->TClifor, QStringLiteral("Filial;Cod_Clifor"));
    TCttClifo = new Tabela(QStringLiteral("CTTCLIFO"), this);
    TCttClifo->setObjectName(QStringLiteral("TCttClifo"));
    TCttClifo->defineMestre(dm_->TClifor, QStringLiteral("Filial;Cod_Clifor"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const char* titulo : Paginas) {
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("Tab") + QString::fromUtf8(titulo).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        paginas.insert(QString::fromUtf8(titulo), p);
        PageControl1->addTab(p, QString::fromUtf8(titulo));
    }
    montaLista();
    montaPaginasRegistro();

    btIncluir = botao(this, QStringLiteral("Incluir"), "btIncluir");
    btAlterar = botao(this, QStringLiteral("Alterar"), "btAlterar");
    btExcluir = botao(this, QStringLiteral("Excluir"), "btExcluir");
    btGravar = botao(this, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    btConsultar = botao(this, QStringLiteral("Consultar"), "btConsultar");
    btImprimir = botao(this, QStringLiteral("Imprimir"), "btImprimir");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btGravar, btCancelar, btFechar, btConsultar, btImprimir})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);

    // Enter moves on, except inside the notes.
    new NavegacaoEnter(this);
    connect(btIncluir, &QPushButton::clicked, this, &TFoCadastroCliFor::incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TFoCadastroCliFor::alterar);
    connect(btConsultar, &QPushButton::clicked, this, &TFoCadastroCliFor::consultar);
    connect(btGravar, &QPushButton::clicked, this, &TFoCadastroCliFor::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TFoCadastroCliFor::cancelar);
    connect(btExcluir, &QPushButton::clicked, this, &TFoCadastroCliFor::excluir);
    connect(btImprimir, &QPushButton::clicked, this, &TFoCadastroCliFor::imprimir);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    // The double click obeys the button's state, so it does nothing while a record is open, or in
    // installation 51 outside the head office, where botoesLista shuts altering.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (btAlterar->isEnabled())
            alterar();
    });

    // Possible only now that montaLista has defined the columns; closeEvent saves the layout
    // again.
    RestauraLayoutGrade(DBGrid1);
    RestauraPosicaoJanela(this, QStringLiteral("FoCadastroCliFor"));
    // The password question is handed in as a function, so cadastro_ can ask for an operation by
    // number without knowing the dialog. The caption comes back the same way, through
    // aoMudarLegenda.
    cadastro_ = std::make_unique<clientes::CadastroCliente>(*dm_, [](int operacao) { return PedeSenhaAcesso(operacao); });
    cadastro_->aoMudarLegenda = [this](const QString& legenda) { setWindowTitle(legenda); };
}

// ganchos_ keeps guarded pointers: a hook that is already gone reads as null, and deleting null
// does nothing.
TFoCadastroCliFor::~TFoCadastroCliFor()
{
    // The boxes lose their focus as they go, after this window's members.
    for (const QPointer<QObject>& g : std::as_const(ganchos_))
        delete g.data();
}

// The test is needed because the event filter calls this method and is installed on editors before
// cadastro_ exists. A null character equals neither 'I' nor 'A', so the filter then behaves as if
// no edit were open.
QChar TFoCadastroCliFor::modo() const
{
    return cadastro_ ? cadastro_->modo() : QChar();
}

void TFoCadastroCliFor::montaLista()
{
    QWidget* p = paginas.value(QStringLiteral("Lista"));
    cbOrdem = new QComboBox(p);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    for (const Ordem& o : Ordens) {
        cbOrdem->addItem(QString::fromUtf8(o.texto));
        // A QComboBox has a QStandardItemModel unless it is given another, so the cast holds. The
        // entry just added is the last one, at count() - 1.
        if (!o.disponivel)
            qobject_cast<QStandardItemModel*>(cbOrdem->model())->item(cbOrdem->count() - 1)->setEnabled(false);
    }
    lbPesquisa = new QLabel(QStringLiteral("Nome"), p);
    lbPesquisa->setObjectName(QStringLiteral("lbPesquisa"));
    edPesquisa = new QLineEdit(p);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    // The filter gives this box its special behaviour: clearing on entry, the search dialog for
    // some orders, and the choice list on a double click.
    edPesquisa->installEventFilter(this);
    btPesquisaAvancada = botao(p, QStringLiteral("Pesquisa Avançada"), "btPesquisaAvancada");
    cbSituacao = new QComboBox(p);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    cbSituacao->addItems({QStringLiteral("Ativos"), QStringLiteral("Inativos"), QStringLiteral("Todos")});

    DBGrid1 = new GradeDados(p);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->defineConjunto(dm_->TClifor);
    // Field names and titles in their default order. NomeConc gets its value from the calculation
    // set below the columns. The titles are read as UTF-8 for their accents.
    const std::pair<const char*, const char*> colunas[] = {
        {"Filial", "Filial"}, {"Cod_Clifor", "Codigo"}, {"Sistema", "Sistema"}, {"NOME", "Nome"},
        {"FANTASIA", "Fantasia"}, {"CIDADE", "Cidade"}, {"CID_COB", "Cidade Cob"}, {"CID_ENT", "Cidade Ent"},
        {"ESTADO", "Uf"}, {"EST_COB", "Uf Cob"}, {"EST_ENT", "Uf Ent"}, {"COD_CEPEND", "Cep"}, {"COD_CEPCOB", "Cep Cob"},
        {"COD_CEPENT", "Cep Ent"}, {"ENDERECO", "Endereço"}, {"END_COB", "End Cob"}, {"END_ENT", "End Ent"},
        {"COMPLEMENTO", "Complemento"}, {"COMPLCOB", "Comp Cob"}, {"BAIRRO", "Bairro"}, {"BAICOB", "Bairro Cob"},
        {"BAIENT", "Bairro Ent"}, {"NUMERO", "Numero"}, {"NUM_COB", "Num Cob"}, {"NUM_ENT", "Num Ent"}, {"FAX", "Fax"},
        {"TELEFONE1", "Fone 1"}, {"TELEFONE2", "Fone 2"}, {"CGC", "Cnpj"}, {"INSC_EST", "Insc. Estadual"},
        {"DATA_ULTC", "Dt Ult Compra"}, {"VALOR_ULTC", "Vlr Ult Compra"}, {"DTMAIORCOM", "Dt Maior Compra"},
        {"MAIOR_COM", "Maior Compra"}, {"NOM_CONTAT", "Contato"}, {"LIMITCRED", "Limite Cred"},
        {"MAXDIASATR", "Max Dias Atraso"}, {"DT_VALCONC", "Validade Cred"}, {"DATA_CAD", "Data Cad"},
        {"DDDFone1", "Ddd 1"}, {"DDDFone2", "Ddd 2"}, {"DDDFax", "Ddd Fax"}, {"E_Mail", "Email"},
        {"IpiSuspenso", "Ipi Suspenso"}, {"Transf_ICMS", "Transf Icms"}, {"Cod_Pais", "Cod Pais"}, {"Simples", "Simples"},
        {"Revenda", "Revenda"}, {"Cod_Sacado", "Cod Sacado"}, {"Ult_Aditivo", "Ult Aditivo"}, {"VlrMinPed", "Vlr Min Ped"},
        {"CodMunicipio", "Cod Municipio"}, {"NomeConc", "Nome Conc"}, {"Cod_Vend1", "Cod. Vend"}};
    ColunasGrade definidas;
    for (const auto& [campo, titulo] : colunas)
        definidas.append({QString::fromLatin1(campo), QString::fromUtf8(titulo), 0, true, {}});
    DBGrid1->defineColunas(definidas);
    // The concept's name is shown, never stored; read once per name.
    DBGrid1->modelo().defineCalculo([this](const QString& campo, const std::function<QVariant(const QString&)>& armazenado) {
        // An invalid QVariant says that nothing is calculated for the cell; this function has a
        // value for one column only.
        if (campo != QLatin1String("NomeConc"))
            return QVariant();
        const QVariant codigo = armazenado(QStringLiteral("Cod_Conc"));
        if (codigo.isNull())
            return QVariant();
        // A code without a name is kept as an empty text and not asked again, so scrolling costs
        // no further queries. A failed query returns before the insert and is therefore tried
        // again the next time the cell is needed.
        auto it = nomesConceito_.constFind(codigo.toLongLong());
        if (it == nomesConceito_.constEnd()) {
            QString nome;
            try {
                Conexao& c = dm_->TClifor->conexao();
                nome = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [DESC_CONC] FROM {CONCEITO} WHERE [Cod_Conc] = ?")),
                                    {codigo})
                           .toString();
            } catch (const std::exception&) {
                return QVariant();
            }
            it = nomesConceito_.insert(codigo.toLongLong(), nome);
        }
        return QVariant(*it);
    });

    menuLista = new QMenu(DBGrid1);
    acEmails = menuLista->addAction(QStringLiteral("Cadastro de Emails "));
    connect(acEmails, &QAction::triggered, this, [this] {
        Tabela& clifor = *dm_->TClifor;
        // Refused while the customer is in edit, because the row is read again after the dialog,
        // and the dialog uses that same row as its master.
        if (!clifor.ativo() || clifor.vazio() || clifor.editando())
            return;
        {
            // The inner block destroys the dialog, and with it any address still in edit, before
            // the customer's row is refreshed.
            TFoCadEmailsClifor emails(&clifor, this);
            dialogos().modal(emails);
        }
        // A customer-kind address may have filled the row's own e-mail.
        clifor.atualiza();
    });
    acMedidas = menuLista->addAction(QStringLiteral("Cadastro de Medidas p/ Confecção"));
    connect(acMedidas, &QAction::triggered, this, [this] {
        Tabela& clifor = *dm_->TClifor;
        if (!clifor.ativo() || clifor.vazio() || clifor.editando())
            return;
        TFoCadastroCliFor_MedidasConfec medidas(&clifor, this);
        dialogos().modal(medidas);
    });
    acInfCadastrais = menuLista->addAction(QStringLiteral("Consulta Dados Cadastrais"));
    connect(acInfCadastrais, &QAction::triggered, this, [this] {
        Tabela& clifor = *dm_->TClifor;
        if (!clifor.ativo() || clifor.vazio())
            return;
        // "0" stands for customers, as the titles in showEvent show. The value is global and stays
        // set after the window has opened.
        contexto().SistemaAtual = QStringLiteral("0");
        auto* credito = qobject_cast<TfoInfCadastrais*>(catalogoJanelas::obtem(QStringLiteral("TfoInfCadastrais")));
        if (!credito)
            return;
        credito->show();
        credito->posicionaEm(contexto().FilialAtual, clifor.campo(QStringLiteral("Cod_Clifor")).comoInteiro());
        credito->raise();
    });
    acLogAlteracao = menuLista->addAction(QStringLiteral("Consulta Log Alteração Cliente/Fornecedor"));
    connect(acLogAlteracao, &QAction::triggered, this, [this] {
        Tabela& clifor = *dm_->TClifor;
        if (!clifor.ativo() || clifor.vazio())
            return;
        auto* log = new TfoLogAlteracaoCliente(contexto().FilialAtual, clifor.campo(QStringLiteral("Cod_Clifor")).comoInteiro(),
                                               clifor.campo(QStringLiteral("NOME")).comoTexto(), this);
        dialogos().modal(*log);
    });
    acMovimentoCliente = menuLista->addAction(QStringLiteral("Consulta Movimentação de Cliente"));
    connect(acMovimentoCliente, &QAction::triggered, this, [this] {
        Tabela& clifor = *dm_->TClifor;
        if (clifor.ativo() && !clifor.vazio())
            abreConsultaMovProduto(QString(), QString::number(clifor.campo(QStringLiteral("Cod_Clifor")).comoInteiro()), this);
    });
    acTrocaSistema = menuLista->addAction(QStringLiteral("Trocar Sistema do Cliente\\Fornecedor"));
    connect(acTrocaSistema, &QAction::triggered, this, [this] {
        Tabela& clifor = *dm_->TClifor;
        // The confirmation stands last in the chain, so the user is asked only when there is a row
        // that can be changed. The prompt that follows starts from the present system.
        if (!clifor.ativo() || clifor.vazio() || clifor.editando() || !dialogos().confirma(clientes::PerguntaTrocaSistema))
            return;
        const QString sistema = dialogos().entrada(QStringLiteral("Informe o sistema :"), QStringLiteral("Sistema :"),
                                                   clifor.campo(QStringLiteral("Sistema")).comoTexto());
        clientes::trocaSistema(clifor, sistema);
    });
    QMenu* relatorios = menuLista->addMenu(QStringLiteral("Relatórios"));
    acRelatorioCompleto = relatorios->addAction(QStringLiteral("Cadastro - Completo"));
    connect(acRelatorioCompleto, &QAction::triggered, this, [] {
        contexto().SistemaAtual = QStringLiteral("0");
        catalogoJanelas::mostra(QStringLiteral("TFoRelCadCliFor"));
    });
    acRelatorioCidade = relatorios->addAction(QStringLiteral("Por Cidade"));
    connect(acRelatorioCidade, &QAction::triggered, this, [] {
        contexto().SistemaAtual = QStringLiteral("0");
        catalogoJanelas::mostra(QStringLiteral("TfoRelClientesPorCidade"));
    });
    acRestauraColunas = menuLista->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in the coordinates of its viewport, so it is mapped through
    // the viewport and not through the grid, whose header would shift the menu.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { menuLista->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });
    // The order matters: the stored layout is erased and salvaLayout_ is cleared before close(),
    // because closeEvent would otherwise save the present columns again. The default columns come
    // back when the window is next opened.
    connect(acRestauraColunas, &QAction::triggered, this, [this] {
        ApagaLayoutGrade(DBGrid1);
        salvaLayout_ = false;
        dialogos().mostra(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        close();
    });

    auto* topo = new QHBoxLayout;
    topo->addWidget(lbPesquisa);
    topo->addWidget(edPesquisa, 1);
    topo->addWidget(new QLabel(QStringLiteral("Ordem de Pesquisa"), p));
    topo->addWidget(cbOrdem);
    topo->addWidget(new QLabel(QStringLiteral("Situação do Cliente"), p));
    topo->addWidget(cbSituacao);
    topo->addWidget(btPesquisaAvancada);
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(topo);

    // These signals come only from the user, not from setCurrentText, setCurrentIndex or setText.
    // Code can therefore set the boxes without calling these methods back, and must call them
    // itself when it wants their effect, as showEvent does with mudaOrdem.
    connect(cbOrdem, &QComboBox::textActivated, this, &TFoCadastroCliFor::mudaOrdem);
    connect(edPesquisa, &QLineEdit::textEdited, this, &TFoCadastroCliFor::pesquisa);
    connect(btPesquisaAvancada, &QPushButton::clicked, this, &TFoCadastroCliFor::pesquisaAvancada);
    connect(cbSituacao, &QComboBox::activated, this, [this] { aplicaSituacao(); });
}

// Makes a text box that is not tied to the row: what is typed stays in the box until
// editoresParaTela collects it. A column may have boxes on several pages, such as CGC on the
// address and complementary pages; the later one is named "edCGC_2".
QLineEdit* TFoCadastroCliFor::livre(QWidget* pai, const QString& coluna)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("ed") + coluna + (livres.contains(coluna) ? QStringLiteral("_2") : QString()));
    // The length limit comes from the table's own definition. A column that is not found there, or
    // is not of text type, gets no limit.
    const std::optional<DefCampo> def = [&]() -> std::optional<DefCampo> {
        for (const DefCampo& c : dm_->TClifor->layout().campos)
            if (c.nome == coluna)
                return c;
        return std::nullopt;
    }();
    if (def && def->tipo == TipoCampo::Texto)
        e->setMaxLength(def->larguraTexto());
    // Editors of one column show one text.
    connect(e, &QLineEdit::textChanged, this, [this, e, coluna](const QString& texto) {
        // Writing only where the text differs ends the chain of signals: box A changes box B, and
        // B's own signal finds A already equal.
        for (QLineEdit* outro : livres.values(coluna))
            if (outro != e && outro->text() != texto)
                outro->setText(texto);
    });
    // Inserted only now, because the name given above depends on whether the column already had a
    // box.
    livres.insert(coluna, e);
    e->installEventFilter(this);
    return e;
}

// Builds every record page once, whatever the installation; mostraPaginasRegistro and showEvent
// decide later what shows. The helpers create a bound editor, check box or look-up and file it in
// `campos`, where other methods find it. The address page has to come first, because the
// complementary page takes the name box and the salesman box from it.
void TFoCadastroCliFor::montaPaginasRegistro()
{
    Tabela* clifor = dm_->TClifor;
    const auto ligado = [this, clifor](QWidget* pai, const char* coluna, Tabela* tabela = nullptr) {
        Tabela* t = tabela ? tabela : clifor;
        auto* e = new EditDados(pai);
        const QString nome = QString::fromLatin1(coluna);
        e->setObjectName(QStringLiteral("ed") + nome);
        e->defineCampo(t, nome);
        e->installEventFilter(this);
        // A CLIFOR column is filed under its bare name and a column of another table with the
        // table's name in front. The object name has no such prefix, which is how abreEdicao finds
        // "edVlrAluga".
        campos.insert(t == clifor ? nome : t->nome() + QLatin1Char('.') + nome, e);
        return e;
    };
    const auto marca = [this, clifor](QWidget* pai, const char* coluna, const QString& texto, QVariant sim = true,
                                      QVariant nao = false) {
        auto* c = new CaixaMarcacaoDados(texto, pai);
        c->setObjectName(QStringLiteral("ck") + QLatin1String(coluna));
        // The values stored for checked and unchecked are true and false unless the caller gives
        // others, as the web factoring box does with "S" and "N".
        c->defineValores(sim, nao);
        c->defineCampo(clifor, QLatin1String(coluna));
        campos.insert(QLatin1String(coluna), c);
        return c;
    };
    const auto lista = [this, clifor](QWidget* pai, const char* coluna, Tabela* fonte, const char* chave,
                                      const char* mostrados) {
        auto* c = new ComboPesquisaDados(pai);
        c->setObjectName(QStringLiteral("cb") + QLatin1String(coluna));
        c->defineCampo(clifor, QLatin1String(coluna));
        // `chave` is the column of the look-up table whose value goes into the customer's column;
        // `mostrados` names what the user sees, several columns being parted by semicolons.
        c->defineLista(fonte, QLatin1String(chave), QLatin1String(mostrados));
        c->installEventFilter(this);
        campos.insert(QLatin1String(coluna), c);
        return c;
    };

    // "Endereço"
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Endereço"))));
        QWidget* p = f.pai();
        QLineEdit* codigo = ligado(p, "Cod_Clifor");
        // The code is settled when the row is included and the system has its own menu action, so
        // neither is typed here.
        codigo->setReadOnly(true);
        f.adiciona(QStringLiteral("Código"), codigo);
        QLineEdit* sistema = ligado(p, "Sistema");
        sistema->setReadOnly(true);
        f.adiciona(QStringLiteral("Sistema"), sistema);
        f.adiciona(QStringLiteral("Nome"), livre(p, QStringLiteral("NOME")), 2);
        f.adiciona(QStringLiteral("Fantasia"), livre(p, QStringLiteral("FANTASIA")), 2);
        f.adiciona(QStringLiteral("E-mail"), livre(p, QStringLiteral("E_Mail")));
        f.adiciona(QStringLiteral("Home Page"), ligado(p, "HomePage"));
        f.adiciona(QStringLiteral("Cnpj"), livre(p, QStringLiteral("CGC")));
        f.adiciona(QStringLiteral("Insc Estadual"), livre(p, QStringLiteral("INSC_EST")));
        // These two labels are filled when the page becomes current, not while the user types.
        auto* cgcFormatado = new QLabel(p);
        cgcFormatado->setObjectName(QStringLiteral("lbCgcFormatado"));
        auto* ieFormatada = new QLabel(p);
        ieFormatada->setObjectName(QStringLiteral("lbInscFormatada"));
        f.adiciona(QString(), cgcFormatado);
        f.adiciona(QString(), ieFormatada);
        f.adiciona(QStringLiteral("Vendedor"), lista(p, "Cod_Vend1", dm_->TVendedor, "Cod_Vende", "Cod_Vende;NOME_VENDE"));
        f.adiciona(QStringLiteral("Contato"), livre(p, QStringLiteral("NOM_CONTAT")));
        auto* enquadra = new Tabela(QStringLiteral("ENQUADRA"), this);
        // showEvent looks the table up by this name to open it.
        enquadra->setObjectName(QStringLiteral("TEnquadra"));
        enquadra->defineIndice(QStringLiteral("Alfa"));
        f.adiciona(QStringLiteral("Enquadramento"), lista(p, "CodEnquadra", enquadra, "Codigo", "Descricao"));
        auto* marcas = new QWidget(p);
        auto* ml = new QHBoxLayout(marcas);
        ml->addWidget(marca(marcas, "Ativo", QStringLiteral("Ativo")));
        ml->addWidget(marca(marcas, "Simples", QStringLiteral("Optante pelo simples")));
        ml->addWidget(marca(marcas, "Revenda", QStringLiteral("Revenda")));
        f.linhaInteira(marcas);

        // Puts a captioned box over a whole line of the page. The editors in `itens` are created
        // before the box exists, with the page as their parent, so they are moved into it here.
        // The object name is the title without blanks, such as "gbEnderecoNormal".
        const auto grupo = [&](const QString& titulo, std::initializer_list<std::pair<const char*, QWidget*>> itens) {
            auto* g = new QGroupBox(titulo, p);
            g->setObjectName(QStringLiteral("gb") + QString(titulo).remove(QLatin1Char(' ')));
            Formulario dentro(g);
            for (const auto& [rotulo, editor] : itens) {
                editor->setParent(g);
                dentro.adiciona(QString::fromUtf8(rotulo), editor);
            }
            f.linhaInteira(g);
        };
        grupo(QStringLiteral("Endereco Normal"),
              {{"Endereço", livre(p, QStringLiteral("ENDERECO"))}, {"Numero", ligado(p, "NUMERO")},
               {"Complemento (Sala, Apto)", ligado(p, "COMPLEMENTO")}, {"Bairro", livre(p, QStringLiteral("BAIRRO"))},
               {"Cidade", livre(p, QStringLiteral("CIDADE"))}, {"Uf (Estado)", livre(p, QStringLiteral("ESTADO"))},
               {"Cep", livre(p, QStringLiteral("COD_CEPEND"))}, {"Código Pais", livre(p, QStringLiteral("Cod_Pais"))},
               {"País", lista(p, "Cod_Pais", dm_->TPaises, "CODIGO", "NOME")},
               {"Cod. Municipio", ligado(p, "CodMunicipio")}});
        // The country look-up writes into the country box (the row takes the box at save).
        auto* pais = qobject_cast<ComboPesquisaDados*>(campos.value(QStringLiteral("Cod_Pais")));
        // The same look-up under a second key, which telaParaEditores uses to show the country
        // held in the screen values. The country thus has two editors: a free box with the code
        // and this list, whose choice is copied into the box.
        campos.insert(QStringLiteral("cbPais"), pais);
        connect(pais, &QComboBox::activated, this, [this, pais] {
            for (QLineEdit* e : livres.values(QStringLiteral("Cod_Pais")))
                e->setText(pais->currentData().toString());
        });
        grupo(QStringLiteral("Endereco de Cobranca"),
              {{"Endereço", livre(p, QStringLiteral("END_COB"))}, {"Numero", livre(p, QStringLiteral("NUM_COB"))},
               {"Complemento", ligado(p, "COMPLCOB")}, {"Bairro", livre(p, QStringLiteral("BAICOB"))},
               {"Cidade", livre(p, QStringLiteral("CID_COB"))}, {"Uf", livre(p, QStringLiteral("EST_COB"))},
               {"Cep", livre(p, QStringLiteral("COD_CEPCOB"))}});
        grupo(QStringLiteral("Endereco de Entrega"),
              {{"Endereço", livre(p, QStringLiteral("END_ENT"))}, {"Numero", livre(p, QStringLiteral("NUM_ENT"))},
               {"Complemento", ligado(p, "COMPLENT")}, {"Bairro", livre(p, QStringLiteral("BAIENT"))},
               {"Cidade", livre(p, QStringLiteral("CID_ENT"))}, {"Uf", livre(p, QStringLiteral("EST_ENT"))},
               {"Cep", livre(p, QStringLiteral("COD_CEPENT"))}, {"Cod. Municipio", ligado(p, "CodMuniEnt")}});
        // Five digits, none of them required, so the number of the billing and delivery addresses
        // can stay blank or go up to 99999.
        for (const char* numero : {"NUM_COB", "NUM_ENT"})
            livres.value(QLatin1String(numero))->setInputMask(QStringLiteral("00000;_"));
        grupo(QStringLiteral(" Fone 1 "), {{"DDD", livre(p, QStringLiteral("DDDFone1"))},
                                            {"Numero", livre(p, QStringLiteral("TELEFONE1"))}});
        grupo(QStringLiteral(" Fone 2 "), {{"DDD", livre(p, QStringLiteral("DDDFone2"))},
                                            {"Numero", livre(p, QStringLiteral("TELEFONE2"))}});
        grupo(QStringLiteral(" Fone 3 "), {{"Numero", livre(p, QStringLiteral("TELEX"))}});
        grupo(QStringLiteral(" Fax "), {{"DDD", livre(p, QStringLiteral("DDDFax"))}, {"Numero", livre(p, QStringLiteral("FAX"))}});
        auto* acoes = new QWidget(p);
        auto* al = new QHBoxLayout(acoes);
        QPushButton* enderecos = botao(acoes, QStringLiteral("+ Endereços"), "btEnderecos");
        al->addWidget(enderecos);
        connect(enderecos, &QPushButton::clicked, this, [this] {
            if (dm_->TClifor->ativo() && !dm_->TClifor->vazio())
                abreCadastroEnderecos(dm_->TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiroLongo(), this);
        });
        // Which of a column's boxes is read does not matter, since livre keeps their texts equal.
        // The handlers below take a copy of this function, because they outlive the present
        // method.
        const auto texto = [this](const char* coluna) {
            QLineEdit* e = livres.value(QLatin1String(coluna));
            return e ? e->text() : QString();
        };
        QPushButton* cnpj = botao(acoes, QStringLiteral("?"), "btConsultaCnpj");
        cnpj->setToolTip(QStringLiteral("Consulta Situação Cnpj Site Receita"));
        al->addWidget(cnpj);
        connect(cnpj, &QPushButton::clicked, this, [this, texto] {
            // Marked values go into the editors only; the row takes them when it is saved.
            ConsultaCnpjReceita(texto("CGC").trimmed(), dm_->TClifor->editando(), [this](const clientes::DadosMarcados& d) {
                for (const auto& [coluna, valor] :
                     {std::pair{"CGC", &d.cgc}, std::pair{"NOME", &d.nome}, std::pair{"ENDERECO", &d.endereco},
                      std::pair{"BAIRRO", &d.bairro}, std::pair{"COD_CEPEND", &d.cep}, std::pair{"CIDADE", &d.cidade},
                      std::pair{"ESTADO", &d.estado}})
                    for (QLineEdit* e : livres.values(QLatin1String(coluna)))
                        if (e->isEnabled())  // what the user's level locks stays as it is
                            e->setText(*valor);
                // The number and complement have bound editors, so they go straight into the row,
                // which is possible only while it is in edit. An empty number becomes null and not
                // 0.
                if (!dm_->TClifor->editando())
                    return;
                dm_->TClifor->campo(QStringLiteral("NUMERO")) = d.numero.isEmpty() ? QVariant() : QVariant(d.numero.toLongLong());
                dm_->TClifor->campo(QStringLiteral("COMPLEMENTO")) = d.complemento;
            }, this);
        });
        QPushButton* sintegra = botao(acoes, QStringLiteral("W"), "btSintegra");
        al->addWidget(sintegra);
        connect(sintegra, &QPushButton::clicked, this, [texto] { AbreConsultaSintegra(texto("ESTADO").trimmed().toUpper()); });
        // The municipality codes from the city and state boxes, while including or altering.
        for (const auto& [nome, dica, cidade, estado, destino] :
             {std::tuple{"btMunicipio", "Busca Código do Municipio", "CIDADE", "ESTADO", "CodMunicipio"},
              std::tuple{"btMuniEnt", "Busca Código do Municipio (Entrega)", "CID_ENT", "EST_ENT", "CodMuniEnt"}}) {
            QPushButton* b = botao(acoes, QStringLiteral("!"), nome);
            b->setToolTip(QString::fromUtf8(dica));
            al->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, texto, cidade, estado, destino] {
                // The code is written into the row itself, so a row that is merely being looked at
                // must be left alone.
                if (!dm_->TClifor->editando())
                    return;
                const QString municipio =
                    clientes::LocalizaMunicipio(dm_->TClifor->conexao(), texto(cidade).trimmed(), texto(estado).trimmed());
                dm_->TClifor->campo(QLatin1String(destino)) = municipio;
                // Only the main address has the list of municipalities. findData gives -1 for a
                // code the list lacks, and the list then keeps its selection.
                if (qstrcmp(destino, "CodMunicipio") == 0 && cbMunicipios->findData(municipio) >= 0)
                    cbMunicipios->setCurrentIndex(cbMunicipios->findData(municipio));
            });
        }
        f.linhaInteira(acoes);
        f.fim();
        connect(PageControl1, &QTabWidget::currentChanged, this, [this, cgcFormatado, ieFormatada] {
            // Refreshed on entering the page, because both numbers can also be typed on the
            // complementary page. The signal comes for other tabs as well, hence the test.
            if (PageControl1->currentWidget() != paginas.value(QStringLiteral("Endereço")))
                return;
            cgcFormatado->setText(clientes::cgcFormatado(livres.value(QStringLiteral("CGC"))->text().trimmed()));
            ieFormatada->setText(livres.value(QStringLiteral("INSC_EST"))->text());
        });
    }

    // "Dados Complementares"
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Dados Complementares"))));
        QWidget* p = f.pai();
        // Made by hand and not through ligado, which would file it as Cod_Clifor and push the
        // address page's editor out of `campos`.
        auto* codigo = new EditDados(p);
        codigo->setObjectName(QStringLiteral("edCod_Clifor_2"));
        codigo->defineCampo(clifor, QStringLiteral("Cod_Clifor"));
        codigo->setReadOnly(true);
        f.adiciona(QStringLiteral("Código"), codigo);
        // A copy of the name box that is not one of its editors.
        auto* nome = new QLineEdit(p);
        nome->setObjectName(QStringLiteral("edNomeComplementar"));
        nome->setReadOnly(true);
        // The copy goes one way only: the name typed on the address page shows here, and this box
        // is not collected at save.
        connect(livres.value(QStringLiteral("NOME")), &QLineEdit::textChanged, nome, &QLineEdit::setText);
        f.adiciona(QStringLiteral("Nome"), nome);
        f.adiciona(QStringLiteral("Cpf / Cnpj"), livre(p, QStringLiteral("CGC")));
        f.adiciona(QStringLiteral("Insc Estadual"), livre(p, QStringLiteral("INSC_EST")));
        f.adiciona(QStringLiteral("Contato"), livre(p, QStringLiteral("NOM_CONTAT")));
        f.adiciona(QStringLiteral("Cif/Fob"), livre(p, QStringLiteral("CIFFOB")));
        QLineEdit* cadastro = livre(p, QStringLiteral("DATA_CAD"));
        // The first digit of day and month may stay blank, but the year needs four. An empty box
        // still holds the two slashes, which editoresParaTela has to recognise.
        cadastro->setInputMask(QStringLiteral("09/09/9999;_"));
        f.adiciona(QStringLiteral("Data Cadastro"), cadastro);
        // The salesman again: the address page keeps its own box of the same column.
        QWidget* vendedorEndereco = campos.value(QStringLiteral("Cod_Vend1"));
        ComboPesquisaDados* vendedor = lista(p, "Cod_Vend1", dm_->TVendedor, "Cod_Vende", "Cod_Vende;NOME_VENDE");
        vendedor->setObjectName(QStringLiteral("cbCod_Vend1_2"));
        // `lista` has just filed the new box as Cod_Vend1, so the address page's box is put back
        // under that key and this one gets its own. abreEdicao enables the two by these keys.
        campos.insert(QStringLiteral("Cod_Vend1"), vendedorEndereco);
        campos.insert(QStringLiteral("Cod_Vend1_2"), vendedor);
        auto* linhaVendedor = new QWidget(p);
        auto* lv = new QHBoxLayout(linhaVendedor);
        lv->setContentsMargins(0, 0, 0, 0);
        vendedor->setParent(linhaVendedor);
        lv->addWidget(vendedor, 1);
        QPushButton* semVendedor = botao(linhaVendedor, QStringLiteral("-"), "btLimpaVendedor");
        semVendedor->setToolTip(QStringLiteral("Limpa vendedor"));
        semVendedor->setFixedWidth(30);
        lv->addWidget(semVendedor);
        // It is the field that is cleared, not a box: both salesman boxes are bound to it.
        connect(semVendedor, &QPushButton::clicked, this, [this] {
            if (dm_->TClifor->editando())
                dm_->TClifor->campo(QStringLiteral("Cod_Vend1")).limpa();
        });
        f.adiciona(QStringLiteral("Vendedor"), linhaVendedor);
        f.adiciona(QStringLiteral("Vendedor 2"), ligado(p, "Cod_Vend2"));
        f.adiciona(QStringLiteral("Região"), lista(p, "Cod_Regiao", dm_->TRegiao, "Cod_Regiao", "DESCR_REGI"));
        f.adiciona(QStringLiteral("Banco"), ligado(p, "Cod_Banco"));
        f.adiciona(QStringLiteral("Transportadora"), lista(p, "Cod_Transp", dm_->TTranspor, "Tr_Codigo", "TR_NOME"));
        const Editor simples[] = {{"Cod_Moeda", "Moeda"},         {"COMISSAO", "Comissao"},
                                  {"DESP_FINAN", "Desp.Financeira"}, {"QTD_VISITA", "Visitas"},
                                  {"CaixaPostal", "Cx.Postal"},
                                  {"Sigla_AVEB", "Sigla AVEB"},   {"Cod_Sintel", "Cod. EDI"},
                                  {"TipoContrato", "Tipo Contrato"}, {"Contrato", "Contrato"},
                                  {"Praca_Banc", "Praça"},        {"Cod_RamoAtiv", "Ramo Atividade 1"},
                                  {"Cod_RamoAtiv2", "Ramo Atividade 2"}, {"Cod_RamoAtiv3", "Ramo Atividade 3"},
                                  {"NumRadio", "Unid. Compra"},   {"NumOnLine", "Num. On Line"},
                                  {"Data_Renov", "Vct"},          {"EmailCompr", "Email Contato"},
                                  {"DataAberturaEmp", "Data Abertura Emp."}, {"Cod_Contab", "Conta Contábil"}};
        for (const Editor& e : simples)
            f.adiciona(QString::fromUtf8(e.rotulo), ligado(p, e.coluna));
        ComboPesquisaDados* pagto = lista(p, "Vct_Codigo", dm_->TVencto, "Vct_Codigo", "Vct_Codigo");
        pagto->setObjectName(QStringLiteral("cbCondPagto"));
        // The credit page makes another box for the same column later, and that one takes over the
        // key Vct_Codigo; this one stays reachable as CondPagto.
        campos.insert(QStringLiteral("CondPagto"), pagto);
        f.adiciona(QStringLiteral("Cond.Pgto."), pagto);
        lbDiasPagto = new QLabel(p);
        lbDiasPagto->setObjectName(QStringLiteral("lbDiasPagto"));
        f.adiciona(QString(), lbDiasPagto);
        auto* impostos = new QGroupBox(QStringLiteral("Impostos e NF-e"), p);
        Formulario fi(impostos);
        // Not bound to a field: its state travels in tela().semBaseReduzida, so it must be carried
        // along with the free editors.
        ckSemBaseReduzida = new QCheckBox(QStringLiteral("Não calcular icms com base reduzida"), impostos);
        ckSemBaseReduzida->setObjectName(QStringLiteral("ckSemBaseReduzida"));
        fi.linhaInteira(ckSemBaseReduzida);
        fi.linhaInteira(marca(impostos, "IpiSuspenso", QStringLiteral("Ipi Suspenso")));
        fi.adiciona(QStringLiteral("Data Carta Concessão"), ligado(impostos, "DataConcedeSuspIPI", dm_->TCliFor2));
        fi.adiciona(QStringLiteral("Carimbos Nfe"), ligado(impostos, "CodCarimbosAdiNFE"));
        fi.adiciona(QStringLiteral("Insc Suframa"), ligado(impostos, "InscSuframa"));
        fi.adiciona(QStringLiteral("% Transf. ICMS"), ligado(impostos, "Transf_ICMS"));
        f.linhaInteira(impostos);
        f.fim();
    }

    // "Crédito"
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Crédito"))));
        QWidget* p = f.pai();
        auto* classificacao = new QGroupBox(QStringLiteral("Classificacao"), p);
        Formulario fc(classificacao);
        fc.adiciona(QStringLiteral("Conceito"), lista(classificacao, "Cod_Conc", dm_->TConceito, "Cod_Conc", "Cod_Conc;DESC_CONC"));
        // The labels start empty and can be found by their captions without blanks, as
        // "lbMensagemTela".
        for (const char* nome : {"Mensagem Tela", "Desconto NF", "Desconto Duplicata"}) {
            auto* l = new QLabel(classificacao);
            l->setObjectName(QStringLiteral("lb") + QString::fromUtf8(nome).remove(QLatin1Char(' ')));
            fc.adiciona(QString::fromUtf8(nome), l);
        }
        f.linhaInteira(classificacao);
        const Editor credito[] = {{"DATA_ULTC", "Data Ultima Compra"}, {"LIMITCRED", "Valor"},
                                  {"MAXDIASATR", "Maximo Dias Atraso"}, {"DTINILIMAT", "Data Inicial Atraso"},
                                  {"MaxDiasPrz", "Maximo Dias Prazo"}, {"DT_VALCONC", "Validade Conceito"},
                                  {"OBSERVCRED", "Observacao"},         {"VlrMinPed", "Vlr.Mín.Pedido"}};
        for (const Editor& e : credito)
            f.adiciona(QString::fromUtf8(e.rotulo), ligado(p, e.coluna));
        f.adiciona(QStringLiteral("Codigo Vencimento"), lista(p, "Vct_Codigo", dm_->TVencto, "Vct_Codigo", "Vct_Codigo"));
        lbDiasVencimento = new QLabel(p);
        lbDiasVencimento->setObjectName(QStringLiteral("lbDiasVencimento"));
        f.adiciona(QString(), lbDiasVencimento);
        // Filed and kept as a member, because mostraPaginasRegistro shows it only for certain
        // customer codes.
        ckWebFactoring = marca(p, "Web_Factoring", QStringLiteral("Cliente Web Factoring"), QStringLiteral("S"),
                               QStringLiteral("N"));
        f.linhaInteira(ckWebFactoring);
        f.fim();
    }

    // "Observações"
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Observações"))));
        QWidget* p = f.pai();
        f.adiciona(QStringLiteral("Observação"), livre(p, QStringLiteral("OBSERVACAO")), 2);
        f.adiciona(QStringLiteral("Observação 2"), livre(p, QStringLiteral("Observa2")), 2);
        auto* notas = new MemoDados(p);
        notas->setObjectName(QStringLiteral("mmObservacao"));
        // The notes live in OBSERCLI, the detail table tied to the current customer, hence the key
        // with the table's name.
        notas->defineCampo(TObserCli, QStringLiteral("Observacao"));
        campos.insert(QStringLiteral("OBSERCLI.Observacao"), notas);
        f.adiciona(QStringLiteral("Apontamentos diversos sobre o cliente"), notas, 2);
        f.fim();
    }

    // Personal data: CLIFOR2, in two pages.
    const auto pessoais = [&](const QString& pagina, std::initializer_list<Editor> editores) {
        // A page is made of the customer's name, the marital status and one panel with everything
        // else. The panel is returned so that the caller can shut it as a whole.
        Formulario f(conteudo(paginas.value(pagina)));
        QWidget* p = f.pai();
        auto* nome = new QLabel(p);
        // telaParaEditores finds the label by this name, "lbNomeDadosPessoais" for the first page,
        // and writes the customer's name into it.
        nome->setObjectName(QStringLiteral("lbNome") + QString(pagina).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        f.linhaInteira(nome);
        // The marital status stays open when installation 51 shuts the personal panel.
        for (const Editor& e : editores)
            if (qstrcmp(e.coluna, "ESTCIVIL") == 0)
                f.adiciona(QString::fromUtf8(e.rotulo), ligado(p, e.coluna, dm_->TCliFor2));
        auto* painel = new QWidget(p);
        painel->setObjectName(QStringLiteral("pn") + QString(pagina).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        Formulario fora(painel);
        std::unique_ptr<Formulario> grupo;  // an entry without column opens a captioned group
        // Gives the group opened last, or the panel while there is none. On the first page "Pai"
        // thus goes to the panel, "Empresa" to "Dados do Emprego" and "Nome" to "Cônjuge", so the
        // order of the entries decides where they land.
        const auto destino = [&]() -> Formulario& { return grupo ? *grupo : fora; };
        for (const Editor& e : editores) {
            if (qstrcmp(e.coluna, "ESTCIVIL") == 0)
                continue;
            if (!*e.coluna) {
                // A title ends the group before it. Groups do not nest: each box is placed on the
                // panel's own form.
                if (grupo)
                    grupo->fim();
                auto* caixa = new QGroupBox(QString::fromUtf8(e.rotulo), painel);
                fora.linhaInteira(caixa);
                grupo = std::make_unique<Formulario>(caixa);
                continue;
            }
            // Home and sex are choices of two stored letters.
            const bool casa = qstrcmp(e.coluna, "CASA") == 0;
            if (casa || qstrcmp(e.coluna, "Sexo") == 0) {
                auto* g = new GrupoRadioDados(QString::fromUtf8(e.rotulo),
                                              casa ? QList<QPair<QString, QString>>{{QStringLiteral("Própria"), QStringLiteral("P")},
                                                                                    {QStringLiteral("Alugada"), QStringLiteral("A")}}
                                                   : QList<QPair<QString, QString>>{{QStringLiteral("Masculino"), QStringLiteral("M")},
                                                                                    {QStringLiteral("Feminino"), QStringLiteral("F")}},
                                              painel);
                g->setObjectName(QStringLiteral("rg") + QLatin1String(e.coluna));
                g->defineCampo(dm_->TCliFor2, QLatin1String(e.coluna));
                // Filed by hand in the same form that ligado uses for other tables, since the
                // radio groups do not pass through it.
                campos.insert(QStringLiteral("CLIFOR2.") + QLatin1String(e.coluna), g);
                destino().linhaInteira(g);
                continue;
            }
            destino().adiciona(QString::fromUtf8(e.rotulo), ligado(destino().pai(), e.coluna, dm_->TCliFor2));
        }
        if (grupo)
            grupo->fim();
        fora.fim();
        f.linhaInteira(painel);
        f.fim();
        return painel;
    };
    // Entries appear in the order given, and those after an empty column belong to its group. Only
    // this page's panel is kept, for restricoesDoNivel; the additional page stays open to every
    // level there.
    pnDadosPessoais = pessoais(QStringLiteral("Dados Pessoais"),
                               {{"NOMEPAI", "Pai"}, {"NOMEMAE", "Mãe"}, {"DATANASC", "Nascimento"},
                                {"LOCALNASC", "Local Nascimento"}, {"ESTCIVIL", "Estado Civil"},
                                {"CASA", "Moradia"}, {"VlrAluga", "Aluguel"}, {"TempoResid", "Tempo Residência"},
                                {"Sexo", "Sexo"}, {"CART_IDEN", "Identidade"}, {"Org_EmisRg", "Órgão Emissor"},
                                {"CPROF_NR", "Carteira Trabalho"}, {"CPROF_SERI", "Série"}, {"CPROF_UF", "UF"},
                                {"", "Dados do Emprego"}, {"LOCALTRAB", "Empresa"}, {"ENDERTRAB", "Endereço Emprego"},
                                {"BairroEmprego", "Bairro Emprego"}, {"CIDADETRA", "Cidade Emprego"},
                                {"UFTRAB", "UF Emprego"}, {"CEPTRAB", "Cep Emprego"}, {"FONETRAB", "Fone Emprego"},
                                {"CARGO", "Cargo"}, {"DATAADMIS", "Admissão"}, {"PROFISSAO", "Profissão"},
                                {"TempoTrab", "Tempo Emprego"}, {"SALARIO", "Salário"}, {"", "Cônjuge"}, {"CONJUGE", "Nome"},
                                {"DTNASCONJ", "Nascimento Cônjuge"}, {"CpfConjuge", "Cpf Cônjuge"},
                                {"LTRABCONJ", "Empresa Cônjuge"}, {"ETRABCONJ", "Endereço Emprego Cônjuge"},
                                {"CIDTRCONJ", "Cidade Cônjuge"}, {"UFTRACONJ", "UF Cônjuge"}, {"CEPTRCONJ", "Cep Cônjuge"},
                                {"FONTRCONJ", "Fone Cônjuge"}, {"CARGOCONJ", "Cargo Cônjuge"},
                                {"SALARCONJ", "Salário Cônjuge"}, {"DTADMCONJ", "Admissão Cônjuge"}});
    pessoais(QStringLiteral("Dados Pess.Adicionais"),
             {{"PARENTE", "Parente"}, {"ENDPARENT", "Endereço Parente"}, {"INFORMACO", "Informações"},
              {"SPC", "Obs. SPC"}, {"OUTRAREND", "Outras Rendas"}, {"EMPREANT", "Emprego Anterior"},
              {"EMPREANTT", "Tempo Emprego Anterior"}, {"ENDERANT", "Endereço Anterior"},
              {"ENDERANTT", "Tempo Endereço Anterior"}, {"REFCOMERC", "Referências Comerciais"},
              {"BANCOS", "Referências Bancárias"}});
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Civil"))));
        QWidget* p = f.pai();
        auto* casamento = new QGroupBox(QStringLiteral("Casamento"), p);
        Formulario fc(casamento);
        fc.adiciona(QStringLiteral("Civil"), ligado(casamento, "CAS_CIVIL", dm_->TCliFor2));
        fc.adiciona(QStringLiteral("Religioso"), ligado(casamento, "CAS_RELIG", dm_->TCliFor2));
        f.linhaInteira(casamento);
        f.adiciona(QStringLiteral("Último Pagamento"), ligado(p, "DTAULTPAG", dm_->TCliFor2));
        f.adiciona(QStringLiteral("Valor"), ligado(p, "VLRULTPAG", dm_->TCliFor2));
        f.linhaInteira(montaFilhos(p));
        f.fim();
    }
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Grupo produto"))));
        f.linhaInteira(montaGrupoProduto(f.pai()));
        f.fim();
    }
    {
        Formulario f(conteudo(paginas.value(QStringLiteral("Pessoas"))));
        f.linhaInteira(montaPessoas(f.pai()));
        f.fim();
    }
    // Comes last, when `campos` and `livres` hold the editors of all pages.
    ligaPaginas();
}

void TFoCadastroCliFor::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A spontaneous event comes from the window system, for instance when a minimised window
    // returns. Going on would reopen tables and bring back the list under a record that is being
    // edited.
    if (evento->spontaneous())
        return;
    const Contexto& ctx = contexto();
    const int modelo = ctx.ModeloNotaFiscal;
    const QString filial = QString::number(ctx.FilialAtual);
    if (modelo == 7)
        move(0, 50);
    setWindowTitle(ctx.SistemaAtual == QLatin1String("0") ? QStringLiteral("Cadastro de clientes")
                                                          : QStringLiteral("Cadastro de fornecedores"));
    // The first failure skips the openings after it and gives one message; the page and button
    // setup further down still runs.
    try {
        // Caps Lock cannot be switched from here: the text editors upper-case what is typed.
        maiusculas_ = LeParametroLogico(QStringLiteral("Norvex"), filial, QStringLiteral("CAPSAutomaticoCadClifor"));
        const bool ativos = LeParametroLogico(QStringLiteral("Norvex"), filial, QStringLiteral("MostrarClientesAtivosCadCli"));
        cbSituacao->setCurrentIndex(ativos ? 0 : 2);
        cadastro_->abre(ativos ? clientes::Situacao::Ativos : clientes::Situacao::Todos);
        // Salesmen and banks are closed and opened at each showing, because their filter names the
        // current branch, which may have changed. The tables below carry no such filter here and
        // are left alone when already open.
        for (Tabela* t : {dm_->TVendedor, dm_->TBanco}) {
            t->fecha();
            t->defineFiltro(QStringLiteral("Filial = ") + filial);
            t->defineFiltrado(true);
            t->abre();
        }
        for (Tabela* t : {dm_->TConceito, dm_->TVencto, dm_->TRegiao, dm_->TTranspor, dm_->TPraca, dm_->TPaises}) {
            if (!t->ativo())
                t->abre();
        }
        for (Tabela* t : {TObserCli, TCttClifo})
            if (!t->ativo())
                t->abre();
        if (auto* enquadra = findChild<Tabela*>(QStringLiteral("TEnquadra")); enquadra && !enquadra->ativo())
            enquadra->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // An editor the installation does not use goes with its caption.
    for (const auto& [coluna, visivel] : {std::pair{"CodEnquadra", modelo == 152}, std::pair{"NumOnLine", modelo == 123},
                                          std::pair{"Cod_Contab", instalacaoEntre(modelo, {78, 260})}}) {
        // The loop runs at each showing and sets both states, so an editor hidden once can come
        // back. The caption is found through the buddy that Formulario set.
        QWidget* editor = campos.value(QLatin1String(coluna));
        editor->setVisible(visivel);
        for (QLabel* rotulo : findChildren<QLabel*>())
            if (rotulo->buddy() == editor)
                rotulo->setVisible(visivel);
    }
    mostraPaginasRegistro(false);
    botoesLista(true);
    cbOrdem->setCurrentText(QStringLiteral("Nome"));
    // Called directly, since setting the text of the box does not raise its signal. It selects the
    // name index and gives the search box the focus.
    mudaOrdem(QStringLiteral("Nome"));
}

void TFoCadastroCliFor::paintEvent(QPaintEvent* evento)
{
    QWidget::paintEvent(evento);
    if (pintado_)
        return;
    // Set before the question is queued: the window may be painted again behind the password
    // dialog and must not ask a second time.
    pintado_ = true;
    // Painted once: the registry's own password, unless the installation opens it freely.
    if (!clientes::aberturaPedeSenha(contexto().ModeloNotaFiscal))
        return;
    // Queued, so that the dialog opens after the painting has finished. A modal dialog or a
    // close() inside a paint event would start new painting within it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!PedeSenhaAcesso(14))
                close();
        },
        Qt::QueuedConnection);
}

// An open inclusion or alteration is cancelled first, while its tables are still open. The notes
// and contacts, which follow TClifor, are closed before it. The grid layout is saved unless the
// user has just asked for the default columns.
void TFoCadastroCliFor::closeEvent(QCloseEvent* evento)
{
    if (modo() == QLatin1Char('I') || modo() == QLatin1Char('A'))
        cancelar();
    SalvaLayoutGrade(salvaLayout_, DBGrid1);
    for (Tabela* t : {TObserCli, TCttClifo})
        t->fecha();
    encerraSatelites(false);
    QFilhos->fecha();
    dm_->TFilhos->fecha();
    dm_->QClprVend->fecha();
    dm_->TClifor->fecha();
    dm_->TCliFor2->fecha();
    QWidget::closeEvent(evento);
}

// Sees the events of the free editors, bound editors, look-ups and search box before they do. True
// is returned only for the double click in the search box and for a letter already entered as a
// capital; all other events must go on, or the boxes would lose their normal focus and key
// handling.
bool TFoCadastroCliFor::eventFilter(QObject* objeto, QEvent* evento)
{
    const QChar m = modo();
    const bool editando = m == QLatin1Char('I') || m == QLatin1Char('A');
    // The credit limit: kept on entering during an alteration; on leaving capped, and a new one
    // needs operation 136, else it goes back.
    if (objeto == campos.value(QStringLiteral("LIMITCRED")) && editando
        && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        Tabela& clifor = *dm_->TClifor;
        // Focus also changes when a dialog opens or closes. Without this test, the password dialog
        // raised below would count as leaving the box and start the check again.
        if (focoDoUsuario(evento) && clifor.editando()) {
            if (evento->type() == QEvent::FocusIn && m == QLatin1Char('A')) {
                limiteInicial_ = clifor.campo(QStringLiteral("LIMITCRED")).comoMoeda();
            } else if (evento->type() == QEvent::FocusOut) {
                Moeda limite = clifor.campo(QStringLiteral("LIMITCRED")).comoMoeda();
                // Leaving the box by way of the Cancel button is not an alteration to confirm, as
                // the typed limit is about to be dropped.
                const bool alterando = m == QLatin1Char('A') && !btCancelar->hasFocus();
                const bool aceito = clientes::confirmaNovoLimite(
                    limiteInicial_, limite, alterando, contexto().ModeloNotaFiscal,
                    clifor.campo(QStringLiteral("Cod_Clifor")).comoInteiro(), [](int operacao) { return PedeSenhaAcesso(operacao); });
                // confirmaNovoLimite gets `limite` in a variable and may lower it, so the field is
                // compared with it afterwards. If 5000 was typed and the cap left 3000, the field
                // gets 3000; if the limit was refused, it gets limiteInicial_ back. An accepted,
                // unchanged value is not written again.
                if (clifor.campo(QStringLiteral("LIMITCRED")).comoMoeda() != limite || !aceito)
                    clifor.campo(QStringLiteral("LIMITCRED")).defineMoeda(aceito ? limite : limiteInicial_);
                // During a FocusOut the focus is still on its way to another box, so the return is
                // queued until that move is complete.
                if (!aceito)
                    QMetaObject::invokeMethod(campos.value(QStringLiteral("LIMITCRED")), qOverload<>(&QWidget::setFocus),
                                              Qt::QueuedConnection);
            }
        }
    }
    if (objeto == edPesquisa) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            // The order is set to the code first, because the list returns a customer code in
            // edPesquisa and pesquisa reads the text according to the chosen order.
            mudaOrdem(QStringLiteral("Codigo"));
            AbreSelecaoMultipla(QStringLiteral("Norvex"),
                                QStringLiteral(" SELECT Cod_Clifor as Codigo, Nome as Descricao FROM \"Clifor.DB\" Clifor "),
                                QStringLiteral(" Where Filial = %1").arg(contexto().FilialAtual), {},
                                QStringLiteral("Cod_Clifor"), QStringLiteral("Nome"), QStringLiteral("Codigo"), {},
                                edPesquisa, 1);
            pesquisa(edPesquisa->text());
            // The event ends here; otherwise the box would also select a word of the new text.
            return true;
        }
        if (evento->type() == QEvent::FocusIn && focoDoUsuario(evento)) {
            // Each entry starts a new search, except in installation 7, where the last text stays.
            if (contexto().ModeloNotaFiscal != 7)
                edPesquisa->clear();
            // For these orders, entering the box opens the customer search. It is queued so that
            // the dialog does not start inside the focus event.
            for (const Ordem& o : Ordens)
                if (o.dialogo && cbOrdem->currentText() == QString::fromUtf8(o.texto))
                    QMetaObject::invokeMethod(this, &TFoCadastroCliFor::abrePesquisaClientes, Qt::QueuedConnection);
        }
    }
    // Coming back from a dialog is not the user leaving a box.
    if (evento->type() == QEvent::FocusOut && editando && focoDoUsuario(evento)) {
        // The number can be left on either page that has a box for it. The box that was left is
        // passed on, so that the focus can return to that one.
        for (QLineEdit* cgc : livres.values(QStringLiteral("CGC")))
            if (objeto == cgc)
                conferenciaCgc(cgc);
    }
    // Typed letters in capitals where the installation wants Caps Lock on (not in addresses of
    // the web).
    if (maiusculas_ && evento->type() == QEvent::KeyPress) {
        // Look-ups are filtered too; for them the cast gives null and the typing is not changed.
        // The name test by its beginning would also cover a second e-mail box, "edE_Mail_2".
        auto* e = qobject_cast<QLineEdit*>(objeto);
        const QString nome = e ? e->objectName() : QString();
        if (e && !nome.startsWith(QLatin1String("edE_Mail")) && nome != QLatin1String("edHomePage")
            && nome != QLatin1String("edEmailCompr") && objeto != edPesquisa && digitaMaiuscula(objeto, evento))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Hands the typed number to the check together with the branch, the installation and the row's
// kind and code. The text comes from the box, because the row does not have it before the save. An
// exception is shown, and the user can move on.
void TFoCadastroCliFor::conferenciaCgc(QLineEdit* editor)
{
    const Contexto& ctx = contexto();
    Tabela& t = *dm_->TClifor;
    try {
        const clientes::ConferenciaCgc r =
            clientes::confereCgc(t.conexao(),
                                 {ctx.FilialAtual, ctx.NomeFilial, ctx.ModeloNotaFiscal,
                                  int(t.campo(QStringLiteral("Tipo")).comoInteiro()),
                                  t.campo(QStringLiteral("Cod_Clifor")).comoInteiro()},
                                 editor->text());
        // Queued for the same reason as with the credit limit: the focus change that called this
        // is not finished yet.
        if (r.voltaAoCampo)
            QMetaObject::invokeMethod(editor, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Switches between the list (false) and the record pages (true). It reads modo() and the current
// row, so cadastro_ must have opened the operation before it is called with true.
void TFoCadastroCliFor::mostraPaginasRegistro(bool registro)
{
    const Contexto& ctx = contexto();
    const int modelo = ctx.ModeloNotaFiscal;
    bool dadosPessoais = false;
    if (registro) {
        // The branch's flag decides on the personal pages. If it cannot be read, they stay hidden
        // and the record opens all the same.
        try {
            Conexao& c = *Sessao::global().conexao();
            dadosPessoais = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [DADOSPESSO] FROM {FILIAL} WHERE [Filial] = ?")),
                                         {ctx.FilialAtual})
                                .toString()
                            == QLatin1String("S");
        } catch (const std::exception&) {
        }
    }
    for (int i = 0; i < PageControl1->count(); ++i) {
        const QString titulo = PageControl1->tabText(i);
        bool visivel = titulo == QLatin1String("Lista") ? !registro : false;
        // A title that meets none of these tests stays hidden. The credit page needs mode 'A', so
        // a new customer does not get it before being saved and opened for alteration.
        if (registro) {
            if (titulo == QStringLiteral("Endereço") || titulo == QLatin1String("Dados Complementares")
                || titulo == QStringLiteral("Observações") || titulo == QLatin1String("Pessoas"))
                visivel = true;
            else if (titulo == QLatin1String("Dados Pessoais") || titulo == QLatin1String("Dados Pess.Adicionais"))
                visivel = dadosPessoais;
            else if (titulo == QStringLiteral("Crédito"))
                visivel = modo() == QLatin1Char('A');
            else if (titulo == QLatin1String("Grupo produto"))
                visivel = instalacaoEntre(modelo, {10, 121, 126});
            else if (titulo == QLatin1String("Civil"))
                visivel = modelo == 39;
        }
        PageControl1->setTabVisible(i, visivel);
    }
    // Chosen after the visibilities are set, because Qt picks another tab by itself when the
    // current one is hidden. Arriving at the address page also formats the numbers from the boxes,
    // so they should be filled beforehand.
    PageControl1->setCurrentWidget(paginas.value(registro ? QStringLiteral("Endereço") : QStringLiteral("Lista")));
    // The box appears for customer codes from 900000 on; 899999 does not have it.
    if (registro)
        ckWebFactoring->setVisible(dm_->TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro() > 899999);
}

// The two sets of buttons exclude each other: with the list, all but Gravar and Cancelar work;
// with a record, only those two.
void TFoCadastroCliFor::botoesLista(bool lista)
{
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btConsultar, btFechar, btImprimir})
        b->setEnabled(lista);
    btGravar->setEnabled(!lista);
    btCancelar->setEnabled(!lista);
    // Installation 51 keeps its registry in the head office.
    if (lista && contexto().ModeloNotaFiscal == 51 && !contexto().EmpresaMatriz) {
        btIncluir->setEnabled(false);
        btAlterar->setEnabled(false);
    }
}

void TFoCadastroCliFor::aplicaSituacao()
{
    // The positions follow the order in which montaLista filled the box: 0 active, 1 inactive.
    // Anything else means all.
    const clientes::Situacao s = cbSituacao->currentIndex() == 0   ? clientes::Situacao::Ativos
                                 : cbSituacao->currentIndex() == 1 ? clientes::Situacao::Inativos
                                                                   : clientes::Situacao::Todos;
    try {
        cadastro_->aplicaSituacao(s);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Changes the search order and keeps the same customer current. The code is noted before the index
// changes and sought again afterwards, since a row's place depends on the index. An unknown or
// unavailable order leaves the index and caption as they are.
void TFoCadastroCliFor::mudaOrdem(const QString& ordem)
{
    Tabela& t = *dm_->TClifor;
    const qint64 codigo = t.ativo() && !t.vazio() ? t.campo(QStringLiteral("Cod_Clifor")).comoInteiro() : 0;
    for (const Ordem& o : Ordens) {
        if (ordem != QString::fromUtf8(o.texto) || !o.disponivel)
            continue;
        cbOrdem->setCurrentText(ordem);
        // Skipped when the table already has the index. The empty name is the primary one, shared
        // by the code order and the four dialog orders.
        if (t.ativo() && t.nomeIndice() != QLatin1String(o.indice))
            MudaIndice(t, QString::fromUtf8(o.indice));
        lbPesquisa->setText(QString::fromUtf8(o.legenda));
    }
    if (codigo)
        cadastro_->vaiPara(codigo);
    // Entering the box can clear it and, for a dialog order, open the customer search. A caller
    // that wants a text in the box must therefore set it after this method, as
    // abrePesquisaClientes does.
    edPesquisa->setFocus();
}

// Runs at every typed character and moves the list to the nearest row. The key starts with the
// branch, followed by the typed value in the form the current index needs: in branch 2, "SIL" in
// name order gives {2, "SIL"}. An empty box leaves the row where it is.
void TFoCadastroCliFor::pesquisa(const QString& texto)
{
    Tabela& t = *dm_->TClifor;
    if (!t.ativo() || texto.isEmpty())
        return;
    const QString ordem = cbOrdem->currentText();
    // The orders of the search dialog walk the primary index: a typed code.
    const bool porDialogo = std::any_of(std::begin(Ordens), std::end(Ordens), [&](const Ordem& o) {
        return o.dialogo && ordem == QString::fromUtf8(o.texto);
    });
    QVariantList chave{contexto().FilialAtual};
    if (ordem == QLatin1String("Codigo") || ordem.startsWith(QLatin1String("Vendedor")) || porDialogo) {
        bool ok = false;
        const qint64 n = texto.trimmed().toLongLong(&ok);
        if (!ok) {
            dialogos().erro(clientes::CodigoInvalido);
            // The box keeps the part that was a number.
            int i = 0;
            while (i < texto.size() && texto.at(i).isDigit())
                ++i;
            // "12a" gives the message and leaves "12". Setting the text by code does not raise
            // textEdited, so no second search follows.
            edPesquisa->setText(texto.left(i));
            return;
        }
        chave << n;
    } else if (ordem == QLatin1String("Cgc")) {
        // This index holds the kind before the number, so the first character is the kind:
        // "212345" seeks kind 2 and number "12345". A first character that is no digit counts as
        // kind 0.
        chave << texto.left(1).toInt() << texto.mid(1, 20);
    } else {
        chave << texto;
    }
    try {
        t.procuraMaisProxima(chave);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Fills the free editors from the screen values; the bound ones follow the row by themselves. It
// is needed whenever cadastro_ has opened a record, and after a refused save, so that the boxes
// show what cadastro_ holds.
void TFoCadastroCliFor::telaParaEditores()
{
    const clientes::CamposTela& tela = cadastro_->tela();
    for (auto it = livres.cbegin(); it != livres.cend(); ++it)
        it.value()->setText(tela.valor(it.key()));
    ckSemBaseReduzida->setChecked(tela.semBaseReduzida);
    // A country that is not in the list gives -1, which leaves the box without a selection instead
    // of showing the previous customer's country.
    if (auto* pais = qobject_cast<QComboBox*>(campos.value(QStringLiteral("cbPais"))))
        pais->setCurrentIndex(pais->findData(tela.valor(QStringLiteral("Cod_Pais"))));
    const QString nome = tela.valor(QStringLiteral("NOME"));
    for (QLabel* l : {findChild<QLabel*>(QStringLiteral("lbNomeDadosPessoais")),
                      findChild<QLabel*>(QStringLiteral("lbNomeDadosPessAdicionais"))})
        if (l)
            l->setText(nome);
}

// The way back: collects the free editors into the screen values, so it must run before grava.
// When a column has several boxes, each writes the same text, and their order does not matter.
void TFoCadastroCliFor::editoresParaTela()
{
    clientes::CamposTela& tela = cadastro_->tela();
    for (auto it = livres.cbegin(); it != livres.cend(); ++it) {
        QString texto = it.value()->text();
        // A blank masked date reads "//", which is not empty; without its slashes it is recognised
        // and stored as no date.
        if (it.key() == QLatin1String("DATA_CAD") && QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty())
            texto.clear();
        tela[it.key()] = texto;
    }
    tela.semBaseReduzida = ckSemBaseReduzida->isChecked();
}

// Only installation 51 locks anything, and only during an alteration by a user whose level is
// neither ADM nor SUP. The state is set in both directions at each opening, so a lock does not
// linger on the next record. The CNPJ query respects it as well, because it skips disabled boxes.
void TFoCadastroCliFor::restricoesDoNivel()
{
    const Contexto& ctx = contexto();
    bool livre = true;
    if (ctx.ModeloNotaFiscal == 51 && modo() == QLatin1Char('A'))
        livre = ctx.NivelUsuario == QLatin1String("ADM") || ctx.NivelUsuario == QLatin1String("SUP");
    for (const char* coluna : {"NOME", "FANTASIA", "OBSERVACAO", "CGC"})
        for (QLineEdit* e : livres.values(QLatin1String(coluna)))
            e->setEnabled(livre);
    pnDadosPessoais->setEnabled(livre);
}

void TFoCadastroCliFor::incluir()
{
    ckSemBaseReduzida->setChecked(false);
    // An input box that tells Cancel apart.
    QInputDialog pergunta(this);
    pergunta.setObjectName(QStringLiteral("IncluirNovo"));
    pergunta.setWindowTitle(QStringLiteral("Incluir Novo"));
    pergunta.setLabelText(QStringLiteral("Codigo"));
    // The password comes before the code question, so a refused user is asked nothing more.
    if (!cadastro_->senhaDaInclusao())
        return;
    if (dialogos().modal(pergunta) != Resposta::Ok)
        return;
    // Passed to inclui for the case that the code has to come from the ranges. The dialog lives
    // only inside this function, so its answer is read from the box before it goes.
    const auto escolheNaFaixa = [this](const QList<clientes::Faixa>& faixas) {
        TLimiteCodigo dialogo(this);
        dialogo.preenche(faixas, contexto().ModeloNotaFiscal);
        dialogos().modal(dialogo);
        return dialogo.edProximo->text();
    };
    // Stays false after a refusal and after an exception alike, and the list then remains as it
    // was.
    bool incluido = false;
    try {
        incluido = cadastro_->inclui(pergunta.textValue(), escolheNaFaixa);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    if (!incluido)
        return;
    abreEdicao();
    livres.value(QStringLiteral("NOME"))->setFocus();
}

// The common opening of an inclusion and an alteration, called once cadastro_ has the row in edit.
// The boxes are filled before the pages show, because arriving at the address page formats the
// numbers from them, and the locks depend on the mode already set.
void TFoCadastroCliFor::abreEdicao()
{
    telaParaEditores();
    restricoesDoNivel();
    mostraPaginasRegistro(true);
    botoesLista(false);
    for (const char* vendedor : {"Cod_Vend1", "Cod_Vend1_2"})
        campos.value(QLatin1String(vendedor))->setEnabled(true);
    // The rent only for a rented home (a new customer's is "P", own).
    if (QWidget* aluguel = findChild<QWidget*>(QStringLiteral("edVlrAluga")))
        aluguel->setEnabled(dm_->TCliFor2->campo(QStringLiteral("CASA")).comoTexto() == QLatin1String("A"));
}

void TFoCadastroCliFor::alterar()
{
    // False after a refusal or an error; the record pages then stay closed.
    bool alterando = false;
    try {
        alterando = cadastro_->altera();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    if (alterando)
        abreEdicao();
}

void TFoCadastroCliFor::consultar()
{
    if (!dm_->TClifor->ativo() || dm_->TClifor->vazio())
        return;
    // Opens the record for reading. abreEdicao is not used, as it would prepare the editors for
    // typing and enable Gravar.
    cadastro_->consulta();
    telaParaEditores();
    mostraPaginasRegistro(true);
    // Gravar is off as well, which botoesLista(false) would not do. Cancelar is the only button
    // left and leads back to the list.
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btGravar, btFechar, btConsultar, btImprimir})
        b->setEnabled(false);
    btCancelar->setEnabled(true);
}

void TFoCadastroCliFor::gravar()
{
    if (modo() != QLatin1Char('I') && modo() != QLatin1Char('A'))
        return;
    // The side tables come first and can stop the save; at this point nothing has been taken from
    // the boxes yet. cancelar and closeEvent pass false instead.
    if (!encerraSatelites(true))
        return;
    editoresParaTela();
    bool gravado = false;
    try {
        gravado = cadastro_->grava();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // A refused save leaves the row in edit: the user corrects and saves again.
    if (!gravado && !modo().isNull()) {
        // The operation is still open, so the record pages stay. Had modo() become null without a
        // save, the operation would be over and the window would go back to the list.
        telaParaEditores();
        return;
    }
    voltaParaLista();
}

// Also the end of a consultation. The search box gets the focus, ready for the next customer.
void TFoCadastroCliFor::voltaParaLista()
{
    mostraPaginasRegistro(false);
    botoesLista(true);
    edPesquisa->setFocus();
}

void TFoCadastroCliFor::cancelar()
{
    encerraSatelites(false);
    // The code is read before cancela(), which may move the table to another row. During an
    // inclusion the current row is the new one, which is about to vanish, so 0 means that no
    // customer is sought afterwards.
    const qint64 codigo = dm_->TClifor->ativo() && !dm_->TClifor->vazio() && modo() != QLatin1Char('I')
                              ? dm_->TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro()
                              : 0;
    editoresParaTela();
    try {
        cadastro_->cancela();
        if (codigo)
            cadastro_->vaiPara(codigo);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    voltaParaLista();
}

void TFoCadastroCliFor::excluir()
{
    if (!dm_->TClifor->ativo() || dm_->TClifor->vazio())
        return;
    try {
        // The registry decides when to ask for the confirmation and for the reason, through these
        // two functions. The second needs its stated return type, because the prompt gives a plain
        // text and an optional one is expected.
        cadastro_->exclui([](const QString& pergunta) { return dialogos().confirma(pergunta); },
                          []() -> std::optional<QString> {
                              return dialogos().entrada(QStringLiteral("Informe o motivo da exclusão :"),
                                                        QStringLiteral("Motivo :"), QString());
                          });
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

void TFoCadastroCliFor::imprimir()
{
    // Off while the report runs, so a second click cannot start another one.
    btImprimir->setEnabled(false);
    ImprimeGradePadronizada(QStringLiteral("Relatório de Clientes e Fornecedores"), DBGrid1, objectName());
    btImprimir->setEnabled(true);
}

void TFoCadastroCliFor::abrePesquisaClientes()
{
    auto* dialogo = qobject_cast<TfoPesquisaCliFor*>(catalogoJanelas::obtem(QStringLiteral("TfoPesquisaCliFor")));
    if (!dialogo)
        return;
    // The dialog is freed as it closes: its choice is read from what it keeps.
    const bool escolheu = dialogos().modal(*dialogo) == Resposta::Ok;
    // The chosen code is static and outlives the dialog, so after Cancel it could be that of an
    // earlier search; 0 stands for no choice.
    const qint64 codigo = escolheu ? TfoPesquisaCliFor::codigoEscolhido : 0;
    // Done after Cancel too. Under one of the dialog orders, the next entry into the search box
    // would open the dialog again.
    mudaOrdem(QStringLiteral("Codigo"));
    if (codigo) {
        edPesquisa->setText(QString::number(codigo));
        pesquisa(edPesquisa->text());
    }
}

void TFoCadastroCliFor::pesquisaAvancada()
{
    const QString texto = edPesquisa->text();
    // The advanced search starts from the text in the box, so with an empty box there is nothing
    // to look for.
    if (texto.isEmpty())
        return;
    auto* dialogo = qobject_cast<TfoPesqAvancadaClifor*>(catalogoJanelas::obtem(QStringLiteral("TfoPesqAvancadaClifor")));
    if (!dialogo)
        return;
    // The dialog gets the branch and the text before it is shown. If it is cancelled, the order
    // and the typed text stay as they were.
    dialogo->pesquisa(contexto().FilialAtual, texto);
    if (dialogos().modal(*dialogo) != Resposta::Ok)
        return;
    const qint64 codigo = TfoPesqAvancadaClifor::codigoEscolhido;
    // First the order, then the text: the change of order can clear the box, and pesquisa has to
    // read the number as a code.
    mudaOrdem(QStringLiteral("Codigo"));
    edPesquisa->setText(QString::number(codigo));
    pesquisa(edPesquisa->text());
}

}  // namespace zenta

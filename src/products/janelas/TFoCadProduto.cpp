/*
 * Shows the product list and the pages of one product in a single window, with the grid and the
 * bound editors all on one table, TEstProma. The constructor builds the widgets; showEvent reads
 * the current branch's settings and opens the data. incluir, alterar and consultar set modo_ to I,
 * A or C and swap the list for the record pages; gravar and cancelar clear it and reopen the list.
 * Storing goes through cadastro_, while eventFilter adds passwords and focus rules by installation
 * number. campos finds an editor by field name, prefixed where a field is repeated.
 */
#include "products/janelas/TFoCadProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "core/Instalacao.h"
#include "data/Consulta.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "print/janelas/ImprimeGradePadronizada.h"
#include "products/CadastroProduto.h"
#include "products/PaginasProduto.h"
#include "products/Precos.h"
#include "products/PrecosCompra.h"
#include "products/RegrasProduto.h"
#include "services/LogSistema.h"
#include "services/Parametros.h"
#include "services/RotinasRegistro.h"
#include "services/TabelaTemporaria.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/GanchoEventos.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/CaixaMarcacaoDados.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"
#include "toolkit/ModeloGrade.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/SelecaoMultipla.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace zenta {

namespace {


// A field of a record page: the stored field, its label and how it reads.
struct CampoPagina {
    // Read as Latin-1 and used three times: as the bound field, as the end of the object names and
    // as the key in campos. It must stay plain ASCII and match the table's field name.
    const char* campo;
    // Read as UTF-8, since many labels have accents.
    const char* rotulo;
    // An empty text leaves the editor without a format of its own: the page builder tests the
    // first character before it calls defineFormato.
    const char* formato = "";
};

// The order here is the order on screen, two fields to a row: NOME1 and NOME2 share the first,
// NOME3 and UNID_PAD the second. This table, CamposSecundario and CamposEstatisticos are inserted
// in campos without a prefix, so a field may appear in only one of the three; a second one would
// replace the first editor's entry.
const CampoPagina CamposPrincipal[] = {
    {"NOME1", "Nome"}, {"NOME2", "Nome 2"}, {"NOME3", "Nome 3"}, {"UNID_PAD", "Unidade"},
    {"CLAS_FISC", "Class.Fiscal - NCM"}, {"CONVERSAO", "Conversão"}, {"LOCALIZA", "Localização"}, {"MARCA", "Marca"},
    {"Multiplicador", "Multiplicador"}, {"LISTA1", "Lista 1", "###,###,##0.0000"}, {"CT", "CT", "##0.00"},
    {"Classe", "Classe"}, {"Cod_Onu", "Cod. ONU"}, {"Comprimento", "Comprimento", "###,###,##0.00"}, {"Lote", "Lote"},
    {"DataLote", "Data", "dd/mm/yyyy"}, {"RefFornec", "Ref.Fornec."}, {"DIN", "Din"},
    {"Largura", "Largura", "###,###,##0.00"}, {"Unid_Consumo", "Unid.Consumo"}, {"Qtd_Conv", "Qtd.Conversão", "###,##0.0"},
    {"TIPO", "Grade Secund."}, {"GrupoEmbalagem", "Grupo Embalagem"}, {"ClasseDeRisco", "Classe de Risco"},
    {"SIT_TRIBUT", "Origem"}, {"SUBST_TRIB", "Substituição"}, {"PER_IPI_S", "Aliquota Ipi", "##0.00"},
    {"PercPis", "% Pis"}, {"PercCofins", "% Cofins"}, {"CListServ", "Cod Lista Serviços"},
    {"IssqnRetido", "Retenção de ISSQN"}, {"OBSERV1", "Observação 1"}, {"OBSERV2", "Observação 2"},
    {"TipoComplementoNfe", "Complemento NF-e"}, {"TipoItemSped", "Tipo do Item"}, {"GTIN_cEAN", "Codigo EAN"},
};

// Laid out two to a row below the supplier combos and the controlled-product box, which are built
// by code because they are not plain editors.
const CampoPagina CamposSecundario[] = {
    {"UNID_DIPI", "Unidade DIPI"}, {"PESO", "Peso Liquido", "###,###0.000000"},
    {"PESOBRUTO", "Peso Bruto", "###,###0.000000"}, {"SITUACAO", "Situação"}, {"TRANSF_ICM", "Transf.Icms"},
    {"CONTRCOMOD", "Contr.Qualidade"}, {"Producao", "Produção"}, {"Densidade", "Densidade"}, {"Origem", "Origem"},
    {"Margem", "Margem", "##0.0000"}, {"Formula", "Formula"}, {"CustoIntermediario", "Custo Intermed.", "###,###,##0.0000"},
    {"TempoOperacao", "Tempo", "##0.0000"}, {"RegistroMS", "Registro MS"}, {"CodigoDCB", "Código DCB"},
    {"Validade", "Validade"}, {"TipoValidade", "Tipo Validade"}, {"Cod_Ferramenta", "Ferramenta"},
};

// Placed below the markup and price boxes of the same page. Pr_cus_zun and ULTIMOCUST also get a
// price rule at the end of montaPaginasRegistro, which looks them up by these names.
const CampoPagina CamposEstatisticos[] = {
    {"DATA_ORDC", "Ord.Compra", "dd/mm/yyyy"}, {"DATA_ENTR", "Entrada", "dd/mm/yyyy"},
    {"QTD_ENTR", "Quantidade", "###,###,##0.00"}, {"PRECO_ENTR", "Preço entrada", "###,###,##0.00"},
    {"DATA_VEND", "Saida", "dd/mm/yyyy"}, {"QTD_VEND", "Quantidade Saida", "###,###,##0.00"},
    {"PRECO_VEND", "Preço", "###,###,##0.00"}, {"DATA_PED", "Pedido", "dd/mm/yyyy"}, {"QTD_MIN", "Minima"},
    {"QTD_PTOENC", "Pto Encomenta"}, {"QTD_ENC", "Encomenda"}, {"QTD_PED", "Qtd. Pedido"}, {"QTD_EMP1", "Empenho 1"},
    {"QTD_EMP2", "Empenho 2"}, {"COMPRADOR", "Comprador"}, {"ULTIMOCUST", "Ultimo Custo", "###,###,##0.0000"},
    {"Pr_cus_zun", "Custo"},
};

// This page is built with the prefix "LP.", as LISTA1 and RefFornec are also on the main page:
// LISTA1 is found as "LISTA1" there and as "LP.LISTA1" here. The labels of lists 1 to 9 are
// replaced in showEvent when the branch has names for them.
const CampoPagina CamposListaPreco[] = {
    {"LISTA1", "Lista 1", "###,###,##0.0000"}, {"DATA_L1", "Data 1", "dd/mm/yyyy"}, {"PER_COMIS1", "Comissão 1", "##0.00"},
    {"LISTA2", "Lista 2", "###,###,##0.0000"}, {"DATA_L2", "Data 2", "dd/mm/yyyy"}, {"PER_COMIS2", "Comissão 2", "##0.00"},
    {"LISTA3", "Lista 3", "###,###,##0.0000"}, {"DATA_L3", "Data 3", "dd/mm/yyyy"}, {"PER_COMIS3", "Comissão 3", "##0.00"},
    {"LISTA4", "Lista 4", "###,###,##0.0000"}, {"DATA_L4", "Data 4", "dd/mm/yyyy"}, {"PER_COMIS4", "Comissão 4", "##0.00"},
    {"LISTA5", "Lista 5", "###,###,##0.0000"}, {"DATA_L5", "Data 5", "dd/mm/yyyy"}, {"PER_COMIS5", "Comissão 5", "##0.00"},
    {"LISTA6", "Lista 6", "###,###,##0.0000"}, {"DATA_L6", "Data 6", "dd/mm/yyyy"}, {"PER_COMIS6", "Comissão 6", "##0.00"},
    {"LISTA7", "Lista 7", "###,###,##0.0000"}, {"DATA_L7", "Data 7", "dd/mm/yyyy"}, {"PER_COMIS7", "Comissão 7", "##0.00"},
    {"LISTA8", "Lista 8", "###,###,##0.0000"}, {"DATA_L8", "Data 8", "dd/mm/yyyy"}, {"PER_COMIS8", "Comissão 8", "##0.00"},
    {"LISTA9", "Lista 9", "###,###,##0.0000"}, {"DATA_L9", "Data 9", "dd/mm/yyyy"}, {"PER_COMIS9", "Comissão 9", "##0.00"},
    {"LISTA10", "Lista 10", "###,###,##0.0000"}, {"DATA_L10", "Data 10", "dd/mm/yyyy"}, {"PER_COMIS10", "Comissão 10", "##0.00"},
    {"LISTAPRECO", "Imprimir na Lista"}, {"RefFornec", "Ref.Fornec."},
};

// The titles are more than captions: they are the keys of paginas and are compared with the tab
// texts, so changing one means changing its uses too. The order is the order of the tabs.
const char* const Paginas[] = {"Lista", "Principal", "Secundário", "Estatísticos", "Lista de Preço", "Região Fiscal",
                               "Tamanho", "Pesquisa", "Preços", "Observações", "Entradas"};

// Orders of the list and the index each one uses ("" keeps the current one).
const std::pair<const char*, const char*> Ordens[] = {
    {"Codigo", ""}, {"Classificação", "Classificacao"}, {"Classificação Fiscal", "Classificacao fiscal"},
    {"Marca", "Marca do produto"}, {"Nivel / Alfa", "Nivel / Alfa"}, {"Nome", "Nome"},
    {"Referencia", "referencia do produto"}, {"Ref. Fornecedor", "Ref Fornec"}, {"Formula", nullptr},
};

}  // namespace

// Builds the widgets and the table objects but opens none of the product tables: the window exists
// before a company is chosen, so branch, filters and query parameters come in showEvent. The order
// matters: the tables come before the pages whose editors bind to them, and the pages before the
// code that looks editors up in campos.
TFoCadProduto::TFoCadProduto(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadProduto"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    // Closing the window destroys it, so it must be created with new and is built afresh the next
    // time.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    TEstProma = new Tabela(QStringLiteral("ESTPROMA"), this);
    TEstProma->setObjectName(QStringLiteral("TEstProma"));
    for (int i = 0; i < 5; ++i) {
        // One argument fills both places: i = 0 gives the table Estniv1 ordered by Descric1, and i
        // = 4 gives Estniv5 ordered by Descric5. The parameter :Filial is given in showEvent
        // before the query is opened.
        QNivel[i] = new Consulta(QStringLiteral(" Select * From Estniv%1 Where Filial = :Filial Order By Descric%1 ").arg(i + 1),
                                 this);
        QNivel[i]->setObjectName(QStringLiteral("QNivel%1").arg(i + 1));
    }
    QNomeFor = new Consulta(QStringLiteral(" Select Cod_Clifor, Nome From Clifor Where Filial = :Filial Order By Nome "), this);
    QNomeFor->setObjectName(QStringLiteral("QNomeFor"));
    TMarkup = new Tabela(QStringLiteral("MARKUP"), this);
    TMarkup->setObjectName(QStringLiteral("TMarkup"));
    tbObsFor = new Tabela(QStringLiteral("OBSFORNPROD"), this);
    tbObsFor->setObjectName(QStringLiteral("tbObsFor"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const char* titulo : Paginas) {
        auto* p = new QWidget;
        // The blanks go out of the object name: "Lista de Preço" becomes "TabListadePreço". The
        // key in paginas keeps the full title.
        p->setObjectName(QStringLiteral("Tab") + QString::fromUtf8(titulo).remove(QLatin1Char(' ')));
        paginas.insert(QString::fromUtf8(titulo), p);
        PageControl1->addTab(p, QString::fromUtf8(titulo));
    }
    // The list and record builders fetch their page from paginas, so the loop above has to come
    // first.
    montaLista();
    montaPaginasRegistro();
    montaPaginaPrecos();
    montaPaginasImpostos();
    montaPaginasSecundarias();
    montaDialogosLaterais();

    btIncluir = botao(this, QStringLiteral("  Incluir"), "btIncluir");
    btAlterar = botao(this, QStringLiteral("Alterar"), "btAlterar");
    btExcluir = botao(this, QStringLiteral("Excluir"), "btExcluir");
    btGravar = botao(this, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    btAjuda = botao(this, QStringLiteral("Ajuda?"), "btAjuda");
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    btConsultar = botao(this, QStringLiteral("Consultar"), "btConsultar");
    btImprimir = botao(this, QStringLiteral("Imprimir"), "btImprimir");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btGravar, btCancelar, btConsultar, btImprimir, btAjuda, btFechar})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);

    new NavegacaoEnter(this);
    connect(btIncluir, &QPushButton::clicked, this, &TFoCadProduto::incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TFoCadProduto::alterar);
    connect(btConsultar, &QPushButton::clicked, this, &TFoCadProduto::consultar);
    connect(btGravar, &QPushButton::clicked, this, &TFoCadProduto::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TFoCadProduto::cancelar);
    connect(btExcluir, &QPushButton::clicked, this, &TFoCadProduto::excluir);
    connect(btImprimir, &QPushButton::clicked, this, &TFoCadProduto::imprimir);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);

    // Creation: the grids' saved layouts.
    RestauraLayoutGrade(DBGrid1);
    RestauraLayoutGrade(grdInfo);
    // The rules object gets the same table the editors are bound to, so what is typed and what it
    // checks are one record. The callback lets it ask for an operation's password without
    // depending on the dialog.
    cadastro_ = std::make_unique<produtos::CadastroProduto>(*TEstProma, [](int operacao) { return PedeSenhaAcesso(operacao); });
    // The callback captures this, which holds as cadastro_ is a member and goes with the window.
    cadastro_->aoMudarLegenda = [this](const QString& legenda) {
        setWindowTitle(legenda);
        repaint();
    };
    // Installation 102 keeps the prices out of reach of this module.
    const Contexto& ctx = contexto();
    if (produtos::listasBloqueadas(ctx.ModeloNotaFiscal, ctx.NomeSistema)) {
        // Remembered, since incluir, alterar and consultar set the enabled state of the list
        // prices again and must not open them on such an installation.
        listasBloqueadas_ = true;
        campos.value(QStringLiteral("LISTA1"))->setEnabled(false);
        for (int n = 1; n <= 10; ++n)
            campos.value(QStringLiteral("LP.LISTA%1").arg(n))->setEnabled(false);
        // The panel of installations 10, 121 and 126 repeats just these six lists. A name without
        // an editor there would give a null pointer from campos.
        for (const char* lista : {"LISTA1", "LISTA2", "LISTA7", "LISTA8", "LISTA9", "LISTA10"})
            campos.value(QStringLiteral("LP121.") + QLatin1String(lista))->setEnabled(false);
    }
}

// Defaulted here, where CadastroProduto is a complete type, as destroying the object held by
// cadastro_ requires.
TFoCadProduto::~TFoCadProduto() = default;

QChar TFoCadProduto::modo() const
{
    return modo_;
}

// Builds the list page: search bar, product grid with its calculated columns, context menu and the
// additional-information panel. Nothing is read here; the grid fills when abreLista opens
// TEstProma.
void TFoCadProduto::montaLista()
{
    QWidget* p = paginas.value(QStringLiteral("Lista"));
    cbOrdem = new QComboBox(p);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    // mudaOrdem finds the index by comparing the chosen text with Ordens, so the items must be
    // taken from that same table.
    for (const auto& [texto, indice] : Ordens)
        cbOrdem->addItem(QString::fromUtf8(texto));
    lbPesquisa = new QLabel(QStringLiteral("Nome"), p);
    lbPesquisa->setObjectName(QStringLiteral("lbPesquisa"));
    edPesquisa = new QLineEdit(p);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    // The filter catches the double-click that opens the product look-up.
    edPesquisa->installEventFilter(this);
    btPesquisaAvancada = botao(p, QStringLiteral("Pesquisa Avançada"), "btPesquisaAvancada");
    cbSituacao = new QComboBox(p);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The positions are used as values: abreLista and incluir take 0 as active, 1 as inactive and
    // anything else as no restriction. A new item therefore belongs at the end, with a case in
    // both.
    cbSituacao->addItems({QStringLiteral("Ativos"), QStringLiteral("Inativos"), QStringLiteral("Todos")});

    DBGrid1 = new GradeDados(p);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is for browsing only; a change goes through alterar, where the rules and passwords
    // are applied.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->defineConjunto(TEstProma);
    ColunasGrade colunas{{QStringLiteral("Filial"), QStringLiteral("Filial"), 0, true, {}},
                         {QStringLiteral("Cod_Reduz"), QStringLiteral("Codigo"), 0, true, {}},
                         {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 0, true, {}},
                         {QStringLiteral("NOME1"), QStringLiteral("Descrição"), 0, true, {}},
                         {QStringLiteral("RefFornec"), QStringLiteral("Ref. Fornec"), 0, true, {}},
                         {QStringLiteral("MARCA"), QStringLiteral("Marca"), 0, true, {}},
                         {QStringLiteral("QTD_EMB"), QStringLiteral("Qtd. Emb."), 0, true, {}},
                         {QStringLiteral("CLAS_FISC"), QStringLiteral("NCM"), 0, true, {}},
                         {QStringLiteral("PER_IPI_S"), QStringLiteral("% Ipi"), 0, true, QStringLiteral("##0.00")},
                         {QStringLiteral("UNID_PAD"), QStringLiteral("Unid."), 0, true, {}}};
    // Adds LISTA1 to LISTA10 after the fixed columns; the fields appended next follow Lista 10.
    for (int i = 1; i <= 10; ++i)
        colunas.append({QStringLiteral("LISTA%1").arg(i), QStringLiteral("Lista %1").arg(i), 0, true,
                        QStringLiteral("###,###,##0.0000")});
    colunas += ColunasGrade{{QStringLiteral("LOCALIZA"), QStringLiteral("Localiza"), 0, true, {}},
                            {QStringLiteral("Classi"), QStringLiteral("Classificação"), 0, true, {}},
                            {QStringLiteral("NOME2"), QStringLiteral("Descrição 2"), 0, true, {}},
                            {QStringLiteral("NomeNivel3"), QStringLiteral("Nivel 3"), 0, true, {}},
                            {QStringLiteral("PRECO_ENTR"), QStringLiteral("Preço Entrada"), 0, true, QStringLiteral("###,###,##0.00")},
                            {QStringLiteral("QTD_FIS"), QStringLiteral("Saldo"), 0, true, {}},
                            {QStringLiteral("OBSERV1"), QStringLiteral("Observação 1"), 0, true, {}},
                            {QStringLiteral("OBSERV2"), QStringLiteral("Observação 2"), 0, true, {}}};
    DBGrid1->defineColunas(colunas);
    // Classi and the level-3 name are shown, never stored.
    DBGrid1->modelo().defineCalculo([this](const QString& campo, const std::function<QVariant(const QString&)>& armazenado) {
        if (campo == QLatin1String("Classi")) {
            QString r;
            // Joins the five level codes without a separator: 01, 002, 0003, 004 and 000005 are
            // shown as 010020003004000005.
            for (int i = 1; i <= 5; ++i)
                r += armazenado(QStringLiteral("Nivel%1").arg(i)).toString();
            return QVariant(r);
        }
        if (campo == QLatin1String("NomeNivel3")) {
            // Read once per list opening: a painted cell must not cost a query.
            const QString chave = armazenado(QStringLiteral("Filial")).toString() + QLatin1Char('|')
                                + armazenado(QStringLiteral("Nivel3")).toString();
            // The map lives until abreLista clears it, so a level renamed elsewhere shows its new
            // name once the list is reopened.
            auto it = nomesNivel3_.constFind(chave);
            if (it != nomesNivel3_.constEnd())
                return *it;
            QVariant nome;
            try {
                Conexao& c = *Sessao::global().conexao();
                // Table and field names can't be bound as parameters, so the connection writes
                // them in its own form; the two values are bound to the question marks.
                nome = c.valorUnico(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                        .arg(c.ident(QStringLiteral("Descric3")), c.tabelaSql(QStringLiteral("ESTNIV3")),
                                             c.ident(QStringLiteral("Filial")), c.ident(QStringLiteral("Nivel3"))),
                                    {armazenado(QStringLiteral("Filial")), armazenado(QStringLiteral("Nivel3"))});
            } catch (const std::exception&) {
                // The failure is not kept in the map, so a later paint of the same row asks again.
                return QVariant();  // a cell left blank; the list goes on
            }
            nomesNivel3_.insert(chave, nome);
            return nome;
        }
        // An invalid value means the column is not calculated here.
        return QVariant();
    });
    menuLista = new QMenu(DBGrid1);
    acClonar = menuLista->addAction(QStringLiteral("Clonar Produto"));
    acFicha = menuLista->addAction(QStringLiteral("Consulta Ficha de Estoque"));
    acMovimento = menuLista->addAction(QStringLiteral("Consulta Movimentação do Produto"));
    acSaldo = menuLista->addAction(QStringLiteral("Consulta Saldo Produto"));
    acLogDescricao = menuLista->addAction(QStringLiteral("Consulta Log de Alteração de Descrição do Produto"));
    connect(acClonar, &QAction::triggered, this, &TFoCadProduto::clonar);
    connect(acFicha, &QAction::triggered, this, &TFoCadProduto::consultaFicha);
    connect(acMovimento, &QAction::triggered, this, &TFoCadProduto::consultaMovimento);
    connect(acSaldo, &QAction::triggered, this, &TFoCadProduto::consultaSaldo);
    connect(acLogDescricao, &QAction::triggered, this, &TFoCadProduto::consultaLogDescricao);
    connect(menuLista->addAction(QStringLiteral("Cadastro de Alíquotas de Importação Por Origem")), &QAction::triggered, this,
            [this] { abreImpostoImportacao(); });
    acRestauraColunas = menuLista->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this grid, Qt gives the point in the viewport's coordinates.
    // Mapping it from the grid itself would shift the menu by the size of the headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuLista->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // A restore keeps the designed columns: the layouts are not saved at close after it.
    connect(acRestauraColunas, &QAction::triggered, this, [this] { restauraColunas(DBGrid1); });

    // The additional-information panel: collapsed to its header, or open with the figures.
    pnInfo = new QFrame(p);
    pnInfo->setObjectName(QStringLiteral("pnInfo"));
    btInfo = botao(pnInfo, QStringLiteral("...Informações adicionais do item (Estatístico)"), "btInfo");
    btInfo->setFlat(true);
    JvInfoAddItem = new Tabela(this);
    JvInfoAddItem->setObjectName(QStringLiteral("JvInfoAddItem"));
    {
        using namespace campo;
        // The six names are used again by the columns of grdInfo and by the values in
        // mostraInfoAdicional; the three places must agree.
        DefTabela def = tabela("InfoAddItem", "",
                               {moeda("EstqFisico"), moeda("SaldoPedAberto"), moeda("EstqMinimo"), moeda("EstqPtoEncomenda"),
                                moeda("PrecoEntrada"), moeda("UltCusto")});
        JvInfoAddItem->defineLayout(def);
    }
    grdInfo = new GradeDados(pnInfo);
    grdInfo->setObjectName(QStringLiteral("grdInfo"));
    grdInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInfo->defineConjunto(JvInfoAddItem);
    grdInfo->defineColunas({{QStringLiteral("EstqFisico"), QStringLiteral("Estoque Fisico"), 0, true, QStringLiteral("%14.4n")},
                            {QStringLiteral("SaldoPedAberto"), QStringLiteral("Saldo Ped Aberto"), 0, true, QStringLiteral("%14.4n")},
                            {QStringLiteral("EstqMinimo"), QStringLiteral("Estoque Minimo"), 0, true, QStringLiteral("%14.4n")},
                            {QStringLiteral("EstqPtoEncomenda"), QStringLiteral("Ponto de Encomenda"), 0, true,
                             QStringLiteral("%14.4n")},
                            {QStringLiteral("PrecoEntrada"), QStringLiteral("Preço de Compra"), 0, true, QStringLiteral("%14.4n")},
                            {QStringLiteral("UltCusto"), QStringLiteral("Ult Custo"), 0, true, QStringLiteral("%14.4n")}});
    // The grid's visibility is also the state of the panel: the header button and
    // mostraInfoAdicional both read it.
    grdInfo->setVisible(false);
    auto* menuInfo = new QMenu(grdInfo);
    QAction* restauraInfo = menuInfo->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"));
    grdInfo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdInfo, &QWidget::customContextMenuRequested, this,
            [this, menuInfo](const QPoint& p) { menuInfo->popup(grdInfo->viewport()->mapToGlobal(p)); });
    connect(restauraInfo, &QAction::triggered, this, [this] { restauraColunas(grdInfo); });
    auto* info = new QVBoxLayout(pnInfo);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(btInfo);
    info->addWidget(grdInfo);
    // Collapsed to its header (18 pixels), or open (80) and filled.
    connect(btInfo, &QPushButton::clicked, this, [this] {
        // The new state is the opposite of what is on screen, so no separate flag has to be kept
        // in step.
        const bool abrir = !grdInfo->isVisible();
        grdInfo->setVisible(abrir);
        pnInfo->setFixedHeight(abrir ? 80 : 18);
        // mostraInfoAdicional returns at once while the grid is hidden, so it must come after
        // setVisible(true).
        if (abrir)
            mostraInfoAdicional();
    });
    pnInfo->setFixedHeight(18);
    btInfo->setFixedHeight(18);
    // A click on another product refreshes the figures if the panel is open and does nothing if it
    // is closed.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { mostraInfoAdicional(); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ordem de Pesquisa"), p));
    topo->addWidget(cbOrdem);
    topo->addWidget(lbPesquisa);
    topo->addWidget(edPesquisa, 1);
    topo->addWidget(btPesquisaAvancada);
    topo->addWidget(new QLabel(QStringLiteral("Situação do Produto"), p));
    topo->addWidget(cbSituacao);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(pnInfo);

    // textActivated is sent for a choice by the user and not for setCurrentText, so mudaOrdem can
    // set the combo itself without being called again.
    connect(cbOrdem, &QComboBox::textActivated, this, &TFoCadProduto::mudaOrdem);
    // Unlike the combo signals, textChanged also comes from clear() and setText(), so pesquisa has
    // to cope with an empty text.
    connect(edPesquisa, &QLineEdit::textChanged, this, &TFoCadProduto::pesquisa);
    // activated is likewise for the user's choice alone: the reset to the first item in showEvent
    // neither asks for a password nor reopens the list.
    connect(cbSituacao, &QComboBox::activated, this, [this] { mudaSituacao(); });
}

// Builds the four pages bound to the product record from the field tables above, then attaches the
// rules that need the finished editors. Each page passes a function for its special widgets, which
// runs before the plain fields are laid out below them.
void TFoCadProduto::montaPaginasRegistro()
{
    // Editors of a field shown on more than one page are kept under the page's prefix.
    const auto monta = [this](const QString& pagina, auto&& definicoes, std::function<void(QGridLayout*, int&)> extra,
                              const QString& prefixo = QString()) {
        // The fields sit in an inner widget within a scroll area, so a long page stays usable in a
        // small window.
        QWidget* p = paginas.value(pagina);
        auto* rolagem = new QScrollArea(p);
        rolagem->setWidgetResizable(true);
        auto* dentro = new QWidget;
        auto* grade = new QGridLayout(dentro);
        // Shared by reference with the page's own function, which moves it past the rows it fills;
        // the plain fields go on from there.
        int linha = 0;
        if (extra)
            extra(grade, linha);
        int coluna = 0;
        for (const CampoPagina& d : definicoes) {
            const QString nome = QString::fromLatin1(d.campo);
            auto* edit = new EditDados(dentro);
            // The dot of the prefix is dropped in object names but kept in campos: with "LP." the
            // field LISTA1 is named edLPLISTA1 and found under "LP.LISTA1". The prefix is copied
            // first because remove changes the string it works on.
            edit->setObjectName(QStringLiteral("ed") + QString(prefixo).remove(QLatin1Char('.')) + nome);
            edit->defineCampo(TEstProma, nome);
            if (*d.formato)
                edit->defineFormato(QString::fromLatin1(d.formato));
            auto* rotulo = new QLabel(QString::fromUtf8(d.rotulo), dentro);
            // showEvent finds labels by these names to change their text, such as lbLOCALIZA,
            // lbComprimento or lbLPLISTA3.
            rotulo->setObjectName(QStringLiteral("lb") + QString(prefixo).remove(QLatin1Char('.')) + nome);
            rotulo->setBuddy(edit);
            // Each field takes two grid columns, label and editor: the first of a row uses columns
            // 0 and 1, the second 2 and 3.
            grade->addWidget(rotulo, linha, coluna * 2);
            grade->addWidget(edit, linha, coluna * 2 + 1);
            campos.insert(prefixo + nome, edit);
            if (++coluna == 2) {
                coluna = 0;
                ++linha;
            }
        }
        // An empty row below the last field takes the spare height, which keeps the fields
        // together at the top.
        grade->setRowStretch(linha + 1, 1);
        rolagem->setWidget(dentro);
        auto* layout = new QVBoxLayout(p);
        layout->addWidget(rolagem);
    };

    monta(QStringLiteral("Principal"), CamposPrincipal, [this](QGridLayout* g, int& linha) {
        auto* codigo = new EditDados(g->parentWidget());
        codigo->setObjectName(QStringLiteral("edCod_Reduz"));
        codigo->defineCampo(TEstProma, QStringLiteral("Cod_Reduz"));
        codigo->setReadOnly(true);
        // The binding can change the editor when the table enters or leaves an edit, so the lock
        // is put back at each change of mode. The code must not be typed here: it is chosen in
        // incluir.
        connect(&codigo->ligacao(), &LigacaoCampo::modoMudou, codigo, [codigo] { codigo->setReadOnly(true); });
        campos.insert(QStringLiteral("Cod_Reduz"), codigo);
        g->addWidget(new QLabel(QStringLiteral("Codigo"), g->parentWidget()), linha, 0);
        g->addWidget(codigo, linha, 1);
        // This box is not bound to the table. alterar and consultar fill it from REFERENCIA,
        // incluir empties it, and gravar passes its text to cadastro_, so the field is not touched
        // until the reference has been checked.
        edReferencia = new QLineEdit(g->parentWidget());
        edReferencia->setObjectName(QStringLiteral("edReferencia"));
        edReferencia->setMaxLength(16);
        edReferencia->installEventFilter(this);
        g->addWidget(new QLabel(QStringLiteral("Referencia"), g->parentWidget()), linha, 2);
        g->addWidget(edReferencia, linha, 3);
        ++linha;
        // Each level: its code, and the choice of its name (both on the same field).
        for (int i = 0; i < 5; ++i) {
            const QString campo = QStringLiteral("Nivel%1").arg(i + 1);
            auto* codigoNivel = new EditDados(g->parentWidget());
            codigoNivel->setObjectName(QStringLiteral("ed") + campo);
            // Code box and combo are bound to the same field, so either can set the level.
            codigoNivel->defineCampo(TEstProma, campo);
            auto* nivel = new ComboPesquisaDados(g->parentWidget());
            nivel->setObjectName(QStringLiteral("cb") + campo);
            nivel->defineCampo(TEstProma, campo);
            nivel->defineLista(QNivel[i], campo, QStringLiteral("Descric%1").arg(i + 1));
            nivel->releAoAbrir = true;
            campos.insert(campo, codigoNivel);
            // The combo has a key of its own, as "Nivel5" already means the code box and
            // "cbNivel5" the choice by name. The brand rule and eventFilter use the latter.
            campos.insert(QStringLiteral("cb") + campo, nivel);
            g->addWidget(new QLabel(QStringLiteral("Nivel %1").arg(i + 1), g->parentWidget()), linha, 0);
            g->addWidget(codigoNivel, linha, 1);
            g->addWidget(nivel, linha, 2, 1, 2);
            ++linha;
        }
        // Installation 7's small panel: the first list's commission and the balance.
        pnComissao = new QFrame(g->parentWidget());
        pnComissao->setObjectName(QStringLiteral("pnComissao"));
        auto* comissao = new EditDados(pnComissao);
        comissao->setObjectName(QStringLiteral("edPER_COMIS1"));
        comissao->defineCampo(TEstProma, QStringLiteral("PER_COMIS1"));
        comissao->defineFormato(QStringLiteral("##0.00"));
        campos.insert(QStringLiteral("PER_COMIS1"), comissao);
        // The first of three labels, on three pages, that mostraSaldo fills with the same balance.
        lbFisico[0] = new QLabel(pnComissao);
        lbFisico[0]->setObjectName(QStringLiteral("lbFisico1"));
        auto* painel = new QHBoxLayout(pnComissao);
        painel->addWidget(new QLabel(QStringLiteral("Comissão"), pnComissao));
        painel->addWidget(comissao);
        painel->addWidget(new QLabel(QStringLiteral("Fisico"), pnComissao));
        painel->addWidget(lbFisico[0]);
        g->addWidget(pnComissao, linha, 0, 1, 4);
        ++linha;
        // Installation 90's unit list: its first three characters go to the IPI unit.
        cbUnidades = new QComboBox(g->parentWidget());
        cbUnidades->setObjectName(QStringLiteral("cbUnidades"));
        // The first three characters of each text are data, the rest is for the reader. A new item
        // must start with its code, padded with blanks if it is shorter than three.
        for (const char* u : {"            - Sem Unidade", "CMT   - Centimetro", "CJ       - Conjunto", "GLI      - Galao",
                              "GRM  - Grama", "GR      - Grosa", "YRD   - Jarda", "KWH  - Kwh", "LTR    - Litro",
                              "MTR   - Metro", "MTQ   - Metro Cubico", "MTK    - Metro Quadrado", "MIL      - Milheiro",
                              "MMT   - Milimetro", "INH      - Polegada", "KGM    - Quilograma", "NRL     - Rolo",
                              "TNE     - Tonelada", "PCE     - Peca", "PAR     - Par", "EA        - Unidade",
                              "MLT     - Mililitro", "FOT     - Pe"})
            cbUnidades->addItem(QString::fromUtf8(u));
        // No unit is selected until the user picks one, instead of the first item looking like a
        // choice.
        cbUnidades->setCurrentIndex(-1);
        connect(cbUnidades, &QComboBox::activated, this, [this](int i) {
            // The field can be written only while the record is being edited; in a consultation
            // the choice changes nothing.
            if (TEstProma->editando())
                TEstProma->campo(QStringLiteral("UNID_DIPI")) = cbUnidades->itemText(i).left(3);
        });
        lbEancom = new QLabel(QStringLiteral("EANCOM"), g->parentWidget());
        lbEancom->setObjectName(QStringLiteral("lbEANCOM"));
        g->addWidget(lbEancom, linha, 0);
        g->addWidget(cbUnidades, linha, 1);
        // Buttons whose dialogs come with their Parts.
        auto* acoes = new QHBoxLayout;
        for (const auto& [texto, nome] : {std::pair{"!", "btNcm"}, std::pair{"Movimentação", "btMovimentacao"},
                                          std::pair{"Imp Importação", "btImpImportacao"}, std::pair{"Preços", "btPrecos"}}) {
            QPushButton* b = botao(g->parentWidget(), QString::fromUtf8(texto), nome);
            // They start disabled. alterar finds btPrecos by its object name and enables it on
            // installation 193.
            b->setEnabled(false);
            acoes->addWidget(b);
        }
        g->addLayout(acoes, linha, 2, 1, 2);
        ++linha;
    });
    monta(QStringLiteral("Secundário"), CamposSecundario, [this](QGridLayout* g, int& linha) {
        // Two suppliers to a row: odd numbers go to column 0 and even ones to column 2, after
        // which the row advances. Supplier 3 is thus at the left of the second row and supplier 4
        // at its right.
        for (int i = 1; i <= 6; ++i) {
            auto* fornecedor = new ComboPesquisaDados(g->parentWidget());
            fornecedor->setObjectName(QStringLiteral("cbFornecedor%1").arg(i));
            fornecedor->defineCampo(TEstProma, QStringLiteral("Cod_For%1").arg(i));
            // Cod_Clifor is what gets stored, while code and name are both shown in the list.
            fornecedor->defineLista(QNomeFor, QStringLiteral("Cod_Clifor"), QStringLiteral("Cod_Clifor;Nome"));
            campos.insert(QStringLiteral("Cod_For%1").arg(i), fornecedor);
            // Wide while open, back to its own width after a choice.
            connect(fornecedor, &QComboBox::activated, fornecedor, [fornecedor] { fornecedor->view()->setMinimumWidth(232); });
            fornecedor->view()->setMinimumWidth(360);
            g->addWidget(new QLabel(QStringLiteral("Fornecedor %1").arg(i), g->parentWidget()), linha, ((i - 1) % 2) * 2);
            g->addWidget(fornecedor, linha, ((i - 1) % 2) * 2 + 1);
            if (i % 2 == 0)
                ++linha;
        }
        auto* controlado = new CaixaMarcacaoDados(QStringLiteral("Produto controlado"), g->parentWidget());
        controlado->setObjectName(QStringLiteral("ckProdutoControlado"));
        controlado->defineCampo(TEstProma, QStringLiteral("ProdutoControlado"));
        campos.insert(QStringLiteral("ProdutoControlado"), controlado);
        g->addWidget(controlado, linha, 1);
        lbFisico[1] = new QLabel(g->parentWidget());
        lbFisico[1]->setObjectName(QStringLiteral("lbFisico2"));
        g->addWidget(new QLabel(QStringLiteral("Fisico"), g->parentWidget()), linha, 2);
        g->addWidget(lbFisico[1], linha, 3);
        ++linha;
    });
    monta(QStringLiteral("Estatísticos"), CamposEstatisticos, [this](QGridLayout* g, int& linha) {
        // The price part: markups and the prices they give.
        int coluna = 0;
        for (const auto& [campo, rotulo] : {std::pair{"LISTA6", "Mark up"}, std::pair{"LISTA1", "Preço venda"},
                                            std::pair{"LISTA7", "Mark Up 2"}, std::pair{"LISTA2", "Preço Venda 2"}}) {
            auto* edit = new EditDados(g->parentWidget());
            const QString nome = QString::fromLatin1(campo);
            // These four repeat fields that other pages also edit, so they go under "ES." in
            // campos and "ES" in the object names. showEvent uses both forms to hide LISTA7,
            // LISTA2 and their labels.
            edit->setObjectName(QStringLiteral("edES") + nome);
            edit->defineCampo(TEstProma, nome);
            edit->defineFormato(QStringLiteral("###,###,##0.0000"));
            auto* rotuloCampo = new QLabel(QString::fromUtf8(rotulo), g->parentWidget());
            rotuloCampo->setObjectName(QStringLiteral("lbES") + nome);
            rotuloCampo->setBuddy(edit);
            campos.insert(QStringLiteral("ES.") + nome, edit);
            g->addWidget(rotuloCampo, linha, coluna * 2);
            g->addWidget(edit, linha, coluna * 2 + 1);
            if (++coluna == 2) {
                coluna = 0;
                ++linha;
            }
        }
        // The product's markup model, one of the branch's.
        cbMarkup = new ComboPesquisaDados(g->parentWidget());
        cbMarkup->setObjectName(QStringLiteral("cbMarkup"));
        cbMarkup->defineCampo(TEstProma, QStringLiteral("Codigo_Markup"));
        // The table is limited to the current branch by the filter that showEvent sets, so the
        // combo does not offer the models of other branches.
        cbMarkup->defineLista(TMarkup, QStringLiteral("Codigo_Markup"), QStringLiteral("Codigo_Markup;Descricao"));
        campos.insert(QStringLiteral("Codigo_Markup"), cbMarkup);
        g->addWidget(new QLabel(QStringLiteral("Modelo Markup"), g->parentWidget()), linha, 0);
        g->addWidget(cbMarkup, linha, 1);
        btMarkup = botao(g->parentWidget(), QStringLiteral("$"), "btMarkup");
        btMarkup->setToolTip(QStringLiteral("Acesso ao Cadastro de Markup"));
        connect(btMarkup, &QPushButton::clicked, this, &TFoCadProduto::abreMarkup);
        g->addWidget(btMarkup, linha, 3);
        ++linha;
        lbFisico[2] = new QLabel(g->parentWidget());
        lbFisico[2]->setObjectName(QStringLiteral("lbFisico3"));
        g->addWidget(new QLabel(QStringLiteral("Fisico"), g->parentWidget()), linha, 0);
        g->addWidget(lbFisico[2], linha, 1);
        ++linha;
    });
    monta(QStringLiteral("Lista de Preço"), CamposListaPreco, [this](QGridLayout* g, int& linha) {
        // Installations 10, 121 and 126: price per kilo and its factor.
        pnPreco121 = new QFrame(g->parentWidget());
        pnPreco121->setObjectName(QStringLiteral("pnPreco121"));
        auto* painel = new QHBoxLayout(pnPreco121);
        auto* grade121 = new QGridLayout;
        painel->addLayout(grade121);
        int item = 0;
        for (const auto& [campo, rotulo] :
             {std::pair{"LISTA1", "Custo"}, std::pair{"DATA_L1", "Atualização"}, std::pair{"CT", "Pr.KG"},
              std::pair{"Densidade", "Fator preço"}, std::pair{"LISTA2", "Venda"}, std::pair{"DATA_L2", "Atualização"},
              std::pair{"PER_COMIS2", "Com.Rep."}, std::pair{"PER_COMIS1", "Com.Int."}, std::pair{"Proporcao", "Proporção"},
              std::pair{"LISTA7", "Lista 7"}, std::pair{"PER_COMIS7", "Comissão 7"}, std::pair{"LISTA8", "Lista 8"},
              std::pair{"PER_COMIS8", "Comissão 8"}, std::pair{"LISTA9", "Lista 9"}, std::pair{"PER_COMIS9", "Comissão 9"},
              std::pair{"LISTA10", "Lista 10"}, std::pair{"PER_COMIS10", "Comissão 10"}}) {
            auto* edit = new EditDados(pnPreco121);
            const QString nome = QString::fromLatin1(campo);
            // Price per kilo and its factor are this panel's own; the others repeat the page's.
            const bool proprio = nome == QLatin1String("CT") || nome == QLatin1String("Densidade")
                              || nome == QLatin1String("Proporcao");
            edit->setObjectName((proprio ? QStringLiteral("edLP") : QStringLiteral("edLP121")) + nome);
            edit->defineCampo(TEstProma, nome);
            campos.insert((proprio ? QStringLiteral("LP.") : QStringLiteral("LP121.")) + nome, edit);
            // Four fields to a row, two grid columns each: item 5, DATA_L2, lands in row 1,
            // columns 2 and 3.
            grade121->addWidget(new QLabel(QString::fromUtf8(rotulo), pnPreco121), item / 4, (item % 4) * 2);
            grade121->addWidget(edit, item / 4, (item % 4) * 2 + 1);
            ++item;
        }
        g->addWidget(pnPreco121, linha++, 0, 1, 4);
    }, QStringLiteral("LP."));

    // Leaving a price box applies its rule while the product is being edited.
    const auto regra = [this](const QString& chave, std::function<void(produtos::Precos&)> aplica) {
        // The key must name an editor derived from QLineEdit that is already in campos; that is
        // why the rules are attached after the pages are built.
        auto* edit = qobject_cast<QLineEdit*>(campos.value(chave));
        connect(edit, &QLineEdit::editingFinished, this, [this, aplica] {
            // editingFinished also comes when a box merely loses the focus, as it can in a
            // consultation, so the mode is tested before anything is written.
            if (modo_ != QLatin1Char('I') && modo_ != QLatin1Char('A'))
                return;
            try {
                // The prices are read as one set, changed by the rule and written back together,
                // so a rule may change several fields when one box is left. If the rule throws,
                // gravaPrecos is not reached.
                produtos::Precos p = produtos::lePrecos(*TEstProma);
                aplica(p);
                produtos::gravaPrecos(*TEstProma, p);
            } catch (const std::exception& e) {
                dialogos().erro(QString::fromUtf8(e.what()));
            }
        });
    };
    const auto pelaRegra = [](produtos::CampoPreco campo) {
        // The installation number is read when the rule runs. The pages are built before a company
        // is chosen, so a value captured here could be out of date.
        return [campo](produtos::Precos& p) { produtos::aoDeixar(campo, contexto().ModeloNotaFiscal, p); };
    };
    const auto daLista1 = [this](produtos::Precos& p) {
        const Contexto& ctx = contexto();
        // The branch's percentages are read afresh each time, so a change to them counts from the
        // next time the box is left.
        produtos::listasDaLista1(p, produtos::percentuaisDaFilial(TEstProma->conexao(), ctx.FilialAtual),
                                 ctx.ModeloNotaFiscal);
    };
    // The same stored LISTA1 follows a different rule by page: on the price-list page and its
    // panel it recalculates the other lists, on the statistics page it goes through aoDeixar. The
    // LISTA1 box of the main page has no rule attached here.
    regra(QStringLiteral("LP.LISTA1"), daLista1);
    regra(QStringLiteral("LP121.LISTA1"), daLista1);
    regra(QStringLiteral("ES.LISTA1"), pelaRegra(produtos::CampoPreco::Lista1));
    regra(QStringLiteral("ES.LISTA6"), pelaRegra(produtos::CampoPreco::Markup));
    regra(QStringLiteral("Pr_cus_zun"), pelaRegra(produtos::CampoPreco::Custo));
    regra(QStringLiteral("ULTIMOCUST"), pelaRegra(produtos::CampoPreco::UltimoCusto));
    regra(QStringLiteral("ES.LISTA7"), pelaRegra(produtos::CampoPreco::Markup2));
    regra(QStringLiteral("ES.LISTA2"), pelaRegra(produtos::CampoPreco::PrecoVenda2));
    regra(QStringLiteral("LP.CT"), pelaRegra(produtos::CampoPreco::PrKg));
    regra(QStringLiteral("LP.Densidade"), pelaRegra(produtos::CampoPreco::FatorPreco));
    // Installation 150 shows the markup of the price as the page opens during an alteration.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // All three conditions are needed: the statistics page has just been opened, an alteration
        // is under way and the installation is 150. Without an edit in progress the prices could
        // not be written back.
        if (PageControl1->currentWidget() != paginas.value(QStringLiteral("Estatísticos")) || modo_ != QLatin1Char('A')
            || contexto().ModeloNotaFiscal != 150)
            return;
        produtos::Precos p = produtos::lePrecos(*TEstProma);
        produtos::markup150(p);
        produtos::gravaPrecos(*TEstProma, p);
    });

    // Both start hidden; showEvent shows them on the installations that use them.
    campos.value(QStringLiteral("TIPO"))->setVisible(false);
    campos.value(QStringLiteral("Cod_Ferramenta"))->setVisible(false);

    // Field rules while editing: the brand follows level 5's choice where the installation says
    // so; the supplier's reference, the NCM's and the committed quantity's passwords.
    auto* nivel5 = qobject_cast<QComboBox*>(campos.value(QStringLiteral("cbNivel5")));
    connect(nivel5, &QComboBox::activated, this, [this] { marcaDoNivel5(); });
    // eventFilter recognises these editors by looking up the same names, so a new focus rule needs
    // its field added to this list. edReferencia gets the filter where it is created.
    for (const char* nome : {"cbNivel5", "RefFornec", "CLAS_FISC", "QTD_EMP1", "UNID_PAD", "LISTA1", "Nivel3"})
        campos.value(QLatin1String(nome))->installEventFilter(this);
}

// Fills MARCA from the current level 5. It runs when a name is chosen in the combo and again when
// the combo loses the focus, and it changes nothing outside an include or alteration.
void TFoCadProduto::marcaDoNivel5()
{
    if (modo_ != QLatin1Char('I') && modo_ != QLatin1Char('A'))
        return;
    const Contexto& ctx = contexto();
    try {
        // An empty optional means there is no brand to copy on this installation or for this
        // level, and the brand already typed stays.
        if (const auto marca = produtos::marcaDoNivel5(TEstProma->conexao(), ctx.FilialAtual, ctx.ModeloNotaFiscal,
                                                       TEstProma->campo(QStringLiteral("Nivel5")).comoTexto()))
            TEstProma->campo(QStringLiteral("MARCA")) = *marca;
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Adapts the window to the current branch and installation and opens its data. The order matters:
// query parameters and filters are set before the tables open, and the list must be open before
// mudaOrdem can move within it. Reading the settings here and not in the constructor makes each
// new showing follow the branch chosen by then.
void TFoCadProduto::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Running on would reset the order, the filter and even the pages of a record being
    // edited.
    if (evento->spontaneous())
        return;
    Contexto& ctx = contexto();
    const int modelo = ctx.ModeloNotaFiscal;
    const int filial = ctx.FilialAtual;
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, filial, QStringLiteral("FoCadProduto"), QStringLiteral("A"),
                    ctx.UsuarioAtual, QString(), QStringLiteral("Acesso Cad Produto "));
    // Settings of the branch current now (the window exists before any company is chosen).
    const auto conexao = Sessao::global().conexao();
    copiaClassFisc_ = LeParametroLogico(conexao, QString::number(filial), QStringLiteral("CopiaClassFiscCadNovoProduto"));
    permiteMesmaRef_ = LeParametroLogico(conexao, QString::number(filial), QStringLiteral("PermiteCadProdMesmaRef"));
    btExcluir->setVisible(produtos::excluirPermitido(conexao, filial, modelo, ctx.NomeEmpresa));
    // The limit applies to typing in this box, on installation 8 alone.
    if (modelo == 8)
        qobject_cast<QLineEdit*>(campos.value(QStringLiteral("NOME1")))->setMaxLength(35);
    // The label carries the name that the page builder gave it from the field LOCALIZA.
    // Installation 51 reads "Modelo", 86 and 239 "Cod. Barras", the rest "Localização".
    if (QLabel* local = findChild<QLabel*>(QStringLiteral("lbLOCALIZA")))
        local->setText(modelo == 51                   ? QStringLiteral("Modelo")
                       : instalacaoEntre(modelo, {86, 239}) ? QStringLiteral("Cod. Barras")
                                                  : QStringLiteral("Localização"));
    campos.value(QStringLiteral("TIPO"))->setVisible(modelo == 130);
    if (modelo == 7)
        move(0, 0);
    pnComissao->setVisible(modelo == 7);
    cbUnidades->setVisible(modelo == 90);
    lbEancom->setVisible(modelo == 90);
    campos.value(QStringLiteral("Cod_Ferramenta"))->setVisible(modelo == 95 && ctx.NomeFilial.contains(QLatin1String("FENWARDO")));
    pnPreco121->setVisible(instalacaoEntre(modelo, {10, 121, 126}));
    if (QWidget* precos = findChild<QPushButton*>(QStringLiteral("btPrecos")))
        precos->setVisible(modelo == 193);
    // The second markup and its price belong to installation 160; box and label are hidden
    // separately because they are separate children of the page.
    for (const char* nome : {"LISTA7", "LISTA2"}) {
        campos.value(QStringLiteral("ES.") + QLatin1String(nome))->setVisible(modelo == 160);
        findChild<QLabel*>(QStringLiteral("lbES") + QLatin1String(nome))->setVisible(modelo == 160);
    }
    // The branch's names of its price lists.
    try {
        Conexao& c = *conexao;
        for (int n = 1; n <= 9; ++n) {
            const QVariant nome = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [Descricao] FROM {NOMLISTA} WHERE "
                                                                              "[Filial] = ? AND [Lista] = ?")),
                                               {filial, QString::number(n)});
            // A missing or blank name falls back to the number: list 3 is then "Lista 3". The
            // label concerned is lbLPLISTA3, on the price-list page.
            const QString texto = nome.toString().trimmed().isEmpty() ? QStringLiteral("Lista %1").arg(n) : nome.toString();
            if (QLabel* l = findChild<QLabel*>(QStringLiteral("lbLPLISTA%1").arg(n)))
                l->setText(texto);
        }
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    if (QLabel* comprimento = findChild<QLabel*>(QStringLiteral("lbComprimento")))
        comprimento->setText(modelo == 224 ? QStringLiteral("Altura") : QStringLiteral("Comprimento"));

    // The parameter must be in place before abre, which runs the query.
    for (Consulta* q : QNivel)
        q->defineParametro(QStringLiteral("Filial"), filial);
    QNomeFor->defineParametro(QStringLiteral("Filial"), filial);
    try {
        for (Consulta* q : QNivel) {
            // Closed first so that a window shown again reads the lists of the branch now current
            // and does not keep the earlier rows.
            q->fecha();
            q->abre();
        }
        QNomeFor->fecha();
        QNomeFor->abre();
        TMarkup->fecha();
        TMarkup->defineFiltro(QStringLiteral("Filial = %1").arg(filial));
        TMarkup->defineFiltrado(true);
        TMarkup->abre();
        tbObsFor->fecha();
        // Supplier notes are opened on installation 95 alone; elsewhere the table stays closed.
        if (modelo == 95)
            tbObsFor->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }

    edDesde->setText(produtos::desdePadrao(modelo, QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy")));
    mostraPaginasRegistro(false);
    cbSituacao->setCurrentIndex(0);
    const bool porReferencia = modelo == 97;
    // Setting the text from code does not trigger mudaOrdem, so label and index are set by hand
    // below to agree with it.
    cbOrdem->setCurrentText(porReferencia ? QStringLiteral("Referencia") : QStringLiteral("Nome"));
    lbPesquisa->setText(cbOrdem->currentText());
    // The index is chosen while the table is closed; abreLista then applies the filter and opens
    // it in that order.
    TEstProma->fecha();
    TEstProma->defineIndice(porReferencia ? QStringLiteral("referencia do produto") : QStringLiteral("Nome"));
    abreLista();
    if (modelo == 160)
        mudaOrdem(QStringLiteral("Codigo"));
    else if (instalacaoEntre(modelo, {74, 113, 207, 241}))
        mudaOrdem(QStringLiteral("Referencia"));

    edReferencia->setEnabled(modelo != 51);
    const produtos::Acessos pode =
        produtos::acessos(modelo, ctx.EmpresaMatriz, ctx.NivelUsuario, ctx.UsaProdutoUnico, ctx.EmpresaAtual);
    // Kept in members because botoesLista needs these rights each time the list comes back, not
    // just now.
    podeIncluir_ = pode.incluir;
    podeAlterar_ = pode.alterar;
    botoesLista(true);
    // Values remembered from the last stored product do not carry over to a new showing, where the
    // branch may be another.
    for (QString& l : lembrados_)
        l.clear();
    // Permissions given by password last for one showing of the window and are taken back here.
    regiaoLiberada_ = false;
    senha142_ = false;
    edPesquisa->setFocus();
}

// Uses the first paint as the moment to ask for the password of operation 23. The request is
// queued, so the window is drawn before the dialog covers it and no dialog is run from inside a
// paint event.
void TFoCadProduto::paintEvent(QPaintEvent* evento)
{
    QWidget::paintEvent(evento);
    if (pintado_)
        return;
    // Set before the request is queued; the dialog makes the window paint again, and each paint
    // would otherwise ask once more.
    pintado_ = true;
    // First paint: the registry's own password. Installation 8 keeps the window read-only.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (PedeSenhaAcesso(23))
                return;
            if (contexto().ModeloNotaFiscal == 8) {
                // The flag is what keeps btIncluir disabled later: botoesLista enables the buttons
                // again on each return to the list and tests it.
                somenteLeitura_ = true;
                btIncluir->setEnabled(false);
                return;
            }
            close();
        },
        Qt::QueuedConnection);
}

// An include or alteration still open is cancelled first, so that no table is closed in the middle
// of an edit. Then the grid layouts are handed over for saving and the tables and queries are
// closed.
void TFoCadProduto::closeEvent(QCloseEvent* evento)
{
    if (modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A'))
        cancelar();
    SalvaLayoutGrade(salvaLayouts_, DBGrid1);
    SalvaLayoutGrade(salvaLayouts_, grdInfo);
    TEstProma->fecha();
    TPrecos->fecha();
    TIndices->fecha();
    for (Tabela* t : {TAliqBase, TTamanho, TCarimbo, tbObs, QEntradas, TMarkup, tbObsFor})
        t->fecha();
    qrProd->fecha();
    for (Consulta* q : QNivel)
        q->fecha();
    QNomeFor->fecha();
    QWidget::closeEvent(evento);
}

// Gathers the rules tied to focus, keys and mouse for the editors that installed this filter. The
// search boxes and the price grid come first; then focus changes not made by the user are let
// through untouched, so what follows reacts to real entering and leaving. Most events are watched
// and still reach their widget; just the double-click and the margin keys are consumed.
bool TFoCadProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    // "Pesquisa": entering a box clears the three and orders the list by it.
    if (evento->type() == QEvent::FocusIn && (objeto == edPesqCodigo || objeto == edPesqNome1 || objeto == edPesqNome3)
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
        ordenaPesquisa(static_cast<QLineEdit*>(objeto));
    // Double-click on the search: one code chosen from the product look-up, in code order.
    if (objeto == edPesquisa && evento->type() == QEvent::MouseButtonDblClick) {
        if (cbOrdem->currentText() != QLatin1String("Codigo"))
            edPesquisa->clear();
        // The order is changed before the look-up opens, because a text placed in edPesquisa runs
        // pesquisa, which interprets it by the order then in force.
        mudaOrdem(QStringLiteral("Codigo"));
        AbreSelecaoMultipla(QStringLiteral("Norvex"),
                            QStringLiteral(" SELECT Cod_Reduz as Codigo, Nome1 as Descricao FROM \"ESTPROMA.DB\" Estproma "), {},
                            {}, QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"), QStringLiteral("Codigo"), {}, edPesquisa, 1);
        // Consumed, so the box does not also select a word on the double-click.
        return true;
    }
    // "Preços": F11 and F12 take the selected margin as wholesale or retail price; entering a
    // search box clears it and orders the grid by what it searches.
    if (objeto == grdPrecos && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // The field comes from the column under the cursor, so the keys work wherever the user has
        // moved the columns.
        const QString campo = grdPrecos->modelo().campoDaColuna(grdPrecos->currentIndex().column());
        if ((tecla == Qt::Key_F11 || tecla == Qt::Key_F12) && campo.startsWith(QLatin1String("Margem")) && precosEditaveis()
            && TPrecos->ativo() && !TPrecos->vazio()) {
            try {
                produtos::PlanilhaPrecos planilha(*TPrecos, contexto().ModeloNotaFiscal,
                                                  {TEstProma, contexto().FilialAtual,
                                                   TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro()});
                // "Margem" has six letters, so the number starts at position 6: Margem3 gives 3.
                const int numero = campo.mid(6).toInt();
                tecla == Qt::Key_F11 ? planilha.margemComoAtacado(numero) : planilha.margemComoVarejo(numero);
            } catch (const std::exception& e) {
                dialogos().erro(QString::fromUtf8(e.what()));
            }
            // The margin sheet writes straight to the table, so the grid and the line shown beside
            // it have to be refreshed by hand.
            grdPrecos->modelo().atualiza();
            mostraLinhaPreco();
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn && (objeto == edBuscaCodigo || objeto == edBuscaDescricao || objeto == edBuscaMarca)
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        auto* caixa = static_cast<QLineEdit*>(objeto);
        caixa->clear();
        // The code box uses the empty index name, the description box DescrMarca and the brand box
        // MarcaDescr.
        const QString indice = caixa == edBuscaCodigo      ? QString()
                               : caixa == edBuscaDescricao ? QStringLiteral("DescrMarca")
                                                           : QStringLiteral("MarcaDescr");
        // The index is changed only if it is another one, so entering the same box again costs
        // nothing.
        if (TPrecos->ativo() && TPrecos->nomeIndice() != indice)
            MudaIndice(*TPrecos, indice);
    }
    const bool editando = modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A');
    const int modelo = contexto().ModeloNotaFiscal;
    // Coming back from a dialog or another window is not the user entering or leaving a box: a
    // password box would otherwise ask again as soon as it closes.
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) && !focoDoUsuario(evento))
        return QWidget::eventFilter(objeto, evento);
    if (editando && evento->type() == QEvent::FocusOut) {
        if (objeto == campos.value(QStringLiteral("cbNivel5")))
            marcaDoNivel5();
        // Installations 167 and 182 take the supplier's reference as the product's own. It goes
        // into the box and not the field, so it passes the same check as a typed one.
        if (objeto == campos.value(QStringLiteral("RefFornec")) && (modelo == 167 || modelo == 182))
            edReferencia->setText(TEstProma->campo(QStringLiteral("RefFornec")).comoTexto());
        // Installation 83 in store 2 types a short path through the page.
        if (modelo == 83 && contexto().EmpresaAtual == 2) {
            // The path is unit, list 1, level 1, and from level 3 straight to "Gravar". The focus
            // is moved by a queued call because the present change of focus is not finished yet
            // and would override a direct one.
            QWidget* proximo = nullptr;
            if (objeto == campos.value(QStringLiteral("UNID_PAD")))
                proximo = campos.value(QStringLiteral("LISTA1"));
            else if (objeto == campos.value(QStringLiteral("LISTA1")))
                proximo = campos.value(QStringLiteral("Nivel1"));
            else if (objeto == campos.value(QStringLiteral("Nivel3")))
                proximo = btGravar;
            if (proximo)
                QMetaObject::invokeMethod(proximo, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
    }
    if (modo_ == QLatin1Char('A') && objeto == campos.value(QStringLiteral("LISTA1"))) {
        auto* lista1 = qobject_cast<QLineEdit*>(objeto);
        // Each entry asks again: leaving the box locks it, whatever the cursor's state did to it.
        if (evento->type() == QEvent::FocusIn && !lista1Liberada_) {
            // Locked before asking, so that a refusal or a closed dialog leaves the price
            // unchangeable.
            lista1->setReadOnly(true);
            Contexto& ctx = contexto();
            // Table and product are put in the context before the password is asked, so they are
            // there for whatever is recorded about the request.
            ctx.LogTabela = QStringLiteral("ESTPROMA");
            ctx.LogRegistro = QStringLiteral("Produto: %1").arg(TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro());
            if (PedeSenhaAcesso(196)) {
                // The flag stops the box from asking again while the user is still in it.
                lista1Liberada_ = true;
                lista1->setReadOnly(false);
            } else {
                // Without the password the user is sent on to the supplier's reference, once the
                // current focus event has ended.
                QMetaObject::invokeMethod(campos.value(QStringLiteral("RefFornec")), qOverload<>(&QWidget::setFocus),
                                          Qt::QueuedConnection);
            }
        } else if (evento->type() == QEvent::FocusOut && lista1Liberada_) {
            lista1Liberada_ = false;
            QMetaObject::invokeMethod(lista1, [lista1] { lista1->setReadOnly(true); }, Qt::QueuedConnection);
        }
    }
    if (editando && evento->type() == QEvent::FocusIn) {
        // The password is asked on each entry by the user; a refusal moves the focus on to the
        // conversion box instead of locking this one.
        if (objeto == campos.value(QStringLiteral("CLAS_FISC")) && instalacaoEntre(modelo, {10, 121, 126}) && !PedeSenhaAcesso(128))
            QMetaObject::invokeMethod(campos.value(QStringLiteral("CONVERSAO")), qOverload<>(&QWidget::setFocus),
                                      Qt::QueuedConnection);
        // Here the user stays in the box, and the answer decides whether it can be typed in or
        // only read.
        if (objeto == campos.value(QStringLiteral("QTD_EMP1")) && modelo == 160 && modo_ == QLatin1Char('A'))
            qobject_cast<QLineEdit*>(campos.value(QStringLiteral("QTD_EMP1")))->setReadOnly(!PedeSenhaAcesso(58));
    }
    // Leaving for "Cancelar" skips the check; a user who is giving up should not be stopped by a
    // repeated reference.
    if (objeto == edReferencia && evento->type() == QEvent::FocusOut && (modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A'))
        && !btCancelar->hasFocus()) {
        try {
            // The focus returns by a queued call, after the box that was being entered has
            // received it.
            if (referenciaRecusada())
                QMetaObject::invokeMethod(edReferencia, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Swaps between the list and the record pages by showing and hiding tabs, then selects the first
// page of the group. A tab starts from a simple rule: "Lista" is visible without a record, the
// others with one. The cases below adjust that, so their order counts and the last one to match
// decides.
void TFoCadProduto::mostraPaginasRegistro(bool registro)
{
    const int modelo = contexto().ModeloNotaFiscal;
    for (int i = 0; i < PageControl1->count(); ++i) {
        const QString titulo = PageControl1->tabText(i);
        bool visivel = titulo == QLatin1String("Lista") ? !registro : registro;
        if (registro) {
            // The search page works on the list and is hidden while a record is open.
            if (titulo == QLatin1String("Pesquisa"))
                visivel = false;
            if (titulo == QLatin1String("Preços"))
                visivel = instalacaoEntre(modelo, {132, 86, 239, 277});
            if (modelo == 170 && contexto().NivelUsuario == QLatin1String("USU")
                && (titulo == QLatin1String("Estatísticos") || titulo == QLatin1String("Lista de Preço")))
                visivel = false;
            if (modo_ == QLatin1Char('A') && instalacaoEntre(modelo, {177, 193}) && titulo == QLatin1String("Lista de Preço"))
                visivel = false;
            // Comes last because it overrides the rest: store 4 of installation 97 sees the main
            // page alone.
            if (modelo == 97 && contexto().EmpresaAtual == 4)
                visivel = titulo == QLatin1String("Principal");
        } else if (titulo == QLatin1String("Pesquisa")) {
            // Beside the list, the search page is offered on installation 95 alone.
            visivel = modelo == 95;
        }
        PageControl1->setTabVisible(i, visivel);
    }
    PageControl1->setCurrentWidget(paginas.value(registro ? QStringLiteral("Principal") : QStringLiteral("Lista")));
    if (registro) {
        // These tables are opened when a record is first shown and not with the window; on later
        // calls they are found open and left as they are.
        try {
            for (Tabela* t : {TAliqBase, TTamanho})
                if (!t->ativo())
                    t->abre();
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
        botoesTamanho(false);
        pnRegiao->setVisible(false);
        abreObservacoes();
    }
}

// Switches the buttons between list (true) and editing (false): what acts on the list and what
// ends an edit are never enabled together. consultar sets its own combination instead.
void TFoCadProduto::botoesLista(bool lista)
{
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btConsultar, btFechar, btImprimir})
        b->setEnabled(lista);
    btGravar->setEnabled(!lista);
    btCancelar->setEnabled(!lista);
    if (lista) {
        // The loop above enabled everything for the list, so the user's rights are applied after
        // it and take back what is not allowed.
        btIncluir->setEnabled(podeIncluir_ && !somenteLeitura_);
        btAlterar->setEnabled(podeAlterar_);
    }
}

// Reopens the product table with the filter of the current branch and situation. The name cache is
// emptied as well, since the rows may have changed. The position in the list is lost; a caller
// that needs it, such as gravar, notes the code before and relocates it after.
void TFoCadProduto::abreLista()
{
    nomesNivel3_.clear();
    const int filial = contexto().FilialAtual;
    QString filtro = QStringLiteral("Filial = %1").arg(filial);
    if (cbSituacao->currentIndex() == 0)
        filtro += QStringLiteral(" and Situacao = '1'");
    else if (cbSituacao->currentIndex() == 1)
        filtro += QStringLiteral(" and (Situacao <> '1' or Situacao = null)");
    try {
        TEstProma->fecha();
        TEstProma->defineFiltro(filtro);
        TEstProma->defineFiltrado(true);
        TEstProma->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Applies the situation chosen by the user. Installations 86 and 239 ask for the password of
// operation 171, and a refusal leaves the list as it was loaded.
void TFoCadProduto::mudaSituacao()
{
    if (instalacaoEntre(contexto().ModeloNotaFiscal, {86, 239}) && !PedeSenhaAcesso(171))
        return;
    abreLista();
}

// Changes the order of the list and keeps the same product current. It is called by the combo and
// also from code, so it sets the combo, the index and the label itself.
void TFoCadProduto::mudaOrdem(const QString& ordem)
{
    // Zero stands for no current product, when the table is closed or empty, and skips the
    // relocation below.
    const qint64 codigo = TEstProma->ativo() && !TEstProma->vazio() ? TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro() : 0;
    cbOrdem->setCurrentText(ordem);
    // Only a null index is passed over, as for "Formula", which keeps the index in use. "Codigo"
    // has an empty name, which is not null, so MudaIndice is called with it.
    for (const auto& [texto, indice] : Ordens)
        if (ordem == QString::fromUtf8(texto) && indice)
            MudaIndice(*TEstProma, QString::fromLatin1(indice));
    lbPesquisa->setText(ordem);
    if (codigo)
        TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {contexto().FilialAtual, codigo});
    // Clearing runs pesquisa with an empty text; for the orders that use an index it returns at
    // once, so the product located above stays current.
    edPesquisa->clear();
    edPesquisa->setFocus();
}

// Moves the list to the nearest product at each change of the search text. The text is turned into
// a key for the index in use: the branch first, then one value or several, depending on the order.
void TFoCadProduto::pesquisa(const QString& texto)
{
    if (!TEstProma->ativo())
        return;
    const QString ordem = cbOrdem->currentText();
    const int filial = contexto().FilialAtual;
    if (ordem == QLatin1String("Formula")) {
        // This order has no index of its own, so the field is searched directly and no key is
        // built.
        TEstProma->localiza(QStringLiteral("Formula"), {texto}, true, true);
        return;
    }
    if (texto.isEmpty())
        return;
    // The branch leads the key, so the search starts within the products of the current branch.
    QVariantList chave{filial};
    if (ordem == QLatin1String("Codigo")) {
        bool ok = false;
        const qint64 n = texto.trimmed().toLongLong(&ok);
        // A text that is not a number adds nothing, and the key is left with the branch alone.
        if (ok)
            chave << n;
    } else if (ordem == QLatin1String("Classificação") || ordem == QLatin1String("Nivel / Alfa")) {
        // The text is cut by fixed widths 2, 3, 4, 3 and 6: 010020003004000005 gives 01, 002,
        // 0003, 004 and 000005. A shorter text leaves the last parts empty, so the user can type
        // the levels from left to right.
        chave << texto.mid(0, 2) << texto.mid(2, 3) << texto.mid(5, 4) << texto.mid(9, 3) << texto.mid(12, 6);
        // What follows the eighteen characters of the levels is the last part of the key; for
        // "Nivel / Alfa" it is up to 30 characters.
        chave << (ordem == QLatin1String("Classificação") ? texto.mid(18, 6) : texto.mid(18, 30));
    } else {
        chave << texto;
    }
    TEstProma->procuraMaisProxima(chave);
}

// Asks for the new code, has cadastro_ start the record, fills in what was remembered from the
// last one and opens the pages. modo_ is set at the start and must be cleared on every way out
// that does not begin an include; otherwise the editing rules would act on the list.
void TFoCadProduto::incluir()
{
    const Contexto& ctx = contexto();
    modo_ = QLatin1Char('I');
    edReferencia->clear();
    const produtos::Situacao situacao = cbSituacao->currentIndex() == 0   ? produtos::Situacao::Ativos
                                        : cbSituacao->currentIndex() == 1 ? produtos::Situacao::Inativos
                                                                          : produtos::Situacao::Todos;
    // The suggestion falls back to 1 if it can't be worked out: the error is shown and the user
    // may still type a code.
    qint64 sugerido = 1;
    try {
        // Installation 123 also consults a central connection. The shared pointer is held here so
        // that the connection lives until sugereCodigo has finished.
        std::shared_ptr<Conexao> central = ctx.ModeloNotaFiscal == 123 ? produtos::conexaoCentral() : nullptr;
        sugerido = produtos::sugereCodigo(TEstProma->conexao(), ctx.FilialAtual, ctx.ModeloNotaFiscal, situacao, central.get());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // An input box that tells Cancel apart: a cancelled include changes nothing.
    QInputDialog pergunta(this);
    pergunta.setObjectName(QStringLiteral("IncluirNovo"));
    pergunta.setWindowTitle(QStringLiteral("Incluir Novo"));
    pergunta.setLabelText(QStringLiteral("Codigo"));
    pergunta.setTextValue(QString::number(sugerido));
    bool ok = false;
    const qint64 codigo =
        dialogos().modal(pergunta) == Resposta::Ok ? pergunta.textValue().trimmed().toLongLong(&ok) : 0;
    // ok stays false both for Cancel and for a text that is not a number, such as 12a. inclui is
    // then not called, and nothing has to be undone.
    if (!ok || !cadastro_->inclui(codigo)) {
        modo_ = QChar();
        return;
    }
    if (ctx.ModeloNotaFiscal != 75) {
        const char* nomes[] = {"Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5", "MARCA", "NOME1", "CLAS_FISC"};
        // The names are parallel to lembrados_, which gravar fills in the same order. Position 7,
        // CLAS_FISC, is copied only if the branch's setting allows it; empty values are skipped so
        // they do not overwrite what inclui has set.
        for (int i = 0; i < 8; ++i)
            if (!lembrados_[i].isEmpty() && (i < 7 || copiaClassFisc_))
                TEstProma->campo(QLatin1String(nomes[i])) = lembrados_[i];
    }
    mostraPaginasRegistro(true);
    botoesLista(false);
    // During an include list 1 is free (unless the module is locked out of prices).
    campos.value(QStringLiteral("LISTA1"))->setEnabled(!listasBloqueadas_);
    campos.value(QStringLiteral("NOME1"))->setFocus();
}

// Puts the current product in edit state through cadastro_ and opens its pages. If that fails or
// is refused, modo_ is cleared and the list stays as it was.
void TFoCadProduto::alterar()
{
    if (!TEstProma->ativo() || TEstProma->vazio())
        return;
    const int modelo = contexto().ModeloNotaFiscal;
    // Asked until it has been given once since the window was shown; the alteration goes on
    // whatever the answer.
    if (instalacaoEntre(modelo, {86, 95, 160, 239}) && !senha142_)
        senha142_ = PedeSenhaAcesso(142);
    modo_ = QLatin1Char('A');
    edReferencia->clear();
    bool alterando = false;
    try {
        alterando = cadastro_->altera();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        // The exception may have come after the edit began, so whatever was started is undone.
        cadastro_->cancela();
    }
    if (!alterando) {
        modo_ = QChar();
        return;
    }
    // Filled by hand because the box is not bound to the field.
    edReferencia->setText(TEstProma->campo(QStringLiteral("REFERENCIA")).comoTexto());
    mostraPaginasRegistro(true);
    // Installation 176 sees the balance of all deposits here; consultar asks for the plain one.
    mostraSaldo(modelo == 176);
    botoesLista(false);
    if (QWidget* precos = findChild<QPushButton*>(QStringLiteral("btPrecos"))) {
        precos->setVisible(modelo == 193);
        precos->setEnabled(modelo == 193);
    }
    // List 1 of "Principal" needs operation 196 outside an include; 160 and 170's users never.
    auto* lista1 = qobject_cast<QLineEdit*>(campos.value(QStringLiteral("LISTA1")));
    // Starts read-only; eventFilter unlocks it after the password and locks it again on leaving.
    lista1->setReadOnly(true);
    lista1->setEnabled(!listasBloqueadas_ && modelo != 160 && !(modelo == 170 && contexto().NivelUsuario == QLatin1String("USU")));
    // These boxes belong to the price-list page and follow the module's lock alone, not the
    // stricter conditions of the main page.
    for (int n = 1; n <= 10; ++n)
        campos.value(QStringLiteral("LP.LISTA%1").arg(n))->setEnabled(!listasBloqueadas_);
}

// Shows the product without editing it: cadastro_ is not asked to alter, so the table stays in
// browsing state. modo_ becomes C, which the editing rules ignore and gravar turns away.
void TFoCadProduto::consultar()
{
    if (!TEstProma->ativo() || TEstProma->vazio())
        return;
    modo_ = QLatin1Char('C');
    campos.value(QStringLiteral("LISTA1"))->setEnabled(!listasBloqueadas_);
    cadastro_->defineNiveisIniciais(TEstProma->campo(QStringLiteral("Nivel1")).comoTexto(),
                                    TEstProma->campo(QStringLiteral("Nivel2")).comoTexto());
    edReferencia->setText(TEstProma->campo(QStringLiteral("REFERENCIA")).comoTexto());
    mostraPaginasRegistro(true);
    mostraSaldo(false);
    // Every way out but "Cancelar" is disabled. cancelar then clears the mode, and its
    // botoesLista(true) brings the buttons back.
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btGravar, btFechar, btConsultar, btImprimir})
        b->setEnabled(false);
    btCancelar->setEnabled(true);
}

// Works out the physical balance of the current product for today and writes it on the three pages
// that show it. On an error the labels keep their earlier text.
void TFoCadProduto::mostraSaldo(bool todosDepositos)
{
    try {
        const Moeda saldo = produtos::saldoFisico(TEstProma->conexao(), contexto().FilialAtual,
                                                  TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(),
                                                  QDate::currentDate(), todosDepositos);
        for (QLabel* l : lbFisico)
            l->setText(formata(QStringLiteral("%14.6n"), saldo.comoReal()));
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Tells whether the typed reference is refused as repeated. It is used on leaving the box and
// again when storing, so both apply the same rule and the branch's setting permiteMesmaRef_.
bool TFoCadProduto::referenciaRecusada()
{
    const Contexto& ctx = contexto();
    const bool repetida =
        produtos::referenciaRepetida(TEstProma->conexao(), ctx.FilialAtual, TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(),
                                     edReferencia->text(), ctx.ModeloNotaFiscal, permiteMesmaRef_);
    // On installation 90 no message is shown, but the result is still true and the reference is
    // refused all the same.
    if (repetida && ctx.ModeloNotaFiscal != 90)
        dialogos().erro(produtos::ReferenciaRepetida);
    return repetida;
}

// Stores the product and returns to the list with it selected. A repeated reference, a refusal by
// cadastro_ or an error returns early, leaving mode and pages as they are so that the typing is
// not lost.
void TFoCadProduto::gravar()
{
    if (modo_ == QLatin1Char('C'))
        return;
    try {
        // Checked again here because leaving the box only brings the focus back; it does not
        // prevent a later click on "Gravar".
        if (referenciaRecusada()) {
            edReferencia->setFocus();
            return;
        }
        if (!cadastro_->grava(edReferencia->text()))
            return;
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    // Same names and order as in incluir, which reads lembrados_ by position; the two lists have
    // to change together.
    const char* nomes[] = {"Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5", "MARCA", "NOME1", "CLAS_FISC"};
    for (int i = 0; i < 8; ++i)
        lembrados_[i] = TEstProma->campo(QLatin1String(nomes[i])).comoTexto();
    // Remembered values and code are taken before abreLista, which closes the table and loses the
    // current record.
    const qint64 codigo = TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    modo_ = QChar();
    mostraPaginasRegistro(false);
    botoesLista(true);
    // The order again: the product relocated, or gone from a list it no longer belongs to.
    abreLista();
    TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {contexto().FilialAtual, codigo});
}

// Leaves the record pages from an include, an alteration or a consultation. The edits pending in
// the side tables are undone first, then the product's own; a consultation has none to undo in
// cadastro_.
void TFoCadProduto::cancelar()
{
    for (Tabela* t : {TAliqBase, TTamanho, tbObs})
        if (t->editando())
            t->cancela();
    if (modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A'))
        cadastro_->cancela();
    modo_ = QChar();
    mostraPaginasRegistro(false);
    botoesLista(true);
    abreLista();
}

// Leaves the steps of the deletion to cadastro_ and lends it two questions, the confirmation and
// the motive, so that those rules do not depend on the dialogs. The list is reopened only if
// something was deleted, which keeps the position after a refusal.
void TFoCadProduto::excluir()
{
    if (!TEstProma->ativo() || TEstProma->vazio())
        return;
    bool excluido = false;
    try {
        excluido = cadastro_->exclui([](const QString& pergunta) { return dialogos().confirma(pergunta); },
                      []() -> std::optional<QString> {
                          const QString motivo =
                              dialogos().entrada(QStringLiteral("Informe o motivo da exclusão :"), QStringLiteral("Motivo :"), QString());
                          return motivo;
                      });
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    if (excluido)
        abreLista();
}

// Fills the additional-information panel with the figures of the current product. With the panel
// closed it returns before any query, so clicking through the list costs nothing.
void TFoCadProduto::mostraInfoAdicional()
{
    if (!grdInfo->isVisible() || !TEstProma->ativo() || TEstProma->vazio())
        return;
    try {
        const produtos::InfoAdicional i =
            produtos::infoAdicional(TEstProma->conexao(), contexto().FilialAtual,
                                    TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), QDate::currentDate());
        // The temporary table is created the first time the panel needs it and reused afterwards.
        if (!JvInfoAddItem->ativo()) {
            CriaTabelaTemporaria(QStringLiteral("InfoAddItem"), *JvInfoAddItem);
            JvInfoAddItem->abre();
        }
        // Emptied before each filling, so the grid holds one row, that of the product last
        // clicked.
        JvInfoAddItem->esvazia();
        JvInfoAddItem->fecha();
        JvInfoAddItem->abre();
        JvInfoAddItem->insere();
        // The names must be those of the layout given to JvInfoAddItem in montaLista.
        const std::pair<const char*, Moeda> valores[] = {{"EstqFisico", i.estoqueFisico},   {"SaldoPedAberto", i.saldoPedAberto},
                                                         {"EstqMinimo", i.estoqueMinimo},   {"EstqPtoEncomenda", i.pontoEncomenda},
                                                         {"PrecoEntrada", i.precoCompra}, {"UltCusto", i.ultCusto}};
        for (const auto& [campo, v] : valores)
            JvInfoAddItem->campo(QLatin1String(campo)).defineMoeda(v);
        JvInfoAddItem->grava();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Passes on the list grid itself, bound to TEstProma with the filter and order in force, together
// with the window's object name.
void TFoCadProduto::imprimir()
{
    ImprimeGradePadronizada(QStringLiteral("Relatório de produtos"), DBGrid1, objectName());
}

}  // namespace zenta

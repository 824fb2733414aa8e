// The product registry's "Região Fiscal" and "Tamanho" pages, the NCM look-up and the import
// duty window: rows of the product written as soon as each editor confirms.
#include "products/janelas/TFoCadImpostoImportacaoPorOrigem.h"
#include "products/janelas/TFoCadProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Tabela.h"
#include "products/ImpostosTamanhos.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/SelecaoMultipla.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// The first character of each text is the code written to ModBc, and of the next list to ModBcST.
// The wording after it is free, but a changed first character changes what is stored and what
// marcaEscolha recognises.
const char* const ModosBc[] = {"0 - Margem Valor Agregado (%)", "1 - Pauta (Valor)", "2 - Preço Tabelado Max. (Valor)",
                               "3 - Valor da Operação"};
const char* const ModosBcSt[] = {"0 - Preço Tabelado ou Máximo Sugerido", "1 - Lista Negativa (Valor)",
                                 "2 - Lista Positiva (Valor)",             "3 - Lista Neutra (Valor)",
                                 "4 - Margem Valor Agregado (%)",          "5 - Pauta (Valor)"};
// Here the code is the first two characters, so this list goes with a width of 2 in both escolha
// and marcaEscolha.
const char* const Csts[] = {"00 Trib Integral",
                            "10 Trib c/ cob. ICMS p/ ST",
                            "20 Com redução de base de cálculo",
                            "30 Isenta ou não tributada e c/ cob. ICMS ST",
                            "40 Isenta",
                            "41 Não tributada",
                            "50 Suspensão",
                            "51 Diferimento",
                            "60 ICMS cob. anteriormente p/ ST",
                            "70 C/ red. base de cálc. e cob. ICMS ST",
                            "90 Outras"};

// A choice whose item starts with the stored code (its first `largura` characters).
template <size_t N>
QComboBox* escolha(QWidget* pai, const char* nome, const char* const (&itens)[N], Tabela* tabela, const char* campo,
                   int largura)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    for (const char* i : itens)
        c->addItem(QString::fromUtf8(i));
    // Only a choice by the user writes, and only to a row in edit: "60 ICMS cob. anteriormente p/
    // ST" with width 2 stores "60". The field's name is captured as a pointer, so callers must
    // pass a literal or another text that outlives the box.
    QObject::connect(c, &QComboBox::activated, c, [c, tabela, campo, largura](int i) {
        if (tabela->editando())
            tabela->campo(QLatin1String(campo)) = c->itemText(i).left(largura);
    });
    return c;
}

// A row of a page put into edit; the store's refusal shown.
bool editaLinha(Tabela& t)
{
    // False tells the caller not to open its editing panel, as there is no row to work on.
    if (!t.ativo() || t.vazio())
        return false;
    try {
        t.edita();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// The reverse of escolha: selects the item that begins with the stored code. Position and code are
// not the same thing, as "41" is item 5 of the CST list. An empty or unknown code gives -1, which
// leaves the choice blank.
void marcaEscolha(QComboBox* c, const QString& codigo, int largura)
{
    int achado = -1;
    for (int i = 0; i < c->count() && !codigo.isEmpty(); ++i)
        if (c->itemText(i).left(largura) == codigo)
            achado = i;
    c->setCurrentIndex(achado);
}

}  // namespace

// Builds both pages and connects their buttons, then those of the price list, the NCM look-up and
// the import duties. Runs after the tabs, TEstProma and those three buttons exist: the tables are
// tied to TEstProma, and a button that findChild does not find stays unconnected. Each page has
// the same cycle: a button puts a row in edit, the panel opens, and "OK" or "Cancelar" ends the
// edit.
void TFoCadProduto::montaPaginasImpostos()
{
    // "Região Fiscal"
    QWidget* p = paginas.value(QStringLiteral("Região Fiscal"));
    TAliqBase = new Tabela(QStringLiteral("ALIQBASE"), this);
    TAliqBase->setObjectName(QStringLiteral("TAliqBase"));
    // Tied to the product by branch and code, so the grid follows the product open in the
    // registry.
    TAliqBase->defineMestre(TEstProma, QStringLiteral("Filial;Cod_Reduz"));
    TCarimbo = new Tabela(QStringLiteral("CARIMBO"), this);
    TCarimbo->setObjectName(QStringLiteral("TCarimbo"));
    grdRegiao = new GradeDados(p);
    grdRegiao->setObjectName(QStringLiteral("grdRegiao"));
    // The cells are not edited directly. Changes go through pnRegiao, where "OK" asks for the
    // password before the row is written.
    grdRegiao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRegiao->defineConjunto(TAliqBase);
    grdRegiao->defineColunas({{QStringLiteral("Cod_Reduz"), QStringLiteral("Produto"), 0, true, {}},
                              {QStringLiteral("REGIAOFISC"), QStringLiteral("Região Fiscal"), 0, true, {}},
                              {QStringLiteral("ALIQUOTA"), QStringLiteral("% Aliquota"), 0, true, QStringLiteral("##0.00")},
                              {QStringLiteral("BASEICMS"), QStringLiteral("% Base Icms"), 0, true, QStringLiteral("##0.00")},
                              {QStringLiteral("ALIQCUPOM"), QStringLiteral("% Aliq Cupom"), 0, true, QStringLiteral("##0.00")},
                              {QStringLiteral("PercSubst"), QStringLiteral("% MVA"), 0, true, QStringLiteral("##0.00")}});
    btIncluirRegiao = botao(p, QStringLiteral("Incluir"), "btIncluirRegiao");
    btAlterarRegiao = botao(p, QStringLiteral("Alterar"), "btAlterarRegiao");
    btExcluirRegiao = botao(p, QStringLiteral("Excluir"), "btExcluirRegiao");
    pnRegiao = new QFrame(p);
    pnRegiao->setObjectName(QStringLiteral("pnRegiao"));
    auto* painel = new QGridLayout(pnRegiao);
    int linha = 0;
    // These boxes are bound to their fields and need no code to load or store them, unlike the
    // three choices further down.
    for (const auto& [campo, rotulo] : {std::pair{"ALIQUOTA", "Aliquota"}, std::pair{"BASEICMS", "Base Icms"},
                                        std::pair{"ALIQCUPOM", "Aliq. Cupom"}, std::pair{"PercSubst", "% MVA"}}) {
        auto* e = new EditDados(pnRegiao);
        e->setObjectName(QStringLiteral("edRegiao") + QLatin1String(campo));
        e->defineCampo(TAliqBase, QLatin1String(campo));
        painel->addWidget(new QLabel(QString::fromUtf8(rotulo), pnRegiao), linha, 0);
        painel->addWidget(e, linha++, 1);
    }
    auto* carimbo = new ComboPesquisaDados(pnRegiao);
    carimbo->setObjectName(QStringLiteral("cbCarimbo"));
    // Stores the stamp's Car_Codigo in COD_CARIMB while the list shows its first description line.
    carimbo->defineCampo(TAliqBase, QStringLiteral("COD_CARIMB"));
    carimbo->defineLista(TCarimbo, QStringLiteral("Car_Codigo"), QStringLiteral("CAR_DESC1"));
    btLimpaCarimbo = botao(pnRegiao, QStringLiteral(" X "), "btLimpaCarimbo");
    btLimpaCarimbo->setToolTip(QStringLiteral("Clique aqui para remover o carimbo da região fiscal selecionada"));
    painel->addWidget(new QLabel(QStringLiteral("Carimbo"), pnRegiao), linha, 0);
    painel->addWidget(carimbo, linha, 1);
    painel->addWidget(btLimpaCarimbo, linha++, 2);
    // These choices are not bound to the table. escolha writes the field when the user picks an
    // item, and botoesRegiao selects the stored item when the panel opens.
    cbModBc = escolha(pnRegiao, "cbModBc", ModosBc, TAliqBase, "ModBc", 1);
    cbModBcST = escolha(pnRegiao, "cbModBcST", ModosBcSt, TAliqBase, "ModBcST", 1);
    cbCstICMS = escolha(pnRegiao, "cbCstICMS", Csts, TAliqBase, "CstICMS", 2);
    for (const auto& [rotulo, c] : {std::pair{"Mod. Base Calc Icms", cbModBc}, std::pair{"Mod. Base Calc Icms ST", cbModBcST},
                                    std::pair{"Associar Automaticamente CST Icms", cbCstICMS}}) {
        painel->addWidget(new QLabel(QString::fromUtf8(rotulo), pnRegiao), linha, 0);
        painel->addWidget(c, linha++, 1, 1, 2);
    }
    btOKRegiao = botao(pnRegiao, QStringLiteral("OK"), "btOKRegiao");
    btCancelarRegiao = botao(pnRegiao, QStringLiteral("Cancelar"), "btCancelarRegiao");
    painel->addWidget(btOKRegiao, linha, 1);
    painel->addWidget(btCancelarRegiao, linha, 2);
    // The panel is seen only while a row is in edit; botoesRegiao shows and hides it.
    pnRegiao->setVisible(false);
    auto* linhasCarimbo = new QVBoxLayout;
    // The stamp's lines are outside the editing panel, so they can be read while the user browses
    // the regions.
    for (int i = 0; i < 3; ++i) {
        edCarimbo[i] = new QLineEdit(p);
        edCarimbo[i]->setObjectName(QStringLiteral("edCarimbo%1").arg(i + 1));
        edCarimbo[i]->setReadOnly(true);
        linhasCarimbo->addWidget(edCarimbo[i]);
    }
    auto* botoesRegiaoLayout = new QHBoxLayout;
    for (QPushButton* b : {btIncluirRegiao, btAlterarRegiao, btExcluirRegiao})
        botoesRegiaoLayout->addWidget(b);
    auto* layoutRegiao = new QVBoxLayout(p);
    layoutRegiao->addWidget(grdRegiao, 1);
    layoutRegiao->addLayout(linhasCarimbo);
    layoutRegiao->addLayout(botoesRegiaoLayout);
    layoutRegiao->addWidget(pnRegiao);
    // Each region may have another stamp, so its lines are looked up again whenever the current
    // row changes.
    connect(TAliqBase, &ConjuntoDados::registroMudou, this, [this] { mostraCarimbo(); });

    connect(btIncluirRegiao, &QPushButton::clicked, this, [this] {
        QInputDialog pergunta(this);
        pergunta.setObjectName(QStringLiteral("IncluirNova"));
        pergunta.setWindowTitle(QStringLiteral("Incluir Nova"));
        pergunta.setLabelText(QStringLiteral("Regiao Fiscal"));
        if (dialogos().modal(pergunta) != Resposta::Ok)
            return;
        try {
            // A false result ends the click with no panel. Otherwise the row is put in edit first
            // and the panel opened after it, because botoesRegiao reads the row's codes for the
            // three choices.
            if (!produtos::incluiRegiao(*TAliqBase, contexto().FilialAtual,
                                        TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), pergunta.textValue()))
                return;
            TAliqBase->edita();
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
            return;
        }
        botoesRegiao(true);
    });
    connect(btAlterarRegiao, &QPushButton::clicked, this, [this] {
        if (editaLinha(*TAliqBase))
            botoesRegiao(true);
    });
    connect(btOKRegiao, &QPushButton::clicked, this, [this] {
        // Refused: the row stays in edit, for "Cancelar" or another "OK".
        if (!PedeSenhaAcesso(58))
            return;
        try {
            TAliqBase->grava();
        } catch (const std::exception& e) {
            // When the write fails the panel stays open with the typed values, so the user can
            // correct them or cancel.
            dialogos().erro(QString::fromUtf8(e.what()));
            return;
        }
        botoesRegiao(false);
    });
    connect(btCancelarRegiao, &QPushButton::clicked, this, [this] {
        // The panel closes even when no row is in edit; only the call to cancela depends on it.
        if (TAliqBase->editando())
            TAliqBase->cancela();
        botoesRegiao(false);
    });
    connect(btExcluirRegiao, &QPushButton::clicked, this, [this] {
        // The question is asked only when there is a row to delete.
        if (!TAliqBase->ativo() || TAliqBase->vazio()
            || !dialogos().confirma(QStringLiteral("Confirma eliminação desta regiao fiscal ?")))
            return;
        try {
            TAliqBase->exclui();
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
    });
    connect(btLimpaCarimbo, &QPushButton::clicked, this, [this] {
        // Empties the field of the row in edit only. The change reaches the table with "OK", and
        // "Cancelar" undoes it with the others.
        if (TAliqBase->editando()
            && dialogos().confirma(QStringLiteral("Tem certeza que deseja deixar o carimbo desta região fiscal em branco ?")))
            TAliqBase->campo(QStringLiteral("COD_CARIMB")).limpa();
    });

    // "Tamanho"
    QWidget* t = paginas.value(QStringLiteral("Tamanho"));
    TTamanho = new Tabela(QStringLiteral("TAMANHO"), this);
    TTamanho->setObjectName(QStringLiteral("TTamanho"));
    // Tied to the product in the same way as the regions.
    TTamanho->defineMestre(TEstProma, QStringLiteral("Filial;Cod_Reduz"));
    grdTamanho = new GradeDados(t);
    grdTamanho->setObjectName(QStringLiteral("grdTamanho"));
    grdTamanho->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTamanho->defineConjunto(TTamanho);
    ColunasGrade colunas{{QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 0, true, {}}};
    for (int n = 1; n <= 6; ++n)
        colunas.append({QStringLiteral("LISTA%1").arg(n), QStringLiteral("Lista %1").arg(n), 0, true,
                        QStringLiteral("###,##0.00")});
    colunas.append({QStringLiteral("GTIN_CodEAN"), QStringLiteral("Cod EAN"), 0, true, {}});
    grdTamanho->defineColunas(colunas);
    btIncluirTamanho = botao(t, QStringLiteral("Incluir"), "btIncluirTamanho");
    btAlterarTamanho = botao(t, QStringLiteral("Alterar"), "btAlterarTamanho");
    btExcluirTamanho = botao(t, QStringLiteral("Excluir"), "btExcluirTamanho");
    pnTamanho = new QFrame(t);
    pnTamanho->setObjectName(QStringLiteral("pnTamanho"));
    auto* painelTamanho = new QGridLayout(pnTamanho);
    linha = 0;
    int coluna = 0;
    QStringList campos;
    for (int n = 1; n <= 6; ++n)
        campos << QStringLiteral("LISTA%1").arg(n);
    campos << QStringLiteral("ParesTalao") << QStringLiteral("GTIN_CodEAN");
    for (const QString& campo : std::as_const(campos)) {
        auto* e = new EditDados(pnTamanho);
        e->setObjectName(QStringLiteral("edTamanho") + campo);
        e->defineCampo(TTamanho, campo);
        const QString rotulo = campo == QLatin1String("ParesTalao")    ? QStringLiteral("Pares por Talão")
                               : campo == QLatin1String("GTIN_CodEAN") ? QStringLiteral("Codigo EAN")
                                                                       : QStringLiteral("Lista ") + campo.right(1);
        painelTamanho->addWidget(new QLabel(rotulo, pnTamanho), linha, coluna * 2);
        painelTamanho->addWidget(e, linha, coluna * 2 + 1);
        if (++coluna == 2) {
            coluna = 0;
            ++linha;
        }
    }
    btOKTamanho = botao(pnTamanho, QStringLiteral("OK"), "btOKTamanho");
    btCancelarTamanho = botao(pnTamanho, QStringLiteral("Cancelar"), "btCancelarTamanho");
    painelTamanho->addWidget(btOKTamanho, linha + 1, 1);
    painelTamanho->addWidget(btCancelarTamanho, linha + 1, 3);
    pnTamanho->setVisible(false);
    auto* botoesTamanhoLayout = new QHBoxLayout;
    for (QPushButton* b : {btIncluirTamanho, btAlterarTamanho, btExcluirTamanho})
        botoesTamanhoLayout->addWidget(b);
    auto* layoutTamanho = new QVBoxLayout(t);
    layoutTamanho->addWidget(grdTamanho, 1);
    layoutTamanho->addLayout(botoesTamanhoLayout);
    layoutTamanho->addWidget(pnTamanho);

    connect(btIncluirTamanho, &QPushButton::clicked, this, [this] {
        QInputDialog pergunta(this);
        pergunta.setObjectName(QStringLiteral("IncluirNovoTamanho"));
        pergunta.setWindowTitle(QStringLiteral("Incluir Novo"));
        pergunta.setLabelText(QStringLiteral("Tamanho"));
        // The box starts with four blanks, and its text is passed on as it stands, blanks
        // included.
        pergunta.setTextValue(QStringLiteral("    "));
        if (dialogos().modal(pergunta) != Resposta::Ok)
            return;
        try {
            if (!produtos::incluiTamanho(*TTamanho, contexto().FilialAtual,
                                         TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(), pergunta.textValue()))
                return;
            TTamanho->edita();
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
            return;
        }
        botoesTamanho(true);
        // The focus goes to "OK", so a new size can be confirmed at once without passing through
        // the prices.
        btOKTamanho->setFocus();
    });
    connect(btAlterarTamanho, &QPushButton::clicked, this, [this] {
        if (editaLinha(*TTamanho))
            botoesTamanho(true);
    });
    connect(btOKTamanho, &QPushButton::clicked, this, [this] {
        try {
            // The row is written first and its size catalogued after it, so a size whose row was
            // refused does not reach the catalogue.
            TTamanho->grava();
            produtos::catalogaTamanho(TTamanho->conexao(), TTamanho->campo(QStringLiteral("TAMANHO")).comoTexto());
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
            // Tells the two failures apart. If the write failed, the row is still in edit and the
            // panel stays open. If only the cataloguing failed, the row is already stored and the
            // panel closes as after a success.
            if (TTamanho->editando())
                return;
        }
        botoesTamanho(false);
        // Ready for the next size, as a product often gets several in a row.
        btIncluirTamanho->setFocus();
    });
    connect(btCancelarTamanho, &QPushButton::clicked, this, [this] {
        if (TTamanho->editando())
            TTamanho->cancela();
        botoesTamanho(false);
    });
    connect(btExcluirTamanho, &QPushButton::clicked, this, [this] {
        if (!TTamanho->ativo() || TTamanho->vazio() || !dialogos().confirma(QStringLiteral("Confirma eliminação deste tamanho ?")))
            return;
        try {
            TTamanho->exclui();
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
    });

    // The region tables are opened, and the password asked, only when the user comes to this page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == paginas.value(QStringLiteral("Região Fiscal")))
            mostraRegiao();
    });
    // Installation 193: "Preços" opens the hidden price-list page during an alteration, after 196;
    // leaving the page hides it again.
    if (auto* precos = findChild<QPushButton*>(QStringLiteral("btPrecos"))) {
        connect(precos, &QPushButton::clicked, this, [this] {
            if (modo_ != QLatin1Char('A') || contexto().ModeloNotaFiscal != 193)
                return;
            // The log context is filled before the password is asked, so that it names this
            // product, as in "Produto: 1234", while the request is open.
            Contexto& ctx = contexto();
            ctx.LogTabela = QStringLiteral("ESTPROMA");
            ctx.LogRegistro = QStringLiteral("Produto: %1").arg(TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro());
            if (!PedeSenhaAcesso(196))
                return;
            QWidget* pagina = paginas.value(QStringLiteral("Lista de Preço"));
            // The tab is made visible before it is selected, as a hidden tab cannot be the one on
            // screen.
            PageControl1->setTabVisible(PageControl1->indexOf(pagina), true);
            PageControl1->setCurrentWidget(pagina);
        });
        // Runs at every change of tab. While the price list is the current page the condition
        // fails and it stays visible; moving to another tab hides it, and coming back takes the
        // button and its password again.
        connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
            QWidget* pagina = paginas.value(QStringLiteral("Lista de Preço"));
            if (contexto().ModeloNotaFiscal == 193 && modo_ == QLatin1Char('A') && PageControl1->currentWidget() != pagina)
                PageControl1->setTabVisible(PageControl1->indexOf(pagina), false);
        });
    }
    // The button is enabled in all modes; buscaNcm itself refuses when the product is not being
    // included or altered.
    if (auto* ncm = findChild<QPushButton*>(QStringLiteral("btNcm"))) {
        ncm->setEnabled(true);
        connect(ncm, &QPushButton::clicked, this, &TFoCadProduto::buscaNcm);
    }
    if (auto* importacao = findChild<QPushButton*>(QStringLiteral("btImpImportacao"))) {
        importacao->setEnabled(true);
        connect(importacao, &QPushButton::clicked, this, &TFoCadProduto::abreImpostoImportacao);
    }
}

// Showing the page: the buttons wait for operation 165 once per showing of the registry.
void TFoCadProduto::mostraRegiao()
{
    // The tables are opened at the first visit and kept open. A failure is shown, and the buttons
    // are still set below.
    try {
        for (Tabela* tabela : {TAliqBase, TCarimbo})
            if (!tabela->ativo())
                tabela->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // No password is needed in these cases: while consulting or read-only the buttons stay off
    // anyway, a released page has already had its password, and a row in edit must keep its panel
    // open.
    if (modo_ == QLatin1Char('C') || somenteLeitura_ || regiaoLiberada_ || TAliqBase->editando()) {
        botoesRegiao(TAliqBase->editando());
        return;
    }
    // Switched off before the question, so a refusal leaves them off. regiaoLiberada_ then stays
    // false and the next visit to the page asks again.
    for (QPushButton* b : {btIncluirRegiao, btAlterarRegiao, btExcluirRegiao})
        b->setEnabled(false);
    if (PedeSenhaAcesso(165)) {
        // Set before the call below, which reads it to decide whether the buttons can be used.
        regiaoLiberada_ = true;
        botoesRegiao(false);
    }
}

// Switches the page between browsing and editing. The three buttons need a registry that is not
// consulting or read-only and a page already released; during an edit they are off in any case.
void TFoCadProduto::botoesRegiao(bool editando)
{
    const bool pode = modo_ != QLatin1Char('C') && !somenteLeitura_ && regiaoLiberada_;
    for (QPushButton* b : {btIncluirRegiao, btAlterarRegiao, btExcluirRegiao})
        b->setEnabled(pode && !editando);
    // The grid is blocked during an edit, so the user cannot move to another row with changes
    // pending.
    grdRegiao->setEnabled(!editando);
    pnRegiao->setVisible(editando);
    // The three choices are not bound to the table, so without this step they would still show the
    // codes of the row edited before.
    if (editando) {
        marcaEscolha(cbModBc, TAliqBase->campo(QStringLiteral("ModBc")).comoTexto(), 1);
        marcaEscolha(cbModBcST, TAliqBase->campo(QStringLiteral("ModBcST")).comoTexto(), 1);
        marcaEscolha(cbCstICMS, TAliqBase->campo(QStringLiteral("CstICMS")).comoTexto(), 2);
        // The box was created as a local of montaPaginasImpostos, so it is found by the name given
        // there: "edRegiao" plus the field.
        if (QWidget* aliquota = findChild<QWidget*>(QStringLiteral("edRegiaoALIQUOTA")))
            aliquota->setFocus();
    }
}

// The same switch for the sizes, without a release by password. Its boxes are all bound to fields,
// so nothing has to be loaded when the panel opens.
void TFoCadProduto::botoesTamanho(bool editando)
{
    const bool pode = modo_ != QLatin1Char('C') && !somenteLeitura_;
    for (QPushButton* b : {btIncluirTamanho, btAlterarTamanho, btExcluirTamanho})
        b->setEnabled(pode && !editando);
    grdTamanho->setEnabled(!editando);
    pnTamanho->setVisible(editando);
}

// The three lines of the row's stamp.
void TFoCadProduto::mostraCarimbo()
{
    // Cleared first, so that an empty table, a region without a stamp or a failed look-up leaves
    // no lines from the previous row.
    for (QLineEdit* e : edCarimbo)
        e->clear();
    if (!TAliqBase->ativo() || TAliqBase->vazio())
        return;
    try {
        // A table of its own, closed with this block. Searching in TCarimbo would move the cursor
        // of the list that the stamp choice uses. It takes the connection of the region table, so
        // both read the same database.
        Tabela carimbo(QStringLiteral("CARIMBO"));
        carimbo.defineConexao(TAliqBase->conexaoAtiva());
        carimbo.abre();
        if (carimbo.procuraChave({TAliqBase->campo(QStringLiteral("COD_CARIMB")).valor()}))
            for (int i = 0; i < 3; ++i)
                edCarimbo[i]->setText(carimbo.campo(QStringLiteral("CAR_DESC%1").arg(i + 1)).comoTexto());
    } catch (const std::exception&) {
        // The stamp lines stay empty; the page goes on.
    }
}

// Lets the user pick an NCM code for the product being included or altered. Only the field of the
// open row changes here; the row itself is not written. A cancelled or empty choice leaves the
// earlier code.
void TFoCadProduto::buscaNcm()
{
    if (modo_ != QLatin1Char('I') && modo_ != QLatin1Char('A'))
        return;
    // This box is never shown. It only receives the selected code, and it lives until the method
    // ends, past the selection window that fills it.
    QLineEdit escolhido;
    if (AbreSelecaoMultipla(QStringLiteral("Norvex"),
                            QStringLiteral(" SELECT NCM as Codigo, Descricao as Descricao FROM \"EstpromaNCM.DB\" EstpromaNCM "),
                            {}, {}, QStringLiteral("NCM"), QStringLiteral("Descricao"), QStringLiteral("Codigo"), {},
                            &escolhido, 1)
        && !escolhido.text().isEmpty())
        TEstProma->campo(QStringLiteral("CLAS_FISC")) = escolhido.text();
}

// Opens the import duties of the current product as a modal window. The product's code, name and
// reference are read when it is created, so there must be a current row.
void TFoCadProduto::abreImpostoImportacao()
{
    if (!TEstProma->ativo() || TEstProma->vazio())
        return;
    auto* janela = new TFoCadImpostoImportacaoPorOrigem(
        contexto().FilialAtual, TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro(),
        TEstProma->campo(QStringLiteral("NOME1")).comoTexto(), TEstProma->campo(QStringLiteral("REFERENCIA")).comoTexto(), this);
    // The window can be opened while consulting too, but then its three editing buttons are
    // switched off before it is shown.
    const bool ativo = modo_ != QLatin1Char('C') && !somenteLeitura_;
    for (QPushButton* b : {janela->btIncluir, janela->btAlterar, janela->btExcluir})
        b->setEnabled(ativo);
    // The window may be destroyed while it is open. The guarded pointer becomes null in that case,
    // and close is called only on a window that still exists.
    QPointer<TFoCadImpostoImportacaoPorOrigem> aberta = janela;
    dialogos().modal(*janela);
    if (aberta)
        aberta->close();
}

}  // namespace zenta

// The "Preços" page of the product registry: the purchase-price worksheet of installations 86,
// 132, 239 and 277. The rules live in the products library; this page binds them to its controls.
#include "products/janelas/TFoCadProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/PrecosCompra.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// The editable columns of a row, with their captions.
const std::pair<const char*, const char*> CamposCompra[] = {
    {"PrecoCompra", "$ Compra"}, {"DescPer", "% Desc."},     {"DescVlr", "$ Desc."},     {"AcrePer", "% Acres.1"},
    {"AcrePer2", "% Acres. 2"},  {"AcrePer3", "% Acres. 3"}, {"AcreVlr1", "$ Acres. 1"}, {"AcreVlr2", "$ Acres. 2"},
    {"PrecoVarejo", "$ Varejo"}, {"PrecoAtacado", "$ Atacado"}};

// The boxes show four decimals where the grid's price columns use a two-decimal mask, so a price
// of 1.2345 can be read in full only in its box.
QString texto4(Moeda v)
{
    return v.comoTexto(4);
}

// The number typed in a box changed by the user, read once; a text that is no number says so.
std::optional<Moeda> valorDigitado(QLineEdit* e)
{
    // Typing sets this flag and setText clears it. Merely passing through a box therefore gives no
    // value, and the displayed text, already cut to four decimals, is not written back over the
    // stored figure.
    if (!e->isModified())
        return std::nullopt;
    // Cleared before the text is read: the error dialog below takes the focus away, which can fire
    // editingFinished again, and that second call must find nothing to do.
    e->setModified(false);
    bool ok = false;
    const double v = leNumero(e->text().trimmed(), &ok);
    if (!ok) {
        dialogos().erro(QStringLiteral("'%1' não é um valor válido.").arg(e->text()));
        return std::nullopt;
    }
    return Moeda::deReal(v);
}

}  // namespace

// Builds the page's controls and connects them, without opening a table. PRECOS and INDICES are
// opened by abrePaginaPrecos when the tab is shown. The tab and PageControl1 must already exist,
// since the controls are placed in paginas["Preços"].
void TFoCadProduto::montaPaginaPrecos()
{
    QWidget* p = paginas.value(QStringLiteral("Preços"));
    TPrecos = new Tabela(QStringLiteral("PRECOS"), this);
    TPrecos->setObjectName(QStringLiteral("TPrecos"));
    TIndices = new Tabela(QStringLiteral("INDICES"), this);
    TIndices->setObjectName(QStringLiteral("TIndices"));

    gbMargens = new QFrame(p);
    gbMargens->setObjectName(QStringLiteral("gbMargens"));
    auto* margens = new QHBoxLayout(gbMargens);
    margens->addWidget(new QLabel(QStringLiteral(" Margens "), gbMargens));
    // The array counts from 0 and the margins from 1: edMargem[0] is named edMargem1 and calls
    // mudaFatorMargem(1), which subtracts 1 again to find its box.
    for (int i = 0; i < 7; ++i) {
        edMargem[i] = new QLineEdit(gbMargens);
        edMargem[i]->setObjectName(QStringLiteral("edMargem%1").arg(i + 1));
        margens->addWidget(new QLabel(i == 0 ? QStringLiteral("Marg.1") : QStringLiteral("Marg. %1").arg(i + 1), gbMargens));
        margens->addWidget(edMargem[i]);
        connect(edMargem[i], &QLineEdit::editingFinished, this, [this, i] { mudaFatorMargem(i + 1); });
    }

    grdPrecos = new GradeDados(p);
    grdPrecos->setObjectName(QStringLiteral("grdPrecos"));
    // Nothing is typed in the cells. Values enter through the boxes below, whose handlers go
    // through PlanilhaPrecos, so an editable cell would bypass the price rules.
    grdPrecos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrecos->defineConjunto(TPrecos);
    ColunasGrade colunas{{QStringLiteral("Cod_Reduz"), QStringLiteral("Código"), 0, true, {}},
                         {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 0, true, {}},
                         {QStringLiteral("Marca"), QStringLiteral("Marca"), 0, true, {}}};
    // The two selling prices are skipped here and added after the margins, so that the grid reads
    // from purchase price to base, margins and selling prices. The boxes of the panel keep the
    // plain order of CamposCompra.
    for (const auto& [campo, titulo] : CamposCompra)
        if (QLatin1String(campo) != QLatin1String("PrecoVarejo") && QLatin1String(campo) != QLatin1String("PrecoAtacado"))
            colunas.append({QString::fromLatin1(campo), QString::fromUtf8(titulo), 0, true, QStringLiteral("###,##0.00")});
    colunas.append({QStringLiteral("PrecoCompraLiq"), QStringLiteral("$ Base"), 0, true, QStringLiteral("###,##0.00")});
    // Constant headings, not derived from the factors in the margin boxes: Margem1 stands under
    // "20 %" and Margem7 under "50 %".
    const char* const percentuais[] = {"20 %", "25 %", "30 %", "35 %", "40 %", "45 %", "50 %"};
    for (int n = 1; n <= 7; ++n)
        colunas.append({QStringLiteral("Margem%1").arg(n), QString::fromLatin1(percentuais[n - 1]), 0, true,
                        QStringLiteral("###,##0.00")});
    colunas += ColunasGrade{{QStringLiteral("PrecoVarejo"), QStringLiteral("$ Varejo"), 0, true, QStringLiteral("###,##0.00")},
                            {QStringLiteral("IndiceAtacado"), QStringLiteral("Índice"), 0, true, {}},
                            {QStringLiteral("PrecoAtacado"), QStringLiteral("$ Atacado"), 0, true, QStringLiteral("###,##0.00")}};
    grdPrecos->defineColunas(colunas);
    grdPrecos->installEventFilter(this);
    // Keeps the panel on the grid's current row, whether the user moved the cursor or a search
    // did.
    connect(TPrecos, &ConjuntoDados::registroMudou, this, [this] { mostraLinhaPreco(); });

    pnPrecos = new QFrame(p);
    pnPrecos->setObjectName(QStringLiteral("pnPrecos"));
    auto* painel = new QGridLayout(pnPrecos);
    edBuscaCodigo = new QLineEdit(pnPrecos);
    edBuscaCodigo->setObjectName(QStringLiteral("edBuscaCodigo"));
    edBuscaDescricao = new QLineEdit(pnPrecos);
    edBuscaDescricao->setObjectName(QStringLiteral("edBuscaDescricao"));
    edBuscaMarca = new QLineEdit(pnPrecos);
    edBuscaMarca->setObjectName(QStringLiteral("edBuscaMarca"));
    int coluna = 0;
    for (const auto& [rotulo, caixa] : {std::pair{"Código", edBuscaCodigo}, std::pair{"Descrição", edBuscaDescricao},
                                        std::pair{"Marca", edBuscaMarca}}) {
        painel->addWidget(new QLabel(QString::fromUtf8(rotulo), pnPrecos), 0, coluna++);
        painel->addWidget(caixa, 0, coluna++);
        caixa->installEventFilter(this);
        // textEdited fires for typing only. A text set by the program starts no search, which is
        // why abrePaginaPrecos calls buscaPreco itself.
        connect(caixa, &QLineEdit::textEdited, this, [this, caixa = caixa] { buscaPreco(caixa); });
    }
    lbDescricaoPreco = new QLabel(pnPrecos);
    lbDescricaoPreco->setObjectName(QStringLiteral("lbDescricaoPreco"));
    lbMarcaPreco = new QLabel(pnPrecos);
    lbMarcaPreco->setObjectName(QStringLiteral("lbMarcaPreco"));
    lbRefFornecPreco = new QLabel(pnPrecos);
    lbRefFornecPreco->setObjectName(QStringLiteral("lbRefFornecPreco"));
    painel->addWidget(lbDescricaoPreco, 1, 0, 1, 2);
    painel->addWidget(lbMarcaPreco, 1, 2, 1, 2);
    painel->addWidget(lbRefFornecPreco, 1, 4, 1, 2);
    int linha = 2;
    coluna = 0;
    for (const auto& [campo, titulo] : CamposCompra) {
        auto* e = new QLineEdit(pnPrecos);
        e->setObjectName(QStringLiteral("edPreco") + QLatin1String(campo));
        edPreco.insert(QLatin1String(campo), e);
        painel->addWidget(new QLabel(QString::fromUtf8(titulo), pnPrecos), linha, coluna++);
        painel->addWidget(e, linha, coluna++);
        if (coluna == 6) {
            coluna = 0;
            ++linha;
        }
        // editingFinished comes with Enter and with loss of focus, so aplicaPreco also runs for
        // boxes nobody changed and has to tell the two apart.
        connect(e, &QLineEdit::editingFinished, this, [this, nome = QString::fromLatin1(campo)] { aplicaPreco(nome); });
    }
    cbIndices = new QComboBox(pnPrecos);
    cbIndices->setObjectName(QStringLiteral("cbIndices"));
    painel->addWidget(new QLabel(QStringLiteral("Índices"), pnPrecos), linha, coluna++);
    painel->addWidget(cbIndices, linha, coluna++);
    // activated is sent only for a choice made by the user. mostraLinhaPreco can set the current
    // item for each row without writing the index back.
    connect(cbIndices, &QComboBox::activated, this, [this](int i) {
        const qint64 codigo = cbIndices->itemData(i).toLongLong();
        // An item without data converts to 0, so it is turned away together with codes that are
        // not positive.
        if (codigo <= 0 || !precosEditaveis() || !TPrecos->ativo() || TPrecos->vazio())
            return;
        try {
            const Contexto& ctx = contexto();
            produtos::PlanilhaPrecos(*TPrecos, ctx.ModeloNotaFiscal,
                                     {TEstProma, ctx.FilialAtual, TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro()})
                .defineIndice(codigo);
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
        // Also runs after a failure, so that the choice returns to the index stored in the row,
        // unless the row is still in edit.
        mostraLinhaPreco();
    });
    btGravarPrecos = botao(pnPrecos, QStringLiteral("Gravar"), "btGravarPrecos");
    painel->addWidget(btGravarPrecos, linha, coluna);
    // Every change is posted at once: "Gravar" only goes back to the product.
    connect(btGravarPrecos, &QPushButton::clicked, this,
            [this] { PageControl1->setCurrentWidget(paginas.value(QStringLiteral("Principal"))); });

    auto* layout = new QVBoxLayout(p);
    layout->addWidget(gbMargens);
    layout->addWidget(grdPrecos, 1);
    layout->addWidget(pnPrecos);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == paginas.value(QStringLiteral("Preços")))
            abrePaginaPrecos();
    });
}

// The condition for every write of this page. The price, margin and index handlers test it
// themselves and do not rely on the state abrePaginaPrecos gave the controls when the page was
// opened.
bool TFoCadProduto::precosEditaveis() const
{
    // Read-only while consulting, and under installation 102's lock.
    return (modo_ == QLatin1Char('I') || modo_ == QLatin1Char('A')) && !listasBloqueadas_;
}

// Runs each time the tab becomes current: sets what can be edited, loads the factors and the index
// list, then opens the price table and places it on the product of the registry. An exception in
// the loading ends the rest and is shown.
void TFoCadProduto::abrePaginaPrecos()
{
    const Contexto& ctx = contexto();
    const bool editavel = precosEditaveis();
    gbMargens->setEnabled(editavel);
    // The panel stays enabled while consulting because the search boxes are in it; the price boxes
    // are made read-only one by one instead.
    pnPrecos->setEnabled(true);
    for (QLineEdit* e : edPreco)
        e->setReadOnly(!editavel);
    cbIndices->setEnabled(editavel);
    try {
        Conexao& c = TEstProma->conexao();
        const std::array<Moeda, 7> fatores = produtos::fatoresDeMargem(c);
        for (int i = 0; i < 7; ++i)
            edMargem[i]->setText(texto4(fatores[size_t(i)]));
        if (!TIndices->ativo())
            TIndices->abre();
        // The list is filled before the cursor is placed on a price row, because mostraLinhaPreco
        // looks up the row's index among these items. The code goes in the item's data and the
        // visible text is only "code; index".
        cbIndices->clear();
        for (TIndices->primeiro(); !TIndices->fim(); TIndices->proximo())
            cbIndices->addItem(QStringLiteral("%1; %2")
                                   .arg(TIndices->campo(QStringLiteral("Codigo")).comoInteiro())
                                   .arg(TIndices->campo(QStringLiteral("Indice")).comoTexto()),
                               TIndices->campo(QStringLiteral("Codigo")).comoInteiro());
        const qint64 codigo = TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro();
        produtos::PlanilhaPrecos planilha(*TPrecos, ctx.ModeloNotaFiscal);
        // Only an editable registry passes the product's code, name and brand to the sheet. While
        // consulting, the table is just opened, and only if it is closed.
        if (editavel) {
            planilha.abreLinha(ctx.FilialAtual, codigo, TEstProma->campo(QStringLiteral("NOME1")).comoTexto(),
                               TEstProma->campo(QStringLiteral("MARCA")).comoTexto());
        } else if (!TPrecos->ativo()) {
            TPrecos->abre();
        }
        // The table is reread first and the grid's model after it, so that the grid draws the new
        // rows.
        TPrecos->atualiza();
        grdPrecos->modelo().atualiza();
        // setText starts no search by itself, so the call below moves the table to the product
        // open in the registry.
        edBuscaCodigo->setText(QString::number(codigo));
        buscaPreco(edBuscaCodigo);
        grdPrecos->setFocus();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Copies the current price row to the panel. A row in edit is left alone: its values may be half
// changed, and the boxes would take them over before the write ends.
void TFoCadProduto::mostraLinhaPreco()
{
    if (!TPrecos->ativo() || TPrecos->vazio() || TPrecos->editando())
        return;
    // The map's keys are the field names, so one loop serves all the boxes. setText also clears
    // the modified flag, and leaving a box afterwards writes nothing.
    for (auto it = edPreco.cbegin(); it != edPreco.cend(); ++it)
        it.value()->setText(texto4(TPrecos->campo(it.key()).comoMoeda()));
    lbDescricaoPreco->setText(TPrecos->campo(QStringLiteral("Descricao")).comoTexto());
    lbMarcaPreco->setText(TPrecos->campo(QStringLiteral("Marca")).comoTexto());
    // findData gives -1 when the index is not in the list, and -1 leaves the choice blank.
    const int indice = cbIndices->findData(TPrecos->campo(QStringLiteral("IndiceAtacado")).comoInteiro());
    cbIndices->setCurrentIndex(indice);
    // The supplier reference is read from the product table with the price row's own branch and
    // code, because the grid can stand on a product other than the one open in the registry.
    try {
        Conexao& c = TPrecos->conexao();
        lbRefFornecPreco->setText(c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [RefFornec] FROM {ESTPROMA} WHERE "
                                                                                "[Filial] = ? AND [Cod_Reduz] = ?")),
                                               {TPrecos->campo(QStringLiteral("Filial")).valor(),
                                                TPrecos->campo(QStringLiteral("Cod_Reduz")).valor()})
                                      .toString());
    } catch (const std::exception&) {
        // This runs at each change of row, so a failed look-up only empties the label instead of
        // opening a dialog every time.
        lbRefFornecPreco->clear();
    }
}

// Takes the value typed in one box, hands it to the price sheet and shows the row again. The
// field's name selects both the box and the rule.
void TFoCadProduto::aplicaPreco(const QString& campo)
{
    if (!precosEditaveis() || !TPrecos->ativo() || TPrecos->vazio())
        return;
    // No value means either an untouched box or a text that is no number. In both cases the row is
    // shown again, which puts the stored price back in place of a bad text.
    const std::optional<Moeda> v = valorDigitado(edPreco.value(campo));
    if (!v) {
        mostraLinhaPreco();
        return;
    }
    const Contexto& ctx = contexto();
    produtos::PlanilhaPrecos planilha(*TPrecos, ctx.ModeloNotaFiscal,
                                      {TEstProma, ctx.FilialAtual, TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro()});
    try {
        // The two selling prices have rules of their own; the other eight boxes share
        // defineCompra, which is told the field. Typing in "% Desc." calls defineCompra("DescPer",
        // value).
        if (campo == QLatin1String("PrecoVarejo"))
            planilha.defineVarejo(*v);
        else if (campo == QLatin1String("PrecoAtacado"))
            planilha.defineAtacado(*v);
        else
            planilha.defineCompra(campo, *v);
    } catch (const std::exception& ex) {
        dialogos().erro(QString::fromUtf8(ex.what()));
    }
    // Done after success and failure alike, so that grid and boxes show what the table holds and
    // not what was typed.
    grdPrecos->modelo().atualiza();
    mostraLinhaPreco();
}

// Changes one of the seven margin factors, with numero from 1 to 7: "Marg. 3" arrives as 3 and
// uses element 2 of both the boxes and the factors.
void TFoCadProduto::mudaFatorMargem(int numero)
{
    QLineEdit* e = edMargem[numero - 1];
    if (!precosEditaveis())
        return;
    const std::optional<Moeda> v = valorDigitado(e);
    if (!v)
        return;
    try {
        produtos::atualizaFatorMargem(TEstProma->conexao(), numero, *v, contexto().ModeloNotaFiscal);
        // The box shows the factor as read back from the database, not the typed text.
        e->setText(texto4(produtos::fatoresDeMargem(TEstProma->conexao())[size_t(numero - 1)]));
        // The factor was changed through the connection and not through TPrecos, so the open table
        // is reread before the grid and the panel are redrawn.
        TPrecos->atualiza();
        grdPrecos->modelo().atualiza();
        mostraLinhaPreco();
    } catch (const std::exception& ex) {
        dialogos().erro(QString::fromUtf8(ex.what()));
    }
}

// Moves the price table to the row matching the text of one search box. The panel follows through
// registroMudou, so nothing is drawn here.
void TFoCadProduto::buscaPreco(QLineEdit* caixa)
{
    if (!TPrecos->ativo())
        return;
    const QString texto = caixa->text();
    try {
        if (caixa == edBuscaCodigo) {
            bool ok = false;
            // The code must be a whole number. An empty box or "12a" leaves the cursor where it
            // is, without a message, because the search runs at each keystroke.
            const qint64 codigo = texto.trimmed().toLongLong(&ok);
            if (ok)
                TPrecos->localiza(QStringLiteral("Cod_Reduz"), {codigo});
        } else if (!texto.isEmpty()) {
            TPrecos->localiza(caixa == edBuscaDescricao ? QStringLiteral("Descricao") : QStringLiteral("Marca"), {texto}, true,
                              true);
        }
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

/*
 * Shows a product's stock card for one month, a page at a time, with the balances before and after
 * it. The cursor of TEstProma is the selected product: the search boxes move it and iniciar reads
 * the product from it. iniciar turns the filters into parameters and creates ficha_, which keeps
 * the position between clicks; mostraPagina draws page after page, and after the last one
 * terminaFicha writes the totals and drops ficha_. The flag segunda_ chooses between two variants
 * of the window, with different filters and columns.
 */
#include "stock/janelas/TFoFichadeEstoque.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "stock/FichaEstoque.h"
#include "core/PastasUsuario.h"
#include "services/ArquivoLayoutColunas.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/PosicaoJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QSettings>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// Read-only unless told otherwise, as suits the totals; boxes the user types in pass false.
QLineEdit* campo(QWidget* pai, const char* nome, bool leitura = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(leitura);
    return e;
}

QString valor4(Moeda v)
{
    return formata(QStringLiteral("%12.4f"), v.comoReal());
}

// The window's settings file, beside its placement.
QString arquivoDaJanela(const QString& nome)
{
    // The folder has to exist before QSettings can write there. Callers treat an empty path as
    // having no file and then neither read nor save the depot range.
    QDir().mkpath(arquivoUsuario(QStringLiteral("ini")));
    return ArquivoLayoutColunas::arquivoDoNome(QStringLiteral("ini"), nome, QStringLiteral(".ini"));
}

}  // namespace

TFoFichadeEstoque::TFoFichadeEstoque(QWidget* pai) : TFoFichadeEstoque(false, pai) {}

// The window hints leave only the title, without the system's close button, so btFechar is the way
// out offered by the window.
TFoFichadeEstoque::TFoFichadeEstoque(bool segundaVariante, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), segunda_(segundaVariante)
{
    // Set before monta and RestauraPosicaoJanela, which both use the object name to find the
    // window's saved settings; the two variants therefore keep theirs apart.
    setObjectName(segunda_ ? QStringLiteral("TfoConsFichaEstoque2") : QStringLiteral("TFoFichadeEstoque"));
    setWindowTitle(QStringLiteral("Ficha de Estoque"));
    // The window deletes itself when closed, so it must be created with new and pointers to it end
    // with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
    monta();
    RestauraPosicaoJanela(this, objectName());
    // Replaces the captions "Lista 1" to "Lista 5", so it can only run after monta has created the
    // labels.
    if (contexto().ModeloNotaFiscal == 113) {
        const char* titulos[] = {"Pr.Custo", "% Aumento", "Pr.vda", "", ""};
        for (int i = 0; i < 5; ++i)
            lbTituloPreco[i]->setText(QLatin1String(titulos[i]));
    }
    // The second variant gets its month from the registry.
    if (!segunda_)
        defineMes(QDate::currentDate().toString(QStringLiteral("MMyyyy")));
    // The filter and index are set before the table is opened. If opening fails the window stays
    // up with an inactive table, which is why the search, the size list and iniciar test ativo()
    // first.
    try {
        TEstProma->defineFiltro(QStringLiteral("Filial = %1").arg(contexto().FilialAtual));
        TEstProma->defineFiltrado(true);
        TEstProma->defineIndice(QStringLiteral("Nome"));
        TEstProma->abre();
        if (segunda_) {
            Conexao& c = *Sessao::global().conexao();
            cbCor->addItem(QStringLiteral("000 - TODAS"));
            auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Codigo], [Descricao] FROM {CORES} ORDER BY [Codigo]")));
            // The code is padded to three digits because iniciar reads it back from the first
            // three characters: colour 7 is listed as "007 - ..." and read as 7, and "000 - TODAS"
            // gives 0.
            while (cmd->proximo())
                cbCor->addItem(QStringLiteral("%1 - %2").arg(cmd->valor(0).toInt(), 3, 10, QLatin1Char('0')).arg(cmd->valor(1).toString()));
        }
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Defined here, where FichaEstoque is a complete type, as the unique_ptr in ficha_ needs to delete
// it.
TFoFichadeEstoque::~TFoFichadeEstoque() = default;

// Creates the controls of both variants and hides those the current one does not use, so the other
// methods can touch them without null tests.
void TFoFichadeEstoque::monta()
{
    TEstProma = new Tabela(QStringLiteral("ESTPROMA"), this);
    TEstProma->setObjectName(QStringLiteral("TEstProma"));
    // produtoMudou uses cbTamanho and cbCor, which are created further down; the constructor opens
    // the table only after monta, when they exist.
    connect(TEstProma, &ConjuntoDados::registroMudou, this, &TFoFichadeEstoque::produtoMudou);

    edCodigo = campo(this, "edCodigo", false);
    edNome = campo(this, "edNome", false);
    edReferencia = campo(this, "edReferencia", false);
    // textEdited comes only from typing, not from setText or clear. Emptying a box on focus
    // therefore starts no search, and defineProduto has to call buscaProduto itself.
    for (QLineEdit* e : {edCodigo, edNome, edReferencia}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, e] { buscaProduto(e); });
    }
    grdProdutos = new GradeDados(this);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->defineConjunto(TEstProma);
    grdProdutos->defineColunas({{QStringLiteral("Cod_Reduz"), QStringLiteral("Codigo"), 0, true, {}},
                                {QStringLiteral("REFERENCIA"), QStringLiteral("Referencia"), 0, true, {}},
                                {QStringLiteral("NOME1"), QStringLiteral("Nome"), 0, true, {}}});

    edMesAno = campo(this, "edMesAno", false);
    // The mask accepts missing digits, so the text can be incomplete; iniciar checks its length
    // and month.
    edMesAno->setInputMask(QStringLiteral("00/0000;_"));
    edTamanho = campo(this, "edTamanho", false);
    edTamanho->setMaxLength(4);
    edDepositoInicial = campo(this, "edDepositoInicial", false);
    edDepositoFinal = campo(this, "edDepositoFinal", false);
    // The depot range is kept between uses.
    {
        const QString arquivo = arquivoDaJanela(objectName());
        QSettings ini(arquivo, QSettings::IniFormat);
        edDepositoInicial->setText(arquivo.isEmpty() ? QStringLiteral("1")
                                                     : ini.value(QStringLiteral("Deposito/Inicial"), QStringLiteral("1")).toString());
        edDepositoFinal->setText(arquivo.isEmpty() ? QStringLiteral("1")
                                                   : ini.value(QStringLiteral("Deposito/Final"), QStringLiteral("1")).toString());
    }
    ckQuant2 = new QCheckBox(QStringLiteral("Quant 2"), this);
    ckQuant2->setObjectName(QStringLiteral("ckQuant2"));
    cbCor = new QComboBox(this);
    cbCor->setObjectName(QStringLiteral("cbCor"));
    cbTamanho = new QComboBox(this);
    cbTamanho->setObjectName(QStringLiteral("cbTamanho"));
    // This fixed entry carries two rules: a count of 1 tells eventFilter that the product's sizes
    // are still to be read, and index 0 means no size filter in iniciar.
    cbTamanho->addItem(QStringLiteral("TODOS"));
    cbTamanho->installEventFilter(this);

    // The number of rows is the page size of FichaEstoque, since mostraPagina writes by row index
    // without adding rows. The column count and the order of the titles must match the cells built
    // there; the eighth column, the unit price, exists only in the first variant.
    grdFicha = new QTableWidget(estoque::FichaEstoque::LinhasPorPagina, segunda_ ? 7 : 8, this);
    grdFicha->setObjectName(QStringLiteral("grdFicha"));
    grdFicha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFicha->verticalHeader()->setVisible(false);
    grdFicha->setHorizontalHeaderLabels(
        segunda_ ? QStringList{QStringLiteral("Dia"), QStringLiteral("Documento"), QStringLiteral("Cliente"), QStringLiteral("Hst"),
                               QStringLiteral("Quantidade"), QStringLiteral("Custo Médio"), QStringLiteral("Saldo Físico")}
                 : QStringList{QStringLiteral("Dia"), QStringLiteral("Nota"), QStringLiteral("Cliente / Fornecedor"),
                               QStringLiteral("Hst"), QStringLiteral("Quantidade"), QStringLiteral("Custo Medio"),
                               QStringLiteral("Saldo Fisico"), QStringLiteral("Preço Un.")});

    edValorAnterior = campo(this, "edValorAnterior");
    edQuantAnterior = campo(this, "edQuantAnterior");
    edValorFinal = campo(this, "edValorFinal");
    edQuantFinal = campo(this, "edQuantFinal");
    edVales = campo(this, "edVales");
    edPedidos = campo(this, "edPedidos");
    edCompras = campo(this, "edCompras");
    btIniciar = botao(this, QStringLiteral("Iniciar"), "btIniciar");
    btProximo = botao(this, segunda_ ? QStringLiteral("Próximo") : QStringLiteral("Proximo"), "btProximo");
    btProximo->setEnabled(false);
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    filtros->addWidget(edCodigo, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Nome do produto"), this), 0, 2);
    filtros->addWidget(edNome, 0, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Referencia"), this), 0, 4);
    filtros->addWidget(edReferencia, 0, 5);
    filtros->addWidget(new QLabel(segunda_ ? QStringLiteral("Mês/Ano") : QStringLiteral("Mes/Ano"), this), 1, 0);
    filtros->addWidget(edMesAno, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Tamanho"), this), 1, 2);
    filtros->addWidget(segunda_ ? static_cast<QWidget*>(cbTamanho) : edTamanho, 1, 3);
    if (segunda_) {
        filtros->addWidget(new QLabel(QStringLiteral("Cor"), this), 1, 4);
        filtros->addWidget(cbCor, 1, 5);
    } else {
        auto* depositos = new QHBoxLayout;
        depositos->addWidget(edDepositoInicial);
        depositos->addWidget(edDepositoFinal);
        filtros->addWidget(new QLabel(QStringLiteral("Deposito"), this), 1, 4);
        filtros->addLayout(depositos, 1, 5);
        filtros->addWidget(ckQuant2, 1, 6);
    }
    for (QWidget* w : {static_cast<QWidget*>(edTamanho), static_cast<QWidget*>(edDepositoInicial),
                       static_cast<QWidget*>(edDepositoFinal), static_cast<QWidget*>(ckQuant2)})
        w->setVisible(!segunda_);
    cbCor->setVisible(segunda_);
    cbTamanho->setVisible(segunda_);

    auto* totais = new QGridLayout;
    totais->addWidget(new QLabel(QStringLiteral("Anterior"), this), 0, 0);
    totais->addWidget(edValorAnterior, 0, 1);
    totais->addWidget(edQuantAnterior, 0, 2);
    totais->addWidget(new QLabel(QStringLiteral("Final"), this), 1, 0);
    totais->addWidget(edValorFinal, 1, 1);
    totais->addWidget(edQuantFinal, 1, 2);
    int coluna = 3;
    // The caption goes in row 0 and its box below it in row 1; `coluna` advances only after the
    // box is placed, giving columns 3, 4 and 5.
    for (const auto& [rotulo, e] : {std::pair{"Vales", edVales}, std::pair{"Pedidos", edPedidos}, std::pair{"Compras", edCompras}}) {
        totais->addWidget(new QLabel(QLatin1String(rotulo), this), 0, coluna);
        totais->addWidget(e, 1, coluna++);
        e->setVisible(!segunda_);
    }
    for (int i = 0; i < 5; ++i) {
        lbTituloPreco[i] = new QLabel(QStringLiteral("Lista %1").arg(i + 1), this);
        lbTituloPreco[i]->setObjectName(QStringLiteral("lbTituloPreco%1").arg(i + 1));
        lbPreco[i] = new QLabel(this);
        lbPreco[i]->setObjectName(QStringLiteral("lbPreco%1").arg(i + 1));
        // Each price takes two columns, caption then value: the third one (i = 2) uses columns 4
        // and 5.
        totais->addWidget(lbTituloPreco[i], 2, i * 2);
        totais->addWidget(lbPreco[i], 2, i * 2 + 1);
        lbTituloPreco[i]->setVisible(!segunda_);
        lbPreco[i]->setVisible(!segunda_);
    }
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIniciar, btProximo, btFechar})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(grdProdutos, 1);
    layout->addWidget(grdFicha, 2);
    layout->addLayout(totais);
    layout->addLayout(botoes);
    if (segunda_)
        new NavegacaoEnter(this);

    connect(btIniciar, &QPushButton::clicked, this, &TFoFichadeEstoque::iniciar);
    connect(btProximo, &QPushButton::clicked, this, [this] {
        // Switched off before the page is read; mostraPagina switches it on again only if lines
        // are left.
        btProximo->setEnabled(false);
        mostraPagina();
    });
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Moves the product cursor as if the code had been typed. A code that is not found raises no
// message here.
void TFoFichadeEstoque::defineProduto(qint64 codigo)
{
    edCodigo->setText(QString::number(codigo));
    buscaProduto(edCodigo);
}

// Takes the month without a separator: "032024" is shown as "03/2024".
void TFoFichadeEstoque::defineMes(const QString& mesAno)
{
    edMesAno->setText(mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2));
}

// Prepares a search box when it gets the focus and fills the size list on first use. The event is
// passed on afterwards, so the controls still handle their own focus.
bool TFoFichadeEstoque::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && (objeto == edCodigo || objeto == edNome || objeto == edReferencia)) {
        auto* caixa = static_cast<QLineEdit*>(objeto);
        caixa->clear();
        // The index must fit the box, because buscaProduto looks for the nearest name or reference
        // by values alone, in the order of the current index. It is changed only when another one
        // is in use.
        const QString indice = caixa == edCodigo ? QString()
                               : caixa == edNome ? QStringLiteral("Nome")
                                                 : QStringLiteral("referencia do produto");
        if (TEstProma->ativo() && TEstProma->nomeIndice() != indice)
            MudaIndice(*TEstProma, indice);
    }
    // The second variant's sizes: the product's, read when the list is entered.
    if (objeto == cbTamanho && evento->type() == QEvent::FocusIn && cbTamanho->count() == 1 && TEstProma->ativo()
        && !TEstProma->vazio()) {
        try {
            Conexao& c = TEstProma->conexao();
            auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [TAMANHO] FROM {TAMANHO} WHERE [Filial] = ? AND "
                                                                 "[Cod_Reduz] = ? ORDER BY [TAMANHO]")));
            cmd->ligaTodos({contexto().FilialAtual, TEstProma->campo(QStringLiteral("Cod_Reduz")).valor()});
            while (cmd->proximo())
                cbTamanho->addItem(cmd->valor(0).toString());
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Runs on each edit of a search box. A code is looked up by branch and exact number, while a name
// or reference goes to the nearest record, so the cursor follows the typing.
void TFoFichadeEstoque::buscaProduto(QLineEdit* caixa)
{
    if (!TEstProma->ativo())
        return;
    const int filial = contexto().FilialAtual;
    try {
        if (caixa == edCodigo) {
            bool ok = false;
            const qint64 codigo = caixa->text().trimmed().toLongLong(&ok);
            // Empty or non-numeric text leaves the cursor where it is.
            if (ok)
                TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {filial, codigo});
        } else if (!caixa->text().isEmpty()) {
            TEstProma->procuraMaisProxima({filial, caixa->text()});
        }
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Another product: the second variant's lists back to their first entry.
void TFoFichadeEstoque::produtoMudou()
{
    if (!segunda_)
        return;
    while (cbTamanho->count() > 1)
        cbTamanho->removeItem(1);
    cbTamanho->setCurrentIndex(0);
    cbCor->setCurrentIndex(0);
}

// Starts a new card from the filters. It can only be clicked when no card is waiting for its next
// page, because mostraPagina disables btIniciar meanwhile.
void TFoFichadeEstoque::iniciar()
{
    // The old results go first, so that a refused month or an error does not leave the previous
    // product's figures on screen.
    for (QLineEdit* e : {edValorAnterior, edQuantAnterior, edValorFinal, edQuantFinal, edVales, edPedidos, edCompras})
        e->clear();
    for (QLabel* l : lbPreco)
        l->clear();
    grdFicha->clearContents();
    if (!TEstProma->ativo() || TEstProma->vazio())
        return;
    const Contexto& ctx = contexto();
    estoque::ParametrosFicha p;
    p.filial = ctx.FilialAtual;
    p.modelo = ctx.ModeloNotaFiscal;
    p.produto = TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    // "03/2024" becomes "032024", the six characters tested below.
    p.mesAno = QString(edMesAno->text()).remove(QLatin1Char('/'));
    p.segundaVariante = segunda_;
    if (segunda_) {
        p.cor = cbCor->currentText().left(3).toInt();
        p.tamanho = cbTamanho->currentIndex() > 0 ? cbTamanho->currentText() : QString();
    } else {
        p.tamanho = edTamanho->text();
        // Text that is not a number gives depot 0.
        p.depositoInicial = edDepositoInicial->text().trimmed().toInt();
        p.depositoFinal = edDepositoFinal->text().trimmed().toInt();
        p.quant2 = ckQuant2->isChecked();
        const QString arquivo = arquivoDaJanela(objectName());
        // Saved before the month is checked, so the depot range is kept even when the month is
        // refused.
        if (!arquivo.isEmpty()) {
            QSettings ini(arquivo, QSettings::IniFormat);
            ini.setValue(QStringLiteral("Deposito/Inicial"), edDepositoInicial->text());
            ini.setValue(QStringLiteral("Deposito/Final"), edDepositoFinal->text());
        }
    }
    // "3/2024" leaves five characters and "13/2024" gives month 13, and both are refused. The year
    // is tested only through the length.
    if (p.mesAno.size() != 6 || p.mesAno.left(2).toInt() < 1 || p.mesAno.left(2).toInt() > 12) {
        dialogos().erro(QStringLiteral("Mês/Ano inválido: %1").arg(edMesAno->text()));
        return;
    }
    try {
        ficha_ = std::make_unique<estoque::FichaEstoque>(Sessao::global().conexao(), p);
        // When there is nothing to start, the card is dropped without a message and the window
        // stays cleared.
        if (!ficha_->inicia()) {
            ficha_.reset();
            return;
        }
        // precos() must hold at least five entries, as at() does not accept an index past the end.
        for (int i = 0; i < 5; ++i)
            lbPreco[i]->setText(ficha_->precos().at(i));
        edValorAnterior->setText(valor4(ficha_->valorAnterior()));
        edQuantAnterior->setText(valor4(ficha_->quantidadeAnterior()));
        mostraPagina();
    } catch (const std::exception& e) {
        // Without a card, a later call to mostraPagina returns at its first test.
        ficha_.reset();
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// A page of the card; with lines left, the window waits for "Proximo" (no nested loop).
void TFoFichadeEstoque::mostraPagina()
{
    // terminaFicha drops the card after the last page, so there may be none to draw.
    if (!ficha_)
        return;
    // The last page can be shorter than the one before; without clearing, old lines would stay
    // below it.
    grdFicha->clearContents();
    const QList<estoque::LinhaFicha> pagina = ficha_->proximaPagina();
    for (int i = 0; i < pagina.size(); ++i) {
        const estoque::LinhaFicha& l = pagina.at(i);
        // Same order as the column titles set in monta, with the unit price added at the end for
        // the first variant.
        QStringList celulas{l.dia, l.nota, l.cliente, l.historico, l.quantidade, l.custoMedio, l.saldo};
        if (!segunda_)
            celulas << l.precoUnitario;
        for (int c = 0; c < celulas.size(); ++c)
            grdFicha->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    // While lines remain only btProximo works among the three buttons: the card has to be walked
    // to its end before it can be restarted or closed with btFechar. On the last page the states
    // are reversed.
    const bool espera = !ficha_->terminou();
    btProximo->setEnabled(espera);
    btIniciar->setEnabled(!espera);
    btFechar->setEnabled(!espera);
    // Must stay the last step, since terminaFicha destroys the card used above.
    if (!espera)
        terminaFicha();
}

// Called only once terminou() is true, when the final value and quantity cover the whole month.
void TFoFichadeEstoque::terminaFicha()
{
    edValorFinal->setText(valor4(ficha_->valorFinal()));
    edQuantFinal->setText(valor4(ficha_->quantidadeFinal()));
    if (!segunda_) {
        // Has its own handler so that an error in the open orders still leaves the final balance
        // on screen and lets the card be released below.
        try {
            const estoque::FichaEstoque::Pedidos p = ficha_->pedidosEmAberto();
            edVales->setText(valor4(p.vales));
            edPedidos->setText(valor4(p.pedidos));
            edCompras->setText(valor4(p.compras));
        } catch (const std::exception& e) {
            dialogos().erro(QString::fromUtf8(e.what()));
        }
    }
    // Releasing the card is what ends the run; iniciar creates a new one for the next product or
    // month.
    ficha_.reset();
}

// Opens the variant that suits the installation with product and month filled in, but does not
// start the card: that waits for btIniciar. The pointer returned is valid until the window closes.
QWidget* abreFichaEstoque(qint64 produto, const QString& mesAno)
{
    const bool segunda = instalacaoEntre(contexto().ModeloNotaFiscal, {51, 132, 142, 148, 167, 277});
    TFoFichadeEstoque* janela = segunda ? new TfoConsFichaEstoque2 : new TFoFichadeEstoque;
    janela->defineProduto(produto);
    // Needed for the second variant in particular, whose constructor leaves the month empty; in
    // the first it replaces the current month.
    janela->defineMes(mesAno);
    janela->show();
    return janela;
}

}  // namespace zenta

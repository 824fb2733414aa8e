/*
 * Window for looking up a product's balances by colour, store and size. The product is found in
 * the upper grid by code, name or reference; consulta() then asks the stock library for the
 * month's balances and copies the lines into the work table TMP019, which feeds the lower grid.
 * eventFilter selects the product index when a box gains focus, and the typing handler searches
 * along that index, so the two must stay in step. Size titles and store names from the last query
 * live in members that the grid's columns and calculated field read.
 */
#include "stock/janelas/TfoConsSaldosPorProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "services/TabelaTemporaria.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"
#include "toolkit/PosicaoJanela.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

TfoConsSaldosPorProduto::TfoConsSaldosPorProduto(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoConsSaldosPorProduto"));
    setWindowTitle(QStringLiteral("Consulta de Saldos por Produto"));
    // Closing frees the window, so a pointer held by a caller is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);

    TEstProma = new Tabela(QStringLiteral("ESTPROMA"), this);
    TEstProma->setObjectName(QStringLiteral("TEstProma"));
    TMP019 = new Tabela(this);
    TMP019->setObjectName(QStringLiteral("TMP019"));
    // The layout comes from the declared tables, as TMP019 is created at run time further down;
    // index and columns refer to its fields.
    TMP019->defineLayout(*tabelaDeclarada(QStringLiteral("TMP019")));
    // The grid reads the work table in its index's order: rows without a colour first.
    TMP019->defineIndice(QStringLiteral("Cor/Loja"));

    const auto caixa = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        // The filter goes on all four boxes, but eventFilter leaves the month box to its normal
        // behaviour.
        e->installEventFilter(this);
        return e;
    };
    edCodigo = caixa("edCodigo");
    edNome = caixa("edNome");
    edReferencia = caixa("edReferencia");
    edMesAno = caixa("edMesAno");
    edMesAno->setInputMask(QStringLiteral("99/0000;_"));
    grdProdutos = new GradeDados(this);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->defineConjunto(TEstProma);
    grdProdutos->defineColunas({{QStringLiteral("Cod_Reduz"), QStringLiteral("Código"), 0, true, {}},
                                {QStringLiteral("NOME1"), QStringLiteral("Descrição"), 0, true, {}},
                                {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 0, true, {}}});
    grdSaldos = new GradeDados(this);
    grdSaldos->setObjectName(QStringLiteral("grdSaldos"));
    grdSaldos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSaldos->defineConjunto(TMP019);
    // The store's name from the list the all-stores query read.
    grdSaldos->modelo().defineCalculo([this](const QString& campo, const std::function<QVariant(const QString&)>& armazenado) {
        // Other fields get an invalid value here, as NomeLoja is the single calculated one. A
        // store number absent from lojas_ gives the same result, so its name is blank.
        if (campo != QLatin1String("NomeLoja"))
            return QVariant();
        const int loja = armazenado(QStringLiteral("Loja")).toInt();
        for (const estoque::Loja& l : std::as_const(lojas_))
            if (l.numero == loja)
                return QVariant(l.nome);
        return QVariant();
    });
    ckTodasLojas = new QCheckBox(QStringLiteral("Todas as Lojas"), this);
    ckTodasLojas->setObjectName(QStringLiteral("ckTodasLojas"));
    ckOcultaCor = new QCheckBox(QStringLiteral("Ocultar Coluna Cor"), this);
    ckOcultaCor->setObjectName(QStringLiteral("ckOcultaCor"));
    ckOcultaTamanhos = new QCheckBox(QStringLiteral("Ocultar tamanhos"), this);
    ckOcultaTamanhos->setObjectName(QStringLiteral("ckOcultaTamanhos"));
    pbLojas = new QProgressBar(this);
    pbLojas->setObjectName(QStringLiteral("pbLojas"));
    btOK = botao(this, QStringLiteral("OK"), "btOK");
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");

    auto* topo = new QGridLayout;
    int coluna = 0;
    for (const auto& [rotulo, e] : {std::pair{"Código", edCodigo}, std::pair{"Nome", edNome},
                                    std::pair{"Referência", edReferencia}, std::pair{"Mês/Ano", edMesAno}}) {
        topo->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 0, coluna++);
        topo->addWidget(e, 0, coluna++);
    }
    auto* opcoes = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ckTodasLojas), static_cast<QWidget*>(ckOcultaCor),
                       static_cast<QWidget*>(ckOcultaTamanhos), static_cast<QWidget*>(pbLojas), static_cast<QWidget*>(btOK),
                       static_cast<QWidget*>(btFechar)})
        opcoes->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grdProdutos, 1);
    layout->addLayout(opcoes);
    layout->addWidget(grdSaldos, 2);

    connect(btOK, &QPushButton::clicked, this, &TfoConsSaldosPorProduto::consulta);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    for (QCheckBox* c : {ckOcultaCor, ckOcultaTamanhos})
        connect(c, &QCheckBox::toggled, this, &TfoConsSaldosPorProduto::mostraColunas);
    // textEdited fires for typing but not for setText() or clear(), so filling or emptying the
    // boxes from code does not move the product grid.
    for (QLineEdit* e : {edCodigo, edNome, edReferencia})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& texto) {
            if (!TEstProma->ativo())
                return;
            const int filial = contexto().FilialAtual;
            if (e == edCodigo) {
                bool ok = false;
                const qint64 codigo = texto.trimmed().toLongLong(&ok);
                // Text that isn't a whole number leaves the current product where it is. A valid
                // code is looked up together with the current branch, the two values following the
                // order of the named fields.
                if (ok)
                    TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {filial, codigo});
            } else if (!texto.isEmpty()) {
                // Moves to the nearest match for the branch and the partial text along the active
                // index. That index is by name or by reference because eventFilter switched it
                // when this box gained focus.
                TEstProma->procuraMaisProxima({filial, texto});
            }
        });

    const Contexto& ctx = contexto();
    // Whether all stores may be queried depends on the invoice model and the user's level;
    // consulta() relies on this visibility.
    ckTodasLojas->setVisible(estoque::ofereceTodasLojas(ctx.ModeloNotaFiscal, ctx.NivelUsuario));
    edMesAno->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    titulos_.clear();
    try {
        TEstProma->abre();
        // The temporary table has to exist before it can be opened. If any of the three steps
        // fails, the window still appears with an error, and the searches check ativo() before
        // using the product table.
        CriaTabelaTemporaria(QStringLiteral("TMP019"), *TMP019);
        TMP019->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    // Called even when opening failed, so that the lower grid has its columns before the first
    // query; the size titles are still empty then.
    mostraColunas();
    RestauraPosicaoJanela(this, objectName());
}

TfoConsSaldosPorProduto::~TfoConsSaldosPorProduto() = default;

// Setting the text does not trigger the typing handler, so the product is located here explicitly.
// If the table could not be opened, just the code is shown.
void TfoConsSaldosPorProduto::defineProduto(qint64 codigo)
{
    edCodigo->setText(QString::number(codigo));
    if (TEstProma->ativo())
        TEstProma->localiza(QStringLiteral("Filial;Cod_Reduz"), {contexto().FilialAtual, codigo});
}

void TfoConsSaldosPorProduto::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        edCodigo->setFocus();
}

bool TfoConsSaldosPorProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    if (caixa && caixa != edMesAno) {
        // Entering a box starts a new search, so all three are cleared. Focus regained by
        // switching back to this window is excepted, which keeps text already typed.
        if (evento->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason) {
            for (QLineEdit* e : {edCodigo, edNome, edReferencia})
                e->clear();
            const QString indice = caixa == edCodigo ? QString()
                                   : caixa == edNome ? QStringLiteral("Nome")
                                                     : QStringLiteral("referencia do produto");
            // The index is changed only when it differs from the active one, so going back into
            // the same box doesn't switch it again.
            if (TEstProma->ativo() && TEstProma->nomeIndice() != indice)
                MudaIndice(*TEstProma, indice);
        }
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // Enter moves to the OK button instead of running the query, so a further key
                // press is needed. Returning true stops the line edit from also handling the key.
                btOK->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfoConsSaldosPorProduto::consulta()
{
    // The query uses the grid's current row, not the text in the boxes, so there must be one.
    if (!TEstProma->ativo() || TEstProma->vazio())
        return;
    const Contexto& ctx = contexto();
    estoque::PedidoSaldos p;
    p.filial = ctx.FilialAtual;
    p.modelo = ctx.ModeloNotaFiscal;
    p.empresaAtual = ctx.EmpresaAtual;
    p.produto = TEstProma->campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    p.mesAno = edMesAno->text();
    // A box hidden by the constructor's check counts as unticked, whatever its state.
    p.todasLojas = ckTodasLojas->isVisible() && ckTodasLojas->isChecked();
    p.andamento = [this](int feito, int total) {
        // A maximum of 0 would turn the bar into a busy indicator, so it is kept at 1 or more.
        pbLojas->setMaximum(std::max(total, 1));
        pbLojas->setValue(feito);
    };
    try {
        const estoque::SaldosProduto r = estoque::consultaSaldos(*Sessao::global().conexao(), p);
        titulos_ = r.titulos;
        // An empty list keeps the earlier one: after an all-stores query, a later single-store
        // query can still show its store's name.
        if (!r.lojas.isEmpty())
            lojas_ = r.lojas;
        // The old rows are removed only after the query has returned, so an exception from it
        // leaves the previous result on screen. Without the emptying, the new lines would be added
        // to the last product's.
        TMP019->esvazia();
        TMP019->fecha();
        TMP019->abre();
        for (const estoque::LinhaSaldos& l : r.linhas) {
            TMP019->insere();
            TMP019->campo(QStringLiteral("Cor")) = l.cor;
            TMP019->campo(QStringLiteral("Loja")) = l.loja;
            TMP019->campo(QStringLiteral("Codigo")) = l.deposito;
            for (int k = 0; k < estoque::ColunasTamanho; ++k) {
                // The arrays count from 0 and the fields from 1: k = 2 fills Tamanho3 and
                // T3Condic. A size without a value is left unassigned, which keeps it apart from a
                // stored zero.
                if (l.fisico[size_t(k)])
                    TMP019->campo(QStringLiteral("Tamanho%1").arg(k + 1)).defineMoeda(*l.fisico[size_t(k)]);
                if (l.condicional[size_t(k)])
                    TMP019->campo(QStringLiteral("T%1Condic").arg(k + 1)).defineMoeda(*l.condicional[size_t(k)]);
            }
            TMP019->grava();
        }
        // From here on mostraColunas adds the store name column, so the flag is set before the
        // call.
        consultou_ = true;
        mostraColunas();
        TMP019->primeiro();
        // A failure reported inside the result is shown after the lines that did arrive have been
        // loaded, unlike an exception, which skips the loading or cuts it short.
        if (r.falha)
            dialogos().erro(*r.falha);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// Sizes titled by the product's; "Ocultar tamanhos" keeps the first; "Nome Loja" once queried.
void TfoConsSaldosPorProduto::mostraColunas()
{
    // Rebuilds the whole column list from the two boxes and the last titles, so it can be called
    // at any time. Hidden columns are passed with their visible flag off instead of being left
    // out.
    const bool semCor = ckOcultaCor->isChecked();
    const bool poucos = ckOcultaTamanhos->isChecked();
    ColunasGrade colunas{{QStringLiteral("Cor"), QStringLiteral("Cor"), 0, !semCor, {}},
                         {QStringLiteral("Loja"), QStringLiteral("Lj."), 0, true, {}}};
    for (int k = 0; k < estoque::ColunasTamanho; ++k) {
        const bool visivel = !poucos || k == 0;
        // value(k) gives an empty title when the product has fewer titles than there are size
        // columns, or before any query.
        colunas.append({QStringLiteral("Tamanho%1").arg(k + 1), titulos_.value(k), 0, visivel, QStringLiteral("%10.2n")});
        // With sizes hidden, k = 0 still shows Tamanho1 but not T1Condic, so one quantity column
        // remains; otherwise each size is followed by its "Con" column.
        colunas.append({QStringLiteral("T%1Condic").arg(k + 1), QStringLiteral("Con"), 0, visivel && !poucos, QStringLiteral("%10.2n")});
    }
    if (consultou_)
        colunas.append({QStringLiteral("NomeLoja"), QStringLiteral("Nome Loja"), 0, true, {}});
    grdSaldos->defineColunas(colunas);
}

QWidget* abreSaldosProduto(qint64 produto)
{
    // Created without a parent: the window frees itself on close, and the caller must not delete
    // it or keep the pointer beyond that.
    auto* janela = new TfoConsSaldosPorProduto;
    janela->defineProduto(produto);
    janela->show();
    return janela;
}

}  // namespace zenta

/*
 * Searches products by text and hands the chosen code back through a static field, which outlives
 * the self-deleting dialog. pesquisa() may run many times on the same window, each run closing,
 * rebinding and reopening the one query that feeds the grid. A double-click stores the code and
 * accepts, and done() closes the query whichever way the dialog ends.
 */
#include "products/janelas/TfoPesqAvancadaProdutos.h"

#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "products/PaginasProduto.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

// Zero until the first choice. A cancelled search leaves the former code here, so check that the
// dialog was accepted before reading it.
qint64 TfoPesqAvancadaProdutos::codigoEscolhido = 0;

TfoPesqAvancadaProdutos::TfoPesqAvancadaProdutos(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoPesqAvancadaProdutos"));
    setWindowTitle(QStringLiteral("Pesquisa Avançada de Produtos"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 400);
    qrPesquisa = new Consulta(produtos::SqlPesquisaAvancada, this);
    qrPesquisa->setObjectName(QStringLiteral("qrPesquisa"));
    grdPesquisa = new GradeDados(this);
    grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
    grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesquisa->defineConjunto(qrPesquisa);
    grdPesquisa->defineColunas({{QStringLiteral("COD_REDUZ"), QStringLiteral("Código"), 0, true, {}},
                                {QStringLiteral("NOME1"), QStringLiteral("Descrição"), 0, true, {}},
                                {QStringLiteral("UNID_PAD"), QStringLiteral("Unidade"), 0, true, {}}});
    btFechar = botao(this, QStringLiteral("Fechar"), "btFechar");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdPesquisa, 1);
    layout->addLayout(botoes);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPesquisa, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& linha) {
        if (!linha.isValid())
            return;
        // Read by column name from the row, so a double-click on any cell gives the same product.
        // Stored before accept(), because the caller may read it as soon as the dialog ends.
        codigoEscolhido = grdPesquisa->modelo().valor(linha.row(), QStringLiteral("COD_REDUZ")).toLongLong();
        accept();
    });
}

void TfoPesqAvancadaProdutos::pesquisa(const QString& texto)
{
    // The query may still be open from the previous search; it is closed before its parameter
    // changes.
    qrPesquisa->fecha();
    qrPesquisa->defineParametro(QStringLiteral("Texto"), produtos::padraoContem(texto));
    try {
        qrPesquisa->conexaoAtiva()->layout(QStringLiteral("ESTPROMA"));
        qrPesquisa->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// accept() and reject() both end here, and so do Esc and the window's close button, which QDialog
// turns into reject().
void TfoPesqAvancadaProdutos::done(int resultado)
{
    qrPesquisa->fecha();
    QDialog::done(resultado);
}

}  // namespace zenta

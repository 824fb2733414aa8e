/*
 * Builds a dialog that lists the earlier descriptions of one product in one branch. The
 * constructor does all the work: it makes the title and the grid, gives the query its two
 * parameters, ties the grid to the query and opens the query last. Label, query and grid are
 * children of the dialog, which deletes itself on close, so it must be created on the heap and no
 * pointer to it used afterwards.
 */
#include "products/janelas/TfoLogDescricaoProduto.h"

#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "products/PaginasProduto.h"
#include "toolkit/GradeDados.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zenta {

TfoLogDescricaoProduto::TfoLogDescricaoProduto(int filial, qint64 produto, const QString& nome, QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoLogDescricaoProduto"));
    setWindowTitle(QStringLiteral("Produto : %1 - %2").arg(produto).arg(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(545, 400);
    // Must follow resize(), as rect() supplies the half size: 545 x 400 has its centre at (272,
    // 199), so a free area of 1920 x 1040 at the origin puts the corner at (687, 320).
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    lbTitulo = new QLabel(QStringLiteral("Log de Alteração da Descrição do Produto :"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);
    lbTitulo->setFixedHeight(46);
    lbTitulo->setFrameShape(QFrame::Panel);

    qrLog = new Consulta(produtos::SqlLogDescricao, this);
    qrLog->setObjectName(QStringLiteral("qrLog"));
    qrLog->defineParametro(QStringLiteral("Filial"), filial);
    qrLog->defineParametro(QStringLiteral("Cod_Reduz"), QVariant(produto));
    grdLog = new GradeDados(this);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->defineConjunto(qrLog);
    grdLog->defineColunas({{QStringLiteral("DataAlteracao"), QStringLiteral("Data Altera"), 95, true, {}},
                           {QStringLiteral("Descricao"), QStringLiteral("Descrição Anterior"), 380, true, {}}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitulo);
    layout->addWidget(grdLog, 1);
    try {
        // A company whose products never changed name shows an empty log.
        qrLog->conexaoAtiva()->layout(QStringLiteral("SPED_ALTERAPRODUTO"));
        qrLog->abre();
    } catch (const std::exception& e) {
        // The constructor still completes after a failure, so the caller gets a usable dialog
        // without log rows.
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

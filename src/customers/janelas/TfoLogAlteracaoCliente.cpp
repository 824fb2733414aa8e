/*
 * Shows the recorded changes of one customer or supplier in a read-only grid. All the work is in
 * the constructor, which binds the query to the branch and code, takes the columns from a shared
 * table, and opens the query last, once the grid is ready to show it.
 */
#include "customers/janelas/TfoLogAlteracaoCliente.h"

#include "core/Dialogos.h"
#include "customers/AcoesCliente.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "toolkit/GradeDados.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zenta {

TfoLogAlteracaoCliente::TfoLogAlteracaoCliente(int filial, qint64 codigo, const QString& nome, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoLogAlteracaoCliente"));
    // The name is put in last, so a text such as "%1" inside it is not taken for a placeholder.
    setWindowTitle(QStringLiteral("Cliente : %1 - %2").arg(codigo).arg(nome));
    // The window deletes itself on closing, so it has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(545, 400);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    // The size and position set above are what the window returns to when it is no longer
    // maximized.
    setWindowState(Qt::WindowMaximized);

    lbTitulo = new QLabel(QStringLiteral("Log de Alteração de Clientes e Fornecedores :"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);
    lbTitulo->setFrameShape(QFrame::Panel);

    qrLog = new Consulta(clientes::SqlLogCliente, this);
    qrLog->setObjectName(QStringLiteral("qrLog"));
    // Both parameters must be set before the query is opened, or it would not be limited to this
    // customer.
    qrLog->defineParametro(QStringLiteral("Filial"), filial);
    qrLog->defineParametro(QStringLiteral("Cod_Clifor"), QVariant(codigo));
    grdLog = new GradeDados(this);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->defineConjunto(qrLog);
    ColunasGrade colunas;
    for (const clientes::ColunaLog& c : clientes::ColunasLogCliente)
        colunas.append({QString::fromLatin1(c.coluna), QString::fromUtf8(c.titulo), c.largura, true, {}});
    grdLog->defineColunas(colunas);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitulo);
    layout->addWidget(grdLog, 1);
    try {
        // A company whose customers never changed shows an empty log.
        qrLog->conexaoAtiva()->layout(QStringLiteral("SPED_ALTERACLIFOR"));
        qrLog->abre();
    } catch (const std::exception& e) {
        // The error ends here, so the constructor still completes and the window can be shown
        // without log rows.
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

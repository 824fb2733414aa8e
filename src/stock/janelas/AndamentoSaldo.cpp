/*
 * Runs the monthly balance calculation of a product with a small window whose title shows the
 * progress. The window lives only as long as the call and goes away on return or on an exception.
 */
#include "stock/janelas/AndamentoSaldo.h"

#include "core/Contexto.h"
#include "stock/SaldoEstoque.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace zenta {

std::unique_ptr<QWidget> criaJanelaAndamentoSaldo()
{
    auto janela = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    janela->setObjectName(QStringLiteral("Andamento"));
    janela->setWindowTitle(QStringLiteral("Andamento..."));
    janela->setFixedSize(300, 32);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    return janela;
}

void atualizaSaldoProdutoComAndamento(const QString& periodoAnoMes, int codReduz, const QString& tamanho, int deposito,
                                      Tabela& saldos)
{
    const int modelo = contexto().ModeloNotaFiscal;
    std::unique_ptr<QWidget> janela;
    if (modelo != 135 && modelo != 144 && modelo != 167) {
        janela = criaJanelaAndamentoSaldo();
        janela->show();
    }
    estoque::Andamento andamento;
    // Null when no window was created, and it turns null if the window is destroyed during the
    // run, so the caption callback can be called in either case.
    QPointer<QWidget> alvo = janela.get();
    andamento.legenda = [alvo](const QString& texto) {
        if (alvo)
            alvo->setWindowTitle(texto);
    };
    // Repaints go on, but clicks and keys wait, so the user cannot start another action in the
    // middle of the calculation.
    andamento.eventos = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    estoque::AtualizaSaldoProduto(periodoAnoMes, codReduz, tamanho, deposito, saldos, andamento);
}

}  // namespace zenta

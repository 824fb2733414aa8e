/*
 * Runs the cost correction of the current branch's formulas from a small window with a progress
 * bar and three buttons. Processar and OK both go through processa(), which hands the work to
 * corrigeCustoFormulas and gets progress back through a callback; OK also closes the window when
 * the run succeeds. A database error becomes a dialog and a false result, while components without
 * a product record are reported and still count as success.
 */
#include "formulas/janelas/TfoCorrigeCustoFormula.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "formulas/SubstituicaoCusto.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

TfoCorrigeCustoFormula::TfoCorrigeCustoFormula(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoCorrigeCustoFormula"));
    setWindowTitle(QStringLiteral("Corrige custo da formula"));
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setValue(0);
    const auto botao = [this](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BtnProcessar = botao(QStringLiteral("Processar"), "BtnProcessar");
    BtnOK = botao(QStringLiteral("OK"), "BtnOK");
    BtnCancelar = botao(QStringLiteral("Cancelar"), "BtnCancelar");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnProcessar, BtnOK, BtnCancelar})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Progresso);
    layout->addLayout(botoes);

    connect(BtnProcessar, &QPushButton::clicked, this, &TfoCorrigeCustoFormula::processa);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (processa())
            close();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
}

bool TfoCorrigeCustoFormula::processa()
{
    Progresso->setValue(0);
    // The callback below pumps the event loop, so the buttons stay off until the run ends.
    for (QPushButton* b : {BtnProcessar, BtnOK, BtnCancelar})
        b->setEnabled(false);
    CorrecaoCusto r;
    bool ok = true;
    try {
        r = corrigeCustoFormulas(*Sessao::global().conexao(), contexto().FilialAtual, [this](qint64 feitas, qint64 total) {
            // The total is known only inside the run, so it comes with each call: 3 of 12 shows
            // 25%.
            Progresso->setMaximum(int(total));
            Progresso->setValue(int(feitas));
            // Lets the bar repaint while this call blocks; no click or key reaches the window in
            // mid-run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const ErroBanco& e) {
        dialogos().erro(QStringLiteral("Nenhum custo foi alterado: ") + e.mensagem());
        ok = false;
    }
    // Reached after an ErroBanco too, since the catch does not return.
    for (QPushButton* b : {BtnProcessar, BtnOK, BtnCancelar})
        b->setEnabled(true);
    // The run expects every component among the branch's products: the missing ones are named.
    if (ok && !r.semProduto.isEmpty()) {
        QStringList codigos;
        for (int c : r.semProduto)
            codigos << QString::number(c);
        dialogos().informacao(QStringLiteral("Componentes sem cadastro na filial (não somados ao custo): ")
                              + codigos.join(QStringLiteral(", ")));
    }
    return ok;
}

}  // namespace zenta

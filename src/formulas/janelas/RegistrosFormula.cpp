#include "formulas/janelas/RegistrosFormula.h"

#include "formulas/janelas/TFoCadMatizador.h"
#include "formulas/janelas/TFoCadastroMoedas.h"
#include "formulas/janelas/TFoCadastroValores.h"
#include "formulas/janelas/TfoCadEmbalagem.h"
#include "formulas/janelas/TfoCadFatores.h"
#include "formulas/janelas/TfoCadResptec.h"
#include "formulas/janelas/TfoParametrizacao.h"
#include "data/ConjuntoDados.h"
#include "shell/CatalogoJanelas.h"

#include <QEvent>
#include <QWidget>

namespace zenta {

void registraJanelasRegistrosFormula()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    catalogoJanelas::registra(QStringLiteral("TfoCadFatores"), [] { return new TfoCadFatores; });
    catalogoJanelas::registra(QStringLiteral("TFoCadastroMoedas"), [] { return new TFoCadastroMoedas; });
    catalogoJanelas::registra(QStringLiteral("TFoCadastroValores"), [] { return new TFoCadastroValores; });
    catalogoJanelas::registra(QStringLiteral("TfoCadResptec"), [] { return new TfoCadResptec; });
    catalogoJanelas::registra(QStringLiteral("TfoCadEmbalagem"), [] { return new TfoCadEmbalagem; });
    catalogoJanelas::registra(QStringLiteral("TFoCadMatizador"), [] { return new TFoCadMatizador; });
    catalogoJanelas::registra(QStringLiteral("TfoParametrizacao"), [] { return new TfoParametrizacao; });
}

FechamentoAoPintar::FechamentoAoPintar(QWidget* janela) : QObject(janela), janela_(janela)
{
    janela->installEventFilter(this);
}

void FechamentoAoPintar::arma()
{
    armado_ = true;
    if (janela_)
        janela_->setEnabled(false);
}

void FechamentoAoPintar::desarma()
{
    armado_ = false;
    if (janela_)
        janela_->setEnabled(true);
}

bool FechamentoAoPintar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (armado_ && objeto == janela_ && evento->type() == QEvent::Paint) {
        armado_ = false;
        // Not from inside the paint itself.
        QMetaObject::invokeMethod(janela_.data(), [j = janela_] { if (j) j->close(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(objeto, evento);
}

void mostraEdicaoRegistro(const QList<QWidget*>& navegacao, const QList<QWidget*>& edicao, bool editando)
{
    for (QWidget* w : navegacao)
        if (w)
            w->setEnabled(!editando);
    for (QWidget* w : edicao)
        if (w)
            w->setEnabled(editando);
}

void exigeRegistro(ConjuntoDados* dados, std::function<bool()> emEdicao, const QList<QWidget*>& botoes)
{
    QList<QPointer<QWidget>> guardados;
    for (QWidget* b : botoes)
        guardados << b;
    const auto ajusta = [dados, emEdicao = std::move(emEdicao), guardados] {
        if (emEdicao())
            return;
        const bool temRegistro = dados->ativo() && !dados->vazio();
        for (const QPointer<QWidget>& b : guardados)
            if (b)
                b->setEnabled(temRegistro);
    };
    QObject::connect(dados, &ConjuntoDados::estadoMudou, dados, ajusta);
    QObject::connect(dados, &ConjuntoDados::registroMudou, dados, ajusta);
    QObject::connect(dados, &ConjuntoDados::fechou, dados, ajusta);
}

}  // namespace zenta

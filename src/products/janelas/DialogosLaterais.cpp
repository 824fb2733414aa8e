// The registry's side dialogs: the markup registry, installation 95's supplier notes and the
// advanced search.
#include "products/janelas/TFoCadProduto.h"
#include "products/janelas/TfoCadMarkup.h"
#include "products/janelas/TfoPesqAvancadaProdutos.h"
#include "products/janelas/TfoRecebeObsFornProd.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Tabela.h"
#include "products/PaginasProduto.h"
#include "shell/CatalogoJanelas.h"
#include "toolkit/ComboPesquisaDados.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace zenta {

namespace {

// Installation 95 opens the supplier notes with a double-click on any supplier code. A supplier
// box opens its list on the first press, which would take the second click: there a press opens
// the list only once the double-click time has passed without a second one.
class DuploCliqueFornecedor : public QObject {
public:
    DuploCliqueFornecedor(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao))
    {
        espera_.setSingleShot(true);
        espera_.setInterval(QApplication::doubleClickInterval());
        connect(&espera_, &QTimer::timeout, this, [this] {
            if (pendente_)
                pendente_->showPopup();
        });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* caixa = qobject_cast<QComboBox*>(objeto);
        if (!caixa || contexto().ModeloNotaFiscal != 95)
            return QObject::eventFilter(objeto, evento);
        if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            pendente_ = caixa;
            espera_.start();
            return true;
        }
        if (evento->type() == QEvent::MouseButtonDblClick) {
            espera_.stop();
            pendente_ = nullptr;
            acao_();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> acao_;
    QTimer espera_;
    QPointer<QComboBox> pendente_;
};

}  // namespace

void TFoCadProduto::montaDialogosLaterais()
{
    auto* duplo = new DuploCliqueFornecedor(this, [this] { abreObsFornecedores(); });
    for (int i = 1; i <= 6; ++i) {
        auto* fornecedor = findChild<ComboPesquisaDados*>(QStringLiteral("cbFornecedor%1").arg(i));
        fornecedor->installEventFilter(duplo);
    }
    connect(btPesquisaAvancada, &QPushButton::clicked, this, &TFoCadProduto::pesquisaAvancada);
}

void TFoCadProduto::abreMarkup()
{
    auto* janela = new TfoCadMarkup(this);
    dialogos().modal(*janela);
    // The branch's models as the registry left them.
    try {
        TMarkup->atualiza();
        cbMarkup->recarregaLista();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

void TFoCadProduto::abreObsFornecedores()
{
    const qint64 codigo = codigoAtual();
    if (!codigo)
        return;
    try {
        produtos::editaObservacaoFornecedores(*tbObsFor, contexto().FilialAtual, codigo);
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    if (!obsFornecedores_)
        obsFornecedores_ = new TfoRecebeObsFornProd(tbObsFor, this);
    dialogos().modal(*obsFornecedores_);
}

void TFoCadProduto::pesquisaAvancada()
{
    const QString texto = edPesquisa->text();
    if (texto.isEmpty())
        return;
    auto* pesquisa = qobject_cast<TfoPesqAvancadaProdutos*>(catalogoJanelas::obtem(QStringLiteral("TfoPesqAvancadaProdutos")));
    if (!pesquisa)
        return;
    pesquisa->pesquisa(texto);
    if (dialogos().modal(*pesquisa) == Resposta::Ok)
        posicionaNoProduto(TfoPesqAvancadaProdutos::codigoEscolhido);
}

}  // namespace zenta

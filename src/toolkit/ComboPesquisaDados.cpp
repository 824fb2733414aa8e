#include "toolkit/ComboPesquisaDados.h"
#include "data/Consulta.h"
#include "data/Tabela.h"

#include <QSignalBlocker>

namespace zenta {

namespace {

// Keys read back from a table may be int or qint64 or text: compare what they read as.
bool mesmaChave(const QVariant& a, const QVariant& b)
{
    return !a.isNull() && !b.isNull() && a.toString() == b.toString();
}

}  // namespace

ComboPesquisaDados::ComboPesquisaDados(QWidget* pai) : QComboBox(pai), ligacao_(this)
{
    connect(&ligacao_, &LigacaoCampo::mostrar, this, &ComboPesquisaDados::mostra);
    connect(&ligacao_, &LigacaoCampo::modoMudou, this, [this](bool somenteLeitura) { setEnabled(!somenteLeitura); });
    connect(this, &QComboBox::activated, this, &ComboPesquisaDados::escolhido);
    setEnabled(false);
}

void ComboPesquisaDados::defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo)
{
    if (accessibleName().isEmpty())
        setAccessibleName(nomeCampo);
    ligacao_.liga(conjunto, nomeCampo);
}

void ComboPesquisaDados::defineLista(ConjuntoDados* fonte, const QString& campoChave, const QString& camposLista)
{
    disconnect(ligacaoFonte_);
    fonte_ = fonte;
    campoChave_ = campoChave;
    camposLista_ = camposLista.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (fonte) {
        // The list is read when the source opens; moves inside it do not concern the combo.
        ligacaoFonte_ = connect(fonte, &ConjuntoDados::estadoMudou, this, [this] {
            if (fonte_ && fonte_->ativo() != (count() > 0))
                recarregaLista();
        });
    }
    recarregaLista();
}

void ComboPesquisaDados::recarregaLista()
{
    {
        const QSignalBlocker bloqueio(this);
        clear();
        if (fonte_ && fonte_->ativo()) {
            auto acrescenta = [this](const std::function<QVariant(const QString&)>& valor) {
                QStringList partes;
                for (const auto& c : camposLista_)
                    partes << valor(c).toString();
                addItem(partes.join(QStringLiteral(" - ")), valor(campoChave_));
            };
            if (auto* t = qobject_cast<Tabela*>(fonte_.data())) {
                // Read by rows, leaving the table's current record where the user left it.
                for (const auto& linha : t->leLinhas(0, int(t->contaRegistros())))
                    acrescenta([&](const QString& nome) { return linha.value(t->campo(nome).indice()); });
            } else {
                auto* q = qobject_cast<Consulta*>(fonte_.data());
                const int posicao = q ? q->numeroRegistro() : -1;
                fonte_->desabilitaControles();
                for (fonte_->primeiro(); !fonte_->fim(); fonte_->proximo())
                    acrescenta([&](const QString& nome) { return fonte_->campo(nome).valor(); });
                if (q && posicao >= 0)
                    q->vaiParaRegistro(posicao);
                fonte_->habilitaControles();
            }
        }
    }
    mostra();
}

void ComboPesquisaDados::mostra()
{
    const Campo* c = ligacao_.campo();
    int indice = -1;
    if (c)
        for (int i = 0; i < count() && indice < 0; ++i)
            if (mesmaChave(itemData(i), c->valor()))
                indice = i;
    const QSignalBlocker bloqueio(this);
    setCurrentIndex(indice);
}

void ComboPesquisaDados::escolhido(int indice)
{
    if (indice >= 0)
        ligacao_.escreve(itemData(indice));
}

}  // namespace zenta

/*
 * Fills a combo from a source dataset and binds the chosen key to a field. A Tabela is read in a
 * limited block, and when it has more rows the combo becomes editable so that typing reads another
 * block from the typed key; other sources are walked whole. carrega rebuilds the entries, mostra
 * selects the one matching the field, and escolhido writes the user's choice. Signals are blocked
 * while code changes the entries or the selection.
 */
#include "toolkit/ComboPesquisaDados.h"
#include "data/Consulta.h"
#include "data/Tabela.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace zenta {

namespace {

// Keys read back from a table may be int or qint64 or text: compare what they read as.
bool mesmaChave(const QVariant& a, const QVariant& b)
{
    // The number 5 matches the text "5" but not "05". A null key matches nothing, not even another
    // null.
    return !a.isNull() && !b.isNull() && a.toString() == b.toString();
}

bool temChave(const QComboBox& combo, const QVariant& chave)
{
    for (int i = 0; i < combo.count(); ++i)
        if (mesmaChave(combo.itemData(i), chave))
            return true;
    return false;
}

}  // namespace

ComboPesquisaDados::ComboPesquisaDados(QWidget* pai) : QComboBox(pai), ligacao_(this)
{
    connect(&ligacao_, &LigacaoCampo::mostrar, this, &ComboPesquisaDados::mostra);
    connect(&ligacao_, &LigacaoCampo::modoMudou, this, [this](bool somenteLeitura) { setEnabled(!somenteLeitura); });
    // activated comes from the user's choice and not from setCurrentIndex, so mostra does not
    // write to the field.
    connect(this, &QComboBox::activated, this, &ComboPesquisaDados::escolhido);
    digitacao_.setSingleShot(true);
    // Each keystroke restarts the timer, so the table is read once typing has paused for 250 ms.
    digitacao_.setInterval(250);
    connect(&digitacao_, &QTimer::timeout, this, [this] {
        if (lineEdit())
            carrega(lineEdit()->text());
    });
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
            // Compares "source open" with "list filled", so a change to editing inside an open,
            // filled source does not reload the list.
            if (fonte_ && fonte_->ativo() != (count() > 0))
                recarregaLista();
        });
    }
    recarregaLista();
}

void ComboPesquisaDados::showPopup()
{
    if (releAoAbrir && fonte_ && fonte_->ativo()) {
        // A Consulta is closed and opened again so that its rows are read afresh before the list
        // is rebuilt.
        if (auto* q = qobject_cast<Consulta*>(fonte_.data())) {
            q->fecha();
            q->abre();
        }
        recarregaLista();
    }
    QComboBox::showPopup();
}

void ComboPesquisaDados::recarregaLista()
{
    carrega({});
}

QString ComboPesquisaDados::textoDaLinha(const std::function<QVariant(const QString&)>& valor) const
{
    QStringList partes;
    for (const auto& c : camposLista_)
        partes << valor(c).toString();
    return partes.join(QStringLiteral(" - "));
}

void ComboPesquisaDados::carrega(const QString& digitado)
{
    {
        const QSignalBlocker bloqueio(this);
        clear();
        if (fonte_ && fonte_->ativo()) {
            if (auto* t = qobject_cast<Tabela*>(fonte_.data())) {
                carregaTabela(*t, digitado);
            } else {
                parcial_ = false;
                auto* q = qobject_cast<Consulta*>(fonte_.data());
                // The walk below moves the current record, so a Consulta's position is noted here
                // and restored before its controls are enabled again.
                const int posicao = q ? q->numeroRegistro() : -1;
                fonte_->desabilitaControles();
                for (fonte_->primeiro(); !fonte_->fim(); fonte_->proximo()) {
                    const auto valor = [&](const QString& nome) { return fonte_->campo(nome).valor(); };
                    addItem(textoDaLinha(valor), valor(campoChave_));
                }
                if (q && posicao >= 0)
                    q->vaiParaRegistro(posicao);
                fonte_->habilitaControles();
            }
        }
        const bool editavel = parcial_;
        if (editavel != isEditable()) {
            setEditable(editavel);
            if (editavel) {
                setInsertPolicy(QComboBox::NoInsert);
                // Leaving editable mode destroys the line edit, so each new one needs its own
                // connection.
                connect(lineEdit(), &QLineEdit::textEdited, &digitacao_, qOverload<>(&QTimer::start));
            }
        }
    }
    if (digitado.isEmpty()) {
        mostra();
    } else {
        // What the user typed stays; the entries from it open below.
        const QSignalBlocker bloqueio(this);
        // Clearing the selection also clears the edit text, so the typed text must be put back
        // afterwards.
        setCurrentIndex(-1);
        setEditText(digitado);
        if (count() > 0 && isVisible())
            showPopup();
    }
}

// Read by key, leaving the table's current record where the user left it.
void ComboPesquisaDados::carregaTabela(Tabela& t, const QString& digitado)
{
    Tabela::BlocoGrade bloco;
    const QStringList indice = t.camposIndice();
    if (digitado.isEmpty() || indice.isEmpty()) {
        // Asks for one row more than the limit: getting it proves that the table goes on, and the
        // loop below leaves it out of the list. parcial_ is set here and not in the typed branch,
        // where a short block near the end of the table says nothing about its full size.
        bloco = t.leBlocoGrade(Tabela::Ancora::Inicio, {}, limiteLista + 1);
        parcial_ = bloco.linhas() > limiteLista;
    } else {
        const Campo& primeiro = t.campo(indice.first());
        QVariantList ordem;
        try {
            ordem << paraArmazenar(primeiro.normaliza(digitado), primeiro.tipo());
        } catch (const std::exception&) {
            // Not a value of the field (letters for a code): the list stays at its start.
            ordem << QVariant();
        }
        // The start key needs a value for each order column. Typing 12 with three order columns
        // gives 12, null, null.
        while (ordem.size() < t.colunasOrdem())
            ordem << QVariant();
        bloco = t.leBlocoGrade(Tabela::Ancora::ApartirDe, ordem, limiteLista);
    }
    for (int i = 0; i < bloco.linhas() && i < limiteLista; ++i) {
        const auto valor = [&](const QString& nome) { return bloco.valor(i, t.campo(nome)); };
        addItem(textoDaLinha(valor), valor(campoChave_));
    }
    if (parcial_)
        acrescentaAtual(t);
}

// The bound field's entry is shown even when it lies outside the entries read.
void ComboPesquisaDados::acrescentaAtual(Tabela& t)
{
    const Campo* c = ligacao_.campo();
    if (!c || c->valor().isNull() || temChave(*this, c->valor()))
        return;
    const auto linhas = t.procuraLinhas(campoChave_, c->valor(), 1);
    if (linhas.isEmpty())
        return;
    const auto& linha = linhas.constFirst();
    const auto valor = [&](const QString& nome) { return linha.value(t.campo(nome).indice()); };
    // Goes in at the top, ahead of the entries read in key order.
    insertItem(0, textoDaLinha(valor), valor(campoChave_));
}

// Adds the field's entry first if a partial list lacks it, then selects the first matching key.
// With no field or no match the index stays -1 and nothing is selected.
void ComboPesquisaDados::mostra()
{
    const Campo* c = ligacao_.campo();
    if (parcial_ && c && !c->valor().isNull() && !temChave(*this, c->valor()))
        if (auto* t = qobject_cast<Tabela*>(fonte_.data())) {
            const QSignalBlocker bloqueio(this);
            acrescentaAtual(*t);
        }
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

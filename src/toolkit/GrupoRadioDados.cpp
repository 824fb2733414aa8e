/*
 * Binds a row of radio buttons to a field, matching buttons and stored values by their index in
 * two parallel lists. A click writes the chosen value through ligacao_ and then emits escolhido; a
 * change in the field comes back through mostra, which checks the matching button.
 */
#include "toolkit/GrupoRadioDados.h"
#include "data/ConjuntoDados.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace zenta {

GrupoRadioDados::GrupoRadioDados(const QString& titulo, const QList<QPair<QString, QString>>& opcoes, QWidget* pai)
    : QGroupBox(titulo, pai), ligacao_(this)
{
    auto* layout = new QHBoxLayout(this);
    // Exclusive by hand: an unknown value must be able to check none.
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(false);
    for (const auto& [texto, valor] : opcoes) {
        auto* b = new QRadioButton(texto, this);
        b->setAutoExclusive(false);
        // The id is the list size before the append, so it equals the button's index in botoes_
        // and valores_.
        grupo->addButton(b, int(botoes_.size()));
        layout->addWidget(b);
        botoes_ << b;
        valores_ << valor;
    }
    connect(grupo, &QButtonGroup::idClicked, this, [this](int i) {
        // Also checks the clicked button again, since a non-exclusive button would switch off when
        // clicked twice.
        for (int j = 0; j < botoes_.size(); ++j)
            botoes_[j]->setChecked(j == i);
        ligacao_.escreve(valores_.value(i));
        emit escolhido(i);
    });
    connect(&ligacao_, &LigacaoCampo::mostrar, this, &GrupoRadioDados::mostra);
    connect(&ligacao_, &LigacaoCampo::modoMudou, this, [this](bool somenteLeitura) {
        for (QRadioButton* b : botoes_)
            b->setEnabled(!somenteLeitura);
    });
    // The buttons stay disabled until modoMudou reports that the field can be written.
    for (QRadioButton* b : botoes_)
        b->setEnabled(false);
}

void GrupoRadioDados::defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo)
{
    ligacao_.liga(conjunto, nomeCampo);
}

int GrupoRadioDados::escolhida() const
{
    for (int i = 0; i < botoes_.size(); ++i)
        if (botoes_[i]->isChecked())
            return i;
    return -1;
}

void GrupoRadioDados::mostra()
{
    const Campo* c = ligacao_.campo();
    // Trimming lets a padded "P " match the choice "P". No field, a null or an unknown value gives
    // -1, which matches no button and so unchecks them all.
    const int i = c && !c->nulo() ? int(valores_.indexOf(c->valor().toString().trimmed())) : -1;
    for (int j = 0; j < botoes_.size(); ++j)
        botoes_[j]->setChecked(j == i);
}

}  // namespace zenta

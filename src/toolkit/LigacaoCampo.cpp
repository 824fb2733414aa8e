/*
 * Ties one control to one field of a dataset. Signals of the dataset come in through the private
 * handlers and go out as mostrar and modoMudou, while escreve carries the user's value to the
 * field. During that write escrevendo_ holds back mostrar for record and field changes, so the
 * control's text is not replaced while it is being typed.
 */
#include "toolkit/LigacaoCampo.h"
#include "data/ConjuntoDados.h"

namespace zenta {

LigacaoCampo::LigacaoCampo(QObject* pai) : QObject(pai) {}

void LigacaoCampo::liga(ConjuntoDados* conjunto, const QString& nomeCampo)
{
    for (const auto& c : conexoes_)
        disconnect(c);
    conexoes_.clear();
    conjunto_ = conjunto;
    nomeCampo_ = nomeCampo;
    if (conjunto) {
        conexoes_ << connect(conjunto, &ConjuntoDados::registroMudou, this, &LigacaoCampo::registroMudou)
                  << connect(conjunto, &ConjuntoDados::campoMudou, this, &LigacaoCampo::campoMudou)
                  << connect(conjunto, &ConjuntoDados::estadoMudou, this, &LigacaoCampo::estadoMudou)
                  << connect(conjunto, &ConjuntoDados::fechou, this, &LigacaoCampo::estadoMudou);
    }
    // Runs for a null dataset too, which leaves the control read-only and showing no field.
    estadoMudou();
}

Campo* LigacaoCampo::campo() const
{
    if (!conjunto_ || !conjunto_->ativo())
        return nullptr;
    return conjunto_->procuraCampo(nomeCampo_);
}

bool LigacaoCampo::podeEscrever() const
{
    // campo() is tested first: a non-null field guarantees that conjunto_ can be used.
    return campo() && (conjunto_->editando() || conjunto_->estado() == ConjuntoDados::Estado::ModoChave);
}

void LigacaoCampo::escreve(const QVariant& valor)
{
    Campo* c = campo();
    if (!c || !podeEscrever())
        return;
    escrevendo_ = true;
    // The destructor clears the flag even when define throws.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{escrevendo_};
    c->define(valor);
}

void LigacaoCampo::registroMudou()
{
    // Calculated fields refresh the record while the user types: this control already shows it.
    if (!escrevendo_)
        emit mostrar();
}

void LigacaoCampo::campoMudou(int indice)
{
    if (escrevendo_)
        return;
    if (Campo* c = campo(); c && c->indice() == indice)
        emit mostrar();
}

void LigacaoCampo::estadoMudou()
{
    emit modoMudou(!podeEscrever());
    emit mostrar();
}

}  // namespace zenta

/*
 * Shows a field as a check mark and writes the user's clicks back to it. LigacaoCampo signals when
 * to show the value and when the mode changes; mostra reads the field and clicado writes it.
 */
#include "toolkit/CaixaMarcacaoDados.h"
#include "data/ConjuntoDados.h"

namespace zenta {

CaixaMarcacaoDados::CaixaMarcacaoDados(QWidget* pai) : CaixaMarcacaoDados(QString(), pai) {}

CaixaMarcacaoDados::CaixaMarcacaoDados(const QString& texto, QWidget* pai) : QCheckBox(texto, pai), ligacao_(this)
{
    connect(&ligacao_, &LigacaoCampo::mostrar, this, &CaixaMarcacaoDados::mostra);
    connect(&ligacao_, &LigacaoCampo::modoMudou, this, [this](bool somenteLeitura) { setEnabled(!somenteLeitura); });
    // Uses clicked, which setChecked does not emit, so showing a value never writes it back.
    connect(this, &QCheckBox::clicked, this, &CaixaMarcacaoDados::clicado);
    // Stays disabled until the binding reports a mode that allows writing.
    setEnabled(false);
}

void CaixaMarcacaoDados::defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo)
{
    if (accessibleName().isEmpty())
        setAccessibleName(text().isEmpty() ? nomeCampo : text());
    ligacao_.liga(conjunto, nomeCampo);
}

void CaixaMarcacaoDados::defineValores(const QVariant& marcado, const QVariant& desmarcado)
{
    valorMarcado_ = marcado;
    valorDesmarcado_ = desmarcado;
    mostra();
}

void CaixaMarcacaoDados::mostra()
{
    const Campo* c = ligacao_.campo();
    if (!c || c->nulo())
        setChecked(false);
    else if (c->tipo() == TipoCampo::Logico)
        setChecked(c->comoLogico());
    else
        setChecked(c->valor().toString().compare(valorMarcado_.toString(), Qt::CaseInsensitive) == 0);
}

void CaixaMarcacaoDados::clicado(bool marcado)
{
    const Campo* c = ligacao_.campo();
    if (!c)
        return;
    if (c->tipo() == TipoCampo::Logico)
        ligacao_.escreve(marcado);
    else
        ligacao_.escreve(marcado ? valorMarcado_ : valorDesmarcado_);
}

}  // namespace zenta

/*
 * Builds the tinter registry entirely from the shared registry helpers: a grid over the table
 * MATIZADOR, an edit panel with name and code, and six buttons. The window has no click handlers
 * of its own, because the protocol made at the end drives the buttons.
 */
#include "formulas/janelas/TFoCadMatizador.h"

#include "data/Tabela.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"
#include "toolkit/ProtocoloCadastro.h"

#include <QFormLayout>
#include <QPushButton>

namespace zenta {

TFoCadMatizador::TFoCadMatizador(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFoCadMatizador"));
    setWindowTitle(QStringLiteral("Cadastro de Matizadores"));

    TMatizador = new Tabela(QStringLiteral("MATIZADOR"), this);
    TMatizador->setObjectName(QStringLiteral("TMatizador"));

    DBGrid1 = criaGradeRegistro(this, TMatizador,
                                {{QStringLiteral("Codigo"), QStringLiteral("CODIGO"), 0, true, {}},
                                 {QStringLiteral("Nome"), QStringLiteral("NOME"), 0, true, {}}});
    PnlEdicao = criaPainelEdicao(this);
    auto* campos = new QFormLayout(PnlEdicao);
    EdNome = campoRegistro<EditDados>(campos, PnlEdicao, "EdNome", QStringLiteral("Nome"), TMatizador,
                                      QStringLiteral("Nome"));
    EdCodigo = campoRegistro<EditDados>(campos, PnlEdicao, "EdCodigo", QStringLiteral("Codigo"), TMatizador,
                                        QStringLiteral("Codigo"));
    // The code stays visible in the edit area but cannot be typed, so editing starts at EdNome.
    codigoSomenteLeitura(EdCodigo);

    const QList<QPushButton*> botoes =
        criaBotoesRegistro(this, {&BtnIncluir, &BtnAlterar, &BtnExcluir, &BtnGravar, &BtnCancelar, &BtnFechar});
    dispoeRegistro(this, DBGrid1, PnlEdicao, botoes);
    // Comes last because it takes the finished grid, panel, first field and buttons. The table is
    // opened when the window is shown, not here.
    Protocolo = criaProtocoloRegistro(this, *TMatizador, DBGrid1, PnlEdicao, EdNome, botoes);
    new NavegacaoEnter(this);
}

TFoCadMatizador::~TFoCadMatizador() = default;

}  // namespace zenta

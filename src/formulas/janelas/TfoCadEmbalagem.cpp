/*
 * Keeps the packaging records of EMBALAGE through two views of the same rows: a query ordered by
 * code that feeds the grid, and a table that the edit fields are bound to. When the query's
 * current row changes, the table looks up the same code, so the fields show the row picked in the
 * grid. Changes go through the table alone, which is why the list is run again after a save or a
 * deletion. The window is either browsing or editing, and one method switches both the flag and
 * the controls. Both datasets are opened when the window is shown and closed, with any pending
 * edit dropped, when it closes.
 */
#include "formulas/janelas/TfoCadEmbalagem.h"

#include "core/Dialogos.h"
#include "data/Consulta.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "services/RotinasRegistro.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>

namespace zenta {

using registrosFormula::executaAcao;

namespace {
const QString CampoCodigo = QStringLiteral("Codigo");
}

// The two datasets are created before the grid and the fields because those are tied to them here.
// Opening them is left to showEvent.
TfoCadEmbalagem::TfoCadEmbalagem(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoCadEmbalagem"));
    setWindowTitle(QStringLiteral("Cadastro de Embalagens"));

    QEmbalagem = new Consulta(QStringLiteral("SELECT * FROM EMBALAGE ORDER BY CODIGO"), this);
    QEmbalagem->setObjectName(QStringLiteral("QEmbalagem"));
    TEmbalagem = new Tabela(QStringLiteral("EMBALAGE"), this);
    TEmbalagem->setObjectName(QStringLiteral("TEmbalagem"));

    DBGrid1 = criaGradeRegistro(this, QEmbalagem,
                                {{CampoCodigo, QStringLiteral("Código"), 0, true, {}},
                                 {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 0, true, {}}});

    PnlEdicao = criaPainelEdicao(this);
    auto* campos = new QFormLayout(PnlEdicao);
    const auto edit = [&](const char* nome, const QString& rotulo, const QString& campo) {
        return campoRegistro<EditDados>(campos, PnlEdicao, nome, rotulo, TEmbalagem, campo);
    };
    EdCodigo = edit("EdCodigo", QStringLiteral("Codigo"), CampoCodigo);
    EdDescricao = edit("EdDescricao", QStringLiteral("Descrição"), QStringLiteral("Descricao"));
    EdPesoLiq = edit("EdPesoLiq", QStringLiteral("Peso Liquido"), QStringLiteral("Peso_Liq"));
    EdPesoEmbal = edit("EdPesoEmbal", QStringLiteral("Peso Embal."), QStringLiteral("Peso_Embal"));
    // The code comes from BtnIncluirClick and is the key that acompanhaGrade and releLista search
    // by, so it is not for typing.
    codigoSomenteLeitura(EdCodigo);

    dispoeRegistro(
        this, DBGrid1, PnlEdicao,
        criaBotoesRegistro(this, {&BtnIncluir, &BtnAlterar, &BtnExcluir, &BtnGravar, &BtnCancelar, &BtnFechar}));

    new NavegacaoEnter(this);
    connect(QEmbalagem, &ConjuntoDados::registroMudou, this, &TfoCadEmbalagem::acompanhaGrade);
    connect(BtnIncluir, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnAlterarClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TfoCadEmbalagem::BtnExcluirClick);
    mostraEdicao(false);
}

TfoCadEmbalagem::~TfoCadEmbalagem() = default;

// The first group of controls belongs to browsing, the second to editing. emEdicao_ changes in the
// same call, so emEdicao() agrees with what the window offers.
void TfoCadEmbalagem::mostraEdicao(bool editando)
{
    emEdicao_ = editando;
    mostraEdicaoRegistro({DBGrid1, BtnIncluir, BtnAlterar, BtnExcluir, BtnFechar}, {PnlEdicao, BtnGravar, BtnCancelar},
                         editando);
    if (editando)
        EdDescricao->setFocus();
}

void TfoCadEmbalagem::acompanhaGrade()
{
    // A lookup during an edit would take the table off the row being typed, and an empty list has
    // no code to look up.
    if (!TEmbalagem->ativo() || TEmbalagem->editando() || !QEmbalagem->ativo() || QEmbalagem->vazio())
        return;
    executaAcao([this] { TEmbalagem->procuraChave({QEmbalagem->campo(CampoCodigo).valor()}); });
}

// Falls back to the first row when the code is not listed. With codes 1, 2 and 5, asking for 5
// selects row 2, asking for 3 selects row 0, and an empty list leaves escolhida at -1 with no
// selection made.
void TfoCadEmbalagem::releLista(int codigo)
{
    QEmbalagem->fecha();
    QEmbalagem->abre();
    ModeloGrade& modelo = DBGrid1->modelo();
    int escolhida = modelo.rowCount() > 0 ? 0 : -1;
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        if (modelo.valor(linha, CampoCodigo).toInt() == codigo) {
            escolhida = linha;
            break;
        }
    if (escolhida >= 0)
        DBGrid1->setCurrentIndex(modelo.index(escolhida, 0));
    // Called directly so the table is matched even if the selection above did not make
    // registroMudou fire.
    acompanhaGrade();
}

void TfoCadEmbalagem::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A spontaneous event comes from the window system, such as a restore after minimising; going
    // on would leave the editing state and rerun the list.
    if (evento->spontaneous())
        return;
    mostraEdicao(false);
    executaAcao([this] {
        // The table opens before the list is read, since acompanhaGrade does nothing while the
        // table is closed.
        TEmbalagem->abre();
        releLista(0);
    });
}

void TfoCadEmbalagem::BtnIncluirClick()
{
    const bool inserida = executaAcao([this] {
        // The number is worked out before insere(), so a failure here leaves no unfinished row in
        // the table.
        const int codigo = registrosFormula::proximoCodigo(*QEmbalagem, CampoCodigo);
        TEmbalagem->insere();
        TEmbalagem->campo(CampoCodigo) = codigo;
    });
    if (inserida)
        mostraEdicao(true);
}

void TfoCadEmbalagem::BtnAlterarClick()
{
    if (!TEmbalagem->ativo() || TEmbalagem->vazio() || QEmbalagem->vazio())
        return;
    if (registrosFormula::alteraRegistro(*TEmbalagem))
        mostraEdicao(true);
}

void TfoCadEmbalagem::BtnGravarClick()
{
    // Read before the post and used afterwards to bring the grid back to this record.
    const int codigo = TEmbalagem->campo(CampoCodigo).comoInteiro();
    // A refused post keeps what was typed on screen, to be corrected or cancelled.
    if (!GravaRegistro(*TEmbalagem))
        return;
    mostraEdicao(false);
    executaAcao([&] { releLista(codigo); });
}

void TfoCadEmbalagem::BtnCancelarClick()
{
    TEmbalagem->cancela();
    mostraEdicao(false);
    // A cancelled insertion may leave the table on another row than the grid's. This must follow
    // cancela(), as the lookup is skipped while the table is in edit.
    acompanhaGrade();
}

void TfoCadEmbalagem::BtnExcluirClick()
{
    if (!TEmbalagem->ativo() || TEmbalagem->vazio() || QEmbalagem->vazio())
        return;
    if (!dialogos().confirma(QStringLiteral("Confirma eliminação deste registro ?")))
        return;
    executaAcao([this] {
        TEmbalagem->exclui();
        // The grid moves to the row the table rests on after the deletion; when none is left the 0
        // is harmless, because the list is empty too.
        releLista(TEmbalagem->vazio() ? 0 : TEmbalagem->campo(CampoCodigo).comoInteiro());
    });
}

void TfoCadEmbalagem::closeEvent(QCloseEvent* evento)
{
    executaAcao([this] {
        TEmbalagem->cancela();
        QEmbalagem->fecha();
        TEmbalagem->fecha();
    });
    // Kept outside executaAcao so the window returns to browsing even when closing the datasets
    // fails.
    mostraEdicao(false);
    QWidget::closeEvent(evento);
}

}  // namespace zenta

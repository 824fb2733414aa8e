/*
 * Keeps the import duty rates of one product per country, in a grid with an edit panel below it.
 * The grid, the editors and the button handlers share one table, TAliqImportacao, filtered to the
 * branch and product given to the constructor. incluir or alterar puts that table in edit state
 * and calls editando(true) to swap the buttons and open the panel; gravar or cancelar ends the
 * edit and swaps them back. operacao_ remembers which of the two began the edit, because gravar
 * needs it for the log.
 */
#include "products/janelas/TFoCadImpostoImportacaoPorOrigem.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/ImpostosTamanhos.h"
#include "services/LogSistema.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zenta {

TFoCadImpostoImportacaoPorOrigem::TFoCadImpostoImportacaoPorOrigem(int filial, qint64 produto, const QString& nome,
                                                                   const QString& referencia, QWidget* pai)
    : QDialog(pai), filial_(filial), produto_(produto)
{
    setObjectName(QStringLiteral("TFoCadImpostoImportacaoPorOrigem"));
    setWindowTitle(QStringLiteral("Norvex - Imposto de Importação Por Origem (País) :"));
    // Qt deletes the dialog when it closes, so it has to be created with new, and the caller must
    // not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);

    TAliqImportacao = new Tabela(QStringLiteral("ALIQBASE_Importacao"), this);
    TAliqImportacao->setObjectName(QStringLiteral("TAliqImportacao"));
    // For branch 1 and product 250 the filter reads "Filial = 1 and Cod_Reduz = 250". incluir
    // writes the same two values into a new record, which keeps it inside this filter.
    TAliqImportacao->defineFiltro(QStringLiteral("Filial = %1 and Cod_Reduz = %2").arg(filial).arg(produto));
    TAliqImportacao->defineFiltrado(true);
    TPaises = new Tabela(QStringLiteral("PAISES"), this);
    TPaises->setObjectName(QStringLiteral("TPaises"));

    auto* produtoBox = new QFrame(this);
    auto* pl = new QHBoxLayout(produtoBox);
    pl->addWidget(new QLabel(QStringLiteral("Produto :"), produtoBox));
    for (const QString& t : {QString::number(produto), nome, referencia}) {
        auto* l = new QLabel(t, produtoBox);
        l->setFrameShape(QFrame::Panel);
        pl->addWidget(l);
    }

    grdImportacao = new GradeDados(this);
    grdImportacao->setObjectName(QStringLiteral("grdImportacao"));
    grdImportacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdImportacao->defineConjunto(TAliqImportacao);
    // NomePais is not read from the table like its neighbours; the calculation defined below
    // supplies it from CodPais.
    grdImportacao->defineColunas({{QStringLiteral("Filial"), QStringLiteral("Filial"), 0, true, {}},
                                  {QStringLiteral("Cod_Reduz"), QStringLiteral("Codigo"), 0, true, {}},
                                  {QStringLiteral("CodPais"), QStringLiteral("Pais"), 0, true, {}},
                                  {QStringLiteral("Operacao"), QStringLiteral("Operacao"), 0, true, {}},
                                  {QStringLiteral("PercImpImportacao"), QStringLiteral("% Imp Importação"), 0, true,
                                   QStringLiteral("##0.00")},
                                  {QStringLiteral("NomePais"), QStringLiteral("Nome Pais"), 0, true, {}}});
    // The country's name, read once per country: a painted cell must not cost a query.
    grdImportacao->modelo().defineCalculo([this](const QString& campo, const std::function<QVariant(const QString&)>& armazenado) {
        // An invalid QVariant tells the grid model that this function has no value of its own for
        // the column.
        if (campo != QLatin1String("NomePais"))
            return QVariant();
        const QString codigo = armazenado(QStringLiteral("CodPais")).toString();
        auto it = nomesPais_.constFind(codigo);
        if (it == nomesPais_.constEnd()) {
            QString nome;
            try {
                Conexao& c = TPaises->conexao();
                nome = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [NOME] FROM {PAISES} WHERE [CODIGO] = ?")), {codigo})
                           .toString();
            } catch (const std::exception&) {
                // Nothing is put in nomesPais_ on a failure, so a later paint of the cell tries
                // the query again.
                return QVariant();  // a cell left blank; the grid goes on
            }
            // The result is kept even when it is an empty text, so a code without a name costs one
            // query and not one per paint.
            it = nomesPais_.insert(codigo, nome);
        }
        return QVariant(*it);
    });

    gbDados = new QFrame(this);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    auto* dados = new QGridLayout(gbDados);
    dados->addWidget(new QLabel(QStringLiteral("Dados do Imposto de Acordo com o País e Tipo de Operação:"), gbDados), 0, 0, 1, 4);
    edCodPais = new EditDados(gbDados);
    edCodPais->setObjectName(QStringLiteral("edCodPais"));
    edCodPais->defineCampo(TAliqImportacao, QStringLiteral("CodPais"));
    cbNomePais = new ComboPesquisaDados(gbDados);
    cbNomePais->setObjectName(QStringLiteral("cbNomePais"));
    // The combo is bound to the same field as edCodPais: one shows the code, the other picks it by
    // name, and what is stored is CODIGO from TPaises.
    cbNomePais->defineCampo(TAliqImportacao, QStringLiteral("CodPais"));
    cbNomePais->defineLista(TPaises, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    edPercentual = new EditDados(gbDados);
    edPercentual->setObjectName(QStringLiteral("edPercImpImportacao"));
    edPercentual->defineCampo(TAliqImportacao, QStringLiteral("PercImpImportacao"));
    dados->addWidget(new QLabel(QStringLiteral("Pais"), gbDados), 1, 0);
    dados->addWidget(edCodPais, 1, 1);
    dados->addWidget(new QLabel(QStringLiteral("Nome País"), gbDados), 1, 2);
    dados->addWidget(cbNomePais, 1, 3);
    dados->addWidget(new QLabel(QStringLiteral("% Imp Importação"), gbDados), 2, 0);
    dados->addWidget(edPercentual, 2, 1);
    // Enter: country, its name, the rate, "Gravar".
    connect(edCodPais, &QLineEdit::returnPressed, cbNomePais, qOverload<>(&QWidget::setFocus));
    // A lambda is used because btGravar is created further down; the pointer is read when Enter is
    // pressed and not when this connection is made.
    connect(edPercentual, &QLineEdit::returnPressed, this, [this] { btGravar->setFocus(); });
    // The combo has no returnPressed signal like the line edits, so its Enter key is caught in
    // eventFilter.
    cbNomePais->installEventFilter(this);

    btIncluir = botao(this, QStringLiteral("Incluir"), "btIncluir");
    btAlterar = botao(this, QStringLiteral("Alterar"), "btAlterar");
    btExcluir = botao(this, QStringLiteral("Excluir"), "btExcluir");
    btSair = botao(this, QStringLiteral("Sair"), "btSair");
    btGravar = botao(this, QStringLiteral("Gravar"), "btGravar");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btGravar, btCancelar, btSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(produtoBox);
    layout->addWidget(grdImportacao, 1);
    layout->addWidget(gbDados);
    layout->addLayout(botoes);

    connect(btIncluir, &QPushButton::clicked, this, &TFoCadImpostoImportacaoPorOrigem::incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TFoCadImpostoImportacaoPorOrigem::alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TFoCadImpostoImportacaoPorOrigem::excluir);
    connect(btGravar, &QPushButton::clicked, this, &TFoCadImpostoImportacaoPorOrigem::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &TFoCadImpostoImportacaoPorOrigem::cancelar);
    connect(btSair, &QPushButton::clicked, this, &QWidget::close);

    // A table that can't be opened is reported but does not stop the construction: the dialog
    // still appears, in its browsing state.
    try {
        TAliqImportacao->abre();
        TPaises->abre();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
    editando(false);
}

TFoCadImpostoImportacaoPorOrigem::~TFoCadImpostoImportacaoPorOrigem() = default;

// Moves the focus from the country combo to the rate when Enter is pressed, the step of the Enter
// path that a signal can't give. Everything else goes to QDialog.
bool TFoCadImpostoImportacaoPorOrigem::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cbNomePais && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            edPercentual->setFocus();
            // Returning true ends the key press here; otherwise the dialog could also take Enter
            // as a press of its default button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Switches between browsing and editing. The two button sets are never shown together, so Gravar
// and Cancelar can be clicked only after incluir or alterar has succeeded, and the editors are
// enabled just for that time.
void TFoCadImpostoImportacaoPorOrigem::editando(bool sim)
{
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btSair})
        b->setVisible(!sim);
    btGravar->setVisible(sim);
    btCancelar->setVisible(sim);
    gbDados->setEnabled(sim);
}

// Starts a new record and fills the fields the panel has no editor for: branch, product and
// Operacao. If a step throws, the method returns before operacao_ and the buttons change, so the
// dialog stays in its browsing state.
void TFoCadImpostoImportacaoPorOrigem::incluir()
{
    try {
        TAliqImportacao->insere();
        TAliqImportacao->campo(QStringLiteral("Filial")) = filial_;
        TAliqImportacao->campo(QStringLiteral("Cod_Reduz")) = QVariant(produto_);
        TAliqImportacao->campo(QStringLiteral("Operacao")) = QStringLiteral("I");
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    operacao_ = QLatin1Char('I');
    editando(true);
    edCodPais->setFocus();
}

// Puts the current record in edit state. An empty table has no record to edit and the click does
// nothing; an error from edita is shown and leaves the buttons as they were.
void TFoCadImpostoImportacaoPorOrigem::alterar()
{
    if (TAliqImportacao->vazio())
        return;
    try {
        TAliqImportacao->edita();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    operacao_ = QLatin1Char('A');
    editando(true);
    edCodPais->setFocus();
}

// Checks the texts on screen first, then stores the record, and writes the log only after grava
// has succeeded. A refused check or a failed write returns early with the panel still open, so the
// user can correct the values and try again.
void TFoCadImpostoImportacaoPorOrigem::gravar()
{
    // errosImportacao returns a text when something is wrong and an empty optional when the three
    // values pass.
    if (const std::optional<QString> erros =
            produtos::errosImportacao(edCodPais->text(), cbNomePais->currentText(), edPercentual->text())) {
        dialogos().mostra(*erros);
        edCodPais->setFocus();
        return;
    }
    try {
        TAliqImportacao->grava();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    editando(false);
    btIncluir->setFocus();
    const Contexto& ctx = contexto();
    // The log's action letter differs from operacao_ for a change: an inclusion logs I, while an
    // alteration, held here as A, logs E. textoLogImportacao still receives the original letter.
    const QChar acao = operacao_ == QLatin1Char('I') ? QLatin1Char('I') : QLatin1Char('E');
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, ctx.FilialAtual, QStringLiteral("FoCadImpostoImportacaoPorOrigem"),
                    QString(acao), ctx.UsuarioAtual, QString(),
                    produtos::textoLogImportacao(operacao_, TAliqImportacao->campo(QStringLiteral("CodPais")).comoTexto()));
}

// Gives up the pending insert or change. cancela is called only if the table is in edit state, and
// the buttons return to browsing either way.
void TFoCadImpostoImportacaoPorOrigem::cancelar()
{
    if (TAliqImportacao->editando())
        TAliqImportacao->cancela();
    editando(false);
}

// Deletes the current record after a confirmation. The log entry is written first because its text
// takes CodPais from the record, which is no longer the current one once exclui has run.
void TFoCadImpostoImportacaoPorOrigem::excluir()
{
    if (TAliqImportacao->vazio() || !dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        return;
    const Contexto& ctx = contexto();
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, ctx.FilialAtual, QStringLiteral("FoCadImpostoImportacaoPorOrigem"),
                    QStringLiteral("X"), ctx.UsuarioAtual, QString(),
                    produtos::textoLogImportacao(QLatin1Char('X'), TAliqImportacao->campo(QStringLiteral("CodPais")).comoTexto()));
    try {
        TAliqImportacao->exclui();
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

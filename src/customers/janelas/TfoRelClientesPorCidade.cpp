/*
 * A window that collects the ranges and options of a customers-by-city report and prints it. The
 * first show fills the city list from the database; adiciona and remove then move names into and
 * out of the selected list, which alternaFiltro shows or hides with its panel. imprimir turns the
 * boxes into a filter, asks for the print type and a confirmation, and prints with the output
 * open. The window closes only after a print that raised no error.
 */
#include "customers/janelas/TfoRelClientesPorCidade.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "customers/RelatoriosCliente.h"
#include "data/Sessao.h"
#include "print/Impressao.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/NavegacaoEnter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zenta {

namespace {

const QString ExibeFiltro = QStringLiteral("Exibe filtro por cidades (permite selecionar algumas cidades para filtro)");
const QString OcultaFiltro = QStringLiteral("Oculta filtro por cidades");

}  // namespace

TfoRelClientesPorCidade::TfoRelClientesPorCidade(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoRelClientesPorCidade"));
    setWindowTitle(QStringLiteral("Clientes por Cidade"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The starting texts of the city and name ranges come from a default filter, so the window and
    // the report code share one set of defaults.
    const clientes::FiltroClientesCidade padrao;
    const auto caixa = [this](const char* nome, const QString& texto) {
        auto* e = new QLineEdit(texto, this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    // The codes are held as text and converted in imprimir, where the zeros in front do not
    // matter: "000000" reads as 0.
    edCodigoInicial = caixa("edCodigoInicial", QStringLiteral("000000"));
    edCodigoFinal = caixa("edCodigoFinal", QStringLiteral("999999"));
    edCidadeInicial = caixa("edCidadeInicial", padrao.cidadeInicial);
    edCidadeFinal = caixa("edCidadeFinal", padrao.cidadeFinal);
    edNomeInicial = caixa("edNomeInicial", padrao.nomeInicial);
    edNomeFinal = caixa("edNomeFinal", padrao.nomeFinal);
    edEstado = caixa("edEstado", QString());
    edEstado->setMaxLength(2);
    ckInativos = new QCheckBox(QStringLiteral("Imprimir Inativos"), this);
    ckInativos->setObjectName(QStringLiteral("ckInativos"));
    ckInativos->setChecked(true);
    ckSepararEstado = new QCheckBox(QStringLiteral("Separar Clientes por Estado"), this);
    ckSepararEstado->setObjectName(QStringLiteral("ckSepararEstado"));
    btOk = botao(this, QStringLiteral("Ok"), "btOk");
    btCancelar = botao(this, QStringLiteral("Cancelar"), "btCancelar");
    btFiltro = botao(this, QStringLiteral(">>"), "btFiltro");
    btFiltro->setToolTip(ExibeFiltro);

    auto* esquerda = new QWidget(this);
    // 335 plus the two 6-pixel margins is 347, which fits the 355-pixel width the window has while
    // the city panel is hidden. Change these widths together, here and in alternaFiltro.
    esquerda->setFixedWidth(335);
    auto* formulario = new QFormLayout(esquerda);
    formulario->addRow(QStringLiteral("Codigo Inicial"), edCodigoInicial);
    formulario->addRow(QStringLiteral("Codigo Final"), edCodigoFinal);
    formulario->addRow(QStringLiteral("Cidade Inicial"), edCidadeInicial);
    formulario->addRow(QStringLiteral("Cidade Final"), edCidadeFinal);
    formulario->addRow(QStringLiteral("Nome inicial"), edNomeInicial);
    formulario->addRow(QStringLiteral("Nome Final"), edNomeFinal);
    formulario->addRow(QStringLiteral("Estado"), edEstado);
    formulario->addRow(ckInativos);
    formulario->addRow(ckSepararEstado);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btFiltro);
    botoes->addStretch(1);
    botoes->addWidget(btOk);
    botoes->addWidget(btCancelar);
    formulario->addRow(botoes);

    pnCidades = new QFrame(this);
    pnCidades->setObjectName(QStringLiteral("pnCidades"));
    edLocalizar = new QLineEdit(pnCidades);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    lsCidades = new QListWidget(pnCidades);
    lsCidades->setObjectName(QStringLiteral("lsCidades"));
    lsSelecionadas = new QListWidget(pnCidades);
    lsSelecionadas->setObjectName(QStringLiteral("lsSelecionadas"));
    btAdiciona = botao(pnCidades, QStringLiteral(">"), "btAdiciona");
    btAdicionaTodas = botao(pnCidades, QStringLiteral(">>"), "btAdicionaTodas");
    btRemove = botao(pnCidades, QStringLiteral("<"), "btRemove");
    btRemoveTodas = botao(pnCidades, QStringLiteral("<<"), "btRemoveTodas");
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    for (QPushButton* b : {btAdiciona, btAdicionaTodas, btRemove, btRemoveTodas})
        meio->addWidget(b);
    meio->addStretch(1);
    auto* cidades = new QGridLayout(pnCidades);
    cidades->addWidget(new QLabel(QStringLiteral("Cidades"), pnCidades), 0, 0);
    cidades->addWidget(new QLabel(QStringLiteral("Cidades selecionadas para filtrar :"), pnCidades), 0, 2);
    cidades->addWidget(new QLabel(QStringLiteral("Localizar"), pnCidades), 1, 0);
    cidades->addWidget(edLocalizar, 2, 0);
    cidades->addWidget(lsCidades, 3, 0);
    cidades->addLayout(meio, 3, 1);
    // Spans rows 2 and 3, so the selected list stands beside both the search box and the city
    // list.
    cidades->addWidget(lsSelecionadas, 2, 2, 2, 1);
    pnCidades->setVisible(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(esquerda);
    layout->addWidget(pnCidades, 1);
    resize(355, sizeHint().height());
    new NavegacaoEnter(this);

    connect(btFiltro, &QPushButton::clicked, this, &TfoRelClientesPorCidade::alternaFiltro);
    connect(btAdiciona, &QPushButton::clicked, this, &TfoRelClientesPorCidade::adiciona);
    connect(lsCidades, &QListWidget::itemDoubleClicked, this, &TfoRelClientesPorCidade::adiciona);
    connect(btRemove, &QPushButton::clicked, this, &TfoRelClientesPorCidade::remove);
    connect(lsSelecionadas, &QListWidget::itemDoubleClicked, this, &TfoRelClientesPorCidade::remove);
    // Clearing first avoids duplicates. Afterwards both lists have the same count, which imprimir
    // takes as no city filter at all.
    connect(btAdicionaTodas, &QPushButton::clicked, this, [this] {
        lsSelecionadas->clear();
        for (int i = 0; i < lsCidades->count(); ++i)
            lsSelecionadas->addItem(lsCidades->item(i)->text());
    });
    connect(btRemoveTodas, &QPushButton::clicked, lsSelecionadas, &QListWidget::clear);
    // Makes the first city that starts with the text current, ignoring case, and stops there. With
    // no match the current row stays, and nothing is selected for the report until adiciona runs.
    connect(edLocalizar, &QLineEdit::textEdited, this, [this](const QString& texto) {
        for (int i = 0; i < lsCidades->count(); ++i)
            if (lsCidades->item(i)->text().startsWith(texto, Qt::CaseInsensitive)) {
                lsCidades->setCurrentRow(i);
                return;
            }
    });
    connect(btOk, &QPushButton::clicked, this, &TfoRelClientesPorCidade::imprimir);
    connect(btCancelar, &QPushButton::clicked, this, &QWidget::close);
}

// The cities are read at the first show and kept for the life of the window. The flag is set
// before the read, so a failed read shows its message once and is not repeated at the next show.
void TfoRelClientesPorCidade::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous() || cidadesLidas_)
        return;
    cidadesLidas_ = true;
    try {
        lsCidades->addItems(clientes::cidadesDosClientes(*Sessao::global().conexao()));
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
    }
}

// The position is saved before the window moves to x = 40 and widens from 355 to 845 pixels;
// closing the panel puts both back and keeps the height. A window dragged while the panel was open
// therefore returns to its earlier place. Hiding the panel does not empty lsSelecionadas, so the
// cities chosen still count when printing.
void TfoRelClientesPorCidade::alternaFiltro()
{
    if (!pnCidades->isVisible()) {
        posicao_ = pos();
        pnCidades->setVisible(true);
        move(40, y());
        resize(845, height());
        btFiltro->setText(QStringLiteral("<<"));
        btFiltro->setToolTip(OcultaFiltro);
    } else {
        pnCidades->setVisible(false);
        resize(355, height());
        move(posicao_);
        btFiltro->setText(QStringLiteral(">>"));
        btFiltro->setToolTip(ExibeFiltro);
    }
}

// A city is added once only, because imprimir compares the two counts to tell some cities from all
// of them. The current row then steps down, so repeated clicks add consecutive cities; on the last
// row it stays.
void TfoRelClientesPorCidade::adiciona()
{
    QListWidgetItem* item = lsCidades->currentItem();
    if (!item)
        return;
    if (lsSelecionadas->findItems(item->text(), Qt::MatchExactly).isEmpty())
        lsSelecionadas->addItem(item->text());
    if (lsCidades->currentRow() + 1 < lsCidades->count())
        lsCidades->setCurrentRow(lsCidades->currentRow() + 1);
}

// takeItem hands the item over to the caller, hence the delete. With no current row it returns
// null, and deleting null does nothing.
void TfoRelClientesPorCidade::remove()
{
    delete lsSelecionadas->takeItem(lsSelecionadas->currentRow());
}

// Both codes are checked before anything else is read; an empty box fails as "12a" does. Selecting
// 3 of 10 cities puts 3 names in the filter, while 0 or 10 leave its list empty, so only the
// ranges and the state limit the cities.
void TfoRelClientesPorCidade::imprimir()
{
    clientes::FiltroClientesCidade f;
    bool ok1 = false, ok2 = false;
    f.codigoInicial = edCodigoInicial->text().trimmed().toLongLong(&ok1);
    f.codigoFinal = edCodigoFinal->text().trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) {
        // When both codes are wrong the initial one is reported first.
        QLineEdit* errado = ok1 ? edCodigoFinal : edCodigoInicial;
        dialogos().erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(errado->text()));
        errado->setFocus();
        return;
    }
    f.cidadeInicial = edCidadeInicial->text();
    f.cidadeFinal = edCidadeFinal->text();
    f.nomeInicial = edNomeInicial->text();
    f.nomeFinal = edNomeFinal->text();
    f.estado = edEstado->text().trimmed();
    // Some cities, not all of them: only those.
    if (lsSelecionadas->count() > 0 && lsSelecionadas->count() < lsCidades->count())
        for (int i = 0; i < lsSelecionadas->count(); ++i)
            f.cidades << lsSelecionadas->item(i)->text();
    f.separarEstado = ckSepararEstado->isChecked();
    f.inativos = ckInativos->isChecked();
    // The print type is asked before the confirmation. Refusing the confirmation returns with the
    // window open and its boxes as filled.
    EscolheTipoImpressao();
    if (!dialogos().confirma(QStringLiteral("Confirma Emissao")))
        return;
    Contexto& ctx = contexto();
    try {
        // Runs before the output is opened, so an error here leaves no output begun. An error in
        // either step keeps the window open for another try.
        clientes::preparaRelatorioCidade();
        comSaidaAberta([&] {
            LimpaPagina();
            clientes::imprimeRelatorioCidade(*Sessao::global().conexao(), ctx.FilialAtual, ctx.ModeloNotaFiscal, f);
        });
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromUtf8(e.what()));
        return;
    }
    // The window deletes itself on close, so this has to stay the last use of it.
    close();
}

}  // namespace zenta

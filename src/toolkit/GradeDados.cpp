/*
 * Ties the view's current row to the dataset's current record in both directions. A row change
 * reaches linhaMudou, which positions the dataset; a model reset runs voltaAoRegistro, which puts
 * the view back on the record with sincronizaRegistro off so that the move is not echoed. Title
 * clicks go through the model and come out as the grid's own signal.
 */
#include "toolkit/GradeDados.h"
#include "data/ConjuntoDados.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace zenta {

GradeDados::GradeDados(QWidget* pai) : QTableView(pai), modelo_(this)
{
    setModel(&modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, &modelo_, &ModeloGrade::clicaTitulo);
    connect(&modelo_, &ModeloGrade::tituloClicado, this, &GradeDados::tituloClicado);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would watch the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { linhaMudou(atual); });
    connect(&modelo_, &QAbstractItemModel::modelReset, this, &GradeDados::aplicaLarguras);
    // Connected after setModel(), so the view's own reset, which clears the current cell, runs
    // before the row is restored.
    connect(&modelo_, &QAbstractItemModel::modelReset, this, &GradeDados::voltaAoRegistro);
}

void GradeDados::voltaAoRegistro()
{
    // A reset (a post, a cancel) must not leave the grid on another row than the record: the next
    // focus would move the record to the first row.
    const int linha = modelo_.linhaDoRegistroAtual(modelo_.tamanhoBloco);
    if (linha < 0)
        return;
    // The former value is saved and restored, not simply set to true, since the owner may have
    // turned synchronizing off.
    const bool sincroniza = sincronizaRegistro;
    sincronizaRegistro = false;
    // With no current cell the column is -1, which std::max turns into the first column.
    setCurrentIndex(modelo_.index(linha, std::max(0, currentIndex().column())));
    sincronizaRegistro = sincroniza;
}

void GradeDados::defineConjunto(ConjuntoDados* conjunto)
{
    modelo_.defineConjunto(conjunto);
}

void GradeDados::defineColunas(const ColunasGrade& colunas)
{
    modelo_.defineColunas(colunas);
}

void GradeDados::aplicaLarguras()
{
    const int caractere = fontMetrics().averageCharWidth();
    for (int i = 0; i < modelo_.columnCount(); ++i) {
        const ColunaGrade& c = modelo_.colunasVisiveis().at(i);
        int largura = c.largura;
        // Without a width of its own, a column gets 10 characters, or a text field's width up to
        // 40, widened to fit the title, plus 2. A 60-character field titled "Nome" gives 40 + 2 =
        // 42 characters, or 294 pixels at 7 pixels each.
        if (largura <= 0) {
            int caracteres = 10;
            if (auto* conjunto = modelo_.conjunto(); conjunto && conjunto->ativo())
                if (const Campo* f = conjunto->procuraCampo(c.campo); f && f->tipo() == TipoCampo::Texto)
                    caracteres = std::min(f->definicao().larguraTexto(), 40);
            caracteres = std::max<int>(caracteres, modelo_.headerData(i, Qt::Horizontal).toString().size());
            largura = (caracteres + 2) * caractere;
        }
        setColumnWidth(i, largura);
    }
}

void GradeDados::keyPressEvent(QKeyEvent* evento)
{
    // Enter is consumed here even when there is no current cell to move from.
    if (enterAvancaColuna && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        const QModelIndex atual = currentIndex();
        const int colunas = model() ? model()->columnCount() : 0;
        if (atual.isValid() && colunas > 0) {
            const QHeaderView* h = horizontalHeader();
            // Steps by position on screen, as columns may have been reordered. With three columns,
            // position 2 goes to (2 + 1) % 3 = 0, and logicalIndex turns that back into the
            // model's column.
            setCurrentIndex(atual.sibling(atual.row(), h->logicalIndex((h->visualIndex(atual.column()) + 1) % colunas)));
        }
        return;
    }
    if (evento->key() == Qt::Key_Space && modelo_.marcacao() && currentIndex().isValid()) {
        modelo_.alternaMarca(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeDados::linhaMudou(const QModelIndex& atual)
{
    // While the dataset is editing, the grid's row may move but the record being edited stays
    // current.
    if (sincronizaRegistro && atual.isValid() && modelo_.conjunto() && !modelo_.conjunto()->editando())
        modelo_.posicionaConjunto(atual.row());
}

}  // namespace zenta

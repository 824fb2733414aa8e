#pragma once
#include "toolkit/ModeloGrade.h"

#include <QTableView>

namespace zenta {

// A grid over a table or query with the window's column set. Moving the grid's row moves the
// dataset's current record; title clicks come out with the column's field name; with marking on,
// Space or the check box of the first column marks the row.
class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* pai = nullptr);

    ModeloGrade& modelo() { return modelo_; }
    void defineConjunto(ConjuntoDados* conjunto);
    void defineColunas(const ColunasGrade& colunas);
    // Column widths from the column set (pixels), or from the field's width.
    void aplicaLarguras();
    bool sincronizaRegistro = true;
    // Enter moves along the row to the next column on screen, from the last back to the first.
    bool enterAvancaColuna = false;
    // Puts the grid's row on the dataset's current record when it is among the rows read.
    void voltaAoRegistro();

signals:
    void tituloClicado(const QString& campo);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void linhaMudou(const QModelIndex& atual);

    ModeloGrade modelo_;
};

}  // namespace zenta

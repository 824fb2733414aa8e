#pragma once
#include <QColor>
#include <QHeaderView>

namespace zenta {

// A grid title row that paints one section in a colour of its own (the sorted column's yellow
// title), whatever the model says.
class CabecalhoDestacado : public QHeaderView {
    Q_OBJECT
public:
    explicit CabecalhoDestacado(Qt::Orientation orientacao, QWidget* pai = nullptr);

    // -1: no section stands out.
    void destaca(int secaoLogica, const QColor& cor = QColor(Qt::yellow));
    int secaoDestacada() const { return secao_; }
    QColor corDaSecao(int secaoLogica) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* opcao, int secaoLogica) const override;

private:
    int secao_ = -1;
    QColor cor_;
};

}  // namespace zenta

#pragma once
#include "data/PaginaBruta.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zenta {

class Campo;
class Conexao;

// Rows for a grid read by key, never by position: a block of the dataset's order anchored at a
// row's ordering values (as a block gives them), at the start or at the end. Tables and ordered
// queries are both read this way, so a grid shows a million rows reading only those on screen.
class FonteGrade {
public:
    virtual ~FonteGrade() = default;

    enum class Ancora { Inicio, Apos, ApartirDe, Antes, Fim };
    struct BlocoGrade {
        PaginaBruta pagina;  // stored values, each field in its own column
        int primeira = 0;    // the block's first row in the page (rows before it were skipped)
        QVariantList ordemPrimeira, ordemUltima;  // ordering values of the block's ends
        int linhas() const { return pagina.linhas() - primeira; }
        // A field's value, converted from the stored one when asked for.
        QVariant valor(int linha, const Campo& campo) const;
    };
    // n rows; `pular` rows of the anchor's side are read and skipped first (Inicio, Apos, ApartirDe).
    BlocoGrade leBlocoGrade(Ancora ancora, const QVariantList& ordem, int n, int pular = 0);
    // The ordering values of the row at a position (0-based); counted from the end when
    // `doFim`. Empty past the end.
    virtual QVariantList ordemNaPosicao(qint64 posicao, bool doFim) = 0;
    // Statements a grid runs on a connection of its own (ConexaoLeitura), so the window never
    // waits for them: the row count, and the ordering values of every `passo`-th row (rows 0,
    // passo, 2*passo...) as "n, ordering values...".
    struct SqlGrade {
        QString texto;
        QVariantList valores;
    };
    virtual SqlGrade sqlContagem() = 0;
    virtual SqlGrade sqlAmostraOrdem(int passo) = 0;
    virtual int colunasOrdem() const = 0;
    // The connection the statements run on.
    virtual Conexao& conexaoGrade() = 0;
    // Fields a block holds (the first ones of the dataset); the others are calculated.
    virtual int camposArmazenados() const = 0;

protected:
    // Whether the dataset is open, and the columns of its pages.
    virtual bool abertaParaGrade() const = 0;
    virtual int colunasBloco() const = 0;
    // Up to `limite` rows from the anchor into the page, as walked: backwards for Antes and Fim.
    virtual void leBloco(Ancora ancora, const QVariantList& ordem, int limite, PaginaBruta& pagina) = 0;
    // The ordering values of a row of a page.
    virtual QVariantList ordemNaPagina(const PaginaBruta& pagina, int linha) const = 0;
};

// Rows after (or before) a position of an order, as disjoint conditions in walking order. Blanks
// sort first; a row comparison is used whenever the remaining values are all filled, which is the
// form the databases walk with an index range. `linhaInteira` false splits it into one range per
// column (where a planner would otherwise scan); comparing starts after the first `fixas` columns.
struct ColunaOrdemSql {
    QString sql;  // column or expression
    bool semCaixa = false;
};
enum class DirecaoOrdem { Apos, ApartirDe, Antes, AteInclusive };
QList<FonteGrade::SqlGrade> segmentosOrdem(const Conexao& c, const QList<ColunaOrdemSql>& cols, const QVariantList& vals,
                                          DirecaoOrdem d, bool linhaInteira, int fixas = 0);

}  // namespace zenta

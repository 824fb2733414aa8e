#pragma once
#include "data/ConjuntoDados.h"
#include "data/FonteGrade.h"
#include "data/PaginaBruta.h"

namespace zenta {

// A read-only query walked by key, as a table walks its index: the rows of a statement in an
// order whose last expressions make every row's place unique. A grid over it reads only the rows
// on screen (FonteGrade); a walk from the first row streams the statement forward. Only a page of
// rows is held either way, however many the statement gives.
class ConsultaOrdenada : public ConjuntoDados, public FonteGrade {
    Q_OBJECT
public:
    struct Coluna {
        QString nome;
        QString expressao;
        TipoCampo tipo = TipoCampo::Texto;
        int tamanho = 0;
    };
    explicit ConsultaOrdenada(QObject* pai = nullptr);
    ~ConsultaOrdenada() override;

    // Expressions, `de` (" FROM ... JOIN ...") and `onde` (conditions, may be empty) in the
    // program's notation ({TABELA}, [Coluna]); `valores` are bound to the marks of `onde`. The
    // ordering expressions must tell every row apart (end with the rows' key).
    void define(const QList<Coluna>& colunas, const QString& de, const QString& onde, const QVariantList& valores,
                const QStringList& ordem);

    void abre() override;
    void fecha() override;
    void primeiro() override;
    void ultimo() override;
    void proximo() override;
    void anterior() override;
    qint64 contaRegistros() override;

    // The current record's ordering values; a row is found again by them.
    QVariantList ordemAtual() const;
    bool posicionaNaOrdem(const QVariantList& ordem);
    QVariantList ordemDaLinha(const BlocoGrade& bloco, int linha) const;

    QVariantList ordemNaPosicao(qint64 posicao, bool doFim) override;
    SqlGrade sqlContagem() override;
    SqlGrade sqlAmostraOrdem(int passo) override;
    int colunasOrdem() const override { return int(ordem_.size()); }
    Conexao& conexaoGrade() override { return conexao(); }
    int camposArmazenados() const override { return int(colunas_.size()); }

    // Statements of rows run since it was made (each a sort of the whole result when the order has
    // no index): what a screen costs.
    int leituras() const { return leituras_; }

protected:
    bool abertaParaGrade() const override { return ativo(); }
    int colunasBloco() const override { return colunasPagina(); }
    void leBloco(Ancora ancora, const QVariantList& ordem, int limite, PaginaBruta& pagina) override;
    QVariantList ordemNaPagina(const PaginaBruta& pagina, int linha) const override;

private:
    // The statement's rows within `extra` (conditions on the ordering), ordered and limited.
    QString select(const QString& extra, bool descendente, bool limitado) const;
    QString ondeCom(const QString& extra) const;
    QString ordemSql(bool descendente) const;
    int colunasPagina() const { return int(colunas_.size() + ordem_.size()); }
    // Up to `limite` rows of the segments into the page (emptied first), in walking order.
    void le(const QList<SqlGrade>& segmentos, bool descendente, int limite, PaginaBruta& destino);
    QList<SqlGrade> segmentos(const QVariantList& ordem, DirecaoOrdem d) const;
    // Shows a row of the page just read into reserva_.
    void mostraReserva(int pos, bool inverte);
    void leInicio();  // the first page into reserva_, kept to lend
    void mostraInicio();
    void semRegistro();
    bool continuaFluxo();
    void encerraFluxo();

    QList<Coluna> colunas_;
    QString de_, onde_;
    QVariantList valores_;
    QStringList ordem_;
    // Translated for the open connection.
    QStringList expressoes_, ordemTraduzida_;
    QString deTraduzido_, ondeTraduzido_;

    PaginaBruta pagina_, reserva_;
    // The first page as opening read it, lent once to the grid that shows the rows next: the
    // query is not sorted twice for the same first screen.
    PaginaBruta primeiraPagina_;
    bool temPrimeiraPagina_ = false;
    int leituras_ = 0;
    int pos_ = -1;
    bool paginaFinal_ = false;  // the page holds the last rows: nothing comes after it
    // A forward walk reads one statement to its end instead of a statement per page.
    std::unique_ptr<Comando> fluxo_;
};

}  // namespace zenta

#pragma once
#include "data/ConjuntoDados.h"
#include "data/FonteGrade.h"

namespace zenta {

// A table cursor. It walks the active index with keyset pagination: only a page of rows is held,
// so walking a table of millions of rows never loads it into memory.
class Tabela : public ConjuntoDados, public FonteGrade {
    Q_OBJECT
public:
    explicit Tabela(QObject* pai = nullptr);
    explicit Tabela(const QString& nomeTabela, QObject* pai = nullptr);
    ~Tabela() override;

    void defineNome(const QString& nomeTabela);  // "ESTPROMA.DB", "Filial", ...
    const QString& nome() const { return nome_; }
    QString nomeTabela() const override { return nome_; }

    // Table file operations
    bool existe();
    // Fields and indexes to create the table with (declared before cria()).
    void defineLayout(const DefTabela& def) { layoutDeclarado_ = def; }
    void cria();
    void esvazia();
    void apaga();
    const DefTabela& layout() const { return def_; }

    void abre() override;
    void fecha() override;

    // Index: by name (case-insensitive, "" = primary) or by field names "A;B"
    void defineIndice(const QString& nomeIndice);
    const QString& nomeIndice() const { return indice_; }
    void defineCamposIndice(const QString& campos);
    QStringList camposIndice() const;

    // Navigation
    void primeiro() override;
    void ultimo() override;
    void proximo() override;
    void anterior() override;
    qint64 contaRegistros() override;
    void atualiza();  // re-reads the current page from the table

    // Bookmarks identify a record by its key (or row id).
    QVariantList marcador() const;
    bool vaiParaMarcador(const QVariantList& marcador);

    // Key search on the active index
    void entraModoChave();
    int camposChave = 0;  // 0: the leading index fields assigned in key mode
    bool vaiParaChave();
    void vaiParaMaisProxima();
    bool procuraChave(const QVariantList& valores);
    void procuraMaisProxima(const QVariantList& valores);

    // Locate by field values (fields separated by ';')
    bool localiza(const QString& campos, const QVariantList& valores, bool semCaixa = false,
                  bool parcial = false);

    // Filter in the house syntax: "Filial = 1 and Situacao = 1"; literals are bound, never spliced.
    void defineFiltro(const QString& filtro);
    const QString& filtro() const { return filtro_; }
    void defineFiltrado(bool filtrado);
    bool filtrado() const { return filtrado_; }
    bool filtroSemCaixa = false;

    // Master/detail: the leading fields of the active index follow the master's fields.
    void defineMestre(ConjuntoDados* mestre, const QString& camposMestre);

    void edita() override;
    void insere() override;
    void grava() override;
    void cancela() override;
    void exclui() override;

    // A batch job that reads only these fields of a wide table ("Cod_Reduz;Quantidade"): walks
    // select them alone; reading any other field raises, and the cursor cannot change records.
    // Set before opening; empty: every field.
    void defineCamposLidos(const QString& campos);
    const QStringList& camposLidos() const { return camposLidos_; }

    // Grid rows by key (FonteGrade) come from the active index, within the filter and master range.
    // Up to n rows whose field holds the value (within the filter and master range), without
    // moving the cursor: the entry a look-up shows for a key outside the rows it listed.
    QList<QVector<QVariant>> procuraLinhas(const QString& campo, const QVariant& valor, int n);
    // The skip walks the index only.
    QVariantList ordemNaPosicao(qint64 posicao, bool doFim) override;
    SqlGrade sqlContagem() override;
    SqlGrade sqlAmostraOrdem(int passo) override;
    int colunasOrdem() const override { return int(ordem_.size()); }
    Conexao& conexaoGrade() override { return conexao(); }
    int camposArmazenados() const override { return int(def_.campos.size()); }

protected:
    bool abertaParaGrade() const override { return ativo(); }
    int colunasBloco() const override { return colunasBrutas(); }
    void leBloco(Ancora ancora, const QVariantList& ordem, int limite, PaginaBruta& pagina) override;
    QVariantList ordemNaPagina(const PaginaBruta& pagina, int linha) const override;

private:
    struct Linha {
        QVector<QVariant> brutos;  // stored values: the fields, then the row id of a keyless table
    };
    struct ColunaOrdem {
        QString sql;      // quoted column, or the row id column
        int indice = -1;  // position in the record; -1 = row id
        bool semCaixa = false;
    };
    struct Sql {
        QString texto;
        QVariantList valores;
    };

    void preparaOrdem();
    Sql condicoesBase();
    QList<Sql> segmentos(const QList<ColunaOrdem>& cols, const QVariantList& vals, DirecaoOrdem d) const;
    // Rows are appended to the page given; buscaSegmentos empties it first.
    void busca(const Sql& extra, bool descendente, int limite, PaginaBruta& destino);
    void buscaSegmentos(const QList<Sql>& segs, bool descendente, int limite, PaginaBruta& destino);
    int colunasBrutas() const { return quantidadeDados_ + (def_.chave.isEmpty() ? 1 : 0); }
    Linha leLinha(Comando& cmd) const;
    QVariantList ordemDe(const Linha& l) const;  // stored values of the ordering columns
    QVector<QVariant> valoresDe(const Linha& l) const;  // field values of the stored ones
    QVariantList chaveDe(const Linha& l) const;  // stored key values (or the row id)
    void mostraLinhaAtual();
    void mostraPagina(PaginaBruta& pagina, int pos, bool descendente);
    void posicionaEm(const QVariantList& chaveOrdem);
    void semRegistro();
    void vaiParaExtremo(bool ultimo);
    void buscaComValores(const QVariantList& valores, const std::function<void()>& busca);
    Linha linhaAtual() const;
    QString chaveTrava(const Linha& l) const;
    Sql condicaoIdentidade(const QVariantList& chave) const;
    QVariantList valoresArmazenados(QStringList& colunas);
    QVariant valorDeBusca(int indiceCampo, const QVariant& armazenado) const;
    Conexao& con();
    std::optional<Linha> releLinha(const QVariantList& chave);
    void sincronizaMestre();
    QString colunasSelect() const;
    const QString& colunasLeitura() const;
    void exigeLinhaCompleta() const;

    QString nome_;
    QString fisico_;
    mutable QString select_;  // column list of the walks, built once per opening and index
    QStringList camposLidos_;
    mutable QVector<int> destinos_;  // page column of each column read; empty: all in order
    mutable int colunasLidas_ = 0;
    mutable QVector<bool> lidosSelect_;  // the fields select_ reads; empty: all
    DefTabela def_;
    std::optional<DefTabela> layoutDeclarado_;
    QString indice_;
    QStringList camposIndiceExplicitos_;
    QList<ColunaOrdem> ordem_;
    int camposDoIndice_ = 0;  // leading entries of ordem_ that belong to the index
    QString filtro_;
    bool filtrado_ = false;
    Sql filtroSql_;
    QPointer<ConjuntoDados> mestre_;
    QStringList camposMestre_;
    QMetaObject::Connection ligacaoMestre_;

    PaginaBruta pagina_;
    PaginaBruta reserva_;  // the next page is read here, then the two are swapped
    int pos_ = -1;
    int tamanhoPagina_ = 16;
    Linha original_;  // the record before edit
    QList<int> indicesChave_;
    QString travaAtual_;
};

}  // namespace zenta

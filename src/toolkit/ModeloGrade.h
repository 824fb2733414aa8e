#pragma once
#include "data/Tabela.h"
#include "services/ColunaGrade.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <unordered_map>

namespace zenta {

class Consulta;
class ConsultaOrdenada;
class FonteGrade;
class LeituraEmFundo;

// A grid model over a table, an ordered query (ConsultaOrdenada) or a small query (walked to the
// rows on screen). Columns follow the
// window's column set; values read with Brazilian conventions. Rows may be marked for multiple
// choice, by key. Fields calculated per record are not stored and read blank over a table.
//
// Over a table or an ordered query only the rows on screen are read, in blocks fetched by key next to a block already
// read, from either end, or from a sampled key near a far position: no step reads more than a few
// blocks, however deep the position. The row count and the key sample come from a connection of
// their own in the background; until the count arrives the grid shows the rows it has read.
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrade(QObject* pai = nullptr);
    ~ModeloGrade() override;

    // A Tabela or a Consulta (the query must not be forward-only).
    void defineConjunto(ConjuntoDados* conjunto);
    ConjuntoDados* conjunto() const { return conjunto_; }
    // Empty: every field, titled by name.
    void defineColunas(const ColunasGrade& colunas);
    const ColunasGrade& colunas() const { return colunas_; }
    // Visible columns in screen order (what the view's column numbers mean).
    const ColunasGrade& colunasVisiveis() const { return visiveis_; }
    QString campoDaColuna(int coluna) const;

    // Re-reads the row count and forgets the cached rows.
    void atualiza();
    int tamanhoBloco = 50;
    int maximoBlocos = 8;
    int blocosLidos() const { return blocosLidos_; }  // reads done so far (rows are read on demand)
    int linhasLidas() const { return linhasLidas_; }  // rows those reads fetched, dropped ones too
    // Whether the row count is final (a table's arrives from the background).
    bool contagemCompleta() const { return contagemCompleta_; }
    // Keys sampled every this many rows, the anchors of far jumps (in blocks).
    int blocosPorAmostra = 4;
    int chavesAmostradas() const { return int(amostra_.size()); }

    QVariant valor(int linha, const QString& campo);
    // Fields not stored (calculated or looked up) of a grid over a table, from the row's stored
    // values by field name: the grid shows rows without making them the current record.
    using Calculo = std::function<QVariant(const QString& campo, const std::function<QVariant(const QString&)>& armazenado)>;
    void defineCalculo(Calculo calculo) { calculo_ = std::move(calculo); }
    // Makes the row the dataset's current record; false when it is gone.
    bool posicionaConjunto(int linha);
    // The row of the dataset's current record, looked for among the first `limite` rows of a
    // table; -1 when it is not there.
    int linhaDoRegistroAtual(int limite);

    // Multiple choice. Keys are the table's primary key by default, the first field of a query.
    void defineMarcacao(bool ligada);
    bool marcacao() const { return marcacao_; }
    void defineCamposChave(const QStringList& campos);
    QVariantList chaveDaLinha(int linha);
    bool marcada(int linha);
    void marca(int linha, bool marcar);
    void alternaMarca(int linha) { marca(linha, !marcada(linha)); }
    QList<QVariantList> marcadas() const { return marcas_.values(); }
    void limpaMarcas();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

public slots:
    // Connect the header's sectionClicked here.
    void clicaTitulo(int secao);

signals:
    void tituloClicado(const QString& campo);
    void marcasMudaram();
    // The background count arrived (rows were added to or removed from the end).
    void contagemConcluida();

private:
    using Linha = QVector<QVariant>;
    struct Ancora {
        QVariantList primeira, ultima;  // ordering values of the block's first and last rows
    };

    struct Bloco {
        bool daTabela = false;
        FonteGrade::BlocoGrade tabela;  // a table's or ordered query's rows as stored, converted when shown
        QList<Linha> consulta;      // a query's rows
        int tamanho() const { return daTabela ? tabela.linhas() : int(consulta.size()); }
    };

    // The block holding row n, read when not cached; null past the rows.
    const Bloco* bloco(int n, int& dentro) const;
    QVariant celula(int n, int campo) const;
    Bloco leBloco(qint64 bloco) const;
    FonteGrade::BlocoGrade leBlocoTabela(qint64 bloco) const;
    void iniciaContagem();
    void contagemChegou(qint64 linhas);
    void estadoMudou();
    void recalculaColunas();
    int indiceCampo(const QString& nome) const;
    static QString chaveTexto(const QVariantList& chave);

    QPointer<ConjuntoDados> conjunto_;
    Tabela* tabela_ = nullptr;
    Consulta* consulta_ = nullptr;
    ConsultaOrdenada* ordenada_ = nullptr;
    FonteGrade* fonte_ = nullptr;  // the table or the ordered query
    QList<QMetaObject::Connection> conexoes_;
    ColunasGrade colunas_, visiveis_;
    QVector<int> indices_;  // field index of each visible column (-1: unknown)
    qint64 linhas_ = 0;
    bool contagemCompleta_ = true;
    mutable std::unordered_map<qint64, Bloco> blocos_;
    // The block the view asked for last: a screen asks for every cell of a row in turn.
    mutable qint64 numeroUltimo_ = -1;
    mutable const Bloco* ultimo_ = nullptr;
    mutable QList<qint64> usoBlocos_;  // most recent last
    mutable QHash<qint64, Ancora> ancoras_;  // of every block read since the last refresh
    QVector<QVariantList> amostra_;  // ordering values of rows 0, passo, 2 passo...
    int passoAmostra_ = 0;
    std::unique_ptr<LeituraEmFundo> leitura_;
    Calculo calculo_;
    mutable int blocosLidos_ = 0;
    mutable int linhasLidas_ = 0;
    bool marcacao_ = false;
    QStringList camposChave_;
    QMap<QString, QVariantList> marcas_;
};

}  // namespace zenta

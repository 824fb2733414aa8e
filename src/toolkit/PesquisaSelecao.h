#pragma once
#include "data/Consulta.h"
#include "services/ColunaGrade.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

// What the multi-selection look-up does, apart from its window: the result query over the caller's
// table, the search conditions built from what the user typed (always bound), the ordering, and the
// selection that becomes the comma-separated codes of the target box.
class PesquisaSelecao {
public:
    // The look-up's arguments as the callers give them (the target box aside).
    struct Argumentos {
        QString banco = QStringLiteral("Norvex");  // the alias or a directory
        QString select;     // projects the key as Codigo and the description as Descricao
        QString condicao;   // " Where ..." or empty
        QString ordem;      // " Order by ..." or empty
        QString campoCodigo;     // the table's own key column
        QString campoDescricao;  // the table's own description column
        QString campoResultado = QStringLiteral("Codigo");  // result column that identifies a row
        QString aspas;      // put before and after each returned code
        int maximo = 999999;
    };

    // One row of the selection (the in-memory table JSel: Codigo text 10, Descricao text 40).
    struct Item {
        QString codigo;
        QString descricao;
    };

    enum class Logico { Iniciando, Contendo };
    enum class Adicao { Adicionada, JaSelecionada, SemLinha, Maximo };

    static constexpr int larguraCodigo = 10;
    static constexpr int larguraDescricao = 40;

    explicit PesquisaSelecao(Argumentos argumentos);
    ~PesquisaSelecao();
    PesquisaSelecao(const PesquisaSelecao&) = delete;
    PesquisaSelecao& operator=(const PesquisaSelecao&) = delete;

    // The select actually used: some tables have a fuller one of their own.
    const QString& select() const { return select_; }
    const QString& ordem() const { return ordem_; }
    // Columns of the result grid: Codigo, Descricao and the table's extra columns.
    const ColunasGrade& colunas() const { return colunas_; }
    // Choices of the search column: "Codigo", "Descricao" and the extra columns.
    QStringList camposPesquisa() const;
    const Argumentos& argumentos() const { return args_; }
    int maximo() const { return args_.maximo; }

    // The result query (QLista), over the alias, a directory, or the installation's company list
    // when the directory is the installation's.
    Consulta& lista() { return lista_; }

    // Reopens the result with the search condition of a search column ("Codigo", "Descricao" or
    // an extra column), the typed value and the match kind; an empty column or value lists all.
    void pesquisa(const QString& campoPesquisa, const QString& valor, Logico logico);
    // A title click: "Codigo" or "Descricao" orders by the real column; false for other titles.
    bool ordenaPor(const QString& titulo);
    const QString& colunaOrdenada() const { return ordenada_; }

    // Selection actions. adiciona() takes the result's current row and moves to the next one.
    Adicao adiciona();
    void remove(int indice);
    void limpa();
    // Adds the marked codes (every row when none is marked) in the result's order, stopping at the
    // maximum; returns Maximo when it stopped there.
    Adicao insereTodos(const QStringList& marcados = {});
    // Codes of the target box, separated by ',' (quotes removed when a quote text is given), added
    // in that order when they are in the result; silently up to the maximum.
    void preseleciona(const QString& textoAlvo);

    const QList<Item>& selecao() const { return selecao_; }
    bool selecionado(const QString& codigo) const;
    // What the target box receives on confirmation.
    QString resultado() const;

private:
    void aplicaSelectSubstituto();
    QString colunaReal(const QString& campoPesquisa) const;
    bool colunaInteira(const QString& campoPesquisa, const QString& colunaReal);
    QString codigoAtual();
    Item itemAtual();

    Argumentos args_;
    QString select_, ordem_, ordenada_;
    ColunasGrade colunas_;
    QStringList extras_;
    Consulta lista_;
    QList<Item> selecao_;
};

}  // namespace zenta

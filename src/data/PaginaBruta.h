#pragma once
#include "data/DefTabela.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVector>

#include <vector>

namespace zenta {

// Rows of stored values kept compactly: small typed cells, texts and bytes in one byte arena. A
// walk reads a few fields of each row, so values become QVariants only when asked for.
class PaginaBruta {
public:
    enum class Tipo : quint8 { Nulo, Inteiro, Real, Texto, Bytes, Outro };

    // Empties the page for rows of this many columns; memory is kept for the next page.
    void limpa(int colunas);
    int colunas() const { return colunas_; }
    int linhas() const { return linhas_; }
    bool vazia() const { return linhas_ == 0; }

    struct Celula {
        union {
            qint64 i;
            double d;
            struct {
                quint32 inicio;
                quint32 tamanho;
            } a;
        };
        Tipo tipo;
    };

    // Filling, a row at a time: the new row's cells, each set by one of the calls below.
    Celula* novaLinha()
    {
        const size_t inicio = size_t(linhas_) * size_t(colunas_);
        if (celulas_.size() < inicio + size_t(colunas_))
            cresce(linhas_ + 1);
        ++linhas_;
        return celulas_.data() + inicio;
    }
    // A new row for a command that fills only some columns: the others are made blank.
    static Celula* linhaParaColunas(PaginaBruta& pagina, int n, bool algumas)
    {
        Celula* c = pagina.novaLinha();
        if (algumas && n < pagina.colunas_)
            for (int i = 0; i < pagina.colunas_; ++i)
                c[i].tipo = Tipo::Nulo;
        return c;
    }
    void reserva(int linhas)  // room for this many rows without growing while filling
    {
        if (celulas_.size() < size_t(linhas) * size_t(colunas_))
            cresce(linhas);
    }
    static void poeNulo(Celula& c) { c.tipo = Tipo::Nulo; }
    static void poeInteiro(Celula& c, qint64 v)
    {
        c.tipo = Tipo::Inteiro;
        c.i = v;
    }
    static void poeReal(Celula& c, double v)
    {
        c.tipo = Tipo::Real;
        c.d = v;
    }
    void poeTexto(Celula& c, const char* dados, qsizetype tamanho) { poeArena(c, Tipo::Texto, dados, tamanho); }
    // Empty bytes read back null, as SQLite gives them.
    void poeBytes(Celula& c, const char* dados, qsizetype tamanho) { poeArena(c, Tipo::Bytes, dados, tamanho); }
    void poe(Celula& c, const QVariant& v);  // any stored value, kept exactly

    Tipo tipo(int linha, int coluna) const { return em(linha, coluna).tipo; }
    QVariant valor(int linha, int coluna) const;  // as the command's valor() gave it
    QVector<QVariant> linha(int linha) const;
    // The field value of a stored one: doArmazenado without the intermediate QVariant.
    QVariant valorCampo(int linha, int coluna, TipoCampo tipo) const;

    // Replaces a row with stored values (a re-read or restored record).
    void substitui(int linha, const QVector<QVariant>& valores);
    void inverte();  // rows in the opposite order
    void troca(PaginaBruta& outra) noexcept;

private:
    const Celula& em(int linha, int coluna) const { return celulas_[size_t(linha * colunas_ + coluna)]; }
    void poeArena(Celula& c, Tipo t, const char* dados, qsizetype tamanho);
    void cresce(int linhas);
    QString texto(const Celula& c) const;

    std::vector<Celula> celulas_;
    std::vector<char> arena_;
    QList<QVariant> outros_;  // values of other types, by index
    int colunas_ = 0;
    int linhas_ = 0;
};

}  // namespace zenta

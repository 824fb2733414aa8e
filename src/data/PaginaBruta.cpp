/*
 * Keeps a page of rows as one row-major vector of small tagged cells, with text and byte contents
 * appended to a shared arena and other variants held in a side list. A page is filled by limpa,
 * then novaLinha for each row, whose cells the poe calls set; readers find a cell by row times
 * column count. A cell has meaning only with the arena and list of its own page, so troca swaps
 * them together.
 */
#include "data/PaginaBruta.h"

#include "data/Conexao.h"

#include <algorithm>

namespace zenta {

// celulas_ keeps its old contents, so a new row may start with tags from an earlier page: each of
// its cells has to be set before it is read.
void PaginaBruta::limpa(int colunas)
{
    colunas_ = colunas;
    linhas_ = 0;
    arena_.clear();
    outros_.clear();
}

// Growth at least doubles the cells: with 10 columns, filling rows 1, 2 and 3 from nothing gives
// 10, 20 and 40. The resize may move them, so pointers from earlier novaLinha calls must not be
// kept.
void PaginaBruta::cresce(int linhas)
{
    celulas_.resize(std::max(size_t(linhas) * size_t(colunas_), celulas_.size() * 2));
}

void PaginaBruta::poeArena(Celula& c, Tipo t, const char* dados, qsizetype tamanho)
{
    c.tipo = t;
    c.a.inicio = quint32(arena_.size());
    c.a.tamanho = quint32(tamanho);
    if (tamanho > 0)
        arena_.insert(arena_.end(), dados, dados + tamanho);
}

void PaginaBruta::poe(Celula& c, const QVariant& v)
{
    // A typed null ends here too, without its type. An int falls through to Outro, since an
    // Inteiro cell would return it as qint64.
    if (v.isNull() || !v.isValid()) {
        c.tipo = Tipo::Nulo;
    } else if (v.typeId() == QMetaType::LongLong) {
        c.tipo = Tipo::Inteiro;
        c.i = v.toLongLong();
    } else if (v.typeId() == QMetaType::Double) {
        c.tipo = Tipo::Real;
        c.d = v.toDouble();
    } else {
        // Texts and others keep their QVariant: the value comes back exactly as given.
        c.tipo = Tipo::Outro;
        c.i = outros_.size();
        outros_.append(v);
    }
}

QString PaginaBruta::texto(const Celula& c) const
{
    // An empty text is never a null string.
    return QString::fromUtf8(c.a.tamanho ? arena_.data() + c.a.inicio : "", qsizetype(c.a.tamanho));
}

QVariant PaginaBruta::valor(int linha, int coluna) const
{
    const Celula& c = em(linha, coluna);
    switch (c.tipo) {
    case Tipo::Nulo:
        return {};
    case Tipo::Inteiro:
        return QVariant(c.i);
    case Tipo::Real:
        return QVariant(c.d);
    case Tipo::Texto:
        return QVariant(texto(c));
    case Tipo::Bytes:
        // Empty bytes come back null, as SQLite gives them.
        return QVariant(c.a.tamanho ? QByteArray(arena_.data() + c.a.inicio, qsizetype(c.a.tamanho)) : QByteArray());
    case Tipo::Outro:
        return outros_[qsizetype(c.i)];
    }
    return {};
}

QVector<QVariant> PaginaBruta::linha(int linha) const
{
    QVector<QVariant> r;
    r.reserve(colunas_);
    for (int i = 0; i < colunas_; ++i)
        r.append(valor(linha, i));
    return r;
}

QVariant PaginaBruta::valorCampo(int linha, int coluna, TipoCampo tipo) const
{
    const Celula& c = em(linha, coluna);
    // The common pairs converted straight; the rest as doArmazenado does.
    switch (c.tipo) {
    case Tipo::Nulo:
        return {};
    case Tipo::Inteiro:
        switch (tipo) {
        case TipoCampo::InteiroCurto:
        case TipoCampo::Inteiro:
        case TipoCampo::AutoIncremento:
            return QVariant(int(c.i));
        case TipoCampo::Real:
        case TipoCampo::Moeda:
            return QVariant(double(c.i));
        case TipoCampo::Logico:
            return QVariant(c.i != 0);
        default:
            break;
        }
        break;
    case Tipo::Real:
        if (tipo == TipoCampo::Real || tipo == TipoCampo::Moeda)
            return QVariant(c.d);
        break;
    case Tipo::Texto:
        if (tipo == TipoCampo::Texto || tipo == TipoCampo::Memo)
            return QVariant(texto(c));
        break;
    default:
        break;
    }
    return doArmazenado(valor(linha, coluna), tipo);
}

// poe files texts and bytes as Outro, so a replaced row no longer uses the arena; what its old
// cells pointed to stays there until limpa.
void PaginaBruta::substitui(int linha, const QVector<QVariant>& valores)
{
    Q_ASSERT(valores.size() == colunas_);
    for (int i = 0; i < colunas_; ++i)
        poe(celulas_[size_t(linha * colunas_ + i)], valores[i]);
}

void PaginaBruta::inverte()
{
    // Cells point into the arena by offset, so rows move without touching it.
    for (int a = 0, b = linhas_ - 1; a < b; ++a, --b)
        std::swap_ranges(celulas_.begin() + ptrdiff_t(a) * colunas_, celulas_.begin() + ptrdiff_t(a + 1) * colunas_,
                         celulas_.begin() + ptrdiff_t(b) * colunas_);
}

void PaginaBruta::troca(PaginaBruta& outra) noexcept
{
    celulas_.swap(outra.celulas_);
    arena_.swap(outra.arena_);
    outros_.swap(outra.outros_);
    std::swap(colunas_, outra.colunas_);
    std::swap(linhas_, outra.linhas_);
}

}  // namespace zenta

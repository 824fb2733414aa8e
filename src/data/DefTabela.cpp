/*
 * Answers questions about a table's declaration: its fields and indexes, the family a field kind
 * belongs to, and the names that kinds and tables go by. Names are matched without regard to case.
 * The look-ups return pointers into the declaration's own lists, so these last only while the
 * lists stay unchanged.
 */
#include "data/DefTabela.h"

#include <QFileInfo>

namespace zenta {

const DefCampo* DefTabela::campo(const QString& nome) const
{
    for (const auto& c : campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const DefIndice* DefTabela::indice(const QString& nome) const
{
    for (const auto& i : indices)
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

DefIndice DefTabela::indicePrimario() const
{
    // Built on each call from chave, with no name; a table without key gives an index with no
    // fields, still marked unique.
    DefIndice i;
    i.campos = chave;
    i.unico = true;
    return i;
}

bool tipoTexto(TipoCampo t)
{
    return t == TipoCampo::Texto || t == TipoCampo::Memo;
}

bool tipoInteiro(TipoCampo t)
{
    // Logical fields count as integers, so tipoNumerico accepts them too.
    return t == TipoCampo::Inteiro || t == TipoCampo::InteiroCurto || t == TipoCampo::AutoIncremento
        || t == TipoCampo::Logico;
}

bool tipoNumerico(TipoCampo t)
{
    return tipoInteiro(t) || t == TipoCampo::Real || t == TipoCampo::Moeda;
}

namespace {
struct NomeTipo {
    TipoCampo tipo;
    const char* nome;
};
// Read in both directions, so a new kind needs its row here: without one, nomeTipo would call it
// texto.
constexpr NomeTipo kNomes[] = {
    {TipoCampo::Texto, "texto"},      {TipoCampo::InteiroCurto, "inteirocurto"},
    {TipoCampo::Inteiro, "inteiro"},  {TipoCampo::AutoIncremento, "autoincremento"},
    {TipoCampo::Real, "real"},        {TipoCampo::Moeda, "moeda"},
    {TipoCampo::Data, "data"},        {TipoCampo::Hora, "hora"},
    {TipoCampo::DataHora, "datahora"}, {TipoCampo::Logico, "logico"},
    {TipoCampo::Memo, "memo"},        {TipoCampo::Binario, "binario"},
};
}  // namespace

QString nomeTipo(TipoCampo t)
{
    for (const auto& n : kNomes)
        if (n.tipo == t)
            return QString::fromLatin1(n.nome);
    return QStringLiteral("texto");
}

TipoCampo tipoPorNome(const QString& nome)
{
    for (const auto& n : kNomes)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            return n.tipo;
    return TipoCampo::Texto;
}

QString nomeFisico(const QString& nomeTabela)
{
    // Backslashes become slashes first so that fileName() drops the folder on any platform:
    // dados\Filial.DB ends as filial.
    QString n = QFileInfo(QString(nomeTabela).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n.toLower();
}

}  // namespace zenta

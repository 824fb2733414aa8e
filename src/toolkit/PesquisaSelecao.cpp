/*
 * Builds and runs the look-up's query and holds the selection made from its rows. The constructor
 * fixes the connection, the select and the columns; pesquisa then joins select_, the condition and
 * ordem_ and opens lista_, whose current row the adding methods read. ordenaPor only changes
 * ordem_, so a new pesquisa must follow before the rows change order. Selected items stay unique
 * by their code cut to larguraCodigo, and adding stops at args_.maximo.
 */
#include "toolkit/PesquisaSelecao.h"

#include "data/Sessao.h"
#include "data/SqlLocal.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace zenta {

namespace {

const QString kCodigo = QStringLiteral("Codigo");
const QString kDescricao = QStringLiteral("Descricao");
const QString kParametro = QStringLiteral("ValorPesquisa");

bool ehAlias(const QString& banco)
{
    return banco.compare(QLatin1String("Norvex"), Qt::CaseInsensitive) == 0;
}

// "Estproma.Cod_Reduz" is the column Cod_Reduz of the table's layout.
QString semPrefixo(const QString& coluna)
{
    // The last dot counts, so a name with several prefixes keeps just its final part; a name
    // without a dot comes back unchanged.
    const int ponto = int(coluna.lastIndexOf(QLatin1Char('.')));
    return ponto < 0 ? coluna : coluna.mid(ponto + 1);
}

ColunaGrade coluna(const QString& campo, int largura, const QString& titulo = {})
{
    ColunaGrade c;
    c.campo = campo;
    c.titulo = titulo;
    c.largura = largura;
    return c;
}

// Walking the result behind the grid's back: the grid is told nothing until the walk ends.
class SemControles {
public:
    // The destructor turns the controls on again on every way out of the scope, exceptions
    // included.
    explicit SemControles(ConjuntoDados& d) : d_(d) { d_.desabilitaControles(); }
    ~SemControles() { d_.habilitaControles(); }
    SemControles(const SemControles&) = delete;
    SemControles& operator=(const SemControles&) = delete;

private:
    ConjuntoDados& d_;
};

QString textoDoValor(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

PesquisaSelecao::PesquisaSelecao(Argumentos argumentos) : args_(std::move(argumentos))
{
    lista_.setObjectName(QStringLiteral("QLista"));
    if (args_.campoResultado.isEmpty())
        args_.campoResultado = kCodigo;
    // A maximum of zero or less becomes 1, so at least one row can be selected.
    if (args_.maximo < 1)
        args_.maximo = 1;
    // The company list of the installation is not a company directory: it has its own store.
    if (!ehAlias(args_.banco) && !args_.banco.isEmpty()
        && QDir::cleanPath(args_.banco) == QDir::cleanPath(Sessao::global().diretorioInstalacao()))
        lista_.defineConexao(Sessao::global().conexaoInstalacao());
    else
        lista_.defineBanco(args_.banco.isEmpty() ? QStringLiteral("Norvex") : args_.banco);
    select_ = args_.select;
    ordem_ = args_.ordem;
    aplicaSelectSubstituto();
}

PesquisaSelecao::~PesquisaSelecao() = default;

// Runs once, from the constructor, after select_ has taken the caller's text. It looks for table
// names anywhere in that text, ignoring case, and the first match sets the widths, the extra
// columns and, for some tables, a replacement select. With no match the caller's select stays,
// with two columns.
void PesquisaSelecao::aplicaSelectSubstituto()
{
    ColunaGrade codigo = coluna(kCodigo, 80);
    ColunaGrade descricao = coluna(kDescricao, 300);
    ColunasGrade extras;
    const QString maiusculo = args_.select.toUpper();
    // Must be tested before ESTPROMA, which is contained in this name and would otherwise match
    // first.
    if (maiusculo.contains(QLatin1String("ESTPROMANCM"))) {
        codigo.largura = 100;
        descricao.largura = 390;
    } else if (maiusculo.contains(QLatin1String("ESTPROMA"))) {
        select_ = QStringLiteral("SELECT Cod_Reduz as Codigo, Nome1 as Descricao,Unid_Pad, Marca, Referencia, Filial, "
                                 "Situacao, RefFornec  FROM \"ESTPROMA.DB\" Estproma ");
        extras = {coluna(QStringLiteral("Unid_Pad"), 30),
                  coluna(QStringLiteral("Marca"), 100),
                  coluna(QStringLiteral("Referencia"), 100),
                  coluna(QStringLiteral("RefFornec"), 100)};
    } else if (maiusculo.contains(QLatin1String("CLIFOR"))) {
        select_ = QStringLiteral(" SELECT Cod_Clifor as Codigo, Nome as Descricao, FANTASIA, CIDADE, BAIRRO, ENDERECO, "
                                 "COMPLEMENTO, CGC, TELEFONE1, E_Mail, Observacao, Observa2  FROM \"Clifor.DB\" Clifor");
        extras = {coluna(QStringLiteral("FANTASIA"), 100),    coluna(QStringLiteral("CIDADE"), 125),
                  coluna(QStringLiteral("BAIRRO"), 125),      coluna(QStringLiteral("ENDERECO"), 175),
                  coluna(QStringLiteral("COMPLEMENTO"), 120), coluna(QStringLiteral("CGC"), 100),
                  coluna(QStringLiteral("TELEFONE1"), 100),   coluna(QStringLiteral("E_Mail"), 100),
                  coluna(QStringLiteral("Observacao"), 100),  coluna(QStringLiteral("Observa2"), 100)};
    } else if (maiusculo.contains(QLatin1String("CARIMBO"))) {
        descricao.largura = 100;
        extras = {coluna(QStringLiteral("CAR_DESC1"), 100, QStringLiteral("Linha 1")),
                  coluna(QStringLiteral("CAR_DESC2"), 125, QStringLiteral("Linha 2")),
                  coluna(QStringLiteral("CAR_DESC3"), 125, QStringLiteral("Linha 3"))};
    }
    colunas_ = ColunasGrade{codigo, descricao} + extras;
    // The field names are kept apart from the grid columns because camposPesquisa offers them and
    // colunaReal accepts a search column only if it is among them.
    for (const auto& c : extras)
        extras_ << c.campo;
}

QStringList PesquisaSelecao::camposPesquisa() const
{
    return QStringList{kCodigo, kDescricao} + extras_;
}

// Maps a result column to the one used in the condition: Codigo and Descricao are aliases of the
// select, so the table's own columns stand in for them. An extra column keeps its name, and an
// unknown one gives an empty text, which makes pesquisa add no search condition.
QString PesquisaSelecao::colunaReal(const QString& campoPesquisa) const
{
    if (campoPesquisa == kCodigo)
        return args_.campoCodigo;
    if (campoPesquisa == kDescricao)
        return args_.campoDescricao;
    return extras_.contains(campoPesquisa) ? campoPesquisa : QString();
}

// Decides between an equality search and a text search. The first table of select_ whose layout
// has the column gives the answer; failing that, the field of the last result does, and with
// neither the column is treated as text.
bool PesquisaSelecao::colunaInteira(const QString& campoPesquisa, const QString& coluna)
{
    // The declared kind of the table's column decides; it holds even when the last search found
    // nothing to tell the result column's kind from.
    Conexao& con = lista_.conexao();
    for (const QString& tabela : traduzSqlLocal(select_, con).tabelas)
        if (const auto layout = con.layout(tabela))
            if (const DefCampo* f = layout->campo(semPrefixo(coluna)))
                return tipoInteiro(f->tipo);
    if (const Campo* f = lista_.procuraCampo(campoPesquisa))
        return tipoInteiro(f->tipo());
    return false;
}

// Typed text reaches the query only as a bound parameter; the column names come from the arguments
// or from the fixed extra columns. An integer column is compared for equality, so 12 does not find
// 123, while a text column is matched by pattern.
void PesquisaSelecao::pesquisa(const QString& campoPesquisa, const QString& valor, Logico logico)
{
    const QString coluna = colunaReal(campoPesquisa);
    QString busca;
    QVariant ligado;
    if (!coluna.isEmpty() && !valor.isEmpty()) {
        if (colunaInteira(campoPesquisa, coluna)) {
            bool ok = false;
            const qint64 numero = valor.trimmed().toLongLong(&ok);
            busca = coluna + QLatin1String(" = :") + kParametro;
            ligado = ok ? QVariant(numero) : QVariant();  // not a number: no row is equal to it
        } else {
            // Both sides are put in upper case, so the match ignores case. Typing ab gives the
            // pattern AB% for Iniciando and %AB% for Contendo; escapaLike runs before the
            // wildcards are added, so these keep their meaning.
            busca = QStringLiteral("Upper(%1) like :%2 ESCAPE '\\'").arg(coluna, kParametro);
            const QString padrao = escapaLike(valor.toUpper()) + QLatin1Char('%');
            ligado = logico == Logico::Contendo ? QLatin1Char('%') + padrao : padrao;
        }
    }
    // The caller's condition already begins with Where, so the search is joined to it with and; a
    // blank condition gets a Where of its own.
    QString condicao = args_.condicao;
    if (!busca.isEmpty())
        condicao = condicao.trimmed().isEmpty() ? QLatin1String(" Where ") + busca
                                                : condicao + QLatin1String(" and ") + busca;
    // The query is closed before its text and parameter are replaced, then opened again with both
    // in place.
    lista_.fecha();
    lista_.defineSql(select_ + QLatin1Char('\n') + condicao + QLatin1Char('\n') + ordem_);
    lista_.defineParametro(kParametro, ligado);
    lista_.abre();
}

// The real column is used in the Order by, while ordenada_ keeps the result's name so that the
// window can find the heading to highlight.
bool PesquisaSelecao::ordenaPor(const QString& titulo)
{
    if (titulo.compare(kCodigo, Qt::CaseInsensitive) == 0) {
        ordem_ = QLatin1String("Order by ") + args_.campoCodigo;
        ordenada_ = kCodigo;
        return true;
    }
    if (titulo.compare(kDescricao, Qt::CaseInsensitive) == 0) {
        ordem_ = QLatin1String("Order by ") + args_.campoDescricao;
        ordenada_ = kDescricao;
        return true;
    }
    return false;
}

QString PesquisaSelecao::codigoAtual()
{
    return textoDoValor(lista_.campo(args_.campoResultado).valor());
}

// Copies the current row, cutting the code to 10 characters and the description to 40. A result
// without a Descricao column leaves the description empty.
PesquisaSelecao::Item PesquisaSelecao::itemAtual()
{
    Item i;
    i.codigo = codigoAtual().left(larguraCodigo);
    if (const Campo* d = lista_.procuraCampo(kDescricao))
        i.descricao = textoDoValor(d->valor()).left(larguraDescricao);
    return i;
}

bool PesquisaSelecao::selecionado(const QString& codigo) const
{
    // Stored codes are already cut, so the one looked for is cut the same way: 123456789012 is
    // compared as 1234567890.
    const QString c = codigo.left(larguraCodigo);
    for (const auto& i : selecao_)
        if (i.codigo == c)
            return true;
    return false;
}

// The maximum is tested first, so a full selection answers Maximo even when the current row is
// already in it.
PesquisaSelecao::Adicao PesquisaSelecao::adiciona()
{
    if (selecao_.size() >= args_.maximo)
        return Adicao::Maximo;
    if (!lista_.ativo() || lista_.vazio())
        return Adicao::SemLinha;
    const Item i = itemAtual();
    if (selecionado(i.codigo))
        return Adicao::JaSelecionada;
    selecao_ << i;
    // Moving on lets repeated calls take one row after another. A row that was already selected
    // does not move the cursor.
    lista_.proximo();
    return Adicao::Adicionada;
}

void PesquisaSelecao::remove(int indice)
{
    if (indice >= 0 && indice < selecao_.size())
        selecao_.removeAt(indice);
}

void PesquisaSelecao::limpa()
{
    selecao_.clear();
    if (lista_.ativo())
        lista_.primeiro();
}

// Marks are compared with the whole code of the row, before it is cut for the selection.
// Adicionada is also the answer when the walk found nothing new to add.
PesquisaSelecao::Adicao PesquisaSelecao::insereTodos(const QStringList& marcados)
{
    if (!lista_.ativo() || lista_.vazio())
        return Adicao::SemLinha;
    const QSet<QString> marcas(marcados.begin(), marcados.end());
    const int posicao = lista_.numeroRegistro();
    Adicao r = Adicao::Adicionada;
    SemControles semControles(lista_);
    for (lista_.primeiro(); !lista_.fim(); lista_.proximo()) {
        if (!marcas.isEmpty() && !marcas.contains(codigoAtual()))
            continue;
        const Item i = itemAtual();
        if (selecionado(i.codigo))
            continue;
        // Tested after the duplicates are skipped: with a maximum of 3 and three rows selected,
        // walking over those same rows does not report Maximo.
        if (selecao_.size() >= args_.maximo) {
            r = Adicao::Maximo;
            break;
        }
        selecao_ << i;
    }
    // The walk leaves the cursor elsewhere, so the old row is restored while the controls are
    // still off.
    lista_.vaiParaRegistro(posicao);
    return r;
}

void PesquisaSelecao::preseleciona(const QString& textoAlvo)
{
    if (!lista_.ativo() || lista_.vazio())
        return;
    QString texto = textoAlvo;
    if (!args_.aspas.isEmpty())
        texto.remove(QLatin1Char('\''));
    QStringList codigos;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString codigo = parte.trimmed(); !codigo.isEmpty())
            codigos << codigo;
    // An empty box is the usual case: no reason to walk the whole result.
    if (codigos.isEmpty())
        return;
    const Campo* resultado = lista_.procuraCampo(args_.campoResultado);
    const bool inteiro = resultado && tipoInteiro(resultado->tipo());

    // Indexed by the whole code, so the result is walked once however many codes the box holds. If
    // a code occurs twice, its first row is kept.
    QHash<QString, Item> doResultado;
    {
        const int posicao = lista_.numeroRegistro();
        SemControles semControles(lista_);
        for (lista_.primeiro(); !lista_.fim(); lista_.proximo()) {
            const QString codigo = codigoAtual();
            if (!doResultado.contains(codigo))
                doResultado.insert(codigo, itemAtual());
        }
        lista_.vaiParaRegistro(posicao);
    }

    for (QString codigo : codigos) {
        // Rewrites a number the way the result shows it, so 007 in the box finds the row whose
        // code is 7. Text that is not a number is looked up as it stands.
        if (inteiro) {
            bool ok = false;
            const qint64 n = codigo.toLongLong(&ok);
            if (ok)
                codigo = QString::number(n);
        }
        const auto it = doResultado.constFind(codigo);
        if (it == doResultado.constEnd() || selecionado(it->codigo))
            continue;
        if (selecao_.size() >= args_.maximo)
            break;
        selecao_ << *it;
    }
}

// With a single quote as aspas, codes 10 and 25 give '10','25'; without one they give 10,25. An
// empty selection gives an empty text.
QString PesquisaSelecao::resultado() const
{
    QStringList codigos;
    for (const auto& i : selecao_)
        codigos << args_.aspas + i.codigo + args_.aspas;
    return codigos.join(QLatin1Char(','));
}

}  // namespace zenta

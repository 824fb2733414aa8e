// The connection's catalogue of declared layouts and the creation and upgrade of tables, apart
// from statements and units of work.
#include "data/Conexao.h"

#include "data/Erros.h"
#include "data/Layouts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zenta {

namespace {

// The unique index that keeps keys with blank text parts unique: blanks are stored as nulls,
// which the primary key and unique indexes count as all different.
const QString kIndiceBrancos = QStringLiteral("zenta_chave_brancos");

// Compares everything but the name, since layout() and ajustaTabela() have already paired the two
// indexes by name. Field order counts, because it decides the walking order: (CIDADE, NOME) and
// (NOME, CIDADE) differ, while Nome and NOME are the same field.
bool mesmoIndice(const DefIndice& a, const DefIndice& b)
{
    if (a.unico != b.unico || a.semCaixa != b.semCaixa || a.campos.size() != b.campos.size())
        return false;
    for (int i = 0; i < a.campos.size(); ++i)
        if (a.campos.at(i).compare(b.campos.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Table clientes with index PorNome gives clientes__pornome. Creating and dropping an index both
// build the name here; a change in the rule would leave ajustaTabela() dropping a name that the
// existing databases don't have.
QString nomeIndiceFisico(const QString& fisico, const QString& indice)
{
    // Index names are per schema on some databases: prefixed with the table.
    return fisico + QLatin1String("__") + indice.toLower();
}


// The keys written here are the stored format that deJson() reads back, so the two change
// together. Types go out by name rather than by enum value, which keeps stored layouts readable
// when the enum is reordered.
QJsonObject paraJson(const DefTabela& def)
{
    QJsonArray campos;
    for (const auto& c : def.campos)
        campos.append(QJsonObject{{"n", c.nome}, {"t", nomeTipo(c.tipo)}, {"w", c.tamanho}});
    QJsonArray indices;
    for (const auto& i : def.indices)
        indices.append(QJsonObject{{"n", i.nome},
                                   {"c", QJsonArray::fromStringList(i.campos)},
                                   {"u", i.unico},
                                   {"i", i.semCaixa}});
    return QJsonObject{{"nome", def.nome},
                       {"campos", campos},
                       {"chave", QJsonArray::fromStringList(def.chave)},
                       {"indices", indices},
                       {"brancos", def.chaveSemBrancos}};
}

QStringList listaTextos(const QJsonValue& v)
{
    QStringList r;
    for (const auto& x : v.toArray())
        r << x.toString();
    return r;
}

// A key missing from the stored text reads as empty, zero or false instead of failing. So a layout
// stored without "brancos" counts as having no blank-key index, and layout() will try to make it
// for a declared table with text in its key.
DefTabela deJson(const QJsonObject& o)
{
    DefTabela def;
    def.nome = o.value("nome").toString();
    for (const auto& v : o.value("campos").toArray()) {
        const auto c = v.toObject();
        def.campos.append({c.value("n").toString(), tipoPorNome(c.value("t").toString()), c.value("w").toInt()});
    }
    def.chave = listaTextos(o.value("chave"));
    def.chaveSemBrancos = o.value("brancos").toBool();
    for (const auto& v : o.value("indices").toArray()) {
        const auto i = v.toObject();
        def.indices.append({i.value("n").toString(), listaTextos(i.value("c")), i.value("u").toBool(),
                            i.value("i").toBool()});
    }
    return def;
}

}  // namespace

// Replaces the table's row by deleting and inserting, which works the same on every database.
// criaTabela() and ajustaTabela() call it inside their transaction, so a failed insert does not
// lose the old row. The session's cached layout is replaced last, after both statements have
// succeeded.
void Conexao::gravaCatalogo(const DefTabela& def)
{
    const QString fisico = nomeFisico(def.nome);
    const QString json = QString::fromUtf8(QJsonDocument(paraJson(def)).toJson(QJsonDocument::Compact));
    executa(QStringLiteral("DELETE FROM %1zenta_tabelas WHERE nome = ?").arg(esquemaPrefixo()), {fisico});
    executa(QStringLiteral("INSERT INTO %1zenta_tabelas (nome, layout) VALUES (?, ?)").arg(esquemaPrefixo()),
            {fisico, json});
    layouts_.insert(fisico, def);
}

// Answers from the session's cache, then from the catalogue row. A table without a row is not
// remembered as missing, so the next call asks the database again and finds a layout stored in the
// meantime.
std::optional<DefTabela> Conexao::layoutGravado(const QString& fisico)
{
    auto it = layouts_.constFind(fisico);
    if (it != layouts_.constEnd())
        return *it;
    const QVariant json = valorUnico(
        QStringLiteral("SELECT layout FROM %1zenta_tabelas WHERE nome = ?").arg(esquemaPrefixo()), {fisico});
    if (json.isNull())
        return std::nullopt;
    DefTabela def = deJson(QJsonDocument::fromJson(json.toString().toUtf8()).object());
    layouts_.insert(fisico, def);
    return def;
}

// Takes the layout from the catalogue or, failing that, from the table's real columns; an empty
// result means there is no such table.
std::optional<DefTabela> Conexao::layout(const QString& nomeTabela)
{
    const QString fisico = nomeFisico(nomeTabela);
    // A declared table is made to match its declaration the first time this session uses it.
    if (!conferidas_.contains(fisico)) {
        // Marked before the comparison, so the check is not repeated on later calls. apagaTabela()
        // takes the mark away, which makes a dropped table be checked again.
        conferidas_.insert(fisico);
        if (const DefTabela* declarada = tabelaDeclarada(fisico)) {
            const auto gravado = layoutGravado(fisico);
            // With nothing stored, falta starts true and the || in the tests below stops before
            // gravado is dereferenced. Keep falta first in each of them.
            bool falta = !gravado;
            for (const auto& c : declarada->campos)
                falta = falta || !gravado->campo(c.nome);
            for (const auto& i : declarada->indices)
                falta = falta || !gravado->indice(i.nome) || !mesmoIndice(*gravado->indice(i.nome), i);
            // The SQL is built only to learn whether the key has a text part; nothing runs here.
            // When doubled rows kept the index from being made, the stored flag stays false and
            // each new session tries once more.
            falta = falta || (!sqlChaveSemBrancos(fisico, *declarada).isEmpty() && !gravado->chaveSemBrancos);
            if (falta)
                ajustaTabela(*declarada);
        }
    }
    // Read again because ajustaTabela() may just have replaced the cached layout.
    if (auto gravado = layoutGravado(fisico))
        return gravado;
    if (!tabelaExiste(fisico))
        return std::nullopt;
    // A table made outside the store: its columns are all we know.
    DefTabela def;
    // This layout has no key and no indexes, and it is neither cached nor stored, so the columns
    // are read afresh on each call.
    def.nome = fisico;
    def.campos = colunasExistentes(fisico);
    return def;
}

// Lists the catalogue only: a table made outside the store is missing here even though layout()
// can describe it.
QStringList Conexao::tabelas()
{
    QStringList r;
    auto cmd = prepara(QStringLiteral("SELECT nome FROM %1zenta_tabelas ORDER BY nome").arg(esquemaPrefixo()));
    while (cmd->proximo())
        r << cmd->valor(0).toString();
    return r;
}

// COALESCE turns a null text part into an empty text, so two blank keys collide in the index. A
// key of integer FILIAL and text CODIGO is indexed on FILIAL, COALESCE(CODIGO, ''). Returns an
// empty string when no key field is text, which callers take as no index needed.
QString Conexao::sqlChaveSemBrancos(const QString& fisico, const DefTabela& def) const
{
    QStringList cols;
    bool texto = false;
    for (const auto& nome : def.chave) {
        const DefCampo* c = def.campo(nome);
        if (c && tipoTexto(c->tipo)) {
            texto = true;
            cols << QStringLiteral("COALESCE(%1, '')").arg(ident(nome));
        } else {
            cols << ident(nome);
        }
    }
    if (!texto)
        return {};
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(ident(nomeIndiceFisico(fisico, kIndiceBrancos)), esquemaPrefixo() + ident(fisico), cols.join(QLatin1String(", ")));
}

// Builds each column with expressaoOrdem() and direcaoOrdem(), the hooks through which a database
// sets its own ordering. A case-blind index lowers only its text fields; numbers are indexed as
// they are.
QString Conexao::sqlCriaIndice(const QString& fisico, const DefTabela& def, const DefIndice& indice) const
{
    QStringList cols;
    for (const auto& nome : indice.campos) {
        const DefCampo* c = def.campo(nome);
        const bool semCaixa = indice.semCaixa && c && tipoTexto(c->tipo);
        cols << expressaoOrdem(ident(nome), semCaixa) + direcaoOrdem(false);
    }
    // Cursors break ties on the key: with it in the index a walk is one index scan, no sort.
    if (!indice.unico) {
        // A plain index on NOME with key CODIGO becomes (NOME, CODIGO). A unique one must not be
        // extended, or two rows with the same NOME would pass. Without a key the row column breaks
        // ties, except for rowid, which SQLite does not accept as an index column.
        QStringList desempate = def.chave;
        if (desempate.isEmpty() && colunaLinha() != QLatin1String("rowid"))
            desempate << colunaLinha();
        for (const auto& nome : desempate)
            if (!indice.campos.contains(nome, Qt::CaseInsensitive))
                cols << ident(nome) + direcaoOrdem(false);
    }
    const QString nomeIndice = nomeIndiceFisico(fisico, indice.nome);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(indice.unico ? QStringLiteral("UNIQUE ") : QString(), ident(nomeIndice),
             esquemaPrefixo() + ident(fisico), cols.join(QLatin1String(", ")));
}

QString Conexao::clausulaChave(const QStringList& colunas) const
{
    return QStringLiteral("PRIMARY KEY (%1)").arg(colunas.join(QLatin1String(", ")));
}

// The column list is complete before the transaction opens, so a declaration without fields, or
// with a key field it does not declare, throws before the database is touched. Table, indexes and
// catalogue row then stand or fall together.
void Conexao::criaTabela(const DefTabela& def)
{
    const QString fisico = nomeFisico(def.nome);
    if (def.campos.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem campos.").arg(def.nome));
    QStringList cols;
    for (const auto& c : def.campos)
        cols << ident(c.nome) + QLatin1Char(' ') + tipoSql(c);
    if (!def.chave.isEmpty()) {
        QStringList k;
        for (const auto& c : def.chave) {
            if (!def.campo(c))
                throw ErroBanco(QStringLiteral("Campo de chave %1 não declarado em %2.").arg(c, def.nome));
            k << ident(c);
        }
        const QString clausula = clausulaChave(k);
        if (!clausula.isEmpty())
            cols << clausula;
    } else if (!colunaLinha().isEmpty() && colunaLinha() != QLatin1String("rowid")) {
        // A table without a key gets a numbered row column to identify its rows, unless the
        // database already supplies rowid.
        cols << colunaLinha() + QLatin1String(" BIGSERIAL");
    }
    Transacao t(*this);
    executa(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabelaSql(fisico), cols.join(QLatin1String(", "))));
    // clausulaChave() is called with no columns just to ask whether this database puts the key in
    // the table. An empty answer means the key still needs a unique index of its own.
    if (!def.chave.isEmpty() && clausulaChave({}).isEmpty())
        executa(sqlCriaIndice(fisico, def, DefIndice{QStringLiteral("zenta_chave"), def.chave, true, false}));
    else if (def.chave.isEmpty() && !colunaLinha().isEmpty() && colunaLinha() != QLatin1String("rowid"))
        executa(sqlCriaIndice(fisico, def, DefIndice{colunaLinha(), {colunaLinha()}, true, false}));
    for (const auto& i : def.indices)
        executa(sqlCriaIndice(fisico, def, i));
    // The flag is set on a copy, and only once the index exists, so the catalogue records what was
    // really made.
    DefTabela catalogo = def;
    if (const QString brancos = sqlChaveSemBrancos(fisico, def); !brancos.isEmpty()) {
        executa(brancos);
        catalogo.chaveSemBrancos = true;
    }
    gravaCatalogo(catalogo);
    t.confirma();
}

// Brings an existing table up to its declaration by adding columns and making or remaking indexes.
// It drops no column and changes no column's type, so existing data stays as it is.
void Conexao::ajustaTabela(const DefTabela& def)
{
    const QString fisico = nomeFisico(def.nome);
    if (!tabelaExiste(fisico)) {
        criaTabela(def);
        return;
    }
    const std::optional<DefTabela> anterior = layoutGravado(fisico);
    DefTabela novo = def;
    novo.nome = fisico;
    // Columns are compared with the real table, not with the catalogue, and in lower case: a
    // column that is there but not recorded would make ADD COLUMN fail.
    QSet<QString> existentes;
    for (const auto& c : colunasExistentes(fisico))
        existentes.insert(c.nome.toLower());
    Transacao t(*this);
    for (const auto& c : def.campos)
        if (!existentes.contains(c.nome.toLower()))
            executa(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabelaSql(fisico), ident(c.nome), tipoSql(c)));
    if (anterior) {
        // Columns a window added at run time stay known; indexes declared later are created.
        for (const auto& c : anterior->campos)
            if (!novo.campo(c.nome))
                novo.campos.append(c);
        for (const auto& i : def.indices) {
            const DefIndice* gravado = anterior->indice(i.nome);
            if (gravado && mesmoIndice(*gravado, i))
                continue;
            // An index whose declaration changed is made again: walks follow the declared order.
            if (gravado)
                executa(QStringLiteral("DROP INDEX IF EXISTS %1").arg(esquemaPrefixo() + ident(nomeIndiceFisico(fisico, i.nome))));
            executa(sqlCriaIndice(fisico, novo, i));
        }
        // Whether the index exists is known from the stored layout, not from the declaration, so
        // the stored flag takes over before the test below.
        novo.chaveSemBrancos = anterior->chaveSemBrancos;
    }
    if (const QString brancos = sqlChaveSemBrancos(fisico, novo); !brancos.isEmpty() && !novo.chaveSemBrancos) {
        // Rows doubled before the index existed keep it from being made; the table stays usable.
        PontoSalvamento ponto(*this);
        // The savepoint confines a failure to this index. On PostgreSQL a failed statement
        // otherwise blocks the rest of the transaction, and the added columns and the catalogue
        // row would be lost with it.
        try {
            executa(brancos);
            ponto.confirma();
            novo.chaveSemBrancos = true;
        } catch (const ErroBanco&) {
        }
    }
    gravaCatalogo(novo);
    t.confirma();
}

void Conexao::apagaTabela(const QString& nomeTabela)
{
    const QString fisico = nomeFisico(nomeTabela);
    Transacao t(*this);
    executa(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabelaSql(fisico)));
    executa(QStringLiteral("DELETE FROM %1zenta_tabelas WHERE nome = ?").arg(esquemaPrefixo()), {fisico});
    t.confirma();
    // Forgotten only after the commit, so a failed drop leaves the session's view intact. The next
    // layout() of a declared table then creates it again, empty.
    layouts_.remove(fisico);
    conferidas_.remove(fisico);
}

void Conexao::esvaziaTabela(const QString& nomeTabela)
{
    executa(QStringLiteral("DELETE FROM %1").arg(tabelaSql(nomeTabela)));
}

}  // namespace zenta

/*
 * Turns SQL of the local dialect, and the program's own templates, into text the open connection
 * can prepare. A scanner walks the statement once, copying literals, mapping quoted names through
 * the connection and replacing each named parameter with "?", while it records the names in order.
 * preparaSqlLocal relies on that order to bind the values by position. Apart from this path, one
 * function reads a single-column ALTER TABLE into a field definition, and others fill in bracketed
 * names or escape LIKE text.
 */
#include "data/SqlLocal.h"

#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/Layouts.h"

#include <QHash>
#include <QRegularExpression>

namespace zenta {

namespace {

bool charNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index of the ')' closing the '(' at abre, skipping quoted text; -1 when unbalanced.
int fechaParenteses(const QString& s, int abre)
{
    int nivel = 0;
    for (int i = abre; i < s.size(); ++i) {
        const QChar c = s[i];
        // A doubled quote needs no case of its own: 'it''s' is skipped as two adjacent texts and
        // ends at the same place.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = int(s.indexOf(c, i + 1));
            if (fim < 0)
                return -1;
            i = fim;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            if (--nivel == 0)
                return i;
        }
    }
    return -1;
}

// Splits "x FROM a FOR b" at the top-level keywords.
QStringList partesSubstring(const QString& dentro)
{
    QStringList r;
    int nivel = 0, inicio = 0;
    for (int i = 0; i < dentro.size(); ++i) {
        const QChar c = dentro[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = int(dentro.indexOf(c, i + 1));
            // An unclosed quote ends the scan, and everything from inicio on becomes the last
            // piece.
            i = fim < 0 ? int(dentro.size()) : fim;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (nivel == 0 && (i == 0 || !charNome(dentro[i - 1]))) {
            for (const char* kw : {"FROM", "FOR"}) {
                const QString k = QString::fromLatin1(kw);
                // Both neighbours must be outside a name, so a field called FROMA or X_FOR does
                // not split the text. "Nome FROM 2 FOR 3" gives "Nome", "2" and "3".
                if (dentro.mid(i, k.size()).compare(k, Qt::CaseInsensitive) == 0
                    && (i + k.size() >= dentro.size() || !charNome(dentro[i + k.size()]))) {
                    r << dentro.mid(inicio, i - inicio).trimmed();
                    inicio = i + int(k.size());
                    i = inicio - 1;
                    break;
                }
            }
        }
    }
    r << dentro.mid(inicio).trimmed();
    return r;
}

// Text goes to sql while tables and parameters go to out. The recursive calls for the pieces of a
// substring thus build separate texts but still add their parameters to the one list, in the order
// of the "?" marks.
void traduz(const QString& s, const Conexao& con, SqlTraduzido& out, QString& sql)
{
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < n) {
                if (s[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Literals are copied whole, so a colon or the word true inside one stays as it is.
            // Without a closing quote the rest of the statement is copied.
            sql += s.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('"')) {
            const int fim = int(s.indexOf(QLatin1Char('"'), i + 1));
            const QString nome = s.mid(i + 1, (fim < 0 ? n : fim) - i - 1);
            // Quotes serve both tables and fields: "Clientes.db" or a name with a path separator
            // is a table, "Nome" a field.
            const bool tabela = nome.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)
                             || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/'));
            if (tabela) {
                sql += con.tabelaSql(nome);
                out.tabelas << nomeFisico(nome);
            } else {
                sql += con.ident(nome);
            }
            i = fim < 0 ? n : fim + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && (s[i + 1].isLetter() || s[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            // A hyphen belongs to the name when a name character follows: ":Data-Ini" is one
            // parameter, and a subtraction needs a space before the hyphen.
            while (j < n && (charNome(s[j]) || (s[j] == QLatin1Char('-') && j + 1 < n && charNome(s[j + 1]))))
                ++j;
            // A parameter used twice is listed twice, one entry for each "?".
            out.parametros << s.mid(i + 1, j - i - 1).toUpper();
            sql += QLatin1Char('?');
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && charNome(s[j]))
                ++j;
            const QString palavra = s.mid(i, j - i);
            int k = j;
            while (k < n && s[k].isSpace())
                ++k;
            if (palavra.compare(QLatin1String("substring"), Qt::CaseInsensitive) == 0 && k < n
                && s[k] == QLatin1Char('(')) {
                const int fim = fechaParenteses(s, k);
                // With unbalanced parentheses the word is copied like any other. Otherwise
                // SUBSTRING(Nome FROM 2 FOR 3) becomes substr(Nome, 2, 3); the comma form arrives
                // as a single piece and keeps its own commas.
                if (fim > 0) {
                    const QStringList partes = partesSubstring(s.mid(k + 1, fim - k - 1));
                    QStringList traduzidas;
                    for (const auto& p : partes) {
                        QString t;
                        traduz(p, con, out, t);
                        traduzidas << t;
                    }
                    sql += QStringLiteral("substr(%1)").arg(traduzidas.join(QLatin1String(", ")));
                    i = fim + 1;
                    continue;
                }
            }
            if (palavra.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                sql += QLatin1Char('1');
            else if (palavra.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                sql += QLatin1Char('0');
            else
                sql += palavra;
            i = j;
        } else {
            sql += c;
            ++i;
        }
    }
}

}  // namespace

SqlTraduzido traduzSqlLocal(const QString& sqlLocal, const Conexao& conexao)
{
    SqlTraduzido out;
    traduz(sqlLocal, conexao, out, out.sql);
    return out;
}

// "ALTER TABLE Clientes ADD Nome CHAR(30)" gives Clientes, Nome, Texto and 30. The pattern spans
// the whole statement, so a second ADD clause makes it fail. tabela and campo count only when the
// result is true: an unknown type returns false after they were partly filled.
bool leAlterTableAdd(const QString& sqlLocal, QString& tabela, DefCampo& campo)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+("[^"]+"|[\w.]+)\s+ADD\s+(?:COLUMN\s+)?("[^"]+"|\w+)\s+(\w+)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sqlLocal);
    if (!m.hasMatch())
        return false;
    auto semAspas = [](QString s) {
        if (s.startsWith(QLatin1Char('"')))
            s = s.mid(1, s.size() - 2);
        return s;
    };
    tabela = semAspas(m.captured(1));
    campo.nome = semAspas(m.captured(2));
    const QString tipo = m.captured(3).toUpper();
    campo.tamanho = m.captured(4).toInt();
    static const QHash<QString, TipoCampo> tipos{
        {QStringLiteral("CHAR"), TipoCampo::Texto},         {QStringLiteral("VARCHAR"), TipoCampo::Texto},
        {QStringLiteral("SMALLINT"), TipoCampo::InteiroCurto}, {QStringLiteral("INTEGER"), TipoCampo::Inteiro},
        {QStringLiteral("INT"), TipoCampo::Inteiro},        {QStringLiteral("AUTOINC"), TipoCampo::AutoIncremento},
        {QStringLiteral("FLOAT"), TipoCampo::Real},         {QStringLiteral("NUMERIC"), TipoCampo::Real},
        {QStringLiteral("DECIMAL"), TipoCampo::Real},       {QStringLiteral("MONEY"), TipoCampo::Moeda},
        {QStringLiteral("DATE"), TipoCampo::Data},          {QStringLiteral("TIME"), TipoCampo::Hora},
        {QStringLiteral("TIMESTAMP"), TipoCampo::DataHora}, {QStringLiteral("BOOLEAN"), TipoCampo::Logico},
        {QStringLiteral("BLOB"), TipoCampo::Memo},          {QStringLiteral("MEMO"), TipoCampo::Memo},
        {QStringLiteral("BYTES"), TipoCampo::Binario},
    };
    if (!tipos.contains(tipo))
        return false;
    campo.tipo = tipos.value(tipo);
    // Only texts keep a size; the 10 of NUMERIC(10,2) is dropped here, and the 2 was never
    // captured.
    if (campo.tipo != TipoCampo::Texto)
        campo.tamanho = 0;
    return true;
}

QString sqlDoPrograma(const Conexao& conexao, const QString& texto)
{
    static const QRegularExpression nome(QStringLiteral("\\{(\\w+)\\}|\\[(\\w+)\\]"));
    QString r;
    qsizetype inicio = 0;
    for (auto it = nome.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(inicio, m.capturedStart() - inicio);
        // Each match fills exactly one group: {Clientes} is resolved as a table, [Nome] as a
        // field.
        r += m.hasCaptured(1) ? conexao.tabelaSql(m.captured(1)) : conexao.ident(m.captured(2));
        inicio = m.capturedEnd();
    }
    return r + texto.mid(inicio);
}

std::unique_ptr<Comando> preparaSqlLocal(Conexao& conexao, const QString& sqlLocal,
                                         const QHash<QString, QVariant>& parametros)
{
    // Keys are upper-cased to meet the names traduz recorded, so parameters match in any case.
    QHash<QString, QVariant> porNome;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        porNome.insert(it.key().toUpper(), it.value());
    const SqlTraduzido t = traduzSqlLocal(sqlLocal, conexao);
    QVariantList valores;
    for (const QString& p : t.parametros) {
        const auto v = porNome.constFind(p);
        // A missing value stops the call before anything is prepared; values the statement does
        // not name are ignored.
        if (v == porNome.cend())
            throw ErroBanco(QStringLiteral("Parâmetro %1 sem valor.").arg(p));
        valores << *v;
    }
    auto cmd = conexao.prepara(t.sql);
    cmd->ligaTodos(valores);
    return cmd;
}

QString escapaLike(QString texto)
{
    // The backslash goes first, or those added before "%" and "_" would be doubled in turn. "5%_a"
    // becomes "5\%\_a", which needs a LIKE whose escape character is the backslash; SQLite has
    // none unless ESCAPE names it.
    return texto.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
}

QString sqlComTabelas(Conexao& conexao, const QString& texto)
{
    static const QRegularExpression tabela(QStringLiteral("\\{(\\w+)\\}"));
    // Layouts of declared tables are requested before any name is resolved; other names go
    // straight to sqlDoPrograma.
    for (auto it = tabela.globalMatch(texto); it.hasNext();) {
        const QString nome = it.next().captured(1);
        if (tabelaDeclarada(nome))
            conexao.layout(nome);
    }
    return sqlDoPrograma(conexao, texto);
}

}  // namespace zenta

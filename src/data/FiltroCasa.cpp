/*
 * Turns a filter in the house syntax into an SQL condition and the values to bind to it.
 * traduzFiltro hands the text to a Leitor, which first cuts it into tokens with separa and then
 * walks them by recursive descent: ou calls e, e calls nao, and nao calls comparacao or goes back
 * to ou for a parenthesis. They share the position pos_ and append to one value list in reading
 * order, so placeholders and values line up. Input that does not fit the syntax raises ErroBanco.
 */
#include "data/FiltroCasa.h"
#include "data/SqlLocal.h"

#include "data/Conexao.h"
#include "data/Erros.h"

#include <QDate>

namespace zenta {

namespace {

struct Token {
    enum Tipo { Nome, Numero, Texto, Operador, AbreP, FechaP, Fim } tipo;
    QString texto;
};

// Cuts the filter into tokens and closes the list with Fim, so the reader can look at the current
// token at the end without a bounds check.
QList<Token> separa(const QString& f)
{
    QList<Token> r;
    int i = 0;
    const int n = int(f.size());
    while (i < n) {
        const QChar c = f[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString s;
            ++i;
            for (;;) {
                if (i >= n)
                    throw ErroBanco(QStringLiteral("Filtro inválido: texto sem fim em \"%1\"").arg(f));
                if (f[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'D''AGUA' is read as
                    // D'AGUA.
                    if (i + 1 < n && f[i + 1] == QLatin1Char('\'')) {
                        s += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += f[i++];
            }
            r.append(Token{Token::Texto, s});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // Quotes or brackets let a field name hold spaces or signs; the name is taken as it
            // stands up to the closing mark.
            const QChar fecha = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            const int fim = int(f.indexOf(fecha, i + 1));
            if (fim < 0)
                throw ErroBanco(QStringLiteral("Filtro inválido: \"%1\"").arg(f));
            r.append(Token{Token::Nome, f.mid(i + 1, fim - i - 1)});
            i = fim + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && f[i + 1].isDigit())) {
            // Starting at i + 1 takes in the leading minus or point already checked. A comma ends
            // the number, so a decimal comma is only possible inside quotes.
            int j = i + 1;
            while (j < n && (f[j].isDigit() || f[j] == QLatin1Char('.')))
                ++j;
            r.append(Token{Token::Numero, f.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (f[j].isLetterOrNumber() || f[j] == QLatin1Char('_') || f[j] == QLatin1Char('.')))
                ++j;
            r.append(Token{Token::Nome, f.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('(')) {
            r.append(Token{Token::AbreP, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            r.append(Token{Token::FechaP, QStringLiteral(")")});
            ++i;
        } else {
            // Two-character operators come first, or <= would be read as < followed by =.
            static const char* ops[] = {"<>", "<=", ">=", "!=", "=", "<", ">"};
            bool achou = false;
            for (const char* op : ops) {
                const QString o = QString::fromLatin1(op);
                if (f.mid(i, o.size()) == o) {
                    r.append(Token{Token::Operador, o == QLatin1String("!=") ? QStringLiteral("<>") : o});
                    i += int(o.size());
                    achou = true;
                    break;
                }
            }
            if (!achou)
                throw ErroBanco(QStringLiteral("Filtro inválido: caractere '%1' em \"%2\"").arg(c).arg(f));
        }
    }
    r.append(Token{Token::Fim, {}});
    return r;
}

// Keeps references to the layout and the connection, so both must outlive it; traduzFiltro uses it
// within a single call.
class Leitor {
public:
    Leitor(const QString& f, const DefTabela& l, const Conexao& c, bool semCaixa)
        : filtro_(f), toks_(separa(f)), layout_(l), con_(c), semCaixa_(semCaixa) {}

    FiltroSql le()
    {
        FiltroSql r;
        r.sql = ou(r.valores);
        if (atual().tipo != Token::Fim)
            invalido();
        return r;
    }

private:
    const Token& atual() const { return toks_[pos_]; }
    bool palavra(const char* p) const
    {
        return atual().tipo == Token::Nome && atual().texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void invalido() const { throw ErroBanco(QStringLiteral("Filtro inválido: \"%1\"").arg(filtro_)); }

    QString ou(QVariantList& v)
    {
        QString s = e(v);
        while (palavra("or")) {
            ++pos_;
            // The parentheses hold the OR together if the condition is later joined to others with
            // AND: a or b or c becomes ((a OR b) OR c).
            s = QStringLiteral("(%1 OR %2)").arg(s, e(v));
        }
        return s;
    }

    QString e(QVariantList& v)
    {
        QString s = nao(v);
        while (palavra("and")) {
            ++pos_;
            // Needs no parentheses: AND binds tighter than OR in SQL, as it does here, where ou
            // calls e.
            s = QStringLiteral("%1 AND %2").arg(s, nao(v));
        }
        return s;
    }

    QString nao(QVariantList& v)
    {
        if (palavra("not")) {
            ++pos_;
            // NOT takes only the next term: not A = 1 and B = 2 becomes NOT (A = 1) AND B = 2.
            return QStringLiteral("NOT (%1)").arg(nao(v));
        }
        if (atual().tipo == Token::AbreP) {
            ++pos_;
            const QString s = ou(v);
            if (atual().tipo != Token::FechaP)
                invalido();
            ++pos_;
            return QLatin1Char('(') + s + QLatin1Char(')');
        }
        return comparacao(v);
    }

    QString comparacao(QVariantList& v)
    {
        if (atual().tipo != Token::Nome)
            invalido();
        const DefCampo* campo = layout_.campo(atual().texto);
        if (!campo)
            throw ErroBanco(QStringLiteral("Campo '%1' não encontrado no filtro").arg(atual().texto));
        ++pos_;
        const bool texto = tipoTexto(campo->tipo);
        const bool semCaixa = semCaixa_ && texto;
        // Case is ignored only for text fields, and the column and its placeholder must get the
        // same flag to be comparable. The null tests below use the bare column.
        const QString col = con_.expressaoOrdem(con_.ident(campo->nome), semCaixa);
        if (palavra("is")) {
            ++pos_;
            bool negado = false;
            if (palavra("not")) {
                negado = true;
                ++pos_;
            }
            if (!palavra("null"))
                invalido();
            ++pos_;
            return con_.ident(campo->nome) + (negado ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
        }
        if (atual().tipo != Token::Operador)
            invalido();
        const QString op = atual().texto;
        ++pos_;
        const Token lit = atual();
        // With no literal this steps past Fim, but the kind test below throws before atual() is
        // read again.
        ++pos_;
        if (lit.tipo == Token::Nome && lit.texto.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            if (op == QLatin1String("="))
                return con_.ident(campo->nome) + QLatin1String(" IS NULL");
            if (op == QLatin1String("<>"))
                return con_.ident(campo->nome) + QLatin1String(" IS NOT NULL");
            invalido();
        }
        // Bare true and false are handed on as text for valorLiteral; lit keeps its own kind, so
        // they skip the blank and wildcard cases.
        Token valor = lit;
        if (lit.tipo == Token::Nome && (lit.texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                        || lit.texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0))
            valor.tipo = Token::Texto;
        if (valor.tipo != Token::Texto && valor.tipo != Token::Numero)
            invalido();
        // Blank is null in the store: comparing with '' asks for blanks.
        if (lit.tipo == Token::Texto && lit.texto.isEmpty()) {
            if (op == QLatin1String("="))
                return con_.ident(campo->nome) + QLatin1String(" IS NULL");
            if (op == QLatin1String("<>"))
                return con_.ident(campo->nome) + QLatin1String(" IS NOT NULL");
        }
        // Only = with a final star is a prefix search: 'AB*' binds AB%. With another operator the
        // star is bound like any other character.
        if (texto && lit.tipo == Token::Texto && op == QLatin1String("=") && lit.texto.endsWith(QLatin1Char('*'))) {
            v << escapaLike(lit.texto.chopped(1)) + QLatin1Char('%');
            return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(col, con_.valorOrdem(QStringLiteral("?"), semCaixa));
        }
        v << valorLiteral(*campo, valor);
        return QStringLiteral("%1 %2 %3").arg(col, op, con_.valorOrdem(QStringLiteral("?"), semCaixa));
    }

    // Converts the literal by the field's kind, not by how it was written: an integer field takes
    // 5 and '5' alike.
    QVariant valorLiteral(const DefCampo& campo, const Token& lit) const
    {
        switch (campo.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            return lit.texto;
        // Day-first is tried before ISO, and the value is bound as ISO text, which sorts in date
        // order.
        case TipoCampo::Data: {
            QDate d = QDate::fromString(lit.texto, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(lit.texto, Qt::ISODate);
            if (!d.isValid())
                invalido();
            return d.toString(Qt::ISODate);
        }
        case TipoCampo::Real:
        case TipoCampo::Moeda: {
            bool ok = false;
            // Quoted text may use a decimal comma: '1,5' is bound as 1.5, while '1.234,5' becomes
            // 1.234.5 and is refused.
            const double d = QString(lit.texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                invalido();
            return d;
        }
        case TipoCampo::Logico: {
            const QString s = lit.texto.toUpper();
            // TRUE, T and 1 bind 1, in upper or lower case; other text binds 0 without an error.
            return qint64(s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1"));
        }
        default: {
            bool ok = false;
            const qint64 n = lit.texto.trimmed().toLongLong(&ok);
            if (!ok)
                invalido();
            return n;
        }
        }
    }

    QString filtro_;
    QList<Token> toks_;
    int pos_ = 0;
    const DefTabela& layout_;
    const Conexao& con_;
    bool semCaixa_;
};

}  // namespace

FiltroSql traduzFiltro(const QString& filtro, const DefTabela& layout, const Conexao& conexao, bool semCaixa)
{
    // A blank filter means no condition: empty SQL and no values. Without this test comparacao
    // would reject it.
    if (filtro.trimmed().isEmpty())
        return {};
    return Leitor(filtro, layout, conexao, semCaixa).le();
}

}  // namespace zenta

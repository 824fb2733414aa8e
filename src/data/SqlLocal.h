#pragma once
#include <QString>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zenta {

class Comando;
class Conexao;
struct DefCampo;

// The system's local SQL turned into the connection's SQL: quoted "TABLE.DB" names become the
// physical tables, :Name and :P-FIL parameters become bound placeholders, Substring(x FROM a FOR b)
// becomes substr(x, a, b), True/False become 1/0.
struct SqlTraduzido {
    QString sql;
    QStringList parametros;  // parameter names in placeholder order, upper case
    QStringList tabelas;     // tables named in the text
};

SqlTraduzido traduzSqlLocal(const QString& sqlLocal, const Conexao& conexao);

// A statement in local SQL prepared with its parameters bound by name (any case); a parameter
// without a value is refused.
std::unique_ptr<Comando> preparaSqlLocal(Conexao& conexao, const QString& sqlLocal,
                                         const QHash<QString, QVariant>& parametros);

// A statement of the program's own: {TABLE} becomes the table's name in the store, [Column] its
// quoted column.
QString sqlDoPrograma(const Conexao& conexao, const QString& texto);
// The same, the declared tables it names made first when this database never had them (a
// company that never used a table still reads it as empty).
QString sqlComTabelas(Conexao& conexao, const QString& texto);

// A text searched as itself in a LIKE pattern with ESCAPE '\': its "%", "_" and "\" escaped.
QString escapaLike(QString texto);

// "ALTER TABLE x ADD [COLUMN] name TYPE[(n)]" read as a field to add; false when not that form.
bool leAlterTableAdd(const QString& sqlLocal, QString& tabela, DefCampo& campo);

}  // namespace zenta

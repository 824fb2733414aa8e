/*
 * Parses a libpq conninfo into a ConfigBanco for PostgreSQL, copying host, port, database and user
 * and adding the schema, which comes from the caller and not from the string.
 */
#include "bench/ConfigPostgres.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace zenta::bench {

ConfigBanco configPostgres(const QString& conninfo, const QString& esquema)
{
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conninfo.toUtf8().constData(), &erro);
    if (!opcoes) {
        // The text is copied into a QString before libpq's buffer is freed; `erro` may still be
        // null here, hence the fallback.
        const QString msg = erro ? QString::fromUtf8(erro) : QStringLiteral("conninfo inválida");
        PQfreemem(erro);
        throw std::runtime_error(msg.toStdString());
    }
    ConfigBanco c;
    c.driver = ConfigBanco::Driver::Postgres;
    // libpq ends the array with an entry whose keyword is null.
    for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString v = QString::fromUtf8(o->val);
        const QByteArray k(o->keyword);
        if (k == "host")
            c.host = v;
        else if (k == "port")
            c.porta = v;
        else if (k == "dbname")
            c.banco = v;
        else if (k == "user")
            c.usuario = v;
    }
    PQconninfoFree(opcoes);
    c.esquema = esquema;
    return c;
}

}  // namespace zenta::bench

#include "bench/Comum.h"

#include <QElapsedTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>

namespace zenta::bench {

void progresso(const QString& texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
}

double segundos(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

ConfigBanco configPostgres(const QString& conninfo, const QString& esquema)
{
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conninfo.toUtf8().constData(), &erro);
    if (!opcoes) {
        const QString msg = erro ? QString::fromUtf8(erro) : QStringLiteral("conninfo inválida");
        PQfreemem(erro);
        throw std::runtime_error(msg.toStdString());
    }
    ConfigBanco c;
    c.driver = ConfigBanco::Driver::Postgres;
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

#pragma once
#include "data/Conexao.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QList>

#include <memory>

namespace zenta {

// The connection shared with its statements, so a statement that outlives the connection fails
// cleanly instead of touching a closed handle.
struct EstadoPostgres {
    PGconn* pg = nullptr;
    Conexao* dona = nullptr;
    quint64 contador = 0;
    QList<QByteArray> descartados;  // prepared statements to deallocate at the next chance
    QList<QByteArray> cursoresAFechar;  // cursors left while the transaction was aborted
};

// A prepared statement of a PostgreSQL connection ('?' placeholders, values always bound).
std::unique_ptr<Comando> novoComandoPostgres(std::shared_ptr<EstadoPostgres> estado, const QString& sql);

}  // namespace zenta

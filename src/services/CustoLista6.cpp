/*
 * Runs one Update on Estproma through the caller's query or a local one, inside a transaction on
 * that same query's connection.
 */
#include "services/CustoLista6.h"

#include "data/Conexao.h"
#include "data/Consulta.h"

namespace zenta {

qint64 gravaCustoNaLista6(Consulta* consulta)
{
    Consulta propria;
    Consulta& q = consulta ? *consulta : propria;
    q.fecha();
    Transacao transacao(q.conexao());
    q.defineSql(QStringLiteral("Update Estproma\nSet Lista6 = UltimoCust\nWhere Lista6 is null"));
    const qint64 alterados = q.executa();
    transacao.confirma();
    return alterados;
}

}  // namespace zenta

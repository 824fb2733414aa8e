/*
 * Checks the typed reason, words the log line and deletes the customer's two rows; none of the
 * three functions calls another, so their order is the caller's to keep.
 */
#include "customers/ExclusaoCliente.h"

#include "data/Conexao.h"
#include "data/SqlLocal.h"

namespace zenta::clientes {

bool motivoAceito(const QString& motivo)
{
    return motivo.trimmed().size() >= 10;
}

QString textoLogExclusao(qint64 codigo, const QString& nome, const QString& cgc, const QString& motivo)
{
    return QStringLiteral("Exclusão de Cliente |%1 | %2 |Cgc %3|Motivo:%4").arg(codigo).arg(nome, cgc, motivo);
}

void excluiCliente(Conexao& c, int filial, qint64 codigo)
{
    // One unit of work covers both deletes, so CLIFOR2 isn't lost while its CLIFOR row stays.
    Transacao unidade(c);
    for (const char* tabela : {"CLIFOR2", "CLIFOR"})
        c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ? AND [Cod_Clifor] = ?")
                                       .arg(QLatin1String(tabela))),
                  {filial, codigo});
    unidade.confirma();
}

}  // namespace zenta::clientes

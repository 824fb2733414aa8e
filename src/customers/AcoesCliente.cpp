/*
 * Reads a customer's change log as display texts and switches a customer's side between "0" and
 * "1". The log reader matches the query's columns to the viewer's list by name, while the switch
 * edits and posts the current row of the table it is given.
 */
#include "customers/AcoesCliente.h"

#include "core/Dialogos.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

#include <QDate>

namespace zenta::clientes {

const ColunaLog ColunasLogCliente[11] = {
    {"Data Altera", "Dt_Altera", 80},     {"Nome Anterior", "Nome", 240}, {"Cod Pais", "Cod_Pais", 70},
    {"Cnpj", "Cnpj", 100},                {"Insc Est", "Ie", 100},        {"Cod Municipio", "CodMunic", 100},
    {"Suframa", "Suframa", 100},          {"Endereco", "Endereco", 150},  {"Numero", "Numero", 50},
    {"Complemento", "Complemento", 150}, {"Bairro", "Bairro", 150},
};

QList<QStringList> leLogCliente(Conexao& c, int filial, qint64 codigo)
{
    c.layout(QStringLiteral("SPED_ALTERACLIFOR"));
    auto cmd = preparaSqlLocal(c, SqlLogCliente, {{QStringLiteral("Filial"), filial}, {QStringLiteral("Cod_Clifor"), codigo}});
    QList<int> posicoes;
    QList<QStringList> r;
    while (cmd->proximo()) {
        // Positions are looked up once, at the first row, in the order of ColunasLogCliente; the
        // date heads that list, which is why k == 0 is formatted apart.
        if (posicoes.isEmpty())
            for (const ColunaLog& col : ColunasLogCliente)
                for (int i = 0; i < cmd->colunas(); ++i)
                    if (cmd->nomeColuna(i).compare(QLatin1String(col.coluna), Qt::CaseInsensitive) == 0)
                        posicoes << i;
        QStringList linha;
        for (int k = 0; k < posicoes.size(); ++k) {
            const QVariant v = cmd->valor(posicoes.at(k));
            // The first ten characters are the ISO date, so any time after it is dropped:
            // "2024-03-05T10:00:00" shows as "05/03/2024".
            linha << (k == 0 ? formataData(QDate::fromString(v.toString().left(10), Qt::ISODate)) : v.toString());
        }
        r << linha;
    }
    return r;
}

bool trocaSistema(Tabela& clifor, const QString& sistema)
{
    if (sistema != QLatin1String("0") && sistema != QLatin1String("1")) {
        dialogos().erro(SistemaIncorreto);
        return false;
    }
    if (!EditaRegistro(clifor))
        return false;
    clifor.campo(QStringLiteral("Sistema")) = sistema;
    if (GravaRegistro(clifor))
        return true;
    // The row stays as it was rather than in edit under the list.
    if (clifor.editando())
        clifor.cancela();
    return false;
}

}  // namespace zenta::clientes

#pragma once
#include "data/DefTabela.h"

#include <QString>
#include <QVariantList>

namespace zenta {

class Conexao;

// A filter in the house syntax ("Filial = 1 and Situacao = 1", "Nome = 'AB*'") parsed into SQL.
// Literals come out as bound values; field names are checked against the layout.
struct FiltroSql {
    QString sql;
    QVariantList valores;
};

FiltroSql traduzFiltro(const QString& filtro, const DefTabela& layout, const Conexao& conexao, bool semCaixa);

}  // namespace zenta

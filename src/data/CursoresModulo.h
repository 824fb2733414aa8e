#pragma once
// Cursors of the data modules: owned by the module and named as the module names them, so that a
// window or a test can find one by its name.
#include "data/Consulta.h"
#include "data/Tabela.h"

namespace zenta {

// An invoice is known by these fields; its lines add the item number.
inline constexpr const char* camposNota = "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA";
inline constexpr const char* camposItemNota = "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Num_Item";

inline Tabela* novaTabela(QObject* modulo, const char* nome, const char* tabela, const char* indice = "")
{
    auto* t = new Tabela(QString::fromUtf8(tabela), modulo);
    t->setObjectName(QString::fromUtf8(nome));
    if (*indice)
        t->defineIndice(QString::fromUtf8(indice));
    return t;
}

inline void segue(Tabela* detalhe, ConjuntoDados* mestre, const char* camposMestre)
{
    detalhe->defineMestre(mestre, QString::fromUtf8(camposMestre));
}

inline Consulta* novaConsulta(QObject* modulo, const char* nome)
{
    auto* q = new Consulta(modulo);
    q->setObjectName(QString::fromUtf8(nome));
    return q;
}

}  // namespace zenta

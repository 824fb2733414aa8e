/*
 * Creates the branch and configuration tables and links five of them to TFilial by the Filial
 * column, so moving TFilial changes the rows they show. No table is opened here.
 */
#include "data/TDMFilial.h"

#include "data/CursoresModulo.h"

namespace zenta {

TDMFilial::TDMFilial(QObject* pai)
    : QObject(pai)
{
    TFilial = novaTabela(this, "TFilial", "Filial.DB");
    TFil = novaTabela(this, "TFil", "Filial.DB");
    TDadosFilialCompl = novaTabela(this, "TDadosFilialCompl", "Filial2.DB");
    TEscriCfg = novaTabela(this, "TEscriCfg", "Escricfg.DB");
    TEstoqCfg = novaTabela(this, "TEstoqCfg", "Estoqcfg.DB");
    TCreCfg = novaTabela(this, "TCreCfg", "CRECFG.DB");
    TFaturCfg = novaTabela(this, "TFaturCfg", "FATURCFG.DB");
    TPedidCfg = novaTabela(this, "TPedidCfg", "PEDIDCFG.DB");
    TContCfg = novaTabela(this, "TContCfg", "CONTCFG.DB");
    TAcesso = novaTabela(this, "TAcesso", "Acesso.db");
    TLimitCod = novaTabela(this, "TLimitCod", "LIMITCOD.DB");

    // TFaturCfg, TPedidCfg and TContCfg are not in this list and do not move with TFilial. A table
    // added to it needs a Filial column to link on.
    for (Tabela* detalhe : {TFil, TDadosFilialCompl, TEscriCfg, TEstoqCfg, TCreCfg})
        detalhe->defineMestre(TFilial, QStringLiteral("Filial"));
}

}  // namespace zenta

#include "data/Layouts.h"

namespace zenta {

QList<DefTabela> tabelasFormulas()
{
    using namespace campo;
    return {
        // Formula header: the recipe of a finished product for a customer.
        tabela("FORMULA", "Filial;Formula",
               {smallint("Filial"), texto("Formula", 10), inteiro("Cod_Clifor"), inteiro("Cod_Reduz"),
                data("DATACAD"), data("DtaUltProd"), real("QtdTotal"), memo("Observacao"),
                texto("PrecoEspecial", 1), smallint("CodResp"),
                // "REPRESENTANTE" is stored cut to "REPRESENTA".
                texto("Origem", 10), smallint("CodMatizador"), logico("Amostra"), data("DataAmostra"),
                logico("Senha"), smallint("TotalItens"), texto("COR", 30), real("Densidade"), real("Preco"),
                real("UltimoCust"), real("UltimoCusto"), real("PesoMassaCrua"), real("PesoProdutoPronto"),
                real("Rendimento"), real("PesoMassaUnitario"), real("PesoProdutoUnitario"), real("PrecoSugerido"),
                real("PercDifPreco"), real("MargemContrib"), texto("MATIZADOR", 10)},
               {indice("Cod_Clifor/Formula", "Cod_Clifor;Formula"),
                indice("Cod_Reduz/Formula", "Cod_Reduz;Formula")}),

        // Formula items, in the order the user typed them.
        tabela("FORMULAI", "Filial;Formula;OrdComp",
               {smallint("Filial"), texto("Formula", 10), smallint("OrdComp"), inteiro("Componente"),
                real("QUANTIDADE"), real("Percentual")}),

        // PCP parameters of a branch: cost factors and the formula counter.
        tabela("PCPCFG", "Filial",
               {smallint("Filial"), real("Fator1"), real("Fator2"), real("Fator3"), real("Fator4"), real("Fator5"),
                inteiro("UltimaFormula")}),

        tabela("MOEDA", "Cod_Moeda", {smallint("Cod_Moeda"), texto("NOME_MOEDA"), texto("SIMBOLO")},
               {indice("NOME DA MOEDA", "NOME_MOEDA")}),

        // Daily value of each currency in local money.
        tabela("VALORES", "Cod_Moeda;DATA", {smallint("Cod_Moeda"), data("DATA"), real("VALOR")}),

        tabela("RESPTEC", "Codigo",
               {smallint("Codigo"), texto("Nome"), texto("Qualificacao"), texto("Fone1"), texto("Fone2"),
                texto("Fone3")}),

        tabela("EMBALAGE", "Codigo",
               {smallint("Codigo"), texto("Descricao"), real("Peso_Liq"), real("Peso_Embal")}),

        tabela("MATIZADOR", "Codigo", {smallint("Codigo"), texto("Nome")}),

        // Scratch row of values typed into windows; never posted.
        tabela("TMPVALORES", "",
               {real("Valor1"), real("Valor2"), real("Valor3"), real("Valor4"), real("Valor5"), real("Valor6"),
                real("Valor7"), real("Valor8"), real("Valor9"), real("Valor10"), real("Valor11")}),

        // Service orders are created elsewhere in the suite; here they are altered and deleted.
        tabela("OS", "Filial;NumOrdServ;Item",
               {smallint("Filial"), inteiro("NumOrdServ"), smallint("Item"), inteiro("Pedido"),
                inteiro("Cod_Clifor"), inteiro("Cod_Reduz"), inteiro("Num_Progr"), data("DT_PRODUCA")}),

        tabela("OSI", "Filial;NumOrdServ;OrdComp",
               {smallint("Filial"), inteiro("NumOrdServ"), smallint("OrdComp"), inteiro("Componente"),
                real("QUANTIDADE"), smallint("Aplicacao"), texto("UTILIZACAO"), texto("OBSERV")}),

        tabela("APLICA", "Cod_Aplica", {smallint("Cod_Aplica"), texto("DESC_APLIC")},
               {indice("DESCRICAO DA APLICACAO", "DESC_APLIC")}),

        // Sample labels read by the label program on the user's desktop machine.
        tabela("TMP223", "",
               {texto("Cliente", 30), texto("Descricao", 30), texto("Referencia", 8), texto("Cor", 30),
                texto("Lote", 8), texto("Data", 10), texto("Onu", 8), texto("Classe", 5), texto("PesoL", 7),
                texto("PesoB", 7), texto("Validade", 10)}),
    };
}

}  // namespace zenta

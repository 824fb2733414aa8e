/*
 * Describes the tables of orders, of the instalments receivable and payable and their settlements,
 * and of the payment terms and accounting lines beside them. Two families share keys: order lines
 * and buyer data repeat the key of the order header, and settlements repeat the key of their
 * instalment. SISTEMA is part of the key in both families, so a search that leaves it out can mix
 * the two sides of the business. Payment terms and histories are reached through codes stored in
 * the other rows. The code only returns descriptions and keeps no state between calls.
 */
#include "data/Layouts.h"

namespace zenta {

// Key order comes from the key string, not from the column list: PDCPS declares Cod_Clifor before
// Num_PdCp, yet its key puts the order number first. Since SISTEMA and Cod_Clifor belong to that
// key, order 100 may exist once as a sale and once as a purchase, and again for another
// Cod_Clifor, so the number alone does not identify an order. PDCPI adds Num_Item to the same four
// fields, which lets the lines of one order be read as a key range. DUPLICAT puts Cod_Clifor ahead
// of the document instead, so its rows group by customer or supplier first.
QList<DefTabela> tabelasPedidos()
{
    using namespace campo;
    // Column positions in VENCTO are not regular to the end. Instalment n starts at column 3 + 4 *
    // (n - 1) up to the tenth, at 39, but VCT_PACRES and Descricao then take 43 and 44, so the
    // eleventh starts at 45; go by name. Names have a trap as well: the tenth term in PDCPS is
    // PRZ_VEN10, without the C of PRZ_VENC9. In PDCPI, LARGURA is one character of text and the
    // numeric column is Largura2. BAIXADPL ends its key with Num_Seq, so two payments of one
    // instalment on the same day need different numbers.
    return {
        // Order header; SISTEMA tells sales from purchases.
        tabela("PDCPS", "Filial;SISTEMA;Num_PdCp;Cod_Clifor",
               {smallint("Filial"), texto("SISTEMA", 1), inteiro("Cod_Clifor"), inteiro("Num_PdCp"),
                inteiro("Num_Progr"), smallint("Cod_Moeda"), inteiro("Cod_Banco"), smallint("Nat_Oper"),
                smallint("Est_Hist"), inteiro("Cod_Vend1"), inteiro("Cod_Vend2"), smallint("Vct_Codigo"),
                inteiro("Tr_Codigo"), texto("CONSIGNAC", 1), data("DT_EMISSAO"), data("DT_LANCAM"), data("DT_INIENT"),
                data("DT_FIMENT"), real("VLR_PDCP"), real("VLRENTPDCP"), texto("CRIA_DUPL", 1), real("DESC_DUPL"),
                real("ICMS_TRANS"), real("VLR_SEGURO"), texto("COMPLNATOP", 1), texto("SOLICI_VIA", 1),
                real("COMIS1"), real("COMIS2"), smallint("PRZ_VENC1"), smallint("PRZ_VENC2"), smallint("PRZ_VENC3"),
                smallint("PRZ_VENC4"), smallint("PRZ_VENC5"), smallint("PRZ_VENC6"), smallint("PRZ_VENC7"),
                smallint("PRZ_VENC8"), smallint("PRZ_VENC9"), smallint("PRZ_VEN10"), texto("BONIPERVLR", 1),
                real("VLR_BONIFI"), texto("REDESPACHO", 20), texto("COD_MOTORI", 3), smallint("FRT_CIFFOB"),
                real("QT_VOLUME"), texto("ESPEC_VOLU", 15), texto("MARCA", 10), texto("NUMER_VOLU", 15),
                real("PESO_BRUT"), real("PESO_LIQUI"), texto("COMPRADOR", 10), texto("SITUACAO", 1),
                texto("OBSER1", 50), texto("OBSER2", 50), texto("ORDCOMPCLI", 20), texto("DESEN_ORIG", 20),
                texto("Tipo", 3), texto("Vendedor", 15), real("Desp_Financ"), memo("ObservMemo"), real("Vlr_Frete"),
                texto("HoraEntrega", 5), inteiro("EndEntrega"), inteiro("FoneEntrega"), texto("HoraEmissao", 5),
                data("Dt_OCCli"), inteiro("LojaOC"), texto("Producao", 1), logico("ImprimiuTalao"),
                inteiro("Cod_Atelier")}),

        // Order lines, following their header.
        tabela("PDCPI", "Filial;SISTEMA;Num_Pdcp;Cod_Clifor;Num_Item",
               {smallint("Filial"), texto("SISTEMA", 1), inteiro("Num_Pdcp"), inteiro("Cod_Clifor"),
                smallint("Num_Item"), inteiro("Cod_Reduz"), smallint("Sequencia"), inteiro("Cod_Deposi"),
                inteiro("NotaFiscal"), smallint("Car_Codigo"), inteiro("Num_Petic"), inteiro("NumOrdServ"),
                texto("DESCR_PROD", 60), texto("DESCR_PRO2", 35), texto("DESCR_PRO3", 35), texto("SIT_TRIBUT", 2),
                texto("TAMANHO", 4), real("QUANTIDADE"), real("QT_CANCELA"), real("QT_ENTREGE"), real("PRECO_UNIT"),
                real("PER_IPI"), data("DT_ENTITEM"), texto("DES_PR_VLR", 1), real("VLR_DESCIT"), real("PERCACREC"),
                texto("COD_CCUSTO", 10), data("DT_LANCAM"), data("DT_FATURA"), texto("OBS_CANCEL", 30),
                texto("DESENHO", 20), data("DT_ENTINI"), data("DT_ENTPREV"), texto("SITUACAO", 3),
                smallint("QTD_FORMAS"), texto("GEROU_LOTE", 1), texto("LARGURA", 1), real("PERC_COMIS"),
                texto("COMPLFICHA", 2), texto("Observacao", 60), texto("Cod_Venda", 1), real("Per_Comis1"),
                real("Per_Comis2"), texto("TipoPreco", 1), real("Saldo"), logico("ARequisitar"), real("Largura2"),
                real("Altura"), real("Compriment"), real("Qtd_Pecas"), real("ListaPreco"), texto("Unid_Pad", 3),
                texto("UnidPreco", 3), inteiro("Num_Progr"), texto("Formula", 10), smallint("Cod_Embal"),
                real("QT_PRODUCAO"), texto("Fabrica", 10), texto("Plano", 10), texto("Ficha", 10),
                real("PercDescPreco"), real("Lista2"), real("DifIcms"), smallint("Cobertura"), data("DataFimProd"),
                real("Preco_Orig"), texto("Lista", 1), smallint("QtdItens"), smallint("Cod_Trilho"),
                smallint("Nat_Oper"), texto("ComplNatOp", 1), inteiro("Cod_Contab"), real("Quantid2"),
                texto("Unid2", 3), inteiro("NumOrca"), smallint("ItemOrca"), texto("CalcIcmIpi", 1),
                smallint("Cod_Ferramenta"), texto("HoraEntrega", 5), texto("Lote", 20)},
               {indice("Reduzido/Pedido/Clifor", "Filial;SISTEMA;Cod_Reduz;Num_Pdcp;Cod_Clifor")}),

        // Buyer data of an order.
        tabela("DADOSCON", "Filial;Sistema;Num_Pdcp;Cod_Clifor",
               {smallint("Filial"), texto("Sistema", 1), inteiro("Num_Pdcp"), inteiro("Cod_Clifor"),
                texto("Nome", 40), texto("Endereco", 40), smallint("Numero"), texto("Bairro", 20), texto("Cep", 8),
                texto("Cidade", 20), texto("Estado", 2), texto("Fone", 15), texto("CGC", 20), texto("Insc_Est", 16)}),

        // Instalments receivable and payable.
        tabela("DUPLICAT", "Filial;SISTEMA;Cod_Clifor;DUPLICATA;DATA_ENT",
               {smallint("Filial"), texto("SISTEMA", 1), inteiro("Cod_Clifor"), texto("DUPLICATA", 10),
                data("DATA_ENT"), inteiro("Nota"), inteiro("TDoc_Cod"), inteiro("Cod_Banco"), smallint("Cod_Histo"),
                smallint("Cod_Moeda"), inteiro("Cod_Vend1"), inteiro("Cod_Vend2"), smallint("Reduzido"),
                smallint("Contr_Redu"), smallint("Cod_CCusto"), smallint("Instr_Banc"), texto("PEDIDO", 10),
                real("VALOR"), real("VALOR_ICMS"), real("VALOR_IPI"), real("VALOR_MERC"), real("VALOR_NOTA"),
                real("PER_DESC"), smallint("DESCATEVCT"), data("DATA_EMI"), data("DATA_VEN"), texto("TIPO_VCTO", 1),
                real("COMISS1"), real("VLRCOMISS1"), real("COMISS2"), real("VLRCOMISS2"), texto("OBS1", 50),
                texto("OBS2", 50), texto("NUM_REGIST", 20), data("DTA_REMESS"), real("PERC_JURO"),
                texto("DEVE_JURO", 1), real("DPL_JURCOB"), smallint("PROTEST_DD"), texto("Nome", 40),
                texto("Contrato", 8), smallint("COD_CONTAB"), real("Vlr_Inss"), real("Saldo"), real("Dias"),
                data("Data_VcOri"), inteiro("Contratant"), real("Vlr_Desag"), real("Vlr_AdVal"), real("Taxa_Cobr"),
                real("Vlr_IOF"), real("Vlr_CPMF"), real("Dias_Prorr"), real("Vlr_Frete"), texto("Tipo_Cobranca", 1),
                inteiro("Banco_Favorecido"), texto("Ag_Favorecido", 5), texto("Conta_Favorecido", 10),
                texto("Cod_Barras", 50), texto("UsoDoBanco", 20), texto("NossoNumero_Favorecido", 20),
                texto("Usuario", 60), smallint("Seq_Cartas"), texto("TipoMovimento", 1), logico("RegSpc"),
                logico("EmitiuDuplicata"), logico("EmitiuBoleto"), real("Vlr_MP135"), texto("NumRegSpc", 10),
                smallint("PrazoAdicional"), texto("Cobrador", 40), smallint("Ano"), smallint("Mes")}),

        // Settlements of an instalment, following it.
        tabela("BAIXADPL", "Filial;SISTEMA;Cod_Clifor;DUPLICATA;DATA_ENT;DATA_PAG;Num_Seq",
               {smallint("Filial"), texto("SISTEMA", 1), inteiro("Cod_Clifor"), texto("DUPLICATA", 10),
                data("DATA_ENT"), data("DATA_PAG"), smallint("Num_Seq"), data("DATA_CON"), real("VALOR"),
                texto("PAGOVEND", 5), texto("OBS1", 50), data("DATA_LANC"), texto("NR_CHEQUE", 10),
                inteiro("TDoc_Cod"), inteiro("Cod_Banco"), smallint("Reduzido"), smallint("Contr_Redu"),
                smallint("Cod_Histo"), smallint("CodHisBx1"), smallint("CodHisBx2"), inteiro("Cod_Contab")}),

        // Histories of receivables and payables.
        tabela("HISTCC", "Cod_Histo",
               {smallint("Cod_Histo"), texto("DESC_HISTO", 40), texto("TIPO_HISTO", 1), texto("BASECOMIS", 1),
                texto("DEVE_HISTO", 1), texto("REC_HISTO", 1), texto("PAG_HISTO", 1)}),

        // Payment terms: up to twelve instalments, each with days, share and discount. The discount days
        // of the last two are floats in the existing files.
        tabela("VENCTO", "Filial;Vct_Codigo",
               {smallint("Filial"), smallint("Vct_Codigo"), smallint("VCT_VENC1"), real("VCT_PERC1"),
                real("VCT_PDES1"), smallint("VCT_DDES1"), smallint("VCT_VENC2"), real("VCT_PERC2"), real("VCT_PDES2"),
                smallint("VCT_DDES2"), smallint("VCT_VENC3"), real("VCT_PERC3"), real("VCT_PDES3"),
                smallint("VCT_DDES3"), smallint("VCT_VENC4"), real("VCT_PERC4"), real("VCT_PDES4"),
                smallint("VCT_DDES4"), smallint("VCT_VENC5"), real("VCT_PERC5"), real("VCT_PDES5"),
                smallint("VCT_DDES5"), smallint("VCT_VENC6"), real("VCT_PERC6"), real("VCT_PDES6"),
                smallint("VCT_DDES6"), smallint("VCT_VENC7"), real("VCT_PERC7"), real("VCT_PDES7"),
                smallint("VCT_DDES7"), smallint("VCT_VENC8"), real("VCT_PERC8"), real("VCT_PDES8"),
                smallint("VCT_DDES8"), smallint("VCT_VENC9"), real("VCT_PERC9"), real("VCT_PDES9"),
                smallint("VCT_DDES9"), smallint("VCT_VENC10"), real("VCT_PERC10"), real("VCT_PDES10"),
                smallint("VCT_DDES10"), real("VCT_PACRES"), texto("Descricao", 40), smallint("VCT_VENC11"),
                real("VCT_PERC11"), real("VCT_PDES11"), real("VCT_DDES11"), smallint("VCT_VENC12"),
                real("VCT_PERC12"), real("VCT_PDES12"), real("VCT_DDES12")}),

        // Accounting batch lines, only read here.
        tabela("LOTEICTB", "",
               {smallint("Filial"), inteiro("Num_Lote"), smallint("Tipo_Lote"), autoinc("Autoincremento"),
                texto("NUM_ITEM", 2), texto("HISTORICO", 60), texto("HISTO1", 60), real("VLR_CONTAB"),
                real("VLR_DOLAR"), texto("ANO_MES", 6), data("DT_MOVIM"), data("DT_LANCAM"), texto("COD_CCUSTO", 10),
                smallint("D_C"), inteiro("Cod_Clifor"), smallint("Num_Baixa"), inteiro("Cod_Reduz"),
                texto("DOCUMENTO", 20), texto("MARCACAO", 2), inteiro("CodNegocio"), texto("Cheque", 10)}),
    };
}

}  // namespace zenta

/*
 * Builds the table definitions for invoices, their lines and the electronic invoice data, giving
 * each table its name, key fields, typed columns and any extra indexes. Nothing is opened or read
 * here; the result is a plain description for the caller to work from. The header and its lines
 * share a five-field key, so the tables around them are joined by repeating those fields rather
 * than by a separate identifier. The sent and received electronic invoices have no key of their
 * own and rely on an index instead. Two lookup tables, natures of operation and document models,
 * close the list with short keys of their own.
 */
#include "data/Layouts.h"

namespace zenta {

// Invoices and the stock movements they carry. Every table of an invoice starts with the invoice
// key (branch, number, type, customer or supplier, entry date); a line adds its item number.
QList<DefTabela> tabelasMovimento()
{
    using namespace campo;
    // Tables are appended one by one, so the list keeps the order of the statements below. Key
    // depth tells what a row belongs to: five fields name an invoice in NOTAS, a sixth, Num_Item,
    // names a line in NOTAI and NOTAI3, and the vehicle and medicine tables add Parametro and
    // Cod_Reduz for eight. The import table adds only Cod_reduz, for seven. OBSERFAT has no
    // Tipo_Nota, so invoices that differ only in type share its rows. In AnoMes, dates ascend only
    // within one branch, month, product, TAMANHO and Cod_Deposi; a product with two sizes starts
    // its dates again at the second.
    QList<DefTabela> r;

    // Invoice header: one row per invoice, key shared by every table of an invoice.
    r << tabela("NOTAS", "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), smallint("Nat_Oper"), smallint("Est_Hist"), smallint("Ctb_Hist"),
        inteiro("Nota_Final"), inteiro("Cod_Vend1"), inteiro("Cod_Vend2"), inteiro("Cod_Vende2"),
        inteiro("Tr_Codigo"), inteiro("Cod_Banco"), inteiro("NotaCupom"), texto("SISTEMA", 1),
        data("DT_LANCAM"), data("DT_EMISSAO"), real("VLR_NOTA"), real("VLR_DESCON"), real("VLR_ICMS"),
        real("VLR_IPI"), real("VLR_OUTICM"), real("VLR_OUTIPI"), real("VLR_CREIPI"), real("BT_ICMS"),
        real("BI_ICMS"), real("BO_ICMS"), real("BT_IPI"), real("BI_IPI"), real("BO_IPI"), real("VLR_DOLAR"),
        real("FRETE_NO"), real("FRETE_CO"), real("ICMS_FRETE"), texto("COMPLNATOP", 1), real("PERC_ICMS"),
        texto("SERIE", 3), texto("ESTADO", 2), real("PERC_BONIF"), real("VLR_BONIFI"), smallint("FRT_CIFFOB"),
        real("QT_VOLUME"), texto("ESPEC_VOLU", 15), texto("MARCA", 10), texto("NUMER_VOLU", 15),
        real("PESO_BRUT"), real("PESO_LIQUI"), real("BT_ISSQN"), real("PERC_ISSQN"), real("VLR_ISSQN"),
        texto("OBSERVACAO", 50), real("DESPES_TRI"), real("DESPES_ISE"), real("BT_SUBSTIT"),
        real("VLR_ICMSUB"), real("VLR_FRURAL"), real("VLR_INSS"), real("VLR_IRRF"), inteiro("Cod_Contab"),
        texto("Prazo", 20), real("Desc_Venc"), real("Desp_Financ"), smallint("Vct_Codigo"),
        real("Comis1_Dupli"), real("Vlr_EntrDupli"), data("Dt_EntrDupli"), smallint("Dias_DescDupli"),
        real("Transf_Icms"), inteiro("TDoc_Cod"), texto("TIPO_EDI", 1), real("PercReduBaseIcms"),
        logico("IpiSuspenso"), texto("OC_DOCLIE", 50), texto("Hora_Emissao", 5), logico("RetornoCanhoto"),
        logico("Emissao_AE"), texto("CPF", 11), texto("Resiscomex", 12), texto("Cod_Moeda", 3),
        texto("Despsiscom", 11), smallint("AnoEnt"), real("Vlr_MP135"), logico("Anulada"), smallint("Loja"),
        texto("Emitente", 1), real("VlrNotaDolar"), texto("Insc_Est", 16), real("Vlr_Seguro"),
        logico("Sintegra"), real("Vlr_Vale"), real("Vlr_Pis"), real("Vlr_Cofins"), real("Vlr_ContSocial"),
        real("Bi_SGaucho"), inteiro("NSU"), logico("APrazo"), texto("StatusCUP", 3), real("PercIcmsSimples"),
        real("ValorIcmsSimples"), texto("Placa", 7), texto("UFPlaca", 2), texto("Situacao", 1),
        dataHora("Sequencial"), texto("ChaveAcesso", 44), texto("Protocolo", 20), inteiro("FormaPagto"),
        real("Desp_Aduaneira"), real("Vlr_ImpImport"), real("Vlr_TotProd"), real("PercPis"),
        real("PercCofins"),
    });

    // Invoice line: every stock movement. "AnoMes" is the walk of the balance engine and the stock
    // card: a product's month in date order, as a moving average must follow time; the store
    // appends the line key after its fields to break ties within a day.
    r << tabela("NOTAI", "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Num_Item", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), smallint("Num_Item"), smallint("Parametro"), inteiro("Cod_Reduz"),
        inteiro("Cod_Deposi"), inteiro("Ord_Compra"), smallint("It_OrdComp"), inteiro("Cod_Contab"),
        smallint("Car_Codigo"), inteiro("ConsCodigo"), inteiro("ConsPedido"), smallint("ConsItem"),
        inteiro("Nota_Saida"), texto("ANO_MES", 6), texto("DESCR_PROD", 45), texto("TAMANHO", 4),
        real("QUANTIDADE"), real("PRECO_UNIT"), real("BT_ICMS"), real("BI_ICMS"), real("BO_ICMS"),
        real("BT_IPI"), real("BI_IPI"), real("BO_IPI"), real("VLR_CUSTO"), real("VLR_MEDIO"),
        real("CTB_MEDIO"), real("VLR_ICMS"), real("VLR_IPI"), real("VLR_CREIPI"), real("VLR_DOLAR"),
        real("FRETE_NO"), real("FRETE_CO"), real("ICMS_FRETE"), real("VLR_DESCIT"), texto("DESCIT_PV", 1),
        texto("COD_CCUSTO", 10), data("DT_LANCAM"), texto("SIT_TRIBUT", 3), texto("COD_VENDA", 1),
        real("CUSTO_INF"), real("ALIQ_ICMS"), real("COMPRIMENT"), real("LARGURA"), real("ALTURA"),
        texto("ORDCOMPCLI", 10), real("VLR_COMISS"), real("ULTIMOCUST"), real("PRECO_VENDA"),
        real("Vlr_inss"), real("Vlr_irrf"), real("Bt_Substit"), real("Vlr_IcmSub"), texto("CalcIcmIpi", 1),
        inteiro("Cod_Vend1"), inteiro("Cod_vend2"), real("Per_Comis1"), real("Per_Comis2"),
        texto("TipoPreco", 1), real("Lista3"), texto("Unid_Pad", 3), real("QTD_PECAS"), texto("UnidPreco", 3),
        smallint("COD_EMBAL"), real("QT_VOLUMES"), texto("FORMULA", 10), real("LISTA2"), real("DIFICMS"),
        real("Quantidade2"), real("VLR_REMESSA"), real("VlrComis2"), real("AliquotaIPI"),
        smallint("Nat_Oper"), texto("ComplNatOp", 1), inteiro("NumOS"), smallint("ItemOS"), real("Vlr_Mp135"),
        data("Dt_Validade"), texto("Lote", 20), real("Bi_SGaucho"), texto("Descr_Pro2", 45),
        texto("CodRastreabilidade", 20), inteiro("Cod_Deposi2"), texto("NumCertificado", 10), real("Vlr_Pis"),
        real("Vlr_Cofins"), real("Vlr_BasePisCofins"), data("Data_Ent"), real("Desp_Aduaneira"),
        real("Vlr_ImpImport"), real("Vlr_BaseImpImport"),
    }, {indice("AnoMes", "Filial;ANO_MES;Cod_Reduz;TAMANHO;Cod_Deposi;DT_ENTRADA"),
        // A product's lines by date: its entries, and whether it has any at all.
        indice("Reduzido", "Filial;Cod_Reduz;DT_ENTRADA")});

    // Header complement (electronic invoice data), at most one row per invoice.
    r << tabela("NOTAS3", "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), texto("UFEmbarq", 2), texto("XLocEmbarq", 60), texto("RefNfe", 44),
        texto("XNotaEmpenho", 17), texto("XPedEmpenho", 60), texto("XContratoEmpenho", 60),
        texto("VersaoNfe", 5), texto("ProtConsultaLoteNfe", 30), real("VlrISSQNRetido"),
        real("VlrBaseISSQNRetido"), texto("CrtFilial", 1), real("PercMP135"), real("VlrDescontoVencto"),
        real("VlrAcrescVencto"), real("PercIRRF"), texto("Redespacho", 30), real("Bt_Substit_Retencao"),
        real("Vlr_IcmSub_Retencao"), inteiro("FinalidadeNFe"), texto("ModeloNFe", 3),
        texto("SituacaoDocSped", 2), texto("TipoDocImportacao", 1), real("VlrBasePis"), real("VlrBaseCofins"),
        data("DataSaida"), texto("HoraSaida", 5), inteiro("Cod_Ecf"), inteiro("Ecf_CRO"), inteiro("Ecf_CRZ"),
        inteiro("Ecf_Num_Coo_Fin"), real("Ecf_Gt_Fin"), real("Ecf_Vl_Bruto"), texto("Ecf_RegistroRedZ", 1),
        texto("ProtocoloCancNFE", 20), texto("CstIcms_NF", 3), texto("CstIpi_NF", 3), texto("CstPis_NF", 3),
        texto("CstCofins_NF", 3), texto("SubSerie", 3),
    });

    // Line complement (tax codes of the line), at most one row per line.
    r << tabela("NOTAI3", "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Num_Item", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), smallint("Num_Item"), texto("SitTribut_Ipi", 3), texto("SitTribut_Pis", 3),
        texto("SitTribut_Cofins", 3), real("Bt_Icms_Despesas"), real("Bi_Icms_Despesas"),
        real("Bo_Icms_Despesas"), real("Vlr_Frete"), real("Vlr_Outras_Despesas"), real("Vlr_Seguro"),
        real("Vlr_Icms_Despesas"), texto("SitTribut_ISSQN", 3), texto("Ncm", 10), texto("ModBC_Icms", 1),
        texto("ModBC_IcmsST", 1), real("PercRedBaseCalcICMS"), real("PercRedBaseCalcICMS_ST"),
        texto("CSOSN", 4), real("CSOSN_pCredSN"), real("CSOSN_vCredSN"), real("VlrBaseIcmsST_RetAnt"),
        real("VlrIcmsST_RetAnt"), real("PercPis"), real("PercCofins"), texto("CListServ", 5),
        texto("CSitTribIssqn", 1), real("VlrIssqn"), real("BaseIssqn"), real("PercIssqn"),
        texto("IssqnRetido", 1), real("VlrIssqnRetido"), real("VlrBaseISSQNRetido"), texto("IndTotal", 1),
        texto("GTIN_cEAN", 14), real("PICMSST"), real("VlrBasePis"), real("VlrBaseCofins"),
    });

    // Electronic invoice: vehicles of a line.
    r << tabela("nfe_notai_veic",
                "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Num_Item;Parametro;Cod_Reduz", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), smallint("Num_Item"), smallint("Parametro"), inteiro("Cod_Reduz"), real("TpOp"),
        texto("Chassi", 17), texto("CCor", 4), texto("XCor", 40), texto("Pot", 4), texto("CM3", 4),
        texto("PesoL", 9), texto("PesoB", 9), texto("NSerie", 9), texto("TpComb", 8), texto("NMotor", 21),
        texto("CMKG", 9), texto("Dist", 4), real("RENAVAM"), real("AnoMod"), real("AnoFab"),
        texto("TpPint", 1), real("TpVeic"), real("EspVeic"), texto("VIN", 1), real("CondVeic"), real("CMod"),
        texto("Cilindradas", 4), texto("TipoCombustivel", 2), texto("CapacidadeMaxTracao", 9),
        texto("CodigoCor", 2), texto("CapacidadeMaxLotacao", 3), texto("Restricao", 1),
        real("VlrIcmsDesoneracao"), texto("MotivoDesoneracaoIcms", 1),
    });

    // Electronic invoice: medicines of a line.
    r << tabela("nfe_notai_medicamentos",
                "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA;Num_Item;Parametro;Cod_Reduz", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), smallint("Num_Item"), smallint("Parametro"), inteiro("Cod_Reduz"),
        texto("NLote", 20), real("QLote"), data("DFab"), data("DVal"), real("VPmc"),
    });

    // Electronic invoice: import declarations of a line.
    r << tabela("Nfe_notai_imp", "Filial;Num_nota;Tipo_nota;Cod_clifor;Dt_entrada;Num_item;Cod_reduz", {
        inteiro("Filial"), inteiro("Num_nota"), inteiro("Tipo_nota"), inteiro("Cod_clifor"),
        data("Dt_entrada"), inteiro("Num_item"), inteiro("Cod_reduz"), texto("Ndi", 10), data("Ddi"),
        texto("Xlocdesemb", 60), texto("Ufdesemb", 2), data("Ddesemb"), texto("Cexportador", 60),
        texto("NAdic", 3), texto("NSeqAdic", 3), texto("Cfabricante", 60), real("VDescDi"),
        data("Dt_manutencao"),
    });

    // Electronic invoice as sent; no key, reached from the header through "id_nf".
    r << tabela("NfeEnvio_nf", "", {
        smallint("Filial"), inteiro("Num_nota"), smallint("Tipo_nota"), inteiro("Cod_clifor"),
        data("Dt_entrada"), memo("Txt_xml_nfe_enviada"), texto("Chave_nfe", 44),
        texto("Protocolo_autorizauso", 255), texto("Status", 10), texto("Protocolo_Cancelamento", 20),
    }, {indice("id_nf", "Filial;Num_nota;Tipo_nota;Cod_clifor;Dt_entrada")});

    // Electronic invoice as received; no key, reached from the header by the access key.
    r << tabela("NfeRecebe_nf", "", {
        texto("ChaveAcesso", 44), inteiro("Filial"), inteiro("Num_Nota"), inteiro("Cod_Clifor"),
        data("Dt_Entrada"), data("DataCad"), data("DataManutencao"), texto("Conferida", 1),
        texto("Status", 1),
    }, {indice("ChaveAcesso", "ChaveAcesso")});

    // Validation of the invoice by an outside system.
    r << tabela("NotasDataSoft", "Filial;Num_Nota;Tipo_Nota;Cod_Clifor;DT_ENTRADA", {
        smallint("Filial"), inteiro("Num_Nota"), smallint("Tipo_Nota"), inteiro("Cod_Clifor"),
        data("DT_ENTRADA"), texto("ChaveValidacaoDataSoft", 200), data("DataValidacao"),
        inteiro("NumAgencia"),
    });

    // Observation lines printed on the invoice.
    r << tabela("OBSERFAT", "Filial;Cod_Clifor;Num_Nota;DT_ENTRADA;Seq_Obs", {
        smallint("Filial"), inteiro("Cod_Clifor"), inteiro("Num_Nota"), data("DT_Entrada"),
        inteiro("Seq_Obs"), texto("OBSERFAT"),
    });

    // Natures of operation; a line finds its own by Nat_Oper and ComplNatOp.
    r << tabela("NATUOPER", "Cod_NatOpe;COMPLNATOP", {
        smallint("Cod_NatOpe"), texto("COMPLNATOP", 1), texto("DESC_NATOP", 40), texto("ICMS", 1),
        texto("IPI", 1), texto("LEI", 100), texto("GERA_DUPL", 1), real("VLR_CONTAB"), real("VLR_BASET"),
        real("VLR_IMPOST"), real("VLR_BASEI"), real("VLR_BASEO"), texto("EMITCUPFIS", 1),
        smallint("NatOpeDipi"), texto("ICMS_SIMPLES", 1), texto("PIS", 1), texto("COFINS", 1),
        autoinc("AutoIncremento"), smallint("Car_Codigo"), inteiro("Codctbav"), inteiro("Codctbpz"),
        texto("LivroCaixa", 1), texto("ApuracaoEpp", 1), logico("Servicos"), smallint("Nat_Subst"),
        texto("ComplSubst", 1), smallint("Est_Hist"), logico("BaseSIGA"), texto("Tipo", 1),
        texto("GIA_Quadro", 1), smallint("GIA_Campo"),
    });

    // Invoice document models.
    r << tabela("ModelosNotasFiscais", "Codigo", {
        texto("Codigo", 3), texto("Descricao", 100), texto("Modelo", 3), texto("CodigoTabSpedPisCofins", 3),
    }, {indice("ModeloNF", "Modelo")});

    // The list goes out by value and is built anew on each call, so a caller may change its copy
    // without touching another's. A new table has to be appended above this point. Key and index
    // fields are named inside strings, which the compiler does not compare with the columns, so
    // renaming a column means changing those strings too. Columns that match across tables need
    // the same care: Nat_Oper and ComplNatOp of a line must keep the types of Cod_NatOpe and
    // COMPLNATOP, smallint and one character. Cod_Moeda is three characters of text in NOTAS but a
    // smallint in MOEDA, so matching them takes a conversion.
    return r;
}

}  // namespace zenta

/*
 * Builds the table layouts of the customer registry: for each table its ordered fields, its key
 * and its named indexes. tabelasClientes is the only function here that other sources can call; it
 * takes the wide tables from the private builders, describes the short ones in place and returns
 * them as one list. No table is opened or created, and no state is kept between calls. Key and
 * index strings name fields of the same layout, joined by ';', so a renamed field must be changed
 * in them too. An empty key string declares a keyless table, whose rows a Tabela identifies by row
 * id.
 */
#include "data/Layouts.h"

namespace zenta {

namespace {

// The three addresses of CLIFOR share one shape: street, number, complement, district, city, state, CEP.
QList<DefCampo> enderecoClifor(const char* rua, const char* numero, const char* complemento, const char* bairro,
                               const char* cidade, const char* estado, const char* cep)
{
    using namespace campo;
    // All seven parameters are plain strings, so the compiler cannot catch two names passed in the
    // wrong order. Swapping district and city, for example, would give the city column 20
    // characters and the district 40. The number is an integer column, so text such as "12A" has
    // no place in it. The CEP column has room for its eight digits but not for the hyphen as well.
    return {texto(rua, 40), inteiro(numero), texto(complemento, 20), texto(bairro, 20), texto(cidade, 40),
            texto(estado, 2), texto(cep, 8)};
}

// LIMITCOD: first, last and last handed-out code of one kind of code.
QList<DefCampo> faixaCodigos(const QString& sufixo)
{
    // The suffix goes at the end of each name: "Cli" gives Cod_IniCli, Cod_FimCli and UltCod_Cli.
    // The order of the three entries is also the order of the columns in the record.
    return {{QStringLiteral("Cod_Ini") + sufixo, TipoCampo::Inteiro, 0},
            {QStringLiteral("Cod_Fim") + sufixo, TipoCampo::Inteiro, 0},
            {QStringLiteral("UltCod_") + sufixo, TipoCampo::Inteiro, 0}};
}

// The key pairs the branch with the code, so the same Cod_Clifor may occur once in each branch.
// Each index also starts with Filial, which lets a cursor stay inside one branch while it sorts by
// name, seller or city. The city they sort by is CIDADE, from the first address, and not CID_COB
// or CID_ENT.
DefTabela clifor()
{
    using namespace campo;
    // List order becomes record order, with Filial at position 0 and FANTASIA at 4, so a field
    // added in the middle shifts the position of those after it. Filial is a smallint here but an
    // inteiro in FILIAL, BANCO and ENDERECO, among others; a branch number used in both kinds of
    // table must fit the smaller type.
    QList<DefCampo> c{smallint("Filial"), inteiro("Cod_Clifor"), texto("Sistema", 1), texto("NOME", 40),
                      texto("FANTASIA", 40)};
    // Appending a list adds its fields one by one, so the addresses take positions 5 to 11, 12 to
    // 18 and 19 to 25. The column names follow no common pattern (COMPLEMENTO, COMPLCOB,
    // COMPLENT), which is why each one is passed whole instead of being built from a suffix.
    c << enderecoClifor("ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "ESTADO", "COD_CEPEND")
      << enderecoClifor("END_COB", "NUM_COB", "COMPLCOB", "BAICOB", "CID_COB", "EST_COB", "COD_CEPCOB")
      << enderecoClifor("END_ENT", "NUM_ENT", "COMPLENT", "BAIENT", "CID_ENT", "EST_ENT", "COD_CEPENT");
    // These fields start at position 26, after the 5 leading ones and the 3 times 7 of the
    // addresses. CGC holds 14 characters here and 18 in FILIAL, so a value that fills the column
    // there is too long for this one. CaixaPostal is numeric and cannot hold letters.
    c << QList<DefCampo>{
        texto("DDDFone1", 4), texto("TELEFONE1", 15), texto("DDDFone2", 4), texto("TELEFONE2", 15),
        texto("DDDFax", 4), texto("FAX", 15),
        texto("TELEX", 11),
        texto("CGC", 14),
        texto("INSC_EST", 16),
        texto("InscSuframa", 9),
        data("DATA_ULTC"), real("VALOR_ULTC"),
        data("DTMAIORCOM"), real("MAIOR_COM"),
        real("ICM"),
        texto("NOM_CONTAT", 20),
        texto("EmailCompr", 60),
        texto("E_Mail", 60),
        texto("HomePage", 40),
        real("LIMITCRED"),
        smallint("MAXDIASATR"), data("DTINILIMAT"),
        smallint("MaxDiasPrz"),
        smallint("Cod_Conc"), data("DT_VALCONC"),
        texto("OBSERVCRED", 50),
        real("VlrMinPed"),
        texto("Web_Factoring", 1),
        texto("OBSERVACAO", 80), texto("Observa2", 80),
        data("DATA_CAD"),
        texto("UsuInclusao", 6),
        logico("Ativo"),
        smallint("Tipo"),
        inteiro("Cod_Vend1"), inteiro("Cod_Vend2"),
        real("COMISSAO"),
        smallint("Cod_Regiao"),
        inteiro("Cod_Banco"),
        texto("Praca_Banc", 6),
        texto("Cod_Sacado", 5),
        texto("Agencia", 10), texto("Banco", 4), texto("Conta", 15),
        smallint("Vct_Codigo"),
        inteiro("Cod_Transp"),
        smallint("Cod_Moeda"),
        real("DESP_FINAN"),
        texto("CIFFOB", 1),
        smallint("QTD_VISITA"),
        real("CaixaPostal"),
        texto("Placa", 7), texto("Veiculo", 20),
        texto("CODCONTABI", 15),
        inteiro("Cod_Contab"),
        data("Data_Renov"),
        real("Per_Entr"),
        logico("IpiSuspenso"),
        logico("SCI"),
        real("Transf_ICMS"),
        logico("Simples"),
        logico("Revenda"),
        texto("Cod_Sintel", 8),
        texto("Sigla_AVEB", 3),
        inteiro("Contrato"), texto("TipoContrato", 20), inteiro("Ult_Aditivo"),
        texto("Cod_Pais", 4),
        texto("CodMunicipio", 7), texto("CodMuniEnt", 7),
        smallint("Cod_RamoAtiv"), inteiro("Cod_RamoAtiv2"), inteiro("Cod_RamoAtiv3"),
        smallint("CodEnquadra"),
        texto("NumRadio", 10),
        texto("NumOnLine", 10),
        texto("CodCarimbosAdiNFE", 100),
        data("DataAberturaEmp"),
    };
    // The second name is cut at 25 characters, and windows select it by that text.
    return tabela("CLIFOR", "Filial;Cod_Clifor", c,
                  {indice("Tipo/Cgc", "Filial;Tipo;CGC", true),
                   indice("Nome do Cliente/Fornecedo", "Filial;NOME", true),
                   indice("Fantasia/Cidade", "Filial;FANTASIA;CIDADE", true),
                   indice("Vendedor/Cidade/Nome", "Filial;Cod_Vend1;CIDADE;NOME", true),
                   indice("Vendedor/Nome", "Filial;Cod_Vend1;NOME", true)});
}

// With Filial alone as the key there is at most one row per branch, and that row holds the ranges
// of every kind of code side by side. A new kind of code is therefore a new group of columns, not
// a new row.
DefTabela limitcod()
{
    // Filial goes in before the loop so that it takes position 0 and the groups of three follow
    // it.
    QList<DefCampo> c{campo::smallint("Filial")};
    // Each suffix adds three columns, so the group with index k, counted from 0, starts at
    // position 1 + 3k: "Cli" at 1, "Ven" at 4, "Out" at 19. New suffixes belong at the end,
    // because one put in the middle would move the groups after it.
    for (const char* sufixo : {"Cli", "Ven", "For", "Tra", "Ban", "Div", "Out"})
        c << faixaCodigos(QString::fromLatin1(sufixo));
    // The finished list has 22 fields: Filial and 7 groups of 3.
    return tabela("LIMITCOD", "Filial", c);
}

// Personal data kept apart from CLIFOR under the same key, so a customer has at most one row here.
// The layout itself does not demand that row, so a reader has to allow for a customer without one.
DefTabela clifor2()
{
    using namespace campo;
    // Fields given without a width, such as CARGO, take the one texto supplies. The document
    // numbers CART_IDEN, CPROF_NR and CPROF_SERI are numeric: they take no letters or punctuation,
    // and a leading zero is not kept, so 0123 reads back as 123.
    return tabela("CLIFOR2", "Filial;Cod_Clifor",
                  {
                      smallint("Filial"), inteiro("Cod_Clifor"),
                      texto("NOMEPAI", 35), texto("NOMEMAE", 35), texto("CONJUGE", 35),
                      // employment
                      texto("LOCALTRAB", 35), texto("ENDERTRAB", 35), texto("BairroEmprego"), texto("CIDADETRA"),
                      texto("UFTRAB", 2), texto("CEPTRAB", 8), texto("FONETRAB", 15), texto("CARGO"),
                      data("DATAADMIS"), texto("PROFISSAO"), texto("TempoTrab", 10), real("SALARIO"),
                      // home
                      texto("CASA", 1), real("VlrAluga"), texto("TempoResid", 10),
                      texto("LOCALNASC"), data("DATANASC"), texto("ESTCIVIL"), texto("Sexo", 1),
                      // documents
                      real("CART_IDEN"), texto("Org_EmisRg", 4), real("CPROF_NR"), real("CPROF_SERI"),
                      texto("CPROF_UF", 2),
                      // spouse
                      data("DTNASCONJ"), texto("LTRABCONJ", 35), texto("ETRABCONJ", 35), texto("CIDTRCONJ"),
                      texto("UFTRACONJ", 2), texto("CEPTRCONJ", 8), texto("FONTRCONJ", 15), texto("CARGOCONJ"),
                      real("SALARCONJ"), data("DTADMCONJ"), texto("CpfConjuge", 14),
                      // references
                      texto("PARENTE", 35), texto("ENDPARENT", 35),
                      texto("INFORMACO", 70), texto("SPC", 70), texto("OUTRAREND", 70),
                      texto("REFCOMERC", 65), texto("BANCOS", 65),
                      texto("ENDERANT", 42), texto("ENDERANTT", 15), texto("EMPREANT", 42), texto("EMPREANTT", 15),
                      data("DTAULTPAG"), real("VLRULTPAG"),
                      texto("CAS_CIVIL", 1), texto("CAS_RELIG", 1),
                      inteiro("Cod_Conven"), texto("Matricula"), texto("Tempo_Cons", 5),
                      texto("Ini_AtendM", 5), texto("Fim_AtendM", 5), texto("Ini_AtendT", 5), texto("Fim_AtendT", 5),
                      // kept for other modules
                      inteiro("Cod_GrInst"), inteiro("Cod_RendaF"), inteiro("Cod_Freq"), inteiro("Cod_Divulg"),
                      inteiro("Cod_Profissao"),
                      data("DataConcedeSuspIPI"),
                  });
}

// One row per child. Numero tells the children of a customer apart, and their sacrament records
// sit in the same row, so a child needs no further table.
DefTabela filhos()
{
    using namespace campo;
    // These are positions 0 to 11. BT_CELEBRA comes last so that the godparent columns appended
    // next stay together with the other baptism fields.
    QList<DefCampo> c{smallint("Filial"), inteiro("Cod_Clifor"), smallint("Numero"),
                      texto("NOME", 40), data("DATA_NASC"), texto("LOCALNASC"), texto("Sexo", 1),
                      // baptism
                      texto("BATISMO", 1), data("BT_DATA"), texto("BT_LOCAL"), texto("BT_IGREJA"),
                      texto("BT_CELEBRA", 40)};
    // The eight columns differ only in name, so one loop gives them all the same width of 40. They
    // take positions 12 to 19. A child with fewer godparents leaves the rest unfilled, and a ninth
    // would need a new column.
    for (const char* padrinho : {"BT_PADRIN1", "BT_PADRIN2", "BT_PADRIN3", "BT_PADRIN4", "BT_PADRIN5",
                                 "BT_PADRIN6", "BT_PADRIN7", "BT_PADRIN8"})
        c << texto(padrinho, 40);
    // Each sacrament opens with a one-character text field, not a logico, so code that reads it
    // must compare text. These 14 fields bring the layout to 34.
    c << QList<DefCampo>{
        // first communion
        texto("PRIM_COMUN", 1), smallint("PC_ANO"), data("PC_DATA"), texto("PC_LOCAL"), texto("PC_IGREJA"),
        texto("PC_CELEBRA", 40), texto("PC_CATEQUI", 40),
        // confirmation
        texto("CRISMA", 1), data("CR_DATA"), texto("CR_LOCAL"), texto("CR_IGREJA"),
        texto("CR_CELEBRA", 40), texto("CR_CATEQUI", 40), texto("CR_PADRIN1", 40),
    };
    // The key starts with the two fields that identify the customer, so a Tabela can follow a
    // CLIFOR cursor as its master on Filial;Cod_Clifor. For customer 120 of branch 1 the keys run
    // (1, 120, 1), (1, 120, 2) and so on, which lists the children by Numero.
    return tabela("FILHOS", "Filial;Cod_Clifor;Numero", c);
}

// The layout is assembled in steps because two long runs of numeric measurements alternate with
// text and date fields. The order of the steps is the column order, so they cannot be rearranged
// freely.
DefTabela medidasConfeccao()
{
    using namespace campo;
    // Ordem and Numero look like parts of a key but are ordinary fields here. The third field of
    // the row is thus no guarantee of finding a single record.
    QList<DefCampo> c{inteiro("Filial"), inteiro("Cod_clifor"), inteiro("Ordem"), inteiro("Numero"), data("Data"),
                      texto("Jqt_Modelo", 6), texto("Jqt_Referencia")};
    // Sixteen columns of type real, at positions 7 to 22. The strings are the column names
    // themselves, so their spelling must match the table and the code that reads them.
    for (const char* medida : {"Jqt_OmbroaOmbro", "Jqt_AlturaCosta", "Jqt_AlturaCotovelo1", "Jqt_AlturaCotovelo2",
                               "Jqt_AlturaCotovelo3", "Jqt_Ombro", "Jqt_OmbroHSeio", "Jqt_ComprimentoManga",
                               "Jqt_Peito", "Jqt_Barriga", "Jqt_Cintura", "Jqt_ACava", "Jqt_Biceps", "Jqt_Pescoco",
                               "Jqt_AnteBraco", "Jqt_Punho"})
        c << real(medida);
    // Three text fields at positions 23 to 25 separate the two runs of measurements. The first
    // closes the Jqt_ group and the other two open the Calca_ group.
    c << texto("Jqt_GolaStrech", 1) << texto("Calca_Modelo") << texto("Calca_Referencia");
    // Ten more real columns, at positions 26 to 35. Spellings such as Calca_ComprimetoTotal are
    // part of the layout, and changing one here would name a different column.
    for (const char* medida : {"Calca_Cintura", "Calca_Quadril", "Calca_ComprimetoTotal", "Calca_EntrePerna",
                               "Calca_AlturaJoelho", "Calca_AlturaJoelho2", "Calca_CircCoxa", "Calca_AcJoe",
                               "Calca_LarguraPanturrilha", "Calca_BocaPerna"})
        c << real(medida);
    // The last 15 fields bring the layout to 51. Since the table has no key, Tabela reads the row
    // id as one more value after them, at position 51, and uses it to find a record again. The
    // three memo fields come last and have no width.
    c << QList<DefCampo>{
        texto("Calca_StrechVirilha", 1), texto("Calca_CosElastico", 1),
        texto("Aces_BotaNro", 10), texto("Aces_Luva"), texto("Aces_Protetor"), texto("Aces_MalaTanque"),
        texto("Aces_Alforge"),
        data("Embarque_DtPrev"), texto("EmbarquePago", 1), inteiro("Embarque_Vendedor"),
        texto("Feira", 40), texto("Confirma", 1), memo("Cores"), memo("ObsCalca"), memo("ObsJaqueta"),
    };
    // Several rows per customer and nothing unique among them: no key.
    return tabela("CLIFOR_MEDIDASCONFEC", "", c, {indice("Filial/Cod_clifor", "Filial;Cod_clifor")});
}

// One row per branch, holding its identity, its settings and its last-used numbers together.
// Saving a setting and advancing a number such as UltimaNota therefore touch the same record.
DefTabela filial()
{
    using namespace campo;
    // Many switches, such as USATAMANHO, are one-character texts while others, such as Simples,
    // are logico, so the type has to be checked here before a value is compared. Logomarca is
    // binary and comes along whenever the full row is read; a job that needs only a few fields can
    // name them with defineCamposLidos before opening.
    return tabela(
        "FILIAL", "Filial",
        {
            inteiro("Filial"), smallint("FATMODNF"), texto("NOME", 60),
            texto("FIL_ENDERE", 40), smallint("FIL_NUMERO"), texto("FIL_COMPLE"), texto("FIL_CIDADE"),
            texto("FIL_BAIRRO", 17), texto("FIL_ESTADO", 2), texto("FIL_CEP", 8), texto("FIL_FONE", 11),
            texto("FIL_FAX", 11),
            real("PERCENT_L2"), real("PERCENT_L3"), real("PERCENT_L4"), real("PERCENT_L5"), real("PERCENT_L6"),
            texto("COMIS_PVE", 1), texto("CGC", 18), texto("INSCEST", 16), texto("INSCMUN", 16),
            real("PERCL1SCDE"), real("PERCL2SCDE"), real("PERCL1SCFE"), real("PERCL2SCFE"),
            texto("TIPO_DUPL", 12),
            smallint("FATMODDPL"), smallint("FATMODBLOQ"), smallint("FATQTITNF"), smallint("FATTAM_OBS"),
            texto("FATLIMCRED", 1), texto("FATDESCPRO", 1), texto("FATPRECOCL", 1), texto("FATCODREFE", 1),
            smallint("FATHISTEST"), texto("FATNATOPER", 2), texto("FATVDACUST", 1), texto("FATDIASATR", 1),
            smallint("FATOBSCOMP"),
            texto("MAOOBRA", 1), texto("USATAMANHO", 1), texto("USAMETRCUB", 1), texto("BLOQSLDNEG", 1),
            real("PERC_ISSQN"),
            texto("USA3NOMENF", 1), texto("USAPETICAO", 1), texto("USAOS", 1),
            texto("DIRCOBOL", 40), texto("INSCSCI", 11),
            texto("DIREMP1", 30), texto("DIREMP2", 30), texto("DIREMP3", 30),
            real("PERTRIBFRE"), smallint("MODFICHTEC"), smallint("MODORDSERV"),
            texto("OBSERVPROD", 1), texto("DADOSPESSO", 1), texto("TIPODESCIT", 1), texto("TIPOTRIBUT", 2),
            data("DATAPROCES"), real("VELPORTSER"),
            inteiro("UltimaNota"), inteiro("UltOrdComp"), inteiro("UltOrdServ"), inteiro("TDoc_Cod"),
            smallint("Cod_Histo"), smallint("Reduzido"), smallint("Cod_CCusto"),
            inteiro("UltimCupom"), smallint("NumLotePcp"), inteiro("UltPedido"), smallint("Est_Hist"),
            texto("PortaEcf", 5), texto("ModeloEcf", 10), texto("Fantasia1", 30), texto("Fantasia2", 15),
            real("PrecoAB"), inteiro("Cod_Deposi"), texto("Troca_Merc", 1), texto("Email", 50),
            real("Perc_MP135"), logico("TermServ"),
            texto("Banco", 25), texto("Agencia", 25), texto("Conta", 10),
            logico("Simples"), smallint("ModeloNF"), logico("FechaCaixa"), inteiro("Cod_Rural"),
            texto("CodMunicipio", 7), real("PercIcmsSimples"), texto("Cod_CNAE", 7), binario("Logomarca"),
            texto("Site_HomePage", 60), real("Per_Pis"), real("Per_Cofins"),
            texto("SerieNf", 3), texto("SerieNfScan", 3), inteiro("UltimoNumeroNfScan"), texto("HabilitaNfScan", 1),
            data("DhEmiNfeContingencia"), texto("HrEmiNfeContingencia", 8), texto("JustEmiNfeContingencia", 200),
            texto("IeSubstTributaria", 14), texto("Crt_CodRegTributario", 1), real("PERC_IRRF"),
        });
}

// Banks are kept per branch, so finding one takes the branch as well as Cod_Banco. The field is
// spelled FILIAL here, and the key and the index use that same spelling.
DefTabela banco()
{
    using namespace campo;
    // The column N.S.A has dots in its name, so it must be quoted in any SQL; unquoted, the dots
    // would read as separators between qualifiers. The index puts FILIAL before NOME, so names are
    // in order within a branch and not across the whole table.
    return tabela("BANCO", "FILIAL;Cod_Banco",
                  {
                      inteiro("FILIAL"), inteiro("Cod_Banco"), texto("NUMERO", 3), texto("AGENCIA", 5),
                      texto("NOME", 35), texto("NOMEAGENCI", 35), texto("ENDERECO", 40), texto("CIDADE"),
                      texto("ESTADO", 2), texto("CEP", 8), texto("ABREV", 12), texto("BCO_CONTA", 6),
                      smallint("DIA_ACREC"), inteiro("Tdoc_Cod"), inteiro("N.S.A"), inteiro("Contabil"),
                      // collection file settings
                      texto("REM_CONTBC", 12), texto("REM_CODCAR", 2), texto("REM_CODOCO", 2),
                      texto("REM_TIPORG", 2), texto("REM_INSTR1", 2), texto("REM_INSTR2", 2),
                      inteiro("NR_REMESSA"), smallint("REM_DDPROT"), texto("REM_TPJURO", 1), real("REM_TXJURO"),
                      texto("REM_TIPCAR", 1), texto("INIARQREM", 5),
                  },
                  {indice("Nome do Banco", "FILIAL;NOME")});
}

}  // namespace

// Each call builds the whole list again and returns it by value, so a caller can change its copy
// without affecting others. A caller that needs the layouts often does better to keep the result.
QList<DefTabela> tabelasClientes()
{
    using namespace campo;
    // A table joins the registry only by being listed here; a builder that is not called has no
    // effect. The keys show how rows relate to a customer: CLIFOR3 and OBSERCLI allow one row
    // each, while CTTCLIFO and ENDERECO add a third field to allow several. Tables whose key lacks
    // Filial, such as REGIAO and PRACA, have one set of codes for all branches, whereas VENDEDOR
    // and CONTAS repeat theirs per branch. SERVCLIE also lacks it, so its rows are told apart by
    // customer code and service alone.
    return {
        clifor(),
        limitcod(),
        clifor2(),

        // Commercial conditions, written by the order module.
        tabela("CLIFOR3", "Filial;Cod_Clifor",
               {smallint("Filial"), inteiro("Cod_Clifor"), texto("Prazo"), texto("Tabela", 10), real("Desp_Financ"),
                texto("Observacao", 50)}),

        filhos(),

        tabela("CTTCLIFO", "Filial;Cod_CliFor;Sequencia",
               {inteiro("Filial"), inteiro("Cod_CliFor"), smallint("Sequencia"), texto("Nome", 40), texto("Cargo"),
                texto("Telefone", 15), texto("Celular", 15), texto("Email", 50), texto("Aniversario", 4)}),

        tabela("OBSERCLI", "Filial;Cod_CliFor", {smallint("Filial"), inteiro("Cod_CliFor"), memo("Observacao")}),

        // One row per renewal, duplicates allowed.
        tabela("RENOVCLI", "",
               {smallint("Filial"), inteiro("Cod_Clifor"), data("Data_Renov"), hora("Hora_Renov"),
                texto("Usuario", 6)}),

        tabela("ENDERECO", "Filial;Cod_Clifor;Codigo",
               {inteiro("Filial"), inteiro("Cod_Clifor"), inteiro("Codigo"), texto("Endereco", 40), smallint("Numero"),
                texto("Complemento"), texto("Bairro"), texto("Cep", 8), texto("Cidade"), texto("Estado", 2),
                texto("Horario", 25), texto("Obra", 40), texto("Responsavel", 30), texto("Fone1", 15),
                texto("Fone2", 15)}),

        // Cliente is the customer's Cod_Clifor.
        tabela("NFE_EMAIL_CLIENTES", "Filial;Cliente;Ordem",
               {inteiro("Filial"), inteiro("Cliente"), inteiro("Ordem"), texto("Tipo", 1), texto("Nome", 60),
                texto("Email", 255), data("Dt_manutencao")}),

        medidasConfeccao(),

        tabela("CORES", "Codigo", {inteiro("Codigo"), texto("Descricao")}),

        // Previous values of the logged items, one row per customer and day; "Vazio" for an empty value.
        tabela("SPED_ALTERACLIFOR", "",
               {inteiro("Filial"), inteiro("Cod_Clifor"), data("Dt_Altera"), texto("AnoMes", 7), texto("Nome", 100),
                texto("Cod_Pais", 4), texto("Cnpj", 14), texto("Cpf", 14), texto("Ie", 14), texto("CodMunic", 10),
                texto("Suframa", 10), texto("Endereco", 60), texto("Numero"), texto("Complemento", 40),
                texto("Bairro", 60)},
               {indice("Filial/Cod_Clifor", "Filial;Cod_Clifor")}),

        // Code tables of the registry's look-ups.
        tabela("CONCEITO", "Cod_Conc",
               {smallint("Cod_Conc"), texto("DESC_CONC", 30), texto("MSG_TELA", 30), real("DESC_NF"),
                real("DESC_DUPL")}),

        tabela("VENDEDOR", "Filial;Cod_Vende",
               {smallint("Filial"), inteiro("Cod_Vende"), texto("NOME_VENDE", 35), real("COMISSAO"),
                texto("CALC_IRPF", 1), inteiro("UltiPedido")},
               {indice("Nome", "Filial;NOME_VENDE")}),

        banco(),

        tabela("REGIAO", "Cod_Regiao", {smallint("Cod_Regiao"), texto("DESCR_REGI")},
               {indice("Descricao", "DESCR_REGI")}),
        tabela("TRANSPOR", "Tr_Codigo", {inteiro("Tr_Codigo"), texto("TR_NOME")}, {indice("Nome", "TR_NOME")}),
        tabela("PRACA", "Cod_Praca", {texto("Cod_Praca", 6), texto("Praca_Nome")}, {indice("Nome", "Praca_Nome")}),
        tabela("RAMOATIV", "Codigo", {inteiro("Codigo"), texto("Descricao")}),
        tabela("ENQUADRA", "Codigo", {smallint("Codigo"), texto("Descricao")}, {indice("Alfa", "Descricao")}),
        tabela("SERVENQ", "Cod_Enq;Cod_Serv", {smallint("Cod_Enq"), inteiro("Cod_Serv")}),
        tabela("SERVCLIE", "Cod_Clifor;Cod_Serv",
               {inteiro("Cod_Clifor"), inteiro("Cod_Serv"), inteiro("Quantidade"), smallint("Enquadra")}),
        tabela("CLPRVEND", "Filial;Cod_Clifor;Nivel2",
               {smallint("Filial"), inteiro("Cod_Clifor"), texto("Nivel2", 3), inteiro("Cod_Vende")}),
        tabela("CARIMBO", "Car_Codigo",
               {smallint("Car_Codigo"), texto("CAR_DESC1", 70), texto("CAR_DESC2", 70), texto("CAR_DESC3", 70)}),
        tabela("PAISES", "CODIGO", {texto("CODIGO", 4), texto("NOME", 60)}),
        tabela("UF", "SgUF", {texto("SgUF", 2), texto("coUF", 2)}),
        tabela("MUNIC", "CoMunicipio",
               {texto("CoMunicipio", 7), texto("NoMunicipio", 40), texto("InFaixa", 1), texto("CoCep", 5),
                texto("CodMunRsGiaB", 7)}),
        // Chart of accounts: only what the registry's account look-up reads.
        tabela("CONTAS", "Filial;Cod_Reduz", {smallint("Filial"), inteiro("Cod_Reduz"), texto("NOME")},
               {indice("Filial/NOME", "Filial;NOME")}),

        // The installation's company list (Empresa.db beside the program, not behind the alias).
        // PWD holds an argon2id hash, hence its width.
        tabela("EMPRESA", "Codigo",
               {smallint("Codigo"), texto("Nome", 30), texto("Diretorio", 30), smallint("LOJA"),
                logico("MULTIEMPRESAS"), logico("CLIENTEUNICO"), logico("PRODUTOUNICO"), texto("PWD", 128),
                real("Grupo")}),

        filial(),

        tabela("FILIAL2", "Filial",
               {inteiro("Filial"), texto("SpedCTB_Sign_Nome", 60), texto("SpedCTB_Sign_Cpf", 11),
                texto("SpedCTB_NumLivro", 10), texto("SpedCTB_NatLivro"), data("DataArqConstitutivos"),
                texto("Nire"), texto("Cod_municipal_servicos", 8)}),
    };
}

}  // namespace zenta

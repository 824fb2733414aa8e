/*
 * Declares the tables of the product side as plain data: a name, a key, the fields and, for some,
 * the indexes. One function appends the definitions to a single list and returns it, without
 * opening a connection or touching a row. Numbered columns come from a helper that expands a name
 * pattern over a range, and the results are joined to the hand-written fields with +. Other code
 * reaches these columns by name, as the cost calculation does with LISTA6 of ESTPROMA and the
 * saving of a formula with ESTNIV3, so a rename here has to go together with those readers and
 * writers.
 */
#include "data/Layouts.h"

namespace zenta {

namespace {

// A numbered run of fields, "LISTA%1" from 1 to 10, all of one kind.
QList<DefCampo> serie(const char* modelo, int de, int ate, DefCampo (*tipo)(const char*))
{
    // Starts empty, so a range whose first number is above its last gives no field at all and adds
    // nothing to the list it is joined to.
    QList<DefCampo> r;
    // Both ends count: 1 to 6 with "Cod_For%1" gives Cod_For1 up to Cod_For6. The number replaces
    // the marker wherever it stands and is not padded, so "T%1Condic" gives T1Condic and
    // T10Condic. A search of the source for LISTA6 will not find its declaration here, because the
    // name exists only once the loop has built it. The UTF-8 bytes handed to the field maker live
    // only until the end of that statement, so a maker passed as tipo must not keep the bare
    // pointer.
    for (int n = de; n <= ate; ++n)
        r << tipo(QString::fromUtf8(modelo).arg(n).toUtf8().constData());
    // The fields come back in ascending number order, and the + at the call places the whole run
    // between the fields written before and after it. The maker is called with a name and nothing
    // else, so a run cannot carry a width of its own: a numbered text needs a one-argument wrapper
    // such as texto20, while inteiro, real and data are passed as they are.
    return r;
}

// Texts without a declared width take the default one.
DefCampo texto20(const char* nome) { return campo::texto(nome); }

}  // namespace

// In each definition the first text is the table name and the second its key, with field names
// parted by semicolons; an empty second text means a table without a key. The fields follow, then
// the optional indexes, each with a name and its own field list. Where runs are joined with +, the
// first list is written as QList<DefCampo>{...}, because a bare brace list has no type and cannot
// be an operand of +. Tables whose fields are all written out can do with the bare braces.
QList<DefTabela> tabelasProdutos()
{
    using namespace campo;
    // Definitions are appended in the order written below. Key and index texts spell each field
    // exactly as the field list of their own table does, but spelling is not uniform between
    // tables: the size is TAMANHO in one and Tamanho in another, and PRECOCLI has COD_REDUZ where
    // ESTPROMA has Cod_Reduz. The type of the branch also varies, smallint in ESTPROMA and inteiro
    // in PRECOS, whereas the product code is an inteiro wherever it appears. Copy the names and
    // types of the table you are changing, not those of its neighbour.
    QList<DefTabela> r;

    // Product master: one row per product and branch.
    r << tabela("ESTPROMA", "Filial;Cod_Reduz",
                QList<DefCampo>{
                    smallint("Filial"),
                    inteiro("Cod_Reduz"),
                    texto("Nivel1", 2),
                    texto("Nivel2", 3),
                    texto("Nivel3", 4),
                    texto("Nivel4", 3),
                    texto("Nivel5", 6),
                    texto("Nivel6", 6),
                    texto("NOME1", 45),
                    texto("NOME2", 35),
                    texto("NOME3", 35),
                    texto("REFERENCIA", 16),
                    texto("RefFornec", 16),
                    texto("MARCA", 20),
                    texto("LOCALIZA", 20),
                    texto("Formula", 10),
                    texto("GTIN_cEAN", 14),
                    texto("SITUACAO", 1),
                    texto("GRADE", 1),
                    texto("TIPO", 1),
                    data("DataCadastro"),
                    texto("Producao", 1),
                    // units, measures and packing
                    texto("UNID_PAD", 3),
                    texto("UNID_DIPI", 3),
                    real("CONVERSAO"),
                    texto("Unid_Consumo", 3),
                    real("Qtd_Conv"),
                    real("PESO"),
                    real("PESOBRUTO"),
                    real("Comprimento"),
                    real("Largura"),
                    real("Densidade"),
                    real("Multiplicador"),
                    real("QTD_EMB"),
                    texto("Proporcao", 8),
                    // fiscal data
                    texto("CLAS_FISC", 8),
                    texto("SIT_TRIBUT", 1),
                    texto("Origem", 1),
                    texto("SUBST_TRIB", 1),
                    real("PER_IPI_E"),
                    real("RED_IPI_E"),
                    real("PER_ICM_E"),
                    real("RED_ICM_E"),
                    real("PER_IPI_S"),
                    real("RED_IPI_S"),
                    real("PER_ICM_S"),
                    real("RED_ICM_S"),
                    real("TRANSF_ICM"),
                    real("VALORDIPI"),
                    real("PercPis"),
                    real("PercCofins"),
                    texto("CListServ", 5),
                    texto("IssqnRetido", 1),
                    texto("TipoItemSped", 2),
                    inteiro("TipoComplementoNfe"),
                    texto("CodServico", 4),
                    // stock quantities, kept by the movement postings
                    real("QTD_FIS"),
                    real("QTD_MIN"),
                    real("QTD_PTOENC"),
                    real("QTD_ENC"),
                    real("QTD_PED"),
                    real("QTD_EMP1"),
                    real("QTD_EMP2"),
                    // purchase and sale statistics, costs and suppliers
                    data("DATA_ORDC"),
                    data("DATA_ENTR"),
                    real("QTD_ENTR"),
                    real("PRECO_ENTR"),
                    real("ULTIMOCUST"),
                    real("CustoMedio"),
                    real("CustoIntermediario"),
                    texto("Pr_cus_zun", 13),
                    texto("COMPRADOR", 6),
                    data("DATA_VEND"),
                    real("QTD_VEND"),
                    real("PRECO_VEND"),
                    data("DATA_PED"),
                    inteiro("Cod_Ult_Fo"),
                    inteiro("Cod_Ult_Cl"),
                    inteiro("Nr_Ult_Nf"),
                }
                    + serie("Cod_For%1", 1, 6, inteiro)
                    + QList<DefCampo>{
                        inteiro("Codigo_Markup"),
                        real("Margem"),
                    }
                    // price lists and commissions
                    + serie("LISTA%1", 1, 10, real)
                    + serie("DATA_L%1", 1, 10, data)
                    + serie("PER_COMIS%1", 1, 10, real)
                    + QList<DefCampo>{
                        texto("LISTAPRECO", 1),
                        texto("PRECO_S_PC", 1),
                        // other attributes
                        texto("OBSERV1", 65),
                        texto("OBSERV2", 65),
                        texto("CONTRCOMOD", 12),
                        texto("GRAU", 1),
                        real("CT"),
                        smallint("CodCT"),
                        texto("Classe", 2),
                        texto("Cod_Onu", 4),
                        texto("ClasseDeRisco", 6),
                        texto("GrupoEmbalagem", 6),
                        texto("DIN", 5),
                        texto("Lote", 10),
                        data("DataLote"),
                        real("TempoOperacao"),
                        texto("RegistroMS", 13),
                        texto("CodigoDCB", 5),
                        logico("ProdutoControlado"),
                        inteiro("Validade"),
                        texto("TipoValidade", 1),
                        smallint("Cod_Ferramenta"),
                    },
                {
                    indice("Nome", "Filial;NOME1"),
                    indice("Classificacao", "Filial;Nivel1;Nivel2;Nivel3;Nivel4;Nivel5;Nivel6"),
                    indice("Classificacao fiscal", "Filial;CLAS_FISC"),
                    indice("Nivel / Alfa", "Filial;Nivel1;Nivel2;Nivel3;Nivel4;Nivel5;NOME1"),
                    indice("referencia do produto", "Filial;REFERENCIA"),
                    indice("Marca do produto", "Filial;MARCA"),
                    indice("Ref Fornec", "Filial;RefFornec"),
                });

    // Sizes of a product; the key refuses a repeated size.
    r << tabela("TAMANHO", "Filial;Cod_Reduz;TAMANHO",
                QList<DefCampo>{
                    smallint("Filial"),
                    inteiro("Cod_Reduz"),
                    texto("TAMANHO", 4),
                }
                    + serie("LISTA%1", 1, 6, real)
                    + QList<DefCampo>{
                        inteiro("ParesTalao"),
                        texto("GTIN_CodEAN", 14),
                    });

    // Size catalogue of the company: one row per size text ever used.
    r << tabela("TAMANHOS", "Codigo",
                {
                    inteiro("Codigo"),
                    texto("Tamanho", 4),
                    texto("Descricao"),
                });

    // Purchase price build-up and margin prices.
    r << tabela("PRECOS", "Filial;Cod_Reduz",
                QList<DefCampo>{
                    inteiro("Filial"),
                    inteiro("Cod_Reduz"),
                    texto("Descricao", 45),
                    texto("Marca", 20),
                    real("PrecoCompra"),
                    real("DescPer"),
                    real("DescVlr"),
                    real("AcrePer"),
                    real("AcrePer2"),
                    real("AcrePer3"),
                    real("AcreVlr1"),
                    real("AcreVlr2"),
                    real("PrecoCompraLiq"),
                }
                    + serie("Margem%1", 1, 7, real)
                    + QList<DefCampo>{
                        real("PrecoAtacado"),
                        real("PrecoVarejo"),
                        inteiro("IndiceAtacado"),
                    },
                {
                    indice("DescrMarca", "Descricao;Marca"),
                    indice("MarcaDescr", "Marca;Descricao"),
                });

    // The seven global margin factors, in a single row.
    r << tabela("MARGENS", "", serie("Margem%1", 1, 7, real));

    // Wholesale indexes: factor over the retail price.
    r << tabela("INDICES", "Codigo",
                {
                    inteiro("Codigo"),
                    real("Indice"),
                });

    // Names of the price lists, shown as their captions.
    r << tabela("NOMLISTA", "Filial;Lista",
                {
                    smallint("Filial"),
                    texto("Lista", 1),
                    texto("Descricao", 20),
                });

    // Customer price lists; only these fields are written from the products side.
    r << tabela("PRECOCLI", "",
                {
                    inteiro("FILIAL"),
                    inteiro("COD_REDUZ"),
                    texto("LISTA"),
                    moeda("PRECO"),
                });

    // ICMS data of a product per fiscal region.
    r << tabela("ALIQBASE", "Filial;Cod_Reduz;REGIAOFISC",
                {
                    smallint("Filial"),
                    inteiro("Cod_Reduz"),
                    texto("REGIAOFISC", 1),
                    real("ALIQUOTA"),
                    real("BASEICMS"),
                    real("ALIQCUPOM"),
                    smallint("COD_CARIMB"),
                    real("PercSubst"),
                    texto("ModBc", 1),
                    texto("ModBcST", 1),
                    texto("CstICMS", 2),
                });

    // Import duty per origin country; a country may repeat, so no key.
    r << tabela("ALIQBASE_IMPORTACAO", "",
                {
                    inteiro("Filial"),
                    inteiro("Cod_Reduz"),
                    texto("CodPais", 4),
                    texto("Operacao", 1),
                    real("PercImpImportacao"),
                },
                {
                    indice("Filial/Cod_Reduz", "Filial;Cod_Reduz"),
                });

    // Markup models of a branch.
    r << tabela("MARKUP", "Filial;Codigo_Markup",
                QList<DefCampo>{
                    inteiro("Filial"),
                    inteiro("Codigo_Markup"),
                    texto("Descricao", 40),
                }
                    + serie("Per_Desconto%1", 1, 5, real)
                    + QList<DefCampo>{
                        real("IcmsEntrada"),
                        real("Ipi"),
                        real("Subst_Trib"),
                        real("Dif_Icms"),
                        real("Pis"),
                        real("Cofins"),
                        real("IcmsDebito"),
                        real("Frete"),
                        real("Comissoes"),
                        real("MargemLucro"),
                        data("DtCadastro"),
                        data("DtManutencao"),
                        inteiro("ModeloCalculo"),
                    });

    // Free observation lines of a product, in order of entry.
    r << tabela("OBSEPROD", "Filial;Cod_Reduz;Sequencia",
                {
                    inteiro("Filial"),
                    inteiro("Cod_Reduz"),
                    smallint("Sequencia"),
                    texto("Observacao", 70),
                });

    // One note per supplier of the product.
    r << tabela("OBSFORNPROD", "Filial;Cod_Reduz",
                QList<DefCampo>{
                    inteiro("Filial"),
                    inteiro("Cod_Reduz"),
                }
                    + serie("ObsForn%1", 1, 6, texto20));

    // Log of description changes; it only grows.
    r << tabela("SPED_ALTERAPRODUTO", "",
                {
                    inteiro("Filial"),
                    inteiro("Cod_Reduz"),
                    data("DataAlteracao"),
                    texto("Descricao", 120),
                },
                {
                    indice("Filial/Cod_Reduz", "Filial;Cod_Reduz"),
                });

    // Classification levels. Level 3 also receives a formula's 30-character colour.
    r << tabela("ESTNIV1", "Filial;Nivel1", {smallint("Filial"), texto("Nivel1", 2), texto("Descric1")});
    // The key holds the branch and the level's own code, not the code of the level above. Within a
    // branch a Nivel2 code therefore has one description, whatever Nivel1 a product combines it
    // with. The width of 3 is the one ESTPROMA gives Nivel2, and the two have to change together,
    // or a code that fits in one table would not fit in the other.
    r << tabela("ESTNIV2", "Filial;Nivel2", {smallint("Filial"), texto("Nivel2", 3), texto("Descric2")});
    // The four characters match Nivel3 of ESTPROMA and also the way gravaFormula builds the code:
    // it pads the formula number with zeros to four digits, so formula 57 arrives as 0057. A new
    // row whose code the branch already has breaks the key, and gravaFormula then undoes the
    // formula's own save as well. Narrowing Descric3 would leave less room for the colour that is
    // copied into it.
    r << tabela("ESTNIV3", "Filial;Nivel3", {smallint("Filial"), texto("Nivel3", 4), texto("Descric3", 30)});
    // Nivel4 goes back to 3 characters: the widths do not grow steadily with the level but run 2,
    // 3, 4, 3 and 6, each equal to the field of the same name in ESTPROMA. The description has no
    // declared width and takes the default one, unlike that of level 3.
    r << tabela("ESTNIV4", "Filial;Nivel4", {smallint("Filial"), texto("Nivel4", 3), texto("Descric4")});
    // This is the last level with a description table here. ESTPROMA also has a Nivel6 of 6
    // characters, which takes part in its "Classificacao" index but has no ESTNIV row to describe
    // it. The "Nivel / Alfa" index stops at Nivel5 as well and continues with NOME1, so products
    // that share the first five levels come out by name.
    r << tabela("ESTNIV5", "Filial;Nivel5", {smallint("Filial"), texto("Nivel5", 6), texto("Descric5")});

    // Small look-ups of the product registry.
    r << tabela("CTDUBLA", "Codigo", {smallint("Codigo"), texto("Nome")});
    // There is no Filial in the key, so one row serves all branches, unlike the classification
    // levels above. Codigo is a smallint, the same type as Cod_Ferramenta in ESTPROMA; widening
    // one without the other would allow codes that the other column cannot hold.
    r << tabela("FERRAMENTAS", "Codigo", {smallint("Codigo"), texto("Descricao")});
    // Keyed by the text code itself and not by a number. Its 5 characters equal the width of
    // CListServ in ESTPROMA, so a code can be compared between the two tables without being cut.
    // The description declares 255 characters because the default width would be too short for
    // long service texts.
    r << tabela("CODLISTASERVICOS", "CListServ", {texto("CListServ", 5), texto("Descricao", 255)});
    // The code is the key and has no declared width, so it takes the default one, while the
    // CLAS_FISC of a product is held to 8 characters. As the key is a single field, a code can
    // have just one description, and that description is also limited to the default text width.
    r << tabela("ESTPROMANCM", "NCM", {texto("NCM"), texto("Descricao")});

    // Service-order quotes, read only for the committed quantity.
    r << tabela("OrcaOfii", "",
                {
                    inteiro("Filial"),
                    inteiro("Cod_Reduz"),
                    real("Quantidade"),
                    texto("Tipo"),
                    inteiro("NumOrca"),
                    texto("TipoItem"),
                });
    // Neither this table nor OrcaOfii declares a key or an index, so these definitions promise no
    // uniqueness and no order: a reader has to filter the rows itself and must not count on
    // finding a single one. Filial and Tipo have the same types in both tables. The texts of both
    // take the default width.
    r << tabela("OrcaOfic", "",
                {
                    inteiro("Filial"),
                    texto("Tipo"),
                    inteiro("Codigo"),
                    texto("Situacao"),
                });

    // Monthly stock balances per product, size and depot.
    r << tabela("SLDPR", "Filial;Ano_Mes;Cod_Reduz;Tamanho;Cod_Deposi",
                {
                    smallint("Filial"),
                    texto("Ano_Mes", 6),
                    inteiro("Cod_Reduz"),
                    texto("Tamanho", 4),
                    inteiro("Cod_Deposi"),
                    real("Fisico"),
                    real("Fisico2"),
                    real("Financeiro"),
                    real("Dolar"),
                    real("Medio"),
                });

    // Stock histories: the movement kind of an invoice and its direction.
    r << tabela("HISTEST", "Est_Hist",
                {
                    smallint("Est_Hist"),
                    texto("DESCR_HIST", 30),
                    smallint("Param_Hist"),
                    texto("ATUCADPROD", 1),
                    real("CONVERSAO"),
                    smallint("Hist_Trans"),
                    texto("Tipo_EDI", 2),
                });

    // Depots of a branch.
    r << tabela("DEPOSITO", "Filial;Cod_Deposi",
                {
                    inteiro("Filial"),
                    inteiro("Cod_Deposi"),
                    texto("Desc_Depos"),
                    real("aliquota"),
                    real("aliqcupom"),
                    real("baseicms"),
                    texto("subst_trib", 1),
                    texto("nao_trib", 1),
                });

    // Stock configuration: one row per branch.
    r << tabela("ESTOQCFG", "Filial",
                {
                    smallint("Filial"),
                    texto("CRECOB", 1),
                    texto("CONTABIL", 1),
                    data("Data"),
                    inteiro("UltimaNota"),
                    real("Perc_MP135"),
                });

    // Work table of the balances-per-product query. Two depots without a colour name share
    // the same (Cor, Loja), so the index is not unique and the table has no key.
    r << tabela("TMP019", "",
                QList<DefCampo>{
                    texto("Cor", 20),
                    smallint("Loja"),
                }
                    + serie("Tamanho%1", 1, 10, real)
                    + serie("T%1Condic", 1, 10, real)
                    + QList<DefCampo>{
                        inteiro("Codigo"),
                    },
                {
                    indice("Cor/Loja", "Cor;Loja"),
                });

    // The list goes back by value, so the caller owns it and each call builds a fresh one. A new
    // table has to be appended above this line to be part of it, and a definition that is built
    // but not appended to r is simply lost.
    return r;
}

}  // namespace zenta

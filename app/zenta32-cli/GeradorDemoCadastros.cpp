/*
 * Fills the demo's registries in dependent steps, passing results on through the members of the
 * generator. montaCatalogo builds raw materials and finished products in memory only, and
 * criaClientes writes the people and companies while collecting the customer and supplier codes.
 * criaFormulas mixes those materials into formulas for those customers and puts cost, price and
 * formula numbers back into the finished products; criaProdutos then writes both product lists. It
 * must come last, since before that the finished products have no cost and the raw materials no
 * suppliers to refer to. entre and sorteia draw from one shared generator, so adding, removing or
 * moving a draw changes what later draws return for the same seed.
 */
#include "GeradorDemo.h"

#include "data/Sessao.h"

namespace zenta {

namespace {

// Used for raw materials and finished products alike, so that their list 6 costs stay comparable:
// 15.00 in local money becomes 15.00 / 5.18 = 2.8958.
constexpr double taxaCusto = 5.18;  // local money per unit of the cost currency, for list 6

// custoMin and custoMax bound the random cost in local money. The number of bases also sets the
// length of a round in montaCatalogo, so adding one shifts the codes of the materials generated
// after it.
struct Grupo {
    const char* nivel2;
    const char* descricao;
    const char* ncm;
    double custoMin, custoMax;
    QList<const char*> bases;
};

// Raw materials by group (level 1 "01").
const QList<Grupo>& gruposMateria()
{
    // Built on the first call and kept until the program ends, so pointers and references to its
    // elements stay valid for the callers.
    static const QList<Grupo> g = {
        {"101", "RESINAS", "39075000", 8, 25,
         {"RESINA ALQUIDICA CURTA", "RESINA ALQUIDICA MEDIA", "RESINA ALQUIDICA LONGA", "RESINA ACRILICA ESTIRENADA",
          "RESINA ACRILICA PURA", "RESINA EPOXI", "RESINA POLIESTER", "RESINA NITROCELULOSE", "EMULSAO ACRILICA",
          "EMULSAO VINIL ACRILICA"}},
        {"102", "PIGMENTOS", "32061119", 15, 120,
         {"DIOXIDO DE TITANIO RUTILO", "OXIDO DE FERRO AMARELO", "OXIDO DE FERRO VERMELHO", "OXIDO DE FERRO PRETO",
          "NEGRO DE FUMO", "AZUL FTALOCIANINA", "VERDE FTALOCIANINA", "AMARELO ORGANICO", "VERMELHO ORGANICO",
          "LARANJA MOLIBDATO", "VIOLETA CARBAZOL", "PIGMENTO ALUMINIO"}},
        {"103", "SOLVENTES", "27101230", 4, 12,
         {"AGUARRAS MINERAL", "XILOL", "TOLUOL", "ACETATO DE ETILA", "ACETATO DE BUTILA", "BUTILGLICOL",
          "ALCOOL ISOPROPILICO", "METIL ETIL CETONA", "SOLVENTE C9", "AGUA DESMINERALIZADA"}},
        {"104", "CARGAS MINERAIS", "28365000", 0.5, 3,
         {"CARBONATO DE CALCIO", "CAULIM", "TALCO INDUSTRIAL", "SILICA PRECIPITADA", "SULFATO DE BARIO", "DOLOMITA",
          "MICA MOIDA"}},
        {"105", "ADITIVOS", "38249999", 10, 60,
         {"DISPERSANTE", "ANTIESPUMANTE", "ESPESSANTE CELULOSICO", "ESPESSANTE ASSOCIATIVO", "BIOCIDA", "COALESCENTE",
          "NIVELANTE", "ANTIPELE", "UMECTANTE", "AMONIA"}},
        {"106", "SECANTES", "32110000", 20, 80,
         {"SECANTE COBALTO", "SECANTE CHUMBO", "SECANTE ZIRCONIO", "SECANTE CALCIO", "SECANTE MANGANES"}},
    };
    return g;
}

// The two flags steer more than the name. base_agua picks the ncm and the recipe branch in
// criaFormulas; pigmentada decides whether the product takes a colour and whether its formulas get
// components of group 102.
struct Linha {
    const char* nivel2;
    const char* nome;
    bool base_agua;
    bool pigmentada;
};

// Finished products (level 1 "02"): product lines and their colours.
const QList<Linha> linhasAcabado = {
    {"201", "ESMALTE SINTETICO BRILHANTE", false, true}, {"201", "ESMALTE SINTETICO ACETINADO", false, true},
    {"202", "TINTA LATEX ACRILICA FOSCA", true, true},   {"202", "TINTA LATEX PVA", true, true},
    {"203", "VERNIZ MARITIMO", false, false},            {"203", "VERNIZ PU", false, false},
    {"204", "FUNDO ZARCAO", false, true},                {"204", "PRIMER EPOXI", false, true},
    {"205", "TEXTURA ACRILICA", true, true},             {"205", "MASSA CORRIDA", true, false},
    {"206", "PU AUTOMOTIVO", false, true},               {"206", "LACA NITROCELULOSE", false, true},
};

// Each nivel2 used in linhasAcabado needs an entry here, because criaProdutos writes the group
// descriptions from this list and not from the product lines.
const QList<QPair<const char*, const char*>> gruposAcabado = {
    {"201", "ESMALTES SINTETICOS"}, {"202", "TINTAS LATEX"},      {"203", "VERNIZES"},
    {"204", "FUNDOS E PRIMERS"},    {"205", "TEXTURAS E MASSAS"}, {"206", "TINTAS AUTOMOTIVAS"},
};

// The position plus one is the level 3 code, so the order matters. INCOLOR must stay last:
// montaCatalogo gives the last entry to unpigmented lines and keeps it out of the choice for the
// others.
const QList<const char*> cores = {
    "BRANCO NEVE", "GELO", "PRETO FOSCO", "CINZA PLATINA", "AZUL FRANCA", "VERDE FOLHA", "AMARELO OURO",
    "VERMELHO COLONIAL", "MARROM CONHAQUE", "CAMURCA", "AREIA", "PALHA", "LARANJA", "VERDE COLONIAL",
    "AZUL DEL REY", "CINZA GRAFITE", "MARFIM", "PEROLA", "TABACO", "INCOLOR",
};

// The raw materials use one variant per round through the bases. Six variants times 54 bases allow
// 324 names, enough for the 300 wanted; with fewer than 50 bases the index would run past this
// list.
const QList<const char*> variantes = {"STD", "PREMIUM", "IMP", "NAC", "EXTRA", "ECO"};

// cep holds only the first five digits; criaClientes appends three random ones. municipio is the
// code that links a CLIFOR row to its MUNIC row.
struct Cidade {
    const char* nome;
    const char* cep;
    const char* municipio;
    const char* ddd;
};

const QList<Cidade> cidades = {
    {"SAO PAULO", "01310", "3550308", "11"},        {"SANTO ANDRE", "09015", "3547809", "11"},
    {"SAO BERNARDO DO CAMPO", "09750", "3548708", "11"}, {"GUARULHOS", "07010", "3518800", "11"},
    {"CAMPINAS", "13010", "3509502", "19"},         {"OSASCO", "06010", "3534401", "11"},
    {"DIADEMA", "09910", "3513801", "11"},          {"SOROCABA", "18010", "3552205", "15"},
    {"JUNDIAI", "13201", "3525904", "11"},          {"SANTOS", "11010", "3548500", "13"},
    {"RIBEIRAO PRETO", "14010", "3543402", "16"},   {"SAO JOSE DOS CAMPOS", "12210", "3549904", "12"},
};

const QList<const char*> sobrenomes = {
    "SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "PEREIRA", "LIMA", "CARVALHO", "FERREIRA", "RODRIGUES", "ALMEIDA",
    "COSTA", "GOMES", "MARTINS", "ARAUJO", "BARBOSA", "RIBEIRO", "ROCHA", "MENDES", "NASCIMENTO", "MOREIRA",
};
const QList<const char*> ramos = {
    "TINTAS", "CASA DAS TINTAS", "DEPOSITO", "CONSTRUTORA", "AUTO PINTURAS", "MOVEIS", "METALURGICA",
    "SERRALHERIA", "MADEIREIRA", "COMERCIAL", "FUNILARIA", "HOME CENTER",
};
const QList<const char*> prenomes = {"JOAO", "MARIA", "JOSE", "ANA", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO",
                                     "LUCAS", "MARCOS", "ADRIANA", "JULIANA"};
const QList<const char*> ruas = {"RUA DAS PALMEIRAS", "AV. BRASIL", "RUA XV DE NOVEMBRO", "AV. INDUSTRIAL",
                                 "RUA SETE DE SETEMBRO", "RUA DOS ANDRADAS", "AV. PAULISTA", "RUA DA CONSOLACAO",
                                 "ESTRADA DO MONJOLO", "RUA TIRADENTES"};
const QList<const char*> bairros = {"CENTRO", "VILA NOVA", "JARDIM AMERICA", "DISTRITO INDUSTRIAL", "VILA MARIANA",
                                    "BOA VISTA", "PARQUE INDUSTRIAL"};

}  // namespace

// Expects empty product lists and is meant to run once, as it appends. The finished products get
// neither cost nor price here, because these come from the materials of their first formula.
void GeradorDemo::montaCatalogo()
{
    const int quantidadeMaterias = 300;
    int codigo = 1001;
    // i and materias_.size() advance together, one material per pass, giving the codes 1001 to
    // 1300.
    for (int i = 0; materias_.size() < quantidadeMaterias; ++i) {
        // The bases in turn through the groups, then again with the next variant.
        int totalBases = 0;
        for (const Grupo& g : gruposMateria())
            totalBases += int(g.bases.size());
        // Example: i = 70 with 54 bases gives variant 1 and remainder 16. The ten bases of group
        // 101 are passed over, leaving 6, which is VERDE FTALOCIANINA in group 102; the product is
        // 1071, VERDE FTALOCIANINA PREMIUM.
        const int variante = i / totalBases;
        int resto = i % totalBases;
        // The search below always sets both pointers, since the remainder is smaller than the sum
        // of the group sizes.
        const Grupo* grupo = nullptr;
        const char* base = nullptr;
        for (const Grupo& g : gruposMateria()) {
            if (resto < g.bases.size()) {
                grupo = &g;
                base = g.bases.at(resto);
                break;
            }
            resto -= int(g.bases.size());
        }
        Produto p;
        p.codigo = codigo++;
        p.nome = QStringLiteral("%1 %2").arg(QString::fromUtf8(base), QString::fromUtf8(variantes.at(variante)));
        p.nivel2 = QString::fromLatin1(grupo->nivel2);
        p.ncm = QString::fromLatin1(grupo->ncm);
        p.unidade = p.nivel2 == QLatin1String("103") ? QStringLiteral("L") : QStringLiteral("KG");
        p.custo = realEntre(grupo->custoMin, grupo->custoMax, 4);
        // Rounded to four decimals by scaling to a whole number and back.
        p.custoDolar = qRound64(p.custo / taxaCusto * 10000.0) / 10000.0;
        p.densidade = p.nivel2 == QLatin1String("104") ? realEntre(2.3, 2.9, 4)
                    : p.nivel2 == QLatin1String("103") ? realEntre(0.78, 1.0, 4)
                                                       : realEntre(0.95, 1.6, 4);
        // The list still lacks this product, so its size is the position from zero. Positions 60,
        // 121, 182 and 243 become inactive; criaFormulas leaves these out when picking components.
        p.ativo = materias_.size() % 61 != 60;       // a few discontinued ones
        // Hits positions 23, 70, 117, 164, 211 and 258, whose LISTA6 criaProdutos writes as null.
        // The cost in local money stays, so formulas can still use these materials.
        p.semLista6 = materias_.size() % 47 == 23;  // a few without cost in list 6 yet
        materias_ << p;
    }
    // Maps codes to positions, which stay right only as long as the list is not reordered or
    // shortened afterwards.
    for (int i = 0; i < materias_.size(); ++i)
        indiceMateria_.insert(materias_.at(i).codigo, i);

    const int quantidadeAcabados = 80;
    for (int i = 0; i < quantidadeAcabados; ++i) {
        const Linha& linha = linhasAcabado.at(i % linhasAcabado.size());
        const int k = i / int(linhasAcabado.size());
        // Unpigmented lines are colourless; the others take distinct colours per line.
        const int cor = linha.pigmentada ? (k + i % int(linhasAcabado.size())) % (int(cores.size()) - 1)
                                         : int(cores.size()) - 1;
        Produto p;
        // criaFormulas gets the product line back from this code, as (code - 5001) modulo the
        // number of lines, so numbering and line order must change together.
        p.codigo = 5001 + i;
        p.acabado = true;
        p.nivel2 = QString::fromLatin1(linha.nivel2);
        p.cor = QString::fromUtf8(cores.at(cor));
        p.nivel3 = QStringLiteral("%1").arg(cor + 1, 4, 10, QLatin1Char('0'));
        // Unpigmented products would all be called INCOLOR, so a variant tells them apart instead.
        // k reaches 6 in the first eight lines, and the modulo then returns to the first of the
        // six variants.
        p.nome = linha.pigmentada ? QStringLiteral("%1 %2").arg(QString::fromUtf8(linha.nome), p.cor)
                                  : QStringLiteral("%1 %2").arg(QString::fromUtf8(linha.nome), QString::fromLatin1(variantes.at(k % variantes.size())));
        p.ncm = linha.base_agua ? QStringLiteral("32091010") : QStringLiteral("32081010");
        p.unidade = QStringLiteral("KG");
        p.densidade = realEntre(1.0, 1.6, 4);
        indiceAcabado_.insert(p.codigo, int(acabados_.size()));
        acabados_ << p;
    }
}

// Collects everybody in memory first and then writes them once per branch, so that a code has the
// same name and cgc in both. clientes_ and fornecedores_ are filled on the way for the formulas
// and products.
void GeradorDemo::criaClientes(Conexao& c)
{
    etapa(QStringLiteral("Clientes e fornecedores"));
    Transacao t(c);
    auto clifor = tabela(c, QStringLiteral("CLIFOR"),
                         QStringLiteral("Filial;Cod_Clifor;Sistema;NOME;FANTASIA;ENDERECO;NUMERO;BAIRRO;CIDADE;ESTADO;"
                                        "COD_CEPEND;DDDFone1;TELEFONE1;CGC;INSC_EST;E_Mail;NOM_CONTAT;LIMITCRED;"
                                        "DATA_CAD;Ativo;Tipo;Cod_Vend1;Cod_Pais;CodMunicipio;Simples;Revenda"));
    auto vendedor = tabela(c, QStringLiteral("VENDEDOR"), QStringLiteral("Filial;Cod_Vende;NOME_VENDE;COMISSAO"));
    auto transpor = tabela(c, QStringLiteral("TRANSPOR"), QStringLiteral("Tr_Codigo;TR_NOME"));
    const QList<const char*> nomesVendedores = {"RICARDO ALVES", "SANDRA MOTA", "GILBERTO FARIA", "TATIANE REIS"};
    const QList<const char*> nomesTransportadoras = {"TRANSPORTADORA RAPIDO PAULISTA LTDA", "EXPRESSO ABC CARGAS LTDA",
                                                     "RODOVIARIO CAMPINEIRO LTDA"};

    // tipo is 1 for customers, 3 for suppliers and 4 for carriers. A vendedor of 0 means none and
    // is written as null.
    struct Pessoa {
        int codigo;
        QString sistema, nome, fantasia, cgc;
        int tipo;
        int vendedor;
    };
    QList<Pessoa> pessoas;
    for (int i = 1; i <= 150; ++i) {
        Pessoa p;
        p.codigo = i;
        p.sistema = QStringLiteral("0");
        p.tipo = 1;
        // Customers go round the sellers 3001 to 3004: customer 1 gets 3002, customer 4 gets 3001.
        // The same codes are written to VENDEDOR below.
        p.vendedor = 3001 + i % int(nomesVendedores.size());
        const QString sobrenome = QString::fromUtf8(sorteia(sobrenomes));
        // Customers 5, 13, 21 and so on are persons with a CPF instead of companies with a CNPJ.
        if (i % 8 == 5) {
            p.nome = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(sorteia(prenomes)), sobrenome, QString::fromUtf8(sorteia(sobrenomes)));
            p.fantasia = p.nome.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" PINTOR");
            p.cgc = cpf();
        } else {
            const QString ramo = QString::fromUtf8(sorteia(ramos));
            // sorteia returns a reference into the temporary list. That holds because the text is
            // copied into a QString before the expression ends; storing the reference would leave
            // it dangling.
            p.nome = QStringLiteral("%1 %2 %3").arg(ramo, sobrenome, QString::fromUtf8(sorteia(QList<const char*>{"LTDA", "ME", "EIRELI", "LTDA EPP"})));
            p.fantasia = QStringLiteral("%1 %2").arg(ramo, sobrenome);
            p.cgc = cnpj();
        }
        // Trade names starting with "*" mark customers the sales desk must check first.
        if (i % 12 == 7)
            p.fantasia = QLatin1Char('*') + p.fantasia;
        pessoas << p;
        clientes_ << i;
    }
    // The company itself as a supplier. Its code is kept out of fornecedores_, so no raw material
    // is assigned to it.
    pessoas << Pessoa{2000, QStringLiteral("1"), QStringLiteral("NORVEX TINTAS LTDA"), QStringLiteral("NORVEX PRODUCAO"), cnpj(), 3, 0};
    const QList<const char*> tiposFornecedor = {"QUIMICA", "PETROQUIMICA", "MINERACAO", "PIGMENTOS", "RESINAS", "SOLVENTES"};
    for (int i = 1; i <= 30; ++i) {
        const QString tipo = QString::fromUtf8(tiposFornecedor.at(i % tiposFornecedor.size()));
        const QString sobrenome = QString::fromUtf8(sorteia(sobrenomes));
        pessoas << Pessoa{2000 + i, QStringLiteral("1"), QStringLiteral("%1 %2 S.A.").arg(tipo, sobrenome),
                          QStringLiteral("%1 %2").arg(tipo, sobrenome), cnpj(), 3, 0};
        fornecedores_ << 2000 + i;
    }
    for (int i = 0; i < nomesTransportadoras.size(); ++i)
        pessoas << Pessoa{4001 + i, QStringLiteral("1"), QString::fromUtf8(nomesTransportadoras.at(i)),
                          QString::fromUtf8(nomesTransportadoras.at(i)).section(QLatin1Char(' '), 0, 1), cnpj(), 4, 0};

    for (int filial : {1, 2}) {
        for (const Pessoa& p : pessoas) {
            // The second branch serves the first forty customers only.
            if (filial == 2 && p.tipo == 1 && p.codigo > 40)
                continue;
            const Cidade& cidade = sorteia(cidades);
            const QString ddd = QString::fromLatin1(cidade.ddd);
            // The values must follow the column order given to tabela. Address, contact, limit and
            // dates are drawn here and so differ between branches. A cgc of 14 characters marks a
            // company and brings a state registration of nine random digits plus 110; a CPF has 11
            // digits and leaves it empty. Of the customers, only the multiples of 29 are inactive;
            // suppliers and carriers are all active.
            clifor.insere({filial, p.codigo, p.sistema, p.nome, p.fantasia, QString::fromUtf8(sorteia(ruas)), entre(10, 3999),
                           QString::fromUtf8(sorteia(bairros)), QString::fromUtf8(cidade.nome), QStringLiteral("SP"),
                           QString::fromLatin1(cidade.cep) + QStringLiteral("%1").arg(entre(0, 999), 3, 10, QLatin1Char('0')), ddd,
                           QStringLiteral("%1%2").arg(entre(2000, 5999)).arg(entre(1000, 9999)), p.cgc,
                           p.cgc.size() == 14 ? QStringLiteral("%1").arg(entre(100000000, 999999999)) + QStringLiteral("110")
                                              : QString(),
                           QStringLiteral("compras%1@exemplo.com.br").arg(p.codigo), QString::fromUtf8(sorteia(prenomes)),
                           p.tipo == 1 ? double(entre(5, 200) * 1000) : 0.0, opcoes_.hoje.addDays(-entre(400, 3000)),
                           p.tipo != 1 || p.codigo % 29 != 0, p.tipo, p.vendedor ? QVariant(p.vendedor) : QVariant(),
                           QStringLiteral("1058"), QString::fromLatin1(cidade.municipio), p.codigo % 5 == 0,
                           p.tipo == 1 && p.codigo % 3 == 0});
        }
        for (int i = 0; i < nomesVendedores.size(); ++i)
            vendedor.insere({filial, 3001 + i, QString::fromUtf8(nomesVendedores.at(i)), 3.0});
        // The last codes in use must match the ranges generated above: customers to 150, suppliers
        // to 2030, sellers to 3004 and carriers to 4003. Both branches get the same values,
        // although the second has fewer customers.
        atualiza(c, QStringLiteral("LIMITCOD"), QStringLiteral("UltCod_Cli"), 150, filial);
        atualiza(c, QStringLiteral("LIMITCOD"), QStringLiteral("UltCod_For"), 2030, filial);
        atualiza(c, QStringLiteral("LIMITCOD"), QStringLiteral("UltCod_Ven"), 3000 + int(nomesVendedores.size()), filial);
        atualiza(c, QStringLiteral("LIMITCOD"), QStringLiteral("UltCod_Tra"), 4000 + int(nomesTransportadoras.size()), filial);
    }
    // The carriers appear here and in CLIFOR under the same codes, so both loops have to count
    // from 4001. This table has no branch column and is filled once.
    for (int i = 0; i < nomesTransportadoras.size(); ++i)
        transpor.insere({4001 + i, QString::fromUtf8(nomesTransportadoras.at(i))});

    // The states' codes, the municipalities the demo's customers live in, the colours of the
    // garment measurements.
    auto uf = tabela(c, QStringLiteral("UF"), QStringLiteral("SgUF;coUF"));
    for (const auto& [sigla, codigo] :
         {std::pair{"RO", "11"}, std::pair{"AC", "12"}, std::pair{"AM", "13"}, std::pair{"RR", "14"}, std::pair{"PA", "15"},
          std::pair{"AP", "16"}, std::pair{"TO", "17"}, std::pair{"MA", "21"}, std::pair{"PI", "22"}, std::pair{"CE", "23"},
          std::pair{"RN", "24"}, std::pair{"PB", "25"}, std::pair{"PE", "26"}, std::pair{"AL", "27"}, std::pair{"SE", "28"},
          std::pair{"BA", "29"}, std::pair{"MG", "31"}, std::pair{"ES", "32"}, std::pair{"RJ", "33"}, std::pair{"SP", "35"},
          std::pair{"PR", "41"}, std::pair{"SC", "42"}, std::pair{"RS", "43"}, std::pair{"MS", "50"}, std::pair{"MT", "51"},
          std::pair{"GO", "52"}, std::pair{"DF", "53"}})
        uf.insere({QLatin1String(sigla), QLatin1String(codigo)});
    auto munic = tabela(c, QStringLiteral("MUNIC"), QStringLiteral("CoMunicipio;NoMunicipio;CoCep"));
    for (const Cidade& cidade : cidades)
        munic.insere({QLatin1String(cidade.municipio), QLatin1String(cidade.nome), QLatin1String(cidade.cep)});
    // Hides the product colour list of the same name for the rest of this function.
    auto cores = tabela(c, QStringLiteral("CORES"), QStringLiteral("Codigo;Descricao"));
    int cor = 0;
    for (const char* nome : {"PRETO", "BRANCO", "VERMELHO", "AZUL MARINHO", "CINZA", "MARROM", "VERDE MUSGO"})
        cores.insere({++cor, QLatin1String(nome)});
    t.confirma();
}

// Gives each finished product five formulas, numbered in one run: product 5003 gets 11 to 15.
// Needs the catalogue and the customers, and changes acabados_ in place, which is why the loop
// takes its products by non-const reference.
void GeradorDemo::criaFormulas(Conexao& c)
{
    const int porProduto = 5;
    etapa(QStringLiteral("Fórmulas"), acabados_.size() * porProduto);
    // Active raw materials by group, for picking components.
    QHash<QString, QList<int>> porGrupo;
    for (const Produto& p : materias_)
        if (p.ativo)
            porGrupo[p.nivel2] << p.codigo;
    // Picks different materials of one group and adds them to usados, so a component cannot occur
    // twice in a formula. The loop repeats until enough are found, so the group needs that many
    // unused active materials. The smallest, 106, has 25 and is asked for two at most.
    auto escolhe = [&](const char* grupo, int quantos, QList<int>& usados) {
        QList<int> r;
        const QList<int>& lista = porGrupo.value(QString::fromLatin1(grupo));
        while (r.size() < quantos) {
            const int codigo = sorteia(lista);
            if (!usados.contains(codigo)) {
                usados << codigo;
                r << codigo;
            }
        }
        return r;
    };

    Transacao t(c);
    auto formula = tabela(c, QStringLiteral("FORMULA"),
                          QStringLiteral("Filial;Formula;Cod_Clifor;Cod_Reduz;DATACAD;QtdTotal;Observacao;PrecoEspecial;"
                                         "CodResp;Origem;CodMatizador;Amostra;DataAmostra;Senha;TotalItens;COR;Densidade;Preco"));
    auto item = tabela(c, QStringLiteral("FORMULAI"), QStringLiteral("Filial;Formula;OrdComp;Componente;QUANTIDADE;Percentual"));
    int numero = 0;
    for (Produto& p : acabados_) {
        const Linha& linha = linhasAcabado.at((p.codigo - 5001) % linhasAcabado.size());
        for (int f = 0; f < porProduto; ++f) {
            Formula fo;
            fo.codigo = QString::number(++numero);
            fo.produto = p.codigo;
            fo.cliente = sorteia(clientes_);
            // Rough shares by role, then exact hundredths summing to 100.00.
            QList<int> usados;
            // The weights are only relative to each other and need no particular sum; they become
            // shares once all components are chosen.
            QList<QPair<int, int>> pesos;
            auto poe = [&](const char* grupo, int quantos, int pesoMin, int pesoMax) {
                for (int codigo : escolhe(grupo, quantos, usados))
                    pesos << qMakePair(codigo, entre(pesoMin, pesoMax));
            };
            if (linha.base_agua) {
                poe("101", 1, 1500, 3500);
                poe("103", 1, 1500, 3000);
                poe("104", entre(1, 3), 800, 2000);
            } else {
                poe("101", 1, 3000, 5500);
                poe("103", entre(1, 2), 800, 1800);
                if (entre(0, 1))
                    poe("104", 1, 300, 1500);
                // Goes by the start of the line's name, so renaming an enamel line would take the
                // components of group 106 out of its formulas.
                if (QByteArray(linha.nome).startsWith("ESMALTE"))
                    poe("106", entre(1, 2), 10, 100);
            }
            if (linha.pigmentada)
                poe("102", entre(1, 3), 200, 2000);
            poe("105", entre(1, 3), 20, 300);

            int total = 0;
            for (const auto& pw : pesos)
                total += pw.second;
            int soma = 0, maior = 0;
            for (int i = 0; i < pesos.size(); ++i) {
                // The division cuts off fractions, and the minimum of 1 keeps a tiny weight from
                // ending as a zero share. Weights 3000, 1500 and 200 total 4700 and give 6382,
                // 3191 and 425, which is 9998.
                const int h = qMax(1, int(qint64(pesos.at(i).second) * 10000 / total));
                fo.itens << qMakePair(pesos.at(i).first, h);
                soma += h;
                if (h > fo.itens.at(maior).second)
                    maior = i;
            }
            // The largest component takes the rounding difference, where it distorts least: in the
            // example 6382 becomes 6384 and the sum is exactly 10 000.
            fo.itens[maior].second += 10000 - soma;

            // Keep these multiples of 100, as the whole-number division for the item quantities
            // below relies on it.
            const double qtdTotal = QList<double>{100, 200, 500, 1000}.at(entre(0, 3));
            // The cost of the product per kg comes from its first formula.
            if (f == 0) {
                // Runs before the row is inserted, so that even the first formula is written with
                // the product's price.
                double custo = 0;
                for (const auto& it : fo.itens)
                    custo += materias_.at(indiceMateria_.value(it.first)).custo * it.second / 10000.0;
                // The shares count in 1/10 000, hence the division above. The cost of the mixture
                // gets 12 percent on top and is then the base for both the list 6 cost and the
                // sales price of 1.8 to 2.4 times as much.
                p.custo = qRound64(custo * 1.12 * 10000.0) / 10000.0;
                p.custoDolar = qRound64(p.custo / taxaCusto * 10000.0) / 10000.0;
                p.preco = qRound64(p.custo * realEntre(1.8, 2.4, 2) * 100.0) / 100.0;
            }
            // The first formula is never a sample; of the others about one in three is.
            const bool amostra = f > 0 && entre(0, 2) == 0;
            // At least 30 days back, so a sample date up to 20 days later still lies before the
            // demo's today.
            const QDate cadastro = opcoes_.hoje.addDays(-entre(30, 720));
            formula.insere({1, fo.codigo, fo.cliente, p.codigo, cadastro, qtdTotal,
                            f == 0 ? QStringLiteral("Formula padrao da linha") : QString(), QStringLiteral("N"), entre(1, 3),
                            entre(0, 3) ? QStringLiteral("CLIENTE") : QStringLiteral("REPRESENTANTE"), entre(1, 5), amostra,
                            amostra ? QVariant(cadastro.addDays(entre(0, 20))) : QVariant(), numero % 25 == 0,
                            int(fo.itens.size()), p.cor, p.densidade, p.preco});
            int ordem = 0;
            // Example: a share of 6384 in a total of 500 gives 6384 x 500 / 100 = 31920
            // hundredths, written as quantity 319.20 and percentage 63.84.
            for (const auto& it : fo.itens)
                // Exact hundredths: quantity = share x total, with totals in whole hundreds.
                item.insere({1, fo.codigo, ++ordem, it.first, double(qint64(it.second) * qint64(qtdTotal) / 100) / 100.0,
                             double(it.second) / 100.0});
            // The order counts: criaProdutos enters the first one as the product's formula, the
            // same one its cost came from.
            p.formulas << fo.codigo;
            // The same customer can be drawn twice for a product; the later formula then replaces
            // the earlier one here, while both remain in the table.
            formulaDoCliente_.insert(qMakePair(p.codigo, fo.cliente), fo.codigo);
            avanca(numero);
        }
    }
    atualiza(c, QStringLiteral("PCPCFG"), QStringLiteral("UltimaFormula"), numero, 1);
    t.confirma();
}

// Writes the same products to both branches from memory, with only the registration date drawn
// anew. Group, colour and list names come first, under the codes the product rows refer to.
void GeradorDemo::criaProdutos(Conexao& c)
{
    etapa(QStringLiteral("Produtos"));
    Transacao t(c);
    auto nivel1 = tabela(c, QStringLiteral("ESTNIV1"), QStringLiteral("Filial;Nivel1;Descric1"));
    auto nivel2 = tabela(c, QStringLiteral("ESTNIV2"), QStringLiteral("Filial;Nivel2;Descric2"));
    auto nivel3 = tabela(c, QStringLiteral("ESTNIV3"), QStringLiteral("Filial;Nivel3;Descric3"));
    auto listas = tabela(c, QStringLiteral("NOMLISTA"), QStringLiteral("Filial;Lista;Descricao"));
    auto produto = tabela(c, QStringLiteral("ESTPROMA"),
                          QStringLiteral("Filial;Cod_Reduz;Nivel1;Nivel2;Nivel3;NOME1;REFERENCIA;MARCA;Formula;SITUACAO;"
                                         "DataCadastro;Producao;UNID_PAD;UNID_DIPI;Densidade;PESO;CLAS_FISC;Origem;"
                                         "PER_IPI_S;PER_ICM_S;ULTIMOCUST;CustoMedio;Cod_For1;LISTA1;DATA_L1;LISTA6;"
                                         "DATA_L6;QTD_MIN;QTD_EMB;CONVERSAO;SIT_TRIBUT;TipoItemSped"));
    for (int filial : {1, 2}) {
        nivel1.insere({filial, QStringLiteral("01"), QStringLiteral("MATERIAS-PRIMAS")});
        nivel1.insere({filial, QStringLiteral("02"), QStringLiteral("PRODUTOS ACABADOS")});
        for (const Grupo& g : gruposMateria())
            nivel2.insere({filial, QString::fromLatin1(g.nivel2), QString::fromUtf8(g.descricao)});
        for (const auto& g : gruposAcabado)
            nivel2.insere({filial, QString::fromLatin1(g.first), QString::fromUtf8(g.second)});
        // Same numbering as nivel3 in montaCatalogo: colour position plus one, padded to four
        // digits.
        for (int i = 0; i < cores.size(); ++i)
            nivel3.insere({filial, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), QString::fromUtf8(cores.at(i))});
        // The position in this list is the list number: VAREJO is 1, filled from preco, and CUSTO
        // US$ is 6, filled from custoDolar.
        int n = 0;
        for (const char* nome : {"VAREJO", "ATACADO", "REVENDA", "CONSTRUTORA", "PROMOCAO", "CUSTO US$"})
            listas.insere({filial, QString::number(++n), QString::fromUtf8(nome)});

        // Prices are dated on the first day of the invoice year, so they already exist for its
        // first invoice.
        const QDate dataPreco = inicio_;
        for (const QList<Produto>* lista : {&materias_, &acabados_}) {
            for (const Produto& p : *lista) {
                // Deals the raw materials out to the 30 suppliers in turn: 1001 and 1031 both get
                // 2001. With fornecedores_ empty the modulo would divide by zero, so criaClientes
                // has to run first.
                const int fornecedor = p.acabado ? 0 : fornecedores_.at((p.codigo - 1001) % fornecedores_.size());
                // Null stands for what does not apply: raw materials have no level 3, formula or
                // list 1 price, finished products no supplier. Last and average cost start out
                // equal.
                produto.insere({filial, p.codigo, p.acabado ? QStringLiteral("02") : QStringLiteral("01"), p.nivel2,
                                p.acabado ? QVariant(p.nivel3) : QVariant(), p.nome,
                                QStringLiteral("%1-%2").arg(p.acabado ? QStringLiteral("PA") : QStringLiteral("MP")).arg(p.codigo),
                                p.acabado ? QStringLiteral("NORVEX") : QString(),
                                p.formulas.isEmpty() ? QVariant() : QVariant(p.formulas.first()),
                                p.ativo ? QStringLiteral("1") : QStringLiteral("2"), opcoes_.hoje.addDays(-entre(800, 3000)),
                                p.acabado ? QStringLiteral("S") : QStringLiteral("N"), p.unidade, p.unidade, p.densidade,
                                p.densidade, p.ncm, QStringLiteral("0"), p.acabado ? 5.0 : 0.0, 18.0, p.custo, p.custo,
                                fornecedor ? QVariant(fornecedor) : QVariant(), p.acabado ? QVariant(p.preco) : QVariant(),
                                dataPreco, p.semLista6 ? QVariant() : QVariant(p.custoDolar), dataPreco,
                                p.acabado ? 50.0 : 200.0, p.acabado ? 18.0 : 25.0, 1.0, QStringLiteral("0"),
                                // So every product can be saved by the registry as it stands.
                                p.acabado ? QStringLiteral("04") : QStringLiteral("01")});
            }
        }
    }
    t.confirma();
}

}  // namespace zenta

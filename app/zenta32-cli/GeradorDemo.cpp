/*
 * Builds a demo installation: it writes norvex.ini, registers three companies, fills the first
 * with the data of a working paint maker and gives the others just a branch. executa fixes the
 * order, since the connections can only be asked for once the ini is written and Sessao knows the
 * directory. The steps shown here open their own transaction and write through tabela, which
 * empties a table the first time it is requested. The seeded generator rng_ is shared state:
 * adding or moving a draw changes the values drawn after it.
 */
#include "GeradorDemo.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "ProgressoCli.h"

#include "data/Layouts.h"
#include "data/Sessao.h"
#include "services/Senhas.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <vector>

namespace zenta {

namespace {

// Demo passwords, listed in the README; only their hashes are stored.
const char* const SenhaEmpresaColorama = "Colorama@2024";

// One row of the company list. diretorio is relative to the data root and uses backslashes, which
// conexaoEmpresa turns into slashes; comSenha decides whether a password hash is stored.
struct EmpresaDemo {
    int codigo;
    const char* nome;
    const char* diretorio;
    int grupo;
    bool comSenha;
};

// Position matters: executa gives the first entry the full data and the rest only a branch. The
// first directory must also agree with the PATH written by escreveIni.
const EmpresaDemo empresasDemo[] = {
    {0, "NORVEX TINTAS LTDA", "Norvex\\Loja0", 1, false},
    {1, "NORVEX TINTAS - LOJA CENTRO", "Norvex\\Loja1", 1, false},
    {2, "COLORAMA REVESTIMENTOS LTDA", "Colorama\\Loja0", 2, true},
};

// The password is kept here as plain text and hashed by criaAcesso; identificaUsuario becomes "S"
// or "N" in Inf_Usuario.
struct OperacaoDemo {
    int codigo;
    const char* senha;
    const char* descricao;
    bool identificaUsuario;
};

// Codes must be unique, since the senha command finds an operation's row by Codigo alone.
const OperacaoDemo operacoesDemo[] = {
    {101, "BAIXA", "BAIXA MATERIA PRIMA", false},
    {107, "FORMULA", "ALTERACAO FORMULA", false},
    {119, "EXCLUI", "EXCLUSAO FORMULA", true},
    {82, "FATOR", "CADASTRO FATORES", false},
};

// The code must fit the six characters that the senha command accepts, or the user's password
// could not be changed from there.
struct UsuarioDemo {
    const char* codigo;
    const char* senha;
    const char* nivel;
};

const UsuarioDemo usuariosDemo[] = {
    {"ADM", "admin", "ADM"},
    {"MARIA", "maria123", "USU"},
};

// "host=h port=p dbname=d user=u" (values may be single-quoted).
QHash<QString, QString> leConninfo(const QString& conninfo)
{
    // Keys are stored in lower case, so "DBNAME=x" is found as dbname, and a repeated key keeps
    // its last value.
    QHash<QString, QString> r;
    for (const QString& par : conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Only the first equals sign separates key and value, so a value may contain others. The
        // test below refuses both a missing sign (-1) and an empty key (0).
        const int igual = par.indexOf(QLatin1Char('='));
        if (igual <= 0)
            throw ErroCli(QStringLiteral("Conexão PostgreSQL inválida: %1").arg(par), SaidaUsoErrado);
        QString valor = par.mid(igual + 1);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))
            valor = valor.mid(1, valor.size() - 2);
        r.insert(par.left(igual).toLower(), valor);
    }
    return r;
}

}  // namespace

void criaDemo(const OpcoesDemo& opcoes, ProgressoCli* progresso)
{
    GeradorDemo(opcoes, progresso).executa();
}

// The generator starts from opcoes.semente, and opcoes_ is a copy, so making its directory
// absolute leaves the caller's options alone.
GeradorDemo::GeradorDemo(const OpcoesDemo& opcoes, ProgressoCli* progresso)
    : opcoes_(opcoes)
    , progresso_(progresso)
    , rng_(opcoes.semente)
{
    // Made absolute before raiz_ is derived from it, because both raiz_ and the company path end
    // up in norvex.ini and must not depend on the current directory.
    opcoes_.diretorio = QDir(opcoes.diretorio).absolutePath();
    raiz_ = QDir(opcoes_.diretorio).filePath(QStringLiteral("dados"));
    // A year of invoices: the eleven months before this one and this one up to today.
    inicio_ = QDate(opcoes_.hoje.year(), opcoes_.hoje.month(), 1).addMonths(-11);
}

// Runs the whole generation once, in an order where each step finds what the earlier ones
// prepared. An exception stops it midway and leaves the files already written.
void GeradorDemo::executa()
{
    // The ini file is what marks an installation. Testing for it before anything is written keeps
    // an existing one from being overwritten.
    if (QFileInfo::exists(QDir(opcoes_.diretorio).filePath(QStringLiteral("norvex.ini"))))
        throw ErroCli(QStringLiteral("Já existe uma instalação em %1.").arg(opcoes_.diretorio), SaidaFalha);
    if (!QDir().mkpath(opcoes_.diretorio))
        throw ErroCli(QStringLiteral("Não foi possível criar o diretório %1.").arg(opcoes_.diretorio), SaidaFalha);
    escreveIni();
    // Has to come after the ini is written and before criaEmpresas, which asks Sessao for the
    // installation's connection.
    Sessao::global().defineDiretorioInstalacao(opcoes_.diretorio);
    criaEmpresas();

    // The main company: everything a paint maker keeps.
    Conexao& principal = conexaoEmpresa(QString::fromLatin1(empresasDemo[0].diretorio));
    // Branches 1 and 2 are also the ones that receive depots in criaTabelasApoio, so the two lists
    // must change together.
    criaFiliais(principal, {1, 2}, QString::fromLatin1(empresasDemo[0].nome));
    // Every declared table, as a company in use has them (the other companies keep only their
    // branches until "tabelas --criar" completes them).
    criaTabelasDeclaradas(principal);
    criaAcesso(principal);
    criaTabelasApoio(principal);
    montaCatalogo();
    criaClientes(principal);
    criaFormulas(principal);
    criaProdutos(principal);
    criaMovimento(principal);
    criaOrdensServico(principal);

    // The other companies: a branch ready for the branch menu.
    for (int i = 1; i < int(std::size(empresasDemo)); ++i) {
        Conexao& c = conexaoEmpresa(QString::fromLatin1(empresasDemo[i].diretorio));
        criaFiliais(c, {1}, QString::fromLatin1(empresasDemo[i].nome));
    }
    Sessao::global().fechaTudo();
}

// Writes where the data lives and, if a PostgreSQL connection was given, how to reach it. Without
// one no DRIVER key is written.
void GeradorDemo::escreveIni()
{
    QSettings ini(QDir(opcoes_.diretorio).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Norvex"));
    // Same folder that conexaoEmpresa derives for the first company: "Norvex\Loja0" under raiz_.
    ini.setValue(QStringLiteral("PATH"), raiz_ + QStringLiteral("/Norvex/Loja0"));
    ini.setValue(QStringLiteral("RAIZ"), raiz_);
    if (!opcoes_.conninfoPostgres.isEmpty()) {
        const auto p = leConninfo(opcoes_.conninfoPostgres);
        // Only the database name is demanded. A missing host, port or user is written as an empty
        // value.
        if (p.value(QStringLiteral("dbname")).isEmpty())
            throw ErroCli(QStringLiteral("Informe o banco (dbname=) da conexão PostgreSQL."), SaidaUsoErrado);
        // The password stays with libpq (PGPASSWORD, .pgpass), never in the file.
        if (p.contains(QStringLiteral("password")))
            mensagemCli(QStringLiteral("A senha da conexão não é gravada em norvex.ini: use PGPASSWORD ou .pgpass."));
        ini.setValue(QStringLiteral("DRIVER"), QStringLiteral("POSTGRES"));
        ini.setValue(QStringLiteral("HOST"), p.value(QStringLiteral("host")));
        ini.setValue(QStringLiteral("PORT"), p.value(QStringLiteral("port")));
        ini.setValue(QStringLiteral("DATABASE"), p.value(QStringLiteral("dbname")));
        ini.setValue(QStringLiteral("USER"), p.value(QStringLiteral("user")));
        // libpq reads PGPASSWORD from the environment, so the connections opened later in this run
        // can log in although the file lacks the password. It lasts only for this process and the
        // ones it starts.
        if (p.contains(QStringLiteral("password")))
            qputenv("PGPASSWORD", p.value(QStringLiteral("password")).toLocal8Bit());
    }
    ini.endGroup();
    // QSettings delays its writes. Without this sync the status test would run before the file was
    // written and miss a full disk or a denied folder.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw ErroCli(QStringLiteral("Não foi possível gravar norvex.ini em %1.").arg(opcoes_.diretorio), SaidaFalha);
}

// Fills the company list through the installation's connection, not a company's own.
void GeradorDemo::criaEmpresas()
{
    etapa(QStringLiteral("Empresas"));
    Conexao& c = *Sessao::global().conexaoInstalacao();
    Transacao t(c);
    auto empresa = tabela(c, QStringLiteral("EMPRESA"),
                          QStringLiteral("Codigo;Nome;Diretorio;LOJA;MULTIEMPRESAS;CLIENTEUNICO;PRODUTOUNICO;PWD;Grupo"));
    for (const EmpresaDemo& e : empresasDemo) {
        // A company without a password stores an empty string, which senhaEmpresa takes as
        // unprotected. The hash type must stay Empresa to match the check made there.
        const QString senha = e.comSenha ? hashSenha(QString::fromUtf8(SenhaEmpresaColorama), TipoSenha::Empresa) : QString();
        // Values follow the order of the column list above. The code is written twice, as Codigo
        // and as LOJA, and companies of group 1 are flagged MULTIEMPRESAS: true for the first two,
        // false for the third.
        empresa.insere({e.codigo, QString::fromUtf8(e.nome), QString::fromUtf8(e.diretorio), e.codigo, e.grupo == 1,
                        false, false, senha, e.grupo});
    }
    t.confirma();
}

// Turns a company directory into its connection: "Norvex\Loja1" becomes raiz_ + "/Norvex/Loja1".
// On PostgreSQL no folder is created, but the path is still what Sessao receives to choose the
// connection.
Conexao& GeradorDemo::conexaoEmpresa(const QString& diretorio)
{
    // The temporary QString is needed because replace changes the string it is called on, and
    // diretorio is const.
    const QString caminho = raiz_ + QLatin1Char('/') + QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!Sessao::global().postgres() && !QDir().mkpath(caminho))
        throw ErroCli(QStringLiteral("Não foi possível criar o diretório %1.").arg(caminho), SaidaFalha);
    return *Sessao::global().conexao(caminho);
}

// Writes each branch together with its configuration rows, one per branch in every table, in a
// single transaction so that a branch does not appear without its settings.
void GeradorDemo::criaFiliais(Conexao& c, const QList<int>& filiais, const QString& nomeEmpresa)
{
    etapa(QStringLiteral("Filiais de %1").arg(nomeEmpresa));
    Transacao t(c);
    auto filial = tabela(c, QStringLiteral("FILIAL"),
                         QStringLiteral("Filial;FATMODNF;NOME;FIL_ENDERE;FIL_NUMERO;FIL_CIDADE;FIL_BAIRRO;FIL_ESTADO;"
                                        "FIL_CEP;FIL_FONE;PERCENT_L2;PERCENT_L3;PERCENT_L4;PERCENT_L5;PERCENT_L6;CGC;"
                                        "INSCEST;DADOSPESSO;USAOS;USATAMANHO;BLOQSLDNEG;DATAPROCES;UltimaNota;UltOrdServ;"
                                        "Est_Hist;FATHISTEST;Cod_Deposi;TermServ;Email;CodMunicipio;Simples;Fantasia1;"
                                        "SerieNf"));
    auto filial2 = tabela(c, QStringLiteral("FILIAL2"), QStringLiteral("Filial;Nire"));
    auto estoque = tabela(c, QStringLiteral("ESTOQCFG"), QStringLiteral("Filial;Data;CRECOB;CONTABIL;UltimaNota"));
    // These five tables take the same two values, so one loop can feed them. They are held by
    // pointer so the vector can grow without moving the batches.
    std::vector<std::unique_ptr<InsercaoLote>> configuracoes;
    for (const char* nome : {"Escricfg", "CRECFG", "FATURCFG", "PEDIDCFG", "CONTCFG"})
        configuracoes.push_back(std::make_unique<InsercaoLote>(tabela(c, QString::fromLatin1(nome), QStringLiteral("Filial;Data"))));
    auto pcp = tabela(c, QStringLiteral("PCPCFG"), QStringLiteral("Filial;Fator1;Fator2;Fator3;Fator4;Fator5;UltimaFormula"));
    auto limites = tabela(c, QStringLiteral("LIMITCOD"),
                          QStringLiteral("Filial;Cod_IniCli;Cod_FimCli;UltCod_Cli;Cod_IniVen;Cod_FimVen;UltCod_Ven;"
                                         "Cod_IniFor;Cod_FimFor;UltCod_For;Cod_IniTra;Cod_FimTra;UltCod_Tra;"
                                         "Cod_IniBan;Cod_FimBan;UltCod_Ban;Cod_IniDiv;Cod_FimDiv;UltCod_Div;"
                                         "Cod_IniOut;Cod_FimOut;UltCod_Out"));
    // The day before the first generated month: with a period starting on 1 April, processing
    // stands at 31 March and the whole year is still ahead of it.
    const QDate processamento = inicio_.addDays(-1);
    for (int f : filiais) {
        // Branch 1 is the head office; any other number gets the depot's name and address.
        const bool matriz = f == 1;
        const QString nome = matriz ? nomeEmpresa + QStringLiteral(" - MATRIZ") : nomeEmpresa + QStringLiteral(" - DEPOSITO CAMPINAS");
        // Positional: the values must keep the order and number of the column list above, so a new
        // column needs its value at the same place. History 51 and depot 1, used here, are rows
        // created by criaTabelasApoio in the main company.
        filial.insere({f, 0, nome, matriz ? QStringLiteral("RUA DAS INDUSTRIAS") : QStringLiteral("AV. JOHN BOYD DUNLOP"),
                       matriz ? 1450 : 3900, matriz ? QStringLiteral("SAO BERNARDO DO CAMPO") : QStringLiteral("CAMPINAS"),
                       matriz ? QStringLiteral("DISTRITO IND.") : QStringLiteral("JD. IPAUSSURAMA"), QStringLiteral("SP"),
                       matriz ? QStringLiteral("09845000") : QStringLiteral("13060904"),
                       matriz ? QStringLiteral("1143567800") : QStringLiteral("1932281100"), 10.0, 15.0, 20.0, 25.0, 0.0,
                       cnpj(), QStringLiteral("635123456119"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N"),
                       QStringLiteral("N"), processamento, 0, 0, 51, 51, 1, false,
                       QStringLiteral("contato@norvex.com.br"), matriz ? QStringLiteral("3548708") : QStringLiteral("3509502"),
                       false, nomeEmpresa.left(30), QStringLiteral("1")});
        filial2.insere({f, QStringLiteral("35212345678")});
        estoque.insere({f, processamento, QStringLiteral("N"), QStringLiteral("N"), 0});
        for (auto& cfg : configuracoes)
            cfg->insere({f, processamento});
        pcp.insere({f, 1.80, 2.00, 2.20, 2.50, 3.00, 0});
        // Customers 1-1999, salesmen 3000s, suppliers 2000s, carriers 4000s, banks 5000s, sundry 6000s.
        limites.insere({f, 1, 1999, 0, 3001, 3999, 3000, 2000, 2999, 1999, 4001, 4999, 4000, 5001, 5999, 5000, 6001,
                        6999, 6000, 7001, 7999, 7000});
    }
    t.confirma();
}

// Stores the demo passwords as hashes. Operations and users use different TipoSenha values, the
// same ones the senha command checks with.
void GeradorDemo::criaAcesso(Conexao& c)
{
    etapa(QStringLiteral("Senhas e usuários"));
    Transacao t(c);
    auto acesso = tabela(c, QStringLiteral("Acesso"), QStringLiteral("Codigo;Conteudo;Descricao;Inf_Usuario"));
    for (const OperacaoDemo& o : operacoesDemo)
        acesso.insere({o.codigo, hashSenha(QString::fromUtf8(o.senha), TipoSenha::Operacao), QString::fromUtf8(o.descricao),
                       o.identificaUsuario ? QStringLiteral("S") : QStringLiteral("N")});
    auto usuarios = tabela(c, QStringLiteral("Usuarios"), QStringLiteral("Codigo;Senha;Nivel"));
    for (const UsuarioDemo& u : usuariosDemo)
        usuarios.insere({QString::fromUtf8(u.codigo), hashSenha(QString::fromUtf8(u.senha), TipoSenha::Usuario),
                         QString::fromUtf8(u.nivel)});
    t.confirma();
}

// Histories, depots, currencies and rates, technicians, tinters, packaging, applications.
void GeradorDemo::criaTabelasApoio(Conexao& c)
{
    etapa(QStringLiteral("Tabelas de apoio"));
    Transacao t(c);
    struct Historico {
        int codigo;
        const char* descricao;
        int parametro;
    };
    // Code 51 must stay, since the branch rows name it as their history. Code 1 is the only one
    // written with ATUCADPROD "S".
    const Historico historicos[] = {
        {1, "COMPRAS", 1},
        {2, "ENTRADA DE PRODUCAO", 2},
        {49, "TRANSFERENCIA RECEBIDA", 49},
        {50, "REMESSA P/ DEMONSTRACAO", 50},
        {51, "VENDAS", 51},
        {52, "BAIXA MATERIA PRIMA", 52},
        {54, "REMESSA CONDICIONAL", 54},
        {55, "REMESSA CONDICIONAL P/ TESTE", 55},
        {56, "PERDAS E QUEBRAS", 56},
        {57, "CONSUMO INTERNO", 57},
    };
    auto histest = tabela(c, QStringLiteral("HISTEST"), QStringLiteral("Est_Hist;DESCR_HIST;Param_Hist;ATUCADPROD"));
    for (const Historico& h : historicos)
        histest.insere({h.codigo, QString::fromUtf8(h.descricao), h.parametro,
                        h.codigo == 1 ? QStringLiteral("S") : QStringLiteral("N")});

    auto deposito = tabela(c, QStringLiteral("DEPOSITO"), QStringLiteral("Filial;Cod_Deposi;Desc_Depos"));
    for (int f : {1, 2}) {
        deposito.insere({f, 1, QStringLiteral("DEPOSITO PRINCIPAL")});
        deposito.insere({f, 2, QStringLiteral("MATERIA-PRIMA")});
        deposito.insere({f, 3, QStringLiteral("EXPEDICAO")});
    }

    auto moeda = tabela(c, QStringLiteral("MOEDA"), QStringLiteral("Cod_Moeda;NOME_MOEDA;SIMBOLO"));
    moeda.insere({1, QStringLiteral("DOLAR"), QStringLiteral("US$")});
    moeda.insere({2, QStringLiteral("EURO"), QStringLiteral("EUR")});
    moeda.insere({3, QStringLiteral("REAL"), QStringLiteral("R$")});
    // Daily rates of the cost currency: a gentle walk in 1/10 000 for the last 90 days and the next 2.
    auto valores = tabela(c, QStringLiteral("VALORES"), QStringLiteral("Cod_Moeda;DATA;VALOR"));
    // The walk is kept in whole ten-thousandths so that rounding errors do not build up: 51800 is
    // 5.18, and a step of -120 gives 51680, stored as 5.168. The bounds lean slightly upwards.
    // Even 93 steps of -250 leave 28550, or 2.855, so the rate cannot reach zero.
    qint64 taxa = 51800;
    // Both ends count, giving 93 rows, and all of them belong to currency 1, the dollar.
    for (int d = -90; d <= 2; ++d) {
        taxa += entre(-250, 260);
        valores.insere({1, opcoes_.hoje.addDays(d), double(taxa) / 10000.0});
    }

    auto resptec = tabela(c, QStringLiteral("RESPTEC"), QStringLiteral("Codigo;Nome;Qualificacao;Fone1"));
    resptec.insere({1, QStringLiteral("CARLOS EDUARDO LIMA"), QStringLiteral("Resp.Técnico"), QStringLiteral("1143567810")});
    resptec.insere({2, QStringLiteral("FERNANDA SOUZA"), QStringLiteral("Resp.Técnico"), QStringLiteral("1143567811")});
    resptec.insere({3, QStringLiteral("ROBERTO NUNES"), QStringLiteral("Orçamentista"), QStringLiteral("1143567812")});
    resptec.insere({4, QStringLiteral("PAULO HENRIQUE DIAS"), QStringLiteral("Mecânico"), QStringLiteral("1143567813")});

    auto matizador = tabela(c, QStringLiteral("MATIZADOR"), QStringLiteral("Codigo;Nome"));
    // Codes come from the position in the list, starting at 1, so inserting a name in the middle
    // renumbers those after it. The counter is reset before each later list that reuses it.
    int n = 0;
    for (const char* nome : {"JOSE APARECIDO", "ANTONIO MARCOS", "LUCIANA PRADO", "EDSON RIBEIRO", "VALDIR COSTA"})
        matizador.insere({++n, QString::fromUtf8(nome)});

    struct Embalagem {
        const char* descricao;
        double liquido, embalagem;
    };
    const Embalagem embalagens[] = {
        {"LATA 0,9 L", 0.9, 0.15}, {"GALAO 3,6 L", 3.6, 0.45}, {"BALDE 18 L", 18.0, 1.20},
        {"TAMBOR 200 L", 200.0, 18.0}, {"SACO 25 KG", 25.0, 0.20}, {"BOMBONA 50 L", 50.0, 2.50},
    };
    auto embalage = tabela(c, QStringLiteral("EMBALAGE"), QStringLiteral("Codigo;Descricao;Peso_Liq;Peso_Embal"));
    n = 0;
    for (const Embalagem& e : embalagens)
        embalage.insere({++n, QString::fromUtf8(e.descricao), e.liquido, e.embalagem});

    auto aplica = tabela(c, QStringLiteral("APLICA"), QStringLiteral("Cod_Aplica;DESC_APLIC"));
    n = 0;
    for (const char* d : {"PINCEL", "ROLO", "PISTOLA CONVENCIONAL", "PISTOLA AIRLESS", "IMERSAO", "DESEMPENADEIRA"})
        aplica.insere({++n, QString::fromUtf8(d)});
    t.confirma();
}

// ---- helpers --------------------------------------------------------------------------------

InsercaoLote GeradorDemo::tabela(Conexao& c, const QString& nome, const QString& campos)
{
    // The connection is part of the mark because companies have tables of the same name: emptying
    // FILIAL in one must not count for another. Lower case makes "Acesso" and "ACESSO" a single
    // table.
    const QString marca = c.config().descricao() + QLatin1Char('|') + nome.toLower();
    if (!esvaziadas_.contains(marca)) {
        esvaziadas_.insert(marca);
        if (c.tabelaExiste(nome))
            c.esvaziaTabela(nome);
    }
    return InsercaoLote(c, nome, campos);
}

// Counters of a branch known only once its rows are written (last invoice, last formula).
void GeradorDemo::atualiza(Conexao& c, const QString& tabela, const QString& campo, const QVariant& valor, int filial)
{
    // Table and column names cannot be bound as parameters, so they go through tabelaSql and
    // ident; the value and the branch are bound. It opens no transaction of its own.
    c.executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(c.tabelaSql(tabela), c.ident(campo), c.ident(QStringLiteral("Filial"))),
              {valor, filial});
}

// Draws a number with a fixed count of decimals, both ends included. For 1.25 to 1.30 with 2
// decimals the scale is 100, the draw is 125 plus 0 to 5, and the result lies between 1.25 and
// 1.30. ate must not be below de, or the range passed to bounded would be wrong.
double GeradorDemo::realEntre(double de, double ate, int casas)
{
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in binary and would otherwise become
    // 28.
    const qint64 a = qRound64(de * double(escala)), b = qRound64(ate * double(escala));
    return double(a + qint64(rng_.bounded(quint64(b - a + 1)))) / double(escala);
}

// The progress object is optional; without one the generator works silently. avanca follows the
// same rule.
void GeradorDemo::etapa(const QString& texto, qint64 total)
{
    if (progresso_)
        progresso_->etapa(texto, total);
}

void GeradorDemo::avanca(qint64 feitos)
{
    if (progresso_)
        progresso_->avanca(feitos);
}

// Valid check digits, so the registry's CNPJ and CPF checks accept the demo's customers.
QString GeradorDemo::cnpj()
{
    // Eight random digits, the branch number 0001 and two check digits make the 14. Each check
    // digit is a weighted sum modulo 11, and the second also covers the first. For 11222333 0001
    // the sums are 102 (remainder 3, digit 8) and 120 (remainder 10, digit 1), ending in 81.
    QList<int> d;
    for (int i = 0; i < 8; ++i)
        d << entre(0, 9);
    d << 0 << 0 << 0 << 1;
    for (int volta = 0; volta < 2; ++volta) {
        const QList<int> pesos = volta == 0 ? QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}
                                            : QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (int i = 0; i < pesos.size(); ++i)
            soma += d.at(i) * pesos.at(i);
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become
        // 0.
        d << (resto < 2 ? 0 : 11 - resto);
    }
    QString r;
    for (int x : d)
        r += QChar(QLatin1Char('0' + x));
    return r;
}

QString GeradorDemo::cpf()
{
    // Nine random digits and two check digits. For 111444777 the first sum is 162, and 1620 modulo
    // 11 gives 3; the second is 204, and 2040 modulo 11 gives 5, so the number ends in 35.
    QList<int> d;
    for (int i = 0; i < 9; ++i)
        d << entre(0, 9);
    for (int volta = 0; volta < 2; ++volta) {
        int soma = 0;
        const int n = int(d.size());
        // The weights fall from n + 1 to 2: from 10 in the first pass and from 11 in the second,
        // because d has grown by one digit.
        for (int i = 0; i < n; ++i)
            soma += d.at(i) * (n + 1 - i);
        const int resto = soma * 10 % 11;
        // A remainder of 10 would take two characters and break the length of 11, so it becomes 0.
        d << (resto == 10 ? 0 : resto);
    }
    QString r;
    for (int x : d)
        r += QChar(QLatin1Char('0' + x));
    return r;
}

}  // namespace zenta

// The command line and the demo installation, on the dialect chosen by ZENTA32_DIALETO.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/Senhas.h"

#include "GeradorDemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace zenta;

namespace {

struct Execucao {
    int codigo = -1;
    QString erro;
};

Execucao executaCli(const QStringList& argumentos, const QString& senhaAmbiente = QString(),
                    const QByteArray& entrada = QByteArray())
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("ZENTA32_SENHA_EMPRESA"));
    if (!senhaAmbiente.isEmpty())
        ambiente.insert(QStringLiteral("ZENTA32_SENHA_EMPRESA"), senhaAmbiente);
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(ZENTA32_CLI), argumentos);
    // Standard input is a pipe, never a terminal: passwords and answers come from `entrada`.
    if (p.waitForStarted(120000)) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

qint64 centesimos(double v)
{
    return std::llround(v * 100.0);
}

}  // namespace

class TesteCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void instalacaoAbrePeloAlias();
    void listaDeEmpresas();
    void formulasFechamEm100();
    void vendasCitamFormulas();
    void saldosDosPrimeirosMesesConferem();
    void senhasGuardadasComoHash();
    void demoDeterministico();

    void convencoesDaLinhaDeComando_data();
    void convencoesDaLinhaDeComando();
    void tabelasCriarNaEmpresa();

    void senhaDeOperacao_data();
    void senhaDeOperacao();
    void senhaDeUsuario_data();
    void senhaDeUsuario();
    void senhaDeEmpresaLigaComElaEVaziaDesprotege();
    void gravaCustoLista6SemTerminalPedeSim();
    void gravaCustoLista6PreencheSoListaVazia();

private:
    void ligaInstalacao();
    std::shared_ptr<Conexao> conexaoPrincipal();
    QString sqlTabela(Conexao& c, const char* tabela) { return c.tabelaSql(QString::fromLatin1(tabela)); }
    // The command line on the demo installation, nothing of this process holding the store.
    Execucao cli(const QStringList& argumentos, const QByteArray& entrada = QByteArray());
    QMap<QPair<int, qint64>, QPair<QVariant, QVariant>> lista6EUltimoCusto();

    QTemporaryDir dir_;
    QString instalacao_;
    std::unique_ptr<teste::BancoTeste> banco_;  // PostgreSQL: where the demo's database is created
    QString bancoDemo_;
};

void TesteCli::initTestCase()
{
    QVERIFY(dir_.isValid());
    instalacao_ = dir_.filePath(QStringLiteral("demo"));
    OpcoesDemo opcoes;
    opcoes.diretorio = instalacao_;
    opcoes.semente = 7;
    opcoes.hoje = QDate(2024, 3, 15);
    if (teste::dialetoPostgres()) {
        // A database of its own: the demo's schema names are fixed.
        banco_ = std::make_unique<teste::BancoTeste>();
        bancoDemo_ = QStringLiteral("demo_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        banco_->conexao()->executa(QStringLiteral("CREATE DATABASE %1").arg(bancoDemo_));
        const ConfigBanco& c = banco_->config();
        opcoes.conninfoPostgres =
            QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(c.host, c.porta, bancoDemo_, c.usuario);
    }
    criaDemo(opcoes);
    ligaInstalacao();
}

void TesteCli::cleanupTestCase()
{
    Sessao::global().fechaTudo();
    if (banco_)
        banco_->conexao()->executa(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bancoDemo_));
}

void TesteCli::ligaInstalacao()
{
    Sessao::global().defineDiretorioInstalacao(instalacao_);
}

std::shared_ptr<Conexao> TesteCli::conexaoPrincipal()
{
    ligaInstalacao();
    return Sessao::global().conexao();
}

void TesteCli::instalacaoAbrePeloAlias()
{
    ligaInstalacao();
    QCOMPARE(Sessao::global().postgres(), teste::dialetoPostgres());
    QCOMPARE(Sessao::global().raizDados(), QDir(instalacao_).filePath(QStringLiteral("dados")));
    QCOMPARE(QFileInfo::exists(QDir(instalacao_).filePath(QStringLiteral("dados"))), !teste::dialetoPostgres());

    Tabela filial(QStringLiteral("Filial.DB"));
    filial.abre();
    QCOMPARE(filial.contaRegistros(), 2);
    QVERIFY(filial.procuraChave({2}));
    QVERIFY(filial.campo(QStringLiteral("NOME")).comoTexto().startsWith(QLatin1String("NORVEX TINTAS LTDA")));

    Tabela produtos(QStringLiteral("ESTPROMA"));
    produtos.defineFiltro(QStringLiteral("Filial = 1"));
    produtos.defineFiltrado(true);
    produtos.abre();
    QVERIFY(produtos.contaRegistros() >= 370);

    Tabela clientes(QStringLiteral("CLIFOR"));
    clientes.defineFiltro(QStringLiteral("Filial = 1 and Sistema = '0'"));
    clientes.defineFiltrado(true);
    clientes.abre();
    QCOMPARE(clientes.contaRegistros(), 150);
    int asterisco = 0;
    for (clientes.primeiro(); !clientes.fim(); clientes.proximo())
        asterisco += clientes.campo(QStringLiteral("FANTASIA")).comoTexto().startsWith(QLatin1Char('*'));
    QVERIFY(asterisco > 0);
}

void TesteCli::listaDeEmpresas()
{
    ligaInstalacao();
    Tabela empresas(QStringLiteral("Empresa.db"));
    empresas.defineConexao(Sessao::global().conexaoInstalacao());
    empresas.abre();
    QCOMPARE(empresas.contaRegistros(), 3);
    QSet<double> grupos;
    int protegidas = 0;
    for (empresas.primeiro(); !empresas.fim(); empresas.proximo()) {
        grupos << empresas.campo(QStringLiteral("Grupo")).comoReal();
        const QString pwd = empresas.campo(QStringLiteral("PWD")).comoTexto();
        if (pwd.isEmpty())
            continue;
        ++protegidas;
        QVERIFY(pwd.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(confereSenha(pwd, QStringLiteral("Colorama@2024"), TipoSenha::Empresa));
        QVERIFY(!confereSenha(pwd, QStringLiteral("colorama@2024"), TipoSenha::Empresa));
    }
    QCOMPARE(grupos.size(), 2);
    QCOMPARE(protegidas, 1);
}

void TesteCli::formulasFechamEm100()
{
    auto c = conexaoPrincipal();
    Tabela formulas(QStringLiteral("FORMULA"));
    formulas.abre();
    QCOMPARE(formulas.contaRegistros(), 400);
    QMap<QString, int> declarados;
    for (formulas.primeiro(); !formulas.fim(); formulas.proximo())
        declarados.insert(formulas.campo(QStringLiteral("Formula")).comoTexto(),
                          formulas.campo(QStringLiteral("TotalItens")).comoInteiro());

    Tabela itens(QStringLiteral("FORMULAI"));
    itens.abre();
    QMap<QString, qint64> soma;
    QMap<QString, int> quantos;
    for (itens.primeiro(); !itens.fim(); itens.proximo()) {
        const QString f = itens.campo(QStringLiteral("Formula")).comoTexto();
        soma[f] += centesimos(itens.campo(QStringLiteral("Percentual")).comoReal());
        ++quantos[f];
    }
    QCOMPARE(soma.size(), 400);
    for (auto it = soma.constBegin(); it != soma.constEnd(); ++it) {
        QVERIFY2(it.value() == 10000, qPrintable(QStringLiteral("fórmula %1 soma %2").arg(it.key()).arg(it.value())));
        QCOMPARE(quantos.value(it.key()), declarados.value(it.key()));
    }
}

void TesteCli::vendasCitamFormulas()
{
    auto c = conexaoPrincipal();
    // Every sold finished product names a formula of that product.
    const qint64 semFormula = c->valorUnico(QStringLiteral(
        "SELECT COUNT(*) FROM %1 i LEFT JOIN %2 f ON f.filial = i.filial AND f.formula = i.formula "
        "AND f.cod_reduz = i.cod_reduz WHERE i.tipo_nota = 1 AND i.cod_reduz >= 5001 AND f.formula IS NULL")
                                                  .arg(sqlTabela(*c, "NOTAI"), sqlTabela(*c, "FORMULA"))).toLongLong();
    QCOMPARE(semFormula, 0);
    const qint64 vendas = c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tipo_nota = 1")
                                            .arg(sqlTabela(*c, "NOTAI"))).toLongLong();
    QVERIFY(vendas > 1000);
    // A year of invoices: twelve months.
    const qint64 meses = c->valorUnico(QStringLiteral("SELECT COUNT(DISTINCT ano_mes) FROM %1 WHERE tipo_nota = 1")
                                           .arg(sqlTabela(*c, "NOTAI"))).toLongLong();
    QCOMPARE(meses, 12);
}

void TesteCli::saldosDosPrimeirosMesesConferem()
{
    auto c = conexaoPrincipal();
    // Balance of a month = previous month's balance + entries - exits, by the history's parameter.
    QMap<QPair<QString, qint64>, qint64> movimento;
    auto cmd = c->prepara(QStringLiteral(
        "SELECT i.ano_mes, i.cod_reduz, i.quantidade, h.param_hist FROM %1 i "
        "JOIN %2 n ON n.filial = i.filial AND n.num_nota = i.num_nota AND n.tipo_nota = i.tipo_nota "
        "AND n.cod_clifor = i.cod_clifor AND n.dt_entrada = i.dt_entrada "
        "JOIN %3 h ON h.est_hist = n.est_hist WHERE i.filial = 1 AND i.cod_deposi = 1")
                              .arg(sqlTabela(*c, "NOTAI"), sqlTabela(*c, "NOTAS"), sqlTabela(*c, "HISTEST")));
    while (cmd->proximo()) {
        const qint64 q = std::llround(cmd->valor(2).toDouble() * 10000.0);
        const int p = cmd->valor(3).toInt();
        movimento[{cmd->valor(0).toString(), cmd->valor(1).toLongLong()}] += p < 50 ? q : p > 50 ? -q : 0;
    }
    QMap<QString, QMap<qint64, qint64>> saldos;
    auto s = c->prepara(QStringLiteral("SELECT ano_mes, cod_reduz, fisico FROM %1 WHERE filial = 1 AND cod_deposi = 1")
                            .arg(sqlTabela(*c, "SLDPR")));
    while (s->proximo())
        saldos[s->valor(0).toString()][s->valor(1).toLongLong()] = std::llround(s->valor(2).toDouble() * 10000.0);
    QCOMPARE(saldos.keys(), (QStringList{QStringLiteral("202304"), QStringLiteral("202305"), QStringLiteral("202306")}));
    QString anterior;
    for (auto mes = saldos.constBegin(); mes != saldos.constEnd(); ++mes) {
        for (auto p = mes.value().constBegin(); p != mes.value().constEnd(); ++p) {
            const qint64 esperado = saldos.value(anterior).value(p.key()) + movimento.value({mes.key(), p.key()});
            QVERIFY2(p.value() == esperado, qPrintable(QStringLiteral("%1 produto %2").arg(mes.key()).arg(p.key())));
        }
        anterior = mes.key();
    }
}

void TesteCli::senhasGuardadasComoHash()
{
    conexaoPrincipal();
    Tabela acesso(QStringLiteral("Acesso.db"));
    acesso.abre();
    struct Caso {
        int operacao;
        const char* digitada;
        bool usuario;
    };
    for (const Caso& caso : {Caso{101, " baixa ", false}, Caso{107, "Formula", false}, Caso{119, "exclui", true},
                             Caso{82, "FATOR", false}}) {
        QVERIFY(acesso.localiza(QStringLiteral("Codigo"), {caso.operacao}));
        const QString hash = acesso.campo(QStringLiteral("Conteudo")).comoTexto();
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(confereSenha(hash, QString::fromUtf8(caso.digitada), TipoSenha::Operacao));
        QCOMPARE(acesso.campo(QStringLiteral("Inf_Usuario")).comoTexto().toUpper() == QLatin1String("S"), caso.usuario);
    }
    Tabela usuarios(QStringLiteral("Usuarios.db"));
    usuarios.abre();
    QCOMPARE(usuarios.contaRegistros(), 2);
    QVERIFY(usuarios.procuraChave({QStringLiteral("MARIA")}));
    QVERIFY(confereSenha(usuarios.campo(QStringLiteral("Senha")).comoTexto(), QStringLiteral("MARIA123"), TipoSenha::Usuario));
    QVERIFY(!confereSenha(usuarios.campo(QStringLiteral("Senha")).comoTexto(), QStringLiteral(" maria123"), TipoSenha::Usuario));
}

// The same seed on the same day gives the same installation, on either database.
void TesteCli::demoDeterministico()
{
    auto resumo = [](const QString& dir) {
        Sessao::global().defineDiretorioInstalacao(dir);
        auto c = Sessao::global().conexao();
        QStringList r;
        const QList<QPair<const char*, const char*>> consultas = {
            {"NOTAI", "COUNT(*), SUM(quantidade), SUM(preco_unit)"},
            {"FORMULAI", "COUNT(*), SUM(percentual * componente)"},
            {"FORMULA", "COUNT(*), SUM(cod_clifor)"},
        };
        for (const auto& [tabela, colunas] : consultas) {
            auto cmd = c->prepara(QStringLiteral("SELECT %1 FROM %2")
                                      .arg(QString::fromLatin1(colunas), c->tabelaSql(QString::fromLatin1(tabela))));
            cmd->proximo();
            for (int i = 0; i < cmd->colunas(); ++i)
                r << QString::number(cmd->valor(i).toDouble(), 'f', 2);
        }
        return r;
    };
    // Built again with the main demo's options, on SQLite whatever the dialect of the first one.
    QTemporaryDir outro;
    OpcoesDemo outra;
    outra.diretorio = outro.filePath(QStringLiteral("demo"));
    outra.semente = 7;
    outra.hoje = QDate(2024, 3, 15);
    criaDemo(outra);
    QCOMPARE(resumo(outra.diretorio), resumo(instalacao_));
    Sessao::global().fechaTudo();
    ligaInstalacao();
}

void TesteCli::convencoesDaLinhaDeComando_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("senhaAmbiente");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("empresa inexistente") << QStringList{"--empresa", "9", "tabelas", "--criar"} << QString() << 1
                                         << QStringLiteral("Empresa 9 não cadastrada.");
    QTest::newRow("senha errada") << QStringList{"--empresa", "2", "--senha-empresa", "colorama@2024", "tabelas", "--criar"}
                                  << QString() << 1 << QStringLiteral("Senha invalida");
    QTest::newRow("senha ausente") << QStringList{"--empresa", "2", "tabelas", "--criar"} << QString() << 1
                                   << QStringLiteral("Senha invalida");
    QTest::newRow("senha errada no ambiente") << QStringList{"--empresa", "2", "tabelas", "--criar"}
                                              << QStringLiteral("Colorama") << 1 << QStringLiteral("Senha invalida");
    QTest::newRow("filial inexistente") << QStringList{"--empresa", "0", "--filial", "7", "tabelas"} << QString() << 1
                                        << QStringLiteral("Filial 7 não cadastrada.");
    QTest::newRow("comando desconhecido") << QStringList{"--empresa", "0", "inventa"} << QString() << 2
                                          << QStringLiteral("Comando desconhecido: inventa");
    QTest::newRow("opção desconhecida") << QStringList{"--empreza", "0", "tabelas"} << QString() << 2
                                        << QStringLiteral("Opção desconhecida: --empreza");
    QTest::newRow("tamanho inválido") << QStringList{"demo", "/tmp/nada", "--tamanho", "medio"} << QString() << 2
                                      << QStringLiteral("Tamanho inválido: medio");
    QTest::newRow("demo sobre instalação") << QStringList{"demo", "@"} << QString() << 1
                                           << QStringLiteral("Já existe uma instalação em");
    QTest::newRow("senha certa no ambiente") << QStringList{"--empresa", "2", "--filial", "1", "tabelas", "--criar"}
                                             << QStringLiteral("Colorama@2024") << 0 << QStringLiteral("tabelas conferidas");
}

void TesteCli::convencoesDaLinhaDeComando()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, senhaAmbiente);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    argumentos.replaceInStrings(QStringLiteral("@"), instalacao_);
    const Execucao e = executaCli(QStringList{QStringLiteral("--instalacao"), instalacao_} + argumentos, senhaAmbiente);
    QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
    QCOMPARE(e.codigo, codigo);
}

void TesteCli::tabelasCriarNaEmpresa()
{
    // The second company of the group has only its branch rows: the command completes it.
    ligaInstalacao();
    QVERIFY(!Sessao::global().conexao(Sessao::global().raizDados() + QStringLiteral("/Norvex/Loja1"))->tabelaExiste(QStringLiteral("NOTAI")));
    Sessao::global().fechaTudo();
    const Execucao e = executaCli({QStringLiteral("--instalacao"), instalacao_, QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("tabelas"), QStringLiteral("--criar")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    ligaInstalacao();
    auto c = Sessao::global().conexao(Sessao::global().raizDados() + QStringLiteral("/Norvex/Loja1"));
    for (const DefTabela& t : tabelasDeclaradas())
        QVERIFY2(c->tabelaExiste(t.nome), qPrintable(t.nome));
    // Its branch survived the completion.
    QCOMPARE(c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sqlTabela(*c, "FILIAL"))).toLongLong(), 1);
}

Execucao TesteCli::cli(const QStringList& argumentos, const QByteArray& entrada)
{
    Sessao::global().fechaTudo();
    return executaCli(QStringList{QStringLiteral("--instalacao"), instalacao_} + argumentos, QString(), entrada);
}

void TesteCli::senhaDeOperacao_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QString>("digitada");  // empty: the operation is left without password

    QTest::newRow("nova operação") << 555 << QByteArray(" Nova Senha \n") << QStringLiteral("nova senha");
    QTest::newRow("troca a existente") << 82 << QByteArray("outra\r\n") << QStringLiteral(" OUTRA");
    QTest::newRow("vazia desprotege") << 107 << QByteArray("\n") << QString();
    QTest::newRow("só brancos desprotege") << 119 << QByteArray("   \n") << QString();
}

void TesteCli::senhaDeOperacao()
{
    QFETCH(int, operacao);
    QFETCH(QByteArray, entrada);
    QFETCH(QString, digitada);
    ligaInstalacao();
    Tabela acesso(QStringLiteral("Acesso.db"));
    acesso.abre();
    const QString descricao =
        acesso.localiza(QStringLiteral("Codigo"), {operacao}) ? acesso.campo(QStringLiteral("Descricao")).comoTexto() : QString();
    acesso.fecha();

    const Execucao e = cli({QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("senha"),
                            QStringLiteral("operacao"), QString::number(operacao)},
                           entrada);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));

    ligaInstalacao();
    acesso.abre();
    QVERIFY(acesso.localiza(QStringLiteral("Codigo"), {operacao}));
    const QString conteudo = acesso.campo(QStringLiteral("Conteudo")).comoTexto();
    QCOMPARE(acesso.campo(QStringLiteral("Descricao")).comoTexto(), descricao);
    if (digitada.isEmpty()) {
        QVERIFY(conteudo.trimmed().isEmpty());
    } else {
        QVERIFY(conteudo.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(confereSenha(conteudo, digitada, TipoSenha::Operacao));
        QVERIFY(!confereSenha(conteudo, digitada + QLatin1Char('x'), TipoSenha::Operacao));
    }
}

void TesteCli::senhaDeUsuario_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("nivel");  // expected level after the command
    QTest::addColumn<QString>("certa");
    QTest::addColumn<QString>("errada");

    QTest::newRow("novo com nível") << QStringList{"usuario", "JOAO", "--nivel", "sup"} << QByteArray("Joao12\n") << 0
                                    << QStringLiteral("SUP") << QStringLiteral("JOAO12") << QStringLiteral(" joao12");
    QTest::newRow("novo sem nível") << QStringList{"usuario", "ANA"} << QByteArray("ana\n") << 0 << QStringLiteral("USU")
                                    << QStringLiteral("Ana") << QStringLiteral("ana ");
    QTest::newRow("existente troca nível") << QStringList{"usuario", "JOAO", "--nivel=ADM"} << QByteArray("nova\n") << 0
                                           << QStringLiteral("ADM") << QStringLiteral("NOVA") << QStringLiteral("Joao12");
    QTest::newRow("existente mantém nível") << QStringList{"usuario", "JOAO"} << QByteArray("de novo\n") << 0
                                            << QStringLiteral("ADM") << QStringLiteral("DE NOVO") << QStringLiteral("nova");
    QTest::newRow("código longo") << QStringList{"usuario", "ABCDEFG"} << QByteArray("x\n") << 2 << QString() << QString()
                                  << QString();
    QTest::newRow("nível inválido") << QStringList{"usuario", "PEDRO", "--nivel", "CHEFE"} << QByteArray("x\n") << 2
                                    << QString() << QString() << QString();
    QTest::newRow("senha vazia") << QStringList{"usuario", "PEDRO"} << QByteArray("\n") << 1 << QString() << QString()
                                 << QString();
}

void TesteCli::senhaDeUsuario()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, entrada);
    QFETCH(int, codigo);
    QFETCH(QString, nivel);
    QFETCH(QString, certa);
    QFETCH(QString, errada);
    const Execucao e = cli(QStringList{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("senha")} + argumentos,
                           entrada);
    QVERIFY2(e.codigo == codigo, qPrintable(e.erro));

    ligaInstalacao();
    Tabela usuarios(QStringLiteral("Usuarios.db"));
    usuarios.abre();
    const bool achou = usuarios.procuraChave({argumentos.at(1)});
    QCOMPARE(achou, codigo == 0);
    if (!achou)
        return;
    QCOMPARE(usuarios.campo(QStringLiteral("Nivel")).comoTexto(), nivel);
    const QString hash = usuarios.campo(QStringLiteral("Senha")).comoTexto();
    QVERIFY(confereSenha(hash, certa, TipoSenha::Usuario));
    QVERIFY(!confereSenha(hash, errada, TipoSenha::Usuario));
}

void TesteCli::senhaDeEmpresaLigaComElaEVaziaDesprotege()
{
    const QStringList liga1 = {QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("tabelas")};
    const QStringList senha1 = {QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("1")};
    QCOMPARE(cli(liga1).codigo, 0);

    Execucao e = cli(senha1, QByteArray("Segredo#1\n"));
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    e = cli(liga1);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QLatin1String("Senha invalida")), qPrintable(e.erro));
    e = cli(QStringList{QStringLiteral("--senha-empresa"), QStringLiteral("segredo#1")} + liga1);
    QCOMPARE(e.codigo, 1);
    e = cli(QStringList{QStringLiteral("--senha-empresa"), QStringLiteral("Segredo#1")} + liga1);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    // The other protected company keeps its own password.
    e = cli({QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("--senha-empresa"),
             QStringLiteral("Colorama@2024"), QStringLiteral("tabelas")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));

    e = cli(senha1, QByteArray("\n"));
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    e = cli(liga1);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));

    e = cli({QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("9")}, QByteArray("x\n"));
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("Empresa 9 não cadastrada.")), qPrintable(e.erro));
}

QMap<QPair<int, qint64>, QPair<QVariant, QVariant>> TesteCli::lista6EUltimoCusto()
{
    auto c = conexaoPrincipal();
    QMap<QPair<int, qint64>, QPair<QVariant, QVariant>> r;
    auto cmd = c->prepara(QStringLiteral("SELECT filial, cod_reduz, lista6, ultimocust FROM %1").arg(sqlTabela(*c, "ESTPROMA")));
    while (cmd->proximo())
        r.insert({cmd->valor(0).toInt(), cmd->valor(1).toLongLong()}, {cmd->valor(2), cmd->valor(3)});
    return r;
}

void TesteCli::gravaCustoLista6SemTerminalPedeSim()
{
    const auto antes = lista6EUltimoCusto();
    for (const QByteArray& entrada : {QByteArray(), QByteArray("s\n")}) {
        const Execucao e = cli({QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("grava-custo-lista6")}, entrada);
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QLatin1String("--sim")), qPrintable(e.erro));
        QVERIFY(!e.erro.contains(QStringLiteral("Processo de atualização finalizado")));
    }
    QVERIFY(lista6EUltimoCusto() == antes);
}

void TesteCli::gravaCustoLista6PreencheSoListaVazia()
{
    const auto antes = lista6EUltimoCusto();
    QSet<QPair<int, qint64>> vazias;
    QSet<int> filiais;
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
        if (it.value().first.isNull()) {
            vazias << it.key();
            filiais << it.key().first;
        }
    QVERIFY(!vazias.isEmpty());
    QVERIFY(vazias.size() < antes.size());

    const QStringList comando = {QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("--filial"),
                                 QStringLiteral("1"), QStringLiteral("grava-custo-lista6"), QStringLiteral("--sim")};
    Execucao e = cli(comando);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QVERIFY2(e.erro.contains(QStringLiteral("Processo de atualização finalizado")), qPrintable(e.erro));

    const auto depois = lista6EUltimoCusto();
    QCOMPARE(depois.keys(), antes.keys());
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it) {
        const QVariant lista6 = depois.value(it.key()).first;
        if (vazias.contains(it.key()))
            QCOMPARE(lista6.isNull() ? QVariant() : QVariant(lista6.toDouble()),
                     it.value().second.isNull() ? QVariant() : QVariant(it.value().second.toDouble()));
        else
            QCOMPARE(lista6, it.value().first);
    }

    // Only empty prices are filled: a second run finds nothing to change.
    e = cli(comando);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QVERIFY(lista6EUltimoCusto() == depois);
}

int main(int argc, char* argv[])
{
    teste::pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteCli t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cli.moc"

// The command line and the demo installation, on the dialect chosen by ZENTA32_DIALETO.
#include "core/Formato.h"
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "formulas/CustoFormula.h"
#include "data/Tabela.h"
#include "services/Senhas.h"

#include "services/EscolhaEmpresa.h"

#include "GeradorDemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace zenta;

namespace {

// The outcome of one run of the command line. The code stays at -1 when the program did not start,
// did not end in time or crashed. The tests expect 0, 1 or 2, so none of those cases can pass for
// a real answer. `saida` is filled by executaCli alone; a run on a pseudo-terminal leaves it
// empty.
struct Execucao {
    int codigo = -1;
    QString erro;
    QString saida;
};

// This process's environment without any password of ours, plus `variaveis` ("NOME=valor").
QProcessEnvironment ambienteCom(const QStringList& variaveis)
{
    // The child still needs the rest of the environment, so the system's is copied and thinned. A
    // ZENTA32_SENHA_ variable left set in the shell that runs the tests would otherwise answer for
    // a row that expects a refusal for lack of a password. keys() returns a separate list, so
    // removing inside the loop does not disturb the iteration.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& nome : ambiente.keys())
        if (nome.startsWith(QLatin1String("ZENTA32_SENHA_")))
            ambiente.remove(nome);
    // Splits at the first '=' and keeps later ones in the value: "NOME=a=b" sets NOME to "a=b".
    // "NOME=" inserts the variable with an empty value, which is not the same as leaving it out; a
    // row of senhaDaEmpresaAoLigar depends on the difference.
    for (const QString& v : variaveis)
        ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    return ambiente;
}

Execucao executaCli(const QStringList& argumentos, const QStringList& variaveis = {},
                    const QByteArray& entrada = QByteArray())
{
    QProcess p;
    p.setProcessEnvironment(ambienteCom(variaveis));
    p.start(QStringLiteral(ZENTA32_CLI), argumentos);
    // Standard input is a pipe, never a terminal: passwords and answers come from `entrada`.
    if (p.waitForStarted(120000)) {
        // Closing the write channel gives the child an end of file right after `entrada`. Without
        // it, a command that asks for one line more than it was given would wait until the time
        // limit instead of reporting that nothing was read.
        p.write(entrada);
        p.closeWriteChannel();
    }
    // Also taken when the program could not be started. The empty result keeps codigo at -1, and a
    // child that is still running is killed when `p` is destroyed.
    if (!p.waitForFinished(120000))
        return {};
    // An exit code has a meaning only after a normal exit, so a crash is turned into -1. The two
    // channels are read apart: the tests look for messages in `erro` and for printed figures in
    // `saida`.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}

// Standard input is a pseudo-terminal. Each answer is typed once its prompt is out and echo is
// off, as a person would: the program discards what was typed before it turned echo off. `eco`
// receives what the terminal showed.
Execucao executaNoTerminal(const QStringList& argumentos, const QStringList& perguntas, const QStringList& respostas,
                           QByteArray& eco)
{
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    // O_CLOEXEC keeps the master side out of the child, which must see only the slave side.
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (mestre < 0)
        return {};
    // The slave side can be opened only after grantpt and unlockpt have succeeded, hence the
    // short-circuit; a failure in either gives -1, as a failed open does.
    const int escravo = grantpt(mestre) == 0 && unlockpt(mestre) == 0
                            ? open(ptsname(mestre), O_RDWR | O_NOCTTY | O_CLOEXEC)
                            : -1;
    if (escravo < 0) {
        close(mestre);
        return {};
    }
    // The master is made non-blocking because drena reads until nothing is left. On a blocking
    // descriptor the last read would hang while the child waits for an answer.
    fcntl(mestre, F_SETFL, fcntl(mestre, F_GETFL) | O_NONBLOCK);
    // Collects what the terminal has displayed so far. The loop stops on end of file and on an
    // error, including the one that merely says that no data is waiting, so it can be called at
    // any moment.
    auto drena = [&] {
        char bloco[256];
        ssize_t n = 0;
        while ((n = read(mestre, bloco, sizeof bloco)) > 0)
            eco.append(bloco, n);
    };

    QProcess p;
    p.setProcessEnvironment(ambienteCom({}));
    // Runs in the child after QProcess has set up its own channels, so the pseudo-terminal
    // replaces the pipe on standard input. The descriptor made by dup2 does not inherit
    // close-on-exec and survives into the program, while `escravo` itself is closed there.
    p.setChildProcessModifier([escravo] { dup2(escravo, STDIN_FILENO); });
    // waitForReadyRead watches the current read channel. The prompts come out on standard error,
    // so that channel must be the current one, or each wait in the loop below would miss them.
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(ZENTA32_CLI), argumentos);
    const bool comecou = p.waitForStarted(120000);
    // The child has its own copy as standard input by now. The parent drops its slave descriptor
    // so that the child alone keeps that side of the terminal open.
    close(escravo);
    QByteArray erro;
    QElapsedTimer relogio;
    // One clock serves all the questions: the 30 seconds are the budget of the whole dialogue, not
    // of each prompt.
    relogio.start();
    // The offset in `erro` just past the last prompt that was answered. Searching from there keeps
    // an earlier question from being taken for the next one. Offsets count bytes, which fits
    // because both the prompt and the collected output are UTF-8 here.
    qsizetype visto = 0;
    // Runs one round per question and takes the answer at the same index, so `respostas` must have
    // at least as many entries as `perguntas`.
    for (qsizetype i = 0; comecou && i < perguntas.size(); ++i) {
        const QByteArray pergunta = perguntas.at(i).toUtf8();
        bool pronto = false;
        while (!pronto && p.state() == QProcess::Running && relogio.elapsed() < 30000) {
            // Waits in short steps of 20 ms, because the prompt and the change of echo are
            // separate events: no new output announces the second one, so the terminal mode has to
            // be polled again.
            p.waitForReadyRead(20);
            erro += p.readAllStandardError();
            drena();
            const qsizetype achou = erro.indexOf(pergunta, visto);
            termios modo{};
            // Ready means that the prompt was printed and that echo is off at the same time. The
            // mode is asked through the master, which reports the settings that the child changes
            // on its standard input. Typing on the prompt alone could put the password into `eco`
            // and fail the test for a matter of timing.
            pronto = achou >= 0 && tcgetattr(mestre, &modo) == 0 && !(modo.c_lflag & ECHO);
            if (pronto)
                visto = achou + pergunta.size();
        }
        // The newline stands for the Enter key. If the prompt did not come, or the line was not
        // written whole, the dialogue stops here, and what the child does next shows in the exit
        // code and in the collected errors.
        const QByteArray linha = respostas.at(i).toUtf8() + '\n';
        if (!pronto || write(mestre, linha.constData(), size_t(linha.size())) != linha.size())
            break;
    }
    // The master stays open until the child has ended; closing it earlier would hang up the
    // terminal under a program that is still working.
    const bool terminou = comecou && p.waitForFinished(120000);
    // The message that follows the last answer, such as a refusal, arrives after the loop, so both
    // the error channel and the terminal are read once more before the master is closed.
    erro += p.readAllStandardError();
    drena();
    close(mestre);
    // The errors gathered so far are returned even without an exit code, so the failure report
    // shows which prompt the dialogue had reached.
    if (!terminou)
        return {-1, QString::fromUtf8(erro), {}};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(erro), {}};
}

// Turns a value with two decimals into a whole number of hundredths, so that sums can be compared
// exactly. Rounding is needed rather than cutting: 0.29 * 100 is slightly under 29 in floating
// point, and truncation would give 28.
qint64 centesimos(double v)
{
    return std::llround(v * 100.0);
}

}  // namespace

// Tests of the command line against one demo installation that all slots share and change. Qt Test
// runs the slots in the order of declaration, and later ones start from what earlier ones left.
// For instance, custosDeProdutoEFormula needs the password of operation 107, which senhaDeOperacao
// removes, and the checks of the demo's first passwords come before the commands that change them.
// Keep the order when adding a slot, or restore what it changes.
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
    void senhaDaEmpresaAoLigar_data();
    void senhaDaEmpresaAoLigar();
    void tabelasCriarNaEmpresa();
    void formulaMostraERecalcula();
    void custosDeProdutoEFormula();

    void senhaDeOperacao_data();
    void senhaDeOperacao();
    void senhaDeUsuario_data();
    void senhaDeUsuario();
    void senhaDeEmpresaLigaComElaEVaziaDesprotege();
    void senhaDeEmpresaPedeAAtual_data();
    void senhaDeEmpresaPedeAAtual();
    void senhaNoTerminalSemEco_data();
    void senhaNoTerminalSemEco();
    void gravaCustoLista6SemTerminalPedeSim();
    void gravaCustoLista6PreencheSoListaVazia();
    void substituiComponenteECorrigeCusto();
    void saldoECustoMedio();

private:
    void ligaInstalacao();
    std::shared_ptr<Conexao> conexaoPrincipal();
    // The connection supplies the table's name as SQL text, so the same queries serve both
    // database dialects. The result belongs to the connection passed in: another company's
    // connection may place the same table elsewhere.
    QString sqlTabela(Conexao& c, const char* tabela) { return c.tabelaSql(QString::fromLatin1(tabela)); }
    // The command line on the demo installation, nothing of this process holding the store.
    Execucao cli(const QStringList& argumentos, const QByteArray& entrada = QByteArray(), const QStringList& variaveis = {});
    // Tells whether the company in that directory, relative to the data root, has the table NOTAI.
    // The tests use that table as the sign that `tabelas --criar` has run there.
    bool temNotai(const QString& diretorio);
    // The stored password of a company. No value means that the company has no row; an empty
    // string means that it has a row but no password. The tests tell these two apart.
    std::optional<QString> hashEmpresa(int loja);
    // A snapshot of ESTPROMA for every branch: {filial, cod_reduz} gives {lista6, ultimocust}.
    // QVariant keeps a null price apart from a price of zero, which is what grava-custo-lista6
    // turns on.
    QMap<QPair<int, qint64>, QPair<QVariant, QVariant>> lista6EUltimoCusto();

    QTemporaryDir dir_;
    QString instalacao_;
    std::unique_ptr<teste::BancoTeste> banco_;  // PostgreSQL: where the demo's database is created
    // Stays empty on SQLite, where no database has to be created or dropped.
    QString bancoDemo_;
};

void TesteCli::initTestCase()
{
    QVERIFY(dir_.isValid());
    instalacao_ = dir_.filePath(QStringLiteral("demo"));
    // The seed and the day are fixed, so each run of the tests gets the same data. Other slots
    // rely on them with literal values, such as the months 202304 and 202402 and the 400 formulas;
    // a change here has to be carried over to those.
    OpcoesDemo opcoes;
    opcoes.diretorio = instalacao_;
    opcoes.semente = 7;
    opcoes.hoje = QDate(2024, 3, 15);
    if (teste::dialetoPostgres()) {
        // A database of its own: the demo's schema names are fixed.
        banco_ = std::make_unique<teste::BancoTeste>();
        // A random number in base 16 makes the name differ from run to run, so two runs on the
        // same cluster do not meet in one database; 255 would give "demo_ff".
        bancoDemo_ = QStringLiteral("demo_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        banco_->conexao()->executa(QStringLiteral("CREATE DATABASE %1").arg(bancoDemo_));
        const ConfigBanco& c = banco_->config();
        // The form of arg with several strings replaces all markers in one pass, so a '%' inside a
        // value such as the host is not taken for a marker. Left unset, as on SQLite, this option
        // makes criaDemo build file databases.
        opcoes.conninfoPostgres =
            QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(c.host, c.porta, bancoDemo_, c.usuario);
    }
    criaDemo(opcoes);
    ligaInstalacao();
}

void TesteCli::cleanupTestCase()
{
    // The session's connections go first, because a database cannot be dropped while it is in use.
    // FORCE ends sessions that are still open, such as that of a child process that was cut short.
    Sessao::global().fechaTudo();
    if (banco_)
        banco_->conexao()->executa(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bancoDemo_));
}

// Points the global session at the shared demo. It is called again before each use because cli()
// closes the session and demoDeterministico moves it to another directory.
void TesteCli::ligaInstalacao()
{
    Sessao::global().defineDiretorioInstalacao(instalacao_);
}

// Returns a connection for the moment. Once cli() or fechaTudo has run, callers ask for a new one
// instead of going on with the old pointer.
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
    // The data root is a real directory only on SQLite. On PostgreSQL the same path is still
    // reported, but nothing of that name may exist on disk.
    QCOMPARE(QFileInfo::exists(QDir(instalacao_).filePath(QStringLiteral("dados"))), !teste::dialetoPostgres());

    // Tables are asked for here with the extension ("Filial.DB") and further down without it
    // ("ESTPROMA"); both forms must reach the demo's tables.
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
    // Adding the result of startsWith counts the records, since true adds 1. At least one customer
    // must have a trade name that begins with '*', so that the demo covers that case.
    int asterisco = 0;
    for (clientes.primeiro(); !clientes.fim(); clientes.proximo())
        asterisco += clientes.campo(QStringLiteral("FANTASIA")).comoTexto().startsWith(QLatin1Char('*'));
    QVERIFY(asterisco > 0);
}

void TesteCli::listaDeEmpresas()
{
    ligaInstalacao();
    Tabela empresas(QStringLiteral("Empresa.db"));
    // The list of companies belongs to the installation and not to a company, so the table is tied
    // to that connection before it is opened.
    empresas.defineConexao(Sessao::global().conexaoInstalacao());
    empresas.abre();
    QCOMPARE(empresas.contaRegistros(), 3);
    // A set keeps each group number once: the three companies must fall into two groups, which
    // gives one group of two companies.
    QSet<double> grupos;
    int protegidas = 0;
    for (empresas.primeiro(); !empresas.fim(); empresas.proximo()) {
        grupos << empresas.campo(QStringLiteral("Grupo")).comoReal();
        const QString pwd = empresas.campo(QStringLiteral("PWD")).comoTexto();
        if (pwd.isEmpty())
            continue;
        // Checks each stored password that is not empty. The second spelling differs only in its
        // first letter and must be refused: a company password is case-sensitive, unlike those of
        // operations and users.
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
    // The number of items that each formula declares in TotalItens, to be compared with the items
    // actually found in FORMULAI.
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
        // The shares are added as whole hundredths, so the 100% test is an exact comparison with
        // 10000. Added as doubles, shares such as 33.33 could miss the total by a rounding error.
        soma[f] += centesimos(itens.campo(QStringLiteral("Percentual")).comoReal());
        ++quantos[f];
    }
    // With 400 formulas on record and 400 different codes among the items, no formula is left
    // without items. An item with an unknown code fails below, since its declared count is then 0
    // while at least one was found.
    QCOMPARE(soma.size(), 400);
    for (auto it = soma.constBegin(); it != soma.constEnd(); ++it) {
        QVERIFY2(it.value() == 10000, qPrintable(QStringLiteral("fórmula %1 soma %2").arg(it.key()).arg(it.value())));
        QCOMPARE(quantos.value(it.key()), declarados.value(it.key()));
    }
}

// The first query is a left join that keeps the sales lines for which no formula of the same
// branch, code and product exists. A line without any formula code finds no match either and is
// counted too, so a result of zero covers both cases.
void TesteCli::vendasCitamFormulas()
{
    auto c = conexaoPrincipal();
    // Every sold finished product names a formula of that product.
    const qint64 semFormula = c->valorUnico(QStringLiteral(
        "SELECT COUNT(*) FROM %1 i LEFT JOIN %2 f ON f.filial = i.filial AND f.formula = i.formula "
        "AND f.cod_reduz = i.cod_reduz WHERE i.tipo_nota = 1 AND i.cod_reduz >= 5001 AND f.formula IS NULL")
                                                  .arg(sqlTabela(*c, "NOTAI"), sqlTabela(*c, "FORMULA"))).toLongLong();
    QCOMPARE(semFormula, 0);
    // Zero lines without a formula would also come from a demo without sales. The count shows that
    // there was enough data for the check above to mean something.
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
    // Each item line takes its history code from its note, found by branch, number, type, customer
    // or supplier, and date, and the history gives the parameter that decides the direction. Only
    // branch 1 and deposit 1 are read, as in the query of the balances below.
    auto cmd = c->prepara(QStringLiteral(
        "SELECT i.ano_mes, i.cod_reduz, i.quantidade, h.param_hist FROM %1 i "
        "JOIN %2 n ON n.filial = i.filial AND n.num_nota = i.num_nota AND n.tipo_nota = i.tipo_nota "
        "AND n.cod_clifor = i.cod_clifor AND n.dt_entrada = i.dt_entrada "
        "JOIN %3 h ON h.est_hist = n.est_hist WHERE i.filial = 1 AND i.cod_deposi = 1")
                              .arg(sqlTabela(*c, "NOTAI"), sqlTabela(*c, "NOTAS"), sqlTabela(*c, "HISTEST")));
    while (cmd->proximo()) {
        // Quantities become whole ten-thousandths, so months can be added and compared without
        // rounding errors: 1.2345 becomes 12345.
        const qint64 q = std::llround(cmd->valor(2).toDouble() * 10000.0);
        const int p = cmd->valor(3).toInt();
        // A parameter below 50 is an entry, above 50 an exit, and exactly 50 leaves the balance
        // alone. A quantity of 2.5 adds 25000 with parameter 30 and takes away 25000 with
        // parameter 70.
        movimento[{cmd->valor(0).toString(), cmd->valor(1).toLongLong()}] += p < 50 ? q : p > 50 ? -q : 0;
    }
    QMap<QString, QMap<qint64, qint64>> saldos;
    auto s = c->prepara(QStringLiteral("SELECT ano_mes, cod_reduz, fisico FROM %1 WHERE filial = 1 AND cod_deposi = 1")
                            .arg(sqlTabela(*c, "SLDPR")));
    while (s->proximo())
        saldos[s->valor(0).toString()][s->valor(1).toLongLong()] = std::llround(s->valor(2).toDouble() * 10000.0);
    // Balances are expected for just these three months. QMap sorts its keys and the year comes
    // first in them, so the order of the text is also the order of time, which the next loop
    // needs.
    QCOMPARE(saldos.keys(), (QStringList{QStringLiteral("202304"), QStringLiteral("202305"), QStringLiteral("202306")}));
    // Empty before the first month. Looking up that key gives an empty map and so a balance of 0
    // for each product, which makes the first month's balance equal to its own movement.
    QString anterior;
    for (auto mes = saldos.constBegin(); mes != saldos.constEnd(); ++mes) {
        for (auto p = mes.value().constBegin(); p != mes.value().constEnd(); ++p) {
            // value() gives 0 for a product that is missing from the previous month or had no
            // movement. A stored 30000 in 202304 with a movement of -5000 in 202305 must therefore
            // stand at 25000 in 202305.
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
    // The spellings vary on purpose: " baixa " carries outer blanks, and the others mix upper and
    // lower case. An operation's password is compared without regard to either. The last field is
    // the expected state of Inf_Usuario, where "S" in either case counts as set.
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
    // For a user the case is ignored but blanks count, so the same password with a blank in front
    // must be refused. This is where TipoSenha::Usuario differs from TipoSenha::Operacao.
    QVERIFY(confereSenha(usuarios.campo(QStringLiteral("Senha")).comoTexto(), QStringLiteral("MARIA123"), TipoSenha::Usuario));
    QVERIFY(!confereSenha(usuarios.campo(QStringLiteral("Senha")).comoTexto(), QStringLiteral(" maria123"), TipoSenha::Usuario));
}

// The same seed on the same day gives the same installation, on either database.
void TesteCli::demoDeterministico()
{
    // Reduces an installation to row counts and sums, so a difference in the generated rows shows
    // without comparing them one by one. It moves the global session to `dir` and leaves it there.
    // The numbers are written with two decimals because the two databases may return the same sum
    // in different types.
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
            // An aggregate without grouping yields exactly one row, so one step is enough.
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
    // The order in which the two summaries are computed is not fixed, so the session may be left
    // on either installation.
    QCOMPARE(resumo(outra.diretorio), resumo(instalacao_));
    // Closes the second installation before `outro` deletes its directory at the end of the
    // function, then returns the session to the shared demo for the slots that follow.
    Sessao::global().fechaTudo();
    ligaInstalacao();
}

void TesteCli::convencoesDaLinhaDeComando_data()
{
    // The rows fix the meaning of the exit codes: 2 when the command line itself is wrong, such as
    // an unknown command, option or size, and 1 when it is well formed but cannot be carried out,
    // such as a company that does not exist.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("empresa inexistente") << QStringList{"--empresa", "9", "tabelas", "--criar"} << 1
                                         << QStringLiteral("Empresa 9 não cadastrada.");
    QTest::newRow("filial inexistente") << QStringList{"--empresa", "0", "--filial", "7", "tabelas"} << 1
                                        << QStringLiteral("Filial 7 não cadastrada.");
    QTest::newRow("comando desconhecido") << QStringList{"--empresa", "0", "inventa"} << 2
                                          << QStringLiteral("Comando desconhecido: inventa");
    QTest::newRow("opção desconhecida") << QStringList{"--empreza", "0", "tabelas"} << 2
                                        << QStringLiteral("Opção desconhecida: --empreza");
    // The option is a plain switch. With "=sim" attached, the whole text counts as an unknown
    // option, so nothing typed after the '=' is accepted as a password.
    QTest::newRow("stdin não leva valor") << QStringList{"--senha-operacao-stdin=sim", "--empresa", "0", "tabelas"} << 2
                                          << QStringLiteral("Opção desconhecida: --senha-operacao-stdin=sim");
    QTest::newRow("tamanho inválido") << QStringList{"demo", "/tmp/nada", "--tamanho", "medio"} << 2
                                      << QStringLiteral("Tamanho inválido: medio");
    // "@" stands for the path of the shared demo, which the test puts in. The command must refuse
    // to build over an installation that is already there.
    QTest::newRow("demo sobre instalação") << QStringList{"demo", "@"} << 1
                                           << QStringLiteral("Já existe uma instalação em");
}

void TesteCli::convencoesDaLinhaDeComando()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    // Replaces "@" in every argument, not just where it stands alone. A new row whose argument
    // contains that sign, such as the demo's company password, would be altered here.
    argumentos.replaceInStrings(QStringLiteral("@"), instalacao_);
    const Execucao e = executaCli(QStringList{QStringLiteral("--instalacao"), instalacao_} + argumentos);
    // Compared before the exit code, so that a failure prints what the program actually said.
    // `mensagem` is a part of the text and an empty one matches anything.
    QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
    QCOMPARE(e.codigo, codigo);
}

bool TesteCli::temNotai(const QString& diretorio)
{
    ligaInstalacao();
    // The answer is kept in a variable because the connection that gives it is closed before the
    // return. Closing it lets the command line work on the same store afterwards.
    const bool tem = Sessao::global()
                         .conexao(Sessao::global().raizDados() + QLatin1Char('/') + diretorio)
                         ->tabelaExiste(QStringLiteral("NOTAI"));
    Sessao::global().fechaTudo();
    return tem;
}

std::optional<QString> TesteCli::hashEmpresa(int loja)
{
    ligaInstalacao();
    Tabela empresas(QStringLiteral("Empresa.db"));
    empresas.defineConexao(Sessao::global().conexaoInstalacao());
    empresas.abre();
    std::optional<QString> hash;
    // The search ends at the first row of that company, as soon as `hash` holds a value. That
    // value may be an empty string and still ends the loop.
    for (empresas.primeiro(); !empresas.fim() && !hash; empresas.proximo()) {
        const LinhaEmpresa e = escolhaEmpresa::leLinha(empresas);
        if (e.loja == loja)
            hash = e.senha;
    }
    // The table is closed before the connection it reads through.
    empresas.fecha();
    Sessao::global().fechaTudo();
    return hash;
}

// Binding runs `tabelas --criar`: a company whose password is refused gets none of its tables.
void TesteCli::senhaDaEmpresaAoLigar_data()
{
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<int>("loja");
    QTest::addColumn<QStringList>("variaveis");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("mensagens");

    const QString correta = QStringLiteral("ZENTA32_SENHA_EMPRESA=Colorama@2024");
    const QStringList comoInformar = {QStringLiteral("A empresa 2 tem senha"), QStringLiteral("ZENTA32_SENHA_EMPRESA"),
                                      QStringLiteral("--senha-empresa-stdin")};
    const QStringList invalida = {QStringLiteral("Senha invalida")};

    // The two ways to give a company password are the environment variable and standard input. As
    // an option on the command line it is unknown, with or without '=', and the run ends with code
    // 2.
    QTest::newRow("na linha de comando") << QStringList{"--senha-empresa", "Colorama@2024"} << 2 << QStringList()
                                         << QByteArray() << 2 << QStringList{"Opção desconhecida: --senha-empresa"};
    QTest::newRow("na linha de comando com =") << QStringList{"--senha-empresa=Colorama@2024"} << 2 << QStringList()
                                               << QByteArray() << 2 << QStringList{"Opção desconhecida: --senha-empresa"};
    QTest::newRow("sem origem nem terminal") << QStringList() << 2 << QStringList() << QByteArray() << 1 << comoInformar;
    // Standard input is read for a password only when the option asks for it. The right password
    // waits there unread, and the outcome is the same as with no source at all: code 1 and a
    // message that names both ways.
    QTest::newRow("entrada sem a opção não é lida") << QStringList() << 2 << QStringList()
                                                    << QByteArray("Colorama@2024\n") << 1 << comoInformar;
    QTest::newRow("ambiente errada") << QStringList() << 2 << QStringList{"ZENTA32_SENHA_EMPRESA=colorama@2024"}
                                     << QByteArray() << 1 << invalida;
    // A variable that is set but empty counts as a given password. It is refused, and the right
    // one on standard input does not come into play.
    QTest::newRow("ambiente vazia vale como dada") << QStringList{"--senha-empresa-stdin"} << 2
                                                   << QStringList{"ZENTA32_SENHA_EMPRESA="} << QByteArray("Colorama@2024\n")
                                                   << 1 << invalida;
    // The blank before the line end is part of the password, so the comparison fails. Only the
    // line end is removed; the row with "\r\n" below shows that both of its characters go.
    QTest::newRow("entrada errada") << QStringList{"--senha-empresa-stdin"} << 2 << QStringList()
                                    << QByteArray("Colorama@2024 \n") << 1 << invalida;
    QTest::newRow("entrada sem linha") << QStringList{"--senha-empresa-stdin"} << 2 << QStringList() << QByteArray() << 1
                                       << QStringList{"Nenhuma senha lida da entrada padrão."};
    QTest::newRow("empresa sem senha não pede") << QStringList{"--senha-empresa-stdin"} << 0 << QStringList()
                                                << QByteArray() << 0 << QStringList{"tabelas conferidas"};
    // The accepted runs on company 2 stand last. Once one of them has created the tables, a
    // refused run could no longer show, by their absence, that it had created nothing.
    QTest::newRow("entrada certa") << QStringList{"--senha-empresa-stdin"} << 2 << QStringList()
                                   << QByteArray("Colorama@2024\r\n") << 0 << QStringList{"tabelas conferidas"};
    QTest::newRow("ambiente certa") << QStringList() << 2 << QStringList{correta} << QByteArray() << 0
                                    << QStringList{"tabelas conferidas"};
    // The variable wins over standard input: "errada" would be refused if it were read.
    QTest::newRow("ambiente antes da entrada") << QStringList{"--senha-empresa-stdin"} << 2 << QStringList{correta}
                                               << QByteArray("errada\n") << 0 << QStringList{"tabelas conferidas"};
}

void TesteCli::senhaDaEmpresaAoLigar()
{
    QFETCH(QStringList, opcoes);
    QFETCH(int, loja);
    QFETCH(QStringList, variaveis);
    QFETCH(QByteArray, entrada);
    QFETCH(int, codigo);
    QFETCH(QStringList, mensagens);
    // The data directory that belongs to the company number. The rows use just 0 and 2, and a row
    // for another company needs its own directory here.
    const QString diretorio = loja == 2 ? QStringLiteral("Colorama/Loja0") : QStringLiteral("Norvex/Loja0");
    // Whether the table was there before the run. A refused run must leave this answer unchanged,
    // whichever it is.
    const bool tinha = temNotai(diretorio);

    const Execucao e = cli(opcoes + QStringList{QStringLiteral("--empresa"), QString::number(loja), QStringLiteral("--filial"),
                                                QStringLiteral("1"), QStringLiteral("tabelas"), QStringLiteral("--criar")},
                           entrada, variaveis);
    for (const QString& m : mensagens)
        QVERIFY2(e.erro.contains(m), qPrintable(e.erro));
    QCOMPARE(e.codigo, codigo);
    if (codigo == 0) {
        QVERIFY(temNotai(diretorio));
    } else {
        // The exit code alone would not show that the command stopped at the password. The closing
        // message of the table check must be missing as well, and no table may have appeared.
        QVERIFY2(!e.erro.contains(QLatin1String("tabelas conferidas")), qPrintable(e.erro));
        QCOMPARE(temNotai(diretorio), tinha);
    }
}

void TesteCli::tabelasCriarNaEmpresa()
{
    // The second company of the group has only its branch rows: the command completes it.
    ligaInstalacao();
    // Confirms the starting point: if NOTAI already existed in this company, the checks after the
    // command would prove nothing.
    QVERIFY(!Sessao::global().conexao(Sessao::global().raizDados() + QStringLiteral("/Norvex/Loja1"))->tabelaExiste(QStringLiteral("NOTAI")));
    Sessao::global().fechaTudo();
    const Execucao e = executaCli({QStringLiteral("--instalacao"), instalacao_, QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("tabelas"), QStringLiteral("--criar")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    ligaInstalacao();
    auto c = Sessao::global().conexao(Sessao::global().raizDados() + QStringLiteral("/Norvex/Loja1"));
    // Goes through the program's own list of declared tables, so a table added there is checked
    // here without a change to the test.
    for (const DefTabela& t : tabelasDeclaradas())
        QVERIFY2(c->tabelaExiste(t.nome), qPrintable(t.nome));
    // Its branch survived the completion.
    QCOMPARE(c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sqlTabela(*c, "FILIAL"))).toLongLong(), 1);
}

Execucao TesteCli::cli(const QStringList& argumentos, const QByteArray& entrada, const QStringList& variaveis)
{
    // Closes the session in this process before the child starts. Tables and connections obtained
    // earlier must not be used after a call to cli(); the tests call ligaInstalacao or
    // conexaoPrincipal again first.
    Sessao::global().fechaTudo();
    return executaCli(QStringList{QStringLiteral("--instalacao"), instalacao_} + argumentos, variaveis, entrada);
}

// The rows run in order on the same operations: each starts from what the previous ones left.
void TesteCli::senhaDeOperacao_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QStringList>("variaveis");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("digitada");  // the new one when accepted; empty: the operation is left without password

    // The trailing underscore is needed because `stdin` is a macro of the C library. With this
    // option the first input line is the current password and the next one the new; without it the
    // first line is already the new one.
    const QStringList stdin_ = {QStringLiteral("--senha-operacao-stdin")};
    const QString invalida = QStringLiteral("Senha invalida");

    // Operation 555 has no record yet, so no current password is asked and the command creates it.
    // What is typed as " Nova Senha " is accepted as "nova senha": case and outer blanks do not
    // count, while the blank between the words stays.
    QTest::newRow("nova operação") << 555 << QStringList() << QStringList() << QByteArray(" Nova Senha \n") << 0 << QString()
                                   << QStringLiteral("nova senha");
    QTest::newRow("sem a atual") << 82 << QStringList() << QStringList() << QByteArray("outra\n") << 1 << invalida
                                 << QString();
    QTest::newRow("sem a atual diz como dar") << 82 << QStringList() << QStringList() << QByteArray("outra\n") << 1
                                              << QStringLiteral("ZENTA32_SENHA_OPERACAO_82") << QString();
    QTest::newRow("atual errada na variável da operação") << 82 << QStringList()
                                                          << QStringList{"ZENTA32_SENHA_OPERACAO_82=fatorx"}
                                                          << QByteArray("outra\n") << 1 << invalida << QString();
    QTest::newRow("atual errada na variável geral") << 82 << QStringList() << QStringList{"ZENTA32_SENHA_OPERACAO=fatorx"}
                                                    << QByteArray("outra\n") << 1 << invalida << QString();
    QTest::newRow("atual errada na entrada") << 82 << stdin_ << QStringList() << QByteArray("fatorx\noutra\n") << 1
                                             << invalida << QString();
    QTest::newRow("entrada sem linha") << 82 << stdin_ << QStringList() << QByteArray() << 1
                                       << QStringLiteral("Nenhuma senha lida da entrada padrão.") << QString();
    // The variable with the operation's number wins over the general one. Here the general one is
    // right and the specific one wrong, and the run is refused: there is no second try with the
    // other source.
    QTest::newRow("a da operação antes da geral")
        << 82 << QStringList() << QStringList{"ZENTA32_SENHA_OPERACAO_82=errada", "ZENTA32_SENHA_OPERACAO=fator"}
        << QByteArray("outra\n") << 1 << invalida << QString();
    QTest::newRow("a de outra operação não serve") << 82 << QStringList() << QStringList{"ZENTA32_SENHA_OPERACAO_101=fator"}
                                                   << QByteArray("outra\n") << 1 << invalida << QString();
    // From here on operation 82 changes hands: "fator" becomes "outra", then "terceira", then
    // "quarta". Each row gives the password set by the row before, so these rows cannot be
    // reordered or run singly.
    QTest::newRow("troca com a variável da operação") << 82 << QStringList() << QStringList{"ZENTA32_SENHA_OPERACAO_82= Fator "}
                                                      << QByteArray("outra\r\n") << 0 << QString() << QStringLiteral(" OUTRA");
    QTest::newRow("troca com a variável geral") << 82 << QStringList() << QStringList{"ZENTA32_SENHA_OPERACAO=outra"}
                                                << QByteArray("terceira\n") << 0 << QString() << QStringLiteral("TERCEIRA");
    QTest::newRow("troca com a entrada") << 82 << stdin_ << QStringList() << QByteArray("Terceira\nquarta\n") << 0 << QString()
                                         << QStringLiteral("quarta");
    // An empty line as the new password removes the protection, and so does a line of blanks in
    // the next row. The current password is still required for that.
    QTest::newRow("vazia desprotege") << 107 << QStringList() << QStringList{"ZENTA32_SENHA_OPERACAO_107=formula"}
                                      << QByteArray("\n") << 0 << QString() << QString();
    QTest::newRow("só brancos desprotege") << 119 << stdin_ << QStringList() << QByteArray("exclui\n   \n") << 0 << QString()
                                           << QString();
    // The previous row left operation 119 without a password. Although the option is given, no
    // line is spent on a current one, and "de novo" is taken as the new password.
    QTest::newRow("desprotegida não pede a atual") << 119 << stdin_ << QStringList() << QByteArray("de novo\n") << 0
                                                   << QString() << QStringLiteral("DE NOVO");
}

void TesteCli::senhaDeOperacao()
{
    QFETCH(int, operacao);
    QFETCH(QStringList, opcoes);
    QFETCH(QStringList, variaveis);
    QFETCH(QByteArray, entrada);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    QFETCH(QString, digitada);
    ligaInstalacao();
    Tabela acesso(QStringLiteral("Acesso.db"));
    acesso.abre();
    // The state before the command. For an operation without a record, both texts stay empty,
    // which is also the description expected of a newly created record.
    const bool existia = acesso.localiza(QStringLiteral("Codigo"), {operacao});
    const QString descricao = existia ? acesso.campo(QStringLiteral("Descricao")).comoTexto() : QString();
    const QString antes = existia ? acesso.campo(QStringLiteral("Conteudo")).comoTexto() : QString();
    acesso.fecha();

    const Execucao e = cli(opcoes + QStringList{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("senha"),
                                                QStringLiteral("operacao"), QString::number(operacao)},
                           entrada, variaveis);
    QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
    QCOMPARE(e.codigo, codigo);

    ligaInstalacao();
    acesso.abre();
    // The record must be there afterwards if it existed before or if the command was accepted. In
    // the remaining case, a refusal for an unknown operation, none may have been created.
    QCOMPARE(acesso.localiza(QStringLiteral("Codigo"), {operacao}), existia || codigo == 0);
    if (codigo != 0) {
        // After a refusal the stored text must be identical to the old one, which is stricter than
        // still accepting the same password.
        QCOMPARE(acesso.campo(QStringLiteral("Conteudo")).comoTexto(), antes);
        return;
    }
    const QString conteudo = acesso.campo(QStringLiteral("Conteudo")).comoTexto();
    QCOMPARE(acesso.campo(QStringLiteral("Descricao")).comoTexto(), descricao);
    // An empty `digitada` on an accepted row means that the protection was removed. The content is
    // trimmed first, so a field holding only blanks counts as empty.
    if (digitada.isEmpty()) {
        QVERIFY(conteudo.trimmed().isEmpty());
    } else {
        QVERIFY(conteudo.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(confereSenha(conteudo, digitada, TipoSenha::Operacao));
        QVERIFY(!confereSenha(conteudo, digitada + QLatin1Char('x'), TipoSenha::Operacao));
    }
}

// In order: JOAO is created by the first row and changed by the later ones.
void TesteCli::senhaDeUsuario_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("nivel");  // expected level after the command; empty: no such user
    QTest::addColumn<QString>("certa");
    QTest::addColumn<QString>("errada");

    // For a user no option is needed: an existing one gives the current password on the first line
    // and the new one on the second, while a new user gives just the new one.
    const QString invalida = QStringLiteral("A senha do usuário é inválida!");
    QTest::newRow("novo com nível") << QStringList{"usuario", "JOAO", "--nivel", "sup"} << QByteArray("Joao12\n") << 0
                                    << QStringLiteral("Usuário JOAO (SUP) incluído.") << QStringLiteral("SUP")
                                    << QStringLiteral("JOAO12") << QStringLiteral(" joao12");
    // Without --nivel a new user gets the level USU. The password is tried as "Ana" and as "ana ":
    // the first must pass and the second, with its trailing blank, must not.
    QTest::newRow("novo sem nível") << QStringList{"usuario", "ANA"} << QByteArray("ana\n") << 0 << QString()
                                    << QStringLiteral("USU") << QStringLiteral("Ana") << QStringLiteral("ana ");
    // The single line "nova" is taken for the current password, so the message speaks of a wrong
    // password and not of a missing line. The level asked for must not be stored either: JOAO
    // stays SUP.
    QTest::newRow("existente sem a atual") << QStringList{"usuario", "JOAO", "--nivel=ADM"} << QByteArray("nova\n") << 1
                                           << invalida << QStringLiteral("SUP") << QStringLiteral("Joao12")
                                           << QStringLiteral("nova");
    QTest::newRow("existente com a atual errada") << QStringList{"usuario", "JOAO", "--nivel=ADM"}
                                                  << QByteArray(" joao12\nnova\n") << 1 << invalida << QStringLiteral("SUP")
                                                  << QStringLiteral("Joao12") << QStringLiteral("nova");
    QTest::newRow("existente sem linha alguma") << QStringList{"usuario", "JOAO"} << QByteArray() << 1 << invalida
                                                << QStringLiteral("SUP") << QStringLiteral("Joao12") << QStringLiteral("x");
    QTest::newRow("existente troca nível") << QStringList{"usuario", "JOAO", "--nivel=ADM"} << QByteArray("joao12\nnova\n")
                                           << 0 << QStringLiteral("Usuário JOAO (ADM) alterado.") << QStringLiteral("ADM")
                                           << QStringLiteral("NOVA") << QStringLiteral("Joao12");
    // Without --nivel an existing user keeps the level, here the ADM given by the row before.
    QTest::newRow("existente mantém nível") << QStringList{"usuario", "JOAO"} << QByteArray("NOVA\nde novo\n") << 0
                                            << QString() << QStringLiteral("ADM") << QStringLiteral("DE NOVO")
                                            << QStringLiteral("nova");
    // The current password is right but the input ends before the new one. The command fails with
    // the message of a missing line, and the old password stays valid.
    QTest::newRow("a atual sem a nova") << QStringList{"usuario", "JOAO"} << QByteArray("de novo\n") << 1
                                        << QStringLiteral("Nenhuma senha lida da entrada padrão.") << QStringLiteral("ADM")
                                        << QStringLiteral("DE NOVO") << QStringLiteral("x");
    QTest::newRow("código longo") << QStringList{"usuario", "ABCDEFG"} << QByteArray("x\n") << 2 << QString() << QString()
                                  << QString() << QString();
    QTest::newRow("nível inválido") << QStringList{"usuario", "PEDRO", "--nivel", "CHEFE"} << QByteArray("x\n") << 2
                                    << QString() << QString() << QString() << QString();
    // An empty password is refused for a user, with code 1 and no record created. For an operation
    // or a company the same input removes the protection.
    QTest::newRow("senha vazia") << QStringList{"usuario", "PEDRO"} << QByteArray("\n") << 1 << QString() << QString()
                                 << QString() << QString();
}

void TesteCli::senhaDeUsuario()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, entrada);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    QFETCH(QString, nivel);
    QFETCH(QString, certa);
    QFETCH(QString, errada);
    const Execucao e = cli(QStringList{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("senha")} + argumentos,
                           entrada);
    QVERIFY2(e.codigo == codigo, qPrintable(e.erro));
    QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));

    ligaInstalacao();
    Tabela usuarios(QStringLiteral("Usuarios.db"));
    usuarios.abre();
    // In each row the user's code is the second argument, right after "usuario". A new row has to
    // keep that order.
    const bool achou = usuarios.procuraChave({argumentos.at(1)});
    // An empty `nivel` in the row means that the user must not exist after the command, which
    // covers the rejected new users. Nothing is left to compare in that case.
    QCOMPARE(achou, !nivel.isEmpty());
    if (!achou)
        return;
    QCOMPARE(usuarios.campo(QStringLiteral("Nivel")).comoTexto(), nivel);
    const QString hash = usuarios.campo(QStringLiteral("Senha")).comoTexto();
    QVERIFY(confereSenha(hash, certa, TipoSenha::Usuario));
    QVERIFY(!confereSenha(hash, errada, TipoSenha::Usuario));
}

void TesteCli::senhaDeEmpresaLigaComElaEVaziaDesprotege()
{
    // Binding to company 1 without giving any password. The same arguments are run at each stage:
    // accepted at first, refused once a password is set, and accepted again after it is removed.
    const QStringList liga1 = {QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("tabelas")};
    const QStringList senha1 = {QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("1")};
    const QStringList porStdin = {QStringLiteral("--senha-empresa-stdin")};
    QCOMPARE(cli(liga1).codigo, 0);

    // Unprotected, its first password needs no current one.
    Execucao e = cli(senha1, QByteArray("Segredo#1\n"));
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    e = cli(liga1);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QLatin1String("ZENTA32_SENHA_EMPRESA")), qPrintable(e.erro));
    // A different first letter is enough for a refusal, first through standard input and then
    // through the variable, so both sources compare with regard to case.
    e = cli(porStdin + liga1, QByteArray("segredo#1\n"));
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QLatin1String("Senha invalida")), qPrintable(e.erro));
    e = cli(liga1, QByteArray(), {QStringLiteral("ZENTA32_SENHA_EMPRESA=segredo#1")});
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QLatin1String("Senha invalida")), qPrintable(e.erro));
    e = cli(porStdin + liga1, QByteArray("Segredo#1\n"));
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    e = cli(liga1, QByteArray(), {QStringLiteral("ZENTA32_SENHA_EMPRESA=Segredo#1")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    // The other protected company keeps its own password.
    e = cli({QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("tabelas")}, QByteArray(),
            {QStringLiteral("ZENTA32_SENHA_EMPRESA=Colorama@2024")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));

    // The variable supplies the current password and the empty input line is the new one, which
    // removes the protection.
    e = cli(senha1, QByteArray("\n"), {QStringLiteral("ZENTA32_SENHA_EMPRESA=Segredo#1")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    // The expected value is an optional that holds an empty string: the company still has its row,
    // just without a password. An optional without a value would mean that the row was gone.
    QCOMPARE(hashEmpresa(1), std::optional<QString>(QString()));
    e = cli(liga1);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));

    e = cli({QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("9")}, QByteArray("x\n"));
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("Empresa 9 não cadastrada.")), qPrintable(e.erro));
}

// In order on company 2, which ends with the demo's password again.
void TesteCli::senhaDeEmpresaPedeAAtual_data()
{
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QStringList>("variaveis");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("vale");  // the password after an accepted change; empty: none

    // With this option the first line is the current password and the second the new one; without
    // it the only line is the new one. Company 2 goes from the demo's password to "Nova#2",
    // "Terceira#3", none, and back to the demo's, which senhaNoTerminalSemEco needs later.
    const QStringList stdin_ = {QStringLiteral("--senha-empresa-stdin")};
    const QString invalida = QStringLiteral("Senha invalida");
    const QStringList demo = {QStringLiteral("ZENTA32_SENHA_EMPRESA=Colorama@2024")};

    QTest::newRow("sem a atual") << QStringList() << QStringList() << QByteArray("Nova#2\n") << 1 << invalida << QString();
    QTest::newRow("sem a atual diz como dar") << QStringList() << QStringList() << QByteArray("Nova#2\n") << 1
                                              << QStringLiteral("--senha-empresa-stdin") << QString();
    QTest::newRow("atual errada no ambiente") << QStringList() << QStringList{"ZENTA32_SENHA_EMPRESA=colorama@2024"}
                                              << QByteArray("Nova#2\n") << 1 << invalida << QString();
    QTest::newRow("atual errada na entrada") << stdin_ << QStringList() << QByteArray("colorama@2024\nNova#2\n") << 1
                                             << invalida << QString();
    QTest::newRow("a atual sem a nova") << stdin_ << QStringList() << QByteArray("Colorama@2024\n") << 1
                                        << QStringLiteral("Nenhuma senha lida da entrada padrão.") << QString();
    // Removing the password needs the current one just as a change does. The empty line here is
    // the new password, and the command is refused.
    QTest::newRow("limpar sem a atual") << QStringList() << QStringList() << QByteArray("\n") << 1 << invalida << QString();
    QTest::newRow("troca com o ambiente") << QStringList() << demo << QByteArray("Nova#2\n") << 0 << QString()
                                          << QStringLiteral("Nova#2");
    QTest::newRow("troca com a entrada") << stdin_ << QStringList() << QByteArray("Nova#2\nTerceira#3\n") << 0 << QString()
                                         << QStringLiteral("Terceira#3");
    // Two lines: the current password and then an empty one, which removes it. Dropping the last
    // "\n" would leave no second line and turn this into the case of a missing new password.
    QTest::newRow("limpa com a atual") << stdin_ << QStringList() << QByteArray("Terceira#3\n\n") << 0
                                       << QStringLiteral("Empresa 2 sem senha.") << QString();
    // The company has no password at this point, so despite the option the single line is taken as
    // the new one.
    QTest::newRow("sem senha não pede a atual") << stdin_ << QStringList() << QByteArray("Colorama@2024\n") << 0
                                                << QStringLiteral("Senha da empresa 2 gravada.")
                                                << QStringLiteral("Colorama@2024");
}

void TesteCli::senhaDeEmpresaPedeAAtual()
{
    QFETCH(QStringList, opcoes);
    QFETCH(QStringList, variaveis);
    QFETCH(QByteArray, entrada);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    QFETCH(QString, vale);
    const std::optional<QString> antes = hashEmpresa(2);
    QVERIFY(antes);

    const Execucao e = cli(opcoes + QStringList{QStringLiteral("senha"), QStringLiteral("empresa"), QStringLiteral("2")},
                           entrada, variaveis);
    QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
    QCOMPARE(e.codigo, codigo);

    const std::optional<QString> depois = hashEmpresa(2);
    QVERIFY(depois);
    if (codigo != 0) {
        // The stored text itself is compared, so a refused command may not even write the same
        // password again under another hash.
        QCOMPARE(*depois, *antes);
    } else if (vale.isEmpty()) {
        QVERIFY(depois->isEmpty());
    } else {
        QVERIFY(depois->startsWith(QLatin1String("$argon2id$")));
        QVERIFY(confereSenha(*depois, vale, TipoSenha::Empresa));
        // The lower-case form must be refused, so each password in the `vale` column needs at
        // least one capital letter.
        QVERIFY(!confereSenha(*depois, vale.toLower(), TipoSenha::Empresa));
    }
}

// What is typed must never show: only the line ends do. Each question is asked once.
void TesteCli::senhaNoTerminalSemEco_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("perguntas");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("empresa certa") << QStringList{"--empresa", "2", "--filial", "1", "tabelas"}
                                   << QStringList{"Senha da empresa 2: "} << QStringList{"Colorama@2024"} << 0 << QString();
    QTest::newRow("empresa errada") << QStringList{"--empresa", "2", "tabelas"} << QStringList{"Senha da empresa 2: "}
                                    << QStringList{"colorama@2024"} << 1 << QStringLiteral("Senha invalida");
    // The answers set the same password again, so the user is left as the demo made it. Three
    // questions are expected: the current password, the new one and its repetition.
    QTest::newRow("usuário com a atual")
        << QStringList{"--empresa", "0", "senha", "usuario", "ADM"}
        << QStringList{"Senha atual do usuário ADM: ", "Nova senha do usuário ADM: ", "Repita a senha: "}
        << QStringList{"admin", "admin", "admin"} << 0 << QStringLiteral("Usuário ADM (ADM) alterado.");
    QTest::newRow("operação com a atual")
        << QStringList{"--empresa", "0", "senha", "operacao", "101"}
        << QStringList{"Senha da operação 101: ", "Nova senha da operação 101: ", "Repita a senha: "}
        << QStringList{"baixa", "baixa", "baixa"} << 0 << QStringLiteral("Senha da operação 101 gravada.");
    // After a wrong current password no further question may come, so a single prompt and a single
    // answer are listed.
    QTest::newRow("operação com a atual errada")
        << QStringList{"--empresa", "0", "senha", "operacao", "101"} << QStringList{"Senha da operação 101: "}
        << QStringList{"baixo"} << 1 << QStringLiteral("Senha invalida");
}

void TesteCli::senhaNoTerminalSemEco()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, perguntas);
    QFETCH(QStringList, respostas);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    // A trial run: without pseudo-terminals executaNoTerminal would return -1 and count as a
    // failure, while the test should be skipped on such a machine.
    const int pty = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty < 0)
        QSKIP("Sem pseudoterminal nesta máquina.");
    close(pty);
    Sessao::global().fechaTudo();
    QByteArray eco;
    const Execucao e =
        executaNoTerminal(QStringList{QStringLiteral("--instalacao"), instalacao_} + argumentos, perguntas, respostas, eco);
    QVERIFY2(e.codigo == codigo, qPrintable(e.erro));
    QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
    // A prompt that appears twice would mean that the program asked again instead of ending after
    // the first answer.
    for (const QString& pergunta : perguntas)
        QVERIFY2(e.erro.count(pergunta) == 1, qPrintable(e.erro));
    // `eco` holds only what the terminal displayed. The prompts go to standard error and are not
    // in it, so a match here could only come from a typed password.
    for (const QString& resposta : respostas)
        QVERIFY2(!eco.contains(resposta.toUtf8()), eco.constData());
    // One line end for each answer: the row with three questions must show exactly three. Fewer
    // would leave the next prompt on the same line as the last.
    QCOMPARE(eco.count('\n'), respostas.size());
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
    // Tries an empty input and a typed "s". Over a pipe neither counts as a confirmation; the
    // command wants --sim and ends with code 1 without touching a price.
    for (const QByteArray& entrada : {QByteArray(), QByteArray("s\n")}) {
        const Execucao e = cli({QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("grava-custo-lista6")}, entrada);
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QLatin1String("--sim")), qPrintable(e.erro));
        QVERIFY(!e.erro.contains(QStringLiteral("Processo de atualização finalizado")));
    }
    QVERIFY(lista6EUltimoCusto() == antes);
}

// The command line shows a formula and recomputes it with the window's logic.
void TesteCli::formulaMostraERecalcula()
{
    auto c = conexaoPrincipal();
    const QString formula = c->valorUnico(QStringLiteral("SELECT MIN(formula) FROM %1 WHERE filial = 1")
                                              .arg(sqlTabela(*c, "FORMULA"))).toString();
    QVERIFY(!formula.isEmpty());
    // Shares spoilt by hand, so the recompute has something to mend.
    c->executa(QStringLiteral("UPDATE %1 SET quantidade = 1, percentual = 0 WHERE filial = 1 AND formula = ?")
                   .arg(sqlTabela(*c, "FORMULAI")),
               {formula});
    const qint64 itens = c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE filial = 1 AND formula = ?")
                                           .arg(sqlTabela(*c, "FORMULAI")),
                                       {formula}).toLongLong();
    // With one item the share would simply be 100; at least two are needed for the shares to be
    // divided.
    QVERIFY(itens >= 2);
    Sessao::global().fechaTudo();
    const QStringList base{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("--filial"), QStringLiteral("1")};

    Execucao e = cli(base + QStringList{QStringLiteral("formula"), QStringLiteral("--formula"), formula});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(linhas.constFirst(), QStringLiteral("Formula: ") + formula);
    const qsizetype titulos = linhas.indexOf(QStringLiteral("OrdComp\tComponente\tQUANTIDADE\tPercentual"));
    QVERIFY2(titulos > 0, qPrintable(e.saida));
    // The header and the closing total are taken off the lines from the header on. With the header
    // at index 5 and three items there are 10 lines, and 10 - 5 - 2 gives 3.
    QCOMPARE(linhas.size() - titulos - 2, itens);
    QVERIFY2(linhas.at(titulos + 1).endsWith(QStringLiteral("\t1,0000\t0,00")), qPrintable(linhas.at(titulos + 1)));

    e = cli(base + QStringList{QStringLiteral("recalcula-formula"), QStringLiteral("--formula"), formula});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each quantity is 1, so three items give "QtdTotal: 3,0000". The decimals are written out
    // because the number of items is whole.
    QCOMPARE(linhas.constLast(), QStringLiteral("QtdTotal: %1,0000").arg(itens));
    double soma = 0;
    // Adds the fourth column between the header and the total line. `titulos` comes from the first
    // command, so both outputs must place the header at the same line.
    for (qsizetype i = titulos + 1; i < linhas.size() - 1; ++i)
        soma += linhas.at(i).section(QLatin1Char('\t'), 3).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // The printed shares must give 100.00 exactly. Three items at 33,33 each would reach only 9999
    // and fail, so the remainder of the rounding has to be placed on some item.
    QCOMPARE(qRound(soma * 100), 10000);

    e = cli(base + QStringList{QStringLiteral("formula"), QStringLiteral("--formula"), QStringLiteral("999999")});
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("Fórmula 999999 não encontrada na filial 1.")), qPrintable(e.erro));
    e = cli(base + QStringList{QStringLiteral("formula")});
    QCOMPARE(e.codigo, 2);
    QVERIFY2(e.erro.contains(QStringLiteral("Informe a fórmula com --formula CODIGO.")), qPrintable(e.erro));
}

// The cost commands print the window's figures; both ask operation 107 (and 81) first.
void TesteCli::custosDeProdutoEFormula()
{
    auto c = conexaoPrincipal();
    const QString formula = c->valorUnico(QStringLiteral("SELECT MIN(formula) FROM %1 WHERE filial = 1")
                                              .arg(sqlTabela(*c, "FORMULA"))).toString();
    // A product with a list price above zero: with a price of 0 the expected amounts below would
    // all be 0 and show little. The comparison also leaves out products whose price is null.
    const qint64 produto = c->valorUnico(QStringLiteral("SELECT MIN(cod_reduz) FROM %1 WHERE filial = 1 AND lista6 > 0")
                                             .arg(sqlTabela(*c, "ESTPROMA"))).toLongLong();
    const Moeda lista6 = Moeda::deReal(c->valorUnico(QStringLiteral("SELECT lista6 FROM %1 WHERE filial = 1 AND cod_reduz = ?")
                                                         .arg(sqlTabela(*c, "ESTPROMA")),
                                                     {produto})
                                           .toDouble());
    Sessao::global().fechaTudo();
    const QStringList base{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("--filial"), QStringLiteral("1")};
    const QStringList senha{QStringLiteral("ZENTA32_SENHA_OPERACAO_107=FORMULA")};
    // Reads the amount after the first ": " of a line. The result of deTexto is used without a
    // test, so the helper is meant for lines that do end in a number.
    const auto valor = [](const QString& linha) {
        return *Moeda::deTexto(linha.section(QStringLiteral(": "), 1).trimmed());
    };

    Execucao e = cli(base + QStringList{QStringLiteral("custo-produto"), QStringLiteral("--produto"), QString::number(produto),
                                        QStringLiteral("--dolar"), QStringLiteral("5")},
                     {}, senha);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 9);
    QCOMPARE(linhas.at(2), QStringLiteral("Data Dolar: Digitado"));
    QCOMPARE(linhas.at(1), QStringLiteral("Dolar: 5,0000"));
    // The first line is the list price rounded to cents, and the fourth is that price times the
    // dollar rate times 1.07. For a price of 10.00 and a rate of 5 the fourth line must read
    // 53.50. The multiplication uses the unrounded price, with the rounding at the end.
    QCOMPARE(valor(linhas.at(0)), arredondaCentavos(lista6));
    QCOMPARE(valor(linhas.at(3)), arredondaCentavos(lista6 * Moeda::deInteiro(5) * Moeda::deReal(1.07)));

    e = cli(base + QStringList{QStringLiteral("custo-formula"), QStringLiteral("--formula"), formula, QStringLiteral("--dolar"),
                               QStringLiteral("5")},
            {}, senha);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(linhas.constFirst(), QStringLiteral("Perc\tProduto\tCusto\tValor"));
    // The expression must match a whole line, so this finds the index of the total. The product
    // lines are those between the header at 0 and this index.
    const qsizetype total = linhas.indexOf(QRegularExpression(QStringLiteral("Valor Total: .*")));
    QVERIFY2(total > 1, qPrintable(e.saida));
    // The printed values are added up as Moeda, so the total must equal the sum of the figures the
    // user sees in the fourth column.
    Moeda soma;
    for (qsizetype i = 1; i < total; ++i)
        soma += *Moeda::deTexto(linhas.at(i).section(QLatin1Char('\t'), 3).trimmed());
    QCOMPARE(valor(linhas.at(total)), soma);
    // The 0.30 is added after the rounding to cents. A sum of 2.00 at a rate of 5 gives 2 * 5 *
    // 1.07 = 10.70, and the line must show 11.00.
    QCOMPARE(valor(linhas.at(total + 1)),
             arredondaCentavos(soma * Moeda::deInteiro(5) * Moeda::deReal(1.07)) + Moeda::deReal(0.30));
    // Besides the lines up to the total at index `total`, exactly six more follow.
    QCOMPARE(linhas.size(), total + 7);

    e = cli(base + QStringList{QStringLiteral("custo-formula"), QStringLiteral("--formula"), formula},
            {}, {QStringLiteral("ZENTA32_SENHA_OPERACAO_107=errada")});
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("Senha invalida")), qPrintable(e.erro));
    e = cli(base + QStringList{QStringLiteral("custo-formula"), QStringLiteral("--formula"), QStringLiteral("999999")}, {}, senha);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("Formula não cadastrada")), qPrintable(e.erro));
}

void TesteCli::gravaCustoLista6PreencheSoListaVazia()
{
    const auto antes = lista6EUltimoCusto();
    // The products without a list price before the run. The snapshot covers all branches, so the
    // comparison below also looks at branches other than the one named by --filial.
    QSet<QPair<int, qint64>> vazias;
    QSet<int> filiais;
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
        if (it.value().first.isNull()) {
            vazias << it.key();
            filiais << it.key().first;
        }
    // Both kinds of product must exist, some without a price and some with one; otherwise one of
    // the two halves of the comparison would have nothing to check.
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
        // A product without a price must now carry its last cost, and stays null if that cost is
        // null too. The values are compared as doubles because the two columns may come back in
        // different types. Products that had a price must keep it unchanged.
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

void TesteCli::saldoECustoMedio()
{
    auto c = conexaoPrincipal();
    const QString linhas = sqlTabela(*c, "NOTAI");
    // Picks a product that moved in February 2024. Without any such movement MIN gives null, which
    // reads as 0 and stops the test on the next check.
    const qint64 produto = c->valorUnico(QStringLiteral("SELECT MIN(cod_reduz) FROM %1 WHERE filial = 1 AND ano_mes = '202402' "
                                                        "AND cod_deposi = 1").arg(linhas))
                               .toLongLong();
    QVERIFY(produto > 0);
    Sessao::global().fechaTudo();
    const QStringList base{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("--filial"), QStringLiteral("1")};
    Execucao e = cli(base + QStringList{QStringLiteral("saldo-produto"), QStringLiteral("--produto"), QString::number(produto),
                                        QStringLiteral("--mes"), QStringLiteral("02/2024")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    const QStringList saida = e.saida.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(saida.size(), 2);
    QVERIFY2(saida.at(0).startsWith(QLatin1String("Fisico: ")) && saida.at(0).contains(QLatin1Char(',')), qPrintable(e.saida));
    QVERIFY2(saida.at(1).startsWith(QLatin1String("Fisico2: ")), qPrintable(e.saida));
    // The earlier connection was closed for the child process, so a new one is needed to read what
    // the command left in the table.
    c = conexaoPrincipal();
    const double fisico = c->valorUnico(QStringLiteral("SELECT fisico FROM %1 WHERE filial = 1 AND ano_mes = '202402' "
                                                       "AND cod_reduz = ? AND cod_deposi = 1")
                                            .arg(sqlTabela(*c, "SLDPR")),
                                        {produto})
                              .toDouble();
    // The printed figure must be the stored balance of that month, formatted with four decimals.
    QCOMPARE(saida.at(0), QStringLiteral("Fisico: ") + formataNumero(fisico, 4, true));
    Sessao::global().fechaTudo();

    // Month 13 is a mistake on the command line and gives code 2, even with --sim present. The
    // next call has a valid month but no confirmation and gives code 1. The month is accepted here
    // without the slash that saldo-produto was given.
    e = cli(base + QStringList{QStringLiteral("custo-medio"), QStringLiteral("--mes"), QStringLiteral("13/2024"),
                               QStringLiteral("--sim")});
    QCOMPARE(e.codigo, 2);
    e = cli(base + QStringList{QStringLiteral("custo-medio"), QStringLiteral("--mes"), QStringLiteral("022024")});
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QLatin1String("--sim")), qPrintable(e.erro));
    e = cli(base + QStringList{QStringLiteral("custo-medio"), QStringLiteral("--mes"), QStringLiteral("022024"),
                               QStringLiteral("--sim")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    static const QRegularExpression fim(QStringLiteral("Custo médio atualizado: (\\d+) produtos\\."));
    const auto m = fim.match(e.erro);
    QVERIFY2(m.hasMatch(), qPrintable(e.erro));
    // The default classifications take every product of the branch.
    c = conexaoPrincipal();
    // The number in the message must equal the number of products of branch 1, so a product that
    // was passed over would show here.
    QCOMPARE(m.captured(1).toLongLong(),
             c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE filial = 1").arg(sqlTabela(*c, "ESTPROMA"))).toLongLong());
}

// The application object comes before the tests because QProcess and the other Qt classes expect
// one. The value returned is the number of failed tests, so 0 tells the caller that all passed.
int main(int argc, char* argv[])
{
    teste::pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteCli t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cli.moc"

// Substitution over every branch and the cost correction, with the windows' messages.
void TesteCli::substituiComponenteECorrigeCusto()
{
    auto c = conexaoPrincipal();
    const QString itens = sqlTabela(*c, "FORMULAI");
    // The smallest component in use and the largest product code serve as origin and destination.
    // They have to be different products, or the final check that no item still names the origin
    // could not succeed.
    const qint64 origem = c->valorUnico(QStringLiteral("SELECT MIN(componente) FROM %1").arg(itens)).toLongLong();
    const qint64 destino = c->valorUnico(QStringLiteral("SELECT MAX(cod_reduz) FROM %1").arg(sqlTabela(*c, "ESTPROMA"))).toLongLong();
    // Counted without a branch filter, because the substitution covers every branch and the
    // message must report this same number.
    const qint64 antes = c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE componente = ?").arg(itens), {origem}).toLongLong();
    QVERIFY(antes > 0);
    Sessao::global().fechaTudo();
    const QStringList base{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("--filial"), QStringLiteral("1")};
    // Builds the command with or without the confirmation, so that the refusals and the real run
    // differ only in the arguments under test.
    const auto substitui = [&](const QString& de, const QString& para, bool sim) {
        QStringList args = base + QStringList{QStringLiteral("substitui-componente"), QStringLiteral("--de"), de,
                                              QStringLiteral("--para"), para};
        if (sim)
            args << QStringLiteral("--sim");
        return cli(args);
    };
    // The refused calls come first and pass --sim where a code is wrong, so the message must come
    // from the check of the codes. Then valid codes without --sim must be refused too. Only after
    // these does the real substitution run, on items that are still unchanged.
    Execucao e = substitui(QStringLiteral("0"), QString::number(destino), true);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("Componente Origem inválido!")), qPrintable(e.erro));
    e = substitui(QStringLiteral("987654"), QString::number(destino), true);
    QVERIFY2(e.erro.contains(QStringLiteral("Componente Origem não cadastrado!")), qPrintable(e.erro));
    e = substitui(QString::number(origem), QStringLiteral("987654"), true);
    QVERIFY2(e.erro.contains(QStringLiteral("Componente Destino não cadastrado!")), qPrintable(e.erro));
    e = substitui(QString::number(origem), QString::number(destino), false);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QLatin1String("--sim")), qPrintable(e.erro));
    e = substitui(QString::number(origem), QString::number(destino), true);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QVERIFY2(e.erro.contains(QStringLiteral("em %1 itens").arg(antes)), qPrintable(e.erro));

    e = cli(base + QStringList{QStringLiteral("corrige-custo-formula")});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QVERIFY2(e.erro.contains(QStringLiteral("Custo corrigido em ")), qPrintable(e.erro));
    c = conexaoPrincipal();
    // No item of any branch may still name the origin. The cost correction is checked more
    // loosely: at least one formula of branch 1 must end with a cost above zero.
    QCOMPARE(c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE componente = ?").arg(itens), {origem}).toLongLong(), 0);
    QVERIFY(c->valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE filial = 1 AND ultimocusto > 0")
                              .arg(sqlTabela(*c, "FORMULA"))).toLongLong() > 0);
}

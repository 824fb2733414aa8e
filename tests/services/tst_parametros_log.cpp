// Company parameters and the monthly system log, on real tables of the dialect under test.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "core/DialogosColetados.h"
#include "services/LogSistema.h"
#include "services/Parametros.h"

#include <QCoreApplication>
#include <QTest>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {


// Looks the layout up by exact, case-sensitive name among those of tabelasServicos() and returns a
// copy. If no entry has that name the caller gets a default-constructed DefTabela, with no error
// raised here.
DefTabela parametrosEmpresa()
{
    for (const DefTabela& d : tabelasServicos())
        if (d.nome == QLatin1String("ParametrosEmpresa"))
            return d;
    return {};
}

// Fixed moment that destino() hands to the log by default, so the month table (LogSys_03_2026) and
// the stored date and time are known beforehand whatever day the tests run.
const QDateTime MarcoDez{QDate(2026, 3, 15), QTime(10, 20, 30)};

}  // namespace

// Each test starts from a new BancoTeste and creates what it needs itself. Several tests depend on
// a table being absent at the start, so nothing may be created for all of them in init().
class TesteParametrosLog : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;

    // Dereferences banco_, so it may be called only between init() and cleanup().
    std::shared_ptr<Conexao> con() { return banco_->conexao(); }

    // Builds ParametrosEmpresa from its declared layout and fills it. It is called by the test
    // that needs the table and not from init(), because semTabelaDeParametros() needs a database
    // without it.
    void criaParametros()
    {
        Tabela t(QStringLiteral("ParametrosEmpresa"));
        t.defineConexao(con());
        t.defineLayout(parametrosEmpresa());
        t.cria();
        t.abre();
        // An empty QVariant means the row gives no value for that column. For the names shared by
        // two branches, branch 1 comes first: the rows that ask for any branch expect its values,
        // true and /srv/impressao. The name with quotes fills both columns, so both readers are
        // tried on it.
        const struct {
            int filial;
            const char* nome;
            QVariant logico;
            QVariant texto;
        } linhas[] = {
            {1, "PermiteExcluirProdutos", true, QVariant()},
            {2, "PermiteExcluirProdutos", false, QVariant()},
            {1, "DirImpTmp", QVariant(), QStringLiteral("/srv/impressao")},
            {2, "DirImpTmp", QVariant(), QStringLiteral("/srv/loja2")},
            {3, "Nome'Com'Aspas", true, QStringLiteral("d'Água")},
            {1, "CodPaisPadraoCadClifor", false, QVariant()},
        };
        for (const auto& l : linhas) {
            t.insere();
            t.campo(QStringLiteral("Filial")) = l.filial;
            t.campo(QStringLiteral("NomeParametro")) = l.nome;
            t.campo(QStringLiteral("ValorBoolean")) = l.logico;
            t.campo(QStringLiteral("ValorStr")) = l.texto;
            t.grava();
        }
        t.fecha();
    }

    // Builds the target from the current test's connection. A test passes its own moment only when
    // it wants another month's table.
    DestinoLog destino(const QDateTime& momento = MarcoDez)
    {
        DestinoLog d;
        d.conexao = con();
        d.momento = momento;
        return d;
    }

    // Plain copy of one log row, so the values can be compared after the table object is gone.
    struct LinhaLog {
        int filial;
        QDate data;
        QTime hora;
        QString janela, acao, usuario, tabela, log;
        qint64 autoInc;
    };

    // Reads the whole table, in whatever order it comes. The tests pass the name both with and
    // without ".db" and expect the same table.
    QList<LinhaLog> linhasLog(const QString& nome)
    {
        Tabela t(nome);
        t.defineConexao(con());
        t.abre();
        QList<LinhaLog> r;
        // The braces fill LinhaLog by position. Its five text members stand side by side, so
        // reordering them in the struct without reordering these reads would still compile and put
        // values under the wrong name.
        for (t.primeiro(); !t.fim(); t.proximo())
            r << LinhaLog{t.campo("Filial").comoInteiro(),  t.campo("Data").comoData(),
                          t.campo("Hora").comoHora(),       t.campo("Janela").comoTexto(),
                          t.campo("Acao").comoTexto(),      t.campo("Usuario").comoTexto(),
                          t.campo("Tabela").comoTexto(),    t.campo("Log").comoTexto(),
                          t.campo("AutoInc").comoInteiroLongo()};
        return r;
    }

    // "Tipo:Campo" of every collected name, in the order collected (the table has no key).
    QStringList tiposColetados()
    {
        Tabela t(QStringLiteral("LogSys_Tipos"));
        t.defineConexao(con());
        t.abre();
        QStringList r;
        // A blank name still gives an entry, its type followed by nothing, as in "T:" for a log
        // line without a table.
        for (t.primeiro(); !t.fim(); t.proximo())
            r << t.campo("Tipo").comoTexto() + QLatin1Char(':') + t.campo("Campo").comoTexto();
        return r;
    }

private slots:
    void initTestCase() { teste::pulaSemCluster(); }
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // tables left by the one before.
    void init() { banco_ = std::make_unique<BancoTeste>(); }
    void cleanup() { banco_.reset(); }

    // Every row is read both as a logical and as a text. A parameter that holds only text is
    // expected to be false as a logical, and one that holds only a logical gives an empty text.
    void leParametros_data()
    {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("logico");
        QTest::addColumn<QString>("texto");

        QTest::newRow("verdadeiro") << "1" << "PermiteExcluirProdutos" << true << "";
        QTest::newRow("falso noutra filial") << "2" << "PermiteExcluirProdutos" << false << "";
        QTest::newRow("falso gravado") << "1" << "CodPaisPadraoCadClifor" << false << "";
        QTest::newRow("filial sem a linha") << "3" << "PermiteExcluirProdutos" << false << "";
        QTest::newRow("nome ausente") << "1" << "PermiteCadProdMesmaRef" << false << "";
        QTest::newRow("texto da filial") << "2" << "DirImpTmp" << false << "/srv/loja2";
        // "-ZERO-" in place of a branch number asks for the parameter without regard to branch.
        // DirImpTmp exists for branches 1 and 2, and the value expected is that of branch 1.
        QTest::newRow("qualquer filial: a primeira") << "-ZERO-" << "DirImpTmp" << false << "/srv/impressao";
        QTest::newRow("qualquer filial, logico") << "-ZERO-" << "PermiteExcluirProdutos" << true << "";
        QTest::newRow("aspas no nome") << "3" << "Nome'Com'Aspas" << true << "d'Água";
        QTest::newRow("aspas, qualquer filial") << "-ZERO-" << "Nome'Com'Aspas" << true << "d'Água";
        // The quotes must stay part of the name looked up. No row has that name, so the answers
        // are false and empty; were the text read as a condition, '1'='1' would match every row
        // and could return true.
        QTest::newRow("injecao vira nome") << "1" << "x' or '1'='1" << false << "";
    }

    void leParametros()
    {
        QFETCH(QString, filial);
        QFETCH(QString, nome);
        QFETCH(bool, logico);
        QFETCH(QString, texto);
        criaParametros();
        teste::DialogosColetados avisos;

        QCOMPARE(LeParametroLogico(con(), filial, nome), logico);
        // Starts with a marker so that a parameter not found can be seen to overwrite the variable
        // with an empty text, instead of leaving it alone.
        QString valor = QStringLiteral("antes");
        LeParametroTexto(con(), filial, nome, valor);
        QCOMPARE(valor, texto);
        QCOMPARE(avisos.textos(), QStringList());
    }

    // The two readers differ when the table is missing: the logical one answers false in silence,
    // while the text one keeps the caller's value and shows one box.
    void semTabelaDeParametros()
    {
        teste::DialogosColetados avisos;
        QCOMPARE(LeParametroLogico(con(), QStringLiteral("1"), QStringLiteral("PermiteExcluirProdutos")), false);
        QCOMPARE(avisos.textos(), QStringList());

        QString valor = QStringLiteral("antes");
        LeParametroTexto(con(), QStringLiteral("1"), QStringLiteral("DirImpTmp"), valor);
        QCOMPARE(valor, QStringLiteral("antes"));
        QCOMPARE(avisos.textos().size(), 1);
        QVERIFY2(avisos.textos()[0].startsWith(QStringLiteral("Erro na leitura de parametro : ")),
                 qPrintable(avisos.textos()[0]));
        // The box must hold more than the fixed prefix, that is, some detail of the failure.
        QVERIFY(avisos.textos()[0].size() > QStringLiteral("Erro na leitura de parametro : ").size());
    }

    void palavrasDasAcoes_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("L") << "L" << "Login";
        QTest::newRow("A") << "A" << "Acesso";
        QTest::newRow("C") << "C" << "Consulta";
        QTest::newRow("E") << "E" << "Editar";
        QTest::newRow("X") << "X" << "Excluir";
        QTest::newRow("I") << "I" << "Inserir";
        QTest::newRow("S") << "S" << "Autentica Senha";
        QTest::newRow("outra") << "Z" << "";
        // The letter is matched with its case: "I" gives Inserir, "i" gives an empty word like any
        // unknown letter.
        QTest::newRow("minuscula") << "i" << "";
    }

    void palavrasDasAcoes()
    {
        QFETCH(QString, letra);
        QFETCH(QString, palavra);
        QCOMPARE(palavraAcao(letra), palavra);
    }

    // The month has two digits and the day plays no part: 15 March 2026 gives 03_2026.
    void nomeDaTabelaDoMes()
    {
        QCOMPARE(nomeLogSistema(QDate(2026, 3, 15)), QStringLiteral("LogSys_03_2026.db"));
        QCOMPARE(nomeLogSistema(QDate(2025, 12, 1)), QStringLiteral("LogSys_12_2025.db"));
    }

    void primeiraLinhaDoMesCriaATabela()
    {
        teste::DialogosColetados avisos;
        // Without this check the later ones could not show that the first write created both
        // tables.
        QVERIFY(!con()->tabelaExiste(QStringLiteral("logsys_03_2026")));
        QVERIFY(!con()->tabelaExiste(QStringLiteral("logsys_tipos")));

        GravaLogSistema(destino(), 2, QStringLiteral("FoCadProduto"), QStringLiteral("I"), QStringLiteral("JOAO"),
                        QString(), QStringLiteral("Produto 15 incluído"));
        // The empty user name here is what the "Nenhum" expected below comes from.
        GravaLogSistema(destino(), 2, QStringLiteral("FoCadProduto"), QStringLiteral("E"), QString(), QString(),
                        QStringLiteral("Produto 15 alterado"));
        QCOMPARE(avisos.textos(), QStringList());

        QVERIFY(con()->tabelaExiste(QStringLiteral("logsys_03_2026")));
        QVERIFY(con()->tabelaExiste(QStringLiteral("logsys_tipos")));
        const auto linhas = linhasLog(QStringLiteral("LogSys_03_2026.db"));
        QCOMPARE(linhas.size(), 2);
        // The row order is not relied upon: the action letter tells which row is the insertion (a)
        // and which the edit (b).
        const LinhaLog& a = linhas[0].acao == QLatin1String("I") ? linhas[0] : linhas[1];
        const LinhaLog& b = linhas[0].acao == QLatin1String("I") ? linhas[1] : linhas[0];
        QCOMPARE(a.filial, 2);
        QCOMPARE(a.data, QDate(2026, 3, 15));
        QCOMPARE(a.hora, QTime(10, 20, 30));
        QCOMPARE(a.janela, QStringLiteral("FoCadProduto"));
        QCOMPARE(a.usuario, QStringLiteral("JOAO"));
        QCOMPARE(a.tabela, QString());
        QCOMPARE(a.log, QStringLiteral("Produto 15 incluído"));
        QCOMPARE(b.acao, QStringLiteral("E"));
        QCOMPARE(b.usuario, QStringLiteral("Nenhum"));
        // Both rows carry the moment given by destino(), so equal times are expected and AutoInc
        // is what tells the two apart.
        QCOMPARE(b.hora, a.hora);
        QVERIFY(b.autoInc != a.autoInc);

        // Another month goes to its own table; March's is left as it was.
        GravaLogSistema(destino(QDateTime(QDate(2026, 4, 1), QTime(8, 0))), 2, QStringLiteral("FoCadProduto"),
                        QStringLiteral("A"), QStringLiteral("JOAO"), QString(), QString());
        QCOMPARE(linhasLog(QStringLiteral("LogSys_04_2026")).size(), 1);
        QCOMPARE(linhasLog(QStringLiteral("LogSys_03_2026")).size(), 2);
        QCOMPARE(avisos.textos(), QStringList());
    }

    void tiposColetadosUmaVez()
    {
        teste::DialogosColetados avisos;
        const auto grava = [&](const char* janela, const char* acao, const char* tabela) {
            GravaLogSistema(destino(), 1, QString::fromUtf8(janela), QString::fromUtf8(acao), QStringLiteral("ANA"),
                            QString::fromUtf8(tabela), QStringLiteral("x"));
        };
        // One write into an empty LogSys_Tipos adds three entries in a fixed order: window (J),
        // action word (A) and table (T), the last one blank here.
        grava("FoCadastroCliFor", "I", "");
        QCOMPARE(tiposColetados(), (QStringList{"J:FoCadastroCliFor", "A:Inserir", "T:"}));

        grava("FoCadastroCliFor", "I", "");   // nothing new
        grava("FoCadastroCliFor", "Z", "");   // an unknown letter has no word: the blank is there
        QCOMPARE(tiposColetados(), (QStringList{"J:FoCadastroCliFor", "A:Inserir", "T:"}));

        // Window, action and table are all new, so three entries are added. The next call combines
        // values already collected and adds none.
        grava("foCadMarkup", "X", "Markup");
        grava("FoCadastroCliFor", "X", "Markup");
        QCOMPARE(tiposColetados(), (QStringList{"J:FoCadastroCliFor", "A:Inserir", "T:", "J:foCadMarkup",
                                                "A:Excluir", "T:Markup"}));
        // Repeated names are collected once, but the log itself keeps a row for each of the five
        // writes.
        QCOMPARE(linhasLog(QStringLiteral("LogSys_03_2026")).size(), 5);
        QCOMPARE(avisos.textos(), QStringList());
    }

    // The window name and the action letter are required fields of the log: without them nothing is
    // written, on any database, and the caller is told.
    void camposObrigatorios_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("acao");
        QTest::newRow("sem janela") << "" << "I";
        QTest::newRow("sem acao") << "FoCadProduto" << "";
    }
    void camposObrigatorios()
    {
        QFETCH(QString, janela);
        QFETCH(QString, acao);
        teste::DialogosColetados avisos;
        GravaLogSistema(destino(), 1, janela, acao, QStringLiteral("ANA"), QStringLiteral("Produto"),
                        QStringLiteral("x"));
        QCOMPARE(avisos.textos().size(), 1);
        QVERIFY2(avisos.textos()[0].startsWith(QStringLiteral("Erro ao gravar log de sistema : \n")),
                 qPrintable(avisos.textos()[0]));
        // The write may be refused before or after the table is created; either is accepted as
        // long as no row remains. The existence test comes first so that a missing table is never
        // opened.
        QVERIFY(!con()->tabelaExiste(QStringLiteral("logsys_03_2026"))
                || linhasLog(QStringLiteral("LogSys_03_2026")).isEmpty());
        QVERIFY(!con()->tabelaExiste(QStringLiteral("logsys_tipos")) || tiposColetados().isEmpty());
    }

    void falhaAoGravarNaoInterrompe()
    {
        // A month table that is not a log: writing its fields fails.
        con()->criaTabela(tabela("logsys_03_2026", "", {campo::texto("Outro")}));
        teste::DialogosColetados avisos;
        GravaLogSistema(destino(), 1, QStringLiteral("FoCadProduto"), QStringLiteral("I"), QStringLiteral("ANA"),
                        QString(), QStringLiteral("x"));
        QCOMPARE(avisos.textos().size(), 1);
        const QString m = avisos.textos()[0];
        QVERIFY2(m.startsWith(QStringLiteral("Erro ao gravar log de sistema : \n")), qPrintable(m));
        QVERIFY(m.endsWith(QLatin1Char('\n')));
        // The prefix ends in one line break and the message in another, so a message with no
        // detail would be exactly this long. Being longer proves that a reason is included.
        QVERIFY(m.size() > QStringLiteral("Erro ao gravar log de sistema : \n\n").size());
    }
};

// Runs on a QCoreApplication, with no windows. The .moc include after it is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TesteParametrosLog)
#include "tst_parametros_log.moc"

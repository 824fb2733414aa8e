/*
 * Tests the program's startup from the inside and from the outside. The first cases run in this
 * process: they check the defaults and clearing of the global context, then hand Inicializacao
 * small factories, or its real list, and watch creation order, choice of the main window,
 * destruction and the end of the event loop. The later ones start the built program and its
 * command line tool as real processes and judge them by exit code and printed text. Context,
 * session and environment variables are shared by the whole process, so a case that changes them
 * relies on init() or puts them back itself.
 */
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "core/Contexto.h"
#include "formulas/janelas/JanelasFormulas.h"
#include "customers/janelas/JanelasClientes.h"
#include "products/janelas/JanelasProdutos.h"
#include "stock/janelas/JanelasEstoque.h"
#include "shell/Inicializacao.h"
#include "shell/InstanciaUnica.h"
#include "shell/ModulosDados.h"
#include "data/TDMFilial.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace zenta;

namespace {

// Program run as a real process, its stderr gathered as it comes.
class Copia {
public:
    explicit Copia(const QProcessEnvironment& ambiente)
    {
        // QProcess reads the environment when it starts, so it has to be set before inicia().
        processo.setProcessEnvironment(ambiente);
        // The lambda writes to this object's saida; processo as context ends the connection
        // together with the process object.
        QObject::connect(&processo, &QProcess::readyReadStandardError, &processo,
                         [this] { saida += QString::fromUtf8(processo.readAllStandardError()); });
    }
    // A failed check returns from the test at once, so the process is ended here and not in the
    // test body. The tests declare the temporary directory before the Copia, which makes the
    // process die before its directory is removed.
    ~Copia()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(10000);
        }
    }
    void inicia() { processo.start(QStringLiteral(ZENTA32_PROGRAMA), {}); }
    // True once the text has appeared at any time since the start, not just in the latest output.
    // Pending bytes are drained first, so it also works after the process has finished and no
    // event loop has run; what the slot has already read is gone from the buffer and is not added
    // twice.
    bool disse(const QString& trecho)
    {
        saida += QString::fromUtf8(processo.readAllStandardError());
        return saida.contains(trecho);
    }

    QProcess processo;
    QString saida;
};

// Compared as a substring of the program's stderr, so a change to that log message must be
// repeated here. ambienteDoPrograma() switches on the info messages of the zenta32 categories.
const QString Escutando = QStringLiteral("escutando:");
const QString SplashExibido = QStringLiteral("janela inicial exibida");

}  // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the test of the same name.
class TesteInicializacao : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row. It resets the context only: a test that points
    // the session somewhere has to close it itself.
    void init() { contexto().limpa(); }

    void contextoComecaVazio()
    {
        // A local object, not contexto(), so the defaults of construction are tested and not the
        // work of limpa().
        const Contexto c;
        QCOMPARE(c.EmpresaAtual, 0);
        QVERIFY(c.NomeEmpresa.isEmpty());
        QVERIFY(c.DiretorioEmpresa.isEmpty());
        QVERIFY(!c.EmpresaMatriz);
        QVERIFY(c.DiretorioLojaZero.isEmpty());
        QCOMPARE(c.QuantidadeEmpresas, 0);
        // The list has 50 places from the start, filled or not, so 49 is the last valid index. The
        // cast gives QCOMPARE two operands of the same type.
        QCOMPARE(int(c.ListaEmpresas.size()), 50);
        for (const EntradaEmpresa& e : c.ListaEmpresas)
            QVERIFY(e.Loja.isEmpty() && e.Diretorio.isEmpty() && e.Nome.isEmpty());
        QVERIFY(!c.UsaClienteUnico);
        QVERIFY(!c.UsaProdutoUnico);
        QCOMPARE(c.FilialAtual, 0);
        QVERIFY(c.NomeFilial.isEmpty());
        QCOMPARE(c.ModeloNotaFiscal, 0);
        QVERIFY(!c.ImpressaoViaTS);
        QVERIFY(c.PastaImpressaoCliente.isEmpty());
        QVERIFY(c.NomeSistema.isEmpty());
        QVERIFY(c.ModuloAtual.isEmpty());
        QVERIFY(c.SistemaAtual.isEmpty());
        QVERIFY(c.UsuarioAtual.isEmpty());
        QVERIFY(c.NivelUsuario.isEmpty());
        QVERIFY(c.LogTabela.isEmpty() && c.LogRegistro.isEmpty() && c.LogOperacao.isEmpty());
        QVERIFY(c.TipoImpressao.isNull());
        QVERIFY(c.DestinoImpressao.isNull());
        QVERIFY(c.OrientacaoImpressao.isNull());
        QVERIFY(c.CodigoCompactacao.isEmpty());
        QCOMPARE(c.LinhasPorPagina, 0);
        QVERIFY(c.ImpressoraEscolhida.isEmpty());
        QVERIFY(c.ArquivoImpressao.isEmpty());
        QCOMPARE(c.LinhaAtual, 0);
        QCOMPARE(c.PaginaAtual, 0);
        QCOMPARE(c.LinhasPagina, 0);
        QCOMPARE(c.ColunasPagina, 0);
        QVERIFY(c.Argumentos.isEmpty());
    }

    void contextoEhUnicoELimpaVoltaAoInicio()
    {
        contexto().FilialAtual = 3;
        contexto().DiretorioEmpresa = QStringLiteral("/dados/Norvex/Loja0");
        contexto().UsuarioAtual = QStringLiteral("ANA");
        contexto().TipoImpressao = QLatin1Char('T');
        // The last place of the list, so a reset that stopped early would be noticed.
        contexto().ListaEmpresas[49] = {QStringLiteral("49"), QStringLiteral("Norvex\\Loja49"), QStringLiteral("X")};
        // The same address twice shows that callers share one object; with a copy per call the
        // assignments above would be lost.
        QCOMPARE(&contexto(), &contexto());
        QCOMPARE(contexto().FilialAtual, 3);

        contexto().limpa();
        QCOMPARE(contexto().FilialAtual, 0);
        QVERIFY(contexto().DiretorioEmpresa.isEmpty());
        QVERIFY(contexto().UsuarioAtual.isEmpty());
        QVERIFY(contexto().TipoImpressao.isNull());
        QVERIFY(contexto().ListaEmpresas[49].Diretorio.isEmpty());
    }

    // EmpresaAtual is set to 2 beforehand and must still be 2 afterwards, while entry 0 of the
    // list loses its text.
    void limpaListaEmpresasSoApagaALista()
    {
        contexto().EmpresaAtual = 2;
        contexto().ListaEmpresas[0] = {QStringLiteral("00"), QStringLiteral("Norvex\\Loja0"), QStringLiteral("MATRIZ")};
        contexto().limpaListaEmpresas();
        QVERIFY(contexto().ListaEmpresas[0].Loja.isEmpty());
        QVERIFY(contexto().ListaEmpresas[0].Nome.isEmpty());
        QCOMPARE(contexto().EmpresaAtual, 2);
    }

    void listaDoProgramaNaOrdemDeCriacao()
    {
        // The formula module opens the tinter table at creation, on the alias's configured place.
        QTemporaryDir instalacao;
        // Must come before criaObjetos(), since a module opens a table while it is being created.
        zenta::Sessao::global().defineDiretorioInstalacao(instalacao.path());
        // The program registers its subsystems' windows before the list is read.
        registraJanelasFormulas();
        registraJanelasEstoque();
        registraJanelasProdutos();
        registraJanelasClientes();
        Inicializacao inicio;
        inicio.criaObjetos();
        QStringList nomes;
        for (const auto& item : Inicializacao::listaCriacao())
            nomes << item.nome;
        // Two separate checks: every item of the list was really created, in list order, and the
        // list itself is the one spelled out below. A new window therefore needs its name added
        // here at its place. The extra parentheses keep the commas in the braces from splitting
        // the macro's arguments.
        QCOMPARE(inicio.nomesCriados(), nomes);
        QCOMPARE(nomes, (QStringList{"TDMFilial", "TDMClifor", "TDMFormula", "TfoMenuEmpresa", "TMenuFilial",
                                     "TMenuPcp", "TLimiteCodigo", "TFoCadProduto", "TfoCadFatores", "TfoConsCusto", "TFoCadastroMoedas", "TFoCadastroValores",
                                     "TfoCadResptec", "TfoCadEmbalagem", "TFormSenha", "TfoConsFormula", "TfoBaixaEstoqueMatPrima", "TFoCadMatizador",
                                     "TfoMovOrdemServico", "TfoRelAmostraparacias", "TfoParametrizacao", "TfoSubstComponentes", "TDMMovEst", "TDMMovPed", "TDMAS",
                                     "TfoAtuCustoMedio", "TfoCadFormula", "TfoPesquisaCliFor", "TfoCorrigeCustoFormula", "TfoPesqAvancadaClifor", "TfoPesqAvancadaProdutos", "TfoSenhaEmpresa"}));
        QWidget* principal = inicio.janelaPrincipal();
        QVERIFY(principal);
        // Positions 0 to 2 hold the data modules, so the first window, TfoMenuEmpresa, is at 3.
        QCOMPARE(principal, inicio.objetos().at(3));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Seleção da Empresa"));
        QVERIFY(!principal->isVisible());
        // Windows reach the modules created here, not copies of their own.
        QCOMPARE(procuraModulo(TDMFilial::staticMetaObject), inicio.objeto(QStringLiteral("TDMFilial")));
        // Closes the session's connections while the temporary directory still exists; it is
        // removed when the test returns.
        zenta::Sessao::global().fechaTudo();
    }

    void criaNaOrdemEPrimeiraJanelaEhPrincipal()
    {
        QStringList ordem;
        // Starts at a value the cleared context does not have, so the 0 expected at the end proves
        // that a module factory ran and read the context.
        int filialVista = -1;
        auto modulo = [&](const QString& nome) {
            // The name is captured by value because the returned factory outlives this call; the
            // reference capture covers the locals of the test.
            return [&, nome]() -> QObject* {
                ordem << nome;
                filialVista = contexto().FilialAtual;
                auto* o = new QObject;
                o->setObjectName(nome);
                return o;
            };
        };
        // Makes a QWidget where modulo makes a plain QObject. That difference decides the main
        // window: the two modules are passed over and TfoMenuEmpresa, third in the list, is the
        // first widget.
        auto janela = [&](const QString& nome) {
            return [&, nome]() -> QObject* {
                ordem << nome;
                auto* w = new QWidget;
                w->setObjectName(nome);
                return w;
            };
        };
        Inicializacao inicio({{QStringLiteral("TDMFilial"), modulo(QStringLiteral("TDMFilial"))},
                              {QStringLiteral("TDMClifor"), modulo(QStringLiteral("TDMClifor"))},
                              {QStringLiteral("TfoMenuEmpresa"), janela(QStringLiteral("TfoMenuEmpresa"))},
                              {QStringLiteral("TMenuFilial"), janela(QStringLiteral("TMenuFilial"))}});
        inicio.criaObjetos();

        const QStringList esperado{QStringLiteral("TDMFilial"), QStringLiteral("TDMClifor"),
                                   QStringLiteral("TfoMenuEmpresa"), QStringLiteral("TMenuFilial")};
        QCOMPARE(ordem, esperado);
        QCOMPARE(inicio.nomesCriados(), esperado);
        QCOMPARE(filialVista, 0);
        QVERIFY(inicio.janelaPrincipal());
        QCOMPARE(inicio.janelaPrincipal()->objectName(), QStringLiteral("TfoMenuEmpresa"));
        QCOMPARE(inicio.objeto(QStringLiteral("TMenuFilial"))->objectName(), QStringLiteral("TMenuFilial"));
    }

    void destroiNaOrdemInversa()
    {
        // Declared before the inner block, so it still exists when the destroyed signals write to
        // it.
        QStringList destruidos;
        auto item = [&](const QString& nome) -> Inicializacao::Item {
            return {nome, [&, nome]() -> QObject* {
                        auto* w = new QWidget;
                        QObject::connect(w, &QObject::destroyed, [&, nome] { destruidos << nome; });
                        return w;
                    }};
        };
        {
            Inicializacao inicio({item(QStringLiteral("A")), item(QStringLiteral("B")), item(QStringLiteral("C"))});
            inicio.criaObjetos();
            // A window that releases itself on close is not destroyed twice.
            delete inicio.objeto(QStringLiteral("B"));
            // An object deleted by someone else drops out of the names as well, so the list never
            // offers a dangling pointer.
            QCOMPARE(inicio.nomesCriados(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        }
        // B comes first because the test deleted it by hand; leaving the block then destroys the
        // rest from the back, C before A.
        QCOMPARE(destruidos, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    }

    void soFecharAJanelaPrincipalEncerra_data()
    {
        QTest::addColumn<bool>("recusaFechar");
        QTest::newRow("fecha") << false;
        QTest::newRow("janela recusa o fechamento") << true;
    }

    // Closing the second window must leave the signal count at 0. Closing the main one raises it
    // to 1, or leaves it at 0 when the window refuses and stays visible.
    void soFecharAJanelaPrincipalEncerra()
    {
        QFETCH(bool, recusaFechar);
        // A window that refuses to close keeps the program running.
        class Recusa : public QWidget {
        public:
            bool recusa = false;
        protected:
            // An ignored close event makes QWidget::close() leave the window open. Otherwise the
            // event keeps its initial accepted state and the window closes.
            void closeEvent(QCloseEvent* e) override
            {
                if (recusa)
                    e->ignore();
            }
        };
        auto criaPrincipal = [] { return static_cast<QObject*>(new Recusa); };
        auto criaOutra = [] { return static_cast<QObject*>(new QWidget); };
        Inicializacao inicio({{QStringLiteral("principal"), criaPrincipal}, {QStringLiteral("outra"), criaOutra}});
        inicio.criaObjetos();
        // A static_cast, since Recusa has no Q_OBJECT and qobject_cast cannot target it. It holds
        // because the first factory makes a Recusa and the first window is the main one.
        auto* principal = static_cast<Recusa*>(inicio.janelaPrincipal());
        auto* outra = qobject_cast<QWidget*>(inicio.objeto(QStringLiteral("outra")));
        principal->recusa = recusaFechar;
        principal->show();
        outra->show();

        QSignalSpy fim(&inicio, &Inicializacao::fimPrograma);
        outra->close();
        // Delivers queued events without an event loop, so a notification posted by the close is
        // counted before the check.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fim.count(), 0);
        principal->close();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fim.count(), recusaFechar ? 0 : 1);
        QVERIFY(!outra->isVisible());
        QCOMPARE(principal->isVisible(), recusaFechar);
    }

    void fecharAJanelaPrincipalTerminaOLacoDeEventos()
    {
        Inicializacao inicio({{QStringLiteral("principal"), [] { return static_cast<QObject*>(new QWidget); }}});
        inicio.criaObjetos();
        inicio.janelaPrincipal()->show();
        // Turns off Qt's own exit on the last closed window. Without this the loop would end
        // anyway and the test would pass even if Inicializacao did nothing.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // Fires only once exec() below is running, so the close happens inside the loop it should
        // end.
        QTimer::singleShot(0, inicio.janelaPrincipal(), &QWidget::close);
        // Only a safety net: a passing run never reaches it.
        QTimer rede;
        rede.setSingleShot(true);
        connect(&rede, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        rede.start(60000);
        // 0 means the close ended the loop; 99 means the timer had to.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void nomeServidorSoTemCaracteresSeguros_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("x11") << "ana" << ":0" << "" << "ZENTA32-ana-_0";
        QTest::newRow("x11 com tela") << "ana" << "localhost:10.0" << "" << "ZENTA32-ana-localhost_10.0";
        QTest::newRow("wayland") << "ana" << "" << "wayland-0" << "ZENTA32-ana-wayland-0";
        QTest::newRow("usuario com barra") << "../joao silva" << ":1" << "" << "ZENTA32-.._joao_silva-_1";
    }

    // Colons, slashes and spaces become underscores, while letters, digits, dots and hyphens stay.
    // User "../joao silva" on display ":1" gives "ZENTA32-.._joao_silva-_1": with the slash gone,
    // the name cannot lead out of the runtime directory.
    void nomeServidorSoTemCaracteresSeguros()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, arquivo);
        QTemporaryDir pasta;
        const QByteArray antigos[] = {qgetenv("USER"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                                      qgetenv("XDG_RUNTIME_DIR")};
        qputenv("USER", usuario.toUtf8());
        qputenv("DISPLAY", display.toUtf8());
        qputenv("WAYLAND_DISPLAY", wayland.toUtf8());
        qputenv("XDG_RUNTIME_DIR", pasta.path().toUtf8());
        const QString nome = InstanciaUnica::nomeServidor(QStringLiteral("ZENTA32"));
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the changed variables to the following tests.
        qputenv("USER", antigos[0]);
        qputenv("DISPLAY", antigos[1]);
        qputenv("WAYLAND_DISPLAY", antigos[2]);
        qputenv("XDG_RUNTIME_DIR", antigos[3]);

        QCOMPARE(QFileInfo(nome).fileName(), arquivo);
        QCOMPARE(QFileInfo(nome).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
    }

    void segundaCopiaSoAtivaAPrimeira()
    {
        QTemporaryDir runtime;
        // Both copies get this same environment, hence the same server name, which is how the
        // second one finds the first.
        const QProcessEnvironment ambiente = ambienteDoPrograma(runtime.path());
        Copia primeira(ambiente);
        primeira.inicia();
        // The second copy may start only when the first is listening; earlier it would find nobody
        // to notify and could become the active copy itself.
        QTRY_VERIFY_WITH_TIMEOUT(primeira.disse(Escutando), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(primeira.disse(SplashExibido), 30000);

        Copia segunda(ambiente);
        segunda.inicia();
        QVERIFY(segunda.processo.waitForFinished(30000));
        QCOMPARE(segunda.processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(segunda.processo.exitCode(), 0);
        QVERIFY(segunda.disse(QStringLiteral("copia ativa avisada")));
        // The second process has already ended and its output is drained, so the absence of these
        // messages is final.
        QVERIFY(!segunda.disse(SplashExibido));
        QVERIFY(!segunda.disse(Escutando));

        // Which window comes forward depends on how far the first copy got (company list, branch menu).
        QTRY_VERIFY_WITH_TIMEOUT(primeira.disse(QStringLiteral("trazida a frente:")), 30000);
        QCOMPARE(primeira.processo.state(), QProcess::Running);
        primeira.processo.terminate();
        QVERIFY(primeira.processo.waitForFinished(30000));
    }

    void socketDeCopiaQueCaiuNaoImpedeNovaCopia()
    {
        QTemporaryDir runtime;
        const QProcessEnvironment ambiente = ambienteDoPrograma(runtime.path());
        {
            Copia caiu(ambiente);
            caiu.inicia();
            QTRY_VERIFY_WITH_TIMEOUT(caiu.disse(Escutando), 30000);
            // kill() gives the program no chance to clean up, so its socket file stays behind as
            // after a crash.
            caiu.processo.kill();
            QVERIFY(caiu.processo.waitForFinished(30000));
        }
        // Sockets are neither plain files nor directories to QDir; the System filter is needed to
        // list them.
        const QStringList sobras = QDir(runtime.path()).entryList({QStringLiteral("ZENTA32-*")}, QDir::System);
        // Checks the setup itself: without a leftover socket the rest of the test would prove
        // nothing.
        QCOMPARE(sobras.size(), 1);

        Copia nova(ambiente);
        nova.inicia();
        // Listening again shows that the leftover was not mistaken for a running copy, in which
        // case this process would have exited.
        QTRY_VERIFY_WITH_TIMEOUT(nova.disse(Escutando), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(nova.disse(SplashExibido), 30000);
        QCOMPARE(nova.processo.state(), QProcess::Running);
    }

    void linhaDeComando_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erro");
        // ZENTA32_VERSAO is a string literal that the compiler joins to the text before it.
        QTest::newRow("versao") << QStringList{"versao"} << 0 << "ZENTA32 " ZENTA32_VERSAO << "";
        QTest::newRow("versao nao liga empresa") << QStringList{"--empresa", "1", "--filial=2", "versao"} << 2 << ""
                                                 << "O comando versao não usa --empresa nem --filial.";
        QTest::newRow("ajuda") << QStringList{"--help"} << 0 << "Uso: zenta32-cli" << "";
        QTest::newRow("comando desconhecido") << QStringList{"xyz"} << 2 << ""
                                              << "Comando desconhecido: xyz";
        QTest::newRow("sem comando") << QStringList{} << 2 << "" << "Nenhum comando informado.";
        // The complaint expected is about the value "dois", not that versao takes no --filial.
        QTest::newRow("filial invalida") << QStringList{"--filial", "dois", "versao"} << 2 << ""
                                         << "Filial inválida: dois";
        QTest::newRow("opcao desconhecida") << QStringList{"--xpto", "versao"} << 2 << ""
                                            << "Opção desconhecida: --xpto";
        QTest::newRow("argumento a mais") << QStringList{"versao", "x"} << 2 << ""
                                          << "Argumento inesperado para versao: x";
    }

    void linhaDeComando()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, saida);
        QFETCH(QString, erro);
        QProcess cli;
        cli.start(QStringLiteral(ZENTA32_CLI), argumentos);
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), status);
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        // Substring checks, with the real output printed on failure, so wording around the
        // expected text may change freely.
        QVERIFY2(out.contains(saida), qPrintable(out));
        QVERIFY2(err.contains(erro), qPrintable(err));
        // Exit code 2 stands for wrong usage, and each such row must also show the usage text on
        // stderr; the help row expects it on stdout with code 0.
        if (status == 2)
            QVERIFY2(err.contains(QStringLiteral("Uso: zenta32-cli")), qPrintable(err));
    }

private:
    // Environment for a copy cut off from the user's desktop: no screen is needed, and socket and
    // installation both live in the test's own directory. A copy the user has running is therefore
    // neither found nor disturbed.
    static QProcessEnvironment ambienteDoPrograma(const QString& runtime)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // A fixed display, with the Wayland one removed, keeps the server name independent of the
        // session the tests run in.
        ambiente.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ambiente.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zenta32.*.info=true"));
        ambiente.insert(QStringLiteral("ZENTA32_INSTALACAO"), runtime);
        return ambiente;
    }
};

// Creates the QApplication that the widgets need before running the tests. The include after it is
// required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TesteInicializacao)
#include "tst_inicializacao.moc"

/*
 * Runs text and graphic reports through the global print engine and compares the bytes, PDF text,
 * captions and message boxes that result. A test fills the shared Contexto with page size,
 * destination and file or queue name, then opens the output, clears the page, writes a header or
 * cells, sends the page and closes, in that order. Before each test row the context, engine and
 * output folders are reset, and the clock, file opener, progress window and parameter reader are
 * replaced by fixed values or recorders. Print queues are played by a shell script that saves its
 * arguments and input in a temporary folder.
 */
#include "print/ErrosImpressao.h"
#include "print/Impressao.h"
#include "print/MotorImpressao.h"
#include "print/PastasRelatorio.h"
#include "print/janelas/JanelaProgressoImpressao.h"
#include "toolkit/AplicacaoZenta.h"
#include "core/Contexto.h"
#include "toolkit/RoteiroTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace zenta;

namespace {

// One write of a report: line, column, text.
struct Escrita {
    int linha;
    // Counted from 1 up to 300. This is the first cell: plain text goes on one cell per character,
    // while a control sequence stays whole in this single cell.
    int coluna;
    QString texto;
};
using Escritas = QList<Escrita>;

// A file that cannot be opened gives a marker text instead of an empty array, so a missing output
// cannot pass for an empty one in a comparison.
QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<sem arquivo>");
    return f.readAll();
}

// The last line gets its CR LF too, as in a printed page: {"A", "B"} gives "A\r\nB\r\n".
QByteArray linhas(std::initializer_list<const char*> textos)
{
    QByteArray b;
    for (const char* t : textos)
        b += QByteArray(t) + "\r\n";
    return b;
}

// A stand-in for lp in `dir`: records its arguments and what it reads, then runs `fim`.
QString lpFalso(const QTemporaryDir& dir, const QByteArray& fim = {})
{
    const QString programa = dir.filePath(QStringLiteral("lp"));
    QFile f(programa);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The script finds its folder from $0, so the records land beside it whatever the working
    // directory. Arguments are saved one per line, and cat reads until the engine closes the pipe,
    // so `fim` runs only after the whole input has arrived.
    f.write("#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/argumentos\"\ncat > \"$d/dados\"\n" + fim);
    // Closing flushes the script and releases the write handle; Linux refuses to execute a file
    // that is still open for writing.
    f.close();
    // A newly created file has no execute bit, and without it the engine could not start the
    // program.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return programa;
}

// Records the captions the remote-desktop progress window would show.
class ProgressoGravado : public ProgressoImpressao {
public:
    // Keeps a reference, so the list must outlive this object; the tests pass a member of the test
    // class.
    explicit ProgressoGravado(QStringList& legendas) : legendas_(legendas) {}
    void legenda(const QString& texto) override { legendas_ << texto; }

private:
    QStringList& legendas_;
};

}  // namespace

// Lets Qt Test carry the list in a data column and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Escritas)

class TesteMotorImpressao : public QObject {
    Q_OBJECT

    QTemporaryDir usuario_;
    QTemporaryDir cliente_;
    QStringList abertos_;
    QStringList legendas_;
    // The engine's clock is pinned to this instant, which makes the generated file names and the
    // date and time in headers predictable.
    const QDateTime momento_{QDate(2026, 3, 5), QTime(14, 7, 9)};

    // The state the options dialog leaves for a text report viewed on this workstation.
    void relatorioVisualizado(int linhas, int colunas, const QString& compactacao = {})
    {
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('T');
        ctx.DestinoImpressao = QLatin1Char('V');
        ctx.CodigoCompactacao = compactacao;
        // With no name given, AbreImpressao() chooses the file and stores its path here, where the
        // tests read it back.
        ctx.ArquivoImpressao.clear();
        ctx.LinhasPagina = linhas;
        ctx.ColunasPagina = colunas;
        ctx.PaginaAtual = 0;
        ctx.LinhaAtual = 99;
    }

    QStringList relatoriosEm(const QString& pasta)
    {
        return QDir(pasta).entryList({QStringLiteral("*.IMP")}, QDir::Files, QDir::Name);
    }

private slots:
    // Qt Test runs this once, before the first init(), so both variables already point to
    // temporary folders when init() starts deleting the report folder.
    void initTestCase()
    {
        QVERIFY(usuario_.isValid() && cliente_.isValid());
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        qputenv("ZENTA32_TSCLIENT", cliente_.path().toLocal8Bit());
    }

    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the context, files or recorded calls of the one before.
    void init()
    {
        contexto().limpa();
        contexto().NomeSistema = QStringLiteral("PCP");
        contexto().NomeFilial = QStringLiteral("MATRIZ");
        MotorImpressao& m = motorImpressao();
        m.reinicia();
        abertos_.clear();
        legendas_.clear();
        m.agora = [this] { return momento_; };
        m.abreArquivo = [this](const QString& caminho) { abertos_ << caminho; };
        // The opening caption goes into the same list that the recorder appends to, so entry 0 is
        // the text the window was created with and later entries are its updates.
        m.criaProgresso = [this](const QString& legenda) {
            legendas_ << legenda;
            return std::make_unique<ProgressoGravado>(legendas_);
        };
        // Besides giving an empty parameter by default, this replaces the lambda that
        // clienteRemoto() installs, which refers to local variables of a test that has already
        // ended.
        m.leDirImpTmp = [](int) { return QString(); };
        QDir(pastaRelatorios()).removeRecursively();
        QDir(cliente_.path()).removeRecursively();
        // removeRecursively() deletes the folder itself as well as its contents, so the client
        // root has to be made again.
        QDir().mkpath(cliente_.path());
    }

    void nomeDoArquivo()
    {
        // 05/03/2026 is day 46086 counted from 30/12/1899; 18:00 is 0,75 of the day.
        QCOMPARE(nomeArquivoRelatorio(QDateTime(QDate(2026, 3, 5), QTime(18, 0))),
                 QStringLiteral("TMP46086075"));
        // At midnight the fraction is a bare 0, so one digit follows the day number; at 18:00 the
        // fraction 0,75 loses its comma and gives 075.
        QCOMPARE(nomeArquivoRelatorio(QDateTime(QDate(2026, 3, 5), QTime(0, 0))),
                 QStringLiteral("TMP460860"));
    }

    void paginaGravada_data()
    {
        QTest::addColumn<int>("linhasPagina");
        QTest::addColumn<int>("colunasPagina");
        QTest::addColumn<QString>("compactacao");
        QTest::addColumn<Escritas>("escritas");
        QTest::addColumn<QByteArray>("esperado");

        // The four characters of the control sequence share cell 10, so the 14-column line comes
        // out 17 characters long: 9 blanks, the 4 control characters, AB in cells 11 and 12, and 2
        // blanks.
        QTest::newRow("sequência de controle numa célula")
            << 1 << 14 << QString()
            << Escritas{{1, 10, QStringLiteral("\x0f\x1bW1")}, {1, 11, QStringLiteral("AB")}}
            << QByteArray("         \x0f\x1bW1AB  \r\n");
        // A cell holding just character 26 cuts its line there: XYZ is dropped and ABC gets no
        // padding. The next line is unaffected and is padded to all 10 columns.
        QTest::newRow("caractere 26 encerra a linha")
            << 2 << 10 << QString()
            << Escritas{{1, 1, QStringLiteral("ABC")}, {1, 4, QString(QChar(26))}, {1, 5, QStringLiteral("XYZ")},
                        {2, 2, QStringLiteral("D")}}
            << linhas({"ABC", " D        "});
        // Here 26 is the first character of a longer sequence, so it is sent as data. The expected
        // literal is split before B because B is a hex digit and would be read as part of the \x1b
        // escape.
        QTest::newRow("sequência que começa com 26 não encerra a linha")
            << 1 << 4 << QString()
            << Escritas{{1, 1, QStringLiteral("A")}, {1, 2, QStringLiteral("\x1a\x1b")}, {1, 3, QStringLiteral("B")}}
            << QByteArray("A\x1a\x1b" "B \r\n");
        // Cutting at column 1 leaves nothing to print, and the line is then sent as one blank,
        // just like a line that was never written.
        QTest::newRow("26 na primeira coluna: linha em branco")
            << 1 << 4 << QString() << Escritas{{1, 1, QString(QChar(26))}, {1, 2, QStringLiteral("X")}}
            << linhas({" "});
        // An untouched line goes out as a single blank, not as 80; the page still sends all of its
        // LinhasPagina lines.
        QTest::newRow("página em branco") << 3 << 80 << QString() << Escritas{} << linhas({" ", " ", " "});
        // Once a line has content it is padded to the full width, here 6. Writing an empty text at
        // column 1 changes nothing.
        QTest::newRow("espaços finais mantidos")
            << 1 << 6 << QString() << Escritas{{1, 2, QStringLiteral("A")}, {1, 1, QString()}}
            << linhas({" A    "});
        // The compaction code goes first, then ESC 2, then the page. The literal is split because
        // 2 would otherwise extend the hex escape.
        QTest::newRow("compactada e ESC 2 antes da página")
            << 1 << 3 << QStringLiteral("\x0f") << Escritas{{1, 1, QStringLiteral("X")}}
            << QByteArray("\x0f\x1b" "2X  \r\n");
        QTest::newRow("normal e ESC 2 antes da página")
            << 1 << 3 << QStringLiteral("\x12") << Escritas{} << QByteArray("\x12\x1b" "2 \r\n");
        // Each accented letter becomes one byte (E7 and E3), so the four characters fill exactly
        // four columns; in UTF-8 they would take six bytes.
        QTest::newRow("acentos em um byte")
            << 1 << 4 << QString() << Escritas{{1, 1, QStringLiteral("Ação")}}
            << QByteArray("A\xe7\xe3o\r\n");
    }
    void paginaGravada()
    {
        QFETCH(int, linhasPagina);
        QFETCH(int, colunasPagina);
        QFETCH(QString, compactacao);
        QFETCH(Escritas, escritas);
        QFETCH(QByteArray, esperado);

        relatorioVisualizado(linhasPagina, colunasPagina, compactacao);
        AbreImpressao();
        LimpaPagina();
        // Set by hand because these rows print no header; in the other reports the first
        // CabecalhoPadrao() moves the counter from 0 to 1.
        contexto().PaginaAtual = 1;
        for (const Escrita& e : escritas)
            EscreveNaPagina(e.linha, e.coluna, e.texto);
        DescarregaPagina();
        FechaImpressao();
        // Sending a page advances the counter, so it now names the page to be filled next.
        QCOMPARE(contexto().PaginaAtual, 2);
        QCOMPARE(leArquivo(contexto().ArquivoImpressao), esperado);
        // Closing a viewed report hands its file to the opener exactly once.
        QCOMPARE(abertos_, QStringList{contexto().ArquivoImpressao});
        QCOMPARE(QFileInfo(contexto().ArquivoImpressao).absolutePath(), pastaRelatorios());
    }

    void posicaoForaDaPagina_data()
    {
        QTest::addColumn<bool>("fila");  // a CUPS queue, else a file
        QTest::addColumn<Escritas>("escritas");
        QTest::addColumn<QString>("linhaMantida");  // line 2 of the buffer after the error
        // The text starts at column 298, so A, B and C fit in 298 to 300 and D would need 301. The
        // error comes at D, and the three cells already written stay.
        const Escritas coluna{{2, 298, QStringLiteral("ABCDE")}};
        const Escritas linha{{2, 1, QStringLiteral("OK")}, {5001, 1, QStringLiteral("X")}};
        const Escritas zero{{2, 1, QStringLiteral("OK")}, {2, 0, QStringLiteral("X")}};
        // A control sequence takes a single cell but goes through the same range check as plain
        // text.
        const Escritas controle{{2, 1, QStringLiteral("OK")}, {0, 3, QStringLiteral("\x0f")}};
        const QString abc = QString(297, QLatin1Char(' ')) + QStringLiteral("ABC");
        QTest::newRow("arquivo: coluna além de 300") << false << coluna << abc;
        QTest::newRow("arquivo: linha além de 5000") << false << linha << QStringLiteral("OK");
        QTest::newRow("arquivo: coluna 0") << false << zero << QStringLiteral("OK");
        QTest::newRow("fila: coluna além de 300") << true << coluna << abc;
        QTest::newRow("fila: linha 0 com controle") << true << controle << QStringLiteral("OK");
    }
    // The report stops at once; the cells written before stay, and so does the page already sent,
    // which reaches the printer without the report closing its output.
    void posicaoForaDaPagina()
    {
        QFETCH(bool, fila);
        QFETCH(Escritas, escritas);
        QFETCH(QString, linhaMantida);
        QTemporaryDir dir;
        relatorioVisualizado(1, 300);
        Contexto& ctx = contexto();
        if (fila) {
            // The extra file appears only when the script has read its input to the end, which
            // proves that the engine closed the pipe.
            motorImpressao().programaLp = lpFalso(dir, "echo fim > \"$d/fim\"\n");
            ctx.DestinoImpressao = QLatin1Char('I');
            ctx.ArquivoImpressao = QStringLiteral("matricial");
        }
        ctx.ColunasPagina = 10;
        AbreImpressao();
        LimpaPagina();
        ctx.PaginaAtual = 1;
        EscreveNaPagina(1, 1, QStringLiteral("PAGINA 1"));
        DescarregaPagina();
        LimpaPagina();
        // The first page was sent before this point, and the buffer was cleared afterwards, so
        // what is in it now comes from the failing writes alone.
        QVERIFY_THROWS_EXCEPTION(ErroFaixaPagina, {
            for (const Escrita& e : escritas)
                EscreveNaPagina(e.linha, e.coluna, e.texto);
        });
        QCOMPARE(motorImpressao().BufferPagina.linhaTexto(2, 300), linhaMantida.leftJustified(300));
        const QByteArray pagina = linhas({"PAGINA 1  "});
        if (fila) {
            // Checked without waiting and without a call to FechaImpressao(), so lp must have
            // finished by the time the exception reaches the caller.
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("fim"))));
            QCOMPARE(leArquivo(dir.filePath(QStringLiteral("dados"))), pagina);
        } else {
            QCOMPARE(leArquivo(ctx.ArquivoImpressao), pagina);
        }
        // An interrupted report is not shown, even in the rows whose destination is viewing.
        QVERIFY(abertos_.isEmpty());
    }

    void cabecalhoDaPrimeiraPagina_data()
    {
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<int>("linhaTracos");
        QTest::newRow("com subtítulo") << QStringLiteral("Periodo: 03/2026") << 5;
        QTest::newRow("sem subtítulo") << QString() << 4;
    }
    void cabecalhoDaPrimeiraPagina()
    {
        QFETCH(QString, subtitulo);
        QFETCH(int, linhaTracos);
        relatorioVisualizado(6, 40);
        AbreImpressao();
        LimpaPagina();
        CabecalhoPadrao(QStringLiteral("LISTAGEM DE FORMULAS"), subtitulo);
        QCOMPARE(contexto().PaginaAtual, 1);
        // The header leaves LinhaAtual on the dashes, so a report writes its first row at
        // LinhaAtual + 1.
        QCOMPARE(contexto().LinhaAtual, linhaTracos);
        QCOMPARE(QFileInfo(contexto().ArquivoImpressao).size(), 0);  // the first header sends nothing
        // From the second header on, the page in the buffer is sent before the new header is
        // drawn.
        CabecalhoPadrao(QStringLiteral("LISTAGEM DE FORMULAS"), subtitulo);
        QCOMPARE(contexto().PaginaAtual, 2);
        DescarregaPagina();
        FechaImpressao();

        // Builds the 40-column page expected. The right-hand block is 16 characters and starts at
        // column 25: 10 for "PCP:MATRIZ" plus 14 blanks make 24, and the title's 20 plus 4 do the
        // same.
        const auto pagina = [&](const char* numero) {
            // Lines that the header does not touch stay as the single blank of an unwritten line.
            QList<QByteArray> l(6, QByteArray(" "));
            l[0] = "PCP:MATRIZ" + QByteArray(14, ' ') + "DATA.:05/03/2026";
            // The time goes over the end of the company line: both start where they start.
            l[1] = QByteArray("SISTEMA: NORVEX INFORMATICA LTDA").left(24) + "HORA.:  14:07:09";
            l[2] = "LISTAGEM DE FORMULAS" + QByteArray(4, ' ') + "PAG..:" + numero;
            if (linhaTracos == 5)
                l[3] = "Periodo: 03/2026" + QByteArray(24, ' ');
            // linhaTracos counts from 1 while the list counts from 0.
            l[linhaTracos - 1] = QByteArray(40, '-');
            return l.join("\r\n") + "\r\n";
        };
        QCOMPARE(leArquivo(contexto().ArquivoImpressao), pagina("0000000001") + pagina("0000000002"));
    }

    // With neither header nor page the counter stays at 0. The file is still created by the
    // opening, but it stays empty and is not handed to the viewer.
    void visualizacaoSemPaginaNaoAbre()
    {
        relatorioVisualizado(66, 80);
        AbreImpressao();
        LimpaPagina();
        FechaImpressao();
        QCOMPARE(contexto().PaginaAtual, 0);
        QVERIFY(QFile::exists(contexto().ArquivoImpressao));
        QCOMPARE(QFileInfo(contexto().ArquivoImpressao).size(), 0);
        QVERIFY(abertos_.isEmpty());
    }

    void destinoSemGravacaoAbortaComCaixaDeErro_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("programaLp");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("pasta inexistente") << QStringLiteral("%1/nao/existe/saida.txt") << QString()
                                           << QStringLiteral("a pasta não existe");
        QTest::newRow("destino é uma pasta") << QStringLiteral("%1/") << QString()
                                             << QStringLiteral("o destino é uma pasta");
        // This Linux device can be opened, but writes to it fail as if the disk were full, so the
        // error comes from the writing step rather than from the opening.
        QTest::newRow("dispositivo cheio")
            << QStringLiteral("/dev/full") << QString()
            << QStringLiteral("falha na gravação (disco cheio, dispositivo desligado ou sem permissão)");
        // A destination without a path is taken as a queue name, so the failure here is that of
        // starting the print program.
        QTest::newRow("sem o programa lp") << QStringLiteral("matricial") << QStringLiteral("/nao/existe/lp")
                                           << QStringLiteral("o programa \"lp\" não pôde ser iniciado");
    }
    void destinoSemGravacaoAbortaComCaixaDeErro()
    {
        QFETCH(QString, destino);
        QFETCH(QString, programaLp);
        QFETCH(QString, motivo);
        // The device does not exist on every system, and elsewhere this row would fail for a
        // different reason.
        if (destino == QLatin1String("/dev/full") && !QFile::exists(destino))
            QSKIP("/dev/full ausente");
        if (!programaLp.isEmpty())
            motorImpressao().programaLp = programaLp;
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('T');
        ctx.DestinoImpressao = QLatin1Char('I');
        // arg() is applied only where there is a marker, because Qt prints a warning when no
        // marker is found.
        ctx.ArquivoImpressao = destino.contains(QLatin1String("%1")) ? destino.arg(usuario_.path()) : destino;
        ctx.LinhasPagina = 3;
        ctx.ColunasPagina = 20;
        ctx.PaginaAtual = 0;

        // The report runs in a button's handler, as from a window.
        QPushButton botao;
        int linhasEscritas = 0;
        connect(&botao, &QPushButton::clicked, [&] {
            AbreImpressao();
            LimpaPagina();
            for (int i = 1; i <= 10; ++i) {
                if (contexto().LinhaAtual > 2 || i == 1)
                    CabecalhoPadrao(QStringLiteral("RELATORIO"), {});
                EscreveNaPagina(++contexto().LinhaAtual, 1, QStringLiteral("linha %1").arg(i));
                ++linhasEscritas;
            }
            DescarregaPagina();
            FechaImpressao();
        });
        RoteiroTeste roteiro;
        // The answer is queued before the click, because the error box appears while the click is
        // still being handled.
        roteiro.responde(Resposta::Ok);
        botao.show();
        QTest::mouseClick(&botao, Qt::LeftButton);
        QCOMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(int(roteiro.ultima().tipo), int(TipoMensagem::Erro));
        QCOMPARE(roteiro.ultima().texto,
                 QStringLiteral("Erro de entrada/saída ao gravar em \"%1\": %2").arg(ctx.ArquivoImpressao, motivo));
        // Stopped at the first page sent: the second header.
        QCOMPARE(linhasEscritas, 1);
    }

    void filaCupsRecebeTextoBruto_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QStringList>("argumentos");
        // The name has spaces and a semicolon and must arrive as one argument after -d, which
        // shows that it does not pass through a shell.
        QTest::newRow("fila escolhida") << QStringLiteral("Epson LX; rm -rf")
                                        << QStringList{"-d", "Epson LX; rm -rf", "-o", "raw"};
        // An empty name leaves out -d, so lp uses its own default queue.
        QTest::newRow("fila padrão") << QString() << QStringList{"-o", "raw"};
    }
    void filaCupsRecebeTextoBruto()
    {
        QFETCH(QString, fila);
        QFETCH(QStringList, argumentos);
        QTemporaryDir dir;
        motorImpressao().programaLp = lpFalso(dir);
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('T');
        ctx.DestinoImpressao = QLatin1Char('I');
        ctx.ArquivoImpressao = fila;
        ctx.CodigoCompactacao = QStringLiteral("\x0f");
        ctx.LinhasPagina = 2;
        ctx.ColunasPagina = 5;
        ctx.PaginaAtual = 1;
        AbreImpressao();
        LimpaPagina();
        EscreveNaPagina(2, 2, QStringLiteral("LP"));
        DescarregaPagina();
        FechaImpressao();
        QCOMPARE(QString::fromUtf8(leArquivo(dir.filePath(QStringLiteral("argumentos")))).split(
                     QLatin1Char('\n'), Qt::SkipEmptyParts),
                 argumentos);
        QCOMPARE(leArquivo(dir.filePath(QStringLiteral("dados"))), QByteArray("\x0f\x1b" "2 \r\n LP  \r\n"));
        QVERIFY(abertos_.isEmpty());
    }

    void filaRecusadaAbortaNoFechamento_data()
    {
        QTest::addColumn<QByteArray>("fim");
        QTest::addColumn<QString>("motivo");
        // What lp writes to its error output becomes the reason, without the final line break.
        QTest::newRow("mensagem da fila") << QByteArray("echo 'lp: The printer or class does not exist.' >&2\nexit 1\n")
                                          << QStringLiteral("lp: The printer or class does not exist.");
        // With nothing on the error output, the exit code is given instead.
        QTest::newRow("sem mensagem") << QByteArray("exit 3\n")
                                      << QStringLiteral("o programa \"lp\" terminou com o código 3");
        // $$ is the script's own process number, so it kills itself and leaves no exit code to
        // report.
        QTest::newRow("interrompido") << QByteArray("kill -9 $$\n")
                                      << QStringLiteral("o programa \"lp\" terminou de forma anormal");
    }
    void filaRecusadaAbortaNoFechamento()
    {
        QFETCH(QByteArray, fim);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        motorImpressao().programaLp = lpFalso(dir, fim);
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('T');
        ctx.DestinoImpressao = QLatin1Char('I');
        ctx.ArquivoImpressao = QStringLiteral("INEXISTENTE");
        ctx.LinhasPagina = 1;
        ctx.ColunasPagina = 5;
        ctx.PaginaAtual = 1;
        AbreImpressao();
        LimpaPagina();
        // Sending the page succeeds, because the script takes all its input before it refuses. The
        // result is known only when the program ends, so the error belongs to FechaImpressao().
        DescarregaPagina();
        try {
            FechaImpressao();
            QFAIL("a fila recusada não abortou");
        } catch (const ErroImpressao& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Erro ao enviar o relatório para \"INEXISTENTE\": ") + motivo);
        }
    }

    void relatoriosDeOutrosDiasSaoApagados()
    {
        // init() has removed this folder and nothing below creates it, so the files can be opened
        // only because this call provides it.
        const QString pasta = pastaRelatorios();
        // "TMP" plus the five digits of the day number, here TMP46086.
        const QString hoje = nomeArquivoRelatorio(momento_).left(8);
        // Only names starting exactly as today's stay; the pattern takes any case.
        for (const QString& nome : {QStringLiteral("Tmp46085123.IMP"), QStringLiteral("tmp4608599.imp"),
                                    hoje + QStringLiteral("01.IMP"), QStringLiteral("Tmp") + hoje.mid(3) + "02.imp",
                                    QStringLiteral("Tmp46085123.txt"), QStringLiteral("Outro.IMP")}) {
            QFile f(QDir(pasta).filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        relatorioVisualizado(1, 10);
        AbreImpressao();
        FechaImpressao();
        const QString novo = QFileInfo(contexto().ArquivoImpressao).fileName();
        // Gone are the two reports of day 46085 and the one of today spelled "Tmp", whose prefix
        // differs in case. The .txt file and Outro.IMP fall outside the pattern. The new name
        // sorts after the 01 file, since 14:07:09 is 0,588 of the day and its digits start with
        // 05.
        QCOMPARE(QDir(pasta).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Outro.IMP"), hoje + QStringLiteral("01.IMP"), novo,
                              QStringLiteral("Tmp46085123.txt")}));
    }

    void clienteRemoto_data()
    {
        QTest::addColumn<QString>("impTmp");       // first line of C/ImpTmp.txt; empty: no file
        QTest::addColumn<QString>("dirImpTmp");    // the branch's parameter
        QTest::addColumn<QString>("criarAntes");   // folder the client already has
        QTest::addColumn<QString>("pastaEsperada");
        QTest::addColumn<QChar>("destino");
        // The drive letter becomes a folder under the client root, and the file's first line wins
        // over the parameter X.
        QTest::newRow("pasta do ImpTmp.txt") << QStringLiteral("D:\\Relatorios") << QStringLiteral("X")
                                              << QStringLiteral("D/Relatorios") << QStringLiteral("D/Relatorios")
                                              << QChar('T');
        // The path is accepted without a colon after the drive, and its missing folders are
        // created.
        QTest::newRow("parâmetro DirImpTmp cria a pasta") << QString() << QStringLiteral("E\\Impressos\\Hoje")
                                                          << QString() << QStringLiteral("E/Impressos/Hoje")
                                                          << QChar('T');
        QTest::newRow("sem parâmetro vai para C") << QString() << QString() << QStringLiteral("C")
                                                  << QStringLiteral("C") << QChar('V');
        // A path that climbs out of the client root is ignored, and the report goes to C.
        QTest::newRow("pasta fora do cliente não é seguida")
            << QString() << QStringLiteral("..\\..\\etc") << QStringLiteral("C") << QStringLiteral("C") << QChar('T');
    }
    void clienteRemoto()
    {
        QFETCH(QString, impTmp);
        QFETCH(QString, dirImpTmp);
        QFETCH(QString, criarAntes);
        QFETCH(QString, pastaEsperada);
        QFETCH(QChar, destino);
        const QDir base(cliente_.path());
        if (!impTmp.isEmpty()) {
            QVERIFY(base.mkpath(QStringLiteral("C")));
            QFile f(base.filePath(QStringLiteral("C/ImpTmp.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The CR LF and the second line check that just the first line is used, without its
            // line ending.
            f.write(impTmp.toUtf8() + "\r\noutra linha\r\n");
        }
        if (!criarAntes.isEmpty())
            QVERIFY(base.mkpath(criarAntes));
        // Stays at -1 when the parameter is not read at all.
        int filialLida = -1;
        motorImpressao().leDirImpTmp = [&](int filial) {
            filialLida = filial;
            return dirImpTmp;
        };
        Contexto& ctx = contexto();
        ctx.FilialAtual = 3;
        ctx.ImpressaoViaTS = true;
        relatorioVisualizado(2, 40);
        // Must come after relatorioVisualizado(), which sets the destination to V.
        ctx.DestinoImpressao = destino;

        RoteiroTeste roteiro;
        if (destino == QLatin1Char('T'))
            roteiro.responde(Resposta::Ok);
        AbreImpressao();
        const QString arquivo = base.filePath(pastaEsperada) + QLatin1Char('/')
                                + nomeArquivoRelatorio(momento_) + QStringLiteral(".IMP");
        QCOMPARE(ctx.ArquivoImpressao, arquivo);
        QCOMPARE(legendas_, QStringList{arquivo});
        // The branch's parameter is consulted only when the client has no ImpTmp.txt, and then for
        // the current branch, 3.
        QCOMPARE(filialLida, impTmp.isEmpty() ? 3 : -1);
        CabecalhoPadrao(QStringLiteral("T"), {});
        DescarregaPagina();
        FechaImpressao();
        QVERIFY(QFileInfo(arquivo).size() > 0);
        // The header fills four lines, but the page has two, so two lines are sent with one
        // caption each. The first entry, the file path, was checked above.
        QCOMPARE(legendas_.mid(1), (QStringList{QStringLiteral("Pagina: 1   Linha: 1"),
                                                 QStringLiteral("Pagina: 1   Linha: 2")}));
        QVERIFY(!motorImpressao().JanelaProgressoImpressao);
        // Destination T tells the user where to find the report and opens nothing; V shows no box
        // and opens the file.
        if (destino == QLatin1Char('T')) {
            QCOMPARE(roteiro.caixas().size(), 1);
            QCOMPARE(int(roteiro.ultima().tipo), int(TipoMensagem::Informacao));
            QCOMPARE(roteiro.ultima().texto,
                     QStringLiteral("O relatorio já pode ser impresso...\r\n \r\no arquivo foi gerado na pasta\r\n"
                                    " \r\nC:\\\r\n \r\nMinimize o Remote Desktop, e dê um duplo clique no\r\n"
                                    " \r\nícone ImpTmp do seu desktop."));
            QVERIFY(abertos_.isEmpty());
        } else {
            QCOMPARE(abertos_, QStringList{arquivo});
        }
    }

    // Uses the real window in place of the recorder. The interface gives no access to its widget,
    // so it is looked up by object name among the visible top-level ones.
    void janelaDeProgresso()
    {
        auto janela = criaJanelaProgressoImpressao(QStringLiteral("/cliente/C/TMP1.IMP"));
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("JanelaProgressoImpressao") && t->isVisible())
                w = t;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("/cliente/C/TMP1.IMP"));
        QCOMPARE(w->size(), QSize(300, 32));
        janela->legenda(QStringLiteral("Pagina: 2   Linha: 7"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagina: 2   Linha: 7"));
        // Checked with no event loop in between, so the window has to be destroyed at once and not
        // by a deferred deletion.
        janela.reset();
        for (QWidget* t : QApplication::topLevelWidgets())
            QVERIFY(t->objectName() != QLatin1String("JanelaProgressoImpressao"));
    }

    void graficoEmPdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente (poppler-utils)");
        QTemporaryDir dir;
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('G');
        ctx.DestinoImpressao = QLatin1Char('I');
        ctx.OrientacaoImpressao = QLatin1Char('R');
        ctx.CodigoCompactacao = QStringLiteral("\x0f");
        ctx.ArquivoImpressao = dir.filePath(QStringLiteral("relatorio.pdf"));
        ctx.LinhasPagina = 30;
        ctx.ColunasPagina = 80;
        ctx.PaginaAtual = 0;
        AbreImpressao();
        LimpaPagina();
        // The header of page 2 sends page 1, and the DescarregaPagina() after the loop sends page
        // 2; without that call the last page would be lost.
        for (int pagina = 1; pagina <= 2; ++pagina) {
            CabecalhoPadrao(QStringLiteral("RELATORIO GRAFICO"), {});
            EscreveNaPagina(contexto().LinhaAtual + 1, 1, QStringLiteral("Conteudo da pagina %1").arg(pagina));
        }
        DescarregaPagina();
        FechaImpressao();

        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), ctx.ArquivoImpressao, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so splitting on it leaves an empty last part,
        // which is skipped.
        const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(paginas.size(), 2);
        QVERIFY2(paginas[0].contains(QStringLiteral("PAG..:0000000001")), qPrintable(paginas[0]));
        QVERIFY(paginas[0].contains(QStringLiteral("Conteudo da pagina 1")));
        QVERIFY(paginas[1].contains(QStringLiteral("PAG..:0000000002")));
        // At 80 columns the company line is printed whole, unlike on the 40-column page, where the
        // time covers its end.
        QVERIFY(paginas[1].contains(QStringLiteral("SISTEMA: NORVEX INFORMATICA LTDA")));
    }

    // Without the program's windows a drawn page still reaches a printer: one PDF job per page.
    void graficoNaFilaSemJanelas()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente (poppler-utils)");
        QTemporaryDir dir;
        // The loop in the script leaves the last argument, the PDF's path, in `ultimo`. Each job
        // overwrites pagina.pdf and adds a line to jobs, so the copy is that of the last page and
        // the lines count the jobs.
        motorImpressao().programaLp =
            lpFalso(dir, "for a; do ultimo=$a; done\ncp \"$ultimo\" \"$d/pagina.pdf\"\necho job >> \"$d/jobs\"\n");
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('G');
        ctx.DestinoImpressao = QLatin1Char('I');
        ctx.OrientacaoImpressao = QLatin1Char('P');
        ctx.ArquivoImpressao.clear();
        ctx.LinhasPagina = 30;
        ctx.ColunasPagina = 80;
        ctx.PaginaAtual = 0;
        AbreImpressao();
        LimpaPagina();
        for (int pagina = 1; pagina <= 2; ++pagina)
            CabecalhoPadrao(QStringLiteral("RELATORIO NA FILA"), {});
        DescarregaPagina();
        FechaImpressao();

        QFile jobs(dir.filePath(QStringLiteral("jobs")));
        QVERIFY(jobs.open(QIODevice::ReadOnly));
        QCOMPARE(jobs.readAll().count("job"), 2);
        QFile argumentos(dir.filePath(QStringLiteral("argumentos")));
        QVERIFY(argumentos.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromUtf8(argumentos.readAll()).split(QLatin1Char('\n'));
        // The job title is the system name that init() put in the context.
        QCOMPARE(args.mid(0, 2), (QStringList{QStringLiteral("-t"), QStringLiteral("PCP")}));
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), dir.filePath(QStringLiteral("pagina.pdf")), QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // The copy left behind comes from the second job, so it must carry page number 2.
        QVERIFY2(texto.contains(QStringLiteral("PAG..:0000000002")), qPrintable(texto));
    }

    void graficoNaFilaRecusado()
    {
        QTemporaryDir dir;
        motorImpressao().programaLp = lpFalso(dir, "echo 'lp: Unsupported document-format' >&2\nexit 1\n");
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('G');
        ctx.ArquivoImpressao.clear();
        ctx.LinhasPagina = 10;
        ctx.ColunasPagina = 40;
        ctx.PaginaAtual = 0;
        AbreImpressao();
        CabecalhoPadrao(QStringLiteral("T"), {});
        try {
            // A drawn page is a print job of its own, so the refusal already shows when the page
            // is sent, not at the closing as in a text report.
            DescarregaPagina();
            QFAIL("a recusa da fila não foi informada");
        } catch (const ErroImpressao& e) {
            // An empty queue name is worded as the default printer in the message.
            QCOMPARE(e.mensagem(),
                     QStringLiteral("Erro ao imprimir em \"impressora padrão\": lp: Unsupported document-format"));
        }
    }
};

int main(int argc, char** argv)
{
    // Built before the test object, and so destroyed after it, because the tests create widgets
    // and need a running application object.
    AplicacaoZenta app(argc, argv);
    TesteMotorImpressao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_motor_impressao.moc"

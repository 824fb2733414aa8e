/*
 * Drives the print type dialog through its real entry point, EscolheTipoImpressao(), and checks
 * what it leaves in the global context. A test sets up the context, a fake printer list and
 * sometimes a Printers.txt file. It then hands a RoteiroTeste the step that works the dialog, and
 * the call runs that step. The dialog's effects are read back from contexto() after it returns,
 * while values seen inside it are copied to locals by the step. init() clears this shared state
 * before each row, so whatever a test needs has to be set before the dialog opens.
 */
#include "data/Sessao.h"
#include "print/Impressao.h"
#include "print/ImpressorasSistema.h"
#include "print/MotorImpressao.h"
#include "print/janelas/ImpressoraQt.h"
#include "print/janelas/TfoTipoImpr.h"
#include "toolkit/AplicacaoZenta.h"
#include "core/Contexto.h"
#include "toolkit/RoteiroTeste.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace zenta;

namespace {

// Reads the entries in index order, so a test can compare the whole list at once, including the
// place of VISUALIZAR at its end.
QStringList itens(const QComboBox* combo)
{
    QStringList l;
    for (int i = 0; i < combo->count(); ++i)
        l << combo->itemText(i);
    return l;
}

// The operating system's printer selection dialog, closed without choosing.
Resposta fechaSelecao(QDialog&)
{
    return Resposta::Cancelar;
}

}  // namespace

// The fixture stands in for the installation directory and for the system's printer query. Both
// are installed once in initTestCase(), and the tests vary them through the file on disk and
// impressoras_.
class TesteTipoImpressao : public QObject {
    Q_OBJECT

    QTemporaryDir instalacao_;
    // What the fake printer source returns. The source reads it at the moment it is called, so a
    // test may fill it at any point before the dialog opens.
    QStringList impressoras_;
    // Number of times the fake source was called since init(). Tests use it to prove where the
    // list came from: 1 when the system was asked, 0 when Printers.txt supplied the entries.
    int consultas_ = 0;

    // Points into the same directory that initTestCase() gives to Sessao, which is where the
    // dialog looks for the file.
    QString arquivoPrinters() const { return QDir(instalacao_.path()).filePath(QStringLiteral("Printers.txt")); }

    // Opens the dialog as a report does and lets `preenche` work it; the caller's script must
    // already hold any box the dialog will show inside.
    Resposta escolhe(RoteiroTeste& roteiro, std::function<Resposta(TfoTipoImpr&)> preenche)
    {
        // The step has to be in the script before EscolheTipoImpressao() is called, because the
        // dialog is worked and closed inside that call.
        roteiro.respondeModal([&](QDialog& janela) {
            auto* tipo = qobject_cast<TfoTipoImpr*>(&janela);
            if (!tipo) {
                // The QVERIFY and QFAIL macros contain a plain return, which does not fit a lambda
                // that returns a Resposta. qFail() records the failure without leaving, so an
                // answer is still returned by hand to close the dialog.
                QTest::qFail("janela errada", __FILE__, __LINE__);
                return Resposta::Cancelar;
            }
            return preenche(*tipo);
        });
        EscolheTipoImpressao();
        // The first box recorded is the dialog itself; boxes raised inside it come after. With
        // nothing recorded the result is Cancelar, so a dialog that never opened does not pass for
        // a confirmed one.
        return roteiro.caixas().isEmpty() ? Resposta::Cancelar : roteiro.caixas().constFirst().resposta;
    }

    // Clicks OK and reports what came of it: a dialog still visible has refused its input and
    // counts as Cancelar, a hidden one as accepted. It is meant as the last act of a step, whose
    // return value is the script's answer for that dialog.
    static Resposta confirma(TfoTipoImpr& t)
    {
        t.Button1->click();
        return t.isVisible() ? Resposta::Cancelar : Resposta::Ok;
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the tests, so none runs without its
        // temporary directory.
        QVERIFY(instalacao_.isValid());
        Sessao::global().defineDiretorioInstalacao(instalacao_.path());
        // The lambda holds this object's address and reads its members when called, which is why
        // cleanupTestCase() has to take it out again.
        ImpressorasSistema::defineFonte([this] {
            ++consultas_;
            return impressoras_;
        });
    }

    // Puts an empty function in place of the lambda, so the global printer source no longer refers
    // to this object.
    void cleanupTestCase() { ImpressorasSistema::defineFonte({}); }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see the context, print engine state or query count of the row before.
    void init()
    {
        contexto().limpa();
        motorImpressao().reinicia();
        // Removing the file makes the fake source the default origin of the list. When there is no
        // file the call just returns false, which is fine here.
        QFile::remove(arquivoPrinters());
        impressoras_.clear();
        consultas_ = 0;
    }

    // Checks how lpstat text becomes entries of the form "name on queue". The queue comes from the
    // printer line and the name from its Description line, with the queue standing in for a name
    // that cannot be used.
    void interpretaLpstat()
    {
        // Three cases: a normal description gives "Epson LX-300 do almoxarifado on Epson_LX300"; a
        // blank one repeats the queue, "semdescricao on semdescricao"; and "HP on LPT9:" is
        // dropped for "enganosa on enganosa", since a description holding " on " would put a
        // second separator in the entry.
        const QString saida = QStringLiteral(
            "printer Epson_LX300 is idle.  enabled since Thu 05 Mar 2026 10:00:00 AM\n"
            "\tForm mounted:\n"
            "\tDescription: Epson LX-300 do almoxarifado\n"
            "\tLocation: Sala 2\n"
            "printer semdescricao disabled since Thu 05 Mar 2026 10:00:00 AM -\n"
            "\treason unknown\n"
            "\tDescription: \n"
            "printer enganosa is idle.  enabled since Thu 05 Mar 2026 10:00:00 AM\n"
            "\tDescription: HP on LPT9:\n");
        QCOMPARE(ImpressorasSistema::interpretaLpstat(saida),
                 (QStringList{QStringLiteral("Epson LX-300 do almoxarifado on Epson_LX300"),
                              QStringLiteral("semdescricao on semdescricao"), QStringLiteral("enganosa on enganosa")}));
        // No output at all gives an empty list, not an entry with blank parts.
        QVERIFY(ImpressorasSistema::interpretaLpstat(QString()).isEmpty());
    }

    void portaDasImpressorasDoSistema_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("porta");
        QTest::newRow("porta com dois pontos no fim") << QStringLiteral("Epson LX-300 on LPT1:") << QStringLiteral("LPT1");
        QTest::newRow("fila CUPS") << QStringLiteral("HP Laser on hp_laser") << QStringLiteral("hp_laser");
        // The queue name has 60 characters and the port keeps the first 50.
        QTest::newRow("no máximo 50 caracteres")
            << QStringLiteral("Longa on ") + QString(60, QLatin1Char('x')) << QString(50, QLatin1Char('x'));
        // Colons are taken out wherever they stand, not just at the end: "IP_10:9100:" becomes
        // "IP_109100".
        QTest::newRow("todos os dois pontos") << QStringLiteral("Rede on IP_10:9100:") << QStringLiteral("IP_109100");
    }
    // The port is the part of the chosen entry after " on ", without colons and cut to 50
    // characters. It goes to ArquivoImpressao, while ImpressoraEscolhida keeps the entry whole.
    void portaDasImpressorasDoSistema()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, porta);
        // The second printer makes the choice matter: a dialog that took the last printer, or
        // VISUALIZAR, would give another port.
        impressoras_ = {entrada, QStringLiteral("Outra on outra")};
        RoteiroTeste roteiro;
        QCOMPARE(escolhe(roteiro,
                         [&](TfoTipoImpr& t) {
                             if (itens(t.ComboBox1) != QStringList{entrada, QStringLiteral("Outra on outra"),
                                                                   QStringLiteral("VISUALIZAR")})
                                 QTest::qFail("lista de impressoras", __FILE__, __LINE__);
                             t.ComboBox1->setCurrentIndex(0);
                             return confirma(t);
                         }),
                 Resposta::Ok);
        // Filling the dialog costs a single query to the system, even though it has more than one
        // list to fill.
        QCOMPARE(consultas_, 1);
        const Contexto& ctx = contexto();
        QCOMPARE(ctx.ImpressoraEscolhida, entrada);
        QCOMPARE(ctx.ArquivoImpressao, porta);
        // A real printer gives destination 'I'. The type 'T' and the 66 lines are what a cleared
        // context yields when the user changes nothing else.
        QCOMPARE(ctx.DestinoImpressao, QChar('I'));
        QCOMPARE(ctx.TipoImpressao, QChar('T'));
        QCOMPARE(ctx.LinhasPorPagina, 66);
    }

    // When Printers.txt exists its lines are the printer list, in file order, and the system is
    // not asked.
    void arquivoPrintersNaOrdemEVisualizar()
    {
        {
            // The inner block ends the QFile's life, which closes and flushes it before the dialog
            // reads the file.
            QFile f(arquivoPrinters());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("/dev/usb/lp0\nfila_expedicao\n\\\\servidor\\matricial\n");
        }
        // A decoy: if the system list were used or mixed in, this entry would show up in the
        // comparison.
        impressoras_ = {QStringLiteral("Nao deve on aparecer")};
        RoteiroTeste roteiro;
        QStringList mostrados, portas, doSistema;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            mostrados = itens(t.ComboBox1);
            portas = itens(t.ComboBox2);
            t.ComboBox1->setCurrentIndex(1);
            return confirma(t);
        });
        QCOMPARE(mostrados, (QStringList{QStringLiteral("/dev/usb/lp0"), QStringLiteral("fila_expedicao"),
                                         QStringLiteral("\\\\servidor\\matricial"), QStringLiteral("VISUALIZAR")}));
        // ComboBox2 holds the ports alone. It has the three lines of the file and no VISUALIZAR,
        // so its positions match those of ComboBox1 for the real printers.
        QCOMPARE(portas, mostrados.mid(0, 3));
        QCOMPARE(consultas_, 0);
        QCOMPARE(contexto().ArquivoImpressao, QStringLiteral("fila_expedicao"));
        QCOMPARE(contexto().DestinoImpressao, QChar('I'));
    }

    // With two printers at positions 0 and 1, VISUALIZAR is at 2. Position -1 is a combo box with
    // nothing selected, the state expected when printing goes through TS.
    void preselecao_data()
    {
        QTest::addColumn<bool>("viaTS");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<bool>("rotulo");
        QTest::addColumn<QChar>("destino");
        QTest::newRow("sem TS: VISUALIZAR") << false << 2 << false << QChar('V');
        QTest::newRow("com TS: nada escolhido") << true << -1 << true << QChar('T');
    }
    // Opens the dialog three times on one context: the first checks the initial selection, the
    // second changes it and cancels, the third checks what was remembered.
    void preselecao()
    {
        QFETCH(bool, viaTS);
        QFETCH(int, posicao);
        QFETCH(bool, rotulo);
        QFETCH(QChar, destino);
        impressoras_ = {QStringLiteral("A on a"), QStringLiteral("B on b")};
        contexto().ImpressaoViaTS = viaTS;
        RoteiroTeste roteiro;
        // currentIndex() never returns less than -1, and the label flag starts as the opposite of
        // what is expected, so a step that did not run fails the comparisons.
        int selecionada = -99;
        bool rotuloVisivel = !rotulo;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            selecionada = t.ComboBox1->currentIndex();
            rotuloVisivel = t.LblMostraTs->isVisible();
            return confirma(t);
        });
        QCOMPARE(selecionada, posicao);
        QCOMPARE(rotuloVisivel, rotulo);
        QCOMPARE(contexto().DestinoImpressao, destino);
        // Neither VISUALIZAR nor an empty selection has a port, so the file stays empty after OK.
        QCOMPARE(contexto().ArquivoImpressao, QString());

        // The next opening offers the entry chosen this time.
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            selecionada = t.ComboBox1->currentIndex();
            // The move to "B on b" is followed by Cancelar on purpose. The third opening still
            // starts at position 1, so the list position is remembered without OK, unlike the
            // context values in fecharSemOkMantemOEstado().
            t.ComboBox1->setCurrentIndex(1);
            return Resposta::Cancelar;
        });
        QCOMPARE(selecionada, posicao);
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            selecionada = t.ComboBox1->currentIndex();
            return confirma(t);
        });
        QCOMPARE(selecionada, 1);
        QCOMPARE(contexto().ArquivoImpressao, QStringLiteral("b"));
        // Going through TS takes precedence over the printer: the port is "b" in both rows, but
        // the destination is 'T' with TS and 'I' without.
        QCOMPARE(contexto().DestinoImpressao, viaTS ? QChar('T') : QChar('I'));
    }

    // Starts from a graphic, landscape report with 58 lines and picks VISUALIZAR, which has to
    // bring the dialog back to text with 66 lines while leaving the stored orientation and
    // compression code alone.
    void visualizarForcaTexto()
    {
        impressoras_ = {QStringLiteral("A on a")};
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('G');
        ctx.OrientacaoImpressao = QLatin1Char('P');
        ctx.CodigoCompactacao = QStringLiteral("\x0f");
        ctx.LinhasPorPagina = 58;
        RoteiroTeste roteiro;
        bool graficoAoAbrir = false, paisagem = false, somenteLeitura = false;
        QString linhasAoAbrir;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            graficoAoAbrir = t.rbGrafico->isChecked() && !t.gbOrientacao->isHidden();
            paisagem = t.rbPaisagem->isChecked();
            somenteLeitura = t.MaskEdit1->isReadOnly();
            linhasAoAbrir = t.MaskEdit1->text();
            // With one printer, VISUALIZAR is position 1 and may already be current when the
            // dialog opens. Setting the same index again emits no change signal, so the selection
            // goes to 0 first to make the next call a real change.
            t.ComboBox1->setCurrentIndex(0);
            t.ComboBox1->setCurrentIndex(1);
            if (!t.rbTexto->isChecked() || !t.gbOrientacao->isHidden() || t.MaskEdit1->isReadOnly()
                || !t.ComboBox1->isEnabled())
                QTest::qFail("VISUALIZAR não voltou ao texto", __FILE__, __LINE__);
            return confirma(t);
        });
        QVERIFY(graficoAoAbrir);
        QVERIFY(paisagem);
        QVERIFY(somenteLeitura);
        // The line count is shown padded to three digits, 58 as "058".
        QCOMPARE(linhasAoAbrir, QStringLiteral("058"));
        QCOMPARE(ctx.TipoImpressao, QChar('T'));
        QCOMPARE(ctx.DestinoImpressao, QChar('V'));
        QCOMPARE(ctx.LinhasPorPagina, 66);
        QCOMPARE(ctx.OrientacaoImpressao, QChar('P'));  // kept for the next graphic report
        QCOMPARE(ctx.ImpressoraEscolhida, QStringLiteral("VISUALIZAR"));
        QCOMPARE(ctx.CodigoCompactacao, QStringLiteral("\x0f"));
    }

    // The first column is a list of radio button words, clicked from left to right. In graphic
    // mode the lines are fixed and read-only: 99 compressed, 66 normal, 58 in landscape.
    void linhasPorPagina_data()
    {
        QTest::addColumn<QString>("cliques");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<QChar>("orientacao");
        QTest::newRow("gráfico compactada") << QStringLiteral("compacta grafico") << QStringLiteral("099") << true
                                            << QChar('R');
        QTest::newRow("gráfico normal") << QStringLiteral("normal grafico") << QStringLiteral("066") << true
                                        << QChar('R');
        // Landscape wins over compression: the clicks ask for compressed first, yet the result is
        // 58 and not 99.
        QTest::newRow("paisagem") << QStringLiteral("compacta grafico paisagem") << QStringLiteral("058") << true
                                  << QChar('P');
        QTest::newRow("volta a retrato") << QStringLiteral("normal grafico paisagem retrato")
                                         << QStringLiteral("066") << true << QChar('R');
        QTest::newRow("compactada no gráfico") << QStringLiteral("normal grafico compacta") << QStringLiteral("099")
                                               << true << QChar('R');
        // In text mode compression does not alter the line count: it stays at 66 and can still be
        // edited.
        QTest::newRow("compactada no texto") << QStringLiteral("texto compacta") << QStringLiteral("066") << false
                                             << QChar('R');
        QTest::newRow("de volta ao texto") << QStringLiteral("compacta grafico texto") << QStringLiteral("066")
                                           << false << QChar('R');
    }
    void linhasPorPagina()
    {
        QFETCH(QString, cliques);
        QFETCH(QString, linhas);
        QFETCH(bool, somenteLeitura);
        QFETCH(QChar, orientacao);
        // 72 is none of the expected results, so a count of 66, 99 or 58 must come from the
        // clicks.
        contexto().LinhasPorPagina = 72;
        RoteiroTeste roteiro;
        QString mostradas;
        bool leitura = !somenteLeitura;
        bool grafico = false;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            const QHash<QString, QRadioButton*> botoes{{QStringLiteral("compacta"), t.rbCompacta},
                                                       {QStringLiteral("normal"), t.rbNormal},
                                                       {QStringLiteral("texto"), t.rbTexto},
                                                       {QStringLiteral("grafico"), t.rbGrafico},
                                                       {QStringLiteral("retrato"), t.rbRetrato},
                                                       {QStringLiteral("paisagem"), t.rbPaisagem}};
            for (const QString& c : cliques.split(QLatin1Char(' '))) {
                // Clicking graphic opens the printer selection inside the click, so its answer has
                // to be queued just before.
                if (c == QLatin1String("grafico"))
                    roteiro.respondeModal(fechaSelecao);  // the printer selection it opens
                botoes.value(c)->click();
            }
            mostradas = t.MaskEdit1->text();
            leitura = t.MaskEdit1->isReadOnly();
            grafico = t.rbGrafico->isChecked();
            return confirma(t);
        });
        QCOMPARE(mostradas, linhas);
        QCOMPARE(leitura, somenteLeitura);
        const Contexto& ctx = contexto();
        // toInt() reads base 10, so the leading zero does no harm: "099" is 99.
        QCOMPARE(ctx.LinhasPorPagina, linhas.toInt());
        QCOMPARE(ctx.TipoImpressao, grafico ? QChar('G') : QChar('T'));
        QCOMPARE(ctx.OrientacaoImpressao, orientacao);
        if (grafico) {
            // Counts the modal dialogs: one for the print type window plus one per click on
            // graphic, so 2 in the rows that end in graphic mode. A second selection opened by the
            // compression or orientation buttons would raise the count.
            const auto selecoes = std::count_if(roteiro.caixas().cbegin(), roteiro.caixas().cend(),
                                                [](const auto& c) { return c.especie == DialogosRoteiro::Especie::Modal; });
            QCOMPARE(selecoes, qsizetype(1 + cliques.count(QStringLiteral("grafico"))));
        }
    }

    void linhasIncompletasRecusadas_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::newRow("vazio") << QString();
        QTest::newRow("dois dígitos") << QStringLiteral("12");
    }
    // OK with fewer than three digits shows an error and leaves the dialog open; correcting the
    // field to "072" then lets the same dialog close normally.
    void linhasIncompletasRecusadas()
    {
        QFETCH(QString, digitado);
        RoteiroTeste roteiro;
        bool ficouAberta = false;
        roteiro.respondeModal([&](QDialog& janela) {
            auto& t = static_cast<TfoTipoImpr&>(janela);
            t.MaskEdit1->setText(digitado);
            t.Button1->click();
            // A visible window with its result still at 0 has not been accepted by the first
            // click.
            ficouAberta = t.isVisible() && t.result() == 0;
            t.MaskEdit1->setText(QStringLiteral("072"));
            return confirma(t);
        });
        // Answers the error box that the first OK raises while the dialog is being worked, so it
        // too must be queued before the call below.
        roteiro.responde(Resposta::Ok);
        EscolheTipoImpressao();
        QVERIFY(ficouAberta);
        // Just the dialog and one error: the second OK, with "072", raised no box.
        QCOMPARE(roteiro.caixas().size(), 2);
        QCOMPARE(int(roteiro.caixas()[1].tipo), int(TipoMensagem::Erro));
        QCOMPARE(roteiro.caixas()[1].texto,
                 QStringLiteral("Valor de entrada inválido. Use a tecla Esc para abandonar as alterações."));
        QCOMPARE(roteiro.caixas()[0].resposta, Resposta::Ok);
        QCOMPARE(contexto().LinhasPorPagina, 72);
    }

    // The opposite of confirming: compression, lines and printer are all changed in the dialog,
    // and closing it without OK must leave the context as it was.
    void fecharSemOkMantemOEstado()
    {
        impressoras_ = {QStringLiteral("A on a")};
        Contexto& ctx = contexto();
        ctx.TipoImpressao = QLatin1Char('T');
        // This is the code the dialog shows as Normal, which the step checks before changing
        // anything.
        ctx.CodigoCompactacao = QStringLiteral("\x12");
        ctx.DestinoImpressao = QLatin1Char('I');
        ctx.ArquivoImpressao = QStringLiteral("a");
        ctx.LinhasPorPagina = 80;
        RoteiroTeste roteiro;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            if (!t.rbNormal->isChecked() || !t.rbTexto->isChecked() || t.MaskEdit1->text() != QLatin1String("080"))
                QTest::qFail("estado anterior não mostrado", __FILE__, __LINE__);
            t.rbCompacta->click();
            t.MaskEdit1->setText(QStringLiteral("050"));
            // With a single printer, position 1 is VISUALIZAR, so an unwanted write would turn the
            // destination into 'V' and clear the port.
            t.ComboBox1->setCurrentIndex(1);
            return Resposta::Cancelar;
        });
        QCOMPARE(ctx.CodigoCompactacao, QStringLiteral("\x12"));
        QCOMPARE(ctx.DestinoImpressao, QChar('I'));
        QCOMPARE(ctx.ArquivoImpressao, QStringLiteral("a"));
        QCOMPARE(ctx.LinhasPorPagina, 80);
    }

    void textosDaJanela_data()
    {
        QTest::addColumn<QString>("controle");  // object name, or "rotulo:" + the object the label names
        QTest::addColumn<QString>("texto");
        QTest::newRow("título") << QStringLiteral("TfoTipoImpr") << QStringLiteral("Tipo de Impressão");
        QTest::newRow("impressora") << QStringLiteral("rotulo:ComboBox1") << QStringLiteral("Impressora");
        QTest::newRow("linhas") << QStringLiteral("rotulo:MaskEdit1") << QStringLiteral("Linhas por pagina");
        QTest::newRow("compactada") << QStringLiteral("rbCompacta") << QStringLiteral("Compactada");
        QTest::newRow("normal") << QStringLiteral("rbNormal") << QStringLiteral("Normal");
        QTest::newRow("texto") << QStringLiteral("rbTexto") << QStringLiteral("Texto");
        QTest::newRow("gráfico") << QStringLiteral("rbGrafico") << QStringLiteral("Grafico");
        QTest::newRow("retrato") << QStringLiteral("rbRetrato") << QStringLiteral("Retrato");
        QTest::newRow("paisagem") << QStringLiteral("rbPaisagem") << QStringLiteral("Paisagem");
        QTest::newRow("TS") << QStringLiteral("LblMostraTs") << QStringLiteral("Impressão via TS Habilitada");
        QTest::newRow("OK") << QStringLiteral("Button1") << QStringLiteral("OK");
    }
    // Finds the text of a control by its name: the window itself gives its title, a "rotulo:" name
    // goes through the label's buddy, and the rest are looked up as buttons, then as labels. A
    // control that is not found leaves the text empty, which matches no row.
    void textosDaJanela()
    {
        QFETCH(QString, controle);
        QFETCH(QString, texto);
        TfoTipoImpr janela;
        QString lido;
        if (controle == janela.objectName()) {
            lido = janela.windowTitle();
        } else if (controle.startsWith(QLatin1String("rotulo:"))) {
            // "rotulo:" has seven characters, so mid(7) leaves the name of the object the label
            // points to.
            const QWidget* alvo = janela.findChild<QWidget*>(controle.mid(7));
            // The check on alvo matters because a label without a buddy returns null; without it,
            // a misspelt object name would match such labels.
            for (const QLabel* l : janela.findChildren<QLabel*>())
                if (alvo && l->buddy() == alvo)
                    lido = l->text();
        } else if (const auto* b = janela.findChild<QAbstractButton*>(controle)) {
            lido = b->text();
        } else if (const auto* l = janela.findChild<QLabel*>(controle)) {
            lido = l->text();
        }
        QCOMPARE(lido, texto);
    }

    // The reason for the focus decides. Tab or mouse into the list in graphic mode opens the
    // printer selection; coming back from another window, or text mode, does not.
    void entrarNaListaComGrafico_data()
    {
        QTest::addColumn<QChar>("tipo");
        QTest::addColumn<int>("razao");
        QTest::addColumn<int>("selecoes");  // printer selection dialogs opened
        QTest::newRow("gráfico, entrando com Tab") << QChar('G') << int(Qt::TabFocusReason) << 1;
        QTest::newRow("gráfico, com o mouse") << QChar('G') << int(Qt::MouseFocusReason) << 1;
        QTest::newRow("gráfico, volta de outra janela") << QChar('G') << int(Qt::ActiveWindowFocusReason) << 0;
        QTest::newRow("texto") << QChar('T') << int(Qt::TabFocusReason) << 0;
    }
    void entrarNaListaComGrafico()
    {
        QFETCH(QChar, tipo);
        QFETCH(int, razao);
        QFETCH(int, selecoes);
        impressoras_ = {QStringLiteral("A on a")};
        contexto().TipoImpressao = tipo;
        RoteiroTeste roteiro;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            // Starts with the focus on another control, so the event below stands for entering the
            // list.
            t.rbTexto->setFocus();
            for (int i = 0; i < selecoes; ++i)
                roteiro.respondeModal(fechaSelecao);
            // A hand-made event carries the exact reason of the row, and sendEvent() delivers it
            // at once, so the result does not depend on the desktop giving the window focus.
            QFocusEvent entrada(QEvent::FocusIn, Qt::FocusReason(razao));
            QCoreApplication::sendEvent(t.ComboBox1, &entrada);
            return confirma(t);
        });
        // The print type dialog is itself modal and is recorded under the text "TfoTipoImpr", so
        // it is left out of the count.
        const auto abertas = std::count_if(roteiro.caixas().cbegin(), roteiro.caixas().cend(), [](const auto& c) {
            return c.especie == DialogosRoteiro::Especie::Modal && c.texto != QLatin1String("TfoTipoImpr");
        });
        QCOMPARE(abertas, qsizetype(selecoes));
        QCOMPARE(contexto().TipoImpressao, tipo);
    }

    // Clicking the TS label hides it and turns TS printing off. The destination shows the effect:
    // choosing a printer now gives 'I', where preselecao() gets 'T' with TS on.
    void rotuloDesligaImpressaoViaTS()
    {
        impressoras_ = {QStringLiteral("A on a")};
        contexto().ImpressaoViaTS = true;
        RoteiroTeste roteiro;
        bool escondido = false;
        escolhe(roteiro, [&](TfoTipoImpr& t) {
            QTest::mouseClick(t.LblMostraTs, Qt::LeftButton);
            escondido = t.LblMostraTs->isHidden();
            t.ComboBox1->setCurrentIndex(0);
            return confirma(t);
        });
        QVERIFY(escondido);
        QVERIFY(!contexto().ImpressaoViaTS);
        QCOMPARE(contexto().DestinoImpressao, QChar('I'));
    }
};

int main(int argc, char** argv)
{
    // Widgets need an application object, so it comes first; the print windows are installed
    // before any test opens the dialog.
    AplicacaoZenta app(argc, argv);
    instalaJanelasImpressao();
    TesteTipoImpressao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_tipo_impressao.moc"

// The standard grid report: the per-window report layout, the column-arranging dialog and its
// three buttons, the pages it prints and its error box, over a real table on both dialects.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "print/janelas/ImprimeGradePadronizada.h"
#include "print/ImpressorasSistema.h"
#include "print/janelas/JanelaProgressoRelatorio.h"
#include "print/MotorImpressao.h"
#include "print/janelas/ImpressoraQt.h"
#include "print/janelas/TFoLayoutRelatorio.h"
#include "print/janelas/TfoTipoImpr.h"
#include "toolkit/AplicacaoZenta.h"
#include "services/ArquivoLayoutColunas.h"
#include "core/Contexto.h"
#include "toolkit/GradeDados.h"
#include "toolkit/RoteiroTeste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Runs ImprimeGradePadronizada on a grid of three currencies and compares what comes out: the
// bytes of the report file, the saved layout, the boxes shown and the paths handed to the viewer.
// A RoteiroTeste holds the answers to the dialogs and has to be filled before the call, in the
// order the report asks: column arrangement, print options, confirmation. The context and the
// print engine are global, so init() resets both and rebuilds database, table and grid for each
// test. The layout file lives in a directory shared by the whole run and is removed there too.
const QString kTitulo = QStringLiteral("RELACAO DE MOEDAS");

// The window's grid as designed: field, title and width in pixels (6 pixels a report column).
ColunasGrade colunasDaJanela()
{
    // At 6 pixels a column the widths are 10, 20 and 10 report columns, so the fields start at
    // columns 1, 11 and 31 of the printed line.
    return {{QStringLiteral("Cod_Moeda"), QStringLiteral("Codigo"), 60, true, {}},
            {QStringLiteral("NOME_MOEDA"), QStringLiteral("Nome"), 120, true, {}},
            {QStringLiteral("SIMBOLO"), QStringLiteral("Simbolo"), 60, true, {}}};
}

// Keeps the order of the list and by default leaves hidden columns out, so one comparison covers
// both the position and the visibility of the columns.
QStringList campos(const ColunasGrade& colunas, bool soVisiveis = true)
{
    QStringList r;
    for (const ColunaGrade& c : colunas)
        if (c.visivel || !soVisiveis)
            r << c.campo;
    return r;
}

// A 100-column report line with texts at their columns, as the engine sends it.
QByteArray linha(std::initializer_list<std::pair<int, const char*>> textos)
{
    // Columns count from 1, hence the -1. Each text overwrites as many blanks as it has bytes, so
    // the line stays 100 long as long as the text ends by column 100.
    QByteArray l(100, ' ');
    for (const auto& [coluna, texto] : textos)
        l.replace(coluna - 1, int(qstrlen(texto)), texto);
    return l;
}

// One page of `linhas` lines: the standard header, the column titles on line 5 and the rows
// from line 7.
QByteArray pagina(int numero, int linhas, const QByteArray& titulos, const QList<QByteArray>& registros)
{
    // Lines that nothing fills hold a single space, not 100 blanks. The rows start at index 6, so
    // `registros` may have at most `linhas` - 6 entries; splitting the rows into pages is up to
    // the caller.
    QList<QByteArray> l(linhas, QByteArray(" "));
    l[0] = linha({{1, "PCP:MATRIZ"}, {85, "DATA.:05/03/2026"}});
    l[1] = linha({{1, "SISTEMA: NORVEX INFORMATICA LTDA"}, {85, "HORA.:  14:07:09"}});
    // PAG..: starts at column 85 and ends at 90, and the number fills the last ten with leading
    // zeros: page 2 prints 0000000002 and the line is again 100 long.
    l[2] = linha({{1, "RELACAO DE MOEDAS"}, {85, "PAG..:"}}).left(90) + QByteArray::number(numero).rightJustified(10, '0');
    l[3] = QByteArray(100, '-');
    l[4] = titulos;
    for (int i = 0; i < registros.size(); ++i)
        l[6 + i] = registros[i];
    // The literal is split before the 2 because a hex escape takes every hex digit that follows,
    // and \x1b2 would be read as one character. The last line ends in CR LF as well, so pages can
    // simply be joined.
    return "\x0f\x1b" "2" + l.join("\r\n") + "\r\n";
}

}  // namespace

// The two temporary directories last as long as the test object, while database, table and grid
// are replaced for each test.
class TesteGradePadronizada : public QObject {
    Q_OBJECT

    QTemporaryDir usuario_, instalacao_;
    // Declared in order of dependence: the grid points to the table and the table uses the
    // connection. Members are destroyed in reverse, which matches cleanup().
    std::unique_ptr<BancoTeste> banco_;
    std::unique_ptr<Tabela> moedas_;
    std::unique_ptr<GradeDados> grade_;
    // Paths the engine asked to open, in order. init() puts a recorder in place of the real
    // viewer, so an empty list means that no report was handed over.
    QStringList abertos_;

    // The window name has to be the one the tests pass to ImprimeGradePadronizada, or the checks
    // would look at another file.
    QString arquivoCfg() const { return arquivoRelatorioPadronizado(QStringLiteral("TfoCadMoeda")); }

    // Reads whatever path the context holds at the time of the call. A file that can't be opened
    // gives a marker text, so a comparison fails with a readable value instead of an empty one.
    QByteArray saida() const
    {
        QFile f(contexto().ArquivoImpressao);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("<sem arquivo>");
    }

    // The print options as a user leaves them for viewing on screen, `linhas` lines a page.
    static void escolheVisualizar(RoteiroTeste& roteiro, const QString& linhas)
    {
        // The answer runs later, when the dialog opens, so `linhas` is captured by value. The cast
        // to a reference throws if another dialog comes up at this point, which exposes a wrong
        // order of answers.
        roteiro.respondeModal([linhas](QDialog& d) {
            auto& t = dynamic_cast<TfoTipoImpr&>(d);
            t.ComboBox1->setCurrentIndex(t.ComboBox1->findText(TfoTipoImpr::Visualizar));
            t.MaskEdit1->setText(linhas);
            t.Button1->click();
            return Resposta::Ok;
        });
    }

    // The arranging dialog: `arranja` works it and ends it with one of its buttons.
    static void arranja(RoteiroTeste& roteiro, std::function<void(TFoLayoutRelatorio&)> trabalho)
    {
        roteiro.respondeModal([trabalho](QDialog& d) {
            auto& j = dynamic_cast<TFoLayoutRelatorio&>(d);
            trabalho(j);
            return Resposta::Ok;
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(usuario_.isValid() && instalacao_.isValid());
        // Has to be set before the first call to arquivoCfg(), so that layouts are written to the
        // temporary directory and not to the real user's.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        Sessao::global().defineDiretorioInstalacao(instalacao_.path());
        // An empty printer list keeps the result independent of the printers installed on the
        // machine.
        ImpressorasSistema::defineFonte([] { return QStringList(); });
    }

    void cleanupTestCase() { ImpressorasSistema::defineFonte({}); }

    void init()
    {
        // The names must be set after the clearing; they appear in the expected page header as
        // PCP:MATRIZ.
        contexto().limpa();
        contexto().NomeSistema = QStringLiteral("PCP");
        contexto().NomeFilial = QStringLiteral("MATRIZ");
        MotorImpressao& m = motorImpressao();
        m.reinicia();
        // A fixed clock makes whole pages comparable: it gives the 05/03/2026 and 14:07:09 that
        // pagina() writes.
        m.agora = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); };
        abertos_.clear();
        m.abreArquivo = [this](const QString& caminho) { abertos_ << caminho; };
        // The directory outlives each test, so an arrangement saved by an earlier one would
        // otherwise be the starting point of the next report.
        QFile::remove(arquivoCfg());

        banco_ = std::make_unique<BancoTeste>();
        banco_->conexao()->ajustaTabela(*tabelaDeclarada(QStringLiteral("MOEDA")));
        moedas_ = std::make_unique<Tabela>(QStringLiteral("MOEDA"));
        moedas_->defineConexao(banco_->conexao());
        moedas_->abre();
        const QList<std::tuple<int, const char*, const char*>> linhas = {
            {1, "REAL", "R$"}, {2, "DOLAR AMERICANO", "US$"}, {3, "EURO", "EUR"}};
        for (const auto& [codigo, nome, simbolo] : linhas) {
            moedas_->insere();
            moedas_->campo(QStringLiteral("Cod_Moeda")) = codigo;
            moedas_->campo(QStringLiteral("NOME_MOEDA")) = nome;
            moedas_->campo(QStringLiteral("SIMBOLO")) = simbolo;
            moedas_->grava();
        }
        grade_ = std::make_unique<GradeDados>();
        grade_->setObjectName(QStringLiteral("DBGrid1"));
        grade_->defineConjunto(moedas_.get());
        grade_->defineColunas(colunasDaJanela());
        grade_->show();
    }

    void cleanup()
    {
        // Grid first, since it holds a plain pointer to the table; then the table, which works on
        // the connection; the database last.
        grade_.reset();
        moedas_.reset();
        banco_.reset();
    }

    // The first report of a window writes its layout from the window's grid before the dialog
    // opens; the pages carry the titles and rows at 1/6 of the pixel widths, two rows a page.
    void primeiroRelatorioCriaCfgEImprime()
    {
        QVERIFY(!QFile::exists(arquivoCfg()));
        RoteiroTeste roteiro;
        bool existiaAoAbrir = false;
        QStringList naGrade, dicas;
        QString legenda, rotulo;
        QSize tamanho;
        QPoint centro;
        QList<bool> negritos;
        // The values are copied out and compared after the report. A failed QVERIFY inside this
        // lambda would leave just the lambda, and the test would carry on.
        arranja(roteiro, [&](TFoLayoutRelatorio& j) {
            existiaAoAbrir = QFile::exists(arquivoCfg());
            naGrade = campos(j.colunas());
            legenda = j.windowTitle();
            tamanho = j.size();
            centro = j.frameGeometry().center();
            for (QPushButton* b : {j.BtnConfirmar, j.BtnCancelar, j.BtnRestaurar})
                negritos << b->font().bold();
            rotulo = j.Label1->text();
            dicas = QStringList{j.BtnConfirmar->toolTip(), j.BtnCancelar->toolTip(), j.BtnRestaurar->toolTip(),
                                j.Grade->toolTip()};
            j.BtnCancelar->click();
        });
        // 13 lines less the six up to the blank line under the titles would take more than two
        // rows, but the expected page holds two: three currencies make a page of two and a page of
        // one.
        escolheVisualizar(roteiro, QStringLiteral("013"));
        roteiro.responde(Resposta::Sim);
        // The progress window as it stands when the finished report is handed to the viewer.
        QString progresso;
        // Replaces the recorder from init() but still records the path, which is checked below. It
        // captures locals by reference, so it must not be called once this test has returned; the
        // next init() puts the recorder back.
        motorImpressao().abreArquivo = [&](const QString& caminho) {
            abertos_ << caminho;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<JanelaProgressoRelatorio*>(w); p && p->isVisible())
                    progresso = QStringLiteral("%1|%2x%3|%4|%5/%6")
                                    .arg(p->windowTitle())
                                    .arg(p->width())
                                    .arg(p->height())
                                    .arg(p->Label1->text())
                                    .arg(p->Barra->value())
                                    .arg(p->Barra->maximum());
        };
        ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("TfoCadMoeda"));

        QCOMPARE(progresso, QStringLiteral("Aguarde o procedimento...|428x98|Gerando RELACAO DE MOEDAS...|3/3"));
        // Visibility is not asked here: a progress window that was merely hidden would still be
        // listed and fail the check.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<JanelaProgressoRelatorio*>(w));
        QVERIFY(existiaAoAbrir);
        QCOMPARE(negritos, (QList<bool>{true, true, true}));
        // Centred on the desktop, give or take the window frame.
        const QPoint desvio = centro - QApplication::primaryScreen()->availableGeometry().center();
        // The sum of both offsets may be 8 pixels, so 3 across and 5 down still passes.
        QVERIFY2(desvio.manhattanLength() <= 8, qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
        QCOMPARE(naGrade, campos(colunasDaJanela()));
        QCOMPARE(legenda, QStringLiteral("Aguarde o procedimento..."));
        QCOMPARE(tamanho, QSize(850, 235));
        QCOMPARE(rotulo, QStringLiteral("Escolha as colunas presentes no relatório, e configure o posicionamento e "
                                        "tamanho através do grid :"));
        QCOMPARE(dicas, (QStringList{
                            QStringLiteral("Clique para salvar o layout do relatório e em seguida imprimir..."),
                            QStringLiteral("Clique para sair sem salvar o layout do relatório e em seguida imprimir..."),
                            QStringLiteral("Clique para sair sem salvar e restaurar o layout original do relatório e em "
                                           "seguida imprimir..."),
                            QStringLiteral("Clique na seta (parte superior) para adicionar ou remover colunas; Altere a "
                                           "ordem das colunas; Aumente ou diminua o tamanho das colunas;")}));
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("Confirma Emissao"));
        // Character 15 is also the first byte of each page built by pagina().
        QCOMPARE(contexto().CodigoCompactacao, QString(QChar(15)));

        // The titles come out in capitals, although the grid has them as Codigo, Nome and Simbolo.
        const QByteArray titulos = linha({{1, "CODIGO"}, {11, "NOME"}, {31, "SIMBOLO"}});
        QCOMPARE(saida(), pagina(1, 13, titulos,
                                 {linha({{1, "1"}, {11, "REAL"}, {31, "R$"}}),
                                  linha({{1, "2"}, {11, "DOLAR AMERICANO"}, {31, "US$"}})})
                              + pagina(2, 13, titulos, {linha({{1, "3"}, {11, "EURO"}, {31, "EUR"}})}));
        QCOMPARE(abertos_, QStringList{contexto().ArquivoImpressao});
        // Cancelling leaves the layout written before the dialog opened, with its three columns. A
        // file that can't be read counts as zero columns instead of being dereferenced.
        QCOMPARE(ArquivoLayoutColunas::le(arquivoCfg()).value_or(ColunasGrade{}).size(), 3);
    }

    // Whatever the button, this report prints the columns as arranged; the buttons differ in
    // what becomes of the saved layout, which the next report starts from.
    void botoesDoArranjo_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("proximaAbre");
        QTest::addColumn<bool>("arquivoFica");
        const QStringList arranjadas{"NOME_MOEDA", "Cod_Moeda"};
        const QStringList daJanela{"Cod_Moeda", "NOME_MOEDA", "SIMBOLO"};
        // The name must equal the button's text, or the loop in the test clicks nothing. Cancelar
        // and Restaurar both lead back to the window's columns; only the file left on disk tells
        // them apart.
        QTest::newRow("Confirmar grava") << "Confirmar" << arranjadas << true;
        QTest::newRow("Cancelar mantém") << "Cancelar" << daJanela << true;
        QTest::newRow("Restaurar apaga") << "Restaurar" << daJanela << false;
    }
    void botoesDoArranjo()
    {
        QFETCH(QString, botao);
        QFETCH(QStringList, proximaAbre);
        QFETCH(bool, arquivoFica);
        {
            // The block ends this script before the second report sets up its own.
            RoteiroTeste roteiro;
            arranja(roteiro, [&](TFoLayoutRelatorio& j) {
                // Symbol out through the title arrow, name first and narrower.
                for (QAction* a : j.BtnColunas->menu()->actions())
                    if (a->data().toString() == QLatin1String("SIMBOLO"))
                        a->trigger();
                QHeaderView* h = j.Grade->horizontalHeader();
                // Moves the section shown second, the name, to the front. Column widths go by
                // logical index, which a move doesn't change, so the section now in front has to
                // be looked up: it is 1, not 0. A width of 90 pixels gives 15 columns, so the code
                // starts at 16.
                h->moveSection(1, 0);
                j.Grade->setColumnWidth(h->logicalIndex(0), 90);
                for (QPushButton* b : {j.BtnConfirmar, j.BtnCancelar, j.BtnRestaurar})
                    if (b->text() == botao)
                        b->click();
            });
            escolheVisualizar(roteiro, QStringLiteral("066"));
            roteiro.responde(Resposta::Sim);
            ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("TfoCadMoeda"));
        }
        // Splitting at the line feed leaves the carriage return on each line, hence the "\r"
        // below. Index 4 is the title line and 6 the first row; value() gives an empty line if the
        // output is too short.
        const QList<QByteArray> linhas = saida().split('\n');
        QCOMPARE(linhas.value(4), linha({{1, "NOME"}, {16, "CODIGO"}}) + "\r");
        QCOMPARE(linhas.value(6), linha({{1, "REAL"}, {16, "1"}}) + "\r");
        // Must be checked before the second report, which writes the layout again when none is
        // there.
        QCOMPARE(QFile::exists(arquivoCfg()), arquivoFica);

        QStringList abertas;
        RoteiroTeste roteiro;
        arranja(roteiro, [&](TFoLayoutRelatorio& j) {
            abertas = campos(j.colunas());
            j.BtnCancelar->click();
        });
        escolheVisualizar(roteiro, QStringLiteral("066"));
        // Refusing is enough here: only the columns the dialog opened with matter.
        roteiro.responde(Resposta::Nao);
        ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("TfoCadMoeda"));
        QCOMPARE(abertas, proximaAbre);
    }

    // Graphic output is 100 columns wide in portrait and 160 in landscape: the dash line under
    // the header spans the page.
    void larguraDaPaginaGrafica_data()
    {
        QTest::addColumn<QChar>("orientacao");
        QTest::addColumn<int>("colunas");
        QTest::newRow("retrato") << QChar('R') << 100;
        QTest::newRow("paisagem") << QChar('P') << 160;
    }
    void larguraDaPaginaGrafica()
    {
        QFETCH(QChar, orientacao);
        QFETCH(int, colunas);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente (poppler-utils)");
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        {
            RoteiroTeste roteiro;
            arranja(roteiro, [](TFoLayoutRelatorio& j) { j.BtnCancelar->click(); });
            // The options a user leaves for a graphic printer (here one that prints to a PDF file).
            roteiro.respondeModal([&](QDialog&) {
                // Writes the choices straight into the context instead of working the dialog's
                // controls, so the output goes to the PDF path.
                Contexto& ctx = contexto();
                ctx.TipoImpressao = QLatin1Char('G');
                ctx.OrientacaoImpressao = orientacao;
                ctx.DestinoImpressao = QLatin1Char('I');
                ctx.ArquivoImpressao = pdf;
                ctx.LinhasPorPagina = 40;
                return Resposta::Ok;
            });
            roteiro.responde(Resposta::Sim);
            ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("TfoCadMoeda"));
        }
        motorImpressao().reinicia();  // ends the PDF document

        QProcess p;
        // -layout keeps the text at its place on the page, and the final dash sends the result to
        // standard output, where it is read below.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(texto.contains(QStringLiteral("DOLAR AMERICANO")), qPrintable(texto));
        // A line counts when it consists of dashes alone, once the margin is trimmed. With no such
        // line the result stays 0 and the comparison fails.
        qsizetype maisLonga = 0;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (const QString t = l.trimmed(); !t.isEmpty() && t.count(QLatin1Char('-')) == t.size())
                maisLonga = std::max(maisLonga, t.size());
        QCOMPARE(maisLonga, qsizetype(colunas));
    }

    // The layout file is named after the window: a name that reads as a path is refused before
    // anything is written, with the report's error box.
    void nomeDeJanelaComCaminhoRecusado()
    {
        RoteiroTeste roteiro;
        // Only the error box gets an answer, because the refusal has to come before the arranging
        // dialog opens.
        roteiro.responde(Resposta::Ok);
        ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("../TfoCadMoeda"));
        QCOMPARE(roteiro.caixas().size(), 1);
        QVERIFY2(roteiro.ultima().texto.startsWith(QStringLiteral("Erro ao gerar relatório padronizado :\r\r")),
                 qPrintable(roteiro.ultima().texto));
        QVERIFY(!QFile::exists(QDir(usuario_.path()).filePath(QStringLiteral("TfoCadMoeda.cfg"))));
        QVERIFY(abertos_.isEmpty());
    }

    void semConfirmacaoNadaImprime()
    {
        RoteiroTeste roteiro;
        arranja(roteiro, [](TFoLayoutRelatorio& j) { j.BtnConfirmar->click(); });
        escolheVisualizar(roteiro, QStringLiteral("066"));
        roteiro.responde(Resposta::Nao);
        ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("TfoCadMoeda"));
        QVERIFY(abertos_.isEmpty());
        // Page 0 shows that printing never began, not just that the viewer stayed closed.
        QCOMPARE(contexto().PaginaAtual, 0);
        // One entry for each answer queued: the two dialogs and the confirmation. An error box
        // would make a fourth.
        QCOMPARE(roteiro.caixas().size(), 3);
    }

    // A column placed beyond the page buffer aborts the report with one error box, and the grid
    // tells its controls of moves again afterwards.
    void erroNoRelatorioMostradoUmaVez()
    {
        ColunasGrade largas = colunasDaJanela();
        // 2400 pixels are 400 report columns, so the name would start at column 401. The widths
        // are set before the first report because its layout is copied from the grid.
        largas[0].largura = 6 * 400;
        grade_->defineColunas(largas);
        RoteiroTeste roteiro;
        arranja(roteiro, [](TFoLayoutRelatorio& j) { j.BtnCancelar->click(); });
        escolheVisualizar(roteiro, QStringLiteral("066"));
        roteiro.responde(Resposta::Sim);
        // The fourth answer is for the error box, after the two dialogs and the confirmation.
        roteiro.responde(Resposta::Ok);
        ImprimeGradePadronizada(kTitulo, grade_.get(), QStringLiteral("TfoCadMoeda"));
        QCOMPARE(int(roteiro.ultima().tipo), int(TipoMensagem::Erro));
        QVERIFY2(roteiro.ultima().texto.startsWith(QStringLiteral("Erro ao gerar relatório padronizado :\r\rPosição fora")),
                 qPrintable(roteiro.ultima().texto));

        int avisos = 0;
        connect(moedas_.get(), &ConjuntoDados::registroMudou, this, [&] { ++avisos; });
        // One move must give exactly one notice. Zero would mean that the aborted report left the
        // table's notices switched off.
        moedas_->primeiro();
        QCOMPARE(avisos, 1);
    }
};

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    // Qt needs the application object before any widget is created, and init() shows a grid.
    AplicacaoZenta app(argc, argv);
    instalaJanelasImpressao();
    TesteGradePadronizada t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_grade_padronizada.moc"

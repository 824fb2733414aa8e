// The formula printouts: sheet, query, sample and product labels, safety sheet and sample cost
// report, driven through their windows and compared byte for byte with the pages they must send.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "formulas/FichaSeguranca.h"
#include "formulas/ImpressosFormula.h"
#include "formulas/janelas/JanelasFormulas.h"
#include "formulas/janelas/TfoConsFormula.h"
#include "formulas/janelas/TfoRelAmostraparacias.h"
#include "formulas/janelas/TfoRelEtiquetas.h"
#include "formulas/janelas/TfoRelFormula.h"
#include "formulas/janelas/TfoRelRotuloFormula.h"
#include "print/Impressao.h"
#include "print/ImpressorasSistema.h"
#include "print/MotorImpressao.h"
#include "print/janelas/TfoTipoImpr.h"
#include "shell/CatalogoJanelas.h"
#include "shell/TFormSenha.h"
#include "shell/TMenuPcp.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// One page of text as the engine sends it: `linhas` lines of `colunas` cells, texts at their
// columns, a blank line as a single space, CR LF after each; the density code before it.
class Pagina {
public:
    // Both arguments are counts; every line starts as full-width spaces, so a text placed at one
    // column leaves the rest of the line padded exactly as the report pads it.
    Pagina(int linhas, int colunas) : linhas_(linhas, QByteArray(colunas, ' ')) {}

    // Lines and columns count from 1, as on paper, hence the two subtractions. A text running past
    // the right edge makes the line longer, and the truncate cuts it back to the width of the
    // first line. That first line is therefore the measure for the others, and a text written on
    // it has to fit by itself. Returns the page, so calls can be chained along one line.
    Pagina& em(int linha, int coluna, const QByteArray& texto)
    {
        linhas_[linha - 1].replace(coluna - 1, texto.size(), texto);
        linhas_[linha - 1].truncate(linhas_[0].size());
        return *this;
    }

    QByteArray bytes() const
    {
        // The literal is split in two because a hex escape takes as many hex digits as follow it:
        // written together, the digit 2 would become part of the escape instead of a byte of its
        // own.
        QByteArray r("\x0f\x1b" "2");
        for (const QByteArray& l : linhas_)
            r += (l.trimmed().isEmpty() ? QByteArray(" ") : l) + "\r\n";
        // Lines holding any text keep their trailing spaces up to the full width, so padding takes
        // part in the comparison as well.
        return r;
    }

private:
    QList<QByteArray> linhas_;
};

// The print options as a user leaves them to view the report on screen.
void escolheVisualizar(RoteiroTeste& roteiro)
{
    // This only queues the answer. It must be called before the click that opens the options
    // dialog, and in its place among the other queued answers, since they are used in the order
    // the boxes appear.
    roteiro.respondeModal([](QDialog& d) {
        auto& t = dynamic_cast<TfoTipoImpr&>(d);
        t.ComboBox1->setCurrentIndex(t.ComboBox1->findText(TfoTipoImpr::Visualizar));
        t.MaskEdit1->setText(QStringLiteral("066"));
        t.Button1->click();
        return Resposta::Ok;
    });
}

// The marker returned for a file that cannot be opened keeps "no file" apart from "empty file".
// Tests that expect no output compare with an empty array, and would otherwise pass even if
// nothing had been created.
QByteArray lido(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("<sem arquivo>");
}

// Reads the column through the grid's model, top to bottom, so the result checks the order of the
// rows as well as their content.
QStringList linhasDaGrade(GradeDados* grade, const QString& campo)
{
    QStringList r;
    ModeloGrade& m = grade->modelo();
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.valor(i, campo).toString();
    return r;
}

}  // namespace

// Qt Test runs the private slots one by one, with init() before each of them and before each data
// row, so every case starts from a freshly filled company. What survives between cases is the
// installation and the two temporary directories. The windows leave their output in the file named
// by the context's ArquivoImpressao, which is where the tests read it back.
class TesteImpressosFormula : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // The company directory returned by the latest init(); folhaDaFormula needs it to register the
    // company for the command line and to connect to it again.
    QString dir_;
    QTemporaryDir usuario_, cliente_;

    // Inserts a formula of branch 1, for customer 62 and product 5001, dated 05/03/2024. The
    // optional values are matched to `extras` by position: one value sets only COR, while reaching
    // Origem, the sixth, means supplying the five before it. At most seven values fit, since
    // `extras` has seven names.
    static void formula(const QString& codigo, const QVariantList& valores = {})
    {
        QStringList campos{"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD"};
        QVariantList v{1, codigo, 62, 5001, QDate(2024, 3, 5)};
        const QStringList extras{"COR", "CodResp", "CodMatizador", "Observacao", "Senha", "Origem", "DataAmostra"};
        for (int i = 0; i < valores.size(); ++i) {
            campos << extras.at(i);
            v << valores.at(i);
        }
        insereLinha("FORMULA", campos, v);
    }

    // The component need not exist in ESTPROMA; folhaDaFormula uses that to store an item with no
    // product behind it.
    static void item(const QString& formula, int ordem, int componente, double quantidade, double percentual)
    {
        insereLinha("FORMULAI", {"Filial", "Formula", "OrdComp", "Componente", "QUANTIDADE", "Percentual"},
                    {1, formula, ordem, componente, quantidade, percentual});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(usuario_.isValid() && cliente_.isValid());
        QVERIFY(QDir(cliente_.path()).mkpath(QStringLiteral("C")));  // the client's drive C
        // Both variables are set before the installation is created and stay set for the whole
        // run, so the command line process started by folhaDaFormula inherits them too.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        qputenv("ZENTA32_TSCLIENT", cliente_.path().toLocal8Bit());
        // An empty printer list keeps the results independent of the printers installed on the
        // machine that runs the tests.
        ImpressorasSistema::defineFonte([] { return QStringList(); });
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }

    // Takes away the printer source set in initTestCase, which is global and would otherwise
    // outlive this object.
    void cleanupTestCase() { ImpressorasSistema::defineFonte({}); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        Contexto& ctx = contexto();
        ctx.NomeSistema = QStringLiteral("PCP");
        ctx.NomeFilial = QStringLiteral("MATRIZ");
        MotorImpressao& m = motorImpressao();
        m.reinicia();
        // The clock is frozen because the sample report prints date and time in its heading;
        // amostrasParaCias expects exactly 20/03/2024 and 09:15:00.
        m.agora = [] { return QDateTime(QDate(2024, 3, 20), QTime(9, 15, 0)); };
        // Opening the finished report does nothing here, so choosing to view it starts no outside
        // program and the file stays for the test to read.
        m.abreArquivo = [](const QString&) {};

        insereLinha("RESPTEC", {"Codigo", "Nome"}, {3, QStringLiteral("ANA LIMA")});
        insereLinha("MATIZADOR", {"Codigo", "Nome"}, {4, QStringLiteral("JOSE")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "Nome", "FANTASIA"},
                    {1, 62, QStringLiteral("TINTAS ALFA LTDA"), QStringLiteral("ALFA")});
        // The asterisk that marks this customer stands in FANTASIA, not in Nome. The "Companias"
        // filter and the sample report both depend on it, and customer 62 is the counterpart
        // without it.
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "Nome", "FANTASIA"},
                    {1, 63, QStringLiteral("BETA COMERCIO"), QStringLiteral("*CIA BETA")});
        // LISTA6 is the price amostrasParaCias works from; Nivel2 and Classe appear on the formula
        // sheet as "12 / A".
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "Nivel2", "Classe", "LISTA6"},
                    {1, 5001, QStringLiteral("ESMALTE AZUL"), QStringLiteral("12"), QStringLiteral("A"), 10.0});
        // The components carry two different names on purpose: the formula sheet prints NOME1 and
        // the safety sheet NOME3, so a mix-up of the two shows in either test.
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "NOME3", "Nivel2", "UNID_PAD"},
                    {1, 101, QStringLiteral("RESINA"), QStringLiteral("RESINA ALQUIDICA"), QStringLiteral("01"),
                     QStringLiteral("KG")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "NOME3", "Nivel2", "UNID_PAD"},
                    {1, 102, QStringLiteral("PIGMENTO"), QStringLiteral("DIOXIDO DE TITANIO"), QStringLiteral("02"),
                     QStringLiteral("L")});
    }

    // The sheet of formula "10": every position of the Part's table, the missing component left
    // out of the page and of the total, the note cut in 80-character pieces. The command line
    // sends the same bytes.
    void folhaDaFormula()
    {
        // The note has a line break and then 85 letters, so it tests both ways of starting a new
        // line: "MISTURAR BEM" alone, then 80 letters, then the remaining 5.
        formula(QStringLiteral("10"), {QStringLiteral("AZUL"), 3, 4, QStringLiteral("MISTURAR BEM\r\n") + QString(85, 'X')});
        item(QStringLiteral("10"), 1, 101, 60.0, 60.0);
        item(QStringLiteral("10"), 2, 103, 5.0, 5.0);  // not among the products
        item(QStringLiteral("10"), 3, 102, 40.0, 40.0);

        TfoRelFormula j;
        j.show();
        // Typed key by key, because the final code is expected to follow what the user types in
        // the initial one; the next check relies on it.
        QTest::keyClicks(j.edFormulaInicial, QStringLiteral("10"));
        QCOMPARE(j.edFormulaFinal->text(), QStringLiteral("10"));
        RoteiroTeste roteiro;
        escolheVisualizar(roteiro);
        // The answers are queued in the order the boxes come up: print options, confirmation, then
        // the message about component 103 while the sheet is being produced. The list of texts
        // below checks that same order.
        roteiro.responde(Resposta::Sim);  // "Confirma Emissao"
        roteiro.responde(Resposta::Ok);   // "Componente nao cadastrado"
        j.BtnImprimir->click();
        QCOMPARE(roteiro.textos(), (QStringList{"TfoTipoImpr", "Confirma Emissao", "Componente nao cadastrado"}));

        const QByteArray igual(78, '=');
        Pagina p(33, 80);
        // Top border: 1 + 78 + 1 characters fill the 80 columns exactly.
        p.em(1, 1, "+" + igual + "+");
        p.em(2, 1, "| FORMULA").em(2, 40, "Data:").em(2, 69, "05/03/2024").em(2, 80, "|");
        p.em(3, 1, "|").em(3, 2, igual).em(3, 80, "|");
        p.em(4, 1, "| Formula...: 10").em(4, 60, "Resp.: ANA LIMA").em(4, 80, "|");
        p.em(5, 1, "| Dt.Formula: 05/03/2024").em(5, 60, "Cor..: AZUL").em(5, 80, "|");
        // Customer and product codes are padded with zeros to six digits here, while the
        // components in the item lines below have five.
        p.em(6, 1, "| Cliente...: 000062 - TINTAS ALFA LTDA").em(6, 80, "|");
        p.em(7, 1, "| Produto...: 005001 - ESMALTE AZUL").em(7, 80, "|");
        p.em(8, 1, "| Gr/Classe.: 12 / A").em(8, 60, "Matiz: JOSE").em(8, 80, "|");
        p.em(9, 1, "|" + igual + "|");
        p.em(10, 1, "|").em(10, 2, "GR.").em(10, 5, "ITEM").em(10, 17, "QUANT").em(10, 23, "UN.");
        p.em(10, 28, "DESCRICAO DOS PRODUTOS").em(10, 76, "PERC").em(10, 80, "|");
        p.em(11, 1, "+" + igual + "+");
        p.em(12, 2, "01").em(12, 5, "00101").em(12, 12, "60,000000").em(12, 23, "KG").em(12, 28, "RESINA").em(12, 74, " 60,00");
        p.em(13, 2, "02").em(13, 5, "00102").em(13, 12, "40,000000").em(13, 23, "L").em(13, 28, "PIGMENTO").em(13, 74, " 40,00");
        p.em(15, 1, "Observ. Da Formula:");
        p.em(16, 1, "MISTURAR BEM").em(17, 1, QByteArray(80, 'X')).em(18, 1, "XXXXX");
        // 60 + 40 = 100; with the 5 of the absent component it would read 105,000.
        p.em(31, 2, "PESO TOTAL:   100,000");
        const QByteArray janela = lido(contexto().ArquivoImpressao);
        QCOMPARE(janela, p.bytes());
        // Focus should end on the close button. With no active window, as on some test platforms,
        // Qt reports no focus widget at all, and the check accepts that too.
        QVERIFY(j.BtnFechar->hasFocus() || !QApplication::focusWidget());

        // Registers the company as number 1, the number the command line is given below; the
        // window itself worked through the session's alias and did not need it.
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString saida = usuario_.filePath(QStringLiteral("folha.txt"));
        // The test's own session is closed before the other process works on the same company;
        // ligaAlias at the end connects it again.
        Sessao::global().fechaTudo();
        QProcess cli;
        cli.start(QStringLiteral(ZENTA32_CLI),
                  {QStringLiteral("--instalacao"), QFileInfo(inst_->raiz()).path(), QStringLiteral("--empresa"),
                   QStringLiteral("1"), QStringLiteral("imprime-formulas"), QStringLiteral("--inicial"), QStringLiteral("10"),
                   QStringLiteral("--final"), QStringLiteral("10"), QStringLiteral("--saida"), saida});
        // The long limit leaves room for a slow machine, since the process has to start and
        // connect by itself.
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
        // With no window to show it in, the message about the component goes to standard error, so
        // the page in the output file stays free of it.
        QVERIFY2(cli.readAllStandardError().contains("Componente nao cadastrado"), "a mensagem do componente");
        QCOMPARE(lido(saida), janela);
        Sessao::global().ligaAlias(inst_->caminho(dir_));
    }

    // Codes compare as text: "10".."19" takes "100".."109" and stops before "2"; a list standing
    // below the initial code prints nothing; a protected formula of the run asks password 107
    // once, and a refusal prints nothing.
    void faixaDeFormulas()
    {
        // Nine codes chosen around the limits of 10 to 19: "1" sorts before "10", "2" and "20"
        // after "19", and "100", "105" and "109" fall between "10" and "11". Only "105" gets a
        // true Senha, so the password is asked because of a formula inside the range, not because
        // of its limits.
        for (const char* codigo : {"1", "10", "100", "105", "109", "11", "19", "2", "20"})
            formula(QString::fromLatin1(codigo), {QString(), 3, 4, QString(), QString::fromLatin1(codigo) == "105"});
        inst_->acesso(dir_, 107, QStringLiteral("formula"), QStringLiteral("Alterar formula"));

        TfoRelFormula j;
        j.show();
        QTest::keyClicks(j.edFormulaInicial, QStringLiteral("10"));
        j.edFormulaFinal->setText(QStringLiteral("19"));
        {
            RoteiroTeste roteiro;
            // Cancelling the password ends the run before the print options, which is why the
            // password window is the only one recorded.
            roteiro.respondeModal([](QDialog&) { return Resposta::Cancelar; });
            j.BtnImprimir->click();
            QCOMPARE(roteiro.textos(), QStringList{"TFormSenha"});
        }
        {
            RoteiroTeste roteiro;
            // The password comes first, then the options and the confirmation. One password answer
            // is queued although six formulas are printed, so a second request would find no
            // answer meant for it.
            roteiro.respondeModal([](QDialog& d) {
                QTest::keyClicks(static_cast<TFormSenha&>(d).EdSenha, QStringLiteral("formula"));
                return Resposta::Ok;
            });
            escolheVisualizar(roteiro);
            roteiro.responde(Resposta::Sim);
            j.BtnImprimir->click();
        }
        QStringList impressas;
        // Each sheet is recognised by its "Formula" line. That prefix is 14 characters long, so
        // the code starts at index 14, and the order of the codes found is the order in which the
        // sheets were printed.
        for (const QByteArray& l : lido(contexto().ArquivoImpressao).split('\n'))
            if (l.startsWith("| Formula...: "))
                impressas << QString::fromLatin1(l.mid(14, 5).trimmed());
        QCOMPARE(impressas, (QStringList{"10", "100", "105", "109", "11", "19"}));

        j.BtnOK->click();  // back on the first row, "1", below the initial code
        // No password is queued this time: nothing gets printed, so protected formula "105" is
        // never reached. The options and the confirmation still appear, and the output file is
        // created but left empty.
        RoteiroTeste roteiro;
        escolheVisualizar(roteiro);
        roteiro.responde(Resposta::Sim);
        j.BtnImprimir->click();
        QCOMPARE(lido(contexto().ArquivoImpressao), QByteArray());
    }

    // A formula whose product the branch lacks: the message, and no page for it.
    void produtoDaFormulaAusente()
    {
        // Written out in full because the formula() helper ties every formula to product 5001;
        // 9999 is a code init() does not create.
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD"},
                    {1, QStringLiteral("30"), 62, 9999, QDate(2024, 3, 5)});
        Contexto& ctx = contexto();
        // No window takes part here, so the test fills in the print settings itself. They must be
        // in place before AbreImpressao, and the sheets have to be printed between it and
        // FechaImpressao.
        ctx.TipoImpressao = QLatin1Char('T');
        ctx.DestinoImpressao = QLatin1Char('I');
        ctx.ArquivoImpressao = usuario_.filePath(QStringLiteral("sem-produto.txt"));
        impressosFormula::preparaFolhaFormula();
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        AbreImpressao();
        impressosFormula::imprimeFolhasFormula(*Sessao::global().conexao(), {{1, QStringLiteral("30")}});
        FechaImpressao();
        QCOMPARE(roteiro.textos(), QStringList{"Produto nao cadastrado"});
        QCOMPARE(lido(ctx.ArquivoImpressao), QByteArray());
    }

    void consulta_data()
    {
        QTest::addColumn<bool>("todosClientes");
        QTest::addColumn<bool>("companias");
        QTest::addColumn<int>("origem");  // -1: "Todos"
        QTest::addColumn<QStringList>("formulas");
        // The four rows share the formulas inserted by consulta(). Formula 13, of 1 April, lies
        // outside March and appears in none of them; formula 12 has no origin and so appears only
        // when all origins are accepted.
        QTest::newRow("tudo") << true << false << -1 << QStringList{"10", "11", "12"};
        QTest::newRow("companias") << false << true << -1 << QStringList{"11"};
        QTest::newRow("origem cliente") << true << false << 0 << QStringList{"10"};
        QTest::newRow("origem representante") << true << false << 1 << QStringList{"11"};
    }

    // The query's filters: "Companias" keeps the "*" customers; the origin "REPRESENTANTE" finds
    // the ten characters stored.
    void consulta()
    {
        QFETCH(bool, todosClientes);
        QFETCH(bool, companias);
        QFETCH(int, origem);
        QFETCH(QStringList, formulas);
        // Origem is the sixth optional value, so the five before it are filled even though the
        // query test has no use for them.
        formula(QStringLiteral("10"), {QString(), 3, 4, QString(), false, QStringLiteral("CLIENTE")});
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD", "Origem"},
                    {1, QStringLiteral("11"), 63, 5001, QDate(2024, 3, 6), QStringLiteral("REPRESENTA")});
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD"},
                    {1, QStringLiteral("12"), 62, 5001, QDate(2024, 3, 7)});
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD"},
                    {1, QStringLiteral("13"), 62, 5001, QDate(2024, 4, 1)});  // outside the period

        TfoConsFormula j;
        j.show();
        // The three combos start disabled, as the "all" option of each is in force when the window
        // opens; unticking all origins below releases cbOrigem.
        QVERIFY(!j.cbProduto->isEnabled() && !j.cbCliente->isEnabled() && !j.cbOrigem->isEnabled());
        j.edDataInicial->setText(QStringLiteral("01032024"));
        j.edDataFinal->setText(QStringLiteral("31032024"));
        j.ckTodosClientes->setChecked(todosClientes);
        j.ckCompanias->setChecked(companias);
        // Holds for every row: the customer combo stays closed with all customers ticked, and also
        // with them unticked as long as "Companias" is ticked.
        QVERIFY(!j.cbCliente->isEnabled());
        if (origem >= 0) {
            j.ckTodasOrigens->setChecked(false);
            QVERIFY(j.cbOrigem->isEnabled());
            j.cbOrigem->setCurrentIndex(origem);
        }
        j.BtnOK->click();
        QCOMPARE(linhasDaGrade(j.DBGrid1, QStringLiteral("Formula")), formulas);
    }

    // Both customer options ticked: the message, and the earlier result stays.
    void consultaComAsDuasOpcoesDeClientes()
    {
        formula(QStringLiteral("10"));
        TfoConsFormula j;
        j.show();
        j.edDataInicial->setText(QStringLiteral("01032024"));
        j.edDataFinal->setText(QStringLiteral("31032024"));
        j.BtnOK->click();
        QCOMPARE(linhasDaGrade(j.DBGrid1, QStringLiteral("Formula")), QStringList{"10"});
        // All customers is already ticked from the opening, so this makes two options at once.
        // Formula 10 belongs to customer 62, who has no asterisk: had the "Companias" filter run,
        // the grid would be empty instead of still showing "10".
        j.ckCompanias->setChecked(true);
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        j.BtnOK->click();
        QCOMPARE(roteiro.textos(), QStringList{"Selecione apenas uma das opcoes de Clientes"});
        QCOMPARE(linhasDaGrade(j.DBGrid1, QStringLiteral("Formula")), QStringList{"10"});
    }

    void linhaEtiqueta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celula");
        // The text is centred in the first 18 characters and the last two stay blank as a gap
        // between labels. Eighteen letters leave no margin; three leave 15 spaces, and the odd one
        // goes to the left, giving 8 before the text.
        QTest::newRow("18 caracteres") << "ABCDEFGHIJKLMNOPQR" << "ABCDEFGHIJKLMNOPQR  ";
        QTest::newRow("3 caracteres") << "AZU" << "        AZU        ";
        QTest::newRow("vazia") << "" << QString(20, ' ');
    }

    // A cell of 20 characters, four across.
    void linhaEtiqueta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, celula);
        // Pads the table's cell to 20 characters, or cuts it, so the cells above may be written
        // without their last spaces; four of them make a line of 80.
        const QString esperada = celula.leftJustified(20, ' ', true);
        QCOMPARE(impressosFormula::linhaEtiqueta(texto), esperada.repeated(4));
    }

    // Two "Imprimir" give two label rows; closing copies them for the desktop machine; a new
    // opening starts from an empty table.
    void rotulosDeAmostra()
    {
        formula(QStringLiteral("10"), {QStringLiteral("AZUL")});
        // Created on the heap because the window deletes itself when closed; the QPointer taken
        // before close() turns null once that has happened.
        auto* j = new TfoRelRotuloFormula;
        j->show();
        QCOMPARE(j->edCliente->text(), QStringLiteral("ARVENTA LTDA"));
        QCOMPARE(j->edDescricao->text(), QStringLiteral("ESMALTE AZUL"));
        QVERIFY(!j->edLiquido->isEnabled());
        j->edFabricacao->setText(QStringLiteral("05032024"));
        // The first print uses the fields as the window offers them, with only the date filled in.
        // The second changes weight, description and colour, so the two rows show which values are
        // defaults and which are typed.
        j->BtnImprimir->click();
        j->rbOutro->setChecked(true);
        QVERIFY(j->edLiquido->isEnabled());
        j->edLiquido->setText(QStringLiteral("900 gr"));
        j->ckDescricao->setChecked(true);
        j->edDescricao->setText(QStringLiteral("AMOSTRA ESPECIAL"));
        j->edCor->setText(QStringLiteral("AZUL CLARO"));
        j->BtnImprimir->click();
        QCOMPARE(j->Tmp223->contaRegistros(), 2);
        QPointer<TfoRelRotuloFormula> vivo(j);
        j->close();
        // Deletion comes with a later pass of the event loop, so the test waits for it before
        // looking at the exported files.
        QTRY_VERIFY(!vivo);

        QFile csv(QDir(cliente_.path()).filePath(QStringLiteral("C/norvex/TMP223.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // With the offered description the formula code is appended, "ESMALTE AZUL-10"; a
        // description typed with ckDescricao ticked goes out as it is. The date entered once,
        // before the first print, serves both rows.
        QCOMPARE(linhas, (QStringList{
                             "Cliente;Descricao;Referencia;Cor;Lote;Data;Onu;Classe;PesoL;PesoB;Validade",
                             "ARVENTA LTDA;ESMALTE AZUL-10;10;AZUL;;05/03/2024;;;150 gr;;6 MESES",
                             "ARVENTA LTDA;AMOSTRA ESPECIAL;10;AZUL CLARO;;05/03/2024;;;900 gr;;6 MESES",
                         }));
        QVERIFY(QFile::exists(QDir(cliente_.path()).filePath(QStringLiteral("C/norvex/TMP223.DB"))));

        TfoRelRotuloFormula outra;
        QCOMPARE(outra.Tmp223->contaRegistros(), 0);
    }

    void fichaSeguranca_data()
    {
        QTest::addColumn<QString>("onu");
        QTest::addColumn<QString>("fogo");
        // The UN number alone decides the fire line: an empty one gives "não é inflamável", any of
        // the two rows' other data being the same.
        QTest::newRow("sem número ONU") << "" << "O produto não é inflamável.";
        QTest::newRow("com número ONU") << "1263" << "O produto é inflamável.";
    }

    // The PDF holds the title, the product, every item's third name and share, and the fire line.
    void fichaSeguranca()
    {
        QFETCH(QString, onu);
        QFETCH(QString, fogo);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ausente (poppler-utils)");
        // Without a number the column is left untouched, so the first row also covers a product
        // that never had one.
        if (!onu.isEmpty())
            Sessao::global().conexao()->executa(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 5001")
                    .arg(Sessao::global().conexao()->tabelaSql(QStringLiteral("ESTPROMA")),
                         Sessao::global().conexao()->ident(QStringLiteral("COD_ONU")),
                         Sessao::global().conexao()->ident(QStringLiteral("Cod_Reduz"))),
                {onu});
        formula(QStringLiteral("10"));
        item(QStringLiteral("10"), 1, 101, 62.5, 62.5);
        item(QStringLiteral("10"), 2, 102, 37.5, 37.5);
        const auto dados = fichaSeguranca::le(*Sessao::global().conexao(), 5001, QStringLiteral("10"));
        QVERIFY(dados);
        const QString pdf = usuario_.filePath(QStringLiteral("ficha.pdf"));
        fichaSeguranca::gravaPdf(pdf, *dados);
        QProcess p;
        // The -layout option keeps a component's name and its percentage on the same text line,
        // which the two expressions below need; the final "-" sends the text to standard output.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& esperado : {QStringLiteral("FICHA RESUMIDA DE SEGURANÇA DE PRODUTOS"),
                                        QStringLiteral("1)Nome comercial do produto: ESMALTE AZUL"),
                                        QStringLiteral("6)Medidas em caso de fogo:"), fogo})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado));
        // The third name is followed by a run of dashes as filler, then space and the share with
        // two decimals and a comma.
        QVERIFY(QRegularExpression(QStringLiteral("RESINA ALQUIDICA-+\\s+62,50%")).match(texto).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("DIOXIDO DE TITANIO-+\\s+37,50%")).match(texto).hasMatch());
        if (onu.isEmpty())
            QVERIFY(!texto.contains(QStringLiteral("O produto é inflamável.")));
    }

    // The menu's entries show the printout windows; the product labels print their two lines four
    // across at lines 7/16/26/35 and 8/17/27/36 of a 37-line page.
    void menuEEtiquetas()
    {
        // The windows are registered before the menu is built; the loop below then expects each
        // entry to be present and enabled.
        registraJanelasFormulas();
        TMenuPcp menu;
        const QList<QPair<QString, QString>> entradas{
            {QStringLiteral("Consulta"), QStringLiteral("TfoConsFormula")},
            {QStringLiteral("Relatorios"), QStringLiteral("TfoRelAmostraparacias")},
            {QStringLiteral("Relatorios"), QStringLiteral("TfoRelFormula")},
            {QStringLiteral("Relatorios"), QStringLiteral("TfoRelRotuloFormula")},
            {QStringLiteral("Relatorios"), QStringLiteral("TfoFichaSeguranca")},
            {QStringLiteral("Relatorios"), QStringLiteral("TfoRelEtiquetas")},
        };
        RoteiroTeste roteiro;
        for (const auto& [titulo, classe] : entradas) {
            QAction* acao = nullptr;
            // An entry is found by the title of its menu and by its object name, which is the
            // class name of the window it opens, so a change of caption does not break the test.
            for (QAction* m : menu.menuBar()->actions())
                if (m->text() == titulo)
                    for (QAction* a : m->menu()->actions())
                        if (a->objectName() == classe)
                            acao = a;
            QVERIFY2(acao && acao->isEnabled(), qPrintable(classe));
            // Only the labels window needs the print options, so the answer is queued just before
            // its entry, the last in the list, is triggered; any earlier it could be taken by
            // another window.
            if (classe == QLatin1String("TfoRelEtiquetas"))
                escolheVisualizar(roteiro);
            acao->trigger();
            QWidget* janela = catalogoJanelas::existente(classe);
            QVERIFY2(janela, qPrintable(classe));
            QTRY_VERIFY2(janela->isVisible(), qPrintable(classe));
        }
        auto* etiquetas = qobject_cast<TfoRelEtiquetas*>(catalogoJanelas::existente(QStringLiteral("TfoRelEtiquetas")));
        QVERIFY(etiquetas);
        etiquetas->edLinha1->setText(QStringLiteral("TINTA AZUL"));
        etiquetas->edLinha2->setText(QStringLiteral("18 L"));
        etiquetas->BtnOK->click();
        Pagina p(37, 80);
        // Centred in 18: ten letters get (18 - 10) / 2 = 4 spaces before them, and the four of "18
        // L" get 7. left(20) then cuts the cell to size before it is repeated.
        const QByteArray um = QByteArray("    TINTA AZUL          ").left(20).repeated(4);
        const QByteArray dois = QByteArray("       18 L             ").left(20).repeated(4);
        for (int linha : {7, 16, 26, 35})
            p.em(linha, 1, um).em(linha + 1, 1, dois);
        QCOMPARE(lido(contexto().ArquivoImpressao), p.bytes());
        // The catalogue would keep these windows open after the test. Deleting a null pointer does
        // nothing, so an entry without a window is no problem.
        for (const auto& entrada : entradas)
            delete catalogoJanelas::existente(entrada.second);
    }

    // Lista6 10.00 and a sample of 500 make U 5,00 and R 25,00 at 5.0000; a customer without "*"
    // is neither printed nor totalled; a rate of the day before does not do.
    void amostrasParaCias()
    {
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD", "DataAmostra"},
                    {1, QStringLiteral("50"), 63, 5001, QDate(2024, 3, 5), QDate(2024, 3, 10)});
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Clifor", "Cod_Reduz", "DATACAD", "DataAmostra"},
                    {1, QStringLiteral("51"), 62, 5001, QDate(2024, 3, 5), QDate(2024, 3, 11)});
        // 300 + 200 makes the 500 of the sample. The price applies to 1000, so 10,00 x 500 / 1000
        // = 5,00, and at the rate of 5.0 this gives 25,00.
        item(QStringLiteral("50"), 1, 101, 300.0, 60.0);
        item(QStringLiteral("50"), 2, 102, 200.0, 40.0);
        item(QStringLiteral("51"), 1, 101, 100.0, 100.0);
        // The two rates differ on purpose: had the one of the 14th been used, the cost would read
        // 20,00 instead of 25,00.
        insereLinha("VALORES", {"Cod_Moeda", "DATA", "VALOR"}, {1, QDate(2024, 3, 14), 4.0});
        insereLinha("VALORES", {"Cod_Moeda", "DATA", "VALOR"}, {1, QDate(2024, 3, 15), 5.0});

        auto* j = new TfoRelAmostraparacias;
        j->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TfoRelAmostraparacias> vivo(j);
        j->show();
        j->edDataInicial->setText(QStringLiteral("01032024"));
        j->edDataFinal->setText(QStringLiteral("31032024"));
        // No rate exists for the 16th, although the 15th has one. The message appears and the
        // window stays open, so the same window can be used again with a valid date.
        j->edDataDolar->setText(QStringLiteral("16032024"));
        {
            // The block ends this script before the next one starts, so its recorded texts do not
            // mix with those of the successful run.
            RoteiroTeste roteiro;
            roteiro.responde(Resposta::Ok);
            j->BtnOK->click();
            QCOMPARE(roteiro.textos(), QStringList{"Valor do dolar não cadastrado"});
        }
        j->edDataDolar->setText(QStringLiteral("15032024"));
        RoteiroTeste roteiro;
        escolheVisualizar(roteiro);
        roteiro.responde(Resposta::Sim);
        j->BtnOK->click();
        // After a successful print the window closes by itself, and WA_DeleteOnClose then deletes
        // it; the pointer turning null proves both.
        QTRY_VERIFY(!vivo);

        Pagina p(66, 80);
        p.em(1, 1, "PCP:MATRIZ").em(1, 65, "DATA.:20/03/2024");
        p.em(2, 1, "SISTEMA: NORVEX INFORMATICA LTDA").em(2, 65, "HORA.:  09:15:00");
        p.em(3, 1, "RELATORIO DE AMOSTRAS PARA AS CIAS").em(3, 65, "PAG..:0000000001");
        p.em(4, 1, QByteArray(80, '-'));
        p.em(5, 1, "DESCRICAO DO PRODUTO").em(5, 42, "FORMULA").em(5, 54, "QUANTID.").em(5, 64, "CUSTO U$").em(5, 73, "CUSTO R$");
        p.em(6, 1, QByteArray(80, '-'));
        p.em(7, 1, "ESMALTE AZUL").em(7, 42, "50").em(7, 53, "  500,00").em(7, 64, "    5,00").em(7, 73, "   25,00");
        // The total field is one column wider than the detail field and starts one column earlier,
        // 72 instead of 73, so both amounts end at column 80. Formula 51 would have added a line
        // and raised this total.
        p.em(8, 72, "    25,00");
        QCOMPARE(lido(contexto().ArquivoImpressao), p.bytes());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteImpressosFormula t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_impressos_formula.moc"

// The product movement query: its filters (dates only in pairs, code lists of any length bound,
// references), its order, the exact totals, the window and the command.
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/ConsultaOrdenada.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "print/ImpressorasSistema.h"
#include "print/MotorImpressao.h"
#include "print/RelatorioPadronizado.h"
#include "print/janelas/TFoLayoutRelatorio.h"
#include "print/janelas/TfoTipoImpr.h"
#include "services/ArquivoIni.h"
#include "services/ArquivoLayoutColunas.h"
#include "stock/MovimentoProduto.h"
#include "stock/janelas/TfoConsultaMovProduto.h"
#include "toolkit/AbreEndereco.h"
#include "toolkit/CabecalhoDestacado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/ModeloGrade.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Adds a note with a single item, using the same date for entry and issue. The item's listed total
// is bt plus the fixed 0.1, so 10.25 is shown as 10,35 and 3.3 as 3,40.
void linha(int nota, int cliente, int produto, const QDate& d, double qt, double bt, int hist = 1)
{
    insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist", "DT_EMISSAO"},
                {1, nota, 1, cliente, d, hist, d});
    insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz", "QUANTIDADE",
                          "BT_ICMS", "BI_ICMS"},
                {1, nota, 1, cliente, d, 1, produto, qt, bt, 0.1});
}

}  // namespace

// Checks the product movement query at three levels that must agree: the filter turned into SQL,
// the window with its grid and report, and the command run as a separate process. init lays down
// four notes, three of which can be listed, and the expected rows and totals are worked out from
// them. coluna and secao read the window's grid, notas runs a filter directly, and cli starts the
// command. Dialog answers are queued before the click that opens the dialog, because a modal box
// holds the test until it is answered.
class TesteMovimentoProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Folder of the company made for the current test; cli needs it to enter the company in the
    // installation's list.
    QString dir_;
    QTemporaryDir usuario_;
    // True once the current test's company is in that list. init clears it, because it makes a new
    // company for each test.
    bool empresaNaLista_ = false;

    // The grid's rows as it shows one of its columns.
    static QStringList coluna(TfoConsultaMovProduto& j, const QString& campo)
    {
        ModeloGrade& m = j.grdMovimento->modelo();
        // Finds the column by field name, since its position depends on the layout in use. Values
        // are then read through data, as displayed text such as "10,35", so the formatting is
        // tested too.
        int c = 0;
        while (c < m.columnCount() && m.campoDaColuna(c) != campo)
            ++c;
        QStringList r;
        for (int n = 0; n < m.rowCount(); ++n)
            r << m.data(m.index(n, c)).toString();
        return r;
    }

    // Position of a field among the visible columns, the number the header's sectionClicked signal
    // carries, or -1 if the field is not shown.
    static int secao(TfoConsultaMovProduto& j, const QString& campo)
    {
        const ColunasGrade& v = j.grdMovimento->modelo().colunasVisiveis();
        for (int i = 0; i < v.size(); ++i)
            if (v.at(i).campo == campo)
                return i;
        return -1;
    }

    // The command is given the folder that contains raiz, not raiz itself.
    QString instalacao() const { return QFileInfo(inst_->raiz()).path(); }

    teste::ExecucaoCli cli(const QStringList& extra)
    {
        // Each test's installation lists the company once.
        if (!empresaNaLista_)
            inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        empresaNaLista_ = true;
        // The test's own sessions are closed before the command opens the same company from
        // another process.
        Sessao::global().fechaTudo();
        // The installation, company and command name come first, and the caller's options follow
        // as options of that command.
        return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                 QStringList{QStringLiteral("--instalacao"), instalacao(), QStringLiteral("--empresa"),
                                             QStringLiteral("1"), QStringLiteral("movimento-produto")}
                                     + extra,
                                 {});
    }

    // Runs a filter without a window and returns the note numbers in the order delivered. Field 1
    // is the note, the second column of the listing after the branch.
    QStringList notas(const estoque::FiltroMovimento& f)
    {
        const auto c = Sessao::global().conexao();
        QStringList r;
        estoque::percorreMovimento(c, estoque::sqlMovimento(*c, f), [&r](const QStringList& l) { r << l.at(1); });
        return r;
    }

    // A filter with only the branch set. Fields left empty add no condition, so the tests start
    // from all three listed notes.
    estoque::FiltroMovimento filtro() const
    {
        estoque::FiltroMovimento f;
        f.filial = 1;
        return f;
    }

private slots:
    void initTestCase()
    {
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        inst_ = std::make_unique<teste::InstalacaoTeste>();
        // An empty printer list makes the printing tests independent of the printers installed on
        // the machine.
        ImpressorasSistema::defineFonte([] { return QStringList(); });
    }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        empresaNaLista_ = false;
        insereLinha("HISTEST", {"Est_Hist", "DESCR_HIST"}, {1, QStringLiteral("VENDA")});
        insereLinha("HISTEST", {"Est_Hist", "DESCR_HIST"}, {2, QStringLiteral("COMPRA")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 10, QStringLiteral("ZECA")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 20, QStringLiteral("ANA")});
        // "F9" is the supplier's reference of product 500 and also the plain reference of product
        // 600, so a filter that looked in the wrong column would return notes 2 and 3 instead of
        // 1.
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "REFERENCIA", "RefFornec", "MARCA"},
                    {1, 500, QStringLiteral("TINTA"), QStringLiteral("R1"), QStringLiteral("F9"), QStringLiteral("SOL")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "REFERENCIA"}, {1, 600, QStringLiteral("VERNIZ"), QStringLiteral("F9")});
        linha(1, 10, 500, QDate(2024, 3, 1), 2, 10.25);
        linha(2, 20, 600, QDate(2024, 3, 5), 1.5, 3.3, 2);
        linha(3, 10, 600, QDate(2024, 4, 1), 1, 0.05);
        linha(4, 99, 500, QDate(2024, 4, 2), 1, 1);  // no such customer: not listed
    }

    void filtros()
    {
        // With no order given the notes come by entry date: 1 March, 5 March, 1 April.
        QCOMPARE(notas(filtro()), (QStringList{"1", "2", "3"}));
        estoque::FiltroMovimento f = filtro();
        f.de = QDate(2024, 3, 2);
        QCOMPARE(notas(f), (QStringList{"1", "2", "3"}));  // one date alone: no condition
        f.ate = QDate(2024, 3, 31);
        // With both dates set the range applies: 1 March falls before it and 1 April after it,
        // leaving the note of 5 March.
        QCOMPARE(notas(f), QStringList{"2"});
        f = filtro();
        f.refFornecedor = QStringLiteral("F9");  // the supplier's reference, not "Referencia"
        QCOMPARE(notas(f), QStringList{"1"});
        f = filtro();
        f.historicos = QStringLiteral("2");
        QCOMPARE(notas(f), QStringList{"2"});
        f = filtro();
        // Blanks around a code and an empty piece after the last comma are ignored, so this is the
        // same as "10".
        f.clientes = QStringLiteral(" 10 ,");
        QCOMPARE(notas(f), (QStringList{"1", "3"}));
        f = filtro();
        f.marca = QStringLiteral("NADA");
        QCOMPARE(notas(f), QStringList());
    }

    // A list longer than any statement's parameters is one bound value.
    void listaLonga()
    {
        QStringList codigos;
        // The codes are the multiples of 3 up to 120000. 600 is the 200th of them, while 500 falls
        // between 498 and 501, so only the notes of product 600 match.
        for (int i = 1; i <= 40000; ++i)
            codigos << QString::number(i * 3);
        estoque::FiltroMovimento f = filtro();
        f.produtos = codigos.join(QLatin1Char(','));  // 600 is there, 500 is not
        QCOMPARE(notas(f), (QStringList{"2", "3"}));
    }

    void naoNumero()
    {
        estoque::FiltroMovimento f = filtro();
        f.produtos = QStringLiteral("500,abc");
        try {
            // The list is checked while the SQL is built, so a bad code raises the error before
            // any row is read. The message quotes only the offending piece, not the whole list.
            estoque::sqlMovimento(*Sessao::global().conexao(), f);
            QFAIL("a list with a word was taken");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("'abc' não é um valor inteiro válido"));
        }
    }

    void ordemETotais()
    {
        estoque::FiltroMovimento f = filtro();
        f.ordem = QStringLiteral("NOME");
        // ANA's note 2 comes before ZECA's notes 1 and 3.
        QCOMPARE(notas(f), (QStringList{"2", "1", "3"}));
        // The totals are 10.35, 3.4 and 0.15, so a rising sort on them would give 3, 2, 1. The
        // notes come in entry date order instead; the window and the command do not order by this
        // calculated column either.
        f.ordem = QStringLiteral("Calc_TOTALITEM");
        QCOMPARE(notas(f), (QStringList{"1", "2", "3"}));
        Conexao& c = *Sessao::global().conexao();
        // The totals are taken from the same SQL as the rows, so they cover exactly what the
        // filter lists: 2 + 1.5 + 1 = 4.5.
        const estoque::TotaisMovimento t = estoque::totaisMovimento(c, estoque::sqlMovimento(c, f));
        QCOMPARE(estoque::textoQuantidade(t.quantidade), QStringLiteral("Quantidade : 4,50"));
        QCOMPARE(t.valor, Moeda::deReal(13.9));  // 10.35 + 3.4 + 0.15
        f.marca = QStringLiteral("NADA");
        // A query without rows still gives totals of zero, shown with two decimals, not an empty
        // text.
        const estoque::TotaisMovimento vazio = estoque::totaisMovimento(c, estoque::sqlMovimento(c, f));
        QCOMPARE(estoque::textoQuantidade(vazio.quantidade), QStringLiteral("Quantidade : 0,00"));
        QCOMPARE(estoque::textoValor(vazio.valor), QStringLiteral("Valor : R$ 0,00"));
    }

    void linhaDeComando()
    {
        const auto roda = [this](const QStringList& extra) { return cli(extra); };
        teste::ExecucaoCli e = roda({QStringLiteral("--clientes"), QStringLiteral("20")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        const QStringList l = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One title line, the single row of customer 20, and the two totals.
        QCOMPARE(l.size(), 4);
        QVERIFY(l.at(0).startsWith(QStringLiteral("Filial\tNota\tTipo Nf\tCliente\tNome")));
        // Fields 0 to 6 are compared. Both dates are the same because linha writes one date as
        // entry and issue.
        QCOMPARE(l.at(1).section(QLatin1Char('\t'), 0, 6), QStringLiteral("1\t2\t1\t20\tANA\t05/03/2024\t05/03/2024"));
        QCOMPARE(l.at(2), QStringLiteral("Quantidade : 1,50"));
        QCOMPARE(l.at(3), QStringLiteral("Valor : R$ 3,40"));
        e = roda({QStringLiteral("--ordem"), QStringLiteral("Calc_TOTALITEM")});
        // An order the command does not accept ends with code 2, whereas a filter value refused by
        // the query, as below, ends with code 1 and its message on the error output.
        QCOMPARE(e.codigo, 2);
        e = roda({QStringLiteral("--produtos"), QStringLiteral("abc")});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(QStringLiteral("'abc' não é um valor inteiro válido")));
    }

    // The window: totals before and after a query, a refused filter keeping the result, title
    // ordering with its yellow title, Enter along the row, the grid menu and the help address.
    void janela()
    {
        RoteiroTeste roteiro;
        TfoConsultaMovProduto j;
        j.show();
        QCOMPARE(j.windowTitle(), QStringLiteral("Norvex - Consulta Movimentação de Produto :"));
        // Before any query the quantity is a bare 0; after one it has two decimals, as in "3,00".
        QCOMPARE(j.lbQuantidade->text(), QStringLiteral("Quantidade : 0"));
        QCOMPARE(j.lbValor->text(), QStringLiteral("Valor : R$ 0,00"));
        QVERIFY(!j.btListar->isEnabled());
        QCOMPARE(j.edProduto->toolTip(), QStringLiteral("Clique duas vezes para obter o filtro desejado"));

        j.edCliente->setText(QStringLiteral("10"));
        j.btConsultar->click();
        QCOMPARE(coluna(j, QStringLiteral("Num_Nota")), (QStringList{"1", "3"}));
        QCOMPARE(coluna(j, QStringLiteral("NOME")), (QStringList{"ZECA", "ZECA"}));
        // Customer 10 has notes 1 and 3: quantities 2 + 1 = 3,00 and values 10,35 + 0,15 = 10,50.
        QCOMPARE(coluna(j, QStringLiteral("Calc_TOTALITEM")), (QStringList{"10,35", "0,15"}));
        QCOMPARE(j.lbQuantidade->text(), QStringLiteral("Quantidade : 3,00"));
        QCOMPARE(j.lbValor->text(), QStringLiteral("Valor : R$ 10,50"));
        QVERIFY(j.btListar->isEnabled());

        j.edProduto->setText(QStringLiteral("500,abc"));
        // The answer must be queued before the click, since the message box opens inside it.
        roteiro.responde(Resposta::Ok);
        j.btConsultar->click();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("'abc' não é um valor inteiro válido"));
        // The refused query leaves the earlier rows and totals in place, so the grid and its
        // labels still belong together.
        QCOMPARE(coluna(j, QStringLiteral("Num_Nota")), (QStringList{"1", "3"}));
        QCOMPARE(j.lbValor->text(), QStringLiteral("Valor : R$ 10,50"));

        // A date typed only in part is refused too.
        j.edProduto->clear();
        // This has the form of a date but February has no day 31. The message quotes the text as
        // typed.
        j.edDtInicial->setText(QStringLiteral("31/02/2024"));
        j.edDtFinal->setText(QStringLiteral("01/03/2024"));
        roteiro.responde(Resposta::Ok);
        j.btConsultar->click();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("'31/02/2024' não é uma data válida"));
        QCOMPARE(coluna(j, QStringLiteral("Num_Nota")), (QStringList{"1", "3"}));

        // A refused filter does not change the order either.
        roteiro.responde(Resposta::Ok);
        // The bad date is still in its field, so the query that a title click starts is refused.
        // The order stays at the default entry date, and -1 means no title is highlighted.
        j.titulos->sectionClicked(secao(j, QStringLiteral("NOME")));
        QCOMPARE(j.ordem(), QStringLiteral("DT_ENTRADA"));
        QCOMPARE(j.titulos->secaoDestacada(), -1);

        // Clearing the customer as well as the dates brings all three notes back, which is needed
        // to see the new order.
        j.edDtInicial->clear();
        j.edDtFinal->clear();
        j.edCliente->clear();
        j.titulos->sectionClicked(secao(j, QStringLiteral("NOME")));
        QCOMPARE(j.ordem(), QStringLiteral("NOME"));
        QCOMPARE(coluna(j, QStringLiteral("Num_Nota")), (QStringList{"2", "1", "3"}));
        QCOMPARE(coluna(j, QStringLiteral("Calc_TOTALITEM")), (QStringList{"3,40", "10,35", "0,15"}));
        QCOMPARE(j.titulos->corDaSecao(secao(j, QStringLiteral("NOME"))), QColor(Qt::yellow));
        QVERIFY(j.titulos->corDaSecao(secao(j, QStringLiteral("Num_Nota"))) != QColor(Qt::yellow));
        // A click on a calculated column is ignored: the order and the rows stay as the click on
        // the name left them.
        j.titulos->sectionClicked(secao(j, QStringLiteral("Calc_TOTALITEM")));
        QCOMPARE(j.ordem(), QStringLiteral("NOME"));
        QCOMPARE(coluna(j, QStringLiteral("Num_Nota")), (QStringList{"2", "1", "3"}));

        // Enter moves along the row and wraps from the last column to the first.
        ModeloGrade& m = j.grdMovimento->modelo();
        const int ultima = m.columnCount() - 1;
        // Starts in the last column of the second row, so the first Enter must go back to column 0
        // of that same row rather than down to the next.
        j.grdMovimento->setCurrentIndex(m.index(1, ultima));
        QTest::keyClick(j.grdMovimento, Qt::Key_Return);
        QCOMPARE(j.grdMovimento->currentIndex().column(), 0);
        QCOMPARE(j.grdMovimento->currentIndex().row(), 1);
        QTest::keyClick(j.grdMovimento, Qt::Key_Return);
        QCOMPARE(j.grdMovimento->currentIndex().column(), 1);

        roteiro.responde(Resposta::Ok);
        j.acRestauraColunas->trigger();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("Para concluir esta alteração, a tela deverá ser fechada!!!"));
        // The message only announces that the window has to be closed; it stays open until the
        // user does so.
        QVERIFY(j.isVisible());

        QList<QUrl> abertos;
        // Addresses are collected instead of being handed to the system's browser. The function
        // refers to a local list, so it is taken out again below, before the list goes out of
        // scope.
        defineAbridorEnderecos([&abertos](const QUrl& u) { abertos << u; });
        const QString ini = QDir(Sessao::global().diretorioInstalacao()).filePath(QStringLiteral("norvex.ini"));
        // An empty base address gives a message and opens nothing, which is why only one address
        // is in the list at the end.
        GravaValorIni(ini, QStringLiteral("Ajuda"), QStringLiteral("URL"), QString());
        roteiro.responde(Resposta::Ok);
        j.btAjuda->click();
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("Endereço da ajuda não configurado."));
        // The base has no slash at its end; the window puts one between it and the path of the
        // help page.
        GravaValorIni(ini, QStringLiteral("Ajuda"), QStringLiteral("URL"), QStringLiteral("http://ajuda.exemplo/norvex"));
        j.btAjuda->click();
        defineAbridorEnderecos({});
        QCOMPARE(abertos, (QList<QUrl>{QUrl(QStringLiteral("http://ajuda.exemplo/norvex/Help/Faturamento/Hlp_foConsultaMovProduto.html"))}));

        j.btFechar->click();
        // Closing the window also closes its query.
        QVERIFY(!j.qryMovimento->ativo());
        // The restored grid is not saved over on close.
        QVERIFY(!QFile::exists(QDir(usuario_.path()).filePath(QStringLiteral("ini/grdConsultaMovProduto.ini"))));
    }

    // The registries open it modally with their filter filled in.
    void abertura()
    {
        RoteiroTeste roteiro;
        QString produto, cliente;
        QStringList notas;
        // The handler runs while the dialog is open and copies out what it shows. The comparisons
        // wait until afterwards, because the Qt Test macros leave by a plain return, which does
        // not fit a function that must return an answer.
        roteiro.respondeModal([&](QDialog& d) {
            auto& j = dynamic_cast<TfoConsultaMovProduto&>(d);
            produto = j.edProduto->text();
            cliente = j.edCliente->text();
            j.btConsultar->click();
            notas = coluna(j, QStringLiteral("Num_Nota"));
            return Resposta::Cancelar;
        });
        // The call comes back only once the dialog has ended, so the handler has to be in place
        // beforehand.
        abreConsultaMovProduto(QStringLiteral("600"), QString());
        QCOMPARE(produto, QStringLiteral("600"));
        QCOMPARE(cliente, QString());
        QCOMPARE(notas, (QStringList{"2", "3"}));
    }

    // "Listar" and the command's --saida write the same report, page for page.
    void listarIgualAoComando()
    {
        // As the program's sign-on leaves them, as the command's does.
        contexto().LinhasPorPagina = 66;
        contexto().NomeSistema = QStringLiteral("PCP");
        contexto().NomeFilial = QStringLiteral("MATRIZ");
        MotorImpressao& motor = motorImpressao();
        motor.reinicia();
        QStringList vistos;
        // A preview hands over the path of the finished report; keeping the path replaces the
        // viewer and gives the file to compare.
        motor.abreArquivo = [&vistos](const QString& caminho) { vistos << caminho; };
        // A layout left from an earlier run would change the columns, so the window starts from
        // its default one.
        QFile::remove(arquivoRelatorioPadronizado(estoque::NomeJanelaMovimento));
        {
            RoteiroTeste roteiro;
            TfoConsultaMovProduto j;
            j.show();
            j.btConsultar->click();
            // "Listar" opens the layout dialog, then the print type dialog, then asks a question,
            // so the answers are queued in that order. A cast to a reference throws if another
            // dialog turns up in its place.
            roteiro.respondeModal([](QDialog& d) {
                dynamic_cast<TFoLayoutRelatorio&>(d).BtnConfirmar->click();
                return Resposta::Ok;
            });
            roteiro.respondeModal([](QDialog& d) {
                auto& t = dynamic_cast<TfoTipoImpr&>(d);
                t.ComboBox1->setCurrentIndex(t.ComboBox1->findText(TfoTipoImpr::Visualizar));
                // 66 lines a page, the same as LinhasPorPagina above, so both reports break their
                // pages alike.
                t.MaskEdit1->setText(QStringLiteral("066"));
                t.Button1->click();
                return Resposta::Ok;
            });
            roteiro.responde(Resposta::Sim);
            j.btListar->click();
            // The button must be usable again once the report is done.
            QVERIFY(j.btListar->isEnabled());
        }
        // One report gives one file; a second path would mean it had been produced twice.
        QCOMPARE(vistos.size(), 1);
        QFile janela(vistos.first());
        QVERIFY(janela.open(QIODevice::ReadOnly));
        const QByteArray daJanela = janela.readAll();

        const QString arquivo = QDir(usuario_.path()).filePath(QStringLiteral("movimento.txt"));
        const teste::ExecucaoCli e = cli({QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // With a file as target the standard output stays empty and the totals go to the error
        // output, so they never mix with the report: 10,35 + 3,40 + 0,15 = 13,90.
        QVERIFY(e.saida.isEmpty());
        QCOMPARE(e.erro, QStringLiteral("Quantidade : 4,50\nValor : R$ 13,90\n"));
        QFile comando(arquivo);
        QVERIFY(comando.open(QIODevice::ReadOnly));
        // The clock of each run aside.
        const auto semRelogio = [](QByteArray b) {
            // Removes the date or time that follows a DATA.: or HORA.: label and keeps the word,
            // so "HORA.: 10:20:30" becomes "HORA". Dates in the rows have no such label and are
            // still compared.
            return QString::fromLatin1(b).replace(QRegularExpression(QStringLiteral("(DATA|HORA)\\.:[ 0-9/:]+")), QStringLiteral("\\1"));
        };
        const QString texto = semRelogio(comando.readAll());
        QCOMPARE(texto, semRelogio(daJanela));
        // Three notes fit on one page, and the page is filled up to its full 66 lines.
        QCOMPARE(texto.count(QStringLiteral("\r\n")), 66);
        QVERIFY(texto.contains(QStringLiteral("NOTA")));
        QVERIFY(texto.contains(QStringLiteral("ZECA")));

        // Without a saved report layout the command prints the grid as the user saved it, else
        // as designed.
        QFile::remove(arquivoRelatorioPadronizado(estoque::NomeJanelaMovimento));
        ColunasGrade grade = estoque::colunasPadraoMovimento();
        // Index 4 is the fifth column, after branch, note, type and customer, so moving it to 0
        // makes the saved grid differ from the designed one in its first title.
        grade.move(4, 0);  // "Nome" first
        const QString ini = QDir(usuario_.path()).filePath(QStringLiteral("ini/grdConsultaMovProduto.ini"));
        QDir().mkpath(QFileInfo(ini).path());
        QVERIFY(ArquivoLayoutColunas::grava(ini, grade));
        // A dash as target sends the report to the standard output, and its fifth line holds the
        // titles. value gives an empty text if there are fewer lines, so a short report fails the
        // check instead of reading past the end.
        const auto titulos = [this] {
            const teste::ExecucaoCli e = cli({QStringLiteral("--saida"), QStringLiteral("-")});
            return e.saida.split(QStringLiteral("\r\n")).value(4);
        };
        QVERIFY2(titulos().startsWith(QStringLiteral("NOME ")), qPrintable(titulos()));
        // With the saved grid gone as well, the designed columns are used and the branch is first
        // again. A new process runs for each call, so nothing is remembered from the one before.
        QFile::remove(ini);
        QVERIFY2(titulos().startsWith(QStringLiteral("FILIAL ")), qPrintable(titulos()));
    }
};

int main(int argc, char** argv)
{
    // The windows under test need the application object before any of them is built; qExec then
    // runs the tests and gives the exit code.
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteMovimentoProduto t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_movimento_produto.moc"

// The full registry report as the command writes it: each customer's five lines at their
// columns, the orders and ranges, inactive rows, and eleven customers on a 66-line page.
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Sessao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// A line of the page: texts at their columns (from 1), the rest blank.
struct Linha {
    // Holds only as many characters as the calls to em() have needed; the width of the page is
    // added at the end by pagina().
    QString texto;
    // Pads the line with blanks until the text fits, then overwrites what stands there without
    // inserting, so columns already placed never shift. Where two texts overlap, the later call
    // wins, which makes the order of chained calls part of the expected value. For example, em(8,
    // "NOME") on an empty line pads to 11 characters and replaces positions 7 to 10.
    Linha& em(int coluna, const QString& t)
    {
        if (texto.size() < coluna - 1 + t.size())
            texto = texto.leftJustified(coluna - 1 + int(t.size()), QLatin1Char(' '));
        texto.replace(coluna - 1, t.size(), t);
        return *this;
    }
    // Pads to the 132 columns of the registry report, since the comparisons are exact and include
    // trailing blanks. A longer text is not cut, so an expected line that is too wide fails to
    // match. The city report is 136 wide and pads texto itself instead.
    QString pagina() const { return texto.leftJustified(132, QLatin1Char(' ')); }
};

// Adds a customer of branch 1 with just enough data to be listed and selected. Tests that use it
// compare codes, page sizes and order, not the other printed fields.
void cliente(qint64 codigo, const QString& nome, bool ativo = true)
{
    insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Ativo", "Sistema"}, {1, codigo, nome, ativo, QStringLiteral("0")});
}

}  // namespace

// Each test inserts its own rows, runs the command line program with an output file, reads the
// file back and compares lines by index, where index 0 is the first printed line. The installation
// is created once and shared, while the company folder is set again before each test. The expected
// page counts hold only if CLIFOR contains no customers but those the test itself inserted.
class TesteRelatoriosCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Folder of the current test's company, set by init(); porCidade() needs it to open the same
    // database directly.
    QString dir_;
    // Receives the report files and is deleted, with its contents, along with the test object.
    QTemporaryDir saida_;

    // The report's lines (CR LF each), or empty on failure.
    QStringList relatorio(const QStringList& opcoes, int* codigo = nullptr)
    {
        // The name is the same for every call, so the earlier file is removed first; otherwise a
        // run that wrote nothing could pass on the output of the previous one.
        const QString arquivo = saida_.filePath(QStringLiteral("relatorio.txt"));
        QFile::remove(arquivo);
        const teste::ExecucaoCli e =
            teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), QFileInfo(inst_->raiz()).path(), 1,
                                       QStringList{QStringLiteral("relatorio-clientes")} + opcoes
                                           + QStringList{QStringLiteral("--saida"), arquivo});
        // Stored before the early return, because a caller that expects a failure gets an empty
        // list and has only this code to check.
        if (codigo)
            *codigo = e.codigo;
        if (e.codigo != 0)
            return {};
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Latin-1 maps each byte to one character, so string positions are the same as byte
        // columns in the file.
        const QString texto = QString::fromLatin1(f.readAll());
        // The CR LF that ends the last line leaves an empty element after the split. Dropping it
        // makes the size equal to the number of printed lines, so one page gives exactly 66. Blank
        // report lines hold a single space, so they are not mistaken for that element.
        QStringList linhas = texto.split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    // The codes of the customers' first lines, in print order.
    static QStringList codigos(const QStringList& linhas)
    {
        // Only a customer's first line has six digits and a blank from column 1. The seller code
        // in the fifth line is also six digits but starts at column 13, so it is not counted.
        static const QRegularExpression primeira(QStringLiteral("^\\d{6} "));
        QStringList r;
        for (const QString& l : linhas)
            if (primeira.match(l).hasMatch())
                r << l.left(6);
        return r;
    }

private slots:
    // Qt Test calls this once before all the tests, and init() before each of them.
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        // The folder must exist before the company entry that points to it is registered; the
        // command is then run for company 1.
        dir_ = inst_->empresaComFilialUm();
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
    }

    // Every field of a customer at its column; code order stops after "Codigo final".
    void linhasDoCliente()
    {
        // Address, city, postal code and state differ between the main, billing and delivery
        // groups, so a field taken from the wrong group shows up as a mismatch.
        insereLinha("CLIFOR",
                    {"Filial", "Cod_Clifor", "NOME", "ENDERECO", "NUMERO", "CIDADE", "COD_CEPEND", "ESTADO", "DATA_CAD",
                     "FANTASIA", "END_COB", "NUM_COB", "CID_COB", "COD_CEPCOB", "EST_COB", "CGC", "INSC_EST", "END_ENT",
                     "CID_ENT", "COD_CEPENT", "EST_ENT", "FAX", "DDDFone1", "TELEFONE1", "DDDFone2", "TELEFONE2",
                     "DATA_ULTC", "VALOR_ULTC", "MAIOR_COM", "Cod_Vend1", "NOM_CONTAT", "OBSERVACAO", "Ativo"},
                    {1, 42, QStringLiteral("TINTAS DO VALE"), QStringLiteral("RUA A  "), 15, QStringLiteral("CANOAS"),
                     QStringLiteral("92000000"), QStringLiteral("RS"), QDate(2021, 7, 7), QStringLiteral("VALE"),
                     QStringLiteral("RUA COBRANCA"), QStringLiteral("7"), QStringLiteral("ESTEIO"), QStringLiteral("93000000"),
                     QStringLiteral("SC"), QStringLiteral("12345678000199"), QStringLiteral("0960000000"),
                     QStringLiteral("RUA ENTREGA"), QStringLiteral("SAPUCAIA"), QStringLiteral("94000000"), QStringLiteral("PR"),
                     QStringLiteral("5133330000"), QStringLiteral("51"), QStringLiteral("99998888"), QStringLiteral("11"),
                     QStringLiteral("77776666"), QDate(2026, 11, 30), 1234.5, 98765.432, 3, QStringLiteral("JULIANA"),
                     QStringLiteral("PAGA EM DIA"), true});
        // 500 and 501 lie on either side of the upper limit: the limit itself is included and the
        // next code is not.
        cliente(500, QStringLiteral("NO LIMITE"));
        cliente(501, QStringLiteral("ALEM DO LIMITE"));
        const QStringList l = relatorio({QStringLiteral("--ordem"), QStringLiteral("codigo"), QStringLiteral("--codigo-final"),
                                         QStringLiteral("500")});
        // Two customers still give a full page of 66 lines, as the rest is filled with blank ones.
        QCOMPARE(l.size(), 66);
        QCOMPARE(codigos(l), (QStringList{"000042", "000500"}));
        QVERIFY(l.at(2).startsWith(QStringLiteral("RELATORIO DE CLIENTES")));
        // The titles do not all stand directly over the first line's values: CIDADE, UF and
        // DAT.CAD. start at 90, 121 and 124, the values at 89, 120 and 123. The date has ten
        // characters, so from 123 it ends exactly at column 132.
        QCOMPARE(l.at(4), Linha()
                              .em(1, QStringLiteral("CODIGO"))
                              .em(8, QStringLiteral("NOME"))
                              .em(49, QStringLiteral("ENDERECO"))
                              .em(90, QStringLiteral("CIDADE"))
                              .em(111, QStringLiteral("CEP"))
                              .em(121, QStringLiteral("UF"))
                              .em(124, QStringLiteral("DAT.CAD."))
                              .pagina());
        // The rule closes the ten heading lines, indexes 0 to 9, so customers start at index 10
        // and take five lines each.
        QCOMPARE(l.at(9), QString(132, QLatin1Char('-')));
        // The address is stored as "RUA A  " with number 15 and is expected as "RUA A15": trailing
        // blanks are dropped and the number follows with no separator.
        QCOMPARE(l.at(10), Linha()
                               .em(1, QStringLiteral("000042"))
                               .em(8, QStringLiteral("TINTAS DO VALE"))
                               .em(49, QStringLiteral("RUA A15"))
                               .em(89, QStringLiteral("CANOAS"))
                               .em(111, QStringLiteral("92000000"))
                               .em(120, QStringLiteral("RS"))
                               .em(123, QStringLiteral("07/07/2021"))
                               .pagina());
        // In the second and third lines the city and state stand at 90 and 122, not at 89 and 120
        // as in the first.
        QCOMPARE(l.at(11), Linha()
                               .em(8, QStringLiteral("VALE"))
                               .em(49, QStringLiteral("RUA COBRANCA7"))
                               .em(90, QStringLiteral("ESTEIO"))
                               .em(111, QStringLiteral("93000000"))
                               .em(122, QStringLiteral("SC"))
                               .pagina());
        QCOMPARE(l.at(12), Linha()
                               .em(8, QStringLiteral("12345678000199"))
                               .em(27, QStringLiteral("0960000000"))
                               .em(49, QStringLiteral("RUA ENTREGA"))
                               .em(90, QStringLiteral("SAPUCAIA"))
                               .em(111, QStringLiteral("94000000"))
                               .em(122, QStringLiteral("PR"))
                               .pagina());
        // The date fills columns 73 to 82 and the 14-character amount starts at 82, so its leading
        // blank covers the last digit of the year and the line reads "30/11/202". The date must
        // therefore be placed before the amount. Area code and number are joined, 51 and 99998888
        // giving 5199998888, and 98765.432 is printed with two decimals as 98.765,43.
        QCOMPARE(l.at(13), Linha()
                               .em(28, QStringLiteral("5133330000"))
                               .em(43, QStringLiteral("5199998888"))
                               .em(58, QStringLiteral("1177776666"))
                               .em(73, QStringLiteral("30/11/2026"))
                               .em(82, QStringLiteral("      1.234,50"))
                               .em(103, QStringLiteral("     98.765,43"))
                               .pagina());
        QCOMPARE(l.at(14), Linha()
                               .em(13, QStringLiteral("000003"))
                               .em(43, QStringLiteral("JULIANA"))
                               .em(64, QStringLiteral("PAGA EM DIA"))
                               .pagina());
        // Two customers of five lines after ten heading lines use indexes 10 to 19, so 20 is the
        // first free line.
        QCOMPARE(l.at(20), QStringLiteral(" "));  // after the last customer, blank lines
    }

    // Eleven customers fill a 66-line page; inactive rows only when asked; the name order ignores
    // case within the range.
    void paginasEOrdens()
    {
        // Thirteen customers are two more than a page holds, and number 5 is the inactive one.
        for (int i = 1; i <= 13; ++i)
            cliente(i, QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')), i != 5);
        // Without further options the inactive customer is printed too. Ten heading lines plus 11
        // times 5 make 65 of the 66 lines, so a twelfth customer does not fit and codes 12 and 13
        // move to the second page.
        QStringList l = relatorio({QStringLiteral("--ordem"), QStringLiteral("codigo")});
        QCOMPARE(l.size(), 132);
        QCOMPARE(codigos(l.mid(0, 66)).size(), 11);
        QCOMPARE(codigos(l.mid(66)), (QStringList{"000012", "000013"}));
        // Index 68 is the third line of page 2, as 66 + 2.
        QVERIFY(l.at(68).contains(QStringLiteral("PAG..:0000000002")));
        // Leaving out number 5 gives 12 customers, still one too many for a single page, so the
        // size stays at 132.
        l = relatorio({QStringLiteral("--ordem"), QStringLiteral("codigo"), QStringLiteral("--sem-inativos")});
        QCOMPARE(l.size(), 132);
        QVERIFY(!codigos(l).contains(QStringLiteral("000005")));
        QCOMPARE(codigos(l).size(), 12);
        // A page longer than 99 lines still starts with its header.
        l = relatorio({QStringLiteral("--ordem"), QStringLiteral("codigo"), QStringLiteral("--linhas"), QStringLiteral("120")});
        // All 13 customers need 10 + 65 = 75 lines and fit on one page, which is filled up to the
        // requested 120.
        QCOMPARE(l.size(), 120);
        QCOMPARE(codigos(l).size(), 13);

        cliente(20, QStringLiteral("alfa"));
        cliente(21, QStringLiteral("Beta"));
        cliente(22, QStringLiteral("bravo"));
        cliente(23, QStringLiteral("CARLOS"));
        cliente(24, QStringLiteral("DELTA"));
        // With case ignored, "alfa" sorts before "b" and "DELTA" after "cb". "CARLOS" is inside
        // the range because "ca" comes before "cb", while the "CLIENTE nn" rows fall outside
        // because "cl" comes after it. All five new codes are below 30, so the code limit removes
        // none of them.
        l = relatorio({QStringLiteral("--nome-inicial"), QStringLiteral("b"), QStringLiteral("--nome-final"), QStringLiteral("cb"),
                       QStringLiteral("--codigo-final"), QStringLiteral("30")});
        QCOMPARE(codigos(l), (QStringList{"000021", "000022", "000023"}));
        // Starts at 0 so that the check for 2 cannot pass unless the run really reported that exit
        // code.
        int codigo = 0;
        relatorio({QStringLiteral("--ordem"), QStringLiteral("nome")}, &codigo);
        QCOMPARE(codigo, 2);
    }
    // By city: a city line before each city's customers, a state line before each state when
    // separating by state, only the selected cities, the concept's text in installation 132.
    void porCidade()
    {
        // A concept of 0 stands for none and is passed as an empty QVariant; only customer 1 gets
        // one, code 7, which matches the CONCEITO row added below.
        const auto porCidade = [](qint64 codigo, const QString& nome, const QString& cidade, const QString& uf, int conceito = 0) {
            insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "CIDADE", "ESTADO", "ENDERECO", "NUMERO", "BAIRRO", "Ativo",
                                   "Cod_Conc"},
                        {1, codigo, nome, cidade, uf, QStringLiteral("RUA X"), 10, QStringLiteral("CENTRO"), true,
                         conceito ? QVariant(conceito) : QVariant()});
        };
        porCidade(1, QStringLiteral("ANA"), QStringLiteral("CANOAS"), QStringLiteral("RS"), 7);
        porCidade(2, QStringLiteral("BIA"), QStringLiteral("CANOAS"), QStringLiteral("RS"));
        porCidade(3, QStringLiteral("CAIO"), QStringLiteral("BLUMENAU"), QStringLiteral("SC"));
        porCidade(4, QStringLiteral("DANI"), QStringLiteral("ESTEIO"), QStringLiteral("RS"));
        insereLinha("CONCEITO", {"Cod_Conc", "DESC_CONC", "MSG_TELA"}, {7, QStringLiteral("OTIMO"),
                                                                        QStringLiteral("CLIENTE PREFERENCIAL DA CASA")});
        // Unlike relatorio(), this keeps the empty element after the last CR LF, so the checks do
        // not rely on the list's size. A failed run returns the error text as a single element;
        // value() then gives empty strings for the later indexes instead of asserting.
        const auto cidade = [this](const QStringList& opcoes) {
            const QString arquivo = saida_.filePath(QStringLiteral("cidade.txt"));
            const teste::ExecucaoCli e =
                teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), QFileInfo(inst_->raiz()).path(), 1,
                                           QStringList{QStringLiteral("relatorio-clientes-cidade")} + opcoes
                                               + QStringList{QStringLiteral("--saida"), arquivo});
            QFile f(arquivo);
            if (e.codigo != 0 || !f.open(QIODevice::ReadOnly))
                return QStringList{e.erro};
            QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
            return linhas;
        };
        // Reduces the report to its content: skips the seven heading lines, drops blank lines and
        // collapses runs of spaces. Only the first page's heading is skipped, so it suits listings
        // that fit on one page.
        const auto semEspacos = [](QStringList l) {
            QStringList r;
            for (const QString& linha : l.mid(7))
                if (!linha.trimmed().isEmpty())
                    r << linha.simplified();
            return r;
        };
        // In city order: BLUMENAU, CANOAS, ESTEIO; a blank line between cities.
        QStringList l = cidade({});
        QCOMPARE(l.value(4).mid(4, 6), QStringLiteral("CODIGO"));
        // City lines are indented to column 3, and customers under them to column 5. This report
        // is 136 columns wide, so pagina() is not used here.
        QCOMPARE(l.value(7), Linha().em(3, QStringLiteral("CIDADE: BLUMENAU / SC")).texto.leftJustified(136, QLatin1Char(' ')));
        // Here the number follows the address after a comma and a blank, "RUA X, 10", unlike in
        // the registry report. The district goes on the customer's second line, index 9.
        QCOMPARE(l.value(8), Linha()
                                 .em(5, QStringLiteral("000003"))
                                 .em(12, QStringLiteral("CAIO"))
                                 .em(91, QStringLiteral("RUA X, 10"))
                                 .texto.leftJustified(136, QLatin1Char(' ')));
        QCOMPARE(l.value(10), QStringLiteral(" "));
        QCOMPARE(semEspacos(l), (QStringList{"CIDADE: BLUMENAU / SC", "000003 CAIO RUA X, 10", "CENTRO",
                                             "CIDADE: CANOAS / RS", "000001 ANA RUA X, 10", "CENTRO", "000002 BIA RUA X, 10",
                                             "CENTRO", "CIDADE: ESTEIO / RS", "000004 DANI RUA X, 10", "CENTRO"}));
        // Separated by state: RS first.
        l = cidade({QStringLiteral("--separar-estado")});
        // BLUMENAU, first in plain city order, now comes after the RS cities because the state is
        // compared before the city.
        QCOMPARE(semEspacos(l).mid(0, 2), (QStringList{"ESTADO: RS", "CIDADE: CANOAS / RS"}));
        QVERIFY(semEspacos(l).contains(QStringLiteral("ESTADO: SC")));
        QCOMPARE(l.value(7).left(10), QStringLiteral("ESTADO: RS"));
        // Only the selected cities, one state.
        l = cidade({QStringLiteral("--cidades"), QStringLiteral("ESTEIO;BLUMENAU"), QStringLiteral("--estado"), QStringLiteral("RS")});
        // The two filters are combined: BLUMENAU is in the city list but belongs to SC, so only
        // ESTEIO remains.
        QCOMPARE(semEspacos(l), (QStringList{"CIDADE: ESTEIO / RS", "000004 DANI RUA X, 10", "CENTRO"}));
        // Installation 132 shows the concept's screen text, cut to 15 characters.
        Conexao& c = *Sessao::global().conexao(inst_->caminho(dir_));
        c.executa(QStringLiteral("UPDATE %1 SET %2 = 132").arg(c.tabelaSql(QStringLiteral("FILIAL")), c.ident(QStringLiteral("FATMODNF"))));
        Sessao::global().fechaTudo();
        l = cidade({QStringLiteral("--cidades"), QStringLiteral("CANOAS")});
        QCOMPARE(l.value(5).mid(108, 4), QStringLiteral("CONC"));
        // With CANOAS alone, index 7 is the city line, 8 the first line of customer 1 and 9 its
        // second, where the concept text stands from column 109. The text comes from MSG_TELA, not
        // DESC_CONC; "CLIENTE PREFERE" is its first 15 characters, and the 16th position must be
        // blank.
        QCOMPARE(l.value(9).mid(108, 16), QStringLiteral("CLIENTE PREFERE "));
    }

    // A header caused by an advance puts the next text on the line after the titles: the 28th
    // customer of one city starts the second page on line 8.
    void cidadeQuebraPagina()
    {
        // Thirty customers in a single city, so the page break falls between customers and not at
        // a change of city.
        for (int i = 1; i <= 30; ++i)
            insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "CIDADE", "ESTADO", "Ativo"},
                        {1, i, QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("CANOAS"),
                         QStringLiteral("RS"), true});
        const QString arquivo = saida_.filePath(QStringLiteral("quebra.txt"));
        const teste::ExecucaoCli e =
            teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), QFileInfo(inst_->raiz()).path(), 1,
                                       {QStringLiteral("relatorio-clientes-cidade"), QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // Two pages of 66 lines are the minimum; the empty element after the final CR LF also
        // counts here, hence no exact size.
        QVERIFY(l.size() >= 132);
        // Page 1: the city on line 8, customers from line 9 in pairs of lines up to line 62.
        QCOMPARE(l.at(7).trimmed(), QStringLiteral("CIDADE: CANOAS / RS"));
        // Customer i starts at index 8 + 2 * (i - 1), so number 27 is at 60 and its second line at
        // 61. Index 62 stays blank, as number 28 goes to the next page.
        QCOMPARE(l.at(60).mid(4, 6), QStringLiteral("000027"));
        QCOMPARE(l.at(62), QStringLiteral(" "));
        // Page 2: titles, then the next customer on line 8.
        QVERIFY(l.at(68).contains(QStringLiteral("PAG..:0000000002")));
        // Index 7 of the page held the city line on page 1; here it already holds a customer, so
        // the city line is not repeated after the break.
        QCOMPARE(l.at(66 + 7).mid(4, 6), QStringLiteral("000028"));
    }
};

// Provides main() with a QCoreApplication, so the tests need no display. The .moc include after it
// is required because the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_GUILESS_MAIN(TesteRelatoriosCliente)
#include "tst_relatorios_cliente.moc"

// The multi-selection look-up over real tables, on both dialects: searches, ordering, the
// selection actions and the target box, through the dialog service and by driving the window.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "toolkit/CabecalhoDestacado.h"
#include "toolkit/GradeDados.h"
#include "toolkit/PesquisaSelecao.h"
#include "toolkit/SelecaoMultipla.h"
#include "toolkit/TFoSelecaoMultipla.h"
#include "toolkit/RoteiroTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Exercises PesquisaSelecao by itself and TFoSelecaoMultipla both as a window built by the test
// and as the dialog that AbreSelecaoMultipla opens. A search fills the grid DbgLista, chosen rows
// go to DBGrid2, and confirming writes their codes, joined by commas, into the target line edit.
// For each test init fills a new database and points the installation's alias at it; cleanup
// closes the session before that database goes. Dialog tests queue a function with respondeModal
// before opening, and it drives the window while the call is blocked.
const QString kMaximo = QStringLiteral("O numero máximo de registros possiveis de selecionar já foi ultrapassado!");
// What the product filters pass; the look-up uses its own fuller select for this table.
const QString kSelectProdutos = QStringLiteral("SELECT Cod_Reduz as Codigo, Nome1 as Descricao FROM \"ESTPROMA.DB\" Estproma");
// Starts with a space, like the order below, so that it can follow a select directly. It also
// keeps the branch 2 product with the repeated code 20 out of the results.
const QString kCondicao = QStringLiteral(" Where filial=1");
const QString kOrdem = QStringLiteral(" Order by Cod_Reduz");

// Saves one row from name and value pairs. Fields left out of the list are not assigned, as with
// Marca of product 40.
void insere(Tabela& t, const QList<QPair<const char*, QVariant>>& valores)
{
    t.insere();
    for (const auto& [campo, valor] : valores)
        t.campo(QString::fromUtf8(campo)) = valor;
    t.grava();
}

// Standard arguments of the product look-up. campoCodigo and campoDescricao carry the real column
// names behind the aliases Codigo and Descricao. The default maximum is far above the six rows, so
// the limit matters just where a test passes a small one, such as 2 in inserirTodos.
PesquisaSelecao::Argumentos produtos(int maximo = 999999)
{
    PesquisaSelecao::Argumentos a;
    a.select = kSelectProdutos;
    a.condicao = kCondicao;
    a.ordem = kOrdem;
    a.campoCodigo = QStringLiteral("Cod_Reduz");
    a.campoDescricao = QStringLiteral("Nome1");
    a.maximo = maximo;
    return a;
}

// Walks the query from first to last row and leaves its cursor at the end. Codes are compared as
// text, so integer and text keys share the same expected lists.
QStringList codigosDaLista(Consulta& lista)
{
    QStringList r;
    for (lista.primeiro(); !lista.fim(); lista.proximo())
        r << lista.campo(QStringLiteral("Codigo")).valor().toString();
    return r;
}

// Reads the codes in the order shown, through the grid's model and by field name, so a change in
// column order would not disturb it.
QStringList codigosDaGrade(TFoSelecaoMultipla& j)
{
    QStringList r;
    for (int i = 0; i < j.DbgLista->modelo().rowCount(); ++i)
        r << j.DbgLista->modelo().valor(i, QStringLiteral("Codigo")).toString();
    return r;
}

// Column 0 of the selection holds the code and column 1 the description. An empty selection gives
// an empty list.
QStringList codigosSelecionados(TFoSelecaoMultipla& j)
{
    QStringList r;
    for (int i = 0; i < j.DBGrid2->rowCount(); ++i)
        r << j.DBGrid2->item(i, 0)->text();
    return r;
}

void vaiParaLinha(TFoSelecaoMultipla& j, int linha)
{
    j.DbgLista->setCurrentIndex(j.DbgLista->modelo().index(linha, 1));
}

// Clicks the middle of the title, away from the edges where a header takes the press as a resize.
// The event goes to the viewport, the widget that receives a header's mouse input, and the section
// position is given in its coordinates.
void clicaTitulo(TFoSelecaoMultipla& j, int secao)
{
    QHeaderView* h = j.DbgLista->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(secao) + h->sectionSize(secao) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace

class TesteSelecaoMultipla : public QObject {
    Q_OBJECT

    QTemporaryDir usuario_, instalacao_;
    // Made anew for each test, while the two temporary directories above last for the whole class.
    // What a test leaves in those directories is therefore seen by the next one unless it is
    // removed.
    std::unique_ptr<BancoTeste> banco_;

    // The alias of a fresh installation points at the test database.
    void apontaAlias()
    {
        QSettings ini(QDir(instalacao_.path()).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
        // The installation directory is shared by the tests, so the settings of the previous one
        // are dropped before the new database is described.
        ini.clear();
        ini.beginGroup(QStringLiteral("Norvex"));
        if (teste::dialetoPostgres()) {
            const ConfigBanco& pg = banco_->config();
            // PATH is the RAIZ value followed by the schema name: with RAIZ at /dados, a schema
            // called teste would give /dados/teste.
            ini.setValue(QStringLiteral("PATH"), QStringLiteral("/dados/") + pg.esquema);
            ini.setValue(QStringLiteral("RAIZ"), QStringLiteral("/dados"));
            ini.setValue(QStringLiteral("DRIVER"), QStringLiteral("POSTGRES"));
            ini.setValue(QStringLiteral("HOST"), pg.host);
            ini.setValue(QStringLiteral("PORT"), pg.porta);
            ini.setValue(QStringLiteral("DATABASE"), pg.banco);
            ini.setValue(QStringLiteral("USER"), pg.usuario);
        } else {
            ini.setValue(QStringLiteral("PATH"), banco_->diretorio());
        }
        ini.endGroup();
        // Writes the file now. The session is pointed at this directory on the next line, while
        // ini is still alive and could otherwise be holding unsaved values.
        ini.sync();
        Sessao::global().defineDiretorioInstalacao(instalacao_.path());
    }

    // Where the window keeps its size and position, below the user directory set in initTestCase.
    // init deletes it and tamanhoEPosicaoGuardados expects it to come back.
    QString arquivoPosicao() const { return QDir(usuario_.path()).filePath(QStringLiteral("ini/TFoSelecaoMultipla.ini")); }

private slots:
    void initTestCase()
    {
        QVERIFY(usuario_.isValid() && instalacao_.isValid());
        // Set once before the first window opens, so that the saved positions go to the temporary
        // directory and not to the files of whoever runs the tests.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
    }

    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        auto con = banco_->conexao();
        con->ajustaTabela(*tabelaDeclarada(QStringLiteral("ESTPROMA")));
        con->ajustaTabela(*tabelaDeclarada(QStringLiteral("ESTPROMANCM")));
        Tabela p(QStringLiteral("ESTPROMA"));
        p.defineConexao(con);
        p.abre();
        // The names are matched to the search cases: 40 has an apostrophe, 50 a percent sign, and
        // 60 the same digits 100 without the sign, plus accented capitals. Changing one of them
        // changes the expected lists below.
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 10}, {"Nome1", "TINTA BASE"}, {"Marca", "NORVEX"}, {"Unid_Pad", "GL"}});
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 20}, {"Nome1", "PIGMENTO AZUL"}, {"Marca", "CORANTES SA"}});
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 30}, {"Nome1", "SOLVENTE"}, {"Marca", "NORVEX"}});
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 40}, {"Nome1", "VERNIZ D'AGUA"}});
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 50}, {"Nome1", "MASSA 100% ACRILICA"}});
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 60}, {"Nome1", "ESMALTE 100 FOSCO FUNDAÇÃO"}});
        // Same code as PIGMENTO AZUL and also containing AZUL, but in branch 2. If the condition
        // were lost, searches for AZUL or for code 20 would list 20 twice.
        insere(p, {{"Filial", 2}, {"Cod_Reduz", 20}, {"Nome1", "AZUL DA LOJA 2"}});
        Tabela ncm(QStringLiteral("ESTPROMANCM"));
        ncm.defineConexao(con);
        ncm.abre();
        // Both codes start with 3208, but just the second contains 9010, which lets
        // pesquisaCodigoTexto tell a prefix search from a search anywhere in the code.
        insere(ncm, {{"NCM", "32081010"}, {"Descricao", "TINTAS A BASE DE POLIESTERES"}});
        insere(ncm, {{"NCM", "32089010"}, {"Descricao", "VERNIZES"}});
        apontaAlias();
        // Without a saved position the next window opens at its default size and centred, whatever
        // the previous test did.
        QFile::remove(arquivoPosicao());
    }

    void cleanup()
    {
        // Closes what the session opened through the alias before the database under it is
        // released.
        Sessao::global().fechaTudo();
        banco_.reset();
    }

    // substituido tells whether the look-up replaces the caller's select with one of its own.
    // extras, titulos and larguras describe the same columns in step, so the three lists of a row
    // must have equal length.
    void selectsSubstitutos_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<bool>("substituido");
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<int>>("larguras");
        QTest::newRow("produtos") << kSelectProdutos << true
                                  << QStringList{"Unid_Pad", "Marca", "Referencia", "RefFornec"}
                                  << QStringList{"", "", "", ""} << QList<int>{30, 100, 100, 100};
        QTest::newRow("NCM") << QStringLiteral("SELECT NCM as Codigo, Descricao FROM \"EstpromaNCM.DB\" E") << false
                             << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("clientes") << QStringLiteral("SELECT Cod_Clifor as Codigo, Nome as Descricao FROM \"Clifor.DB\" C")
                                  << true
                                  << QStringList{"FANTASIA", "CIDADE", "BAIRRO", "ENDERECO", "COMPLEMENTO", "CGC",
                                                 "TELEFONE1", "E_Mail", "Observacao", "Observa2"}
                                  << QStringList(10, QString())
                                  << QList<int>{100, 125, 125, 175, 120, 100, 100, 100, 100, 100};
        // The select is kept as given, yet its three extra columns get titles and widths;
        // CAR_DESC1 therefore appears twice, once as Descricao and once under its own name.
        QTest::newRow("carimbos")
            << QStringLiteral("SELECT Car_Codigo as Codigo, CAR_DESC1 as Descricao, CAR_DESC1, CAR_DESC2, CAR_DESC3 "
                              "FROM \"Carimbo.DB\" C")
            << false << QStringList{"CAR_DESC1", "CAR_DESC2", "CAR_DESC3"}
            << QStringList{"Linha 1", "Linha 2", "Linha 3"} << QList<int>{100, 125, 125};
        QTest::newRow("históricos") << QStringLiteral("SELECT Est_Hist as Codigo, DESCR_HIST as Descricao FROM \"HISTEST.DB\" H")
                                    << false << QStringList{} << QStringList{} << QList<int>{};
    }
    // The select and the columns are settled on construction and no search is run. That is why the
    // customer and stamp tables, which init does not create, can be used here.
    void selectsSubstitutos()
    {
        QFETCH(QString, select);
        QFETCH(bool, substituido);
        QFETCH(QStringList, extras);
        QFETCH(QStringList, titulos);
        QFETCH(QList<int>, larguras);
        PesquisaSelecao::Argumentos a;
        a.select = select;
        PesquisaSelecao p(a);
        QCOMPARE(p.select() != select, substituido);
        // Codigo and Descricao come first for each select, so the extra columns begin at index 2
        // in the loop below.
        QCOMPARE(p.camposPesquisa(), QStringList({"Codigo", "Descricao"}) + extras);
        const ColunasGrade& c = p.colunas();
        QCOMPARE(c.size(), 2 + extras.size());
        QCOMPARE(c[0].campo, QStringLiteral("Codigo"));
        QCOMPARE(c[1].campo, QStringLiteral("Descricao"));
        for (int i = 0; i < extras.size(); ++i) {
            QCOMPARE(c[2 + i].campo, extras[i]);
            QCOMPARE(c[2 + i].titulo, titulos[i]);
            QCOMPARE(c[2 + i].largura, larguras[i]);
        }
        // The widths of the two fixed columns are not part of the data table, so they are checked
        // apart for the selects that have special ones. The match is case-sensitive and picks one
        // row of the five.
        if (select.contains(QLatin1String("NCM"))) {
            QCOMPARE(c[0].largura, 100);
            QCOMPARE(c[1].largura, 390);
        }
        if (select.contains(QLatin1String("Carimbo")))
            QCOMPARE(c[1].largura, 100);
    }

    // Columns are the field, the typed value, whether the match starts at the beginning, and the
    // codes expected in order of Cod_Reduz. The branch 2 product is in none of the lists.
    void pesquisa_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("iniciando");
        QTest::addColumn<QStringList>("codigos");
        const QStringList todos{"10", "20", "30", "40", "50", "60"};
        QTest::newRow("sem valor lista tudo da filial") << "Descricao" << "" << false << todos;
        QTest::newRow("contendo") << "Descricao" << "AZUL" << false << QStringList{"20"};
        QTest::newRow("minúsculas buscam em maiúsculas") << "Descricao" << "azul" << false << QStringList{"20"};
        // The accented letters must be raised as well: fundação has to become FUNDAÇÃO, with Ç and
        // Ã, to match the stored name.
        QTest::newRow("acentos em minúsculas") << "Descricao" << "fundação" << false << QStringList{"60"};
        QTest::newRow("contendo no meio") << "Descricao" << "BASE" << false << QStringList{"10"};
        QTest::newRow("iniciando não acha o meio") << "Descricao" << "BASE" << true << QStringList{};
        QTest::newRow("iniciando") << "Descricao" << "S" << true << QStringList{"30"};
        QTest::newRow("aspas no valor") << "Descricao" << "D'AGUA" << false << QStringList{"40"};
        QTest::newRow("aspa sozinha") << "Descricao" << "'" << false << QStringList{"40"};
        // Taken as a wildcard, the percent sign would let 0% match product 60 as well, because of
        // its 100. As plain text it matches just the 100% of product 50.
        QTest::newRow("porcento é texto") << "Descricao" << "0%" << false << QStringList{"50"};
        // As a wildcard the underscore stands for one character and would match the six names; as
        // text it is found in none.
        QTest::newRow("sublinhado é texto") << "Descricao" << "_" << false << QStringList{};
        QTest::newRow("código inteiro é igualdade") << "Codigo" << "20" << false << QStringList{"20"};
        // An integer key is compared by equality, so 2 does not find 20, unlike the text key in
        // pesquisaCodigoTexto.
        QTest::newRow("código não é padrão") << "Codigo" << "2" << false << QStringList{};
        // Text that is no number gives an empty list for an integer key. It neither raises an
        // error nor drops the filter, which would list the whole branch.
        QTest::newRow("código que não é número") << "Codigo" << "X' OR 1=1" << false << QStringList{};
        QTest::newRow("coluna extra") << "Marca" << "NOR" << true << QStringList{"10", "30"};
        // Nivel2 is not among the search fields of this look-up. The criterion is then ignored, so
        // the result is the whole branch and not an empty list.
        QTest::newRow("coluna desconhecida") << "Nivel2" << "X" << false << todos;
    }
    // Runs the search without a window. The last check leaves out the value made of a single
    // quote, since one quote alone could come from the query's own literals and would prove
    // nothing about the typed value.
    void pesquisa()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, iniciando);
        QFETCH(QStringList, codigos);
        PesquisaSelecao p(produtos());
        p.pesquisa(campo, valor, iniciando ? PesquisaSelecao::Logico::Iniciando : PesquisaSelecao::Logico::Contendo);
        QCOMPARE(codigosDaLista(p.lista()), codigos);
        // A typed quote never reaches the text of the query.
        if (valor.contains(QLatin1Char('\'')) && valor.size() > 1)
            QVERIFY(!p.lista().sql().contains(valor));
    }

    // A text key is matched as a pattern, unlike the integer key of the products: 3208 at the
    // start finds both codes, and 9010 anywhere finds one.
    void pesquisaCodigoTexto()
    {
        PesquisaSelecao::Argumentos a;
        a.select = QStringLiteral("SELECT NCM as Codigo, Descricao FROM \"EstpromaNCM.DB\" EstpromaNCM");
        a.ordem = QStringLiteral(" Order by NCM");
        a.campoCodigo = QStringLiteral("NCM");
        a.campoDescricao = QStringLiteral("Descricao");
        PesquisaSelecao p(a);
        p.pesquisa(QStringLiteral("Codigo"), QStringLiteral("3208"), PesquisaSelecao::Logico::Iniciando);
        QCOMPARE(codigosDaLista(p.lista()), QStringList({"32081010", "32089010"}));
        p.pesquisa(QStringLiteral("Codigo"), QStringLiteral("9010"), PesquisaSelecao::Logico::Contendo);
        QCOMPARE(codigosDaLista(p.lista()), QStringList({"32089010"}));
    }

    // Each caller's look-up over its own declared table: the select actually used (a fuller one for
    // products and customers) runs, every search column offered finds the row by its own value, and
    // an integer key is compared by equality (70 does not answer 7) while a text key is a pattern.
    void chamadores_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QVariantMap>("procurada");
        QTest::addColumn<QVariantMap>("outra");
        QTest::addColumn<bool>("outraFilial");  // the sought row again in branch 2, outside the condition
        // The key needs its own expected list because a text key answers with its longer
        // neighbours too: 39 also finds 3901. The other fields must find the sought row alone.
        QTest::addColumn<QStringList>("pelaChave");
        // The description has 43 characters, so it is the one here that shows the cut at 40: 18L
        // is lost and the blank before it is kept.
        QTest::newRow("produtos")
            << "ESTPROMA" << kSelectProdutos << "" << "Cod_Reduz" << "Nome1"
            << QVariantMap{{"Filial", 1}, {"Cod_Reduz", 7}, {"Nome1", "ALFA TINTA ACRILICA PREMIUM BRANCO NEVE 18L"},
                           {"Unid_Pad", "LT"}, {"Marca", "ALFAMARCA"}, {"Referencia", "REF-ALFA"},
                           {"RefFornec", "FOR-ALFA"}}
            << QVariantMap{{"Filial", 1}, {"Cod_Reduz", 70}, {"Nome1", "ZETA"}, {"Unid_Pad", "KG"}}
            << false << QStringList{"7"};
        QTest::newRow("históricos")
            << "HISTEST" << " SELECT Est_Hist as Codigo, DESCR_HIST as Descricao FROM \"HISTEST.DB\" HISTEST " << ""
            << "Est_Hist" << "DESCR_HIST" << QVariantMap{{"Est_Hist", 7}, {"DESCR_HIST", "ALFA VENDA"}}
            << QVariantMap{{"Est_Hist", 70}, {"DESCR_HIST", "ZETA COMPRA"}} << false << QStringList{"7"};
        // The one case with a branch condition and a third row, a copy in branch 2. It matches
        // each search value, so losing the condition would show code 7 twice.
        QTest::newRow("clientes da filial")
            << "CLIFOR" << " SELECT Cod_Clifor as Codigo, Nome as Descricao FROM \"Clifor.DB\" Clifor "
            << " Where filial=1" << "Cod_Clifor" << "Nome"
            << QVariantMap{{"Filial", 1}, {"Cod_Clifor", 7}, {"Sistema", "0"}, {"Nome", "ALFA COMERCIO"},
                           {"FANTASIA", "ALFA FANTASIA"}, {"CIDADE", "ALFAVILLE"}, {"BAIRRO", "ALFA JARDIM"},
                           {"ENDERECO", "RUA ALFA"}, {"COMPLEMENTO", "SALA ALFA"}, {"CGC", "11222333000181"},
                           {"TELEFONE1", "3333-0001"}, {"E_Mail", "alfa@exemplo.com.br"}, {"Observacao", "OBS ALFA"},
                           {"Observa2", "OBS2 ALFA"}}
            << QVariantMap{{"Filial", 1}, {"Cod_Clifor", 70}, {"Sistema", "0"}, {"Nome", "ZETA"}} << true
            << QStringList{"7"};
        QTest::newRow("carimbos")
            << "CARIMBO"
            << " SELECT Car_Codigo as Codigo, CAR_DESC1 as Descricao, CAR_DESC2, CAR_DESC3 FROM \"Carimbo.DB\" Carimbo "
            << "" << "Car_Codigo" << "CAR_DESC1"
            << QVariantMap{{"Car_Codigo", 7}, {"CAR_DESC1", "ALFA UM"}, {"CAR_DESC2", "ALFA DOIS"}, {"CAR_DESC3", "ALFA TRES"}}
            << QVariantMap{{"Car_Codigo", 70}, {"CAR_DESC1", "ZETA"}} << false << QStringList{"7"};
        // The keys are text and the shorter is the start of the longer, so a search by key returns
        // both. SAO PAULO and SANTOS differ early enough for the description to find one.
        QTest::newRow("municípios")
            << "MUNIC" << " SELECT CoMunicipio as Codigo, NoMunicipio as Descricao FROM \"Munic.DB\" Munic " << ""
            << "CoMunicipio" << "NoMunicipio" << QVariantMap{{"CoMunicipio", "355030"}, {"NoMunicipio", "SAO PAULO"}}
            << QVariantMap{{"CoMunicipio", "3550308"}, {"NoMunicipio", "SANTOS"}} << false
            << QStringList{"355030", "3550308"};
        QTest::newRow("NCM")
            << "ESTPROMANCM"
            << " SELECT NCM as Codigo, Descricao as Descricao FROM \"EstpromaNCM.DB\" EstpromaNCM " << "" << "NCM"
            << "Descricao" << QVariantMap{{"NCM", "39"}, {"Descricao", "PLASTICOS"}}
            << QVariantMap{{"NCM", "3901"}, {"Descricao", "POLIMEROS"}} << false << QStringList{"39", "3901"};
    }
    void chamadores()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, select);
        QFETCH(QString, condicao);
        QFETCH(QString, chave);
        QFETCH(QString, descricao);
        QFETCH(QVariantMap, procurada);
        QFETCH(QVariantMap, outra);
        QFETCH(bool, outraFilial);
        QFETCH(QStringList, pelaChave);
        auto con = banco_->conexao();
        // Creates the caller's table from its declared layout. For the products and the NCM the
        // table already has the rows of init, so the sought values must not match those rows
        // either.
        con->ajustaTabela(*tabelaDeclarada(tabela));
        {
            Tabela t(tabela);
            t.defineConexao(con);
            t.abre();
            // The map is walked in key order, so fields are set by alphabetical name and not in
            // the order written in the data row.
            auto insereMapa = [&t](const QVariantMap& m) {
                t.insere();
                for (auto it = m.begin(); it != m.end(); ++it)
                    t.campo(it.key()) = it.value();
                t.grava();
            };
            insereMapa(procurada);
            insereMapa(outra);
            if (outraFilial) {
                QVariantMap m = procurada;
                // Overwrites the branch and leaves the rest equal, so the condition is the one
                // thing that tells the two rows apart.
                m[QStringLiteral("Filial")] = 2;
                insereMapa(m);
            }
        }
        PesquisaSelecao::Argumentos a;
        a.select = select;
        a.condicao = condicao;
        a.ordem = QStringLiteral(" Order by ") + chave;
        a.campoCodigo = chave;
        a.campoDescricao = descricao;
        QLineEdit alvo;
        // The window takes over the look-up object but gets just the address of the line edit,
        // which is declared first so that it outlives the window.
        TFoSelecaoMultipla j(std::make_unique<PesquisaSelecao>(a), &alvo);
        j.show();
        j.CbxFtLogico->setCurrentText(QStringLiteral("Iniciando"));
        const QString codigo = procurada.value(chave).toString();
        // Goes through the fields the window offers, not a fixed list. The first two are aliases
        // and are turned back into real column names to fetch the value from the sought row.
        for (int i = 0; i < j.CbxCampoPesquisa->count(); ++i) {
            const QString campo = j.CbxCampoPesquisa->itemText(i);
            const QString real = campo == QLatin1String("Codigo")      ? chave
                                 : campo == QLatin1String("Descricao") ? descricao
                                                                       : campo;
            // Fails when the look-up offers a field for which the sought row has no value. A new
            // search column therefore needs a value in the data above.
            QVERIFY2(procurada.contains(real), qPrintable(campo));
            j.CbxCampoPesquisa->setCurrentIndex(i);
            j.EditLocaliza->clear();
            // Typed in lower case while most values are stored in upper case. The e-mail is stored
            // in lower case, so the comparison has to ignore case on the stored side too.
            QTest::keyClicks(j.EditLocaliza, procurada.value(real).toString().toLower());
            QTest::mouseClick(j.BtnLocaliza, Qt::LeftButton);
            QCOMPARE(codigosDaGrade(j), campo == QLatin1String("Codigo") ? pelaChave : QStringList{codigo});
        }
        // The selection keeps 40 characters of the description.
        vaiParaLinha(j, 0);
        QTest::mouseClick(j.BtnSel, Qt::LeftButton);
        QCOMPARE(j.DBGrid2->item(0, 1)->text(), procurada.value(descricao).toString().left(40));
        QTest::keyClick(j.DBGrid2, Qt::Key_F3);
        QCOMPARE(alvo.text(), codigo);
    }

    // The companies of the installation are looked up with the installation's directory as the
    // database: its company list, not a company's data.
    void listaDeEmpresasDaInstalacao()
    {
        if (teste::dialetoPostgres())
            QSKIP("o esquema da instalação é comum a todos os testes do cluster");
        auto instalacao = Sessao::global().conexaoInstalacao();
        instalacao->ajustaTabela(*tabelaDeclarada(QStringLiteral("EMPRESA")));
        Tabela e(QStringLiteral("Empresa"));
        e.defineConexao(instalacao);
        e.abre();
        insere(e, {{"Codigo", 1}, {"Nome", "MATRIZ"}});
        insere(e, {{"Codigo", 2}, {"Nome", "LOJA CENTRO"}});
        PesquisaSelecao::Argumentos a;
        // The directory itself is given as the database, in place of the alias that the other
        // look-ups use.
        a.banco = instalacao_.path();
        a.select = QStringLiteral(" SELECT Codigo as Codigo, Nome as Descricao FROM \"Empresa.DB\" Empresa ");
        a.campoCodigo = QStringLiteral("Codigo");
        a.campoDescricao = QStringLiteral("Nome");
        a.maximo = 1;
        PesquisaSelecao p(a);
        p.pesquisa(QStringLiteral("Descricao"), QStringLiteral("loja"), PesquisaSelecao::Logico::Contendo);
        QCOMPARE(codigosDaLista(p.lista()), QStringList{"2"});
        // The installation directory outlives this test, so the table is closed and then removed;
        // left there, it would still be present for the tests that follow.
        e.fecha();
        instalacao->apagaTabela(QStringLiteral("Empresa"));
    }

    void maximoUm()
    {
        QLineEdit alvo;
        RoteiroTeste roteiro;
        // The dialog blocks the call below, so its steps are queued beforehand as a function. The
        // cast relies on AbreSelecaoMultipla opening this window type and no other dialog before
        // it.
        roteiro.respondeModal([](QDialog& d) {
            auto& j = static_cast<TFoSelecaoMultipla&>(d);
            vaiParaLinha(j, 1);
            QTest::mouseClick(j.BtnSel, Qt::LeftButton);
            QTest::mouseClick(j.BtnSel, Qt::LeftButton);  // a second row: the maximum message
            // QCOMPARE leaves the function with a bare return when it fails, which does not
            // compile in a lambda that returns a value. The inner lambda returns nothing and is
            // called at once; the same wrapping is used in the other dialog tests. A failure
            // leaves just the inner lambda, and the steps after it still run.
            [&] { QCOMPARE(codigosSelecionados(j), QStringList{"20"}); }();
            QTest::keyClick(&j, Qt::Key_F3);
            return respostaModal(j.result());
        });
        // Answers the maximum message, which appears while the dialog is still open. The dialog is
        // recorded first, so it is box 0 and the message box 1.
        roteiro.responde(Resposta::Ok);
        QVERIFY(AbreSelecaoMultipla(QStringLiteral("Norvex"), kSelectProdutos, kCondicao, kOrdem,
                                    QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"), QStringLiteral("Codigo"), {},
                                    &alvo, 1));
        QCOMPARE(alvo.text(), QStringLiteral("20"));
        QCOMPARE(roteiro.caixas().size(), 2);
        QCOMPARE(roteiro.caixas()[0].especie, DialogosRoteiro::Especie::Modal);
        QCOMPARE(roteiro.caixas()[0].titulo, QStringLiteral("Filtro de Seleção Multipla :"));
        QCOMPARE(roteiro.caixas()[1].texto, kMaximo);
    }

    // Opens with codes already in the box and confirms without touching the selection, so
    // confirmado is the box text after a plain round trip.
    void preselecao_data()
    {
        QTest::addColumn<QString>("aspas");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QStringList>("selecionados");
        QTest::addColumn<QString>("confirmado");
        // The selection follows the order of the box, not the order of the grid, where 20 comes
        // before 40.
        QTest::newRow("dois códigos") << "" << "40,20" << QStringList{"40", "20"} << "40,20";
        QTest::newRow("com espaços") << "" << "30, 10" << QStringList{"30", "10"} << "30,10";
        // 999 and 15 are not in the table and are dropped without a message, so confirming
        // shortens the box to 20.
        QTest::newRow("ausentes somem") << "" << "999,20,15" << QStringList{"20"} << "20";
        QTest::newRow("nenhum presente") << "" << "70" << QStringList{} << "";
        // With a quote character given, the codes are read without their quotes and each is quoted
        // again on confirming.
        QTest::newRow("com aspas") << "'" << "'10','60'" << QStringList{"10", "60"} << "'10','60'";
        // Integer codes are matched by value and written back as stored: 010 selects product 10
        // and returns as 10.
        QTest::newRow("zeros à esquerda") << "" << "010,20" << QStringList{"10", "20"} << "10,20";
        QTest::newRow("partes vazias") << "" << "20,,40," << QStringList{"20", "40"} << "20,40";
    }
    void preselecao()
    {
        QFETCH(QString, aspas);
        QFETCH(QString, caixa);
        QFETCH(QStringList, selecionados);
        QFETCH(QString, confirmado);
        QLineEdit alvo(caixa);
        RoteiroTeste roteiro;
        // Captures by reference, which holds because the function runs inside the
        // AbreSelecaoMultipla call below, while the fetched values are still alive.
        roteiro.respondeModal([&](QDialog& d) {
            auto& j = static_cast<TFoSelecaoMultipla&>(d);
            [&] { QCOMPARE(codigosSelecionados(j), selecionados); }();
            QTest::mouseClick(j.Btn_sel, Qt::LeftButton);
            return respostaModal(j.result());
        });
        QVERIFY(AbreSelecaoMultipla(QStringLiteral("Norvex"), kSelectProdutos, kCondicao, kOrdem,
                                    QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"), QStringLiteral("Codigo"), aspas,
                                    &alvo, 10));
        QCOMPARE(alvo.text(), confirmado);
    }

    void aspaNoValorDigitado()
    {
        QLineEdit alvo;
        RoteiroTeste roteiro;
        roteiro.respondeModal([](QDialog& d) {
            auto& j = static_cast<TFoSelecaoMultipla&>(d);
            [&] {
                QCOMPARE(j.CbxCampoPesquisa->currentText(), QStringLiteral("Descricao"));
                QCOMPARE(j.CbxFtLogico->currentText(), QStringLiteral("Contendo"));
                QCOMPARE(codigosDaGrade(j).size(), 6);
            }();
            // Typing raises the text to capitals in the box itself. The value crosses the space
            // and the apostrophe of VERNIZ D'AGUA, so it finds product 40 and nothing else.
            QTest::keyClicks(j.EditLocaliza, QStringLiteral("z d'a"));
            [&] { QCOMPARE(j.EditLocaliza->text(), QStringLiteral("Z D'A")); }();
            QTest::keyClick(j.EditLocaliza, Qt::Key_Return);
            [&] { QCOMPARE(codigosDaGrade(j), QStringList{"40"}); }();
            const QPoint linha = j.DbgLista->visualRect(j.DbgLista->modelo().index(0, 1)).center();
            QTest::mouseClick(j.DbgLista->viewport(), Qt::LeftButton, {}, linha);
            QTest::mouseDClick(j.DbgLista->viewport(), Qt::LeftButton, {}, linha);
            QTest::keyClick(&j, Qt::Key_F3);
            return respostaModal(j.result());
        });
        QVERIFY(AbreSelecaoMultipla(QStringLiteral("Norvex"), kSelectProdutos, kCondicao, kOrdem,
                                    QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"), QStringLiteral("Codigo"), {},
                                    &alvo, 999999));
        QCOMPARE(alvo.text(), QStringLiteral("40"));
    }

    void cancelaNaoMexeNaCaixa_data()
    {
        QTest::addColumn<bool>("pelaTecla");
        QTest::newRow("Esc") << true;
        QTest::newRow("Cancela Seleção") << false;
    }
    void cancelaNaoMexeNaCaixa()
    {
        QFETCH(bool, pelaTecla);
        // 999 does not exist and is followed by no other code. If cancelling rewrote the box, even
        // with the original choice, the 999 or the space would be lost and the last comparison
        // would show it.
        QLineEdit alvo(QStringLiteral("20, 999"));
        RoteiroTeste roteiro;
        roteiro.respondeModal([&](QDialog& d) {
            auto& j = static_cast<TFoSelecaoMultipla&>(d);
            // Replaces the selection read from the box by product 50, so there is a real change
            // for the cancel to throw away.
            QTest::mouseClick(j.SpeedButton2, Qt::LeftButton);
            vaiParaLinha(j, 4);
            QTest::mouseClick(j.BtnSel, Qt::LeftButton);
            [&] { QCOMPARE(codigosSelecionados(j), QStringList{"50"}); }();
            if (pelaTecla)
                QTest::keyClick(j.EditLocaliza, Qt::Key_Escape);
            else
                QTest::mouseClick(j.Btn_cancela, Qt::LeftButton);
            [&] { QVERIFY(!j.isVisible()); }();
            return respostaModal(j.result());
        });
        QVERIFY(!AbreSelecaoMultipla(QStringLiteral("Norvex"), kSelectProdutos, kCondicao, kOrdem,
                                     QStringLiteral("Cod_Reduz"), QStringLiteral("Nome1"), QStringLiteral("Codigo"), {},
                                     &alvo, 999999));
        QCOMPARE(alvo.text(), QStringLiteral("20, 999"));
        QCOMPARE(roteiro.ultima().resposta, Resposta::Cancelar);
    }

    // F3 confirms and Esc cancels whichever control has the focus.
    void teclasDeQualquerControle_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("confirma");
        // These are object names, looked up with findChild below. Renaming a control in the window
        // makes the search return null and the check after it fail.
        for (const char* c : {"EditLocaliza", "CbxCampoPesquisa", "CbxFtLogico", "DbgLista", "DBGrid2", "BtnSel"}) {
            QTest::addRow("F3 em %s", c) << QString::fromLatin1(c) << true;
            QTest::addRow("Esc em %s", c) << QString::fromLatin1(c) << false;
        }
    }
    void teclasDeQualquerControle()
    {
        QFETCH(QString, controle);
        QFETCH(bool, confirma);
        QLineEdit alvo(QStringLiteral("20"));
        TFoSelecaoMultipla j(std::make_unique<PesquisaSelecao>(produtos()), &alvo);
        j.show();
        vaiParaLinha(j, 0);
        QTest::mouseClick(j.BtnSel, Qt::LeftButton);
        auto* foco = j.findChild<QWidget*>(controle);
        QVERIFY(foco);
        foco->setFocus();
        // The key goes straight to the focused control and not to the window, so a control that
        // used up F3 or Esc for itself would make this fail. Both keys must close the window, with
        // different results.
        QTest::keyClick(foco, confirma ? Qt::Key_F3 : Qt::Key_Escape);
        QVERIFY(!j.isVisible());
        QCOMPARE(j.result(), int(confirma ? QDialog::Accepted : QDialog::Rejected));
        // The code in the box is selected on opening and product 10 is added behind it, which
        // gives 20,10. After Esc the box keeps its 20.
        QCOMPARE(alvo.text(), confirma ? QStringLiteral("20,10") : QStringLiteral("20"));
    }

    // Driving the window itself, shown as the program shows it.
    void telaETextos()
    {
        QLineEdit alvo;
        TFoSelecaoMultipla j(std::make_unique<PesquisaSelecao>(produtos()), &alvo);
        j.show();
        QCOMPARE(j.windowTitle(), QStringLiteral("Filtro de Seleção Multipla :"));
        QCOMPARE(j.size(), QSize(925, 479));
        QCOMPARE(j.BtnLocaliza->text(), QStringLiteral("  Localizar"));
        QCOMPARE(j.BtnSel->text(), QStringLiteral("Adiciona Item P/ Filtro"));
        QCOMPARE(j.BtnDel->text(), QStringLiteral("Remove Item do Filtro"));
        QCOMPARE(j.SpeedButton2->text(), QStringLiteral("Limpa Itens Selecionados"));
        QCOMPARE(j.Btn_sel->text(), QStringLiteral("F3 - Confirma Seleção"));
        QCOMPARE(j.Btn_cancela->text(), QStringLiteral("Cancela Seleção"));
        QCOMPARE(j.Btn_SelectFiltro->text(), QStringLiteral("Inserir Todos os Itens do Filtro"));
        QCOMPARE(j.Rodape->text(), QStringLiteral("Pressione F3 para fechar tela de seleção com o resultado atual ou ESC "
                                                  "para sair sem alterar a seleção atual"));
        QCOMPARE(j.EditLocaliza->accessibleName(), QStringLiteral("Valor"));
        QCOMPARE(j.CbxCampoPesquisa->accessibleName(), QStringLiteral("Pesquisar Em"));
        QCOMPARE(j.CbxFtLogico->accessibleName(), QStringLiteral("Lógico"));
        QStringList itens;
        for (int i = 0; i < j.CbxCampoPesquisa->count(); ++i)
            itens << j.CbxCampoPesquisa->itemText(i);
        QCOMPARE(itens, QStringList({"Codigo", "Descricao", "Unid_Pad", "Marca", "Referencia", "RefFornec"}));
        QCOMPARE(j.DbgLista->modelo().columnCount(), 6);
        // Column 2 is the first extra one, Unid_Pad, whose width of 30 comes from the look-up's
        // column list.
        QCOMPARE(j.DbgLista->columnWidth(2), 30);
        QCOMPARE(j.DbgLista->modelo().valor(0, QStringLiteral("Marca")).toString(), QStringLiteral("NORVEX"));

        // Double click on the button panel hides and shows the selection.
        QVERIFY(j.GrupoSelecao->isVisible());
        // The corner of the panel is used so that the double click reaches the panel and not one
        // of its buttons.
        QTest::mouseDClick(j.PainelBotoes, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!j.GrupoSelecao->isVisible());
        QTest::mouseDClick(j.PainelBotoes, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(j.GrupoSelecao->isVisible());
    }

    void adicionaRemoveLimpa()
    {
        QLineEdit alvo;
        TFoSelecaoMultipla j(std::make_unique<PesquisaSelecao>(produtos()), &alvo);
        j.show();
        vaiParaLinha(j, 0);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(j.BtnSel, Qt::LeftButton);  // each add moves to the next row
        QCOMPARE(codigosSelecionados(j), QStringList({"10", "20", "30"}));
        QCOMPARE(j.DbgLista->currentIndex().row(), 3);
        vaiParaLinha(j, 1);
        QTest::mouseClick(j.BtnSel, Qt::LeftButton);  // already there: nothing, no move
        QCOMPARE(codigosSelecionados(j), QStringList({"10", "20", "30"}));
        QCOMPARE(j.DbgLista->currentIndex().row(), 1);

        j.DBGrid2->setCurrentCell(1, 0);
        QTest::mouseClick(j.BtnDel, Qt::LeftButton);
        QCOMPARE(codigosSelecionados(j), QStringList({"10", "30"}));
        const QPoint primeira = j.DBGrid2->visualItemRect(j.DBGrid2->item(0, 1)).center();
        QTest::mouseClick(j.DBGrid2->viewport(), Qt::LeftButton, {}, primeira);
        QTest::mouseDClick(j.DBGrid2->viewport(), Qt::LeftButton, {}, primeira);
        QCOMPARE(codigosSelecionados(j), QStringList({"30"}));

        vaiParaLinha(j, 4);
        QTest::mouseClick(j.SpeedButton2, Qt::LeftButton);
        QCOMPARE(codigosSelecionados(j), QStringList());
        QCOMPARE(j.DbgLista->currentIndex().row(), 0);
        QTest::mouseClick(j.BtnDel, Qt::LeftButton);  // nothing to remove
        QCOMPARE(codigosSelecionados(j), QStringList());

        // An empty selection can be confirmed: the window is accepted and the box ends empty.
        QTest::keyClick(j.DbgLista, Qt::Key_F3);  // from the grid as from the window
        QCOMPARE(j.result(), int(QDialog::Accepted));
        QCOMPARE(alvo.text(), QString());
    }

    // marcadas holds grid lines to mark, and visivel tells whether the button that inserts the
    // filter's items is on screen at the end. Each row checks what the button takes, how the
    // maximum stops it, or when it goes away.
    void inserirTodos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("marcadas");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QStringList>("selecionados");
        QTest::addColumn<bool>("mensagem");
        QTest::addColumn<bool>("pesquisaDepois");  // searched again after marking, for valorDepois
        QTest::addColumn<QString>("valorDepois");
        QTest::addColumn<bool>("visivel");
        // With nothing marked, the button takes the whole result. Five of the six names contain E;
        // MASSA 100% ACRILICA does not, so 50 is missing.
        QTest::newRow("todo o filtro") << "E" << QList<int>{} << 999999 << QStringList{"10", "20", "30", "40", "60"}
                                       << false << false << "" << true;
        // Fills up to the maximum and then warns: the first two results, 10 and 20, stay selected,
        // and the message appears once rather than for each row left over.
        QTest::newRow("para no máximo") << "E" << QList<int>{} << 2 << QStringList{"10", "20"} << true << false << ""
                                        << true;
        QTest::newRow("só as marcadas") << "" << QList<int>{4, 1} << 999999 << QStringList{"20", "50"} << false
                                        << false << "" << true;
        QTest::newRow("marcadas até o máximo") << "" << QList<int>{0, 2, 5} << 2 << QStringList{"10", "30"} << true
                                               << false << "" << true;
        QTest::newRow("nova pesquisa desmarca") << "" << QList<int>{0, 2} << 999999 << QStringList{"20"} << false
                                                << true << "AZUL" << true;
        // With the marks gone and no search value left, nothing narrows the list, and the button
        // is hidden again.
        QTest::newRow("nova pesquisa sem valor esconde") << "" << QList<int>{0} << 999999 << QStringList{} << false
                                                         << true << "" << false;
    }
    void inserirTodos()
    {
        QFETCH(QString, valor);
        QFETCH(QList<int>, marcadas);
        QFETCH(int, maximo);
        QFETCH(QStringList, selecionados);
        QFETCH(bool, mensagem);
        QFETCH(bool, pesquisaDepois);
        QFETCH(QString, valorDepois);
        QFETCH(bool, visivel);
        QLineEdit alvo;
        TFoSelecaoMultipla j(std::make_unique<PesquisaSelecao>(produtos(maximo)), &alvo);
        j.show();
        // Hidden at first: the full list is shown with neither a search value nor a mark. One of
        // the two is enough to bring the button up.
        QVERIFY(!j.Btn_SelectFiltro->isVisible());
        if (!valor.isEmpty()) {
            QTest::keyClicks(j.EditLocaliza, valor);
            QTest::mouseClick(j.BtnLocaliza, Qt::LeftButton);
        }
        for (int linha : marcadas) {
            j.DbgLista->setCurrentIndex(j.DbgLista->modelo().index(linha, 0));
            // Space marks the current row, so each line is made current before the key is sent.
            QTest::keyClick(j.DbgLista, Qt::Key_Space);
        }
        QVERIFY(j.Btn_SelectFiltro->isVisible());
        if (pesquisaDepois) {
            j.EditLocaliza->clear();
            QTest::keyClicks(j.EditLocaliza, valorDepois);
            QTest::mouseClick(j.BtnLocaliza, Qt::LeftButton);
        }
        QCOMPARE(j.Btn_SelectFiltro->isVisible(), visivel);
        // With the button hidden there is nothing to press, and the case ends with the visibility
        // check.
        if (!visivel)
            return;
        RoteiroTeste roteiro;
        if (mensagem)
            roteiro.responde(Resposta::Ok);
        QTest::mouseClick(j.Btn_SelectFiltro, Qt::LeftButton);
        QCOMPARE(codigosSelecionados(j), selecionados);
        // Comparing the full list of texts also proves that no message appears in the cases below
        // the maximum.
        QCOMPARE(roteiro.textos(), mensagem ? QStringList{kMaximo} : QStringList{});
    }

    // A search is made first, so that each change of order also shows that the search criterion
    // survives. The letter A leaves out just SOLVENTE, product 30.
    void ordenaPeloTitulo()
    {
        QLineEdit alvo;
        TFoSelecaoMultipla j(std::make_unique<PesquisaSelecao>(produtos()), &alvo);
        j.show();
        QTest::keyClicks(j.EditLocaliza, QStringLiteral("a"));
        QTest::keyClick(j.EditLocaliza, Qt::Key_Enter);
        const QStringList comA{"10", "20", "40", "50", "60"};
        QCOMPARE(codigosDaGrade(j), comA);
        // The list already comes in code order, but no title is yellow until one is clicked. This
        // plain colour is kept to check that a title goes back to it.
        const QColor botao = j.corTitulo(QStringLiteral("Codigo"));
        QVERIFY(botao != QColor(Qt::yellow));

        clicaTitulo(j, 1);  // Descricao: ordered by Nome1, the search kept
        // By name the order is ESMALTE, MASSA, PIGMENTO, TINTA, VERNIZ, which gives 60, 50, 20,
        // 10, 40. Product 30 stays out.
        QCOMPARE(codigosDaGrade(j), QStringList({"60", "50", "20", "10", "40"}));
        QCOMPARE(j.corTitulo(QStringLiteral("Descricao")), QColor(Qt::yellow));
        QCOMPARE(j.corTitulo(QStringLiteral("Codigo")), botao);

        clicaTitulo(j, 0);
        QCOMPARE(codigosDaGrade(j), comA);
        QCOMPARE(j.corTitulo(QStringLiteral("Codigo")), QColor(Qt::yellow));
        QCOMPARE(j.corTitulo(QStringLiteral("Descricao")), botao);

        // The yellow is what the title row shows.
        QHeaderView* h = j.DbgLista->horizontalHeader();
        const QImage imagem = h->grab().toImage();
        // Read three pixels inside the left edge, at middle height, from the drawn image. The
        // limits below leave room for shading by the style: strong red and green with little blue
        // count as yellow.
        const QColor pintado = imagem.pixelColor(h->sectionViewportPosition(0) + 3, h->height() / 2);
        const QColor outro = imagem.pixelColor(h->sectionViewportPosition(1) + 3, h->height() / 2);
        QVERIFY2(pintado.red() > 200 && pintado.green() > 200 && pintado.blue() < 120, qPrintable(pintado.name()));
        QVERIFY2(outro.blue() > 150, qPrintable(outro.name()));

        // Title 2 is Unid_Pad. Clicking it must leave both the code order and the yellow on Codigo
        // as they were.
        clicaTitulo(j, 2);  // other titles do not order
        QCOMPARE(codigosDaGrade(j), comA);
        QCOMPARE(j.corTitulo(QStringLiteral("Codigo")), QColor(Qt::yellow));
    }

    void tamanhoEPosicaoGuardados()
    {
        QLineEdit alvo;
        RoteiroTeste roteiro;
        QPoint posicao;
        roteiro.respondeModal([&](QDialog& d) {
            [&] {
                // init removed the saved file, so the first opening has to show the default size
                // in the centre of the screen.
                QCOMPARE(d.size(), QSize(925, 479));
                const QRect tela = d.screen()->availableGeometry();
                // Centred on the desktop; the frame is only known once shown, a couple of pixels.
                QVERIFY(qAbs(d.frameGeometry().center().x() - tela.center().x()) <= 3);
                QVERIFY(qAbs(d.frameGeometry().center().y() - tela.center().y()) <= 3);
            }();
            d.setGeometry(40, 50, 700, 420);
            // pos includes the window frame while setGeometry places the inside, so the value is
            // read back here instead of comparing with 40 and 50.
            posicao = d.pos();
            return Resposta::Cancelar;
        });
        // The second queued function meets the second opening. It shares posicao with the first
        // and expects the size and place left there, although that opening ended in Cancelar.
        roteiro.respondeModal([&](QDialog& d) {
            [&] {
                QCOMPARE(d.size(), QSize(700, 420));
                QCOMPARE(d.pos(), posicao);
            }();
            return Resposta::Ok;
        });
        // Two separate calls, so the size and position must pass from one to the other through the
        // saved file that is checked afterwards.
        for (int i = 0; i < 2; ++i)
            AbreSelecaoMultipla(QStringLiteral("Norvex"), kSelectProdutos, kCondicao, kOrdem, QStringLiteral("Cod_Reduz"),
                                QStringLiteral("Nome1"), QStringLiteral("Codigo"), {}, &alvo, 1);
        QVERIFY(QFile::exists(arquivoPosicao()));
    }
};

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    QApplication app(argc, argv);
    TesteSelecaoMultipla t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_selecao_multipla.moc"

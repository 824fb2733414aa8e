// The formula data module on the dialect chosen by ZENTA32_DIALETO: items following their formula,
// looked-up names over the branch's lists, the tinter table opened at creation.
#include "data/BancoTeste.h"
#include "data/Consulta.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/TDMFormula.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Only the product and customer fields the module reads.
DefTabela estpromaMinimo()
{
    using namespace campo;
    // The key starts with the branch, so one product code can exist in several branches with
    // different data. init() uses this for product 20.
    return tabela("ESTPROMA", "Filial;Cod_Reduz",
                  {smallint("Filial"), inteiro("Cod_Reduz"), texto("Nome1", 45), texto("Nivel2", 3),
                   texto("Unid_Pad", 3), texto("Referencia", 20), real("Densidade"), texto("Situacao", 1)});
}

// As with the products, the branch is part of the key; the lists must therefore be limited by
// branch and not only by code.
DefTabela cliforMinimo()
{
    using namespace campo;
    return tabela("CLIFOR", "Filial;Cod_Clifor",
                  {smallint("Filial"), inteiro("Cod_Clifor"), texto("Nome", 40), texto("Fantasia", 20)});
}

// Assigns the listed fields and posts the row. Look-up fields such as NomeProduto are not given
// here; the tests read them from the module afterwards.
void insere(Tabela& t, const QList<QPair<const char*, QVariant>>& valores)
{
    t.insere();
    for (const auto& [campo, valor] : valores)
        t.campo(QString::fromUtf8(campo)) = valor;
    t.grava();
}

// Collects a field as text from first to last visible row, numbers included, so 949999 is compared
// as "949999". It moves the cursor past the end, which also moves any detail table tied to this
// one.
QStringList coluna(ConjuntoDados& d, const QString& campo)
{
    QStringList r;
    for (d.primeiro(); !d.fim(); d.proximo())
        r << d.campo(campo).comoTexto();
    return r;
}

}  // namespace

// init() gives each test a database with products and customers in two branches, plus a module
// whose tables are redirected to it. The formula tables start open and the three queries closed,
// because a test must choose a branch with defineFilialListas() before opening them. The last two
// tests instead build a second module on an alias of their own and must put the shared alias back.
class TesteTDMFormula : public QObject {
    Q_OBJECT

    QTemporaryDir instalacao_;
    std::unique_ptr<BancoTeste> banco_;
    // Declared after banco_ so that it is destroyed before it; the tables made by tabela() are its
    // children and go with it.
    std::unique_ptr<TDMFormula> dm_;

    // An installation whose alias points at `caminho` (and at the test cluster on PostgreSQL).
    void configuraAlias(const QString& dirInstalacao, const QString& caminho, bool postgres)
    {
        QSettings ini(QDir(dirInstalacao).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Norvex"));
        ini.setValue(QStringLiteral("PATH"), caminho);
        // Without these keys the alias consists of the path alone; on PostgreSQL it also needs the
        // server, taken from the test configuration.
        if (postgres) {
            const ConfigBanco pg = teste::configPostgres(QString());
            ini.setValue(QStringLiteral("DRIVER"), QStringLiteral("POSTGRES"));
            ini.setValue(QStringLiteral("HOST"), pg.host);
            ini.setValue(QStringLiteral("PORT"), pg.porta);
            ini.setValue(QStringLiteral("DATABASE"), pg.banco);
            ini.setValue(QStringLiteral("USER"), pg.usuario);
        }
        ini.endGroup();
        // Forces the settings to disk while the object is still alive, so the file is complete
        // before the session is pointed at its directory.
        ini.sync();
        Sessao::global().defineDiretorioInstalacao(dirInstalacao);
    }

    // The table belongs to dm_, so the returned reference stays valid until cleanup() resets the
    // module and no caller has to delete it.
    Tabela& tabela(const QString& nome)
    {
        auto* t = new Tabela(nome, dm_.get());
        t->defineConexao(banco_->conexao());
        t->abre();
        return *t;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(instalacao_.isValid());
        // Set once before the first init(), because creating the module already opens a table
        // through this alias.
        configuraAlias(instalacao_.path(), instalacao_.filePath(QStringLiteral("Norvex/Loja0")), false);
    }

    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        auto con = banco_->conexao();
        // The two tables are created with their reduced layouts before rows are inserted and
        // before the module's queries read them.
        con->ajustaTabela(estpromaMinimo());
        con->ajustaTabela(cliforMinimo());

        dm_ = std::make_unique<TDMFormula>();
        // The constructor has opened this table on the alias directory. It is closed before its
        // connection is changed and reopened further down on the test database.
        dm_->TMatizador->fecha();
        for (ConjuntoDados* d : std::initializer_list<ConjuntoDados*>{
                 dm_->TFormula, dm_->TFormulaI, dm_->TPcpCfg, dm_->TRespTec, dm_->TMatizador, dm_->QProdutos,
                 dm_->QClifor, dm_->QComponentes})
            d->defineConexao(con);

        Tabela& p = tabela(QStringLiteral("ESTPROMA"));
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 10}, {"Nome1", "TINTA BASE"}, {"Nivel2", "PA"},
                   {"Unid_Pad", "GL"}, {"Densidade", 1.25}, {"Situacao", "1"}});
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 20}, {"Nome1", "PIGMENTO AZUL"}, {"Nivel2", "MP"},
                   {"Unid_Pad", "KG"}, {"Densidade", 2.5}, {"Situacao", "1"}});
        // Situacao "2" makes this the inactive product: the tests expect its unit to be found but
        // not its name, group or density.
        insere(p, {{"Filial", 1}, {"Cod_Reduz", 30}, {"Nome1", "SOLVENTE"}, {"Nivel2", "MP"},
                   {"Unid_Pad", "LT"}, {"Densidade", 0.8}, {"Situacao", "2"}});
        // Same code as the blue pigment of branch 1 but different in every other descriptive
        // field, so a look-up in the wrong branch is noticed at once.
        insere(p, {{"Filial", 2}, {"Cod_Reduz", 20}, {"Nome1", "AZUL DA LOJA 2"}, {"Nivel2", "XX"},
                   {"Unid_Pad", "UN"}, {"Densidade", 9.0}, {"Situacao", "1"}});

        Tabela& c = tabela(QStringLiteral("CLIFOR"));
        // The codes 949999, 950000 and 950001 lie on both sides of the limit of the customer list,
        // so a limit moved by one would show.
        insere(c, {{"Filial", 1}, {"Cod_Clifor", 949999}, {"Nome", "ZULMIRA TINTAS"}, {"Fantasia", "ZT"}});
        insere(c, {{"Filial", 1}, {"Cod_Clifor", 950000}, {"Nome", "FORNECEDOR 950000"}, {"Fantasia", "F1"}});
        insere(c, {{"Filial", 1}, {"Cod_Clifor", 950001}, {"Nome", "FORNECEDOR 950001"}, {"Fantasia", "F2"}});
        insere(c, {{"Filial", 1}, {"Cod_Clifor", 7}, {"Nome", "ANTONIO"}, {"Fantasia", "TONHO"}});
        insere(c, {{"Filial", 2}, {"Cod_Clifor", 8}, {"Nome", "BRANCA"}, {"Fantasia", "B"}});

        dm_->TRespTec->abre();
        insere(*dm_->TRespTec, {{"Codigo", 1}, {"Nome", "CARLOS"}, {"Qualificacao", "Resp.Técnico"}});
        dm_->TMatizador->abre();
        insere(*dm_->TMatizador, {{"Codigo", 3}, {"Nome", "MAQUINA 3"}});

        dm_->TFormula->abre();
        dm_->TFormulaI->abre();
    }

    void cleanup()
    {
        dm_.reset();
        banco_.reset();
    }

    // Items must match their formula in both branch and code. Formula "1" exists in branches 1 and
    // 2, and its item with OrdComp 9 may only show under branch 2.
    void itensSeguemAFormula()
    {
        Tabela& f = *dm_->TFormula;
        Tabela& i = *dm_->TFormulaI;
        insere(f, {{"Filial", 1}, {"Formula", "1"}});
        insere(i, {{"Filial", 1}, {"Formula", "1"}, {"OrdComp", 1}, {"Componente", 20}, {"QUANTIDADE", 3.0}});
        insere(i, {{"Filial", 1}, {"Formula", "1"}, {"OrdComp", 2}, {"Componente", 30}, {"QUANTIDADE", 1.0}});
        insere(f, {{"Filial", 1}, {"Formula", "2"}});
        insere(i, {{"Filial", 1}, {"Formula", "2"}, {"OrdComp", 1}, {"Componente", 10}, {"QUANTIDADE", 5.0}});
        // Same code in another branch: not an item of branch 1's formula.
        insere(f, {{"Filial", 2}, {"Formula", "1"}});
        insere(i, {{"Filial", 2}, {"Formula", "1"}, {"OrdComp", 9}, {"Componente", 20}});

        QVERIFY(f.procuraChave({1, QStringLiteral("1")}));
        QCOMPARE(coluna(i, QStringLiteral("OrdComp")), (QStringList{"1", "2"}));
        // Moves the master by one row instead of searching, to show that the items follow plain
        // navigation too.
        f.proximo();
        QCOMPARE(f.campo("Formula").comoTexto(), QStringLiteral("2"));
        QCOMPARE(coluna(i, QStringLiteral("Componente")), (QStringList{"10"}));
        QVERIFY(f.procuraChave({2, QStringLiteral("1")}));
        QCOMPARE(coluna(i, QStringLiteral("OrdComp")), (QStringList{"9"}));
    }

    void nomesDoComponente_data()
    {
        QTest::addColumn<int>("componente");
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<QVariant>("grupo");
        QTest::addColumn<QVariant>("densidade");
        QTest::addColumn<QVariant>("unidade");

        QTest::newRow("produto ativo") << 20 << QVariant("PIGMENTO AZUL") << QVariant("MP") << QVariant(2.5)
                                       << QVariant("KG");
        // Component 30 is inactive, so name, group and density are null, while the unit "LT" is
        // still found. The unit look-up therefore must not be limited to active products.
        QTest::newRow("inativo: so a unidade") << 30 << QVariant() << QVariant() << QVariant() << QVariant("LT");
        QTest::newRow("inexistente na filial") << 99 << QVariant() << QVariant() << QVariant() << QVariant();
    }

    void nomesDoComponente()
    {
        QFETCH(int, componente);
        QFETCH(QVariant, nome);
        QFETCH(QVariant, grupo);
        QFETCH(QVariant, densidade);
        QFETCH(QVariant, unidade);

        // The branch is set before the two queries are opened, since it decides which products
        // they contain.
        dm_->defineFilialListas(1);
        dm_->QProdutos->abre();
        dm_->QComponentes->abre();
        insere(*dm_->TFormula, {{"Filial", 1}, {"Formula", "7"}});
        insere(*dm_->TFormulaI,
               {{"Filial", 1}, {"Formula", "7"}, {"OrdComp", 1}, {"Componente", componente}, {"QUANTIDADE", 1.0}});
        Tabela& i = *dm_->TFormulaI;
        i.primeiro();
        QCOMPARE(i.campo("NomeProduto").valor().toString(), nome.toString());
        // Comparing texts alone is not enough: a null QVariant also turns into an empty string.
        // The null check separates a product that was not found from one with an empty name.
        QCOMPARE(i.campo("NomeProduto").nulo(), nome.isNull());
        QCOMPARE(i.campo("Nivel2").valor().toString(), grupo.toString());
        QCOMPARE(i.campo("Densidade").nulo(), densidade.isNull());
        // For a missing product both sides are 0.0, because a null QVariant converts to zero; the
        // line above tells that case from a real density of zero.
        QCOMPARE(i.campo("Densidade").comoReal(), densidade.toDouble());
        QCOMPARE(i.campo("UNP").valor().toString(), unidade.toString());
        QCOMPARE(i.campo("UNP").nulo(), unidade.isNull());
    }

    void listaDeClientesParaAbaixoDe950000()
    {
        dm_->defineFilialListas(1);
        dm_->QClifor->abre();
        // The limit itself is excluded: 949999 is the last code listed, 950000 and 950001 are left
        // out, and customer 8 is missing because it belongs to branch 2.
        QCOMPARE(coluna(*dm_->QClifor, QStringLiteral("Cod_Clifor")), (QStringList{"7", "949999"}));

        Tabela& f = *dm_->TFormula;
        insere(f, {{"Filial", 1}, {"Formula", "1"}, {"Cod_Clifor", 949999}, {"Cod_Reduz", 10}, {"CodResp", 1},
                   {"CodMatizador", 3}});
        // Customer 950000 and product 30 both exist in the branch, but neither is in the list its
        // look-up reads, so both names must be null. No CodResp is given, which covers a look-up
        // without a key.
        insere(f, {{"Filial", 1}, {"Formula", "2"}, {"Cod_Clifor", 950000}, {"Cod_Reduz", 30}});
        dm_->QProdutos->abre();
        QVERIFY(f.procuraChave({1, QStringLiteral("1")}));
        QCOMPARE(f.campo("nome_clifor").comoTexto(), QStringLiteral("ZULMIRA TINTAS"));
        QCOMPARE(f.campo("Nome_prod").comoTexto(), QStringLiteral("TINTA BASE"));
        QCOMPARE(f.campo("Nome_Responsa").comoTexto(), QStringLiteral("CARLOS"));
        QCOMPARE(f.campo("Nome_Matizador").comoTexto(), QStringLiteral("MAQUINA 3"));
        f.proximo();
        QVERIFY(f.campo("nome_clifor").nulo());
        QVERIFY(f.campo("Nome_prod").nulo());  // inactive product
        QVERIFY(f.campo("Nome_Responsa").nulo());
    }

    // The look-up depends on the branch for which the list was opened, not on the branch of the
    // item: the same item of branch 1 shows the name from branch 2 once the list is reopened
    // there.
    void listasReabertasEmOutraFilial()
    {
        insere(*dm_->TFormula, {{"Filial", 1}, {"Formula", "1"}});
        insere(*dm_->TFormulaI, {{"Filial", 1}, {"Formula", "1"}, {"OrdComp", 1}, {"Componente", 20}});
        Tabela& i = *dm_->TFormulaI;
        dm_->defineFilialListas(1);
        dm_->QProdutos->abre();
        // Puts the list on its last row, TINTA BASE, while the item needs PIGMENTO AZUL. If the
        // look-up moved the list's own cursor, the check below would find the wrong product.
        dm_->QProdutos->ultimo();
        i.primeiro();
        QCOMPARE(i.campo("NomeProduto").comoTexto(), QStringLiteral("PIGMENTO AZUL"));
        // Reading the list for the look-up leaves its grid where it was.
        QCOMPARE(dm_->QProdutos->campo("Nome1").comoTexto(), QStringLiteral("TINTA BASE"));

        dm_->QProdutos->fecha();
        dm_->defineFilialListas(2);
        dm_->QProdutos->abre();
        // Going back to the first item makes its look-up fields be worked out again from the list
        // as it now stands.
        i.primeiro();
        QCOMPARE(i.campo("NomeProduto").comoTexto(), QStringLiteral("AZUL DA LOJA 2"));
        dm_->QProdutos->fecha();
        i.primeiro();
        // With the list closed the name is simply null; reading it must neither fail nor keep the
        // earlier text.
        QVERIFY(i.campo("NomeProduto").nulo());
    }

    void origemCortadaEm10()
    {
        insere(*dm_->TFormula, {{"Filial", 1}, {"Formula", "1"}, {"Origem", "REPRESENTANTE"}});
        // Closing and reopening makes the check read the stored value instead of what was
        // assigned. The 13 letters of "REPRESENTANTE" are cut to the first ten, "REPRESENTA".
        dm_->TFormula->fecha();
        dm_->TFormula->abre();
        QCOMPARE(dm_->TFormula->campo("Origem").comoTexto(), QStringLiteral("REPRESENTA"));
    }

    void matizadorAbertoNaCriacao()
    {
        // The configured directory, before any company is chosen.
        QTemporaryDir dir;
        // The process id keeps test runs that share one PostgreSQL cluster from using the same
        // place at the same time.
        const QString caminho = dir.filePath(QStringLiteral("Norvex/Config%1").arg(QCoreApplication::applicationPid()));
        configuraAlias(dir.path(), caminho, teste::dialetoPostgres());
        ConfigBanco alvo = Sessao::global().configPara(caminho);
        {
            // A second module in its own block, so it is destroyed before the table is read back.
            // Unlike dm_, its connections are not redirected, which leaves the constructor's
            // choice visible.
            TDMFormula dm;
            QVERIFY(dm.TMatizador->ativo());
            QVERIFY(!dm.TFormula->ativo());
            QVERIFY(!dm.QProdutos->ativo());
            insere(*dm.TMatizador, {{"Codigo", 1}, {"Nome", "MATIZ"}});
        }
        // Reads the row over a separate connection to the configured place, proving that the
        // module wrote there and not to the database of init().
        auto direta = Conexao::abre(alvo);
        Tabela t(QStringLiteral("MATIZADOR"));
        t.defineConexao(direta);
        t.abre();
        QCOMPARE(coluna(t, QStringLiteral("Nome")), QStringList{"MATIZ"});
        t.fecha();
        // The session's connections are closed before the schema is dropped, so that none of them
        // is still using it.
        Sessao::global().fechaTudo();
        // The temporary directory removes only files; a schema on the server would outlive the
        // test and has to be dropped explicitly.
        if (teste::dialetoPostgres())
            direta->executa(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(direta->ident(alvo.esquema)));
        // The session is global and the temporary directory disappears at the end of this test, so
        // the alias must point at the shared installation again before the next init().
        configuraAlias(instalacao_.path(), instalacao_.filePath(QStringLiteral("Norvex/Loja0")), false);
    }

    void diretorioInacessivelNaoImpedeCriacao()
    {
        QTemporaryDir dir;
        QFile arquivo(dir.filePath(QStringLiteral("arquivo")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // A directory below a plain file can never be created.
        configuraAlias(dir.path(), dir.filePath(QStringLiteral("arquivo/dados")), false);
        // The constructor must swallow the failure to open the table: the module exists and
        // TMatizador is merely closed.
        TDMFormula dm;
        QVERIFY(!dm.TMatizador->ativo());
        configuraAlias(instalacao_.path(), instalacao_.filePath(QStringLiteral("Norvex/Loja0")), false);
    }
};

// The exit code comes from qExec and is zero only when no test failed, which is what a test runner
// looks at.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    teste::pulaSemCluster();
    TesteTDMFormula t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tdmformula.moc"

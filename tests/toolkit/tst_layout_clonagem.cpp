// Shared services of the windows: grid layouts and window placements kept per user, work tables,
// text routines, and the copy of a record into another company of the installation (both
// dialects: each company is a directory on SQLite and a schema on PostgreSQL).
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/ArquivoLayoutColunas.h"
#include "services/ClonagemRegistro.h"
#include "toolkit/ClonagemRegistroJanela.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"
#include "toolkit/PosicaoJanela.h"
#include "core/RotinasTexto.h"
#include "toolkit/TFoSelecaoMultipla.h"
#include "services/TabelaTemporaria.h"
#include "toolkit/RoteiroTeste.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;

namespace {

// A window's grid as designed: field, title, width.
ColunasGrade colunasProjetadas(int quantas = 3)
{
    // The last column, Estado, is cut off by the default of 3, so a grid "before" and a grid
    // "after" gaining a column come from the same list: 3 ends at Cidade, 4 includes Estado.
    ColunasGrade c{{QStringLiteral("Codigo"), QStringLiteral("Código"), 80, true, {}},
                   {QStringLiteral("Nome"), QStringLiteral("Nome"), 200, true, {}},
                   {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 120, true, {}},
                   {QStringLiteral("Estado"), QStringLiteral("UF"), 40, true, {}}};
    return c.mid(0, quantas);
}

// Flattens the columns into one string so that order, field, title, width and visibility are
// compared in a single QCOMPARE. A visible column reads "Codigo:Código:80"; a hidden one gets
// ":oculta" at the end.
QString descreve(const ColunasGrade& colunas)
{
    QStringList r;
    for (const ColunaGrade& c : colunas)
        r << QStringLiteral("%1:%2:%3%4").arg(c.campo, c.titulo).arg(c.largura).arg(c.visivel ? "" : ":oculta");
    return r.join(QLatin1Char(' '));
}

// The table copied between the companies: a text key, a date key and an auto-increment field
// outside the key.
DefTabela tabelaClonagem()
{
    using namespace campo;
    return tabela("CLONAGEM", "Filial;Codigo;Data",
                  {inteiro("Filial"), texto("Codigo", 10), data("Data"), autoinc("Seq"), texto("Nome", 30),
                   real("Valor")});
}

// An aggregate, so the test data can be written as brace lists. The two text members are bare
// pointers that the copies share, so they must point to string literals, which outlive the data
// rows.
struct Linha {
    int filial;
    const char* codigo;
    QDate data;
    int seq;  // 0: the store's next number
    const char* nome;
    double valor;
};
using Linhas = QList<Linha>;

// One day apart, so two rows can agree on Filial and Codigo and still have different keys. In the
// texts of the tests kDia5 reads "05/03/2026", day first.
const QDate kDia5(2026, 3, 5), kDia6(2026, 3, 6);

}  // namespace

// Lets Linhas be a column of the test data, for addColumn and QFETCH. The macro has to stand at
// global scope, hence after the namespace closes.
Q_DECLARE_METATYPE(Linhas)

class TesteLayoutClonagem : public QObject {
    Q_OBJECT

    QTemporaryDir usuario_, instalacao_;
    // Stays null on SQLite, which is how cleanupTestCase knows there is no database to drop.
    std::unique_ptr<teste::BancoTeste> admin_;  // PostgreSQL: where the installation's database is made
    QString bancoPg_;
    QString raiz_;

    // The same path identifies a company in both dialects, since it is what the session is asked a
    // connection for. On PostgreSQL no such directory is made.
    QString diretorioEmpresa(int loja) const { return raiz_ + QStringLiteral("/Norvex/Loja%1").arg(loja); }

    // An installation of two companies, "Norvex\Loja0" (the alias) and "Norvex\Loja1".
    void criaInstalacao()
    {
        // The PostgreSQL root is no more than a prefix for the company paths; the SQLite one must
        // be a real place, so it lies inside the temporary installation directory.
        raiz_ = teste::dialetoPostgres() ? QStringLiteral("/dados") : QDir(instalacao_.path()).filePath(QStringLiteral("dados"));
        QSettings ini(QDir(instalacao_.path()).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Norvex"));
        ini.setValue(QStringLiteral("PATH"), diretorioEmpresa(0));
        ini.setValue(QStringLiteral("RAIZ"), raiz_);
        if (teste::dialetoPostgres()) {
            // A database of its own: the schemas of an installation have fixed names.
            admin_ = std::make_unique<teste::BancoTeste>();
            // The random suffix, written in hexadecimal, keeps two runs against the same server
            // from meeting in one database. Letters, digits and the underscore also let the name
            // go unquoted into the SQL.
            bancoPg_ = QStringLiteral("clonagem_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
            admin_->conexao()->executa(QStringLiteral("CREATE DATABASE %1").arg(bancoPg_));
            const ConfigBanco& pg = admin_->config();
            ini.setValue(QStringLiteral("DRIVER"), QStringLiteral("POSTGRES"));
            ini.setValue(QStringLiteral("HOST"), pg.host);
            ini.setValue(QStringLiteral("PORT"), pg.porta);
            ini.setValue(QStringLiteral("DATABASE"), bancoPg_);
            ini.setValue(QStringLiteral("USER"), pg.usuario);
        } else {
            // A failure here returns from this helper alone, but it marks initTestCase as failed,
            // and QTest then runs none of the tests.
            QVERIFY(QDir().mkpath(diretorioEmpresa(0)) && QDir().mkpath(diretorioEmpresa(1)));
        }
        ini.endGroup();
        // The QSettings object lives until the end of the method, so the file is written out
        // explicitly before the session is pointed at its directory.
        ini.sync();
        Sessao::global().defineDiretorioInstalacao(instalacao_.path());

        auto lista = Sessao::global().conexaoInstalacao();
        // The declared layout of the company table is applied before the table is opened and
        // filled below.
        lista->ajustaTabela(*tabelaDeclarada(QStringLiteral("EMPRESA")));
        Tabela empresas(QStringLiteral("Empresa"));
        empresas.defineConexao(lista);
        empresas.abre();
        for (int loja : {0, 1}) {
            empresas.insere();
            empresas.campo(QStringLiteral("Codigo")) = loja;
            empresas.campo(QStringLiteral("Nome")) = QStringLiteral("NORVEX LOJA %1").arg(loja);
            // Stored relative to the installation and with a backslash. It has to resolve to what
            // diretorioEmpresa gives for the same company; nenhumaEmpresaEscolhida checks that for
            // code 1.
            empresas.campo(QStringLiteral("Diretorio")) = QStringLiteral("Norvex\\Loja%1").arg(loja);
            empresas.grava();
        }
    }

    std::shared_ptr<Conexao> conexaoEmpresa(int loja) { return Sessao::global().conexao(diretorioEmpresa(loja)); }

    // Gives a company a new CLONAGEM table holding just these rows. Dropping the old table, rather
    // than emptying it, makes the automatic numbers start again at 1, and the expected rows are
    // written on that basis.
    void preenche(int loja, const Linhas& linhas)
    {
        auto con = conexaoEmpresa(loja);
        if (con->tabelaExiste(QStringLiteral("CLONAGEM")))
            con->apagaTabela(QStringLiteral("CLONAGEM"));
        con->criaTabela(tabelaClonagem());
        Tabela t(QStringLiteral("CLONAGEM"));
        t.defineConexao(con);
        t.abre();
        for (const Linha& l : linhas) {
            t.insere();
            t.campo(QStringLiteral("Filial")) = l.filial;
            t.campo(QStringLiteral("Codigo")) = l.codigo;
            t.campo(QStringLiteral("Data")) = l.data;
            // With 0 the field is not touched, and the rows are then numbered 1, 2, 3 in the order
            // of the list, not in key order.
            if (l.seq)
                t.campo(QStringLiteral("Seq")) = l.seq;
            t.campo(QStringLiteral("Nome")) = l.nome;
            t.campo(QStringLiteral("Valor")) = l.valor;
            t.grava();
        }
    }

    // Every row of a company's table in key order: "Filial|Codigo|Data|Seq|Nome|Valor".
    QStringList conteudo(int loja)
    {
        // Nothing is sorted here: the rows come in the order in which the opened table walks them.
        // The texts are the displayed forms, with the date as 05/03/2026 and a decimal comma, as
        // in "1|A1|05/03/2026|2|TINTA A|10,5".
        Tabela t(QStringLiteral("CLONAGEM"));
        t.defineConexao(conexaoEmpresa(loja));
        t.abre();
        QStringList r;
        for (t.primeiro(); !t.fim(); t.proximo()) {
            QStringList c;
            for (const char* campo : {"Filial", "Codigo", "Data", "Seq", "Nome", "Valor"})
                c << t.campo(QString::fromLatin1(campo)).comoTexto();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    // The company look-up answered by choosing the company of code `codigo`.
    static void escolheEmpresa(RoteiroTeste& roteiro, const QString& codigo)
    {
        // The answer is registered now and runs later, when the look-up opens, so it must be set
        // before the copy is called. For the same reason the code is captured by value: the
        // argument may be gone by then.
        roteiro.respondeModal([codigo](QDialog& d) {
            auto& j = dynamic_cast<TFoSelecaoMultipla&>(d);
            // The remembered company comes preselected.
            for (int i = 0; i < j.DBGrid2->rowCount(); ++i)
                if (j.DBGrid2->item(i, 0)->text() == codigo) {
                    // The company is already among the chosen ones, so the look-up is confirmed as
                    // it stands and the list below is not used.
                    QTest::mouseClick(j.Btn_sel, Qt::LeftButton);
                    return respostaModal(j.result());
                }
            ModeloGrade& m = j.DbgLista->modelo();
            for (int i = 0; i < m.rowCount(); ++i)
                if (m.valor(i, QStringLiteral("Codigo")).toString() == codigo) {
                    // The row has to be current before the click. Mind the two names: BtnSel takes
                    // the current row into the selection, while Btn_sel confirms the whole
                    // look-up.
                    j.DbgLista->setCurrentIndex(m.index(i, 1));
                    QTest::mouseClick(j.BtnSel, Qt::LeftButton);
                }
            QTest::mouseClick(j.Btn_sel, Qt::LeftButton);
            return respostaModal(j.result());
        });
    }

    // Seq is listed among the fields although it is not part of the key, so a test can pass a
    // source number and check that it does not reach the destination. Shorter value lists are also
    // used: "1|A1|05/03/2026" fills the first three fields and gives none for Seq.
    static void clona(const QString& valores, bool esquecer = false, bool perguntar = false)
    {
        ClonarRegistroParaOutraEmpresa(nullptr, QStringLiteral("Filial|Codigo|Data|Seq"), valores,
                                       QStringLiteral("Clonagem.DB"), esquecer, perguntar);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(usuario_.isValid() && instalacao_.isValid());
        // Sends the layouts, placements and work tables to a temporary directory, so a run neither
        // reads nor changes those of the person running it. It is set before the installation is
        // made and the session first used.
        qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit());
        criaInstalacao();
    }

    void cleanupTestCase()
    {
        // The session's connections are closed before the drop, because PostgreSQL refuses to drop
        // a database in use; FORCE ends those that may remain. The command goes through admin_, as
        // a connection cannot drop its own database.
        Sessao::global().fechaTudo();
        if (admin_)
            admin_->conexao()->executa(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bancoPg_));
    }

    // QTest calls this before each test and each data row. The remembered company lasts for the
    // whole process, so without the reset a test would inherit the previous choice and the look-up
    // it has prepared an answer for would not open.
    void init() { ClonagemRegistro::empresaLembrada().clear(); }

    // ---- text routines ---------------------------------------------------------------------

    void separaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<bool>("manter");
        QTest::addColumn<QStringList>("pecas");
        QTest::newRow("três campos") << "Filial|Cod_Clifor|Codigo" << "|" << false
                                     << QStringList{"Filial", "Cod_Clifor", "Codigo"};
        // The flag concerns the last piece alone: "1|2|" gives two pieces without it and three
        // with it. An empty piece in the middle stays either way, so that the values keep their
        // positions against the field list.
        QTest::newRow("último vazio descartado") << "1|2|" << "|" << false << QStringList{"1", "2"};
        QTest::newRow("último vazio mantido") << "1|2|" << "|" << true << QStringList{"1", "2", ""};
        QTest::newRow("vazio no meio fica") << "1||3" << "|" << false << QStringList{"1", "", "3"};
        QTest::newRow("texto vazio") << "" << "|" << false << QStringList{};
        // An empty text counts as one empty piece, which is also the last one, so the flag decides
        // between a list of one and an empty list.
        QTest::newRow("texto vazio mantido") << "" << "|" << true << QStringList{""};
        QTest::newRow("separador de dois caracteres") << "a, b, c" << ", " << false << QStringList{"a", "b", "c"};
        // Without a separator the text comes back whole, not split into characters as
        // QString::split would do.
        QTest::newRow("sem separador") << "abc" << "" << false << QStringList{"abc"};
    }
    void separaTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, separador);
        QFETCH(bool, manter);
        QFETCH(QStringList, pecas);
        QCOMPARE(SeparaTexto(texto, separador, manter), pecas);
    }

    void formataDataSql()
    {
        // The day stays first and just the separators change. An empty date passes through as
        // empty.
        QCOMPARE(FormataDataSql(QStringLiteral("05/03/2026")), QStringLiteral("05.03.2026"));
        QCOMPARE(FormataDataSql(QString()), QString());
    }

    // ---- grid layouts ----------------------------------------------------------------------

    void layoutSalvoVoltaNaGrade()
    {
        GradeDados grade;
        grade.setObjectName(QStringLiteral("GradeClientes"));
        grade.defineColunas(colunasProjetadas());
        // Removes a file left under this name, since the check after the save with false needs the
        // file to be absent.
        ApagaLayoutGrade(&grade);
        // Moving a header section changes the position on screen and not the column's index, so
        // Nome is still column 1 in the next line.
        grade.horizontalHeader()->moveSection(2, 0);  // Cidade first
        grade.setColumnWidth(1, 150);                 // Nome narrower
        // With false the call must leave no file; the same call with true writes it.
        SalvaLayoutGrade(false, &grade);
        QVERIFY(!QFile::exists(arquivoLayoutGrade(grade)));
        SalvaLayoutGrade(true, &grade);
        QCOMPARE(QFileInfo(arquivoLayoutGrade(grade)).absoluteFilePath(),
                 QDir(usuario_.path()).filePath(QStringLiteral("ini/GradeClientes.ini")));

        // A second grid with the same object name finds the same file, as the name is what ties a
        // layout to its grid.
        GradeDados outra;
        outra.setObjectName(QStringLiteral("GradeClientes"));
        outra.defineColunas(colunasProjetadas());
        RestauraLayoutGrade(&outra);
        QCOMPARE(descreve(outra.modelo().colunas()),
                 QStringLiteral("Cidade:Cidade:120 Codigo:Código:80 Nome:Nome:150"));
        // The saved order becomes the order of the model itself: Nome, formerly column 1, is now
        // column 2 and has the width 150. The header is therefore not moved, and position 0 shows
        // column 0.
        QCOMPARE(outra.columnWidth(2), 150);
        QCOMPARE(outra.horizontalHeader()->logicalIndex(0), 0);

        ApagaLayoutGrade(&outra);
        QVERIFY(!QFile::exists(arquivoLayoutGrade(outra)));
    }

    void layoutInvalidoApagadoEmSilencio_data()
    {
        QTest::addColumn<QByteArray>("conteudo");  // empty: saved from the 3-column grid
        // The file left in place describes three columns while the restored grid has four.
        QTest::newRow("grade ganhou uma coluna") << QByteArray();
        QTest::newRow("lixo") << QByteArray("\x01\x02[[[ nada\n=\n");
        // The count matches the grid, but no section names a field.
        QTest::newRow("coluna sem campo") << QByteArray("[Grade]\nColunas=4\n");
        // The count and the four field names match the grid, so neither can be the reason for the
        // refusal; the first column's width is not a number.
        QTest::newRow("largura não numérica")
            << QByteArray("[Grade]\nColunas=4\n[Coluna1]\nCampo=Codigo\nLargura=x\n[Coluna2]\nCampo=Nome\n"
                          "[Coluna3]\nCampo=Cidade\n[Coluna4]\nCampo=Estado\n");
    }
    void layoutInvalidoApagadoEmSilencio()
    {
        // A real layout is saved in all cases, so the file and its folder exist; the rows with
        // content then overwrite it.
        QFETCH(QByteArray, conteudo);
        GradeDados antiga;
        antiga.setObjectName(QStringLiteral("GradeMudou"));
        antiga.defineColunas(colunasProjetadas(3));
        antiga.horizontalHeader()->moveSection(2, 0);
        SalvaLayoutGrade(true, &antiga);
        const QString arquivo = arquivoLayoutGrade(antiga);
        if (!conteudo.isEmpty()) {
            // The file object goes out of scope with this block, which flushes and closes it
            // before the layout is restored.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(conteudo);
        }

        RoteiroTeste roteiro;  // silently: no box at all
        GradeDados nova;
        nova.setObjectName(QStringLiteral("GradeMudou"));
        nova.defineColunas(colunasProjetadas(4));
        RestauraLayoutGrade(&nova);
        // An unusable layout has to be deleted, not merely ignored, and the four designed columns
        // must be left as they were.
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(descreve(nova.modelo().colunas()), descreve(colunasProjetadas(4)));
        QVERIFY(roteiro.caixas().isEmpty());
    }

    // A saved layout naming a field the grid's table no longer has cannot be loaded: it is
    // deleted silently and the grid keeps its designed columns.
    void layoutComCampoInexistenteApagado()
    {
        preenche(0, {{1, "A1", kDia5, 0, "TINTA A", 10.5}});
        Tabela t(QStringLiteral("CLONAGEM"));
        t.defineConexao(conexaoEmpresa(0));
        t.abre();
        const ColunasGrade projetadas{{QStringLiteral("Codigo"), QStringLiteral("Código"), 80, true, {}},
                                      {QStringLiteral("Nome"), QStringLiteral("Nome"), 200, true, {}}};
        GradeDados grade;
        grade.setObjectName(QStringLiteral("GradeCampoSumiu"));
        // The grid is given a pointer to the table. As t is declared first it is destroyed last,
        // and so outlives the grid.
        grade.defineConjunto(&t);
        grade.defineColunas(projetadas);
        // The number of columns stays at two and just one field name changes, to one that CLONAGEM
        // does not have. The file is written directly because the grid itself does not show such a
        // column.
        ColunasGrade salvas = projetadas;
        salvas[1].campo = QStringLiteral("Apelido");
        QVERIFY(ArquivoLayoutColunas::grava(arquivoLayoutGrade(grade), salvas));

        RoteiroTeste roteiro;
        RestauraLayoutGrade(&grade);
        QVERIFY(!QFile::exists(arquivoLayoutGrade(grade)));
        QCOMPARE(descreve(grade.modelo().colunas()), descreve(projetadas));
        QVERIFY(roteiro.caixas().isEmpty());
    }

    // A grid or window name is only ever a file name inside "ini/": one that reads as a path gets
    // no file at all, here or anywhere above.
    void nomeComCaminhoNaoSaiDaPasta_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("sobe um nível") << "../Fora";
        QTest::newRow("sobe dois níveis") << "../../Fora";
        QTest::newRow("subpasta") << "sub/Fora";
        QTest::newRow("barra invertida") << "..\\Fora";
        // The temporary directory does not exist yet while the data is listed, so the marker is
        // replaced by its path inside the test.
        QTest::newRow("absoluto") << "<raiz>/Fora";
    }
    void nomeComCaminhoNaoSaiDaPasta()
    {
        QFETCH(QString, nome);
        QTemporaryDir raiz;
        // The user directory lies two levels below the temporary root so that an escape would
        // still land where the search looks: from a/b/ini, "../../Fora" would end up in a/.
        const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("a/b"));
        QVERIFY(QDir().mkpath(pasta));
        qputenv("ZENTA32_USER_DIR", pasta.toLocal8Bit());
        // Later tests rely on the common user directory, and a failed QVERIFY returns at once, so
        // the variable is put back by a guard and not at the end of the method.
        const auto volta = qScopeGuard([this] { qputenv("ZENTA32_USER_DIR", usuario_.path().toLocal8Bit()); });
        nome.replace(QStringLiteral("<raiz>"), raiz.path());

        GradeDados grade;
        grade.setObjectName(nome);
        grade.defineColunas(colunasProjetadas());
        SalvaLayoutGrade(true, &grade);
        // An empty path is the sign that the name gets no file; saving, restoring and deleting
        // must all cope with it and leave the columns alone.
        QVERIFY(arquivoLayoutGrade(grade).isEmpty());
        RestauraLayoutGrade(&grade);
        ApagaLayoutGrade(&grade);
        QCOMPARE(descreve(grade.modelo().colunas()), descreve(colunasProjetadas()));
        {
            // The window is closed and destroyed inside its own block, so whatever it might write
            // on closing is already on disk when the files are searched.
            QWidget janela;
            QVERIFY(!RestauraPosicaoJanela(&janela, nome));
            janela.show();
            janela.close();
        }
        QStringList criados;
        // Hidden files are included, since a name beginning with a dot could otherwise go
        // unnoticed. Directories are not counted.
        QDirIterator it(raiz.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            criados << it.next();
        QVERIFY2(criados.isEmpty(), qPrintable(criados.join(QLatin1Char(' '))));
    }

    // ---- window placement ------------------------------------------------------------------

    void posicaoDaJanelaGuardadaAoFechar()
    {
        // Without a leftover file, the first restore must return false and keep the 400 by 300
        // size.
        QFile::remove(QDir(usuario_.path()).filePath(QStringLiteral("ini/TfoTeste.ini")));
        {
            QWidget janela;
            janela.resize(400, 300);
            // There is no separate call to save: this one also arranges for the placement to be
            // written when the window closes, even though it found nothing to restore.
            QVERIFY(!RestauraPosicaoJanela(&janela, QStringLiteral("TfoTeste")));
            QCOMPARE(janela.size(), QSize(400, 300));
            janela.show();
            janela.setGeometry(40, 50, 333, 222);
            janela.close();
        }
        QSettings ini(QDir(usuario_.path()).filePath(QStringLiteral("ini/TfoTeste.ini")), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("Posicao/Width")).toInt(), 333);
        QCOMPARE(ini.value(QStringLiteral("Posicao/Height")).toInt(), 222);

        QWidget outra;
        outra.resize(400, 300);
        QVERIFY(RestauraPosicaoJanela(&outra, QStringLiteral("TfoTeste")));
        QCOMPARE(outra.size(), QSize(333, 222));
        // The position is compared with what the file holds and not with 40, 50, because the
        // window system may place the window elsewhere.
        QCOMPARE(outra.pos(), QPoint(ini.value(QStringLiteral("Posicao/Left")).toInt(),
                                     ini.value(QStringLiteral("Posicao/Top")).toInt()));
    }

    // ---- work tables -----------------------------------------------------------------------

    void tabelaTemporariaRecriadaVazia()
    {
        Tabela t;
        t.defineLayout(tabelaClonagem());
        // The second round creates the table again while t is still open with the row of the
        // first. A count of 0 shows that the old row has gone.
        for (int vez = 0; vez < 2; ++vez) {
            CriaTabelaTemporaria(QStringLiteral("TMP223.DB"), t);
            t.abre();
            QCOMPARE(t.contaRegistros(), 0);
            t.insere();
            t.campo(QStringLiteral("Filial")) = 1;
            t.campo(QStringLiteral("Codigo")) = QStringLiteral("X");
            t.grava();
            QCOMPARE(t.contaRegistros(), 1);
        }
        // Work tables go to the user's own directory and stay on SQLite, even when the
        // installation runs on PostgreSQL.
        QCOMPARE(QDir::cleanPath(t.conexao().config().diretorio), QDir::cleanPath(QDir(usuario_.path()).filePath("TmpDb")));
        QVERIFY(!t.conexao().ehPostgres());
        t.fecha();
    }

    // ---- cloning ---------------------------------------------------------------------------

    void clonagem_data()
    {
        QTest::addColumn<QString>("valores");
        QTest::addColumn<Linhas>("destino");
        QTest::addColumn<int>("resposta");  // -1: no question expected
        QTest::addColumn<QStringList>("esperado");

        // The destination has the same code on another day, which is another key, so the row is
        // inserted without a question. Its Seq is 2, the number after DESTINO's 1, and not the 41
        // of the source.
        QTest::newRow("ausente: insere sem o autoincremento")
            << "1|A1|05/03/2026|41" << Linhas{{1, "A1", kDia6, 0, "DESTINO", 1}} << -1
            << QStringList{"1|A1|05/03/2026|2|TINTA A|10,5", "1|A1|06/03/2026|1|DESTINO|1"};
        QTest::newRow("presente, Não: nada muda")
            << "1|A1|05/03/2026|41" << Linhas{{1, "A1", kDia5, 0, "ANTIGO", 1}} << int(Resposta::Nao)
            << QStringList{"1|A1|05/03/2026|1|ANTIGO|1"};
        // The neighbours share all but one part of the key and must stay as they are. The updated
        // row takes Nome and Valor from the source but keeps its own Seq, 1.
        QTest::newRow("presente, Sim: só a mesma chave")
            << "1|A1|05/03/2026|41"
            << Linhas{{1, "A1", kDia5, 0, "ANTIGO", 1}, {1, "A1", kDia6, 0, "VIZINHO", 2}, {2, "A1", kDia5, 0, "FILIAL 2", 3}}
            << int(Resposta::Sim)
            << QStringList{"1|A1|05/03/2026|1|TINTA A|10,5", "1|A1|06/03/2026|2|VIZINHO|2", "2|A1|05/03/2026|3|FILIAL 2|3"};
        // An empty code is matched as a value of the key: the row with no code is updated and the
        // one with code B is left alone. It also comes first in key order, although it was
        // inserted second.
        QTest::newRow("texto vazio casa com o vazio")
            << "1||05/03/2026|42" << Linhas{{1, "B", kDia5, 0, "COM CODIGO", 1}, {1, "", kDia5, 0, "ANTIGO VAZIO", 2}}
            << int(Resposta::Sim) << QStringList{"1||05/03/2026|2|SEM CODIGO|3", "1|B|05/03/2026|1|COM CODIGO|1"};
    }
    void clonagem()
    {
        QFETCH(QString, valores);
        QFETCH(Linhas, destino);
        QFETCH(int, resposta);
        QFETCH(QStringList, esperado);
        // Besides the row to copy, the source has the same code on the next day, so a search that
        // ignored the date could bring OUTRA DATA across.
        preenche(0, {{1, "A1", kDia5, 41, "TINTA A", 10.5}, {1, "", kDia5, 42, "SEM CODIGO", 3},
                     {1, "A1", kDia6, 43, "OUTRA DATA", 7}});
        preenche(1, destino);
        const QStringList origem = conteudo(0);

        RoteiroTeste roteiro;
        escolheEmpresa(roteiro, QStringLiteral("1"));
        // The answer to the question is prepared after the one to the look-up, in the order the
        // two appear. With -1 none is prepared, so a question would be unexpected.
        if (resposta >= 0)
            roteiro.responde(Resposta(resposta));
        clona(valores);
        QCOMPARE(conteudo(1), esperado);
        // The copy must leave the source company as it was, including the numbers 41 to 43.
        QCOMPARE(conteudo(0), origem);
        if (resposta >= 0)
            QCOMPARE(roteiro.ultima().texto, QStringLiteral("O registro ja existe na base de destino. Deseja atualizar?"));
        QCOMPARE(ClonagemRegistro::empresaLembrada(), QStringLiteral("1"));
    }

    // The destination is asked once and remembered; the forget flag and the ask flag bring the
    // look-up back.
    void destinoLembradoNaExecucao()
    {
        preenche(0, {{1, "A1", kDia5, 0, "TINTA A", 10.5}, {1, "B2", kDia5, 0, "TINTA B", 2}});
        preenche(1, {});
        RoteiroTeste roteiro;
        escolheEmpresa(roteiro, QStringLiteral("1"));
        clona(QStringLiteral("1|A1|05/03/2026"));
        QCOMPARE(roteiro.caixas().size(), 1);
        clona(QStringLiteral("1|B2|05/03/2026"));  // no look-up: an unexpected box would fail here
        QCOMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(conteudo(1).size(), 2);

        escolheEmpresa(roteiro, QStringLiteral("1"));
        roteiro.responde(Resposta::Nao);
        // A1 is already in the destination, so this call brings up two boxes: the look-up, because
        // of the ask flag, and the question about updating.
        clona(QStringLiteral("1|A1|05/03/2026"), false, true);
        escolheEmpresa(roteiro, QStringLiteral("1"));
        roteiro.responde(Resposta::Nao);
        clona(QStringLiteral("1|A1|05/03/2026"), true, false);
        // One box from the first copy, none from the second, then two for each of the last two: 1
        // + 0 + 2 + 2 = 5.
        QCOMPARE(roteiro.caixas().size(), 5);
    }

    // Asked again with a company remembered, the user cancels the look-up: nothing is copied,
    // and the company stays remembered for the next copy.
    void cancelarComEmpresaLembradaNaoCopia()
    {
        preenche(0, {{1, "A1", kDia5, 0, "TINTA A", 10.5}, {1, "B2", kDia5, 0, "TINTA B", 2}});
        preenche(1, {});
        RoteiroTeste roteiro;
        escolheEmpresa(roteiro, QStringLiteral("1"));
        clona(QStringLiteral("1|A1|05/03/2026"));
        QCOMPARE(conteudo(1).size(), 1);

        // The finding is carried out of the callback and checked after the copy, since QVERIFY
        // returns without a value and cannot be used in a function that must return one. It also
        // stays false if the look-up never opens.
        bool preselecionada = false;
        roteiro.respondeModal([&preselecionada](QDialog& d) {
            auto& j = dynamic_cast<TFoSelecaoMultipla&>(d);
            preselecionada = j.DBGrid2->rowCount() == 1 && j.DBGrid2->item(0, 0)->text() == QLatin1String("1");
            QTest::mouseClick(j.Btn_cancela, Qt::LeftButton);
            return respostaModal(d.result());
        });
        // Cancelling is followed by a message box, which needs an answer of its own.
        roteiro.responde(Resposta::Ok);
        clona(QStringLiteral("1|B2|05/03/2026"), false, true);
        QVERIFY(preselecionada);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Você deve selecionar ao menos um registro !"));
        // Still the A1 row alone: cancelling must not fall back on the remembered company and copy
        // B2 there.
        QCOMPARE(conteudo(1).size(), 1);
        QCOMPARE(ClonagemRegistro::empresaLembrada(), QStringLiteral("1"));
    }

    // The remembered company left the installation's list during the run.
    void empresaDestinoForaDaLista_data()
    {
        QTest::addColumn<QString>("lembrada");
        QTest::newRow("código ausente") << "9";
        QTest::newRow("código não numérico") << "X";
    }
    void empresaDestinoForaDaLista()
    {
        QFETCH(QString, lembrada);
        preenche(0, {{1, "A1", kDia5, 0, "TINTA A", 10.5}});
        preenche(1, {});
        // Set directly, with no look-up, to stand for a choice made earlier. As the copy is not
        // told to ask again, the error is the one box expected.
        ClonagemRegistro::empresaLembrada() = lembrada;
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        clona(QStringLiteral("1|A1|05/03/2026"));
        QCOMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Erro ao selecionar empresa de destino!!!"));
        QVERIFY(conteudo(1).isEmpty());
    }

    void nenhumaEmpresaEscolhida()
    {
        preenche(0, {{1, "A1", kDia5, 0, "TINTA A", 10.5}});
        preenche(1, {});
        RoteiroTeste roteiro;
        // init has cleared the remembered company, so the look-up opens with no earlier choice and
        // is cancelled.
        roteiro.respondeModal([](QDialog& d) {
            QTest::mouseClick(dynamic_cast<TFoSelecaoMultipla&>(d).Btn_cancela, Qt::LeftButton);
            return respostaModal(d.result());
        });
        roteiro.responde(Resposta::Ok);
        clona(QStringLiteral("1|A1|05/03/2026"));
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Você deve selecionar ao menos um registro !"));
        QCOMPARE(int(roteiro.ultima().botoes), int(Botoes::OkCancelar));
        QCOMPARE(int(roteiro.ultima().tipo), int(TipoMensagem::Informacao));
        QVERIFY(conteudo(1).isEmpty());
        // The code leads to the full directory through the company list, while a code that is not
        // in the list gives no value at all.
        QCOMPARE(ClonagemRegistro::diretorioDaEmpresa(QStringLiteral("1")), std::optional<QString>(diretorioEmpresa(1)));
        QVERIFY(!ClonagemRegistro::diretorioDaEmpresa(QStringLiteral("9")));
    }
};

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    QApplication app(argc, argv);
    // Made after the application object, which widgets need, and destroyed before it.
    TesteLayoutClonagem t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_layout_clonagem.moc"

// The branch's markup models and the advanced product search, through the logic and the commands.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/Markup.h"
#include "products/PaginasProduto.h"
#include "services/LogSistema.h"

#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

// Works on the markup functions and the product search in two ways: in this process through the
// session's connection, and by running the command-line program and reading the database
// afterwards. One installation serves all the tests, while init takes a company directory for each
// of them, and the expected codes and row counts rely on MARKUP and the log being empty at that
// point.
class TesteMarkup : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Replaced by init before each test; linhaDeComando also needs it to register the company and
    // to link the session to it again.
    QString dir_;
    // Read once for the whole object, so the dates handed to the functions and the dates expected
    // from them agree even when a run crosses midnight.
    const QDate hoje_ = QDate::currentDate();

    // Asked of the session at each call because linhaDeComando closes everything and links again;
    // a reference kept from init would not follow that.
    Conexao& conexao() { return *Sessao::global().conexao(); }
    // The texts are written with [field] and {TABLE}, which sqlDoPrograma turns into SQL for this
    // connection, so a query must not go to valorUnico directly.
    QVariant valor(const QString& texto, const QVariantList& v = {})
    {
        return conexao().valorUnico(sqlDoPrograma(conexao(), texto), v);
    }

    // Gives "action text" for each line the markup window logged today. A log table that does not
    // exist yet counts as an empty log, which lets codigoDuplicado assert that nothing was
    // written.
    QStringList linhasDeLog()
    {
        QStringList r;
        // The log's table name depends on the date, so this reads the log of hoje_ and no other
        // day's.
        Tabela log(nomeLogSistema(hoje_));
        if (!log.existe())
            return r;
        log.abre();
        // Lines of other windows are skipped, so the expected lists hold markup lines alone.
        for (log.primeiro(); !log.fim(); log.proximo())
            if (log.campo(QStringLiteral("Janela")).comoTexto() == produtos::JanelaLogMarkup)
                r << log.campo(QStringLiteral("Acao")).comoTexto() + QLatin1Char(' ') + log.campo(QStringLiteral("Log")).comoTexto();
        // Lines of the same second come in the log's key order: compared by action.
        r.sort();
        return r;
    }

    // Inserts the row directly, past novoMarkup and gravaMarkup: it gets no dates and leaves no
    // log line, which suits rows standing for another branch or another user.
    static void modelo(int filial, int codigo, const QString& descricao)
    {
        insereLinha("MARKUP", {"Filial", "Codigo_Markup", "Descricao"}, {filial, codigo, descricao});
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // This lives in the context and not in the company, so it is set again for each test to
        // keep an earlier value from carrying over.
        contexto().ModeloNotaFiscal = 0;
    }

    // Codes per branch: 1 for the first, whatever other branches hold, then the next; the dates
    // of an include and of an edit; the three log lines.
    void codigosDatasELog()
    {
        // Serves two checks: branch 1 must still start at 1, and branch 2 must continue from 7 to
        // 8.
        modelo(2, 7, QStringLiteral("OUTRA FILIAL"));
        QCOMPARE(produtos::proximoCodigoMarkup(conexao(), 1), 1);
        Tabela t(QStringLiteral("MARKUP"));
        t.abre();
        // The code and both dates are already in the record before it is posted, so they can be
        // read from the fields here.
        produtos::novoMarkup(t, 1, hoje_);
        QCOMPARE(t.campo(QStringLiteral("Codigo_Markup")).comoInteiro(), 1);
        QCOMPARE(t.campo(QStringLiteral("DtCadastro")).comoData(), hoje_);
        QCOMPARE(t.campo(QStringLiteral("DtManutencao")).comoData(), hoje_);
        // Typed in mixed case on purpose: the row read back below holds REVENDA, and so do the log
        // lines.
        t.campo(QStringLiteral("Descricao")) = QStringLiteral("Revenda");
        produtos::gravaMarkup(t, QLatin1Char('I'));
        QCOMPARE(produtos::proximoCodigoMarkup(conexao(), 1), 2);
        QCOMPARE(produtos::proximoCodigoMarkup(conexao(), 2), 8);
        QCOMPARE(valor(QStringLiteral("SELECT [Descricao] FROM {MARKUP} WHERE [Filial] = 1")).toString(),
                 QStringLiteral("REVENDA"));

        // Both dates are moved back through SQL. Left at today, they could not show that the edit
        // renews DtManutencao and keeps DtCadastro.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {MARKUP} SET [DtCadastro] = '2020-01-01', "
                                                                  "[DtManutencao] = '2020-01-01' WHERE [Filial] = 1")));
        // The update went around the open table, so it is refreshed and placed on key (1, 1) again
        // before the edit starts.
        t.atualiza();
        QVERIFY(t.localiza(QStringLiteral("Filial;Codigo_Markup"), {1, 1}));
        produtos::editaMarkup(t, hoje_);
        t.campo(QStringLiteral("MargemLucro")) = 35.0;
        // An edit is posted with A, yet its log line begins with E; the letter passed here is not
        // the one to look for in the log.
        produtos::gravaMarkup(t, QLatin1Char('A'));
        QCOMPARE(valor(QStringLiteral("SELECT [DtCadastro] FROM {MARKUP} WHERE [Filial] = 1")).toString(),
                 QStringLiteral("2020-01-01"));
        QCOMPARE(valor(QStringLiteral("SELECT [DtManutencao] FROM {MARKUP} WHERE [Filial] = 1")).toString(),
                 hoje_.toString(Qt::ISODate));

        // Deletes the record t stands on, so the one row left is branch 2's model 7.
        produtos::excluiMarkup(t);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {MARKUP}")).toInt(), 1);
        // The order is that of the sorted text, E, I, X, and not the order of the operations,
        // which was include, edit, delete.
        QCOMPARE(linhasDeLog(), (QStringList{"E Edição de Markup  |Codigo 1 |Descrição REVENDA",
                                             "I Inclusão de Markup  |Codigo 1 |Descrição REVENDA",
                                             "X Exclusão de Markup  |Codigo 1 |Descrição REVENDA"}));
    }

    // Another user took the code first: the post is refused with the store's message and the
    // model stays in edit, then cancels.
    void codigoDuplicado()
    {
        Tabela t(QStringLiteral("MARKUP"));
        t.abre();
        // Code 1 is taken while the table is empty, and the rival row comes after it. With the two
        // steps swapped the new model would get 2 and no key would clash.
        produtos::novoMarkup(t, 1, hoje_);
        modelo(1, 1, QStringLiteral("DO OUTRO"));
        t.campo(QStringLiteral("Descricao")) = QStringLiteral("MEU");
        try {
            produtos::gravaMarkup(t, QLatin1Char('I'));
            QFAIL("gravou sobre o código do outro usuário");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Key violation."));
        }
        // A failed post must not drop what was typed: the record is still open with MEU in it
        // until cancela discards it.
        QVERIFY(t.editando());
        QCOMPARE(t.campo(QStringLiteral("Descricao")).comoTexto(), QStringLiteral("MEU"));
        t.cancela();
        // The refused post left no log line, so logging must not come ahead of a successful post.
        QVERIFY(linhasDeLog().isEmpty());
        QCOMPARE(valor(QStringLiteral("SELECT [Descricao] FROM {MARKUP}")).toString(), QStringLiteral("DO OUTRO"));
    }

    void pesquisaAvancada_data()
    {
        QTest::addColumn<QString>("texto");
        // Each find is written as branch|code|name, in the order the search must return it.
        QTest::addColumn<QStringList>("achados");
        // Read as a wildcard, "50%" would also match TINTA 505 FOSCO, which contains 50.
        QTest::newRow("porcento literal") << "50%" << QStringList{"1|10|TINTA 50% BRILHO"};
        // Lower case finds upper and mixed case alike, and branch 2's product comes after both of
        // branch 1's.
        QTest::newRow("minusculas") << "tinta" << QStringList{"1|10|TINTA 50% BRILHO", "1|11|TINTA 505 FOSCO", "2|30|Tinta Base"};
        // As a wildcard the underscore would match any character and bring in VERNIZ AXB as well.
        QTest::newRow("sublinhado literal") << "A_B" << QStringList{"2|31|VERNIZ A_B"};
        QTest::newRow("outra filial") << "verniz" << QStringList{"2|31|VERNIZ A_B", "2|32|VERNIZ AXB"};
    }

    // Containment taken literally and ignoring case, every branch, in (Filial, code) order.
    void pesquisaAvancada()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {1, 10, QStringLiteral("TINTA 50% BRILHO")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {1, 11, QStringLiteral("TINTA 505 FOSCO")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {2, 30, QStringLiteral("Tinta Base")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {2, 31, QStringLiteral("VERNIZ A_B")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1"}, {2, 32, QStringLiteral("VERNIZ AXB")});
        QStringList r;
        // Joined into texts so that one comparison covers the content, the order and the number of
        // finds.
        for (const produtos::ProdutoPesquisado& p : produtos::pesquisaAvancada(conexao(), texto))
            r << QStringLiteral("%1|%2|%3").arg(p.filial).arg(p.codigo).arg(p.nome);
        QCOMPARE(r, achados);
    }

    // The commands: a model of this branch by its fields (key and dates refused), changed,
    // deleted; the log lines as the window writes them; the search's listing.
    void linhaDeComando()
    {
        // Code 4 exists in branch 2 alone; the change to code 4 further down runs as branch 1 and
        // must not reach it.
        modelo(2, 4, QStringLiteral("OUTRA"));
        // Branch 2's product is inserted first, so the listing's branch order cannot come from the
        // order of insertion.
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "UNID_PAD"}, {2, 30, QStringLiteral("TINTA AZUL"), QStringLiteral("GL")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "UNID_PAD"}, {1, 10, QStringLiteral("tinta verde"), QStringLiteral("LT")});
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        // The program is given the directory that contains raiz(), not raiz() itself.
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // The session is closed before the program opens the same company in its own process; from
        // here until ligaAlias, valor and linhasDeLog must not be called.
        Sessao::global().fechaTudo();
        // Each call is a separate run for company 1, so one command passes its result to the next
        // through the database alone.
        const auto roda = [&](const QStringList& args) {
            return teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), instalacao, 1, args);
        };
        // The value uses a decimal comma, and the new code is 1 although branch 2 already has a 4.
        teste::ExecucaoCli e = roda({QStringLiteral("markup"), QStringLiteral("inclui"), QStringLiteral("Descricao=atacado"),
                                     QStringLiteral("MargemLucro=12,5"), QStringLiteral("Per_Desconto1=3")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("Markup 1 gravado"));
        // The key and the dates are not the caller's to give, and naming them ends with exit code
        // 2. Code 1 is for a well-formed command that cannot be carried out, such as the change to
        // another branch's model below.
        e = roda({QStringLiteral("markup"), QStringLiteral("inclui"), QStringLiteral("Codigo_Markup=9")});
        QCOMPARE(e.codigo, 2);
        e = roda({QStringLiteral("markup"), QStringLiteral("inclui"), QStringLiteral("DtCadastro=01/01/2020")});
        QCOMPARE(e.codigo, 2);
        e = roda({QStringLiteral("markup"), QStringLiteral("altera"), QStringLiteral("--codigo"), QStringLiteral("1"),
                  QStringLiteral("Frete=2")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        e = roda({QStringLiteral("markup"), QStringLiteral("altera"), QStringLiteral("--codigo"), QStringLiteral("4"),
                  QStringLiteral("Frete=2")});
        QCOMPARE(e.codigo, 1);  // a model of another branch
        e = roda({QStringLiteral("produto"), QStringLiteral("pesquisa"), QStringLiteral("--nome"), QStringLiteral("TINTA")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // Names are printed as stored, so the lower-case "tinta verde" is found by TINTA but not
        // converted.
        QCOMPARE(e.saida.trimmed(), QStringLiteral("Filial\tCodigo\tDescrição\tUnidade\n1\t10\ttinta verde\tLT\n2\t30\tTINTA AZUL\tGL"));
        // An empty name is an error and does not list the whole registry.
        e = roda({QStringLiteral("produto"), QStringLiteral("pesquisa"), QStringLiteral("--nome"), QString()});
        QCOMPARE(e.codigo, 1);
        e = roda({QStringLiteral("markup"), QStringLiteral("exclui"), QStringLiteral("--codigo"), QStringLiteral("1"),
                  QStringLiteral("--sim")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));

        // Links this process to the company again; the checks below read what the separate runs
        // left behind.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {MARKUP}")).toInt(), 1);
        QCOMPARE(linhasDeLog(), (QStringList{"E Edição de Markup  |Codigo 1 |Descrição ATACADO",
                                             "I Inclusão de Markup  |Codigo 1 |Descrição ATACADO",
                                             "X Exclusão de Markup  |Codigo 1 |Descrição ATACADO"}));
    }
};

QTEST_GUILESS_MAIN(TesteMarkup)
#include "tst_markup.moc"

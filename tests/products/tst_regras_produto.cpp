// The product registry's rules and life cycle, as the window and the command line apply them,
// over a company of a test installation.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/CadastroProduto.h"
#include "products/ImpostosTamanhos.h"
#include "products/Precos.h"
#include "products/PrecosCompra.h"
#include "products/RegrasProduto.h"
#include "services/LogSistema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

// QtTest calls init before each data row, so a row starts from the company directory init gets and
// must insert the rows it needs. Most tests drive the registry or the worksheet through its C++
// objects and then read the result back with SQL, so what is checked is what was stored. The
// command-line tests run the program as a separate process over the same company.
class TesteRegrasProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QString dir_;

    // Looked up again on each call instead of being kept, because the command-line tests close the
    // session with fechaTudo and reconnect with ligaAlias. Between those two calls there is no
    // connection to use here.
    Conexao& conexao() { return *Sessao::global().conexao(); }

    // Table names are written in braces, as in {ESTPROMA}, and sqlDoPrograma turns the text into
    // SQL for this connection. Only one value comes back, so a query without a WHERE relies on the
    // test having left a single row in that table.
    QVariant valor(const QString& texto, const QVariantList& valores = {})
    {
        return conexao().valorUnico(sqlDoPrograma(conexao(), texto), valores);
    }

    // Unit, conversion and item type are filled in so that a later altera and grava of this row is
    // not stopped by the required-field check. The name is derived from the code, which lets tests
    // recognise an unchanged product: code 10 is "PRODUTO 10".
    static void produto(int codigo, const QString& situacao = QStringLiteral("1"), int filial = 1)
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "SITUACAO", "UNID_PAD", "CONVERSAO", "SIT_TRIBUT", "TipoItemSped"},
                    {filial, codigo, QStringLiteral("PRODUTO %1").arg(codigo), situacao, QStringLiteral("KG"), 1.0,
                     QStringLiteral("0"), QStringLiteral("04")});
    }

    // The caller owns the table, and CadastroProduto works on it by reference. Declare the table
    // before the registry object, so that it is destroyed after it.
    static std::unique_ptr<Tabela> produtosDaFilial()
    {
        auto t = std::make_unique<Tabela>(QStringLiteral("ESTPROMA"));
        t->defineFiltro(QStringLiteral("Filial = 1"));
        t->defineFiltrado(true);
        t->abre();
        return t;
    }

    // The registry's log lines of this session (action letter and text).
    QStringList linhasDeLog()
    {
        QStringList r;
        Tabela log(nomeLogSistema(QDate::currentDate()));
        // The log table's name comes from the date, and the table may not exist yet. A test that
        // logged nothing then gets an empty list instead of an error on opening it.
        if (!log.existe())
            return r;
        log.abre();
        for (log.primeiro(); !log.fim(); log.proximo())
            if (log.campo(QStringLiteral("Janela")).comoTexto() == QLatin1String("FoCadProduto"))
                r << log.campo(QStringLiteral("Acao")).comoTexto() + QLatin1Char(' ') + log.campo(QStringLiteral("Log")).comoTexto();
        return r;
    }

private slots:
    // One installation serves the whole run. It is built here, inside qExec, when main has already
    // created the application object.
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // The context is global and outlives a test: precoDoCliente leaves 86 in it, for example.
        // Without this reset the next test would run under that model. NivelUsuario is not reset,
        // so a test that depends on it sets it first, as senhaDeGravacao and camposDerivados do.
        contexto().ModeloNotaFiscal = 0;
    }

    void sugestao_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QList<int>>("codigos");
        QTest::addColumn<qint64>("sugerido");
        QTest::newRow("o último + 1") << 0 << QList<int>{5, 9, 12} << qint64(13);
        QTest::newRow("nenhum produto") << 0 << QList<int>{} << qint64(1);
        // Neither 19999 nor the last code, 30000, matters here: without 20001 in the list the
        // expected answer is the lowest code plus one, 500 + 1.
        QTest::newRow("114 sem 20001: o primeiro + 1") << 114 << QList<int>{500, 19999, 30000} << qint64(501);
        // With 20001 present the answer follows the code just before it: 19999 + 1 = 20000. The
        // higher 30000 does not push it to 30001.
        QTest::newRow("114 com 19999 e 20001") << 114 << QList<int>{500, 19999, 20001, 30000} << qint64(20000);
        // The same idea with another mark: the code before 4014510 is 4014000, so 4014001 is
        // expected and not 4014511.
        QTest::newRow("51 antes de 4014510") << 51 << QList<int>{10, 4014000, 4014510} << qint64(4014001);
    }

    void sugestao()
    {
        QFETCH(int, modelo);
        QFETCH(QList<int>, codigos);
        QFETCH(qint64, sugerido);
        // The products are created active, so the Ativos list used below sees all of them. The
        // empty row creates none and must still suggest 1.
        for (int codigo : codigos)
            produto(codigo);
        QCOMPARE(produtos::sugereCodigo(conexao(), 1, modelo, produtos::Situacao::Ativos), sugerido);
    }

    // The list counts only active products: after an inactive last one the suggestion exists
    // already, and the include says so, changing nothing.
    void sugestaoDepoisDeInativoJaExiste()
    {
        produto(5);
        produto(6, QStringLiteral("0"));
        const qint64 sugerido = produtos::sugereCodigo(conexao(), 1, 0, produtos::Situacao::Ativos);
        // Product 6 is inactive and skipped, so the last code counted is 5 and the suggestion is 5
        // + 1 = 6, a code already taken. Counting every situation, the last is 6 and the
        // suggestion 7.
        QCOMPARE(sugerido, 6);
        QCOMPARE(produtos::sugereCodigo(conexao(), 1, 0, produtos::Situacao::Todos), 7);
        auto t = produtosDaFilial();
        // The callback receives the number of the operation whose password is needed and says
        // whether it was accepted. Answering true to everything keeps passwords out of tests that
        // are about other rules.
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        // Collects the texts of the dialogs raised while it exists, so it has to be created before
        // the call under test. The whole list is compared, which also catches an unexpected extra
        // message.
        teste::DialogosColetados dialogos;
        QVERIFY(!cadastro.inclui(sugerido));
        QCOMPARE(dialogos.textos(), QStringList{"Produto ja existe"});
        QCOMPARE(valor(QStringLiteral("SELECT [NOME1] FROM {ESTPROMA} WHERE [Cod_Reduz] = 6")).toString(),
                 QStringLiteral("PRODUTO 6"));
    }

    void valoresIniciais_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("unidade");
        QTest::newRow("comum") << 0 << "";
        QTest::newRow("51 em peças") << 51 << "PC";
        QTest::newRow("277 em peças") << 277 << "PC";
    }

    void valoresIniciais()
    {
        QFETCH(int, modelo);
        QFETCH(QString, unidade);
        // The model has to be in the context before inclui, which is the step that fills the
        // initial values. Under 51 and 277 the unit starts as "PC"; under 0 it starts empty and
        // the user must supply it.
        contexto().ModeloNotaFiscal = modelo;
        auto t = produtosDaFilial();
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        QVERIFY(cadastro.inclui(70));
        QCOMPARE(cadastro.modo(), QChar('I'));
        // Accepting the code leaves the table in edit mode with the defaults already in its
        // fields, so the values below are read from the open record and not from the database.
        QVERIFY(t->editando());
        QCOMPARE(t->campo(QStringLiteral("GRADE")).comoTexto(), QStringLiteral("0"));
        QCOMPARE(t->campo(QStringLiteral("CONVERSAO")).comoReal(), 1.0);
        QCOMPARE(t->campo(QStringLiteral("SITUACAO")).comoTexto(), QStringLiteral("1"));
        QCOMPARE(t->campo(QStringLiteral("SIT_TRIBUT")).comoTexto(), QStringLiteral("0"));
        QCOMPARE(t->campo(QStringLiteral("Nivel5")).comoTexto(), QStringLiteral("000001"));
        QCOMPARE(t->campo(QStringLiteral("TRANSF_ICM")).comoReal(), 100.0);
        QCOMPARE(t->campo(QStringLiteral("DataCadastro")).comoData(), QDate::currentDate());
        QCOMPARE(t->campo(QStringLiteral("UNID_PAD")).comoTexto(), unidade);
        // The row exists from the moment the code is accepted; "Cancelar" removes it again.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA} WHERE [Cod_Reduz] = 70")).toLongLong(), 1);
        // A dependent row is added while the include is still pending, to show that cancelling
        // clears the product's rows in OBSEPROD as well as the product itself. Otherwise the
        // observation would stay behind under a code with no product.
        insereLinha("OBSEPROD", {"Filial", "Cod_Reduz", "Sequencia"}, {1, 70, 1});
        cadastro.cancela();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA} WHERE [Cod_Reduz] = 70")).toLongLong(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {OBSEPROD} WHERE [Cod_Reduz] = 70")).toLongLong(), 0);
    }

    // The check reports one field at a time, in the order unit, conversion, origin, type. Each row
    // fills one more field than the one before, so the message names the first one still missing.
    // The conversion row holds a single space, which counts as empty. An empty message means
    // nothing is missing.
    void obrigatorios_data()
    {
        QTest::addColumn<QStringList>("campos");  // unidade, conversão, origem, tipo
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("tudo vazio") << QStringList{"", "", "", ""} << "Campo unidade padrão do produto deve ser preenchido!";
        QTest::newRow("conversão") << QStringList{"KG", " ", "", ""}
                                   << "Campo Conversão deve ser preenchido! Caso não exista conversão preencha com 1";
        QTest::newRow("origem") << QStringList{"KG", "1", "", ""} << "Campo origem do produto deve ser preenchido!";
        QTest::newRow("tipo") << QStringList{"KG", "1", "0", ""} << "Campo tipo do produto deve ser preenchido!";
        QTest::newRow("completo") << QStringList{"KG", "1", "0", "04"} << "";
    }

    void obrigatorios()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        QCOMPARE(produtos::campoObrigatorioFaltando(campos[0], campos[1], campos[2], campos[3]), mensagem);
    }

    // Among these cases only an administrator under model 132 saves without being asked for the
    // password. The same model with an ordinary user asks, and so does an administrator under
    // model 0, so neither the model nor the level is enough alone.
    void senhaDeGravacao_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("pede");
        QTest::newRow("comum") << 0 << "ADM" << true;
        QTest::newRow("132 administrador") << 132 << "ADM" << false;
        QTest::newRow("132 usuário") << 132 << "USU" << true;
        QTest::newRow("277 usuário") << 277 << "USU" << true;
        QTest::newRow("51 alteração") << 51 << "USU" << true;
    }

    // Password 58 refused: the save stops after its "E" log line, the product as it was.
    void senhaDeGravacao()
    {
        QFETCH(int, modelo);
        QFETCH(QString, nivel);
        QFETCH(bool, pede);
        contexto().ModeloNotaFiscal = modelo;
        contexto().NivelUsuario = nivel;
        produto(10);
        auto t = produtosDaFilial();
        // The key is branch and then code, the order used by the other searches of this table too.
        QVERIFY(t->procuraChave({1, 10}));
        QList<int> pedidas;
        // Refuses each request but records its number, so the test can tell "not asked" from
        // "asked and refused". With nothing asked, the list stays empty and the save goes through.
        produtos::CadastroProduto cadastro(*t, [&](int operacao) {
            pedidas << operacao;
            return false;
        });
        QVERIFY(cadastro.altera());
        t->campo(QStringLiteral("NOME1")) = QStringLiteral("NOVO NOME");
        QCOMPARE(cadastro.grava(QString()), !pede);
        QCOMPARE(pedidas, pede ? QList<int>{58} : QList<int>{});
        // The line is the same in both outcomes and already carries the new name. It is therefore
        // written before the password is asked, and a logged edit does not prove that the product
        // changed.
        QCOMPARE(linhasDeLog(), QStringList{"E Edição de Produto  |10|NOVO NOME |Class Fisc "});
        QCOMPARE(valor(QStringLiteral("SELECT [NOME1] FROM {ESTPROMA} WHERE [Cod_Reduz] = 10")).toString(),
                 pede ? QStringLiteral("PRODUTO 10") : QStringLiteral("NOVO NOME"));
        if (pede) {
            // After a refusal LogTabela names the product table under model 0 and is empty under
            // the other models tested.
            QCOMPARE(contexto().LogTabela, modelo == 0 ? QStringLiteral("ESTPROMA") : QString());
            // The refused save did not store the typed name, so the alteration is given up here
            // before the table goes away.
            cadastro.cancela();
        }
    }

    void desativacao_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("comum") << 0 << true;
        // Models 86 and 239 skip the balance check, so with exactly the same stock rows the
        // product is deactivated without any message.
        QTest::newRow("86") << 86 << false;
        QTest::newRow("239") << 239 << false;
    }

    // A zero opening balance but one line this month: refused, one "Saldo no deposito: " per
    // balance row of the month.
    void desativacao()
    {
        QFETCH(int, modelo);
        QFETCH(bool, recusada);
        contexto().ModeloNotaFiscal = modelo;
        const QDate hoje = QDate::currentDate();
        const QString esteMes = hoje.toString(QStringLiteral("yyyyMM"));
        // Going through the first day of the month lets the date arithmetic handle the change of
        // year: from any day of January 2025 it gives 1 December 2024, so "202412".
        const QString mesPassado = QDate(hoje.year(), hoje.month(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"));
        produto(10);
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico"}, {1, mesPassado, 10, 1, 0.0});
        // Both balance rows hold zero. They are here because the refusal lists one message per
        // balance row of the current month, so depots 1 and 3 are both expected although only
        // depot 1 has a movement.
        for (int deposito : {1, 3})
            insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico"}, {1, esteMes, 10, deposito, 0.0});
        // This invoice line of 2 units, dated the first of the month, is the only quantity that is
        // not zero. It makes the refusal depend on the month's movements and not just on the
        // stored balances.
        insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                              "Cod_Deposi", "ANO_MES", "Parametro", "QUANTIDADE"},
                    {1, 1, 1, 5, QDate(hoje.year(), hoje.month(), 1), 1, 10, 1, esteMes, 50, 2.0});
        auto t = produtosDaFilial();
        QVERIFY(t->procuraChave({1, 10}));
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        QVERIFY(cadastro.altera());
        t->campo(QStringLiteral("SITUACAO")) = QStringLiteral("0");
        teste::DialogosColetados dialogos;
        QCOMPARE(cadastro.grava(QString()), !recusada);
        QCOMPARE(dialogos.textos(), recusada ? (QStringList{"Produto com saldo não pode ser desativato",
                                                            "Saldo no deposito: 1", "Saldo no deposito: 3"})
                                             : QStringList());
        // Read from the database, not from the table object: a refused save must leave the stored
        // situation active even though the open record already holds "0".
        QCOMPARE(valor(QStringLiteral("SELECT [SITUACAO] FROM {ESTPROMA} WHERE [Cod_Reduz] = 10")).toString(),
                 recusada ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Money sums: +0,1 +0,2 -0,3 is no balance.
    void desativacaoComSaldoZeroEmMoeda()
    {
        const QDate hoje = QDate::currentDate();
        const QString mesPassado = QDate(hoje.year(), hoje.month(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"));
        int deposito = 0;
        // In binary floating point 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which a plain comparison
        // with zero would take for stock. Summed as money the result is exactly zero. The depot
        // number grows with each row, so the three balances have different keys.
        for (double fisico : {0.1, 0.2, -0.3})
            insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico"},
                        {1, mesPassado, 10, ++deposito, fisico});
        // The rule is called directly with the branch, code and new situation, so no product row
        // and no open registry are needed.
        QVERIFY(!produtos::verificaDesativacao(conexao(), 1, 10, QStringLiteral("0"), 0, hoje).recusada);
        QVERIFY(!produtos::verificaDesativacao(conexao(), 1, 10, QStringLiteral("x"), 0, hoje).recusada);
    }

    void camposDerivados_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<bool>("comTamanho");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("sem tamanho") << 0 << false << "REF-A" << QStringList();
        QTest::newRow("com tamanho") << 0 << true << "REF-A" << QStringList();
        QTest::newRow("51 usa a do fornecedor") << 51 << false << "FORN-9" << QStringList();
        // The expected reference is a leading 1 followed by Nivel1 "02", Nivel2 "030" and the code
        // padded to six digits, "000010": 1 + 02 + 030 + 000010 gives 102030000010. The "REF-A"
        // passed to grava is replaced, hence the notice about new labels.
        QTest::newRow("112 monta e avisa")
            << 112 << false << "102030000010"
            << QStringList{"A referência deste produto foi alterada. Não esqueça de imprimir novas etiquetas!"};
    }

    // GRADE from the sizes, Nivel6 from the code, the reference as each installation makes it.
    void camposDerivados()
    {
        QFETCH(int, modelo);
        QFETCH(bool, comTamanho);
        QFETCH(QString, referencia);
        QFETCH(QStringList, avisos);
        contexto().ModeloNotaFiscal = modelo;
        contexto().NivelUsuario = QStringLiteral("ADM");
        produto(10);
        // The size row is the only difference between the first two cases. GRADE has to follow
        // from it at save time, since nothing in the test sets that field.
        if (comTamanho)
            insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, 10, QStringLiteral("P")});
        auto t = produtosDaFilial();
        QVERIFY(t->procuraChave({1, 10}));
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        QVERIFY(cadastro.altera());
        // These three fields feed the reference: RefFornec is what model 51 uses, and the two
        // levels are what 112 builds from. Model 0 ignores them and keeps the text passed to
        // grava.
        t->campo(QStringLiteral("RefFornec")) = QStringLiteral("FORN-9");
        t->campo(QStringLiteral("Nivel1")) = QStringLiteral("02");
        t->campo(QStringLiteral("Nivel2")) = QStringLiteral("030");
        teste::DialogosColetados dialogos;
        QVERIFY(cadastro.grava(QStringLiteral("REF-A")));
        // Installation 51's stores are not part of this installation: their copy fails apart.
        QStringList vistos = dialogos.textos();
        // Only this message is dropped, by its opening words, since the rest of the text may vary.
        // Other dialogs stay in the list and would fail the comparison.
        vistos.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Base de dados da loja não encontrada")); });
        QCOMPARE(vistos, avisos);
        auto cmd = conexao().prepara(sqlDoPrograma(
            conexao(), QStringLiteral("SELECT [GRADE], [Nivel6], [REFERENCIA] FROM {ESTPROMA} WHERE [Cod_Reduz] = 10")));
        QVERIFY(cmd->proximo());
        QCOMPARE(cmd->valor(0).toString(), comTamanho ? QStringLiteral("1") : QStringLiteral("0"));
        // Nivel6 is the product code padded with zeros to six digits, so 10 becomes "000010". It
        // is stored under each of the models tested.
        QCOMPARE(cmd->valor(1).toString(), QStringLiteral("000010"));
        QCOMPARE(cmd->valor(2).toString(), referencia);
    }

    // A new product logs an empty previous name; two changes in a day leave one row holding the
    // name from before the second.
    void logDeDescricao()
    {
        auto t = produtosDaFilial();
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        QVERIFY(cadastro.inclui(40));
        // The include already set the conversion to 1, so unit, origin and type are what the
        // required-field check still needs. "PRIMEIRO" is the name that the later changes start
        // from.
        for (const auto& [campo, v] : {std::pair{"UNID_PAD", "KG"}, std::pair{"Origem", "0"}, std::pair{"TipoItemSped", "04"},
                                       std::pair{"NOME1", "PRIMEIRO"}})
            t->campo(QLatin1String(campo)) = QString::fromUtf8(v);
        QVERIFY(cadastro.grava(QString()));
        // Queries again on every call, so it shows the table as it is after each save. Only the
        // first ten characters of the date, yyyy-MM-dd, are kept, so that a time part cannot
        // disturb the comparison.
        const auto linhas = [this] {
            QStringList r;
            auto cmd = conexao().prepara(sqlDoPrograma(
                conexao(), QStringLiteral("SELECT [DataAlteracao], [Descricao] FROM {SPED_ALTERAPRODUTO} WHERE [Cod_Reduz] = 40")));
            while (cmd->proximo())
                r << cmd->valor(0).toString().left(10) + QLatin1Char('|') + cmd->valor(1).toString();
            return r;
        };
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);
        // The include leaves today's date and nothing after the bar: a new product had no earlier
        // name.
        QCOMPARE(linhas(), QStringList{hoje + QLatin1Char('|')});
        // The first pass changes PRIMEIRO to SEGUNDO and the second SEGUNDO to TERCEIRO. Since the
        // day keeps a single row, the name replaced last, SEGUNDO, is what remains, and the row
        // written by the include is gone too.
        for (const char* nome : {"SEGUNDO", "TERCEIRO"}) {
            QVERIFY(t->procuraChave({1, 40}));
            QVERIFY(cadastro.altera());
            t->campo(QStringLiteral("NOME1")) = QString::fromLatin1(nome);
            QVERIFY(cadastro.grava(QString()));
        }
        QCOMPARE(linhas(), QStringList{hoje + QStringLiteral("|SEGUNDO")});
        QVERIFY(t->procuraChave({1, 40}));
        QVERIFY(cadastro.altera());
        QVERIFY(cadastro.grava(QString()));  // same name: no change logged
        QCOMPARE(linhas(), QStringList{hoje + QStringLiteral("|SEGUNDO")});
    }

    void exclusao_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("movimentoOutraFilial");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluido");
        // Nine and ten characters sit on either side of the minimum length for a reason. The check
        // comes first: with a short one neither the log line nor the deletion happens.
        QTest::newRow("9 caracteres") << "123456789" << false
                                      << QStringList{"ATENÇÃO : Produto não excluido, você precisa informar o motivo da "
                                                     "exclusão... tente novamente!"}
                                      << false;
        QTest::newRow("10 caracteres") << "1234567890" << false << QStringList{"Produto excluido com sucesso!!!"} << true;
        QTest::newRow("movimento em outra filial") << "1234567890" << true
                                                   << QStringList{"Item possui movimentação, impossível excluir!!!"} << false;
    }

    // The reason, the movement check over every branch, and only this branch's rows removed.
    void exclusao()
    {
        QFETCH(QString, motivo);
        QFETCH(bool, movimentoOutraFilial);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluido);
        // Both branches get the same product and the same dependent rows, so a deletion that
        // forgot the branch in its condition would show up as missing rows of branch 2.
        for (int filial : {1, 2}) {
            produto(10, QStringLiteral("1"), filial);
            insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {filial, 10, QStringLiteral("P")});
            insereLinha("ALIQBASE", {"Filial", "Cod_Reduz", "REGIAOFISC"}, {filial, 10, QStringLiteral("A")});
            insereLinha("OBSEPROD", {"Filial", "Cod_Reduz", "Sequencia"}, {filial, 10, 1});
            insereLinha("PRECOS", {"Filial", "Cod_Reduz"}, {filial, 10});
        }
        // Lines of another product everywhere: only this code counts.
        insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz"},
                    {1, 1, 1, 5, QDate(2024, 1, 2), 1, 11});
        // Branch 3 has no product rows at all, only this invoice line. When it carries code 10 the
        // deletion in branch 1 must still be refused, which shows that the movement search is not
        // limited to the current branch.
        insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz"},
                    {3, 1, 1, 5, QDate(2024, 1, 2), 1, movimentoOutraFilial ? 10 : 12});
        auto t = produtosDaFilial();
        QVERIFY(t->procuraChave({1, 10}));
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        teste::DialogosColetados dialogos;
        // The first callback answers yes only to the exact deletion question, so a different
        // question would be declined and the test would fail. The second supplies the reason as an
        // optional text.
        QCOMPARE(cadastro.exclui([](const QString& p) { return p == produtos::PerguntaExclusao; },
                                 [&motivo] { return std::optional<QString>(motivo); }),
                 excluido);
        QCOMPARE(dialogos.textos(), mensagens);
        for (const char* tabela : {"ESTPROMA", "TAMANHO", "ALIQBASE", "OBSEPROD", "PRECOS"}) {
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {%1} WHERE [Filial] = 1 AND [Cod_Reduz] = 10")
                               .arg(QLatin1String(tabela)))
                         .toLongLong(),
                     excluido ? 0 : 1);
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {%1} WHERE [Filial] = 2 AND [Cod_Reduz] = 10")
                               .arg(QLatin1String(tabela)))
                         .toLongLong(),
                     1);
        }
        // The log line depends on the reason alone. In the third case the reason is long enough,
        // so the line is written although the movement then prevents the deletion: an "X" line
        // does not prove that the product is gone.
        const bool registrado = motivo.size() >= 10;
        QCOMPARE(linhasDeLog().size(), registrado ? 1 : 0);
        if (registrado)
            QCOMPARE(linhasDeLog().first(), QStringLiteral("X Exclusão de Produto  |10 |PRODUTO 10 |Class Fisc |Motivo:") + motivo);
    }

    // The panel's figures in money arithmetic; the committed quantity of open quotes.
    void painelEEmpenho()
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "ULTIMOCUST", "QTD_MIN", "QTD_PTOENC", "PRECO_ENTR"},
                    {1, 10, QStringLiteral("P"), 2.5, 3.0, 4.0, 5.125});
        // Only the order of SISTEMA "0" enters the open order balance. The next one, with 7, would
        // raise the result from 1.5 to 8.5 if the system were not checked.
        insereLinha("PDCPI", {"Filial", "SISTEMA", "Num_Pdcp", "Cod_Clifor", "Num_Item", "Cod_Reduz", "Saldo"},
                    {1, QStringLiteral("0"), 1, 5, 1, 10, 1.5});
        insereLinha("PDCPI", {"Filial", "SISTEMA", "Num_Pdcp", "Cod_Clifor", "Num_Item", "Cod_Reduz", "Saldo"},
                    {1, QStringLiteral("1"), 2, 5, 1, 10, 7.0});  // another system's order
        const QString esteMes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        // Depot 2 has a ready balance of 6 for this month, while depot 1 has no balance row and
        // gets its stock only from the invoice line below.
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico"}, {1, esteMes, 10, 2, 6.0});
        insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                              "Cod_Deposi", "ANO_MES", "Parametro", "QUANTIDADE"},
                    {1, 1, 1, 5, QDate::currentDate(), 1, 10, 1, esteMes, 1, 4.0});
        // The invoice line counts through its header and this history row: NOTAS points to
        // Est_Hist 1, and HISTEST ties that to the parameter used on the line. Keep the three rows
        // in step when changing one of them.
        insereLinha("HISTEST", {"Est_Hist", "Param_Hist"}, {1, 1});
        insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"},
                    {1, 1, 1, 5, QDate::currentDate(), 1});
        const produtos::InfoAdicional i = produtos::infoAdicional(conexao(), 1, 10, QDate::currentDate());
        QCOMPARE(i.saldoPedAberto, Moeda::deReal(1.5));
        QCOMPARE(i.estoqueFisico, Moeda::deReal(10.0));  // depot 1 brought up to date (4) + depot 2 (6)
        QCOMPARE(i.ultCusto, Moeda::deReal(2.5));
        QCOMPARE(i.estoqueMinimo, Moeda::deReal(3.0));
        QCOMPARE(i.pontoEncomenda, Moeda::deReal(4.0));
        QCOMPARE(i.precoCompra, Moeda::deReal(5.125));

        // The quantities are chosen so that a wrong inclusion can be read from the total: only the
        // "Osv" with an empty situation counts, giving 2, while the closed one would give 32 and
        // the "Orc" 402.
        for (const auto& [tipo, situacao, quantidade] :
             {std::tuple{"Osv", "", 2.0}, std::tuple{"Osv", "B", 30.0}, std::tuple{"Orc", "", 400.0}}) {
            // Being static, the counter keeps its value from one pass of the loop to the next, so
            // the three quotes get the codes 1, 2 and 3. Header and line are tied by type and by
            // this number.
            static int n = 0;
            ++n;
            insereLinha("OrcaOfic", {"Filial", "Tipo", "Codigo", "Situacao"},
                        {1, QString::fromLatin1(tipo), n, QString::fromLatin1(situacao)});
            insereLinha("OrcaOfii", {"Filial", "Cod_Reduz", "Quantidade", "Tipo", "NumOrca", "TipoItem"},
                        {1, 10, quantidade, QString::fromLatin1(tipo), n, QStringLiteral("Peca")});
        }
        QCOMPARE(produtos::quantidadeEmpenhada(conexao(), 1, 10), 2.0);

        // A company that never had the quotes gets them empty instead of failing the alteration.
        auto nova = Sessao::global().conexao(inst_->caminho(inst_->diretorio(QStringLiteral("SemOrcamentos"))));
        // Checked first, because otherwise the table found after the call could have been there
        // all along. The call on this company must both return 0 and create the tables.
        QVERIFY(!nova->tabelaExiste(QStringLiteral("OrcaOfii")));
        QCOMPARE(produtos::quantidadeEmpenhada(*nova, 1, 10), 0.0);
        QVERIFY(nova->tabelaExiste(QStringLiteral("OrcaOfic")));
    }

    // The command line: the same rules, its passwords and exit codes.
    // 86 copies lists 1-6 into the customers' price lists with the product's save, and only then:
    // a cancelled alteration leaves them as they were.
    void precoDoCliente()
    {
        produto(10);
        contexto().ModeloNotaFiscal = 86;
        // List 7 is a control: it has a customer price like the others but lies outside the copied
        // range, so it must still be 1.0 at the end.
        for (int lista = 1; lista <= 7; ++lista)
            insereLinha("PRECOCLI", {"FILIAL", "COD_REDUZ", "LISTA", "PRECO"}, {1, 10, QString::number(lista), 1.0});
        teste::DialogosColetados d;
        auto t = produtosDaFilial();
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        const auto precoCli = [this](int lista) {
            return valor(QStringLiteral("SELECT [PRECO] FROM {PRECOCLI} WHERE [LISTA] = ?"), {QString::number(lista)}).toDouble();
        };
        QVERIFY(t->procuraChave({1, 10}));
        QVERIFY(cadastro.altera());
        t->campo(QStringLiteral("LISTA1")).defineMoeda(Moeda::deReal(12.34));
        // The new price was typed but not saved. If the copy were made when the field changes, the
        // customer's list would already show 12.34 here.
        cadastro.cancela();
        QCOMPARE(precoCli(1), 1.0);
        // There is no new search: after the cancel the table is still positioned on product 10.
        QVERIFY(cadastro.altera());
        t->campo(QStringLiteral("LISTA1")).defineMoeda(Moeda::deReal(12.34));
        t->campo(QStringLiteral("LISTA6")).defineMoeda(Moeda::deReal(6));
        t->campo(QStringLiteral("LISTA7")).defineMoeda(Moeda::deReal(7));
        QVERIFY2(cadastro.grava(QString()), qPrintable(d.textos().join('|')));
        QCOMPARE(precoCli(1), 12.34);
        // LISTA2 was not typed in this alteration, so the customer's price for list 2 keeps its
        // old value instead of being overwritten with an empty one.
        QCOMPARE(precoCli(2), 1.0);
        QCOMPARE(precoCli(6), 6.0);
        QCOMPARE(precoCli(7), 1.0);  // lists 7-10 are not copied
    }

    void planilhaDeCompra_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<double>("fator1");
        QTest::addColumn<double>("margem1");
        QTest::newRow("132 divide") << 132 << 0.7 << 138.42;  // 96.9 / 0.7 = 138.4285...
        QTest::newRow("86 soma o percentual") << 86 << 30.0 << 125.97;  // 96.9 * 1.3
    }

    // The worksheet: the net price step by step, each margin by the installation's formula (a
    // factor of 0 that would divide writes nothing), the product's last cost.
    void planilhaDeCompra()
    {
        QFETCH(int, modelo);
        QFETCH(double, fator1);
        QFETCH(double, margem1);
        produto(10);
        // The first factor varies by case and the second is zero on purpose: added as a
        // percentage, zero is valid, but as a divisor it cannot be used.
        insereLinha("MARGENS", {"Margem1", "Margem2"}, {fator1, 0.0});
        // The steps run in order on the purchase price: 100 less 10% is 90, less 5 is 85, plus 10%
        // is 93.5, plus 1.5 is 95, plus 2% is 96.9. Another order of the steps would give another
        // net price. Margem2 starts at 3 to show whether it gets rewritten.
        insereLinha("PRECOS", {"Filial", "Cod_Reduz", "DescPer", "DescVlr", "AcrePer", "AcreVlr1", "AcrePer3", "Margem2"},
                    {1, 10, 10.0, 5.0, 10.0, 1.5, 2.0, 3.0});
        teste::DialogosColetados d;
        Tabela precos(QStringLiteral("PRECOS"));
        // The model is given to the worksheet directly, so the global context plays no part in
        // this calculation.
        produtos::PlanilhaPrecos planilha(precos, modelo);
        planilha.abreLinha(1, 10, QStringLiteral("PRODUTO 10"), QStringLiteral("MARCA"));
        // Setting this one field runs the whole chain and stores it: net price, margins and the
        // product's last cost are all read from the database right after, with no separate save.
        planilha.defineCompra(QStringLiteral("PrecoCompra"), Moeda::deInteiro(100));
        QCOMPARE(valor(QStringLiteral("SELECT [PrecoCompraLiq] FROM {PRECOS}")).toDouble(), 96.9);
        QCOMPARE(valor(QStringLiteral("SELECT [Margem1] FROM {PRECOS}")).toDouble(), margem1);
        // Under 132 the zero factor would divide, so the old 3.0 stays. Under 86 it means 0%
        // added, so the margin equals the net price, 96.9.
        QCOMPARE(valor(QStringLiteral("SELECT [Margem2] FROM {PRECOS}")).toDouble(), modelo == 132 ? 3.0 : 96.9);
        QCOMPARE(valor(QStringLiteral("SELECT [ULTIMOCUST] FROM {ESTPROMA}")).toDouble(), 96.9);
        QCOMPARE(valor(QStringLiteral("SELECT [Descricao] FROM {PRECOS}")).toString(), QStringLiteral("PRODUTO 10"));
        // Margins 2-7 have no factor: where it would divide, one notice says they were skipped.
        QCOMPARE(d.textos(), modelo == 132 ? QStringList{produtos::FatorZerado} : QStringList());
    }

    // Retail and wholesale prices feed lists 1 and 2 (cut), by the index when it exists; 86 copies
    // them into the customers' lists at once for a product the registry is not editing.
    void varejoEAtacado()
    {
        produto(10);
        insereLinha("INDICES", {"Codigo", "Indice"}, {2, 1.1});
        insereLinha("PRECOS", {"Filial", "Cod_Reduz", "IndiceAtacado"}, {1, 10, 2});
        insereLinha("PRECOCLI", {"FILIAL", "COD_REDUZ", "LISTA", "PRECO"}, {1, 10, QStringLiteral("2"), 1.0});
        teste::DialogosColetados d;
        Tabela precos(QStringLiteral("PRECOS"));
        produtos::PlanilhaPrecos planilha(precos, 86);
        planilha.abreLinha(1, 10, QStringLiteral("PRODUTO 10"), QString());
        // The wholesale price comes from the price as typed and not from the cut one: 12.349 x 1.1
        // = 13.5839, cut to 13.58. Starting from the 12.34 stored in LISTA1 it would be 13.574,
        // cut to 13.57.
        planilha.defineVarejo(Moeda::deReal(12.349));
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA1] FROM {ESTPROMA}")).toDouble(), 12.34);
        QCOMPARE(valor(QStringLiteral("SELECT [PrecoAtacado] FROM {PRECOS}")).toDouble(), 13.58);  // a2(13.5839)
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA2] FROM {ESTPROMA}")).toDouble(), 13.58);
        QCOMPARE(valor(QStringLiteral("SELECT [PRECO] FROM {PRECOCLI}")).toDouble(), 13.58);
        // Index 9 is not in INDICES, so the change is refused with a notice. The row keeps index 2
        // and the wholesale price calculated with it.
        QVERIFY(!planilha.defineIndice(9));
        QCOMPARE(d.textos(), QStringList{produtos::IndiceNaoCadastrado});
        QCOMPARE(valor(QStringLiteral("SELECT [IndiceAtacado] FROM {PRECOS}")).toInt(), 2);
        QCOMPARE(valor(QStringLiteral("SELECT [PrecoAtacado] FROM {PRECOS}")).toDouble(), 13.58);
        planilha.margemComoAtacado(1);  // margin 1 is empty: wholesale and list 2 go to 0
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA2] FROM {ESTPROMA}")).toDouble(), 0.0);
    }

    // A factor change rewrites its column of every branch's rows with the factor, in one unit;
    // a factor of 0 that would divide writes nothing.
    void fatorDeMargem()
    {
        insereLinha("PRECOS", {"Filial", "Cod_Reduz", "PrecoCompraLiq", "Margem3"}, {1, 10, 100.0, 1.0});
        insereLinha("PRECOS", {"Filial", "Cod_Reduz", "PrecoCompraLiq", "Margem3"}, {2, 10, 50.0, 1.0});
        teste::DialogosColetados d;
        // The result is the number of price rows rewritten, here one in each branch: 100 plus 30%
        // is 130 and 50 plus 30% is 65. When nothing is written the result is empty, and -1 stands
        // for that, as no count can be negative.
        QCOMPARE(produtos::atualizaFatorMargem(conexao(), 3, Moeda::deInteiro(30), 86).value_or(-1), 2);
        QCOMPARE(valor(QStringLiteral("SELECT [Margem3] FROM {PRECOS} WHERE [Filial] = 1")).toDouble(), 130.0);
        QCOMPARE(valor(QStringLiteral("SELECT [Margem3] FROM {PRECOS} WHERE [Filial] = 2")).toDouble(), 65.0);
        QCOMPARE(valor(QStringLiteral("SELECT [Margem3] FROM {MARGENS}")).toDouble(), 30.0);
        // Moeda() is zero and model 132 divides by the factor, so the call is refused as a whole:
        // neither the stored factor nor the prices already calculated may change.
        QVERIFY(!produtos::atualizaFatorMargem(conexao(), 3, Moeda(), 132));
        QCOMPARE(d.textos(), QStringList{produtos::FatorZerado});
        QCOMPARE(valor(QStringLiteral("SELECT [Margem3] FROM {MARGENS}")).toDouble(), 30.0);
        QCOMPARE(valor(QStringLiteral("SELECT [Margem3] FROM {PRECOS} WHERE [Filial] = 1")).toDouble(), 130.0);
        // The factors live in one row for the company. Changing one must update that row and not
        // add another.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {MARGENS}")).toInt(), 1);
    }

    // The factor's statement stores the price to the money's four places, without the two-place
    // cut of the row's own recomputation.
    void fatorDeMargemSemCorte_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("fator");
        QTest::addColumn<double>("esperado");
        // 96.5 / 0.7 = 137.85714..., kept to four places as 137.8571; the worksheet's own cut
        // would give 137.85. In the other row 96.5 x 1.125 is exactly 108.5625.
        QTest::newRow("divide (132)") << 132 << "0,7" << 137.8571;
        QTest::newRow("multiplica (86)") << 86 << "12,5" << 108.5625;
    }

    void fatorDeMargemSemCorte()
    {
        QFETCH(int, modelo);
        QFETCH(QString, fator);
        QFETCH(double, esperado);
        insereLinha("PRECOS", {"Filial", "Cod_Reduz", "PrecoCompraLiq"}, {1, 10, 96.5});  // 100,00 - 3,5 %
        // The factor is read from text with a decimal comma, as a user types it. The result of
        // deTexto is used without a check, so the texts in the data rows must be valid numbers.
        QCOMPARE(produtos::atualizaFatorMargem(conexao(), 2, *Moeda::deTexto(fator), modelo).value_or(-1), 1);
        QCOMPARE(valor(QStringLiteral("SELECT [Margem2] FROM {PRECOS}")).toDouble(), esperado);
    }

    // The worksheet's commands: only where the installation has the page.
    void planilhaPelaLinhaDeComando()
    {
        produto(10);
        // Registers the company as number 1 over the same directory the test writes to, which is
        // how "--empresa 1" reaches the rows inserted here.
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // Closes this process's connections before the program opens the company itself. From here
        // on the tables can be read only after ligaAlias.
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& argumentos) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1")}
                                         + argumentos,
                                     {});
        };
        // The first run happens before FATMODNF is set to 132, when the installation has no price
        // page: the command must end with code 1 and say so instead of changing a factor.
        teste::ExecucaoCli e = roda({QStringLiteral("margem"), QStringLiteral("--numero"), QStringLiteral("1"),
                                     QStringLiteral("--fator"), QStringLiteral("10")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(produtos::SemPaginaPrecos), qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        // The child process does not see this process's context, so the model has to be changed in
        // the database, from where the program reads it.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {FILIAL} SET [FATMODNF] = 132")));
        Sessao::global().fechaTudo();
        // Field names are accepted in any case, as "precovarejo" shows, and values take a decimal
        // comma. Both fields go in a single command.
        e = roda({QStringLiteral("precos"), QStringLiteral("altera"), QStringLiteral("--produto"), QStringLiteral("10"),
                  QStringLiteral("PrecoCompra=10"), QStringLiteral("precovarejo=12,349")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        e = roda({QStringLiteral("margem"), QStringLiteral("--numero"), QStringLiteral("1"), QStringLiteral("--fator"),
                  QStringLiteral("0,5")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("Margem 1: 1 preços recalculados"));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT [ULTIMOCUST] FROM {ESTPROMA}")).toDouble(), 10.0);
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA1] FROM {ESTPROMA}")).toDouble(), 12.34);
        // With no discounts or surcharges the net price is the purchase price, 10, and model 132
        // divides by the factor: 10 / 0.5 = 20. The retail price 12.349 reached LISTA1 cut to
        // 12.34.
        QCOMPARE(valor(QStringLiteral("SELECT [Margem1] FROM {PRECOS}")).toDouble(), 20.0);
    }

    // A region is exactly one character and may appear only once per product. Product 10 already
    // has region "A" when the call is made, so the last row is well formed and fails only as a
    // repeat.
    void regiaoFiscal_data()
    {
        QTest::addColumn<QString>("regiao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("um caractere") << "1" << "";
        QTest::newRow("vazio") << "" << produtos::RegiaoInvalida;
        QTest::newRow("dois caracteres") << "12" << produtos::RegiaoInvalida;
        QTest::newRow("repetida") << "A" << produtos::RegiaoRepetida;
    }

    void regiaoFiscal()
    {
        QFETCH(QString, regiao);
        QFETCH(QString, mensagem);
        insereLinha("ALIQBASE", {"Filial", "Cod_Reduz", "REGIAOFISC"}, {1, 10, QStringLiteral("A")});
        teste::DialogosColetados d;
        Tabela aliqbase(QStringLiteral("ALIQBASE"));
        QCOMPARE(produtos::incluiRegiao(aliqbase, 1, 10, regiao), mensagem.isEmpty());
        QCOMPARE(d.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // One row was there before: an accepted region makes two, and a refused one must leave the
        // table as it was.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ALIQBASE}")).toInt(), mensagem.isEmpty() ? 2 : 1);
    }

    // Sizes: refused before anything is written; the catalogue's lowest free code, shared by
    // products; a full catalogue keeps the size without a code.
    void tamanhosECatalogo()
    {
        teste::DialogosColetados d;
        Tabela tamanho(QStringLiteral("TAMANHO"));
        // Four spaces, five characters and a null text: blank, too long and absent are refused
        // with the same message, one for each attempt.
        for (const QString& ruim : {QStringLiteral("    "), QStringLiteral("12345"), QString()})
            QVERIFY(!produtos::incluiTamanho(tamanho, 1, 10, ruim));
        QCOMPARE(d.textos(), QStringList(3, produtos::TamanhoInvalido));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {TAMANHO}")).toInt(), 0);
        // Codes 1 and 3 are taken, leaving a gap at 2. The next new size must fill the gap and not
        // continue at 4.
        insereLinha("TAMANHOS", {"Codigo", "Tamanho"}, {1, QStringLiteral("G")});
        insereLinha("TAMANHOS", {"Codigo", "Tamanho"}, {3, QStringLiteral("GG")});
        QVERIFY(produtos::incluiTamanho(tamanho, 1, 10, QStringLiteral("P")));
        auto c = produtos::catalogaTamanho(conexao(), QStringLiteral("P"));
        QVERIFY(c && c->novo);
        QCOMPARE(c->codigo, 2);
        // The second request finds "P" already catalogued and returns the same code 2 with novo
        // false, so products with the same size share one entry.
        c = produtos::catalogaTamanho(conexao(), QStringLiteral("P"));
        QVERIFY(c && !c->novo);
        QCOMPARE(c->codigo, 2);
        // Empties the list of collected dialogs so that the next comparison sees only the messages
        // raised after this point.
        d.caixas.clear();
        QVERIFY(!produtos::incluiTamanho(tamanho, 1, 10, QStringLiteral("P")));
        QCOMPARE(d.textos(), QStringList{produtos::TamanhoRepetido});
        {
            // Codes 1 to 3 are already taken, so adding 4 to 999 leaves none free. The inserts
            // share one transaction, which spares a commit for each of the 996 rows.
            Transacao t(conexao());
            for (int codigo = 4; codigo <= 999; ++codigo)
                conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("INSERT INTO {TAMANHOS} ([Codigo], [Tamanho]) "
                                                                          "VALUES (?, ?)")),
                                  {codigo, QString::number(codigo)});
            t.confirma();
        }
        d.caixas.clear();
        QVERIFY(!produtos::catalogaTamanho(conexao(), QStringLiteral("XG")));
        QCOMPARE(d.textos(), QStringList{produtos::CatalogoCheio});
        // No row for "XG" gives a null value: the refusal must not have stored the size under a
        // code beyond 999 or without one.
        QVERIFY(valor(QStringLiteral("SELECT [Codigo] FROM {TAMANHOS} WHERE [Tamanho] = 'XG'")).isNull());
    }

    void importacao()
    {
        // Both missing fields are reported in a single message and not one per attempt. The parts
        // are separated by carriage returns, which belong to the expected text. With code and name
        // present the result is empty, meaning there is nothing to correct.
        QCOMPARE(produtos::errosImportacao(QString(), QString(), QStringLiteral("12")).value_or(QString()),
                 QStringLiteral("Erros encontrados impedem a gravação do registro : \r\r\r Codigo do Pais em branco\r Nome "
                                "do Pais em branco\r\rFavor conferir e tentar novamente"));
        QVERIFY(!produtos::errosImportacao(QStringLiteral("1058"), QStringLiteral("BRASIL"), QStringLiteral("12")));
        QCOMPARE(produtos::textoLogImportacao(QChar('A'), QStringLiteral("1058")),
                 QStringLiteral("Alteração de Aliquota de Imp de Importação  |Pais 1058"));
    }

    // The region and size commands, behind the registry's passwords.
    void regiaoETamanhoPelaLinhaDeComando()
    {
        produto(10);
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->acesso(dir_, 165, QStringLiteral("regiao"), QStringLiteral("Região fiscal"));
        inst_->acesso(dir_, 58, QStringLiteral("grava"), QStringLiteral("Gravar"));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        // Passwords reach the program through environment variables named after the operation
        // number. The one for 58 is a parameter, so a single call can send a wrong one while 165
        // stays right.
        const auto roda = [&](const QStringList& argumentos, const QString& senha58 = QStringLiteral("grava")) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1"), QStringLiteral("produto")}
                                         + argumentos,
                                     {QStringLiteral("ZENTA32_SENHA_OPERACAO_165=regiao"),
                                      QStringLiteral("ZENTA32_SENHA_OPERACAO_58=") + senha58});
        };
        teste::ExecucaoCli e = roda({QStringLiteral("regiao"), QStringLiteral("--produto"), QStringLiteral("10"),
                                     QStringLiteral("--inclui"), QStringLiteral("1"), QStringLiteral("ALIQUOTA=18")},
                                    QStringLiteral("errada"));
        QCOMPARE(e.codigo, 1);  // posted without its values: 58 refused at "OK"
        // The alteration finds region "1" although the command before it ended with code 1, so the
        // refused save did kept the row. It also takes the field name in lower case.
        e = roda({QStringLiteral("regiao"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--altera"),
                  QStringLiteral("1"), QStringLiteral("aliquota=18,5")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        e = roda({QStringLiteral("regiao"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--inclui"),
                  QStringLiteral("12")});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(produtos::RegiaoInvalida));
        e = roda({QStringLiteral("tamanho"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--inclui"),
                  QStringLiteral("M"), QStringLiteral("LISTA1=9,9")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("Tamanho M: código 1 do catálogo"));
        // "--sim" gives the confirmation in advance, as there is nobody to answer a question in
        // this run.
        e = roda({QStringLiteral("tamanho"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--exclui"),
                  QStringLiteral("M"), QStringLiteral("--sim")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT [ALIQUOTA] FROM {ALIQBASE}")).toDouble(), 18.5);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {TAMANHO}")).toInt(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {TAMANHOS}")).toInt(), 1);  // the catalogue keeps it
    }

    // Price fields of "produto altera" follow their boxes' rules; 102 locks the lists.
    void precosPelaLinhaDeComando()
    {
        produto(10);
        // The percentages derive lists 2 to 4 from list 1. LISTA3 gets a price of its own next, to
        // show what a percentage of zero does.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {FILIAL} SET [PERCENT_L2] = 10, [PERCENT_L3] = 0, "
                                                                  "[PERCENT_L4] = 20")));
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {ESTPROMA} SET [LISTA3] = 7")));
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->acesso(dir_, 58, QStringLiteral("grava"), QStringLiteral("Gravar produto"));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& argumentos) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1"), QStringLiteral("produto"), QStringLiteral("altera"),
                                                 QStringLiteral("--produto"), QStringLiteral("10")}
                                         + argumentos,
                                     {QStringLiteral("ZENTA32_SENHA_OPERACAO_58=grava")});
        };
        teste::ExecucaoCli e = roda({QStringLiteral("LISTA1=10")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        // From LISTA1 = 10, 10% gives 11 and 20% gives 12. Zero means that list 3 is not derived:
        // it keeps its 7, where adding 0% would have made it 10.
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA2] FROM {ESTPROMA}")).toDouble(), 11.0);
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA3] FROM {ESTPROMA}")).toDouble(), 7.0);
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA4] FROM {ESTPROMA}")).toDouble(), 12.0);
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {FILIAL} SET [FATMODNF] = 102")));
        Sessao::global().fechaTudo();
        e = roda({QStringLiteral("LISTA1=20")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(produtos::ListasBloqueadas), qPrintable(e.erro));
        // Model 102 locks only the price lists: another field of the same product can still be
        // altered, and list 1 keeps the 10 from the first command.
        e = roda({QStringLiteral("NOME1=OUTRO")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT [LISTA1] FROM {ESTPROMA}")).toDouble(), 10.0);
    }

    void linhaDeComando()
    {
        produto(10);
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->acesso(dir_, 58, QStringLiteral("grava"), QStringLiteral("Gravar produto"));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        // Returns exit code, output and error as a tuple, so the first call can declare the three
        // variables and the later ones reuse them through std::tie. Variables are passed only when
        // given, so commands run without them show that no password is needed to get that far.
        const auto roda = [&](const QStringList& argumentos, const QStringList& variaveis = {}) {
            const teste::ExecucaoCli e = teste::executaCli(
                QStringLiteral(ZENTA32_CLI),
                QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"), QStringLiteral("1"),
                            QStringLiteral("produto")}
                    + argumentos,
                variaveis);
            return std::make_tuple(e.codigo, e.saida, e.erro);
        };
        const QStringList senha{QStringLiteral("ZENTA32_SENHA_OPERACAO_58=grava")};

        auto [codigo, saida, erro] = roda({QStringLiteral("proximo-codigo")});
        QCOMPARE(codigo, 0);
        QCOMPARE(saida, QStringLiteral("11\n"));
        // No code is given, so the include takes the suggested one: product 10 exists and 10 + 1 =
        // 11. The password for operation 58 is required because the command saves.
        std::tie(codigo, saida, erro) = roda({QStringLiteral("inclui"), QStringLiteral("NOME1=TINTA"),
                                              QStringLiteral("unid_pad=LT"), QStringLiteral("Origem=0"),
                                              QStringLiteral("TipoItemSped=04"), QStringLiteral("LISTA1=12,5")},
                                             senha);
        QCOMPARE(codigo, 0);
        QVERIFY2(erro.contains(QStringLiteral("Produto 11 gravado")), qPrintable(erro));
        std::tie(codigo, saida, erro) = roda({QStringLiteral("inclui"), QStringLiteral("NOME1=SEM UNIDADE")}, senha);
        QCOMPARE(codigo, 1);
        QVERIFY2(erro.contains(QStringLiteral("Campo unidade padrão do produto deve ser preenchido!")), qPrintable(erro));
        std::tie(codigo, saida, erro) = roda({QStringLiteral("altera"), QStringLiteral("--produto"), QStringLiteral("11"),
                                              QStringLiteral("NOME1=TINTA AZUL")},
                                             {QStringLiteral("ZENTA32_SENHA_OPERACAO_58=errada")});
        QCOMPARE(codigo, 1);
        // These are mistakes in the command itself and return 2, as opposed to 1 for a rule that
        // refuses: a code given as a field, an unknown field, an alteration without its product
        // and an unknown action.
        for (const QStringList& errado : {QStringList{QStringLiteral("inclui"), QStringLiteral("Cod_Reduz=5")},
                                          QStringList{QStringLiteral("inclui"), QStringLiteral("NAOEXISTE=1")},
                                          QStringList{QStringLiteral("altera")}, QStringList{QStringLiteral("voa")}}) {
            std::tie(codigo, saida, erro) = roda(errado, senha);
            QCOMPARE(codigo, 2);
        }
        // The reason is long enough and the confirmation is given, so neither can cause the
        // refusal: what stops the deletion is that this company does not allow it.
        std::tie(codigo, saida, erro) = roda({QStringLiteral("exclui"), QStringLiteral("--produto"), QStringLiteral("11"),
                                              QStringLiteral("--motivo"), QStringLiteral("cadastro em duplicidade"),
                                              QStringLiteral("--sim")});
        QCOMPARE(codigo, 1);
        QVERIFY2(erro.contains(QStringLiteral("Exclusão de produtos não permitida nesta empresa.")), qPrintable(erro));
        std::tie(codigo, saida, erro) = roda({QStringLiteral("info"), QStringLiteral("--produto"), QStringLiteral("11")});
        QCOMPARE(codigo, 0);
        QVERIFY2(saida.contains(QStringLiteral("Estoque Fisico: 0,0000\n")), qPrintable(saida));

        Sessao::global().ligaAlias(inst_->caminho(dir_));
        auto cmd = conexao().prepara(sqlDoPrograma(
            conexao(), QStringLiteral("SELECT [NOME1], [UNID_PAD], [LISTA1], [Nivel6] FROM {ESTPROMA} WHERE [Cod_Reduz] = 11")));
        QVERIFY(cmd->proximo());
        // The name is still the one from the include: the alteration to "TINTA AZUL" was sent with
        // a wrong password and must have left no trace.
        QCOMPARE(cmd->valor(0).toString(), QStringLiteral("TINTA"));
        QCOMPARE(cmd->valor(1).toString(), QStringLiteral("LT"));
        QCOMPARE(cmd->valor(2).toDouble(), 12.5);
        QCOMPARE(cmd->valor(3).toString(), QStringLiteral("000011"));
        // Products 10 and 11 only. The include that failed for lack of a unit must not leave its
        // row behind, even though a row exists from the moment its code is accepted.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA}")).toLongLong(), 2);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Runs before the test object and qExec, and so before initTestCase builds the installation.
    zenta::teste::pulaSemCluster();
    TesteRegrasProduto t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_regras_produto.moc"

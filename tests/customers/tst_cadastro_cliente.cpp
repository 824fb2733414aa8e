// The customer registry's life cycle as the window and the command line drive it: include, save,
// cancel, alter with the change log, the save checks of each installation, delete, and the copies
// of a saved customer into the other stores' databases.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "customers/CadastroCliente.h"
#include "customers/ExclusaoCliente.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"
#include "services/LogSistema.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Customers 1-2500, suppliers 2000-2999 (overlapping), other creditors 900000-949999.
void faixas(qint64 ultimoCli = 119, qint64 ultimoFor = 2050)
{
    // UltCod_Cli and UltCod_For hold the last code used in their range, so with the defaults the
    // next free customer code is 120 and the next supplier code 2051. The overlap runs from 2000
    // to 2500, and a code such as 2100 belongs to both ranges. Cod_IniVen to Cod_FimVen is a
    // fourth range, given here without a counter.
    insereLinha("LIMITCOD", {"Filial", "Cod_IniCli", "Cod_FimCli", "UltCod_Cli", "Cod_IniFor", "Cod_FimFor", "UltCod_For",
                             "Cod_IniDiv", "Cod_FimDiv", "UltCod_Div", "Cod_IniVen", "Cod_FimVen"},
                {1, 1, 2500, ultimoCli, 2000, 2999, ultimoFor, 900000, 949999, 900000, 30000, 30010});
}

// Inserts a finished customer of kind 1 straight into the table, past the registry, so no log,
// counter or CLIFOR2 row comes with it. The country is filled because a save with an empty
// Cod_Pais is refused, even under model 0.
void cliente(qint64 codigo, const QString& nome, const QString& cgc = {})
{
    // An empty cgc is stored as NULL, not as an empty string.
    insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Tipo", "CGC", "Ativo", "Cod_Pais", "ENDERECO", "NUMERO"},
                {1, codigo, nome, 1, cgc.isEmpty() ? QVariant() : QVariant(cgc), true, QStringLiteral("1058"),
                 QStringLiteral("RUA A"), 10});
}

}  // namespace

// Each test gets a new company directory inside one shared installation, and drives a real
// CadastroCliente over it. Results are checked in three places: the tables, through valor(); the
// message boxes, through a local DialogosColetados; and the password requests, through the two
// lists below.
class TesteCadastroCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Directory of the current test's company, renewed by init(). The store tests put it in
    // ListaEmpresas as the current company's own entry, and the command line tests use it to
    // reconnect after a run.
    QString dir_;
    // Shared by the registry and the test: cadastro() passes it on, and tests set fields on
    // dm_->TClifor to change the row being edited without going through the screen texts. It is
    // replaced for every test.
    std::unique_ptr<TDMClifor> dm_;
    // Operation numbers in the order the registry asked for them, refused ones included, so a test
    // can check both whether and when a password was requested.
    QList<int> senhasPedidas_;
    // Operations whose password the callback denies. Empty, as init() leaves it, means every
    // request is granted.
    QList<int> senhasRecusadas_;

    // Looked up on every call and not kept, because the command line tests close the whole session
    // and connect again in the middle of a test. It dereferences the session's connection, so one
    // has to be open.
    Conexao& conexao() { return *Sessao::global().conexao(); }
    // Reads one value for a check. Many callers give no WHERE and rely on the table holding a
    // single row, so adding a second fixture row to such a test can change what they compare.
    QVariant valor(const QString& texto, const QVariantList& v = {})
    {
        // sqlDoPrograma turns the {TABLE} and [Column] notation used throughout these tests into
        // SQL for the given connection.
        return conexao().valorUnico(sqlDoPrograma(conexao(), texto), v);
    }

    std::unique_ptr<clientes::CadastroCliente> cadastro()
    {
        // The number is recorded before the answer is decided; that is how {215, 41} can show a
        // refused 215 followed by a granted 41.
        auto c = std::make_unique<clientes::CadastroCliente>(*dm_, [this](int operacao) {
            senhasPedidas_ << operacao;
            return !senhasRecusadas_.contains(operacao);
        });
        // Opened on all situations so that the fixture rows are listed whatever their Ativo value;
        // logDoClienteQueSaiDaLista narrows the list afterwards.
        c->abre(clientes::Situacao::Todos);
        return c;
    }

    // Stands in for a range dialog that gives no code. With a usable typed code its answer does
    // not matter; when a code has to be chosen, the empty string makes inclui() return false.
    static QString nada(const QList<clientes::Faixa>&) { return QString(); }

    // Returns today's log entries of the customer window as "Acao Log", for example "A Acesso Cad
    // Clifor". The table is found by the current date, and entries of other windows are left out
    // so that tests can compare the whole list.
    QStringList linhasDeLog()
    {
        QStringList r;
        Tabela log(nomeLogSistema(QDate::currentDate()));
        // No log table for today means nothing was logged: the result is an empty list, not an
        // error.
        if (!log.existe())
            return r;
        log.abre();
        for (log.primeiro(); !log.fim(); log.proximo())
            if (log.campo(QStringLiteral("Janela")).comoTexto() == QLatin1String("FoCadastroCliFor"))
                r << log.campo(QStringLiteral("Acao")).comoTexto() + QLatin1Char(' ')
                         + log.campo(QStringLiteral("Log")).comoTexto();
        return r;
    }

private slots:
    // Qt Test runs this once, before the first test. The installation is kept for the whole run,
    // while init() renews the company inside it.
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    // Runs before every test and before every data row, so the rows of a _data table do not see
    // each other's customers or counters.
    void init()
    {
        // The old data module goes before the new company is set up, and the next one is created
        // only at the end, when the company it works on is there.
        dm_.reset();
        dir_ = inst_->empresaComFilialUm();
        // The context is global and several tests set their own model. 0 is the neutral start:
        // none of the checks tied to 8, 51, 73, 82, 128, 163 or 167 is expected under it.
        contexto().ModeloNotaFiscal = 0;
        senhasPedidas_.clear();
        senhasRecusadas_.clear();
        dm_ = std::make_unique<TDMClifor>();
    }

    // Qt Test calls this after a failed test too, so the data module never lives on into the next
    // company setup.
    void cleanup() { dm_.reset(); }

    // The include's row and its defaults, the personal-data row, the code registered and no
    // change-log row for a new customer.
    void incluiEGrava()
    {
        faixas(119, 2050);
        contexto().ModeloNotaFiscal = 51;
        teste::DialogosColetados d;
        auto c = cadastro();
        // 2100 lies in both ranges, customers 1-2500 and suppliers 2000-2999, which is what the
        // kind, Sistema and counter checks below depend on.
        QVERIFY(c->inclui(QStringLiteral("2100"), nada));
        QCOMPARE(c->modo(), QChar('I'));
        QCOMPARE(c->tela().valor(QStringLiteral("DATA_CAD")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(c->tela().valor(QStringLiteral("NUM_COB")), QStringLiteral("0"));
        // The screen fields are texts keyed by column name. They reach the row with grava(), which
        // is also where a text that cannot be converted is refused.
        c->tela()[QStringLiteral("NOME")] = QStringLiteral("NOVO CLIENTE");
        c->tela()[QStringLiteral("Cod_Pais")] = QStringLiteral("1058");
        QVERIFY2(c->grava(), qPrintable(d.textos().join('|')));
        // The null QChar is the resting mode; 'I' lasts only from inclui() to a successful save or
        // a cancel.
        QCOMPARE(c->modo(), QChar());
        QCOMPARE(senhasPedidas_, QList<int>{41});  // 51's include password
        QCOMPARE(valor(QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Cod_Clifor] = 2100")).toInt(), 3);
        // The Cli range holds it: a customer's side, though the supplier range wins the kind.
        QCOMPARE(valor(QStringLiteral("SELECT [Sistema] FROM {CLIFOR} WHERE [Cod_Clifor] = 2100")).toString(), "0");
        // The state was never typed, so this value comes from the include's defaults.
        QCOMPARE(valor(QStringLiteral("SELECT [ESTADO] FROM {CLIFOR} WHERE [Cod_Clifor] = 2100")).toString(), "RS");
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 2100")).toString(), "NOVO CLIENTE");
        // Concatenating with a NULL gives NULL in SQL, so "MP" proves in one query that both
        // columns were filled, Sexo with M and CASA with P.
        QCOMPARE(valor(QStringLiteral("SELECT [Sexo] || [CASA] FROM {CLIFOR2} WHERE [Cod_Clifor] = 2100")).toString(), "MP");
        // Both counters follow, because the code is inside both ranges: customers go from 119 to
        // 2100 and suppliers from 2050 to 2100.
        QCOMPARE(valor(QStringLiteral("SELECT [UltCod_Cli] FROM {LIMITCOD}")).toLongLong(), 2100);
        QCOMPARE(valor(QStringLiteral("SELECT [UltCod_For] FROM {LIMITCOD}")).toLongLong(), 2100);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {SPED_ALTERACLIFOR}")).toInt(), 0);
        // Compared as a whole list, so an extra log line fails the test as well. The text ends in
        // "Cgc " because no number was typed.
        QCOMPARE(linhasDeLog(), (QStringList{"A Acesso Cad Clifor", "I Inclusão Cliente | 2100 |NOVO CLIENTE Cgc "}));
    }

    // Seven digits or nothing opens the range dialog; choosing suppliers proposes the last + 1.
    void codigoPeloDialogo()
    {
        faixas(119, 2050);
        teste::DialogosColetados d;
        auto c = cadastro();
        int aberto = 0;
        // The registry passes its ranges to the callback, and index 2 is the suppliers' one: last
        // code 2050, so the answer is "2051". The counter aberto shows how often the dialog was
        // really asked for.
        const auto fornecedores = [&aberto](const QList<clientes::Faixa>& f) {
            ++aberto;
            return QString::number(f.at(2).ultimo + 1);
        };
        QVERIFY(c->inclui(QStringLiteral("1234567"), fornecedores));
        QCOMPARE(aberto, 1);
        QCOMPARE(c->incluido()->codigo, 2051);
        c->cancela();
        QVERIFY(c->inclui(QString(), fornecedores));
        QCOMPARE(aberto, 2);
        QCOMPARE(c->incluido()->codigo, 2051);  // the cancel gave 2051 back
        c->cancela();
        // Giving up the dialog is a quiet end: inclui() returns false and no message box appears.
        QVERIFY(!c->inclui(QString(), nada));
        QVERIFY(d.caixas.isEmpty());
    }

    // Only the newest code may go back. With last 119, including 120 and cancelling must leave
    // 119. With last 120, including the older 50 and cancelling must leave 120, since lowering the
    // counter there would offer a used code again.
    void cancelaInclusao_data()
    {
        QTest::addColumn<qint64>("ultimo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("depois");
        QTest::newRow("o último volta") << qint64(119) << "120" << qint64(119);
        QTest::newRow("código antigo") << qint64(120) << "50" << qint64(120);
    }

    void cancelaInclusao()
    {
        QFETCH(qint64, ultimo);
        QFETCH(QString, codigo);
        QFETCH(qint64, depois);
        faixas(ultimo);
        teste::DialogosColetados d;
        auto c = cadastro();
        QVERIFY(c->inclui(codigo, nada));
        // The personal-data row exists as soon as the include starts, before any save, so the
        // cancel has to delete it and not merely drop the edit.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR2}")).toInt(), 1);
        // What the pages wrote at once for the new code goes with it; another customer's stays.
        for (const qint64 dono : {codigo.toLongLong(), qint64(7)}) {
            // Each child table gets one row for the code being included and one for customer 7.
            // After the cancel a count of 1 is expected: 2 would mean leftovers, 0 that the delete
            // was not limited to the code.
            insereLinha("FILHOS", {"Filial", "Cod_Clifor", "Numero"}, {1, dono, 1});
            insereLinha("CTTCLIFO", {"Filial", "Cod_CliFor", "Sequencia"}, {1, dono, 1});
            insereLinha("CLPRVEND", {"Filial", "Cod_Clifor", "Nivel2", "Cod_Vende"}, {1, dono, QStringLiteral("TIN"), 5});
        }
        c->cancela();
        for (const char* tabela : {"FILHOS", "CTTCLIFO", "CLPRVEND"})
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {%1}").arg(QLatin1String(tabela))).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT [UltCod_Cli] FROM {LIMITCOD}")).toLongLong(), depois);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR2}")).toInt(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR}")).toInt(), 0);
        QCOMPARE(c->modo(), QChar());
    }

    // Each row names an installation model, the one column to spoil, the exact messages in order,
    // and whether the save must still succeed.
    void verificacoes_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("coluna");  // an editor left empty
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("grava");
        QTest::newRow("8 sem CNPJ") << 8 << "CGC" << QStringList{"CNPJ em branco!"} << false;
        QTest::newRow("128 sem IE") << 128 << "INSC_EST" << QStringList{"Inscrição Estadual em branco!"} << false;
        QTest::newRow("82 sem CEP") << 82 << "COD_CEPEND" << QStringList{"CEP em branco!"} << false;
        QTest::newRow("163 sem fone 2") << 163 << "TELEFONE2" << QStringList{"Fone2 em branco!"} << false;
        QTest::newRow("167 sem UF") << 167 << "ESTADO" << QStringList{"UF em branco!"} << false;
        // The one row that saves in spite of its messages. It expects two, so the test also has to
        // give the region a value that counts as blank.
        QTest::newRow("73 só avisa") << 73 << "INSC_EST" << QStringList{"Inscrição Estadual em branco!", "Região em branco!"}
                                     << true;
        QTest::newRow("sem país") << 0 << "Cod_Pais" << QStringList{"Código Pais em branco."} << false;
        // Here the field is not emptied but given "12a"; the conversion error stops the save under
        // any model, so 0 is enough.
        QTest::newRow("número de cobrança inválido") << 0 << "NUM_COB"
                                                     << QStringList{"Numero invalido : 12a\r\r'12a' não é um valor inteiro "
                                                                    "válido"}
                                                     << false;
    }

    // Each installation's check, alone on an otherwise complete customer; a stop leaves the row in
    // edit with the log line of the attempt written.
    void verificacoes()
    {
        QFETCH(int, modelo);
        QFETCH(QString, coluna);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, grava);
        faixas();
        contexto().ModeloNotaFiscal = modelo;
        teste::DialogosColetados d;
        auto c = cadastro();
        QVERIFY(c->inclui(QStringLiteral("120"), nada));
        clientes::CamposTela& t = c->tela();
        // Fills the fields that the different models look at, so that the only message can come
        // from the column spoiled just below.
        for (const auto& [col, v] : {std::pair{"NOME", "FULANO"}, std::pair{"CGC", "52998224725"},
                                     std::pair{"INSC_EST", "123"}, std::pair{"COD_CEPEND", "93000000"},
                                     std::pair{"TELEFONE1", "1"}, std::pair{"TELEFONE2", "2"}, std::pair{"ESTADO", "RS"},
                                     std::pair{"Cod_Pais", "1058"}})
            t[QLatin1String(col)] = QLatin1String(v);
        // NUM_COB is the exception to blanking, because its case is about text that is not a whole
        // number.
        t[coluna] = coluna == QLatin1String("NUM_COB") ? QStringLiteral("12a") : QString();
        // True only for the row of model 73. The region is set on the table row itself, and 0
        // counts as blank, which brings the second expected message.
        if (coluna == QLatin1String("INSC_EST") && grava)
            dm_->TClifor->campo(QStringLiteral("Cod_Regiao")) = 0;
        QCOMPARE(c->grava(), grava);
        QCOMPARE(d.textos(), mensagens);
        // A refused save must keep the row in edit so that the user can correct it; a successful
        // one must have ended the edit.
        QCOMPARE(dm_->TClifor->editando(), !grava);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR}")).toInt(), grava ? 1 : 0);
        // Checked for refused saves too. The number is read back from the screen, so in the row
        // with an empty CGC the expected line simply ends after "Cgc ".
        QVERIFY(linhasDeLog().contains(QStringLiteral("I Inclusão Cliente | 120 |FULANO Cgc ")
                                       + t.valor(QStringLiteral("CGC"))));
        c->cancela();
    }

    // 51 refuses a credit limit above 1,000.00 at include, before its password.
    void limiteDoInstalacao51()
    {
        faixas();
        contexto().ModeloNotaFiscal = 51;
        teste::DialogosColetados d;
        auto c = cadastro();
        QVERIFY(c->inclui(QStringLiteral("120"), nada));
        c->tela()[QStringLiteral("NOME")] = QStringLiteral("X");
        // One cent above the limit; exactly 1000.00 is accepted further down, so the bound itself
        // is allowed.
        dm_->TClifor->campo(QStringLiteral("LIMITCRED")) = 1000.01;
        QVERIFY(!c->grava());
        QCOMPARE(d.textos(), QStringList{"Limite de crédito não pode ser maior que R$ 1.000,00"});
        // No request yet: the limit check comes before the password, so nobody is asked for one on
        // a save that cannot go through.
        QVERIFY(senhasPedidas_.isEmpty());
        dm_->TClifor->campo(QStringLiteral("LIMITCRED")) = 1000.0;
        // With the limit in order the save gets as far as operation 41, and the refusal alone now
        // makes grava() return false.
        senhasRecusadas_ << 41;
        QVERIFY(!c->grava());
        QCOMPARE(senhasPedidas_, QList<int>{41});
        c->cancela();
    }

    // Alterations log the previous values once per day; no change, no row; the CGC is logged as
    // the kind of number it is now.
    void logDeAlteracao()
    {
        faixas();
        cliente(10, QStringLiteral("NOME A"), QStringLiteral("11222333000181"));
        teste::DialogosColetados d;
        auto c = cadastro();
        // One complete alteration: position, edit, change one screen field, save. It positions
        // again each time, so no step depends on where the previous save left the list.
        const auto altera = [&](const char* coluna, const QString& novo) {
            c->vaiPara(10);
            QVERIFY(c->altera());
            c->tela()[QLatin1String(coluna)] = novo;
            QVERIFY2(c->grava(), qPrintable(d.textos().join('|')));
        };
        altera("FANTASIA", QString());  // no logged item changes
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {SPED_ALTERACLIFOR}")).toInt(), 0);
        // An alteration asks for operation 41 even under model 0, and even when it produces no
        // change-log row.
        QCOMPARE(senhasPedidas_, QList<int>{41});
        altera("NOME", QStringLiteral("NOME B"));
        altera("NOME", QStringLiteral("NOME C"));
        // Both saves fall on the same day and share one row, which holds the value from before the
        // latest save: after A to B and B to C it reads "NOME B", not "NOME A".
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {SPED_ALTERACLIFOR}")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT [Nome] FROM {SPED_ALTERACLIFOR}")).toString(), "NOME B");
        QCOMPARE(valor(QStringLiteral("SELECT [AnoMes] FROM {SPED_ALTERACLIFOR}")).toString(),
                 QDate::currentDate().toString(QStringLiteral("yyyy_MM")));
        // Emptied so that the next row is a new one. Otherwise Nome would still hold "NOME B" and
        // the NULL check at the end could not tell that an unchanged name is left out.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("DELETE FROM {SPED_ALTERACLIFOR}")));
        // The number goes from 14 digits to 11, so it is now a CPF. There was no earlier CPF,
        // hence "Vazio" in Cpf, and the old CNPJ is not written to Cnpj.
        altera("CGC", QStringLiteral("52998224725"));
        QCOMPARE(valor(QStringLiteral("SELECT [Cpf] FROM {SPED_ALTERACLIFOR}")).toString(), "Vazio");
        QVERIFY(valor(QStringLiteral("SELECT [Cnpj] FROM {SPED_ALTERACLIFOR}")).isNull());
        QVERIFY(valor(QStringLiteral("SELECT [Nome] FROM {SPED_ALTERACLIFOR}")).isNull());
    }

    // A customer that leaves the list with its save (made inactive while "Ativos" is shown) still
    // gets its own change log, not the next customer of the list.
    void logDoClienteQueSaiDaLista()
    {
        faixas();
        cliente(10, QStringLiteral("NOME A"));
        // Customer 11 is the trap: once 10 leaves the list, 11 is what remains in it, and a log
        // built from the current row would carry code 11 and "NOME B".
        cliente(11, QStringLiteral("NOME B"));
        teste::DialogosColetados d;
        auto c = cadastro();
        c->aplicaSituacao(clientes::Situacao::Ativos);
        c->vaiPara(10);
        QVERIFY(c->altera());
        c->tela()[QStringLiteral("NOME")] = QStringLiteral("NOME Z");
        // Set directly on the row, together with the new name, so that one save both changes a
        // logged value and removes the customer from the list of active ones.
        dm_->TClifor->campo(QStringLiteral("Ativo")) = QVariant(false);
        QVERIFY2(c->grava(), qPrintable(d.textos().join('|')));
        QCOMPARE(valor(QStringLiteral("SELECT [Cod_Clifor] FROM {SPED_ALTERACLIFOR}")).toLongLong(), 10);
        QCOMPARE(valor(QStringLiteral("SELECT [Nome] FROM {SPED_ALTERACLIFOR}")).toString(), "NOME A");
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {SPED_ALTERACLIFOR}")).toInt(), 1);
    }

    // A refused 215 keeps the old concept, says so and the save goes on.
    void conceitoSemSenha()
    {
        faixas();
        cliente(10, QStringLiteral("NOME A"));
        // Concept 2 needs its description because the message quotes the kept concept as "2-BOM".
        insereLinha("CONCEITO", {"Cod_Conc", "DESC_CONC"}, {2, QStringLiteral("BOM")});
        // Done before the registry opens, so that 2 is the stored value which the change to 5 is
        // compared with.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {CLIFOR} SET [Cod_Conc] = 2")));
        teste::DialogosColetados d;
        auto c = cadastro();
        c->vaiPara(10);
        QVERIFY(c->altera());
        dm_->TClifor->campo(QStringLiteral("Cod_Conc")) = 5;
        senhasRecusadas_ << 215;
        QVERIFY(c->grava());
        // The order matters: the concept's password comes first, and its refusal does not stop the
        // save from going on to ask for 41.
        QCOMPARE(senhasPedidas_, (QList<int>{215, 41}));
        QCOMPARE(d.textos(), QStringList{"Atenção : como você não digitou a senha para alterar conceito, este permanece "
                                         "igual a :\r\r2-BOM"});
        QCOMPARE(valor(QStringLiteral("SELECT [Cod_Conc] FROM {CLIFOR}")).toInt(), 2);
        // A successful save also leaves the customer's identification in the global context.
        QCOMPARE(contexto().LogRegistro, QStringLiteral("Cliente: 10"));
    }

    // The kind repair after a save stops at a code no range holds, the rows before it kept.
    void reparoAposGravar()
    {
        faixas();
        cliente(10, QStringLiteral("A"));
        // Two rows with no usable kind: 11 has kind 0 but lies in the customer range, while 5000
        // has none and lies outside all the ranges set by faixas().
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Tipo"}, {1, 11, QStringLiteral("B"), 0});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 5000, QStringLiteral("C")});
        teste::DialogosColetados d;
        auto c = cadastro();
        c->vaiPara(10);
        QVERIFY(c->altera());
        // The repair's messages come after the save and do not undo it: grava() still returns
        // true.
        QVERIFY(c->grava());
        QCOMPARE(d.textos(), (QStringList{"Codigo fora do limite: 5000", "Verificar arquivo limitcod.db"}));
    }

    // A reason needs at least ten characters that are not just blanks: nine are refused, ten
    // accepted, and ten spaces refused although the length fits.
    void exclusao_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("9 caracteres") << "123456789" << false;
        QTest::newRow("10 caracteres") << "1234567890" << true;
        QTest::newRow("dez brancos") << "          " << false;
    }

    void exclusao()
    {
        QFETCH(QString, motivo);
        QFETCH(bool, excluido);
        faixas();
        cliente(10, QStringLiteral("A"));
        teste::DialogosColetados d;
        auto c = cadastro();
        c->vaiPara(10);
        // The first callback answers the confirmation, the second supplies the reason. Confirming
        // is always yes here, so the reason alone decides the result.
        QCOMPARE(c->exclui([](const QString&) { return true; }, [&] { return std::optional<QString>(motivo); }), excluido);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR}")).toInt(), excluido ? 0 : 1);
        // The reason becomes part of the delete's log line. When it is refused the customer stays,
        // and the last message is the one about the short reason.
        if (excluido)
            QVERIFY(linhasDeLog().contains(QStringLiteral("X Exclusão de Cliente |10 | A |Cgc |Motivo:1234567890")));
        else
            QCOMPARE(d.textos().last(), clientes::MotivoCurto);
    }

    // Copies to the other stores of the list: an include inserts, an alteration replaces; a store
    // that fails is rolled back alone and ends the copying.
    void copiasParaLojas()
    {
        faixas();
        Contexto& ctx = contexto();
        const QString loja2 = inst_->diretorio(QStringLiteral("Loja2"));
        const QString loja3 = inst_->diretorio(QStringLiteral("Loja3"));
        const QString loja4 = inst_->diretorio(QStringLiteral("Loja4"));
        inst_->tabela(loja2, QStringLiteral("CLIFOR"));
        auto dois3 = inst_->tabela(loja3, QStringLiteral("CLIFOR2"));
        dois3->insere();  // the store's stale personal data make its copy fail
        dois3->campo(QStringLiteral("Filial")) = 1;
        dois3->campo(QStringLiteral("Cod_Clifor")) = 120;
        dois3->grava();
        inst_->tabela(loja4, QStringLiteral("CLIFOR"));
        // Turns on the copying to the stores in ListaEmpresas. The current company, number 1, is
        // the first entry and is not a target, so the copies go to 02, 03 and 04 in that order.
        ctx.UsaClienteUnico = true;
        ctx.EmpresaAtual = 1;
        ctx.QuantidadeEmpresas = 4;
        ctx.ListaEmpresas[0] = {QStringLiteral("01"), dir_, QStringLiteral("L1")};
        ctx.ListaEmpresas[1] = {QStringLiteral("02"), loja2, QStringLiteral("L2")};
        ctx.ListaEmpresas[2] = {QStringLiteral("03"), loja3, QStringLiteral("L3")};
        ctx.ListaEmpresas[3] = {QStringLiteral("04"), loja4, QStringLiteral("L4")};
        // Opens the store's table afresh for each count, so the check sees what was stored there
        // and not the registry's own view.
        const auto linhas = [&](const QString& loja, const char* tabela) {
            auto t = inst_->tabela(loja, QLatin1String(tabela));
            return t->contaRegistros();
        };
        // A missing customer gives an empty text, so the comparison fails with a readable
        // difference instead of reading a field of the wrong row.
        const auto nomeEm = [&](const QString& loja) {
            auto t = inst_->tabela(loja, QStringLiteral("CLIFOR"));
            return t->procuraChave({1, 120}) ? t->campo(QStringLiteral("NOME")).comoTexto() : QString();
        };

        teste::DialogosColetados d;
        auto c = cadastro();
        QStringList legendas;
        // The caption shows the store being copied to, which lets the test follow how far the
        // copying got.
        c->aoMudarLegenda = [&legendas](const QString& l) { legendas << l; };
        QVERIFY(c->inclui(QStringLiteral("120"), nada));
        c->tela()[QStringLiteral("NOME")] = QStringLiteral("PRIMEIRO");
        c->tela()[QStringLiteral("Cod_Pais")] = QStringLiteral("1058");
        QVERIFY(c->grava());
        // One message only. The save returned true before it, since a failed copy does not undo
        // the customer saved in the current company.
        QCOMPARE(d.textos(), QStringList{"Key violation."});
        QCOMPARE(nomeEm(loja2), QStringLiteral("PRIMEIRO"));
        QCOMPARE(linhas(loja2, "CLIFOR2"), 1);
        QCOMPARE(linhas(loja3, "CLIFOR"), 0);   // rolled back with its failed personal data
        QCOMPARE(linhas(loja4, "CLIFOR"), 0);   // the copying ended at the failure
        // No caption ends in 4, as the copying stopped at store 3. The plain caption still comes
        // back at the end, after a failure too.
        QCOMPARE(legendas, (QStringList{"Cadastro de Clientes 2", "Cadastro de Clientes 3", "Cadastro de Clientes"}));
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR}")).toString(), "PRIMEIRO");

        // An alteration replaces the rows; a store that did fail before takes it now.
        dois3->procuraChave({1, 120});
        // Removes the row that caused the key violation, so that the second round can succeed in
        // store 3.
        dois3->exclui();
        // Drops the first round's message; the emptiness check below is meant for the second save
        // alone.
        d.caixas.clear();
        c->vaiPara(120);
        QVERIFY(c->altera());
        c->tela()[QStringLiteral("NOME")] = QStringLiteral("SEGUNDO");
        QVERIFY(c->grava());
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        // Store 2 already had the customer, stores 3 and 4 did not. One row in each shows that an
        // alteration replaces without doubling and also adds what is missing.
        for (const QString& loja : {loja2, loja3, loja4}) {
            QCOMPARE(nomeEm(loja), QStringLiteral("SEGUNDO"));
            QCOMPARE(linhas(loja, "CLIFOR"), 1);
            QCOMPARE(linhas(loja, "CLIFOR2"), 1);
        }
    }

    // A store missing from the data root is reported and nothing is created there.
    void lojaInexistente()
    {
        faixas();
        Contexto& ctx = contexto();
        // Unlike the stores of the previous test, this one gets no table, so there is no database
        // to copy into.
        const QString falta = inst_->diretorio(QStringLiteral("Falta"));
        ctx.UsaClienteUnico = true;
        ctx.EmpresaAtual = 1;
        ctx.QuantidadeEmpresas = 2;
        ctx.ListaEmpresas[0] = {QStringLiteral("01"), dir_, QStringLiteral("L1")};
        ctx.ListaEmpresas[1] = {QStringLiteral("02"), falta, QStringLiteral("L2")};
        teste::DialogosColetados d;
        auto c = cadastro();
        QVERIFY(c->inclui(QStringLiteral("120"), nada));
        c->tela()[QStringLiteral("Cod_Pais")] = QStringLiteral("1058");
        QVERIFY(c->grava());
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Base de dados da loja não encontrada: ") + falta});
        // Checked after the attempt, because trying to connect must not have created the database
        // as a side effect.
        QVERIFY(!Sessao::global().baseExiste(inst_->caminho(falta)));
        QVERIFY(c->copiaFalhou());  // saved here, the copy failed: a command says so in its exit
        QVERIFY(c->altera());
        // With only the current company left in the list there is nothing to copy, so the next
        // save must clear the failure flag: it speaks for the latest save, not for the registry's
        // whole life.
        ctx.QuantidadeEmpresas = 1;
        QVERIFY(c->grava());
        QVERIFY(!c->copiaFalhou());
    }

    // A typed value is read the one Brazilian way: a dot groups thousands, "12.5" is no number.
    void valorDigitadoNaLinhaDeComando_data()
    {
        // Exit code and stored value go together: an accepted value gives 0 and is written; a
        // refused one gives 2 and leaves the initial 100.0. "12.5" fails because a dot must be
        // followed by a group of three digits, as in "1.500".
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("saida");
        QTest::addColumn<double>("gravado");
        QTest::newRow("milhar") << "1.500" << 0 << 1500.0;
        QTest::newRow("milhar e centavos") << "1.234,56" << 0 << 1234.56;
        QTest::newRow("vírgula") << "12,5" << 0 << 12.5;
        QTest::newRow("ponto decimal recusado") << "12.5" << 2 << 100.0;
        QTest::newRow("letras") << "abc" << 2 << 100.0;
    }

    void valorDigitadoNaLinhaDeComando()
    {
        QFETCH(QString, digitado);
        QFETCH(int, saida);
        QFETCH(double, gravado);
        faixas();
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Tipo", "Cod_Pais", "LIMITCRED"},
                    {1, 5, QStringLiteral("CLIENTE CINCO"), 1, QStringLiteral("1058"), 100.0});
        // The command finds its company through the installation's own list, so the directory has
        // to be registered there under number 1.
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // This process gives up its connections before the command, a separate process, works on
        // the same company. ligaAlias() below connects again to read the result.
        Sessao::global().fechaTudo();
        const teste::ExecucaoCli e = teste::executaCliNaEmpresa(
            QStringLiteral(ZENTA32_CLI), instalacao, 1,
            {QStringLiteral("cliente-altera"), QStringLiteral("--codigo"), QStringLiteral("5"), QStringLiteral("--campo"),
             QStringLiteral("LIMITCRED=") + digitado});
        QVERIFY2(e.codigo == saida, qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT [LIMITCRED] FROM {CLIFOR} WHERE [Cod_Clifor] = 5")).toDouble(), gravado);
    }

    // A store the copy cannot reach fails the command (exit 1) and names the store; the
    // customer stays saved where the command ran.
    void linhaDeComandoComLojaInexistente()
    {
        faixas();
        const QString falta = inst_->diretorio(QStringLiteral("Falta"));
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->empresa(teste::EmpresaTeste(2, QStringLiteral("Falta"), falta));
        // The command runs in its own process and sees nothing set in this test's contexto(), so
        // the model has to be stored in the company's data. 172 is the model whose copies the next
        // test also checks.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {FILIAL} SET [FATMODNF] = 172")));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        const teste::ExecucaoCli e = teste::executaCliNaEmpresa(
            QStringLiteral(ZENTA32_CLI), instalacao, 1,
            {QStringLiteral("cliente-inclui"), QStringLiteral("--codigo"), QStringLiteral("120"), QStringLiteral("--nome"),
             QStringLiteral("CLIENTE NOVO"), QStringLiteral("--pais"), QStringLiteral("1058")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("Base de dados da loja não encontrada: ") + falta), qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 120")).toString(), "CLIENTE NOVO");
    }

    // Installation 172: a store saves into the head office's registry, which is never a target;
    // the other stores get the row.
    void instalacao172DeUmaLoja()
    {
        Contexto& ctx = contexto();
        const QString matriz = inst_->diretorio(QStringLiteral("Matriz"));
        const QString loja2 = inst_->diretorio(QStringLiteral("Loja2"));
        {
            // The head office needs its own ranges, since faixas() would fill the store's table.
            // The block ends before the registry opens, so these table handles are released by
            // then.
            auto limites = inst_->tabela(matriz, QStringLiteral("LIMITCOD"));
            limites->insere();
            limites->campo(QStringLiteral("Filial")) = 1;
            limites->campo(QStringLiteral("Cod_IniCli")) = 1;
            limites->campo(QStringLiteral("Cod_FimCli")) = 2500;
            limites->grava();
            auto clifor = inst_->tabela(matriz, QStringLiteral("CLIFOR"));
            clifor->insere();
            clifor->campo(QStringLiteral("Filial")) = 1;
            clifor->campo(QStringLiteral("Cod_Clifor")) = 7;
            clifor->campo(QStringLiteral("NOME")) = QStringLiteral("ANTIGO");
            clifor->campo(QStringLiteral("Cod_Pais")) = QStringLiteral("1058");
            clifor->grava();
        }
        inst_->tabela(loja2, QStringLiteral("CLIFOR"));
        ctx.ModeloNotaFiscal = 172;
        ctx.EmpresaAtual = 1;
        // Points the registry at the head office. That is why customer 7 can be found although the
        // store's own CLIFOR is empty.
        ctx.DiretorioLojaZero = matriz;
        ctx.QuantidadeEmpresas = 3;
        ctx.ListaEmpresas[0] = {QStringLiteral("00"), matriz, QStringLiteral("MATRIZ")};
        // With the head office in position 0, the current company "01" is the second entry, not
        // the first as in the other store tests.
        ctx.ListaEmpresas[1] = {QStringLiteral("01"), dir_, QStringLiteral("L1")};
        ctx.ListaEmpresas[2] = {QStringLiteral("02"), loja2, QStringLiteral("L2")};
        teste::DialogosColetados d;
        auto c = cadastro();
        c->vaiPara(7);
        QVERIFY(c->altera());
        c->tela()[QStringLiteral("NOME")] = QStringLiteral("NOVO");
        QVERIFY(c->grava());
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        // Read through a new handle, to check the stored row and not the data module's copy of it.
        auto naMatriz = inst_->tabela(matriz, QStringLiteral("CLIFOR"));
        QVERIFY(naMatriz->procuraChave({1, 7}));
        QCOMPARE(naMatriz->campo(QStringLiteral("NOME")).comoTexto(), QStringLiteral("NOVO"));
        auto naLoja2 = inst_->tabela(loja2, QStringLiteral("CLIFOR"));
        QVERIFY(naLoja2->procuraChave({1, 7}));
        QCOMPARE(naLoja2->campo(QStringLiteral("NOME")).comoTexto(), QStringLiteral("NOVO"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR}")).toInt(), 0);  // the store's own stays empty
    }

    // The commands run the same life cycle: include by kind, alteration, delete.
    void linhaDeComando()
    {
        faixas(119, 2050);
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->acesso(dir_, 14, QStringLiteral("clientes"), QStringLiteral("Cadastro"));
        inst_->acesso(dir_, 41, QStringLiteral("grava"), QStringLiteral("Gravar"));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        // Adds the installation, the company and the passwords to each command. The passwords
        // travel as environment variables, and extra comes last: the wrong-password run below
        // relies on the later entry for operation 41 prevailing.
        const auto roda = [&](QStringList args, const QStringList& extra = {}) {
            args = QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"), QStringLiteral("1")}
                 + args;
            return teste::executaCli(QStringLiteral(ZENTA32_CLI), args,
                                     QStringList{QStringLiteral("ZENTA32_SENHA_OPERACAO_14=clientes"),
                                                 QStringLiteral("ZENTA32_SENHA_OPERACAO_41=grava")}
                                         + extra);
        };
        // No code is given, only kind 3, so the command takes the supplier range's last code plus
        // one, 2050 + 1 = 2051, and prints it. The wrong check digit in the number is only a
        // warning on the error output.
        teste::ExecucaoCli e = roda({QStringLiteral("cliente-inclui"), QStringLiteral("--tipo"), QStringLiteral("3"),
                                     QStringLiteral("--nome"), QStringLiteral("FORNECEDOR X"), QStringLiteral("--pais"),
                                     QStringLiteral("1058"), QStringLiteral("--cgc"), QStringLiteral("11222333000180"),
                                     QStringLiteral("--campo"), QStringLiteral("DATA_CAD=01/02/2026"),
                                     QStringLiteral("--campo"), QStringLiteral("Simples=S")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("2051"));
        QVERIFY2(e.erro.contains(QStringLiteral("C.G.C. Invalido")), qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toString(), "FORNECEDOR X");
        // The date is typed day first and stored year first; likewise the typed "S" becomes 1 in
        // Simples.
        QCOMPARE(valor(QStringLiteral("SELECT [DATA_CAD] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toString(), "2026-02-01");
        QCOMPARE(valor(QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toInt(), 3);
        QCOMPARE(valor(QStringLiteral("SELECT [Simples] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toInt(), 1);
        Sessao::global().fechaTudo();

        e = roda({QStringLiteral("cliente-inclui"), QStringLiteral("--codigo"), QStringLiteral("1234567"),
                  QStringLiteral("--nome"), QStringLiteral("X")});
        QCOMPARE(e.codigo, 1);  // no dialog here to offer a code
        QVERIFY(e.erro.contains(QStringLiteral("Codigo invalido")));
        // 5000 is in none of the four ranges, so it is refused before any customer row is created.
        e = roda({QStringLiteral("cliente-inclui"), QStringLiteral("--codigo"), QStringLiteral("5000"),
                  QStringLiteral("--nome"), QStringLiteral("X")});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(QStringLiteral("Codigo Fora Dos Intervalos Autorizado")));
        // 300 is a valid customer code; what is refused is setting the kind by hand. It exits with
        // 2, as unreadable values do, while refusals by the registry itself exit with 1.
        e = roda({QStringLiteral("cliente-inclui"), QStringLiteral("--codigo"), QStringLiteral("300"),
                  QStringLiteral("--nome"), QStringLiteral("X"), QStringLiteral("--campo"), QStringLiteral("Tipo=3")});
        QCOMPARE(e.codigo, 2);
        e = roda({QStringLiteral("cliente-altera"), QStringLiteral("--codigo"), QStringLiteral("2051"),
                  QStringLiteral("--nome"), QStringLiteral("FORNECEDOR Y")},
                 {QStringLiteral("ZENTA32_SENHA_OPERACAO_41=errada")});
        QCOMPARE(e.codigo, 1);
        e = roda({QStringLiteral("cliente-altera"), QStringLiteral("--codigo"), QStringLiteral("2051"),
                  QStringLiteral("--nome"), QStringLiteral("FORNECEDOR Y")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // Five characters are too few for a reason, and --sim does not get round that rule.
        e = roda({QStringLiteral("cliente-exclui"), QStringLiteral("--codigo"), QStringLiteral("2051"),
                  QStringLiteral("--motivo"), QStringLiteral("curto"), QStringLiteral("--sim")});
        QCOMPARE(e.codigo, 1);
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        // Read after the refused delete, so it shows both that the customer is still there and
        // that the second alteration was saved. The log's "FORNECEDOR X" is the name before it.
        QCOMPARE(valor(QStringLiteral("SELECT [NOME] FROM {CLIFOR} WHERE [Cod_Clifor] = 2051")).toString(), "FORNECEDOR Y");
        QCOMPARE(valor(QStringLiteral("SELECT [Nome] FROM {SPED_ALTERACLIFOR}")).toString(), "FORNECEDOR X");
        Sessao::global().fechaTudo();
        // The same command with an 18-character reason goes through; --sim takes the place of the
        // confirmation.
        e = roda({QStringLiteral("cliente-exclui"), QStringLiteral("--codigo"), QStringLiteral("2051"),
                  QStringLiteral("--motivo"), QStringLiteral("cadastro duplicado"), QStringLiteral("--sim")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR}")).toInt(), 0);
    }
};

// The application object comes first, as Qt Test and the session need it. pulaSemCluster() runs
// before the test object exists, so no installation has been built by then. The exit code is
// qExec's, which is 0 when nothing failed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteCadastroCliente t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cadastro_cliente.moc"

// The customer data module on the dialect chosen by ZENTA32_DIALETO: personal data and change log
// following the customer, the change log of the registration data, the children's flags, the
// municipality's CEP text, the salesman-per-group list and the registry's case-insensitive orders.
#include "data/BancoTeste.h"
#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Writes one row through the data set, so whatever the module does on a post also runs for test
// data. Callers rely on the cursor resting on the new row afterwards: altera() edits the current
// customer without searching for it. Fields left out of the list are not assigned at all.
void insere(Tabela& t, const QList<QPair<const char*, QVariant>>& valores)
{
    t.insere();
    for (const auto& [campo, valor] : valores)
        t.campo(QString::fromUtf8(campo)) = valor;
    t.grava();
}

// Reads one field from the rows the data set currently shows, in its current order. A comparison
// with the result therefore checks the filter, the master link and the sort at once. The walk ends
// past the last row, so a caller that needs a current row must position the cursor again.
QStringList coluna(ConjuntoDados& d, const char* campo)
{
    QStringList r;
    for (d.primeiro(); !d.fim(); d.proximo())
        r << d.campo(QString::fromUtf8(campo)).comoTexto();
    return r;
}

}  // namespace

// Each test runs against its own database and its own module, built by init() and dropped by
// cleanup(). Most log tests follow one path: clienteComDados() posts a customer, altera() edits it
// with the log armed, and logAberto() gives the log rows of the customer on which TClifor stands.
// Moving TClifor thus changes what the log and TCliFor2 show, which several tests use as their
// check.
class TesteTDMClifor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;
    // Declared after banco_, so it is also destroyed first if cleanup() does not run; its data
    // sets use the connection that banco_ hands out.
    std::unique_ptr<TDMClifor> dm_;

    // A customer of branch 1, with the logged items filled, open in TClifor.
    void clienteComDados(const QString& cgc)
    {
        dm_->TClifor->abre();
        // COMPLEMENTO and InscSuframa are left out on purpose: the log tests need items that were
        // empty before the alteration, and giving them values here would break the rows that
        // expect "Vazio".
        insere(*dm_->TClifor, {{"Filial", 1},
                               {"Cod_Clifor", 120},
                               {"NOME", "JOAO DA SILVA"},
                               {"Cod_Pais", "1058"},
                               {"CGC", cgc},
                               {"INSC_EST", "0960012345"},
                               {"CodMunicipio", "4313409"},
                               {"ENDERECO", "RUA DAS FLORES"},
                               {"NUMERO", 15},
                               {"BAIRRO", "CENTRO"}});
    }

    // An alteration as the registry makes it: edit, change, arm the log, post.
    void altera(const QList<QPair<const char*, QVariant>>& valores)
    {
        dm_->TClifor->edita();
        for (const auto& [campo, valor] : valores)
            dm_->TClifor->campo(QString::fromUtf8(campo)) = valor;
        // Arming holds for one post only, so it is repeated for each alteration. It comes after
        // the fields have changed, yet the log must still receive the values from before the edit.
        dm_->armaLogAlteracao();
        dm_->TClifor->grava();
    }

    // Returns the module's own log table, not a copy, placed on its first row. It shows only rows
    // of the current customer, so position TClifor before reading. The table may already be open
    // by then, hence the test before opening.
    Tabela& logAberto()
    {
        Tabela& log = *dm_->tSped_AlteraClifor;
        if (!log.ativo())
            log.abre();
        log.primeiro();
        return log;
    }

private slots:
    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        dm_ = std::make_unique<TDMClifor>();
        // Finds the data sets as children of the module, so one added later is redirected to the
        // test database without a change here. This must happen before a table is opened.
        for (ConjuntoDados* d : dm_->findChildren<ConjuntoDados*>())
            d->defineConexao(banco_->conexao());
    }

    void cleanup()
    {
        // The module goes first, while the owner of the connection its data sets use still exists.
        dm_.reset();
        banco_.reset();
    }

    void cursoresFechadosNaCriacao()
    {
        // The object name is the failure message, since the loop would otherwise not tell which
        // cursor was open.
        for (ConjuntoDados* d : dm_->findChildren<ConjuntoDados*>())
            QVERIFY2(!d->ativo(), qPrintable(d->objectName()));
    }

    void dadosPessoaisSeguemOCliente()
    {
        Tabela& clifor = *dm_->TClifor;
        Tabela& clifor2 = *dm_->TCliFor2;
        clifor.abre();
        clifor2.abre();
        insere(clifor, {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        insere(clifor, {{"Filial", 1}, {"Cod_Clifor", 20}, {"NOME", "BETO"}});
        insere(clifor, {{"Filial", 2}, {"Cod_Clifor", 10}, {"NOME", "CAIO"}});
        // Both personal rows have code 10 and differ only in the branch. A link on the code alone
        // would show two names for either customer, so the single-name lists below prove that
        // Filial takes part in it.
        insere(clifor2, {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOMEPAI", "PAI DA ANA"}});
        insere(clifor2, {{"Filial", 2}, {"Cod_Clifor", 10}, {"NOMEPAI", "PAI DO CAIO"}});

        QVERIFY(clifor.procuraChave({1, 10}));
        QCOMPARE(coluna(clifor2, "NOMEPAI"), QStringList{"PAI DA ANA"});
        QVERIFY(clifor.procuraChave({2, 10}));
        QCOMPARE(coluna(clifor2, "NOMEPAI"), QStringList{"PAI DO CAIO"});
        // Customer 20 has no row in TCliFor2. The detail must become empty rather than keep the
        // row of the customer visited before.
        QVERIFY(clifor.procuraChave({1, 20}));
        QVERIFY(clifor2.vazio());
    }

    // The registry's search orders are case-insensitive, by the names the windows select.
    void ordensDoCadastro_data()
    {
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("esperado");
        // A byte-wise sort would put "Beta" before "alfa", because ASCII capitals come before
        // small letters; the expected list is only right when case is ignored.
        QTest::newRow("nome") << "Nome do Cliente/Fornecedo" << "NOME" << QStringList{"alfa", "Beta", "gama"};
        QTest::newRow("fantasia") << "Fantasia/Cidade" << "FANTASIA" << QStringList{"Alfa", "beta", "Gama"};
        // Salesman 1 has only Beta, while salesman 2 has alfa and gama. Beta comes first although
        // alfa precedes it by name, which shows that the salesman is the leading part of the
        // order.
        QTest::newRow("vendedor/nome") << "Vendedor/Nome" << "NOME" << QStringList{"Beta", "alfa", "gama"};
        // Here the rows come in the order of Cod_Clifor, 1, 2 and 3, which gives the names in
        // reverse alphabetical order and so cannot be mistaken for the name order.
        QTest::newRow("primario") << "" << "NOME" << QStringList{"gama", "Beta", "alfa"};
    }

    void ordensDoCadastro()
    {
        QFETCH(QString, indice);
        QFETCH(QString, campo);
        QFETCH(QStringList, esperado);
        Tabela& clifor = *dm_->TClifor;
        clifor.abre();
        insere(clifor, {{"Filial", 1}, {"Cod_Clifor", 1}, {"NOME", "gama"}, {"FANTASIA", "Alfa"}, {"Cod_Vend1", 2}});
        insere(clifor, {{"Filial", 1}, {"Cod_Clifor", 2}, {"NOME", "Beta"}, {"FANTASIA", "Gama"}, {"Cod_Vend1", 1}});
        insere(clifor, {{"Filial", 1}, {"Cod_Clifor", 3}, {"NOME", "alfa"}, {"FANTASIA", "beta"}, {"Cod_Vend1", 2}});
        // The order is switched on a table that is already open and filled, so the change must
        // take effect without closing it.
        clifor.defineIndice(indice);
        QCOMPARE(coluna(clifor, campo.toUtf8().constData()), esperado);
    }

    // The flags are never assigned by the test; they come from the dates when the row is posted.
    // Baptism and confirmation have a date and get "S". First communion has a place and a church
    // but no date, so its flag stays blank and both texts are dropped.
    void filhosMantemAsMarcas()
    {
        Tabela& filhos = *dm_->TFilhos;
        filhos.abre();
        insere(filhos, {{"Filial", 1},
                        {"Cod_Clifor", 120},
                        {"Numero", 1},
                        {"BT_DATA", QDate(2010, 5, 2)},
                        {"BT_LOCAL", "Novo Hamburgo"},
                        {"BT_IGREJA", "Sagrada Família"},
                        {"PC_LOCAL", "Novo Hamburgo"},
                        {"PC_IGREJA", "Sagrada Família"},
                        {"CR_DATA", QDate(2024, 8, 1)}});
        QCOMPARE(filhos.campo(QStringLiteral("BATISMO")).comoTexto(), QStringLiteral("S"));
        QCOMPARE(filhos.campo(QStringLiteral("CRISMA")).comoTexto(), QStringLiteral("S"));
        // Trimmed because a flag that is not set may come back as a blank as well as an empty
        // text.
        QVERIFY(filhos.campo(QStringLiteral("PRIM_COMUN")).comoTexto().trimmed().isEmpty());
        QVERIFY(filhos.campo(QStringLiteral("PC_LOCAL")).nulo());
        QVERIFY(filhos.campo(QStringLiteral("PC_IGREJA")).nulo());
        QCOMPARE(filhos.campo(QStringLiteral("BT_IGREJA")).comoTexto(), QStringLiteral("Sagrada Família"));

        // Clearing the baptism date on a later save drops the flag, the place and the church.
        filhos.edita();
        filhos.campo(QStringLiteral("BT_DATA")).limpa();
        filhos.grava();
        filhos.atualiza();
        QVERIFY(filhos.campo(QStringLiteral("BATISMO")).comoTexto().trimmed().isEmpty());
        QVERIFY(filhos.campo(QStringLiteral("BT_LOCAL")).nulo());
        QVERIFY(filhos.campo(QStringLiteral("BT_IGREJA")).nulo());
        // The confirmation date was not touched, so clearing one sacrament must leave the flag of
        // the other alone.
        QCOMPARE(filhos.campo(QStringLiteral("CRISMA")).comoTexto(), QStringLiteral("S"));
    }

    void cepDoMunicipio_data()
    {
        QTest::addColumn<QString>("coCep");
        QTest::addColumn<QString>("inFaixa");
        QTest::addColumn<QString>("esperado");
        // CalcCep joins the municipality's five digits, a hyphen and the range filled with zeros
        // to three digits: "93300" and "1" give "93300-001". With no range the hyphen still stays
        // at the end, as the next row expects.
        QTest::newRow("com faixa") << "93300" << "1" << "93300-001";
        QTest::newRow("sem faixa") << "93300" << "" << "93300-";
    }

    void cepDoMunicipio()
    {
        QFETCH(QString, coCep);
        QFETCH(QString, inFaixa);
        QFETCH(QString, esperado);
        Tabela& munic = *dm_->TMunic;
        munic.abre();
        insere(munic, {{"CoMunicipio", "4313409"}, {"NoMunicipio", "NOVO HAMBURGO"}, {"CoCep", coCep},
                       {"InFaixa", inFaixa}});
        munic.primeiro();
        QCOMPARE(munic.campo(QStringLiteral("CalcCep")).comoTexto(), esperado);
    }

    void vendedoresPorGrupo()
    {
        // This table is not a child of the module, so init() has not redirected it and it needs
        // the connection set here.
        Tabela niv2(QStringLiteral("ESTNIV2"));
        niv2.defineConexao(banco_->conexao());
        niv2.abre();
        // The groups are inserted as 020 and then 010, and their descriptions sort the opposite
        // way to their codes. The expected VERNIZES, TINTAS therefore cannot come from insertion
        // order or from sorting by description.
        insere(niv2, {{"Filial", 1}, {"Nivel2", "020"}, {"Descric2", "TINTAS"}});
        insere(niv2, {{"Filial", 1}, {"Nivel2", "010"}, {"Descric2", "VERNIZES"}});
        dm_->TVendedor->abre();
        insere(*dm_->TVendedor, {{"Filial", 1}, {"Cod_Vende", 7}, {"NOME_VENDE", "PEDRO"}});
        insere(*dm_->TVendedor, {{"Filial", 1}, {"Cod_Vende", 8}, {"NOME_VENDE", "ANTONIO"}});
        dm_->TClprVend->abre();
        insere(*dm_->TClprVend, {{"Filial", 1}, {"Cod_Clifor", 120}, {"Nivel2", "020"}, {"Cod_Vende", 7}});
        insere(*dm_->TClprVend, {{"Filial", 1}, {"Cod_Clifor", 120}, {"Nivel2", "010"}, {"Cod_Vende", 8}});
        // Another customer with the same group 010 and a salesman already used: if the query
        // ignored Cod_Clifor, a third row would appear in both lists.
        insere(*dm_->TClprVend, {{"Filial", 1}, {"Cod_Clifor", 121}, {"Nivel2", "010"}, {"Cod_Vende", 7}});

        Consulta& q = *dm_->QClprVend;
        // Both parameters are given before the query is opened, as they select the branch and
        // customer whose rows it reads.
        q.defineParametro(QStringLiteral("Filial"), 1);
        q.defineParametro(QStringLiteral("Cod_Clifor"), 120);
        q.abre();
        QCOMPARE(coluna(q, "Descric2"), (QStringList{"VERNIZES", "TINTAS"}));
        QCOMPARE(coluna(q, "NOME_VENDE"), (QStringList{"ANTONIO", "PEDRO"}));
    }

    // Each logged item: the value before the alteration is written, "Vazio" when it was empty.
    void logDeAlteracao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("novo");
        QTest::addColumn<QString>("colunaLog");
        QTest::addColumn<QString>("anterior");
        QTest::newRow("nome") << "NOME" << QVariant("JOAO DA SILVA LTDA") << "Nome" << "JOAO DA SILVA";
        QTest::newRow("pais") << "Cod_Pais" << QVariant("1600") << "Cod_Pais" << "1058";
        QTest::newRow("cpf") << "CGC" << QVariant("98765432100") << "Cpf" << "12345678909";
        // The new number decides the column: with 14 digits it is logged under Cnpj. The customer
        // had no CNPJ before, so the previous value is "Vazio", and the Cpf column must stay
        // empty.
        QTest::newRow("cpf vira cnpj") << "CGC" << QVariant("11222333000181") << "Cnpj" << "Vazio";
        QTest::newRow("ie") << "INSC_EST" << QVariant("0960099999") << "Ie" << "0960012345";
        QTest::newRow("municipio") << "CodMunicipio" << QVariant("4314902") << "CodMunic" << "4313409";
        QTest::newRow("suframa vazio") << "InscSuframa" << QVariant("123456789") << "Suframa" << "Vazio";
        QTest::newRow("endereco") << "ENDERECO" << QVariant("AV BRASIL") << "Endereco" << "RUA DAS FLORES";
        // NUMERO is given as a number but its previous value is logged as text, so 15 is expected
        // as "15".
        QTest::newRow("numero") << "NUMERO" << QVariant(200) << "Numero" << "15";
        QTest::newRow("complemento vazio") << "COMPLEMENTO" << QVariant("SALA 2") << "Complemento" << "Vazio";
        QTest::newRow("bairro") << "BAIRRO" << QVariant("RIO BRANCO") << "Bairro" << "CENTRO";
    }

    // Changes exactly one item per data row and expects one log row with exactly one item column
    // filled. The key fields, date and month of that row are the same for all cases.
    void logDeAlteracao()
    {
        QFETCH(QString, campo);
        QFETCH(QVariant, novo);
        QFETCH(QString, colunaLog);
        QFETCH(QString, anterior);
        clienteComDados(QStringLiteral("12345678909"));
        altera({{campo.toUtf8().constData(), novo}});
        // The post has to use up the arming; otherwise a later post that was not meant to be
        // logged would write a row.
        QVERIFY(!dm_->logAlteracaoArmado());

        Tabela& log = logAberto();
        QCOMPARE(log.contaRegistros(), 1);
        const QDate hoje = QDate::currentDate();
        QCOMPARE(log.campo(QStringLiteral("Filial")).comoInteiro(), 1);
        QCOMPARE(log.campo(QStringLiteral("Cod_Clifor")).comoInteiro(), 120);
        QCOMPARE(log.campo(QStringLiteral("Dt_Altera")).comoData(), hoje);
        // The month key is year, underscore and two-digit month, so a day in March 2024 gives
        // "2024_03".
        QCOMPARE(log.campo(QStringLiteral("AnoMes")).comoTexto(), hoje.toString(QStringLiteral("yyyy_MM")));
        for (const char* item : {"Nome", "Cod_Pais", "Cnpj", "Cpf", "Ie", "CodMunic", "Suframa", "Endereco",
                                 "Numero", "Complemento", "Bairro"}) {
            // An empty column means that the item did not change, while "Vazio" means that it
            // changed from an empty value. The loop keeps these two cases apart by demanding real
            // emptiness in the other ten columns.
            const QString valor = log.campo(QString::fromLatin1(item)).comoTexto();
            if (colunaLog == QLatin1String(item))
                QCOMPARE(valor, anterior);
            else
                QVERIFY2(valor.isEmpty(), item);
        }
    }

    void semMudancaOuSemArmarNaoHaLog()
    {
        clienteComDados(QStringLiteral("12345678909"));
        // NOME is assigned the value it already has, so the decision must rest on comparing values
        // and not on the field having been written. FANTASIA does change but is not among the
        // logged items.
        altera({{"NOME", "JOAO DA SILVA"}, {"FANTASIA", "JS"}});  // no logged item changed
        dm_->TClifor->edita();
        dm_->TClifor->campo(QStringLiteral("NOME")) = "OUTRO NOME";
        dm_->TClifor->grava();  // not armed: the kind repair posts like this
        QCOMPARE(logAberto().contaRegistros(), 0);
    }

    // Two alterations on one day share a log row. The first writes Nome "JOAO DA SILVA"; the
    // second replaces it with "SEGUNDO NOME", the value just before that change, and adds Bairro
    // "CENTRO" to the same row.
    void umaLinhaPorDia()
    {
        clienteComDados(QStringLiteral("12345678909"));
        altera({{"NOME", "SEGUNDO NOME"}});
        altera({{"NOME", "TERCEIRO NOME"}, {"BAIRRO", "RIO BRANCO"}});
        Tabela& log = logAberto();
        QCOMPARE(log.contaRegistros(), 1);
        QCOMPARE(log.campo(QStringLiteral("Nome")).comoTexto(), QStringLiteral("SEGUNDO NOME"));
        QCOMPARE(log.campo(QStringLiteral("Bairro")).comoTexto(), QStringLiteral("CENTRO"));
    }

    // An insert starts from no previous values, never from the customer edited before it.
    void insercaoEsqueceOsValoresAnteriores()
    {
        clienteComDados(QStringLiteral("12345678909"));
        // An edit that is cancelled gives the module a chance to pick up the values of customer
        // 120. If they survived into the insert, the log of customer 130 would say "JOAO DA SILVA"
        // instead of "Vazio".
        dm_->TClifor->edita();
        dm_->TClifor->cancela();
        // Written out instead of calling insere(), because the log must be armed between the
        // assignments and the post.
        dm_->TClifor->insere();
        for (const auto& [campo, valor] : QList<QPair<const char*, QVariant>>{{"Filial", 1}, {"Cod_Clifor", 130}, {"NOME", "MARIA"}})
            dm_->TClifor->campo(QString::fromUtf8(campo)) = valor;
        dm_->armaLogAlteracao();
        dm_->TClifor->grava();
        QVERIFY(dm_->TClifor->procuraChave({1, 130}));
        QCOMPARE(coluna(*dm_->tSped_AlteraClifor, "Nome"), QStringList{"Vazio"});
    }

    void logSegueOCliente()
    {
        clienteComDados(QStringLiteral("12345678909"));
        // The insert leaves customer 130 current, so the alteration below applies to MARIA and not
        // to customer 120.
        insere(*dm_->TClifor, {{"Filial", 1}, {"Cod_Clifor", 130}, {"NOME", "MARIA"}});
        altera({{"NOME", "MARIA SOUZA"}});
        QVERIFY(dm_->TClifor->procuraChave({1, 120}));
        // The log is opened while customer 120 is current and must be empty. It then stays open,
        // so the last check shows that an open log follows the move to customer 130.
        QVERIFY(logAberto().vazio());
        QVERIFY(dm_->TClifor->procuraChave({1, 130}));
        QCOMPARE(coluna(*dm_->tSped_AlteraClifor, "Nome"), QStringList{"MARIA"});
    }

    // A log row held by another session cannot be written: the customer stays saved, the failure
    // is told once and the log is disarmed.
    void falhaNoLogNaoDesfazOCliente()
    {
        clienteComDados(QStringLiteral("12345678909"));
        // Creates today's log row first. The next alteration must then edit that same row, which
        // gives the other session something to hold.
        altera({{"NOME", "SEGUNDO NOME"}});

        Tabela outro(QStringLiteral("SPED_ALTERACLIFOR"));
        outro.defineConexao(banco_->outraSessao());
        outro.abre();
        // The edit is left pending so that the row stays locked during the alteration below;
        // cancela() releases it afterwards.
        outro.edita();

        // The spy is attached before the alteration, since it records only signals sent after its
        // creation.
        QSignalSpy falhas(dm_.get(), &TDMClifor::falhaLogAlteracao);
        altera({{"NOME", "TERCEIRO NOME"}});
        QCOMPARE(falhas.size(), 1);
        const QString mensagem = falhas.at(0).at(0).toString();
        QVERIFY(mensagem.startsWith(QStringLiteral("Falha na gravação do log de alteração de clientes/fornecedores p/ "
                                                   "registro 0175 do sped!\r\r")));
        // The text ends with the message of the locking error itself, so the user learns the cause
        // and not only that the log failed.
        QVERIFY(mensagem.endsWith(ErroRegistroBloqueado().mensagem()));
        QVERIFY(!dm_->logAlteracaoArmado());
        // After the failure the log table must not remain in edit state, or the next use of it
        // would start from a half-made change.
        QVERIFY(!dm_->tSped_AlteraClifor->editando());
        outro.cancela();

        dm_->TClifor->atualiza();
        QCOMPARE(dm_->TClifor->campo(QStringLiteral("NOME")).comoTexto(), QStringLiteral("TERCEIRO NOME"));
        // The log still holds the value of the first alteration: the second one saved the customer
        // but could not replace "JOAO DA SILVA" with "SEGUNDO NOME".
        QCOMPARE(coluna(logAberto(), "Nome"), QStringList{"JOAO DA SILVA"});
    }
};

// Returns the result of qExec, which is zero only when no test failed. The .moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteTDMClifor t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tdmclifor.moc"

// Data modules of branches, invoices and stock movements on a real database: detail cursors
// follow their masters, filters and defaults hold, the balance engine's cursors walk in order.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/TDMAS.h"
#include "data/TDMFilial.h"
#include "data/TDMMovEst.h"
#include "data/TDMMovPed.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QDate>
#include <QTest>

#include <memory>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

using Valores = QList<QPair<const char*, QVariant>>;

// Tables declared by other groups: a minimal stand-in while their declaration is missing.
void garante(Conexao& c, const char* nome, const char* chave, QList<DefCampo> campos)
{
    // Creates nothing unless the name has no declared layout and this database has no such table.
    // The real table therefore wins when there is one, and a second call for the same name does
    // nothing.
    if (!tabelaDeclarada(QString::fromUtf8(nome)) && !c.tabelaExiste(QString::fromUtf8(nome)))
        c.criaTabela(tabela(nome, chave, std::move(campos)));
}

// Posts one row through a short-lived cursor of its own, by the same insert, assign and post steps
// a program would take, not by raw SQL. Fields that are not in the list are not assigned here.
void insere(const std::shared_ptr<Conexao>& c, const char* nomeTabela, const Valores& valores)
{
    Tabela t(QString::fromUtf8(nomeTabela));
    t.defineConexao(c);
    t.abre();
    t.insere();
    for (const auto& [campo, valor] : valores)
        t.campo(QString::fromUtf8(campo)) = valor;
    t.grava();
}

// Gives the connection to every dataset owned by the module, at any depth, since findChildren
// searches recursively and also matches classes derived from ConjuntoDados. Call it after building
// the module and before any cursor is opened.
void ligaModulo(QObject& modulo, const std::shared_ptr<Conexao>& c)
{
    for (auto* d : modulo.findChildren<ConjuntoDados*>())
        d->defineConexao(c);
}

// Finds a cursor by its object name, which lets the data tables below name cursors as plain text.
// A wrong name ends the whole program through qFatal: a reference has to be returned, and QVERIFY
// cannot leave a function that returns a value.
Tabela& cursor(QObject& modulo, const QString& nome)
{
    auto* t = modulo.findChild<Tabela*>(nome);
    if (!t)
        qFatal("cursor %s ausente", qPrintable(nome));
    return *t;
}

// Invoice key values of invoice n (10 or 20): branch 1, type 1, customer n * 100, a date per invoice.
Valores chaveNota(int n)
{
    // n also serves as a day of January, so it must lie between 1 and 31: n = 20 gives customer
    // 2000 and the date 2024-01-20. Keep the order of the fields, because the balance test
    // overwrites the invoice number by its position, index 1.
    return {{"Filial", 1}, {"Num_Nota", n}, {"Tipo_Nota", 1}, {"Cod_Clifor", n * 100}, {"DT_ENTRADA", QDate(2024, 1, n)}};
}

// The invoice key plus the line number. chaveNota returns a fresh list, so appending here changes
// no list held by a caller.
Valores chaveItem(int n, int item = 1)
{
    return chaveNota(n) << qMakePair("Num_Item", QVariant(item));
}

// Walks the master over its records; for each one the detail must show `quantos` rows, all
// matching the master's field.
void confereDetalhe(Tabela& mestre, Tabela& detalhe, const QString& campoMestre, const QString& campoDetalhe,
                    int quantos)
{
    // Only the master is moved by the outer loop. The detail gets no search or filter call, so
    // what it shows after each step comes from its link alone. A failed QCOMPARE leaves just this
    // helper, which is why the tests call it as their last step.
    mestre.abre();
    detalhe.abre();
    QStringList vistos;
    for (mestre.primeiro(); !mestre.fim(); mestre.proximo()) {
        // Checked before the walk because an empty detail would skip the inner loop and pass
        // without comparing anything.
        QCOMPARE(detalhe.contaRegistros(), qint64(quantos));
        for (detalhe.primeiro(); !detalhe.fim(); detalhe.proximo())
            QCOMPARE(detalhe.campo(campoDetalhe).comoTexto(), mestre.campo(campoMestre).comoTexto());
        // The walk above left the detail past its last row, so it goes back to a real row before
        // the value is read.
        detalhe.primeiro();
        vistos << detalhe.campo(campoDetalhe).comoTexto();
    }
    // An empty master would skip the whole loop and pass, and this count catches that. The next
    // check makes sure that the two masters led to different values; with equal ones, a detail
    // that never moved would also have matched.
    QCOMPARE(vistos.size(), 2);
    QVERIFY(vistos[0] != vistos[1]);
}

}  // namespace

// Each test fills a new database first, then builds a module, ties its cursors to the connection
// with ligaModulo and only then opens and walks them.
class TesteModulosMovimento : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;

    // Valid only between init and cleanup, while banco_ holds a database.
    std::shared_ptr<Conexao> con() { return banco_->conexao(); }

    // Two invoices (10 and 20), one line each, every complement and side table filled for both.
    void preencheNotas()
    {
        // Both invoices fill the same tables but differ in number, customer, date, history and
        // nature, so a detail that stays on the wrong invoice shows a different value.
        for (int n : {10, 20}) {
            // The number padded with zeros to 44 digits: invoice 10 becomes 42 zeros followed by
            // "10". Apart from the invoice number, this is all that the NfeRecebe_nf row shares
            // with its invoice.
            const QString chave = QStringLiteral("%1").arg(n, 44, 10, QLatin1Char('0'));
            insere(con(), "NOTAS", chaveNota(n) << qMakePair("ChaveAcesso", QVariant(chave))
                                                << qMakePair("Est_Hist", QVariant(n == 10 ? 1 : 51)));
            // Invoice 10 points at nature 1102 with complement A, invoice 20 at 5102 with B. The
            // same pairs go into NATUOPER below, and both parts are needed to find the right row.
            insere(con(), "NOTAI", chaveItem(n) << qMakePair("Parametro", QVariant(n == 10 ? 1 : 51))
                                                << qMakePair("Cod_Reduz", QVariant(7))
                                                << qMakePair("Nat_Oper", QVariant(n == 10 ? 1102 : 5102))
                                                << qMakePair("ComplNatOp", QVariant(n == 10 ? "A" : "B")));
            insere(con(), "NOTAS3", chaveNota(n));
            insere(con(), "NotasDataSoft", chaveNota(n));
            insere(con(), "NfeEnvio_nf", chaveNota(n));
            insere(con(), "NfeRecebe_nf", {{"ChaveAcesso", chave}, {"Num_Nota", n}});
            insere(con(), "NOTAI3", chaveItem(n));
            // These two tables carry Parametro and Cod_Reduz besides the line key, with the same
            // values as the NOTAI line they belong to. Nfe_notai_imp below is filled without
            // Parametro.
            for (const char* lateral : {"nfe_notai_veic", "nfe_notai_medicamentos"})
                insere(con(), lateral, chaveItem(n) << qMakePair("Parametro", QVariant(n == 10 ? 1 : 51))
                                                    << qMakePair("Cod_Reduz", QVariant(7)));
            insere(con(), "Nfe_notai_imp", chaveItem(n) << qMakePair("Cod_Reduz", QVariant(7)));
            // Together with the extra row 1102/B added after the loop, these rows expose a link
            // that uses half of the pair. By code alone, invoice 10 would find 1102/A and 1102/B;
            // by complement alone, invoice 20 would find 5102/B and 1102/B. The test expects one
            // row each time.
            insere(con(), "NATUOPER", {{"Cod_NatOpe", n == 10 ? 1102 : 5102}, {"COMPLNATOP", n == 10 ? "A" : "B"}});
            // Three notes per invoice, of which TObserfat must show two: number 1000 is there to
            // be filtered out.
            for (int seq : {1, 2, 1000})
                insere(con(), "OBSERFAT", {{"Filial", 1}, {"Cod_Clifor", n * 100}, {"Num_Nota", n},
                                           {"DT_Entrada", QDate(2024, 1, n)}, {"Seq_Obs", seq},
                                           {"OBSERFAT", QStringLiteral("obs %1").arg(seq)}});
        }
        // A nature nobody points at, so a wrong link cannot pass by showing the whole table.
        insere(con(), "NATUOPER", {{"Cod_NatOpe", 1102}, {"COMPLNATOP", "B"}});
    }

private slots:
    // Qt Test runs this before each data row too, not just once per test function, so every row
    // can insert the same keys again.
    void init() { banco_ = std::make_unique<BancoTeste>(); }
    // Runs after a failed test as well. The modules are local to the tests, so they are gone
    // before the database is.
    void cleanup() { banco_.reset(); }

    // Every row names a cursor of TDMFilial that has to follow TFilial by the field Filial,
    // showing one row per branch.
    void filialSegueFilial_data()
    {
        QTest::addColumn<QString>("detalhe");
        QTest::newRow("TFil") << "TFil";
        QTest::newRow("TDadosFilialCompl") << "TDadosFilialCompl";
        QTest::newRow("TEscriCfg") << "TEscriCfg";
        QTest::newRow("TEstoqCfg") << "TEstoqCfg";
        QTest::newRow("TCreCfg") << "TCreCfg";
    }

    void filialSegueFilial()
    {
        QFETCH(QString, detalhe);
        Conexao& c = *con();
        // The tables are made sure of before the inserts, which then reach them under other
        // spellings: "FILIAL" here, "Filial.DB" below.
        garante(c, "FILIAL", "Filial", {campo::inteiro("Filial"), campo::texto("NOME", 60)});
        garante(c, "FILIAL2", "Filial", {campo::inteiro("Filial"), campo::texto("Nire")});
        for (const char* cfg : {"ESCRICFG", "ESTOQCFG", "CRECFG"})
            garante(c, cfg, "Filial", {campo::smallint("Filial"), campo::data("Data")});
        // Two branches, as confereDetalhe needs exactly two master rows. The branch number is also
        // used as the month, giving 2024-01-01 and 2024-02-01.
        for (int f : {1, 2}) {
            insere(con(), "Filial.DB", {{"Filial", f}, {"NOME", QStringLiteral("Filial %1").arg(f)}});
            insere(con(), "Filial2.DB", {{"Filial", f}});
            for (const char* cfg : {"Escricfg.DB", "Estoqcfg.DB", "CRECFG.DB"})
                insere(con(), cfg, {{"Filial", f}, {"Data", QDate(2024, f, 1)}});
        }
        TDMFilial dm;
        ligaModulo(dm, con());
        confereDetalhe(*dm.TFilial, cursor(dm, detalhe), "Filial", "Filial", 1);
    }

    // Each row gives the detail, its master, the pair of fields to compare and the rows expected
    // per master. The count is 1 except for TObserfat, which keeps two of its three notes.
    void movPedSegueNotaEItem_data()
    {
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<QString>("mestre");
        QTest::addColumn<QString>("campoMestre");
        QTest::addColumn<QString>("campoDetalhe");
        QTest::addColumn<int>("quantos");
        QTest::newRow("TNotas_3") << "TNotas_3" << "TNotas" << "Num_Nota" << "Num_Nota" << 1;
        QTest::newRow("TNotasDataSoft") << "TNotasDataSoft" << "TNotas" << "Num_Nota" << "Num_Nota" << 1;
        QTest::newRow("Tnfeenvio_Nf") << "Tnfeenvio_Nf" << "TNotas" << "Num_Nota" << "Num_nota" << 1;
        QTest::newRow("TNfeRecebe_nf pela chave de acesso")
            << "TNfeRecebe_nf" << "TNotas" << "Num_Nota" << "Num_Nota" << 1;
        QTest::newRow("TObserfat sem as linhas de 1000 em diante")
            << "TObserfat" << "TNotas" << "Num_Nota" << "Num_Nota" << 2;
        QTest::newRow("TNotai_3") << "TNotai_3" << "TNotai" << "Num_Nota" << "Num_Nota" << 1;
        QTest::newRow("tbNFE_Notai_Veic") << "tbNFE_Notai_Veic" << "TNotai" << "Num_Nota" << "Num_Nota" << 1;
        QTest::newRow("Tbnfe_notai_medicamentos")
            << "Tbnfe_notai_medicamentos" << "TNotai" << "Num_Nota" << "Num_Nota" << 1;
        QTest::newRow("TNfe_notai_imp") << "TNfe_notai_imp" << "TNotai" << "Num_Nota" << "Num_nota" << 1;
        // confereDetalhe compares a single pair of fields, so this cursor gets two rows, one for
        // the nature and one for its complement.
        QTest::newRow("TNatuoperNotai: natureza") << "TNatuoperNotai" << "TNotai" << "Nat_Oper" << "Cod_NatOpe" << 1;
        QTest::newRow("TNatuoperNotai: complemento")
            << "TNatuoperNotai" << "TNotai" << "ComplNatOp" << "COMPLNATOP" << 1;
    }

    void movPedSegueNotaEItem()
    {
        QFETCH(QString, detalhe);
        QFETCH(QString, mestre);
        QFETCH(QString, campoMestre);
        QFETCH(QString, campoDetalhe);
        QFETCH(int, quantos);
        preencheNotas();
        TDMMovPed dm;
        ligaModulo(dm, con());
        // Where TNotai is the master it is walked as the module leaves it and has to show the
        // lines of both invoices. In TDMMovEst the same walk needs the cursor cut loose from its
        // header first.
        confereDetalhe(cursor(dm, mestre), cursor(dm, detalhe), campoMestre, campoDetalhe, quantos);
    }

    // No fields or counts are listed, since all these pairs are compared by Num_Nota and expect
    // one row. TNotai appears in both roles: as a follower of TNotas and as the master of its
    // complements.
    void movEstSegueNotaEItem_data()
    {
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<QString>("mestre");
        QTest::newRow("TNotai") << "TNotai" << "TNotas";
        QTest::newRow("TNotas_3") << "TNotas_3" << "TNotas";
        QTest::newRow("TNotai_3") << "TNotai_3" << "TNotai";
        QTest::newRow("tbNFE_Notai_Veic") << "tbNFE_Notai_Veic" << "TNotai";
        QTest::newRow("Tbnfe_notai_medicamentos") << "Tbnfe_notai_medicamentos" << "TNotai";
        QTest::newRow("TNfe_notai_imp") << "TNfe_notai_imp" << "TNotai";
    }

    void movEstSegueNotaEItem()
    {
        QFETCH(QString, detalhe);
        QFETCH(QString, mestre);
        preencheNotas();
        TDMMovEst dm;
        ligaModulo(dm, con());
        // Line followers are walked with the line cursor free of its header, over every line.
        if (mestre == QLatin1String("TNotai"))
            dm.TNotai->defineMestre(nullptr, {});
        // Still tied to TNotas, the line cursor would show one invoice at a time, and
        // confereDetalhe needs two master rows.
        confereDetalhe(cursor(dm, mestre), cursor(dm, detalhe), "Num_Nota", "Num_Nota", 1);
    }

    void movEstLinhasSeguemCabecalhoAoNavegar()
    {
        preencheNotas();
        // A second line for invoice 20 without a row in NOTAI3, so that the third level of the
        // chain has a case where it must turn empty.
        insere(con(), "NOTAI", chaveItem(20, 2));
        TDMMovEst dm;
        ligaModulo(dm, con());
        dm.TNotas->abre();
        dm.TNotai->abre();
        dm.TNotai_3->abre();
        // The values follow the order of the key fields in chaveNota. This one move of the header
        // has to carry through to the lines, and from the current line to its complement, with no
        // further call.
        QVERIFY(dm.TNotas->procuraChave({1, 20, 1, 2000, QDate(2024, 1, 20)}));
        QCOMPARE(dm.TNotai->contaRegistros(), qint64(2));
        dm.TNotai->primeiro();
        QCOMPARE(dm.TNotai_3->contaRegistros(), qint64(1));
        dm.TNotai->proximo();
        QCOMPARE(dm.TNotai->campo("Num_Item").comoInteiro(), 2);
        // The second line has no complement.
        QVERIFY(dm.TNotai_3->vazio());
    }

    void movEstParcelaNovaComTipoEHistorico1()
    {
        garante(*con(), "DUPLICAT", "Filial;SISTEMA;Cod_Clifor;DUPLICATA;DATA_ENT",
                {campo::smallint("Filial"), campo::texto("SISTEMA", 1), campo::inteiro("Cod_Clifor"),
                 campo::texto("DUPLICATA", 10), campo::data("DATA_ENT"), campo::inteiro("TDoc_Cod"),
                 campo::smallint("Cod_Histo")});
        TDMMovEst dm;
        ligaModulo(dm, con());
        Tabela& dup = *dm.TDuplicat;
        dup.abre();
        // The two defaults are read before anything is assigned, so they can only come from
        // starting the new row.
        dup.anexa();
        QCOMPARE(dup.campo("TDoc_Cod").comoInteiro(), 1);
        QCOMPARE(dup.campo("Cod_Histo").comoInteiro(), 1);
        dup.campo("Filial") = 1;
        dup.campo("SISTEMA") = "0";
        dup.campo("Cod_Clifor") = 500;
        dup.campo("DUPLICATA") = "123/1";
        dup.campo("DATA_ENT") = QDate(2024, 3, 4);
        dup.grava();
        dup.fecha();

        // Read back through a plain cursor that belongs to no module, so the values come from the
        // stored row and not from the defaults of TDMMovEst.
        Tabela lida(QStringLiteral("Duplicat.DB"));
        lida.defineConexao(con());
        lida.abre();
        QCOMPARE(lida.contaRegistros(), qint64(1));
        QCOMPARE(lida.campo("TDoc_Cod").comoInteiro(), 1);
        QCOMPARE(lida.campo("Cod_Histo").comoInteiro(), 1);

        // The default is only for new rows: the cursor of the other module appends plain rows.
        TDMMovPed ped;
        ligaModulo(ped, con());
        ped.TDuplicat->abre();
        ped.TDuplicat->anexa();
        QVERIFY(ped.TDuplicat->campo("TDoc_Cod").nulo());
        // Drops the new row, which was started only to look at its fields.
        ped.TDuplicat->cancela();
    }

    void modelosDeNotaPeloModelo()
    {
        // Inserted with model 55 first and under the lower code, so order of entry and order of
        // Codigo would both give 55, 01. Only an order by Modelo gives the expected 01, 55.
        insere(con(), "ModelosNotasFiscais", {{"Codigo", "1"}, {"Descricao", "Nota fiscal eletronica"}, {"Modelo", "55"}});
        insere(con(), "ModelosNotasFiscais", {{"Codigo", "2"}, {"Descricao", "Nota fiscal"}, {"Modelo", "01"}});
        TDMMovPed dm;
        ligaModulo(dm, con());
        dm.TModeloNf->abre();
        QStringList modelos;
        for (dm.TModeloNf->primeiro(); !dm.TModeloNf->fim(); dm.TModeloNf->proximo())
            modelos << dm.TModeloNf->campo("Modelo").comoTexto();
        QCOMPARE(modelos, (QStringList{"01", "55"}));
        QVERIFY(dm.TModeloNf->campo("CALC_DESCRICAO").calculado());
    }

    void balancoPercorreAnoMesComCabecalhoEHistorico()
    {
        Conexao& c = *con();
        // Param_Hist decides the sign of a movement in the sum below: under 50 adds, over 50
        // subtracts, exactly 50 counts for nothing. History 7 has the value 50.
        garante(c, "HISTEST", "Est_Hist", {campo::smallint("Est_Hist"), campo::smallint("Param_Hist")});
        insere(con(), "HISTEST.DB", {{"Est_Hist", 1}, {"Param_Hist", 1}});
        insere(con(), "HISTEST.DB", {{"Est_Hist", 51}, {"Param_Hist", 51}});
        insere(con(), "HISTEST.DB", {{"Est_Hist", 7}, {"Param_Hist", 50}});
        // (invoice, history, month, product, depot, quantity); only product 7, depot 1 of 202401 counts.
        struct Linha {
            int nota, hist;
            const char* anoMes;
            int produto, deposito;
            double quantidade;
        };
        // Invoices 13, 14 and 15 each miss the wanted group by one field: product, month or depot.
        // Their quantity of 1000 would show at once in the balance if one slipped in. The numbers
        // are out of order on purpose of the order check at the end.
        const Linha linhas[] = {{30, 1, "202401", 7, 1, 10}, {11, 51, "202401", 7, 1, 4},
                                {12, 7, "202401", 7, 1, 99},  {13, 1, "202401", 8, 1, 1000},
                                {14, 1, "202312", 7, 1, 1000}, {15, 1, "202401", 7, 2, 1000},
                                {25, 51, "202401", 7, 1, 1.5}};
        for (const Linha& l : linhas) {
            Valores nota = chaveNota(1);
            // Index 1 is Num_Nota in chaveNota. The rest of the key is the same for all seven
            // invoices.
            nota[1].second = l.nota;
            insere(con(), "NOTAS", Valores(nota) << qMakePair("Est_Hist", QVariant(l.hist)));
            insere(con(), "NOTAI", Valores(nota) << qMakePair("Num_Item", QVariant(1))
                                                 << qMakePair("ANO_MES", QVariant(l.anoMes))
                                                 << qMakePair("Cod_Reduz", QVariant(l.produto))
                                                 << qMakePair("Cod_Deposi", QVariant(l.deposito))
                                                 << qMakePair("QUANTIDADE", QVariant(l.quantidade)));
        }

        TDMAS dm;
        ligaModulo(dm, con());
        dm.abreCursores();
        Tabela& it = *dm.TNotai;
        // Goes to where the group starts, not to an exact record, since the invoice number is not
        // part of the search. The cursor is not filtered, so the loop has to stop by itself when
        // month, product or depot changes.
        it.procuraMaisProxima({1, QStringLiteral("202401"), 7, QString(), 1});
        QList<int> notas;
        double saldo = 0;
        for (; !it.fim(); it.proximo()) {
            if (it.campo("ANO_MES").comoTexto() != QLatin1String("202401") || it.campo("Cod_Reduz").comoInteiro() != 7
                || it.campo("Cod_Deposi").comoInteiro() != 1)
                break;
            notas << it.campo("Num_Nota").comoInteiro();
            // Neither the header nor the history cursor is moved here: both must have followed the
            // line cursor in its last step.
            QCOMPARE(dm.TNotas->campo("Num_Nota").comoInteiro(), notas.last());
            QCOMPARE(dm.THistEst->campo("Est_Hist").comoInteiro(), dm.TNotas->campo("Est_Hist").comoInteiro());
            const int p = dm.THistEst->campo("Param_Hist").comoInteiro();
            saldo += p < 50 ? it.campo("QUANTIDADE").comoReal() : p > 50 ? -it.campo("QUANTIDADE").comoReal() : 0;
        }
        // Invoice 12 is visited even though it adds nothing. The sum runs 0 - 4 + 0 - 1.5 + 10 =
        // 4.5.
        QCOMPARE(notas, (QList<int>{11, 12, 25, 30}));
        QCOMPARE(saldo, 4.5);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Comes before the first init, which runs inside qExec, and so before a test database is asked
    // for.
    teste::pulaSemCluster();
    TesteModulosMovimento t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modulos_movimento.moc"

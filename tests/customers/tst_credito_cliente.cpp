// A customer's credit: the open balance of the credit check and the credit consultation, through
// the logic and the commands.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "customers/AcoesCliente.h"
#include "customers/CreditoCliente.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"

#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Read once when the program starts, so fixtures and expected dates agree even if a run passes
// midnight. The dates of credit tests are offsets from it.
const QDate Hoje = QDate::currentDate();

// An omitted start date is stored as null, meaning no bill is skipped for being due too early.
// Sistema starts as 0, the side that logESistema later changes to 1.
void cliente(int filial, qint64 codigo, const QString& nome, double limite = 0, const QDate& inicio = {})
{
    insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Sistema", "LIMITCRED", "DTINILIMAT", "Cod_Pais", "Tipo"},
                {filial, codigo, nome, QStringLiteral("0"), limite, inicio.isValid() ? QVariant(inicio) : QVariant(),
                 QStringLiteral("1058"), 1});
}

// A bill is identified by branch, customer, number and entry date together, so its write-offs must
// repeat the same entry date. Invoice 0 is stored as null, that is, a bill without an invoice.
void titulo(int filial, qint64 codigo, const QString& numero, double valor, const QDate& entrada, const QDate& vencimento,
            const QString& tipo = QStringLiteral("N"), qint64 nota = 0)
{
    insereLinha("DUPLICAT", {"Filial", "SISTEMA", "Cod_Clifor", "DUPLICATA", "DATA_ENT", "VALOR", "DATA_VEN", "TIPO_VCTO", "Nota"},
                {filial, QStringLiteral("0"), codigo, numero, entrada, valor, vencimento, tipo,
                 nota ? QVariant(nota) : QVariant()});
}

// The history code need not exist in HISTCC. Tests pass 9, which init() never inserts, to get a
// write-off of unknown kind.
void baixa(int filial, qint64 codigo, const QString& numero, const QDate& entrada, const QDate& pagamento, double valor,
           int historico, int sequencia = 1)
{
    insereLinha("BAIXADPL", {"Filial", "SISTEMA", "Cod_Clifor", "DUPLICATA", "DATA_ENT", "DATA_PAG", "Num_Seq", "VALOR", "Cod_Histo"},
                {filial, QStringLiteral("0"), codigo, numero, entrada, pagamento, sequencia, valor, historico});
}

// The defaults describe an invoice that counts as a sale; tests change the nature to have it left
// out, or the history to try the filter.
void nota(int filial, qint64 codigo, qint64 numero, double valor, const QDate& data, int natureza = 510, int historico = 51)
{
    insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Nat_Oper", "VLR_NOTA", "Est_Hist"},
                {filial, numero, 1, codigo, data, natureza, valor, historico});
}

}  // namespace

class TesteCreditoCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QString dir_;

    // Fetched again on each use instead of being kept, because some tests close the session and
    // connect anew, after which an older reference would no longer be valid.
    Conexao& conexao() { return *Sessao::global().conexao(); }

    // The period runs from 400 days ago to today. A bill entered 500 days ago is therefore outside
    // it, which consultaCompleta uses.
    clientes::ConsultaCredito consulta(qint64 codigo, const QString& historicos = {}, int filial = 1)
    {
        return clientes::consultaCredito(conexao(), {filial, codigo, Hoje.addDays(-400), Hoje, historicos});
    }

    // The balance's fixture: a bill due before DTINILIMAT, one with a payment and a write-off of
    // another kind, one whose write-off has no history followed by a payment, one of invoice 77.
    void fixtureSaldo()
    {
        const QDate d0 = Hoje.addDays(-100);
        // DTINILIMAT is 60 days ago. Bill A falls due 61 days ago, just one day before it, so its
        // 1000 must not enter the balance.
        cliente(1, 120, QStringLiteral("CLIENTE A"), 1000, Hoje.addDays(-60));
        titulo(1, 120, QStringLiteral("A"), 1000, d0, Hoje.addDays(-61));
        titulo(1, 120, QStringLiteral("B"), 300, d0, Hoje.addDays(-10));
        // Of the two write-offs of B only this one is a payment: 300 less 100 leaves 200. The 50
        // that follows has history 2, a return, and must not be deducted.
        baixa(1, 120, QStringLiteral("B"), d0, Hoje.addDays(-9), 100, 1);
        baixa(1, 120, QStringLiteral("B"), d0, Hoje.addDays(-8), 50, 2);
        titulo(1, 120, QStringLiteral("C"), 400, d0, Hoje.addDays(-5));
        // History 9 is missing, so C drops from 400 to 0 here. The payment of 100 one day later
        // still applies and takes it to -100, which is why the order of the dates matters.
        baixa(1, 120, QStringLiteral("C"), d0, Hoje.addDays(-5), 10, 9);
        baixa(1, 120, QStringLiteral("C"), d0, Hoje.addDays(-4), 100, 1);
        // Open in full and tied to invoice 77, so a balance that leaves that invoice out is lower
        // by exactly 250.
        titulo(1, 120, QStringLiteral("D"), 250, d0, Hoje.addDays(20), QStringLiteral("N"), 77);
        titulo(2, 120, QStringLiteral("E"), 999, d0, Hoje.addDays(20));  // another branch
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        // Must come first, since the inserts below need the company's database to be connected.
        dir_ = inst_->empresaComFilialUm();
        insereLinha("HISTCC", {"Cod_Histo", "DESC_HISTO", "TIPO_HISTO"}, {1, QStringLiteral("PAGAMENTO"), QStringLiteral("1")});
        // TIPO_HISTO decides what counts as a payment: 1 does, 2 does not.
        insereLinha("HISTCC", {"Cod_Histo", "DESC_HISTO", "TIPO_HISTO"}, {2, QStringLiteral("DEVOLUCAO"), QStringLiteral("2")});
    }

    // Bills due up to DTINILIMAT skipped, payments only, a missing history listed and zeroing its
    // bill before the later payment, the invoice left out, the branch apart.
    void saldoLimite()
    {
        fixtureSaldo();
        clientes::SaldoLimite r = clientes::calculaSaldoLimite(conexao(), 1, 120, 0);
        // B leaves 200, C leaves -100 and D leaves 250, which makes 350; A is skipped and E
        // belongs to branch 2.
        QCOMPARE(r.saldo, Moeda::deReal(350));
        QCOMPARE(r.historicosFaltando, QStringLiteral("\rDuplicata : C *** Histórico : 9"));
        // The same sum without D, the bill of invoice 77: 200 - 100 = 100.
        QCOMPARE(clientes::calculaSaldoLimite(conexao(), 1, 120, 77).saldo, Moeda::deReal(100));
        // Customer 120 has no registry row in branch 2, so no start date applies and bill E counts
        // in full.
        QCOMPARE(clientes::calculaSaldoLimite(conexao(), 2, 120, 0).saldo, Moeda::deReal(999));

        // Must exist before the calls below, because it collects the boxes they show.
        teste::DialogosColetados d;
        // SaldoLimiteCredito takes the current branch when none is given; the last call of this
        // test passes 2 and gets that branch's balance although the current one is still 1.
        contexto().FilialAtual = 1;
        QCOMPARE(clientes::SaldoLimiteCredito(120, 0), Moeda::deReal(350));
        QCOMPARE(d.textos(), QStringList{"Historico baixa duplicata não cadastrado:\r\rDuplicata : C *** Histórico : 9"});
        QCOMPARE(clientes::SaldoLimiteCredito(120, 0, 2), Moeda::deReal(999));
    }

    // A read failure shows its box and gives 0.
    void saldoLimiteFalha()
    {
        fixtureSaldo();
        Conexao& c = conexao();
        // The table is put back with one unrelated column, so the query finds the table but not
        // its fields. This forces a read error without breaking the connection.
        c.executa(QStringLiteral("DROP TABLE ") + c.tabelaSql(QStringLiteral("HISTCC")));
        c.executa(QStringLiteral("CREATE TABLE ") + c.tabelaSql(QStringLiteral("HISTCC")) + QStringLiteral(" (x INTEGER)"));
        teste::DialogosColetados d;
        QCOMPARE(clientes::SaldoLimiteCredito(120, 0, 1), Moeda());
        QCOMPARE(d.caixas.size(), 1);
        // Only the start is compared, as the rest of the text comes from the database's error.
        QVERIFY2(d.textos().constFirst().startsWith(QStringLiteral("Erro ao ler saldo limite crédito cliente\\fornecedor!\r\r")),
                 qPrintable(d.textos().constFirst()));
    }

    void pagamento_data()
    {
        QTest::addColumn<QList<int>>("atrasos");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");
        // Bills of kind A give A VISTA whatever the delay, here 20 and 30 days.
        QTest::newRow("tudo a vista") << QList<int>{20, 30} << "A" << "A VISTA";
        // An average of 5 days is still on time and the next row's 6 is not, so the limit lies
        // between these two rows.
        QTest::newRow("media 5") << QList<int>{4, 6} << "N" << "Pontual";
        QTest::newRow("media 6") << QList<int>{6, 6} << "N" << "Média de 6 dias de atraso";
        // 13 days over 2 payments make 6.5, which is cut to 6 and not rounded to 7.
        QTest::newRow("media 6,5 cortada") << QList<int>{6, 7} << "N" << "Média de 6 dias de atraso";
        // A payment ten days early can offset a late one: the average of -10 and 2 is -4, far
        // below the limit.
        QTest::newRow("antecipado") << QList<int>{-10, 2} << "N" << "Pontual";
    }

    // "Pagamento" from the bills' kind and the average delay of their payments.
    void pagamento()
    {
        QFETCH(QList<int>, atrasos);
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        cliente(1, 120, QStringLiteral("CLIENTE A"));
        const QDate entrada = Hoje.addDays(-90);
        for (int i = 0; i < atrasos.size(); ++i) {
            const QString numero = QStringLiteral("T%1").arg(i);
            const QDate vencimento = Hoje.addDays(-60);
            titulo(1, 120, numero, 100, entrada, vencimento, tipo);
            // Pays the bill in full, shifted from the due date by the row's delay. A negative
            // delay gives a payment before the due date.
            baixa(1, 120, numero, entrada, vencimento.addDays(atrasos.at(i)), 100, 1);
        }
        QCOMPARE(consulta(120).pagamento, esperado);
    }

    // Two payments three days late and one on the due day: two lines in order of appearance; a
    // write-off without history counts as a payment; open bills, early and on-time payments, the
    // last payment; the invoices with bills, the largest, the first purchase; the history filter.
    void consultaCompleta()
    {
        cliente(1, 120, QStringLiteral("CLIENTE A"), 500);
        // The statement has no WHERE and changes the whole table, which suits this test because it
        // registers just the one customer.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {CLIFOR} SET [DATA_ULTC] = ?, [VALOR_ULTC] = 80")),
                          {Hoje.addDays(-3).toString(Qt::ISODate)});
        const QDate e = Hoje.addDays(-90);
        const QDate v = Hoje.addDays(-60);
        // Bills 1 and 2 share invoice 10, and bills 3 and 4 share invoice 11, so four bills must
        // lead to two invoices in the result.
        titulo(1, 120, QStringLiteral("1"), 100, e, v, QStringLiteral("N"), 10);
        baixa(1, 120, QStringLiteral("1"), e, v.addDays(3), 100, 1);
        titulo(1, 120, QStringLiteral("2"), 100, e, v, QStringLiteral("N"), 10);
        baixa(1, 120, QStringLiteral("2"), e, v.addDays(3), 40, 9);  // no history: still a payment
        titulo(1, 120, QStringLiteral("3"), 100, e, v, QStringLiteral("N"), 11);
        baixa(1, 120, QStringLiteral("3"), e, v, 100, 1);
        titulo(1, 120, QStringLiteral("4"), 100, e, v, QStringLiteral("N"), 11);
        baixa(1, 120, QStringLiteral("4"), e, v.addDays(-2), 100, 2);  // not a payment
        titulo(1, 120, QStringLiteral("5"), 100, Hoje.addDays(-500), v);  // outside the period
        nota(1, 120, 10, 200, Hoje.addDays(-95));
        nota(1, 120, 11, 350, Hoje.addDays(-92), 510, 61);
        nota(1, 120, 12, 900, Hoje.addDays(-91));          // no bills
        // Dearer than the others on purpose: if its nature were accepted, or invoice 12 counted
        // without bills, the largest invoice would be wrong.
        nota(1, 120, 13, 990, Hoje.addDays(-90), 400);     // not a sale
        teste::DialogosColetados d;
        clientes::ConsultaCredito r = consulta(120);
        QCOMPARE(r.nome, QStringLiteral("CLIENTE A"));
        QCOMPARE(r.pagamento, QStringLiteral("Pontual"));  // (3 + 3 + 0) / 3
        QCOMPARE(r.atrasos.size(), 2);
        // The lines group payments by days of delay, and 3 comes first because bill 1 is met
        // first.
        QCOMPARE(clientes::linhaAtraso(r.atrasos.at(0)), QStringLiteral("3 dia(s) - 2 título(s)"));
        QCOMPARE(clientes::linhaAtraso(r.atrasos.at(1)), QStringLiteral("0 dia(s) - 1 título(s)"));
        QCOMPARE(r.titulosEmDia, 1);
        // Bill 4 was written off two days early, but by a return, so it counts neither as early
        // nor as paid.
        QCOMPARE(r.titulosAntecipados, 0);
        QCOMPARE(r.titulosAbertos, 2);  // bill 2 (60 left) and bill 4
        QCOMPARE(r.ultimoPagamento, v.addDays(3));
        // Two payments fall on the last date, 100 for bill 1 and 40 for bill 2; the value shown is
        // the 100, not their sum.
        QCOMPARE(r.valorUltimoPagamento, Moeda::deReal(100));
        QCOMPARE(r.notasFiscais, 2);
        // The largest invoice is chosen by value and reported by date: invoice 11, of 350, entered
        // 92 days ago.
        QCOMPARE(r.maiorFatura, Hoje.addDays(-92));
        QCOMPARE(r.valorMaiorFatura, Moeda::deReal(350));
        QCOMPARE(r.primeiraCompra, Hoje.addDays(-95));
        QCOMPARE(r.valorPrimeiraCompra, Moeda::deReal(200));
        // Taken from the customer's own DATA_ULTC and VALOR_ULTC, not from the invoices, the
        // latest of which is 90 days old.
        QCOMPARE(r.ultimaCompra, Hoje.addDays(-3));
        QCOMPARE(clientes::valorCredito(r.valorUltimaCompra), QStringLiteral("80,00"));
        QCOMPARE(r.limiteCredito, Moeda::deReal(500));
        // The balance is not limited to the period: bill 2 zeroed by its missing history, 4 and 5 open.
        QCOMPARE(r.saldoLimite, Moeda::deReal(300));
        // Bills 4 and 5 leave 200 open, so 500 - 200 = 300 of the limit remains and the warning
        // stays off.
        QVERIFY(!r.limiteAbaixoDoSaldo);
        QCOMPARE(d.caixas.size(), 1);  // the balance's missing history

        // Spaces and the empty item after the comma are ignored. Only invoice 11 has history 61,
        // so the first purchase moves from 95 to 92 days ago.
        r = consulta(120, QStringLiteral(" 61, "));
        QCOMPARE(r.notasFiscais, 1);
        QCOMPARE(r.primeiraCompra, Hoje.addDays(-92));
        try {
            // One bad item refuses the whole list, though 51 is valid, and the message names only
            // the item at fault.
            consulta(120, QStringLiteral("51,6x"));
            QFAIL("aceitou um histórico que não é número");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Historico invalido: 6x"));
        }
    }

    // A customer of another branch is consulted in its branch; a second consultation starts anew.
    void outraFilialESegundoCliente()
    {
        // Customer 120 exists only in branch 2 here, so finding the name proves that the
        // consultation looked in the branch it was given.
        cliente(2, 120, QStringLiteral("DA FILIAL DOIS"), 100);
        cliente(1, 121, QStringLiteral("OUTRO"));
        titulo(2, 120, QStringLiteral("X"), 300, Hoje.addDays(-30), Hoje.addDays(-20));
        baixa(2, 120, QStringLiteral("X"), Hoje.addDays(-30), Hoje.addDays(-10), 100, 1);
        clientes::ConsultaCredito r = consulta(120, {}, 2);
        QCOMPARE(r.nome, QStringLiteral("DA FILIAL DOIS"));
        QCOMPARE(r.pagamento, QStringLiteral("Média de 10 dias de atraso"));
        // The bill of 300 has 100 paid, leaving 200 open against a limit of 100: 100 - 200 = -100.
        // A negative rest turns on the warning.
        QCOMPARE(r.saldoLimite, Moeda::deReal(-100));
        QVERIFY(r.limiteAbaixoDoSaldo);
        r = consulta(121);
        QCOMPARE(r.nome, QStringLiteral("OUTRO"));
        // Nothing of the previous customer may remain. With no bills the list is empty, the
        // payment text is A VISTA and the last payment is an invalid date.
        QVERIFY(r.atrasos.isEmpty());
        QCOMPARE(r.pagamento, QStringLiteral("A VISTA"));
        QVERIFY(!r.ultimoPagamento.isValid());
    }

    // The commands print what the window shows.
    void linhaDeComando()
    {
        fixtureSaldo();
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // The fixture must be written before this point, as the commands open the database on
        // their own once the session is closed.
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& args) {
            return teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), instalacao, 1, args);
        };
        teste::ExecucaoCli e = roda({QStringLiteral("saldo-limite"), QStringLiteral("--cliente"), QStringLiteral("120")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("350,00"));
        // The missing history goes to the error output and the code stays 0, so the standard
        // output holds nothing but the balance.
        QVERIFY2(e.erro.contains(QStringLiteral("Duplicata : C *** Histórico : 9")), qPrintable(e.erro));
        e = roda({QStringLiteral("saldo-limite"), QStringLiteral("--cliente"), QStringLiteral("120"), QStringLiteral("--nota"),
                  QStringLiteral("77")});
        QCOMPARE(e.saida.trimmed(), QStringLiteral("100,00"));
        e = roda({QStringLiteral("cliente-credito"), QStringLiteral("--cliente"), QStringLiteral("120")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        const QStringList linhas = e.saida.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(linhas.value(0), QStringLiteral("Cliente: 120 - CLIENTE A"));
        // The payments of B and C are at most one day late, well within the average that still
        // counts as on time.
        QCOMPARE(linhas.value(1), QStringLiteral("Pagamento: Pontual"));
        QCOMPARE(linhas.value(2), QStringLiteral("Pagamentos em atraso :"));
        QVERIFY2(linhas.contains(QStringLiteral("Limite Crédito: 1.000,00")), qPrintable(e.saida));
        // The limit of 1000 less the open balance of 350.
        QVERIFY2(linhas.contains(QStringLiteral("Saldo Limite: 650,00")), qPrintable(e.saida));
        // The fixture has no invoices, so the largest one is printed as zero rather than left out.
        QVERIFY2(linhas.contains(QStringLiteral("Maior Fatura: 0,00")), qPrintable(e.saida));
        e = roda({QStringLiteral("cliente-credito"), QStringLiteral("--cliente"), QStringLiteral("120"),
                  QStringLiteral("--historicos"), QStringLiteral("x")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("Historico invalido: x")), qPrintable(e.erro));
    }
    // The change log oldest first with the viewer's columns; the change of side refuses anything
    // but 0 and 1; both through the commands too.
    void logESistema()
    {
        cliente(1, 120, QStringLiteral("CLIENTE A"));
        // March is inserted before January, so the expected order can only come from sorting by
        // date. The third row, in branch 2, must not appear at all.
        insereLinha("SPED_ALTERACLIFOR", {"Filial", "Cod_Clifor", "Dt_Altera", "Nome", "Cnpj"},
                    {1, 120, QDate(2026, 3, 4), QStringLiteral("NOME DE MARCO"), QStringLiteral("12345678000199")});
        insereLinha("SPED_ALTERACLIFOR", {"Filial", "Cod_Clifor", "Dt_Altera", "Nome"},
                    {1, 120, QDate(2026, 1, 2), QStringLiteral("NOME DE JANEIRO")});
        insereLinha("SPED_ALTERACLIFOR", {"Filial", "Cod_Clifor", "Dt_Altera", "Nome"},
                    {2, 120, QDate(2026, 1, 1), QStringLiteral("OUTRA FILIAL")});
        const QList<QStringList> log = clientes::leLogCliente(conexao(), 1, 120);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0).mid(0, 2), (QStringList{"02/01/2026", "NOME DE JANEIRO"}));
        QCOMPARE(log.at(1).value(3), QStringLiteral("12345678000199"));
        // Fields that were not recorded still take their place, so each row has all 11 columns and
        // positions can be relied on.
        QCOMPARE(log.at(1).size(), 11);

        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& args) {
            return teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), instalacao, 1, args);
        };
        teste::ExecucaoCli e = roda({QStringLiteral("cliente-log"), QStringLiteral("--codigo"), QStringLiteral("120")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        const QStringList linhas = e.saida.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 2);  // one line per row
        // The tabs of empty columns are printed too, which keeps the columns aligned for whoever
        // splits the line.
        QVERIFY(linhas.at(0).startsWith(QStringLiteral("02/01/2026\tNOME DE JANEIRO\t\t")));
        QCOMPARE(linhas.at(0).split(QLatin1Char('\t')).size(), 11);
        e = roda({QStringLiteral("cliente-sistema"), QStringLiteral("--codigo"), QStringLiteral("120"), QStringLiteral("--sistema"),
                  QStringLiteral("2"), QStringLiteral("--sim")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("Sistema incorreto")), qPrintable(e.erro));
        e = roda({QStringLiteral("cliente-sistema"), QStringLiteral("--codigo"), QStringLiteral("120"), QStringLiteral("--sistema"),
                  QStringLiteral("1"), QStringLiteral("--sim")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        // The session was closed for the commands, so the database must be connected again before
        // conexao() is used.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(conexao().valorUnico(sqlDoPrograma(conexao(), QStringLiteral("SELECT [Sistema] FROM {CLIFOR} WHERE "
                                                                              "[Cod_Clifor] = 120"))).toString(),
                 QStringLiteral("1"));
    }
    // The credit limit left on the credit page: capped; a new one asks 136 unless 78, 212, 260.
    void limiteDeCredito()
    {
        QCOMPARE(clientes::limiteNoTeto(Moeda::deReal(1500000000.0)), Moeda::deReal(999999999.99));
        QCOMPARE(clientes::limiteNoTeto(Moeda::deReal(5000)), Moeda::deReal(5000));
        QList<int> pedidas;
        // Plays the part of a denied authorization and notes which operation was asked, so the
        // test can also prove that nothing was asked.
        const auto recusa = [&pedidas](int operacao) {
            pedidas << operacao;
            return false;
        };
        Moeda limite = Moeda::deReal(1500000000.0);
        // The new limit is passed as a variable because it is lowered to the ceiling in place, and
        // this happens even when the authorization is refused.
        QVERIFY(!clientes::confirmaNovoLimite(Moeda::deReal(100), limite, true, 0, 120, recusa));
        QCOMPARE(limite, Moeda::deReal(999999999.99));
        QCOMPARE(pedidas, QList<int>{136});
        // The customer and the table have been noted in the context although the request was
        // refused.
        QCOMPARE(contexto().LogRegistro, QStringLiteral("Cliente: 120"));
        QCOMPARE(contexto().LogTabela, QStringLiteral("CLIFOR"));
        limite = Moeda::deReal(200);
        QVERIFY(clientes::confirmaNovoLimite(Moeda::deReal(100), limite, true, 212, 120, recusa));
        limite = Moeda::deReal(100);
        QVERIFY(clientes::confirmaNovoLimite(Moeda::deReal(100), limite, true, 0, 120, recusa));  // unchanged
        limite = Moeda::deReal(300);
        QVERIFY(clientes::confirmaNovoLimite(Moeda::deReal(100), limite, false, 0, 120, recusa));  // an include
        // Operation 212, an unchanged limit and an include all went through without asking, so the
        // only request is still the first one.
        QCOMPARE(pedidas.size(), 1);

        // The command: refused, nothing saved; given, capped and saved.
        cliente(1, 120, QStringLiteral("CLIENTE A"), 100);
        insereLinha("LIMITCOD", {"Filial", "Cod_IniCli", "Cod_FimCli", "UltCod_Cli"}, {1, 1, 1999, 120});
        // Gives operation 136 the password "limite", which the two runs of the command below fail
        // and then match.
        inst_->acesso(dir_, 136, QStringLiteral("limite"), QStringLiteral("Limite de crédito"));
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        // The password travels as a NAME=value entry, apart from the command's arguments, and its
        // name carries the number of the operation.
        const auto altera = [&](const QString& senha) {
            return teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), instalacao, 1,
                                              {QStringLiteral("cliente-altera"), QStringLiteral("--codigo"), QStringLiteral("120"),
                                               QStringLiteral("--campo"), QStringLiteral("LIMITCRED=1500000000")},
                                              {QStringLiteral("ZENTA32_SENHA_OPERACAO_136=") + senha});
        };
        // Connects and closes on each reading, so the session does not stay open while the next
        // command runs.
        const auto limiteGravado = [&] {
            Sessao::global().ligaAlias(inst_->caminho(dir_));
            const double v = conexao().valorUnico(sqlDoPrograma(conexao(), QStringLiteral("SELECT [LIMITCRED] FROM {CLIFOR} "
                                                                                        "WHERE [Cod_Clifor] = 120"))).toDouble();
            Sessao::global().fechaTudo();
            return v;
        };
        teste::ExecucaoCli e = altera(QStringLiteral("errada"));
        QCOMPARE(e.codigo, 1);
        // The refused command must have left the earlier 100 in place, not the capped value.
        QCOMPARE(limiteGravado(), 100.0);
        e = altera(QStringLiteral("limite"));
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(limiteGravado(), 999999999.99);
    }
};

// No window is created in these tests and the boxes are collected, so a main without a graphical
// application is enough.
QTEST_GUILESS_MAIN(TesteCreditoCliente)
#include "tst_credito_cliente.moc"

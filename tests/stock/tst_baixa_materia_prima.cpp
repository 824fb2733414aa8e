// The raw-material write-off: the window driven as a user would, the run's units of work, and the
// command line over the same company.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "stock/BaixaMateriaPrima.h"
#include "stock/janelas/TfoBaixaEstoqueMatPrima.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace zenta;
using teste::insereLinha;

namespace {

// kVenda selects the sales to write off and kBaixa ends up in Est_Hist of the documents written,
// while kOutroHistorico marks a sale that must be passed over. The validation rows, the
// command-line options and the expected header strings spell 5, 7 and 88 as literals, so a changed
// value has to be changed there too.
constexpr int kVenda = 5;
constexpr int kOutroHistorico = 6;
constexpr int kBaixa = 7;
// Supplier and customer must differ: the sales are stored under kCliente and the write-off under
// kFornecedor, and linhasBaixa() selects by that code.
constexpr int kFornecedor = 88;
constexpr int kCliente = 20;

// A written-off line as read back: number, item, component, name, quantity in ten-thousandths.
struct LinhaBaixa {
    qint64 nota, item, componente;
    QString nome;
    qint64 quantidade;
    // Equality can be exact because the quantity is a whole number of ten-thousandths, so no
    // tolerance for binary fractions is needed.
    bool operator==(const LinhaBaixa&) const = default;
};

// QtTest finds this overload through the argument's namespace when a QCOMPARE fails. It frees the
// result with delete[], so the text must come from qstrdup().
char* toString(const LinhaBaixa& l)
{
    return qstrdup(qPrintable(QStringLiteral("{%1, %2, %3, \"%4\", %5}")
                                  .arg(l.nota)
                                  .arg(l.item)
                                  .arg(l.componente)
                                  .arg(l.nome)
                                  .arg(l.quantidade)));
}

// Rounds to the nearest instead of truncating: 0.9999 read back as a hair less than that still
// gives 9999, where a plain cast could give 9998.
qint64 decimilesimos(double v)
{
    return std::llround(v * 10000.0);
}

}  // namespace

// The tests share one installation, but each starts on a company set up by init(), so none may
// count on rows left by another. The sales and formulas put in there are the source of the numbers
// expected throughout the class.
class TesteBaixaMateriaPrima : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Set again by init() for each test; linhaDeComando() needs it to register the company and to
    // reopen its database.
    QString dir_;

    // Asked of the session on each call and not kept, because linhaDeComando() closes the session
    // and links it again midway. It dereferences without a check, so the session must have a
    // connection when it is called.
    Conexao& conexao() { return *Sessao::global().conexao(); }

    // Writes a header and its lines under the same branch, number, type, customer and date. Items
    // count from 1 in list order, and ANO_MES comes from the date, so 2024-03-10 gives 202403. An
    // empty formula is stored as NULL, which is how a line without formula is made.
    void venda(int nota, int tipo, const QDate& dia, int historico, const QList<std::pair<QString, double>>& linhas)
    {
        insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"},
                    {1, nota, tipo, kCliente, dia, historico});
        int item = 1;
        for (const auto& [formula, quantidade] : linhas)
            insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                                  "Cod_Deposi", "ANO_MES", "QUANTIDADE", "FORMULA"},
                        {1, nota, tipo, kCliente, dia, item++, 900, 1, dia.toString(QStringLiteral("yyyyMM")), quantidade,
                         formula.isEmpty() ? QVariant() : QVariant(formula)});
    }

    // Stores the formula and its components, with OrdComp following list order. The percentages
    // apply to the quantity sold: 60.0 on a sale of 10 is a write-off of 6.
    void formula(const QString& codigo, const QList<std::pair<int, double>>& itens)
    {
        insereLinha("FORMULA", {"Filial", "Formula", "Cod_Reduz"}, {1, codigo, 900});
        int ordem = 1;
        for (const auto& [componente, percentual] : itens)
            insereLinha("FORMULAI", {"Filial", "Formula", "OrdComp", "Componente", "Percentual"},
                        {1, codigo, ordem++, componente, percentual});
    }

    // The name given here is the one expected in DESCR_PROD of the written-off line; a component
    // with no such row is expected with an empty name.
    void produto(int codigo, const QString& nome)
    {
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "Nome1"}, {1, codigo, nome});
    }

    // The condition is pasted into the statement, not bound, so it must be complete SQL in the
    // [column] notation. Both places are filled by one arg() call, so a percent sign inside the
    // condition is not expanded again.
    qint64 conta(const QString& tabela, const QString& condicao = QStringLiteral("1 = 1"))
    {
        return conexao()
            .valorUnico(sqlDoPrograma(conexao(), QStringLiteral("SELECT COUNT(*) FROM {%1} WHERE %2").arg(tabela, condicao)))
            .toLongLong();
    }

    // Changes the database directly, without going through the write-off, so a test can alter
    // sales or damage documents between two runs.
    void altera(const QString& comando) { conexao().executa(sqlDoPrograma(conexao(), comando)); }

    // The supplier's write-off lines, by invoice and item.
    QList<LinhaBaixa> linhasBaixa(int fornecedor = kFornecedor)
    {
        // Type 3 and the supplier's code tell the written documents from the sales. The ordering
        // matters, since callers compare the list position by position.
        auto cmd = conexao().prepara(sqlDoPrograma(
            conexao(), QStringLiteral("SELECT [Num_Nota], [Num_Item], [Cod_Reduz], [DESCR_PROD], [QUANTIDADE] FROM {NOTAI} "
                                      "WHERE [Tipo_Nota] = 3 AND [Cod_Clifor] = ? ORDER BY [Num_Nota], [Num_Item]")));
        cmd->ligaTodos({fornecedor});
        QList<LinhaBaixa> r;
        while (cmd->proximo())
            r.append({cmd->valor(0).toLongLong(), cmd->valor(1).toLongLong(), cmd->valor(2).toLongLong(),
                      cmd->valor(3).toString(), decimilesimos(cmd->valor(4).toDouble())});
        return r;
    }

    // Takes text instead of dates and numbers so that validacao() can enter what no typed value
    // could hold, such as 31/02/2024 or the letter x.
    static void preenche(TfoBaixaEstoqueMatPrima& j, const QString& de, const QString& ate, const QString& venda,
                         const QString& baixa, const QString& fornecedor)
    {
        j.edDataInicial->setText(de);
        j.edDataFinal->setText(ate);
        j.edHistVenda->setText(venda);
        j.edHistBaixa->setText(baixa);
        j.edFornecedor->setText(fornecedor);
    }

    // The same criteria the window test enters as text. Both ends of the period count, as the sale
    // of 31 March is expected. It is returned by value, so a test may change its copy.
    static estoque::ParametrosBaixa marco()
    {
        estoque::ParametrosBaixa p;
        p.dataInicial = QDate(2024, 3, 1);
        p.dataFinal = QDate(2024, 3, 31);
        p.historicoVenda = kVenda;
        p.historicoBaixa = kBaixa;
        p.fornecedor = kFornecedor;
        return p;
    }

    // Invoice 100: F1 on 10, a line without formula, F2 on 3, a missing formula. Invoice 104 on the
    // last day: F1 on 5. Left alone: another history (101), a purchase (102), April (103).
    const QList<LinhaBaixa> esperadas{
        {100, 1, 501, "PIGMENTO AZUL", 60000}, {100, 2, 502, "RESINA", 40000},   {100, 3, 601, "SOLVENTE", 9999},
        {100, 4, 602, "CARGA", 9999},          {100, 5, 603, "", 10002},           {104, 1, 501, "PIGMENTO AZUL", 30000},
        {104, 2, 502, "RESINA", 20000},
    };

private slots:
    // Built once for the whole class and released with the test object; the per-test part is left
    // to init().
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    // QtTest calls this before each test function and also before each data row of validacao(), so
    // every row starts without a written-off document.
    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        produto(501, QStringLiteral("PIGMENTO AZUL"));
        produto(502, QStringLiteral("RESINA"));
        produto(601, QStringLiteral("SOLVENTE"));
        produto(602, QStringLiteral("CARGA"));  // 603 is not among the branch's products
        // On 10 units this gives 6.0000 of 501 and 4.0000 of 502; on 5 units, 3.0000 and 2.0000.
        formula(QStringLiteral("F1"), {{501, 60.0}, {502, 40.0}});
        // The uneven split checks four-decimal quantities: on 3 units, 33.33% is 0.9999 and 33.34%
        // is 1.0002, which add up to 3.0000 again.
        formula(QStringLiteral("F2"), {{601, 33.33}, {602, 33.33}, {603, 33.34}});
        // Four sale lines become five written ones: two from F1, none from the line without
        // formula, three from F2 and none from F9, which has no record. The written items are
        // therefore numbered on their own and do not repeat the sale's item numbers.
        venda(100, 1, QDate(2024, 3, 10), kVenda, {{"F1", 10.0}, {"", 4.0}, {"F2", 3.0}, {"F9", 2.0}});
        venda(101, 1, QDate(2024, 3, 12), kOutroHistorico, {{"F1", 10.0}});
        venda(102, 2, QDate(2024, 3, 12), kVenda, {{"F1", 10.0}});
        // One day past the end of the period used by marco(), while the next sale falls exactly on
        // its last day; together they pin the upper limit.
        venda(103, 1, QDate(2024, 4, 1), kVenda, {{"F1", 10.0}});
        venda(104, 1, QDate(2024, 3, 31), kVenda, {{"F1", 5.0}});
    }

    // The whole run through the window: the document of each sale of the history, numbered on
    // through the invoice, the missing formula named and the rest of its invoice still written.
    void janelaBaixaOPeriodo()
    {
        TfoBaixaEstoqueMatPrima j;
        j.show();
        preenche(j, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), QString::number(kVenda),
                 QString::number(kBaixa), QString::number(kFornecedor));
        // The answer must be queued before the click, because click() returns only after the whole
        // run, message included, has finished.
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        j.BtnOK->click();
        // Comparing the full list also shows that neither the line without formula nor the unnamed
        // component 603 raises a message.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Formula: F9  na nota 100 não cadastrada")});
        QCOMPARE(linhasBaixa(), esperadas);
        // Headers of type 1 in the period: 100, 101 and 104.
        QCOMPARE(j.ProgressBar->maximum(), 3);
        // Sale 101 is counted although its history yields no document, so the bar follows the
        // headers read, not the documents written. Ending at the maximum means skipped headers
        // advance it too.
        QCOMPARE(j.ProgressBar->value(), 3);
        // The window stays usable for another run, even after a message was shown during this one.
        QVERIFY(j.BtnOK->isEnabled());

        auto cab = conexao().prepara(sqlDoPrograma(
            conexao(), QStringLiteral("SELECT [Est_Hist], [SISTEMA], [DT_LANCAM], [DT_EMISSAO], [OBSERVACAO], [DT_ENTRADA] "
                                      "FROM {NOTAS} WHERE [Tipo_Nota] = 3 ORDER BY [Num_Nota]")));
        // DT_LANCAM carries the day of the run, while DT_EMISSAO and DT_ENTRADA carry the date of
        // the sale, so only the first depends on the clock.
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);
        QStringList cabecalhos;
        while (cab->proximo()) {
            QStringList campos;
            // Dates are cut to ten characters, the yyyy-MM-dd part, so a time after it does not
            // matter. Column 4 is the remark, which is longer than ten characters and must be
            // compared whole.
            for (int i = 0; i < 6; ++i)
                campos << (i == 4 ? cab->valor(i).toString() : cab->valor(i).toString().left(10));
            cabecalhos << campos.join(QLatin1Char('|'));
        }
        QCOMPARE(cabecalhos, (QStringList{
                                 QStringLiteral("7|E|%1|2024-03-10|BAIXA MATERIA PRIMA|2024-03-10").arg(hoje),
                                 QStringLiteral("7|E|%1|2024-03-31|BAIXA MATERIA PRIMA|2024-03-31").arg(hoje),
                             }));
        // DISTINCT folds the seven written lines into one row if they agree on these columns. The
        // last check, that no second row follows, is what proves that no line deviates.
        auto lin = conexao().prepara(sqlDoPrograma(
            conexao(), QStringLiteral("SELECT DISTINCT [Parametro], [Cod_Deposi], [ANO_MES], [DT_LANCAM], [Cod_Clifor] "
                                      "FROM {NOTAI} WHERE [Tipo_Nota] = 3")));
        QVERIFY(lin->proximo());
        QCOMPARE(lin->valor(0).toLongLong(), 51);
        QCOMPARE(lin->valor(1).toLongLong(), 1);
        QCOMPARE(lin->valor(2).toString(), QStringLiteral("202403"));
        QCOMPARE(lin->valor(3).toString().left(10), hoje);
        QCOMPARE(lin->valor(4).toLongLong(), kFornecedor);
        QVERIFY(!lin->proximo());
        // Sales and their lines are read, never changed.
        QCOMPARE(conta(QStringLiteral("NOTAI"), QStringLiteral("[Tipo_Nota] <> 3")), 8);
    }

    // A second run replaces each document with the sales as they are now; a run with an end date
    // before the start writes nothing.
    void rodarDeNovoSubstitui()
    {
        // In place before the first run, which already reports the missing F9.
        teste::DialogosColetados dialogos;
        estoque::baixaMateriaPrima(conexao(), marco());
        // There is no filter on type, so item 1 of the document already written changes as well.
        // That does not disturb the result, because the second run replaces the document.
        altera(QStringLiteral("UPDATE {NOTAI} SET [QUANTIDADE] = 20 WHERE [Num_Nota] = 100 AND [Num_Item] = 1"));
        // Item 3 of the sale is the F2 line; without its formula the three components 601 to 603
        // must disappear from the new document.
        altera(QStringLiteral("UPDATE {NOTAI} SET [FORMULA] = NULL WHERE [Num_Nota] = 100 AND [Num_Item] = 3"));
        const estoque::ResultadoBaixa r = estoque::baixaMateriaPrima(conexao(), marco());
        QCOMPARE(r.notas, 2);
        // Two lines from F1 on invoice 100 and two on invoice 104.
        QCOMPARE(r.linhas, 4);
        QCOMPARE(r.desfeitas, 0);
        // 60% and 40% of 20 are 12.0000 and 8.0000. The former items 3 to 5 of invoice 100 are
        // gone, which merely updating existing lines would not achieve.
        QCOMPARE(linhasBaixa(), (QList<LinhaBaixa>{{100, 1, 501, "PIGMENTO AZUL", 120000},
                                                   {100, 2, 502, "RESINA", 80000},
                                                   {104, 1, 501, "PIGMENTO AZUL", 30000},
                                                   {104, 2, 502, "RESINA", 20000}}));
        QCOMPARE(conta(QStringLiteral("NOTAS"), QStringLiteral("[Tipo_Nota] = 3")), 2);

        // Sale 103 is dated 1 April, the end date itself, so it would be picked up if the start
        // were ignored. The different supplier code keeps a stray document from being mistaken for
        // the earlier ones.
        estoque::ParametrosBaixa p = marco();
        p.dataInicial = QDate(2024, 4, 30);
        p.dataFinal = QDate(2024, 4, 1);
        p.fornecedor = kFornecedor + 1;
        const estoque::ResultadoBaixa nada = estoque::baixaMateriaPrima(conexao(), p);
        QCOMPARE(nada.notas, 0);
        QCOMPARE(linhasBaixa(kFornecedor + 1), QList<LinhaBaixa>{});
        // The two documents of the earlier run are still there, so an empty period does not clear
        // anything either.
        QCOMPARE(conta(QStringLiteral("NOTAS"), QStringLiteral("[Tipo_Nota] = 3")), 2);
    }

    // The order of the checks is part of what these rows fix: zero codes are refused first, from
    // sale history to supplier, and only then dates that do not exist.
    void validacao_data()
    {
        QTest::addColumn<QStringList>("campos");  // de, até, venda, baixa, fornecedor
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        const QString de = QStringLiteral("01/03/2024"), ate = QStringLiteral("31/03/2024");
        // Three fields are wrong at once, and only the first one, the sale history, may be
        // reported.
        QTest::newRow("tudo zero") << QStringList{de, ate, "0", "0", "0"} << "Historico de venda invalido" << "edHistVenda";
        QTest::newRow("baixa zero") << QStringList{de, ate, "5", "0", "0"} << "Historico da baixa invalido" << "edHistBaixa";
        QTest::newRow("fornecedor zero") << QStringList{de, ate, "5", "7", "0"} << "Codigo do fornecedor invalido"
                                         << "edFornecedor";
        // The start date is impossible as well, yet the supplier is reported. Written as 00, the
        // code shows that its value is tested and not its text.
        QTest::newRow("zero antes da data") << QStringList{"31/02/2024", ate, "5", "7", "00"}
                                            << "Codigo do fornecedor invalido" << "edFornecedor";
        QTest::newRow("data inexistente") << QStringList{"31/02/2024", ate, "5", "7", "88"}
                                          << "'31/02/2024' não é uma data válida" << "edDataInicial";
        // An empty date field reads as its separators with blanks between them; it is refused as a
        // date and not taken as an open end.
        QTest::newRow("data final em branco") << QStringList{de, "  /  /    ", "5", "7", "88"}
                                              << "'  /  /    ' não é uma data válida" << "edDataFinal";
        // Text that is not a number gets its own message and is not treated as a zero.
        QTest::newRow("histórico não numérico") << QStringList{de, ate, "5", "x", "88"} << "'x' não é um valor inteiro válido"
                                                << "edHistBaixa";
    }

    // Each refusal shows its message, puts the focus on its field and writes nothing.
    void validacao()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TfoBaixaEstoqueMatPrima j;
        j.show();
        // QApplication::focusWidget() reports a widget only within the active window, so without
        // this the focus checks below could find none.
        QApplication::setActiveWindow(&j);
        preenche(j, campos[0], campos[1], campos[2], campos[3], campos[4]);
        // Focus starts on the button, so finding it on the field afterwards proves that the
        // refusal moved it.
        j.BtnOK->setFocus();
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        j.BtnOK->click();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        // Checked first because the next line dereferences the pointer.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(conta(QStringLiteral("NOTAS"), QStringLiteral("[Tipo_Nota] = 3")), 0);
    }

    // A save refused on the third line of invoice 100 rolls back that invoice whole: its earlier
    // document stays exactly as it was; invoice 104 is still written, its orphan lines gone.
    void falhaDesfazANotaInteira()
    {
        teste::DialogosColetados dialogos;
        estoque::baixaMateriaPrima(conexao(), marco());
        const QList<LinhaBaixa> antes = linhasBaixa();
        // Fixes the starting point, so that the first five entries of this list can later stand
        // for invoice 100 as it was.
        QCOMPARE(antes, esperadas);

        // Raises the first line of both sales in the period to 20. The type filter leaves the
        // written documents alone, so a rolled-back invoice 100 is still recognisable by its old
        // quantities.
        altera(QStringLiteral("UPDATE {NOTAI} SET [QUANTIDADE] = 20 WHERE [Tipo_Nota] = 1 AND [Num_Item] = 1"));
        // Removes only the header, so the lines of document 104 stay behind without one.
        altera(QStringLiteral("DELETE FROM {NOTAS} WHERE [Num_Nota] = 104 AND [Tipo_Nota] = 3"));
        // Item 9 lies beyond the two items the new document will have, so it goes away only if the
        // run deletes the old lines even when their header is missing.
        altera(QStringLiteral("INSERT INTO {NOTAI} ([Filial], [Num_Nota], [Tipo_Nota], [Cod_Clifor], [DT_ENTRADA], "
                              "[Num_Item], [Cod_Reduz]) VALUES (1, 104, 3, %1, '2024-03-31', 9, 777)")
                   .arg(kFornecedor));
        const QString tabela = conexao().tabelaSql(QStringLiteral("NOTAI"));
        // Matches the third line written for invoice 100. By then two lines have been inserted, so
        // the rollback has something to undo.
        const QString condicao = QStringLiteral("NEW.%1 = 100 AND NEW.%2 = 3 AND NEW.%3 = 3")
                                     .arg(conexao().ident(QStringLiteral("Num_Nota")), conexao().ident(QStringLiteral("Tipo_Nota")),
                                          conexao().ident(QStringLiteral("Num_Item")));
        // PostgreSQL needs a trigger function, while SQLite takes the refusal in the trigger body.
        // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so
        // undoing the rest of the invoice is up to the write-off.
        if (teste::dialetoPostgres()) {
            altera(QStringLiteral("CREATE OR REPLACE FUNCTION recusa_linha() RETURNS trigger AS $$ BEGIN IF %1 THEN "
                                  "RAISE EXCEPTION 'disco cheio'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                       .arg(condicao));
            altera(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION recusa_linha()")
                       .arg(tabela));
        } else {
            altera(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                       .arg(tabela, condicao));
        }

        // Drops the F9 message of the first run, so the count below covers the second run alone.
        dialogos.caixas.clear();
        const estoque::ResultadoBaixa r = estoque::baixaMateriaPrima(conexao(), marco());
        QCOMPARE(r.desfeitas, 1);
        QCOMPARE(r.notas, 1);
        // The refusal comes before the missing formula is reached: one box, the store's message.
        QCOMPARE(dialogos.caixas.size(), 1);
        QCOMPARE(dialogos.caixas.at(0).tipo, TipoMensagem::Erro);
        // Only the start is compared, as the database driver may add its own details after the
        // message.
        QVERIFY2(dialogos.caixas.at(0).texto.startsWith(QLatin1String("disco cheio")), qPrintable(dialogos.caixas.at(0).texto));

        // Invoice 100 keeps 6.0000 of component 501 although its sale now says 20, while 104 is
        // written anew with 12.0000 and 8.0000.
        QList<LinhaBaixa> depois = antes.mid(0, 5);
        depois << LinhaBaixa{104, 1, 501, "PIGMENTO AZUL", 120000} << LinhaBaixa{104, 2, 502, "RESINA", 80000};
        QCOMPARE(linhasBaixa(), depois);
        QCOMPARE(conta(QStringLiteral("NOTAS"), QStringLiteral("[Tipo_Nota] = 3")), 2);
    }

    // The command line runs the same write-off: the same rows, the password of operation 101, and
    // its exit codes.
    void linhaDeComando()
    {
        {
            // The block ends the collector's life before the command-line part begins.
            teste::DialogosColetados dialogos;
            estoque::baixaMateriaPrima(conexao(), marco());
        }
        const QList<LinhaBaixa> daJanela = linhasBaixa();
        // Lines and headers are both removed, so rows found after the command can only have been
        // written by it.
        altera(QStringLiteral("DELETE FROM {NOTAI} WHERE [Tipo_Nota] = 3"));
        altera(QStringLiteral("DELETE FROM {NOTAS} WHERE [Tipo_Nota] = 3"));
        // The command is told only company number 1, so that number must be registered for this
        // test's directory.
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        inst_->acesso(dir_, 101, QStringLiteral("baixa"), QStringLiteral("Baixa de estoque"), QStringLiteral("S"));
        inst_->usuario(dir_, QStringLiteral("JOAO"), QStringLiteral("segredo"), QStringLiteral("USU"));
        // The path() of a QFileInfo is the containing directory, so the command receives the
        // parent of raiz().
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // The command runs as another process on the same database, so the connections held here
        // are closed first.
        Sessao::global().fechaTudo();

        // Prepends the options common to the runs and returns the exit code with the error output,
        // where the messages and the final summary are looked for.
        const auto roda = [&](const QStringList& opcoes, const QStringList& variaveis) {
            const teste::ExecucaoCli e = teste::executaCli(
                QStringLiteral(ZENTA32_CLI),
                QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"), QStringLiteral("1"),
                            QStringLiteral("baixa-estoque")}
                    + opcoes,
                variaveis);
            return std::make_pair(e.codigo, e.erro);
        };
        // Options and values alternate, with the supplier pair last; the missing-option case below
        // relies on that order.
        const QStringList opcoes{"--de", "01/03/2024", "--ate", "31/03/2024", "--historico-venda", "5",
                                 "--historico-baixa", "7", "--fornecedor", "88"};
        const QStringList certo{"ZENTA32_SENHA_OPERACAO_101=baixa", "ZENTA32_USUARIO=JOAO", "ZENTA32_SENHA_USUARIO=segredo"};

        auto [codigo, erro] = roda(opcoes, {"ZENTA32_SENHA_OPERACAO_101=errada"});
        QCOMPARE(codigo, 1);
        QVERIFY2(erro.contains(QLatin1String("Senha invalida")), qPrintable(erro));
        std::tie(codigo, erro) = roda(opcoes, {"ZENTA32_SENHA_OPERACAO_101=baixa", "ZENTA32_USUARIO=JOAO",
                                               "ZENTA32_SENHA_USUARIO=outra"});
        QCOMPARE(codigo, 1);
        QVERIFY2(erro.contains(QStringLiteral("A senha do usuário é inválida!")), qPrintable(erro));
        // replaceInStrings() changes the list it is called on, hence the copy. Only the supplier's
        // value contains 88, so nothing else is altered.
        std::tie(codigo, erro) = roda(QStringList(opcoes).replaceInStrings(QStringLiteral("88"), QStringLiteral("0")), certo);
        QCOMPARE(codigo, 1);
        QVERIFY2(erro.contains(QLatin1String("Codigo do fornecedor invalido")), qPrintable(erro));
        // The first eight entries leave out the supplier pair. A malformed command line ends with
        // 2, whereas wrong passwords and refused values end with 1.
        std::tie(codigo, erro) = roda(opcoes.mid(0, 8), certo);
        QCOMPARE(codigo, 2);
        QVERIFY2(erro.contains(QLatin1String("--fornecedor")), qPrintable(erro));
        std::tie(codigo, erro) = roda(opcoes + QStringList{"--mes", "03/2024"}, certo);
        QCOMPARE(codigo, 2);
        // Reopens the database to confirm that the five refused runs left no document, then closes
        // it again for the run that succeeds.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(conta(QStringLiteral("NOTAS"), QStringLiteral("[Tipo_Nota] = 3")), 0);
        Sessao::global().fechaTudo();

        std::tie(codigo, erro) = roda(opcoes, certo);
        // A missing formula is reported but does not make the run fail.
        QCOMPARE(codigo, 0);
        QVERIFY2(erro.contains(QStringLiteral("Formula: F9  na nota 100 não cadastrada")), qPrintable(erro));
        QVERIFY2(erro.contains(QStringLiteral("Baixa concluída: 2 notas, 7 linhas.")), qPrintable(erro));
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(linhasBaixa(), daJanela);
        // The operation is logged under the user who gave it.
        Tabela log(QStringLiteral("Log") + QDate::currentDate().toString(QStringLiteral("yyMM")));
        // The log table is named by year and month, so an entry made in March 2024 would be in
        // Log2403.
        log.abre();
        log.primeiro();
        QVERIFY(!log.vazio());
        QCOMPARE(log.campo(QStringLiteral("Usuario")).comoTexto(), QStringLiteral("JOAO"));
        QCOMPARE(log.campo(QStringLiteral("Acesso")).comoTexto(), QStringLiteral("Baixa de estoque"));
    }
};

int main(int argc, char** argv)
{
    // The window needs the widgets application; it must exist before the first widget is created.
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteBaixaMateriaPrima t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_baixa_materia_prima.moc"

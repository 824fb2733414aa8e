// The average cost update window, driven as a user would, over a company of a test installation.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/Consulta.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "stock/AtualizacaoCustoMedio.h"
#include "stock/janelas/AndamentoSaldo.h"
#include "stock/janelas/TfoAtuCustoMedio.h"
#include "toolkit/AplicacaoZenta.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Stock history code that ties the notes of produto() to the HISTEST row inserted by init(); both
// must use the same value.
constexpr int kCompra = 1;

}  // namespace

// Each test starts with four products whose month holds a deliberately wrong balance of 99. The
// window is run with scripted answers, and a product counts as processed when its average cost
// becomes 10.00 / 2 = 5.0.
class TesteAtuCustoMedio : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;

    std::shared_ptr<Conexao> conexao() { return Sessao::global().conexao(); }

    // A product of a classification group with a month's balance row and one purchase of 2 for 10.00.
    void produto(int codigo, const QString& nivel1)
    {
        // The six levels are 2, 3, 4, 3, 6 and 6 characters long and together form the
        // 24-character classification that the window filters by. Product 201 gives "02" followed
        // by 22 zeros.
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "Nome1", "Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5", "Nivel6"},
                    {1, codigo, QStringLiteral("PRODUTO %1").arg(codigo), nivel1, QStringLiteral("000"),
                     QStringLiteral("0000"), QStringLiteral("000"), QStringLiteral("000000"), QStringLiteral("000000")});
        // 99 matches neither the quantity nor the cost of the purchase, so a row that was not
        // recomputed is easy to tell.
        insereLinha("SLDPR", {"Filial", "Ano_Mes", "Cod_Reduz", "Cod_Deposi", "Fisico", "Medio"},
                    {1, QStringLiteral("202403"), codigo, 1, 99.0, 99.0});
        // The product code doubles as the note number, which keeps the notes of the four products
        // apart. The entry date falls in 202403, the month of the balance row.
        insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"},
                    {1, codigo, 1, 10, QDate(2024, 3, 4), kCompra});
        // Repeats the branch, number, type, supplier and date of the note above, which link the
        // item to it.
        insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                              "Cod_Deposi", "ANO_MES", "QUANTIDADE", "VLR_CUSTO"},
                    {1, codigo, 1, 10, QDate(2024, 3, 4), 1, codigo, 1, QStringLiteral("202403"), 2.0, 10.0});
    }

    // Reads the cost straight from the product table, independently of the window. produto() does
    // not fill CustoMedio, so a 5.0 found here comes from the update.
    double custoMedio(int codigo)
    {
        return conexao()
            ->valorUnico(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(conexao()->ident(QStringLiteral("CustoMedio")), conexao()->tabelaSql(QStringLiteral("ESTPROMA")),
                                  conexao()->ident(QStringLiteral("Cod_Reduz"))),
                         {codigo})
            .toDouble();
    }

    // Products whose month was recomputed (their balance went from 99 to the purchase's 2).
    QList<int> recalculados()
    {
        QList<int> r;
        // Codes are tested in ascending order, so the result can be compared directly with an
        // expected list. Exact equality works because 10.0 / 2.0 is exactly 5.0 in floating point.
        for (int codigo : {101, 201, 202, 301})
            if (custoMedio(codigo) == 5.0)
                r << codigo;
        return r;
    }

    // An empty classFinal leaves the box as the window filled it, with 24 nines, which takes in
    // every product. click() runs the whole update before returning, so the answers must already
    // be queued.
    static void roda(TfoAtuCustoMedio& j, const QString& mes, const QString& classFinal = {})
    {
        j.edMes->setText(mes);
        if (!classFinal.isEmpty())
            j.edClassFinal->setText(classFinal);
        j.btOK->click();
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        // The company and its branch 1 come first, because the rows inserted next belong to them.
        inst_->empresaComFilialUm();
        insereLinha("HISTEST", {"Est_Hist", "Param_Hist"}, {kCompra, 10});
        produto(101, QStringLiteral("01"));
        produto(201, QStringLiteral("02"));
        produto(202, QStringLiteral("02"));
        produto(301, QStringLiteral("03"));
    }

    void mesFechadoOuRecusado_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("mensagem");  // empty: the month is open and the question comes
        // Rows come in pairs on both sides of a model's limit: for 131, December 2007 is closed
        // and January 2008 is the first open month. The message is compared exactly, and model 73
        // writes it with different capitals.
        QTest::newRow("131 dezembro de 2007") << 131 << "12/2007" << "Periodo Sem Acesso";
        QTest::newRow("131 janeiro de 2008") << 131 << "01/2008" << "";
        QTest::newRow("126 junho de 2004") << 126 << "06/2004" << "Periodo Sem Acesso";
        QTest::newRow("126 julho de 2004") << 126 << "07/2004" << "";
        QTest::newRow("73 novembro de 2000") << 73 << "11/2000" << "Periodo sem acesso";
        QTest::newRow("73 dezembro de 2000") << 73 << "12/2000" << "";
    }

    // A closed month shows its message; an open one asks, and "No" changes nothing.
    void mesFechadoOuRecusado()
    {
        QFETCH(int, modelo);
        QFETCH(QString, mes);
        QFETCH(QString, mensagem);
        contexto().ModeloNotaFiscal = modelo;
        TfoAtuCustoMedio j;
        j.show();
        RoteiroTeste roteiro;
        // Both paths show exactly one box: the refusal, closed with OK, or the question, answered
        // "No".
        roteiro.responde(mensagem.isEmpty() ? Resposta::Nao : Resposta::Ok);
        roda(j, mes);
        QCOMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(roteiro.ultima().texto, mensagem.isEmpty() ? QStringLiteral("Confirma atualizacao do custo medio") : mensagem);
        QCOMPARE(recalculados(), QList<int>{});
        // The window stays open after a refusal or a "No", so another month can be entered; it
        // closes only after a completed run, as faixaDeClassificacao checks.
        QVERIFY(j.isVisible());
    }

    // A month before the stock processing date is refused with its message.
    void mesAntesDoProcessamento()
    {
        // With processing dated 1 April 2024, March 2024 is already too early.
        insereLinha("Estoqcfg", {"Filial", "Data"}, {1, QDate(2024, 4, 1)});
        TfoAtuCustoMedio j;
        j.show();
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        roda(j, QStringLiteral("03/2024"));
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Lançamento no estoque menor que a data de processamento"));
        QCOMPARE(recalculados(), QList<int>{});
    }

    void faixaDeClassificacao_data()
    {
        QTest::addColumn<QString>("classFinal");
        QTest::addColumn<QList<int>>("esperados");
        QTest::newRow("todas") << QString() << QList<int>{101, 201, 202, 301};
        // The limit is inclusive: "02" and 22 zeros is exactly the classification of 201 and 202,
        // while 301 starts with "03" and stays out.
        QTest::newRow("até o grupo 02") << QStringLiteral("02") + QString(22, QLatin1Char('0')) << QList<int>{101, 201, 202};
        // Nines after "01" cover the whole of group 01 and still sort before "02".
        QTest::newRow("só o grupo 01") << QStringLiteral("01") + QString(22, QLatin1Char('9')) << QList<int>{101};
    }

    void faixaDeClassificacao()
    {
        QFETCH(QString, classFinal);
        QFETCH(QList<int>, esperados);
        TfoAtuCustoMedio j;
        j.show();
        // The initial limits, zeros to nines, are what makes the row without classFinal process
        // every product.
        QCOMPARE(j.edClassInicial->text(), QString(24, QLatin1Char('0')));
        QCOMPARE(j.edClassFinal->text(), QString(24, QLatin1Char('9')));
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Sim);
        roda(j, QStringLiteral("03/2024"), classFinal);
        QCOMPARE(recalculados(), esperados);
        // The label keeps the last product handled, for example 202 when the range ends at group
        // 02.
        QCOMPARE(j.lbProduto->text(), QStringLiteral("Produto: %1").arg(esperados.last()));
        QVERIFY(j.lbAndamento->text().startsWith(QLatin1String("Andamento: ")));
        QVERIFY(!j.isVisible());
    }

    // The monthly balance as a window runs it: the small "Andamento..." window shows the line being
    // added and is gone afterwards; installations 135, 144 and 167 get none.
    void saldoDoMesComAndamento_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<bool>("janela");
        // Model 0 is an installation with no special case, so it gets the window; 135 is the one
        // tried here without it.
        QTest::newRow("com janela") << 0 << true;
        QTest::newRow("135 sem janela") << 135 << false;
    }

    void saldoDoMesComAndamento()
    {
        QFETCH(int, modelo);
        QFETCH(bool, janela);
        contexto().ModeloNotaFiscal = modelo;
        QStringList vistas;
        // The interface's pending events run between lines: the window is looked at from there.
        QTimer espia;
        // With an interval of 0 the timer fires each time events are processed, so it sees the
        // window while the calculation is still running. Title and size are joined in one string,
        // which lets a single comparison check both.
        QObject::connect(&espia, &QTimer::timeout, [&vistas] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Andamento") && w->isVisible())
                    vistas << w->windowTitle() + QStringLiteral(" %1x%2").arg(w->width()).arg(w->height());
        });
        espia.start(0);
        Tabela saldos(QStringLiteral("SLDPR"));
        saldos.abre();
        // The caller opens the table and passes it in; the same open table is then searched with
        // the same five key values.
        atualizaSaldoProdutoComAndamento(QStringLiteral("202403"), 101, QString(), 1, saldos);
        espia.stop();
        QVERIFY(saldos.procuraChave({1, QStringLiteral("202403"), 101, QString(), 1}));
        // The 99 inserted by produto() has been replaced by the quantity of the single purchase.
        QCOMPARE(saldos.campo(QStringLiteral("Fisico")).comoReal(), 2.0);
        if (janela)
            QVERIFY2(vistas.contains(QStringLiteral("04/03/2024 101-1/1 10 300x32")), qPrintable(vistas.join(QLatin1Char('|'))));
        else
            QCOMPARE(vistas, QStringList{});
        // Hidden windows are in this list too, so the progress window must have been destroyed,
        // not just hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("Andamento"));
    }

    // A product another workstation holds is skipped when the user gives up; the others go on.
    void produtoPresoEPulado()
    {
        Tabela presa(QStringLiteral("ESTPROMA"));
        // A second connection with the same settings makes the edit below belong to someone else
        // from the point of view of the window's own connection.
        presa.defineConexao(Conexao::abre(conexao()->config()));
        presa.abre();
        QVERIFY(presa.procuraChave({1, 201}));
        presa.edita();
        TfoAtuCustoMedio j;
        j.show();
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Sim);
        // The first answer confirms the update; this one gives up on the held record when its
        // message appears.
        roteiro.responde(Resposta::Cancelar);
        roda(j, QStringLiteral("03/2024"));
        QCOMPARE(roteiro.caixas().at(1).texto, QStringLiteral("Existe outro usuário alterando este registro"));
        // 201 is left out but 202 and 301 follow it, so giving up skips one product and does not
        // end the run.
        QCOMPARE(recalculados(), (QList<int>{101, 202, 301}));
        // Releases the record without writing to it.
        presa.cancela();
    }
};

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    AplicacaoZenta app(argc, argv);
    TesteAtuCustoMedio teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_atu_custo_medio.moc"

// A grid over a table reads blocks by key: every position shows the row the index walk puts
// there, from any starting point, and no step reads more than a few blocks.
#include "data/BancoTeste.h"
#include "data/ConsultaOrdenada.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "toolkit/ModeloGrade.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace zenta;
using namespace zenta::teste;

namespace {

DefTabela layoutItens()
{
    DefTabela d;
    d.nome = QStringLiteral("ITENS");
    d.campos = {{QStringLiteral("Lote"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Seq"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Nome"), TipoCampo::Texto, 20}};
    d.chave = {QStringLiteral("Lote"), QStringLiteral("Seq")};
    d.indices = {{QStringLiteral("PorNome"), {QStringLiteral("Nome")}, false, true}};
    return d;
}

constexpr int Linhas = 1237;

}  // namespace

class TesteGradeChaves : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;
    std::unique_ptr<Tabela> itens_;

    // The rows in the index order, as the cursor walks them.
    QStringList ordemDoCursor()
    {
        QStringList r;
        for (itens_->primeiro(); !itens_->fim(); itens_->proximo())
            r << identidade(itens_->campo(QStringLiteral("Lote")).valor(), itens_->campo(QStringLiteral("Seq")).valor());
        return r;
    }

    static QString identidade(const QVariant& lote, const QVariant& seq)
    {
        return lote.toString() + QLatin1Char('/') + seq.toString();
    }

    // A query of the rows outside a lot, by name (blanks first) then key, as a window defines it.
    void defineConsulta(ConsultaOrdenada& q, int loteFora = 99)
    {
        q.defineConexao(banco_->conexao());
        q.define({{QStringLiteral("Lote"), QStringLiteral("t.[Lote]"), TipoCampo::Inteiro},
                  {QStringLiteral("Seq"), QStringLiteral("t.[Seq]"), TipoCampo::Inteiro},
                  {QStringLiteral("Nome"), QStringLiteral("t.[Nome]"), TipoCampo::Texto, 20}},
                 QStringLiteral("FROM {ITENS} t"), QStringLiteral("t.[Lote] <> ?"), {loteFora},
                 {QStringLiteral("t.[Nome]"), QStringLiteral("t.[Lote]"), QStringLiteral("t.[Seq]")});
    }

    // The same rows as one plain ordered statement gives them.
    QStringList ordemDaConsulta(int loteFora = 99)
    {
        Conexao& c = *banco_->conexao();
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT t.[Lote], t.[Seq] FROM {ITENS} t WHERE t.[Lote] <> ? "
                                                             "ORDER BY t.[Nome]%1, t.[Lote], t.[Seq]")
                                                  .arg(c.direcaoOrdem(false))));
        cmd->ligaTodos({loteFora});
        QStringList r;
        while (cmd->proximo())
            r << identidade(cmd->valor(0), cmd->valor(1));
        return r;
    }

    static QString atual(ConsultaOrdenada& q)
    {
        return identidade(q.campo(QStringLiteral("Lote")).valor(), q.campo(QStringLiteral("Seq")).valor());
    }

    QString linhaDoModelo(ModeloGrade& m, int n)
    {
        return identidade(m.valor(n, QStringLiteral("Lote")), m.valor(n, QStringLiteral("Seq")));
    }

private slots:
    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        itens_ = std::make_unique<Tabela>();
        itens_->defineConexao(banco_->conexao());
        itens_->defineNome(QStringLiteral("ITENS"));
        itens_->defineLayout(layoutItens());
        itens_->cria();
        itens_->abre();
        // Names repeat, differ only in case, and some are blank: the order needs every key column.
        const QStringList nomes{QStringLiteral("verniz"), QStringLiteral("Tinta"), QStringLiteral("TINTA"), {},
                                QStringLiteral("Ácido"), QStringLiteral("base")};
        Conexao& c = *banco_->conexao();
        c.iniciaTransacao();
        for (int i = 0; i < Linhas; ++i) {
            itens_->insere();
            itens_->campo(QStringLiteral("Lote")) = i % 7;
            itens_->campo(QStringLiteral("Seq")) = i;
            if (!nomes.at(i % nomes.size()).isEmpty())
                itens_->campo(QStringLiteral("Nome")) = nomes.at(i % nomes.size());
            itens_->grava();
        }
        c.confirma();
    }

    void cleanup()
    {
        itens_.reset();
        banco_.reset();
    }

    void posicoesPorChave_data()
    {
        QTest::addColumn<QString>("indice");
        QTest::addColumn<bool>("contagemNaJanela");
        QTest::newRow("chave, contagem em segundo plano") << QString() << false;
        QTest::newRow("nome sem caixa, contagem em segundo plano") << QStringLiteral("PorNome") << false;
        // Inside a unit the count is read on the window's connection and no key sample exists:
        // far jumps walk the index to the position.
        QTest::newRow("chave, dentro de uma unidade") << QString() << true;
        QTest::newRow("nome sem caixa, dentro de uma unidade") << QStringLiteral("PorNome") << true;
    }

    void posicoesPorChave()
    {
        QFETCH(QString, indice);
        QFETCH(bool, contagemNaJanela);
        itens_->defineIndice(indice);
        const QStringList esperado = ordemDoCursor();
        QCOMPARE(esperado.size(), Linhas);
        if (contagemNaJanela)
            banco_->conexao()->iniciaTransacao();

        ModeloGrade m;
        m.tamanhoBloco = 10;
        m.maximoBlocos = 3;
        QSignalSpy concluida(&m, &ModeloGrade::contagemConcluida);
        m.defineConjunto(itens_.get());
        if (contagemNaJanela) {
            QCOMPARE(m.rowCount(), Linhas);
        } else {
            QCOMPARE(m.blocosLidos(), 1);
            QTRY_COMPARE(m.rowCount(), Linhas);
            QCOMPARE(concluida.size(), 1);
            // One key every blocosPorAmostra blocks.
            QTRY_COMPARE(m.chavesAmostradas(), (Linhas + 39) / 40);
        }
        QVERIFY(m.contagemCompleta());

        // The end, the middle, then back and forth from there, then random jumps.
        QList<int> posicoes{Linhas - 1, Linhas / 2, Linhas / 2 - 1, Linhas / 2 + 10, 0, 11, 9, Linhas - 11};
        for (int i = 0; i < 60; ++i)
            posicoes << int(QRandomGenerator::global()->bounded(Linhas));
        const int maximoPorPasso = (m.blocosPorAmostra + 1) * m.tamanhoBloco;
        for (int n : posicoes) {
            const int antes = m.linhasLidas();
            QVERIFY2(linhaDoModelo(m, n) == esperado.at(n), qPrintable(QStringLiteral("posição %1: %2 em vez de %3").arg(n).arg(linhaDoModelo(m, n), esperado.at(n))));
            QVERIFY2(m.linhasLidas() - antes <= maximoPorPasso,
                     qPrintable(QStringLiteral("posição %1 leu %2 linhas").arg(n).arg(m.linhasLidas() - antes)));
        }
        if (contagemNaJanela)
            banco_->conexao()->desfaz();
    }

    void contagemSegueOFiltro()
    {
        itens_->defineFiltro(QStringLiteral("Lote = 3"));
        itens_->defineFiltrado(true);
        const QStringList esperado = ordemDoCursor();
        ModeloGrade m;
        m.tamanhoBloco = 8;
        m.defineConjunto(itens_.get());
        QTRY_VERIFY(m.contagemCompleta());
        QCOMPARE(m.rowCount(), int(esperado.size()));
        QCOMPARE(linhaDoModelo(m, m.rowCount() - 1), esperado.constLast());
        QCOMPARE(linhaDoModelo(m, m.rowCount() / 2), esperado.at(m.rowCount() / 2));
    }

    // A refresh after a post keeps the rows on screen while the new count comes.
    void atualizacaoNaoEncolheAGrade()
    {
        ModeloGrade m;
        m.tamanhoBloco = 10;
        m.defineConjunto(itens_.get());
        QTRY_COMPARE(m.rowCount(), Linhas);
        itens_->insere();
        itens_->campo(QStringLiteral("Lote")) = 9;
        itens_->campo(QStringLiteral("Seq")) = 5000;
        itens_->grava();
        QVERIFY(m.rowCount() >= Linhas);
        QTRY_COMPARE(m.rowCount(), Linhas + 1);
        QCOMPARE(linhaDoModelo(m, Linhas), QStringLiteral("9/5000"));
    }

    // Rows another workstation deleted meanwhile leave the grid when the count arrives.
    void contagemMenorRefazAGrade()
    {
        ModeloGrade m;
        m.tamanhoBloco = 10;
        m.defineConjunto(itens_.get());
        QTRY_COMPARE(m.rowCount(), Linhas);
        banco_->outraSessao()->executa(QStringLiteral("DELETE FROM %1 WHERE %2 >= ?")
                                           .arg(banco_->conexao()->tabelaSql(QStringLiteral("ITENS")),
                                                banco_->conexao()->ident(QStringLiteral("Seq"))),
                                       {qint64(100)});
        m.atualiza();
        QTRY_COMPARE(m.rowCount(), 100);
        QCOMPARE(linhaDoModelo(m, 99), QStringLiteral("6/97"));
    }

    // An ordered query walks forward past its pages and the pieces of its stream, backward from
    // anywhere, and finds a row again by its ordering values: always the plain statement's order.
    void consultaOrdenadaCaminha()
    {
        const QStringList esperado = ordemDaConsulta();
        QVERIFY(esperado.size() > 1000);
        ConsultaOrdenada q;
        defineConsulta(q);
        q.abre();
        QCOMPARE(q.contaRegistros(), qint64(esperado.size()));
        QStringList frente;
        for (; !q.fim(); q.proximo())
            frente << atual(q);
        QCOMPARE(frente, esperado);
        QStringList tras;
        for (q.ultimo(); !q.inicio(); q.anterior())
            tras.prepend(atual(q));
        QCOMPARE(tras, esperado);

        // Forward into the stream, then back across the page it started.
        q.primeiro();
        for (int i = 0; i < 1100; ++i)
            q.proximo();
        QCOMPARE(atual(q), esperado.at(1100));
        for (int i = 0; i < 1050; ++i)
            q.anterior();
        QCOMPARE(atual(q), esperado.at(50));
        q.proximo();
        QCOMPARE(atual(q), esperado.at(51));

        q.primeiro();
        for (int i = 0; i < 500; ++i)
            q.proximo();
        const QVariantList ordem = q.ordemAtual();
        q.primeiro();
        QVERIFY(q.posicionaNaOrdem(ordem));
        QCOMPARE(atual(q), esperado.at(500));
        q.proximo();
        QCOMPARE(atual(q), esperado.at(501));
    }

    // A grid over the query reads only the blocks it shows, wherever it jumps, and its rows
    // move the query's current record.
    void consultaOrdenadaNaGrade()
    {
        const QStringList esperado = ordemDaConsulta();
        const int linhas = int(esperado.size());
        ConsultaOrdenada q;
        defineConsulta(q);
        q.abre();
        ModeloGrade m;
        m.tamanhoBloco = 10;
        m.maximoBlocos = 3;
        m.defineConjunto(&q);
        QTRY_COMPARE(m.rowCount(), linhas);
        QTRY_COMPARE(m.chavesAmostradas(), (linhas + 39) / 40);
        QList<int> posicoes{linhas - 1, linhas / 2, linhas / 2 - 1, 0, 11, 9, linhas - 11};
        for (int i = 0; i < 40; ++i)
            posicoes << int(QRandomGenerator::global()->bounded(linhas));
        const int maximoPorPasso = (m.blocosPorAmostra + 1) * m.tamanhoBloco;
        for (int n : posicoes) {
            const int antes = m.linhasLidas();
            QCOMPARE(linhaDoModelo(m, n), esperado.at(n));
            QVERIFY2(m.linhasLidas() - antes <= maximoPorPasso,
                     qPrintable(QStringLiteral("posição %1 leu %2 linhas").arg(n).arg(m.linhasLidas() - antes)));
        }
        // The grid of a window is bound before the query opens: opening sorts the rows once for
        // the first screen, not once for the dataset and again for the grid.
        ConsultaOrdenada outra;
        defineConsulta(outra);
        ModeloGrade janela;
        janela.tamanhoBloco = 10;
        janela.defineConjunto(&outra);
        outra.abre();
        QCOMPARE(linhaDoModelo(janela, 0), esperado.at(0));
        QCOMPARE(linhaDoModelo(janela, 9), esperado.at(9));
        QCOMPARE(outra.leituras(), 1);
        QTRY_COMPARE(janela.rowCount(), linhas);
        QCOMPARE(linhaDoModelo(janela, 10), esperado.at(10));
        QCOMPARE(outra.leituras(), 2);

        QVERIFY(m.posicionaConjunto(linhas - 3));
        QCOMPARE(atual(q), esperado.at(linhas - 3));
        QCOMPARE(m.linhaDoRegistroAtual(linhas), linhas - 3);

        // No rows: an empty grid and an empty query.
        ConsultaOrdenada vazia;
        defineConsulta(vazia);
        vazia.define({{QStringLiteral("Lote"), QStringLiteral("t.[Lote]"), TipoCampo::Inteiro}}, QStringLiteral("FROM {ITENS} t"),
                     QStringLiteral("t.[Lote] > ?"), {100}, {QStringLiteral("t.[Lote]"), QStringLiteral("t.[Seq]")});
        vazia.abre();
        QVERIFY(vazia.vazio() && vazia.fim());
        m.defineConjunto(&vazia);
        QTRY_VERIFY(m.contagemCompleta());
        QCOMPARE(m.rowCount(), 0);
    }

    // Closing a grid whose count is still running neither waits for it nor crashes.
    void gradeFechadaDuranteAContagem()
    {
        for (int i = 0; i < 5; ++i) {
            ModeloGrade m;
            m.tamanhoBloco = 10;
            m.defineConjunto(itens_.get());
        }
        ModeloGrade m;
        m.tamanhoBloco = 10;
        m.defineConjunto(itens_.get());
        QTRY_COMPARE(m.rowCount(), Linhas);
    }
};

int main(int argc, char** argv)
{
    pulaSemCluster();
    QCoreApplication app(argc, argv);
    TesteGradeChaves teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_grade_chaves.moc"

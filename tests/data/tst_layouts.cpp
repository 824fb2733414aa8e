// Every declared table: consistent declarations, created in an empty company with exactly the
// declared keys and index names, and completed with columns declared later.
#include "data/BancoTeste.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// The value for a type is the same on every call, which is what lets a key be repeated on purpose.
// Text is a single character, so it fits any declared width above zero.
QVariant valorDeExemplo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        return QStringLiteral("A");
    case TipoCampo::Data:
        return QStringLiteral("2026-01-31");
    case TipoCampo::Hora:
        return QStringLiteral("10:00:00");
    case TipoCampo::DataHora:
        return QStringLiteral("2026-01-31 10:00:00");
    case TipoCampo::Real:
    case TipoCampo::Moeda:
        return 1.5;
    case TipoCampo::Binario:
        return QByteArray("x");
    // The types not named above take the whole number 1.
    default:
        return qint64(1);
    }
}

// Index names as the database holds them for a table.
QSet<QString> indicesNoBanco(Conexao& c, const QString& fisico)
{
    QSet<QString> r;
    // PostgreSQL is limited to the current schema, since a table of the same name in another
    // company's schema would add its indexes. A SQLite file holds one company and needs no such
    // limit.
    const QString sql = c.ehPostgres()
        ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = ?")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?");
    auto cmd = c.prepara(sql);
    cmd->liga(0, fisico);
    while (cmd->proximo())
        r.insert(cmd->valor(0).toString());
    return r;
}

}  // namespace

// There is no init here: the declaration checks need no database, and the other cases make their
// own.
class TesteLayouts : public QObject {
    Q_OBJECT

private slots:
    void declaracoesConsistentes_data()
    {
        QTest::addColumn<int>("i");
        const auto& todas = tabelasDeclaradas();
        // The row carries only the position in the list; the table name becomes the label, so a
        // failure names its table.
        for (int i = 0; i < todas.size(); ++i)
            QTest::newRow(qPrintable(todas[i].nome)) << i;
    }

    void declaracoesConsistentes()
    {
        QFETCH(int, i);
        const DefTabela& t = tabelasDeclaradas()[i];
        QVERIFY(!t.campos.isEmpty());
        QSet<QString> campos;
        for (const auto& c : t.campos) {
            // Names are compared in lower case because SQL does not tell "Nome" from "NOME" as
            // column names.
            QVERIFY2(!campos.contains(c.nome.toLower()), qPrintable("campo repetido " + c.nome));
            campos.insert(c.nome.toLower());
            if (c.tipo == TipoCampo::Texto)
                QVERIFY2(c.tamanho > 0, qPrintable("texto sem largura " + c.nome));
        }
        // A table without a key passes, as the loop then has nothing to check.
        for (const auto& k : t.chave)
            QVERIFY2(campos.contains(k.toLower()), qPrintable("chave fora dos campos " + k));
        QSet<QString> nomes;
        for (const auto& ind : t.indices) {
            QVERIFY(!ind.nome.isEmpty());
            QVERIFY2(!nomes.contains(ind.nome.toLower()), qPrintable("índice repetido " + ind.nome));
            nomes.insert(ind.nome.toLower());
            QVERIFY(!ind.campos.isEmpty());
            for (const auto& c : ind.campos)
                QVERIFY2(campos.contains(c.toLower()), qPrintable("índice " + ind.nome + " com campo " + c));
        }
        // Addresses are compared: the search by name must return this very declaration and not
        // another that answers to the same name.
        QCOMPARE(tabelaDeclarada(t.nome), &t);
    }

    void nomesDeTabelaUnicos()
    {
        QSet<QString> vistos;
        for (const auto& t : tabelasDeclaradas()) {
            // The stored name is what must be unique. Two declarations with different names would
            // still share one table if both led to the same stored name.
            QVERIFY2(!vistos.contains(nomeFisico(t.nome)), qPrintable("tabela declarada duas vezes: " + t.nome));
            vistos.insert(nomeFisico(t.nome));
        }
    }

    void empresaVaziaGanhaTodasAsTabelas()
    {
        BancoTeste banco;
        Conexao& c = *banco.conexao();
        criaTabelasDeclaradas(c);
        for (const auto& t : tabelasDeclaradas()) {
            const QString fisico = nomeFisico(t.nome);
            QVERIFY2(c.tabelaExiste(fisico), qPrintable(t.nome));
            // This is the layout the database has on record for the table, compared below with the
            // declaration in code.
            const auto gravado = c.layout(fisico);
            QVERIFY(gravado);
            // The lists are compared in order, so the same key fields in another sequence count as
            // a difference.
            QCOMPARE(gravado->chave, t.chave);
            QCOMPARE(gravado->indices.size(), t.indices.size());
            const QSet<QString> noBanco = indicesNoBanco(c, fisico);
            for (const auto& ind : t.indices) {
                QVERIFY2(gravado->indice(ind.nome), qPrintable(t.nome + ": " + ind.nome));
                QCOMPARE(gravado->indice(ind.nome)->nome, ind.nome);  // exact text, truncation included
                QCOMPARE(gravado->indice(ind.nome)->semCaixa, ind.semCaixa);
                // Index names in the database carry the table name in front, because both dialects
                // want them unique beyond a single table. Only presence is tested: the database
                // may hold others, such as the primary key's.
                QVERIFY2(noBanco.contains(fisico + QLatin1String("__") + ind.nome.toLower()),
                         qPrintable(t.nome + ": índice " + ind.nome + " ausente do banco"));
            }
        }
        // A second pass changes nothing and fails on nothing.
        criaTabelasDeclaradas(c);
    }

    // Tables declared without a key get no row, as nothing would stop a repeated record there.
    void chavePrimariaRecusaRepeticao_data()
    {
        QTest::addColumn<int>("i");
        const auto& todas = tabelasDeclaradas();
        for (int i = 0; i < todas.size(); ++i)
            if (!todas[i].chave.isEmpty())
                QTest::newRow(qPrintable(todas[i].nome)) << i;
    }

    void chavePrimariaRecusaRepeticao()
    {
        QFETCH(int, i);
        static std::unique_ptr<BancoTeste> banco;  // one database for the whole table of cases
        if (!banco)
            banco = std::make_unique<BancoTeste>();
        const DefTabela& t = tabelasDeclaradas()[i];
        Tabela tab(t.nome);
        tab.defineConexao(banco->conexao());
        // Nothing in this case creates the table beforehand, so opening it has to do so.
        tab.abre();
        // The first pass stores a record and the second repeats its key. Only key fields are
        // filled, so the rest must be allowed to stay empty.
        for (int vez = 0; vez < 2; ++vez) {
            tab.insere();
            for (const auto& k : t.chave)
                tab.campo(k).define(valorDeExemplo(t.campo(k)->tipo));
            if (vez == 0) {
                tab.grava();
            } else {
                QVERIFY_THROWS_EXCEPTION(ErroChaveDuplicada, tab.grava());
                tab.cancela();
            }
        }
        // The refused second record left nothing behind.
        QCOMPARE(tab.contaRegistros(), qint64(1));
    }

    void colunaDeclaradaDepoisEAcrescentada()
    {
        // A company made by an older version: the first declared table lacks its last column.
        const DefTabela& declarada = tabelasDeclaradas().first();
        QVERIFY(declarada.campos.size() >= 2);
        DefTabela antiga = declarada;
        antiga.campos.removeLast();
        // An index on the removed column could not be created in the older table, so it goes as
        // well.
        antiga.indices.removeIf([&](const DefIndice& i) { return i.campos.contains(declarada.campos.last().nome); });
        BancoTeste banco;
        banco.conexao()->criaTabela(antiga);
        QStringList cols, marcas;
        QVariantList vals;
        // Every column of the older table gets a value, so a loss during the change would be
        // noticed.
        for (const auto& c : antiga.campos) {
            cols << banco.conexao()->ident(c.nome);
            marcas << QStringLiteral("?");
            vals << valorDeExemplo(c.tipo);
        }
        banco.conexao()->executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(banco.conexao()->tabelaSql(antiga.nome), cols.join(','), marcas.join(',')),
                                 vals);
        // The next session that opens it completes it.
        Tabela t(declarada.nome);
        // A second session has to discover the missing column from the database itself, not from
        // what the first one knows.
        t.defineConexao(banco.outraSessao());
        t.abre();
        QVERIFY(t.procuraCampo(declarada.campos.last().nome));
        QCOMPARE(t.contaRegistros(), qint64(1));
        // The existing row has no value for the new column: it is null, not zero or empty text.
        QVERIFY(t.campo(declarada.campos.last().nome).nulo());
        QCOMPARE(t.campo(declarada.campos.first().nome).valor().isNull(), false);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    teste::pulaSemCluster();
    TesteLayouts t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_layouts.moc"

// The registry pages' own computations: the formatted CPF/CNPJ, the next contact person, the
// children of installation 39 and what a child's post clears.
#include "shell/InstalacaoTeste.h"

#include "customers/PaginasCliente.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"

#include <QTest>

using namespace zenta;
using teste::insereLinha;

// Checks helpers behind the registry pages: the mask of the document number, the numbering of
// contacts, and the numbering and posting of children. The installation is built once, and init
// sets up the company with branch 1 before each test function and each data row. The table tests
// open a Tabela, let a helper start a new row in it, and end that row with cancela or grava before
// asking for the next one.
class TestePaginasCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;

    // Looked up at each call, so the test keeps no reference of its own across setups.
    Conexao& conexao() { return *Sessao::global().conexao(); }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }
    void init() { inst_->empresaComFilialUm(); }

    void cgcFormatado_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("formatado");
        QTest::newRow("cnpj") << "12345678000199" << "12.345.678/0001-99";
        QTest::newRow("cpf") << "12345678901" << "123.456.789-01";
        // 13 characters fit neither the 11 of a CPF nor the 14 of a CNPJ, and the result is empty
        // instead of a partial mask.
        QTest::newRow("13 caracteres") << "1234567800019" << "";
        QTest::newRow("vazio") << "" << "";
    }

    void cgcFormatado()
    {
        QFETCH(QString, cgc);
        QFETCH(QString, formatado);
        QCOMPARE(clientes::cgcFormatado(cgc), formatado);
    }

    // Three contacts give the next one 4; another customer's count apart.
    void contatos()
    {
        for (int s = 1; s <= 3; ++s)
            insereLinha("CTTCLIFO", {"Filial", "Cod_CliFor", "Sequencia", "Nome"}, {1, 120, s, QStringLiteral("P%1").arg(s)});
        // A search that forgot the customer would see this 9 and number the next contact 10.
        insereLinha("CTTCLIFO", {"Filial", "Cod_CliFor", "Sequencia", "Nome"}, {1, 121, 9, QStringLiteral("OUTRO")});
        Tabela t(QStringLiteral("CTTCLIFO"));
        t.abre();
        clientes::novoContato(t, 1, 120);
        QCOMPARE(t.campo(QStringLiteral("Sequencia")).comoInteiro(), 4);
        // Drops the unsaved row, so the next novoContato starts with no row pending.
        t.cancela();
        // Customer 122 has no contacts, so the numbering starts at 1.
        clientes::novoContato(t, 1, 122);
        QCOMPARE(t.campo(QStringLiteral("Sequencia")).comoInteiro(), 1);
        t.cancela();
    }

    // The first child gets 1 and is written at once; a cleared baptism date empties its place
    // and church and unmarks it on the next post.
    void filhos()
    {
        Tabela t(QStringLiteral("FILHOS"));
        // The hook that sets the sacrament marks belongs to this table object and must be in place
        // before the posts below.
        t.antesDeGravar = &TDMClifor::marcaSacramentos;
        t.abre();
        QCOMPARE(clientes::novoFilho(t, 1, 120), 1);
        // Although already written, the row is left in editing, so its fields can be filled
        // without calling edita.
        QVERIFY(t.editando());
        // Counts through the connection, which proves the row is in the database and not only in
        // the table's buffer.
        QCOMPARE(conexao().valorUnico(sqlDoPrograma(conexao(), QStringLiteral("SELECT COUNT(*) FROM {FILHOS}"))).toInt(), 1);
        t.campo(QStringLiteral("BT_DATA")) = QDate(2020, 5, 1);
        t.campo(QStringLiteral("BT_LOCAL")) = QStringLiteral("Novo Hamburgo");
        t.campo(QStringLiteral("BT_IGREJA")) = QStringLiteral("Sagrada Família");
        // A place without its date: the post has to drop it and leave CRISMA unmarked.
        t.campo(QStringLiteral("CR_LOCAL")) = QStringLiteral("SEM DATA");
        t.grava();
        QCOMPARE(t.campo(QStringLiteral("BATISMO")).comoTexto(), QStringLiteral("S"));
        QCOMPARE(t.campo(QStringLiteral("CRISMA")).comoTexto().trimmed(), QString());
        QVERIFY(t.campo(QStringLiteral("CR_LOCAL")).nulo());
        // The post ended the editing, so the row must be put back in it before the date can be
        // cleared.
        t.edita();
        t.campo(QStringLiteral("BT_DATA")).limpa();
        t.grava();
        QCOMPARE(t.campo(QStringLiteral("BATISMO")).comoTexto().trimmed(), QString());
        QVERIFY(t.campo(QStringLiteral("BT_LOCAL")).nulo());
        QVERIFY(t.campo(QStringLiteral("BT_IGREJA")).nulo());
        // The first child is stored as 1, so the next number is 2.
        QCOMPARE(clientes::novoFilho(t, 1, 120), 2);
        t.cancela();
    }
};

QTEST_GUILESS_MAIN(TestePaginasCliente)
#include "tst_paginas_cliente.moc"

// What the product registry shows around its record: the clone, the entry invoices, the
// observation lines, the description log and the quick search, through the logic and the commands.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/ConsultaOrdenada.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/PaginasProduto.h"
#include "products/RegrasProduto.h"

#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Inserts a product directly, active unless told otherwise. NOME3 is the lower-case form of the
// name, which lets pesquisaRapida check case on that column too, and the unit KG is what a clone
// must carry over.
void produto(int filial, int codigo, const QString& nome, const QString& situacao = QStringLiteral("1"))
{
    insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "NOME3", "SITUACAO", "UNID_PAD", "CONVERSAO", "SIT_TRIBUT",
                             "TipoItemSped"},
                {filial, codigo, nome, nome.toLower(), situacao, QStringLiteral("KG"), 1.0, QStringLiteral("0"),
                 QStringLiteral("04")});
}

// One entry invoice with its single item, flattened into one record. The tests fill it by
// position, so changing the order of the fields silently changes what their numbers mean.
struct Linha {
    int filial;
    int nota;
    int produto;
    QDate data;
    // Goes to the invoice header as Est_Hist, not to the item; leEntradas must look at the header
    // to keep history 1.
    int historico;
    // The amounts are for the whole line. The expected cost and price per unit come from dividing
    // them by quantidade.
    double quantidade, custo, bt, bi, bo;
};

// Writes the header and its item with the same branch, number, type, supplier and date, so that
// the two can be matched. Supplier 500, type 1 and item 1 are fixed, so a test tells its invoices
// apart by branch and number.
void linha(const Linha& l)
{
    insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist"},
                {l.filial, l.nota, 1, 500, l.data, l.historico});
    insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz",
                          "QUANTIDADE", "VLR_CUSTO", "BT_ICMS", "BI_ICMS", "BO_ICMS"},
                {l.filial, l.nota, 1, 500, l.data, 1, l.produto, l.quantidade, l.custo, l.bt, l.bi, l.bo});
}

// Turns each entry into one text so that a whole list is compared at once. Numbers come out in
// their shortest form, so a cost of 5.00 reads 5 and a price of 2.50 reads 2.5.
QStringList textos(const QList<produtos::LinhaEntrada>& linhas)
{
    QStringList r;
    for (const produtos::LinhaEntrada& l : linhas)
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(l.codigo)
                 .arg(l.nome)
                 .arg(l.nota)
                 .arg(l.entrada.toString(Qt::ISODate))
                 .arg(l.quantidade)
                 .arg(l.custo.comoReal())
                 .arg(l.preco.comoReal());
    return r;
}

}  // namespace

// Checks the pages around a product in this process and then through the command-line program.
// Each test fills the company that init prepared, calls the functions with an explicit branch,
// product and date, and compares lists or rows; the last test closes the session, lets the program
// do the work and links again to read the result.
class TestePaginasProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QString dir_;
    // One date for the whole run: the invoices' ages, the limits passed in and the expected texts
    // are all counted from it.
    const QDate hoje_ = QDate::currentDate();

    Conexao& conexao() { return *Sessao::global().conexao(); }
    QVariant valor(const QString& texto, const QVariantList& v = {})
    {
        return conexao().valorUnico(sqlDoPrograma(conexao(), texto), v);
    }

    // The entries of product 10 in branch 1: two of today's invoices (one with no quantity), one
    // of another history, one 40 days old, and lines of another product and of branch 2.
    void criaEntradas()
    {
        // Without this row the supplier's number would have no name to show; the expected entries
        // read "500|FORNECEDOR A".
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 500, QStringLiteral("FORNECEDOR A")});
        // Cost per unit is 10 / 2 = 5 and price per unit is (4 + 2 + 0) / 2 = 3.
        linha({1, 1, 10, hoje_, 1, 2, 10, 4, 2, 0});
        // With a quantity of 0 there is nothing to divide by: the entry is still listed, with cost
        // and price 0.
        linha({1, 2, 10, hoje_, 1, 0, 10, 4, 0, 0});
        // Only 10 days old, so a 30-day limit lets it through; its history 2 is what must keep it
        // out.
        linha({1, 3, 10, hoje_.addDays(-10), 2, 1, 1, 1, 0, 0});
        // Falls outside 30 days and inside 60. Its price is 10 / 4 = 2.5 from the last amount
        // alone, and its cost stays 0.
        linha({1, 4, 10, hoje_.addDays(-40), 1, 4, 0, 0, 0, 10});
        // This line and the next differ from the first invoices in one respect each, the product
        // here and the branch there.
        linha({1, 5, 11, hoje_, 1, 1, 1, 1, 0, 0});
        linha({2, 6, 10, hoje_, 1, 1, 1, 1, 0, 0});
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        contexto().ModeloNotaFiscal = 0;
    }

    // The branch's highest code + 1 whatever its situation; only the product row, without stock
    // and registered today; a product gone writes nothing.
    void clone()
    {
        produto(1, 10, QStringLiteral("ORIGINAL"));
        // An inactive product still holds its code, so the clone must become 51 and not 11, while
        // branch 2's 90 has no say.
        produto(1, 50, QStringLiteral("INATIVO"), QStringLiteral("0"));
        produto(2, 90, QStringLiteral("OUTRA FILIAL"));
        // The stock quantities are made non-zero and the registration date old, so that resetting
        // them in the clone can be seen. LISTA1 is the opposite case: it must be copied.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {ESTPROMA} SET [QTD_FIS] = 5, [QTD_ENC] = 2, "
                                                                  "[QTD_PED] = 3, [QTD_EMP1] = 1, [QTD_EMP2] = 4, "
                                                                  "[LISTA1] = 12.5, [DataCadastro] = '2020-01-02' "
                                                                  "WHERE [Cod_Reduz] = 10")));
        // Size and observation rows belong to the source product and must not follow the clone;
        // the counts for code 51 below check it.
        insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, 10, QStringLiteral("P")});
        insereLinha("OBSEPROD", {"Filial", "Cod_Reduz", "Sequencia", "Observacao"}, {1, 10, 1, QStringLiteral("OBS")});
        // The result is the new code, or no value when the source does not exist, so callers must
        // test it before use.
        const std::optional<qint64> novo = produtos::clonaProduto(conexao(), 1, 10, hoje_);
        QCOMPARE(novo, std::optional<qint64>(51));
        auto t = std::make_unique<Tabela>(QStringLiteral("ESTPROMA"));
        t->abre();
        // The key is branch, then code, in that order.
        QVERIFY(t->procuraChave({1, 51}));
        QCOMPARE(t->campo(QStringLiteral("NOME1")).comoTexto(), QStringLiteral("ORIGINAL"));
        QCOMPARE(t->campo(QStringLiteral("LISTA1")).comoReal(), 12.5);
        for (const char* q : {"QTD_FIS", "QTD_ENC", "QTD_PED", "QTD_EMP1", "QTD_EMP2"})
            QCOMPARE(t->campo(QLatin1String(q)).comoReal(), 0.0);
        QCOMPARE(t->campo(QStringLiteral("DataCadastro")).comoData(), hoje_);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {TAMANHO} WHERE [Cod_Reduz] = 51")).toInt(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {OBSEPROD} WHERE [Cod_Reduz] = 51")).toInt(), 0);
        // Cloning the same source again counts the first clone, so the code moves on to 52.
        QCOMPARE(produtos::clonaProduto(conexao(), 1, 10, hoje_), std::optional<qint64>(52));

        // The row count is taken before the failed call, to show that a missing source adds no row
        // at all.
        const qint64 antes = valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA}")).toLongLong();
        QVERIFY(!produtos::clonaProduto(conexao(), 1, 77, hoje_));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {ESTPROMA}")).toLongLong(), antes);
    }

    void entradas_data()
    {
        QTest::addColumn<int>("diasAtras");  // -1: "Desde" empty
        QTest::addColumn<QStringList>("esperadas");
        const QString h = hoje_.toString(Qt::ISODate);
        // On the same day the higher invoice number comes first, so invoice 2 stands before
        // invoice 1 although it was inserted later.
        const QStringList deHoje{QStringLiteral("500|FORNECEDOR A|2|%1|0|0|0").arg(h),
                                 QStringLiteral("500|FORNECEDOR A|1|%1|2|5|3").arg(h)};
        QTest::newRow("30 dias") << 30 << deHoje;
        QTest::newRow("60 dias") << 60
                                 << deHoje + QStringList{QStringLiteral("500|FORNECEDOR A|4|%1|4|0|2.5")
                                                             .arg(hoje_.addDays(-40).toString(Qt::ISODate))};
        // An empty start date gives an empty list; it does not mean "from the beginning".
        QTest::newRow("desde vazio") << -1 << QStringList{};
    }

    // History 1 only, newest first (both of today's lines), cost and price per unit with their
    // zero rules.
    void entradas()
    {
        QFETCH(int, diasAtras);
        QFETCH(QStringList, esperadas);
        criaEntradas();
        // The -1 of the data row becomes a null QDate, the form in which an empty "Desde" reaches
        // leEntradas.
        const QDate desde = diasAtras < 0 ? QDate() : hoje_.addDays(-diasAtras);
        QCOMPARE(textos(produtos::leEntradas(conexao(), 1, 10, desde)), esperadas);
    }

    void desdePadrao()
    {
        // The default start is 30 days back: 31 March minus 30 is 1 March.
        QCOMPARE(produtos::desdePadrao(0, QDate(2026, 3, 31)), QDate(2026, 3, 1));
        // Installation 160 goes 180 days back, which takes 31 December to 4 July.
        QCOMPARE(produtos::desdePadrao(160, QDate(2026, 12, 31)), QDate(2026, 7, 4));
    }

    // The first line gets 1; deleting the last one gives its number to the next.
    void observacoes()
    {
        produto(1, 10, QStringLiteral("P"));
        Tabela obs(QStringLiteral("OBSEPROD"));
        obs.abre();
        // novaObservacao starts the line and sets its number, and grava posts it. The number is
        // read after the post, so it is the one stored.
        const auto inclui = [&](const QString& texto) {
            produtos::novaObservacao(obs, 1, 10);
            obs.campo(QStringLiteral("Observacao")) = texto;
            obs.grava();
            return obs.campo(QStringLiteral("Sequencia")).comoInteiro();
        };
        QCOMPARE(inclui(QStringLiteral("UM")), 1);
        QCOMPARE(inclui(QStringLiteral("DOIS")), 2);
        // Removes the highest number. The next line is the highest left plus 1, so 2 is given out
        // a second time, and a number does not identify a line for good.
        QVERIFY(obs.procuraChave({1, 10, 2}));
        obs.exclui();
        QCOMPARE(inclui(QStringLiteral("OUTRO DOIS")), 2);
        insereLinha("OBSEPROD", {"Filial", "Cod_Reduz", "Sequencia", "Observacao"}, {1, 11, 9, QStringLiteral("X")});
        QCOMPARE(inclui(QStringLiteral("TRES")), 3);  // another product's lines count apart
    }

    // The description log, oldest first, with its bound values.
    void logDescricao()
    {
        // Written newest first, so the ascending dates read back cannot come from the order of
        // insertion.
        produtos::registraDescricaoAnterior(conexao(), 1, 10, QStringLiteral("NOME DE HOJE"), hoje_);
        produtos::registraDescricaoAnterior(conexao(), 1, 10, QStringLiteral("NOME ANTIGO"), hoje_.addDays(-3));
        // Same product code in another branch; it must stay out of the two lines expected below.
        produtos::registraDescricaoAnterior(conexao(), 2, 10, QStringLiteral("OUTRA FILIAL"), hoje_);
        const QList<produtos::LinhaLogDescricao> r = produtos::leLogDescricao(conexao(), 1, 10);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).data, hoje_.addDays(-3));
        QCOMPARE(r.at(0).descricao, QStringLiteral("NOME ANTIGO"));
        QCOMPARE(r.at(1).descricao, QStringLiteral("NOME DE HOJE"));
    }

    // The quick search finds the first product beginning with the text, every branch, the
    // names ignoring case and "%" taken as typed.
    void pesquisaRapida()
    {
        produto(1, 10, QStringLiteral("TINTA AZUL"));
        produto(2, 5, QStringLiteral("tinta branca"));
        produto(1, 120, QStringLiteral("50% VERNIZ"));
        produto(1, 13, QStringLiteral("505 SELADOR"));
        // Reduces a find to "branch/code". The values come in the order of the searched field: the
        // branch is at 1 in both forms, while the code is at 0 when searching by code and at 2
        // when searching by name. No find gives an empty text.
        const auto primeira = [&](produtos::CampoPesquisa campo, const QString& texto) {
            const auto r = produtos::primeiraDaPesquisa(conexao(), campo, texto);
            return r ? QStringLiteral("%1/%2").arg(r->value(1).toInt()).arg(r->value(campo == produtos::CampoPesquisa::Codigo ? 0 : 2).toInt())
                     : QString();
        };
        // Two names begin with "tinta"; the first in name order, TINTA AZUL, wins over "tinta
        // branca".
        QCOMPARE(primeira(produtos::CampoPesquisa::Nome1, QStringLiteral("tinta")), QStringLiteral("1/10"));
        QCOMPARE(primeira(produtos::CampoPesquisa::Nome1, QStringLiteral("TINTA B")), QStringLiteral("2/5"));
        QCOMPARE(primeira(produtos::CampoPesquisa::Nome1, QStringLiteral("50%")), QStringLiteral("1/120"));
        // NOME3 is stored in lower case, so the mixed-case text also has to match there.
        QCOMPARE(primeira(produtos::CampoPesquisa::Nome3, QStringLiteral("Tinta Az")), QStringLiteral("1/10"));
        // The code is matched as text from its start: 12 finds 120, and not 10, 13 or 5.
        QCOMPARE(primeira(produtos::CampoPesquisa::Codigo, QStringLiteral("12")), QStringLiteral("1/120"));
        QCOMPARE(primeira(produtos::CampoPesquisa::Nome1, QStringLiteral("XYZ")), QString());

        // The ordered query positions on what the search found.
        ConsultaOrdenada q;
        // Sets the query up for the chosen field and has to come before abre; once open, the query
        // stands on the first product in name order.
        produtos::definePesquisaRapida(q, produtos::CampoPesquisa::Nome1);
        q.abre();
        QCOMPARE(q.campo(QStringLiteral("NOME1")).comoTexto(), QStringLiteral("50% VERNIZ"));
        // The values found are passed on unchanged, so primeiraDaPesquisa and definePesquisaRapida
        // must use the same columns in the same order. The dereference needs a match, which "tinta
        // b" has in product 5 of branch 2.
        QVERIFY(q.posicionaNaOrdem(*produtos::primeiraDaPesquisa(conexao(), produtos::CampoPesquisa::Nome1,
                                                                 QStringLiteral("tinta b"))));
        QCOMPARE(q.campo(QStringLiteral("COD_REDUZ")).comoInteiro(), 5);
    }

    // The commands print the pages and change the lines as the window does.
    void linhaDeComando()
    {
        produto(1, 10, QStringLiteral("ORIGINAL"));
        criaEntradas();
        // A fixed date, so the printed 05/01/2026 can be written out in the expected text.
        produtos::registraDescricaoAnterior(conexao(), 1, 10, QStringLiteral("ANTES"), QDate(2026, 1, 5));
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        // Sets the password of operation 58 for this company; roda hands the same one to the
        // program through its environment, and the two must agree.
        inst_->acesso(dir_, 58, QStringLiteral("grava"), QStringLiteral("Gravar produto"));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        // Puts "produto" before the arguments, so the calls below begin with the subcommand.
        const auto roda = [&](const QStringList& args) {
            return teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), instalacao, 1, QStringList{QStringLiteral("produto")} + args,
                                              {QStringLiteral("ZENTA32_SENHA_OPERACAO_58=grava")});
        };
        // The entries page prints a two-digit year, unlike the description log, which prints four
        // digits.
        const QString hoje = hoje_.toString(QStringLiteral("dd/MM/yy"));
        // With no --desde the default start applies, so the 40-day-old invoice 4 is absent from
        // the listing.
        teste::ExecucaoCli e = roda({QStringLiteral("entradas"), QStringLiteral("--produto"), QStringLiteral("10")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QCOMPARE(e.saida.trimmed().split(QLatin1Char('\n')),
                 (QStringList{QStringLiteral("Codigo\tNome\tNota\tEntrada\tQuantidade\tCusto\tPreço"),
                              QStringLiteral("500\tFORNECEDOR A\t2\t%1\t0,00\t0,00\t0,00").arg(hoje),
                              QStringLiteral("500\tFORNECEDOR A\t1\t%1\t2,00\t5,00\t3,00").arg(hoje)}));
        // 31 February has the right shape but is no date, and it is refused as a usage error with
        // code 2.
        e = roda({QStringLiteral("entradas"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--desde"),
                  QStringLiteral("31/02/2026")});
        QCOMPARE(e.codigo, 2);

        e = roda({QStringLiteral("log-descricao"), QStringLiteral("--produto"), QStringLiteral("10")});
        QCOMPARE(e.saida.trimmed(), QStringLiteral("Data Altera\tDescrição Anterior\n05/01/2026\tANTES"));

        e = roda({QStringLiteral("observacao"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--inclui"),
                  QStringLiteral("PRIMEIRA")});
        QCOMPARE(e.saida.trimmed(), QStringLiteral("Sequencia 1"));
        // Deletes the line just added, which is why OBSEPROD must be empty at the end.
        e = roda({QStringLiteral("observacao"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--exclui"),
                  QStringLiteral("1"), QStringLiteral("--sim")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));

        // Field values given with the command are applied to the clone: NOME2 is read back from
        // product 11 at the end.
        e = roda({QStringLiteral("clona"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("NOME2=COPIA"),
                  QStringLiteral("--sim")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QVERIFY2(e.saida.contains(QStringLiteral("Produto clonado: 11")), qPrintable(e.saida));
        // A refused save leaves the clone posted.
        e = roda({QStringLiteral("clona"), QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("UNID_PAD="),
                  QStringLiteral("--sim")});
        // The command fails because the unit may not be empty, yet the clone was already written:
        // product 12 exists and keeps the source's KG, as the last check confirms.
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.saida.contains(QStringLiteral("Produto clonado: 12")), qPrintable(e.saida));

        e = roda({QStringLiteral("clona"), QStringLiteral("--produto"), QStringLiteral("999"), QStringLiteral("--sim")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("Erro ao posicionar no produto para copia!")), qPrintable(e.erro));

        // The separate runs are over, so this process links to the company again to read the
        // tables.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {OBSEPROD}")).toInt(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT [NOME2] FROM {ESTPROMA} WHERE [Cod_Reduz] = 11")).toString(),
                 QStringLiteral("COPIA"));
        QCOMPARE(valor(QStringLiteral("SELECT [UNID_PAD] FROM {ESTPROMA} WHERE [Cod_Reduz] = 12")).toString(),
                 QStringLiteral("KG"));
    }
};

// No display is needed, and the slots marked private run in the order they are declared, between
// initTestCase and the end.
QTEST_GUILESS_MAIN(TestePaginasProduto)
#include "tst_paginas_produto.moc"

// Check digits, dates, rounding and text routines, and the processing date check on real tables.
// Warnings are recorded through the route the program points at the dialog service.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "core/DialogosColetados.h"
#include "services/DataProcessamento.h"
#include "services/Validacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QTest>

#include <memory>

using namespace zenta;
using zenta::teste::BancoTeste;


namespace {

// These texts are compared whole with what the boxes show, so accents count: this one has
// "Lancamento" without a cedilla, unlike the five after it.
constexpr auto kFilial = "Lancamento menor que a data de processamento";
constexpr auto kEstoque = "Lançamento no estoque menor que a data de processamento";
constexpr auto kFaturamento = "Lançamento no faturamento menor que a data de processamento";
constexpr auto kFinanceiro = "Lançamento no financeiro menor que a data de processamento";
constexpr auto kEscrita = "Lançamento na escrita fiscal menor que a data de processamento";
constexpr auto kContabilidade = "Lançamento na contabilidade menor que a data de processamento";

void grava(const std::shared_ptr<Conexao>& c, const char* tabela, int filial, const char* nomeCampo, const QVariant& data)
{
    // A configuration table whose layout is not declared yet gets a stand-in with the two fields read.
    if (!tabelaDeclarada(QString::fromUtf8(tabela)) && !c->tabelaExiste(QString::fromUtf8(tabela)))
        c->criaTabela(zenta::tabela(tabela, "Filial", {campo::smallint("Filial"), campo::data(nomeCampo)}));
    Tabela t(QString::fromUtf8(tabela));
    t.defineConexao(c);
    t.abre();
    t.insere();
    t.campo(QStringLiteral("Filial")) = filial;
    t.campo(QString::fromUtf8(nomeCampo)) = data;
    t.grava();
}

}  // namespace

// Runs the validation routines and checks both their result and the boxes they raise. Most tests
// need no tables; dataProcessamento() alone opens a database, local to the test.
class TesteValidacao : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::DialogosColetados> dialogos_;
    // Reads through dialogos_, which exists only between init() and cleanup().
    QList<teste::CaixaColetada> caixas() const { return dialogos_->caixas; }
    QStringList textos() const { return dialogos_->textos(); }

private slots:
    void initTestCase()
    {
        teste::pulaSemCluster();
    }
    // A new collector for each data row makes the box counts start from zero.
    void init() { dialogos_ = std::make_unique<teste::DialogosColetados>(); }
    void cleanup() { dialogos_.reset(); }

    // "valido" and "mensagem" are separate columns because a refusal can be silent even when a
    // warning was asked for. In short, badly punctuated or empty texts fail without a box; a wrong
    // check digit fails with one if avisar is true.
    void cpf_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("avisar");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("mensagem");
        // The nine digits 529982247, weighted 10 down to 2, add up to 295. The remainder by 11 is
        // 9, and 11 - 9 gives the first check digit, 2. With that digit added and weights 11 down
        // to 2 the sum is 347, remainder 6, so the second is 5.
        QTest::newRow("valido") << "52998224725" << true << true << false;
        QTest::newRow("valido sem aviso") << "11144477735" << false << true << false;
        // Here the weighted sum is 210, with remainder 1, so 11 - 1 gives 10, which does not fit
        // in one digit and is written as 0.
        QTest::newRow("primeiro digito zero") << "12345678909" << true << true << false;
        QTest::newRow("ultimo digito trocado") << "52998224726" << true << false << true;
        QTest::newRow("ultimo digito trocado sem aviso") << "52998224726" << false << false << false;
        QTest::newRow("primeiro verificador trocado") << "52998224715" << true << false << true;
        // A dot among the first nine characters is not a digit: refused without a box.
        QTest::newRow("pontuado") << "529.982.247-25" << true << false << false;
        // The first nine characters are digits, so this text gets past the silent refusal, and the
        // dash in tenth place makes it fail with a box.
        QTest::newRow("traco antes dos verificadores") << "529982247-25" << true << false << true;
        QTest::newRow("traco sem aviso") << "529982247-25" << false << false << false;
        QTest::newRow("espaco ao fim") << "52998224725 " << true << false << true;
        QTest::newRow("curto") << "5299822" << true << false << false;
        QTest::newRow("vazio") << "" << true << false << false;
    }
    void cpf()
    {
        QFETCH(QString, texto);
        QFETCH(bool, avisar);
        QFETCH(bool, valido);
        QFETCH(bool, mensagem);
        QCOMPARE(DigitoCPF(texto, avisar), valido);
        // The count is checked before caixas()[0] is read, as the index is valid only when a box
        // was raised.
        QCOMPARE(caixas().size(), mensagem ? 1 : 0);
        if (mensagem) {
            QCOMPARE(caixas()[0].tipo, TipoMensagem::Erro);
            QCOMPARE(caixas()[0].titulo, QStringLiteral("Atenção"));
            QCOMPARE(caixas()[0].texto, QStringLiteral("CPF Invalido"));
        }
    }

    void cnpj_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("avisar");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("mensagem");
        // The first twelve digits add up to 102 with the CNPJ weights: remainder 3, so the first
        // check digit is 8. With it included the sum is 120, remainder 10, and the second is 1.
        QTest::newRow("valido") << "11222333000181" << true << true << false;
        QTest::newRow("valido sem aviso") << "11444777000161" << false << true << false;
        // The leading zeros are part of the number, so a routine that passed through an integer
        // would lose the length it needs.
        QTest::newRow("zeros a esquerda") << "00000000000191" << true << true << false;
        QTest::newRow("ultimo digito trocado") << "11222333000182" << true << false << true;
        QTest::newRow("ultimo digito trocado sem aviso") << "11222333000182" << false << false << false;
        QTest::newRow("primeiro verificador trocado") << "11222333000191" << true << false << true;
        QTest::newRow("pontuado") << "11.222.333/0001-81" << true << false << false;
        // The dash comes after twelve digits, so the refusal brings a box, unlike the text above,
        // which has a dot in third place.
        QTest::newRow("traco antes dos verificadores") << "112223330001-81" << true << false << true;
        QTest::newRow("traco sem aviso") << "112223330001-81" << false << false << false;
        // Eleven digits are too few for this routine: it refuses without a box, even though the
        // same text passes DigitoCPF.
        QTest::newRow("cpf valido nao e cnpj") << "52998224725" << true << false << false;
    }
    void cnpj()
    {
        QFETCH(QString, texto);
        QFETCH(bool, avisar);
        QFETCH(bool, valido);
        QFETCH(bool, mensagem);
        QCOMPARE(DigitoCGC(texto, avisar), valido);
        QCOMPARE(caixas().size(), mensagem ? 1 : 0);
        if (mensagem) {
            QCOMPARE(caixas()[0].tipo, TipoMensagem::Erro);
            QCOMPARE(caixas()[0].titulo, QStringLiteral("Atenção"));
            QCOMPARE(caixas()[0].texto, QStringLiteral("C.G.C. Invalido"));
        }
    }

    void validaData_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::newRow("completa") << "31/12/2024" << true;
        QTest::newRow("sem zeros") << "1/2/2024" << true;
        // 2024 is a leap year and 2023 is not, so the same day and month is accepted here and
        // refused in the next row.
        QTest::newRow("bissexto") << "29/02/2024" << true;
        QTest::newRow("nao bissexto") << "29/02/2023" << false;
        QTest::newRow("mes 13") << "01/13/2024" << false;
        // What an input mask leaves when nothing was typed. It counts as an invalid date, not as
        // an absent one, and raises the box.
        QTest::newRow("mascara vazia") << "  /  /    " << false;
        QTest::newRow("texto") << "ontem" << false;
    }
    void validaData()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QCOMPARE(ValidaData(texto), valida);
        if (valida) {
            QVERIFY(caixas().isEmpty());
        } else {
            // ValidaData takes no flag to keep quiet, so each refusal is expected to raise one
            // box. The text received follows the colon with no space, as in "Data Invalida:ontem".
            QCOMPARE(caixas().size(), 1);
            QCOMPARE(caixas()[0].tipo, TipoMensagem::Erro);
            QCOMPARE(caixas()[0].texto, QStringLiteral("Data Invalida:") + texto);
        }
    }

    void arredonda_data()
    {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("meio sobe") << 2 << 2.345 << 2.35;
        QTest::newRow("abaixo do meio") << 2 << 2.3449 << 2.34;
        // Plain rounding to two places would give 2.34. The expected 2.35 comes from rounding the
        // distant decimals first, which turns the value into 2.345.
        QTest::newRow("quinta casa arredonda antes") << 2 << 2.344999995 << 2.35;
        QTest::newRow("0,004") << 2 << 0.004 << 0.0;
        QTest::newRow("0,005") << 2 << 0.005 << 0.01;
        QTest::newRow("quatro noves a mais ficam") << 2 << 0.0049994 << 0.0;
        // Rounded to six places this becomes 0.005000 and then goes up to 0.01. The row above
        // becomes 0.004999 and goes down to 0.
        QTest::newRow("cinco casas extras sobem") << 2 << 0.0049999 << 0.01;
        // Half up, not to even: 2,5 and 3,5 both go up.
        QTest::newRow("inteiro par meio") << 0 << 2.5 << 3.0;
        QTest::newRow("inteiro impar meio") << 0 << 3.5 << 4.0;
        QTest::newRow("zero casas") << 0 << 1234.4999 << 1234.0;
        // Seven places is not rounded to seven places: the result is a whole number, 1 here and 2
        // for the 1.5 of the next row. Six places still works as asked.
        QTest::newRow("sete casas vira inteiro") << 7 << 1.23456789 << 1.0;
        QTest::newRow("sete casas meio") << 7 << 1.5 << 2.0;
        QTest::newRow("seis casas") << 6 << 1.0000005 << 1.000001;
        QTest::newRow("uma casa") << 1 << 0.05 << 0.1;
        QTest::newRow("grande") << 2 << 123456789.125 << 123456789.13;
        QTest::newRow("ja arredondado") << 4 << 12.3456 << 12.3456;
        // Halves move away from zero on the negative side, so -2.345 becomes -2.35 and not -2.34.
        QTest::newRow("negativo meio") << 2 << -2.345 << -2.35;
        QTest::newRow("negativo abaixo") << 2 << -2.3449 << -2.34;
        QTest::newRow("negativo pequeno") << 2 << -0.004 << 0.0;
        QTest::newRow("negativo 0,005") << 2 << -0.005 << -0.01;
    }
    void arredonda()
    {
        QFETCH(int, decimais);
        QFETCH(double, valor);
        QFETCH(double, esperado);
        const double r = Arredonda(decimais, valor);
        // Compared with == because QCOMPARE tolerates small differences between doubles, which
        // would hide an error in the last bits. On failure the value is printed with 17 digits,
        // enough to identify the exact double.
        QVERIFY2(r == esperado, qPrintable(QString::number(r, 'g', 17)));
        // This needs its own check, since -0.0 == 0.0 holds and the comparison above would let it
        // through. The row with -0.004 is the one that exercises it.
        QVERIFY(!std::signbit(r) || r != 0.0);  // never a negative zero
    }

    void retiraCaractere_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QChar>("caractere");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pontos") << "529.982.247-25" << QChar('.') << "529982247-25";
        QTest::newRow("so o caractere") << "///" << QChar('/') << "";
        QTest::newRow("ausente") << "abc" << QChar('x') << "abc";
        // The comparison respects case: both "a" are removed and both "A" stay.
        QTest::newRow("maiuscula e outra") << "AaAa" << QChar('a') << "AA";
    }
    void retiraCaractere()
    {
        QFETCH(QString, texto);
        QFETCH(QChar, caractere);
        QFETCH(QString, esperado);
        QCOMPARE(RetiraCaractere(texto, caractere), esperado);
    }

    // Positions count from 1, so 0 is free to mean not found: "ef" starts at the fifth character
    // of "abcdef".
    void posicaoTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("procurado");
        QTest::addColumn<int>("posicao");
        QTest::newRow("no fim") << "abcdef" << "ef" << 5;
        QTest::newRow("ultimo caractere") << "abcdef" << "f" << 6;
        QTest::newRow("no inicio") << "abcdef" << "ab" << 1;
        QTest::newRow("primeira ocorrencia") << "abcabc" << "bc" << 2;
        QTest::newRow("ausente") << "abcdef" << "xy" << 0;
        QTest::newRow("caixa conta") << "abcdef" << "F" << 0;
        // The text searched for must be shorter than the text itself. Equal texts give 0, though
        // an ordinary search would find the match at position 1.
        QTest::newRow("igual nao e menor") << "abc" << "abc" << 0;
        QTest::newRow("maior") << "ab" << "abc" << 0;
    }
    void posicaoTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, procurado);
        QFETCH(int, posicao);
        QCOMPARE(PosicaoTexto(texto, procurado), posicao);
    }

    // Branch 1: processing date 01/03/2024; stock from 01/02/2024, invoicing from 01/04/2024,
    // accounting from 01/01/2024, fiscal books from 01/02/2024, receivables with a blank date.
    // Branch 2 has no rows. Branch 3 has a blank processing date and receivables from 01/05/2024.
    void dataProcessamento_data()
    {
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("filial");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QStringList>("mensagens");
        // 15/01 is before both the branch's 01/03 and the stock's 01/02, so both messages are
        // expected, the branch's first. The first failure does not stop the second check.
        QTest::newRow("estoque antes das duas") << "ESTOQUE" << QDate(2024, 1, 15) << 1 << false
                                                << QStringList{kFilial, kEstoque};
        QTest::newRow("estoque so antes da filial") << "ESTOQUE" << QDate(2024, 2, 15) << 1 << false
                                                    << QStringList{kFilial};
        // The processing date itself is accepted: only an earlier day is refused.
        QTest::newRow("estoque no dia") << "ESTOQUE" << QDate(2024, 3, 1) << 1 << true << QStringList{};
        QTest::newRow("faturamento so antes do modulo") << "FATURAMENTO" << QDate(2024, 3, 15) << 1 << false
                                                        << QStringList{kFaturamento};
        // Accounting skips the branch's date.
        QTest::newRow("contabilidade") << "CONTABILIDADE" << QDate(2023, 12, 31) << 1 << false
                                       << QStringList{kContabilidade};
        // This day is before the branch's 01/03/2024 and is still accepted, because for this
        // module only its own 01/01/2024 counts.
        QTest::newRow("contabilidade depois") << "CONTABILIDADE" << QDate(2024, 1, 2) << 1 << true << QStringList{};
        // A blank date sets no limit. The day is after the branch's 01/03, and the receivables row
        // of branch 1 has nothing to compare with.
        QTest::newRow("data em branco") << "FINANCEIRO" << QDate(2024, 3, 10) << 1 << true << QStringList{};
        // The opposite case: branch 3 has no processing date, so the only message comes from
        // receivables, whose limit is the following day, 01/05.
        QTest::newRow("financeiro") << "FINANCEIRO" << QDate(2024, 4, 30) << 3 << false << QStringList{kFinanceiro};
        QTest::newRow("escrita antes das duas") << "ESCRITA" << QDate(2024, 1, 31) << 1 << false
                                                << QStringList{kFilial, kEscrita};
        // Only the branch's date for a module without a table of its own.
        QTest::newRow("modulo sem tabela") << "PEDIDOS" << QDate(2024, 1, 31) << 1 << false << QStringList{kFilial};
        // A branch without configuration rows has no limits, so even a day in 2000 is accepted.
        QTest::newRow("filial sem linhas") << "ESTOQUE" << QDate(2000, 1, 1) << 2 << true << QStringList{};
    }
    void dataProcessamento()
    {
        QFETCH(QString, modulo);
        QFETCH(QDate, data);
        QFETCH(int, filial);
        QFETCH(bool, aceita);
        QFETCH(QStringList, mensagens);

        BancoTeste banco;
        const auto c = banco.conexao();
        grava(c, "Filial.DB", 1, "DataProces", QDate(2024, 3, 1));
        grava(c, "Estoqcfg.DB", 1, "Data", QDate(2024, 2, 1));
        grava(c, "FATURCFG.DB", 1, "Data", QDate(2024, 4, 1));
        grava(c, "CONTCFG.DB", 1, "Data", QDate(2024, 1, 1));
        grava(c, "CRECFG.DB", 1, "Data", QVariant());
        grava(c, "Escricfg.DB", 1, "Data", QDate(2024, 2, 1));
        grava(c, "Filial.DB", 3, "DataProces", QVariant());
        grava(c, "CRECFG.DB", 3, "Data", QDate(2024, 5, 1));
        // Rows of two branches share these tables, so the check must filter by branch. If this
        // 01/05 limit were applied to branch 1, the stock entry of 01/03 would be refused.
        grava(c, "Estoqcfg.DB", 3, "Data", QDate(2024, 5, 1));

        QCOMPARE(VerificaDataProcessamento(modulo, data, filial, c), aceita);
        // Compares the whole list, so a missing, extra or swapped message fails the row.
        QCOMPARE(textos(), mensagens);
        // These warnings use the plain box type, not the error type that the document number and
        // date checks raise.
        for (const auto& a : caixas())
            QCOMPARE(a.tipo, TipoMensagem::Simples);
    }
};

// No window is opened here either: the boxes are collected, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TesteValidacao)
#include "tst_validacao.moc"

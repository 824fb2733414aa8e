// The customer registry's rules: the code space (ranges, kinds, sides, last codes, the give-back
// of a cancelled include, the kind repair) and the CPF/CNPJ check on leaving its editor.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "customers/ConferenciaCgc.h"
#include "customers/ExclusaoCliente.h"
#include "customers/FaixasCodigo.h"
#include "customers/InclusaoCliente.h"
#include "customers/VariantesCliente.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

// Runs the registry's rules over a test company set up before each test. The faixas helper writes
// the branch's LIMITCOD row, leFaixas turns it into a list of ranges in kind order, and the rules
// for kind and side work on that list. Registering or giving back a code changes the row itself,
// so the tests read the ranges again after each change. Messages to the user are gathered by
// DialogosColetados and compared as texts. The command-line test closes the session and runs the
// program as a separate process over the same installation.
class TesteRegrasCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // The folder init received for the company; linhaDeComando needs it to register the company
    // and its password, and to connect again at the end.
    QString dir_;

    Conexao& conexao() { return *Sessao::global().conexao(); }

    // Customers 1-2500, suppliers 2000-2999 (overlapping), other creditors 900000-949999.
    static void faixas(qint64 ultimoCli = 0, qint64 ultimoFor = 0)
    {
        // The limits of carriers and banks are left out and read back as 0, so those kinds have no
        // codes. Sellers get a range but no last code.
        insereLinha("LIMITCOD", {"Filial", "Cod_IniCli", "Cod_FimCli", "UltCod_Cli", "Cod_IniFor", "Cod_FimFor", "UltCod_For",
                                 "Cod_IniDiv", "Cod_FimDiv", "UltCod_Div", "Cod_IniVen", "Cod_FimVen"},
                    {1, 1, 2500, ultimoCli, 2000, 2999, ultimoFor, 900000, 949999, 900000, 30000, 30010});
    }

    static void cliente(qint64 codigo, const QVariant& tipo, const QString& cgc = {}, bool ativo = true)
    {
        // An empty cgc is stored as null, not as an empty text. The kind is a QVariant so that a
        // test can store either 0 or null in it.
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME", "Tipo", "CGC", "Ativo"},
                    {1, codigo, QStringLiteral("CLIENTE %1").arg(codigo), tipo, cgc.isEmpty() ? QVariant() : QVariant(cgc), ativo});
    }

    // The texts use the program's notation, {TABLE} and [Field], and must go through sqlDoPrograma
    // before the connection runs them.
    QVariant valor(const QString& texto) { return conexao().valorUnico(sqlDoPrograma(conexao(), texto)); }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // The context is shared by the whole process, so the installation's number is put back to
        // 0 before each test.
        contexto().ModeloNotaFiscal = 0;
    }

    void tipoELado_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("tipo");  // 0: no range
        // The side: "0" for customers, "1" for the rest, which includes a code in no range.
        QTest::addColumn<QString>("sistema");
        QTest::newRow("cliente") << 0 << qint64(120) << 1 << "0";
        // 2100 lies in both 1-2500 and 2000-2999. The kind goes to the supplier, while the side
        // stays the customer's; 2600, past the overlap, changes side as well.
        QTest::newRow("sobreposto: fornecedor vence") << 0 << qint64(2100) << 3 << "0";
        QTest::newRow("só fornecedor") << 0 << qint64(2600) << 3 << "1";
        QTest::newRow("credor diverso") << 0 << qint64(900001) << 6 << "1";
        // Installation 51 changes only the side of this code; its kind is still 6.
        QTest::newRow("credor diverso é cliente no 51") << 51 << qint64(900001) << 6 << "0";
        QTest::newRow("fora de tudo") << 0 << qint64(5000) << 0 << "1";
    }

    void tipoELado()
    {
        QFETCH(int, modelo);
        QFETCH(qint64, codigo);
        QFETCH(int, tipo);
        QFETCH(QString, sistema);
        faixas();
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        const QList<clientes::Faixa> f = clientes::leFaixas(limitcod, 1);
        // A kind without limits still has its entry, which is what lets the other tests reach a
        // kind by its position.
        QCOMPARE(f.size(), 6);
        QCOMPARE(clientes::tipoDoCodigo(f, codigo).value_or(0), tipo);
        QCOMPARE(clientes::sistemaDoCodigo(f, codigo, modelo), sistema);
    }

    // Every range holding the code is raised; 30000 never counts; the next supplier is last + 1.
    void ultimoCodigo()
    {
        faixas(10, 2050);
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        // registraUltimoCodigo takes no branch, so the ranges of branch 1 are read first through
        // the same table.
        clientes::leFaixas(limitcod, 1);
        // 2100 belongs to two ranges: customers go from 10 to 2100 and suppliers from 2050 to
        // 2100.
        clientes::registraUltimoCodigo(limitcod, 2100);
        QList<clientes::Faixa> f = clientes::leFaixas(limitcod, 1);
        QCOMPARE(f.at(0).ultimo, 2100);  // Cli
        QCOMPARE(f.at(2).ultimo, 2100);  // For
        QCOMPARE(f.at(2).ultimo + 1, 2101);
        clientes::registraUltimoCodigo(limitcod, 30000);
        QCOMPARE(clientes::leFaixas(limitcod, 1).at(1).ultimo, 0);  // Ven 30000-30010 untouched
        clientes::registraUltimoCodigo(limitcod, 50);                // below the last: no change
        QCOMPARE(clientes::leFaixas(limitcod, 1).at(0).ultimo, 2100);
    }

    void devolucao_data()
    {
        QTest::addColumn<qint64>("ultimo");
        QTest::addColumn<qint64>("incluido");
        QTest::addColumn<qint64>("depois");
        // Registering 120 raises the last code from 119 to 120, and giving it back lowers it to
        // 119 again.
        QTest::newRow("o último volta") << qint64(119) << qint64(120) << qint64(119);
        // 50 is below the last code 120, so neither registering it nor giving it back may move
        // that code.
        QTest::newRow("um código antigo não mexe") << qint64(120) << qint64(50) << qint64(120);
    }

    // A cancelled include gives its code back only when it is still the kind's last.
    void devolucao()
    {
        QFETCH(qint64, ultimo);
        QFETCH(qint64, incluido);
        QFETCH(qint64, depois);
        faixas(ultimo);
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        clientes::leFaixas(limitcod, 1);
        clientes::registraUltimoCodigo(limitcod, incluido);
        clientes::devolveCodigo(limitcod, 1, incluido);
        QCOMPARE(clientes::leFaixas(limitcod, 1).at(0).ultimo, depois);
    }

    void rotulos_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QStringList>("rotulos");
        // Each list holds the labels of kinds 1 to 6 in order. 97 renames kinds 2, 5 and 6, 277
        // renames 5 and 6, and 167 renames only 6.
        QTest::newRow("padrão") << 0
                                << QStringList{"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Bancos",
                                               "Credores Diversos"};
        QTest::newRow("97") << 97
                            << QStringList{"Clientes", "Vistoriadores", "Fornecedores", "Transportadoras", "Seguradoras",
                                           "Corretoras"};
        QTest::newRow("277") << 277
                             << QStringList{"Clientes", "Vendedores", "Fornecedores", "Transportadoras",
                                            "Agências Publicidade", "Clientes Atacado"};
        QTest::newRow("167") << 167
                             << QStringList{"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Bancos",
                                            "Clientes à Vista"};
    }

    void rotulos()
    {
        QFETCH(int, modelo);
        QFETCH(QStringList, rotulos);
        QStringList r;
        for (int tipo = 1; tipo <= 6; ++tipo)
            r << clientes::rotuloTipo(tipo, modelo);
        QCOMPARE(r, rotulos);
    }

    // Rows without a kind get their code's; a code in no range ends the repair, the rows repaired
    // before it kept; rows outside the list's situation are left alone.
    void reparoDeTipos()
    {
        faixas();
        // The CGC texts set the order in which the repair meets the rows: "1" is 10, "2" is 2600,
        // "3" is 7000 and "4" is 20. Changing them changes which rows are repaired before it ends.
        cliente(10, 0, QStringLiteral("1"));
        // A null kind counts as missing just as 0 does.
        cliente(2600, QVariant(), QStringLiteral("2"));
        cliente(7000, 0, QStringLiteral("3"));           // in no range
        cliente(20, 0, QStringLiteral("4"));             // after it in the index order
        // Its "0" would sort first, so a repair that took inactive rows would reach it and count 3
        // instead of 2.
        cliente(30, 0, QStringLiteral("0"), false);      // inactive, outside "Ativos"
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        const auto f = clientes::leFaixas(limitcod, 1);
        const clientes::ReparoTipos r = clientes::reparaTipos(conexao(), 1, clientes::Situacao::Ativos, f);
        QCOMPARE(r.reparados, 2);
        QCOMPARE(r.foraDoLimite.value_or(0), 7000);
        QCOMPARE(valor(QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Cod_Clifor] = 10")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Cod_Clifor] = 2600")).toInt(), 3);
        // 20 lies in the customers' range and would have become 1 had the repair gone on past
        // 7000.
        QCOMPARE(valor(QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Cod_Clifor] = 20")).toInt(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Cod_Clifor] = 30")).toInt(), 0);
    }

    // Another row of the same kind with the CPF/CNPJ: the highest code; another kind does not count.
    void cgcRepetido()
    {
        faixas();
        cliente(10, 1, QStringLiteral("52998224725"));
        cliente(15, 1, QStringLiteral("52998224725"));
        cliente(2600, 3, QStringLiteral("11444777000161"));
        // The last argument is the code of the customer being checked. 99 is none of the stored
        // rows, so both 10 and 15 count and 15 is returned.
        QCOMPARE(clientes::cgcRepetido(conexao(), 1, 1, QStringLiteral("52998224725"), 99).value_or(0), 15);
        // Customer 15 is now the one being checked; its own row is left out and 10 remains.
        QCOMPARE(clientes::cgcRepetido(conexao(), 1, 1, QStringLiteral("52998224725"), 15).value_or(0), 10);
        // The number is stored for 2600, but under kind 3, and the search is for kind 1.
        QVERIFY(!clientes::cgcRepetido(conexao(), 1, 1, QStringLiteral("11444777000161"), 99));
    }

    void conferenciaCgc_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QStringList>("mensagens");
        // Whether the check asks to return to the editor. Wrong digits only bring a message; a
        // duplicate also sends the user back.
        QTest::addColumn<bool>("volta");
        const QStringList cpfInvalido{"CPF Invalido"}, cnpjInvalido{"C.G.C. Invalido"};
        QTest::newRow("CPF válido") << "52998224725" << 1 << qint64(99) << 0 << "MATRIZ" << QStringList() << false;
        QTest::newRow("CPF inválido") << "52998224726" << 1 << qint64(99) << 0 << "MATRIZ" << cpfInvalido << false;
        QTest::newRow("CNPJ válido") << "11444777000161" << 1 << qint64(99) << 0 << "MATRIZ" << QStringList() << false;
        QTest::newRow("CNPJ inválido") << "11444777000162" << 1 << qint64(99) << 0 << "MATRIZ" << cnpjInvalido << false;
        // The length decides which check applies: the texts of 5 and 10 characters are judged as a
        // CPF, those of 13 and 14 as a CNPJ, so a short text gets the message of its group.
        QTest::newRow("10 caracteres: CPF") << "5299822472" << 1 << qint64(99) << 0 << "MATRIZ" << cpfInvalido << false;
        QTest::newRow("13 caracteres: CNPJ") << "1144477700016" << 1 << qint64(99) << 0 << "MATRIZ" << cnpjInvalido << false;
        // The punctuation counts in the length: this CPF has 14 characters as typed and is
        // therefore judged as a CNPJ.
        QTest::newRow("CPF pontuado") << "529.982.247-25" << 1 << qint64(99) << 0 << "MATRIZ" << cnpjInvalido << false;
        QTest::newRow("curto demais") << "12345" << 1 << qint64(99) << 0 << "MATRIZ" << cpfInvalido << false;
        // Blanks alone count as an empty field, which is accepted without a message.
        QTest::newRow("vazio") << "   " << 1 << qint64(99) << 0 << "MATRIZ" << QStringList() << false;
        QTest::newRow("repetido do mesmo tipo") << "11222333000181" << 1 << qint64(99) << 0 << "MATRIZ"
                                                << QStringList{"CNPJ ja cadastrado no cliente: 20"} << true;
        // Customer 20 has this number under kind 1, so a check for kind 3 finds no duplicate.
        QTest::newRow("repetido de outro tipo") << "11222333000181" << 3 << qint64(99) << 0 << "MATRIZ" << QStringList()
                                                << false;
        // Only the duplicate search is skipped for it; its digits are checked as any other's.
        QTest::newRow("o CNPJ que nunca repete") << "57302846100279" << 1 << qint64(99) << 0 << "MATRIZ" << cnpjInvalido
                                                 << false;
        // The number and kind are those of customer 20, yet with this branch name and code the
        // duplicate is not reported.
        QTest::newRow("DOLMIRAS 945000") << "11222333000181" << 1 << qint64(945000) << 0 << "Dolmiras Centro" << QStringList()
                                         << false;
        // The last digit is wrong, but installation 123 gets no message for it.
        QTest::newRow("123 não confere") << "11222333000182" << 1 << qint64(99) << 123 << "MATRIZ" << QStringList() << false;
    }

    // Leaving the CPF/CNPJ editor: the digits by length, every invalid text said so, then the
    // duplicate of the same kind; nothing blocks the save.
    void conferenciaCgc()
    {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(qint64, codigo);
        QFETCH(int, modelo);
        QFETCH(QString, filial);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, volta);
        cliente(20, 1, QStringLiteral("11222333000181"));
        // Two rows share this number, so a duplicate search that was not skipped would find 22 and
        // add a second message.
        cliente(21, 1, QStringLiteral("57302846100279"));
        cliente(22, 1, QStringLiteral("57302846100279"));
        // Must exist before the check runs, so that its messages are collected here.
        teste::DialogosColetados dialogos;
        const clientes::ConferenciaCgc r =
            clientes::confereCgc(conexao(), {1, filial, modelo, tipo, codigo}, texto);
        QCOMPARE(dialogos.textos(), mensagens);
        QCOMPARE(r.avisou, !mensagens.isEmpty());
        QCOMPARE(r.voltaAoCampo, volta);
    }

    void verificacoes_data()
    {
        using T = clientes::PassoVerificacao::Tipo;
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QChar>("modo");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<double>("limite");
        QTest::addColumn<QList<clientes::PassoVerificacao>>("passos");
        // The expected texts carry accents, hence fromUtf8. The password step has no text, which
        // the empty default covers.
        const auto p = [](T t, const char* texto = "") { return clientes::PassoVerificacao{t, QString::fromUtf8(texto)}; };
        QTest::newRow("comum") << 0 << QChar('A') << qint64(10) << 0.0 << QList<clientes::PassoVerificacao>{};
        QTest::newRow("8") << 8 << QChar('A') << qint64(10) << 0.0
                           << QList{p(T::Parada, "CNPJ em branco!"), p(T::Parada, "Inscrição Estadual em branco!")};
        QTest::newRow("82") << 82 << QChar('I') << qint64(10) << 0.0
                            << QList{p(T::Parada, "CPF/CNPJ em branco!"), p(T::Parada, "CEP em branco!")};
        QTest::newRow("163") << 163 << QChar('A') << qint64(10) << 0.0
                             << QList{p(T::Parada, "CPF/CNPJ em branco!"), p(T::Parada, "CEP em branco!"),
                                      p(T::Parada, "Fone1 em branco!"), p(T::Parada, "Fone2 em branco!")};
        // The same blank row as above, but this code gets none of installation 163's checks.
        QTest::newRow("163 pula 945000") << 163 << QChar('A') << qint64(945000) << 0.0 << QList<clientes::PassoVerificacao>{};
        // One cent above the limit adds a step, and it comes before the password and the
        // blank-field checks.
        QTest::newRow("51 inclusão acima do limite")
            << 51 << QChar('I') << qint64(10) << 1000.01
            << QList{p(T::Parada, "Limite de crédito não pode ser maior que R$ 1.000,00"), p(T::Senha41),
                     p(T::Parada, "UF em branco!"), p(T::Parada, "Nome em branco!")};
        // Exactly 1000.00 is still accepted, so only the limit's step disappears; the password is
        // asked either way.
        QTest::newRow("51 inclusão no limite") << 51 << QChar('I') << qint64(10) << 1000.0
                                               << QList{p(T::Senha41), p(T::Parada, "UF em branco!"),
                                                        p(T::Parada, "Nome em branco!")};
        // The steps here are of type Aviso, where the other installations use Parada.
        QTest::newRow("73 só avisa") << 73 << QChar('A') << qint64(10) << 0.0
                                     << QList{p(T::Aviso, "Inscrição Estadual em branco!"), p(T::Aviso, "Região em branco!")};
    }

    // Each installation's checks in the order they run, over a row with everything blank.
    void verificacoes()
    {
        QFETCH(int, modelo);
        QFETCH(QChar, modo);
        QFETCH(qint64, codigo);
        QFETCH(double, limite);
        QFETCH(QList<clientes::PassoVerificacao>, passos);
        clientes::DadosGravacao d;
        d.modo = modo;
        d.codigo = codigo;
        d.limiteCredito = limite;
        // Two spaces must count as a blank state, as the "UF em branco!" step expected for 51
        // shows. The fields not set here keep their defaults.
        d.estado = QStringLiteral("  ");
        // Compares whole lists, so a step that is missing, extra or out of order fails the row.
        QCOMPARE(clientes::verificacoesDaInstalacao(modelo, d), passos);
    }

    void numeroEndereco_data()
    {
        QTest::addColumn<QString>("rua");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("texto");  // empty: nothing to say
        QTest::addColumn<bool>("erro");
        QTest::newRow("zero com rua") << "RUA A" << "0" << "Falta o numero no endereco RUA A" << false;
        // An empty number is treated as 0, and like 0 it matters only when there is a street.
        QTest::newRow("vazio conta zero") << "RUA A" << "" << "Falta o numero no endereco RUA A" << false;
        QTest::newRow("zero sem rua") << "" << "0" << "" << false;
        QTest::newRow("número") << "RUA A" << "12" << "" << false;
        // A blank between digits does not make the number invalid.
        QTest::newRow("brancos no meio") << "RUA A" << "1 2" << "" << false;
        // The typed text comes first, then the conversion's own message after two carriage
        // returns. This is the only case flagged as an error; a missing number is just a notice.
        QTest::newRow("não numérico") << "RUA A" << "12A"
                                      << "Numero invalido : 12A\r\r'12A' não é um valor inteiro válido" << true;
    }

    void numeroEndereco()
    {
        QFETCH(QString, rua);
        QFETCH(QString, numero);
        QFETCH(QString, texto);
        QFETCH(bool, erro);
        const auto aviso = clientes::confereNumeroEndereco(rua, numero);
        QCOMPARE(aviso.has_value(), !texto.isEmpty());
        if (aviso) {
            QCOMPARE(aviso->texto, texto);
            QCOMPARE(aviso->erro, erro);
        }
    }

    void codigoDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("faixas");
        QTest::addColumn<qint64>("codigo");  // 0: "Codigo invalido"
        QTest::newRow("vazio abre as faixas") << "" << true << qint64(0);
        // Six digits are the longest text read as a code. A seventh opens the ranges instead, even
        // though the text is a valid number.
        QTest::newRow("sete dígitos abrem as faixas") << "1234567" << true << qint64(0);
        QTest::newRow("seis dígitos") << "123456" << false << qint64(123456);
        // Neither the ranges nor a code come back, and that combination is how the caller
        // recognises an invalid text.
        QTest::newRow("não numérico") << "12x" << false << qint64(0);
        QTest::newRow("zero") << "0" << false << qint64(0);
    }

    void codigoDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, faixas);
        QFETCH(qint64, codigo);
        const clientes::CodigoDigitado r = clientes::leCodigoDigitado(texto);
        QCOMPARE(r.abreFaixas, faixas);
        QCOMPARE(r.codigo.value_or(0), codigo);
    }

    // New rows of the installations that start them with values of their own.
    void valoresIniciais()
    {
        insereLinha("BANCO", {"FILIAL", "COD_BANCO", "NUMERO"}, {1, 7, QStringLiteral("041")});
        // The result is the bank's code in this branch, 7, found by its number "041".
        QCOMPARE(clientes::banco041(conexao(), 1, 102).value_or(0), 7);
        // The bank is still there, but installation 0 does not use it and gets nothing.
        QVERIFY(!clientes::banco041(conexao(), 1, 0));
        using Lista = QList<QPair<QString, QVariant>>;
        QCOMPARE(clientes::valoresIniciais(51, std::nullopt),
                 (Lista{{QStringLiteral("Cod_Pais"), QStringLiteral("1058")}, {QStringLiteral("Estado"), QStringLiteral("RS")}}));
        QCOMPARE(clientes::valoresIniciais(95, std::nullopt), (Lista{{QStringLiteral("VlrMinPed"), 1.0}}));
        QCOMPARE(clientes::valoresIniciais(102, 7), (Lista{{QStringLiteral("Cod_Banco"), qint64(7)}}));
        // A bank code passed for an installation without initial values is ignored.
        QCOMPARE(clientes::valoresIniciais(0, 7), Lista{});
    }

    void codigoNovo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escolhido");  // the dialog's "PRÓXIMO" when it opens
        QTest::addColumn<bool>("senha131");
        QTest::addColumn<qint64>("codigo");      // 0: the include stops
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("cliente") << "120" << "" << true << qint64(120) << 1 << QStringList();
        QTest::newRow("sobreposto vira fornecedor") << "2100" << "" << true << qint64(2100) << 3 << QStringList();
        // The suppliers' last code is 2050, so the dialog would offer 2051; the kind then follows
        // from the code itself.
        QTest::newRow("vazio: a faixa escolhida") << "" << "2051" << true << qint64(2051) << 3 << QStringList();
        // The typed number is discarded and the dialog's choice takes its place.
        QTest::newRow("sete dígitos: a faixa escolhida") << "1234567" << "120" << true << qint64(120) << 1 << QStringList();
        // Leaving the dialog without a choice stops the include silently, unlike an invalid text.
        QTest::newRow("faixa sem escolha") << "" << "" << true << qint64(0) << 0 << QStringList();
        QTest::newRow("não numérico") << "12x" << "" << true << qint64(0) << 0 << QStringList{"Codigo invalido"};
        QTest::newRow("zero") << "0" << "" << true << qint64(0) << 0 << QStringList{"Codigo invalido"};
        // The test stores customer 20 before asking for the code.
        QTest::newRow("já existe") << "20" << "" << true << qint64(0) << 0 << QStringList{"Codigo ja existe"};
        QTest::newRow("fora das faixas") << "7000" << "" << true << qint64(0) << 0
                                         << QStringList{"Codigo Fora Dos Intervalos Autorizado"};
        // 950001 is also outside every range, but no message about ranges is expected: the
        // password comes before that check, and its refusal ends the include silently.
        QTest::newRow("950000 sem a senha 131") << "950001" << "" << false << qint64(0) << 0 << QStringList();
    }

    // The code of a new customer: the typed text or the range dialog's choice, then each check;
    // the code accepted becomes its ranges' last, and a cancel gives it back.
    void codigoNovo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, escolhido);
        QFETCH(bool, senha131);
        QFETCH(qint64, codigo);
        QFETCH(int, tipo);
        QFETCH(QStringList, mensagens);
        faixas(119, 2050);
        cliente(20, 1);
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        limitcod.abre();
        teste::DialogosColetados dialogos;
        QList<int> senhas;
        // The two callbacks take the place of the range dialog and the password prompt, so the
        // whole path runs without a window. The first returns the chosen code as text, the second
        // whether the operation is allowed.
        const auto novo = clientes::codigoParaIncluir(
            conexao(), limitcod, 1, texto, [&escolhido](const QList<clientes::Faixa>&) { return escolhido; },
            [&](int operacao) {
                senhas << operacao;
                return senha131;
            });
        QCOMPARE(dialogos.textos(), mensagens);
        QCOMPARE(novo ? novo->codigo : 0, codigo);
        // The password is asked once, for operation 131, and only in the row whose text begins
        // with 95.
        QCOMPARE(senhas, texto.startsWith(QLatin1String("95")) ? QList<int>{131} : QList<int>{});
        if (!novo)
            return;
        QCOMPARE(novo->tipo, tipo);
        // Kinds count from 1 and the list from 0, hence tipo - 1.
        QCOMPARE(clientes::leFaixas(limitcod, 1).at(tipo - 1).ultimo, codigo);
        // A companion row already written for the new code; cancelling has to remove it too.
        insereLinha("CLIFOR2", {"Filial", "Cod_Clifor", "Sexo"}, {1, codigo, QStringLiteral("M")});
        clientes::cancelaInclusao(conexao(), limitcod, 1, *novo);
        // Giving back lowers the last code by one and does not restore the earlier value: for 2100
        // the suppliers' last code goes from 2050 to 2100 and then to 2099.
        QCOMPARE(clientes::leFaixas(limitcod, 1).at(tipo - 1).ultimo, codigo - 1);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR2}")).toLongLong(), 0);
    }

    void motivoDeExclusao_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("9 caracteres") << "123456789" << false;
        QTest::newRow("10 caracteres") << "1234567890" << true;
        QTest::newRow("10 brancos") << QString(10, ' ') << false;
        // 12 characters in all, but only 8 once the outer blanks are dropped, so it falls short of
        // the 10 required.
        QTest::newRow("brancos não contam") << "  12345678  " << false;
    }

    void motivoDeExclusao()
    {
        QFETCH(QString, motivo);
        QFETCH(bool, aceito);
        QCOMPARE(clientes::motivoAceito(motivo), aceito);
    }

    // The delete takes CLIFOR2 with it when there is one; a customer without it goes alone.
    void exclusao()
    {
        cliente(20, 1);
        cliente(21, 1);
        // Only customer 20 gets a companion row, so the loop below covers a delete with one and a
        // delete without.
        insereLinha("CLIFOR2", {"Filial", "Cod_Clifor", "Sexo"}, {1, 20, QStringLiteral("M")});
        for (qint64 codigo : {20, 21})
            clientes::excluiCliente(conexao(), 1, codigo);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR}")).toLongLong(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM {CLIFOR2}")).toLongLong(), 0);
        // Compares the log line character by character, uneven spacing around the bars included.
        QCOMPARE(clientes::textoLogExclusao(20, QStringLiteral("ANA"), QStringLiteral("123"), QStringLiteral("motivo longo")),
                 QStringLiteral("Exclusão de Cliente |20 | ANA |Cgc 123|Motivo:motivo longo"));
    }

    // The command line: the ranges as the dialog shows them, behind password 14, and the CPF/CNPJ
    // check's exit status.
    void linhaDeComando()
    {
        faixas(119, 2050);
        cliente(20, 1, QStringLiteral("11222333000181"));
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        // Registers the password that operation 14 will ask for; the runs below must supply the
        // same text.
        inst_->acesso(dir_, 14, QStringLiteral("clientes"), QStringLiteral("Cadastro de clientes"));
        // The program is given the folder above the installation's root, not the root itself.
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        // Ends this process's own connections before the child processes open the same company.
        Sessao::global().fechaTudo();
        // Puts the options shared by all runs before the command's own arguments. The password
        // travels in an environment variable, so no run has to prompt for it.
        const auto roda = [&](const QStringList& argumentos, const QStringList& variaveis) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1")}
                                         + argumentos,
                                     variaveis);
        };
        const QStringList senha{QStringLiteral("ZENTA32_SENHA_OPERACAO_14=clientes")};
        // A wrong password ends the command with status 1.
        teste::ExecucaoCli e = roda({QStringLiteral("cliente-faixas")}, {QStringLiteral("ZENTA32_SENHA_OPERACAO_14=outra")});
        QCOMPARE(e.codigo, 1);
        e = roda({QStringLiteral("cliente-faixas")}, senha);
        QCOMPARE(e.codigo, 0);
        // The columns are label, first code, last code, last used and next. The next is the last
        // used plus one, as 2050 gives 2051.
        QCOMPARE(e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"Clientes\t1\t2500\t119\t120", "Vendedores\t30000\t30010\t0\t1",
                              "Fornecedores\t2000\t2999\t2050\t2051", "Transportadoras\t0\t0\t0\t1",
                              "Bancos\t0\t0\t0\t1", "Credores Diversos\t900000\t949999\t900000\t900001"}));
        e = roda({QStringLiteral("confere-cgc"), QStringLiteral("52998224725")}, senha);
        QCOMPARE(e.codigo, 0);
        // The digits are valid, so the status 1 comes from the duplicate alone, and the message
        // goes to the error output.
        e = roda({QStringLiteral("confere-cgc"), QStringLiteral("11222333000181")}, senha);
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("CNPJ ja cadastrado no cliente: 20")), qPrintable(e.erro));
        // Naming customer 20 as the one being checked keeps its own row from counting as a
        // duplicate.
        e = roda({QStringLiteral("confere-cgc"), QStringLiteral("11222333000181"), QStringLiteral("--codigo"),
                  QStringLiteral("20")},
                 senha);
        QCOMPARE(e.codigo, 0);
        // Without the number the command cannot run, and status 2 tells this apart from a failed
        // check.
        e = roda({QStringLiteral("confere-cgc")}, senha);
        QCOMPARE(e.codigo, 2);
        // Connects the session again after fechaTudo, so that whatever runs next in this process
        // finds the company open.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
    }
};

// A main of its own leaves room to call pulaSemCluster once the application object exists and
// before the first test touches a database.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteRegrasCliente t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_regras_cliente.moc"

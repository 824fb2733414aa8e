// Copies of a saved product and of a new size into the other stores' databases: the stores of
// each installation, the rows that travel, one store failing alone, and the command line.
#include "core/DialogosColetados.h"
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/CadastroProduto.h"
#include "products/CopiaProduto.h"
#include "products/ImpostosTamanhos.h"

#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

Q_DECLARE_METATYPE(QList<produtos::LojaProduto>)

namespace {

// Flattens each store to "numero|legenda|diretorio", so that a QCOMPARE of two string lists checks
// the stores, all three values and their order at once, and a failure prints readable text.
QStringList diretorios(const QList<produtos::LojaProduto>& lojas)
{
    QStringList r;
    for (const produtos::LojaProduto& l : lojas)
        r << QStringLiteral("%1|%2|%3").arg(l.numero).arg(l.legenda).arg(l.diretorio);
    return r;
}

// Saves a product row in this company's own database. Only branch, code and name vary between
// tests; the remaining columns get fixed values, so a row read back at a store is recognised by
// its NOME1.
void produto(int filial, int codigo, const QString& nome)
{
    insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "SITUACAO", "UNID_PAD", "CONVERSAO", "SIT_TRIBUT", "TipoItemSped"},
                {filial, codigo, nome, QStringLiteral("1"), QStringLiteral("KG"), 1.0, QStringLiteral("0"),
                 QStringLiteral("04")});
}

}  // namespace

// Each test plants rows in this company's database and in the stores', picks the stores through
// contexto() (a fixed installation by ModeloNotaFiscal, or a company list by grupo()), runs the
// copy and reads the stores back with linhas(). The installation, dir_ and legendas_ are renewed
// by init() before each test, so no test may rely on rows left by another.
class TesteCopiaProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Directory of this company, set by init(). grupo() puts it first in the list, and tests read
    // it back to check that the local row survived the copy.
    QString dir_;
    // Captions reported during a copy, in order of arrival. A test that copies twice and checks
    // captions again must clear it in between, as listaIncluiEAltera() does.
    QStringList legendas_;

    // Asks the session for the connection at each call instead of keeping it, since
    // linhaDeComando() closes every connection of the session.
    Conexao& conexao() { return *Sessao::global().conexao(); }

    // A store's database with the product tables made.
    QString loja(const QString& diretorio)
    {
        // Asking the installation for a table is enough to make it, so the returned handle is
        // dropped at once. TAMANHOS is needed by the size catalogue test, the other three by the
        // product copies.
        for (const char* t : {"ESTPROMA", "TAMANHO", "ALIQBASE", "TAMANHOS"})
            inst_->tabela(diretorio, QLatin1String(t));
        return diretorio;
    }

    // The store's rows of a table for one product, as "Filial|Codigo|texto".
    QStringList linhas(const QString& diretorio, const char* tabela, const char* campoTexto, qint64 codigo = 10)
    {
        // Reads the whole table in its own order. A product with no rows gives an empty list,
        // which is how tests check that nothing arrived or that a store was put back.
        auto t = inst_->tabela(diretorio, QLatin1String(tabela));
        QStringList r;
        for (t->primeiro(); !t->fim(); t->proximo())
            if (t->campo(QStringLiteral("Cod_Reduz")).comoInteiro() == codigo)
                r << QStringLiteral("%1|%2|%3")
                         .arg(t->campo(QStringLiteral("Filial")).comoInteiro())
                         .arg(codigo)
                         .arg(t->campo(QLatin1String(campoTexto)).comoTexto());
        return r;
    }

    // With alterando true the store's old rows are replaced; with false they are inserted, and a
    // row already there makes that store fail. The captions go to legendas_.
    produtos::ResultadoCopia copia(bool alterando, qint64 codigo = 10)
    {
        return produtos::copiaProdutoLojas(conexao(), codigo, alterando,
                                           [this](const QString& l) { legendas_ << l; });
    }

    // A group with one product registry: store 0 is the head office, this company is store 1.
    void grupo(const QStringList& outras)
    {
        // The list has this company at index 0 and the others after it, so outras[0] lands at
        // index 1 as "02" with caption "L2", and outras[2] at index 3 as "04" with "L4". Tests
        // that need another head-office directory must set it after this call, which overwrites
        // it.
        Contexto& ctx = contexto();
        ctx.UsaProdutoUnico = true;
        ctx.EmpresaAtual = 1;
        // The count includes this company: three other stores give 4, and an empty list gives 1.
        ctx.QuantidadeEmpresas = int(outras.size()) + 1;
        ctx.ListaEmpresas[0] = {QStringLiteral("01"), dir_, QStringLiteral("L1")};
        for (int i = 0; i < outras.size(); ++i)
            ctx.ListaEmpresas[size_t(i + 1)] = {QStringLiteral("%1").arg(i + 2, 2, 10, QLatin1Char('0')), outras.at(i),
                                                QStringLiteral("L%1").arg(i + 2)};
        // value(0) yields an empty string when there are no other stores, where at(0) would be out
        // of range.
        ctx.DiretorioLojaZero = outras.value(0);
    }

private slots:
    void init()
    {
        // Fixed store names are the same in every installation: each test has its own.
        inst_.reset();
        // The old installation is released first; a plain assignment would build the new one while
        // the old one still existed.
        inst_ = std::make_unique<teste::InstalacaoTeste>();
        dir_ = inst_->empresaComFilialUm();
        legendas_.clear();
    }

    // Runs after the test function has returned, even on a failed check, so the tables and
    // connections held in its local variables are gone before the installation is.
    void cleanup() { inst_.reset(); }

    void lojasFixas_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QStringList>("lojas");
        QStringList loja0;
        QStringList quelta;
        // Every %1 in the pattern takes the same number, so n = 3 gives "3|3|Norvex\Loja03" in the
        // first list and "3|3|Norvex\Quelta\Loja03" in the second.
        for (int n = 1; n <= 7; ++n) {
            loja0 << QStringLiteral("%1|%1|Norvex\\Loja0%1").arg(n);
            quelta << QStringLiteral("%1|%1|Norvex\\Quelta\\Loja0%1").arg(n);
        }
        // Company 3 still expects all seven stores, its own number included: for this installation
        // the list is not filtered by company.
        QTest::newRow("51") << 51 << 3 << loja0;
        QTest::newRow("124") << 124 << 0 << loja0;
        QTest::newRow("167") << 167 << 1 << quelta;
        // Number and caption differ here: the second store is number 2 but shows caption 1, which
        // is why the captions of the two stores look alike in fixasCopiamAFilialUm().
        QTest::newRow("160 legenda 1") << 160 << 0 << QStringList{"1|1|Norvex\\Brisol", "2|1|Norvex\\Rodax"};
        // Here the list does depend on the company: company 1 gets stores 0 and 2, without a store
        // 1. The next two rows work the same way with a pair of stores, each side receiving only
        // the other.
        QTest::newRow("123 loja 1") << 123 << 1 << QStringList{"0|0|Norvex\\Ulmar00", "2|2|Norvex\\Ulmar02"};
        QTest::newRow("65 loja 0") << 65 << 0 << QStringList{"1|1|Norvex\\Tevel01"};
        QTest::newRow("111 loja 1") << 111 << 1 << QStringList{"0|0|Norvex\\Tevel00"};
        // An installation without fixed stores gives an empty list, not an error.
        QTest::newRow("outras") << 172 << 1 << QStringList{};
    }

    void lojasFixas()
    {
        QFETCH(int, modelo);
        QFETCH(int, empresa);
        QFETCH(QStringList, lojas);
        QCOMPARE(diretorios(produtos::lojasFixasDoProduto(modelo, empresa)), lojas);
    }

    // Fixed stores take the branch-1 rows of the code whatever the branch saved, replacing theirs;
    // a code branch 1 lacks copies nothing (and fails nothing).
    void fixasCopiamAFilialUm()
    {
        contexto().ModeloNotaFiscal = 160;
        // The current branch is 2 on purpose: a copy that followed it would bring "DA FILIAL DOIS"
        // and size G, and the checks below would fail.
        contexto().FilialAtual = 2;
        produto(1, 10, QStringLiteral("DA FILIAL UM"));
        produto(2, 10, QStringLiteral("DA FILIAL DOIS"));
        // Code 30 exists only in branch 2, for the second copy of this test.
        produto(2, 30, QStringLiteral("SO NA DOIS"));
        insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, 10, QStringLiteral("P")});
        insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {2, 10, QStringLiteral("G")});
        const QString brisol = loja(QStringLiteral("Norvex\\Brisol"));
        const QString rodax = loja(QStringLiteral("Norvex\\Rodax"));
        {
            // An old row under the same key, which the alteration has to replace. The inner block
            // closes the table before the copy starts.
            auto velho = inst_->tabela(brisol, QStringLiteral("ESTPROMA"));
            velho->insere();
            velho->campo(QStringLiteral("Filial")) = 1;
            velho->campo(QStringLiteral("Cod_Reduz")) = 10;
            velho->campo(QStringLiteral("NOME1")) = QStringLiteral("ANTIGO");
            velho->grava();
        }
        // Collects the message boxes raised from here on, so it has to exist before the copy runs.
        teste::DialogosColetados d;
        const produtos::ResultadoCopia r = copia(true);
        // Checked first so that a failure prints the text of the boxes rather than only a wrong
        // row further down.
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QVERIFY(!r.falhou());
        QCOMPARE(r.lojas.size(), 2);
        for (const QString& l : {brisol, rodax}) {
            // Exactly one row is expected: the ANTIGO row must be gone at the first store, and no
            // branch 2 row may have come along.
            QCOMPARE(linhas(l, "ESTPROMA", "NOME1"), QStringList{"1|10|DA FILIAL UM"});
            QCOMPARE(linhas(l, "TAMANHO", "TAMANHO"), QStringList{"1|10|P"});
        }
        // An alteration reports two steps per store, updating and then saving, and puts the plain
        // title back once at the end: two stores give 2 x 2 + 1 = 5 captions.
        QCOMPARE(legendas_, (QStringList{"Cadastro de produtos atualizando lojas: 1", "Cadastro de produtos gravando lojas: 1",
                                         "Cadastro de produtos atualizando lojas: 1", "Cadastro de produtos gravando lojas: 1",
                                         "Cadastro de produtos"}));

        // Finding no branch 1 row to copy counts as success: no failed store, no box, and no row
        // at the store.
        QVERIFY(!copia(false, 30).falhou());
        QVERIFY(linhas(brisol, "ESTPROMA", "NOME1", 30).isEmpty());
        QVERIFY(d.caixas.isEmpty());
    }

    // The company list's copy: an include inserts, a store already holding the product fails
    // alone with its box and the next store goes on; an alteration replaces every store's rows,
    // tax regions included, of the current branch.
    void listaIncluiEAltera()
    {
        contexto().FilialAtual = 1;
        produto(1, 10, QStringLiteral("NOVO"));
        insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, 10, QStringLiteral("M")});
        insereLinha("ALIQBASE", {"Filial", "Cod_Reduz", "REGIAOFISC"}, {1, 10, QStringLiteral("1")});
        const QString l2 = loja(inst_->diretorio(QStringLiteral("L2")));
        const QString l3 = loja(inst_->diretorio(QStringLiteral("L3")));
        const QString l4 = loja(inst_->diretorio(QStringLiteral("L4")));
        {
            // The middle store of three already holds the key, so the test shows both that it
            // fails and that the store after it is still served.
            auto ja = inst_->tabela(l3, QStringLiteral("ESTPROMA"));
            ja->insere();
            ja->campo(QStringLiteral("Filial")) = 1;
            ja->campo(QStringLiteral("Cod_Reduz")) = 10;
            ja->campo(QStringLiteral("NOME1")) = QStringLiteral("JA ESTAVA");
            ja->grava();
        }
        grupo({l2, l3, l4});
        teste::DialogosColetados d;
        produtos::ResultadoCopia r = copia(false);
        QCOMPARE(r.lojas.size(), 3);
        QVERIFY(r.lojas.at(0).copiado);
        QVERIFY(!r.lojas.at(1).copiado);
        // The outcome at index 1 carries store number 3, because the list's own numbering starts
        // at 1 with this company.
        QCOMPARE(r.lojas.at(1).numero, 3);
        QCOMPARE(r.lojas.at(1).mensagem, QStringLiteral("Key violation."));
        QVERIFY(r.lojas.at(2).copiado);
        QCOMPARE(d.caixas.size(), 1);
        const QString caixa = d.textos().constFirst();
        // The box quotes the SQL that failed. Its start, middle and end are checked apart because
        // the database paths between them depend on where the installation was made. The branch
        // appears as the parameter :P-FIL, while the code is written in as 10.
        QVERIFY2(caixa.startsWith(QStringLiteral("Erro ao regravar produto nas demais bases!\r\rSql : INSERT INTO \"")),
                 qPrintable(caixa));
        QVERIFY2(caixa.contains(QStringLiteral("/ESTPROMA.DB\"\nSELECT *\n  FROM \"")), qPrintable(caixa));
        QVERIFY2(caixa.endsWith(QStringLiteral("\n WHERE FILIAL = :P-FIL\n   AND COD_REDUZ = 10\r\rErro : Key violation.")),
                 qPrintable(caixa));
        for (const QString& l : {l2, l4}) {
            QCOMPARE(linhas(l, "ESTPROMA", "NOME1"), QStringList{"1|10|NOVO"});
            QCOMPARE(linhas(l, "TAMANHO", "TAMANHO"), QStringList{"1|10|M"});
            QCOMPARE(linhas(l, "ALIQBASE", "REGIAOFISC"), QStringList{"1|10|1"});
        }
        QCOMPARE(linhas(l3, "ESTPROMA", "NOME1"), QStringList{"1|10|JA ESTAVA"});
        // With the product row refused, no size row may stay behind at that store either.
        QVERIFY(linhas(l3, "TAMANHO", "TAMANHO").isEmpty());
        // An include has no updating step, so the first caption is already the saving one, for
        // store 2.
        QCOMPARE(legendas_.first(), QStringLiteral("Cadastro de produtos gravando lojas: 2"));
        QCOMPARE(legendas_.last(), QStringLiteral("Cadastro de produtos"));

        // There is no WHERE, which is harmless here since the table holds a single product. Only
        // the local row changes; the stores keep NOVO or JA ESTAVA until the next copy.
        conexao().executa(sqlDoPrograma(conexao(), QStringLiteral("UPDATE {ESTPROMA} SET [NOME1] = 'ALTERADO'")));
        // Boxes and captions of the include are dropped so that the checks below see only the
        // alteration.
        d.caixas.clear();
        legendas_.clear();
        r = copia(true);
        QVERIFY2(!r.falhou(), qPrintable(d.textos().join('|')));
        // The store that refused the include now takes the product too, since an alteration
        // removes the old rows first. One row per table shows that they were replaced, not added
        // to.
        for (const QString& l : {l2, l3, l4}) {
            QCOMPARE(linhas(l, "ESTPROMA", "NOME1"), QStringList{"1|10|ALTERADO"});
            QCOMPARE(linhas(l, "TAMANHO", "TAMANHO"), QStringList{"1|10|M"});
            QCOMPARE(linhas(l, "ALIQBASE", "REGIAOFISC"), QStringList{"1|10|1"});
        }
        QCOMPARE(legendas_.mid(0, 2), (QStringList{"Cadastro de produtos atualizando lojas: 2",
                                                   "Cadastro de produtos gravando lojas: 2"}));
    }

    // A size row refused by one store leaves that store as it was (its product row too). The
    // list's copy goes on to the next store; installation 160 stops and leaves the rest untouched.
    void tamanhoRecusadoNumaLoja_data()
    {
        QTest::addColumn<bool>("lista");
        QTest::newRow("lista segue") << true;
        QTest::newRow("160 para") << false;
    }

    void tamanhoRecusadoNumaLoja()
    {
        QFETCH(bool, lista);
        produto(1, 10, QStringLiteral("NOVO"));
        insereLinha("TAMANHO", {"Filial", "Cod_Reduz", "TAMANHO"}, {1, 10, QStringLiteral("P")});
        QString primeira, segunda;
        // Both cases share the same rows and the same refusal; only the way the stores are chosen
        // differs.
        if (lista) {
            primeira = loja(inst_->diretorio(QStringLiteral("L2")));
            segunda = loja(inst_->diretorio(QStringLiteral("L3")));
            grupo({primeira, segunda});
        } else {
            contexto().ModeloNotaFiscal = 160;
            primeira = loja(QStringLiteral("Norvex\\Brisol"));
            segunda = loja(QStringLiteral("Norvex\\Rodax"));
        }
        {
            // The first store has the size row (1, 10, P) but no product row. The product insert
            // therefore succeeds and the size insert then breaks the key, which makes the store
            // undo work already done.
            auto velho = inst_->tabela(primeira, QStringLiteral("TAMANHO"));
            velho->insere();
            velho->campo(QStringLiteral("Filial")) = 1;
            velho->campo(QStringLiteral("Cod_Reduz")) = 10;
            velho->campo(QStringLiteral("TAMANHO")) = QStringLiteral("P");
            // Marks the old row: its key equals that of the copied row, so only this column tells
            // whether the store's own row survived.
            velho->campo(QStringLiteral("GTIN_CodEAN")) = QStringLiteral("ANTIGA");
            velho->grava();
        }
        teste::DialogosColetados d;
        // It must be an include; an alteration would replace the old size row and nothing would be
        // refused.
        const produtos::ResultadoCopia r = copia(false);
        QCOMPARE(d.caixas.size(), 1);
        // The product row inserted before the refusal has to be undone together with the size.
        QVERIFY(linhas(primeira, "ESTPROMA", "NOME1").isEmpty());
        QCOMPARE(linhas(primeira, "TAMANHO", "GTIN_CodEAN"), QStringList{"1|10|ANTIGA"});
        if (lista) {
            QCOMPARE(r.lojas.size(), 2);
            QCOMPARE(linhas(segunda, "ESTPROMA", "NOME1"), QStringList{"1|10|NOVO"});
            QCOMPARE(linhas(segunda, "TAMANHO", "TAMANHO"), QStringList{"1|10|P"});
        } else {
            // One outcome for two stores: the copy ended at the failure, so the second store is
            // not reported at all.
            QCOMPARE(r.lojas.size(), 1);
            QVERIFY(linhas(segunda, "ESTPROMA", "NOME1").isEmpty());
            // This installation words its box differently from the list's copy and writes the
            // branch as the value 1 instead of a parameter. The path of the first store fills the
            // %1.
            QCOMPARE(d.textos().constFirst(),
                     QStringLiteral("Erro ao distribuir produtos nas demais bases!\r\rSql Insert into \"%1/Tamanho.db\"\n"
                                    "Select * from Tamanho\nWhere Filial = 1\n  and Cod_Reduz = 10\r\rMensagem : Key violation.")
                         .arg(inst_->caminho(primeira)));
        }
    }

    // A store missing from the data root fails with its message and is not created; the other
    // fixed installations stop at their first failure with the store's own message.
    void lojaAusente()
    {
        // This installation and company give stores 0 and 2, in that order. Only store 2 is made
        // below, so the first one tried is the missing one.
        contexto().ModeloNotaFiscal = 123;
        contexto().EmpresaAtual = 1;
        produto(1, 10, QStringLiteral("NOVO"));
        const QString ulmar02 = loja(QStringLiteral("Norvex\\Ulmar02"));
        teste::DialogosColetados d;
        const produtos::ResultadoCopia r = copia(false);
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Base de dados da loja não encontrada: Norvex\\Ulmar00")});
        QCOMPARE(r.lojas.size(), 1);
        // Opening a database could create it, so the test checks that the failed attempt left no
        // base behind.
        QVERIFY(!Sessao::global().baseExiste(inst_->caminho(QStringLiteral("Norvex\\Ulmar00"))));
        QVERIFY(linhas(ulmar02, "ESTPROMA", "NOME1").isEmpty());  // the copying ended there
    }

    // Nothing is copied to a list holding only this store, without a head-office directory, or
    // to a list entry that is this company's own database.
    void nadaCopiado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("so esta loja") << "so esta";
        QTest::newRow("sem loja zero") << "sem zero";
        QTest::newRow("a propria base") << "propria";
    }

    void nadaCopiado()
    {
        QFETCH(QString, caso);
        produto(1, 10, QStringLiteral("NOVO"));
        const QString l2 = loja(inst_->diretorio(QStringLiteral("L2")));
        if (caso == QLatin1String("so esta")) {
            grupo({});
            // A head-office directory is given here so that the lack of other stores is the only
            // reason left for copying nothing.
            contexto().DiretorioLojaZero = dir_;
        } else if (caso == QLatin1String("sem zero")) {
            grupo({l2});
            // The reverse case: L2 is in the list and ready to receive, and only the head-office
            // directory is empty.
            contexto().DiretorioLojaZero.clear();
        } else {
            // The single other entry, and with it the head office, is this company's own
            // directory.
            grupo({dir_});
        }
        teste::DialogosColetados d;
        // Run as an alteration, the mode that replaces rows, so that a copy onto the own database
        // would put the source row at risk. The check of dir_ below shows it is intact.
        QVERIFY(copia(true).lojas.isEmpty());
        QVERIFY(d.caixas.isEmpty());
        QVERIFY(linhas(l2, "ESTPROMA", "NOME1").isEmpty());
        QVERIFY(linhas(dir_, "ESTPROMA", "NOME1") == QStringList{"1|10|NOVO"});  // the own row stays
    }

    // A user editing the product at a store holds it: that store fails, the others copy.
    void produtoEmEdicaoNaLoja()
    {
        produto(1, 10, QStringLiteral("NOVO"));
        const QString l2 = loja(inst_->diretorio(QStringLiteral("L2")));
        const QString l3 = loja(inst_->diretorio(QStringLiteral("L3")));
        // Both stores start with the same old row, so the only difference between them is the edit
        // held open at L2.
        for (const QString& l : {l2, l3}) {
            auto t = inst_->tabela(l, QStringLiteral("ESTPROMA"));
            t->insere();
            t->campo(QStringLiteral("Filial")) = 1;
            t->campo(QStringLiteral("Cod_Reduz")) = 10;
            t->campo(QStringLiteral("NOME1")) = QStringLiteral("VELHO");
            t->grava();
        }
        grupo({l2, l3});
        // Another workstation: a session of its own on the store's database.
        auto outra = Conexao::abre(Sessao::global().conexao(inst_->caminho(l2))->config());
        // The table is tied to the second connection before it is opened; otherwise the edit would
        // belong to this session and not to another user.
        auto editando = std::make_unique<Tabela>(QStringLiteral("ESTPROMA"));
        editando->defineConexao(outra);
        editando->abre();
        QVERIFY(editando->procuraChave({1, 10}));
        // Editing holds the row the table is positioned on, so the key must have been found first.
        // The hold has to last through the copy and is released only afterwards by cancela().
        editando->edita();
        teste::DialogosColetados d;
        const produtos::ResultadoCopia r = copia(true);
        editando->cancela();
        QCOMPARE(r.lojas.size(), 2);
        QCOMPARE(r.lojas.at(0).mensagem, QStringLiteral("Registro bloqueado por outro usuário."));
        QCOMPARE(linhas(l2, "ESTPROMA", "NOME1"), QStringList{"1|10|VELHO"});
        QCOMPARE(linhas(l3, "ESTPROMA", "NOME1"), QStringList{"1|10|NOVO"});
    }

    // The registry's save copies after posting; the local save stands when a store fails.
    void gravacaoCopia()
    {
        produto(1, 10, QStringLiteral("NOVO"));
        const QString l2 = loja(inst_->diretorio(QStringLiteral("L2")));
        // The directory "Falta" is never passed to loja(), so its database does not exist and that
        // store is bound to fail.
        grupo({l2, inst_->diretorio(QStringLiteral("Falta"))});
        auto t = std::make_unique<Tabela>(QStringLiteral("ESTPROMA"));
        t->abre();
        QVERIFY(t->procuraChave({1, 10}));
        produtos::CadastroProduto cadastro(*t, [](int) { return true; });
        cadastro.aoMudarLegenda = [this](const QString& l) { legendas_ << l; };
        // The record has to be put in edit through the registry before the field is changed;
        // grava() then posts it and starts the copy.
        QVERIFY(cadastro.altera());
        t->campo(QStringLiteral("NOME1")) = QStringLiteral("GRAVADO");
        teste::DialogosColetados d;
        // Saving returns true although one store fails: the result tells about the local row, and
        // the stores' outcome is read from ultimaCopia().
        QVERIFY(cadastro.grava(QString()));
        QVERIFY(cadastro.ultimaCopia().falhou());
        QCOMPARE(cadastro.ultimaCopia().lojas.size(), 2);
        QCOMPARE(linhas(l2, "ESTPROMA", "NOME1"), QStringList{"1|10|GRAVADO"});
        QCOMPARE(linhas(dir_, "ESTPROMA", "NOME1"), QStringList{"1|10|GRAVADO"});
        // The window's normal caption must be back even when the last store of the list has
        // failed.
        QCOMPARE(legendas_.last(), produtos::LegendaCadastro);
    }

    // A new catalogue size reaches the list's stores, replacing a row of that code there.
    void novoTamanhoNasLojas()
    {
        const QString l2 = loja(inst_->diretorio(QStringLiteral("L2")));
        {
            // L2 already uses code 1 for another size, while this company's catalogue is still
            // empty and will give the new size that same code.
            auto outro = inst_->tabela(l2, QStringLiteral("TAMANHOS"));
            outro->insere();
            outro->campo(QStringLiteral("Codigo")) = 1;
            outro->campo(QStringLiteral("Tamanho")) = QStringLiteral("XX");
            outro->grava();
        }
        grupo({l2});
        teste::DialogosColetados d;
        const auto codigo = produtos::catalogaTamanho(conexao(), QStringLiteral("GG"));
        QVERIFY(codigo && codigo->novo);
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        auto t = inst_->tabela(l2, QStringLiteral("TAMANHOS"));
        // A count of 1 shows that GG took the place of XX under the same code; had it been added
        // beside it, there would be 2 rows.
        QCOMPARE(t->contaRegistros(), 1);
        QVERIFY(t->procuraChave({codigo->codigo}));
        QCOMPARE(t->campo(QStringLiteral("Tamanho")).comoTexto(), QStringLiteral("GG"));
        // An existing size is not copied again.
        QVERIFY(!produtos::catalogaTamanho(conexao(), QStringLiteral("GG"))->novo);
    }

    // "produto distribui" copies a saved product again and tells each store's outcome.
    void linhaDeComando()
    {
        produto(1, 10, QStringLiteral("NOVO"));
        const QString l0 = loja(inst_->diretorio(QStringLiteral("L0")));
        const QString falta = inst_->diretorio(QStringLiteral("Falta"));
        // The command builds its group from these company rows, so grupo() is not used here. The
        // last argument is the store number shown in the output: company 2 is given 0 and is
        // reported as "Loja 00".
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_, 1, {}, 1));
        inst_->empresa(teste::EmpresaTeste(2, QStringLiteral("Loja0"), l0, 1, {}, 0));
        inst_->empresa(teste::EmpresaTeste(3, QStringLiteral("Loja3"), falta, 1, {}, 3));
        Conexao& instalacao = *Sessao::global().conexaoInstalacao();
        // Turns on the single product registry for every company, as grupo() does in memory for
        // the other tests.
        instalacao.executa(sqlDoPrograma(instalacao, QStringLiteral("UPDATE {EMPRESA} SET [PRODUTOUNICO] = 1")));
        // path() drops the last part of the installation's root, so the command is handed the
        // directory above it.
        const QString raiz = QFileInfo(inst_->raiz()).path();
        // The test's own connections are closed before the command opens the same databases.
        // linhas() opens what it needs again later.
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& args) {
            return teste::executaCliNaEmpresa(QStringLiteral(ZENTA32_CLI), raiz, 1,
                                              QStringList{QStringLiteral("produto"), QStringLiteral("distribui")} + args);
        };
        teste::ExecucaoCli e = roda({QStringLiteral("--produto"), QStringLiteral("10"), QStringLiteral("--inclusao")});
        // One failed store is enough for exit code 1, even though the other one was copied; the
        // messages tell which is which.
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("Loja 00: copiado")), qPrintable(e.erro));
        QVERIFY2(e.erro.contains(QStringLiteral("Loja 03: falhou - Base de dados da loja não encontrada: ") + falta),
                 qPrintable(e.erro));
        QCOMPARE(linhas(l0, "ESTPROMA", "NOME1"), QStringList{"1|10|NOVO"});
        // A product that is not registered ends with the same exit code 1, so only the message
        // distinguishes it from a store failure.
        e = roda({QStringLiteral("--produto"), QStringLiteral("99")});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erro.contains(QStringLiteral("Produto 99 não cadastrado na filial.")), qPrintable(e.erro));
    }
};

// Runs the test slots without a GUI application, so no display is needed; the boxes are collected
// instead of shown.
QTEST_GUILESS_MAIN(TesteCopiaProduto)
#include "tst_copia_produto.moc"

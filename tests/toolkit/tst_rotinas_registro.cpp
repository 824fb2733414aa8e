// Record routines and the registry protocol over a real table, on both dialects.
#include "data/BancoTeste.h"
#include "data/Erros.h"
#include "data/Tabela.h"
#include "toolkit/ProtocoloCadastro.h"
#include "services/RotinasRegistro.h"
#include "toolkit/RoteiroTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <iostream>
#include <thread>

using namespace zenta;
using zenta::teste::BancoTeste;

namespace {

// Checks EditaRegistro, GravaRegistro, MudaIndice and ProtocoloCadastro against a three-row table
// that init builds anew for each test. RoteiroTeste stands in for the message boxes: a test queues
// the answers, runs the routine and then reads back the boxes recorded. A lock conflict comes
// either from a second session in this process or from this same executable started again with
// --segura-trava. Parent and child keep in step by words on the pipes: pronto once the lock is
// held, solta to order its release, solto once it is gone.
DefTabela layoutEmbalagem()
{
    DefTabela d;
    d.nome = QStringLiteral("Embalagem.db");
    d.campos = {{QStringLiteral("Codigo"), TipoCampo::Inteiro, 0},
                {QStringLiteral("Descricao"), TipoCampo::Texto, 30},
                {QStringLiteral("Capacidade"), TipoCampo::Real, 0}};
    d.chave = {QStringLiteral("Codigo")};
    d.indices = {{QStringLiteral("Descricao"), {QStringLiteral("Descricao")}, false, true}};
    return d;
}

// Sends the lock holder (a child process) the order to let go after the n-th lock box.
class RoteiroQueLibera : public RoteiroTeste {
public:
    RoteiroQueLibera(QProcess& dono, int aposCaixas) : dono_(dono), aposCaixas_(aposCaixas) {}
    Resposta mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes) override
    {
        const Resposta r = RoteiroTeste::mensagem(tipo, titulo, texto, botoes);
        // Equality sends the order just once. With aposCaixas_ at 3, boxes 1 and 2 return with the
        // row still locked, and box 3 returns with it free.
        if (caixas().size() == aposCaixas_) {
            dono_.write("solta\n");
            dono_.waitForBytesWritten();
            // The answer is held back until the child reports the release; returned sooner, the
            // next attempt could still meet the lock and show a fourth box.
            dono_.waitForReadyRead(10000);  // "solto"
        }
        return r;
    }

private:
    QProcess& dono_;
    int aposCaixas_;
};

}  // namespace

class TesteRotinasRegistro : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco_;
    std::unique_ptr<Tabela> tabela_;

    // The one string the child needs to reach the same database: the schema name on PostgreSQL,
    // the directory otherwise. seguraTrava reads it back by the same test.
    QString alvo() const { return teste::dialetoPostgres() ? banco_->config().esquema : banco_->diretorio(); }

private slots:
    void init()
    {
        banco_ = std::make_unique<BancoTeste>();
        banco_->conexao()->criaTabela(layoutEmbalagem());
        // The messages quote the name as it is given here, in upper case with the extension, while
        // the other sessions open the same table as Embalagem.
        tabela_ = std::make_unique<Tabela>(QStringLiteral("EMBALAGEM.DB"));
        tabela_->defineConexao(banco_->conexao());
        tabela_->abre();
        for (int i = 1; i <= 3; ++i) {
            tabela_->insere();
            tabela_->campo("Codigo") = i;
            tabela_->campo("Descricao") = QStringLiteral("Lata %1").arg(i);
            tabela_->grava();
        }
        // Back to Codigo 1, the row that the lock holders edit right after opening; left on
        // another row, the lock tests would meet no conflict.
        tabela_->primeiro();
    }

    void cleanup()
    {
        tabela_.reset();
        banco_.reset();
    }

    void editaRegistroPerguntaAteSoltarATrava()
    {
        QProcess dono;
        dono.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dono.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--segura-trava"), alvo()});
        // Waits until the child holds the lock. Without the wait, EditaRegistro could succeed at
        // once and no box would appear.
        QVERIFY(dono.waitForReadyRead(15000));
        QCOMPARE(dono.readLine().trimmed(), QByteArray("pronto"));

        RoteiroQueLibera roteiro(dono, 3);
        // Ok asks for another attempt, so three refusals use up the three answers and the fourth
        // attempt gets the row.
        roteiro.responde(Resposta::Ok).responde(Resposta::Ok).responde(Resposta::Ok);
        QVERIFY(EditaRegistro(*tabela_));
        QCOMPARE(tabela_->estado(), ConjuntoDados::Estado::Editando);
        QCOMPARE(roteiro.caixas().size(), 3);
        for (const auto& c : roteiro.caixas()) {
            QCOMPARE(c.titulo, QStringLiteral("Registro bloqueado"));
            QCOMPARE(c.texto, QStringLiteral("Existe outro usuário alterando este registro"));
            QCOMPARE(c.botoes, Botoes::OkCancelar);
        }
        tabela_->cancela();
        // End of input ends the child's last read loop; without this it would stay alive and
        // waitForFinished would time out.
        dono.closeWriteChannel();
        QVERIFY(dono.waitForFinished(10000));
        QCOMPARE(roteiro.verificaSemPendencias(), QString());
    }

    // A second session of the same process is enough to hold the row. Cancelar ends the attempts
    // after one box and leaves the table browsing, with no edit to undo.
    void editaRegistroDesisteComCancelar()
    {
        auto outra = banco_->outraSessao();
        Tabela t2(QStringLiteral("Embalagem"));
        t2.defineConexao(outra);
        t2.abre();
        t2.edita();
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Cancelar);
        QVERIFY(!EditaRegistro(*tabela_));
        QCOMPARE(tabela_->estado(), ConjuntoDados::Estado::Navegando);
        QCOMPARE(roteiro.caixas().size(), 1);
        t2.cancela();
    }

    // Codigo 2 exists since init. The refusal must keep the insertion open with the typed values,
    // so that changing the key to 4 is enough to save the same record: 3 rows become 4.
    void gravaRegistroChaveDuplicada()
    {
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        tabela_->insere();
        tabela_->campo("Codigo") = 2;
        tabela_->campo("Descricao") = QStringLiteral("Galão");
        QVERIFY(!GravaRegistro(*tabela_));
        QCOMPARE(roteiro.ultima().tipo, TipoMensagem::Informacao);
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Registro ja existe - Key violation.\rTabela : EMBALAGEM.DB"));
        QCOMPARE(roteiro.ultima().botoes, Botoes::Ok);
        QCOMPARE(tabela_->estado(), ConjuntoDados::Estado::Inserindo);
        QCOMPARE(tabela_->campo("Descricao").comoTexto(), QStringLiteral("Galão"));
        tabela_->campo("Codigo") = 4;
        QVERIFY(GravaRegistro(*tabela_));
        QCOMPARE(tabela_->contaRegistros(), qint64(4));
    }

    void gravaRegistroOutroErro()
    {
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        tabela_->insere();
        tabela_->campo("Descricao") = QStringLiteral("Sem código");
        QVERIFY(!GravaRegistro(*tabela_));  // a blank numeric key is refused by the store
        QCOMPARE(roteiro.ultima().tipo, TipoMensagem::Erro);
        QVERIFY(roteiro.ultima().texto.contains(QStringLiteral("Codigo")));
        QCOMPARE(tabela_->estado(), ConjuntoDados::Estado::Inserindo);
        tabela_->cancela();
    }

    void mudaIndice()
    {
        RoteiroTeste roteiro;
        // Made the active index first, so that the request below names the index already in use.
        tabela_->defineIndice(QStringLiteral("Descricao"));
        tabela_->ultimo();
        tabela_->edita();
        tabela_->campo("Descricao") = QStringLiteral("pendente");
        // Already active: nothing is touched, the pending edit stays.
        QVERIFY(MudaIndice(*tabela_, QStringLiteral("Descricao")));
        QCOMPARE(tabela_->estado(), ConjuntoDados::Estado::Editando);
        tabela_->cancela();
        QVERIFY(MudaIndice(*tabela_, QString()));
        QVERIFY(tabela_->ativo());
        QCOMPARE(tabela_->nomeIndice(), QString());
        QCOMPARE(roteiro.caixas().size(), 0);
    }

    void mudaIndiceFalhaTresVezesEPergunta()
    {
        RoteiroTeste roteiro;
        // Sim repeats the attempt and brings the same question back; Nao gives up and leads to the
        // closing notice, which takes the Ok.
        roteiro.responde(Resposta::Sim).responde(Resposta::Nao).responde(Resposta::Ok);
        QVERIFY(!MudaIndice(*tabela_, QStringLiteral("Inexistente")));
        QCOMPARE(roteiro.textos(),
                 (QStringList{"Impossivel mudar chave:Inexistente do arquivo:EMBALAGEM.DB,tentar novamente",
                              "Impossivel mudar chave:Inexistente do arquivo:EMBALAGEM.DB,tentar novamente",
                              "Sair do programa e entrar novamente"}));
        QCOMPARE(roteiro.caixas()[0].botoes, Botoes::SimNao);
    }

    void protocoloDeCadastro()
    {
        QWidget janela;
        auto* grade = new QTableView(&janela);
        auto* painel = new QWidget(&janela);
        auto* campo = new QLineEdit(painel);
        ProtocoloCadastro::Controles c;
        c.grade = grade;
        c.painel = painel;
        c.primeiroCampo = campo;
        QPushButton incluir(QStringLiteral("Incluir")), alterar(QStringLiteral("Alterar")), excluir(QStringLiteral("Excluir")),
            gravar(QStringLiteral("Gravar")), cancelar(QStringLiteral("Cancelar")), fechar(QStringLiteral("Fechar"));
        c.incluir = &incluir;
        c.alterar = &alterar;
        c.excluir = &excluir;
        c.gravar = &gravar;
        c.cancelar = &cancelar;
        c.fechar = &fechar;
        ProtocoloCadastro p(*tabela_, QStringLiteral("Codigo"), c);
        QVERIFY(incluir.isEnabled() && !gravar.isEnabled() && !painel->isEnabled());

        // Incluir writes the placeholder at once with the last code + 1.
        incluir.click();
        QCOMPARE(p.modo(), QLatin1Char('I'));
        // Editing, not inserting, although the mode is I: the placeholder row 4 is already saved
        // and has been reopened for its remaining fields.
        QCOMPARE(tabela_->estado(), ConjuntoDados::Estado::Editando);
        QCOMPARE(tabela_->campo("Codigo").comoInteiro(), 4);
        QVERIFY(!incluir.isEnabled() && !alterar.isEnabled() && !excluir.isEnabled() && !fechar.isEnabled());
        QVERIFY(!grade->isEnabled() && painel->isEnabled() && gravar.isEnabled() && cancelar.isEnabled());
        {
            Tabela outra(QStringLiteral("Embalagem"));
            outra.defineConexao(banco_->outraSessao());
            outra.abre();
            QCOMPARE(outra.contaRegistros(), qint64(4));  // already in the table
        }
        // Cancelar of an inclusion leaves no row behind.
        cancelar.click();
        QCOMPARE(tabela_->contaRegistros(), qint64(3));
        QVERIFY(incluir.isEnabled() && !gravar.isEnabled());

        // Incluir + Gravar keeps it.
        incluir.click();
        tabela_->campo("Descricao") = QStringLiteral("Balde");
        gravar.click();
        // Gravar completes the placeholder instead of adding another row, so the count is 4 and
        // not 5.
        QCOMPARE(tabela_->contaRegistros(), qint64(4));
        // Also puts the cursor on row 4, the one that Alterar and Excluir act on next.
        QVERIFY(tabela_->procuraChave({4}));
        QCOMPARE(tabela_->campo("Descricao").comoTexto(), QStringLiteral("Balde"));

        // Alterar + Cancelar restores; Excluir asks first.
        alterar.click();
        QCOMPARE(p.modo(), QLatin1Char('A'));
        tabela_->campo("Descricao") = QStringLiteral("Outro");
        cancelar.click();
        QCOMPARE(tabela_->campo("Descricao").comoTexto(), QStringLiteral("Balde"));
        QCOMPARE(tabela_->contaRegistros(), qint64(4));
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Nao).responde(Resposta::Sim);
        excluir.click();
        QCOMPARE(tabela_->contaRegistros(), qint64(4));
        excluir.click();
        QCOMPARE(tabela_->contaRegistros(), qint64(3));
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma eliminação deste registro ?"));
        QCOMPARE(roteiro.ultima().botoes, Botoes::SimNao);
    }
};

// Child mode: holds the lock of Embalagem 1 until told "solta" (or until its input closes).
static int seguraTrava(const QString& alvo)
{
    ConfigBanco c;
    if (teste::dialetoPostgres())
        c = teste::configPostgres(alvo);
    else
        c.diretorio = alvo;
    Tabela t(QStringLiteral("Embalagem"));
    t.defineConexao(Conexao::abre(c));
    t.abre();
    t.edita();
    // Printed after edita, since the parent takes it as proof of the lock; endl flushes it, which
    // a pipe would otherwise delay.
    std::cout << "pronto" << std::endl;
    std::string linha;
    while (std::getline(std::cin, linha))
        if (linha == "solta")
            break;
    t.cancela();
    std::cout << "solto" << std::endl;
    // Stays alive after the release until the parent closes the input, so it exits when told and
    // not in the middle of the checks.
    while (std::getline(std::cin, linha)) {
    }
    return 0;
}

int main(int argc, char** argv)
{
    // Child mode is chosen before QTest sees the arguments, so its standard output carries the
    // agreed words and no test report.
    if (argc == 3 && QByteArray(argv[1]) == "--segura-trava") {
        QCoreApplication app(argc, argv);
        return seguraTrava(QString::fromLocal8Bit(argv[2]));
    }
    teste::pulaSemCluster();
    QApplication app(argc, argv);
    TesteRotinasRegistro t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_rotinas_registro.moc"

// The operation password check, over a company of a test installation.
#include "InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "data/Consulta.h"
#include "data/Sessao.h"
#include "data/TDMFilial.h"
#include "core/Contexto.h"
#include "shell/ModulosDados.h"
#include "shell/SenhaAcesso.h"
#include "shell/TFormSenha.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

using namespace zenta;

namespace {

// One user's input for the password dialog. Operation 107 shows no user boxes, so its tests leave
// usuario and senhaUsuario empty and digita() never reads them.
struct Digitado {
    QString senha;
    QString usuario;
    QString senhaUsuario;
};

// Fills the dialog as a user would and leaves with OK; what it showed is kept for the test.
struct Preenchimento {
    bool painelVisivel = false;
    QString legenda;
};

// Builds the answer that RoteiroTeste runs on the open dialog. The input is captured by value
// because callers pass a temporary that is gone before the dialog appears; visto is a plain
// pointer, so its target must outlive the PedeSenhaAcesso call.
DialogosRoteiro::Preenche digita(const Digitado& d, Preenchimento* visto = nullptr)
{
    return [d, visto](QDialog& dlg) {
        // The cast is unchecked, so this answer may be queued only where the next modal dialog is
        // a TFormSenha.
        auto& f = static_cast<TFormSenha&>(dlg);
        // Recorded before a key is sent, so the test sees the dialog as it opened.
        if (visto) {
            visto->painelVisivel = f.Panel1->isVisible();
            visto->legenda = f.windowTitle();
        }
        QTest::keyClicks(f.EdSenha, d.senha);
        // A visible panel means the operation also wants a user, as 14 does and 107 does not. With
        // it hidden no Enter is sent, since there Enter would itself confirm the dialog.
        if (f.Panel1->isVisible()) {
            // Enter goes on to the user's boxes instead of confirming.
            QTest::keyClick(f.EdSenha, Qt::Key_Return);
            // If Enter closed the dialog instead of moving on, the answer becomes a cancel, so a
            // case that expects acceptance fails.
            if (!f.isVisible())
                return Resposta::Cancelar;
            QTest::keyClicks(f.edUsuario, d.usuario);
            // setText sends no key events, unlike the two boxes typed above; the Enter path
            // through this box is covered by enterPassaDeCaixaEmCaixa.
            f.edSenhaUsu->setText(d.senhaUsuario);
        }
        return Resposta::Ok;
    };
}

// The log has one table per month, named from the current date: in March 2024 it is Log2403.
QString tabelaDoMes()
{
    return QStringLiteral("Log") + QDate::currentDate().toString(QStringLiteral("yyMM"));
}

}  // namespace

class TesteSenhaAcesso : public QObject {
    Q_OBJECT

private slots:
    // Runs once. The installation is shared by the tests, and init() puts fresh data in it for
    // each one.
    void initTestCase()
    {
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }
    // Qt Test runs this before each test function and again before each data row. The context is
    // process-wide, so without the cleaning a UsuarioAtual or a ModeloNotaFiscal of 164 left by
    // one test would reach the next.
    void init()
    {
        contexto().limpa();
        inst_->nova();
        dir_ = inst_->diretorio(QStringLiteral("Loja1"));
        inst_->filial(dir_, 1, QStringLiteral("MATRIZ"));
        inst_->acesso(dir_, 107, QStringLiteral("  Formula  "), QStringLiteral("Alterar formula"));
        // 119 has a row but a blank password, a different case from 999, which has no row.
        inst_->acesso(dir_, 119, QString(), QStringLiteral("Excluir formula"));
        // The last argument is the operation's Inf_Usuario, which model 164 shows in a message.
        // 107 is created without it, so its text is empty.
        inst_->acesso(dir_, 14, QStringLiteral("cliente"), QStringLiteral("Incluir cliente"), QStringLiteral("s"));
        // SUP is the level expected in NivelUsuario once ANA is identified.
        inst_->usuario(dir_, QStringLiteral("ANA"), QStringLiteral("segredo"), QStringLiteral("SUP"));
        // Comes last, when the company's data is in place. Tables opened here without a connection
        // of their own, such as the log, are found through this global session.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
    }
    void cleanupTestCase() { inst_.reset(); }

    void semSenhaNaoPergunta_data();
    void semSenhaNaoPergunta();
    void senhaDeOperacao_data();
    void senhaDeOperacao();
    void canceladoRecusaSemMensagem();
    void usuarioIdentificado_data();
    void usuarioIdentificado();
    void senhaTrocadaPorOutraEstacaoValeNaHora();
    void modelo164MostraOTextoDaOperacao();
    void enterPassaDeCaixaEmCaixa();

private:
    // Gives the three log fields known values, so a test can tell whether they were copied to the
    // log row and cleared afterwards.
    void preparaLogDoContexto()
    {
        contexto().LogTabela = QStringLiteral("FORMULA");
        contexto().LogRegistro = QStringLiteral("000123");
        contexto().LogOperacao = QStringLiteral("E");
    }
    // The fields must be empty after accepted, refused and unasked checks alike, or they would
    // describe the wrong record in a later log row. A QVERIFY that fails here marks the test as
    // failed but returns only from this helper.
    void verificaLogDoContextoLimpo()
    {
        QVERIFY(contexto().LogTabela.isEmpty());
        QVERIFY(contexto().LogRegistro.isEmpty());
        QVERIFY(contexto().LogOperacao.isEmpty());
    }
    // Returns -1 when the month's table does not exist and 0 when it exists without rows. The
    // tests rely on the difference: -1 means no user was asked for, 0 means one was asked for and
    // refused.
    qint64 linhasDoLog()
    {
        Tabela log(tabelaDoMes());
        if (!log.existe())
            return -1;
        log.abre();
        return log.contaRegistros();
    }

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QString dir_;
};

void TesteSenhaAcesso::semSenhaNaoPergunta_data()
{
    QTest::addColumn<int>("operacao");
    QTest::newRow("fora da tabela") << 999;
    QTest::newRow("senha em branco") << 119;
}

void TesteSenhaAcesso::semSenhaNaoPergunta()
{
    QFETCH(int, operacao);
    RoteiroTeste roteiro;  // any dialog fails the test
    // Filled even though nothing will be asked, to prove that the path without a dialog clears the
    // fields too.
    preparaLogDoContexto();
    QVERIFY(PedeSenhaAcesso(operacao));
    QVERIFY(roteiro.caixas().isEmpty());
    verificaLogDoContextoLimpo();
}

void TesteSenhaAcesso::senhaDeOperacao_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("aceita");
    // Stored as "  Formula  ": compared trimmed and in upper case.
    QTest::newRow("sem brancos, maiusculas") << QStringLiteral("FORMULA") << true;
    QTest::newRow("minusculas") << QStringLiteral("formula") << true;
    QTest::newRow("com brancos") << QStringLiteral(" Formula ") << true;
    // The stored password plus one letter, so a comparison by prefix would wrongly accept it.
    QTest::newRow("errada") << QStringLiteral("formulas") << false;
    // Typing nothing is refused when a password is stored; blank passes only when the stored one
    // is blank, as for 119.
    QTest::newRow("vazia") << QString() << false;
}

void TesteSenhaAcesso::senhaDeOperacao()
{
    QFETCH(QString, digitada);
    QFETCH(bool, aceita);
    RoteiroTeste roteiro;
    Preenchimento visto;
    // Answers are queued before the call, because PedeSenhaAcesso does not return until its
    // dialogs are closed.
    roteiro.respondeModal(digita({digitada, {}, {}}, &visto));
    // A refusal opens a second box with the error, which needs its own answer. It is queued only
    // for refused rows, because an accepted password shows no message.
    if (!aceita)
        roteiro.responde(Resposta::Ok);
    preparaLogDoContexto();
    QCOMPARE(PedeSenhaAcesso(107), aceita);
    QCOMPARE(visto.legenda, QStringLiteral("Entre com a senha 107"));
    QVERIFY(!visto.painelVisivel);
    if (!aceita) {
        QCOMPARE(roteiro.ultima().texto, QStringLiteral("Senha invalida"));
        QCOMPARE(roteiro.ultima().tipo, TipoMensagem::Erro);
    }
    verificaLogDoContextoLimpo();
    QCOMPARE(linhasDoLog(), qint64(-1));  // no identification asked: no log
}

// The right password is typed and then cancelled, so the refusal can come only from the way the
// dialog was left.
void TesteSenhaAcesso::canceladoRecusaSemMensagem()
{
    RoteiroTeste roteiro;
    roteiro.respondeModal([](QDialog& d) {
        static_cast<TFormSenha&>(d).EdSenha->setText(QStringLiteral("FORMULA"));
        return Resposta::Cancelar;
    });
    QVERIFY(!PedeSenhaAcesso(107));
    // The one box is the password dialog itself; an error message after it would make two.
    QCOMPARE(roteiro.caixas().size(), 1);
}

void TesteSenhaAcesso::usuarioIdentificado_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senhaUsuario");
    QTest::addColumn<QString>("mensagem");  // empty: accepted

    // The stored password is "segredo", so this row shows that case does not matter for users
    // either.
    QTest::newRow("certo, outra caixa") << QStringLiteral("ANA") << QStringLiteral("SEGREDO") << QString();
    // Unlike the operation password, which accepts " Formula ", the user's password is not trimmed
    // at the front.
    QTest::newRow("branco a frente recusado") << QStringLiteral("ANA") << QStringLiteral(" segredo")
                                              << QStringLiteral("A senha do usuário é inválida!");
    QTest::newRow("senha errada") << QStringLiteral("ANA") << QStringLiteral("segreda")
                                  << QStringLiteral("A senha do usuário é inválida!");
    QTest::newRow("usuario desconhecido") << QStringLiteral("BETO") << QStringLiteral("segredo")
                                          << QStringLiteral("Usuário não cadastrado!");
}

void TesteSenhaAcesso::usuarioIdentificado()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senhaUsuario);
    QFETCH(QString, mensagem);
    // Establishes that the table is missing beforehand, so the 0 or 1 rows counted later prove
    // that this call created it.
    QCOMPARE(linhasDoLog(), qint64(-1));

    RoteiroTeste roteiro;
    Preenchimento visto;
    // "Cliente" is right for operation 14 in every row, so a refusal can come only from the user's
    // name or password.
    roteiro.respondeModal(digita({QStringLiteral("Cliente"), usuario, senhaUsuario}, &visto));
    if (!mensagem.isEmpty())
        roteiro.responde(Resposta::Ok);
    preparaLogDoContexto();
    const bool aceito = PedeSenhaAcesso(14);
    QVERIFY(visto.painelVisivel);
    verificaLogDoContextoLimpo();
    // The month's table is created when the dialog asks for a user, whatever comes next.
    if (!mensagem.isEmpty()) {
        QVERIFY(!aceito);
        QCOMPARE(roteiro.ultima().texto, mensagem);
        // A failed identification must not leave a user behind, since later operations would be
        // logged or allowed under that name.
        QVERIFY(contexto().UsuarioAtual.isEmpty());
        QCOMPARE(linhasDoLog(), qint64(0));
        return;
    }
    QVERIFY(aceito);
    QCOMPARE(contexto().UsuarioAtual, QStringLiteral("ANA"));
    QCOMPARE(contexto().NivelUsuario, QStringLiteral("SUP"));

    Consulta q(QStringLiteral("SELECT * FROM \"%1\"").arg(tabelaDoMes()));
    q.abre();
    QCOMPARE(q.contaRegistros(), qint64(1));
    // Tabela, Registro and Operacao hold what preparaLogDoContexto() set, although the context is
    // already empty by now: the row has to be written before the fields are cleared. Acesso holds
    // the operation's description, not its code 14.
    QCOMPARE(q.campo(QStringLiteral("Tabela")).comoTexto(), QStringLiteral("FORMULA"));
    QCOMPARE(q.campo(QStringLiteral("Acesso")).comoTexto(), QStringLiteral("Incluir cliente"));
    QCOMPARE(q.campo(QStringLiteral("Registro")).comoTexto(), QStringLiteral("000123"));
    QCOMPARE(q.campo(QStringLiteral("Operacao")).comoTexto(), QStringLiteral("E"));
    QCOMPARE(q.campo(QStringLiteral("Usuario")).comoTexto(), QStringLiteral("ANA"));
    // Only the day is compared, as the exact time of the call is not known to the test.
    QCOMPARE(q.campo(QStringLiteral("DataHora")).comoDataHora().date(), QDate::currentDate());

    // The user stays known for later operations that do not identify anyone.
    roteiro.respondeModal(digita({QStringLiteral("formula"), {}, {}}));
    QVERIFY(PedeSenhaAcesso(107));
    QCOMPARE(contexto().UsuarioAtual, QStringLiteral("ANA"));
    // Still the single row from operation 14: 107 asks for no user and adds nothing to the log.
    QCOMPARE(linhasDoLog(), qint64(1));
}

void TesteSenhaAcesso::senhaTrocadaPorOutraEstacaoValeNaHora()
{
    RoteiroTeste roteiro;
    roteiro.respondeModal(digita({QStringLiteral("formula"), {}, {}}));
    QVERIFY(PedeSenhaAcesso(107));
    {
        // Another workstation clears the password of 107.
        auto outra = Sessao::global().configPara(inst_->caminho(dir_));
        Tabela acesso(QStringLiteral("Acesso.db"));
        acesso.defineConexao(Conexao::abre(outra));
        acesso.abre();
        QVERIFY(acesso.localiza(QStringLiteral("Codigo"), {107}));
        acesso.edita();
        acesso.campo(QStringLiteral("Conteudo")).limpa();
        acesso.grava();
    }
    // No further answer is queued. The check must read the password again and find it blank; a
    // value kept from the first call would open a second dialog.
    QVERIFY(PedeSenhaAcesso(107));
    QCOMPARE(roteiro.caixas().size(), 1);
}

void TesteSenhaAcesso::modelo164MostraOTextoDaOperacao()
{
    RoteiroTeste roteiro;
    // Set inside the test because init() has already cleaned the context.
    contexto().ModeloNotaFiscal = 164;
    // The box comes while the dialog is being shown.
    roteiro.respondeModal(digita({QStringLiteral("FORMULA"), {}, {}}));
    roteiro.responde(Resposta::Ok);
    QVERIFY(PedeSenhaAcesso(107));
    // Box 0 is the password dialog and box 1 the message, in order of appearance.
    QCOMPARE(roteiro.caixas().size(), 2);
    QCOMPARE(roteiro.caixas().at(1).especie, DialogosRoteiro::Especie::Mensagem);
    QCOMPARE(roteiro.caixas().at(1).texto, QString());  // 107 has an empty Inf_Usuario
    // Empties the list of boxes, so that index 1 below is again the message of the second call.
    roteiro.limpa();
    roteiro.respondeModal(digita({QStringLiteral("cliente"), QStringLiteral("ANA"), QStringLiteral("segredo")}));
    roteiro.responde(Resposta::Ok);
    QVERIFY(PedeSenhaAcesso(14));
    QCOMPARE(roteiro.caixas().at(1).texto, QStringLiteral("s"));
}

void TesteSenhaAcesso::enterPassaDeCaixaEmCaixa()
{
    // Typed as a user does, Enter after each box: the operation password, the user, their password.
    RoteiroTeste roteiro;
    QStringList focos;
    roteiro.respondeModal([&focos](QDialog& d) {
        auto& f = static_cast<TFormSenha&>(d);
        // Clears the result first, so an Accepted read later can come only from the keys sent
        // here.
        f.setResult(0);
        // QApplication::focusWidget() reports a widget of the active window, so the dialog has to
        // be active before the focus is followed.
        QApplication::setActiveWindow(&f);
        f.EdSenha->setFocus();
        const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        QTest::keyClicks(f.EdSenha, QStringLiteral("cliente"));
        QTest::keyClick(f.EdSenha, Qt::Key_Return);
        focos << foco();
        // Keys go to whatever has the focus, not to a named box, so a wrong step in the Enter
        // chain also puts the text in the wrong place.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ANA"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focos << foco();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("segredo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focos << foco();
        // The third Enter should only reach BotaoOK, not press it. If the dialog is already
        // accepted by then, the answer is a cancel and the check below fails.
        return f.result() == QDialog::Accepted ? Resposta::Cancelar : Resposta::Ok;
    });
    QVERIFY(PedeSenhaAcesso(14));
    QCOMPARE(focos, (QStringList{"edUsuario", "edSenhaUsu", "BotaoOK"}));
    QCOMPARE(contexto().UsuarioAtual, QStringLiteral("ANA"));

    // Without the user's boxes, Enter in the password box is "OK".
    bool aceitou = false;
    // The opposite expectation: here the single Enter must have accepted the dialog, and anything
    // else is turned into a cancel.
    roteiro.respondeModal([&aceitou](QDialog& d) {
        auto& f = static_cast<TFormSenha&>(d);
        f.setResult(0);
        QApplication::setActiveWindow(&f);
        f.EdSenha->setFocus();
        QTest::keyClicks(f.EdSenha, QStringLiteral("formula"));
        QTest::keyClick(f.EdSenha, Qt::Key_Return);
        aceitou = f.result() == QDialog::Accepted;
        return aceitou ? Resposta::Ok : Resposta::Cancelar;
    });
    QVERIFY(PedeSenhaAcesso(107));
    QVERIFY(aceitou);
}

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed before it.
    TesteSenhaAcesso t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_senha_acesso.moc"

/*
 * Checks the window toolkit: message boxes, input boxes and modal dialogs reached through
 * dialogos(), Enter-key navigation between controls, and the real Qt boxes of DialogosQt. Most
 * dialog tests put a script object on the stack, which takes over dialogos() while it lives;
 * answers are queued first, the code under test then opens its boxes, and the recorded boxes are
 * compared afterwards. Tests of the Qt boxes use no script: they queue a timer before the blocking
 * call, and the timer closes the box from inside its event loop. The keyboard tests share a small
 * window that has to be shown and activated before keys are sent.
 */
#include "toolkit/RoteiroTeste.h"
#include "data/Erros.h"
#include "services/Validacao.h"
#include "toolkit/AplicacaoZenta.h"
#include "toolkit/DialogosQt.h"
#include "toolkit/NavegacaoEnter.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

using namespace zenta;

namespace {

// A window with three edits, a memo and a button, as the registries have.
struct JanelaTeste {
    // Declared before the controls because members initialise in declaration order and each
    // control takes this widget as its parent. The parent also deletes them, so the pointers below
    // own nothing.
    QWidget janela;
    QLineEdit* e1 = new QLineEdit(&janela);
    QLineEdit* e2 = new QLineEdit(&janela);
    QLineEdit* e3 = new QLineEdit(&janela);
    QPlainTextEdit* memo = new QPlainTextEdit(&janela);
    QPushButton* botao = new QPushButton(QStringLiteral("Gravar"), &janela);

    // The layout only places the controls. Qt's default focus chain follows creation order, so
    // reordering the fields above would change the order in which focus moves.
    JanelaTeste()
    {
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{e1, e2, e3, memo, botao})
            l->addWidget(w);
    }
    // The window is activated before the focus is set, since QApplication::focusWidget() reports a
    // control only while its window is the active one.
    void mostra()
    {
        janela.show();
        QApplication::setActiveWindow(&janela);
        e1->setFocus();
    }
};

// Runs `acao` on the next modal box once its event loop is running.
void naProximaModal(std::function<void(QWidget*)> acao)
{
    // Must be called before the box opens, because opening it blocks the caller; the zero timer
    // then fires in the box's own loop. The action gets null when no modal widget is active. An
    // action that closes nothing leaves the caller blocked.
    QTimer::singleShot(0, qApp, [acao] { acao(QApplication::activeModalWidget()); });
}

}  // namespace

class TesteKitJanelas : public QObject {
    Q_OBJECT
private slots:
    void avisosDasRotinasViramCaixas()
    {
        // The script has to exist before the routines run, and it needs one answer for each box
        // they will open.
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok).responde(Resposta::Ok);
        // By the CPF rule, 123456789 takes the check digits 09, so the ending 00 is refused.
        QVERIFY(!DigitoCPF(QStringLiteral("12345678900"), true));
        QVERIFY(!ValidaData(QStringLiteral("31/02/2026")));
        QCOMPARE(roteiro.caixas().size(), 2);
        QCOMPARE(roteiro.caixas()[0].tipo, TipoMensagem::Erro);
        QCOMPARE(roteiro.caixas()[0].titulo, QStringLiteral("Atenção"));
        QCOMPARE(roteiro.caixas()[0].texto, QStringLiteral("CPF Invalido"));
        QCOMPARE(roteiro.caixas()[1].tipo, TipoMensagem::Erro);
        QCOMPARE(roteiro.caixas()[1].texto, QStringLiteral("Data Invalida:31/02/2026"));
    }

    void excecaoNoTratadorVaiParaCaixaDeErro_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("erro do banco") << 0 << QStringLiteral("Key violation.");
        QTest::newRow("erro comum") << 1 << QStringLiteral("Saldo inválido para o mês");
    }
    void excecaoNoTratadorVaiParaCaixaDeErro()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        JanelaTeste j;
        int cliques = 0;
        // Only the first click throws; the second writes to the edit. Nothing in this test catches
        // the exception, so it has to become a box before it reaches mouseClick.
        QObject::connect(j.botao, &QPushButton::clicked, [&] {
            if (++cliques == 1) {
                if (tipo == 0)
                    throw ErroBanco(mensagem);
                // toStdString() encodes as UTF-8, so the accented message matches in the box only
                // if what() is read back as UTF-8.
                throw std::runtime_error(mensagem.toStdString());
            }
            j.e1->setText(QStringLiteral("gravado"));
        });
        j.mostra();
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Ok);
        QTest::mouseClick(j.botao, Qt::LeftButton);
        QCOMPARE(roteiro.caixas().size(), 1);
        QCOMPARE(int(roteiro.ultima().tipo), int(TipoMensagem::Erro));
        QCOMPARE(roteiro.ultima().titulo, QStringLiteral("Erro"));
        QCOMPARE(roteiro.ultima().texto, mensagem);
        QCOMPARE(int(roteiro.ultima().botoes), int(Botoes::Ok));

        // The program goes on: the same button works again.
        QTest::mouseClick(j.botao, Qt::LeftButton);
        QCOMPARE(cliques, 2);
        QCOMPARE(j.e1->text(), QStringLiteral("gravado"));
        // Still one box: the second click raised no error and needed no answer.
        QCOMPARE(roteiro.caixas().size(), 1);
    }

    void enterAvancaParaProximoControle()
    {
        JanelaTeste j;
        new NavegacaoEnter(&j.janela);
        j.mostra();
        QCOMPARE(QApplication::focusWidget(), j.e1);
        QTest::keyClick(j.e1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.e2);
        // The keypad Enter has a key code of its own, distinct from Key_Return, so both are
        // exercised.
        QTest::keyClick(j.e2, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), j.e3);
        QTest::keyClick(j.e3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.memo);
        // A memo keeps Enter for its new lines.
        QTest::keyClicks(j.memo, QStringLiteral("a"));
        QTest::keyClick(j.memo, Qt::Key_Return);
        QTest::keyClicks(j.memo, QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), j.memo);
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("a\nb"));
    }

    // The control case: the same window without NavegacaoEnter keeps the focus where it was, so
    // the moves in the previous test come from that object.
    void enterSoAvancaOndeForPedido()
    {
        JanelaTeste j;
        j.mostra();
        QTest::keyClick(j.e1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.e1);
    }

    // The button ends a circular focus chain, so an unwanted advance would show as the focus
    // leaving it.
    void enterNoBotaoNaoAvanca()
    {
        JanelaTeste j;
        new NavegacaoEnter(&j.janela);
        j.mostra();
        j.botao->setFocus();
        QTest::keyClick(j.botao, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.botao);
    }

    // show() does not block, so the result can be read right after the key. Escape is sent to the
    // edit and has to travel up to the dialog, which rejects itself; the navigation object must
    // not swallow it.
    void escFechaDialogoComNavegacao()
    {
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* e = new QLineEdit(&d);
        l->addWidget(e);
        l->addWidget(new QLineEdit(&d));
        new NavegacaoEnter(&d);
        d.show();
        QApplication::setActiveWindow(&d);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void roteiroRegistraEResponde()
    {
        // Answers are consumed in call order: Sim for the confirmation, "123" for the input,
        // Cancelar for the message and Ok for the plain notice.
        RoteiroTeste roteiro;
        roteiro.responde(Resposta::Sim).respondeEntrada(QStringLiteral("123")).responde(Resposta::Cancelar)
            .responde(Resposta::Ok);
        QVERIFY(dialogos().confirma(QStringLiteral("Confirma a exclusão?")));
        // The default passed here is empty, so "123" can only come from the script.
        QCOMPARE(dialogos().entrada(QStringLiteral("Senha"), QStringLiteral("Digite a senha"), QString()),
                 QStringLiteral("123"));
        QCOMPARE(dialogos().mensagem(TipoMensagem::Aviso, QStringLiteral("Atenção"), QStringLiteral("Continuar?"),
                                     Botoes::OkCancelar),
                 Resposta::Cancelar);
        dialogos().mostra(QStringLiteral("Registro gravado."));
        QCOMPARE(roteiro.caixas().size(), 4);
        QCOMPARE(roteiro.caixas().at(0).titulo, QStringLiteral("Confirmação"));
        QCOMPARE(int(roteiro.caixas().at(0).botoes), int(Botoes::SimNao));
        QCOMPARE(int(roteiro.caixas().at(1).especie), int(DialogosRoteiro::Especie::Entrada));
        QCOMPARE(roteiro.caixas().at(1).texto, QStringLiteral("Digite a senha"));
        QCOMPARE(roteiro.caixas().at(2).titulo, QStringLiteral("Atenção"));
        QCOMPARE(roteiro.caixas().at(3).titulo, QStringLiteral("ZENTA32"));
        // An empty result means that no answer was left over and no unexpected box was recorded.
        QVERIFY(roteiro.verificaSemPendencias().isEmpty());
    }

    void roteiroFalhaNaCaixaInesperada_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("sem resposta") << 0;
        QTest::newRow("resposta de outra especie") << 1;
        QTest::newRow("modal sem resposta") << 2;
    }
    void roteiroFalhaNaCaixaInesperada()
    {
        QFETCH(int, caso);
        QStringList relatadas;
        DialogosRoteiro roteiro;
        // Collects the failure messages here, so an unexpected box can be examined without failing
        // this test.
        roteiro.relator = [&](const QString& m) { relatadas << m; };
        QDialog janela;
        janela.setObjectName(QStringLiteral("TFoSenha"));
        switch (caso) {
        case 0: QVERIFY(!dialogos().confirma(QStringLiteral("Excluir o registro?"))); break;
        case 1:
            // A button answer does not fit an input box, so the call falls back to its default,
            // "7". With no usable answer, a confirmation yields false and a modal window yields
            // Cancelar.
            roteiro.responde(Resposta::Sim);
            QCOMPARE(dialogos().entrada(QStringLiteral("Código"), QStringLiteral("Informe"), QStringLiteral("7")),
                     QStringLiteral("7"));
            break;
        case 2: QCOMPARE(dialogos().modal(janela), Resposta::Cancelar); break;
        }
        QCOMPARE(relatadas.size(), 1);
        QCOMPARE(roteiro.falhas(), relatadas);
        QVERIFY(relatadas.first().contains(QStringLiteral("inesperada")));
        QVERIFY(!roteiro.verificaSemPendencias().isEmpty());
        QVERIFY(!janela.isVisible());
    }

    void roteiroFalhaOTesteEmExecucao()
    {
        RoteiroTeste roteiro;
        // Has to come right before the call, as it applies to the next check made. If the
        // unexpected box failed no check, the QCOMPARE below would pass against this expectation,
        // which Qt Test reports as a failure. Continue lets that comparison run.
        QEXPECT_FAIL("", "a caixa inesperada tem de falhar o teste", Continue);
        dialogos().aviso(QStringLiteral("Caixa que ninguém esperava"));
        QCOMPARE(roteiro.falhas().size(), 1);
    }

    void roteiroSeInstalaERestaura()
    {
        // Whatever was installed before is kept for the last comparison. Scripts nest like a
        // stack: the inner one hides the outer, and each destructor brings back the previous
        // service.
        ServicoDialogos* antes = ServicoDialogos::instalado();
        {
            RoteiroTeste externo;
            QCOMPARE(&dialogos(), static_cast<ServicoDialogos*>(&externo));
            {
                RoteiroTeste interno;
                QCOMPARE(&dialogos(), static_cast<ServicoDialogos*>(&interno));
            }
            QCOMPARE(&dialogos(), static_cast<ServicoDialogos*>(&externo));
        }
        QCOMPARE(ServicoDialogos::instalado(), antes);
    }

    void roteiroPreencheJanelaModal()
    {
        QDialog janela;
        janela.setWindowTitle(QStringLiteral("Senha de Acesso"));
        auto* senha = new QLineEdit(&janela);
        RoteiroTeste roteiro;
        // Runs while the dialog is on screen; the returned answer closes it and becomes both the
        // result of modal() and, through codigoModal, the dialog's result code.
        roteiro.respondeModal([&](QDialog& d) {
            // QVERIFY expands to a bare return, which would not compile in a lambda returning
            // Resposta, hence the inner void lambda. A failure leaves only that inner one.
            [&] { QVERIFY(d.isVisible()); }();
            QTest::keyClicks(senha, QStringLiteral("abc"));
            return Resposta::Sim;
        });
        QCOMPARE(dialogos().modal(janela), Resposta::Sim);
        QCOMPARE(senha->text(), QStringLiteral("abc"));
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.result(), codigoModal(Resposta::Sim));
        QCOMPARE(roteiro.ultima().titulo, QStringLiteral("Senha de Acesso"));
        QCOMPARE(int(roteiro.ultima().resposta), int(Resposta::Sim));
    }

    void codigosModais_data()
    {
        QTest::addColumn<int>("resposta");
        for (Resposta r : {Resposta::Ok, Resposta::Cancelar, Resposta::Sim, Resposta::Nao, Resposta::Ignorar})
            QTest::newRow(QByteArray::number(int(r)).constData()) << int(r);
    }
    void codigosModais()
    {
        QFETCH(int, resposta);
        QDialog janela;
        // Queued before modal() blocks. The dialog ends with the code made from the answer, and
        // modal() must turn it back into the same answer for each row.
        QTimer::singleShot(0, &janela, [&] { janela.done(codigoModal(Resposta(resposta))); });
        DialogosQt qt;
        QCOMPARE(int(qt.modal(janela)), resposta);
    }

    void caixaQtEmPortugues()
    {
        QString legenda;
        QStringList botoes;
        naProximaModal([&](QWidget* w) {
            auto* caixa = qobject_cast<QMessageBox*>(w);
            if (!caixa)
                return;
            legenda = caixa->windowTitle();
            for (QAbstractButton* b : caixa->buttons())
                botoes << b->text().remove(QLatin1Char('&'));
            // The button is found by its standard role, so the click does not depend on the
            // translated label.
            caixa->button(QMessageBox::No)->click();
        });
        DialogosQt qt;
        QCOMPARE(qt.mensagem(TipoMensagem::Confirmacao, {}, QStringLiteral("Confirma?"), Botoes::SimNao),
                 Resposta::Nao);
        QCOMPARE(legenda, QStringLiteral("Confirmação"));
        // Button order varies with the platform style, so the labels are sorted before comparing.
        botoes.sort();
        QCOMPARE(botoes, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
        // Uses the process's default locale: 1234.5 with two decimals gives a point for thousands
        // and a comma for decimals.
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    }

    void caixaQtQuebraLinhaNoRetornoDeCarro()
    {
        QString texto;
        naProximaModal([&](QWidget* w) {
            if (auto* caixa = qobject_cast<QMessageBox*>(w)) {
                texto = caixa->text();
                caixa->button(QMessageBox::Ok)->click();
            }
        });
        // The message separates its lines with a lone carriage return, which must reach the box as
        // a line feed.
        DialogosQt qt;
        qt.informacao(QStringLiteral("Registro ja existe - Key violation.\rTabela : FILIAL"));
        QCOMPARE(texto, QStringLiteral("Registro ja existe - Key violation.\nTabela : FILIAL"));
    }

    void entradaCanceladaDevolveOPadrao()
    {
        naProximaModal([](QWidget* w) {
            if (auto* d = qobject_cast<QInputDialog*>(w)) {
                // Text is entered before rejecting, so the test tells the default "1" apart from
                // what was typed.
                d->setTextValue(QStringLiteral("digitado"));
                d->reject();
            }
        });
        DialogosQt qt;
        QCOMPARE(qt.entrada(QStringLiteral("Filial"), QStringLiteral("Número"), QStringLiteral("1")),
                 QStringLiteral("1"));
    }
};

int main(int argc, char** argv)
{
    // The application object must exist before the tests create any widget. qExec returns the
    // number of failed tests, which becomes the exit code.
    AplicacaoZenta app(argc, argv);
    TesteKitJanelas teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_kit_janelas.moc"

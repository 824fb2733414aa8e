// The support registries of the formulas (factors, currencies, daily values, technicians,
// packaging, tinters, parameters), driven headless over a company of a test installation.
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "core/Contexto.h"
#include "data/Sessao.h"
#include "data/TDMFilial.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"
#include "formulas/janelas/RegistrosFormula.h"
#include "formulas/janelas/TFoCadastroMoedas.h"
#include "formulas/janelas/TFoCadastroValores.h"
#include "formulas/janelas/TfoCadEmbalagem.h"
#include "formulas/janelas/TfoCadFatores.h"
#include "formulas/janelas/TfoCadResptec.h"
#include "formulas/janelas/TfoParametrizacao.h"
#include "services/ClonagemRegistro.h"
#include "shell/CatalogoJanelas.h"
#include "shell/ModulosDados.h"
#include "shell/TFormSenha.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GradeDados.h"
#include "toolkit/TFoSelecaoMultipla.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace zenta;
using teste::EmpresaTeste;

namespace {

// Operates the windows that maintain the formula tables as a user would, with keys and clicks,
// then reads the rows back through tables opened apart from those windows. Answers to boxes are
// queued in a RoteiroTeste before the action that opens them, because the box runs inside that
// action. init prepares a new installation with one company and makes branch 1 current, and
// cleanup deletes the windows so that their state does not reach the next test. navegando and
// editando tell which of two modes a registry window is in. The dates below are the days used by
// the currency value tests.
const QDate kDia5(2026, 3, 5), kDia6(2026, 3, 6);

// cleanup deletes the windows named here. A window tested but not listed would stay alive into the
// next test, still tied to the previous installation.
const char* const kJanelas[] = {"TfoCadFatores", "TFoCadastroMoedas", "TFoCadastroValores", "TfoCadResptec",
                                "TfoCadEmbalagem", "TFoCadMatizador", "TfoParametrizacao"};

using Valores = QList<QPair<const char*, QVariant>>;

// What a user types into a data-aware edit, replacing what it shows.
void digita(QLineEdit* edit, const QString& texto)
{
    // Real key events are sent instead of calling setText, so the edit reacts as it does to a
    // user. Selecting and erasing first keeps the old value from mixing with the new one; decimals
    // are typed with a comma, as in "2,5".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
}

// The name must belong to a button of that window, since the callers use the result without
// testing for null.
QPushButton* botao(QWidget* janela, const char* nome)
{
    return janela->findChild<QPushButton*>(QLatin1String(nome));
}

// The registry is browsing: grid and Incluir usable, edit area, Gravar and Cancelar not.
bool navegando(QWidget* janela)
{
    // Alterar and Excluir are left out on purpose of this check, because while browsing they
    // depend on there being a row: an emptied registry disables both.
    return janela->findChild<GradeDados*>()->isEnabled() && botao(janela, "BtnIncluir")->isEnabled()
           && !janela->findChild<QWidget*>(QStringLiteral("PnlEdicao"))->isEnabled()
           && !botao(janela, "BtnGravar")->isEnabled() && !botao(janela, "BtnCancelar")->isEnabled();
}

// This is not the plain opposite of navegando. A window that switched only part of its controls
// fails both checks, so tests assert the mode they expect instead of negating the other.
bool editando(QWidget* janela)
{
    return !janela->findChild<GradeDados*>()->isEnabled() && !botao(janela, "BtnIncluir")->isEnabled()
           && !botao(janela, "BtnAlterar")->isEnabled() && !botao(janela, "BtnExcluir")->isEnabled()
           && janela->findChild<QWidget*>(QStringLiteral("PnlEdicao"))->isEnabled()
           && botao(janela, "BtnGravar")->isEnabled() && botao(janela, "BtnCancelar")->isEnabled();
}

}  // namespace

class TesteRegistrosFormula : public QObject {
    Q_OBJECT

    QTemporaryDir pastaUsuario_;
    // Created once for the whole run; init calls nova() on it before each test.
    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Directory of the company under test, set by init and used by tabela when no other directory
    // is given.
    QString dir_;

    // A table of the company as stored now, read apart from the windows.
    std::unique_ptr<Tabela> tabela(const QString& nome, const QString& diretorio = {})
    {
        return inst_->tabela(diretorio.isEmpty() ? dir_ : diretorio, nome);
    }

    // Stores one row directly, without any window. Fields not listed stay unset, and linha shows
    // them as a name with nothing after the equals sign.
    void insere(const QString& nome, const Valores& valores)
    {
        auto t = tabela(nome);
        t->insere();
        for (const auto& [campo, valor] : valores)
            t->campo(QString::fromUtf8(campo)) = valor;
        t->grava();
    }

    // Counts the rows of all branches, not just the current one.
    qint64 linhas(const QString& nome) { return tabela(nome)->contaRegistros(); }

    // "campo=valor" of the row found by key, or "ausente".
    QString linha(const QString& nome, const QVariantList& chave, const QStringList& campos)
    {
        // With an empty field list a row that exists gives an empty text, so the tests use that
        // form to ask only whether the key is there. Numbers come out with a comma and no trailing
        // zeros: 6.10 reads "6,1".
        auto t = tabela(nome);
        if (!t->procuraChave(chave))
            return QStringLiteral("ausente");
        QStringList r;
        for (const QString& c : campos)
            r << c + QLatin1Char('=') + t->campo(c).comoTexto();
        return r.join(QLatin1Char(' '));
    }

    // The result is null when the catalogue gives no window or one of another class, so each test
    // verifies the pointer before using it.
    template <class T>
    T* mostra(const char* classe)
    {
        return qobject_cast<T*>(catalogoJanelas::mostra(QString::fromLatin1(classe)));
    }

    // The company look-up of the copy answered with the company of that code.
    static void escolheEmpresa(RoteiroTeste& roteiro, const QString& codigo)
    {
        // The code is captured by value because the handler runs later, when the copy opens its
        // dialog and this function has already returned.
        roteiro.respondeModal([codigo](QDialog& d) {
            // Casting to a reference throws if another dialog comes up, so the script cannot act
            // on the wrong window.
            auto& j = dynamic_cast<TFoSelecaoMultipla&>(d);
            ModeloGrade& m = j.DbgLista->modelo();
            for (int i = 0; i < m.rowCount(); ++i)
                if (m.valor(i, QStringLiteral("Codigo")).toString() == codigo) {
                    j.DbgLista->setCurrentIndex(m.index(i, 1));
                    // BtnSel and Btn_sel are two different buttons: the first is clicked while the
                    // wanted company is the current row, the second once at the end, whether or
                    // not a row matched.
                    QTest::mouseClick(j.BtnSel, Qt::LeftButton);
                }
            QTest::mouseClick(j.Btn_sel, Qt::LeftButton);
            return respostaModal(j.result());
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pastaUsuario_.isValid());
        // The user directory is pointed to a temporary folder before the windows are registered
        // and the installation is created, so that both already run with it. The folder is a
        // member and lasts as long as the test object.
        qputenv("ZENTA32_USER_DIR", pastaUsuario_.path().toLocal8Bit());
        registraJanelasRegistrosFormula();
        inst_ = std::make_unique<teste::InstalacaoTeste>();
    }

    void init()
    {
        // The context is cleared first because the branch set further down is part of it; in the
        // other order branch 1 would be lost.
        contexto().limpa();
        inst_->nova();
        dir_ = inst_->diretorio(QStringLiteral("Loja1"));
        inst_->empresa(EmpresaTeste(1, QStringLiteral("EMPRESA UM"), dir_));
        inst_->filial(dir_, 1, QStringLiteral("MATRIZ"));
        // The global session is linked to the new company directory, the same one that tabela
        // reads, so windows and checks see the same rows.
        Sessao::global().ligaAlias(inst_->caminho(dir_));
        contexto().FilialAtual = 1;
        // The remembered company is shared state that outlives a test, so a choice made in the
        // cloning test would otherwise be carried over.
        ClonagemRegistro::empresaLembrada().clear();
    }

    void cleanup()
    {
        // This runs after a failed check too, when a window may still be open. Deleting the null
        // returned for a window that does not exist has no effect.
        for (const char* classe : kJanelas)
            delete catalogoJanelas::existente(QString::fromLatin1(classe));
        // Windows that free themselves on closing are deleted through a posted event; sending
        // those events now finishes the job before the next installation is prepared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The branch data module is not among the windows deleted above, so its tables are closed
        // by hand to keep them from staying open on the old company.
        for (Tabela* t : modulo<TDMFilial>().findChildren<Tabela*>())
            t->fecha();
    }

    void cleanupTestCase() { inst_.reset(); }

    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row it adds.
    void janelasRegistradas_data();
    void janelasRegistradas();
    void codigoDeMoeda_data();
    void codigoDeMoeda();
    void senhaRecusadaFechaAntesDoUso_data();
    void senhaRecusadaFechaAntesDoUso();
    void fatoresDaFilial_data();
    void fatoresDaFilial();
    void moedaIncluir_data();
    void moedaIncluir();
    void moedaGravarCancelarExcluir();
    void moedaClonadaParaOutraEmpresa();
    void valorGravar_data();
    void valorGravar();
    void valorAlterarSoOValorEExcluir();
    void registroComCodigoSeguinte_data();
    void registroComCodigoSeguinte();
    void responsavelQualificacao();
    void embalagem();
    void parametrizacao_data();
    void parametrizacao();
};

void TesteRegistrosFormula::janelasRegistradas_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("legenda");
    // True for the windows that are destroyed when closed. Tests that close those must hold them
    // in a QPointer, while the others are just hidden and their pointers stay valid.
    QTest::addColumn<bool>("liberaAoFechar");
    QTest::newRow("fatores") << "TfoCadFatores" << "Cadastro de Fatores" << false;
    QTest::newRow("moedas") << "TFoCadastroMoedas" << "Cadastro de Moedas" << true;
    QTest::newRow("valores") << "TFoCadastroValores" << "Cadastro de Valores" << true;
    // The space at the end belongs to the expected title, as the comparison is exact.
    QTest::newRow("responsaveis") << "TfoCadResptec" << "Cadastro de Responsável " << false;
    QTest::newRow("embalagens") << "TfoCadEmbalagem" << "Cadastro de Embalagens" << false;
    QTest::newRow("matizadores") << "TFoCadMatizador" << "Cadastro de Matizadores" << false;
    QTest::newRow("parametrizacao") << "TfoParametrizacao" << "Parametrização do PCP" << false;
}

void TesteRegistrosFormula::janelasRegistradas()
{
    QFETCH(QString, classe);
    QFETCH(QString, legenda);
    QFETCH(bool, liberaAoFechar);
    QVERIFY(catalogoJanelas::disponivel(classe));
    QWidget* j = catalogoJanelas::obtem(classe);
    QVERIFY(j);
    QCOMPARE(j->objectName(), classe);
    QCOMPARE(j->windowTitle(), legenda);
    QVERIFY(j->isWindow() && !j->isModal());
    // This attribute decides whether the catalogue's window survives its own closing, so changing
    // it also changes how the other tests may use their pointers.
    QCOMPARE(j->testAttribute(Qt::WA_DeleteOnClose), liberaAoFechar);
}

void TesteRegistrosFormula::codigoDeMoeda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("codigo");  // -1: refused
    QTest::newRow("inteiro") << "12" << 12;
    QTest::newRow("brancos em volta") << " 7 " << 7;
    // Negative codes are accepted. As -1 marks a refusal in this table, a row that types "-1"
    // could not tell the two apart.
    QTest::newRow("negativo") << "-3" << -3;
    QTest::newRow("decimal") << "1,5" << -1;
    QTest::newRow("letras") << "abc" << -1;
    QTest::newRow("numero e letra") << "12a" << -1;
    // 40000 fits an int, so the refusal comes from the smaller range of the code field and not
    // from a failed conversion.
    QTest::newRow("maior que o campo") << "40000" << -1;
    QTest::newRow("so brancos") << "  " << -1;
}

void TesteRegistrosFormula::codigoDeMoeda()
{
    QFETCH(QString, texto);
    QFETCH(int, codigo);
    const std::optional<int> lido = registrosFormula::leCodigoPequeno(texto);
    QCOMPARE(lido.value_or(-1), codigo);
}

void TesteRegistrosFormula::senhaRecusadaFechaAntesDoUso_data()
{
    QTest::addColumn<QString>("classe");
    // Each window asks for the password of its own operation number, which the test later finds in
    // the dialog's title.
    QTest::addColumn<int>("operacao");
    QTest::addColumn<bool>("cancela");  // else a wrong password is confirmed
    QTest::newRow("fatores, senha errada") << "TfoCadFatores" << 82 << false;
    QTest::newRow("fatores, cancelada") << "TfoCadFatores" << 82 << true;
    QTest::newRow("moedas, senha errada") << "TFoCadastroMoedas" << 83 << false;
    QTest::newRow("valores, cancelada") << "TFoCadastroValores" << 80 << true;
}

void TesteRegistrosFormula::senhaRecusadaFechaAntesDoUso()
{
    QFETCH(QString, classe);
    QFETCH(int, operacao);
    QFETCH(bool, cancela);
    // The value 1.5 is the witness: it must read the same after the refusal.
    insere(QStringLiteral("PCPCFG"), {{"Filial", 1}, {"Fator1", 1.5}});
    inst_->acesso(dir_, operacao, QStringLiteral("segredo"), QStringLiteral("Registro de formulas"));

    RoteiroTeste roteiro;
    QString legenda;
    // The reply both records the title and types a wrong password. When the row cancels, the typed
    // text plays no part, since the dialog is answered with Cancelar.
    roteiro.respondeModal([&legenda, cancela](QDialog& d) {
        auto& f = static_cast<TFormSenha&>(d);
        legenda = f.windowTitle();
        f.EdSenha->setText(QStringLiteral("errada"));
        return cancela ? Resposta::Cancelar : Resposta::Ok;
    });
    // A confirmed wrong password brings a second box. Its answer has to be queued before mostra,
    // because both boxes come up before that call returns.
    if (!cancela)
        roteiro.responde(Resposta::Ok);  // "Senha invalida"

    // Two of these windows are destroyed on closing, so the pointer must be one that turns null by
    // itself.
    QPointer<QWidget> janela = catalogoJanelas::mostra(classe);
    QVERIFY(janela);
    QCOMPARE(legenda, QStringLiteral("Entre com a senha %1").arg(operacao));
    // Nothing can be changed in the moments before it goes.
    QVERIFY(!janela->isEnabled());
    for (Tabela* t : janela->findChildren<Tabela*>())
        QVERIFY2(!t->editando(), qPrintable(t->nome()));
    // The window is still there when mostra returns and closes once the event loop runs. Being
    // destroyed and being hidden both count, as the classes differ in this.
    QTRY_VERIFY(!janela || !janela->isVisible());
    // One box is the password dialog alone; two are the dialog and the message about the wrong
    // password.
    QCOMPARE(roteiro.caixas().size(), cancela ? 1 : 2);
    QCOMPARE(linha(QStringLiteral("PCPCFG"), {1}, {QStringLiteral("Fator1")}), QStringLiteral("Fator1=1,5"));

    // The row of the factors was let go: another user may edit it.
    Tabela outra(QStringLiteral("PCPCFG"));
    // The table gets a connection of its own so that its edit competes with the window's as
    // another user's would. The edit itself is the check, and cancela leaves the row unchanged.
    outra.defineConexao(Conexao::abre(Sessao::global().configPara(inst_->caminho(dir_))));
    outra.abre();
    outra.edita();
    outra.cancela();
}

void TesteRegistrosFormula::fatoresDaFilial_data()
{
    QTest::addColumn<int>("filial");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("filial com linha, OK") << 1 << true << "Fator1=2,5 Fator5=0,75 UltimaFormula=40";
    QTest::newRow("filial sem linha, OK") << 3 << true << "Fator1=2,5 Fator5=0,75 UltimaFormula=40";
    // The row is created before editing: it stays, as it was created.
    QTest::newRow("filial sem linha, Cancelar") << 3 << false << "Fator1= Fator5= UltimaFormula=";
    // Unlike the row created for branch 3, this one had values before the window opened, and
    // Cancelar brings back 1,5 and 12.
    QTest::newRow("filial com linha, Cancelar") << 1 << false << "Fator1=1,5 Fator5= UltimaFormula=12";
}

void TesteRegistrosFormula::fatoresDaFilial()
{
    QFETCH(int, filial);
    QFETCH(bool, confirma);
    QFETCH(QString, esperado);
    insere(QStringLiteral("PCPCFG"), {{"Filial", 1}, {"Fator1", 1.5}, {"UltimaFormula", 12}});
    // Branch 2 is never the current one; its row shows that the window does not touch other
    // branches.
    insere(QStringLiteral("PCPCFG"), {{"Filial", 2}, {"Fator1", 9.0}, {"UltimaFormula", 99}});
    // Must come before the window is shown, since it opens directly on the row of the current
    // branch.
    contexto().FilialAtual = filial;

    RoteiroTeste roteiro;  // no password registered: no box
    auto* j = mostra<TfoCadFatores>("TfoCadFatores");
    QVERIFY(j && j->isEnabled());
    // There is no browsing mode here: the window opens already editing.
    QCOMPARE(j->TPcpCfg->estado(), ConjuntoDados::Estado::Editando);
    QCOMPARE(j->TPcpCfg->campo(QStringLiteral("Filial")).comoInteiro(), filial);
    // Already stored before anything is typed.
    QVERIFY(linha(QStringLiteral("PCPCFG"), {filial}, {}) != QStringLiteral("ausente"));

    digita(j->EdFator1, QStringLiteral("2,5"));
    digita(j->EdFator5, QStringLiteral("0,75"));
    digita(j->EdUltimaFormula, QStringLiteral("40"));
    QTest::mouseClick(confirma ? j->BtnOk : j->BtnCancelar, Qt::LeftButton);
    QVERIFY(!j->isVisible());
    // Both buttons must also close the table, which ends the window's hold on the row.
    QVERIFY(!j->TPcpCfg->ativo());

    const QStringList campos{QStringLiteral("Fator1"), QStringLiteral("Fator5"), QStringLiteral("UltimaFormula")};
    QCOMPARE(linha(QStringLiteral("PCPCFG"), {filial}, campos), esperado);
    QCOMPARE(linha(QStringLiteral("PCPCFG"), {2}, campos), QStringLiteral("Fator1=9 Fator5= UltimaFormula=99"));
    // Two rows were inserted above; the third exists just when the window had to create one for
    // branch 3, even if it was then cancelled.
    QCOMPARE(linhas(QStringLiteral("PCPCFG")), qint64(filial == 3 ? 3 : 2));
}

void TesteRegistrosFormula::moedaIncluir_data()
{
    QTest::addColumn<QString>("digitado");
    // The message type travels as an int, which also leaves room for -1 when no message is
    // expected.
    QTest::addColumn<int>("tipo");  // -1: no box
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("incluida");
    QTest::newRow("letras") << "abc" << int(TipoMensagem::Erro) << "Codigo invalido" << false;
    QTest::newRow("decimal") << "1,5" << int(TipoMensagem::Erro) << "Codigo invalido" << false;
    QTest::newRow("existente") << "2" << int(TipoMensagem::Informacao) << "Codigo ja existe" << false;
    QTest::newRow("caixa cancelada") << "" << -1 << "" << false;
    QTest::newRow("novo") << "7" << -1 << "" << true;
}

void TesteRegistrosFormula::moedaIncluir()
{
    QFETCH(QString, digitado);
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    QFETCH(bool, incluida);
    // EURO has the lower code but comes second by name, so finding DOLAR first proves that the
    // window sorts by name and not by code.
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 1}, {"NOME_MOEDA", "EURO"}, {"SIMBOLO", "EUR"}});
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 2}, {"NOME_MOEDA", "DOLAR"}, {"SIMBOLO", "US$"}});

    RoteiroTeste roteiro;
    auto* j = mostra<TFoCadastroMoedas>("TFoCadastroMoedas");
    QVERIFY(j && navegando(j));
    QCOMPARE(j->TMoeda->campo(QStringLiteral("NOME_MOEDA")).comoTexto(), QStringLiteral("DOLAR"));  // by name

    roteiro.respondeEntrada(digitado);
    // The answer is queued only when a message is expected. The first box is the one asking for
    // the code, so a refusal makes two boxes and the other cases one.
    if (tipo >= 0)
        roteiro.responde(Resposta::Ok);
    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    QCOMPARE(roteiro.caixas().first().titulo, QStringLiteral("Incluir Novo"));
    QCOMPARE(roteiro.caixas().first().texto, QStringLiteral("Codigo"));
    if (tipo >= 0) {
        QCOMPARE(roteiro.caixas().size(), 2);
        QCOMPARE(int(roteiro.ultima().tipo), tipo);
        QCOMPARE(roteiro.ultima().texto, mensagem);
    } else {
        QCOMPARE(roteiro.caixas().size(), 1);
    }
    // Whatever the outcome, the table must be back on the name index, or the grid would change its
    // order after an inclusion.
    QCOMPARE(j->TMoeda->nomeIndice(), registrosFormula::IndiceNomeMoeda);
    QCOMPARE(linhas(QStringLiteral("MOEDA")), qint64(incluida ? 3 : 2));
    if (!incluida) {
        QVERIFY(navegando(j));
        QVERIFY(!j->TMoeda->editando());
        return;
    }
    QVERIFY(editando(j));
    QVERIFY(j->EdNome->isEnabled() && j->EdSimbolo->isEnabled());
    // The new row has already been stored with its code alone and is now being edited, which is
    // why the state is not Inserindo and the separate reading below finds code 7 with an empty
    // name.
    QCOMPARE(j->TMoeda->estado(), ConjuntoDados::Estado::Editando);
    QCOMPARE(j->TMoeda->campo(QStringLiteral("Cod_Moeda")).comoInteiro(), 7);
    QCOMPARE(linha(QStringLiteral("MOEDA"), {7}, {QStringLiteral("NOME_MOEDA")}), QStringLiteral("NOME_MOEDA="));
}

void TesteRegistrosFormula::moedaGravarCancelarExcluir()
{
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 1}, {"NOME_MOEDA", "DOLAR"}, {"SIMBOLO", "US$"}});
    RoteiroTeste roteiro;
    QPointer<TFoCadastroMoedas> j = mostra<TFoCadastroMoedas>("TFoCadastroMoedas");
    QVERIFY(j);
    const QStringList campos{QStringLiteral("NOME_MOEDA"), QStringLiteral("SIMBOLO")};

    // Cancelling a new currency keeps its code, with no name.
    roteiro.respondeEntrada(QStringLiteral("5"));
    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    digita(j->EdNome, QStringLiteral("IENE"));
    // Cancelling undoes the edit of the name but not the earlier storing of the code, so row 5
    // remains and counts in the totals further down.
    QTest::mouseClick(j->BtnCancelar, Qt::LeftButton);
    QVERIFY(navegando(j));
    QCOMPARE(linha(QStringLiteral("MOEDA"), {5}, campos), QStringLiteral("NOME_MOEDA= SIMBOLO="));

    // Gravar keeps what was typed.
    roteiro.respondeEntrada(QStringLiteral("6"));
    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    digita(j->EdNome, QStringLiteral("LIBRA"));
    digita(j->EdSimbolo, QStringLiteral("GBP"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QVERIFY(navegando(j));
    QCOMPARE(linha(QStringLiteral("MOEDA"), {6}, campos), QStringLiteral("NOME_MOEDA=LIBRA SIMBOLO=GBP"));

    // Alterar of the current one.
    QVERIFY(j->TMoeda->localiza(QStringLiteral("Cod_Moeda"), {1}));
    QTest::mouseClick(j->BtnAlterar, Qt::LeftButton);
    QVERIFY(editando(j));
    digita(j->EdNome, QStringLiteral("DOLAR AMERICANO"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QCOMPARE(linha(QStringLiteral("MOEDA"), {1}, campos), QStringLiteral("NOME_MOEDA=DOLAR AMERICANO SIMBOLO=US$"));

    // Excluir asks first.
    roteiro.responde(Resposta::Nao).responde(Resposta::Sim);
    QTest::mouseClick(j->BtnExcluir, Qt::LeftButton);
    QCOMPARE(linhas(QStringLiteral("MOEDA")), qint64(3));
    QTest::mouseClick(j->BtnExcluir, Qt::LeftButton);
    QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma eliminação desta moeda ?"));
    QCOMPARE(roteiro.ultima().botoes, Botoes::SimNao);
    QCOMPARE(linhas(QStringLiteral("MOEDA")), qint64(2));
    QCOMPARE(linha(QStringLiteral("MOEDA"), {1}, {}), QStringLiteral("ausente"));

    // Closing releases the window.
    j->close();
    // Closing deletes the window through a posted event, so the check waits while the event loop
    // runs.
    QTRY_VERIFY(!j);
}

void TesteRegistrosFormula::moedaClonadaParaOutraEmpresa()
{
    const QString dir2 = inst_->diretorio(QStringLiteral("Loja2"));
    // The second company must exist before the window asks for a destination, since the dialog is
    // answered with its code.
    inst_->empresa(EmpresaTeste(2, QStringLiteral("EMPRESA DOIS"), dir2));
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 1}, {"NOME_MOEDA", "DOLAR"}, {"SIMBOLO", "US$"}});
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 3}, {"NOME_MOEDA", "EURO"}, {"SIMBOLO", "EUR"}});

    RoteiroTeste roteiro;
    auto* j = mostra<TFoCadastroMoedas>("TFoCadastroMoedas");
    QVERIFY(j);
    QCOMPARE(j->ClonarRegistro->text(), QStringLiteral("Clonar Registro P/ Outra Empresa"));
    // Under ActionsContextMenu Qt builds the menu from the widget's own actions, so the action has
    // to be added to the grid to be offered there.
    QVERIFY(j->DBGrid1->actions().contains(j->ClonarRegistro));
    QCOMPARE(j->DBGrid1->contextMenuPolicy(), Qt::ActionsContextMenu);

    // By name DOLAR comes first, so moving to code 3 makes sure the copy takes the current row and
    // not the first one.
    QVERIFY(j->TMoeda->localiza(QStringLiteral("Cod_Moeda"), {3}));
    // Queued before the trigger, because the company dialog runs inside it.
    escolheEmpresa(roteiro, QStringLiteral("2"));
    j->ClonarRegistro->trigger();
    // The company dialog is the one box: no message follows a successful copy.
    QCOMPARE(roteiro.caixas().size(), 1);

    auto destino = tabela(QStringLiteral("MOEDA"), dir2);
    // A single row at the destination shows that currency 1 was not copied along with the chosen
    // one.
    QCOMPARE(destino->contaRegistros(), qint64(1));
    QCOMPARE(destino->campo(QStringLiteral("Cod_Moeda")).comoInteiro(), 3);
    QCOMPARE(destino->campo(QStringLiteral("NOME_MOEDA")).comoTexto(), QStringLiteral("EURO"));
    QCOMPARE(destino->campo(QStringLiteral("SIMBOLO")).comoTexto(), QStringLiteral("EUR"));
}

void TesteRegistrosFormula::valorGravar_data()
{
    QTest::addColumn<int>("moeda");  // 0: none chosen
    // The date is typed as digits alone, day, month and year, and the test reads it back with the
    // same pattern: 05032026 is 5 March 2026.
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("tipo");   // -1: posted
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("outro dia") << 1 << "06032026" << -1 << "";
    // Currency and date together form the key, so the same day is free for another currency.
    QTest::newRow("outra moeda, mesmo dia") << 2 << "05032026" << -1 << "";
    QTest::newRow("mesma moeda e dia") << 1 << "05032026" << int(TipoMensagem::Informacao) << "Data ja existe";
    // The text is left empty to say that the wording is not fixed; the test then just requires
    // some message.
    QTest::newRow("sem moeda") << 0 << "05032026" << int(TipoMensagem::Erro) << "";
}

void TesteRegistrosFormula::valorGravar()
{
    QFETCH(int, moeda);
    QFETCH(QString, data);
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 1}, {"NOME_MOEDA", "DOLAR"}});
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 2}, {"NOME_MOEDA", "EURO"}});
    insere(QStringLiteral("VALORES"), {{"Cod_Moeda", 1}, {"DATA", kDia5}, {"VALOR", 5.25}});

    RoteiroTeste roteiro;
    auto* j = mostra<TFoCadastroValores>("TFoCadastroValores");
    QVERIFY(j && navegando(j) && j->BtnFechar->isEnabled());

    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    QVERIFY(editando(j) && !j->BtnFechar->isEnabled());
    QVERIFY(j->CbMoeda->isEnabled() && j->EdData->isEnabled() && j->EdValor->isEnabled());
    QCOMPARE(j->TValores->estado(), ConjuntoDados::Estado::Inserindo);
    if (moeda) {
        // The item is found by the currency code stored with it, so the test does not depend on
        // the order of the list.
        const int indice = j->CbMoeda->findData(moeda);
        QVERIFY(indice >= 0);
        j->CbMoeda->setCurrentIndex(indice);
        // Qt emits activated when the user picks an item, not when the index is set by code, so
        // the signal is sent by hand to have the window react to the choice.
        emit j->CbMoeda->activated(indice);
    }
    digita(j->EdData, data);
    digita(j->EdValor, QStringLiteral("6,10"));
    if (tipo >= 0)
        roteiro.responde(Resposta::Ok);
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);

    // The browsing state returns in every case; a refused row is cancelled.
    QVERIFY(navegando(j));
    QVERIFY(!j->TValores->editando());
    if (tipo < 0) {
        QCOMPARE(roteiro.caixas().size(), 0);
        // The row that was there plus the new one.
        QCOMPARE(linhas(QStringLiteral("VALORES")), qint64(2));
        QCOMPARE(linha(QStringLiteral("VALORES"), {moeda, QDate::fromString(data, QStringLiteral("ddMMyyyy"))},
                       {QStringLiteral("VALOR")}),
                 QStringLiteral("VALOR=6,1"));
        return;
    }
    QCOMPARE(roteiro.caixas().size(), 1);
    QCOMPARE(int(roteiro.ultima().tipo), tipo);
    if (!mensagem.isEmpty())
        QCOMPARE(roteiro.ultima().texto, mensagem);
    else
        QVERIFY(!roteiro.ultima().texto.isEmpty());
    QCOMPARE(linhas(QStringLiteral("VALORES")), qint64(1));
    // The refused entry typed 6,10; finding 5,25 shows that it did not overwrite the existing row
    // with the same key.
    QCOMPARE(linha(QStringLiteral("VALORES"), {1, kDia5}, {QStringLiteral("VALOR")}), QStringLiteral("VALOR=5,25"));
}

void TesteRegistrosFormula::valorAlterarSoOValorEExcluir()
{
    insere(QStringLiteral("MOEDA"), {{"Cod_Moeda", 1}, {"NOME_MOEDA", "DOLAR"}});
    insere(QStringLiteral("VALORES"), {{"Cod_Moeda", 1}, {"DATA", kDia5}, {"VALOR", 5.25}});
    insere(QStringLiteral("VALORES"), {{"Cod_Moeda", 1}, {"DATA", kDia6}, {"VALOR", 5.5}});

    RoteiroTeste roteiro;
    QPointer<TFoCadastroValores> j = mostra<TFoCadastroValores>("TFoCadastroValores");
    QVERIFY(j);
    // Confirms that the window starts on 5 March, because the alteration and the deletion below
    // act on the current row.
    QCOMPARE(j->TValores->campo(QStringLiteral("DATA")).comoData(), kDia5);
    QTest::mouseClick(j->BtnAlterar, Qt::LeftButton);
    QVERIFY(editando(j));
    // Currency and date are the key of the row, so an alteration leaves just the value open to
    // change.
    QVERIFY(!j->CbMoeda->isEnabled() && !j->EdData->isEnabled() && j->EdValor->isEnabled());
    digita(j->EdValor, QStringLiteral("5,30"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QVERIFY(navegando(j));
    QCOMPARE(linha(QStringLiteral("VALORES"), {1, kDia5}, {QStringLiteral("VALOR")}), QStringLiteral("VALOR=5,3"));

    roteiro.responde(Resposta::Sim);
    QTest::mouseClick(j->BtnExcluir, Qt::LeftButton);
    QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma exclusao do registro"));
    QCOMPARE(roteiro.ultima().botoes, Botoes::SimNao);
    QCOMPARE(linhas(QStringLiteral("VALORES")), qint64(1));
    // With one row left and this key absent, the row of 6 March is the one that remains.
    QCOMPARE(linha(QStringLiteral("VALORES"), {1, kDia5}, {}), QStringLiteral("ausente"));

    QTest::mouseClick(j->BtnFechar, Qt::LeftButton);
    QTRY_VERIFY(!j);
}

// Both registries follow the same steps, so one test serves the two and differs only in the window
// class and the table read back.
void TesteRegistrosFormula::registroComCodigoSeguinte_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("nomeTabela");
    QTest::newRow("responsaveis") << "TfoCadResptec" << "RESPTEC";
    QTest::newRow("matizadores") << "TFoCadMatizador" << "MATIZADOR";
}

void TesteRegistrosFormula::registroComCodigoSeguinte()
{
    QFETCH(QString, classe);
    QFETCH(QString, nomeTabela);
    RoteiroTeste roteiro;
    QWidget* j = catalogoJanelas::mostra(classe);
    QVERIFY(j && navegando(j));
    // The controls are looked up by object name because the test handles both classes through a
    // plain QWidget. The names EdNome and EdCodigo must stay the same in the two windows.
    auto* nome = j->findChild<EditDados*>(QStringLiteral("EdNome"));
    auto* codigo = j->findChild<EditDados*>(QStringLiteral("EdCodigo"));
    const QStringList campos{QStringLiteral("Nome")};

    // The first of an empty table is 1, stored at once.
    QTest::mouseClick(botao(j, "BtnIncluir"), Qt::LeftButton);
    QVERIFY(editando(j) && !botao(j, "BtnFechar")->isEnabled());
    QCOMPARE(codigo->text(), QStringLiteral("1"));
    QVERIFY(codigo->isReadOnly());
    // The row is in the table before Gravar, with its code and no name yet.
    QCOMPARE(linha(nomeTabela, {1}, campos), QStringLiteral("Nome="));
    digita(nome, QStringLiteral("ANA"));
    QTest::mouseClick(botao(j, "BtnGravar"), Qt::LeftButton);
    QVERIFY(navegando(j) && botao(j, "BtnFechar")->isEnabled());
    QCOMPARE(linha(nomeTabela, {1}, campos), QStringLiteral("Nome=ANA"));

    // Cancelling a new one removes the row Incluir wrote.
    QTest::mouseClick(botao(j, "BtnIncluir"), Qt::LeftButton);
    QCOMPARE(codigo->text(), QStringLiteral("2"));
    // The count already includes the row being typed, which is what Cancelar has to remove again.
    // The currency registry behaves differently and keeps the code of a cancelled inclusion.
    QCOMPARE(linhas(nomeTabela), qint64(2));
    digita(nome, QStringLiteral("BETO"));
    QTest::mouseClick(botao(j, "BtnCancelar"), Qt::LeftButton);
    QVERIFY(navegando(j));
    QCOMPARE(linhas(nomeTabela), qint64(1));
    QCOMPARE(linha(nomeTabela, {2}, campos), QStringLiteral("ausente"));

    // Cancelling an alteration keeps the row as it was.
    QTest::mouseClick(botao(j, "BtnAlterar"), Qt::LeftButton);
    QVERIFY(editando(j));
    digita(nome, QStringLiteral("ANA MARIA"));
    QTest::mouseClick(botao(j, "BtnCancelar"), Qt::LeftButton);
    // Here Cancelar must not remove the row: it undoes the typing, since the row existed before
    // the edit began.
    QCOMPARE(linha(nomeTabela, {1}, campos), QStringLiteral("Nome=ANA"));

    roteiro.responde(Resposta::Sim);
    QTest::mouseClick(botao(j, "BtnExcluir"), Qt::LeftButton);
    QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma eliminação deste registro ?"));
    QCOMPARE(linhas(nomeTabela), qint64(0));
    // Nothing left to alter or delete.
    QVERIFY(!botao(j, "BtnAlterar")->isEnabled() && !botao(j, "BtnExcluir")->isEnabled());
    QVERIFY(botao(j, "BtnIncluir")->isEnabled());

    QTest::mouseClick(botao(j, "BtnFechar"), Qt::LeftButton);
    // These two windows are hidden and not destroyed on closing, so the plain pointer can still be
    // read here.
    QVERIFY(!j->isVisible());
}

void TesteRegistrosFormula::responsavelQualificacao()
{
    // The single code is 4, so the next must be 5: numbering goes on from the existing code and
    // does not fill the gap from 1 to 3.
    insere(QStringLiteral("RESPTEC"), {{"Codigo", 4}, {"Nome", "CARLOS"}, {"Qualificacao", "Mecânico"}});
    RoteiroTeste roteiro;
    auto* j = mostra<TfoCadResptec>("TfoCadResptec");
    QVERIFY(j);
    QCOMPARE(j->CbQualificacao->currentText(), QStringLiteral("Mecânico"));
    QCOMPARE(j->CbQualificacao->count(), 3);

    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    QCOMPARE(j->EdCodigo->text(), QStringLiteral("5"));
    // A new row starts with no qualification chosen, instead of keeping the one shown for the
    // previous person.
    QCOMPARE(j->CbQualificacao->currentIndex(), -1);
    digita(j->EdNome, QStringLiteral("DORA"));
    const int indice = j->CbQualificacao->findText(QStringLiteral("Resp.Técnico"));
    QCOMPARE(indice, 1);
    j->CbQualificacao->setCurrentIndex(indice);
    // Setting the index does not emit activated, so the signal is sent by hand as a user's choice
    // would.
    emit j->CbQualificacao->activated(indice);
    digita(j->EdFone1, QStringLiteral("1133334444"));
    // The second phone is skipped on purpose: it must stay empty, which shows that each edit
    // writes its own field.
    digita(j->EdFone3, QStringLiteral("11999998888"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QCOMPARE(linha(QStringLiteral("RESPTEC"), {5},
                   {QStringLiteral("Nome"), QStringLiteral("Qualificacao"), QStringLiteral("Fone1"),
                    QStringLiteral("Fone2"), QStringLiteral("Fone3")}),
             QStringLiteral("Nome=DORA Qualificacao=Resp.Técnico Fone1=1133334444 Fone2= Fone3=11999998888"));
}

void TesteRegistrosFormula::embalagem()
{
    RoteiroTeste roteiro;
    auto* j = mostra<TfoCadEmbalagem>("TfoCadEmbalagem");
    QVERIFY(j && navegando(j));
    QCOMPARE(j->DBGrid1->modelo().rowCount(), 0);

    // The first of an empty table is 1, kept only once saved.
    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    QVERIFY(editando(j));
    QCOMPARE(j->EdCodigo->text(), QStringLiteral("1"));
    QVERIFY(j->EdCodigo->isReadOnly());
    // The code is shown while the table is still empty, unlike the registries that store the row
    // as soon as Incluir is clicked.
    QCOMPARE(linhas(QStringLiteral("EMBALAGE")), qint64(0));
    digita(j->EdDescricao, QStringLiteral("LATA 18L"));
    digita(j->EdPesoLiq, QStringLiteral("18"));
    digita(j->EdPesoEmbal, QStringLiteral("0,9"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QVERIFY(navegando(j));
    const QStringList campos{QStringLiteral("Descricao"), QStringLiteral("Peso_Liq"), QStringLiteral("Peso_Embal")};
    QCOMPARE(linha(QStringLiteral("EMBALAGE"), {1}, campos),
             QStringLiteral("Descricao=LATA 18L Peso_Liq=18 Peso_Embal=0,9"));
    // The grid must show the saved row without the window being reopened.
    QCOMPARE(j->DBGrid1->modelo().rowCount(), 1);
    QCOMPARE(j->DBGrid1->modelo().valor(0, QStringLiteral("Descricao")).toString(), QStringLiteral("LATA 18L"));

    // A new one cancelled leaves nothing.
    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    QCOMPARE(j->EdCodigo->text(), QStringLiteral("2"));
    digita(j->EdDescricao, QStringLiteral("BALDE"));
    QTest::mouseClick(j->BtnCancelar, Qt::LeftButton);
    QVERIFY(navegando(j));
    QCOMPARE(linhas(QStringLiteral("EMBALAGE")), qint64(1));
    // After cancelling, the edit area goes back to the listed row and drops the typed text.
    QCOMPARE(j->EdDescricao->text(), QStringLiteral("LATA 18L"));

    // The next one follows the last listed; the edit area follows the grid.
    QTest::mouseClick(j->BtnIncluir, Qt::LeftButton);
    // The code is 2 once more, because the cancelled inclusion never stored it.
    QCOMPARE(j->EdCodigo->text(), QStringLiteral("2"));
    digita(j->EdDescricao, QStringLiteral("GALAO 3,6L"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QCOMPARE(j->DBGrid1->modelo().rowCount(), 2);
    // Saving left two rows in the grid; selecting the first makes the alteration and the deletion
    // below act on code 1.
    j->DBGrid1->setCurrentIndex(j->DBGrid1->modelo().index(0, 0));
    QCOMPARE(j->EdDescricao->text(), QStringLiteral("LATA 18L"));

    QTest::mouseClick(j->BtnAlterar, Qt::LeftButton);
    QVERIFY(editando(j));
    digita(j->EdPesoLiq, QStringLiteral("17,5"));
    QTest::mouseClick(j->BtnGravar, Qt::LeftButton);
    QCOMPARE(linha(QStringLiteral("EMBALAGE"), {1}, {QStringLiteral("Peso_Liq")}), QStringLiteral("Peso_Liq=17,5"));

    roteiro.responde(Resposta::Sim);
    QTest::mouseClick(j->BtnExcluir, Qt::LeftButton);
    QCOMPARE(roteiro.ultima().texto, QStringLiteral("Confirma eliminação deste registro ?"));
    QCOMPARE(linhas(QStringLiteral("EMBALAGE")), qint64(1));
    QCOMPARE(linha(QStringLiteral("EMBALAGE"), {1}, {}), QStringLiteral("ausente"));
    QCOMPARE(j->DBGrid1->modelo().rowCount(), 1);
    // With the first row gone, the edit area must move on to the remaining one and not keep
    // showing the deleted text.
    QCOMPARE(j->EdDescricao->text(), QStringLiteral("GALAO 3,6L"));
}

void TesteRegistrosFormula::parametrizacao_data()
{
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QString>("esperado");  // UltimaFormula of the row edited
    QTest::newRow("OK grava") << false << true << "UltimaFormula=250";
    // Fechar plays the part of a cancel button here, so the typed 250 is dropped and 120 stays.
    QTest::newRow("Fechar cancela") << false << false << "UltimaFormula=120";
    QTest::newRow("tabela vazia ganha a linha da filial") << true << true << "UltimaFormula=250";
}

void TesteRegistrosFormula::parametrizacao()
{
    QFETCH(bool, vazia);
    QFETCH(bool, confirma);
    QFETCH(QString, esperado);
    // With no row inserted, the window itself must create the one of branch 1, made current by
    // init.
    if (!vazia)
        insere(QStringLiteral("PCPCFG"), {{"Filial", 1}, {"UltimaFormula", 120}});

    RoteiroTeste roteiro;
    auto* j = mostra<TfoParametrizacao>("TfoParametrizacao");
    QVERIFY(j);
    // The state is the same whether the row was found or has just been created.
    QCOMPARE(j->TPcpCfg->estado(), ConjuntoDados::Estado::Editando);
    digita(j->EdUltimaFormula, QStringLiteral("250"));
    QTest::mouseClick(confirma ? j->BtnOk : j->BtnFechar, Qt::LeftButton);
    QVERIFY(!j->isVisible());
    QCOMPARE(linha(QStringLiteral("PCPCFG"), {1}, {QStringLiteral("UltimaFormula")}), esperado);
    // One row in all three cases: an existing row is edited in place, and an empty table gains
    // exactly one.
    QCOMPARE(linhas(QStringLiteral("PCPCFG")), qint64(1));
}

int main(int argc, char** argv)
{
    teste::pulaSemCluster();
    // The windows are real widgets, so a full QApplication must exist before any of them is
    // created.
    QApplication app(argc, argv);
    TesteRegistrosFormula t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_registros_formula.moc"

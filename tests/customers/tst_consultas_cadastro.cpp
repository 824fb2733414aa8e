// Registration look-ups: digits, the municipality code, the states' pages, the proof text's
// boxes and what reaches the registry, the CNPJ service through a fake HTTP server (success,
// 404, bad JSON, silence past the limit, a closed port), the window and the commands.
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"
#include "toolkit/RoteiroTeste.h"

#include "customers/ConsultasCadastro.h"
#include "customers/janelas/TfoConsultaCnpj.h"
#include "data/Sessao.h"
#include "services/ArquivoIni.h"
#include "toolkit/AbreEndereco.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

// Sample answer that mixes the forms the reader must cope with: the CNPJ as a string, the CEP and
// activity codes as bare numbers, a secondary activity with code 0 and no description, and a null
// field. Several tests share it, so changing a value here means changing their expected texts too.
const QByteArray Comprovante = R"({"cnpj": "11222333000181", "razao_social": "TINTAS BOAS LTDA", "logradouro": "RUA DAS FLORES",
 "numero": "120A", "complemento": "SALA 2", "cep": 93010001, "bairro": "CENTRO", "municipio": "SAO LEOPOLDO", "uf": "RS",
 "cnae_fiscal": 4741500, "cnae_fiscal_descricao": "Comercio varejista de tintas",
 "cnaes_secundarios": [{"codigo": 4744099, "descricao": "Materiais de construcao"}, {"codigo": 0, "descricao": ""}],
 "descricao_situacao_cadastral": "ATIVA", "data_situacao_cadastral": "2005-11-03",
 "descricao_motivo_situacao_cadastral": "SEM MOTIVO", "situacao_especial": null})";

// A local HTTP server answering by the CNPJ in the path.
class ServidorFalso : public QObject {
public:
    // The server lives in the test's own thread, so its handlers run only while that thread
    // processes events. Each test that talks to it has to wait in a way that keeps the event loop
    // turning.
    ServidorFalso()
    {
        // No port is given, so the system picks a free one. It is known only after this call,
        // through porta().
        servidor_.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the loop drains
            // them all. The socket is also the context of the inner connection, which therefore
            // ends with it.
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray pedido = s->readAll();
                    // The length is counted in bytes, which is what the header needs.
                    // disconnectFromHost still sends what is waiting to be written before it
                    // closes, so the client gets the complete body.
                    const auto responde = [s](const QByteArray& status, const QByteArray& corpo) {
                        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                                 + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
                        s->disconnectFromHost();
                    };
                    // The CNPJ is looked for anywhere in the request, so the path around it may
                    // change freely. Each 14-digit number picks one outcome, and a number not
                    // listed, such as 00000000000000, falls to the 404 at the end.
                    if (pedido.contains("11222333000181"))
                        responde("200 OK", Comprovante);
                    else if (pedido.contains("99999999999999"))
                        responde("200 OK", "<html>fora do ar</html>");
                    else if (pedido.contains("55555555555555"))
                        return;  // silence
                    else if (pedido.contains("77777777777777"))
                        responde("500 Internal Server Error", "erro");
                    else
                        responde("404 Not Found", "{}");
                });
            }
        });
    }
    // Gives 0 unless the server is listening, so the object must be built before an address is
    // made from it.
    quint16 porta() const { return servidor_.serverPort(); }

private:
    QTcpServer servidor_;
};

}  // namespace

// The installation and the fake server are made once for the whole run, while the company folder
// and the addresses in norvex.ini are set again before each test. A test may therefore change a
// key without putting it back.
class TesteConsultasCadastro : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    // Folder of the company made by init(); linhaDeComando registers it as company 1 so that the
    // commands can open it.
    QString dir_;
    std::unique_ptr<ServidorFalso> servidor_;

    // Built from the session's current installation folder, the same one enderecos() reads, so a
    // value written by configura() is seen by the look-ups.
    QString ini() const { return QDir(Sessao::global().diretorioInstalacao()).filePath(QStringLiteral("norvex.ini")); }
    void configura(const QString& chave, const QString& valor)
    {
        GravaValorIni(ini(), QStringLiteral("ConsultasCadastro"), chave, valor);
    }
    // Reads the settings again on each call. semServidorOuEndereco depends on this when it changes
    // the CNPJ key twice within one test.
    clientes::EnderecosConsulta enderecos() const
    {
        return clientes::leEnderecosConsulta(Sessao::global().diretorioInstalacao());
    }

private slots:
    // The server has to exist before the first init(), which asks for its port.
    void initTestCase()
    {
        inst_ = std::make_unique<teste::InstalacaoTeste>();
        servidor_ = std::make_unique<ServidorFalso>();
    }

    // Qt Test runs this before each test function and again before each data row, so the rows of
    // pedidos start from the same settings.
    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        // Only %1 is replaced here, by the port; {cnpj} stays in the stored address as the place
        // where the look-up puts the number.
        configura(QStringLiteral("CNPJ"), QStringLiteral("http://127.0.0.1:%1/cnpj/{cnpj}").arg(servidor_->porta()));
        // One second keeps the silent row short. The same number appears in the message that row
        // expects, so the two must change together.
        configura(QStringLiteral("TEMPO_LIMITE"), QStringLiteral("1"));
        // Only RS gets an address. SC is left out on purpose and serves as the state without one
        // in aberturas and linhaDeComando.
        configura(QStringLiteral("SINTEGRA_RS"), QStringLiteral("https://sintegra.exemplo/rs"));
    }

    void apenasDigitos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("digitos");
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("cnpj") << "11.222.333/0001-81" << "11222333000181";
        // Digits are kept wherever they stand and the rest is dropped, so a house number loses its
        // letter: 120A gives 120.
        QTest::newRow("numero com letra") << "120A" << "120";
        QTest::newRow("sem digito") << "S/N" << "";
    }

    void apenasDigitos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, digitos);
        QCOMPARE(clientes::ApenasDigitos(texto), digitos);
    }

    // Two towns share a name in different states. Their codes start with the state's coUF, 43 for
    // RS and 42 for SC, which is how the right one can be told apart.
    void municipio()
    {
        insereLinha("UF", {"SgUF", "coUF"}, {QStringLiteral("RS"), QStringLiteral("43")});
        insereLinha("UF", {"SgUF", "coUF"}, {QStringLiteral("SC"), QStringLiteral("42")});
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("4218707"), QStringLiteral("SAO LEOPOLDO")});
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("4318705"), QStringLiteral("SAO LEOPOLDO")});
        Conexao& c = *Sessao::global().conexao();
        // Both the town and the state are given in lower case here, so neither comparison may
        // depend on case.
        QCOMPARE(clientes::LocalizaMunicipio(c, QStringLiteral("sao leopoldo"), QStringLiteral("rs")), QStringLiteral("4318705"));
        QCOMPARE(clientes::LocalizaMunicipio(c, QStringLiteral("SAO LEOPOLDO"), QStringLiteral("SC")), QStringLiteral("4218707"));
        // A state the table lacks: any state's municipality of that name, the first by code.
        QCOMPARE(clientes::LocalizaMunicipio(c, QStringLiteral("SAO LEOPOLDO"), QStringLiteral("XX")), QStringLiteral("4218707"));
        // Case is ignored but accents are not: the accented name does not find the unaccented row,
        // and the result is an empty string rather than a near match.
        QCOMPARE(clientes::LocalizaMunicipio(c, QStringLiteral("SÃO LEOPOLDO"), QStringLiteral("RS")), QString());
        // The quote must reach the database as part of a name. If it changed the condition
        // instead, some town's code would come back.
        QCOMPARE(clientes::LocalizaMunicipio(c, QStringLiteral("X' OR '1'='1"), QStringLiteral("RS")), QString());
    }

    // A label line fills its box with the next line; the last occurrence wins; Marcar strips.
    void textoDoComprovante()
    {
        // The text holds the awkward cases together: a value with spaces around it, UF given twice
        // (SC, then RS) and a label on the last line with no value after it.
        const QString texto = QStringLiteral("NÚMERO DE INSCRIÇÃO\n11.222.333/0001-81\nMATRIZ\nNOME EMPRESARIAL\n TINTAS \n"
                                             "NÚMERO\n12 B\nCEP\n93.010-001\nUF\nSC\nUF\nRS\nMUNICÍPIO");
        const QStringList v = clientes::preencheCampos(texto);
        QCOMPARE(v.value(clientes::indice(clientes::Item::Uf)), QStringLiteral("RS"));
        QCOMPARE(v.value(clientes::indice(clientes::Item::Nome)), QStringLiteral("TINTAS"));
        QCOMPARE(v.value(clientes::indice(clientes::Item::Municipio)), QString());  // the last line
        // The boxes keep the text as it was read; the reduction to digits happens in this step,
        // where 12 B becomes 12 and 93.010-001 becomes 93010001.
        const clientes::DadosMarcados d = clientes::marcaNoCliente(v);
        QCOMPARE(d.cgc, QStringLiteral("11222333000181"));
        QCOMPARE(d.numero, QStringLiteral("12"));
        QCOMPARE(d.cep, QStringLiteral("93010001"));
        QCOMPARE(d.estado, QStringLiteral("RS"));
    }

    void jsonComoComprovante()
    {
        // The JSON is first turned into the same label and value lines as a proof page, so
        // preencheCampos serves both the service's answer and a text pasted by hand.
        const std::optional<QString> t = clientes::textoDoJson(Comprovante);
        QVERIFY(t);
        const QStringList v = clientes::preencheCampos(*t);
        QCOMPARE(v.value(clientes::indice(clientes::Item::Cnpj)), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(v.value(clientes::indice(clientes::Item::Cep)), QStringLiteral("93.010-001"));
        // The seven digits 4741500 are split as 47.41-5-00 and joined to the description.
        QCOMPARE(v.value(clientes::indice(clientes::Item::CnaePrincipal)), QStringLiteral("47.41-5-00 - Comercio varejista de tintas"));
        // The second entry of the sample, with code 0 and an empty description, must leave no
        // trace: only one activity is expected.
        QCOMPARE(v.value(clientes::indice(clientes::Item::CnaesSecundarios)), QStringLiteral("47.44-0-99 - Materiais de construcao"));
        QCOMPARE(v.value(clientes::indice(clientes::Item::DataSituacao)), QStringLiteral("03/11/2005"));
        QCOMPARE(v.value(clientes::indice(clientes::Item::SituacaoEspecial)), QString());
        // Numbers keep their leading zeros.
        const QStringList zeros = clientes::preencheCampos(*clientes::textoDoJson(R"({"cnpj": 191, "cep": 1310100, "cnae_fiscal": 111301})"));
        // A JSON number cannot carry leading zeros, so they are put back before the mask: 191
        // grows to 14 digits, 1310100 to 8 (01310100) and 111301 to 7 (0111301).
        QCOMPARE(zeros.value(clientes::indice(clientes::Item::Cnpj)), QStringLiteral("00.000.000/0001-91"));
        QCOMPARE(zeros.value(clientes::indice(clientes::Item::Cep)), QStringLiteral("01.310-100"));
        QCOMPARE(zeros.value(clientes::indice(clientes::Item::CnaePrincipal)), QStringLiteral("01.11-3-01"));
        // Valid JSON is not enough, since the root must be an object. An array gives an empty
        // optional just as a page of HTML does.
        QVERIFY(!clientes::textoDoJson("[1, 2]"));
        QVERIFY(!clientes::textoDoJson("<html>"));
    }

    // An empty message marks the row that must succeed; pedidos() derives the expected ok from it,
    // so no separate column is needed.
    void pedidos_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sucesso") << "11.222.333/0001-81" << "";
        QTest::newRow("404") << "00000000000000" << "CNPJ não encontrado: 00000000000000";
        QTest::newRow("json inválido") << "99999999999999" << "Resposta inválida da consulta de CNPJ.";
        QTest::newRow("outro status") << "77777777777777" << "Não foi possível consultar o CNPJ: resposta HTTP 500.";
        QTest::newRow("silêncio") << "55555555555555"
                                  << "Não foi possível consultar o CNPJ: o servidor não respondeu em 1 segundos.";
        QTest::newRow("cpf") << "123.456.789-01" << "Informe um CNPJ com 14 dígitos.";
        // Stripped to digits this text would be a valid 14-digit CNPJ, so counting digits is not
        // enough: the extra path must be refused as well, or it could end up in the address.
        QTest::newRow("caminho no texto") << "11222333000181/../x" << "Informe um CNPJ com 14 dígitos.";
    }

    void pedidos()
    {
        QFETCH(QString, cnpj);
        QFETCH(QString, mensagem);
        // The call returns only when the answer, the error or the time limit has come. It must
        // process events meanwhile, because the fake server answers from this same thread.
        const clientes::RespostaCnpj r = clientes::consultaCnpj(enderecos(), cnpj);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.ok, mensagem.isEmpty());
        if (r.ok)
            QCOMPARE(clientes::preencheCampos(r.texto).value(clientes::indice(clientes::Item::Nome)), QStringLiteral("TINTAS BOAS LTDA"));
    }

    void semServidorOuEndereco()
    {
        // Listening and then closing yields a local port where nobody answers, so the connection
        // is refused. The port must be read before close(), after which serverPort() gives 0.
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost);
        const quint16 porta = fechado.serverPort();
        fechado.close();
        configura(QStringLiteral("CNPJ"), QStringLiteral("http://127.0.0.1:%1/{cnpj}").arg(porta));
        QCOMPARE(clientes::consultaCnpj(enderecos(), QStringLiteral("11222333000181")).mensagem,
                 QStringLiteral("Não foi possível consultar o CNPJ: sem conexão com 127.0.0.1."));
        // An empty value counts as no address at all and gives its own message, naming the file,
        // the section and the key to fill in.
        configura(QStringLiteral("CNPJ"), QString());
        QCOMPARE(clientes::consultaCnpj(enderecos(), QStringLiteral("11222333000181")).mensagem,
                 QStringLiteral("Endereço da consulta de CNPJ não configurado (norvex.ini, [ConsultasCadastro] CNPJ)."));
    }

    // The window asks at once; "Marcar no Cliente" hands the registry the stripped values only
    // after an answer for the CNPJ asked; a refused answer shows its message.
    void janela()
    {
        RoteiroTeste roteiro;
        QList<clientes::DadosMarcados> marcados;
        // The flag allows the mark button, and the callback stands in for the registry by
        // collecting what it would receive.
        TfoConsultaCnpj j(QStringLiteral("11222333000181"), true, [&](const clientes::DadosMarcados& d) { marcados << d; });
        QCOMPARE(j.windowTitle(), QStringLiteral("foConsultaCnpj"));
        QVERIFY(!j.btMarcar->isEnabled());
        j.show();
        // QTRY_VERIFY keeps processing events, which both the window and the fake server need. The
        // request must already be running at this point, or the wait would end at once and the
        // name below would be empty.
        QTRY_VERIFY(!j.carregando());
        QCOMPARE(j.campos.at(clientes::indice(clientes::Item::Nome))->text(), QStringLiteral("TINTAS BOAS LTDA"));
        QCOMPARE(j.campos.at(clientes::indice(clientes::Item::Uf))->toolTip(), QStringLiteral("UF"));
        QVERIFY(j.mmCodigoFonte->toPlainText().contains(QStringLiteral("razao_social")));
        QVERIFY(j.btMarcar->isEnabled());
        // The click runs its handler before returning, so the list can be checked without waiting.
        j.btMarcar->click();
        QCOMPARE(marcados.size(), 1);
        QCOMPARE(marcados.first().cgc, QStringLiteral("11222333000181"));
        QCOMPARE(marcados.first().numero, QStringLiteral("120"));
        QCOMPARE(marcados.first().cep, QStringLiteral("93010001"));

        j.edCnpj->setText(QStringLiteral("00000000000000"));
        j.btAcessar->click();
        // Checked before any event is processed: starting a new request must already disable the
        // button, so the old firm cannot be marked under the new number.
        QVERIFY(!j.btMarcar->isEnabled());
        QTRY_VERIFY(!j.carregando());
        QCOMPARE(j.lbSituacao->text(), QStringLiteral("CNPJ não encontrado: 00000000000000"));
        QVERIFY(!j.btMarcar->isEnabled());
        QCOMPARE(j.campos.at(clientes::indice(clientes::Item::Nome))->text(), QString());  // the previous firm is gone

        // Asking again while a request runs forgets the first one without a message.
        j.edCnpj->setText(QStringLiteral("55555555555555"));
        // This number gets no answer and would end in the time-limit message after one second. The
        // second click replaces it, and the final text must come from the second request alone.
        j.btAcessar->click();
        j.edCnpj->setText(QStringLiteral("11222333000181"));
        j.btAcessar->click();
        QTRY_VERIFY(!j.carregando());
        QCOMPARE(j.lbSituacao->text(), QStringLiteral("Consulta concluída: 127.0.0.1"));

        // A proof page pasted by hand is read by "Preencher".
        j.mmDados->setPlainText(QStringLiteral("NÚMERO DE INSCRIÇÃO\n00.000.000/0000-00\nUF\nSP"));
        // Reads the text box only, with no new request, so the CNPJ last asked is still
        // 11222333000181 for the comparisons that follow.
        j.btPreencher->click();
        QCOMPARE(j.campos.at(clientes::indice(clientes::Item::Uf))->text(), QStringLiteral("SP"));
        QVERIFY(!j.btMarcar->isEnabled());  // another CNPJ than the one asked
        j.mmDados->setPlainText(QStringLiteral("NÚMERO DE INSCRIÇÃO\n11.222.333/0001-81\nUF\nSP"));
        j.btPreencher->click();
        // The pasted number is written with its mask and still matches, so the comparison is made
        // on the digits.
        QVERIFY(j.btMarcar->isEnabled());
    }

    void aberturas()
    {
        RoteiroTeste roteiro;
        // A CPF opens nothing: an unexpected window would fail the script.
        ConsultaCnpjReceita(QStringLiteral("12345678901"), true, {});
        // The window is never shown, so isVisible() would be false for any button. isVisibleTo
        // tells whether this one would appear along with its window.
        TfoConsultaCnpj semMarcar(QStringLiteral("11222333000181"), false, {});
        QVERIFY(!semMarcar.btMarcar->isVisibleTo(&semMarcar));

        QList<QUrl> abertos;
        // Puts the addresses in a list instead of opening them. The function holds a reference to
        // a local variable, so it has to be removed before the test ends.
        defineAbridorEnderecos([&abertos](const QUrl& u) { abertos << u; });
        AbreConsultaSintegra(QStringLiteral("rs"));
        AbreConsultaSintegra(QStringLiteral("EX"));
        AbreConsultaSintegra(QStringLiteral("RS"));
        // The answer is queued beforehand because the message box appears inside the next call.
        roteiro.responde(Resposta::Ok);
        AbreConsultaSintegra(QStringLiteral("SC"));
        defineAbridorEnderecos({});
        // The calls for rs, EX and RS together leave a single address in the list, and SC adds
        // none.
        QCOMPARE(abertos, QList<QUrl>{QUrl(QStringLiteral("https://sintegra.exemplo/rs"))});
        QCOMPARE(roteiro.caixas().last().texto, QStringLiteral("Endereço da consulta do Sintegra não configurado para a UF: SC"));
    }

    void linhaDeComando()
    {
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        insereLinha("UF", {"SgUF", "coUF"}, {QStringLiteral("RS"), QStringLiteral("43")});
        insereLinha("MUNIC", {"CoMunicipio", "NoMunicipio"}, {QStringLiteral("4318705"), QStringLiteral("SAO LEOPOLDO")});
        const QString instalacao = Sessao::global().diretorioInstalacao();
        // The folder is read first and the session closed afterwards, so the commands can open the
        // installation on their own.
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& args) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI), QStringList{QStringLiteral("--instalacao"), instalacao} + args);
        };
        QTemporaryFile texto;
        QVERIFY(texto.open());
        texto.write(clientes::textoDoJson(Comprovante)->toUtf8());
        // The file stays open here while the command reads it, so the buffered text must be
        // written out first.
        texto.flush();
        teste::ExecucaoCli e = roda({QStringLiteral("consulta-cnpj"), QStringLiteral("--texto"), texto.fileName()});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        QStringList l = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(l.size(), 16);
        QCOMPARE(l.first(), QStringLiteral("NÚMERO DE INSCRIÇÃO: 11.222.333/0001-81"));
        e = roda({QStringLiteral("consulta-cnpj"), QStringLiteral("--texto"), texto.fileName(), QStringLiteral("--marcar")});
        l = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // With --marcar the values come out as the registry would get them: 120A as 120 and the
        // CEP without its mask.
        QCOMPARE(l, (QStringList{"CGC: 11222333000181", "NOME: TINTAS BOAS LTDA", "ENDERECO: RUA DAS FLORES", "NUMERO: 120",
                                 "COMPLEMENTO: SALA 2", "BAIRRO: CENTRO", "COD_CEPEND: 93010001", "CIDADE: SAO LEOPOLDO",
                                 "ESTADO: RS"}));
        // Three digits are refused with code 1, and the reason goes to the error output.
        e = roda({QStringLiteral("consulta-cnpj"), QStringLiteral("123")});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(QStringLiteral("Informe um CNPJ com 14 dígitos.")));
        e = roda({QStringLiteral("sintegra"), QStringLiteral("RS")});
        QCOMPARE(e.saida.trimmed(), QStringLiteral("https://sintegra.exemplo/rs"));
        e = roda({QStringLiteral("sintegra"), QStringLiteral("SC")});
        QCOMPARE(e.codigo, 1);
        // This look-up reads a table, so it needs a company, unlike the two commands above.
        e = roda({QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("municipio"), QStringLiteral("--cidade"),
                  QStringLiteral("sao leopoldo"), QStringLiteral("--uf"), QStringLiteral("rs")});
        QCOMPARE(e.saida.trimmed(), QStringLiteral("4318705"));
        e = roda({QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("municipio"), QStringLiteral("--cidade"),
                  QStringLiteral("NENHUMA"), QStringLiteral("--uf"), QStringLiteral("RS")});
        QCOMPARE(e.codigo, 1);
        // A town not found leaves the standard output empty, so a script cannot mistake a message
        // for a code.
        QVERIFY(e.saida.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // The tests build real windows, so a full QApplication must exist before the test object and
    // outlive it.
    QApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteConsultasCadastro t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_consultas_cadastro.moc"

#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

#include <optional>

namespace zenta {

class Conexao;

// Registration data from public sources: the federal CNPJ query, each state's registry page, and
// the municipality code of a city. Addresses are the installation's ([ConsultasCadastro] of
// norvex.ini); none is built in.
namespace clientes {

// The text with every character other than "0" to "9" removed, order kept.
QString ApenasDigitos(const QString& texto);

// The municipality code of a city of a state (UF, MUNIC), empty when none: the state's code
// prefix (every municipality when the state is unknown), the name upper-cased and exact.
QString LocalizaMunicipio(Conexao& c, const QString& cidade, const QString& uf);

struct Municipio {
    QString codigo, nome;
};
// The municipalities whose codes start with the state's code, in code order; nothing when the
// state abbreviation is unknown.
std::optional<QList<Municipio>> municipiosDoEstado(Conexao& c, const QString& uf);

// The 27 units of the federation, in the order of their registry pages.
inline const QStringList UnidadesFederacao{
    QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("PR"), QStringLiteral("SP"), QStringLiteral("MS"),
    QStringLiteral("RJ"), QStringLiteral("MG"), QStringLiteral("GO"), QStringLiteral("ES"), QStringLiteral("DF"),
    QStringLiteral("MT"), QStringLiteral("BA"), QStringLiteral("TO"), QStringLiteral("RO"), QStringLiteral("AM"),
    QStringLiteral("AC"), QStringLiteral("SE"), QStringLiteral("AL"), QStringLiteral("PE"), QStringLiteral("PB"),
    QStringLiteral("RN"), QStringLiteral("CE"), QStringLiteral("PI"), QStringLiteral("MA"), QStringLiteral("PA"),
    QStringLiteral("AP"), QStringLiteral("RR")};

struct EnderecosConsulta {
    QString cnpj;        // JSON service, "{cnpj}" where the digits go
    QString cnpjPagina;  // the federal query page, for the browser
    QHash<QString, QString> sintegra;  // by state
    int tempoLimite = 15;              // seconds
};
EnderecosConsulta leEnderecosConsulta(const QString& diretorioInstalacao);

// The state's registry page: the abbreviation compared exactly (the registry upper-cases it);
// nothing for another text or a state without an address.
std::optional<QUrl> enderecoSintegra(const EnderecosConsulta& e, const QString& uf);

// The proof-of-registration boxes in window order: the window's label and the page's field name.
struct CampoComprovante {
    const char* rotulo;
    const char* dica;
};
const QList<CampoComprovante>& camposComprovante();
enum class Item { Cnpj, Nome, Logradouro, Numero, Complemento, Cep, Bairro, Municipio, Uf, CnaePrincipal,
                  CnaesSecundarios, Situacao, DataSituacao, Motivo, SituacaoEspecial, DataSituacaoEspecial };
inline int indice(Item i) { return int(i); }

// The boxes from a proof page's text: a line equal to a field name (trimmed, exact) gives its box
// the next line, trimmed; the last occurrence wins.
QStringList preencheCampos(const QString& texto);

// The CNPJ service's JSON as such a page: field name, value, line after line. Nothing when the
// body is not a JSON object.
std::optional<QString> textoDoJson(const QByteArray& corpo);

// What "Marcar no Cliente" copies into the registry's editors.
struct DadosMarcados {
    QString cgc, nome, endereco, numero, complemento, bairro, cep, cidade, estado;
};
DadosMarcados marcaNoCliente(const QStringList& campos);

// The query of a CNPJ: only its 14 digits go into the address.
struct PedidoCnpj {
    QUrl url;
    QString erro;  // the message when there is nothing to ask
};
PedidoCnpj pedidoCnpj(const EnderecosConsulta& e, const QString& cnpj);

// A response as the window and the command read it: the page text, or the message.
struct RespostaCnpj {
    bool ok = false;
    QString mensagem;
    QString texto;     // the proof lines
    QByteArray corpo;  // the raw body ("Código Fonte")
};
// Sends the query of a request without error, the installation's time limit on it; the reply is
// read by respostaCnpj once it finished.
QNetworkReply* enviaConsultaCnpj(QNetworkAccessManager& rede, const PedidoCnpj& pedido, int tempoLimite);
RespostaCnpj respostaCnpj(QNetworkReply& resposta, const QUrl& url, const QString& digitos, int tempoLimite);
// The whole query, waiting for it (the command line); the window runs it without waiting.
RespostaCnpj consultaCnpj(const EnderecosConsulta& e, const QString& cnpj);

}  // namespace clientes
}  // namespace zenta

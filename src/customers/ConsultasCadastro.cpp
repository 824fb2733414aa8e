/*
 * Finds registration data in the local municipality tables and through a CNPJ service, and turns
 * it into values for the customer editors. For a query, leEnderecosConsulta supplies the
 * addresses, pedidoCnpj checks the number and builds the request, enviaConsultaCnpj sends it and
 * respostaCnpj judges the finished reply; consultaCnpj chains the last three and waits.
 * textoDoJson rewrites the JSON as the lines of a proof page, so preencheCampos can read a page
 * and a service answer alike. marcaNoCliente then picks the boxes by position, which is why Item
 * and the list in camposComprovante must keep the same order.
 */
#include "customers/ConsultasCadastro.h"

#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "services/ArquivoIni.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace zenta::clientes {

QString ApenasDigitos(const QString& texto)
{
    // The loop below compares with "0" to "9" themselves; QChar::isDigit would also let the digits
    // of other scripts through.
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

namespace {

// A state's code, the prefix of its municipalities' codes; null when the abbreviation is unknown.
QVariant codigoDoEstado(Conexao& c, const QString& uf)
{
    // Trimmed and upper-cased before it is bound, so " sp" finds the row of SP.
    return c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT [coUF] FROM {UF} WHERE [SgUF] = ?")), {uf.trimmed().toUpper()});
}

}  // namespace

// The prefix goes in as a length and a text: a state code of 35 asks for SUBSTR(code, 1, 2) =
// '35'. When the name matches several rows, the order and the LIMIT 1 make the lowest code win.
QString LocalizaMunicipio(Conexao& c, const QString& cidade, const QString& uf)
{
    const QString coUf = codigoDoEstado(c, uf).toString().trimmed();
    // The state's code is a prefix of its municipalities' codes; the pattern is bound, its
    // digits taken literally.
    return c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [CoMunicipio] FROM {MUNIC} WHERE SUBSTR([CoMunicipio], 1, ?) = ? "
                                                        "AND [NoMunicipio] = ? ORDER BY [CoMunicipio] LIMIT 1")),
                        {qint64(coUf.size()), coUf, cidade.toUpper()})
        .toString();
}

std::optional<QList<Municipio>> municipiosDoEstado(Conexao& c, const QString& uf)
{
    const QVariant coUf = codigoDoEstado(c, uf);
    // Tested before the conversion to text, where a null would turn into an empty prefix and the
    // unknown state would go unnoticed. A known state without municipalities gives an empty list
    // instead.
    if (coUf.isNull())
        return std::nullopt;
    const QString prefixo = coUf.toString().trimmed();
    QList<Municipio> r;
    auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [CoMunicipio], [NoMunicipio] FROM {MUNIC} "
                                                         "WHERE SUBSTR([CoMunicipio], 1, ?) = ? ORDER BY [CoMunicipio]")));
    cmd->ligaTodos({qint64(prefixo.size()), prefixo});
    while (cmd->proximo())
        r.append({cmd->valor(0).toString(), cmd->valor(1).toString()});
    return r;
}

EnderecosConsulta leEnderecosConsulta(const QString& diretorioInstalacao)
{
    const QString ini = QDir(diretorioInstalacao).filePath(QStringLiteral("norvex.ini"));
    const QString secao = QStringLiteral("ConsultasCadastro");
    EnderecosConsulta e;
    e.cnpj = LeValorIni(ini, secao, QStringLiteral("CNPJ")).trimmed();
    e.cnpjPagina = LeValorIni(ini, secao, QStringLiteral("CNPJ_PAGINA")).trimmed();
    // A state with an empty address is not inserted, so a missing key is how enderecoSintegra
    // knows that there is no page.
    for (const QString& uf : UnidadesFederacao)
        if (const QString url = LeValorIni(ini, secao, QStringLiteral("SINTEGRA_") + uf).trimmed(); !url.isEmpty())
            e.sintegra.insert(uf, url);
    bool ok = false;
    const int segundos = LeValorIni(ini, secao, QStringLiteral("TEMPO_LIMITE")).trimmed().toInt(&ok);
    // An empty text, a word, zero or a negative number leaves the default of 15 seconds; "30"
    // gives 30.
    if (ok && segundos > 0)
        e.tempoLimite = segundos;
    return e;
}

std::optional<QUrl> enderecoSintegra(const EnderecosConsulta& e, const QString& uf)
{
    if (!UnidadesFederacao.contains(uf) || !e.sintegra.contains(uf))
        return std::nullopt;
    const QUrl url(e.sintegra.value(uf));
    // An address that QUrl cannot parse counts as no address.
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

const QList<CampoComprovante>& camposComprovante()
{
    // Labels repeat ("DATA :" comes twice), so a box is known by its index and not by its label:
    // Item::DataSituacao is 12, Item::DataSituacaoEspecial is 15. An entry added, removed or moved
    // here needs the same change in Item. The list is built once, on the first call.
    static const QList<CampoComprovante> campos{
        {"CNPJ", "NÚMERO DE INSCRIÇÃO"},
        {"Nome", "NOME EMPRESARIAL"},
        {"Endereço", "LOGRADOURO"},
        {"Nro", "NÚMERO"},
        {"Compl.", "COMPLEMENTO"},
        {"Cep", "CEP"},
        {"Bairro", "BAIRRO/DISTRITO"},
        {"Municipio", "MUNICÍPIO"},
        {"UF", "UF"},
        {"Cnae I", "CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL"},
        {"Cnae II", "CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS"},
        {"SITUAÇÃO :", "SITUAÇÃO CADASTRAL"},
        {"DATA :", "DATA DA SITUAÇÃO CADASTRAL"},
        {"MOTIVO :", "MOTIVO DE SITUAÇÃO CADASTRAL"},
        {"SITUAÇÃO ESPECIAL", "SITUAÇÃO ESPECIAL"},
        {"DATA :", "DATA DA SITUAÇÃO ESPECIAL"},
    };
    return campos;
}

QStringList preencheCampos(const QString& texto)
{
    const QList<CampoComprovante>& campos = camposComprovante();
    // One empty text for each field from the start, so a field missing from the page stays empty
    // and the indexes of Item remain valid.
    QStringList valores(campos.size());
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l.remove(QLatin1Char('\r'));
    for (int k = 0; k < linhas.size(); ++k) {
        // The whole line is compared, not its beginning: "NÚMERO" must not match the line "NÚMERO
        // DE INSCRIÇÃO". A field name on the last line has no value after it and gives an empty
        // text.
        const QString linha = linhas.at(k).trimmed();
        for (int i = 0; i < campos.size(); ++i)
            if (linha == QString::fromUtf8(campos.at(i).dica))
                valores[i] = k + 1 < linhas.size() ? linhas.at(k + 1).trimmed() : QString();
    }
    return valores;
}

namespace {

// A number gives its digits, padded to `digitos` (a CNPJ or CEP sent as a number loses its
// leading zeros).
QString textoJson(const QJsonValue& v, int digitos = 0)
{
    if (v.isString())
        return v.toString().trimmed();
    // With 14 digits asked for, 191 gives "00000000000191"; a longer number is not cut.
    if (v.isDouble())
        return QString::number(qint64(v.toDouble())).rightJustified(digitos, QLatin1Char('0'));
    // A missing key, null, a boolean, an array or an object counts as an empty text.
    return {};
}

// "47.11-3-02" from 4711302.
QString formataCnae(const QString& codigo)
{
    const QString d = ApenasDigitos(codigo);
    // Anything but seven digits has no known split and goes out as bare digits.
    if (d.size() != 7)
        return d;
    return d.left(2) + QLatin1Char('.') + d.mid(2, 2) + QLatin1Char('-') + d.mid(4, 1) + QLatin1Char('-') + d.mid(5, 2);
}

// The separator appears only between two texts: a code or a description alone stands without it.
// Both empty give an empty result, which textoDoJson uses to drop the item.
QString cnaeComDescricao(const QString& codigo, const QString& descricao)
{
    if (codigo.isEmpty())
        return descricao;
    return descricao.isEmpty() ? formataCnae(codigo) : formataCnae(codigo) + QStringLiteral(" - ") + descricao;
}

QString dataDoJson(const QString& texto)
{
    // Ten characters are enough for the date, so "2005-11-03T00:00:00" gives "03/11/2005" as well.
    // A text that is no date, the empty one included, is passed on as it came.
    const QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

}  // namespace

std::optional<QString> textoDoJson(const QByteArray& corpo)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const auto t = [&o](const char* chave, int digitos = 0) { return textoJson(o.value(QLatin1String(chave)), digitos); };
    QStringList valores(camposComprovante().size());
    // Reduced to digits first, so the service may send the number plain or punctuated:
    // 12345678000195 becomes 12.345.678/0001-95. With another length the digits are kept without
    // punctuation.
    const QString cnpj = ApenasDigitos(t("cnpj", 14));
    valores[indice(Item::Cnpj)] = cnpj.size() == 14 ? QStringLiteral("%1.%2.%3/%4-%5")
                                                          .arg(cnpj.left(2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4),
                                                               cnpj.mid(12, 2))
                                                    : cnpj;
    valores[indice(Item::Nome)] = t("razao_social");
    valores[indice(Item::Logradouro)] = t("logradouro");
    valores[indice(Item::Numero)] = t("numero");
    valores[indice(Item::Complemento)] = t("complemento");
    // A CEP sent as the number 1310100 is padded to 01310100 and shown as 01.310-100.
    const QString cep = ApenasDigitos(t("cep", 8));
    valores[indice(Item::Cep)] = cep.size() == 8 ? cep.left(2) + QLatin1Char('.') + cep.mid(2, 3) + QLatin1Char('-') + cep.mid(5)
                                                 : cep;
    valores[indice(Item::Bairro)] = t("bairro");
    valores[indice(Item::Municipio)] = t("municipio");
    valores[indice(Item::Uf)] = t("uf");
    valores[indice(Item::CnaePrincipal)] = cnaeComDescricao(t("cnae_fiscal", 7), t("cnae_fiscal_descricao"));
    QStringList secundarios;
    for (const QJsonValue& item : o.value(QStringLiteral("cnaes_secundarios")).toArray()) {
        const QJsonObject c = item.toObject();
        // An empty item (the service sends one with code 0 when there is none) is no activity.
        QString codigo = textoJson(c.value(QStringLiteral("codigo")), 7);
        // Code 0 arrives here padded as "0000000"; nothing is left once the zeros are removed, and
        // clearing it keeps it from being printed as an activity.
        if (ApenasDigitos(codigo).remove(QLatin1Char('0')).isEmpty())
            codigo.clear();
        const QString s = cnaeComDescricao(codigo, textoJson(c.value(QStringLiteral("descricao"))));
        if (!s.isEmpty())
            secundarios << s;
    }
    // Joined into a single line because preencheCampos takes just one line as the value of a
    // field.
    valores[indice(Item::CnaesSecundarios)] = secundarios.join(QStringLiteral("; "));
    valores[indice(Item::Situacao)] = t("descricao_situacao_cadastral");
    valores[indice(Item::DataSituacao)] = dataDoJson(t("data_situacao_cadastral"));
    valores[indice(Item::Motivo)] = t("descricao_motivo_situacao_cadastral");
    valores[indice(Item::SituacaoEspecial)] = t("situacao_especial");
    valores[indice(Item::DataSituacaoEspecial)] = dataDoJson(t("data_situacao_especial"));
    QStringList linhas;
    const QList<CampoComprovante>& campos = camposComprovante();
    // The value line is written even when it is empty. Left out, the next field's name would be
    // read as this field's value.
    for (int i = 0; i < campos.size(); ++i)
        linhas << QString::fromUtf8(campos.at(i).dica) << valores.at(i);
    return linhas.join(QLatin1Char('\n'));
}

DadosMarcados marcaNoCliente(const QStringList& campos)
{
    // The boxes are expected in the order of Item; value() gives an empty text for an index beyond
    // a shorter list.
    const auto v = [&campos](Item i) { return campos.value(indice(i)); };
    DadosMarcados d;
    // Takes off the punctuation that textoDoJson put on, as is done for the CEP below:
    // 12.345.678/0001-95 goes back to 12345678000195.
    d.cgc = v(Item::Cnpj).remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    d.nome = v(Item::Nome);
    d.endereco = v(Item::Logradouro);
    // "123 A" leaves 123, and "S/N" leaves the number empty.
    d.numero = ApenasDigitos(v(Item::Numero));
    d.complemento = v(Item::Complemento);
    d.bairro = v(Item::Bairro);
    d.cep = v(Item::Cep).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    d.cidade = v(Item::Municipio);
    d.estado = v(Item::Uf);
    return d;
}

PedidoCnpj pedidoCnpj(const EnderecosConsulta& e, const QString& cnpj)
{
    PedidoCnpj p;
    const QString digitos = ApenasDigitos(cnpj);
    if (e.cnpj.isEmpty()) {
        p.erro = QStringLiteral("Endereço da consulta de CNPJ não configurado (norvex.ini, [ConsultasCadastro] CNPJ).");
        return p;
    }
    // Only the digits reach the address, and only a whole CNPJ.
    if (digitos.size() != 14 || digitos != cnpj.trimmed().remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'))) {
        // Counting digits is not enough: "12345678000195 X" has fourteen of them, but still
        // differs from its digits once the punctuation is gone, so it is refused.
        p.erro = QStringLiteral("Informe um CNPJ com 14 dígitos.");
        return p;
    }
    p.url = QUrl(QString(e.cnpj).replace(QStringLiteral("{cnpj}"), digitos));
    // QUrl also accepts a relative address as valid, hence the separate test for the scheme. The
    // url can be filled while there is an error, so callers must go by `erro`.
    if (!p.url.isValid() || p.url.scheme().isEmpty())
        p.erro = QStringLiteral("Endereço da consulta de CNPJ não configurado (norvex.ini, [ConsultasCadastro] CNPJ).");
    return p;
}

// Returns at once, with the reply still running. The reply belongs to the caller, and `rede` must
// stay alive until it has finished.
QNetworkReply* enviaConsultaCnpj(QNetworkAccessManager& rede, const PedidoCnpj& pedido, int tempoLimite)
{
    QNetworkRequest requisicao(pedido.url);
    // Qt takes milliseconds here: 15 seconds become 15000.
    requisicao.setTransferTimeout(tempoLimite * 1000);
    return rede.get(requisicao);
}

// The order of the tests matters. A time-out can come without any HTTP status and would be
// reported as a missing connection if status 0 were tested first, and 404 has to be met before the
// general range test to get its own message.
RespostaCnpj respostaCnpj(QNetworkReply& resposta, const QUrl& url, const QString& digitos, int tempoLimite)
{
    // Without an HTTP answer the attribute is an invalid variant, which toInt turns into 0.
    const int status = resposta.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError erro = resposta.error();
    // The transfer timeout ends the reply as cancelled.
    const bool tempoEsgotado = erro == QNetworkReply::OperationCanceledError || erro == QNetworkReply::TimeoutError;
    RespostaCnpj r;
    // Read before the tests so that the raw body is there after a failure too. readAll empties the
    // reply, so the steps below use this copy.
    r.corpo = resposta.readAll();
    const QByteArray& corpo = r.corpo;
    if (tempoEsgotado) {
        r.mensagem = QStringLiteral("Não foi possível consultar o CNPJ: o servidor não respondeu em %1 segundos.").arg(tempoLimite);
        return r;
    }
    if (status == 0) {
        r.mensagem = QStringLiteral("Não foi possível consultar o CNPJ: sem conexão com %1.").arg(url.host());
        return r;
    }
    if (status == 404) {
        r.mensagem = QStringLiteral("CNPJ não encontrado: ") + digitos;
        return r;
    }
    if (status < 200 || status > 299) {
        r.mensagem = QStringLiteral("Não foi possível consultar o CNPJ: resposta HTTP %1.").arg(status);
        return r;
    }
    // A status from 200 to 299 does not settle it: a body that is not a JSON object, such as an
    // HTML page, still ends as an invalid answer.
    const std::optional<QString> texto = textoDoJson(corpo);
    if (!texto) {
        r.mensagem = QStringLiteral("Resposta inválida da consulta de CNPJ.");
        return r;
    }
    r.ok = true;
    r.texto = *texto;
    return r;
}

RespostaCnpj consultaCnpj(const EnderecosConsulta& e, const QString& cnpj)
{
    const PedidoCnpj p = pedidoCnpj(e, cnpj);
    if (!p.erro.isEmpty()) {
        RespostaCnpj r;
        r.mensagem = p.erro;
        return r;
    }
    // Declared before the reply so that it is destroyed after it. The manager is the reply's
    // parent; destroyed first, it would delete the reply and the unique_ptr would delete it again.
    QNetworkAccessManager rede;
    std::unique_ptr<QNetworkReply> resposta(enviaConsultaCnpj(rede, p, e.tempoLimite));
    QEventLoop espera;
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // Events of this thread go on being handled during the wait, so other handlers can run before
    // this returns. A time-out also emits finished and so ends the loop.
    espera.exec();
    return respostaCnpj(*resposta, p.url, ApenasDigitos(cnpj), e.tempoLimite);
}

}  // namespace zenta::clientes

#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace zenta {

class Conexao;
class ConsultaOrdenada;

// The customer search dialogs of the registry: the branch's customers in one of six orders with
// an incremental search, and the rows whose name contains a text.
namespace clientes {

enum class OrdemPesquisa { Codigo, Nome, Fone, Cidade, Bairro, Endereco };

// "CÓDIGO", "NOME", "FONE", "CIDADE", "BAIRRO", "ENDEREÇO"
QString tituloOrdem(OrdemPesquisa o);

// The branch's customers (COD_CLIFOR, NOME, TELEFONE1, BAIRRO, ENDERECO, CIDADE) in that order.
void defineListaPesquisa(ConsultaOrdenada& q, int filial, OrdemPesquisa o);
// The ordering values of the first customer of that order whose code begins with the typed
// number (code order) or whose column begins with the text ignoring case; nothing when none.
std::optional<QVariantList> primeiroDaPesquisa(Conexao& c, int filial, OrdemPesquisa o, const QString& texto);

// "Pesquisa Avançada": the branch's customers whose name contains the text, literally and
// ignoring case on every database, in code order.
struct ClientePesquisado {
    qint64 codigo = 0;
    QString nome;
};
void definePesquisaAvancada(ConsultaOrdenada& q, int filial, const QString& texto);
QList<ClientePesquisado> pesquisaAvancadaClientes(Conexao& c, int filial, const QString& texto);

}  // namespace clientes
}  // namespace zenta

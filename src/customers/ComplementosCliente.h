#pragma once
#include <QString>
#include <QStringList>

#include <memory>

namespace zenta {

class Conexao;
class Tabela;

// Rows that hang off one customer or supplier of the registry: its e-mail addresses
// (NFE_EMAIL_CLIENTES), its further addresses (ENDERECO) and the colours of its garment
// measurements (CLIFOR_MEDIDASCONFEC).
namespace clientes {

// The e-mail kinds in the order of their stored codes "0" to "4".
inline const QStringList TiposEmail{QStringLiteral("CLIENTE"), QStringLiteral("CONTADOR"), QStringLiteral("VENDEDOR"),
                                    QStringLiteral("COMPRADOR"), QStringLiteral("OUTROS")};
inline const QString SemTipoEmail = QStringLiteral("Selecione o tipo de cadastro...");
inline const QString EmailCopiadoParaCliente = QStringLiteral("O email também foi adicionado ao cadastro do cliente!!!");

// Highest Ordem of the customer's e-mail rows + 1 (1 for the first), whatever numbers are free.
int proximaOrdemEmail(Conexao& c, int filial, qint64 cliente);

// Saves the e-mail row being inserted or edited: the kind is required, the maintenance date is
// today; a customer-kind address then fills the customer's own e-mail when that is empty.
enum class GravacaoEmail { SemTipo, Recusada, Gravada, GravadaECopiada };
GravacaoEmail gravaEmail(Tabela& emails);

// The customer's own e-mail (CLIFOR.E_Mail) from an address written to its list, only when it
// has none: through the registry's edit, so a row another user holds is waited for, and giving up
// copies nothing. An address too long for that column is not copied (cut, it would not work).
bool copiaEmailParaCliente(const std::shared_ptr<Conexao>& c, int filial, qint64 cliente, const QString& email);

// A code box's text that is not a whole number.
inline QString numeroInvalido(const QString& texto)
{
    return QStringLiteral("'%1' não é um número inteiro válido.").arg(texto);
}

// Highest Codigo of the customer's further addresses + 1 (1 for the first).
int proximoCodigoEndereco(Conexao& c, int filial, qint64 cliente);
// Starts a new address row of the customer with the next code.
void incluiEndereco(Tabela& enderecos, int filial, qint64 cliente);

// The measurement rows' colour list, one colour per line.
QString adicionaCor(const QString& cores, const QString& cor);
// Every line equal to the colour (both trimmed, case counts) goes; the others stay as they were.
QString removeCor(const QString& cores, const QString& cor);

}  // namespace clientes
}  // namespace zenta

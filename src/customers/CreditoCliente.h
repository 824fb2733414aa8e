#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;
class ConsultaOrdenada;

// A customer's credit: the open receivables the credit check compares with the limit, and the
// payment history the sales desk consults before granting it.
namespace clientes {

// The open balance and what kept it from being exact.
struct SaldoLimite {
    Moeda saldo;
    QString historicosFaltando;  // "\rDuplicata : N *** Histórico : H" per write-off without history
};

// The customer's bills receivable in the branch, due after DTINILIMAT, less their payments; a
// write-off whose history is missing zeroes its bill at that point (its later payments still
// count); the bills of the invoice left out count nothing (0: none left out). Throws the store's
// error.
SaldoLimite calculaSaldoLimite(Conexao& c, int filial, qint64 codigo, qint64 notaFora);

// The same with the registry's messages: a read failure shows its box and gives 0; missing
// histories are shown and the balance returned. The branch defaults to FilialAtual.
Moeda SaldoLimiteCredito(qint64 codigo, qint64 notaFora, std::optional<int> filial = std::nullopt);

inline const QString ErroSaldoLimite = QStringLiteral("Erro ao ler saldo limite crédito cliente\\fornecedor!");
inline const QString HistoricoFaltando = QStringLiteral("Historico baixa duplicata não cadastrado:");

// "Consultar" of the credit information: one customer of one branch over a period.
struct FiltroCredito {
    int filial = 0;
    qint64 codigo = 0;
    QDate de, ate;
    QString historicos;  // "51,61": invoice histories; empty: all
};

struct DiasAtraso {
    int dias = 0;
    int titulos = 0;
};

struct ConsultaCredito {
    // "Informações"
    QString nome, fantasia, cgc, telefone, email, observacao1, observacao2;
    QDate clienteDesde;
    QString cobranca;                  // the collecting bank's name
    qint64 conceito = 0;
    QString nomeConceito;
    QString condicaoPagamento;         // the payment term's description
    QList<int> prazos;                 // its ten day counts
    // The consultation
    QString pagamento;                 // "A VISTA", "Pontual" or "Média de N dias de atraso"
    QList<DiasAtraso> atrasos;         // in order of first appearance
    int notasFiscais = 0, titulosAbertos = 0, titulosAntecipados = 0, titulosEmDia = 0;
    QDate primeiraCompra, ultimaCompra, maiorFatura, ultimoPagamento;
    Moeda valorPrimeiraCompra, valorUltimaCompra, valorMaiorFatura, valorUltimoPagamento;
    Moeda limiteCredito, saldoLimite;
    bool limiteAbaixoDoSaldo = false;  // shown in red
    bool saldoLido = true;             // false: the balance failed (its box shown) and counts 0
};

// The invoice histories typed: whole numbers separated by commas, blanks and empty pieces left
// out. A piece that is not a whole number throws "Historico invalido: " + piece.
QList<qint64> historicosDasNotas(const QString& texto);

// Every value of "Informações" for the customer. `andamento(feitas, total)` follows the invoices.
// The credit balance goes through SaldoLimiteCredito (its messages) for the customer's branch.
ConsultaCredito consultaCredito(Conexao& c, const FiltroCredito& f,
                                const std::function<void(int feitas, int total)>& andamento = {});

// "##,###,##0.00"
QString valorCredito(Moeda v);

// The credit page's limit when its editor is left: above 999,999,999.99 it becomes that. A new
// limit in an alteration asks operation 136 (not in installations 78, 212 and 260), with the
// operation log's context; false when refused (the caller puts the initial limit back).
Moeda limiteNoTeto(Moeda limite);
bool confirmaNovoLimite(Moeda inicial, Moeda& limite, bool alterando, int modelo, qint64 codigo,
                        const std::function<bool(int operacao)>& pedeSenha);
// A line of "Pagamentos em atraso :".
QString linhaAtraso(const DiasAtraso& d);

// The list of "Clientes": every branch's customers, ordered by name or by code.
void defineListaCredito(ConsultaOrdenada& q, bool porNome);
// The ordering values of the first customer of that order whose name begins with the text
// (ignoring case) or whose code is the text; nothing when none.
std::optional<QVariantList> primeiroDaListaCredito(Conexao& c, bool porNome, const QString& texto);

// "Ajuda": norvex.ini [Ajuda] BASE + "InfCadastrais.htm"; empty when BASE is not set.
QString enderecoAjudaCredito(const QString& diretorioInstalacao);

}  // namespace clientes
}  // namespace zenta

#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

class Conexao;
class Tabela;

// Side actions of the customer registry's list: the change log of a customer and the change of
// its side (customer or supplier).
namespace clientes {

// The viewer's columns: title, column of SPED_ALTERACLIFOR, width.
struct ColunaLog {
    const char* titulo;
    const char* coluna;
    int largura;
};
extern const ColunaLog ColunasLogCliente[11];

// The customer's change-log rows of the branch, oldest first, each as the viewer's texts (dates
// dd/mm/yyyy).
QList<QStringList> leLogCliente(Conexao& c, int filial, qint64 codigo);
inline const QString SqlLogCliente =
    QStringLiteral("Select * from Sped_AlteraClifor where Filial = :Filial and Cod_Clifor = :Cod_Clifor order by Dt_Altera");

inline const QString PerguntaTrocaSistema = QStringLiteral(
    "Tem certeza que desja alterar o sistema deste registro?\r\rInforme : \r0 para CLIENTES\r1 para FORNECEDORES");
inline const QString SistemaIncorreto = QStringLiteral("Sistema incorreto");

// Sets the current row's side ("0" or "1") and posts it; false with "Sistema incorreto" shown for
// any other answer, or with the store's message when the row could not be written.
bool trocaSistema(Tabela& clifor, const QString& sistema);

}  // namespace clientes
}  // namespace zenta

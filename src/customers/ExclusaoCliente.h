#pragma once
#include <QString>

namespace zenta {

class Conexao;

namespace clientes {

// "Excluir" of the customer registry: the reason (at least 10 characters, blanks at either end
// not counted), the log line, then CLIFOR2 and CLIFOR in one unit of work. Satellite tables and the
// copies in other stores stay.
inline const QString PerguntaExclusao = QStringLiteral(
    "Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres...");
inline const QString MotivoCurto = QStringLiteral(
    "ATENÇÃO : Cliente\\Fornecedor não excluido, você precisa informar o motivo da exclusão... tente novamente!");

bool motivoAceito(const QString& motivo);

// The system-log text of the delete.
QString textoLogExclusao(qint64 codigo, const QString& nome, const QString& cgc, const QString& motivo);

// Deletes the customer's CLIFOR2 row, when there is one, and its CLIFOR row.
void excluiCliente(Conexao& c, int filial, qint64 codigo);

}  // namespace clientes
}  // namespace zenta

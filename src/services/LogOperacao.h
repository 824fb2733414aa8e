#pragma once
#include <QDate>
#include <QString>

#include <optional>

namespace zenta {

struct DefTabela;
class Tabela;

// Operations whose Acesso.db row says "S" in Inf_Usuario (any case) also ask who the user is and
// leave a line in the month's operation log. The password window and the command line share this.
bool operacaoIdentificaUsuario(Tabela& acesso);

// "Log" + yymm of the day.
QString nomeLogOperacao(const QDate& dia);
DefTabela layoutLogOperacao(const QString& nome);

// Points log at the month's table, creating it when missing, and opens it.
void abreLogOperacao(Tabela& log, const QDate& dia);

// The user's code and password checked against Usuarios.db: the message the user sees when they do
// not match. On success the context's current user and level become the user's.
std::optional<QString> confereUsuario(Tabela& usuarios, const QString& codigo, const QString& senha);

// One line for the operation of the current Acesso.db row, with the context's table, record and
// kind of change, then the log is closed.
void gravaLogOperacao(Tabela& log, Tabela& acesso, const QString& usuario);

}  // namespace zenta

#pragma once
#include <QString>

#include <memory>

namespace zenta {

class Conexao;

// Branch text that reads a parameter whatever branch it was kept for.
inline const QString FilialQualquer = QStringLiteral("-ZERO-");

// Company parameters of "ParametrosEmpresa". The database is the alias "Norvex" (or a directory);
// the branch is the branch code as text, or FilialQualquer.

// The stored switch; false when the row is missing or anything fails, never a message.
bool LeParametroLogico(const QString& banco, const QString& filial, const QString& nomeParametro);
bool LeParametroLogico(std::shared_ptr<Conexao> conexao, const QString& filial, const QString& nomeParametro);

// Writes the stored text into valor, empty when the row is missing. On a failure valor keeps what
// it held and the user is told.
void LeParametroTexto(const QString& banco, const QString& filial, const QString& nomeParametro, QString& valor);
void LeParametroTexto(std::shared_ptr<Conexao> conexao, const QString& filial, const QString& nomeParametro,
                      QString& valor);

}  // namespace zenta

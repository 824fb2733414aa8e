#pragma once
#include <QString>

namespace zenta {

// Passwords are kept as argon2id hashes. Each kind has its own comparison rule, applied before
// hashing and before checking.
enum class TipoSenha {
    Operacao,  // trimmed, upper case
    Usuario,   // upper case, not trimmed
    Empresa,   // exactly as typed
};

QString normalizaSenha(const QString& senha, TipoSenha tipo);
QString hashSenha(const QString& senha, TipoSenha tipo);
bool confereSenha(const QString& hash, const QString& senha, TipoSenha tipo);

}  // namespace zenta

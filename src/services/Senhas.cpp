#include "services/Senhas.h"

#include "data/Erros.h"

#include <sodium.h>

namespace zenta {

namespace {
void iniciaSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw ErroBanco(QStringLiteral("Biblioteca de criptografia indisponível."));
}
}  // namespace

QString normalizaSenha(const QString& senha, TipoSenha tipo)
{
    switch (tipo) {
    case TipoSenha::Operacao:
        return senha.trimmed().toUpper();
    case TipoSenha::Usuario:
        return senha.toUpper();
    case TipoSenha::Empresa:
        break;
    }
    return senha;
}

QString hashSenha(const QString& senha, TipoSenha tipo)
{
    iniciaSodium();
    const QByteArray s = normalizaSenha(senha, tipo).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // Interactive limits: a check costs a fraction of a second on a workstation. The algorithm is
    // named so that a newer library default cannot change what is stored.
    if (crypto_pwhash_str_alg(hash, s.constData(), static_cast<unsigned long long>(s.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw ErroBanco(QStringLiteral("Memória insuficiente para gravar a senha."));
    return QString::fromLatin1(hash);
}

bool confereSenha(const QString& hash, const QString& senha, TipoSenha tipo)
{
    iniciaSodium();
    if (hash.isEmpty())
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray s = normalizaSenha(senha, tipo).toUtf8();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

}  // namespace zenta

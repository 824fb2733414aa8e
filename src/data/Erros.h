#pragma once
#include <QString>
#include <stdexcept>

namespace zenta {

// Every failure of the store is an exception carrying the message the user sees.
class ErroBanco : public std::runtime_error {
public:
    explicit ErroBanco(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// Posting a record whose key already exists; callers compare the text exactly.
class ErroChaveDuplicada : public ErroBanco {
public:
    ErroChaveDuplicada() : ErroBanco(QStringLiteral("Key violation.")) {}
};

// Entering edit on a record another session holds.
class ErroRegistroBloqueado : public ErroBanco {
public:
    ErroRegistroBloqueado() : ErroBanco(QStringLiteral("Registro bloqueado por outro usuário.")) {}
};

}  // namespace zenta

#pragma once
#include <QString>

#include <stdexcept>

namespace zenta {

// A command refused: the message the user reads and the exit status (1 refused or failed,
// 2 wrong usage).
class ErroCli : public std::runtime_error {
public:
    ErroCli(const QString& mensagem, int codigoSaida)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), codigo_(codigoSaida) {}
    const QString& mensagem() const { return mensagem_; }
    int codigoSaida() const { return codigo_; }

private:
    QString mensagem_;
    int codigo_;
};

}  // namespace zenta

#pragma once
#include <QString>

#include <stdexcept>

namespace zenta {

// A money computation whose result does not fit, or a quotient by zero. Carries the text shown.
class ErroMoeda : public std::runtime_error {
public:
    explicit ErroMoeda(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

}  // namespace zenta

#pragma once
#include <QString>

#include <stdexcept>

namespace zenta {

// A failure that aborts the report being printed; the message is what the user sees.
class ErroImpressao : public std::runtime_error {
public:
    explicit ErroImpressao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// A text placed outside the page buffer. Cells written before the bad one keep their text.
class ErroFaixaPagina : public ErroImpressao {
public:
    ErroFaixaPagina(int linha, int coluna)
        : ErroImpressao(QStringLiteral("Posição fora da página: linha %1, coluna %2").arg(linha).arg(coluna)) {}
};

}  // namespace zenta

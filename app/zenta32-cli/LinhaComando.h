#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace zenta {

// zenta32-cli [--instalacao DIR] [--empresa CODIGO] [--senha-empresa SENHA] [--filial N] COMANDO [opções]
// Global options come before the command; everything after it belongs to the command.
struct LinhaComando {
    QString instalacao;
    QString empresa;
    std::optional<QString> senhaEmpresa;  // else $ZENTA32_SENHA_EMPRESA
    std::optional<int> filial;
    QString comando;
    QStringList argumentos;
    bool ajuda = false;
    QString erro;  // wrong usage, in the user's words

    static LinhaComando interpreta(const QStringList& argumentos);
};

}  // namespace zenta

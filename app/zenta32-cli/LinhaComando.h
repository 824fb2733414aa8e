#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace zenta {

// zenta32-cli [--instalacao DIR] [--empresa CODIGO] [--senha-empresa-stdin] [--senha-operacao-stdin]
//             [--filial N] COMANDO [opções]
// Global options come before the command; everything after it belongs to the command.
struct LinhaComando {
    QString instalacao;
    QString empresa;
    // No password travels in the arguments (`ps` shows them to everyone): these only say it is
    // to be read from standard input. See SenhasCli.h.
    bool senhaEmpresaStdin = false;
    bool senhaOperacaoStdin = false;
    std::optional<int> filial;
    QString comando;
    QStringList argumentos;
    bool ajuda = false;
    QString erro;  // wrong usage, in the user's words

    static LinhaComando interpreta(const QStringList& argumentos);
};

}  // namespace zenta

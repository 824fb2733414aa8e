/*
 * Turns the argument list into a LinhaComando without throwing: the first problem is stored as
 * text in erro and ends the parsing. Global options come before the command; the first argument
 * that is not an option becomes the command, and everything after it is handed over unparsed.
 */
#include "LinhaComando.h"

namespace zenta {

namespace {

// "--nome valor" or "--nome=valor"; false when the argument is not this option.
bool leOpcao(const QStringList& args, int& i, const QString& nome, QString& valor, QString& erro)
{
    const QString& arg = args.at(i);
    // An empty value is accepted here: "--empresa=" gives an empty text and no error.
    if (arg.startsWith(nome + QLatin1Char('='))) {
        valor = arg.mid(nome.size() + 1);
        return true;
    }
    if (arg != nome)
        return false;
    // Returns true despite the missing value: the option was recognised, so the caller must not go
    // on to report it as unknown.
    if (i + 1 >= args.size()) {
        erro = QStringLiteral("Falta o valor de %1.").arg(nome);
        return true;
    }
    // Moves the caller's index past the value, which is taken even if it starts with "--".
    valor = args.at(++i);
    return true;
}

}  // namespace

LinhaComando LinhaComando::interpreta(const QStringList& args)
{
    LinhaComando linha;
    int i = 0;
    for (; i < args.size() && linha.erro.isEmpty(); ++i) {
        const QString& arg = args.at(i);
        QString valor;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg == QLatin1String("--ajuda")) {
            linha.ajuda = true;
        } else if (leOpcao(args, i, QStringLiteral("--instalacao"), valor, linha.erro)) {
            linha.instalacao = valor;
        } else if (leOpcao(args, i, QStringLiteral("--empresa"), valor, linha.erro)) {
            linha.empresa = valor;
        } else if (arg == QLatin1String("--senha-empresa-stdin")) {
            linha.senhaEmpresaStdin = true;
        } else if (arg == QLatin1String("--senha-operacao-stdin")) {
            linha.senhaOperacaoStdin = true;
        } else if (leOpcao(args, i, QStringLiteral("--filial"), valor, linha.erro)) {
            // Without this stop, the conversion of the empty value would replace the message about
            // the missing value.
            if (!linha.erro.isEmpty())
                break;
            bool ok = false;
            const int filial = valor.toInt(&ok);
            if (ok && filial >= 0)
                linha.filial = filial;
            else
                linha.erro = QStringLiteral("Filial inválida: %1").arg(valor);
        } else if (arg.startsWith(QLatin1String("--"))) {
            linha.erro = QStringLiteral("Opção desconhecida: %1").arg(arg);
        } else {
            linha.comando = arg;
            // In "--empresa 3 lista --x", the command is "lista" and "--x" is its argument.
            linha.argumentos = args.mid(i + 1);
            break;
        }
    }
    // A request for help needs no command, and an earlier error is kept.
    if (linha.erro.isEmpty() && !linha.ajuda && linha.comando.isEmpty())
        linha.erro = QStringLiteral("Nenhum comando informado.");
    return linha;
}

}  // namespace zenta

/*
 * Reads answers and passwords from standard input and writes the questions to stderr, which keeps
 * standard output for the command's own results. Every read ends in leLinhaEntradaCli; the
 * password functions wrap it in SemEco while a terminal is in use.
 */
#include "TerminalCli.h"

#include "ComandosCli.h"
#include "ErroCli.h"

#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace zenta {

void perguntaCli(const QString& texto)
{
    QTextStream(stderr) << texto << Qt::flush;
}

namespace {

// Echo off only while the password is typed; restored whatever happens.
class SemEco {
public:
    SemEco()
    {
        // Fails when standard input is not a terminal; the destructor then has nothing to restore.
        ok_ = tcgetattr(STDIN_FILENO, &antes_) == 0;
        if (!ok_)
            return;
        termios semEco = antes_;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        // The Enter that ends the password still moves the cursor to a new line, though the rest
        // stays hidden.
        semEco.c_lflag |= ECHONL;
        // TCSAFLUSH also drops input typed before the echo went off.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    ~SemEco()
    {
        if (ok_)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes_);
    }
    // A copy would restore the terminal a second time, so copying is ruled out.
    SemEco(const SemEco&) = delete;
    SemEco& operator=(const SemEco&) = delete;

private:
    termios antes_{};
    bool ok_ = false;
};

}  // namespace

std::optional<QString> leLinhaEntradaCli()
{
    std::string linha;
    if (!std::getline(std::cin, linha))
        return std::nullopt;
    // Input with Windows line ends would otherwise leave a carriage return at the end of a
    // password.
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    return QString::fromStdString(linha);
}

std::optional<QString> leSenhaUmaVezCli(const QString& texto)
{
    perguntaCli(texto);
    // Lives until the return, so the echo is back before the caller prints anything.
    SemEco semEco;
    return leLinhaEntradaCli();
}

bool entradaEhTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

QString leSenhaCli(const QString& texto)
{
    if (!entradaEhTerminal()) {
        // An empty line is a deliberate empty password; no line at all is not.
        const auto linha = leLinhaEntradaCli();
        if (!linha)
            throw ErroCli(QStringLiteral("Nenhuma senha lida da entrada padrão."), SaidaFalha);
        return *linha;
    }
    const auto primeira = leSenhaUmaVezCli(texto);
    if (!primeira)
        throw ErroCli(QStringLiteral("Nenhuma senha digitada."), SaidaFalha);
    const auto segunda = leSenhaUmaVezCli(QStringLiteral("Repita a senha: "));
    if (!segunda || *segunda != *primeira)
        throw ErroCli(QStringLiteral("As senhas digitadas não conferem."), SaidaFalha);
    return *primeira;
}

bool confirmaCli(const QString& texto)
{
    perguntaCli(texto + QStringLiteral(" [s/N] "));
    const auto resposta = leLinhaEntradaCli();
    if (!resposta)
        return false;
    const QString r = resposta->trimmed().toLower();
    return r == QLatin1String("s") || r == QLatin1String("sim");
}

bool confirmaExclusaoCli(bool sim, const QString& pergunta)
{
    if (sim)
        return true;
    if (!entradaEhTerminal())
        throw ErroCli(QStringLiteral("Sem terminal para confirmar a exclusão: use --sim."), SaidaFalha);
    // Messages separate their lines with a carriage return, which on a terminal would overwrite
    // the line.
    return confirmaCli(QString(pergunta).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

}  // namespace zenta

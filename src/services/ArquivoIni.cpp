/*
 * Reads and writes single ini values by treating the file as a list of text lines, so comments,
 * unknown lines and their order survive a write. Both public functions load the whole file again
 * on each call and find the key with procuraChave(), which also tells where a new key belongs.
 */
#include "services/ArquivoIni.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace zenta {

namespace {

// A file that cannot be opened gives no lines, which LeValorIni() turns into an empty value.
QStringList leLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// "[Nome]" gives "Nome"; anything else an empty text.
QString secaoDaLinha(const QString& linha)
{
    const QString t = linha.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool mesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Position of the key's line inside the section, -1 when absent; `fimSecao` gets the line after
// the section's last non-blank line (-1 when the section is absent).
int procuraChave(const QStringList& linhas, const QString& secao, const QString& chave, int* fimSecao = nullptr)
{
    bool dentro = false;
    int fim = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        const QString s = secaoDaLinha(linha);
        if (!s.isEmpty()) {
            // The next header ends the search, so only the first of two sections with the same
            // name counts.
            if (dentro)
                break;
            dentro = mesmoNome(s, secao);
            if (dentro)
                fim = i + 1;
            continue;
        }
        if (!dentro)
            continue;
        // Blank lines do not move the end: with "[A]", "x=1", "", "[B]" it stays at 2 for section
        // A, and a new key goes above the blank line.
        if (!linha.trimmed().isEmpty())
            fim = i + 1;
        const int igual = linha.indexOf(QLatin1Char('='));
        // A line starting with "=" has no key, and the first of repeated keys wins.
        if (igual > 0 && mesmoNome(linha.left(igual).trimmed(), chave)) {
            if (fimSecao)
                *fimSecao = fim;
            return i;
        }
    }
    if (fimSecao)
        *fimSecao = fim;
    return -1;
}

}  // namespace

QString LeValorIni(const QString& arquivo, const QString& secao, const QString& chave)
{
    const QStringList linhas = leLinhas(arquivo);
    const int i = procuraChave(linhas, secao, chave);
    if (i < 0)
        return {};
    // Only the first "=" separates, so "a=b=c" has the value "b=c".
    const QString& linha = linhas.at(i);
    // Blanks around the value are not part of it (a hand-edited "Base = Loja 1"); "\r" neither.
    return linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool GravaValorIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    QStringList linhas = leLinhas(arquivo);
    while (!linhas.isEmpty() && linhas.constLast().trimmed().isEmpty())
        linhas.removeLast();
    const QString nova = chave + QLatin1Char('=') + valor;
    int fimSecao = -1;
    const int i = procuraChave(linhas, secao, chave, &fimSecao);
    if (i >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and loses blanks
        // around "=".
        linhas[i] = nova;
    } else if (fimSecao >= 0) {
        linhas.insert(fimSecao, nova);
    } else {
        if (!linhas.isEmpty())
            linhas << QString();
        linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
    }
    // QSaveFile writes to a temporary file that replaces the old one at commit(); after a failure
    // the old file remains.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

}  // namespace zenta

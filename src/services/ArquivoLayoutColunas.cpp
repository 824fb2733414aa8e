/*
 * Keeps a grid's columns in an ini file and reads them back all or nothing. grava() writes a
 * column count and one numbered group per column; le() follows that count and rejects the whole
 * file at the first bad column, so no partial layout comes out. arquivoDoNome() gives the path of
 * such a file from plain names.
 */
#include "services/ArquivoLayoutColunas.h"

#include "core/PastasUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zenta {

namespace {

QString grupoColuna(int n)
{
    return QStringLiteral("Coluna%1").arg(n);
}

// Goes through text because ini values come back as strings; a missing value is an empty text and
// fails.
bool inteiro(const QVariant& v, int& destino)
{
    bool ok = false;
    destino = v.toString().toInt(&ok);
    return ok;
}

}  // namespace

std::optional<ColunasGrade> ArquivoLayoutColunas::le(const QString& arquivo)
{
    // QSettings takes a missing file for an empty one without an error, so existence is checked
    // first.
    if (!QFileInfo(arquivo).isFile())
        return std::nullopt;
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return std::nullopt;
    int quantidade = 0;
    // A count of 0 is valid and gives an empty set, which differs from no result.
    if (!inteiro(ini.value(QStringLiteral("Grade/Colunas")), quantidade) || quantidade < 0)
        return std::nullopt;
    ColunasGrade colunas;
    for (int n = 1; n <= quantidade; ++n) {
        ini.beginGroup(grupoColuna(n));
        ColunaGrade c;
        c.campo = ini.value(QStringLiteral("Campo")).toString();
        c.titulo = ini.value(QStringLiteral("Titulo")).toString();
        c.formato = ini.value(QStringLiteral("Formato")).toString();
        // A missing Visivel counts as true and a missing Largura as 0, but a missing Campo, or a
        // Visivel such as "1", rejects the file.
        const QString visivel = ini.value(QStringLiteral("Visivel"), QStringLiteral("true")).toString();
        const bool larguraOk = inteiro(ini.value(QStringLiteral("Largura"), 0), c.largura);
        ini.endGroup();
        if (c.campo.isEmpty() || !larguraOk || c.largura < 0
            || (visivel != QLatin1String("true") && visivel != QLatin1String("false")))
            return std::nullopt;
        c.visivel = visivel == QLatin1String("true");
        colunas << c;
    }
    return colunas;
}

bool ArquivoLayoutColunas::grava(const QString& arquivo, const ColunasGrade& colunas)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // QSettings would merge into the old file: saving 3 columns over 5 would leave Coluna4 and
    // Coluna5 behind.
    QFile::remove(arquivo);
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Grade/Colunas"), int(colunas.size()));
    for (int n = 1; n <= colunas.size(); ++n) {
        const ColunaGrade& c = colunas.at(n - 1);
        ini.beginGroup(grupoColuna(n));
        ini.setValue(QStringLiteral("Campo"), c.campo);
        ini.setValue(QStringLiteral("Titulo"), c.titulo);
        ini.setValue(QStringLiteral("Largura"), c.largura);
        ini.setValue(QStringLiteral("Visivel"), c.visivel);
        ini.setValue(QStringLiteral("Formato"), c.formato);
        ini.endGroup();
    }
    // Forces the write now; otherwise it would happen in the destructor, after the status had been
    // returned.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString ArquivoLayoutColunas::arquivoDoNome(const QString& pasta, const QString& nome, const QString& extensao)
{
    // Window and grid names are plain names; anything that looks like a path is refused.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))
        || nome.contains(QChar(0)))
        return {};
    return arquivoUsuario(pasta + QLatin1Char('/') + nome + extensao);
}

}  // namespace zenta

/*
 * Resolves the per-user folder anew on each call, from an environment variable, the platform's
 * data location or a home subfolder, and builds file paths inside it.
 */
#include "core/PastasUsuario.h"

#include <QDir>
#include <QStandardPaths>

namespace zenta {

QString pastaUsuario()
{
    QString pasta = qEnvironmentVariable("ZENTA32_USER_DIR");
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty())
        pasta = QDir::home().filePath(QStringLiteral(".zenta32"));
    QDir().mkpath(pasta);
    return QDir(pasta).absolutePath();
}

QString arquivoUsuario(const QString& nome)
{
    return QDir(pastaUsuario()).filePath(nome);
}

}  // namespace zenta

#include "ComandosCli.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Commands that draw pages (fonts, a paint device) need the GUI application, never a display;
// the others stay a plain console program.
bool desenhaPaginas(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "ficha-seguranca") == 0 || std::strcmp(argv[i], "ficha-medidas") == 0)
            return true;
    return false;
}

// Without a session's runtime folder the GUI application says so on every run, though nothing of
// ours needs it: that one notice is dropped, every other message goes on as before.
QtMessageHandler anterior = nullptr;

void semAvisoDePastaDeSessao(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem)
{
    if (tipo == QtWarningMsg && mensagem.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (anterior)
        anterior(tipo, contexto, mensagem);
}

}  // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> aplicacao;
    if (desenhaPaginas(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        anterior = qInstallMessageHandler(semAvisoDePastaDeSessao);
        aplicacao = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        aplicacao = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Same per-user data folder as the desktop program.
    QCoreApplication::setApplicationName(QStringLiteral("ZENTA32"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTA32_VERSAO));
    return zenta::executaLinhaComando(QCoreApplication::arguments().mid(1));
}

/*
 * Sets the program's name, locale, translations and message boxes at start-up, then guards event
 * delivery. Each event passes through notify, which turns an escaping exception into a call to
 * mostraErro and lets the loop go on.
 */
#include "toolkit/AplicacaoZenta.h"

#include "data/Erros.h"
#include "core/Dialogos.h"
#include "toolkit/DialogosQt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace zenta {

AplicacaoZenta::AplicacaoZenta(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("ZENTA32"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    carregaTraducoes(*this);
    // Boxes of the windows and of the logic libraries are the program's Qt ones.
    static DialogosQt qt;
    // The service receives a pointer, so the object is static and outlives the constructor.
    ServicoDialogos::definePadrao(&qt);
}

AplicacaoZenta::~AplicacaoZenta() = default;

bool AplicacaoZenta::carregaTraducoes(QCoreApplication& app)
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool carregou = false;
    for (const char* nome : {"qtbase_pt_BR"}) {
        // The application owns a translator that loads and installs; a failed one is deleted at
        // once.
        auto* tradutor = new QTranslator(&app);
        if (tradutor->load(QString::fromLatin1(nome), pasta) && app.installTranslator(tradutor))
            carregou = true;
        else
            delete tradutor;
    }
    return carregou;
}

void AplicacaoZenta::mostraErro(const QString& mensagem)
{
    // Called from notify's handlers, so a second exception must not leave here.
    try {
        dialogos().erro(mensagem);
    } catch (...) {
        // The box itself failed: nothing sensible is left to show it with.
        qCritical("%s", qPrintable(mensagem));
    }
}

bool AplicacaoZenta::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const ErroBanco& e) {
        mostraErro(e.mensagem());
    } catch (const std::exception& e) {
        mostraErro(QString::fromUtf8(e.what()));
    } catch (...) {
        mostraErro(QStringLiteral("Erro inesperado."));
    }
    // After an exception the event is reported as not handled.
    return false;
}

}  // namespace zenta

#pragma once
#include <QLoggingCategory>
#include <QSplashScreen>

namespace zenta {

// The start-up's messages, from the splash and from the start-up itself.
Q_DECLARE_LOGGING_CATEGORY(logInicio)

// Splash shown while the long-lived windows are created. The picture is drawn here, so the
// program needs no image file to start.
class JanelaInicial : public QSplashScreen {
    Q_OBJECT
public:
    JanelaInicial();

    // Shows and paints at once: the event loop is not running yet.
    void exibe();

    static QPixmap desenho();
};

}  // namespace zenta

#pragma once
#include <QApplication>

namespace zenta {

// The program's application object. An exception escaping an event handler stops that handler
// only: its message goes to the error box and the event loop goes on. It also puts the program in
// Brazilian Portuguese whatever the machine's locale.
class AplicacaoZenta : public QApplication {
    Q_OBJECT
public:
    AplicacaoZenta(int& argc, char** argv);
    ~AplicacaoZenta() override;

    bool notify(QObject* receptor, QEvent* evento) override;

    // Qt's own Portuguese texts ("Sim", "Não", "Cancelar"); false when the files are missing.
    static bool carregaTraducoes(QCoreApplication& app);
    static void mostraErro(const QString& mensagem);
};

}  // namespace zenta

#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

namespace zenta {

// One running copy per user and display. The first copy listens on a local socket named from
// the title, the user and the display; a later copy asks it to come to the front and ends.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString& titulo, QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // Socket path: title, user and display, reduced to safe characters, in the user's runtime
    // folder.
    static QString nomeServidor(const QString& titulo);

    // True when a running copy took the request (this process should end). False when this
    // process is now the copy that listens.
    bool pedeAtivacaoDaCopiaAtiva();

    QString nome() const { return nome_; }

signals:
    // A later copy asked this one to come to the front.
    void ativacaoPedida();

private:
    bool enviaPedido();
    void aceitaConexoes();

    QString nome_;
    QLocalServer* servidor_ = nullptr;
};

}  // namespace zenta

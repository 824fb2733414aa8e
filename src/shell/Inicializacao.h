#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QApplication;
class QWidget;

namespace zenta {

// Start-up: the single-instance check, the splash, the long-lived data modules and windows
// created once in a fixed order, and the event loop. The first window created is the main
// window; closing it ends the program.
class Inicializacao : public QObject {
    Q_OBJECT
public:
    using Fabrica = std::function<QObject*()>;
    struct Item {
        QString nome;
        Fabrica fabrica;
    };

    // The program's data modules and windows, in the order they must be created.
    static QList<Item> listaCriacao();

    explicit Inicializacao(QList<Item> lista = listaCriacao(), QObject* pai = nullptr);
    // Destroys what is still alive, last created first.
    ~Inicializacao() override;

    // Runs every factory once, in order. Creation handlers see the empty context.
    void criaObjetos();

    QWidget* janelaPrincipal() const;
    // Created and still alive, in creation order.
    QList<QObject*> objetos() const;
    QStringList nomesCriados() const;
    QObject* objeto(const QString& nome) const;

    // What a second start asks for: the active window, else the main one, comes to the front.
    void trazAFrente();

    // The whole start-up of the desktop program; returns the exit status.
    static int executa(QApplication& aplicacao);

signals:
    // The main window is gone: the program ends.
    void fimPrograma();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void verificaFimPrograma();
    void encerra();

    QList<Item> lista_;
    QList<QPair<QString, QPointer<QObject>>> criados_;
    QPointer<QWidget> principal_;
};

}  // namespace zenta

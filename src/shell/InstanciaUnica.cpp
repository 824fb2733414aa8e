#include "shell/InstanciaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zenta {

namespace {

Q_LOGGING_CATEGORY(logInstancia, "zenta32.instancia", QtWarningMsg)

const QByteArray PedidoAtivacao = QByteArrayLiteral("ATIVA\n");
constexpr int EsperaMs = 2000;

QString seguro(QString texto)
{
    static const QRegularExpression inseguro(QStringLiteral("[^A-Za-z0-9_.-]"));
    return texto.replace(inseguro, QStringLiteral("_"));
}

}  // namespace

InstanciaUnica::InstanciaUnica(const QString& titulo, QObject* pai)
    : QObject(pai), nome_(nomeServidor(titulo))
{
}

InstanciaUnica::~InstanciaUnica()
{
    if (servidor_)
        servidor_->close();
}

QString InstanciaUnica::nomeServidor(const QString& titulo)
{
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty())
        usuario = qEnvironmentVariable("LOGNAME");
    QString tela = qEnvironmentVariable("DISPLAY");
    if (tela.isEmpty())
        tela = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString arquivo = seguro(titulo + QLatin1Char('-') + usuario + QLatin1Char('-') + tela);

    // Under the user's runtime folder the socket is private to the user; the temp folder is the
    // fallback of systems without one.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    return QDir(pasta).filePath(arquivo);
}

bool InstanciaUnica::enviaPedido()
{
    QLocalSocket socket;
    socket.connectToServer(nome_);
    if (!socket.waitForConnected(EsperaMs))
        return false;
    socket.write(PedidoAtivacao);
    const bool enviado = socket.waitForBytesWritten(EsperaMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(EsperaMs);
    return enviado;
}

bool InstanciaUnica::pedeAtivacaoDaCopiaAtiva()
{
    if (enviaPedido()) {
        qCInfo(logInstancia) << "copia ativa avisada:" << nome_;
        return true;
    }

    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor_->listen(nome_)) {
        // Nobody answered, so the socket file is what a crashed copy left behind; unless a copy
        // started at the same moment took it, in which case that one gets the request.
        QLocalServer::removeServer(nome_);
        if (!servidor_->listen(nome_)) {
            if (enviaPedido())
                return true;
            qCWarning(logInstancia) << "sem servidor de instancia unica:" << servidor_->errorString();
            return false;
        }
    }
    connect(servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::aceitaConexoes);
    qCInfo(logInstancia) << "escutando:" << nome_;
    return false;
}

void InstanciaUnica::aceitaConexoes()
{
    while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
        auto le = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == PedidoAtivacao) {
                    qCInfo(logInstancia) << "ativacao pedida";
                    emit ativacaoPedida();
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, le);
        // The other copy writes and leaves at once: what arrived with the goodbye still counts.
        connect(socket, &QLocalSocket::disconnected, this, [socket, le] {
            le();
            socket->deleteLater();
        });
        le();
    }
}

}  // namespace zenta

/*
 * Runs a piece of work on its own thread, with its own read-only connection, and passes results
 * back to an object's thread. The constructor starts the thread; the work receives the connection
 * and entrega, which queues a function on the object's event loop. Both sides share Estado, whose
 * mutex guards the cancel flag and the connection to interrupt. The destructor cancels, interrupts
 * and waits for the thread.
 */
#include "data/LeituraEmFundo.h"

#include <QMetaObject>

namespace zenta {

LeituraEmFundo::LeituraEmFundo(ConfigBanco config, QObject* contexto, Trabalho trabalho, Falha falha)
    : estado_(std::make_shared<Estado>())
{
    config.somenteLeitura = true;
    // The pointer is only looked at in the object's own thread, where it may be deleted.
    const QPointer<QObject> alvo(contexto);
    const auto entrega = [alvo, estado = estado_](std::function<void()> fn) {
        // The object outlives a reading it owns, so it is still there while this is not dropped.
        std::lock_guard trava(estado->mutex);
        if (estado->cancelada)
            return false;
        QObject* destino = alvo.data();
        if (!destino)
            return false;
        QMetaObject::invokeMethod(
            destino,
            [alvo, fn = std::move(fn)] {
                // Checked again because the object may be deleted while the call waits in the
                // queue.
                if (alvo)
                    fn();
            },
            Qt::QueuedConnection);
        return true;
    };
    linha_ = std::thread([config = std::move(config), estado = estado_, trabalho = std::move(trabalho),
                          falha = std::move(falha), entrega]() {
        try {
            std::shared_ptr<Conexao> conexao = Conexao::abre(config);
            {
                std::lock_guard trava(estado->mutex);
                // Cancelling while the connection was still opening finds no pointer to interrupt,
                // so the flag must be read before the work starts.
                if (estado->cancelada)
                    return;
                estado->conexao = conexao.get();
            }
            trabalho(*conexao, entrega);
            std::lock_guard trava(estado->mutex);
            estado->conexao = nullptr;
        } catch (const std::exception& e) {
            {
                std::lock_guard trava(estado->mutex);
                estado->conexao = nullptr;
            }
            // Going through entrega makes falha run in the object's thread, and drops it after
            // cancelling.
            if (falha)
                entrega([falha, mensagem = QString::fromUtf8(e.what())] { falha(mensagem); });
        }
    });
}

LeituraEmFundo::~LeituraEmFundo()
{
    {
        std::lock_guard trava(estado_->mutex);
        estado_->cancelada = true;
        if (estado_->conexao)
            estado_->conexao->interrompe();
    }
    // The mutex is already released here: the thread may need it to finish, and joining while
    // holding it would wait forever.
    if (linha_.joinable())
        linha_.join();
}

}  // namespace zenta

#pragma once
#include "data/Conexao.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zenta {

// Reads on a read-only connection of its own in another thread, so a window never waits for a
// slow statement (a grid's count over a million rows). What it finds is handed back, in pieces
// as it goes, to the thread of the object given. Dropping it stops the statement and waits.
class LeituraEmFundo {
public:
    // Runs `fn` in the object's thread, unless the object is gone by then; false once the reading
    // was dropped, when the work should stop.
    using Entrega = std::function<bool(std::function<void()> fn)>;
    using Trabalho = std::function<void(Conexao& conexao, const Entrega& entrega)>;
    using Falha = std::function<void(const QString& mensagem)>;

    LeituraEmFundo(ConfigBanco config, QObject* contexto, Trabalho trabalho, Falha falha = {});
    ~LeituraEmFundo();
    LeituraEmFundo(const LeituraEmFundo&) = delete;
    LeituraEmFundo& operator=(const LeituraEmFundo&) = delete;

private:
    struct Estado {
        std::mutex mutex;
        Conexao* conexao = nullptr;  // while the thread has one open
        bool cancelada = false;
    };

    std::shared_ptr<Estado> estado_;
    std::thread linha_;
};

}  // namespace zenta

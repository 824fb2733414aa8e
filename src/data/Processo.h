#pragma once
#include <QString>

namespace zenta {

// Identity of a process that outlives pid reuse: the machine (/etc/machine-id), the pid and a mark
// made of the boot id, the pid namespace and the process start time. Used to tell a lock of a dead
// process from a live one.
struct IdentidadeProcesso {
    QString maquina;
    qint64 pid = 0;
    QString marca;  // "boot:namespace:start"

    static const IdentidadeProcesso& atual();
    // False only when the process certainly is gone.
    static bool vivo(const QString& maquina, qint64 pid, const QString& marca);
};

// What this machine can tell of a pid of its own boot and namespace.
struct SondagemProcesso {
    enum class Presenca { Ausente, Presente };
    Presenca presenca = Presenca::Presente;
    QString inicio;  // start time, empty when /proc hides it (hidepid, another user)

    static SondagemProcesso de(qint64 pid);
};

// The judgement itself. A process is dead only when it ran on this machine and either the machine
// has booted since, or, in the same boot and pid namespace, its pid is absent or now belongs to a
// process started at another time. Anything that cannot be seen counts as alive.
bool processoVivo(const IdentidadeProcesso& dono, const IdentidadeProcesso& eu, const SondagemProcesso& sondagem);

}  // namespace zenta

#pragma once
#include <QString>

namespace zenta {

// Identity of a process that outlives pid reuse: host, pid and a mark made of the boot id and the
// process start time. Used to tell a lock of a dead process from a live one.
struct IdentidadeProcesso {
    QString host;
    qint64 pid = 0;
    QString marca;

    static const IdentidadeProcesso& atual();
    // False only when the process is on this host and certainly gone.
    static bool vivo(const QString& host, qint64 pid, const QString& marca);
};

}  // namespace zenta

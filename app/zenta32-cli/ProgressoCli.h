#pragma once
#include <QString>

namespace zenta {

// Progress of a long run on stderr: a bar redrawn in place on a terminal, one line per stage
// otherwise (logs stay readable).
class ProgressoCli {
public:
    ProgressoCli();
    ~ProgressoCli();

    void etapa(const QString& texto, qint64 total = 0);
    void avanca(qint64 feitos);
    void termina();

private:
    void desenha();

    bool terminal_;
    QString texto_;
    qint64 total_ = 0;
    qint64 feitos_ = 0;
    int ultimoDesenho_ = -1;
    bool aberta_ = false;
};

}  // namespace zenta

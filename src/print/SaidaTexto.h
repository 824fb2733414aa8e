#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QProcess;

namespace zenta {

// What went wrong with a program that hands a job to the print queue.
QString motivoProcessoImpressao(const QProcess& processo);
// Why a finished (or timed-out) queue program refused the job.
QString motivoFimProcessoImpressao(QProcess& processo, bool terminou);

// Where text pages go: a path (a device or a file) is written directly; any other name is a CUPS
// queue fed through `lp -o raw`, and no name at all is the default queue. Every failure throws
// ErroImpressao with the destination and the reason in the user's words.
class SaidaTexto {
public:
    SaidaTexto() = default;
    SaidaTexto(const SaidaTexto&) = delete;
    SaidaTexto& operator=(const SaidaTexto&) = delete;
    ~SaidaTexto();

    // An opening failure shows at the first write, which aborts the report.
    void abre(const QString& destino, const QString& programaLp);
    void grava(const QByteArray& dados);
    // What was written so far reached the file or the queue.
    void completa();
    // Ends the output; a refused job or a failed close throws.
    void fecha();
    // Drops the output without sending it (a queue job is cancelled).
    void descarta();

    bool aberta() const { return dispositivo_ != nullptr; }
    QIODevice* dispositivo() const { return dispositivo_.get(); }

private:
    QString onde() const;
    QString erroGravacao() const;
    [[noreturn]] void falhaGravacao() const;

    std::unique_ptr<QIODevice> dispositivo_;
    QString destino_;
    QString erroAbertura_;
    qint64 gravados_ = 0;
};

}  // namespace zenta

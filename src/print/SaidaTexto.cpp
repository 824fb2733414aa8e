/*
 * Sends raw report bytes either to a file or device path or into the standard input of an lp
 * process, behind one QIODevice pointer. The order of calls is abre, any number of grava with
 * completa where needed, then fecha, or descarta to give up. abre only remembers why an opening
 * failed, and grava throws it later. The count of bytes written decides in fecha whether there is
 * a job to finish. The two free functions put process failures into words and serve the graphic
 * output too.
 */
#include "print/SaidaTexto.h"

#include "print/ErrosImpressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace zenta {

namespace {

// Why a file or device could not be opened for writing, in the user's words.
QString motivoAbertura(const QString& caminho)
{
    const QFileInfo info(caminho);
    // The checks go from the most specific cause to the least, because a folder or a missing
    // parent would otherwise be reported as a lack of permission.
    if (info.isDir())
        return QStringLiteral("o destino é uma pasta");
    if (!info.absoluteDir().exists())
        return QStringLiteral("a pasta não existe");
    // An existing file is judged by its own permission, a new one by that of the folder it would
    // be created in.
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("sem permissão de gravação");
    return QStringLiteral("não foi possível abrir o arquivo");
}

}  // namespace

QString motivoProcessoImpressao(const QProcess& processo)
{
    // Only the last part of the path is shown: "/usr/bin/lp" becomes "lp".
    const QString programa = QFileInfo(processo.program()).fileName();
    switch (processo.error()) {
    case QProcess::FailedToStart:
        return QStringLiteral("o programa \"%1\" não pôde ser iniciado").arg(programa);
    case QProcess::Crashed:
        return QStringLiteral("o programa \"%1\" terminou de forma anormal").arg(programa);
    case QProcess::Timedout:
        return QStringLiteral("o programa \"%1\" não respondeu").arg(programa);
    case QProcess::WriteError:
        return QStringLiteral("falha ao enviar os dados ao programa \"%1\"").arg(programa);
    default:
        return QStringLiteral("falha na comunicação com o programa \"%1\"").arg(programa);
    }
}

QString motivoFimProcessoImpressao(QProcess& processo, bool terminou)
{
    const QString programa = QFileInfo(processo.program()).fileName();
    // Tested first because the caller has killed the process by now, and its state would read as a
    // crash.
    if (!terminou)
        return QStringLiteral("o programa \"%1\" não respondeu").arg(programa);
    // The queue's own words say best why it refused; without them, ours.
    const QString motivo = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
    if (!motivo.isEmpty())
        return motivo;
    // A normal end is described by its exit code, since error() has nothing to say about a program
    // that merely returned non-zero.
    if (processo.exitStatus() == QProcess::NormalExit)
        return QStringLiteral("o programa \"%1\" terminou com o código %2").arg(programa).arg(processo.exitCode());
    return motivoProcessoImpressao(processo);
}

SaidaTexto::~SaidaTexto()
{
    // An output not closed by fecha is dropped here; fecha may throw and so cannot be used in a
    // destructor.
    descarta();
}

void SaidaTexto::abre(const QString& destino, const QString& programaLp)
{
    // Ends any earlier output first, so one object can serve several reports in turn.
    descarta();
    destino_ = destino;
    gravados_ = 0;
    erroAbertura_.clear();
    // The slash alone decides: "/dev/lp0" is opened as a path, while "laser" is taken as a queue
    // name.
    if (destino.contains(QLatin1Char('/'))) {
        auto arquivo = std::make_unique<QFile>(destino);
        if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
            erroAbertura_ = motivoAbertura(destino);
        // Kept even when the opening failed, so aberta() is true and the report goes on to its
        // first write.
        dispositivo_ = std::move(arquivo);
        return;
    }
    QStringList argumentos;
    if (!destino.isEmpty())
        argumentos << QStringLiteral("-d") << destino;
    argumentos << QStringLiteral("-o") << QStringLiteral("raw");
    auto lp = std::make_unique<QProcess>();
    lp->start(programaLp, argumentos);
    if (!lp->waitForStarted(30000))
        erroAbertura_ = motivoProcessoImpressao(*lp);
    dispositivo_ = std::move(lp);
}

QString SaidaTexto::onde() const
{
    return destino_.isEmpty() ? QStringLiteral("impressora padrão") : destino_;
}

QString SaidaTexto::erroGravacao() const
{
    // The reason saved by abre comes first, as it is closer to the cause than the later failed
    // write.
    QString motivo = erroAbertura_;
    if (motivo.isEmpty()) {
        if (const auto* lp = qobject_cast<const QProcess*>(dispositivo_.get()))
            motivo = motivoProcessoImpressao(*lp);
        else
            motivo = QStringLiteral("falha na gravação (disco cheio, dispositivo desligado ou sem permissão)");
    }
    // Both values go into one arg call, so a percent sign in the destination is not mistaken for a
    // placeholder.
    return QStringLiteral("Erro de entrada/saída ao gravar em \"%1\": %2").arg(onde(), motivo);
}

void SaidaTexto::falhaGravacao() const
{
    throw ErroImpressao(erroGravacao());
}

void SaidaTexto::grava(const QByteArray& dados)
{
    // A short write counts as a failure. Empty data on an open device passes and leaves the count
    // as it was.
    if (!dispositivo_ || !dispositivo_->isOpen() || dispositivo_->write(dados) != dados.size())
        falhaGravacao();
    gravados_ += dados.size();
}

void SaidaTexto::completa()
{
    if (auto* arquivo = qobject_cast<QFile*>(dispositivo_.get())) {
        if (!arquivo->flush())
            falhaGravacao();
    } else if (auto* lp = qobject_cast<QProcess*>(dispositivo_.get())) {
        // Pushes out what Qt still buffers for lp. The 30 seconds apply to each wait, not to the
        // whole transfer, so a slow but steady queue is not cut off.
        while (lp->bytesToWrite() > 0)
            if (!lp->waitForBytesWritten(30000))
                falhaGravacao();
    }
}

void SaidaTexto::fecha()
{
    if (!dispositivo_)
        return;
    // Taken out of the member first, so the output no longer counts as open even if lp refuses the
    // job and this throws.
    std::unique_ptr<QIODevice> saida = std::move(dispositivo_);
    if (auto* arquivo = qobject_cast<QFile*>(saida.get())) {
        bool ok = !arquivo->isOpen() || arquivo->flush();
        arquivo->close();
        // Some file systems only report a failed write when the file is closed.
        ok = ok && arquivo->error() == QFileDevice::NoError;
        // With nothing written no data was lost, so even a file that never opened closes quietly.
        if (!ok && gravados_ > 0) {
            // Put back before throwing, so after a failed file close the output still counts as
            // open until descarta, a new abre or the destructor.
            dispositivo_ = std::move(saida);
            falhaGravacao();
        }
        return;
    }
    auto* lp = qobject_cast<QProcess*>(saida.get());
    if (!lp || lp->state() == QProcess::NotRunning)
        return;
    if (gravados_ == 0) {
        // Nothing to print: lp would refuse an empty job.
        lp->kill();
        lp->waitForFinished(5000);
        return;
    }
    // The end of input tells lp that the job is complete; without it lp would wait for more until
    // the timeout.
    lp->closeWriteChannel();
    const bool terminou = lp->waitForFinished(60000);
    if (!terminou || lp->exitStatus() != QProcess::NormalExit || lp->exitCode() != 0) {
        if (!terminou) {
            lp->kill();
            lp->waitForFinished(5000);
        }
        throw ErroImpressao(QStringLiteral("Erro ao enviar o relatório para \"%1\": %2")
                                .arg(onde(), motivoFimProcessoImpressao(*lp, terminou)));
    }
}

void SaidaTexto::descarta()
{
    if (!dispositivo_)
        return;
    // lp is killed while its input is still open, before it has seen the end of the job. A file is
    // just closed and keeps what was already written.
    if (auto* lp = qobject_cast<QProcess*>(dispositivo_.get()); lp && lp->state() != QProcess::NotRunning) {
        lp->kill();
        lp->waitForFinished(5000);
    }
    dispositivo_.reset();
}

}  // namespace zenta

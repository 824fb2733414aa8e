#include "print/MotorImpressao.h"

#include "print/ErrosImpressao.h"
#include "services/Parametros.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "shell/Formato.h"
#include "shell/PastasUsuario.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QUrl>

namespace zenta {

namespace {

// The fixed-pitch face drawn for graphic output; where it is not installed, the face with the same
// metrics that every Debian workstation has with fonts-liberation.
const QStringList FontesImpressao{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};
const QChar Compactada(15);

bool destinoArquivo(QChar destino)
{
    return destino == QLatin1Char('V') || destino == QLatin1Char('T');
}

// Printers and the files handed to them take one byte per character, as the reports always did.
QByteArray codifica(const QString& texto)
{
    return texto.toLatin1();
}

// A folder named by configuration (ImpTmp.txt, "DirImpTmp") below the client's drives, with
// Windows separators turned round; a name that climbs out of the drives is not followed.
QString pastaAbaixo(const QString& base, QString relativo)
{
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString raiz = QDir::cleanPath(base);
    const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + relativo);
    if (caminho != raiz && !caminho.startsWith(raiz + QLatin1Char('/')))
        return {};
    return caminho;
}

// The first line of the client's ImpTmp.txt without its first ':'; empty when unreadable.
QString pastaClienteImpTmp(const QString& base)
{
    QFile arquivo(QDir(base).filePath(QStringLiteral("C/ImpTmp.txt")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QString linha = QString::fromLocal8Bit(arquivo.readLine());
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0)
        linha.remove(doisPontos, 1);
    return linha;
}

// Reports of other days go; today's stay, so a report still open in a viewer is not pulled away.
// Any case matches the pattern, but only a name starting exactly as the new one is today's.
void limpaRelatoriosAntigos(const QString& pasta, const QString& nomeNovo)
{
    QDir dir(pasta);
    const QStringList antigos = dir.entryList({QStringLiteral("Tmp*.IMP")}, QDir::Files | QDir::Hidden);
    for (const QString& antigo : antigos)
        if (antigo.left(8) != nomeNovo.left(8))
            dir.remove(antigo);
}

// Why a file or device could not be opened for writing, in the user's words.
QString motivoAbertura(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (info.isDir())
        return QStringLiteral("o destino é uma pasta");
    if (!info.absoluteDir().exists())
        return QStringLiteral("a pasta não existe");
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("sem permissão de gravação");
    return QStringLiteral("não foi possível abrir o arquivo");
}

// What went wrong with the program that hands text to the print queue.
QString motivoProcesso(const QProcess& processo)
{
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

}  // namespace

MotorImpressao::MotorImpressao()
{
    reinicia();
}

MotorImpressao::~MotorImpressao()
{
    descartaSaida();
    pintorPdf_.reset();
}

void MotorImpressao::reinicia()
{
    descartaSaida();
    if (pintorPdf_ && pintorPdf_->isActive())
        pintorPdf_->end();
    pintorPdf_.reset();
    impressoraPdf_.reset();
    impressora_.reset();
    JanelaProgressoImpressao.reset();
    PastaImpressaoTS.clear();
    posicaoImpressora = -1;
    agora = [] { return QDateTime::currentDateTime(); };
    abreArquivo = [](const QString& caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); };
    leDirImpTmp = [](int filial) {
        QString valor;
        LeParametroTexto(QStringLiteral("Norvex"), QString::number(filial), QStringLiteral("DirImpTmp"), valor);
        return valor;
    };
    criaProgresso = criaJanelaProgressoImpressao;
    programaLp = QStringLiteral("lp");
}

QPrinter& MotorImpressao::impressora()
{
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impressora_;
}

QString MotorImpressao::pastaRelatorios()
{
    const QString pasta = arquivoUsuario(QStringLiteral("Relatorios"));
    QDir().mkpath(pasta);
    return pasta;
}

QString MotorImpressao::pastaClienteTS()
{
    const QString pasta = qEnvironmentVariable("ZENTA32_TSCLIENT");
    return pasta.isEmpty() ? QDir::home().filePath(QStringLiteral("thinclient_drives")) : pasta;
}

QString MotorImpressao::nomeArquivoRelatorio(const QDateTime& momento)
{
    const qint64 dia = QDate(1899, 12, 30).daysTo(momento.date());
    const double fracao = QTime(0, 0).msecsTo(momento.time()) / 86400000.0;
    QString textoFracao = QString::number(fracao, 'g', 15);
    if (textoFracao.contains(QLatin1Char('e'))) {
        textoFracao = QString::number(fracao, 'f', 20);
        while (textoFracao.endsWith(QLatin1Char('0')))
            textoFracao.chop(1);
    }
    QString nome = QStringLiteral("TMP") + QString::number(dia) + textoFracao;
    nome.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return nome;
}

void MotorImpressao::LimpaPagina()
{
    BufferPagina.limpa();
}

void MotorImpressao::EscreveNaPagina(int linha, int coluna, const QString& texto)
{
    try {
        BufferPagina.escreve(linha, coluna, texto);
    } catch (const ErroFaixaPagina&) {
        encerraAposFalha();
        throw;
    }
}

// The report stops here: what was already sent stays and goes on to the printer or the file, and
// nothing is left waiting for more (a print queue would hold the job until the program ends).
void MotorImpressao::encerraAposFalha()
{
    JanelaProgressoImpressao.reset();
    try {
        fechaSaida();
    } catch (const ErroImpressao&) {
        // The report already fails with the position error, which is the one the user must see.
    }
    try {
        encerraPdf();
    } catch (const ErroImpressao&) {
    }
}

void MotorImpressao::CabecalhoPadrao(const QString& titulo, const QString& subtitulo)
{
    Contexto& ctx = contexto();
    DescarregaPagina();
    LimpaPagina();
    const QDateTime momento = agora();
    const int direita = ctx.ColunasPagina - 15;
    EscreveNaPagina(1, 1, ctx.NomeSistema + QLatin1Char(':') + ctx.NomeFilial);
    EscreveNaPagina(1, direita, QStringLiteral("DATA.:") + formataData(momento.date()));
    EscreveNaPagina(2, 1, QStringLiteral("SISTEMA: NORVEX INFORMATICA LTDA"));
    EscreveNaPagina(2, direita, QStringLiteral("HORA.:  ") + momento.time().toString(QStringLiteral("HH:mm:ss")));
    EscreveNaPagina(3, 1, titulo);
    EscreveNaPagina(3, direita, QStringLiteral("PAG..:") + formata(QStringLiteral("%10.10d"), ctx.PaginaAtual));
    int linha = 4;
    if (!subtitulo.isEmpty()) {
        EscreveNaPagina(4, 1, subtitulo);
        linha = 5;
    }
    EscreveNaPagina(linha, 1, QString(ctx.ColunasPagina, QLatin1Char('-')));
    ctx.LinhaAtual = linha;
}

void MotorImpressao::DescarregaPagina()
{
    Contexto& ctx = contexto();
    if (ctx.PaginaAtual > 0) {
        if (ctx.TipoImpressao == QLatin1Char('G'))
            enviaGrafico();
        else
            enviaTexto();
    }
    ++ctx.PaginaAtual;
}

void MotorImpressao::enviaTexto()
{
    const Contexto& ctx = contexto();
    if (!ctx.CodigoCompactacao.isEmpty())
        grava(codifica(ctx.CodigoCompactacao + QChar(27) + QLatin1Char('2')));
    const bool mostraProgresso = ctx.ImpressaoViaTS && destinoArquivo(ctx.DestinoImpressao);
    for (int linha = 1; linha <= ctx.LinhasPagina; ++linha) {
        grava(codifica(BufferPagina.linhaTexto(linha, ctx.ColunasPagina)) + QByteArrayLiteral("\r\n"));
        if (mostraProgresso && JanelaProgressoImpressao)
            JanelaProgressoImpressao->legenda(
                QStringLiteral("Pagina: %1   Linha: %2").arg(ctx.PaginaAtual).arg(linha));
    }
    completaGravacao();
}

void MotorImpressao::enviaGrafico()
{
    const Contexto& ctx = contexto();
    const auto orientacao = ctx.OrientacaoImpressao == QLatin1Char('R') ? QPageLayout::Portrait
                                                                         : QPageLayout::Landscape;
    // A PDF file is one document: a job per page would leave only the last one in it.
    QString pdf;
    if (ctx.ArquivoImpressao.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        pdf = ctx.ArquivoImpressao;
    else if (impressora_ && impressora_->outputFormat() == QPrinter::PdfFormat)
        pdf = impressora_->outputFileName();

    if (pdf.isEmpty()) {
        QPrinter& destino = impressora();
        destino.setPageOrientation(orientacao);
        destino.setDocName(ctx.NomeSistema);
        QPainter pintor;
        const QString nome = destino.printerName().isEmpty() ? QStringLiteral("impressora padrão")
                                                             : destino.printerName();
        if (!pintor.begin(&destino))
            throw ErroImpressao(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(nome));
        desenhaPagina(pintor);
        if (!pintor.end())
            throw ErroImpressao(QStringLiteral("Erro ao imprimir em \"%1\".").arg(nome));
        return;
    }
    if (pintorPdf_ && impressoraPdf_->outputFileName() != pdf)
        encerraPdf();
    if (!pintorPdf_) {
        impressoraPdf_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressoraPdf_->setOutputFormat(QPrinter::PdfFormat);
        impressoraPdf_->setOutputFileName(pdf);
        impressoraPdf_->setPageOrientation(orientacao);
        impressoraPdf_->setDocName(ctx.NomeSistema);
        pintorPdf_ = std::make_unique<QPainter>();
        if (!pintorPdf_->begin(impressoraPdf_.get())) {
            pintorPdf_.reset();
            impressoraPdf_.reset();
            throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(pdf));
        }
    } else if (!impressoraPdf_->newPage()) {
        throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(pdf));
    }
    desenhaPagina(*pintorPdf_);
}

void MotorImpressao::desenhaPagina(QPainter& pintor)
{
    const Contexto& ctx = contexto();
    QFont fonte;
    fonte.setFamilies(FontesImpressao);
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    if (ctx.CodigoCompactacao == QString(Compactada))
        fonte.setPointSize(ctx.OrientacaoImpressao == QLatin1Char('R') ? 7 : 8);
    else
        fonte.setPointSize(12);
    pintor.setFont(fonte);
    const QFontMetricsF medidas(pintor.font(), pintor.device());
    const qreal avanco = medidas.horizontalAdvance(QLatin1Char('M'));
    qreal y = 0;
    for (int linha = 1; linha <= ctx.LinhasPagina; ++linha) {
        qreal x = 0;
        for (int coluna = 1; coluna <= ctx.ColunasPagina; ++coluna) {
            const QString celula = BufferPagina.celula(linha, coluna);
            // Control sequences mean nothing on a drawn page; they only take their room.
            if (celula.at(0) > QLatin1Char(' '))
                pintor.drawText(QPointF(x, y + medidas.ascent()), celula);
            x += avanco * celula.size();
        }
        y += medidas.height();
    }
}

void MotorImpressao::encerraPdf()
{
    if (!pintorPdf_)
        return;
    const QString arquivo = impressoraPdf_->outputFileName();
    const bool ok = pintorPdf_->end();
    pintorPdf_.reset();
    impressoraPdf_.reset();
    if (!ok)
        throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(arquivo));
}

void MotorImpressao::AbreImpressao()
{
    Contexto& ctx = contexto();
    descartaSaida();
    if (pintorPdf_ && pintorPdf_->isActive())
        pintorPdf_->end();
    pintorPdf_.reset();
    impressoraPdf_.reset();
    if (ctx.TipoImpressao == QLatin1Char('G'))
        return;

    if (destinoArquivo(ctx.DestinoImpressao)) {
        const QString nome = nomeArquivoRelatorio(agora());
        QString pasta;
        if (!ctx.ImpressaoViaTS) {
            pasta = pastaRelatorios();
        } else {
            const QString base = pastaClienteTS();
            ctx.PastaImpressaoCliente = pastaClienteImpTmp(base);
            if (!ctx.PastaImpressaoCliente.isEmpty())
                pasta = pastaAbaixo(base, ctx.PastaImpressaoCliente);
            if (pasta.isEmpty()) {
                PastaImpressaoTS = leDirImpTmp(ctx.FilialAtual);
                if (PastaImpressaoTS.isEmpty() || pastaAbaixo(base, PastaImpressaoTS).isEmpty())
                    PastaImpressaoTS = QStringLiteral("C");
                pasta = pastaAbaixo(base, PastaImpressaoTS);
                if (!QDir(pasta).exists() && PastaImpressaoTS != QLatin1String("C"))
                    QDir().mkpath(pasta);
            }
        }
        ctx.ArquivoImpressao = QDir(pasta).filePath(nome + QStringLiteral(".IMP"));
        if (ctx.ImpressaoViaTS)
            JanelaProgressoImpressao = criaProgresso(ctx.ArquivoImpressao);
        limpaRelatoriosAntigos(pasta, nome);
    }
    abreSaida(ctx.ArquivoImpressao);
}

void MotorImpressao::FechaImpressao()
{
    const Contexto& ctx = contexto();
    if (ctx.TipoImpressao == QLatin1Char('G')) {
        encerraPdf();
        return;
    }
    QCoreApplication::processEvents();
    const bool comJanela = ctx.ImpressaoViaTS && destinoArquivo(ctx.DestinoImpressao);
    const auto fechaJanela = qScopeGuard([&] {
        if (comJanela)
            JanelaProgressoImpressao.reset();
    });
    fechaSaida();
    if (ctx.DestinoImpressao == QLatin1Char('V') && ctx.PaginaAtual > 0)
        abreArquivo(ctx.ArquivoImpressao);
    if (ctx.DestinoImpressao == QLatin1Char('T'))
        dialogos().informacao(QStringList{QStringLiteral("O relatorio já pode ser impresso..."),
                                          QStringLiteral(" "),
                                          QStringLiteral("o arquivo foi gerado na pasta"),
                                          QStringLiteral(" "),
                                          QStringLiteral("C:\\"),
                                          QStringLiteral(" "),
                                          QStringLiteral("Minimize o Remote Desktop, e dê um duplo clique no"),
                                          QStringLiteral(" "),
                                          QStringLiteral("ícone ImpTmp do seu desktop.")}
                                  .join(QStringLiteral("\r\n")));
}

// A path (a device or a file) is written directly; any other name is a CUPS queue, and no name
// at all is the default queue.
void MotorImpressao::abreSaida(const QString& destino)
{
    destinoSaida_ = destino;
    gravados_ = 0;
    erroAbertura_.clear();
    if (destino.contains(QLatin1Char('/'))) {
        auto arquivo = std::make_unique<QFile>(destino);
        // A failure here shows at the first write, which aborts the report.
        if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
            erroAbertura_ = motivoAbertura(destino);
        ArquivoSaida = std::move(arquivo);
        return;
    }
    QStringList argumentos;
    if (!destino.isEmpty())
        argumentos << QStringLiteral("-d") << destino;
    argumentos << QStringLiteral("-o") << QStringLiteral("raw");
    auto lp = std::make_unique<QProcess>();
    lp->start(programaLp, argumentos);
    if (!lp->waitForStarted(30000))
        erroAbertura_ = motivoProcesso(*lp);
    ArquivoSaida = std::move(lp);
}

QString MotorImpressao::erroGravacao() const
{
    const QString onde = destinoSaida_.isEmpty() ? QStringLiteral("impressora padrão") : destinoSaida_;
    QString motivo = erroAbertura_;
    if (motivo.isEmpty()) {
        if (const auto* lp = qobject_cast<const QProcess*>(ArquivoSaida.get()))
            motivo = motivoProcesso(*lp);
        else
            motivo = QStringLiteral("falha na gravação (disco cheio, dispositivo desligado ou sem permissão)");
    }
    return QStringLiteral("Erro de entrada/saída ao gravar em \"%1\": %2").arg(onde, motivo);
}

void MotorImpressao::falhaGravacao()
{
    JanelaProgressoImpressao.reset();
    throw ErroImpressao(erroGravacao());
}

void MotorImpressao::grava(const QByteArray& dados)
{
    if (!ArquivoSaida || !ArquivoSaida->isOpen() || ArquivoSaida->write(dados) != dados.size())
        falhaGravacao();
    gravados_ += dados.size();
}

void MotorImpressao::completaGravacao()
{
    if (auto* arquivo = qobject_cast<QFile*>(ArquivoSaida.get())) {
        if (!arquivo->flush())
            falhaGravacao();
    } else if (auto* lp = qobject_cast<QProcess*>(ArquivoSaida.get())) {
        while (lp->bytesToWrite() > 0)
            if (!lp->waitForBytesWritten(30000))
                falhaGravacao();
    }
}

void MotorImpressao::fechaSaida()
{
    if (!ArquivoSaida)
        return;
    std::unique_ptr<QIODevice> saida = std::move(ArquivoSaida);
    if (auto* arquivo = qobject_cast<QFile*>(saida.get())) {
        bool ok = !arquivo->isOpen() || arquivo->flush();
        arquivo->close();
        // Some file systems only report a failed write when the file is closed.
        ok = ok && arquivo->error() == QFileDevice::NoError;
        if (!ok && gravados_ > 0) {
            ArquivoSaida = std::move(saida);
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
    lp->closeWriteChannel();
    const bool terminou = lp->waitForFinished(60000);
    if (!terminou || lp->exitStatus() != QProcess::NormalExit || lp->exitCode() != 0) {
        if (!terminou) {
            lp->kill();
            lp->waitForFinished(5000);
        }
        // The queue's own words say best why it refused; without them, ours.
        QString motivo = QString::fromLocal8Bit(lp->readAllStandardError()).trimmed();
        if (!terminou)
            motivo = QStringLiteral("o programa \"%1\" não respondeu").arg(QFileInfo(lp->program()).fileName());
        else if (motivo.isEmpty() && lp->exitStatus() == QProcess::NormalExit)
            motivo = QStringLiteral("o programa \"%1\" terminou com o código %2")
                         .arg(QFileInfo(lp->program()).fileName())
                         .arg(lp->exitCode());
        else if (motivo.isEmpty())
            motivo = motivoProcesso(*lp);
        const QString onde = destinoSaida_.isEmpty() ? QStringLiteral("impressora padrão") : destinoSaida_;
        throw ErroImpressao(QStringLiteral("Erro ao enviar o relatório para \"%1\": %2").arg(onde, motivo));
    }
}

void MotorImpressao::descartaSaida()
{
    if (!ArquivoSaida)
        return;
    if (auto* lp = qobject_cast<QProcess*>(ArquivoSaida.get()); lp && lp->state() != QProcess::NotRunning) {
        lp->kill();
        lp->waitForFinished(5000);
    }
    ArquivoSaida.reset();
}

MotorImpressao& motorImpressao()
{
    // Never destroyed: its printer, output and window must not go after the application object.
    static MotorImpressao* unico = new MotorImpressao;
    return *unico;
}

}  // namespace zenta

/*
 * Turns a page of text cells into drawing and delivers it either as a PDF document or as a print
 * job. A caller asks DocumentoPdf for the painter of each page, draws on it and calls fecha once
 * at the end. ImpressoraCups reuses that class for a temporary one-page PDF, which it hands to the
 * lp program and waits for. Failures of the PDF or of lp surface as ErroImpressao.
 */
#include "print/SaidaGrafica.h"

#include "print/ErrosImpressao.h"
#include "print/PaginaImpressao.h"
#include "print/SaidaTexto.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryFile>

namespace zenta {

namespace {

// The fixed-pitch face drawn for graphic output; where it is not installed, the face with the same
// metrics that every Debian workstation has with fonts-liberation.
const QStringList FontesImpressao{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};

// Same resolution as a high-resolution printer, so a page looks alike on paper and in the file.
constexpr int ResolucaoPdf = 1200;

std::unique_ptr<QPdfWriter> criaEscritor(const QString& arquivo, QPageLayout::Orientation orientacao,
                                         const QString& titulo)
{
    auto escritor = std::make_unique<QPdfWriter>(arquivo);
    escritor->setResolution(ResolucaoPdf);
    escritor->setPageOrientation(orientacao);
    escritor->setTitle(titulo);
    return escritor;
}

}  // namespace

void desenhaPagina(QPainter& pintor, const PaginaImpressao& pagina, int linhas, int colunas, bool compactada,
                   QPageLayout::Orientation orientacao)
{
    QFont fonte;
    fonte.setFamilies(FontesImpressao);
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    if (compactada)
        fonte.setPointSize(orientacao == QPageLayout::Portrait ? 7 : 8);
    else
        fonte.setPointSize(12);
    pintor.setFont(fonte);
    // Measured against the painter's device, so widths and heights come out in its own units,
    // whether that is the 1200 dpi PDF or a printer.
    const QFontMetricsF medidas(pintor.font(), pintor.device());
    const qreal avanco = medidas.horizontalAdvance(QLatin1Char('M'));
    qreal y = 0;
    for (int linha = 1; linha <= linhas; ++linha) {
        qreal x = 0;
        for (int coluna = 1; coluna <= colunas; ++coluna) {
            // The cell must hold at least one character, since at(0) is read without a check.
            const QString celula = pagina.celula(linha, coluna);
            // Control sequences mean nothing on a drawn page; they only take their room.
            if (celula.at(0) > QLatin1Char(' '))
                pintor.drawText(QPointF(x, y + medidas.ascent()), celula);
            // A cell may hold several characters: one of 3 moves x by three advances, printed or
            // not.
            x += avanco * celula.size();
        }
        y += medidas.height();
    }
}

DocumentoPdf::DocumentoPdf(const QString& arquivo, QPageLayout::Orientation orientacao, const QString& titulo)
    : arquivo_(arquivo), escritor_(criaEscritor(arquivo, orientacao, titulo)), pintor_(std::make_unique<QPainter>())
{
    // Starting the painter opens the file, so a path that cannot be written fails here and not at
    // the first page.
    if (!pintor_->begin(escritor_.get()))
        falha();
}

DocumentoPdf::~DocumentoPdf()
{
    // Reached with an active painter when fecha was not called, for example after an exception; a
    // failure is ignored because a destructor must not throw.
    if (pintor_ && pintor_->isActive())
        pintor_->end();
}

void DocumentoPdf::falha()
{
    throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(arquivo_));
}

QPainter& DocumentoPdf::proximaPagina()
{
    // The writer already stands on its first page once the painter has begun, so newPage is asked
    // only from the second call on; otherwise the document would open with a blank page.
    if (!primeira_ && !escritor_->newPage())
        falha();
    primeira_ = false;
    return *pintor_;
}

void DocumentoPdf::fecha()
{
    // A second call does nothing, and the destructor then finds the painter inactive.
    if (!pintor_->isActive())
        return;
    if (!pintor_->end())
        falha();
}

ImpressoraCups::ImpressoraCups(std::function<QString()> programaLp, QString fila)
    : programaLp_(std::move(programaLp)), fila_(std::move(fila))
{
}

void ImpressoraCups::imprimePagina(QPageLayout::Orientation orientacao, const QString& titulo,
                                   const std::function<void(QPainter&)>& desenha)
{
    const QString onde = fila_.isEmpty() ? QStringLiteral("impressora padrão") : fila_;
    QTemporaryFile arquivo;
    if (!arquivo.open())
        throw ErroImpressao(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(onde));
    // Opening was only needed to create a unique name; the PDF writer opens the file again by that
    // name. The file is removed when this object goes out of scope, after lp has ended.
    arquivo.close();
    {
        // The inner scope finishes the PDF before lp is started on it.
        DocumentoPdf pdf(arquivo.fileName(), orientacao, titulo);
        desenha(pdf.proximaPagina());
        pdf.fecha();
    }
    QStringList argumentos;
    if (!fila_.isEmpty())
        argumentos << QStringLiteral("-d") << fila_;
    // With queue "laser" and title "Vendas" the call becomes: lp -d laser -t Vendas, then the file
    // name.
    argumentos << QStringLiteral("-t") << titulo << arquivo.fileName();
    QProcess lp;
    lp.start(programaLp_(), argumentos);
    const bool comecou = lp.waitForStarted(30000);
    // lp gets its data from the file, so its standard input is ended at once.
    lp.closeWriteChannel();
    if (!comecou)
        throw ErroImpressao(QStringLiteral("Erro ao imprimir em \"%1\": %2").arg(onde, motivoProcessoImpressao(lp)));
    const bool terminou = lp.waitForFinished(60000);
    if (!terminou || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        if (!terminou) {
            lp.kill();
            lp.waitForFinished(5000);
        }
        // terminou still holds the result from before the kill, so a timeout is reported as no
        // answer and not as a crash.
        throw ErroImpressao(
            QStringLiteral("Erro ao imprimir em \"%1\": %2").arg(onde, motivoFimProcessoImpressao(lp, terminou)));
    }
}

}  // namespace zenta

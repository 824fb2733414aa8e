/*
 * Carries a report from AbreImpressao, through one DescarregaPagina per page, to FechaImpressao.
 * The report composes each page in BufferPagina, and TipoImpressao decides whether it leaves as
 * text lines through ArquivoSaida or is drawn on a PDF or a printer. Settings and the page count
 * come from the current context, while open outputs, the progress window and the replaceable hooks
 * belong to the engine. A failed text write closes the progress window before the error goes up,
 * and a text placed outside the page ends the output altogether.
 */
#include "print/MotorImpressao.h"

#include "print/ErrosImpressao.h"
#include "print/PastasRelatorio.h"
#include "services/Parametros.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPainter>
#include <QScopeGuard>
#include <QUrl>

namespace zenta {

namespace {

// A CodigoCompactacao equal to this single character makes enviaGrafico pass true to
// desenhaPagina; text output sends the code itself.
const QChar Compactada(15);

// For these two destinations AbreImpressao builds the file path itself; for others it uses
// ArquivoImpressao as the context holds it.
bool destinoArquivo(QChar destino)
{
    return destino == QLatin1Char('V') || destino == QLatin1Char('T');
}

// Printers and the files handed to them take one byte per character, as the reports always did.
QByteArray codifica(const QString& texto)
{
    return texto.toLatin1();
}

// The default factory returns a null pointer, so code that updates the progress window must test
// it first.
MotorImpressao::FabricaProgresso& progressoPadrao()
{
    static MotorImpressao::FabricaProgresso fabrica = [](const QString&) {
        return std::unique_ptr<ProgressoImpressao>();
    };
    return fabrica;
}

MotorImpressao::FabricaImpressora& impressoraPadrao()
{
    static MotorImpressao::FabricaImpressora fabrica = [] {
        // The inner lambda reads programaLp when it is called, so a program name set after the
        // printer was created still counts.
        return std::make_unique<ImpressoraCups>([] { return motorImpressao().programaLp; });
    };
    return fabrica;
}

}  // namespace

// The two take effect at different times: reinicia copies the progress factory into criaProgresso,
// while the printer factory is read when impressora() finds no printer yet.
void MotorImpressao::definePadroes(FabricaProgresso progresso, FabricaImpressora impressora)
{
    progressoPadrao() = std::move(progresso);
    impressoraPadrao() = std::move(impressora);
}

MotorImpressao::MotorImpressao()
{
    reinicia();
}

MotorImpressao::~MotorImpressao()
{
    ArquivoSaida.descarta();
}

// No output left open, whatever state a failed report left.
void MotorImpressao::fechaTudo()
{
    ArquivoSaida.descarta();
    pdf_.reset();
}

// Also does the constructor's work. BufferPagina is not touched, so text already placed there
// remains.
void MotorImpressao::reinicia()
{
    fechaTudo();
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
    criaProgresso = progressoPadrao();
    programaLp = QStringLiteral("lp");
}

ImpressoraGrafica& MotorImpressao::impressora()
{
    if (!impressora_)
        impressora_ = impressoraPadrao()();
    return *impressora_;
}

void MotorImpressao::LimpaPagina()
{
    BufferPagina.limpa();
}

// The output is ended before the error goes up, so this holds even for a report not run through
// comSaidaAberta.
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
    // Each close has its own try, so a failure in the text output does not keep the PDF from being
    // closed.
    try {
        encerraPdf();
    } catch (const ErroImpressao&) {
    }
}

// A count of 0 means no page has been composed, so the first call only moves it to 1 and the
// second sends page 1. The caller must start the count at 0 and send the last page itself, since
// AbreImpressao does not reset it and FechaImpressao sends nothing. The buffer is not cleared
// here.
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
    // Exactly LinhasPagina lines go out, blank ones included, and no form feed is added here, so
    // the line count gives the page its length.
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
    const auto desenha = [&](QPainter& pintor) {
        desenhaPagina(pintor, BufferPagina, ctx.LinhasPagina, ctx.ColunasPagina,
                      ctx.CodigoCompactacao == QString(Compactada), orientacao);
    };
    // A PDF file is one document: a job per page would leave only the last one in it.
    QString pdf;
    // A .pdf name in the context wins over the printer's own PDF file. The printer is only
    // consulted if it already exists, so this test does not create one.
    if (ctx.ArquivoImpressao.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        pdf = ctx.ArquivoImpressao;
    else if (impressora_)
        pdf = impressora_->arquivoPdf();

    if (pdf.isEmpty()) {
        impressora().imprimePagina(orientacao, ctx.NomeSistema, desenha);
        return;
    }
    // The document stays open from page to page; a changed file name closes the old one before
    // another is started.
    if (pdf_ && pdf_->arquivo() != pdf)
        encerraPdf();
    if (!pdf_)
        pdf_ = std::make_unique<DocumentoPdf>(pdf, orientacao, ctx.NomeSistema);
    desenha(pdf_->proximaPagina());
}

void MotorImpressao::encerraPdf()
{
    if (!pdf_)
        return;
    // Taken out of the member first, so that if fecha throws, pdf_ is already empty and a later
    // call does nothing.
    const std::unique_ptr<DocumentoPdf> pdf = std::move(pdf_);
    pdf->fecha();
}

void MotorImpressao::AbreImpressao()
{
    Contexto& ctx = contexto();
    // Drops whatever an earlier report left open before anything new starts.
    fechaTudo();
    // Graphic output has nothing to open yet: enviaGrafico creates the PDF or the printer with the
    // first page.
    if (ctx.TipoImpressao == QLatin1Char('G'))
        return;

    if (destinoArquivo(ctx.DestinoImpressao)) {
        const QString nome = nomeArquivoRelatorio(agora());
        QString pasta;
        if (!ctx.ImpressaoViaTS) {
            pasta = pastaRelatorios();
        } else {
            // The folder named in the client's ImpTmp.txt comes first. If it is missing or leads
            // outside base, the branch's DirImpTmp is tried, and if that is empty or also leads
            // outside, "C" is used. Only a DirImpTmp folder is created when absent.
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
    ArquivoSaida.abre(ctx.ArquivoImpressao, programaLp);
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
    // The window stays up through the final message and is closed on the way out, even if opening
    // the file or showing the message throws.
    const auto fechaJanela = qScopeGuard([&] {
        if (comJanela)
            JanelaProgressoImpressao.reset();
    });
    fechaSaida();
    // With PaginaAtual still 0 no page was sent, so there is nothing to show.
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

// A failed write ends the progress window with the report.
void MotorImpressao::grava(const QByteArray& dados)
{
    try {
        ArquivoSaida.grava(dados);
    } catch (const ErroImpressao&) {
        JanelaProgressoImpressao.reset();
        throw;
    }
}

void MotorImpressao::completaGravacao()
{
    try {
        ArquivoSaida.completa();
    } catch (const ErroImpressao&) {
        JanelaProgressoImpressao.reset();
        throw;
    }
}

void MotorImpressao::fechaSaida()
{
    try {
        ArquivoSaida.fecha();
    } catch (const ErroImpressao&) {
        JanelaProgressoImpressao.reset();
        throw;
    }
}

MotorImpressao& motorImpressao()
{
    // Never destroyed: its printer, output and window must not go after the application object.
    static MotorImpressao* unico = new MotorImpressao;
    return *unico;
}

}  // namespace zenta

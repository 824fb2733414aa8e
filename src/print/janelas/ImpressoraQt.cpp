/*
 * Prints pages through Qt's QPrinter and plugs that printer and the progress window into the print
 * engine. instalaJanelasImpressao registers the factories, and impressoraDaJanela gives the dialog
 * the QPrinter the engine will use, replacing the engine's printer when it is of another kind.
 * Choices made on that QPrinter therefore apply to the pages printed afterwards.
 */
#include "print/janelas/ImpressoraQt.h"

#include "print/ErrosImpressao.h"
#include "print/MotorImpressao.h"
#include "print/janelas/JanelaProgressoImpressao.h"

#include <QPainter>
#include <QPrinter>

namespace zenta {

ImpressoraQt::ImpressoraQt() : impressora_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs that to delete it.
ImpressoraQt::~ImpressoraQt() = default;

QString ImpressoraQt::arquivoPdf() const
{
    return impressora_->outputFormat() == QPrinter::PdfFormat ? impressora_->outputFileName() : QString();
}

void ImpressoraQt::imprimePagina(QPageLayout::Orientation orientacao, const QString& titulo,
                                 const std::function<void(QPainter&)>& desenha)
{
    // Orientation and title are set before begin, which starts the job.
    impressora_->setPageOrientation(orientacao);
    impressora_->setDocName(titulo);
    const QString nome = impressora_->printerName().isEmpty() ? QStringLiteral("impressora padrão")
                                                              : impressora_->printerName();
    QPainter pintor;
    if (!pintor.begin(impressora_.get()))
        throw ErroImpressao(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(nome));
    desenha(pintor);
    if (!pintor.end())
        throw ErroImpressao(QStringLiteral("Erro ao imprimir em \"%1\".").arg(nome));
}

QPrinter& impressoraDaJanela()
{
    if (auto* qt = dynamic_cast<ImpressoraQt*>(&motorImpressao().impressora()))
        return qt->impressora();
    // The engine made its printer before the windows were installed: from now on it is the desktop's.
    auto qt = std::make_unique<ImpressoraQt>();
    // Taken before the move empties the pointer; the printer itself stays where it is in memory.
    QPrinter& impressora = qt->impressora();
    motorImpressao().defineImpressora(std::move(qt));
    return impressora;
}

void instalaJanelasImpressao()
{
    MotorImpressao::definePadroes(criaJanelaProgressoImpressao, [] { return std::make_unique<ImpressoraQt>(); });
    // Also set directly on the current engine, whose printer is left for impressoraDaJanela to
    // replace on request.
    motorImpressao().criaProgresso = criaJanelaProgressoImpressao;
}

}  // namespace zenta

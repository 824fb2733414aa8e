#pragma once
#include "print/SaidaGrafica.h"

#include <memory>

class QPrinter;

namespace zenta {

// The desktop's printer, chosen in the system's print dialog; it may also be a PDF file.
class ImpressoraQt : public ImpressoraGrafica {
public:
    ImpressoraQt();
    ~ImpressoraQt() override;

    QPrinter& impressora() { return *impressora_; }
    QString arquivoPdf() const override;
    void imprimePagina(QPageLayout::Orientation orientacao, const QString& titulo,
                       const std::function<void(QPainter&)>& desenha) override;

private:
    std::unique_ptr<QPrinter> impressora_;
};

// The print engine's printer as the dialog sees it (the window library's pieces are installed).
QPrinter& impressoraDaJanela();

// Puts the window library's progress window and printer into the print engine.
void instalaJanelasImpressao();

}  // namespace zenta

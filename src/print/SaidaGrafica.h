#pragma once
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;

namespace zenta {

class PaginaImpressao;

// Draws the page buffer with a fixed-pitch face: the graphic form of a text report.
void desenhaPagina(QPainter& pintor, const PaginaImpressao& pagina, int linhas, int colunas, bool compactada,
                   QPageLayout::Orientation orientacao);

// A PDF file is one document over all the report's pages.
class DocumentoPdf {
public:
    DocumentoPdf(const QString& arquivo, QPageLayout::Orientation orientacao, const QString& titulo);
    ~DocumentoPdf();
    DocumentoPdf(const DocumentoPdf&) = delete;
    DocumentoPdf& operator=(const DocumentoPdf&) = delete;

    const QString& arquivo() const { return arquivo_; }
    // The painter of the next page; throws ErroImpressao when the file cannot take it.
    QPainter& proximaPagina();
    // Writes the file out; throws ErroImpressao on failure.
    void fecha();

private:
    [[noreturn]] void falha();

    QString arquivo_;
    std::unique_ptr<QPdfWriter> escritor_;
    std::unique_ptr<QPainter> pintor_;
    bool primeira_ = true;
};

// The printer graphic output goes to when no PDF file is named. Each page is a job of its own,
// as with text pages. The program's windows put the desktop's printer (with its dialog) here; the
// command line keeps the CUPS one.
class ImpressoraGrafica {
public:
    virtual ~ImpressoraGrafica() = default;
    // Set when the user chose to print to a PDF file instead of a printer.
    virtual QString arquivoPdf() const { return {}; }
    // Throws ErroImpressao when the printer refuses the page.
    virtual void imprimePagina(QPageLayout::Orientation orientacao, const QString& titulo,
                               const std::function<void(QPainter&)>& desenha) = 0;
};

// The default queue (or `fila`) of CUPS, fed a one-page PDF through `lp`.
class ImpressoraCups : public ImpressoraGrafica {
public:
    explicit ImpressoraCups(std::function<QString()> programaLp, QString fila = {});
    void imprimePagina(QPageLayout::Orientation orientacao, const QString& titulo,
                       const std::function<void(QPainter&)>& desenha) override;

private:
    std::function<QString()> programaLp_;
    QString fila_;
};

}  // namespace zenta

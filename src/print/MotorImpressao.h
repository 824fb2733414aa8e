#pragma once
#include "print/PaginaImpressao.h"
#include "print/ProgressoImpressao.h"
#include "print/SaidaGrafica.h"
#include "print/SaidaTexto.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zenta {

// The text print engine: the page buffer and the part of the print state the current context
// does not hold. One per process; a report owns it from AbreImpressao to FechaImpressao.
// Without windows it shows no progress and prints graphic pages through CUPS; the program's
// window library puts its own pieces in with definePadroes.
class MotorImpressao {
public:
    MotorImpressao();
    ~MotorImpressao();
    MotorImpressao(const MotorImpressao&) = delete;
    MotorImpressao& operator=(const MotorImpressao&) = delete;

    PaginaImpressao BufferPagina;
    QString PastaImpressaoTS;
    SaidaTexto ArquivoSaida;
    std::unique_ptr<ProgressoImpressao> JanelaProgressoImpressao;
    // Printer entry selected when the options dialog last closed; -1 before the first time.
    int posicaoImpressora = -1;

    // What the engine reaches outside itself; tests replace them.
    std::function<QDateTime()> agora;
    std::function<void(const QString&)> abreArquivo;           // the desktop's associated application
    std::function<QString(int filial)> leDirImpTmp;            // company parameter "DirImpTmp"
    std::function<std::unique_ptr<ProgressoImpressao>(const QString&)> criaProgresso;
    QString programaLp;                                        // sends raw text to a CUPS queue

    void LimpaPagina();
    void EscreveNaPagina(int linha, int coluna, const QString& texto);
    void CabecalhoPadrao(const QString& titulo, const QString& subtitulo);
    void DescarregaPagina();
    void AbreImpressao();
    void FechaImpressao();

    // The printer graphic output draws on; the options dialog lets the user choose it.
    ImpressoraGrafica& impressora();
    void defineImpressora(std::unique_ptr<ImpressoraGrafica> impressora) { impressora_ = std::move(impressora); }

    // Output closed and the outside pieces back to the defaults (tests).
    void reinicia();

    using FabricaProgresso = std::function<std::unique_ptr<ProgressoImpressao>(const QString&)>;
    using FabricaImpressora = std::function<std::unique_ptr<ImpressoraGrafica>()>;
    // The pieces a windowed program shows instead of the command line's; taken at the next reinicia.
    static void definePadroes(FabricaProgresso progresso, FabricaImpressora impressora);

private:
    void enviaTexto();
    void enviaGrafico();
    void grava(const QByteArray& dados);
    void completaGravacao();
    void fechaSaida();
    void encerraAposFalha();
    void encerraPdf();
    void fechaTudo();

    std::unique_ptr<ImpressoraGrafica> impressora_;
    std::unique_ptr<DocumentoPdf> pdf_;
};

MotorImpressao& motorImpressao();

}  // namespace zenta

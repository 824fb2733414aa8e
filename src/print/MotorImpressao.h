#pragma once
#include "print/PaginaImpressao.h"
#include "print/ProgressoImpressao.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPainter;
class QPrinter;

namespace zenta {

// The text print engine: the page buffer and the part of the print state the current context
// does not hold. One per process; a report owns it from AbreImpressao to FechaImpressao.
class MotorImpressao {
public:
    MotorImpressao();
    ~MotorImpressao();
    MotorImpressao(const MotorImpressao&) = delete;
    MotorImpressao& operator=(const MotorImpressao&) = delete;

    PaginaImpressao BufferPagina;
    QString PastaImpressaoTS;
    std::unique_ptr<QIODevice> ArquivoSaida;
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
    QPrinter& impressora();

    // Output closed and the outside pieces back to the real ones (tests).
    void reinicia();

    // Reports viewed on this workstation are written here (per-user folder "Relatorios").
    static QString pastaRelatorios();
    // The remote-desktop client's drives: $ZENTA32_TSCLIENT, else ~/thinclient_drives.
    static QString pastaClienteTS();
    // "TMP" + the day number (days since 30/12/1899) + the fraction of the day, without separators.
    static QString nomeArquivoRelatorio(const QDateTime& momento);

private:
    void enviaTexto();
    void enviaGrafico();
    void desenhaPagina(QPainter& pintor);
    void grava(const QByteArray& dados);
    void completaGravacao();
    void abreSaida(const QString& destino);
    void fechaSaida();
    void descartaSaida();
    void encerraAposFalha();
    void encerraPdf();
    QString erroGravacao() const;
    [[noreturn]] void falhaGravacao();

    std::unique_ptr<QPrinter> impressora_;
    std::unique_ptr<QPrinter> impressoraPdf_;
    std::unique_ptr<QPainter> pintorPdf_;
    QString destinoSaida_;
    QString erroAbertura_;
    qint64 gravados_ = 0;
};

MotorImpressao& motorImpressao();

}  // namespace zenta

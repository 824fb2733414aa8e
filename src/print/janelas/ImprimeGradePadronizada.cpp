/*
 * Takes a grid from column layout to printed report. The entry point checks the dataset and the
 * window name, lets the user arrange the columns in a modal dialog, asks for the print options and
 * a confirmation, then runs the report under a progress window. The layout file is settled before
 * the confirmation, so refusing to print does not undo it. Standard exceptions from these steps
 * end in one error dialog.
 */
#include "print/janelas/ImprimeGradePadronizada.h"

#include "data/ConjuntoDados.h"
#include "print/Impressao.h"
#include "print/RelatorioPadronizado.h"
#include "print/janelas/JanelaProgressoRelatorio.h"
#include "print/janelas/TFoLayoutRelatorio.h"
#include "services/ArquivoLayoutColunas.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "toolkit/GradeDados.h"
#include "toolkit/LayoutGrade.h"
#include "core/PastasUsuario.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <stdexcept>

namespace zenta {

namespace {

// The arranged columns the report prints, in order.
ColunasGrade colunasDoRelatorio(GradeDados& grade, const QString& arquivo)
{
    // The first use for a window writes the grid's own columns, so the read below has a file to
    // find.
    if (!QFile::exists(arquivo))
        ArquivoLayoutColunas::grava(arquivo, colunasArranjadas(grade));
    auto colunas = ArquivoLayoutColunas::le(arquivo);
    // A layout that no longer fits the window's data starts again from its grid.
    if (!colunas || !colunasValidas(grade, *colunas)) {
        colunas = colunasArranjadas(grade);
        ArquivoLayoutColunas::grava(arquivo, *colunas);
    }
    TFoLayoutRelatorio janela(grade.modelo().conjunto(), *colunas, grade.window());
    dialogos().modal(janela);
    // Read for every action: cancelling only skips the save, and the columns as arranged still go
    // on to the report.
    const ColunasGrade arranjadas = janela.colunas();
    switch (janela.acao()) {
    case TFoLayoutRelatorio::Acao::Confirmar:
        ArquivoLayoutColunas::grava(arquivo, arranjadas);
        break;
    case TFoLayoutRelatorio::Acao::Restaurar:
        // With the file gone, the next run builds the layout from the grid again.
        QFile::remove(arquivo);
        break;
    case TFoLayoutRelatorio::Acao::Cancelar:
        break;
    }
    ColunasGrade visiveis;
    for (const ColunaGrade& c : arranjadas)
        if (c.visivel)
            visiveis << c;
    return visiveis;
}

void imprime(const QString& titulo, ConjuntoDados& conjunto, const ColunasGrade& colunas)
{
    // The row count sets the length of the bar. The lambda may hold the window by reference
    // because the report runs to its end before this function returns.
    JanelaProgressoRelatorio progresso(titulo, conjunto.contaRegistros());
    progresso.show();
    imprimeRelatorioPadronizado(titulo, conjunto, colunas, [&progresso] { progresso.avanca(); });
}

}  // namespace

void ImprimeGradePadronizada(const QString& titulo, GradeDados* grade, const QString& nomeJanela)
{
    try {
        // A null grid becomes a null dataset, so one test covers no grid, no dataset and a closed
        // one.
        ConjuntoDados* conjunto = grade ? grade->modelo().conjunto() : nullptr;
        if (!conjunto || !conjunto->ativo())
            throw std::runtime_error("A grade não tem dados abertos.");
        const QString arquivo = arquivoRelatorioPadronizado(nomeJanela);
        if (arquivo.isEmpty())
            throw std::runtime_error(QStringLiteral("Nome de janela inválido: %1").arg(nomeJanela).toStdString());
        // Creates the layout folder before files are written there; mkpath also succeeds when it
        // already exists.
        QDir().mkpath(arquivoUsuario(QStringLiteral("RelCfg")));
        const ColunasGrade colunas = colunasDoRelatorio(*grade, arquivo);

        Contexto& ctx = contexto();
        ctx.CodigoCompactacao = QString(QChar(15));
        // Set before the options are asked, so the choice of an earlier report does not carry
        // over.
        ctx.TipoImpressao = QLatin1Char('T');
        EscolheTipoImpressao();
        if (!dialogos().confirma(QStringLiteral("Confirma Emissao")))
            return;
        imprime(titulo, *conjunto, colunas);
    } catch (const std::exception& e) {
        // what() is read as UTF-8, which matches toStdString above, so accents in the window name
        // survive.
        dialogos().erro(QStringLiteral("Erro ao gerar relatório padronizado :") + QStringLiteral("\r\r")
                        + QString::fromUtf8(e.what()));
    }
}

}  // namespace zenta

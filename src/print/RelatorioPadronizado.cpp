/*
 * Prints a dataset as a column listing and reads the column layout saved for a window. Printing
 * sets the page fields of the shared context, opens the engine, then walks the dataset from first
 * to last, writing one line per row into the page and a header whenever the page is full, and at
 * the end flushes and closes. The layout functions turn a window name into a file path and keep
 * that file's visible columns.
 */
#include "print/RelatorioPadronizado.h"

#include "core/Contexto.h"
#include "data/ConjuntoDados.h"
#include "print/Impressao.h"
#include "services/ArquivoLayoutColunas.h"

namespace zenta {

namespace {

// A dataset's attached controls stay quiet while the report walks it, whatever happens.
class ControlesSuspensos {
public:
    explicit ControlesSuspensos(ConjuntoDados& conjunto) : conjunto_(conjunto) { conjunto_.desabilitaControles(); }
    ~ControlesSuspensos() { conjunto_.habilitaControles(); }
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;

private:
    ConjuntoDados& conjunto_;
};

}  // namespace

void imprimeRelatorioPadronizado(const QString& titulo, ConjuntoDados& conjunto, const ColunasGrade& colunas,
                                 const std::function<void()>& avanca)
{
    Contexto& ctx = contexto();
    ctx.PaginaAtual = 0;
    ctx.LinhasPagina = ctx.LinhasPorPagina;
    ctx.ColunasPagina = ctx.TipoImpressao == QLatin1Char('G') && ctx.OrientacaoImpressao == QLatin1Char('P') ? 160 : 100;
    // Makes the first row ask for a header: 99 + 1 = 100, and with 66 lines per page the limit is
    // 61. An empty dataset never enters the loop and gets no header.
    ctx.LinhaAtual = 99;
    AbreImpressao();
    LimpaPagina();
    {
        ControlesSuspensos suspensos(conjunto);
        for (conjunto.primeiro(); !conjunto.fim(); conjunto.proximo()) {
            if (avanca)
                avanca();
            ++ctx.LinhaAtual;
            if (ctx.LinhaAtual > ctx.LinhasPorPagina - 5) {
                // The loop only adds to LinhaAtual, so it counts on the header to bring it back to
                // the top of the new page.
                CabecalhoPadrao(titulo, QString());
                ++ctx.LinhaAtual;
                int coluna = 1;
                for (const ColunaGrade& c : colunas) {
                    EscreveNaPagina(ctx.LinhaAtual, coluna, (c.titulo.isEmpty() ? c.campo : c.titulo).toUpper());
                    // Integer division: a first column 64 wide takes 10 characters, so the second
                    // starts at 1 + 10 = 11. The rows repeat this sum to stay under their titles.
                    coluna += c.largura / 6;
                }
                ctx.LinhaAtual += 2;
            }
            int coluna = 1;
            for (const ColunaGrade& c : colunas) {
                // A field the dataset lacks leaves its column blank, but the width is still added
                // so later columns keep their place.
                if (const Campo* f = conjunto.procuraCampo(c.campo))
                    EscreveNaPagina(ctx.LinhaAtual, coluna, f->comoTexto());
                coluna += c.largura / 6;
            }
        }
    }
    DescarregaPagina();
    FechaImpressao();
}

QString arquivoRelatorioPadronizado(const QString& nomeJanela)
{
    return ArquivoLayoutColunas::arquivoDoNome(QStringLiteral("RelCfg"), nomeJanela, QStringLiteral(".cfg"));
}

std::optional<ColunasGrade> relatorioPadronizadoSalvo(const QString& nomeJanela)
{
    const QString arquivo = arquivoRelatorioPadronizado(nomeJanela);
    if (arquivo.isEmpty())
        return std::nullopt;
    const auto colunas = ArquivoLayoutColunas::le(arquivo);
    if (!colunas)
        return std::nullopt;
    // A layout with every column hidden gives an empty list, which is not the same as having no
    // layout.
    ColunasGrade visiveis;
    for (const ColunaGrade& c : *colunas)
        if (c.visivel)
            visiveis << c;
    return visiveis;
}

}  // namespace zenta

#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

namespace zenta {

// One entry of the company list offered at company confirmation.
struct EntradaEmpresa {
    QString Loja;       // store number, "%2.2d"
    QString Diretorio;
    QString Nome;
};

// The state every window shares: company, branch, user, operation log and print settings.
// Filled step by step by the company window, the branch menu and the print options; read
// directly everywhere else. Fields carry the system's names on purpose.
class Contexto {
public:
    static constexpr int MaximoEmpresas = 50;

    // Company
    int EmpresaAtual = 0;
    QString NomeEmpresa;
    QString DiretorioEmpresa;
    bool EmpresaMatriz = false;
    QString DiretorioLojaZero;
    int QuantidadeEmpresas = 0;
    std::array<EntradaEmpresa, MaximoEmpresas> ListaEmpresas;
    bool UsaClienteUnico = false;
    bool UsaProdutoUnico = false;

    // Branch
    int FilialAtual = 0;
    QString NomeFilial;
    int ModeloNotaFiscal = 0;
    bool ImpressaoViaTS = false;
    QString PastaImpressaoCliente;
    QString NomeSistema;
    QString ModuloAtual;
    QString SistemaAtual;

    // User identified by an operation password check
    QString UsuarioAtual;
    QString NivelUsuario;

    // Operation log line prepared by the calling window
    QString LogTabela;
    QString LogRegistro;
    QString LogOperacao;

    // Print state (the page buffer lives with the print engine)
    QChar TipoImpressao;          // 'T' text, 'G' graphic
    QChar DestinoImpressao;       // 'I' port, 'V' viewing file, 'T' remote-desktop client
    QChar OrientacaoImpressao;    // 'R' portrait, 'P' landscape
    QString CodigoCompactacao;    // character 15 or 18
    int LinhasPorPagina = 0;      // 0: not chosen yet
    QString ImpressoraEscolhida;
    QString ArquivoImpressao;
    int LinhaAtual = 0;
    int PaginaAtual = 0;
    int LinhasPagina = 0;
    int ColunasPagina = 0;

    // Program arguments after the program name; "Os_Exec" + company code skips the company list.
    QStringList Argumentos;

    // Back to the start-up state (tests).
    void limpa();
    // Emptied before the company list is refilled.
    void limpaListaEmpresas();
};

// The process-wide context.
Contexto& contexto();

}  // namespace zenta

#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace zenta {

class Conexao;

// The customer registry's text reports, composed on the print engine's page without widgets: the
// viewing file of the window and the command line's output get the same pages.
namespace clientes {

// "Relatorio do Cadastro - Completo"
struct FiltroRelatorioCadastro {
    bool alfabetica = true;  // else by code
    QString nomeInicial = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA");
    QString nomeFinal = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZ");
    qint64 codigoInicial = 0, codigoFinal = 999999;
    bool inativos = true;
};

// The page state of the report: 132 columns, pages of LinhasPorPagina lines, the first line
// forcing a header.
void preparaRelatorioCadastro();
// Composes every page of the branch's customers (the output already open, the page clear) and
// sends the last one. The customers printed.
int imprimeRelatorioCadastro(Conexao& c, int filial, const FiltroRelatorioCadastro& f,
                             const std::function<void(int impressos)>& andamento = {});

// "Clientes por Cidade"
struct FiltroClientesCidade {
    qint64 codigoInicial = 0, codigoFinal = 999999;
    QString cidadeInicial, cidadeFinal = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz");
    QString nomeInicial, nomeFinal = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    QString estado;          // empty: every state
    QStringList cidades;     // only these cities; empty: every city
    bool separarEstado = false;
    bool inativos = true;
};

// The distinct cities of every branch's customers, for the report's city filter.
QStringList cidadesDosClientes(Conexao& c);

// 136 columns, pages of LinhasPorPagina lines.
void preparaRelatorioCidade();
// Composes every page (the output open, the page clear) and sends the last one. The customers
// printed.
int imprimeRelatorioCidade(Conexao& c, int filial, int modelo, const FiltroClientesCidade& f);

}  // namespace clientes
}  // namespace zenta

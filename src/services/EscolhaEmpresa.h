#pragma once
#include <QList>
#include <QString>

namespace zenta {

class ConjuntoDados;

// One row of the installation's company list, as the company choice reads it.
struct LinhaEmpresa {
    int codigo = 0;
    int loja = 0;
    QString nome;
    QString diretorio;  // below the data root, "Norvex\Loja0"
    QString senha;      // argon2id hash; empty: no password
    double grupo = 0;
    bool clienteUnico = false;
    bool produtoUnico = false;
};

// What the company window and the command line share: reading the company list, its upgrade,
// and the confirmation that fills the company part of the current context and binds the alias.
namespace escolhaEmpresa {

// The installation's list exists (a fresh installation may not have one).
bool listaExiste();
// Adds the columns of later versions to an old list; errors (columns already there) are ignored.
void atualizaEstrutura();
LinhaEmpresa leLinha(ConjuntoDados& lista);  // the current record
// The company's data directory: the data root of the alias path + the row's directory.
QString diretorioCompleto(const QString& diretorio);
// The password typed for a protected company matches its hash.
bool senhaConfere(const LinhaEmpresa& empresa, const QString& digitada);

// Empties the company list of the context, then, with companies offered, fills the company part
// from the chosen one (an index of `oferecidas`), keeps at most 50 entries, and binds the alias to
// its directory. Without companies nothing is bound: the alias keeps its configured directory.
void confirma(const QList<LinhaEmpresa>& oferecidas, int escolhida);

}  // namespace escolhaEmpresa

}  // namespace zenta

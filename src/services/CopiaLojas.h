#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace zenta {

class Conexao;

// Copies of registry rows into the databases of the other stores of an installation. Each store
// is reached through its own connection and takes its copy as one unit of work, so a store that
// fails keeps the rows it had.

// A store receiving copies: its number in the caption and its directory under the data root.
struct LojaDestino {
    int numero = 0;
    QString diretorio;  // "Norvex\Loja01"
    int loja = 0;       // the store's own number in the list
};

// The company list's stores other than the current one (the first QuantidadeEmpresas entries),
// numbered by their position in the list.
QList<LojaDestino> lojasDaListaEmpresas();

// The full path of a store directory under the data root.
QString caminhoDaLoja(const QString& diretorio);

// Whether a directory holds the database of this connection (it is never a target of its own).
bool mesmaBase(Conexao& conexao, const QString& diretorio);

// A store's connection. A store whose database does not exist is not created:
// "Base de dados da loja não encontrada: " + directory.
std::shared_ptr<Conexao> conexaoDaLoja(const QString& diretorio);

// The rows of one table that a copy carries: every column of the rows the condition selects,
// some of them given another value in the copy.
struct RegistrosCopiados {
    QString tabela;
    QString condicao;  // the program's SQL: "[Filial] = ? AND [Cod_Clifor] = ?"
    QVariantList valores;
    QList<QPair<QString, QVariant>> trocas;  // column -> value in the copy
    // The condition's values for the rows replaced in the store (default: `valores` with the
    // trocas of the condition's columns already applied by the caller).
    QVariantList valoresDestino;
    // The primary key of a row that must not be in edit at the store: its lock is held for the
    // unit, and a user editing it there fails the store (empty: none).
    QVariantList travaDestino;
};

// Where a store's copy stands: the table being written (its index in the list) and whether its
// rows were being deleted. On a failure it tells which statement failed.
struct AndamentoCopia {
    int tabela = -1;
    bool exclusao = false;
    // Called as the deletes and then the inserts begin.
    std::function<void(bool exclusao)> aoMudarFase;
};

// Copies the rows into one store in one unit of work: when `substitui`, the store's matching
// rows go first. A failure rolls the store back and throws the store's error.
void copiaParaLoja(Conexao& origem, Conexao& destino, const QList<RegistrosCopiados>& tabelas, bool substitui,
                   AndamentoCopia* andamento = nullptr);

}  // namespace zenta

#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zenta {

class Conexao;

namespace clientes {

// A store that receives a saved customer: the caption's number, its directory, the tables copied
// and the branch whose rows travel.
struct DestinoCliente {
    int numero = 0;
    QString diretorio;
    QStringList tabelas;
    int filial = 1;
};

// The stores of an installation's fixed list (51, 167, 160, 7, 123, 65, 111), then, when the
// stores share one registry (172 or UsaClienteUnico), every other store of the company list.
QList<DestinoCliente> destinosDoCliente(int modelo, qint64 codigo);

// Copies the saved customer from the database it was saved in to every target but that one, each
// store in one unit of work (an alteration replaces the store's rows). The first store that fails
// shows the store's message and ends the copying; the local row stays saved. False then.
bool copiaClienteLojas(Conexao& origem, qint64 codigo, bool alterando,
                       const std::function<void(const QString& legenda)>& legenda);

// Installation 78: a save in branch 1 mirrors the row into branch 3 of the same database.
void replicaClienteFilial3(Conexao& c, qint64 codigo, bool alterando);

}  // namespace clientes
}  // namespace zenta

/*
 * Gathers the table declarations of the groups into one list and finds them by physical name. The
 * list and its name index are built on first use and kept for the life of the program, so a
 * pointer from tabelaDeclarada stays valid. criaTabelasDeclaradas hands each entry of the same
 * list to the connection.
 */
#include "data/Layouts.h"

#include "data/Conexao.h"

#include <QHash>

namespace zenta {

DefIndice indice(const char* nome, const char* campos, bool semCaixa, bool unico)
{
    // DefIndice has unico before semCaixa, the reverse of the parameters; both are bool, so a swap
    // would compile unnoticed.
    return {QString::fromUtf8(nome), QString::fromUtf8(campos).split(QLatin1Char(';'), Qt::SkipEmptyParts), unico,
            semCaixa};
}

DefTabela tabela(const char* nome, const char* chave, QList<DefCampo> campos, QList<DefIndice> indices)
{
    DefTabela t;
    t.nome = QString::fromUtf8(nome);
    t.chave = QString::fromUtf8(chave).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    t.campos = std::move(campos);
    t.indices = std::move(indices);
    return t;
}

const QList<DefTabela>& tabelasDeclaradas()
{
    static const QList<DefTabela> todas = [] {
        QList<DefTabela> r;
        r << tabelasProdutos() << tabelasClientes() << tabelasMovimento() << tabelasPedidos() << tabelasFormulas() << tabelasAcesso()
          << tabelasServicos();
        return r;
    }();
    return todas;
}

const DefTabela* tabelaDeclarada(const QString& nomeTabela)
{
    static const QHash<QString, int> porNome = [] {
        QHash<QString, int> h;
        const auto& todas = tabelasDeclaradas();
        // nomeFisico on both sides makes Filial.DB and FILIAL find the same entry; if two
        // declarations share a physical name, the later one wins.
        for (int i = 0; i < todas.size(); ++i)
            h.insert(nomeFisico(todas[i].nome), i);
        return h;
    }();
    const auto it = porNome.constFind(nomeFisico(nomeTabela));
    return it == porNome.constEnd() ? nullptr : &tabelasDeclaradas()[*it];
}

void criaTabelasDeclaradas(Conexao& conexao)
{
    for (const auto& t : tabelasDeclaradas())
        conexao.ajustaTabela(t);
}

}  // namespace zenta

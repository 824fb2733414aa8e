#pragma once
// Test fixture of the formula logic: a fresh database of the chosen dialect with the formula and
// product tables, and rows written field by field.
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Tabela.h"

#include <QStringList>
#include <QVariantList>

namespace zenta::teste {

class BancoFormulas : public BancoTeste {
public:
    BancoFormulas()
    {
        for (const DefTabela& def : tabelasFormulas() + tabelasProdutos())
            conexao()->criaTabela(def);
    }

    void linha(const char* tabela, const QStringList& campos, const QVariantList& valores)
    {
        Tabela t;
        t.defineConexao(conexao());
        t.defineNome(QString::fromLatin1(tabela));
        t.abre();
        t.insere();
        for (int i = 0; i < campos.size(); ++i)
            t.campo(campos[i]) = valores[i];
        t.grava();
    }
};

}  // namespace zenta::teste

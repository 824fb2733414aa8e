/*
 * Runs the same measures as the raw sides through a Tabela cursor and its Campo objects. Each call
 * opens its own Tabela on the shared connection, so the opening is part of the call's cost. The
 * sums use the same columns as the raw SQLite side, which makes the results comparable.
 */
#include "bench/LadoTabela.h"

#include "data/Tabela.h"

#include <array>
#include <cstdio>

namespace zenta::bench {

Conferencia LadoTabela::percorre(bool soCampos)
{
    Tabela t(GeradorNotai::nomeTabela());
    t.defineConexao(conexao_);
    if (soCampos)
        t.defineCamposLidos(QStringLiteral("Num_Nota;Cod_Reduz;Valor_Total"));
    t.abre();
    t.desabilitaControles();
    // The fields are looked up once and then follow the cursor, so the loop pays for no search by
    // name.
    Campo& nota = t.campo(QStringLiteral("Num_Nota"));
    Campo& produto = t.campo(QStringLiteral("Cod_Reduz"));
    Campo& valor = t.campo(QStringLiteral("Valor_Total"));
    Conferencia c;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        c.somaInteiros += nota.comoInteiro() + produto.comoInteiro();
        c.somaValores += valor.comoReal();
        ++c.linhas;
    }
    return c;
}

Conferencia LadoTabela::procura(const std::vector<ChaveNotai>& chaves)
{
    Tabela t(GeradorNotai::nomeTabela());
    t.defineConexao(conexao_);
    t.abre();
    t.desabilitaControles();
    Campo& nota = t.campo(QStringLiteral("Num_Nota"));
    Campo& item = t.campo(QStringLiteral("Num_Item"));
    Conferencia c;
    for (const auto& k : chaves) {
        // The values go in key column order, the same order ligaChave binds on the SQLite side.
        t.procuraMaisProxima({k.filial, k.numNota, k.tipoNota, k.codClifor, k.dtEntrada, k.numItem});
        if (t.vazio())
            continue;
        c.somaInteiros += nota.comoInteiro() + item.comoInteiro();
        ++c.linhas;
    }
    return c;
}

Conferencia LadoTabela::bloco(const ChaveNotai& k, int n)
{
    Tabela t(GeradorNotai::nomeTabela());
    t.defineConexao(conexao_);
    t.abre();
    t.desabilitaControles();
    Conferencia c;
    t.procuraMaisProxima({k.filial, k.numNota, k.tipoNota, k.codClifor, k.dtEntrada, k.numItem});
    // The cursor moves once more after the last row counted: with n = 40, proximo() runs after the
    // fortieth row and only then does the limit stop the loop.
    for (; !t.fim() && c.linhas < n; t.proximo()) {
        c.somaInteiros += t.campo(QStringLiteral("Num_Nota")).comoInteiro() + t.campo(QStringLiteral("Num_Item")).comoInteiro();
        ++c.linhas;
    }
    return c;
}

void LadoTabela::grava(GeradorNotai& gerador, qint64 m)
{
    Tabela t(GeradorNotai::nomeTabela());
    t.defineConexao(conexao_);
    t.abre();
    t.desabilitaControles();
    // The position of each name here is the index used in the assignments below, so both must
    // change together, along with the array size.
    static const char* const kNomes[] = {"Filial",     "Num_Nota",   "Tipo_Nota",   "Cod_Clifor", "DT_ENTRADA",
                                         "Num_Item",   "Cod_Reduz",  "Quantidade",  "Preco_Unit", "Valor_Total",
                                         "Descricao",  "Unidade",    "Cod_Deposito", "Formula",   "Est_Hist"};
    std::array<Campo*, 15> f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = &t.campo(QString::fromLatin1(kNomes[i]));
    LinhaNotai l;
    // One transaction spans all m rows and is confirmed only after the last; an exception in the
    // loop leaves before confirma().
    Transacao tr(*conexao_);
    for (qint64 i = 0; i < m; ++i) {
        gerador.proxima(l);
        t.insere();
        *f[0] = l.filial;
        *f[1] = l.numNota;
        *f[2] = l.tipoNota;
        *f[3] = l.codClifor;
        *f[4] = l.dtEntrada;
        *f[5] = l.numItem;
        *f[6] = l.codReduz;
        *f[7] = l.quantidade;
        *f[8] = l.precoUnit;
        *f[9] = l.valorTotal;
        *f[10] = *l.descricao;
        *f[11] = *l.unidade;
        *f[12] = l.codDeposito;
        // A row without a formula assigns nothing, so the field keeps what insere() gave it.
        if (l.formula)
            *f[13] = *l.formula;
        *f[14] = l.estHist;
        t.grava();
    }
    tr.confirma();
}

}  // namespace zenta::bench

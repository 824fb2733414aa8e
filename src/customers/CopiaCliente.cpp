/*
 * Spreads a saved customer from its database to other stores, or to another branch of the same
 * database. destinosDoCliente puts the installation's fixed stores before those of the company
 * list, and copiaClienteLojas walks them in that order, passing over the source database and paths
 * already served. The current company and branch are read from the global context, which must
 * therefore be right before the call. The rows themselves are moved by copiaParaLoja.
 */
#include "customers/CopiaCliente.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Instalacao.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "services/CopiaLojas.h"

#include <QSet>

namespace zenta::clientes {

namespace {

const QStringList Basicas{QStringLiteral("CLIFOR"), QStringLiteral("CLIFOR2")};

QList<DestinoCliente> fixos(int modelo, qint64 codigo, int empresaAtual)
{
    QList<DestinoCliente> r;
    // Both ends are included: "Norvex\Ulmar0" from 0 to 2, with company 1 current and skipped,
    // gives Ulmar00 and Ulmar02.
    const auto numerados = [&](const QString& prefixo, int de, int ate, bool pulaAtual) {
        for (int n = de; n <= ate; ++n)
            if (!(pulaAtual && n == empresaAtual))
                r.append({n, prefixo + QString::number(n), Basicas, 1});
    };
    if (modelo == 51) {
        numerados(QStringLiteral("Norvex\\Loja0"), 1, 7, false);
    } else if (modelo == 167) {
        // Customers in this range go to no fixed store; destinosDoCliente may still add those of
        // the company list.
        if (codigo >= 300000 && codigo <= 399999)
            return r;
        for (int n = 1; n <= 8; ++n) {
            // With company 2 current the targets are 1, 3, 4, 6, 7 and 8, the last one with a
            // directory name of its own.
            if (n == 5 || n == empresaAtual)
                continue;
            r.append({n, n == 8 ? QStringLiteral("Norvex\\Quelta\\Matriz") : QStringLiteral("Norvex\\Quelta\\Loja0%1").arg(n),
                      Basicas, 1});
        }
    } else if (modelo == 160) {
        r.append({1, QStringLiteral("Norvex\\Brisol"), Basicas, 1});
        r.append({2, QStringLiteral("Norvex\\Rodax"), Basicas, 1});
    } else if (modelo == 7) {
        r.append({1, QStringLiteral("Norvex\\Filial"),
                  Basicas + QStringList{QStringLiteral("CTTCLIFO"), QStringLiteral("OBSERCLI")}, 1});
    } else if (modelo == 123) {
        numerados(QStringLiteral("Norvex\\Ulmar0"), 0, 2, true);
    } else if (instalacaoEntre(modelo, {65, 111})) {
        numerados(QStringLiteral("Norvex\\Tevel0"), 0, 1, true);
    }
    return r;
}

}  // namespace

QList<DestinoCliente> destinosDoCliente(int modelo, qint64 codigo)
{
    const Contexto& ctx = contexto();
    QList<DestinoCliente> r = fixos(modelo, codigo, ctx.EmpresaAtual);
    // These stores receive the rows of the current branch, the fixed ones those of branch 1. A
    // store present in both lists is served by its first entry, the fixed one.
    if (modelo == 172 || ctx.UsaClienteUnico)
        for (const LojaDestino& loja : lojasDaListaEmpresas())
            r.append({loja.numero, loja.diretorio, Basicas, ctx.FilialAtual});
    return r;
}

bool copiaClienteLojas(Conexao& origem, qint64 codigo, bool alterando,
                       const std::function<void(const QString&)>& legenda)
{
    QSet<QString> feitos;
    for (const DestinoCliente& d : destinosDoCliente(contexto().ModeloNotaFiscal, codigo)) {
        try {
            // The database the row was saved in is never a target: it would lose the row.
            if (mesmaBase(origem, d.diretorio))
                continue;
            // Lower-cased, so that one directory written in two ways of capitals is served once.
            const QString caminho = caminhoDaLoja(d.diretorio).toLower();
            if (feitos.contains(caminho))
                continue;
            feitos.insert(caminho);
            if (legenda)
                legenda(QStringLiteral("Cadastro de Clientes %1").arg(d.numero));
            auto destino = conexaoDaLoja(d.diretorio);
            QList<RegistrosCopiados> tabelas;
            for (const QString& t : d.tabelas)
                tabelas.append({t, QStringLiteral("[Filial] = ? AND [Cod_Clifor] = ?"), {d.filial, codigo}, {}, {}});
            copiaParaLoja(origem, *destino, tabelas, alterando);
        } catch (const ErroBanco& e) {
            // Stores served before this one keep their copy and the later ones are not tried.
            // Exceptions other than ErroBanco go on to the caller.
            dialogos().erro(e.mensagem());
            return false;
        }
    }
    return true;
}

// Source and target are the same connection, so the branch has to change on the way: the row is
// found by the current branch and the code, Filial is replaced by 3, and the pair {3, code} is the
// key of the mirrored row. Neither the installation nor the branch is tested here; that is up to
// the caller, who also receives any error.
void replicaClienteFilial3(Conexao& c, qint64 codigo, bool alterando)
{
    const int filial = contexto().FilialAtual;
    copiaParaLoja(c, c,
                  {{QStringLiteral("CLIFOR"), QStringLiteral("[Filial] = ? AND [Cod_Clifor] = ?"), {filial, codigo},
                    {{QStringLiteral("Filial"), 3}}, {3, codigo}}},
                  alterando);
}

}  // namespace zenta::clientes

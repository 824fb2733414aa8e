#include "formulas/SubstituicaoCusto.h"

#include "data/Conexao.h"
#include "formulas/ConexaoEmprestada.h"
#include "data/Tabela.h"

#include <QHash>
#include <QSet>

namespace zenta {

qint64 substituiComponente(Conexao& conexao, int origem, int destino)
{
    if (origem == destino)
        return 0;
    Transacao unidade(conexao);
    Tabela itens;
    itens.defineConexao(conexaoEmprestada(conexao));
    itens.defineNome(QStringLiteral("FORMULAI"));
    // The code is a number the caller checked; the filter binds it anyway.
    itens.defineFiltro(QStringLiteral("Componente = %1").arg(origem));
    itens.defineFiltrado(true);
    itens.abre();
    itens.desabilitaControles();
    qint64 trocados = 0;
    // Each changed row leaves the filter, so the first one left is always the next to change.
    for (itens.primeiro(); !itens.vazio() && !itens.fim(); itens.primeiro()) {
        itens.edita();  // another workstation's lock throws and undoes the whole run
        itens.campo(QStringLiteral("Componente")) = destino;
        itens.grava();
        ++trocados;
    }
    unidade.confirma();
    return trocados;
}

QString motivoNaoSubstitui(int origem, int destino, bool origemCadastrada, bool destinoCadastrado)
{
    if (origem == 0)
        return QStringLiteral("Componente Origem inválido!");
    if (destino == 0)
        return QStringLiteral("Componente Destino inválido!");
    if (!origemCadastrada)
        return QStringLiteral("Componente Origem não cadastrado!");
    if (!destinoCadastrado)
        return QStringLiteral("Componente Destino não cadastrado!");
    return {};
}

std::optional<QString> nomeProdutoCadastrado(Conexao& conexao, int codigo)
{
    const QString sql = QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY %4 LIMIT 1")
                            .arg(conexao.tabelaSql(QStringLiteral("ESTPROMA")), conexao.ident(QStringLiteral("Cod_Reduz")),
                                 conexao.ident(QStringLiteral("NOME1")), conexao.ident(QStringLiteral("Filial")));
    auto cmd = conexao.prepara(sql);
    cmd->ligaTodos({codigo});
    if (!cmd->proximo())
        return std::nullopt;
    return cmd->valor(0).toString();
}

bool produtoCadastrado(Conexao& conexao, int codigo)
{
    return nomeProdutoCadastrado(conexao, codigo).has_value();
}

CorrecaoCusto corrigeCustoFormulas(Conexao& conexao, int filial, const std::function<void(qint64, qint64)>& progresso)
{
    CorrecaoCusto r;
    Transacao unidade(conexao);
    // The branch's last costs, read once: a formula walk then needs no look-up per item.
    QHash<int, Moeda> custos;
    {
        auto cmd = conexao.prepara(QStringLiteral("SELECT %2, %3 FROM %1 WHERE %4 = ?")
                                       .arg(conexao.tabelaSql(QStringLiteral("ESTPROMA")),
                                            conexao.ident(QStringLiteral("Cod_Reduz")),
                                            conexao.ident(QStringLiteral("ULTIMOCUST")),
                                            conexao.ident(QStringLiteral("Filial"))));
        cmd->ligaTodos({filial});
        cmd->lePorPartes(1000);
        while (cmd->proximo())
            custos.insert(cmd->valor(0).toInt(), cmd->valor(1).isNull() ? Moeda() : Moeda::deReal(cmd->valor(1).toDouble()));
    }
    // Item totals per formula, summed exactly in the money type.
    QHash<QString, Moeda> totais;
    QSet<int> faltantes;
    {
        auto cmd = conexao.prepara(QStringLiteral("SELECT %2, %3, %4 FROM %1 WHERE %5 = ?")
                                       .arg(conexao.tabelaSql(QStringLiteral("FORMULAI")),
                                            conexao.ident(QStringLiteral("Formula")),
                                            conexao.ident(QStringLiteral("Componente")),
                                            conexao.ident(QStringLiteral("QUANTIDADE")),
                                            conexao.ident(QStringLiteral("Filial"))));
        cmd->ligaTodos({filial});
        cmd->lePorPartes(1000);
        while (cmd->proximo()) {
            const int componente = cmd->valor(1).toInt();
            const auto custo = custos.constFind(componente);
            if (custo == custos.cend()) {
                if (!faltantes.contains(componente)) {
                    faltantes.insert(componente);
                    r.semProduto << componente;
                }
                continue;
            }
            const Moeda quantidade = cmd->valor(2).isNull() ? Moeda() : Moeda::deReal(cmd->valor(2).toDouble());
            totais[cmd->valor(0).toString()] += quantidade * *custo;
        }
    }
    Tabela formulas;
    formulas.defineConexao(conexaoEmprestada(conexao));
    formulas.defineNome(QStringLiteral("FORMULA"));
    formulas.defineFiltro(QStringLiteral("Filial = %1").arg(filial));
    formulas.defineFiltrado(true);
    formulas.abre();
    formulas.desabilitaControles();
    const qint64 quantas = formulas.contaRegistros();
    for (formulas.primeiro(); !formulas.fim(); formulas.proximo()) {
        ++r.formulas;
        const Moeda total = totais.value(formulas.campo(QStringLiteral("Formula")).comoTexto());
        if (total > Moeda()) {
            formulas.edita();
            formulas.campo(QStringLiteral("UltimoCusto")).defineMoeda(total);
            formulas.grava();
            ++r.corrigidas;
        }
        if (progresso)
            progresso(r.formulas, quantas);
    }
    unidade.confirma();
    return r;
}

}  // namespace zenta

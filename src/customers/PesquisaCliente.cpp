#include "customers/PesquisaCliente.h"

#include "data/Conexao.h"
#include "data/ConsultaOrdenada.h"
#include "data/SqlLocal.h"

namespace zenta::clientes {

namespace {

QString colunaDaOrdem(OrdemPesquisa o)
{
    switch (o) {
    case OrdemPesquisa::Codigo: return QStringLiteral("[Cod_Clifor]");
    case OrdemPesquisa::Nome: return QStringLiteral("[NOME]");
    case OrdemPesquisa::Fone: return QStringLiteral("[TELEFONE1]");
    case OrdemPesquisa::Cidade: return QStringLiteral("[CIDADE]");
    case OrdemPesquisa::Bairro: return QStringLiteral("[BAIRRO]");
    case OrdemPesquisa::Endereco: return QStringLiteral("[ENDERECO]");
    }
    return {};
}

// The order's columns, the code last so that every row has its own place.
QStringList ordemSql(OrdemPesquisa o)
{
    if (o == OrdemPesquisa::Codigo)
        return {QStringLiteral("[Cod_Clifor]")};
    if (o == OrdemPesquisa::Cidade)
        return {QStringLiteral("[CIDADE]"), QStringLiteral("[NOME]"), QStringLiteral("[Cod_Clifor]")};
    return {colunaDaOrdem(o), QStringLiteral("[Cod_Clifor]")};
}

QList<ConsultaOrdenada::Coluna> colunasCliente(bool completas)
{
    QList<ConsultaOrdenada::Coluna> r{{QStringLiteral("COD_CLIFOR"), QStringLiteral("[Cod_Clifor]"), TipoCampo::Inteiro, 0},
                                      {QStringLiteral("NOME"), QStringLiteral("[NOME]"), TipoCampo::Texto, 60}};
    if (completas)
        r << ConsultaOrdenada::Coluna{QStringLiteral("TELEFONE1"), QStringLiteral("[TELEFONE1]"), TipoCampo::Texto, 15}
          << ConsultaOrdenada::Coluna{QStringLiteral("BAIRRO"), QStringLiteral("[BAIRRO]"), TipoCampo::Texto, 20}
          << ConsultaOrdenada::Coluna{QStringLiteral("ENDERECO"), QStringLiteral("[ENDERECO]"), TipoCampo::Texto, 40}
          << ConsultaOrdenada::Coluna{QStringLiteral("CIDADE"), QStringLiteral("[CIDADE]"), TipoCampo::Texto, 20};
    return r;
}

const QString Contem = QStringLiteral("[Filial] = ? AND UPPER([NOME]) LIKE UPPER(?) ESCAPE '\\'");

}  // namespace

QString tituloOrdem(OrdemPesquisa o)
{
    switch (o) {
    case OrdemPesquisa::Codigo: return QStringLiteral("CÓDIGO");
    case OrdemPesquisa::Nome: return QStringLiteral("NOME");
    case OrdemPesquisa::Fone: return QStringLiteral("FONE");
    case OrdemPesquisa::Cidade: return QStringLiteral("CIDADE");
    case OrdemPesquisa::Bairro: return QStringLiteral("BAIRRO");
    case OrdemPesquisa::Endereco: return QStringLiteral("ENDEREÇO");
    }
    return {};
}

void defineListaPesquisa(ConsultaOrdenada& q, int filial, OrdemPesquisa o)
{
    q.define(colunasCliente(true), QStringLiteral("FROM {CLIFOR}"), QStringLiteral("[Filial] = ?"), {filial}, ordemSql(o));
}

std::optional<QVariantList> primeiroDaPesquisa(Conexao& c, int filial, OrdemPesquisa o, const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    QString condicao;
    if (o == OrdemPesquisa::Codigo) {
        bool ok = false;
        texto.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        condicao = QStringLiteral("CAST([Cod_Clifor] AS VARCHAR(20)) LIKE ? ESCAPE '\\'");
    } else {
        condicao = QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(colunaDaOrdem(o));
    }
    const QStringList ordem = ordemSql(o);
    return c.primeiraLinha(sqlComTabelas(c, QStringLiteral("SELECT %1 FROM {CLIFOR} WHERE [Filial] = ? AND %2 ORDER BY %1 LIMIT 1")
                                              .arg(ordem.join(QStringLiteral(", ")), condicao)),
                           {filial, escapaLike(texto.trimmed()) + QLatin1Char('%')});
}

void definePesquisaAvancada(ConsultaOrdenada& q, int filial, const QString& texto)
{
    q.define(colunasCliente(false), QStringLiteral("FROM {CLIFOR}"), Contem,
             {filial, QLatin1Char('%') + escapaLike(texto) + QLatin1Char('%')}, {QStringLiteral("[Cod_Clifor]")});
}

QList<ClientePesquisado> pesquisaAvancadaClientes(Conexao& c, int filial, const QString& texto)
{
    auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [Cod_Clifor], [NOME] FROM {CLIFOR} WHERE ") + Contem
                                              + QStringLiteral(" ORDER BY [Cod_Clifor]")));
    cmd->ligaTodos({filial, QLatin1Char('%') + escapaLike(texto) + QLatin1Char('%')});
    QList<ClientePesquisado> r;
    while (cmd->proximo())
        r.append({cmd->valor(0).toLongLong(), cmd->valor(1).toString()});
    return r;
}

}  // namespace zenta::clientes

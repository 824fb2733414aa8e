/*
 * Copies one row, found by its key, into the same table of another data directory. copiaPara()
 * leads: it looks the row up on both sides with procura(), whose WHERE comes from condicao(), then
 * inserts it or, once the user agrees, overwrites the existing one through copiaCampos(). A row
 * missing at the origin throws, whereas a refused edit or save at the destination returns
 * NaoCopiado. The static functions need no instance and serve the choice of destination.
 */
#include "services/ClonagemRegistro.h"

#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "core/Dialogos.h"
#include "services/EscolhaEmpresa.h"
#include "services/RotinasRegistro.h"

namespace zenta {

ClonagemRegistro::ClonagemRegistro(const QString& nomeTabela, const QStringList& camposChave,
                                   const QStringList& valoresChave)
    : nomeTabela_(nomeTabela), campos_(camposChave), valores_(valoresChave)
{
}

ClonagemRegistro::Condicao ClonagemRegistro::condicao(Tabela& tabela) const
{
    Conexao& con = tabela.conexao();
    Condicao c;
    QStringList partes;
    for (int i = 0; i < campos_.size(); ++i) {
        // The kind comes from the field at the key's position, the column from its name.
        const Campo& porPosicao = i < tabela.quantidadeCampos() ? tabela.campo(i) : tabela.campo(campos_[i]);
        const QString coluna = con.ident(tabela.campo(campos_[i]).nome());
        if (porPosicao.tipo() == TipoCampo::AutoIncremento)
            continue;
        // The key text is normalised by the field and put in storage form, so it compares with
        // what the table holds. A value missing from the list counts as empty.
        const QVariant valor = paraArmazenar(porPosicao.normaliza(valores_.value(i)), porPosicao.tipo());
        if (!valor.isNull()) {
            partes << coluna + QStringLiteral(" = ?");
            c.valores << valor;
        } else if (tipoTexto(porPosicao.tipo())) {
            partes << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(coluna);
        } else {
            partes << coluna + QStringLiteral(" IS NULL");
        }
    }
    // Key Filial "2" and an empty text Codigo give "Filial = ? AND (Codigo IS NULL OR Codigo =
    // '')" with one bound value; blank tests add none, so marks and values stay in step.
    c.sql = partes.join(QStringLiteral(" AND "));
    return c;
}

std::optional<QVariantList> ClonagemRegistro::procura(Tabela& tabela) const
{
    Conexao& con = tabela.conexao();
    const Condicao c = condicao(tabela);
    // The row is reached through its bookmark: its stored key, or the row id of a keyless table.
    QStringList colunas;
    for (const QString& k : tabela.layout().chave)
        colunas << con.ident(k);
    if (colunas.isEmpty())
        colunas << con.colunaLinha();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), con.tabelaSql(tabela.nome()));
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    sql += QStringLiteral(" LIMIT 1");
    auto cmd = con.prepara(sql);
    cmd->ligaTodos(c.valores);
    if (!cmd->proximo())
        return std::nullopt;
    // Values keep the order of the key columns selected above, or hold just the row id.
    QVariantList marcador;
    for (int i = 0; i < colunas.size(); ++i)
        marcador << cmd->valor(i);
    return marcador;
}

// Fields are paired by name, not position, so the two tables may differ in layout; a field absent
// from the destination is skipped. Key fields are copied too.
void ClonagemRegistro::copiaCampos(Tabela& origem, Tabela& destino)
{
    for (int i = 0; i < origem.quantidadeCampos(); ++i) {
        const Campo& f = origem.campo(i);
        if (f.calculado() || f.tipo() == TipoCampo::AutoIncremento)
            continue;
        Campo* d = destino.procuraCampo(f.nome());
        if (!d || d->calculado() || d->tipo() == TipoCampo::AutoIncremento)
            continue;
        d->define(f.valor());
    }
}

ClonagemRegistro::Resultado ClonagemRegistro::copiaPara(const QString& diretorioDestino)
{
    Tabela origem(nomeTabela_);
    origem.abre();
    const auto marcaOrigem = procura(origem);
    // Checked before the destination is opened, so a missing origin row touches nothing there.
    if (!marcaOrigem || !origem.vaiParaMarcador(*marcaOrigem))
        throw ErroBanco(QStringLiteral("Registro não encontrado na tabela %1 da empresa atual.").arg(nomeTabela_));

    Tabela destino(nomeTabela_);
    destino.defineBanco(diretorioDestino);
    destino.abre();
    const auto marcaDestino = procura(destino);
    if (!marcaDestino) {
        destino.insere();
        copiaCampos(origem, destino);
        if (!GravaRegistro(destino)) {
            // Drops the pending insert, so the refused row does not stay open in the destination
            // table.
            destino.cancela();
            return Resultado::NaoCopiado;
        }
        return Resultado::Inserido;
    }
    // Asked before the edit begins, so a refusal leaves the row as it was.
    if (!dialogos().confirma(QStringLiteral("O registro ja existe na base de destino. Deseja atualizar?")))
        return Resultado::Mantido;
    if (!destino.vaiParaMarcador(*marcaDestino) || !EditaRegistro(destino))
        return Resultado::NaoCopiado;
    copiaCampos(origem, destino);
    if (!GravaRegistro(destino)) {
        destino.cancela();
        return Resultado::NaoCopiado;
    }
    return Resultado::Atualizado;
}

// Returns a reference to a static text: callers assign through it, and it is empty until they do.
QString& ClonagemRegistro::empresaLembrada()
{
    static QString codigo;
    return codigo;
}

std::optional<QString> ClonagemRegistro::diretorioDaEmpresa(const QString& codigo)
{
    bool ok = false;
    // Blanks are ignored and the code compares as a number, so " 07 " finds company 7; a text that
    // is no number ends here without a query.
    const int numero = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    Consulta q(QStringLiteral("SELECT Diretorio FROM \"Empresa.DB\" Empresa WHERE Codigo = :Codigo"));
    // The company list is read through the installation's connection, not that of the current
    // company.
    q.defineConexao(Sessao::global().conexaoInstalacao());
    q.defineParametro(QStringLiteral("Codigo"), numero);
    q.abre();
    if (q.vazio())
        return std::nullopt;
    return escolhaEmpresa::diretorioCompleto(q.campo(QStringLiteral("Diretorio")).comoTexto());
}

}  // namespace zenta

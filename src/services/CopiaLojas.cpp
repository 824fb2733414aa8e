/*
 * Finds the other stores of an installation and copies table rows into one of them.
 * lojasDaListaEmpresas() lists the candidates, mesmaBase() recognises a connection's own directory
 * and conexaoDaLoja() connects to an existing database. copiaParaLoja() then works in a fixed
 * order: read all rows, start the destination's transaction, take the locks, delete when
 * replacing, insert, confirm. Its progress record is updated before each table's lock, delete or
 * insert, so after an exception there the caller can see which table was in hand.
 */
#include "services/CopiaLojas.h"

#include "core/Contexto.h"
#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace zenta {

QList<LojaDestino> lojasDaListaEmpresas()
{
    const Contexto& ctx = contexto();
    // Padded to two digits, so company 3 is compared as the text "03" with the list's Loja.
    const QString atual = QStringLiteral("%1").arg(ctx.EmpresaAtual, 2, 10, QLatin1Char('0'));
    QList<LojaDestino> r;
    const int n = std::min(ctx.QuantidadeEmpresas, Contexto::MaximoEmpresas);
    for (int i = 0; i < n; ++i) {
        const EntradaEmpresa& e = ctx.ListaEmpresas[size_t(i)];
        // The number is the place in the list, not in the result: with entry 2 as the current
        // store, entries 1 and 3 keep numbers 1 and 3.
        if (e.Loja != atual && !e.Diretorio.isEmpty())
            r.append({i + 1, e.Diretorio, e.Loja.toInt()});
    }
    return r;
}

QString caminhoDaLoja(const QString& diretorio)
{
    Sessao& s = Sessao::global();
    return Sessao::diretorioSobRaiz(s.raizDados(), diretorio);
}

namespace {

// Makes paths comparable as text: "C:\Dados\LOJA01\" and "c:/dados/loja01" give the same key.
QString chave(const QString& caminho)
{
    return QDir::cleanPath(QString(caminho).replace(QLatin1Char('\\'), QLatin1Char('/'))).toLower();
}

}  // namespace

bool mesmaBase(Conexao& conexao, const QString& diretorio)
{
    return chave(conexao.config().diretorio) == chave(caminhoDaLoja(diretorio));
}

std::shared_ptr<Conexao> conexaoDaLoja(const QString& diretorio)
{
    Sessao& s = Sessao::global();
    const QString caminho = caminhoDaLoja(diretorio);
    if (!s.baseExiste(caminho))
        throw ErroBanco(QStringLiteral("Base de dados da loja não encontrada: ") + diretorio);
    return s.conexao(caminho);
}

void copiaParaLoja(Conexao& origem, Conexao& destino, const QList<RegistrosCopiados>& tabelas, bool substitui,
                   AndamentoCopia* andamento)
{
    AndamentoCopia semAcompanhar;
    AndamentoCopia& a = andamento ? *andamento : semAcompanhar;
    // Empty at first, which differs from both true and false, so the first step always reports its
    // phase; later ones report only a change.
    std::optional<bool> fase;
    const auto passo = [&a, &fase](int tabela, bool exclusao) {
        a.tabela = tabela;
        a.exclusao = exclusao;
        if (fase != exclusao) {
            fase = exclusao;
            if (a.aoMudarFase)
                a.aoMudarFase(exclusao);
        }
    };
    if (!tabelas.isEmpty())
        passo(0, substitui);

    struct Lidas {
        QStringList colunas;
        QList<QVariantList> linhas;
    };
    // Everything is read first: the origin may be the store itself (another branch of it).
    QList<Lidas> lidas;
    for (const RegistrosCopiados& t : tabelas) {
        Lidas l;
        // Columns are filtered by the destination's layout; when it has none for the table, every
        // column read is carried.
        const std::optional<DefTabela> declarada = destino.layout(t.tabela);
        auto cmd = origem.prepara(sqlComTabelas(origem, QStringLiteral("SELECT * FROM {%1} WHERE ").arg(t.tabela) + t.condicao));
        cmd->ligaTodos(t.valores);
        QList<int> usadas;
        while (cmd->proximo()) {
            // The columns are settled once, on the first row; a table without matching rows leaves
            // them empty.
            if (l.colunas.isEmpty() && usadas.isEmpty())
                for (int i = 0; i < cmd->colunas(); ++i) {
                    const QString nome = cmd->nomeColuna(i);
                    // Only the declared columns travel: a row id is the store's own.
                    const bool declarado = !declarada || std::any_of(declarada->campos.begin(), declarada->campos.end(),
                                                                     [&](const DefCampo& c) {
                                                                         return c.nome.compare(nome, Qt::CaseInsensitive) == 0;
                                                                     });
                    if (declarado) {
                        usadas << i;
                        l.colunas << nome;
                    }
                }
            QVariantList linha;
            for (int i : std::as_const(usadas))
                linha << cmd->valor(i);
            // Replaces values in the row just read, matching names without case; a column that is
            // not carried is ignored.
            for (const auto& [coluna, valor] : t.trocas) {
                for (int k = 0; k < l.colunas.size(); ++k)
                    if (l.colunas.at(k).compare(coluna, Qt::CaseInsensitive) == 0)
                        linha[k] = valor;
            }
            l.linhas << linha;
        }
        lidas << l;
    }

    Transacao unidade(destino);
    // All locks are taken before the first delete, so a row in use at the store stops the copy
    // before anything is written.
    for (int i = 0; i < tabelas.size(); ++i) {
        const RegistrosCopiados& t = tabelas.at(i);
        if (t.travaDestino.isEmpty())
            continue;
        passo(i, substitui);
        if (!destino.travaLote(nomeFisico(t.tabela), {Conexao::chaveTrava(t.travaDestino)}))
            throw ErroRegistroBloqueado();
    }
    // All deletes come before the first insert, so an entry's delete cannot remove rows that
    // another entry on the same table has just inserted.
    if (substitui)
        for (int i = 0; i < tabelas.size(); ++i) {
            const RegistrosCopiados& t = tabelas.at(i);
            passo(i, true);
            // To copy branch 1 as branch 2 with "[Filial] = ?", valores holds 1, trocas sets
            // Filial to 2 and valoresDestino holds 2: the store loses its branch 2 rows, not those
            // of branch 1.
            destino.executa(sqlDoPrograma(destino, QStringLiteral("DELETE FROM {%1} WHERE ").arg(t.tabela) + t.condicao),
                            t.valoresDestino.isEmpty() ? t.valores : t.valoresDestino);
        }
    for (int i = 0; i < tabelas.size(); ++i) {
        const RegistrosCopiados& t = tabelas.at(i);
        passo(i, false);
        const Lidas& l = lidas.at(i);
        // Nothing to insert, though with `substitui` the store's matching rows are already
        // deleted.
        if (l.linhas.isEmpty())
            continue;
        QStringList colunas, marcas;
        for (const QString& c : l.colunas) {
            colunas << destino.ident(c);
            marcas << QStringLiteral("?");
        }
        auto ins = destino.prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(destino.tabelaSql(t.tabela), colunas.join(QStringLiteral(", ")),
                                            marcas.join(QStringLiteral(", "))));
        // One prepared statement serves all rows: it is reset, bound again and run by proximo().
        for (const QVariantList& linha : l.linhas) {
            ins->reinicia();
            ins->ligaTodos(linha);
            ins->proximo();
        }
    }
    // Reached only when every table has been written; an exception leaves the function without
    // confirming the unit.
    unidade.confirma();
}

}  // namespace zenta

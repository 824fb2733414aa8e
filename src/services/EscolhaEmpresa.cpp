#include "services/EscolhaEmpresa.h"

#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "services/Senhas.h"
#include "core/Contexto.h"

#include <QDir>

#include <optional>

namespace zenta::escolhaEmpresa {

bool listaExiste()
{
    return Sessao::global().conexaoInstalacao()->tabelaExiste(QStringLiteral("EMPRESA"));
}

void atualizaEstrutura()
{
    if (!listaExiste())
        return;
    // A column already there is not altered again: on a shared server the statement would wait
    // for every other workstation reading the list, only to fail.
    std::optional<DefTabela> atual;
    try {
        atual = Sessao::global().conexaoInstalacao()->layout(QStringLiteral("Empresa.db"));
    } catch (const ErroBanco&) {
    }
    const QString tabela = QStringLiteral("ALTER TABLE \"Empresa.db\"");
    QStringList comandos;
    for (const char* coluna : {"LOJA SMALLINT", "MULTIEMPRESAS BOOLEAN", "CLIENTEUNICO BOOLEAN", "PRODUTOUNICO BOOLEAN"}) {
        const QString definicao = QString::fromLatin1(coluna);
        if (!atual || !atual->campo(definicao.section(QLatin1Char(' '), 0, 0)))
            comandos << tabela + QStringLiteral("\n  ADD ") + definicao;
    }
    comandos << QStringLiteral("UPDATE \"Empresa.db\"\n   SET LOJA = CODIGO\n WHERE LOJA IS NULL");
    for (const QString& sql : std::as_const(comandos)) {
        try {
            Consulta q;
            q.defineConexao(Sessao::global().conexaoInstalacao());
            q.defineSql(sql);
            q.executa();
        } catch (const ErroBanco&) {
            // Columns already present: the list is up to date.
        }
    }
}

LinhaEmpresa leLinha(ConjuntoDados& lista)
{
    LinhaEmpresa e;
    e.codigo = lista.campo(QStringLiteral("Codigo")).comoInteiro();
    // A row written after the upgrade by an old version has no store number: the code stands in.
    const Campo& loja = lista.campo(QStringLiteral("LOJA"));
    e.loja = loja.nulo() ? e.codigo : loja.comoInteiro();
    e.nome = lista.campo(QStringLiteral("Nome")).comoTexto();
    e.diretorio = lista.campo(QStringLiteral("Diretorio")).comoTexto();
    e.senha = lista.campo(QStringLiteral("PWD")).comoTexto();
    e.grupo = lista.campo(QStringLiteral("Grupo")).comoReal();
    e.clienteUnico = lista.campo(QStringLiteral("CLIENTEUNICO")).comoLogico();
    e.produtoUnico = lista.campo(QStringLiteral("PRODUTOUNICO")).comoLogico();
    return e;
}

QString diretorioCompleto(const QString& diretorio)
{
    return Sessao::diretorioSobRaiz(Sessao::global().raizDados(), diretorio);
}

bool senhaConfere(const LinhaEmpresa& empresa, const QString& digitada)
{
    if (empresa.senha.isEmpty())
        return true;
    return !digitada.isEmpty() && confereSenha(empresa.senha, digitada, TipoSenha::Empresa);
}

void confirma(const QList<LinhaEmpresa>& oferecidas, int escolhida)
{
    Contexto& c = contexto();
    c.limpaListaEmpresas();
    c.UsaClienteUnico = false;
    c.UsaProdutoUnico = false;
    if (oferecidas.isEmpty() || escolhida < 0 || escolhida >= oferecidas.size())
        return;

    const LinhaEmpresa& e = oferecidas.at(escolhida);
    c.EmpresaAtual = e.loja;
    c.NomeEmpresa = e.nome.toUpper();
    c.QuantidadeEmpresas = int(oferecidas.size());
    c.UsaClienteUnico = e.clienteUnico;
    c.UsaProdutoUnico = e.produtoUnico;
    int n = 0;
    for (const LinhaEmpresa& o : oferecidas) {
        if (o.loja == 0)
            c.DiretorioLojaZero = o.diretorio;
        if (n < Contexto::MaximoEmpresas)
            c.ListaEmpresas[size_t(n++)] = {QStringLiteral("%1").arg(o.loja, 2, 10, QLatin1Char('0')), o.diretorio, o.nome};
    }
    c.DiretorioEmpresa = diretorioCompleto(e.diretorio);
    // Only the company's own directory names a head office: the data root may be any path.
    c.EmpresaMatriz = e.diretorio.toUpper().contains(QLatin1String("MATRIZ"));
    Sessao::global().ligaAlias(c.DiretorioEmpresa);
}

}  // namespace zenta::escolhaEmpresa

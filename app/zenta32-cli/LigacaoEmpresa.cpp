#include "LigacaoEmpresa.h"

#include "ComandosCli.h"
#include "ErroCli.h"

#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/Senhas.h"
#include "shell/Contexto.h"

#include <QDir>
#include <QFileInfo>

namespace zenta {

namespace {

struct LinhaEmpresa {
    int loja = 0;
    QString nome, diretorio, senha;
    double grupo = 0;
    bool clienteUnico = false, produtoUnico = false;
};

QList<LinhaEmpresa> leEmpresas()
{
    auto conexao = Sessao::global().conexaoInstalacao();
    if (!conexao->tabelaExiste(QStringLiteral("EMPRESA")))
        throw ErroCli(QStringLiteral("Lista de empresas não encontrada em %1.")
                          .arg(Sessao::global().diretorioInstalacao()),
                      SaidaFalha);
    Tabela t(QStringLiteral("Empresa.db"));
    t.defineConexao(conexao);
    t.abre();
    QList<LinhaEmpresa> r;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        LinhaEmpresa e;
        // Rows from before the upgrade have no store number: it defaults to the code.
        e.loja = t.campo(QStringLiteral("LOJA")).nulo() ? t.campo(QStringLiteral("Codigo")).comoInteiro()
                                                         : t.campo(QStringLiteral("LOJA")).comoInteiro();
        e.nome = t.campo(QStringLiteral("Nome")).comoTexto();
        e.diretorio = t.campo(QStringLiteral("Diretorio")).comoTexto();
        e.senha = t.campo(QStringLiteral("PWD")).comoTexto();
        e.grupo = t.campo(QStringLiteral("Grupo")).comoReal();
        e.clienteUnico = t.campo(QStringLiteral("CLIENTEUNICO")).comoLogico();
        e.produtoUnico = t.campo(QStringLiteral("PRODUTOUNICO")).comoLogico();
        r << e;
    }
    t.fecha();
    return r;
}

QString diretorioSobRaiz(const QString& diretorio)
{
    QString relativo = QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relativo.startsWith(QLatin1Char('/')))
        relativo.remove(0, 1);
    return QDir::cleanPath(Sessao::global().raizDados() + QLatin1Char('/') + relativo);
}

}  // namespace

void ligaEmpresaCli(const QString& codigo, const std::optional<QString>& senhaInformada)
{
    bool numero = false;
    const int loja = codigo.trimmed().toInt(&numero);
    if (!numero)
        throw ErroCli(QStringLiteral("Código de empresa inválido: %1").arg(codigo), SaidaUsoErrado);

    const QList<LinhaEmpresa> empresas = leEmpresas();
    const LinhaEmpresa* escolhida = nullptr;
    for (const auto& e : empresas)
        if (e.loja == loja && !escolhida)
            escolhida = &e;
    if (!escolhida)
        throw ErroCli(QStringLiteral("Empresa %1 não cadastrada.").arg(loja), SaidaFalha);

    if (!escolhida->senha.trimmed().isEmpty()) {
        const QString senha = senhaInformada ? *senhaInformada : qEnvironmentVariable("ZENTA32_SENHA_EMPRESA");
        if (senha.isEmpty() || !confereSenha(escolhida->senha, senha, TipoSenha::Empresa))
            throw ErroCli(QStringLiteral("Senha invalida"), SaidaFalha);
    }

    // The companies offered are those of the chosen one's group when the list holds several.
    QList<const LinhaEmpresa*> oferecidas;
    bool variosGrupos = false;
    for (const auto& e : empresas)
        variosGrupos = variosGrupos || e.grupo != empresas.first().grupo;
    for (const auto& e : empresas)
        if (!variosGrupos || e.grupo == escolhida->grupo)
            oferecidas << &e;

    const QString diretorio = diretorioSobRaiz(escolhida->diretorio);
    if (!Sessao::global().postgres() && !QFileInfo(diretorio).isDir())
        throw ErroCli(QStringLiteral("Diretório da empresa não encontrado: %1").arg(diretorio), SaidaFalha);

    Contexto& c = contexto();
    c.limpaListaEmpresas();
    c.UsaClienteUnico = escolhida->clienteUnico;
    c.UsaProdutoUnico = escolhida->produtoUnico;
    c.EmpresaAtual = escolhida->loja;
    c.NomeEmpresa = escolhida->nome.toUpper();
    c.QuantidadeEmpresas = int(oferecidas.size());
    int n = 0;
    for (const LinhaEmpresa* e : oferecidas) {
        if (e->loja == 0)
            c.DiretorioLojaZero = e->diretorio;
        if (n < Contexto::MaximoEmpresas)
            c.ListaEmpresas[size_t(n++)] = {QStringLiteral("%1").arg(e->loja, 2, 10, QLatin1Char('0')), e->diretorio,
                                            e->nome};
    }
    c.DiretorioEmpresa = diretorio;
    c.EmpresaMatriz = diretorio.toUpper().contains(QLatin1String("MATRIZ"));
    Sessao::global().ligaAlias(diretorio);
}

void ligaFilialCli(std::optional<int> filial)
{
    Tabela t(QStringLiteral("Filial.DB"));
    t.abre();
    bool achou = false;
    if (filial) {
        achou = t.procuraChave({*filial});
    } else {
        t.primeiro();
        achou = !t.fim();
    }
    if (!achou) {
        t.fecha();
        // A company without branches yet can still have its tables created.
        if (filial)
            throw ErroCli(QStringLiteral("Filial %1 não cadastrada.").arg(*filial), SaidaFalha);
        return;
    }
    Contexto& c = contexto();
    c.FilialAtual = t.campo(QStringLiteral("Filial")).comoInteiro();
    c.NomeFilial = t.campo(QStringLiteral("NOME")).comoTexto();
    c.PastaImpressaoCliente = t.campo(QStringLiteral("DIRCOBOL")).comoTexto();
    c.ImpressaoViaTS = t.campo(QStringLiteral("TermServ")).comoLogico();
    c.ModeloNotaFiscal = t.campo(QStringLiteral("FATMODNF")).comoInteiro();
    c.NomeSistema = QStringLiteral("PCP");
    c.ModuloAtual = QStringLiteral("PCP");
    c.CodigoCompactacao = QString(QChar(18));
    c.TipoImpressao = QLatin1Char('T');
    t.fecha();
}

}  // namespace zenta

/*
 * Runs one zenta32-cli command line: executaLinhaComando parses the arguments, looks the command
 * up by name, binds company and branch when that command uses them, and returns the command
 * function's result as the exit status. The table in comandosCli() feeds both the lookup and the
 * usage text, so one new row makes a command callable and documented. Command functions report
 * failure by throwing or by returning a status; the handlers around the call turn exceptions into
 * a message and a status. The installation directory goes into the global session first, then the
 * binding, then the command.
 */
#include "ComandosCli.h"

#include "ComandosEstoque.h"
#include "ComandosFicha.h"
#include "ComandosImpressos.h"
#include "ComandosPrecos.h"
#include "ComandosProduto.h"
#include "ComandosClientes.h"
#include "ComandosConsultas.h"
#include "ComandosFormulas.h"
#include "ComandosUtilitarios.h"
#include "ErroCli.h"
#include "GeradorDemo.h"
#include "LigacaoEmpresa.h"
#include "ProgressoCli.h"

#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Sessao.h"

#include <QTextStream>

#include <cstdio>
#include <exception>

namespace zenta {

namespace {

// Returns the exception instead of throwing it, so callers write "throw usoErrado(...)" and the
// compiler sees that the path ends there. executaLinhaComando catches it and exits with its
// status, 2.
ErroCli usoErrado(const QString& texto)
{
    // The full usage follows the message, so this walks the command table. The table holds only
    // texts and function objects, and reading it runs no command.
    return ErroCli(texto + QLatin1Char('\n') + textoUsoCli(), SaidaUsoErrado);
}

// Commands that take no arguments of their own refuse stray ones instead of ignoring them.
void semArgumentos(const LinhaComando& linha)
{
    // Only the first stray argument is named: "versao a b" complains about a. The throw comes
    // before the command has printed anything.
    if (!linha.argumentos.isEmpty())
        throw usoErrado(QStringLiteral("Argumento inesperado para %1: %2").arg(linha.comando, linha.argumentos.first()));
}

int versao(const LinhaComando& linha)
{
    // The table registers versao with ligaEmpresa false, so --empresa and --filial were refused
    // before this call. Only the command's own arguments are left to check.
    semArgumentos(linha);
    saidaCli(QStringLiteral("ZENTA32 %1").arg(QStringLiteral(ZENTA32_VERSAO)));
    return SaidaSucesso;
}

// Lists the declared tables or, with --criar, creates and completes them in the bound company.
int tabelas(const LinhaComando& linha)
{
    bool criar = false;
    // All arguments are checked before anything is listed or created, so "tabelas --criar x" stops
    // with status 2 and leaves the company untouched. Repeating --criar changes nothing.
    for (const QString& arg : linha.argumentos) {
        if (arg == QLatin1String("--criar"))
            criar = true;
        else
            throw usoErrado(QStringLiteral("Argumento inesperado para tabelas: %1").arg(arg));
    }
    const QList<DefTabela>& todas = tabelasDeclaradas();
    // The listing uses the declarations alone and needs neither a connection nor --empresa.
    if (!criar) {
        // A negative width pads on the right and a positive one on the left: a 6-letter name gets
        // 18 spaces after it, and 12 fields print as "  12". Longer names are not cut; they push
        // the rest of their row to the right.
        for (const DefTabela& t : todas)
            saidaCli(QStringLiteral("%1 %2  %3")
                         .arg(t.nome, -24)
                         .arg(t.campos.size(), 4)
                         .arg(t.chave.isEmpty() ? QStringLiteral("(sem chave)") : t.chave.join(QLatin1Char(';'))));
        return SaidaSucesso;
    }
    // executaLinhaComando skips the binding when --empresa is missing, even for a command
    // registered as binding one. Only the creation needs a connection, so the demand is made here
    // and the plain listing stays free of it.
    if (linha.empresa.isEmpty())
        throw usoErrado(QStringLiteral("Informe a empresa com --empresa CODIGO."));
    // The dereference relies on the check above: with a company given, ligaEmpresaCli has already
    // run for this command line.
    Conexao& conexao = *Sessao::global().conexao();
    ProgressoCli progresso;
    progresso.etapa(QStringLiteral("Criando tabelas"), todas.size());
    int n = 0;
    // Tables are handled one by one in the order they are declared. An exception leaves the loop
    // at once, so the closing message with the count appears only when the whole list went
    // through.
    for (const DefTabela& t : todas) {
        conexao.ajustaTabela(t);
        // The count rises after ajustaTabela returns, so the progress shows finished tables and
        // ends at todas.size().
        progresso.avanca(++n);
    }
    progresso.termina();
    mensagemCli(QStringLiteral("%1 tabelas conferidas.").arg(n));
    return SaidaSucesso;
}

// Reads the options in any order plus one free argument, the directory, and creates the
// installation only when the whole line is valid. A repeated option keeps its last value; a second
// directory is an error.
int demo(const LinhaComando& linha)
{
    OpcoesDemo opcoes;
    const QStringList& a = linha.argumentos;
    for (int i = 0; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        // Fetches the value of the current option and moves the loop past it. For "demo --tamanho
        // grande DIR", i is 0 at the option, valor() reads index 1 and the loop goes on at 2. The
        // list is not changed, so arg still names the option in later messages.
        auto valor = [&]() -> QString {
            // An option in last place has no value. Without this test the read below would go past
            // the end of the list.
            if (i + 1 >= a.size())
                throw usoErrado(QStringLiteral("Falta o valor de %1.").arg(arg));
            return a.at(++i);
        };
        if (arg == QLatin1String("--postgres")) {
            opcoes.conninfoPostgres = valor();
        } else if (arg == QLatin1String("--tamanho")) {
            const QString t = valor();
            if (t == QLatin1String("pequeno"))
                opcoes.grande = false;
            else if (t == QLatin1String("grande"))
                opcoes.grande = true;
            else
                throw usoErrado(QStringLiteral("Tamanho inválido: %1 (pequeno ou grande)").arg(t));
        } else if (arg == QLatin1String("--semente")) {
            // toUInt reports failure through ok and returns 0, so ok must be tested: "abc" would
            // otherwise pass as seed 0.
            bool ok = false;
            const QString t = valor();
            opcoes.semente = t.toUInt(&ok);
            if (!ok)
                throw usoErrado(QStringLiteral("Semente inválida: %1").arg(t));
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Must come before the directory branch, or a mistyped option such as --tamanh would
            // be taken as the directory name.
            throw usoErrado(QStringLiteral("Opção desconhecida para demo: %1").arg(arg));
        } else if (opcoes.diretorio.isEmpty()) {
            opcoes.diretorio = arg;
        } else {
            throw usoErrado(QStringLiteral("Argumento inesperado para demo: %1").arg(arg));
        }
    }
    // Checked after the loop because the directory may stand anywhere among the options.
    if (opcoes.diretorio.isEmpty())
        throw usoErrado(QStringLiteral("Informe o diretório da instalação: demo DIR"));
    ProgressoCli progresso;
    // The progress object is only lent and lives until this function returns. An exception from
    // the creation skips the success message and reaches the handlers in executaLinhaComando.
    criaDemo(opcoes, &progresso);
    progresso.termina();
    mensagemCli(QStringLiteral("Instalação de demonstração criada em %1.").arg(opcoes.diretorio));
    return SaidaSucesso;
}

}  // namespace

// The single source for lookup and help. Each row gives the name, the help line, the function and
// whether a company may be bound; the row order is the order shown in the usage text.
const QList<ComandoCli>& comandosCli()
{
    // Built on the first call and kept until the program ends, which is why procuraComandoCli can
    // hand out pointers into it. The list is const, so those pointers are not invalidated by later
    // changes.
    static const QList<ComandoCli> lista = {
        {QStringLiteral("versao"), QStringLiteral("mostra a versão do programa"), versao, false},
        {QStringLiteral("tabelas"),
         QStringLiteral("lista as tabelas declaradas; com --criar cria ou completa as tabelas na empresa"), tabelas,
         true},
        {QStringLiteral("demo"),
         QStringLiteral("DIR [--postgres CONNINFO] [--tamanho pequeno|grande] [--semente N]: cria uma instalação de "
                        "demonstração"),
         demo, false},
        {QStringLiteral("senha"),
         QStringLiteral("operacao N | usuario CODIGO [--nivel ADM|SUP|USU] | empresa CODIGO: grava a senha lida do "
                        "terminal ou da entrada padrão (vazia: operação ou empresa sem senha); a senha já gravada é "
                        "pedida antes"),
         comandoSenha, true},
        {QStringLiteral("formula"), QStringLiteral("--formula CODIGO: mostra a fórmula da filial e seus itens"),
         comandoFormula, true},
        {QStringLiteral("recalcula-formula"),
         QStringLiteral("--formula CODIGO: recalcula os percentuais dos itens e a quantidade total da fórmula"),
         comandoRecalculaFormula, true},
        {QStringLiteral("custo-produto"),
         QStringLiteral("--produto N [--dolar TAXA]: custo do produto em reais e os preços pelos fatores da filial"),
         comandoCustoProduto, true},
        {QStringLiteral("custo-formula"),
         QStringLiteral("--formula CODIGO [--dolar TAXA]: custo dos itens e da fórmula em reais e os preços"),
         comandoCustoFormula, true},
        {QStringLiteral("substitui-componente"),
         QStringLiteral("--de X --para Y [--sim]: substitui o componente X por Y nos itens de todas as fórmulas"),
         comandoSubstituiComponente, true},
        {QStringLiteral("corrige-custo-formula"),
         QStringLiteral("recalcula o último custo das fórmulas da filial pelos custos dos componentes"),
         comandoCorrigeCustoFormula, true},
        {QStringLiteral("saldo-produto"),
         QStringLiteral("--produto N [--mes MMAAAA] [--tamanho T] [--deposito N]: atualiza e mostra o saldo físico do "
                        "produto no mês"),
         comandoSaldoProduto, true},
        {QStringLiteral("custo-medio"),
         QStringLiteral("--mes MMAAAA [--class-inicial D24] [--class-final D24] [--sim]: recalcula saldos, custos das "
                        "notas e o custo médio dos produtos da filial no mês"),
         comandoCustoMedio, true},
        {QStringLiteral("ficha-estoque"),
         QStringLiteral("--produto N --mes MMAAAA [--tamanho T] [--deposito-inicial N] [--deposito-final N] [--quant2] "
                        "[--cor N]: ficha de estoque do produto no mês"),
         comandoFichaEstoque, true},
        {QStringLiteral("saldos-produto"),
         QStringLiteral("--produto N --mes MMAAAA [--todas-lojas]: saldos do produto por depósito (cor) e tamanho, com as "
                        "remessas condicionais"),
         comandoSaldosProduto, true},
        {QStringLiteral("movimento-produto"),
         QStringLiteral("[--de DD/MM/AAAA --ate DD/MM/AAAA] [--historicos L] [--produtos L] [--clientes L] [--marca T] "
                        "[--referencia T] [--ref-fornecedor T] [--ordem CAMPO]: linhas de notas da consulta de movimentação "
                        "de produto, com os totais"),
         comandoMovimentoProduto, true},
        {QStringLiteral("baixa-estoque"),
         QStringLiteral("--de DD/MM/AAAA --ate DD/MM/AAAA --historico-venda N --historico-baixa N --fornecedor N: "
                        "baixa do estoque as matérias-primas das fórmulas vendidas no período (senha da operação 101)"),
         comandoBaixaEstoque, true},
        {QStringLiteral("produto"),
         QStringLiteral("proximo-codigo | inclui | altera | exclui | info | regiao | tamanho | distribui | clona | "
                        "entradas | log-descricao | observacao | pesquisa: cadastro de produtos da filial (senhas 23 e "
                        "58; campos como CAMPO=VALOR)"),
         comandoProduto, true},
        {QStringLiteral("markup"),
         QStringLiteral("inclui CAMPO=VALOR ... | altera --codigo N CAMPO=VALOR ... | exclui --codigo N --sim: modelos de "
                        "markup da filial (senha 23)"),
         comandoMarkup, true},
        {QStringLiteral("precos"),
         QStringLiteral("altera --produto N CAMPO=VALOR ...: planilha de preços de compra do produto (PrecoCompra, "
                        "DescPer, DescVlr, AcrePer, AcrePer2, AcrePer3, AcreVlr1, AcreVlr2, PrecoVarejo, PrecoAtacado, "
                        "IndiceAtacado; instalações 86, 132, 239, 277)"),
         comandoPrecos, true},
        {QStringLiteral("margem"),
         QStringLiteral("--numero 1..7 --fator VALOR: grava o fator de margem e recalcula essa margem em todos os "
                        "preços"),
         comandoMargem, true},
        {QStringLiteral("saldo-limite"),
         QStringLiteral("--cliente N [--nota N]: saldo em aberto das duplicatas do cliente para o limite de crédito "
                        "(senha 14)"),
         comandoSaldoLimite, true},
        {QStringLiteral("cliente-credito"),
         QStringLiteral("--cliente N [--de DD/MM/AAAA] [--ate DD/MM/AAAA] [--historicos 51,61]: informações de "
                        "crédito do cliente (senha 14)"),
         comandoClienteCredito, true},
        {QStringLiteral("cliente-log"),
         QStringLiteral("--codigo N: log de alteração do cliente, uma linha por alteração (senha 14)"), comandoClienteLog, true},
        {QStringLiteral("cliente-sistema"),
         QStringLiteral("--codigo N --sistema 0|1 [--sim]: troca o sistema (cliente ou fornecedor) do registro (senha 14)"),
         comandoClienteSistema, true},
        {QStringLiteral("relatorio-clientes"),
         QStringLiteral("[--ordem alfabetica|codigo] [--nome-inicial T] [--nome-final T] [--codigo-inicial N] "
                        "[--codigo-final N] [--sem-inativos] [--linhas N] [--compactada] --saida ARQ|-: relatório do "
                        "cadastro completo (senha 14)"),
         comandoRelatorioClientes, true},
        {QStringLiteral("relatorio-clientes-cidade"),
         QStringLiteral("[--codigo-inicial N] [--codigo-final N] [--cidade-inicial T] [--cidade-final T] [--nome-inicial T] "
                        "[--nome-final T] [--estado UF] [--cidades \"A;B\"] [--separar-estado] [--sem-inativos] [--linhas N] "
                        "[--compactada] --saida ARQ|-: clientes por cidade (senha 14)"),
         comandoRelatorioClientesCidade, true},
        {QStringLiteral("cliente-faixas"),
         QStringLiteral("os intervalos de códigos de clientes e fornecedores da filial: tipo, de, até, último e "
                        "próximo (senha da operação 14)"),
         comandoClienteFaixas, true},
        {QStringLiteral("cliente-inclui"),
         QStringLiteral("(--codigo N | --tipo 1..6) --nome T [--cgc T] [--pais C] [--campo COLUNA=VALOR]...: inclui "
                        "cliente/fornecedor e grava como o cadastro (senhas 14, 41, 131)"),
         comandoClienteInclui, true},
        {QStringLiteral("cliente-altera"),
         QStringLiteral("--codigo N [--nome T] [--cgc T] [--campo COLUNA=VALOR]...: altera e grava o cliente/fornecedor "
                        "(senhas 14, 41, 131, 215)"),
         comandoClienteAltera, true},
        {QStringLiteral("cliente-exclui"),
         QStringLiteral("--codigo N --motivo T [--sim]: exclui o cliente/fornecedor (motivo com no mínimo 10 "
                        "caracteres)"),
         comandoClienteExclui, true},
        {QStringLiteral("cliente-email"),
         QStringLiteral("--cliente N --tipo 0..4 --nome T --email T [--ordem N]: inclui um e-mail do cliente (0 CLIENTE, "
                        "1 CONTADOR, 2 VENDEDOR, 3 COMPRADOR, 4 OUTROS) e mostra a ordem"),
         comandoClienteEmail, true},
        {QStringLiteral("cliente-endereco"),
         QStringLiteral("--cliente N --endereco T [--numero N] [--bairro T] [--cep T] [--cidade T] [--uf UF]: inclui um "
                        "endereço do cliente e mostra o código"),
         comandoClienteEndereco, true},
        {QStringLiteral("ficha-medidas"),
         QStringLiteral("--cliente N --peca jaqueta|calca --saida ARQ.pdf: os talões de produção das medidas do cliente"),
         comandoFichaMedidas, true},
        {QStringLiteral("consulta-cnpj"),
         QStringLiteral("(CNPJ | --texto ARQ) [--marcar]: os dados do CNPJ na consulta configurada ([ConsultasCadastro] "
                        "do norvex.ini) ou num comprovante salvo"),
         comandoConsultaCnpj, false},
        {QStringLiteral("sintegra"), QStringLiteral("UF: o endereço da consulta do Sintegra da UF"), comandoSintegra, false},
        {QStringLiteral("municipio"), QStringLiteral("--cidade T --uf UF: o código do município"), comandoMunicipio, true},
        {QStringLiteral("confere-cgc"),
         QStringLiteral("TEXTO [--codigo N]: confere o CPF/CNPJ como o cadastro de clientes ao sair do campo"),
         comandoConfereCgc, true},
        {QStringLiteral("imprime-formulas"),
         QStringLiteral("--inicial A --final B --saida ARQ: imprime as fórmulas da faixa (códigos comparados como texto; "
                        "senha da operação 107 quando alguma é protegida)"),
         comandoImprimeFormulas, true},
        {QStringLiteral("amostras"),
         QStringLiteral("--de DD/MM/AAAA --ate DD/MM/AAAA --data-dolar DD/MM/AAAA --saida ARQ: relação de amostras para "
                        "as cias"),
         comandoAmostras, true},
        {QStringLiteral("etiquetas"),
         QStringLiteral("--linha1 TEXTO --linha2 TEXTO --saida ARQ: uma folha de etiquetas de produto"), comandoEtiquetas,
         true},
        {QStringLiteral("ficha-seguranca"),
         QStringLiteral("--produto N [--formula CODIGO] --saida ARQ.pdf: ficha resumida de segurança do produto"),
         comandoFichaSeguranca, true},
        {QStringLiteral("grava-custo-lista6"),
         QStringLiteral("[--sim]: grava o último custo nos produtos sem preço na lista 6"), comandoGravaCustoLista6,
         true},
    };
    return lista;
}

// Matches the name exactly, including case: "Versao" is not found. The pointer belongs to the
// static list and must not be deleted.
const ComandoCli* procuraComandoCli(const QString& nome)
{
    for (const ComandoCli& comando : comandosCli())
        if (comando.nome == nome)
            return &comando;
    // Null is the normal answer for an unknown or empty name, and the caller must test it before
    // using the result.
    return nullptr;
}

// Puts the fixed heading before one line per table row. It is used both as the answer to a help
// request and as the tail of usage errors.
QString textoUsoCli()
{
    QString texto = QStringLiteral(
        "Uso: zenta32-cli [--instalacao DIR] [--empresa CODIGO] [--senha-empresa-stdin] [--senha-operacao-stdin]\n"
        "                 [--filial N] COMANDO [opções]\n"
        "Senhas nunca vão na linha de comando. A da empresa vem de ZENTA32_SENHA_EMPRESA, senão de uma linha da\n"
        "entrada padrão com --senha-empresa-stdin, senão do terminal. A da operação N vem de\n"
        "ZENTA32_SENHA_OPERACAO_N ou ZENTA32_SENHA_OPERACAO, senão de uma linha da entrada padrão por operação\n"
        "com --senha-operacao-stdin, senão do terminal. Uma operação que identifica o usuário lê o código de\n"
        "ZENTA32_USUARIO e a senha de ZENTA32_SENHA_USUARIO, senão do terminal ou, com --senha-operacao-stdin,\n"
        "das linhas seguintes da entrada padrão.\n"
        "\n"
        "Comandos:\n");
    // Names are padded to 12 columns: "demo" gets 8 spaces. A longer name such as
    // "relatorio-clientes" is printed whole, and its help text starts further to the right.
    for (const ComandoCli& comando : comandosCli())
        texto += QStringLiteral("  %1  %2\n").arg(comando.nome, -12).arg(comando.resumo);
    return texto;
}

// Parsing, help and the unknown command are settled before the try block, with direct returns.
// From the binding onwards every step sits inside it, so that a thrown ErroCli, ErroBanco or
// std::exception ends as a message and a status.
int executaLinhaComando(const QStringList& argumentos)
{
    const LinhaComando linha = LinhaComando::interpreta(argumentos);
    // Help is tested before the parse error, so a line that asks for help gets it with status 0
    // even if something else in it is wrong.
    if (linha.ajuda) {
        saidaCli(textoUsoCli());
        return SaidaSucesso;
    }
    if (!linha.erro.isEmpty()) {
        // Usage errors go to stderr with status 2, while requested help goes to stdout with status
        // 0. A script can therefore tell the two apart.
        mensagemCli(linha.erro + QLatin1Char('\n') + textoUsoCli());
        return SaidaUsoErrado;
    }
    const ComandoCli* comando = procuraComandoCli(linha.comando);
    if (!comando) {
        mensagemCli(QStringLiteral("Comando desconhecido: %1\n").arg(linha.comando) + textoUsoCli());
        return SaidaUsoErrado;
    }
    try {
        // A command that works without a company refuses these options rather than ignoring them.
        // The test is inside the try so that its usoErrado is caught below and gives status 2.
        if (!comando->ligaEmpresa && (!linha.empresa.isEmpty() || linha.filial))
            throw usoErrado(QStringLiteral("O comando %1 não usa --empresa nem --filial.").arg(linha.comando));
        // Set before the binding and the command, so both run with the chosen directory already in
        // the session. Without --instalacao the session keeps what it had.
        if (!linha.instalacao.isEmpty())
            Sessao::global().defineDiretorioInstalacao(linha.instalacao);
        // The company is optional at this point: a command that binds one but got no --empresa
        // still runs unbound. Commands that cannot do without it check linha.empresa themselves,
        // as tabelas --criar does.
        if (comando->ligaEmpresa && !linha.empresa.isEmpty()) {
            ligaEmpresaCli(linha);
            // Called even when no --filial was typed, and after the company, to which the branch
            // belongs.
            ligaFilialCli(linha.filial);
        } else if (comando->ligaEmpresa && linha.filial) {
            // A branch alone has no company to be looked up in, so it is a usage error rather than
            // an option without effect.
            throw usoErrado(QStringLiteral("--filial pede --empresa."));
        }
        return comando->executa(linha);
    } catch (const ErroCli& erro) {
        mensagemCli(erro.mensagem());
        // This error carries its own status, which separates wrong usage (2) from a command that
        // failed (1).
        return erro.codigoSaida();
    } catch (const ErroBanco& erro) {
        mensagemCli(erro.mensagem());
    } catch (const std::exception& erro) {
        // what() returns plain bytes, so they are decoded with the local 8-bit encoding before
        // going out as text.
        mensagemCli(QString::fromLocal8Bit(erro.what()));
    }
    // Reached only after the last two handlers; the other paths have already returned. Database
    // and general errors thus share status 1.
    return SaidaFalha;
}

void mensagemCli(const QString& texto)
{
    // The stream is a temporary of this one call, and Qt::endl adds the line break and flushes, so
    // a message is out before any long step that follows it.
    QTextStream(stderr) << texto << Qt::endl;
}

void saidaCli(const QString& texto)
{
    // Flushed on each call like mensagemCli, which keeps results and messages in the order they
    // were written when both streams go to the same terminal.
    QTextStream(stdout) << texto << Qt::endl;
}

}  // namespace zenta

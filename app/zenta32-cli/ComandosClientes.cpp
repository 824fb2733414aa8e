#include "ComandosClientes.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "SenhasCli.h"

#include "core/Contexto.h"
#include "customers/ConferenciaCgc.h"
#include "customers/FaixasCodigo.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

namespace zenta {

namespace {

// The registry's own password, as the window asks it when it opens.
void senhaDoCadastro(const LinhaComando& linha)
{
    const int modelo = contexto().ModeloNotaFiscal;
    if (modelo != 19 && modelo != 144)
        exigeOperacaoCli(linha, 14);
}

}  // namespace

int comandoClienteFaixas(const LinhaComando& linha)
{
    if (!linha.argumentos.isEmpty())
        throw ErroCli(QStringLiteral("Argumento inesperado para cliente-faixas: %1\nUso: zenta32-cli --empresa CODIGO "
                                     "cliente-faixas")
                          .arg(linha.argumentos.first()),
                      SaidaUsoErrado);
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO."), SaidaUsoErrado);
    senhaDoCadastro(linha);
    try {
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        limitcod.defineConexao(clientes::conexaoLimites());
        const QList<clientes::Faixa> faixas = clientes::leFaixas(limitcod, contexto().FilialAtual);
        if (faixas.isEmpty())
            throw ErroCli(QStringLiteral("A filial não tem intervalos de códigos (LIMITCOD)."), SaidaFalha);
        QStringList linhas;
        for (const clientes::Faixa& f : faixas)
            linhas << QStringLiteral("%1\t%2\t%3\t%4\t%5")
                          .arg(clientes::rotuloTipo(f.tipo, contexto().ModeloNotaFiscal))
                          .arg(f.inicio)
                          .arg(f.fim)
                          .arg(f.ultimo)
                          .arg(f.ultimo + 1);
        saidaCli(linhas.join(QLatin1Char('\n')));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

int comandoConfereCgc(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO confere-cgc TEXTO [--codigo N]");
    QString texto;
    bool temTexto = false;
    qint64 codigo = 0;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        if (arg == QLatin1String("--codigo") && i + 1 < linha.argumentos.size()) {
            bool ok = false;
            codigo = linha.argumentos.at(++i).trimmed().toLongLong(&ok);
            if (!ok)
                throw ErroCli(QStringLiteral("Código inválido: %1").arg(linha.argumentos.at(i)) + uso, SaidaUsoErrado);
        } else if (!temTexto && !arg.startsWith(QLatin1String("--"))) {
            texto = arg;
            temTexto = true;
        } else {
            throw ErroCli(QStringLiteral("Argumento inesperado para confere-cgc: %1").arg(arg) + uso, SaidaUsoErrado);
        }
    }
    if (!temTexto)
        throw ErroCli(QStringLiteral("Informe o CPF ou CNPJ.") + uso, SaidaUsoErrado);
    if (linha.empresa.isEmpty())
        throw ErroCli(QStringLiteral("Informe a empresa com --empresa CODIGO.") + uso, SaidaUsoErrado);
    senhaDoCadastro(linha);
    const Contexto& ctx = contexto();
    try {
        Conexao& c = *Sessao::global().conexao();
        int tipo = 1;
        if (codigo != 0) {
            const QVariant t = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Filial] = ? "
                                                                            "AND [Cod_Clifor] = ?")),
                                            {ctx.FilialAtual, codigo});
            if (!t.isNull())
                tipo = t.toInt();
        }
        const clientes::ConferenciaCgc r =
            clientes::confereCgc(c, {ctx.FilialAtual, ctx.NomeFilial, ctx.ModeloNotaFiscal, tipo, codigo}, texto);
        return r.avisou ? SaidaFalha : SaidaSucesso;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

}  // namespace zenta

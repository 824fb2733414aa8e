#include "ComandosFormulas.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "core/Contexto.h"
#include "core/Formato.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "formulas/RecalculoFormula.h"

namespace zenta {

namespace {

ErroCli usoErradoFormula(const QString& comando, const QString& texto)
{
    return ErroCli(texto + QStringLiteral("\nUso: zenta32-cli --empresa CODIGO [--filial N] %1 --formula CODIGO")
                               .arg(comando),
                   SaidaUsoErrado);
}

QString codigoDaFormula(const LinhaComando& linha)
{
    QString codigo;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        if (arg == QLatin1String("--formula") && i + 1 < linha.argumentos.size())
            codigo = linha.argumentos.at(++i).trimmed();
        else
            throw usoErradoFormula(linha.comando, QStringLiteral("Argumento inesperado para %1: %2").arg(linha.comando, arg));
    }
    if (linha.empresa.isEmpty())
        throw usoErradoFormula(linha.comando, QStringLiteral("Informe a empresa com --empresa CODIGO."));
    if (codigo.isEmpty())
        throw usoErradoFormula(linha.comando, QStringLiteral("Informe a fórmula com --formula CODIGO."));
    return codigo;
}

void imprimeFormula(int filial, const QString& codigo)
{
    const std::shared_ptr<Conexao> conexao = Sessao::global().conexao();
    Tabela formula;
    formula.defineConexao(conexao);
    formula.defineNome(QStringLiteral("FORMULA"));
    formula.abre();
    if (!formula.procuraChave({filial, codigo}))
        throw ErroCli(QStringLiteral("Fórmula %1 não encontrada na filial %2.").arg(codigo).arg(filial), SaidaFalha);
    auto texto = [&](const char* campo) { return formula.campo(QString::fromLatin1(campo)).comoTexto(); };
    QStringList linhas{QStringLiteral("Formula: ") + codigo,
                       QStringLiteral("Filial: ") + QString::number(filial),
                       QStringLiteral("Data: ") + formataData(formula.campo(QStringLiteral("DATACAD")).comoData()),
                       QStringLiteral("Cliente: ") + texto("Cod_Clifor"),
                       QStringLiteral("Produto: ") + texto("Cod_Reduz"),
                       QStringLiteral("Cor: ") + texto("COR"),
                       QStringLiteral("Resp.Técnico: ") + texto("CodResp"),
                       QStringLiteral("Tot.Itens: ") + texto("TotalItens"),
                       QStringLiteral("OrdComp\tComponente\tQUANTIDADE\tPercentual")};
    for (const ItemFormula& item : itensDaFormula(*conexao, filial, codigo))
        linhas << QStringLiteral("%1\t%2\t%3\t%4")
                      .arg(item.ordComp)
                      .arg(item.componente)
                      .arg(formataNumero(item.quantidade, 4, true), formataNumero(item.percentual, 2));
    linhas << QStringLiteral("QtdTotal: ") + formataNumero(formula.campo(QStringLiteral("QtdTotal")).comoReal(), 4, true);
    saidaCli(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

}  // namespace

int comandoFormula(const LinhaComando& linha)
{
    const QString codigo = codigoDaFormula(linha);
    imprimeFormula(contexto().FilialAtual, codigo);
    return SaidaSucesso;
}

int comandoRecalculaFormula(const LinhaComando& linha)
{
    const QString codigo = codigoDaFormula(linha);
    const int filial = contexto().FilialAtual;
    try {
        if (!recalculaFormula(Sessao::global().conexao(), filial, codigo))
            throw ErroCli(QStringLiteral("Recálculo não feito: há itens da fórmula em alteração em outra estação."),
                          SaidaFalha);
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    imprimeFormula(filial, codigo);
    return SaidaSucesso;
}

}  // namespace zenta

/*
 * Walks the current branch's products in classification order and has one month's average cost
 * recomputed for each. atualizaCustoMedio first parses the month, checks it against the closed
 * periods and the processing date, and asks for confirmation; a refusal at any of these sets fim
 * and returns before a product is put into edit. In the loop each product is edited, handed to
 * RecalculaSaldoCustoMedio and released. A database error ends the loop, and the result keeps the
 * counts reached so far.
 */
#include "stock/AtualizacaoCustoMedio.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/ConexaoEmprestada.h"
#include "data/Erros.h"
#include "data/Tabela.h"
#include "services/DataProcessamento.h"
#include "services/RotinasRegistro.h"

#include <QRegularExpression>

namespace zenta::estoque {

namespace {

struct Fechamento {
    QList<int> modelos;
    QDate limite;
    bool inclusive;  // closed on the limit day itself
    const char* mensagem;
};

const QList<Fechamento>& fechamentos()
{
    static const QList<Fechamento> tabela{
        {{131}, QDate(2007, 12, 31), true, "Periodo Sem Acesso"},
        {{160}, QDate(2008, 1, 1), true, "Periodo Sem Acesso"},
        {{176}, QDate(2007, 3, 31), true, "Periodo Sem Acesso"},
        {{121}, QDate(2004, 12, 31), true, "Periodo Sem Acesso"},
        {{126}, QDate(2004, 7, 1), false, "Periodo Sem Acesso"},
        {{112, 177}, QDate(2004, 1, 1), false, "Periodo Sem Acesso"},
        {{51}, QDate(2004, 3, 1), false, "Periodo Sem Acesso"},
        {{73, 83, 221}, QDate(2000, 11, 30), true, "Periodo sem acesso"},
        {{62}, QDate(2001, 4, 30), true, "Periodo sem acesso"},
        {{74}, QDate(2002, 11, 30), true, "Periodo sem acesso"},
    };
    return tabela;
}

// Classification levels of the initial classification: 2, 3, 4, 3, 6 and 6 characters.
QVariantList niveisIniciais(const QString& classificacao)
{
    // The widths add up to 24, the length of the default classInicial. A shorter text does not
    // fail: "01002" gives "01", "002" and four empty levels.
    static const int tamanhos[] = {2, 3, 4, 3, 6, 6};
    QVariantList r;
    int inicio = 0;
    for (int t : tamanhos) {
        r << classificacao.mid(inicio, t);
        inicio += t;
    }
    return r;
}

}  // namespace

std::optional<QDate> primeiroDiaDoMes(const QString& mesAno)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})/?(\\d{4})$"));
    const auto m = forma.match(mesAno.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate dia(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    // Month 00 or 13 fits the pattern but makes no valid date, so it is refused here.
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

QString mensagemPeriodoFechado(int modelo, const QDate& primeiroDia)
{
    // The limit is compared with the first day of the month, so inclusive matters only for limits
    // that fall on day 1. Model 160 has January 2008 closed, while model 126 has July 2004 open
    // and June 2004 closed.
    for (const Fechamento& f : fechamentos())
        if (f.modelos.contains(modelo) && (primeiroDia < f.limite || (f.inclusive && primeiroDia == f.limite)))
            return QString::fromUtf8(f.mensagem);
    return {};
}

QString textoClassificacao(const QStringList& niveis, int codReduz)
{
    // Levels after the fifth are dropped. Levels 01, 002, 0003, 004, 000005 and code 77 give
    // "01/002/0003/004/000005/77".
    return (niveis.mid(0, 5) + QStringList{QString::number(codReduz)}).join(QLatin1Char('/'));
}

AtualizacaoCustoMedio atualizaCustoMedio(Conexao& conexao, const ParametrosCustoMedio& p)
{
    AtualizacaoCustoMedio r;
    const int filial = contexto().FilialAtual;
    const std::optional<QDate> dia = primeiroDiaDoMes(p.mesAno);
    if (!dia) {
        dialogos().erro(QStringLiteral("Mês inválido: informe o mês como MM/AAAA."));
        r.fim = AtualizacaoCustoMedio::Fim::MesInvalido;
        return r;
    }
    if (const QString fechado = mensagemPeriodoFechado(contexto().ModeloNotaFiscal, *dia); !fechado.isEmpty()) {
        dialogos().mostra(fechado);
        r.fim = AtualizacaoCustoMedio::Fim::Fechado;
        return r;
    }
    if (!VerificaDataProcessamento(QStringLiteral("ESTOQUE"), *dia, filial, conexaoEmprestada(conexao))) {
        r.fim = AtualizacaoCustoMedio::Fim::DataRecusada;
        return r;
    }
    const QString pergunta = QStringLiteral("Confirma atualizacao do custo medio");
    // A caller's own confirma replaces the dialog service's question.
    if (!(p.confirma ? p.confirma(pergunta) : dialogos().confirma(pergunta))) {
        r.fim = AtualizacaoCustoMedio::Fim::Desistiu;
        return r;
    }
    // Rebuilt from the parsed date, so "03/2007" and "032007" both reach the engine as "032007".
    const QString mesAno = dia->toString(QStringLiteral("MMyyyy"));

    Tabela produtos;
    produtos.defineConexao(conexaoEmprestada(conexao));
    produtos.defineNome(QStringLiteral("ESTPROMA"));
    produtos.defineIndice(QStringLiteral("Classificacao"));
    produtos.abre();
    produtos.desabilitaControles();
    // The branch leads the search key, which lets the loop stop at the first row of another
    // branch.
    produtos.procuraMaisProxima(QVariantList{filial} + niveisIniciais(p.classInicial));
    const QStringList campos{QStringLiteral("Nivel1"), QStringLiteral("Nivel2"), QStringLiteral("Nivel3"),
                             QStringLiteral("Nivel4"), QStringLiteral("Nivel5")};
    try {
        for (; !produtos.vazio() && !produtos.fim() && produtos.campo(QStringLiteral("Filial")).comoInteiro() == filial;
             produtos.proximo()) {
            QStringList niveis;
            for (const QString& campo : campos)
                niveis << produtos.campo(campo).comoTexto();
            const int codigo = produtos.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
            const QString texto = textoClassificacao(niveis, codigo);
            // Compares by character code, slashes included. A text equal to classFinal is still
            // processed.
            if (texto.compare(p.classFinal) > 0)
                break;
            if (p.andamentoProduto)
                p.andamentoProduto(QStringLiteral("Andamento: ") + texto);
            if (p.andamento.eventos)
                p.andamento.eventos();
            // A product that cannot be put into edit is noted in pulados, and the loop moves on to
            // the next one.
            const bool emEdicao = p.editaProduto ? p.editaProduto(produtos) : EditaRegistro(produtos);
            if (!emEdicao) {
                r.pulados << codigo;
                continue;
            }
            try {
                // The code is passed as both ends of the range, so only this product is
                // recomputed. On any exception the edit is cancelled first; then an ErroBanco
                // becomes Interrompida below, and any other type goes on to the caller.
                RecalculaSaldoCustoMedio(conexao, mesAno, codigo, codigo, &produtos, p.andamento);
            } catch (...) {
                produtos.cancela();
                throw;
            }
            // A product without balance rows in the month was not written.
            if (produtos.editando())
                produtos.cancela();
            ++r.produtos;
        }
    } catch (const ErroBanco& e) {
        r.fim = AtualizacaoCustoMedio::Fim::Interrompida;
        r.erro = e.mensagem();
        return r;
    }
    return r;
}

}  // namespace zenta::estoque

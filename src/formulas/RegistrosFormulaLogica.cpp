/*
 * Holds the steps the support registries share: reading typed codes, creating or editing rows, and
 * turning store failures into messages. Routines that talk to the user report the outcome as a
 * bool or an enum, while the lower-level ones let exceptions through to their caller. Where an
 * insert or post fails, the pending row is cancelled before anything else moves the table. The
 * currency routine also switches the table's index for its look-up and must switch it back
 * afterwards.
 */
#include "formulas/RegistrosFormulaLogica.h"

#include "core/Dialogos.h"
#include "data/Erros.h"
#include "data/ConexaoEmprestada.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

#include <QRegularExpression>

#include <limits>

namespace zenta::registrosFormula {

namespace {

const QString CampoFilial = QStringLiteral("Filial");
const QString CampoCodigoMoeda = QStringLiteral("Cod_Moeda");

// A duplicate key counts as such by its type or by carrying the same message, so an error raised
// as a plain ErroBanco is recognised too.
bool chaveDuplicada(const ErroBanco& e)
{
    return dynamic_cast<const ErroChaveDuplicada*>(&e) || e.mensagem() == ErroChaveDuplicada().mensagem();
}

}  // namespace

std::optional<int> leCodigoPequeno(const QString& texto)
{
    static const QRegularExpression inteiro(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!inteiro.match(texto).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern sets no limit on the digits, so ok catches numbers too long for 64 bits. A text
    // of 32767 is accepted and 32768 is refused.
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    // The code field is a small integer: a larger number could never be stored as typed.
    if (!ok || valor < std::numeric_limits<qint16>::min() || valor > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(valor);
}

bool posicionaParametrosFilial(Tabela& pcpcfg, int filial)
{
    if (!pcpcfg.ativo())
        pcpcfg.abre();
    if (pcpcfg.procuraChave({filial}))
        return false;
    pcpcfg.insere();
    pcpcfg.campo(CampoFilial) = filial;
    try {
        pcpcfg.grava();
        pcpcfg.salvaAlteracoes();
    } catch (const ErroBanco& e) {
        // The failed insert is dropped first, so the search below starts from a table with no
        // pending row.
        pcpcfg.cancela();
        // Another workstation created the branch's row meanwhile: that row is the one to edit.
        if (chaveDuplicada(e) && pcpcfg.procuraChave({filial}))
            return false;
        throw;
    }
    return true;
}

bool editaParametrosAtuais(Tabela& pcpcfg, int filialSeVazia)
{
    if (!pcpcfg.ativo())
        pcpcfg.abre();
    // Only an empty table is positioned; otherwise the current row is edited, whichever branch it
    // belongs to.
    if (pcpcfg.vazio())
        posicionaParametrosFilial(pcpcfg, filialSeVazia);
    return EditaRegistro(pcpcfg);
}

int proximoCodigo(ConjuntoDados& dados, const QString& campoCodigo)
{
    // This moves the caller's dataset to its last record. If that record holds 41 the result is
    // 42; gaps lower down are not reused.
    dados.ultimo();
    return dados.vazio() ? 1 : dados.campo(campoCodigo).comoInteiro() + 1;
}

InclusaoMoeda incluiMoeda(Tabela& moedas, const QString& textoCodigo)
{
    // The input box gives back its empty default when cancelled.
    if (textoCodigo.isEmpty())
        return InclusaoMoeda::Desistiu;
    const std::optional<int> codigo = leCodigoPequeno(textoCodigo);
    if (!codigo) {
        dialogos().erro(QStringLiteral("Codigo invalido"));
        return InclusaoMoeda::Invalido;
    }
    const auto voltaOrdem = [&moedas] { moedas.defineIndice(IndiceNomeMoeda); };
    try {
        // The search passes the code as key, which the name order cannot serve, so the index
        // changes here and each return path below puts it back.
        moedas.defineIndice(QString());
        if (moedas.procuraChave({*codigo})) {
            voltaOrdem();
            dialogos().informacao(QStringLiteral("Codigo ja existe"));
            return InclusaoMoeda::Existente;
        }
        moedas.insere();
        moedas.campo(CampoCodigoMoeda) = *codigo;
        if (!GravaRegistro(moedas)) {
            moedas.cancela();
            voltaOrdem();
            return InclusaoMoeda::Falhou;
        }
        // Changing the order posts a pending edit: the row goes back into edit only afterwards.
        voltaOrdem();
    } catch (...) {
        // The pending row is cancelled before the order is restored, because changing the order
        // would post it.
        if (moedas.editando())
            moedas.cancela();
        if (moedas.ativo())
            voltaOrdem();
        throw;
    }
    return EditaRegistro(moedas) ? InclusaoMoeda::Incluida : InclusaoMoeda::Falhou;
}

bool gravaValorDiario(Tabela& valores)
{
    try {
        valores.grava();
        valores.salvaAlteracoes();
        return true;
    } catch (const ErroBanco& e) {
        if (chaveDuplicada(e))
            dialogos().informacao(QStringLiteral("Data ja existe"));
        else
            dialogos().erro(e.mensagem());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromLocal8Bit(e.what()));
    }
    // Reached only after a failure, once the message has been shown.
    valores.cancela();
    return false;
}

bool executaAcao(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool alteraRegistro(Tabela& tabela)
{
    bool editado = false;
    // If the edit throws, editado keeps its false, so an error already shown and a user who gave
    // up look the same to the caller.
    executaAcao([&] { editado = EditaRegistro(tabela); });
    return editado;
}

void descartaEFecha(Tabela& tabela)
{
    executaAcao([&tabela] {
        tabela.cancela();
        tabela.fecha();
    });
}

void excluiLinhasDaChave(Conexao& conexao, const QString& tabela, const QVariantList& inicioChave)
{
    Tabela linhas;
    linhas.defineConexao(conexaoEmprestada(conexao));
    linhas.defineNome(tabela);
    linhas.abre();
    linhas.desabilitaControles();
    const QStringList chave = linhas.camposIndice();
    // Compares only the leading key fields supplied, in index order, so inicioChave must not be
    // longer than the table's key.
    const auto naFaixa = [&] {
        for (int i = 0; i < inicioChave.size(); ++i)
            if (linhas.campo(chave.at(i)).valor() != inicioChave.at(i))
                return false;
        return true;
    };
    linhas.procuraMaisProxima(inicioChave);
    // There is no step to the next row: the loop relies on exclui leaving the cursor on the row
    // that followed the deleted one.
    while (!linhas.vazio() && !linhas.fim() && naFaixa())
        linhas.exclui();
}

}  // namespace zenta::registrosFormula

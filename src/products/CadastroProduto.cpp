/*
 * Carries one product through include, alter, save, cancel and delete on the cursor it is given.
 * inclui or altera must come first: they put the row into edit, set modo_ and take snapshots of
 * the name, the six list prices and the two levels. grava compares the row with those snapshots to
 * decide what to log and pass on, commits, and only then copies the product to the other stores.
 * Because inclui stores the row immediately, cancela has to delete it again, not just drop the
 * pending changes.
 */
#include "products/CadastroProduto.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "products/Precos.h"
#include "products/PrecosCompra.h"
#include "products/RegrasProduto.h"
#include "services/LogSistema.h"

#include <QDate>

namespace zenta::produtos {

namespace {

const QString JanelaLog = QStringLiteral("FoCadProduto");

void mostraFalha(const ErroBanco& e)
{
    // A duplicate is recognised by its type or by its message, so an error of the general type
    // that carries the same text also gets the friendlier notice.
    if (dynamic_cast<const ErroChaveDuplicada*>(&e) || e.mensagem() == ErroChaveDuplicada().mensagem())
        dialogos().informacao(QStringLiteral("Produto ja existe"));
    else
        dialogos().erro(e.mensagem());
}

}  // namespace

CadastroProduto::CadastroProduto(Tabela& produtos, PedeSenha pedeSenha)
    : produtos_(produtos), pedeSenha_(std::move(pedeSenha))
{
}

QString CadastroProduto::texto(const char* campo) const
{
    return produtos_.campo(QLatin1String(campo)).comoTexto();
}

void CadastroProduto::logSistema(const QString& acao, const QString& linha) const
{
    const Contexto& ctx = contexto();
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, ctx.FilialAtual, JanelaLog, acao, ctx.UsuarioAtual, QString(), linha);
}

void CadastroProduto::defineNiveisIniciais(const QString& nivel1, const QString& nivel2)
{
    nivel1Inicial_ = nivel1;
    nivel2Inicial_ = nivel2;
}

bool CadastroProduto::inclui(qint64 codigo)
{
    const Contexto& ctx = contexto();
    try {
        produtos_.insere();
        // The defaults depend on branch, code, installation and today's date, and are set before
        // the row is posted.
        for (const auto& [campo, valor] : valoresIniciais(ctx.FilialAtual, codigo, ctx.ModeloNotaFiscal, QDate::currentDate()))
            produtos_.campo(campo) = valor;
        produtos_.grava();
    } catch (const ErroBanco& e) {
        // Only the pending row is dropped. removeIncluido must not run here: it deletes by code,
        // and after a duplicate it would take the product that already existed.
        if (produtos_.editando())
            produtos_.cancela();
        mostraFalha(e);
        return false;
    }
    // From here the new row is in the store, so a refused edit has to delete it again or an
    // include reported as failed would leave a product behind.
    try {
        produtos_.edita();
    } catch (const ErroBanco& e) {
        mostraFalha(e);
        removeIncluido(codigo);
        return false;
    }
    // Set only after both steps succeeded; grava and cancela depend on it to tell an include from
    // an alteration.
    modo_ = QLatin1Char('I');
    // Its name was empty when it entered edit: its first save logs an empty previous name.
    nomeAoEditar_ = texto("NOME1");
    guardaListas();
    defineNiveisIniciais(texto("Nivel1"), texto("Nivel2"));
    return true;
}

bool CadastroProduto::altera()
{
    const Contexto& ctx = contexto();
    try {
        produtos_.edita();
    } catch (const ErroBanco& e) {
        mostraFalha(e);
        if (produtos_.editando())
            produtos_.cancela();
        return false;
    }
    modo_ = QLatin1Char('A');
    defineNiveisIniciais(texto("Nivel1"), texto("Nivel2"));
    nomeAoEditar_ = texto("NOME1");
    // Taken before the markup below, so a list price the markup moves counts as changed when grava
    // compares.
    guardaListas();
    if (ctx.ModeloNotaFiscal == 150) {
        Precos p = lePrecos(produtos_);
        markup150(p);
        gravaPrecos(produtos_, p);
    }
    const qint64 codigo = produtos_.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    produtos_.campo(QStringLiteral("QTD_EMP1")) = quantidadeEmpenhada(produtos_.conexao(), ctx.FilialAtual, codigo);
    // Written to the pending row, like the quantity above; neither reaches the store unless the
    // product is saved.
    if (produtos_.campo(QStringLiteral("ProdutoControlado")).nulo())
        produtos_.campo(QStringLiteral("ProdutoControlado")) = false;
    return true;
}

bool CadastroProduto::grava(const QString& referencia)
{
    // Cleared first, so a save that is refused does not leave the stores of an earlier one in
    // ultimaCopia().
    ultimaCopia_ = {};
    Contexto& ctx = contexto();
    const int modelo = ctx.ModeloNotaFiscal;
    // The origin of the goods is SIT_TRIBUT ("0" national ...), the one the registry asks for.
    const QString obrigatorio = campoObrigatorioFaltando(texto("UNID_PAD"), texto("CONVERSAO"), texto("SIT_TRIBUT"),
                                                         texto("TipoItemSped"));
    if (!obrigatorio.isEmpty()) {
        dialogos().mostra(obrigatorio);
        return false;
    }
    const qint64 codigo = produtos_.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    // Name and class go in through a single arg call, so a "%3" typed inside a product name is not
    // taken for a placeholder.
    const QString resumo = QStringLiteral("|%1|%2 |Class Fisc %3").arg(codigo).arg(texto("NOME1"), texto("CLAS_FISC"));
    if (modo_ == QLatin1Char('I'))
        logSistema(QStringLiteral("I"), QStringLiteral("Inclusão Produto  ") + resumo);
    else
        logSistema(QStringLiteral("E"), QStringLiteral("Edição de Produto  ") + resumo);

    // Whether a password is needed depends on installation, mode and user level. The log fields
    // are filled before asking, so they are in place while the password is being asked for; a
    // refusal leaves the product in edit.
    const SenhaGravacao senha = senhaParaGravar(modelo, modo_, ctx.NivelUsuario);
    if (senha.pede) {
        if (senha.comContextoDeLog) {
            ctx.LogOperacao = QString(modo_);
            ctx.LogTabela = QStringLiteral("ESTPROMA");
            ctx.LogRegistro = QStringLiteral("Produto: %1").arg(codigo);
        }
        if (!pedeSenha_(58))
            return false;
    }

    Conexao& c = produtos_.conexao();
    const Desativacao desativacao =
        verificaDesativacao(c, ctx.FilialAtual, codigo, texto("SITUACAO"), modelo, QDate::currentDate());
    // Each reason is shown before the save is given up. Nothing has been posted yet and modo_ is
    // kept, so the user can correct the situation and save again.
    if (desativacao.recusada) {
        for (const QString& m : mensagensDesativacao(desativacao))
            dialogos().mostra(m);
        return false;
    }

    // Worked out again from the prices as they stand now, since they may have been edited after
    // altera did it.
    if (modelo == 150) {
        Precos p = lePrecos(produtos_);
        markup150(p);
        gravaPrecos(produtos_, p);
    }
    produtos_.campo(QStringLiteral("GRADE")) = grade(c, ctx.FilialAtual, codigo);
    produtos_.campo(QStringLiteral("REFERENCIA")) = referencia;
    // Must be set before v is filled, because v.nivel6 reads it back from the row.
    produtos_.campo(QStringLiteral("Nivel6")) = nivel6(codigo);
    ValoresProduto v;
    v.referencia = referencia;
    v.refFornec = texto("RefFornec");
    v.nivel1 = texto("Nivel1");
    v.nivel2 = texto("Nivel2");
    v.nivel6 = texto("Nivel6");
    v.nivel1Antes = nivel1Inicial_;
    v.nivel2Antes = nivel2Inicial_;
    v.lista6 = produtos_.campo(QStringLiteral("LISTA6")).comoReal();
    // The rules receive the levels from the start of the edit beside the current ones and hand
    // back the reference to store, which replaces the one set above. Their notices are shown but
    // do not stop the save.
    const AntesDeGravar antes = regrasAntesDeGravar(modelo, modo_, v);
    produtos_.campo(QStringLiteral("REFERENCIA")) = antes.referencia;
    for (const QString& aviso : antes.avisos)
        dialogos().mostra(aviso);

    // The product and its description log commit together.
    const QString nome = texto("NOME1");
    // The log goes first: a refused post then leaves the product in edit with what was typed.
    try {
        Transacao unidade(c);
        if (nomeAoEditar_ && *nomeAoEditar_ != nome)
            registraDescricaoAnterior(c, ctx.FilialAtual, codigo, *nomeAoEditar_, QDate::currentDate());
        // The customers' price lists change with the product's, and only when it is saved.
        if (copiaPrecoCliente(modelo))
            for (int n = 1; n <= 6; ++n) {
                // List n lives in slot n - 1: LISTA1 is compared with slot 0, LISTA6 with slot 5.
                // An unchanged list leaves the customers' prices alone.
                const Moeda lista = produtos_.campo(QStringLiteral("LISTA%1").arg(n)).comoMoeda();
                if (lista != listasAoEditar_[size_t(n - 1)])
                    atualizaPrecoCliente(c, ctx.FilialAtual, codigo, n, lista);
            }
        produtos_.grava();
        unidade.confirma();
    } catch (const ErroBanco& e) {
        mostraFalha(e);
        // If the failure took the cursor out of edit, it is put back. modo_ and the snapshots are
        // still set, so another grava works as before.
        if (!produtos_.editando()) {
            try {
                produtos_.edita();
            } catch (const ErroBanco&) {
                // Held elsewhere now: the product stays as the store has it.
            }
        }
        return false;
    }
    // Read before modo_ is cleared, because the copy needs to know whether the stores may already
    // hold the product.
    const bool alterando = modo_ == QLatin1Char('A');
    nomeAoEditar_.reset();
    modo_ = QChar();
    // The local save stands whatever the stores do.
    ultimaCopia_ = copiaProdutoLojas(c, codigo, alterando, aoMudarLegenda);
    return true;
}

void CadastroProduto::guardaListas()
{
    for (int n = 1; n <= 6; ++n)
        listasAoEditar_[size_t(n - 1)] = produtos_.campo(QStringLiteral("LISTA%1").arg(n)).comoMoeda();
}

void CadastroProduto::cancela()
{
    // Read before the cancel, while the row being edited is still the current one.
    const qint64 codigo = produtos_.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    if (produtos_.editando())
        produtos_.cancela();
    // inclui has already stored this row, so dropping the edit alone would leave it in the
    // registry.
    if (modo_ == QLatin1Char('I'))
        removeIncluido(codigo);
    nomeAoEditar_.reset();
    modo_ = QChar();
}

void CadastroProduto::removeIncluido(qint64 codigo)
{
    // By its key, whatever order the cursor is in.
    const int filial = contexto().FilialAtual;
    // Product, satellites and price worksheet row go in one transaction. The deletes bypass the
    // cursor, so it is refreshed after the commit. A failure is shown but not returned to the
    // caller.
    try {
        Conexao& c = produtos_.conexao();
        Transacao unidade(c);
        c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {ESTPROMA} WHERE [Filial] = ? AND [Cod_Reduz] = ?")),
                  {filial, codigo});
        removeSatelites(c, filial, codigo);
        // The worksheet row opened for it goes too.
        if (temPaginaPrecos(contexto().ModeloNotaFiscal))
            c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {PRECOS} WHERE [Filial] = ? AND [Cod_Reduz] = ?")),
                      {filial, codigo});
        unidade.confirma();
        produtos_.atualiza();
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
}

bool CadastroProduto::exclui(const std::function<bool(const QString&)>& confirma,
                             const std::function<std::optional<QString>()>& motivo)
{
    const Contexto& ctx = contexto();
    if (!confirma(PerguntaExclusao))
        return false;
    // No value means the user gave up, which ends quietly; a reason that is too short gets a
    // message. Nine characters are refused and ten pass, with spaces counted.
    const std::optional<QString> razao = motivo();
    if (!razao)
        return false;
    if (razao->size() < 10) {
        dialogos().erro(MotivoCurto);
        return false;
    }
    const qint64 codigo = produtos_.campo(QStringLiteral("Cod_Reduz")).comoInteiro();
    // Logged ahead of the movement check, so a deletion refused because of movement leaves its
    // line too.
    logSistema(QStringLiteral("X"), QStringLiteral("Exclusão de Produto  |%1 |%2 |Class Fisc %3|Motivo:%4")
                                        .arg(codigo)
                                        .arg(texto("NOME1"), texto("CLAS_FISC"), *razao));
    Conexao& c = produtos_.conexao();
    if (temMovimento(c, codigo)) {
        dialogos().mostra(ComMovimento);
        return false;
    }
    try {
        Transacao unidade(c);
        excluiLinhasProduto(c, ctx.FilialAtual, codigo);
        unidade.confirma();
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
        return false;
    }
    // The rows were deleted outside the cursor, which would otherwise still show the product.
    produtos_.atualiza();
    dialogos().mostra(Excluido);
    return true;
}

}  // namespace zenta::produtos

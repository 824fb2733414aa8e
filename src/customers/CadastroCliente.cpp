/*
 * Drives the customer registry's edit cycle: abre prepares and filters the tables, inclui, altera
 * and consulta load the current row into tela_, and grava checks those values, copies them back
 * and posts. The customer row in TClifor is edited together with its companion in TCliFor2, and
 * modo_ ('I', 'A', 'C', 'E' or null) tells later steps which operation is running. Both rows are
 * posted in one transaction; the change log, type repair and store copies come after it and cannot
 * undo the save. cancela drops both edits and, for an inclusion, hands novo_ to cancelaInclusao.
 */
#include "customers/CadastroCliente.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Instalacao.h"
#include "customers/CopiaCliente.h"
#include "customers/ExclusaoCliente.h"
#include "customers/VariantesCliente.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"
#include "services/LogSistema.h"
#include "services/Parametros.h"
#include "services/RotinasRegistro.h"

#include <QDate>
#include <QTime>

namespace zenta::clientes {

namespace {

const QString JanelaLog = QStringLiteral("FoCadastroCliFor");

// The registry's rows live in the head office in installation 172; the ranges also when the
// stores share one registry.
QString bancoDoCadastro(bool limites)
{
    const Contexto& ctx = contexto();
    const bool matriz = ctx.ModeloNotaFiscal == 172 || (limites && ctx.UsaClienteUnico);
    // Without a head-office directory in the context, even installation 172 stays on the default
    // database.
    if (matriz && !ctx.DiretorioLojaZero.isEmpty())
        return Sessao::diretorioSobRaiz(Sessao::global().raizDados(), ctx.DiretorioLojaZero);
    return QStringLiteral("Norvex");
}

void ligaBanco(Tabela& t, const QString& banco)
{
    // A table already on the right database is left open; otherwise it is closed before the
    // switch, and the caller has to open it again.
    if (t.banco() == banco)
        return;
    t.fecha();
    t.defineBanco(banco);
}

QString filtroSituacao(Situacao s)
{
    // The branch condition is always there; a situation other than Ativos or Inativos adds nothing
    // and lists both.
    QString f = QStringLiteral("Filial = %1").arg(contexto().FilialAtual);
    if (s == Situacao::Ativos)
        f += QStringLiteral(" And Ativo = True");
    else if (s == Situacao::Inativos)
        f += QStringLiteral(" And Ativo = false");
    return f;
}

}  // namespace

// carregaCamposTela and copiaTelaParaRegistro both walk this list, so a column added here is
// loaded and written back as plain text unless both give it a case of its own, as DATA_CAD,
// NUM_COB and NUM_ENT have. Columns outside it, such as NUMERO or Cod_Conc, are read from the
// table's row directly.
const QStringList& colunasTela()
{
    static const QStringList c{
        QStringLiteral("NOME"),       QStringLiteral("FANTASIA"),   QStringLiteral("ENDERECO"),  QStringLiteral("END_COB"),
        QStringLiteral("END_ENT"),    QStringLiteral("BAIRRO"),     QStringLiteral("BAICOB"),    QStringLiteral("BAIENT"),
        QStringLiteral("CIDADE"),     QStringLiteral("CID_COB"),    QStringLiteral("CID_ENT"),   QStringLiteral("ESTADO"),
        QStringLiteral("EST_COB"),    QStringLiteral("EST_ENT"),    QStringLiteral("COD_CEPEND"), QStringLiteral("COD_CEPCOB"),
        QStringLiteral("COD_CEPENT"), QStringLiteral("NUM_COB"),    QStringLiteral("NUM_ENT"),   QStringLiteral("TELEFONE1"),
        QStringLiteral("TELEFONE2"),  QStringLiteral("FAX"),        QStringLiteral("DDDFone1"),  QStringLiteral("DDDFone2"),
        QStringLiteral("DDDFax"),     QStringLiteral("TELEX"),      QStringLiteral("E_Mail"),    QStringLiteral("INSC_EST"),
        QStringLiteral("NOM_CONTAT"), QStringLiteral("CGC"),        QStringLiteral("OBSERVACAO"), QStringLiteral("Observa2"),
        QStringLiteral("CIFFOB"),     QStringLiteral("DATA_CAD"),   QStringLiteral("Cod_Pais")};
    return c;
}

// False for installations 19 and 144, true for the others.
bool aberturaPedeSenha(int modelo)
{
    return !instalacaoEntre(modelo, {19, 144});
}

CadastroCliente::CadastroCliente(TDMClifor& dm, PedeSenha pedeSenha) : dm_(dm), pedeSenha_(std::move(pedeSenha))
{
    // The customer stays saved; the user learns the log is missing.
    falhaLog_ = QObject::connect(&dm_, &TDMClifor::falhaLogAlteracao, [](const QString& m) { dialogos().erro(m); });
}

CadastroCliente::~CadastroCliente()
{
    // The connection was made without a context object, so it would otherwise last as long as dm_,
    // and a later CadastroCliente on the same dm_ would show each message twice.
    QObject::disconnect(falhaLog_);
}

// Reads the table's row and not tela_, so until copiaTelaParaRegistro runs it gives the value from
// before the screen's changes.
QString CadastroCliente::texto(const char* coluna) const
{
    return dm_.TClifor->campo(QLatin1String(coluna)).comoTexto();
}

void CadastroCliente::logSistema(const QString& acao, const QString& linha) const
{
    const Contexto& ctx = contexto();
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, ctx.FilialAtual, JanelaLog, acao, ctx.UsuarioAtual, QString(), linha);
}

void CadastroCliente::abre(Situacao situacao)
{
    const Contexto& ctx = contexto();
    logSistema(QStringLiteral("A"), QStringLiteral("Acesso Cad Clifor"));
    // The databases are set before conexao() is taken, so that the update below runs where the
    // registry lives. TClifor and TCliFor2 share one database, which lets postaRegistro save them
    // as a unit; the ranges may live elsewhere.
    ligaBanco(*dm_.TClifor, bancoDoCadastro(false));
    ligaBanco(*dm_.TCliFor2, bancoDoCadastro(false));
    ligaBanco(*dm_.TLimitCod, bancoDoCadastro(true));
    Conexao& c = dm_.TClifor->conexao();
    // A null ATIVO counts as active from here on, so the two tests on Ativo in filtroSituacao
    // leave no customer out of both lists.
    c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [ATIVO] = ? WHERE [ATIVO] IS NULL")), {true});

    Tabela& limites = *dm_.TLimitCod;
    limites.fecha();
    // The filter is off here because a first range row with Filial 0 would be hidden by the branch
    // filter set further down.
    limites.defineFiltrado(false);
    limites.abre();
    if (!limites.vazio() && limites.campo(QStringLiteral("Filial")).comoInteiro() == 0) {
        try {
            limites.edita();
            limites.campo(QStringLiteral("Filial")) = 1;
            limites.grava();
        } catch (const ErroBanco&) {
            // A failed correction is dropped without a message and the row leaves edit, so the
            // registry still opens.
            if (limites.editando())
                limites.cancela();
        }
    }
    limites.fecha();
    limites.defineFiltro(QStringLiteral("Filial = %1").arg(ctx.FilialAtual));
    limites.defineFiltrado(true);
    limites.abre();
    aplicaSituacao(situacao);
}

void CadastroCliente::aplicaSituacao(Situacao situacao)
{
    // Kept for reparaTiposDaLista, which passes the same situation on after a save.
    situacao_ = situacao;
    Tabela& t = *dm_.TClifor;
    t.fecha();
    t.defineFiltro(filtroSituacao(situacao));
    t.defineFiltrado(true);
    t.abre();
    if (!dm_.TCliFor2->ativo())
        dm_.TCliFor2->abre();
}

void CadastroCliente::vaiPara(qint64 codigo)
{
    Tabela& t = *dm_.TClifor;
    if (!t.ativo())
        return;
    // The key is branch plus code; when it is not found the cursor goes to the first row.
    if (!t.localiza(QStringLiteral("Filial;Cod_Clifor"), {contexto().FilialAtual, codigo}))
        t.primeiro();
}

void CadastroCliente::carregaCamposTela()
{
    Tabela& t = *dm_.TClifor;
    // Starting from an empty set keeps the previous customer's values off the screen.
    tela_ = CamposTela();
    for (const QString& coluna : colunasTela())
        tela_[coluna] = t.campo(coluna).comoTexto();
    // A row without a registration date shows today's, and saving then writes that date to the
    // row.
    const Campo& cadastro = t.campo(QStringLiteral("DATA_CAD"));
    tela_[QStringLiteral("DATA_CAD")] =
        (cadastro.nulo() ? QDate::currentDate() : cadastro.comoData()).toString(QStringLiteral("dd/MM/yyyy"));
    // An empty number shows 0, as the numeric editors always did.
    for (const char* numero : {"NUM_COB", "NUM_ENT"})
        tela_[QLatin1String(numero)] = QString::number(t.campo(QLatin1String(numero)).comoInteiro());
    // ICM serves as a flag: any positive value sets it, and copiaTelaParaRegistro writes back 1 or
    // 0.
    tela_.semBaseReduzida = t.campo(QStringLiteral("ICM")).comoReal() > 0;
}

// Leaves TCliFor2 in edit on the current customer's row, creating that row first when there is
// none. TClifor must already hold Filial and Cod_Clifor, since the new row copies them.
void CadastroCliente::garanteCliFor2()
{
    Tabela& dois = *dm_.TCliFor2;
    if (!dois.ativo())
        dois.abre();
    dois.primeiro();  // on the customer TClifor is on now, also while it is being included
    if (dois.vazio()) {
        dois.insere();
        dois.campo(QStringLiteral("Filial")) = dm_.TClifor->campo(QStringLiteral("Filial")).valor();
        dois.campo(QStringLiteral("Cod_Clifor")) = dm_.TClifor->campo(QStringLiteral("Cod_Clifor")).valor();
        dois.campo(QStringLiteral("Sexo")) = QStringLiteral("M");
        dois.campo(QStringLiteral("CASA")) = QStringLiteral("P");
        // The exception carries no text; inclui and altera show only messages that are not empty,
        // then undo what they began.
        if (!GravaRegistro(dois))
            throw ErroBanco(QString());
    }
    if (!EditaRegistro(dois))
        throw ErroBanco(QString());
    // Existing rows get the defaults too, and a value of only spaces counts as blank.
    for (const auto& [coluna, valor] : {std::pair{"Sexo", "M"}, std::pair{"CASA", "P"}})
        if (dois.campo(QLatin1String(coluna)).comoTexto().trimmed().isEmpty())
            dois.campo(QLatin1String(coluna)) = QString::fromLatin1(valor);
}

// Only installation 19 is asked for password 14; for the others the test short-circuits to true
// and pedeSenha_ is not called.
bool CadastroCliente::senhaDaInclusao()
{
    return contexto().ModeloNotaFiscal != 19 || pedeSenha_(14);
}

// On success both rows are in edit and tela_ is loaded; on failure modo_ is null again and nothing
// stays in edit.
bool CadastroCliente::inclui(const QString& textoCodigo, const EscolheNaFaixa& escolheNaFaixa)
{
    const Contexto& ctx = contexto();
    modo_ = QLatin1Char('I');
    Tabela& t = *dm_.TClifor;
    const std::optional<CodigoNovo> novo = codigoParaIncluir(t.conexao(), *dm_.TLimitCod, ctx.FilialAtual, textoCodigo,
                                                             escolheNaFaixa, pedeSenha_);
    if (!novo) {
        modo_ = QChar();
        return false;
    }
    // Stored before the first step that can throw, because cancela in the handler below needs it
    // to call cancelaInclusao.
    novo_ = novo;
    try {
        const std::optional<qint64> banco = banco041(t.conexao(), ctx.FilialAtual, ctx.ModeloNotaFiscal);
        t.insere();
        t.campo(QStringLiteral("Filial")) = ctx.FilialAtual;
        t.campo(QStringLiteral("Cod_Clifor")) = QVariant(novo->codigo);
        t.campo(QStringLiteral("Ativo")) = QVariant(true);
        t.campo(QStringLiteral("Cod_Vend1")) = 0;
        t.campo(QStringLiteral("NUMERO")) = 0;
        t.campo(QStringLiteral("Tipo")) = novo->tipo;
        // The installation's values come after the fixed ones, so they win when both name the same
        // column.
        for (const auto& [coluna, valor] : valoresIniciais(ctx.ModeloNotaFiscal, banco))
            t.campo(coluna) = valor;
        // This has to follow the assignments of Filial and Cod_Clifor, which the companion row
        // takes over.
        garanteCliFor2();
    } catch (const ErroBanco& e) {
        if (!e.mensagem().isEmpty())
            dialogos().erro(e.mensagem());
        cancela();
        return false;
    }
    carregaCamposTela();
    // A new customer starts with the flag off, even if the initial values gave ICM a positive
    // number.
    tela_.semBaseReduzida = false;
    QString pais;
    LeParametroTexto(QStringLiteral("Norvex"), QString::number(ctx.FilialAtual),
                     QStringLiteral("CodPaisPadraoCadClifor"), pais);
    // An empty parameter keeps the country loaded from the row; if that is blank too, verificacoes
    // refuses the save until one is given.
    if (!pais.isEmpty())
        tela_[QStringLiteral("Cod_Pais")] = pais;
    return true;
}

// The passwords come before the row enters edit, and each failure after modo_ is set puts it back
// to null, so a refused change leaves no operation pending.
bool CadastroCliente::altera()
{
    const Contexto& ctx = contexto();
    if (ctx.ModeloNotaFiscal == 19 && !pedeSenha_(14))
        return false;
    Tabela& t = *dm_.TClifor;
    if (t.vazio())
        return false;
    modo_ = QLatin1Char('A');
    // Codes from 950000 up need password 131 as well: 949999 passes without it, 950000 does not.
    if (t.campo(QStringLiteral("Cod_Clifor")).comoInteiro() >= 950000 && !pedeSenha_(131)) {
        modo_ = QChar();
        return false;
    }
    if (!EditaRegistro(t)) {
        modo_ = QChar();
        return false;
    }
    // Armed once the row is in edit and before the user changes anything; postaRegistro or cancela
    // disarms it.
    dm_.armaLogAlteracao();
    // The starting values let grava tell whether the concept or the salesperson was changed during
    // this edit.
    conceitoInicial_ = t.campo(QStringLiteral("Cod_Conc")).comoInteiro();
    vendedorInicial_ = t.campo(QStringLiteral("Cod_Vend1")).comoInteiro();
    carregaCamposTela();
    try {
        garanteCliFor2();
    } catch (const ErroBanco& e) {
        if (!e.mensagem().isEmpty())
            dialogos().erro(e.mensagem());
        // The customer is not left in edit without its companion row, so the edit and the armed
        // log are both undone.
        t.cancela();
        dm_.desarmaLogAlteracao();
        modo_ = QChar();
        return false;
    }
    return true;
}

// Only loads the screen values; it puts neither table in edit.
void CadastroCliente::consulta()
{
    modo_ = QLatin1Char('C');
    carregaCamposTela();
}

// Checks what is about to be saved without changing the row, so after false the user can correct
// the screen and save again. The installation's own steps come first, then the house numbers, and
// the mandatory codes last.
bool CadastroCliente::verificacoes()
{
    Contexto& ctx = contexto();
    const int modelo = ctx.ModeloNotaFiscal;
    Tabela& t = *dm_.TClifor;
    const qint64 codigo = t.campo(QStringLiteral("Cod_Clifor")).comoInteiro();

    DadosGravacao d;
    d.modo = modo_;
    d.codigo = codigo;
    d.nome = tela_.valor(QStringLiteral("NOME"));
    d.estado = tela_.valor(QStringLiteral("ESTADO"));
    d.cgc = tela_.valor(QStringLiteral("CGC"));
    d.inscEst = tela_.valor(QStringLiteral("INSC_EST"));
    d.cep = tela_.valor(QStringLiteral("COD_CEPEND"));
    d.fone1 = tela_.valor(QStringLiteral("TELEFONE1"));
    d.fone2 = tela_.valor(QStringLiteral("TELEFONE2"));
    // These two are not in colunasTela, so their current values are in the row and not in tela_.
    d.codRegiao = t.campo(QStringLiteral("Cod_Regiao")).comoInteiro();
    d.limiteCredito = t.campo(QStringLiteral("LIMITCRED")).comoReal();
    // The steps run in the order given: a notice lets the loop go on, a stop or a refused password
    // 41 ends the save at once.
    for (const PassoVerificacao& passo : verificacoesDaInstalacao(modelo, d)) {
        switch (passo.tipo) {
        case PassoVerificacao::Tipo::Aviso:
            dialogos().mostra(passo.texto);
            break;
        case PassoVerificacao::Tipo::Parada:
            dialogos().mostra(passo.texto);
            return false;
        case PassoVerificacao::Tipo::Senha41:
            // Filled before the password is asked, so that the context describes this customer
            // while pedeSenha_ runs.
            ctx.LogOperacao = QString(modo_);
            ctx.LogTabela = QStringLiteral("CLIFOR");
            ctx.LogRegistro = QStringLiteral("Cliente: %1").arg(codigo);
            if (!pedeSenha_(41))
                return false;
            break;
        }
    }

    // The three house numbers; a billing or delivery number that is no number stops here, before
    // anything is written for this save.
    bool numeroInvalido = false;
    // conta marks the numbers that can stop the save: a bad NUMERO is only reported, a bad NUM_COB
    // or NUM_ENT blocks.
    const struct {
        QString rua, numero;
        bool conta;
    } enderecos[] = {{tela_.valor(QStringLiteral("ENDERECO")), t.campo(QStringLiteral("NUMERO")).comoTexto(), false},
                     {tela_.valor(QStringLiteral("END_COB")), tela_.valor(QStringLiteral("NUM_COB")), true},
                     {tela_.valor(QStringLiteral("END_ENT")), tela_.valor(QStringLiteral("NUM_ENT")), true}};
    for (const auto& e : enderecos) {
        // The loop does not stop at the first problem, so the user sees the messages for all three
        // addresses at once.
        if (const std::optional<AvisoNumero> aviso = confereNumeroEndereco(e.rua, e.numero)) {
            aviso->erro ? dialogos().erro(aviso->texto) : dialogos().mostra(aviso->texto);
            numeroInvalido = numeroInvalido || (aviso->invalido && e.conta);
        }
    }
    if (numeroInvalido)
        return false;

    if (modelo == 152 && t.campo(QStringLiteral("CodEnquadra")).comoInteiro() == 0) {
        dialogos().mostra(QStringLiteral("Enquadramento em branco"));
        return false;
    }
    if (tela_.valor(QStringLiteral("Cod_Pais")).trimmed().isEmpty()) {
        dialogos().mostra(QStringLiteral("Código Pais em branco."));
        return false;
    }
    return true;
}

void CadastroCliente::copiaTelaParaRegistro()
{
    Tabela& t = *dm_.TClifor;
    for (const QString& coluna : colunasTela()) {
        const QString valor = tela_.valor(coluna);
        if (coluna == QLatin1String("DATA_CAD")) {
            // Text that is no valid dd/MM/yyyy date, empty included, clears the column.
            const QDate data = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (data.isValid())
                t.campo(coluna) = data;
            else
                t.campo(coluna).limpa();
        } else if (coluna == QLatin1String("NUM_COB") || coluna == QLatin1String("NUM_ENT")) {
            // Spaces are removed before the conversion, so "1 200" is stored as 1200 and an empty
            // text as 0.
            QString numero = valor;
            numero.remove(QLatin1Char(' '));
            t.campo(coluna) = QVariant(numero.isEmpty() ? qint64(0) : numero.toLongLong());
        } else {
            t.campo(coluna) = valor;
        }
    }
    t.campo(QStringLiteral("ICM")) = tela_.semBaseReduzida ? 1.0 : 0.0;
}

// Posts the companion row and the customer as one unit. True means both are saved; after false the
// transaction was not confirmed and the method has tried to put both rows back in edit with the
// typed values.
bool CadastroCliente::postaRegistro()
{
    const Contexto& ctx = contexto();
    Tabela& t = *dm_.TClifor;
    Tabela& dois = *dm_.TCliFor2;
    Conexao& c = t.conexao();
    const qint64 codigo = t.campo(QStringLiteral("Cod_Clifor")).comoInteiro();
    // What both rows had, to put them back in edit if the unit fails.
    QList<QVariant> doisAntes;
    // Taken before the post, because once dois.grava() has run the row is out of edit and a
    // rollback takes the typed values with it.
    for (int i = 0; i < dois.quantidadeCampos(); ++i)
        doisAntes << dois.campo(i).valor();
    EdicaoGuardada antes(t);
    // The row's state has to be captured while it is still in edit; gravaLogAlteracao uses it
    // after the commit.
    const TDMClifor::RegistroPostado postado = dm_.registroAtual();
    // The change log waits for the customer's unit: it cannot undo a saved customer.
    dm_.desarmaLogAlteracao();
    try {
        Transacao unidade(c);
        if (dois.editando())
            dois.grava();
        // The renewal row is written inside the transaction, so it remains only if the customer is
        // saved too.
        if (ctx.ModeloNotaFiscal == 51 && modo_ == QLatin1Char('A'))
            c.executa(sqlDoPrograma(c, QStringLiteral("INSERT INTO {RENOVCLI} ([Filial], [Cod_Clifor], [Data_Renov], "
                                                      "[Hora_Renov], [Usuario]) VALUES (?, ?, ?, ?, ?)")),
                      {ctx.FilialAtual, codigo, QDate::currentDate().toString(Qt::ISODate),
                       QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), ctx.UsuarioAtual.left(6)});
        t.grava();
        unidade.confirma();
    } catch (const ErroBanco& e) {
        mostraErroGravacao(e, QStringLiteral("CLIFOR"));
        // Back in edit with what was typed, so nothing is lost and the user can save again. The
        // personal-data row is always edited with the customer, even when it was only read.
        try {
            // If the companion's own post failed it may still be in edit and keeps its values. If
            // it was posted and then rolled back, it is refreshed first, put in edit and given the
            // saved values.
            if (!dois.editando()) {
                dois.atualiza();
                dois.edita();
                for (int i = 0; i < dois.quantidadeCampos() && i < doisAntes.size(); ++i)
                    dois.campo(i) = doisAntes.at(i);
            }
        } catch (const ErroBanco& e) {
            dialogos().erro(e.mensagem());
        }
        // Runs even when the companion could not be restored, so the customer's typed data comes
        // back either way.
        antes.retoma();
        return false;
    }
    // Only changes are logged here; an inclusion has no earlier values to compare.
    if (modo_ == QLatin1Char('A'))
        dm_.gravaLogAlteracao(postado);
    return true;
}

// Runs the passwords and checks, posts, then does the follow-up work. False means the customer was
// not saved; true stands even if a later copy or repair failed, which copiaFalhou_ records for the
// copies.
bool CadastroCliente::grava()
{
    Contexto& ctx = contexto();
    const int modelo = ctx.ModeloNotaFiscal;
    Tabela& t = *dm_.TClifor;
    if (!t.editando())
        return false;
    const qint64 codigo = t.campo(QStringLiteral("Cod_Clifor")).comoInteiro();
    const bool alterando = modo_ == QLatin1Char('A');

    const qint64 conceito = t.campo(QStringLiteral("Cod_Conc")).comoInteiro();
    if (alterando && conceito != conceitoInicial_) {
        ctx.LogOperacao = QStringLiteral("A");
        ctx.LogTabela = QStringLiteral("CLIFOR");
        ctx.LogRegistro = QStringLiteral("Conceito anterior: %1|Alterado para: %2|Cliente: %3-%4")
                              .arg(conceitoInicial_)
                              .arg(conceito)
                              .arg(codigo)
                              .arg(texto("NOME"));
        // Refusing password 215 does not stop the save: the old concept goes back into the row,
        // the user is told, and the rest continues.
        if (!pedeSenha_(215)) {
            t.campo(QStringLiteral("Cod_Conc")) = QVariant(conceitoInicial_);
            Conexao& c = t.conexao();
            const QString nome = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [DESC_CONC] FROM {CONCEITO} WHERE "
                                                                              "[Cod_Conc] = ?")),
                                              {conceitoInicial_})
                                     .toString();
            dialogos().erro(QStringLiteral("Atenção : como você não digitou a senha para alterar conceito, este permanece "
                                           "igual a :\r\r%1-%2")
                                .arg(conceitoInicial_)
                                .arg(nome));
        }
    }

    const QString resumo = QStringLiteral(" | %1 |%2 Cgc %3")
                               .arg(codigo)
                               .arg(tela_.valor(QStringLiteral("NOME")), tela_.valor(QStringLiteral("CGC")));
    // The system log is written before password 41 and the checks, so a save refused further down
    // has its entry as well.
    if (modo_ == QLatin1Char('I'))
        logSistema(QStringLiteral("I"), QStringLiteral("Inclusão Cliente") + resumo);
    else
        logSistema(QStringLiteral("E"), QStringLiteral("Edição de Cliente") + resumo);

    // Each change needs password 41; an inclusion needs it here only in installation 82.
    if (modelo == 82 || alterando) {
        ctx.LogOperacao = QString(modo_);
        ctx.LogTabela = QStringLiteral("CLIFOR");
        ctx.LogRegistro = QStringLiteral("Cliente: %1").arg(codigo);
        if (!pedeSenha_(41))
            return false;
    }
    if (!verificacoes())
        return false;

    // Only after the checks do the screen values reach the row; the columns set below are not in
    // colunasTela, so this copy does not overwrite them.
    copiaTelaParaRegistro();
    Tabela& limites = *dm_.TLimitCod;
    // Refreshed so that the customer's side is worked out from the ranges as they are stored now.
    if (limites.ativo())
        limites.atualiza();
    const QList<Faixa> faixas = leFaixas(limites, ctx.FilialAtual);
    t.campo(QStringLiteral("Sistema")) = sistemaDoCodigo(faixas, codigo, modelo);
    // In installation 121 a new salesperson stamps NumRadio with today's date as dd/MM/yyyy text.
    if (modelo == 121 && alterando && t.campo(QStringLiteral("Cod_Vend1")).comoInteiro() != vendedorInicial_)
        t.campo(QStringLiteral("NumRadio")) = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (modelo == 51 && modo_ == QLatin1Char('I'))
        t.campo(QStringLiteral("UsuInclusao")) = ctx.UsuarioAtual;

    // Read before the post, while the cursor is surely on this row, for the services step that
    // follows the save.
    const qint64 enquadramento = t.campo(QStringLiteral("CodEnquadra")).comoInteiro();
    if (!postaRegistro())
        return false;
    ultimoGravado_ = codigo;
    // The mode is kept aside because modo_ and novo_ are cleared as soon as the save stands; a
    // later cancela then finds no inclusion to undo.
    const QChar modoGravado = modo_;
    modo_ = QChar();
    novo_.reset();

    // The customer is saved: what follows reports its own failures and the save stands.
    if (modelo == 152 && modoGravado == QLatin1Char('I') && enquadramento != 0)
        servicosDoEnquadramento(codigo, enquadramento);
    reparaTiposDaLista();
    Conexao& origem = t.conexao();
    // A failed copy is only remembered, as the customer is already saved in its own database.
    copiaFalhou_ = !copiaClienteLojas(origem, codigo, modoGravado == QLatin1Char('A'), aoMudarLegenda);
    if (modelo == 78 && ctx.FilialAtual == 1) {
        try {
            replicaClienteFilial3(origem, codigo, modoGravado == QLatin1Char('A'));
        } catch (const ErroBanco& e) {
            dialogos().erro(e.mensagem());
            // This failure adds to the flag; a success here does not clear one left by the store
            // copy.
            copiaFalhou_ = true;
        }
    }
    if (aoMudarLegenda)
        aoMudarLegenda(QStringLiteral("Cadastro de Clientes"));
    try {
        // The refresh brings in what the repair and copies may have changed, and vaiPara then
        // looks for the saved customer again.
        t.atualiza();
        vaiPara(codigo);
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
    return true;
}

void CadastroCliente::servicosDoEnquadramento(qint64 codigo, qint64 enquadramento)
{
    // The classification's own services; a service the customer has already stays as it is.
    Conexao& c = dm_.TClifor->conexao();
    try {
        Transacao unidade(c);
        // If the classification has services 3 and 5 and the customer already has 3, only 5 is
        // inserted, with quantity 1. The parameters follow the question marks: customer and
        // classification as inserted values, classification as the filter, customer again in the
        // NOT EXISTS.
        c.executa(sqlDoPrograma(c, QStringLiteral("INSERT INTO {SERVCLIE} ([Cod_Clifor], [Cod_Serv], [Quantidade], "
                                                  "[Enquadra]) SELECT ?, s.[Cod_Serv], 1, ? FROM {SERVENQ} s WHERE "
                                                  "s.[Cod_Enq] = ? AND NOT EXISTS (SELECT 1 FROM {SERVCLIE} x WHERE "
                                                  "x.[Cod_Clifor] = ? AND x.[Cod_Serv] = s.[Cod_Serv])")),
                  {codigo, enquadramento, enquadramento, codigo});
        unidade.confirma();
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
}

void CadastroCliente::reparaTiposDaLista()
{
    const int filial = contexto().FilialAtual;
    Tabela& limites = *dm_.TLimitCod;
    try {
        const ReparoTipos r = reparaTipos(dm_.TClifor->conexao(), filial, situacao_, leFaixas(limites, filial));
        // A code outside the ranges only produces the two messages; the save that led here is
        // already done.
        if (r.foraDoLimite) {
            dialogos().mostra(QStringLiteral("Codigo fora do limite: %1").arg(*r.foraDoLimite));
            dialogos().mostra(QStringLiteral("Verificar arquivo limitcod.db"));
        }
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
}

// Undoes an inclusion or a change. inclui also calls it when its preparation fails, so each step
// first tests whether there is something to undo.
void CadastroCliente::cancela()
{
    Tabela& t = *dm_.TClifor;
    Tabela& dois = *dm_.TCliFor2;
    // An empty column name stands for NUMERO, which is read from the row. The messages only
    // inform; the cancellation goes on whatever they say.
    for (const auto& [rua, numero] : {std::pair{"ENDERECO", ""}, std::pair{"END_COB", "NUM_COB"},
                                      std::pair{"END_ENT", "NUM_ENT"}}) {
        if (modo_ != QLatin1Char('I') && modo_ != QLatin1Char('A'))
            break;
        const QString n = *numero ? tela_.valor(QLatin1String(numero)) : t.campo(QStringLiteral("NUMERO")).comoTexto();
        if (const std::optional<AvisoNumero> aviso = confereNumeroEndereco(tela_.valor(QLatin1String(rua)), n))
            aviso->erro ? dialogos().erro(aviso->texto) : dialogos().mostra(aviso->texto);
    }
    if (dois.editando())
        dois.cancela();
    // Runs while modo_ and novo_ still describe the inclusion, which is why both are cleared only
    // at the end. An error is shown and the remaining steps still run.
    if (modo_ == QLatin1Char('I') && novo_) {
        try {
            cancelaInclusao(t.conexao(), *dm_.TLimitCod, contexto().FilialAtual, *novo_);
        } catch (const ErroBanco& e) {
            dialogos().erro(e.mensagem());
        }
    }
    if (t.editando())
        t.cancela();
    dm_.desarmaLogAlteracao();
    modo_ = QChar();
    novo_.reset();
}

// Deletes the current customer after a confirmation and an accepted reason, both obtained through
// the caller's functions. False covers an empty table, a refusal at either step and a database
// error.
bool CadastroCliente::exclui(const std::function<bool(const QString&)>& confirma,
                             const std::function<std::optional<QString>()>& motivo)
{
    Tabela& t = *dm_.TClifor;
    if (t.vazio())
        return false;
    modo_ = QLatin1Char('E');
    if (!confirma(PerguntaExclusao))
        return false;
    const std::optional<QString> razao = motivo();
    // Giving no reason at all gets the same message as one that motivoAceito refuses.
    if (!razao || !motivoAceito(*razao)) {
        dialogos().erro(MotivoCurto);
        return false;
    }
    const qint64 codigo = t.campo(QStringLiteral("Cod_Clifor")).comoInteiro();
    // Logged before the deletion, while the name and CGC can still be read from the row; an
    // attempt that then fails is logged too.
    logSistema(QStringLiteral("X"), textoLogExclusao(codigo, texto("NOME"), texto("CGC"), *razao));
    try {
        excluiCliente(t.conexao(), contexto().FilialAtual, codigo);
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
        return false;
    }
    // The deletion went through the connection and not through this table, so the list has to be
    // refreshed to lose the row.
    t.atualiza();
    return true;
}

}  // namespace zenta::clientes

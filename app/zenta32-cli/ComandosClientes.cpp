/*
 * Gives the customer and supplier registry a command-line front: inclusion, change and deletion,
 * e-mails and addresses, credit queries, the change log and printed reports. Each command parses
 * its options, passes senhaDoCadastro and only then works on the database, in the branch held by
 * contexto(). Inclusion and change share one path: CadastroCli opens the registry, aplicaOpcoes
 * fills screen texts and row columns, and gravaCadastro saves or cancels. Wrong usage exits with
 * 2; a refusal or a database error exits with 1, the latter rethrown as ErroCli with the
 * database's message.
 */
#include "ComandosClientes.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "OpcoesCli.h"
#include "SenhasCli.h"

#include "TerminalCli.h"

#include "core/Contexto.h"
#include "core/NumeroBrasileiro.h"
#include "customers/CadastroCliente.h"
#include "customers/ComplementosCliente.h"
#include "customers/TalaoMedidas.h"
#include "print/ErrosImpressao.h"
#include "customers/ConferenciaCgc.h"
#include "customers/FaixasCodigo.h"
#include "customers/VariantesCliente.h"
#include "core/Dialogos.h"
#include "data/DefTabela.h"
#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/TDMClifor.h"
#include "core/Formato.h"
#include "customers/AcoesCliente.h"
#include "customers/CreditoCliente.h"
#include "customers/RelatoriosCliente.h"
#include "print/Impressao.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

#include <QDate>

#include <algorithm>
#include <functional>

namespace zenta {

namespace {

// The registry's own password, as the window asks it when it opens.
void senhaDoCadastro(const LinhaComando& linha)
{
    // With fiscal note models 19 and 144 the registry opens without password 14. The model comes
    // from the context, so the branch must be bound before this call.
    const int modelo = contexto().ModeloNotaFiscal;
    if (modelo != 19 && modelo != 144)
        exigeOperacaoCli(linha, 14);
}

// Starts with a line break because it is appended straight to the error text. It covers the three
// commands that read their options through leOpcoesCadastro; the others carry their own usage
// text.
const QString UsoCadastro = QStringLiteral(
    "\nUso: zenta32-cli --empresa CODIGO cliente-inclui (--codigo N | --tipo 1..6) --nome T [--cgc T] [--pais C] "
    "[--campo COLUNA=VALOR]...\n"
    "     zenta32-cli --empresa CODIGO cliente-altera --codigo N [--nome T] [--cgc T] [--campo COLUNA=VALOR]...\n"
    "     zenta32-cli --empresa CODIGO cliente-exclui --codigo N --motivo T [--sim]");

// Shorter than the general usage: the user sees only the inclusion, change and deletion forms. The
// status is 2.
ErroCli usoCadastro(const QString& texto)
{
    return ErroCli(texto + UsoCadastro, SaidaUsoErrado);
}

// One --campo after its name was matched to a declared column. The value stays exactly as typed;
// valorDaColuna converts it later, using the type in def.
struct CampoDado {
    QString tabela;  // CLIFOR or CLIFOR2
    DefCampo def;
    QString valor;
};

// A column a user may give: CLIFOR's or CLIFOR2's, by the declared name in any case, except the
// keys and what the save derives.
CampoDado campoDado(const QString& atribuicao)
{
    // Splits at the first "=" only: "Obs=a=b" gives the name "Obs" and, further down, the value
    // "a=b". The separate test for "=" is needed because section() returns the whole text when
    // there is none. "=x" fails on the empty name.
    const QString nome = atribuicao.section(QLatin1Char('='), 0, 0).trimmed();
    if (!atribuicao.contains(QLatin1Char('=')) || nome.isEmpty())
        throw usoCadastro(QStringLiteral("Use --campo COLUNA=VALOR: %1").arg(atribuicao));
    // Refused in any case, so "filial=2" is rejected too. Changing these here would move the row
    // to another key or overrule what the save sets itself.
    for (const char* proibido : {"Filial", "Cod_Clifor", "Sistema", "Tipo"})
        if (nome.compare(QLatin1String(proibido), Qt::CaseInsensitive) == 0)
            throw usoCadastro(QStringLiteral("A coluna %1 não pode ser informada.").arg(nome));
    // CLIFOR is searched first, so a column name declared in both tables goes to CLIFOR. The
    // declared spelling is kept in the result, and later comparisons and messages use it instead
    // of the typed one.
    for (const char* tabela : {"CLIFOR", "CLIFOR2"})
        for (const DefCampo& c : tabelaDeclarada(QLatin1String(tabela))->campos)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return {QLatin1String(tabela), c, atribuicao.section(QLatin1Char('='), 1)};
    // Reached only when neither table declares the name. As this happens while the options are
    // read, a misspelt column stops the command before any password is asked.
    throw usoCadastro(QStringLiteral("Coluna desconhecida: %1").arg(nome));
}

// Options with one value are keyed by their name with the dashes, and a repeated one keeps the
// last value. The --campo entries stay in a list, in typed order, since the option may appear many
// times.
struct OpcoesCadastro {
    QHash<QString, QString> valores;
    QList<CampoDado> campos;
    bool sim = false;
};

// Each command passes the options it accepts in aceitas, and anything outside that list is
// refused: cliente-altera, for example, does not list --tipo. The company is checked here too, so
// the callers need not repeat it.
OpcoesCadastro leOpcoesCadastro(const LinhaComando& linha, const QString& comando, const QStringList& aceitas)
{
    OpcoesCadastro o;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        // --sim takes no value, so it must be handled before the general branch, which would
        // swallow the argument after it.
        if (arg == QLatin1String("--sim") && aceitas.contains(arg)) {
            o.sim = true;
        } else if (arg == QLatin1String("--campo") && aceitas.contains(arg) && i + 1 < linha.argumentos.size()) {
            // Tested ahead of the general branch because the hash would keep only the last
            // --campo. campoDado may throw here, before the remaining arguments are read.
            o.campos << campoDado(linha.argumentos.at(++i));
        } else if (aceitas.contains(arg) && i + 1 < linha.argumentos.size()) {
            // The next argument is taken as the value whatever it looks like, so a name or reason
            // may begin with dashes.
            o.valores.insert(arg, linha.argumentos.at(++i));
        } else {
            // Catches unknown options and also a known one in last place, which has no value to
            // read.
            throw usoCadastro(QStringLiteral("Argumento inesperado para %1: %2").arg(comando, arg));
        }
    }
    if (linha.empresa.isEmpty())
        throw usoCadastro(QStringLiteral("Informe a empresa com --empresa CODIGO."));
    return o;
}

// Accepts whole numbers from 1 up, with spaces around them ignored. "0", "-5" and "12a" end as
// usage errors.
qint64 codigoCliente(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        throw usoCadastro(QStringLiteral("Código inválido: %1").arg(texto));
    return n;
}

// A value typed for a column, as its editor takes it: dates dd/mm/aaaa, booleans S/N.
QVariant valorDaColuna(const CampoDado& c)
{
    // The trimmed text serves the conversions. An empty or blank value gives a null QVariant for
    // every column type, which aplicaOpcoes takes as an order to clear the column.
    const QString v = c.valor.trimmed();
    if (v.isEmpty())
        return {};
    // The declared type picks the conversion, and each failure names the column and exits with 2.
    // The error leaves through gravaCadastro, which cancels the edit first.
    switch (c.def.tipo) {
    case TipoCampo::Data: {
        const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ErroCli(QStringLiteral("%1: data inválida: %2 (use dd/mm/aaaa)").arg(c.def.nome, v), SaidaUsoErrado);
        return d;
    }
    case TipoCampo::Logico:
        // Only the single letters S and N are taken, in either case; "Sim" or "1" is an error.
        if (v.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            return true;
        if (v.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return false;
        throw ErroCli(QStringLiteral("%1: use S ou N").arg(c.def.nome), SaidaUsoErrado);
    case TipoCampo::InteiroCurto:
    case TipoCampo::Inteiro: {
        // ok is the only sign of failure, because toLongLong returns 0 both for "0" and for text
        // that is no number.
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            throw ErroCli(QStringLiteral("%1: número inválido: %2").arg(c.def.nome, v), SaidaUsoErrado);
        return n;
    }
    case TipoCampo::Real:
    case TipoCampo::Moeda: {
        bool ok = false;
        const double n = leNumero(v, &ok);
        if (!ok)
            throw ErroCli(QStringLiteral("%1: número inválido: %2").arg(c.def.nome, v), SaidaUsoErrado);
        return n;
    }
    default:
        // Text columns get the value as typed, not the trimmed copy, so spaces at either end are
        // kept.
        return c.valor;
    }
}

// The options typed, each into its editor: the free ones of the window, else the row's column.
void aplicaOpcoes(TDMClifor& dm, clientes::CadastroCliente& cadastro, const OpcoesCadastro& o)
{
    // Two targets are filled: the screen texts in tela and the columns of the current row. The
    // caller must already have put the registry into inclusion or change, since this only fills in
    // values and saves nothing.
    clientes::CamposTela& tela = cadastro.tela();
    if (o.valores.contains(QStringLiteral("--nome")))
        tela[QStringLiteral("NOME")] = o.valores.value(QStringLiteral("--nome"));
    if (o.valores.contains(QStringLiteral("--pais")))
        tela[QStringLiteral("Cod_Pais")] = o.valores.value(QStringLiteral("--pais"));
    for (const CampoDado& c : o.campos) {
        // Converted even when the column belongs to the screen and only text will be stored, so a
        // bad date or number is refused in both cases.
        const QVariant valor = valorDaColuna(c);
        // Only CLIFOR columns listed in colunasTela() go to the screen texts; CLIFOR2 columns are
        // written to their row.
        if (c.tabela == QLatin1String("CLIFOR") && clientes::colunasTela().contains(c.def.nome)) {
            // A valid date is written back as dd/mm/aaaa, the form of the editor. An empty date
            // has an invalid QVariant and so falls to the trimmed text, which leaves the editor
            // blank.
            tela[c.def.nome] = c.def.tipo == TipoCampo::Data && valor.isValid()
                                   ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                   : c.valor.trimmed();
            // The row is left alone for such a column, which keeps the screen text as the one
            // place holding the new value.
            continue;
        }
        // A reference to the table owned by dm, so the assignment below edits the row that will be
        // saved and not a copy.
        Tabela& t = c.tabela == QLatin1String("CLIFOR") ? *dm.TClifor : *dm.TCliFor2;
        try {
            // Clearing and assigning are separate operations on a field: a blank value must leave
            // the column without a value.
            if (valor.isNull())
                t.campo(c.def.nome).limpa();
            else
                t.campo(c.def.nome) = valor;
        } catch (const ErroBanco& e) {
            // The database's message does not have to say which column failed, so the column name
            // is put in front. The status is 1, because the text had the right form and it was the
            // table that refused it.
            throw ErroCli(QStringLiteral("%1: %2").arg(c.def.nome, e.mensagem()), SaidaFalha);
        }
    }
    // Applied after all --campo entries, so --cgc has the last word on the screen's CGC and the
    // check sees a row with the typed columns in place.
    if (o.valores.contains(QStringLiteral("--cgc"))) {
        const QString cgc = o.valores.value(QStringLiteral("--cgc"));
        tela[QStringLiteral("CGC")] = cgc.trimmed();
        // The check of leaving the editor: its messages only warn.
        const Contexto& ctx = contexto();
        // Type and code come from the current row: the new one on an inclusion, the located one on
        // a change. The result of the check is not used, so a warning does not stop the save.
        Tabela& t = *dm.TClifor;
        clientes::confereCgc(t.conexao(),
                             {ctx.FilialAtual, ctx.NomeFilial, ctx.ModeloNotaFiscal,
                              int(t.campo(QStringLiteral("Tipo")).comoInteiro()),
                              t.campo(QStringLiteral("Cod_Clifor")).comoInteiro()},
                             cgc);
    }
}

// The options, then "Gravar"; a save that stops is cancelled as "Cancelar" does.
int gravaCadastro(TDMClifor& dm, clientes::CadastroCliente& cadastro, const OpcoesCadastro& o,
                  const std::function<bool()>& aoDeixarCampos = {})
{
    // Returns 0 only when the save and its copies went through. The optional aoDeixarCampos runs
    // between filling the fields and saving, and may stop the save by returning false;
    // cliente-altera uses it for the credit limit.
    try {
        aplicaOpcoes(dm, cadastro, o);
        // The order matters: the options are applied, then the hook judges them, and grava() runs
        // only if the hook agreed. An empty std::function counts as no hook and is skipped.
        if ((aoDeixarCampos && !aoDeixarCampos()) || !cadastro.grava()) {
            cadastro.cancela();
            return SaidaFalha;
        }
    } catch (...) {
        // Covers exceptions from a bad value, a refused password or the database. The edit is
        // cancelled before the exception goes on, so the registry is not left in the middle of a
        // change.
        cadastro.cancela();
        throw;
    }
    // Saved here but not in every store it goes to: the store's message was said, the run failed.
    return cadastro.copiaFalhou() ? SaidaFalha : SaidaSucesso;
}

// The registry as the window opens it, behind its passwords; on row N when given.
struct CadastroCli {
    // Declared before cadastro because cadastro is built on it. Members are destroyed in reverse
    // order, so dm is still alive while cadastro goes away.
    TDMClifor dm;
    clientes::CadastroCliente cadastro;

    // The password callback keeps a reference to linha, so the command line must outlive this
    // object. Both commands that change data and the deletion create it as a local, inside the
    // function that received linha.
    CadastroCli(const LinhaComando& linha, std::optional<qint64> codigo = std::nullopt)
        : cadastro(dm,
                   [&linha](int operacao) {
                       // A refused concept password keeps the old concept and the save goes on.
                       if (operacao == 215) {
                           // Operation 215 is the one refusal that is answered with false instead
                           // of an exception. The message is still shown, so the user learns that
                           // the concept was not changed.
                           try {
                               exigeOperacaoCli(linha, operacao);
                           } catch (const ErroCli& e) {
                               mensagemCli(e.mensagem());
                               return false;
                           }
                           return true;
                       }
                       // For the other operations exigeOperacaoCli throws on refusal, which
                       // abandons the whole save; returning from it therefore means the password
                       // was accepted.
                       exigeOperacaoCli(linha, operacao);
                       return true;
                   })
    {
        // Opened with all situations, so the search below is not limited to customers in one of
        // them.
        cadastro.abre(clientes::Situacao::Todos);
        // The key is branch plus code, so the same number in another branch is not found. Throwing
        // from the constructor means that a CadastroCli given a code exists only when it stands on
        // that row.
        if (codigo && !dm.TClifor->localiza(QStringLiteral("Filial;Cod_Clifor"), {contexto().FilialAtual, *codigo}))
            throw ErroCli(QStringLiteral("Cliente/fornecedor %1 não cadastrado na filial.").arg(*codigo), SaidaFalha);
    }
};

}  // namespace

// Includes a row either under a given code or under the next free one of a type's range, and
// prints the code used. The checks on the command line come first, so a mistake there never leads
// to a password prompt.
int comandoClienteInclui(const LinhaComando& linha)
{
    const OpcoesCadastro o = leOpcoesCadastro(linha, QStringLiteral("cliente-inclui"),
                                              {QStringLiteral("--codigo"), QStringLiteral("--tipo"), QStringLiteral("--nome"),
                                               QStringLiteral("--cgc"), QStringLiteral("--pais"), QStringLiteral("--campo")});
    const bool temCodigo = o.valores.contains(QStringLiteral("--codigo"));
    const bool temTipo = o.valores.contains(QStringLiteral("--tipo"));
    // The two flags are equal when both options or neither were given; exactly one of them is
    // required.
    if (temCodigo == temTipo)
        throw usoCadastro(QStringLiteral("Informe --codigo N ou --tipo 1..6."));
    int tipo = 0;
    if (temTipo) {
        bool ok = false;
        // Zero is left for the case without --tipo. Since toInt also returns 0 on failure, ok is
        // tested together with the range 1 to 6.
        tipo = o.valores.value(QStringLiteral("--tipo")).toInt(&ok);
        if (!ok || tipo < 1 || tipo > 6)
            throw usoCadastro(QStringLiteral("Tipo inválido: %1").arg(o.valores.value(QStringLiteral("--tipo"))));
    }
    if (!o.valores.contains(QStringLiteral("--nome")))
        throw usoCadastro(QStringLiteral("Informe o nome com --nome T."));
    senhaDoCadastro(linha);
    try {
        CadastroCli aberto(linha);
        TDMClifor& dm = aberto.dm;
        clientes::CadastroCliente& cadastro = aberto.cadastro;
        // --tipo takes the kind's "PRÓXIMO", as choosing it in the range dialog does.
        const auto escolhe = [tipo](const QList<clientes::Faixa>& faixas) {
            // With a range of the chosen type whose last used code is 1250, the answer is "1251".
            // The text stays empty when the branch has no range of that type, and inclui then
            // receives no code.
            for (const clientes::Faixa& f : faixas)
                if (f.tipo == tipo)
                    return QString::number(f.ultimo + 1);
            return QString();
        };
        // Asked before any row is started, so a refusal here has nothing to cancel.
        if (!cadastro.senhaDaInclusao())
            return SaidaFalha;
        // Empty when --tipo was used; the code then comes from escolhe, which stands in for the
        // range dialog.
        const QString texto = temCodigo ? o.valores.value(QStringLiteral("--codigo")) : QString();
        // Here no dialog offers a code: a text the window would not take is refused as such.
        if (temCodigo && clientes::leCodigoDigitado(texto).abreFaixas) {
            // Shown through dialogos() like the window's own messages, and the command ends with
            // status 1 instead of the usage error that a missing option would give.
            dialogos().erro(clientes::CodigoInvalido);
            return SaidaFalha;
        }
        if (!cadastro.inclui(texto, escolhe))
            return SaidaFalha;
        // Read only after inclui succeeded, because incluido() is dereferenced, and kept in a
        // variable so that it is still at hand after the save.
        const qint64 codigo = cadastro.incluido()->codigo;
        const int r = gravaCadastro(dm, cadastro, o);
        // The code reaches stdout only on status 0. A script reading the output therefore never
        // gets a code from an inclusion that failed or was saved only in part.
        if (r == SaidaSucesso)
            saidaCli(QString::number(codigo));
        return r;
    } catch (const ErroBanco& e) {
        // ErroCli exceptions raised inside the block pass this handler untouched and keep their
        // own status; only database errors are rewrapped here.
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Changes the row named by --codigo. Fields that were not typed keep the values that altera()
// found, and a line with nothing but the code still goes through the save.
int comandoClienteAltera(const LinhaComando& linha)
{
    const OpcoesCadastro o = leOpcoesCadastro(linha, QStringLiteral("cliente-altera"),
                                              {QStringLiteral("--codigo"), QStringLiteral("--nome"), QStringLiteral("--cgc"),
                                               QStringLiteral("--campo")});
    if (!o.valores.contains(QStringLiteral("--codigo")))
        throw usoCadastro(QStringLiteral("Informe o código com --codigo N."));
    const qint64 codigo = codigoCliente(o.valores.value(QStringLiteral("--codigo")));
    senhaDoCadastro(linha);
    try {
        CadastroCli aberto(linha, codigo);
        // A refusal comes before any option is applied, so there is no typed value to throw away.
        if (!aberto.cadastro.altera())
            return SaidaFalha;
        // The credit page's limit, as leaving its editor: capped, a new one behind operation 136.
        Tabela& clifor = *aberto.dm.TClifor;
        // Must be read before gravaCadastro applies the options, which overwrite the field. The
        // confirmation needs both the old limit and the new one.
        const Moeda inicial = clifor.campo(QStringLiteral("LIMITCRED")).comoMoeda();
        // Compared without case in the same way campoDado matches columns. The flag keeps changes
        // that do not touch the limit free of the extra password.
        const bool temLimite = std::any_of(o.campos.begin(), o.campos.end(), [](const CampoDado& c) {
            return c.def.nome.compare(QLatin1String("LIMITCRED"), Qt::CaseInsensitive) == 0;
        });
        // The hook runs inside gravaCadastro, so a refused password or limit takes the same
        // cancelling path as a failed save.
        return gravaCadastro(aberto.dm, aberto.cadastro, o, [&] {
            if (!temLimite)
                return true;
            // Now holds the typed limit, already converted and stored by aplicaOpcoes. It is not
            // const because the confirmation may lower it.
            Moeda limite = clifor.campo(QStringLiteral("LIMITCRED")).comoMoeda();
            const bool aceito = clientes::confirmaNovoLimite(inicial, limite, true, contexto().ModeloNotaFiscal, codigo,
                                                             [&linha](int operacao) {
                                                                 exigeOperacaoCli(linha, operacao);
                                                                 return true;
                                                             });
            // Written back because the confirmation works on a local variable; without this line
            // the row would be saved with the limit as typed. When aceito is false the value does
            // not matter, since the edit is cancelled.
            clifor.campo(QStringLiteral("LIMITCRED")).defineMoeda(limite);
            return aceito;
        });
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Needs a code and a reason, and removes the row only after the confirmation. The length of the
// reason is not checked here; the text goes to exclui as typed.
int comandoClienteExclui(const LinhaComando& linha)
{
    const OpcoesCadastro o = leOpcoesCadastro(linha, QStringLiteral("cliente-exclui"),
                                              {QStringLiteral("--codigo"), QStringLiteral("--motivo"), QStringLiteral("--sim")});
    if (!o.valores.contains(QStringLiteral("--codigo")))
        throw usoCadastro(QStringLiteral("Informe o código com --codigo N."));
    if (!o.valores.contains(QStringLiteral("--motivo")))
        throw usoCadastro(QStringLiteral("Informe o motivo com --motivo T."));
    const qint64 codigo = codigoCliente(o.valores.value(QStringLiteral("--codigo")));
    senhaDoCadastro(linha);
    try {
        CadastroCli aberto(linha, codigo);
        const bool sim = o.sim;
        const QString motivo = o.valores.value(QStringLiteral("--motivo"));
        // Two callbacks replace the window's dialogs: the first answers the question, using --sim,
        // and the second supplies the reason. The optional always holds a value here, so the
        // command never acts as if the reason dialog had been closed.
        const bool excluido = aberto.cadastro.exclui(
            [sim](const QString& pergunta) { return confirmaExclusaoCli(sim, pergunta); },
            [motivo] { return std::optional<QString>(motivo); });
        if (excluido)
            mensagemCli(QStringLiteral("Cliente/fornecedor %1 excluído").arg(codigo));
        // A declined confirmation is a normal return, not an exception, but still gives status 1,
        // so a script does not take the row as deleted.
        return excluido ? SaidaSucesso : SaidaFalha;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Prints one line per code range of the branch, with tabs between label, start, end, last used and
// next code. It changes nothing.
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
        // The ranges are read through conexaoLimites(), not simply the session's connection, so
        // this must be set before leFaixas uses the table.
        limitcod.defineConexao(clientes::conexaoLimites());
        const QList<clientes::Faixa> faixas = clientes::leFaixas(limitcod, contexto().FilialAtual);
        // No ranges is reported as an error with status 1; an empty output could be mistaken for a
        // successful listing.
        if (faixas.isEmpty())
            throw ErroCli(QStringLiteral("A filial não tem intervalos de códigos (LIMITCOD)."), SaidaFalha);
        QStringList linhas;
        // The last column is calculated, not stored: a range with last code 120 shows 121, the
        // same number that cliente-inclui --tipo would take.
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

// Checks a CPF or CNPJ as typed, optionally on behalf of an existing code. Exactly one free text
// is accepted, and --codigo may come before or after it.
int comandoConfereCgc(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO confere-cgc TEXTO [--codigo N]");
    QString texto;
    // A separate flag, because an empty argument is also a text that was given and must not be
    // mistaken for a missing one.
    bool temTexto = false;
    qint64 codigo = 0;
    for (int i = 0; i < linha.argumentos.size(); ++i) {
        const QString& arg = linha.argumentos.at(i);
        // When --codigo is the last argument this test fails, and the option ends in the error
        // branch because it starts with dashes.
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
        // Type 1 is used when no code was given, when the branch has no such row or when its type
        // is null. The check can thus run for someone not yet registered.
        int tipo = 1;
        // Code 0 stands for no code and skips the query.
        if (codigo != 0) {
            const QVariant t = c.valorUnico(sqlDoPrograma(c, QStringLiteral("SELECT [Tipo] FROM {CLIFOR} WHERE [Filial] = ? "
                                                                            "AND [Cod_Clifor] = ?")),
                                            {ctx.FilialAtual, codigo});
            if (!t.isNull())
                tipo = t.toInt();
        }
        const clientes::ConferenciaCgc r =
            clientes::confereCgc(c, {ctx.FilialAtual, ctx.NomeFilial, ctx.ModeloNotaFiscal, tipo, codigo}, texto);
        // Any warning gives status 1, so a script can decide by the status alone. In aplicaOpcoes
        // the same check leaves the save free to go on.
        return r.avisou ? SaidaFalha : SaidaSucesso;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

namespace {

// Takes negative numbers and zero as well, unlike codigoCliente; the callers depend on a lookup or
// on the table for further limits. The usage text is added only when one is passed.
qint64 inteiroCli(const QString& texto, const QString& uso = {})
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroCli(clientes::numeroInvalido(texto) + uso, SaidaUsoErrado);
    return n;
}

// The customer a side row hangs off: a row of the branch's registry.
qint64 clienteDaFilial(const QString& texto)
{
    // Returns the code only if the row exists, so the callers can use the result directly as the
    // owner of a new row or as the key of a query.
    const qint64 cliente = inteiroCli(texto);
    Tabela clifor(QStringLiteral("CLIFOR"));
    clifor.abre();
    // The values follow the key order of CLIFOR, branch first and then code.
    if (!clifor.procuraChave({contexto().FilialAtual, cliente}))
        throw ErroCli(QStringLiteral("Cliente/fornecedor %1 não cadastrado na filial %2.").arg(cliente).arg(contexto().FilialAtual),
                      SaidaFalha);
    return cliente;
}

}  // namespace

// Adds one e-mail row to a customer and prints its order number. Customer and type are checked
// before the row is started, so a refusal there leaves no unfinished insertion.
int comandoClienteEmail(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO cliente-email --cliente N --tipo 0..4 --nome T --email T [--ordem N]");
    const QStringList opcoes{QStringLiteral("--cliente"), QStringLiteral("--tipo"), QStringLiteral("--nome"),
                             QStringLiteral("--email"), QStringLiteral("--ordem")};
    // Only --cliente and --email are demanded here. A missing --tipo is caught further down with
    // its own message, and a missing --nome gives an empty name.
    const auto v = leOpcoesCli(linha, opcoes, {QStringLiteral("--cliente"), QStringLiteral("--email")}, uso);
    senhaDoCadastro(linha);
    try {
        const qint64 cliente = clienteDaFilial(v.value(QStringLiteral("--cliente")));
        const QString tipo = v.value(QStringLiteral("--tipo")).trimmed();
        // The length is tested first, which also keeps at(0) from reading an empty text. "12"
        // fails on the length and "5" on the range.
        if (tipo.size() != 1 || tipo.at(0) < QLatin1Char('0') || tipo.at(0) > QLatin1Char('4'))
            throw ErroCli(clientes::SemTipoEmail, SaidaFalha);
        const int filial = contexto().FilialAtual;
        Tabela emails(QStringLiteral("NFE_EMAIL_CLIENTES"));
        emails.abre();
        // The next number is worked out per branch and customer; an explicit --ordem then replaces
        // it.
        int ordem = clientes::proximaOrdemEmail(emails.conexao(), filial, cliente);
        if (v.contains(QStringLiteral("--ordem")))
            ordem = int(inteiroCli(v.value(QStringLiteral("--ordem")), uso));
        // Must precede the assignments, which fill the new row and not whatever row the table
        // stood on.
        emails.insere();
        emails.campo(QStringLiteral("Filial")) = filial;
        emails.campo(QStringLiteral("Cliente")) = QVariant(cliente);
        emails.campo(QStringLiteral("Ordem")) = ordem;
        emails.campo(QStringLiteral("Tipo")) = tipo;
        emails.campo(QStringLiteral("Nome")) = v.value(QStringLiteral("--nome"));
        emails.campo(QStringLiteral("Email")) = v.value(QStringLiteral("--email"));
        const clientes::GravacaoEmail r = clientes::gravaEmail(emails);
        // Only these two results count as failure. The others lead to status 0 and the printed
        // order.
        if (r == clientes::GravacaoEmail::SemTipo || r == clientes::GravacaoEmail::Recusada)
            return SaidaFalha;
        saidaCli(QString::number(ordem));
        return SaidaSucesso;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Adds one address to a customer and prints its code. Number, district, postal code, city and
// state are optional and are written only when typed.
int comandoClienteEndereco(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO cliente-endereco --cliente N --endereco T [--numero N] [--bairro T] [--cep T] "
        "[--cidade T] [--uf UF]");
    const QStringList opcoes{QStringLiteral("--cliente"), QStringLiteral("--endereco"), QStringLiteral("--numero"),
                             QStringLiteral("--bairro"), QStringLiteral("--cep"), QStringLiteral("--cidade"),
                             QStringLiteral("--uf")};
    const auto v = leOpcoesCli(linha, opcoes, {QStringLiteral("--cliente"), QStringLiteral("--endereco")}, uso);
    senhaDoCadastro(linha);
    try {
        const qint64 cliente = clienteDaFilial(v.value(QStringLiteral("--cliente")));
        Tabela enderecos(QStringLiteral("ENDERECO"));
        enderecos.abre();
        // Starts the new row for this branch and customer, so the assignments that follow belong
        // to it.
        clientes::incluiEndereco(enderecos, contexto().FilialAtual, cliente);
        enderecos.campo(QStringLiteral("Endereco")) = v.value(QStringLiteral("--endereco"));
        if (v.contains(QStringLiteral("--numero")))
            enderecos.campo(QStringLiteral("Numero")) = QVariant(inteiroCli(v.value(QStringLiteral("--numero")), uso));
        // Pairs each option with its column, and --uf is the one whose column has another name,
        // Estado. Options that were not typed are skipped, so they do not overwrite those columns
        // with empty text.
        for (const auto& [opcao, campo] : {std::pair{"--bairro", "Bairro"}, std::pair{"--cep", "Cep"},
                                           std::pair{"--cidade", "Cidade"}, std::pair{"--uf", "Estado"}})
            if (v.contains(QLatin1String(opcao)))
                enderecos.campo(QLatin1String(campo)) = v.value(QLatin1String(opcao));
        // Read while the new row is still the current one; it is printed only if the save below
        // succeeds.
        const int codigo = enderecos.campo(QStringLiteral("Codigo")).comoInteiro();
        if (!GravaRegistro(enderecos))
            return SaidaFalha;
        saidaCli(QString::number(codigo));
        return SaidaSucesso;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Writes the measurement slips of one customer for one garment to a PDF. The file is written only
// after the customer and at least one slip were found.
int comandoFichaMedidas(const LinhaComando& linha)
{
    const QString uso =
        QStringLiteral("\nUso: zenta32-cli --empresa CODIGO ficha-medidas --cliente N --peca jaqueta|calca --saida ARQ.pdf");
    const QStringList opcoes{QStringLiteral("--cliente"), QStringLiteral("--peca"), QStringLiteral("--saida")};
    // The same list serves as accepted and as required options, so none of the three may be left
    // out.
    const auto v = leOpcoesCli(linha, opcoes, opcoes, uso);
    const QString peca = v.value(QStringLiteral("--peca"));
    // The words are compared exactly, in lower case and without the cedilla: "calça" is refused.
    // After this test, anything other than "jaqueta" must be "calca", which the choice below
    // relies on.
    if (peca != QLatin1String("jaqueta") && peca != QLatin1String("calca"))
        throw ErroCli(QStringLiteral("Peça desconhecida: %1").arg(peca) + uso, SaidaUsoErrado);
    const clientes::Peca qual = peca == QLatin1String("jaqueta") ? clientes::Peca::Jaqueta : clientes::Peca::Calca;
    senhaDoCadastro(linha);
    try {
        const qint64 cliente = clienteDaFilial(v.value(QStringLiteral("--cliente")));
        const QList<clientes::TalaoMedidas> taloes =
            clientes::leTaloes(*Sessao::global().conexao(), contexto().FilialAtual, cliente, qual);
        if (taloes.isEmpty())
            throw ErroCli(clientes::SemMedidas, SaidaFalha);
        // The picture is looked up from the installation directory, so --instalacao also affects
        // this output. Printing errors have their own exception type and handler, and give status
        // 1 as well.
        clientes::gravaPdfTaloes(v.value(QStringLiteral("--saida")), taloes, qual,
                                 clientes::imagemTalao(Sessao::global().diretorioInstalacao(), qual));
        return SaidaSucesso;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    } catch (const ErroImpressao& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

// Prints the open balance that counts against a customer's credit limit, as one number on stdout.
int comandoSaldoLimite(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO saldo-limite --cliente N [--nota N]");
    const auto v = leOpcoesCli(linha, {QStringLiteral("--cliente"), QStringLiteral("--nota")}, {QStringLiteral("--cliente")}, uso);
    // An option that was not typed counts as 0, which is how a missing --nota reaches the
    // calculation. A typed value that is no whole number is a usage error.
    const auto inteiro = [&](const QString& opcao) -> qint64 {
        if (!v.contains(opcao))
            return 0;
        bool ok = false;
        const qint64 n = v.value(opcao).trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroCli(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.value(opcao)) + uso, SaidaUsoErrado);
        return n;
    };
    const qint64 cliente = inteiro(QStringLiteral("--cliente"));
    const qint64 nota = inteiro(QStringLiteral("--nota"));
    senhaDoCadastro(linha);
    // Declared outside the try because the output below still needs it. The handler always throws,
    // so that code runs only with a calculated result.
    clientes::SaldoLimite r;
    try {
        r = clientes::calculaSaldoLimite(*Sessao::global().conexao(), contexto().FilialAtual, cliente, nota);
    } catch (const ErroBanco& e) {
        throw ErroCli(clientes::ErroSaldoLimite + QStringLiteral("\n\n") + e.mensagem(), SaidaFalha);
    }
    // This is a warning only: the text goes to stderr, the balance still goes to stdout and the
    // status stays 0.
    if (!r.historicosFaltando.isEmpty())
        mensagemCli(QString(clientes::HistoricoFaltando + QLatin1Char('\r') + r.historicosFaltando)
                        .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    saidaCli(formataNumero(r.saldo.comoReal(), 2, true));
    return SaidaSucesso;
}

// Prints the credit summary of a customer for a period. Code and dates are checked before the
// password, and the output is put together as a list of lines and written at once.
int comandoClienteCredito(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO cliente-credito --cliente N [--de DD/MM/AAAA] [--ate DD/MM/AAAA] "
        "[--historicos 51,61]");
    const auto v = leOpcoesCli(linha, {QStringLiteral("--cliente"), QStringLiteral("--de"), QStringLiteral("--ate"),
                                       QStringLiteral("--historicos")},
                               {QStringLiteral("--cliente")}, uso);
    bool ok = false;
    clientes::FiltroCredito f;
    f.filial = contexto().FilialAtual;
    // Only the form of the number is tested here; whether the customer exists is left to the
    // query.
    f.codigo = v.value(QStringLiteral("--cliente")).trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroCli(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.value(QStringLiteral("--cliente"))) + uso,
                      SaidaUsoErrado);
    // The window's period: 1100 days up to today.
    f.ate = QDate::currentDate();
    f.de = f.ate.addDays(-1100);
    // Each pair carries a pointer into f, so the loop changes the filter itself. A date that was
    // not typed keeps its default: with --de alone, the period runs from that date to today.
    for (const auto& [opcao, data] : {std::pair{QStringLiteral("--de"), &f.de}, std::pair{QStringLiteral("--ate"), &f.ate}})
        if (v.contains(opcao)) {
            *data = leData(v.value(opcao));
            if (!data->isValid())
                throw ErroCli(QStringLiteral("'%1' não é uma data válida").arg(v.value(opcao)) + uso, SaidaUsoErrado);
        }
    // Handed over as typed, without splitting or checking the list here.
    f.historicos = v.value(QStringLiteral("--historicos"));
    senhaDoCadastro(linha);
    clientes::ConsultaCredito r;
    try {
        r = clientes::consultaCredito(*Sessao::global().conexao(), f);
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    // An event that never happened has an invalid date; only its value is then shown, without a
    // blank in front. Otherwise the line reads date, space, value.
    const auto datado = [](const QDate& d, Moeda valor) {
        return d.isValid() ? formataData(d) + QLatin1Char(' ') + clientes::valorCredito(valor) : clientes::valorCredito(valor);
    };
    QStringList l{QStringLiteral("Cliente: %1 - %2").arg(f.codigo).arg(r.nome), QStringLiteral("Pagamento: ") + r.pagamento,
                  QStringLiteral("Pagamentos em atraso :")};
    // One line per entry of the delays. With no entry, the heading above stands alone and the next
    // lines follow directly.
    for (const clientes::DiasAtraso& d : r.atrasos)
        l << clientes::linhaAtraso(d);
    l << QStringLiteral("Notas Fiscais: %1").arg(r.notasFiscais) << QStringLiteral("Tít. em Aberto: %1").arg(r.titulosAbertos)
      << QStringLiteral("Títulos Antecip.: %1").arg(r.titulosAntecipados)
      << QStringLiteral("Títulos em Dia: %1").arg(r.titulosEmDia)
      << QStringLiteral("Primeira Compra: ") + datado(r.primeiraCompra, r.valorPrimeiraCompra)
      << QStringLiteral("Última Compra: ") + datado(r.ultimaCompra, r.valorUltimaCompra)
      << QStringLiteral("Maior Fatura: ") + datado(r.maiorFatura, r.valorMaiorFatura)
      << QStringLiteral("Último Pgto.: ") + datado(r.ultimoPagamento, r.valorUltimoPagamento)
      << QStringLiteral("Limite Crédito: ") + clientes::valorCredito(r.limiteCredito)
      << QStringLiteral("Saldo Limite: ") + clientes::valorCredito(r.saldoLimite);
    saidaCli(l.join(QLatin1Char('\n')));
    // The balance could not be read: "Saldo Limite" is not the customer's.
    return r.saldoLido ? SaidaSucesso : SaidaFalha;
}

// Prints the change log of one code, one line per change with tabs between the columns.
int comandoClienteLog(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO cliente-log --codigo N");
    const auto v = leOpcoesCli(linha, {QStringLiteral("--codigo")}, {QStringLiteral("--codigo")}, uso);
    bool ok = false;
    const qint64 codigo = v.value(QStringLiteral("--codigo")).trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroCli(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.value(QStringLiteral("--codigo"))) + uso,
                      SaidaUsoErrado);
    senhaDoCadastro(linha);
    QStringList linhas;
    try {
        // Each log entry arrives already divided into columns, and the order of the query is kept.
        for (const QStringList& l : clientes::leLogCliente(*Sessao::global().conexao(), contexto().FilialAtual, codigo))
            linhas << l.join(QLatin1Char('\t'));
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    // A code without changes prints one blank line and still exits with 0; whether the code is
    // registered is not tested here.
    saidaCli(linhas.join(QLatin1Char('\n')));
    return SaidaSucesso;
}

// Moves a row between customer and supplier after a confirmation. The row must exist before the
// question is asked, so nobody confirms a change of nothing.
int comandoClienteSistema(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO cliente-sistema --codigo N --sistema S [--sim]");
    // leOpcoesCli reads options together with their values, so the bare --sim is taken out first.
    // This works on a copy because linha is const; removeAll also copes with --sim typed twice.
    LinhaComando semSim = linha;
    const bool sim = semSim.argumentos.removeAll(QStringLiteral("--sim")) > 0;
    const auto v = leOpcoesCli(semSim, {QStringLiteral("--codigo"), QStringLiteral("--sistema")},
                               {QStringLiteral("--codigo"), QStringLiteral("--sistema")}, uso);
    bool ok = false;
    const qint64 codigo = v.value(QStringLiteral("--codigo")).trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroCli(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.value(QStringLiteral("--codigo"))) + uso,
                      SaidaUsoErrado);
    senhaDoCadastro(linha);
    try {
        Tabela clifor(QStringLiteral("CLIFOR"));
        clifor.abre();
        if (!clifor.procuraChave({contexto().FilialAtual, QVariant(codigo)}))
            throw ErroCli(QStringLiteral("Cliente %1 não cadastrado na filial.").arg(codigo), SaidaFalha);
        // A declined question ends with status 1 and leaves the row as it was.
        if (!confirmaExclusaoCli(sim, clientes::PerguntaTrocaSistema))
            return SaidaFalha;
        // The new value is passed as typed, and trocaSistema decides whether to accept it; a false
        // answer gives status 1.
        return clientes::trocaSistema(clifor, v.value(QStringLiteral("--sistema"))) ? SaidaSucesso : SaidaFalha;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

namespace {

// A report of the registry: after its password, the branch's default character (or the
// compressed one) and the lines asked, the pages composed by `imprime` into --saida.
int relatorioDoCadastro(const LinhaComando& linha, const QString& saida, int linhas, bool compactada,
                        const std::function<void()>& prepara, const std::function<int()>& imprime)
{
    // Asked before the output is set up, so a refused password leaves the destination alone.
    senhaDoCadastro(linha);
    // Not const, unlike in the other commands: the page settings below are written to the shared
    // context, and must be there before prepara and imprime run.
    Contexto& ctx = contexto();
    saidaRelatorioCli(saida);
    ctx.LinhasPorPagina = linhas;
    // Stores a single control character: 15 selects the compressed print and 18 the default one.
    ctx.CodigoCompactacao = QString(QChar(compactada ? 15 : 18));
    ctx.SistemaAtual = QStringLiteral("0");
    try {
        prepara();
        // Lives outside the callback and is filled through the reference capture, because
        // comSaidaAberta is not used for a result here.
        int impressos = 0;
        comSaidaAberta([&] {
            // Runs with the output open and before the first line, so the report does not start
            // with the page state of an earlier one.
            LimpaPagina();
            impressos = imprime();
        });
        // The count goes to stderr, apart from the report itself, and appears only after the
        // output step has ended without an error.
        mensagemCli(QStringLiteral("Clientes: %1").arg(impressos));
    } catch (const ErroImpressao& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
    return SaidaSucesso;
}

// A whole number of an option, or its default.
qint64 inteiroDaOpcao(const QHash<QString, QString>& v, const QString& opcao, qint64 padrao, const QString& uso)
{
    // The default is returned without the check below, so a filter's own starting value is used as
    // it is.
    if (!v.contains(opcao))
        return padrao;
    bool ok = false;
    const qint64 n = v.value(opcao).trimmed().toLongLong(&ok);
    // Zero is accepted and negative numbers are not; the caller adds narrower limits, as both
    // reports do for the lines per page.
    if (!ok || n < 0)
        throw ErroCli(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.value(opcao)) + uso, SaidaUsoErrado);
    return n;
}

}  // namespace

// Turns the options into a filter and leaves password, output and printing to relatorioDoCadastro.
// All usage errors are raised before that call.
int comandoRelatorioClientes(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO relatorio-clientes [--ordem alfabetica|codigo] [--nome-inicial T] "
        "[--nome-final T] [--codigo-inicial N] [--codigo-final N] [--sem-inativos] [--linhas N] [--compactada] --saida ARQ|-");
    // The two switches have no value and are removed from a copy before leOpcoesCli pairs each
    // option with the argument after it.
    LinhaComando semChaves = linha;
    const bool semInativos = semChaves.argumentos.removeAll(QStringLiteral("--sem-inativos")) > 0;
    const bool compactada = semChaves.argumentos.removeAll(QStringLiteral("--compactada")) > 0;
    const auto v = leOpcoesCli(semChaves,
                               {QStringLiteral("--ordem"), QStringLiteral("--nome-inicial"), QStringLiteral("--nome-final"),
                                QStringLiteral("--codigo-inicial"), QStringLiteral("--codigo-final"), QStringLiteral("--linhas"),
                                QStringLiteral("--saida")},
                               {QStringLiteral("--saida")}, uso);
    clientes::FiltroRelatorioCadastro f;
    const QString ordem = v.value(QStringLiteral("--ordem"), QStringLiteral("alfabetica"));
    if (ordem != QLatin1String("alfabetica") && ordem != QLatin1String("codigo"))
        throw ErroCli(QStringLiteral("Ordem inválida: %1").arg(ordem) + uso, SaidaUsoErrado);
    f.alfabetica = ordem == QLatin1String("alfabetica");
    // The filter's initial value is passed as the fallback, so an option that was not typed leaves
    // the default range of the filter in force.
    f.nomeInicial = v.value(QStringLiteral("--nome-inicial"), f.nomeInicial);
    f.nomeFinal = v.value(QStringLiteral("--nome-final"), f.nomeFinal);
    // The switch excludes while the field includes, hence the negation: without --sem-inativos the
    // inactive rows are printed too.
    f.inativos = !semInativos;
    const auto inteiro = [&](const QString& opcao, qint64 padrao) { return inteiroDaOpcao(v, opcao, padrao, uso); };
    f.codigoInicial = inteiro(QStringLiteral("--codigo-inicial"), f.codigoInicial);
    f.codigoFinal = inteiro(QStringLiteral("--codigo-final"), f.codigoFinal);
    // Defaults to 66 lines. The minimum is tested after the conversion, so "--linhas 10" is
    // refused and 11 is the smallest page.
    const int linhas = int(inteiro(QStringLiteral("--linhas"), 66));
    if (linhas < 11)
        throw ErroCli(QStringLiteral("Informe ao menos 11 linhas por página.") + uso, SaidaUsoErrado);
    // The lambda holds f by reference, which is sound because relatorioDoCadastro calls it before
    // returning. Connection and branch are read only when printing starts, after the password.
    return relatorioDoCadastro(linha, v.value(QStringLiteral("--saida")), linhas, compactada, clientes::preparaRelatorioCadastro,
                               [&f] {
                                   return clientes::imprimeRelatorioCadastro(*Sessao::global().conexao(),
                                                                             contexto().FilialAtual, f);
                               });
}

// Works like the full registry report, with city, state and a list of cities added to the filter.
// It shares the password, the page settings and the output steps with it.
int comandoRelatorioClientesCidade(const LinhaComando& linha)
{
    const QString uso = QStringLiteral(
        "\nUso: zenta32-cli --empresa CODIGO relatorio-clientes-cidade [--codigo-inicial N] [--codigo-final N] "
        "[--cidade-inicial T] [--cidade-final T] [--nome-inicial T] [--nome-final T] [--estado UF] [--cidades \"A;B\"] "
        "[--separar-estado] [--sem-inativos] [--linhas N] [--compactada] --saida ARQ|-");
    LinhaComando semChaves = linha;
    // Removing each switch from the copy also records whether it was there. Any switch left in
    // would reach leOpcoesCli, whose list does not contain it.
    const bool semInativos = semChaves.argumentos.removeAll(QStringLiteral("--sem-inativos")) > 0;
    const bool compactada = semChaves.argumentos.removeAll(QStringLiteral("--compactada")) > 0;
    const bool separar = semChaves.argumentos.removeAll(QStringLiteral("--separar-estado")) > 0;
    const auto v = leOpcoesCli(semChaves,
                               {QStringLiteral("--codigo-inicial"), QStringLiteral("--codigo-final"),
                                QStringLiteral("--cidade-inicial"), QStringLiteral("--cidade-final"),
                                QStringLiteral("--nome-inicial"), QStringLiteral("--nome-final"), QStringLiteral("--estado"),
                                QStringLiteral("--cidades"), QStringLiteral("--linhas"), QStringLiteral("--saida")},
                               {QStringLiteral("--saida")}, uso);
    clientes::FiltroClientesCidade f;
    const auto inteiro = [&](const QString& opcao, qint64 padrao) { return inteiroDaOpcao(v, opcao, padrao, uso); };
    f.codigoInicial = inteiro(QStringLiteral("--codigo-inicial"), f.codigoInicial);
    f.codigoFinal = inteiro(QStringLiteral("--codigo-final"), f.codigoFinal);
    // As with the codes, the fallback is the filter's own starting value, so each end of a range
    // can be given alone.
    f.cidadeInicial = v.value(QStringLiteral("--cidade-inicial"), f.cidadeInicial);
    f.cidadeFinal = v.value(QStringLiteral("--cidade-final"), f.cidadeFinal);
    f.nomeInicial = v.value(QStringLiteral("--nome-inicial"), f.nomeInicial);
    f.nomeFinal = v.value(QStringLiteral("--nome-final"), f.nomeFinal);
    f.estado = v.value(QStringLiteral("--estado"));
    // Splits at semicolons and drops empty pieces: "A;;B;" gives A and B. Spaces are kept, so "A;
    // B" looks for a name that begins with a blank.
    if (v.contains(QStringLiteral("--cidades")))
        f.cidades = v.value(QStringLiteral("--cidades")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    f.separarEstado = separar;
    f.inativos = !semInativos;
    const int linhas = int(inteiro(QStringLiteral("--linhas"), 66));
    if (linhas < 11)
        throw ErroCli(QStringLiteral("Informe ao menos 11 linhas por página.") + uso, SaidaUsoErrado);
    // Differs from the other report only in the preparation and the printing function it hands
    // over.
    return relatorioDoCadastro(linha, v.value(QStringLiteral("--saida")), linhas, compactada, clientes::preparaRelatorioCidade,
                               [&f] {
                                   // The fiscal note model is passed along with the branch, and
                                   // both are read from the context when the printing runs.
                                   const Contexto& ctx = contexto();
                                   return clientes::imprimeRelatorioCidade(*Sessao::global().conexao(), ctx.FilialAtual,
                                                                           ctx.ModeloNotaFiscal, f);
                               });
}

}  // namespace zenta

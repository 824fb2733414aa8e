/*
 * Sets up the customer and supplier cursors and logs which registration values an alteration
 * changed. When TClifor enters edit, the logged values are copied into itens_; after an armed post
 * they are compared with the row's new values, and the earlier ones go to SPED_ALTERACLIFOR.
 * Arming lasts for one logging call. A caller that cannot log at once takes registroAtual() while
 * the cursor is still on the row and hands it to gravaLogAlteracao() later. Separate handlers
 * derive the sacrament flags before a child is posted and the CalcCep text of a municipality.
 */
#include "data/TDMClifor.h"

#include "data/CursoresModulo.h"
#include "data/Erros.h"
#include "data/Tabela.h"

#include <QDate>

#include <exception>

namespace zenta {

namespace {

// Both names are matched against ItemLog::coluna, not campo: the two items read the same CGC
// column and differ only in the log column they fill.
const QString kCnpj = QStringLiteral("Cnpj");
const QString kCpf = QStringLiteral("Cpf");

// A CGC of 14 characters is a CNPJ; any other filled one is a CPF.
bool ehCnpj(const QString& cgc)
{
    return cgc.size() == 14;
}

// True for 1 to 13 characters. A text longer than 14 is neither kind, so both items then read as
// empty.
bool ehCpf(const QString& cgc)
{
    return !cgc.isEmpty() && cgc.size() < 14;
}

// Not an owner: it is set by the first module constructed while it is null and cleared by that
// module's destructor.
TDMClifor* atual = nullptr;

}  // namespace

TDMClifor* TDMClifor::instancia()
{
    return atual;
}

TDMClifor::TDMClifor(QObject* pai)
    : QObject(pai)
    , itens_{{{"Nome", "NOME", {}},
              {"Cod_Pais", "Cod_Pais", {}},
              {"Cnpj", "CGC", {}},
              {"Cpf", "CGC", {}},
              {"Ie", "INSC_EST", {}},
              {"CodMunic", "CodMunicipio", {}},
              {"Suframa", "InscSuframa", {}},
              {"Endereco", "ENDERECO", {}},
              {"Numero", "NUMERO", {}},
              {"Complemento", "COMPLEMENTO", {}},
              {"Bairro", "BAIRRO", {}}}}
{
    setObjectName(QStringLiteral("DMClifor"));
    // The start-up module; one made for a command or a test does not take its place.
    if (!atual)
        atual = this;

    TClifor = novaTabela(this, "TClifor", "CLIFOR.DB");
    TCliFor2 = novaTabela(this, "TCliFor2", "CLIFOR2.DB");
    TLimitCod = novaTabela(this, "TLimitCod", "LIMITCOD.DB");
    TFilhos = novaTabela(this, "TFilhos", "FILHOS.DB");
    TConceito = novaTabela(this, "TConceito", "CONCEITO.DB");
    TVendedor = novaTabela(this, "TVendedor", "VENDEDOR.DB");
    TRegiao = novaTabela(this, "TRegiao", "REGIAO.DB");
    TBanco = novaTabela(this, "TBanco", "BANCO.DB");
    TTranspor = novaTabela(this, "TTranspor", "TRANSPOR.DB");
    TVencto = novaTabela(this, "TVencto", "VENCTO.DB");
    TPraca = novaTabela(this, "TPraca", "PRACA.DB");
    TPaises = novaTabela(this, "TPaises", "PAISES.DB");
    TMunic = novaTabela(this, "TMunic", "MUNIC.DB");
    TClprVend = novaTabela(this, "TClprVend", "CLPRVEND.DB");
    tSped_AlteraClifor = novaTabela(this, "tSped_AlteraClifor", "SPED_ALTERACLIFOR.DB", "Filial/Cod_Clifor");

    TCliFor2->defineMestre(TClifor, QStringLiteral("Filial;Cod_Clifor"));
    tSped_AlteraClifor->defineMestre(TClifor, QStringLiteral("Filial;Cod_Clifor"));

    QClprVend = novaConsulta(this, "QClprVend");
    // The joins are inner ones: a Clprvend row whose group or salesman is missing from its table
    // does not appear in the result.
    QClprVend->defineSql(QStringLiteral("Select *\n"
                                        "From \"Clprvend.DB\" Clprvend, \"Estniv2.DB\" Estniv2, \"Vendedor.DB\" Vendedor\n"
                                        "Where Clprvend.Filial = :Filial\n"
                                        "  and Clprvend.Cod_Clifor = :Cod_Clifor\n"
                                        "  and Estniv2.Filial = Clprvend.Filial\n"
                                        "  and Estniv2.Nivel2 = Clprvend.Nivel2\n"
                                        "  and Vendedor.Filial = Clprvend.Filial\n"
                                        "  and Vendedor.Cod_Vende = Clprvend.Cod_Vende\n"
                                        "Order By Clprvend.Nivel2, Vendedor.Nome_Vende"));

    TMunic->adicionaCampoCalculado({QStringLiteral("CalcCep"), TipoCampo::Texto, 10});
    TMunic->aoCalcular = [this](ConjuntoDados&) { TMunicCalcFields(); };
    TFilhos->antesDeGravar = &TDMClifor::marcaSacramentos;
    TClifor->depoisDeGravar = [this](ConjuntoDados&) { TCliforAfterPost(); };
    // The values before an alteration are those the row had when it entered edit.
    // A new row has no values before: those of the customer edited earlier are forgotten.
    connect(TClifor, &ConjuntoDados::estadoMudou, this, [this] {
        // Other states leave the captured values alone, so they are still there when the log is
        // written after the post. After an insert the earlier values are all empty, so an armed
        // log treats each filled item as changed.
        if (TClifor->estado() == ConjuntoDados::Estado::Editando)
            TCliforBeforeEdit();
        else if (TClifor->estado() == ConjuntoDados::Estado::Inserindo)
            for (auto& item : itens_)
                item.anterior.clear();
    });
}

TDMClifor::~TDMClifor()
{
    // A module that never registered must not clear the pointer of the one that did.
    if (atual == this)
        atual = nullptr;
}

// The CGC is logged as CNPJ or as CPF by its length; as the other one it is empty.
QString TDMClifor::valorItem(const ItemLog& item) const
{
    // Reads the row TClifor is on at the time of the call, so the cursor must not have moved if a
    // particular customer is meant.
    const QString valor = TClifor->campo(QString::fromLatin1(item.campo)).comoTexto();
    if (kCnpj == QLatin1String(item.coluna))
        return ehCnpj(valor) ? valor : QString();
    if (kCpf == QLatin1String(item.coluna))
        return ehCpf(valor) ? valor : QString();
    return valor;
}

// Runs from the estadoMudou connection once the state is already Editando, and replaces whatever
// an earlier edit left in the items.
void TDMClifor::TCliforBeforeEdit()
{
    for (auto& item : itens_)
        item.anterior = valorItem(item);
}

void TDMClifor::TCliforAfterPost()
{
    if (!logArmado_)
        return;
    gravaLogAlteracao();
}

// Copies the values out of the cursor, so the result stays valid after TClifor moves. The order of
// valores must match itens_, because gravaLogAlteracao pairs the two by position.
TDMClifor::RegistroPostado TDMClifor::registroAtual() const
{
    RegistroPostado r;
    r.filial = TClifor->campo(QStringLiteral("Filial")).valor();
    r.codigo = TClifor->campo(QStringLiteral("Cod_Clifor")).valor();
    r.cgc = TClifor->campo(QStringLiteral("CGC")).comoTexto();
    for (const auto& item : itens_)
        r.valores << valorItem(item);
    return r;
}

// Compares the posted values with the captured ones and writes the differences. Database errors
// and standard exceptions end in the falhaLogAlteracao signal instead of reaching the caller,
// since the customer row is already saved by then.
void TDMClifor::gravaLogAlteracao(const RegistroPostado& postado)
{
    // Disarmed before anything can fail or return early, so neither an error nor an unchanged row
    // leaves the log armed for the next post.
    logArmado_ = false;
    const QString falha = QStringLiteral("Falha na gravação do log de alteração de clientes/fornecedores p/ registro 0175 "
                                         "do sped!\r\r");
    try {
        QList<const ItemLog*> mudaram;
        for (size_t i = 0; i < itens_.size(); ++i) {
            // If an 11-character CGC is replaced by one of 14, the Cpf item is skipped and the
            // Cnpj item, empty before, counts as changed. With an emptied CGC both are skipped.
            const ItemLog& item = itens_[i];
            // The CNPJ is compared only when the posted CGC is one, the CPF likewise.
            if ((kCnpj == QLatin1String(item.coluna) && !ehCnpj(postado.cgc))
                || (kCpf == QLatin1String(item.coluna) && !ehCpf(postado.cgc)))
                continue;
            if (postado.valores.value(qsizetype(i)) != item.anterior)
                mudaram << &item;
        }
        if (mudaram.isEmpty())
            return;

        // By the posted row's key: the list may have moved on to another customer.
        Tabela log(QStringLiteral("SPED_ALTERACLIFOR"));
        // Uses the connection of TClifor, so the log row goes to the same database as the
        // customer.
        log.defineConexao(TClifor->conexaoAtiva());
        log.abre();
        const QDate hoje = QDate::currentDate();
        // One row per customer and day: a second change on the same day overwrites it.
        if (log.localiza(QStringLiteral("Filial;Cod_Clifor;Dt_Altera"), {postado.filial, postado.codigo, hoje}))
            log.edita();
        else
            log.insere();
        try {
            log.campo(QStringLiteral("Filial")) = postado.filial;
            log.campo(QStringLiteral("Cod_Clifor")) = postado.codigo;
            // In Qt's format "MM" is the month, while lower-case "mm" would give minutes. The
            // result is a four-digit year, an underscore and a two-digit month.
            log.campo(QStringLiteral("AnoMes")) = hoje.toString(QStringLiteral("yyyy_MM"));
            log.campo(QStringLiteral("Dt_Altera")) = hoje;
            // Only changed columns are assigned, so a row found for today keeps what it already
            // held in the others. The value stored is the one before the edit: a Numero going from
            // empty to "12" is logged as "Vazio".
            for (const ItemLog* item : mudaram)
                log.campo(QString::fromLatin1(item->coluna)) =
                    item->anterior.isEmpty() ? QStringLiteral("Vazio") : item->anterior;
            log.grava();
        } catch (...) {
            // Takes the log cursor out of its pending edit or insert, then passes the error on to
            // the outer handlers, which report it.
            log.cancela();
            throw;
        }
        // The module's own view of the log shows the row.
        if (tSped_AlteraClifor->ativo())
            tSped_AlteraClifor->atualiza();
        else
            tSped_AlteraClifor->abre();
    } catch (const ErroBanco& e) {
        emit falhaLogAlteracao(falha + e.mensagem());
    } catch (const std::exception& e) {
        emit falhaLogAlteracao(falha + QString::fromUtf8(e.what()));
    }
}

void TDMClifor::marcaSacramentos(ConjuntoDados& f)
{
    // Each sacrament's flag follows its date; without the date its place and church go too.
    struct Sacramento {
        const char* flag;
        const char* data;
        const char* local;
        const char* igreja;
    };
    for (const Sacramento& s : {Sacramento{"BATISMO", "BT_DATA", "BT_LOCAL", "BT_IGREJA"},
                                Sacramento{"PRIM_COMUN", "PC_DATA", "PC_LOCAL", "PC_IGREJA"},
                                Sacramento{"CRISMA", "CR_DATA", "CR_LOCAL", "CR_IGREJA"}}) {
        // Only a null date counts as missing. With BT_DATA null, BATISMO becomes a blank and
        // anything typed in BT_LOCAL or BT_IGREJA is lost on the post; with a date, both are left
        // as entered.
        const bool temData = !f.campo(QString::fromLatin1(s.data)).nulo();
        f.campo(QString::fromLatin1(s.flag)) = temData ? "S" : " ";
        if (!temData) {
            f.campo(QString::fromLatin1(s.local)).limpa();
            f.campo(QString::fromLatin1(s.igreja)).limpa();
        }
    }
}

// Joins CoCep and InFaixa with a dash, padding the latter to three digits: "12345" and "7" give
// "12345-007". An empty InFaixa is not padded, so the result is "12345-".
void TDMClifor::TMunicCalcFields()
{
    const QString faixa = TMunic->campo(QStringLiteral("InFaixa")).comoTexto();
    TMunic->campo(QStringLiteral("CalcCep")) = TMunic->campo(QStringLiteral("CoCep")).comoTexto() + QLatin1Char('-')
                                              + (faixa.isEmpty() ? QString() : faixa.rightJustified(3, QLatin1Char('0')));
}

}  // namespace zenta

/*
 * Numbers, saves and edits the rows attached to one customer. gravaEmail posts the caller's cursor
 * first and only then calls copiaEmailParaCliente, which works on its own CLIFOR cursor over the
 * same connection, so a failed copy leaves the e-mail row saved. The next-number functions only
 * read: no number is reserved until the caller's row is posted.
 */
#include "customers/ComplementosCliente.h"

#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"

#include <QDate>

namespace zenta::clientes {

namespace {

// The SQL must take the branch and then the customer as its two placeholders. Existing numbers 1,
// 2 and 5 give 6; no rows give 0 + 1.
int maisUm(Conexao& c, const char* sql, int filial, qint64 cliente)
{
    return c.valorUnico(sqlDoPrograma(c, QLatin1String(sql)), {filial, cliente}).toInt() + 1;
}

}  // namespace

int proximaOrdemEmail(Conexao& c, int filial, qint64 cliente)
{
    return maisUm(c, "SELECT COALESCE(MAX([Ordem]), 0) FROM {NFE_EMAIL_CLIENTES} WHERE [Filial] = ? AND [Cliente] = ?",
                  filial, cliente);
}

GravacaoEmail gravaEmail(Tabela& emails)
{
    const QString tipo = emails.campo(QStringLiteral("Tipo")).comoTexto().trimmed();
    if (tipo.isEmpty()) {
        dialogos().erro(SemTipoEmail);
        return GravacaoEmail::SemTipo;
    }
    emails.campo(QStringLiteral("Dt_manutencao")) = QDate::currentDate();
    const int filial = emails.campo(QStringLiteral("Filial")).comoInteiro();
    const qint64 cliente = emails.campo(QStringLiteral("Cliente")).comoInteiroLongo();
    const QString email = emails.campo(QStringLiteral("Email")).comoTexto();
    if (!GravaRegistro(emails))
        return GravacaoEmail::Recusada;
    // A copy that returns false, whatever the reason, still ends as Gravada and shows no message
    // here.
    if (tipo == QLatin1String("0") && copiaEmailParaCliente(emails.conexaoAtiva(), filial, cliente, email)) {
        dialogos().informacao(EmailCopiadoParaCliente);
        return GravacaoEmail::GravadaECopiada;
    }
    return GravacaoEmail::Gravada;
}

bool copiaEmailParaCliente(const std::shared_ptr<Conexao>& c, int filial, qint64 cliente, const QString& email)
{
    const QString limpo = email.trimmed();
    Tabela clifor(QStringLiteral("CLIFOR"));
    clifor.defineConexao(c);
    clifor.abre();
    // A width of 0 turns the length check off; with a width of 50, a trimmed address of 51
    // characters is not copied.
    const int largura = clifor.campo(QStringLiteral("E_Mail")).definicao().tamanho;
    if (limpo.isEmpty() || (largura > 0 && limpo.size() > largura)
        || !clifor.procuraChave({filial, cliente}) || !clifor.campo(QStringLiteral("E_Mail")).comoTexto().trimmed().isEmpty())
        return false;
    // The checks above come first so that a row needing no copy is never put in edit.
    if (!EditaRegistro(clifor))
        return false;
    // Waiting for the lock re-read the row: another user may have filled it meanwhile.
    if (!clifor.campo(QStringLiteral("E_Mail")).comoTexto().trimmed().isEmpty()) {
        clifor.cancela();
        return false;
    }
    clifor.campo(QStringLiteral("E_Mail")) = limpo;
    if (!GravaRegistro(clifor)) {
        clifor.cancela();
        return false;
    }
    return true;
}

int proximoCodigoEndereco(Conexao& c, int filial, qint64 cliente)
{
    return maisUm(c, "SELECT COALESCE(MAX([Codigo]), 0) FROM {ENDERECO} WHERE [Filial] = ? AND [Cod_Clifor] = ?", filial,
                  cliente);
}

// Leaves the row in insert: the caller fills in the rest and posts it.
void incluiEndereco(Tabela& enderecos, int filial, qint64 cliente)
{
    const int codigo = proximoCodigoEndereco(enderecos.conexao(), filial, cliente);
    enderecos.insere();
    enderecos.campo(QStringLiteral("Filial")) = filial;
    enderecos.campo(QStringLiteral("Cod_Clifor")) = QVariant(cliente);
    enderecos.campo(QStringLiteral("Codigo")) = codigo;
}

QString adicionaCor(const QString& cores, const QString& cor)
{
    const QString nova = cor.trimmed();
    if (cores.isEmpty())
        return nova;
    // A trailing line break is reused, so "Azul\n" plus "Verde" gives "Azul\nVerde", without a
    // blank line between.
    return cores.endsWith(QLatin1Char('\n')) ? cores + nova : cores + QLatin1Char('\n') + nova;
}

QString removeCor(const QString& cores, const QString& cor)
{
    const QString alvo = cor.trimmed();
    QStringList mantidas;
    // The carriage return is dropped only from the compared copy: removing "Verde" from
    // "Azul\r\nVerde" leaves "Azul\r".
    for (const QString& linha : cores.split(QLatin1Char('\n')))
        if (QString(linha).remove(QLatin1Char('\r')).trimmed() != alvo)
            mantidas << linha;
    return mantidas.join(QLatin1Char('\n'));
}

}  // namespace zenta::clientes

/*
 * Serves the pages of the customer registry: it numbers new contacts and children, reads payment
 * terms and credit ratings as display values, logs changes of the ICMS transfer percentage, and
 * finds or deletes a group's salesman. The functions given a Tabela leave it on the row they
 * worked on, in a state the caller carries on from. Those given a Conexao only read.
 */
#include "customers/PaginasCliente.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "services/LogSistema.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

namespace zenta::clientes {

namespace {

// With no rows MAX is null, which converts to 0, so the callers' first number is 1. The table and
// column names go straight into the SQL text and must be constants of the program; only the branch
// and the customer are bound.
qint64 ultimo(Conexao& c, const char* tabela, const char* coluna, const char* cliente, int filial, qint64 codigo)
{
    return c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT MAX([%2]) FROM {%1} WHERE [Filial] = ? AND [%3] = ?")
                                             .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(cliente))),
                        {filial, codigo})
        .toLongLong();
}

}  // namespace

QString cgcFormatado(const QString& cgc)
{
    // Only the length is tested, so the text must come as bare digits: "12345678000199" becomes
    // "12.345.678/0001-99" and "12345678901" becomes "123.456.789-01". Lengths other than 14 and
    // 11 give an empty text.
    if (cgc.size() == 14)
        return cgc.mid(0, 2) + QLatin1Char('.') + cgc.mid(2, 3) + QLatin1Char('.') + cgc.mid(5, 3) + QLatin1Char('/')
               + cgc.mid(8, 4) + QLatin1Char('-') + cgc.mid(12, 2);
    if (cgc.size() == 11)
        return cgc.mid(0, 3) + QLatin1Char('.') + cgc.mid(3, 3) + QLatin1Char('.') + cgc.mid(6, 3) + QLatin1Char('-')
               + cgc.mid(9, 2);
    return {};
}

void novoContato(Tabela& contatos, int filial, qint64 codigo)
{
    const qint64 sequencia = ultimo(contatos.conexao(), "CTTCLIFO", "Sequencia", "Cod_CliFor", filial, codigo) + 1;
    // The row stays in insertion for the caller to fill in and post; until then the sequence isn't
    // held, and another workstation can compute the same one.
    contatos.insere();
    contatos.campo(QStringLiteral("Filial")) = filial;
    contatos.campo(QStringLiteral("Cod_CliFor")) = QVariant(codigo);
    contatos.campo(QStringLiteral("Sequencia")) = QVariant(sequencia);
}

qint64 novoFilho(Tabela& filhos, int filial, qint64 codigo)
{
    const qint64 numero = ultimo(filhos.conexao(), "FILHOS", "Numero", "Cod_Clifor", filial, codigo) + 1;
    filhos.insere();
    filhos.campo(QStringLiteral("Filial")) = filial;
    filhos.campo(QStringLiteral("Cod_Clifor")) = QVariant(codigo);
    filhos.campo(QStringLiteral("Numero")) = QVariant(numero);
    try {
        // Unlike a contact, a child is posted at once, so its number is taken before the user
        // fills in the rest.
        filhos.grava();
    } catch (...) {
        // Another workstation took the number: nothing stays pending.
        filhos.cancela();
        throw;
    }
    // Back into editing, so the page goes on with the row just posted.
    filhos.edita();
    return numero;
}

QString diasDoVencimento(Conexao& c, int filial, qint64 codigo)
{
    QStringList colunas;
    for (int i = 1; i <= 10; ++i)
        colunas << QStringLiteral("[VCT_VENC%1]").arg(i);
    const std::optional<QVariantList> linha = c.primeiraLinha(
        sqlComTabelas(c, QStringLiteral("SELECT %1 FROM {VENCTO} WHERE [Filial] = ? AND [Vct_Codigo] = ?").arg(colunas.join(QLatin1String(", ")))),
        {filial, codigo});
    if (!linha)
        return {};
    QStringList dias;
    // A null day keeps its place as an empty piece, so the position still tells which instalment
    // it is: 30, 60, 90 and seven nulls give "30/60/90///////".
    for (const QVariant& v : *linha)
        dias << (v.isNull() ? QString() : QString::number(v.toLongLong()));
    return dias.join(QLatin1Char('/'));
}

std::optional<TextosConceito> textosConceito(Conexao& c, qint64 conceito)
{
    const auto linha = c.primeiraLinha(
        sqlComTabelas(c, QStringLiteral("SELECT [MSG_TELA], [DESC_NF], [DESC_DUPL] FROM {CONCEITO} WHERE [Cod_Conc] = ?")), {conceito});
    if (!linha)
        return std::nullopt;
    // Values are taken by position, so the order must follow the SELECT; a null discount reads as
    // 0.
    return TextosConceito{linha->at(0).toString(), linha->at(1).toDouble(), linha->at(2).toDouble()};
}

QString textoTransfIcms(const QString& anterior, const QString& novo, qint64 codigo, const QString& nome, const QString& cgc)
{
    return QStringLiteral("Alterou % de Transf. de Icms de ") + anterior + QStringLiteral(" para ") + novo
           + QStringLiteral("| ") + QString::number(codigo) + QStringLiteral(" |") + nome + QStringLiteral(" Cgc ") + cgc;
}

void registraTransfIcms(const QString& anterior, const QString& novo, qint64 codigo, const QString& nome, const QString& cgc)
{
    const Contexto& ctx = contexto();
    GravaLogSistema({ctx.DiretorioEmpresa, {}, {}}, ctx.FilialAtual, QStringLiteral("FoCadastroCliFor"), QStringLiteral("E"),
                    ctx.UsuarioAtual, QString(), textoTransfIcms(anterior, novo, codigo, nome, cgc));
}

const QString RegistroNaoCadastrado = QStringLiteral("Registro não cadastrado");

bool localizaVendedorGrupo(Tabela& clprvend, int filial, qint64 cliente, const QString& nivel2)
{
    if (!clprvend.ativo())
        clprvend.abre();
    // A successful search leaves the table on the row found, which excluiVendedorGrupo then
    // deletes.
    if (clprvend.localiza(QStringLiteral("Filial;Cod_Clifor;Nivel2"), {filial, cliente, nivel2}))
        return true;
    dialogos().erro(RegistroNaoCadastrado);
    return false;
}

bool excluiVendedorGrupo(Tabela& clprvend, int filial, qint64 cliente, const QString& nivel2,
                         const std::function<bool(const QString&)>& confirma)
{
    // The search comes first: when it fails, its message has been shown and no confirmation is
    // asked. The confirmation comes with the table already on the row to delete, so the callback
    // must not move it.
    if (!localizaVendedorGrupo(clprvend, filial, cliente, nivel2)
        || !confirma(QStringLiteral("Confirma eliminação deste registro ?")))
        return false;
    clprvend.exclui();
    return true;
}

}  // namespace zenta::clientes

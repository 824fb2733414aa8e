#include "customers/PaginasCliente.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "services/LogSistema.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

namespace zenta::clientes {

namespace {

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
    antesDeGravarFilho(filhos);
    try {
        filhos.grava();
    } catch (...) {
        // Another workstation took the number: nothing stays pending.
        filhos.cancela();
        throw;
    }
    filhos.edita();
    return numero;
}

void antesDeGravarFilho(Tabela& filhos)
{
    for (const auto& [marca, data, local, igreja] :
         {std::tuple{"BATISMO", "BT_DATA", "BT_LOCAL", "BT_IGREJA"}, std::tuple{"PRIM_COMUN", "PC_DATA", "PC_LOCAL", "PC_IGREJA"},
          std::tuple{"CRISMA", "CR_DATA", "CR_LOCAL", "CR_IGREJA"}}) {
        const bool feito = !filhos.campo(QLatin1String(data)).nulo();
        filhos.campo(QLatin1String(marca)) = feito ? QStringLiteral("S") : QStringLiteral(" ");
        if (!feito) {
            filhos.campo(QLatin1String(local)).limpa();
            filhos.campo(QLatin1String(igreja)).limpa();
        }
    }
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
    for (const QVariant& v : *linha)
        dias << (v.isNull() ? QString() : QString::number(v.toLongLong()));
    return dias.join(QLatin1Char('/'));
}

std::optional<QList<Municipio>> municipiosDoEstado(Conexao& c, const QString& uf)
{
    const QVariant coUf =
        c.valorUnico(sqlComTabelas(c, QStringLiteral("SELECT [coUF] FROM {UF} WHERE [SgUF] = ?")), {uf.trimmed().toUpper()});
    if (coUf.isNull())
        return std::nullopt;
    const QString prefixo = coUf.toString().trimmed();
    QList<Municipio> r;
    auto cmd = c.prepara(sqlComTabelas(c, QStringLiteral("SELECT [CoMunicipio], [NoMunicipio] FROM {MUNIC} "
                                                         "WHERE SUBSTR([CoMunicipio], 1, ?) = ? ORDER BY [CoMunicipio]")));
    cmd->ligaTodos({qint64(prefixo.size()), prefixo});
    while (cmd->proximo())
        r.append({cmd->valor(0).toString(), cmd->valor(1).toString()});
    return r;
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
    if (clprvend.localiza(QStringLiteral("Filial;Cod_Clifor;Nivel2"), {filial, cliente, nivel2}))
        return true;
    dialogos().erro(RegistroNaoCadastrado);
    return false;
}

bool excluiVendedorGrupo(Tabela& clprvend, int filial, qint64 cliente, const QString& nivel2,
                         const std::function<bool(const QString&)>& confirma)
{
    if (!localizaVendedorGrupo(clprvend, filial, cliente, nivel2)
        || !confirma(QStringLiteral("Confirma eliminação deste registro ?")))
        return false;
    clprvend.exclui();
    return true;
}

}  // namespace zenta::clientes

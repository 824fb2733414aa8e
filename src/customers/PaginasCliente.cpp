#include "customers/PaginasCliente.h"

#include "data/Conexao.h"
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
    filhos.grava();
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

}  // namespace zenta::clientes

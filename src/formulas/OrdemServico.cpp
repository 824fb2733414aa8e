/*
 * Backs the handling of service orders: it builds the list query, finds a record by the start of a
 * field's text, deletes an order with its components and starts new component rows. One model
 * number picks the sort order, the search field and its label, so the field searched is also the
 * leading sort field. Deleting and inserting work on tables the caller supplies, and lean on the
 * shared registry routines for key-range deletes and for reading the typed number.
 */
#include "formulas/OrdemServico.h"

#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "data/Tabela.h"
#include "formulas/RegistrosFormulaLogica.h"

#include <optional>

namespace zenta::ordemServico {

QString sqlLista(int modeloNotaFiscal)
{
    // Fixed texts only: the installation picks one of two orders, nothing typed reaches it.
    const QString ordem = modeloNotaFiscal == ModeloPorOrdem ? QStringLiteral("O.NumOrdServ")
                                                             : QStringLiteral("O.Pedido, O.Item");
    return QStringLiteral("SELECT O.*, E.NOME1 FROM \"OS.DB\" O, \"ESTPROMA.DB\" E "
                          "WHERE O.Filial = :Filial AND E.Filial = O.Filial AND E.Cod_Reduz = O.Cod_Reduz "
                          "ORDER BY ")
        + ordem;
}

QString campoPesquisa(int modeloNotaFiscal)
{
    return modeloNotaFiscal == ModeloPorOrdem ? QStringLiteral("NumOrdServ") : QStringLiteral("Pedido");
}

QString rotuloPesquisa(int modeloNotaFiscal)
{
    return modeloNotaFiscal == ModeloPorOrdem ? QStringLiteral("O.Serv.") : QStringLiteral("Pedido");
}

int primeiraComPrefixo(Consulta& lista, const QString& campo, const QString& prefixo)
{
    if (!lista.ativo() || lista.vazio())
        return -1;
    const int atual = lista.numeroRegistro();
    int achada = -1;
    lista.desabilitaControles();
    try {
        // There is no record count to bound the walk: record n is asked for, and a query that
        // reports another number has run out of records.
        for (int n = 0;; ++n) {
            lista.vaiParaRegistro(n);
            if (lista.numeroRegistro() != n)
                break;
            // The comparison is on text, so the prefix 12 matches 12, 120 and 1234, and the first
            // of them in list order wins.
            if (lista.campo(campo).comoTexto().startsWith(prefixo)) {
                achada = n;
                break;
            }
        }
        // The starting record is restored while the controls are still disabled, so they do not
        // follow the walk.
        lista.vaiParaRegistro(atual);
    } catch (...) {
        lista.habilitaControles();
        throw;
    }
    lista.habilitaControles();
    return achada;
}

bool excluiOrdem(Tabela& os, int filial, int numOrdServ, int item)
{
    if (!os.procuraChave({filial, numOrdServ, item}))
        return false;
    Transacao unidade(os.conexao());
    // An exception from either delete skips confirma, so the components are not removed without
    // their order.
    registrosFormula::excluiLinhasDaChave(os.conexao(), QStringLiteral("OSI"), {filial, numOrdServ});
    os.exclui();
    unidade.confirma();
    return true;
}

InclusaoComponente incluiComponente(Tabela& osi, int filial, int numOrdServ, const QString& texto)
{
    if (texto.isEmpty())
        return InclusaoComponente::Desistiu;
    const std::optional<int> ordem = registrosFormula::leCodigoPequeno(texto);
    if (!ordem) {
        dialogos().erro(QStringLiteral("Codigo do Componente invalido"));
        return InclusaoComponente::Invalido;
    }
    // Counting in the database leaves the cursor of osi where it is until the number has been
    // accepted.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                            .arg(osi.conexao().tabelaSql(QStringLiteral("OSI")), osi.conexao().ident(QStringLiteral("Filial")),
                                 osi.conexao().ident(QStringLiteral("NumOrdServ")),
                                 osi.conexao().ident(QStringLiteral("OrdComp")));
    if (osi.conexao().valorUnico(sql, {filial, numOrdServ, *ordem}).toLongLong() > 0) {
        dialogos().informacao(QStringLiteral("Componente ja existe"));
        return InclusaoComponente::Existente;
    }
    osi.insere();
    osi.campo(QStringLiteral("Filial")) = filial;
    osi.campo(QStringLiteral("NumOrdServ")) = numOrdServ;
    osi.campo(QStringLiteral("OrdComp")) = *ordem;
    return InclusaoComponente::Incluido;
}

}  // namespace zenta::ordemServico

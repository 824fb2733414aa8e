/*
 * Checks a posting's date against up to two stored dates: the branch's processing date and the
 * date in the module's own configuration table. One helper reads a single date from a named table
 * by branch code, and the public function runs the checks in turn, so a refusal by the first does
 * not stop the second. A module name missing from the table of modules gets only the branch check.
 */
#include "services/DataProcessamento.h"

#include "data/Tabela.h"
#include "core/Dialogos.h"

namespace zenta {

namespace {

struct ConfiguracaoModulo {
    const char* modulo;
    const char* tabela;
    const char* mensagem;
};

constexpr ConfiguracaoModulo kModulos[] = {
    {"ESTOQUE", "Estoqcfg.DB", "Lançamento no estoque menor que a data de processamento"},
    {"FATURAMENTO", "FATURCFG.DB", "Lançamento no faturamento menor que a data de processamento"},
    {"FINANCEIRO", "CRECFG.DB", "Lançamento no financeiro menor que a data de processamento"},
    {"ESCRITA", "Escricfg.DB", "Lançamento na escrita fiscal menor que a data de processamento"},
    {"CONTABILIDADE", "CONTCFG.DB", "Lançamento na contabilidade menor que a data de processamento"},
};

// The date of the branch's row in a table keyed by branch; a missing table or row, or a blank
// date, refuses nothing (these checks warn, they never fail the caller).
QDate dataDaFilial(const char* nomeTabela, const char* campo, int filial, const std::shared_ptr<Conexao>& conexao)
{
    Tabela t(QString::fromUtf8(nomeTabela));
    if (conexao)
        t.defineConexao(conexao);
    if (!t.existe())
        return {};
    t.abre();
    QDate d;
    if (t.procuraChave({filial}))
        d = t.campo(QString::fromUtf8(campo)).comoData();
    t.fecha();
    return d;
}

}  // namespace

bool VerificaDataProcessamento(const QString& modulo, const QDate& data, int filial, std::shared_ptr<Conexao> conexao)
{
    bool aceita = true;
    // CONTABILIDADE skips the branch date and is held only to the date in CONTCFG.DB.
    if (modulo != QLatin1String("CONTABILIDADE")) {
        const QDate processamento = dataDaFilial("Filial.DB", "DataProces", filial, conexao);
        // Equal dates pass: with a processing date of 10 May, a posting of 10 May is accepted and
        // one of 9 May is refused.
        if (processamento.isValid() && processamento > data) {
            dialogos().mostra(QStringLiteral("Lancamento menor que a data de processamento"));
            aceita = false;
        }
    }
    for (const auto& m : kModulos) {
        if (modulo != QLatin1String(m.modulo))
            continue;
        const QDate configuracao = dataDaFilial(m.tabela, "Data", filial, conexao);
        if (configuracao.isValid() && data < configuracao) {
            dialogos().mostra(QString::fromUtf8(m.mensagem));
            aceita = false;
        }
    }
    return aceita;
}

}  // namespace zenta

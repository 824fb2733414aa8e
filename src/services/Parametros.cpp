/*
 * Reads company parameters from ParametrosEmpresa.DB, as a switch or as text. Each public reader
 * has two forms: one turns a database name into a connection and hands it to the other, which runs
 * the shared query and takes one column of the first matching row. Errors travel as exceptions up
 * to the readers, which turn them into false or into a dialog.
 */
#include "services/Parametros.h"

#include "data/Consulta.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "core/Dialogos.h"

#include <optional>

namespace zenta {

namespace {

// The first row of the parameter, or nothing when there is none. Name and branch are bound, so a
// quote inside the name is just a character of it.
std::optional<QVariant> primeiroValor(std::shared_ptr<Conexao> conexao, const QString& filial,
                                      const QString& nomeParametro, const char* coluna)
{
    const bool todasFiliais = filial == FilialQualquer;
    QString sql = QStringLiteral("select * from \"ParametrosEmpresa.DB\" where NomeParametro = :NomeParametro");
    if (!todasFiliais)
        sql += QStringLiteral(" and Filial = :Filial");
    // Without the branch filter this order decides which row is read: with rows for branches 2 and
    // 5, the one for 2 wins.
    sql += QStringLiteral(" order by Filial");
    Consulta q(sql);
    q.defineConexao(std::move(conexao));
    q.defineParametro(QStringLiteral("NomeParametro"), nomeParametro);
    if (!todasFiliais) {
        bool ok = false;
        const int codigo = filial.trimmed().toInt(&ok);
        // The branch must be a whole number once trimmed: " 3 " is bound as 3, while an empty text
        // or "3A" raises this error.
        if (!ok)
            throw ErroBanco(QStringLiteral("Filial inválida: %1").arg(filial));
        q.defineParametro(QStringLiteral("Filial"), codigo);
    }
    q.abre();
    // A missing row gives nullopt, while a row with an empty column gives a null value, so callers
    // can tell them apart.
    if (q.vazio())
        return std::nullopt;
    return q.campo(QString::fromLatin1(coluna)).valor();
}

QString mensagemDe(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const ErroBanco*>(&e))
        return erro->mensagem();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

bool LeParametroLogico(std::shared_ptr<Conexao> conexao, const QString& filial, const QString& nomeParametro)
{
    try {
        const auto v = primeiroValor(std::move(conexao), filial, nomeParametro, "ValorBoolean");
        // A missing row, a null column and a stored false all give the same answer.
        return v && !v->isNull() && v->toBool();
    } catch (const std::exception&) {
        return false;
    }
}

bool LeParametroLogico(const QString& banco, const QString& filial, const QString& nomeParametro)
{
    try {
        return LeParametroLogico(Sessao::global().conexao(banco), filial, nomeParametro);
    } catch (const std::exception&) {
        return false;
    }
}

void LeParametroTexto(std::shared_ptr<Conexao> conexao, const QString& filial, const QString& nomeParametro,
                      QString& valor)
{
    try {
        const auto v = primeiroValor(std::move(conexao), filial, nomeParametro, "ValorStr");
        valor = v ? v->toString() : QString();
    } catch (const std::exception& e) {
        dialogos().mostra(QStringLiteral("Erro na leitura de parametro : ") + mensagemDe(e));
    }
}

void LeParametroTexto(const QString& banco, const QString& filial, const QString& nomeParametro, QString& valor)
{
    // The overload called handles its own read errors, so this catch serves a failure to get the
    // connection, and the user sees one message, not two.
    try {
        LeParametroTexto(Sessao::global().conexao(banco), filial, nomeParametro, valor);
    } catch (const std::exception& e) {
        dialogos().mostra(QStringLiteral("Erro na leitura de parametro : ") + mensagemDe(e));
    }
}

}  // namespace zenta

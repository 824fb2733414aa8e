#pragma once
#include "data/DefTabela.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

namespace zenta {

class Conexao;

// Where the system log goes, filled by the caller from the current context.
struct DestinoLog {
    QString DiretorioEmpresa;          // the company's directory; empty: the alias "Norvex"
    std::shared_ptr<Conexao> conexao;  // a connection of its own instead (command line, tests)
    QDateTime momento;                 // invalid: now
};

// Appends one line to the month's system log, creating the month's table and "LogSys_Tipos" on
// first use. An empty user is logged as "Nenhum"; a blank window name or action letter is refused
// as a required field. A failure is shown and the caller goes on.
void GravaLogSistema(const DestinoLog& destino, int filial, const QString& janela, const QString& acao,
                     const QString& usuario, const QString& tabela, const QString& texto);

// "Login", "Acesso", ... for an action letter; empty for any other letter.
QString palavraAcao(const QString& letra);
// "LogSys_MM_YYYY.db" of a day's month.
QString nomeLogSistema(const QDate& dia);
DefTabela layoutLogSistema();
DefTabela layoutTiposLog();

}  // namespace zenta

#pragma once
#include "LinhaComando.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zenta {

// A command's "--option value" pairs. An option not among `aceitas`, one without its value, a
// missing company or a missing option of `obrigatorias` is wrong usage (exit 2, with `uso`).
QHash<QString, QString> leOpcoesCli(const LinhaComando& linha, const QStringList& aceitas,
                                    const QStringList& obrigatorias, const QString& uso);

// Where a report's text pages go: `--saida ARQUIVO`, "-" for standard output. The same bytes the
// text engine sends to a viewing file (a page length not chosen yet counts as 66 lines).
void saidaRelatorioCli(const QString& arquivo);

}  // namespace zenta

#pragma once
#include <QDateTime>
#include <QString>

namespace zenta {

// Where report files go and how they are named: the workstation's own folder, or the folders of
// a remote-desktop client's drives.

// Reports viewed on this workstation are written here (per-user folder "Relatorios").
QString pastaRelatorios();
// The remote-desktop client's drives: $ZENTA32_TSCLIENT, else ~/thinclient_drives.
QString pastaClienteTS();
// "TMP" + the day number (days since 30/12/1899) + the fraction of the day, without separators.
QString nomeArquivoRelatorio(const QDateTime& momento);

// A folder named by configuration (ImpTmp.txt, "DirImpTmp") below the client's drives, with
// Windows separators turned round; empty when the name climbs out of the drives.
QString pastaAbaixo(const QString& base, QString relativo);
// The first line of the client's ImpTmp.txt without its first ':'; empty when unreadable.
QString pastaClienteImpTmp(const QString& base);
// Reports of other days go; today's stay, so a report still open in a viewer is not pulled away.
void limpaRelatoriosAntigos(const QString& pasta, const QString& nomeNovo);

}  // namespace zenta

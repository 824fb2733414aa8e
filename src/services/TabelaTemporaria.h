#pragma once
#include <QString>

#include <memory>

namespace zenta {

class Conexao;
class Tabela;

// The per-user scratch database of the work tables ("TmpDb" in the per-user folder): always a
// SQLite file of this workstation, whatever database the companies use.
std::shared_ptr<Conexao> conexaoTabelasTemporarias();

// Recreates `tabela` empty as the work table `nomeArquivo` of the scratch database, from the
// fields declared on it (Tabela::defineLayout). The table is left closed and bound to that
// database, ready to be opened.
void CriaTabelaTemporaria(const QString& nomeArquivo, Tabela& tabela);

}  // namespace zenta

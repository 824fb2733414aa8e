#pragma once
#include <QDate>
#include <QString>

#include <memory>

namespace zenta {

class Conexao;

// Whether a posting dated `data` may enter `modulo` ("ESTOQUE", "FATURAMENTO", "FINANCEIRO",
// "ESCRITA", "CONTABILIDADE") in a branch: neither the branch's processing date nor the module's
// configuration date may be after it. Each refusal shows its own message, so a posting can get
// two. The tables are read on the alias, or on `conexao` when given.
bool VerificaDataProcessamento(const QString& modulo, const QDate& data, int filial,
                               std::shared_ptr<Conexao> conexao = {});

}  // namespace zenta

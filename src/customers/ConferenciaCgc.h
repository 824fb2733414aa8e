#pragma once
#include <QString>

namespace zenta {

class Conexao;

namespace clientes {

// The check of a CPF/CNPJ editor when the user leaves it: the check digits by the text's length
// (up to 11 characters a CPF, 12 or more a CNPJ), then another row of the branch with the same
// kind and number. Messages through the dialog service; the save is never blocked by it.
struct ConferenciaCgc {
    bool avisou = false;      // some message was shown
    bool voltaAoCampo = false;  // the duplicate: the focus goes back to the editor
};

struct CgcDoRegistro {
    int filial = 0;
    QString nomeFilial;
    int modelo = 0;
    int tipo = 1;
    qint64 codigo = 0;
};

ConferenciaCgc confereCgc(Conexao& c, const CgcDoRegistro& registro, const QString& texto);

}  // namespace clientes
}  // namespace zenta

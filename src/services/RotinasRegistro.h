#pragma once
#include <QString>

namespace zenta {

class ConjuntoDados;
class ErroBanco;
class Tabela;

// Puts the current record into edit mode, asking again while another user holds its lock.
// False when the user gave up.
bool EditaRegistro(Tabela& tabela);

// Posts the pending insert or edit and saves it at once. On failure the dataset keeps its state
// and the values typed; the user saw why.
bool GravaRegistro(ConjuntoDados& dados);

// What a refused save tells the user: a duplicate key names the table.
void mostraErroGravacao(const ErroBanco& erro, const QString& tabela);

// Reopens the table on another index, retrying; false when the user chose to stop.
bool MudaIndice(Tabela& tabela, const QString& indice);

}  // namespace zenta

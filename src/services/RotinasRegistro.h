#pragma once
#include <QList>
#include <QString>
#include <QVariant>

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

// A record in insert or edit as it was before a unit of work posted it: when the unit fails, the
// record is put back in the same mode with the values typed, so nothing is lost and the user can
// save again (an error doing so is shown).
class EdicaoGuardada {
public:
    explicit EdicaoGuardada(Tabela& tabela);
    void retoma();

private:
    Tabela& tabela_;
    QList<QVariant> valores_;
    bool inserindo_;
};

// Reopens the table on another index, retrying; false when the user chose to stop.
bool MudaIndice(Tabela& tabela, const QString& indice);

}  // namespace zenta

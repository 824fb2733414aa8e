#pragma once
#include <QObject>

namespace zenta {

class Consulta;
class Tabela;

// The stock balance engine's own cursors: the movement lines in balance order, the header of the
// current line and the history of that header.
class TDMAS : public QObject {
    Q_OBJECT
public:
    explicit TDMAS(QObject* pai = nullptr);

    Tabela* TNotai;      // NOTAI on "AnoMes"
    Tabela* TNotas;      // NOTAS of the current line
    Tabela* THistEst;    // HISTEST of the current header
    Consulta* QTrabalho; // work query

    // The engine opens the cursors on first use and leaves them open.
    void abreCursores();
};

}  // namespace zenta

#pragma once
#include <QString>

namespace zenta {

class Tabela;

// Sample labels: rows of the work table TMP223, read by the label program on the user's desktop
// machine from a copy on the remote-desktop client's drive.
namespace rotuloAmostra {

inline const QString NomeTabela = QStringLiteral("TMP223");

struct Rotulo {
    QString cliente;
    QString descricao;
    QString referencia;  // the formula's code
    QString cor;
    QString data;        // "Fabr." as typed
    QString pesoL;
    QString pesoB;
};

// Recreates TMP223 empty in the per-user scratch store and opens it.
void criaTabela(Tabela& tmp223);

// The description printed when none is typed: the product's name, "-", the formula's code.
QString descricaoPadrao(const QString& nomeProduto, const QString& formula);

// Appends and posts one label, valid for "6 MESES".
void acrescenta(Tabela& tmp223, const Rotulo& rotulo);

// Where the copy goes: "C/norvex" below the remote-desktop client's drives.
QString pastaCliente();

// Copies the labels to `pasta` as TMP223.DB (a database file holding that table alone) and
// TMP223.csv (UTF-8, a header row of the field names, ";" between fields) for label designers
// that merge it directly. Only when the folder above `pasta` (the client's drive) exists. False
// when either could not be written; nothing is shown.
bool copiaParaCliente(Tabela& tmp223, const QString& pasta);

}  // namespace rotuloAmostra
}  // namespace zenta

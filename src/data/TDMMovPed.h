#pragma once
#include <QObject>

namespace zenta {

class Tabela;

// Cursors over invoices and orders. No window of this system opens them; the complements and the
// electronic-invoice side tables follow the header or the line they belong to.
class TDMMovPed : public QObject {
    Q_OBJECT
public:
    explicit TDMMovPed(QObject* pai = nullptr);

    // Invoices
    Tabela* TNotas;                    // NOTAS: headers
    Tabela* TNotai;                    // NOTAI: lines
    Tabela* TNotas_3;                  // NOTAS3, follows TNotas
    Tabela* TNotai_3;                  // NOTAI3, follows TNotai
    Tabela* TNotasDataSoft;            // follows TNotas
    Tabela* tbNFE_Notai_Veic;          // follows TNotai
    Tabela* Tbnfe_notai_medicamentos;  // follows TNotai
    Tabela* TNfe_notai_imp;            // follows TNotai
    Tabela* Tnfeenvio_Nf;              // follows TNotas through "id_nf"
    Tabela* TNfeRecebe_nf;             // follows TNotas by the access key
    Tabela* TObserfat;                 // OBSERFAT: the header's observation lines
    Tabela* TObsCompl;                 // OBSERFAT
    Tabela* TNatuOper;                 // NATUOPER
    Tabela* TNatuoperNotai;            // NATUOPER of the current line
    Tabela* TModeloNf;                 // ModelosNotasFiscais

    // Orders, receivables, products, customers
    Tabela* TPdcps;
    Tabela* TPdcpi;
    Tabela* TDuplicat;
    Tabela* TEstproma;
    Tabela* TClifor;
};

}  // namespace zenta
